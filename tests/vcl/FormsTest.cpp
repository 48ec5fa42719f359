#include <gtest/gtest.h>

#include "EventLog.h"
#include "support/ScriptedHost.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

struct AppTest : ::testing::Test {
    // The member order matters: members are destroyed in reverse, so the application goes first,
    // while the host it refers to and the log its handlers write to still exist.
    ScriptedHost Host;
    EventLog Log;
    TApplication App{Host};
};

// A form whose members are read by its OnDestroy, as the tool's main window does.
struct MemberForm : TForm {
    explicit MemberForm(TComponent* Owner) : TForm(Owner) {}
    // Builds the controls from code. After CreateForm the edit is in place, so the tests can use
    // it at once.
    void ReadDescription() override {
        Edit = new TEdit(this);
        Edit->SetParent(this);
        Edit->SetText("kept");
    }
    TEdit* Edit = nullptr;
    std::string Note = "member";
};

}  // namespace

TEST(Application, IsTheGlobalWhileItLives) {
    ScriptedHost Host;
    EXPECT_EQ(nullptr, vcl::Application);
    {
        TApplication App(Host);
        EXPECT_EQ(&App, vcl::Application);
        EXPECT_EQ(1024, Screen->Width());
        Host.ScreenH = 600;
        // The height changed after the application was created, so the screen has to ask the host
        // on each call and must not keep an old value.
        EXPECT_EQ(600, Screen->Height());
    }
    EXPECT_EQ(nullptr, vcl::Application);
}

TEST(Application, WithoutItAHandlersExceptionPassesThrough) {
    TForm Form(nullptr);
    TButton Button(&Form);
    Button.SetParent(&Form);
    Button.OnClick = [](TObject*) { throw Exception("boom"); };
    // With no application there is nobody to show the message, so the exception leaves UserClick.
    EXPECT_THROW(Button.UserClick(), Exception);
}

TEST_F(AppTest, HandlerExceptionsReachTheMessageBoxAndTheToolGoesOn) {
    TForm* Form;
    App.CreateForm(Form);
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    auto* Timer = new TTimer(Form);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) {
        // Only the first click throws. The second one then shows that the button still works after
        // an error.
        if (++Clicks == 1) throw std::runtime_error("I/O error 32");
    };
    Timer->OnTimer = [](TObject*) { throw EListError("List index out of bounds (3)"); };
    // One answer for each of the two expected boxes. The first error is a plain
    // std::runtime_error, so the catching is not limited to the library's own exception types.
    Host.AnswerMessageBox(IDOK);
    Host.AnswerMessageBox(IDOK);
    Button->UserClick();
    Timer->Tick();
    Button->UserClick();
    EXPECT_EQ(2, Clicks);
    ASSERT_EQ(2u, Host.MessageBoxes.size());
    EXPECT_EQ("I/O error 32", Host.MessageBoxes[0].Text);
    EXPECT_EQ("Quorvel", Host.MessageBoxes[0].Caption);
    EXPECT_EQ(MB_OK, Host.MessageBoxes[0].Flags);
    EXPECT_EQ("List index out of bounds (3)", Host.MessageBoxes[1].Text);
}

TEST_F(AppTest, CodeChangesLetExceptionsThrough) {
    TForm Form(nullptr);
    TCheckBox Box(&Form);
    Box.OnClick = [](TObject*) { throw Exception("from the handler"); };
    EXPECT_THROW(Box.SetChecked(true), Exception);
    // The new state is set before OnClick runs and is not rolled back when the handler throws.
    EXPECT_TRUE(Box.Checked());
}

