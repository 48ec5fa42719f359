// Another program on the same X display. "own HEX": takes the clipboard with the front end's host
// (the bytes are the model's Windows-1252 text) and holds it until its standard input closes.
// "read": prints, as hex lines, the raw "text/plain" bytes and the text that any other program gets.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSocketNotifier>
#include <cstdio>

#include "qt/QtHost.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    const QStringList Args = QApplication::arguments();
    if (Args.value(1) == "own") {
        qtfront::QtHost Host;
        Host.SetClipboardText(QByteArray::fromHex(Args.value(2).toLatin1()).toStdString());
        std::printf("ready\n");
        std::fflush(stdout);
        QSocketNotifier Input(0, QSocketNotifier::Read);
        QObject::connect(&Input, &QSocketNotifier::activated, &App, &QCoreApplication::quit);
        return QApplication::exec();
    }
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    std::printf("%s\n", Data ? Data->data("text/plain").toHex().constData() : "");
    std::printf("%s\n", QGuiApplication::clipboard()->text().toUtf8().toHex().constData());
    return 0;
}
