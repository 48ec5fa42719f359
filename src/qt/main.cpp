#include <QApplication>
#include <QWidget>

#include "platform/Platform.h"

int main(int argc, char** argv) {
    platform::SetCommandLine(argc, argv);
    QApplication app(argc, argv);
    QWidget w;
    w.resize(700, 520);
    w.show();
    return app.exec();
}