TEST_F(AppTest, FirstFormIsTheMainFormAndClosingItTerminates) {
    TForm* Main;
    TForm* Other;
    App.CreateForm(Main);
    App.CreateForm(Other);
    EXPECT_EQ(Main, App.MainForm());
    // Closing a form other than the main one merely hides it; the application keeps running.
    Other->Close();
    EXPECT_FALSE(App.Terminated());
    EXPECT_FALSE(Other->Visible());
    App.Run();
    EXPECT_EQ(1, Host.RunCount);
    EXPECT_EQ(Main, Host.RunForm);
    Main->Close();
    EXPECT_TRUE(App.Terminated());
    EXPECT_EQ(1, Host.QuitCount);
    App.Run();  // a requested termination skips the loop
    EXPECT_EQ(1, Host.RunCount);
}

TEST(Application, RunsOnCreateOnceAndOnDestroyBeforeDestroyingAnyForm) {
    // The host and the log live outside the inner block, because the application's destructor runs
    // the OnDestroy handlers that fill the log.
    ScriptedHost Host;
    std::vector<std::string> Log;
    {
        TApplication App(Host);
        MemberForm* First;
        MemberForm* Second;
        App.CreateForm(First);
        App.CreateForm(Second);
        EXPECT_EQ("kept", First->Edit->Text());
        First->OnCreate = [&](TObject*) { Log.push_back("create again"); };
        // A repeated call must not run the handler; "create again" is missing from the expected
        // log.
        First->DoCreate();  // has run during CreateForm
        // First and Second are captured by value. They are declared after App, so they are already
        // out of scope when App's destructor calls the handlers, and references to them would
        // dangle.
        First->OnDestroy = [&, First, Second](TObject*) {
            Log.push_back("destroy first:" + First->Note + ":" + First->Edit->Text() + ":" +
                          Second->Edit->Text());
        };
        Second->OnDestroy = [&, Second](TObject*) { Log.push_back("destroy second:" + Second->Note); };
    }
    // OnDestroy runs for the last created form first, and for both forms before either is
    // destroyed. That is why the first form's handler can still read the second form's edit.
    EXPECT_EQ((std::vector<std::string>{"destroy second:member", "destroy first:member:kept:kept"}), Log);
}

TEST_F(AppTest, InputQueryAndMessageBoxGoThroughTheHost) {
    // Answers are used up in the order they were queued, separately for queries and message boxes.
    Host.AnswerInputQuery("New name");
    Host.CancelInputQuery();
    Host.AnswerMessageBox(IDYES);
    std::string Value = "preset";
    EXPECT_TRUE(InputQuery("Add configuration", "Name:", Value));
    EXPECT_EQ("New name", Value);
    EXPECT_FALSE(InputQuery("Rename", "Name:", Value));
    // A cancelled query leaves the variable at its last value and does not empty it.
    EXPECT_EQ("New name", Value);
    EXPECT_EQ(IDYES, App.MessageBox("Sure?", "Quorvel", MB_YESNO | MB_DEFBUTTON2));
    ASSERT_EQ(2u, Host.InputQueries.size());
    EXPECT_EQ("preset", Host.InputQueries[0].Value);
    EXPECT_EQ("Rename", Host.InputQueries[1].Caption);
    EXPECT_EQ(MB_YESNO | MB_DEFBUTTON2, Host.MessageBoxes[0].Flags);
    EXPECT_TRUE(Host.AllAnswersUsed());
}

// Nobody at the screen --------------------------------------------------------------------------

// No dialog reaches the host: the message goes to the error output with its caption, a question
// takes its default button and says so, and a report with OK alone ends the run as failed.
struct UnansweredBox {
    unsigned Flags;
    int Answer;
    std::string Output;
    bool Ends;
};

