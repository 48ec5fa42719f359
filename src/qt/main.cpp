// The quorvel executable: the Qt front end around the program entry.
#include <QApplication>

#include "app/Quorvel.h"
#include "platform/Platform.h"
#include "qt/Pictures.h"
#include "qt/QtHost.h"
#include "qt/Style.h"

int main(int argc, char** argv) {
    platform::SetCommandLine(argc, argv);
#ifndef _WIN32
    // No display to draw on (a start from a service or a remote shell): the tool runs without
    // a window rather than fail to start, and then nobody is at the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication App(argc, argv);
    QApplication::setApplicationName("Quorvel");
    QApplication::setWindowIcon(qtfront::ProgramIcon());
    // The window's controls sit at fixed pixel positions; the front end's own style draws them
    // compactly whatever the desktop's theme, so that they fit those positions.
    QApplication::setStyle(qtfront::CreateStyle());
    QApplication::setFont(qtfront::DefaultFont());
    qtfront::QtHost Host(qtfront::PlatformShowsWindows());
    return ProgramMain(Host);
}
