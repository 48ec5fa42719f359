// The quorvel executable: the Qt front end around the program entry.
#include <QApplication>

#include "app/Quorvel.h"
#include "platform/Platform.h"
#include "qt/Pictures.h"
#include "qt/QtHost.h"
#include "qt/Style.h"

int main(int argc, char** argv) {
    platform::SetCommandLine(argc, argv);
    QApplication App(argc, argv);
    QApplication::setApplicationName("Quorvel");
    QApplication::setWindowIcon(qtfront::ProgramIcon());
    // The window's controls sit at fixed pixel positions; the front end's own style draws them
    // compactly whatever the desktop's theme, so that they fit those positions.
    QApplication::setStyle(qtfront::CreateStyle());
    QApplication::setFont(qtfront::DefaultFont());
    qtfront::QtHost Host;
    return ProgramMain(Host);
}