TEST(NobodyAtTheScreen, MessagesGoToTheErrorOutputAndQuestionsTakeTheirDefault) {
    const UnansweredBox Cases[] = {
        {MB_OK, IDOK, "[Caption !] First line\r\nSecond line\r\n", true},
        {MB_YESNO | MB_DEFBUTTON2, IDNO, "[Caption !] First line\r\nSecond line -> No\r\n", false},
        {MB_YESNO | MB_DEFBUTTON1, IDYES, "[Caption !] First line\r\nSecond line -> Yes\r\n", false},
        {MB_OKCANCEL | MB_DEFBUTTON1, IDOK, "[Caption !] First line\r\nSecond line -> OK\r\n", false},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, "[Caption !] First line\r\nSecond line -> Cancel\r\n", false},
    };
    for (const UnansweredBox& C : Cases) {
        SCOPED_TRACE(C.Output);
        ScriptedHost Host;
        Host.Person = false;
        TApplication App(Host);
        EXPECT_FALSE(App.PersonAtScreen());
        EXPECT_EQ(C.Answer, App.MessageBox("First line\r\nSecond line", "Caption !", C.Flags));
        EXPECT_TRUE(Host.MessageBoxes.empty());
        EXPECT_EQ(C.Output, Host.ErrorOutput);
        EXPECT_EQ(C.Ends, App.Terminated());
        EXPECT_EQ(C.Ends ? 1 : 0, Host.QuitCount);
        EXPECT_EQ(C.Ends ? 1 : 0, ExitCode);
    }
}

TEST(NobodyAtTheScreen, NamesAndFilesAreNotAskedFor) {
    ScriptedHost Host;
    Host.Person = false;
    TApplication App(Host);
    std::string Value = "preset";
    EXPECT_FALSE(InputQuery("Add a new configuration.", "Enter Name", Value));
    EXPECT_EQ("preset", Value);
    TOpenDialog Dialog(nullptr);
    Dialog.FileName = "default.qvlcfg";
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ("default.qvlcfg", Dialog.FileName);
    EXPECT_TRUE(Host.InputQueries.empty());
    EXPECT_TRUE(Host.FileDialogs.empty());
    EXPECT_EQ("[Add a new configuration.] Enter Name -> Cancel\r\n", Host.ErrorOutput);
    EXPECT_FALSE(App.Terminated());
    EXPECT_EQ(0, ExitCode);
}

TEST(NobodyAtTheScreen, AnErrorInAHandlerEndsTheRunAsFailed) {
    ScriptedHost Host;
    Host.Person = false;
    TApplication App(Host);
    TForm* Form;
    App.CreateForm(Form);
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->OnClick = [](TObject*) {
        throw std::runtime_error("I/O error: cannot write file 'C:\\x.qvlcfg'");
    };
    Button->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ("[Quorvel] I/O error: cannot write file 'C:\\x.qvlcfg'\r\n", Host.ErrorOutput);
    EXPECT_TRUE(App.Terminated());
    EXPECT_EQ(1, ExitCode);
}

// With a person the run's status changes only where it ends on an error: one raised while the
// application destroys its windows (the last write of the tool's file), or one the tool declares.
TEST(ExitStatus, ZeroUnlessTheEndingFails) {
    for (const bool FailAtTheEnd : {false, true}) {
        SCOPED_TRACE(FailAtTheEnd);
        ScriptedHost Host;
        if (FailAtTheEnd) Host.AnswerMessageBox(IDOK);
        {
            TApplication App(Host);
            EXPECT_EQ(0, ExitCode);
            TForm* Form;
            App.CreateForm(Form);
            Form->OnDestroy = [FailAtTheEnd](TObject*) {
                if (FailAtTheEnd) throw std::runtime_error("disk full");
            };
            App.Run();
            App.Terminate();
        }
        EXPECT_EQ(FailAtTheEnd ? 1 : 0, ExitCode);
        EXPECT_EQ(FailAtTheEnd ? 1u : 0u, Host.MessageBoxes.size());
        EXPECT_TRUE(Host.ErrorOutput.empty());
    }
    // An error the person has seen while the tool runs on leaves the status alone.
    ScriptedHost Host;
    Host.AnswerMessageBox(IDOK);
    TApplication App(Host);
    App.HandleException(std::runtime_error("shown"));
    EXPECT_EQ(0, ExitCode);
    EXPECT_FALSE(App.Terminated());
}

