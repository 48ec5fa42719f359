// The front end on a real X server (an Xvfb display of the test's own): what other programs find on
// the clipboard, and where the window shows on a scaled screen. Skipped, with a message, without
// Xvfb or xwininfo.
#include <gtest/gtest.h>

#if defined(QUORVEL_CLIPBOARD_PEER) && defined(QUORVEL_EXECUTABLE)

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "support/TempPrefix.h"

namespace {

class XDisplay {
public:
    XDisplay() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return;
        FServer.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!FServer.waitForStarted(10000)) return;
        QByteArray Out;
        while (!Out.contains('\n') && FServer.waitForReadyRead(10000)) Out += FServer.readAllStandardOutput();
        if (Out.contains('\n')) FName = ":" + QString::fromLatin1(Out.trimmed());
    }
    ~XDisplay() {
        FServer.kill();
        FServer.waitForFinished(5000);
    }
    const QString& Name() const { return FName; }

    // The environment of a program on this display.
    QProcessEnvironment Environment(const QStringList& More = {}) const {
        QProcessEnvironment E = QProcessEnvironment::systemEnvironment();
        E.insert("DISPLAY", FName);
        E.insert("QT_QPA_PLATFORM", "xcb");
        for (const QString& V : More) E.insert(V.section('=', 0, 0), V.section('=', 1));
        return E;
    }

private:
    QProcess FServer;
    QString FName;
};

#define NEED_DISPLAY(D)                                                                 \
    if ((D).Name().isEmpty()) GTEST_SKIP() << "Xvfb is not installed or did not start"; \
    static_cast<void>(0)

TEST(X11Clipboard, OtherProgramsFindTheCopyWithItsCrLf) {
    XDisplay D;
    NEED_DISPLAY(D);
    const std::string Text =
        "<Quorvel>\r\n\xB7"
        "Custom\r\nflags = 0001;\r\n[resources]\r\n{\r\n\tLogic.dsres;\r\n}\r\n";
    QProcess Owner;
    Owner.setProcessEnvironment(D.Environment());
    Owner.start(QUORVEL_CLIPBOARD_PEER,
                {"own", QString::fromLatin1(QByteArray::fromStdString(Text).toHex())});
    ASSERT_TRUE(Owner.waitForStarted(10000));
    QByteArray Ready;
    while (!Ready.contains("ready") && Owner.waitForReadyRead(10000)) Ready += Owner.readAllStandardOutput();
    ASSERT_TRUE(Ready.contains("ready")) << Owner.readAllStandardError().toStdString();

    QProcess Reader;
    Reader.setProcessEnvironment(D.Environment());
    Reader.start(QUORVEL_CLIPBOARD_PEER, {"read"});
    ASSERT_TRUE(Reader.waitForFinished(20000));
    const QList<QByteArray> Lines = Reader.readAllStandardOutput().split('\n');
    Owner.closeWriteChannel();
    Owner.waitForFinished(5000);
    ASSERT_GE(Lines.size(), 2);
    const QByteArray Utf8 = QString::fromUtf8(
                                "<Quorvel>\r\n\u00B7Custom\r\nflags = 0001;\r\n[resources]\r\n{\r\n\t"
                                "Logic.dsres;\r\n}\r\n")
                                .toUtf8();
    EXPECT_EQ(QByteArray::fromHex(Lines[0]), Utf8);  // the bytes the X server carried
    EXPECT_EQ(QByteArray::fromHex(Lines[1]), Utf8);  // the text another program reads
}

// The window's place on a screen where 700 x 520 does not fit (a scale factor of 2.5 leaves
// 409 x 307 of 1024 x 768): its caption and menu stay on the screen. At scale 1 it is centred as
// always: left (1024 - 700) / 2, top (768 - 20 - 520) / 2.
TEST(X11Window, TheCentredWindowStaysInsideAScaledScreen) {
    XDisplay D;
    NEED_DISPLAY(D);
    if (QStandardPaths::findExecutable("xwininfo").isEmpty())
        GTEST_SKIP() << "xwininfo (x11-utils) is not installed";
    TempPrefix Prefix;
    QTemporaryDir Home;
    const struct {
        const char* Scale;
        int X, Y;  // in the screen's pixels
    } Cases[] = {{"1", 162, 114}, {"2.5", 0, 0}};
    for (const auto& C : Cases) {
        QProcess Tool;
        Tool.setProcessEnvironment(D.Environment({"QT_SCALE_FACTOR=" + QString::fromLatin1(C.Scale),
                                                  "HOME=" + Home.path(), "XDG_DATA_HOME=" + Home.path()}));
        Tool.start(QUORVEL_EXECUTABLE, {});
        ASSERT_TRUE(Tool.waitForStarted(10000));
        const auto Look = [&D] {
            QProcess Info;
            Info.setProcessEnvironment(D.Environment());
            Info.start("xwininfo", {"-name", "Quorvel v1.9 (Jan-2018) for Dungeon Siege"});
            Info.waitForFinished(5000);
            return QString::fromUtf8(Info.readAllStandardOutput());
        };
        // A loaded machine (a sanitizer build) may take long to show the window; once it shows,
        // its place is read again until two readings agree, so that no move still on its way counts.
        QString Geometry, Last;
        QElapsedTimer Waited;
        Waited.start();
        while (Waited.elapsed() < 60000) {
            const QString Out = Look();
            if (Out.contains("Map State: IsViewable")) {
                if (Out == Last) {
                    Geometry = Out;
                    break;
                }
                Last = Out;
            }
            Tool.waitForFinished(200);
        }
        Tool.kill();
        Tool.waitForFinished(5000);
        ASSERT_FALSE(Geometry.isEmpty()) << "scale " << C.Scale;
        const auto Field = [&](const char* Name) {
            const auto M = QRegularExpression(QString(Name) + ":\\s+(-?\\d+)").match(Geometry);
            return M.hasMatch() ? M.captured(1).toInt() : -9999;
        };
        EXPECT_EQ(Field("Absolute upper-left X"), C.X) << "scale " << C.Scale;
        EXPECT_EQ(Field("Absolute upper-left Y"), C.Y) << "scale " << C.Scale;
    }
}

}  // namespace

#endif
