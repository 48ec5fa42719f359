/*
 * Calls the Qt host's services directly and checks what the user would see and what the caller
 * gets back. Dialog calls block, so a test first arms WhenModal, whose timer fires inside the
 * dialog's own event loop, records the dialog's state and ends it with a key or a slot; the
 * expectations on the result follow once the call has returned. Strings on the caller's side are
 * Windows-1252 bytes with CR LF and Windows paths, while the widgets hold Unicode, LF and host
 * paths, so many checks compare both sides of that conversion. The remaining tests cover the
 * message loop, a host with nobody at the screen, and the width of message boxes.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "QtTestSupport.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "support/TempPrefix.h"

namespace {

using qtfront::QtHost;

// One row of the message box table: the flags and the key go in, the Windows answer code and the
// visible buttons come out.
struct BoxCase {
    const char* Name;
    unsigned Flags;
    int Key;  // the key the user presses in the box
    int Expected;
    QStringList Buttons;
    // Index into Buttons in the order the row writes them, not in sorted order.
    int DefaultIndex;
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ShowsButtonsWithoutIconAndAnswersTheKey) {
    const BoxCase& C = GetParam();
    QtHost Host;
    // Starts as a value the test does not expect, so the NoIcon check below can pass only if the
    // action really read the box.
    QMessageBox::Icon Icon = QMessageBox::Information;
    QString Text, Title, DefaultText;
    QStringList Buttons;
    // Armed before the blocking call. The captured locals outlive the action because MessageBox
    // returns only after the box has closed.
    qttest::WhenModal([&](QWidget* W) {
        auto* Box = qobject_cast<QMessageBox*>(W);
        ASSERT_NE(Box, nullptr);
        Icon = Box->icon();
        Text = Box->text();
        Title = Box->windowTitle();
        // Button texts may carry an ampersand that marks the shortcut letter; it is dropped to
        // compare the plain words.
        for (QAbstractButton* B : Box->buttons()) Buttons << B->text().remove('&');
        if (Box->defaultButton()) DefaultText = Box->defaultButton()->text().remove('&');
        qttest::Key(Box, C.Key);
    });
    const int Answer = Host.MessageBox("Delete \"Custom\"?\r\nIt goes for good.", "Quorvel", C.Flags);
    EXPECT_EQ(Answer, C.Expected);
    EXPECT_EQ(Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Text, "Delete \"Custom\"?\nIt goes for good.");
    EXPECT_EQ(Title, "Quorvel");
    // Both lists are sorted, so the order in which the box reports its buttons does not matter.
    Buttons.sort();
    QStringList Want = C.Buttons;
    Want.sort();
    EXPECT_EQ(Buttons, Want);
    // Uses the unsorted C.Buttons: for OK, Cancel and index 1 this is Cancel, while the sorted
    // list would give OK.
    EXPECT_EQ(DefaultText, C.Buttons[C.DefaultIndex]);
}

// Each button set is tried with Enter, which takes the default button, and with Escape. Escape has
// an answer even without a Cancel button: IDOK for a lone OK, IDNO for Yes and No. The rows with
// MB_DEFBUTTON2 show that Enter follows the flag rather than the first button.
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxTest,
    ::testing::Values(
        BoxCase{"OkEnter", vcl::MB_OK, Qt::Key_Return, vcl::IDOK, {"OK"}, 0},
        BoxCase{"OkEscape", vcl::MB_OK, Qt::Key_Escape, vcl::IDOK, {"OK"}, 0},
        BoxCase{"OkCancelEnter", vcl::MB_OKCANCEL, Qt::Key_Return, vcl::IDOK, {"OK", "Cancel"}, 0},
        BoxCase{"OkCancelSecondDefault",
                vcl::MB_OKCANCEL | vcl::MB_DEFBUTTON2,
                Qt::Key_Return,
                vcl::IDCANCEL,
                {"OK", "Cancel"},
                1},
        BoxCase{"OkCancelEscape", vcl::MB_OKCANCEL, Qt::Key_Escape, vcl::IDCANCEL, {"OK", "Cancel"}, 0},
        BoxCase{"YesNoEnter", vcl::MB_YESNO, Qt::Key_Return, vcl::IDYES, {"Yes", "No"}, 0},
        BoxCase{"YesNoSecondDefault",
                vcl::MB_YESNO | vcl::MB_DEFBUTTON2,
                Qt::Key_Return,
                vcl::IDNO,
                {"Yes", "No"},
                1},
        BoxCase{"YesNoEscape", vcl::MB_YESNO, Qt::Key_Escape, vcl::IDNO, {"Yes", "No"}, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(MessageBoxText, ConvertsWindows1252) {
    QtHost Host;
    QString Text;
    qttest::WhenModal([&](QWidget* W) {
        Text = qobject_cast<QMessageBox*>(W)->text();
        qttest::Key(W, Qt::Key_Return);
    });
    // Bytes 0x80 to 0x9F tell Windows-1252 from Latin-1: 0x80 must become the euro sign U+20AC,
    // where Latin-1 would give a control character.
    Host.MessageBox("Caf\xE9 \x80 \x96 \x93", "Q", vcl::MB_OK);
    EXPECT_EQ(Text, QString::fromUtf8("Caf\u00E9 \u20AC \u2013 \u201C"));
}

// Copies of what the dialog showed, since its widgets may be gone by the time the expectations
// run.
struct QueryResult {
    int MaxLength = 0;
    QString Text, Selected, Prompt, Title;
};

// Expects a dialog with at least one line edit and one label; the first label found is taken as
// the prompt.
QueryResult Inspect(QWidget* W) {
    QueryResult R;
    auto* Edit = W->findChild<QLineEdit*>();
    R.MaxLength = Edit->maxLength();
    R.Text = Edit->text();
    R.Selected = Edit->selectedText();
    R.Prompt = W->findChild<QLabel*>()->text();
    R.Title = W->windowTitle();
    return R;
}

TEST(InputQuery, PresetIsWhollySelectedAndOkReturnsTheEdit) {
    QtHost Host;
    QueryResult Seen;
    qttest::WhenModal([&](QWidget* W) {
        // Read before typing, because the insert below changes both the text and the selection.
        Seen = Inspect(W);
        auto* Edit = W->findChild<QLineEdit*>();
        Edit->insert(QString::fromUtf8("Ren\u00E9"));  // typing replaces the selection
        qttest::Key(Edit, Qt::Key_Return);
    });
    std::string Value = "Old \xB7 name";
    EXPECT_TRUE(Host.InputQuery("Rename configuration", "New name:", Value));
    // The accented letter returns as the single byte 0xE9, not as two bytes of UTF-8. The old name
    // is gone entirely, which also shows that the whole preset had been selected.
    EXPECT_EQ(Value, "Ren\xE9");
    EXPECT_EQ(Seen.MaxLength, 255);
    EXPECT_EQ(Seen.Text, QString::fromUtf8("Old \u00B7 name"));
    EXPECT_EQ(Seen.Selected, Seen.Text);
    EXPECT_EQ(Seen.Prompt, "New name:");
    EXPECT_EQ(Seen.Title, "Rename configuration");
}

TEST(InputQuery, CancelKeepsTheValue) {
    QtHost Host;
    qttest::WhenModal([&](QWidget* W) {
        // Changes the edit first, so that a host which copied the text back despite Escape would
        // be noticed.
        W->findChild<QLineEdit*>()->setText("typed");
        qttest::Key(W, Qt::Key_Escape);
    });
    std::string Value = "Kept";
    EXPECT_FALSE(Host.InputQuery("Add configuration", "Name:", Value));
    EXPECT_EQ(Value, "Kept");
}

TEST(InputQuery, TheEditStopsAt255Characters) {
    QtHost Host;
    qttest::WhenModal([&](QWidget* W) {
        auto* Edit = W->findChild<QLineEdit*>();
        Edit->clear();
        // Offers 300 characters to an edit limited to 255; the last 45 are dropped and the dialog
        // can still be accepted.
        Edit->insert(QString(300, u'x'));
        qttest::Key(Edit, Qt::Key_Return);
    });
    std::string Value;
    ASSERT_TRUE(Host.InputQuery("Add configuration", "Name:", Value));
    EXPECT_EQ(Value, std::string(255, 'x'));
}

TEST(Clipboard, RoundTripKeepsWindows1252BytesAndCrLf) {
    QtHost Host;
    // The literal is split after \xB7 because a hex escape takes in every hex digit that follows:
    // joined, the C of Custom would become part of the number.
    const std::string Text =
        "<Quorvel>\r\n\xB7"
        "Custom\r\n\x80 \xE9\r\n</Quorvel>\r\n";
    Host.SetClipboardText(Text);
    EXPECT_EQ(Host.ClipboardText(), Text);
    // What the system's clipboard holds: the right characters and the model's own CR LF, which
    // another copy of the tool under Wine reads as it is.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("<Quorvel>\r\n\u00B7Custom\r\n\u20AC \u00E9\r\n</Quorvel>\r\n"));
}

TEST(Clipboard, ForeignLineEndsBecomeCrLf) {
    QtHost Host;
    // A lone LF gains a CR, but an existing CR LF is not doubled: "a\r\nb\n" reads as
    // "a\r\nb\r\n". Text without a line end gets none added. A character with no Windows-1252
    // byte, such as U+0141, reads as a question mark, while U+00FC becomes 0xFC.
    const struct {
        QString Put;
        std::string Read;
    } Cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb\n", "a\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"no line end", "no line end"},
        {QString::fromUtf8("\u0141\u00FC"), "?\xFC"},
    };
    for (const auto& C : Cases) {
        // Set through Qt rather than the host, as another program's text would arrive, so only the
        // reading side converts.
        QGuiApplication::clipboard()->setText(C.Put);
        EXPECT_EQ(Host.ClipboardText(), C.Read) << C.Put.toStdString();
    }
}

TEST(FileFilter, PairsBecomeQtFilters) {
    // The filter string alternates description and pattern, separated by bars. Semicolons between
    // patterns become spaces, pairs are joined by two semicolons, and an empty string stays empty.
    EXPECT_EQ(qtfront::QtFileFilter("Quorvel config file|*.qvlcfg"), "Quorvel config file (*.qvlcfg)");
    EXPECT_EQ(qtfront::QtFileFilter("Packages|*.dsres;*.dsmap|All files|*.*"),
              "Packages (*.dsres *.dsmap);;All files (*.*)");
    EXPECT_EQ(qtfront::QtFileFilter(""), "");
}

TEST(FileDialog, SpeaksWindowsPathsOfThePrefix) {
    TempPrefix Prefix;
    Prefix.MakeFile("C:\\Quorvel\\default.qvlcfg");
    QtHost Host;
    vcl::TOpenDialog Dialog(nullptr);
    Dialog.Filter = "Quorvel config file|*.qvlcfg";
    Dialog.DefaultExt = "qvlcfg";
    Dialog.InitialDir = "C:\\Quorvel\\";
    Dialog.FileName = "default.qvlcfg";
    QString Dir, Filter;
    bool Overwrite = true;
    qttest::WhenModal([&](QWidget* W) {
        auto* Box = qobject_cast<QFileDialog*>(W);
        ASSERT_NE(Box, nullptr);
        Dir = Box->directory().absolutePath();
        Filter = Box->selectedNameFilter();
        Overwrite = !Box->testOption(QFileDialog::DontConfirmOverwrite);
        Box->selectFile("other");  // a typed name without its extension
        // QFileDialog keeps accept protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(Box, "accept");
    });
    ASSERT_TRUE(Host.ExecuteFileDialog(Dialog));
    // The expected folder has its symbolic links resolved, since the path of a temporary folder
    // may run through one.
    EXPECT_EQ(
        Dir.toStdString(),
        QFileInfo(QString::fromStdString(Prefix.HostPath("C:\\Quorvel"))).canonicalFilePath().toStdString());
    EXPECT_EQ(Filter, "Quorvel config file (*.qvlcfg)");
    // The chosen host path comes back as a Windows path of the prefix, and the typed "other" has
    // gained the default extension. The test created no such file, so the open dialog also accepts
    // a new name.
    EXPECT_EQ(Dialog.FileName, "C:\\Quorvel\\other.qvlcfg");
    EXPECT_TRUE(Overwrite);  // an open dialog has no such question at all

    vcl::TSaveDialog Save(nullptr);
    Save.InitialDir = "C:\\Quorvel\\";
    qttest::WhenModal([&](QWidget* W) {
        auto* Box = qobject_cast<QFileDialog*>(W);
        Overwrite = !Box->testOption(QFileDialog::DontConfirmOverwrite);
        // Picks a file that already exists, the case in which Qt would ask about overwriting
        // unless told not to.
        Box->selectFile(QString::fromStdString(Prefix.HostPath("C:\\Quorvel\\default.qvlcfg")));
        QMetaObject::invokeMethod(Box, "accept");
    });
    ASSERT_TRUE(Host.ExecuteFileDialog(Save));
    // Overwrite was true after the first dialog, so false here comes from the save dialog's own
    // option.
    EXPECT_FALSE(Overwrite);
    EXPECT_EQ(Save.FileName, "C:\\Quorvel\\default.qvlcfg");

    qttest::WhenModal([&](QWidget* W) { qobject_cast<QFileDialog*>(W)->reject(); });
    Save.FileName = "kept";
    EXPECT_FALSE(Host.ExecuteFileDialog(Save));
    // A rejected dialog must leave FileName as the caller set it.
    EXPECT_EQ(Save.FileName, "kept");
}

TEST(Screen, SizeIsThePrimaryScreens) {
    QtHost Host;
    const QRect G = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(Host.ScreenWidth(), G.width());
    EXPECT_EQ(Host.ScreenHeight(), G.height());
    EXPECT_GT(Host.ScreenWidth(), 0);
}

// The smallest form the host can run; its caption serves as the expected window title below.
class Plain : public vcl::TForm {
public:
    Plain() : vcl::TForm(nullptr) { SetCaption("Plain"); }
};

TEST(Run, QuitBeforeTheLoopReturnsAtOnce) {
    QtHost Host;
    Plain Form;
    // The order matters: the host has to remember a quit that comes before Run.
    Host.Quit();
    Host.Run(Form);  // would not return if the loop ran
    EXPECT_EQ(Host.MainView(), nullptr);
}

// A quit asked for outside the loop must not linger in Qt and close the next dialog unanswered.
TEST(Run, QuitOutsideTheLoopLeavesLaterDialogsWaitingForTheirAnswer) {
    QtHost Host;
    Host.Quit();
    bool Shown = false;
    qttest::WhenModal([&](QWidget* W) {
        Shown = true;
        qttest::Key(W, Qt::Key_Escape);
    });
    EXPECT_EQ(Host.MessageBox("Still here?", "Q", vcl::MB_YESNO), vcl::IDNO);
    // IDNO alone would not prove that the box waited, as it is also the answer to a dismissed box;
    // Shown proves that the action reached it.
    EXPECT_TRUE(Shown);
}

TEST(Run, ShowsTheWindowAndATimersQuitEndsTheLoop) {
    QtHost Host;
    Plain Form;
    auto* Timer = new vcl::TTimer(&Form);
    Timer->SetInterval(1);
    bool WasVisible = false;
    QString Title;
    Timer->OnTimer = [&](vcl::TObject*) {
        // Stops the timer first, so that its 1 ms interval brings no second call while the loop is
        // ending.
        Timer->SetEnabled(false);
        // The view exists only while Run is active, so it is looked at from inside the loop and
        // tested for null before use.
        WasVisible = Host.MainView() && Host.MainView()->isVisible();
        if (WasVisible) Title = Host.MainView()->windowTitle();
        Host.Quit();
    };
    Host.Run(Form);
    EXPECT_TRUE(WasVisible);
    EXPECT_EQ(Title, "Plain");
    EXPECT_EQ(Host.MainView(), nullptr);  // let go of before the model goes
}

// The offscreen platform the tests run on draws into memory: nobody sees its windows. Without a
// person the application asks for no dialog; its reports reach standard error as the host's text.
TEST(NobodyAtTheScreen, OffscreenShowsNoWindowsAndReportsReachStandardError) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    EXPECT_FALSE(qtfront::PlatformShowsWindows());
    QtHost Host(false);
    EXPECT_FALSE(Host.PersonAtScreen());
    // A host made without an argument reports a person even on the offscreen platform, which is
    // why the other tests here do get their dialogs.
    EXPECT_TRUE(QtHost().PersonAtScreen());
    vcl::TApplication App(Host);
    // Gone with the test, so that it answers no later test's dialog.
    QTimer Guard;
    Guard.setInterval(5);
    QObject::connect(&Guard, &QTimer::timeout, [] {
        // A box that came up here would block the call below for good. Escape closes it, so the
        // test fails instead of hanging.
        if (QWidget* Modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog came up";
            qttest::Key(Modal, Qt::Key_Escape);
        }
    });
    Guard.start();
    testing::internal::CaptureStderr();
    // Nobody presses a key, yet the call must return an answer: No, the button that MB_DEFBUTTON2
    // makes the default.
    EXPECT_EQ(App.MessageBox("Caf\xE9 \x93Run\x94 not found\r\nsecond line", "Configuration not found!",
                             vcl::MB_YESNO | vcl::MB_DEFBUTTON2),
              vcl::IDNO);
    // The report is one entry of caption in brackets, text, arrow and chosen button. The
    // Windows-1252 bytes come out as UTF-8 and the CR LF inside the text as a plain LF.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Configuration not found!] Caf\u00E9 \u201CRun\u201D not found\nsecond line -> No\n");
}

}  // namespace

namespace {

// A short question under a long caption: the box is wide enough for the caption in the window
// manager's bold title font, with room for the title bar's buttons.
TEST(MessageBoxWidth, EachBoxIsWideEnoughForItsCaption) {
    QFont Title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Measured in bold, because regular weight would underestimate the caption.
    Title.setBold(true);
    const QFontMetrics M(Title);
    const struct {
        const char* Text;
        const char* Caption;
        unsigned Flags;
    } Cases[] = {
        {"Are You Sure?", "Start Dungeon Siege ?", vcl::MB_YESNO},
        {"Are You Sure?", "Start Dungeon Siege - Legends of Aranna ?", vcl::MB_YESNO},
        {"The clipboard does not contain a valid configuration.", "Invalid clipboard data!", vcl::MB_OK},
        {"x", "Configuration already exists!", vcl::MB_OK},
    };
    for (const auto& C : Cases) {
        QtHost Host;
        int Width = 0, TextWidth = 0;
        qttest::WhenModal([&](QWidget* W) {
            Width = W->width();
            // The width the box asks for by itself; widening it for the caption must not leave it
            // narrower than its own content needs.
            TextWidth = W->sizeHint().width();
            QDir Build(QCoreApplication::applicationDirPath());
            Build.cdUp();
            Build.mkpath("screenshots");
            // C refers to the array element itself, so the pointer difference is its index and the
            // pictures are numbered 0 to 3.
            W->grab().save(Build.filePath("screenshots/message-box-" + QString::number(&C - Cases) + ".png"));
            // Comes last, since Escape closes the box and ends the blocking call; measuring and
            // grabbing need it still open.
            qttest::Key(W, Qt::Key_Escape);
        });
        Host.MessageBox(C.Text, C.Caption, C.Flags);
        const int Caption = M.horizontalAdvance(QString::fromLatin1(C.Caption));
        // Three font heights are the allowance for the title bar's buttons: with a height of 20, a
        // caption of 200 pixels needs a box of at least 260.
        EXPECT_GE(Width, Caption + 3 * M.height()) << C.Caption;
        EXPECT_GE(Width, TextWidth) << C.Caption;
        EXPECT_GE(Width, qtfront::CaptionWidth(QString::fromLatin1(C.Caption))) << C.Caption;
    }
}

}  // namespace