// The host's own error output, for hosts that have no other: standard error, LF line ends.
TEST(NobodyAtTheScreen, TheDefaultErrorOutputIsStandardError) {
    struct StandardErrorHost : ScriptedHost {
        void WriteErrorOutput(const std::string& Text) override { IApplicationHost::WriteErrorOutput(Text); }
    } Host;
    Host.Person = false;
    TApplication App(Host);
    testing::internal::CaptureStderr();
    App.MessageBox("Unable to auto-start, \"Run\" was not found\r\nsecond", "Configuration not found!",
                   MB_OK);
    EXPECT_EQ("[Configuration not found!] Unable to auto-start, \"Run\" was not found\nsecond\n",
              testing::internal::GetCapturedStderr());
}

TEST_F(AppTest, ProcessMessagesReachesTheHost) {
    Host.OnProcessMessages = [&] { Log.Entries.push_back("pending"); };
    App.ProcessMessages();
    App.ProcessMessages();
    EXPECT_EQ(2, Host.ProcessMessagesCount);
    EXPECT_EQ(2, Log.Count("pending"));
}

// File dialogs ------------------------------------------------------------------------------------

TEST_F(AppTest, OpenDialogAppendsTheDefaultExtensionToANameWithout) {
    // Only a point after the last backslash, slash or drive colon counts as an extension, so the
    // one in "C:\\Games.old" is ignored. A trailing point counts as an extension already given,
    // and an empty default adds nothing.
    const std::tuple<std::string, std::string, std::string> Cases[] = {
        {"C:\\Games\\mine", "qvlcfg", "C:\\Games\\mine.qvlcfg"},
        {"C:\\Games.old\\mine", "qvlcfg", "C:\\Games.old\\mine.qvlcfg"},
        {"C:\\Games\\mine.txt", "qvlcfg", "C:\\Games\\mine.txt"},
        {"C:\\Games\\mine.", "qvlcfg", "C:\\Games\\mine."},
        {"D:mine", "qvlcfg", "D:mine.qvlcfg"},
        {"Z:/home/me/mine", "qvlcfg", "Z:/home/me/mine.qvlcfg"},
        {"C:\\Games\\mine", "", "C:\\Games\\mine"},
    };
    TOpenDialog Dialog(nullptr);
    Dialog.Filter = "Quorvel config file|*.qvlcfg";
    Dialog.InitialDir = "C:\\Games\\";
    for (const auto& [Chosen, Ext, Result] : Cases) {
        Dialog.DefaultExt = Ext;
        // Reset in each round, so that the result cannot be left over from the round before. The
        // host must also be given this name as the suggestion, which is checked after the loop.
        Dialog.FileName = "before";
        Host.ChooseFile(Chosen);
        EXPECT_TRUE(Dialog.Execute());
        EXPECT_EQ(Result, Dialog.FileName);
    }
    ASSERT_FALSE(Host.FileDialogs.empty());
    const auto& Asked = Host.FileDialogs.back();
    EXPECT_FALSE(Asked.ForSaving);
    EXPECT_EQ("before", Asked.FileName);
    EXPECT_EQ("C:\\Games\\", Asked.InitialDir);
    EXPECT_EQ("Quorvel config file|*.qvlcfg", Asked.Filter);
}

TEST_F(AppTest, CancelledDialogKeepsTheFileName) {
    TSaveDialog Dialog(nullptr);
    Dialog.FileName = "C:\\a.qvlcfg";
    Host.CancelFileDialog();
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ("C:\\a.qvlcfg", Dialog.FileName);
    EXPECT_TRUE(Host.FileDialogs.at(0).ForSaving);
}

// Timers ------------------------------------------------------------------------------------------

TEST_F(AppTest, TimerTicksOnlyWhileEnabled) {
    TTimer Timer(nullptr);
    ChangeCounter Counter;
    Counter.Watch(Timer);
    // The timer starts enabled, so the first Tick runs this handler and the second does nothing.
    // The third Tick runs it again after re-enabling, which makes two entries in the log.
    Timer.OnTimer = [&](TObject*) {
        Log.Entries.push_back("tick");
        Timer.SetEnabled(false);  // the tool's timers fire once
    };
    Timer.SetInterval(100);
    Timer.Tick();
    Timer.Tick();
    Timer.SetEnabled(true);
    Timer.Tick();
    EXPECT_EQ(2, Log.Count("tick"));
    EXPECT_EQ(100u, Timer.Interval());
    EXPECT_EQ(4, Counter.Of(Timer));  // interval, off, on, off
}

// Focus and shortcuts -----------------------------------------------------------------------------

namespace {

// Builds one form with a list, an edit, a popup menu on the list and a main menu. The pointers do
// not own anything: each component belongs to the form and goes with it.
struct FocusWindow : AppTest {
    TForm* Form = nullptr;
    TListBox* List = nullptr;
    TEdit* Edit = nullptr;
    TPopupMenu* Popup = nullptr;
    TMainMenu* Menu = nullptr;
    TMenuItem* Delete = nullptr;
    TMenuItem* Copy = nullptr;
    TMenuItem* Actions = nullptr;
    TMenuItem* Save = nullptr;

    void SetUp() override {
        App.CreateForm(Form);
        List = new TListBox(Form);
        List->SetParent(Form);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Popup = new TPopupMenu(Form);
        List->SetPopupMenu(Popup);
        Delete = Item(Popup->Items(), "Delete", VK_DELETE);
        Actions = Item(Popup->Items(), "Actions", 0);
        // Copy sits one level below the popup's top, so its shortcut is found only by a search
        // that goes into submenus.
        Copy = Item(Actions, "Copy", scCtrl | 'C');
        Menu = new TMainMenu(Form);
        Form->SetMenu(Menu);
        // The inner call creates "File", and the outer one hangs "Save" below it. A key of 0 means
        // no shortcut.
        Save = Item(Item(Menu->Items(), "File", 0), "Save", scCtrl | 'S');
    }
    // The form owns the item, while Parent only decides its place in the menu. A click logs the
    // item's name, so the log shows which item acted.
    TMenuItem* Item(TMenuItem* Parent, const std::string& Name, TShortCut Key) {
        auto* I = new TMenuItem(Form);
        I->Name = Name;
        I->ShortCut = Key;
        I->OnClick = Log.Note(Name);
        Parent->Add(I);
        return I;
    }
};

}  // namespace

TEST_F(FocusWindow, FocusMovesWithExitThenEnter) {
    List->OnEnter = Log.Note("list enter");
    List->OnExit = [&](TObject*) {
        // Records whether the list is still the active control while its exit handler runs; "late"
        // would mean the focus had moved too early.
        Log.Entries.push_back(Form->ActiveControl() == List ? "list exit" : "late");
    };
    Edit->OnEnter = Log.Note("edit enter");
    List->SetFocus();
    // Focusing the control that already has the focus must fire nothing, so "list enter" appears
    // once.
    List->SetFocus();
    Edit->UserFocus();
    EXPECT_EQ((std::vector<std::string>{"list enter", "list exit", "edit enter"}), Log.Entries);
    EXPECT_EQ(Edit, Form->ActiveControl());
    EXPECT_TRUE(Edit->Focused());
    EXPECT_FALSE(List->Focused());
}

TEST_F(FocusWindow, UnreachableControlsCannotTakeTheFocus) {
    Edit->SetEnabled(false);
    EXPECT_FALSE(Edit->CanFocus());
    // A request from code is an error when the control cannot take the focus, while the same
    // request from the user is simply ignored.
    EXPECT_THROW(Edit->SetFocus(), EInvalidOperation);
    Edit->UserFocus();  // ignored
    EXPECT_EQ(nullptr, Form->ActiveControl());
    TEdit Loose(Form);  // no parent window
    EXPECT_THROW(Loose.SetFocus(), EInvalidOperation);
}

TEST_F(FocusWindow, DestroyedFocusControlLeavesTheForm) {
    List->SetFocus();
    delete List;
    // The form must forget a destroyed control, or its active control would point to freed memory.
    EXPECT_EQ(nullptr, Form->ActiveControl());
}

TEST_F(FocusWindow, PopupShortcutsActOnlyWhileTheirControlHasTheFocus) {
    const TShortCut CtrlC = scCtrl | 'C';
    EXPECT_FALSE(Form->UserShortCut(VK_DELETE));
    Edit->SetFocus();
    // The popup belongs to the list, so its shortcuts are not looked up while the edit has the
    // focus.
    EXPECT_FALSE(Form->UserShortCut(CtrlC));
    List->SetFocus();
    EXPECT_TRUE(Form->UserShortCut(VK_DELETE));
    EXPECT_TRUE(Form->UserShortCut(CtrlC));         // found in a submenu
    EXPECT_TRUE(Form->UserShortCut(scCtrl | 'S'));  // the main menu still acts
    EXPECT_FALSE(Form->UserShortCut('C'));
    EXPECT_EQ((std::vector<std::string>{"Delete", "Copy", "Save"}), Log.Entries);
}

// A key goes down in the control that has the focus; a parent that sees it afterwards, or a control
// without the focus, takes nothing, and no key moves the focus.
TEST_F(FocusWindow, KeysDownAreTakenOnlyWhereTheFocusIs) {
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->OnClick = Log.Note("Click");
    const struct {
        TWinControl* Focus;
        TWinControl* Target;
        TShortCut Key;
        const char* Taken;  // the handler that ran, or "" for none
    } Cases[] = {
        {List, List, VK_DELETE, "Delete"},
        {List, List, scCtrl | 'C', "Copy"},
        {List, List, scCtrl | 'S', "Save"},
        {Edit, Edit, scCtrl | 'S', "Save"},
        {Edit, Edit, VK_DELETE, ""},
        {Edit, List, VK_DELETE, ""},
        {Edit, Form, scCtrl | 'S', ""},
        {List, Form, VK_DELETE, ""},
        {Edit, Edit, VK_INSERT, ""},
        {Edit, Edit, 0x74, ""},  // F5
        {List, List, VK_F1, ""},
        {Edit, Edit, scCtrl | 'G', ""},
        {Edit, Edit, scAlt | 'X', ""},
        {List, List, 'C', ""},
        {Button, Button, VK_RETURN, "Click"},
        {Button, Button, scShift | VK_RETURN, ""},
        {Button, Button, VK_SPACE, ""},  // the platform's button clicks on the space key itself
        {Edit, Edit, VK_RETURN, ""},
        {Edit, Button, VK_RETURN, ""},
        {Button, Button, VK_DELETE, ""},
    };
    for (const auto& C : Cases) {
        C.Focus->SetFocus();
        Log.Entries.clear();
        const bool Taken = Form->UserKeyDown(*C.Target, C.Key);
        const std::string What = "case " + std::to_string(&C - Cases) + ", key " + std::to_string(C.Key);
        EXPECT_EQ(Taken, *C.Taken != 0) << What;
        EXPECT_EQ(Log.Entries, *C.Taken ? std::vector<std::string>{C.Taken} : std::vector<std::string>{})
            << What;
        EXPECT_EQ(Form->ActiveControl(), C.Focus) << What;
    }
    Button->SetFocus();
    Button->SetEnabled(false);
    Log.Entries.clear();
    EXPECT_FALSE(Form->UserKeyDown(*Button, VK_RETURN));
    EXPECT_TRUE(Log.Entries.empty());
}

TEST(ShortCutKeys, WhichKeysAreShortcutsAndWhichOpenTheContextMenu) {
    const struct {
        TShortCut Key;
        bool ShortCut, ContextMenu;
    } Cases[] = {
        {VK_INSERT, true, false},
        {VK_DELETE, true, false},
        {VK_F1, true, false},
        {VK_F2, true, false},
        {VK_F24, true, false},
        {scShift | VK_F10, true, true},
        {VK_F10, true, false},
        {scCtrl | VK_F10, true, false},
        {scCtrl | 'C', true, false},
        {scAlt | 'X', true, false},
        {scShift | scAlt | '7', true, false},
        {'C', false, false},
        {scShift | 'C', false, false},
        {VK_RETURN, false, false},
        {VK_SPACE, false, false},
        {VK_APPS, false, true},
        {scShift | VK_APPS, false, false},
        {0x25, false, false},  // Left
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(IsShortCutKey(C.Key), C.ShortCut) << C.Key;
        EXPECT_EQ(IsContextMenuKey(C.Key), C.ContextMenu) << C.Key;
    }
}

TEST(KeptInside, AWindowMovesIntoTheWorkAreaAndKeepsItsCaptionInReach) {
    const TRect Area{0, 24, 1024, 720};  // a panel above the windows
    const struct {
        TRect Window, Placed;
    } Cases[] = {
        {{162, 114, 700, 520}, {162, 114, 700, 520}},  // centred on 1024 x 768: unchanged
        {{162, 10, 700, 520}, {162, 24, 700, 520}},    // below the panel
        {{-30, -30, 700, 520}, {0, 24, 700, 520}},     // the left and top edges in
        {{900, 600, 700, 520}, {324, 224, 700, 520}},  // the right and bottom edges in
        {{-116, -54, 1100, 800}, {0, 24, 1100, 800}},  // larger than the area: caption and menu in reach
        {{50, -290, 700, 900}, {50, 24, 700, 900}},    // only taller
    };
    for (const auto& C : Cases) {
        const TRect P = KeptInside(C.Window, Area);
        EXPECT_EQ(P, C.Placed) << C.Window.Left << "," << C.Window.Top;
    }
    EXPECT_EQ(KeptInside({-10, -10, 100, 100}, {1024, 0, 800, 600}),
              (TRect{1024, 0, 100, 100}));  // a second screen
}

TEST_F(FocusWindow, DisabledItemsTakeNoShortcutOrClick) {
    List->SetFocus();
    Delete->SetEnabled(false);
    // Copy itself stays enabled. Its disabled parent alone blocks both its shortcut and a direct
    // click.
    Actions->SetEnabled(false);
    EXPECT_FALSE(Form->UserShortCut(VK_DELETE));
    EXPECT_FALSE(Form->UserShortCut(scCtrl | 'C'));
    Copy->UserClick();
    Delete->UserClick();
    List->SetEnabled(false);
    // Delete is enabled again so that the disabled list is the one reason left for refusing the
    // key. The list still had the focus when it was disabled.
    Delete->SetEnabled(true);
    EXPECT_FALSE(Form->UserShortCut(VK_DELETE));  // a disabled list takes no keys
    EXPECT_TRUE(Log.Entries.empty());
    Save->SetVisible(false);
    Save->UserClick();
    EXPECT_TRUE(Log.Entries.empty());
}

TEST_F(FocusWindow, MenuItemsTellTheirObserver) {
    ChangeCounter Counter;
    Counter.Watch(*Save);
    Save->SetCaption("Open C:\\Games");
    Save->SetCaption("Open C:\\Games");
    Save->SetEnabled(false);
    // Setting the same caption again is no change, which leaves one notice for the caption and one
    // for disabling.
    EXPECT_EQ(2, Counter.Of(*Save));
    EXPECT_EQ(Save, Menu->Items()->Items(0)->Items(0));
    EXPECT_EQ(Menu->Items()->Items(0), Save->Parent());
}
