/*
 * Drives the control models through their own calls: a Set... call stands for the program's code,
 * a User... call for the person at the window. Handlers write what they see into a log, and the
 * tests compare event counts or the whole list, so in a compared list an event too many fails like
 * one too few. A fixture gives each test its own form and log and makes controls on that form. The
 * clipboard test builds its own application on a scripted host, as that host's clipboard is what
 * it reads and fills.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "support/ScriptedHost.h"
#include "vcl/StdCtrls.h"

using namespace vcl;

namespace {

struct Window : ::testing::Test {
    // Members are destroyed in reverse order, so the log is gone before the form is. A handler
    // that writes to the log must not run while the form is being destroyed.
    TForm Form{nullptr};
    EventLog Log;
    template <class T>
    T* Make(TWinControl* Parent = nullptr) {
        // The form is passed as the owner whatever the parent, and no test deletes what it gets
        // here. A null parent puts the control directly on the form.
        auto* C = new T(&Form);
        C->SetParent(Parent ? Parent : &Form);
        return C;
    }
};

}  // namespace

TEST_F(Window, CheckBoxSetFromCodeClicksOnlyWhenTheStateChanges) {
    auto* Box = Make<TCheckBox>();
    Box->OnClick = Log.Note("click");
    // The number is the running total of clicks, not those of one step: setting false on a new box
    // leaves 0, the repeated true stays at 1, and the last change makes 3.
    const std::pair<bool, int> Steps[] = {{false, 0}, {true, 1},  {true, 1},
                                          {false, 2}, {false, 2}, {true, 3}};
    for (const auto& [Value, Clicks] : Steps) {
        Box->SetChecked(Value);
        EXPECT_EQ(Value, Box->Checked());
        EXPECT_EQ(Clicks, Log.Count("click")) << "after setting " << Value;
    }
}

TEST_F(Window, CheckBoxClickToggles) {
    auto* Box = Make<TCheckBox>();
    // Logging the state from inside the handler shows that the box has already changed when its
    // click event runs.
    Box->OnClick = [&](TObject*) { Log.Entries.push_back(Box->Checked() ? "click:on" : "click:off"); };
    Box->UserClick();
    Box->UserClick();
    EXPECT_EQ((std::vector<std::string>{"click:on", "click:off"}), Log.Entries);
}

// The key handler sees the state before the space key toggles it.
TEST_F(Window, CheckBoxSpaceKeyRunsOnKeyPressBeforeToggling) {
    auto* Box = Make<TCheckBox>();
    Box->OnClick = Log.Note("click");
    Box->OnKeyPress = [&](TObject*, char& Key) {
        Log.Entries.push_back(std::string("key:") + Key + (Box->Checked() ? ":on" : ":off"));
        Key = 0;  // swallowing the character does not stop the box
    };
    Box->UserKeyPress(' ');
    Box->UserKeyPress('x');
    // The space is logged while the box is still off, then the toggle raises the click. The "x"
    // finds the box on and toggles nothing.
    EXPECT_EQ((std::vector<std::string>{"key: :off", "click", "key:x:on"}), Log.Entries);
    EXPECT_TRUE(Box->Checked());
}

TEST_F(Window, DisabledOrHiddenControlsTakeNoInput) {
    auto* Group = Make<TGroupBox>();
    auto* Box = Make<TCheckBox>(Group);
    Box->OnClick = Log.Note("click");
    Box->OnKeyPress = Log.NoteKey("key");
    Box->OnMouseMove = [&](TObject*, TShiftState, int, int) { Log.Entries.push_back("move"); };
    const auto TryAll = [&] {
        Box->UserClick();
        Box->UserKeyPress(' ');
        Box->UserMouseMove(1, 1);
    };
    // First the box itself is blocked, then the group around it, each by disabling and by hiding.
    // The state is restored between the two, so that only one cause blocks at a time.
    for (TControl* Blocker : {static_cast<TControl*>(Box), static_cast<TControl*>(Group)}) {
        Blocker->SetEnabled(false);
        TryAll();
        Blocker->SetEnabled(true);
        Blocker->SetVisible(false);
        TryAll();
        Blocker->SetVisible(true);
    }
    EXPECT_TRUE(Log.Entries.empty());
    EXPECT_FALSE(Box->Checked());
    // The same three inputs with nothing blocked: without this run the empty log would also pass
    // if the handlers were never reached. The space key accounts for two of the four entries.
    TryAll();
    EXPECT_EQ((std::vector<std::string>{"click", "key: ", "click", "move"}), Log.Entries);
}

TEST_F(Window, RadioButtonCheckedFromCodeUnchecksItsSiblingsSilently) {
    auto* GroupA = Make<TGroupBox>();
    auto* GroupB = Make<TGroupBox>();
    auto* A1 = Make<TRadioButton>(GroupA);
    auto* A2 = Make<TRadioButton>(GroupA);
    auto* A3 = Make<TRadioButton>(GroupA);
    auto* B1 = Make<TRadioButton>(GroupB);
    A1->OnClick = Log.Note("A1");
    A2->OnClick = Log.Note("A2");
    A3->OnClick = Log.Note("A3");
    B1->OnClick = Log.Note("B1");

    A1->SetChecked(true);
    B1->SetChecked(true);
    A2->SetChecked(true);
    // Checking A2 unchecked A1, yet three calls left three entries: the sibling's change raises no
    // event.
    EXPECT_EQ((std::vector<std::string>{"A1", "B1", "A2"}), Log.Entries);
    EXPECT_FALSE(A1->Checked());
    EXPECT_TRUE(A2->Checked());
    EXPECT_FALSE(A3->Checked());
    EXPECT_TRUE(B1->Checked());  // another parent, another group

    Log.Clear();
    A2->SetChecked(true);   // already checked
    A2->SetChecked(false);  // unchecking raises nothing
    EXPECT_TRUE(Log.Entries.empty());
    EXPECT_FALSE(A2->Checked());
}

TEST_F(Window, RadioButtonClickChecksOnce) {
    auto* A = Make<TRadioButton>();
    auto* B = Make<TRadioButton>();
    A->OnClick = Log.Note("A");
    B->OnClick = Log.Note("B");
    B->UserClick();
    B->UserClick();
    A->UserClick();
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), Log.Entries);
    EXPECT_TRUE(A->Checked());
    EXPECT_FALSE(B->Checked());
}

TEST_F(Window, ButtonClick) {
    auto* Button = Make<TButton>();
    Button->OnClick = Log.Note("click");
    Button->UserClick();
    EXPECT_EQ(1, Log.Count("click"));
}

TEST_F(Window, EditRaisesOnChangeOnlyWhenTheTextDiffers) {
    auto* Edit = Make<TEdit>();
    Edit->OnChange = [&](TObject*) { Log.Entries.push_back(Edit->Text()); };
    // Six assignments, three events: the first "" equals the text of a new edit, and the second
    // "a" and the last "" repeat what is there.
    for (const char* T : {"", "a", "a", "ab", "", ""}) Edit->SetText(T);
    EXPECT_EQ((std::vector<std::string>{"a", "ab", ""}), Log.Entries);
}

// A handler that rewrites its own edit ends because the rewritten text raises nothing further.
TEST_F(Window, EditHandlerMayRewriteTheText) {
    auto* Edit = Make<TEdit>();
    int Runs = 0;
    Edit->OnChange = [&](TObject*) {
        ++Runs;
        std::string Digits;
        for (char C : Edit->Text())
            if (C >= '0' && C <= '9') Digits += C;
        // "12x3" becomes "123", which differs and enters the handler a second time; that run sets
        // "123" again, which is no change, so the count ends at 2.
        Edit->SetText(Digits);
    };
    Edit->UserSetText("12x3");
    EXPECT_EQ("123", Edit->Text());
    EXPECT_EQ(2, Runs);
}

TEST_F(Window, UserTypingHonoursMaxLengthAndReadOnly) {
    auto* Edit = Make<TEdit>();
    Edit->OnChange = Log.Note("change");
    Edit->MaxLength = 3;
    Edit->UserSetText("abcdef");
    EXPECT_EQ("abc", Edit->Text());
    Edit->ReadOnly = true;
    Edit->UserSetText("x");
    EXPECT_EQ("abc", Edit->Text());
    Edit->SetText("code may");  // read-only binds only the user
    EXPECT_EQ("code may", Edit->Text());
    // The typed text cut to "abc" and the assignment from code; the refused "x" raises nothing.
    // The assigned text has eight characters, so the limit of three does not bind code either.
    EXPECT_EQ(2, Log.Count("change"));
}

TEST_F(Window, MemoTextAndLinesStayInStep) {
    auto* Memo = Make<TMemo>();
    Memo->OnChange = Log.Note("change");
    Memo->SetText("first\r\nsecond");
    EXPECT_EQ(2, Memo->Lines().Count());
    EXPECT_EQ("second", Memo->Lines()[1]);
    EXPECT_EQ("first\r\nsecond", Memo->Text());  // kept as set

    Memo->Lines().Add("third");
    // After a change to the lines the text is made from them anew, with a line break after each,
    // the last one included.
    EXPECT_EQ("first\r\nsecond\r\nthird\r\n", Memo->Text());
    Memo->Lines().Delete(0);
    EXPECT_EQ("second\r\nthird\r\n", Memo->Text());
    Memo->Clear();
    EXPECT_EQ(0, Memo->Lines().Count());
    EXPECT_EQ("", Memo->Text());
    EXPECT_EQ(4, Log.Count("change"));
}

TEST(RichEdit, CopiesTheSelectionAndPastesOverIt) {
    // The host comes before the application that takes it, and both before the form, so they are
    // destroyed after it.
    ScriptedHost Host;
    TApplication App(Host);
    TForm Form(nullptr);
    TRichEdit Edit(&Form);
    Edit.SetParent(&Form);
    Edit.SetText("one two");
    Edit.SetSelStart(4);
    Edit.SetSelLength(3);
    Edit.CopyToClipboard();
    EXPECT_EQ("two", Host.Clipboard);

    Host.Clipboard = "2\r\nlines";
    Edit.SetSelStart(0);
    Edit.SetSelLength(3);
    Edit.PasteFromClipboard();
    EXPECT_EQ("2\r\nlines two", Edit.Text());
    // The caret lands behind the pasted text: "2", the two characters of the line break and
    // "lines" make 8.
    EXPECT_EQ(8, Edit.SelStart());
    EXPECT_EQ(0, Edit.SelLength());

    Edit.SetText("whole\r\n");
    Edit.SelectAll();
    EXPECT_EQ(7, Edit.SelLength());
    Edit.CopyToClipboard();
    EXPECT_EQ("whole\r\n", Host.Clipboard);
    Host.Clipboard.clear();
    // The selection still covers the whole text after copying, so pasting an empty clipboard
    // deletes it.
    Edit.PasteFromClipboard();
    EXPECT_EQ("", Edit.Text());
}

TEST_F(Window, ControlsTellTheirObserverAfterEveryVisibleChange) {
    ChangeCounter Counter;
    auto* Box = Make<TCheckBox>();
    auto* Edit = Make<TEdit>();
    Counter.Watch(*Box);
    Counter.Watch(*Edit);
    const std::pair<std::function<void()>, TControl*> Changes[] = {
        {[&] { Box->SetChecked(true); }, Box},
        {[&] { Box->SetCaption("&Go"); }, Box},
        {[&] { Box->SetEnabled(false); }, Box},
        {[&] { Box->SetVisible(false); }, Box},
        {[&] { Box->SetColor(clRed); }, Box},
        {[&] { Box->SetHint("tip"); }, Box},
        {[&] { Box->SetBounds(3, 4, 50, 20); }, Box},
        {[&] { Edit->SetText("x"); }, Edit},
        {[&] {
             Edit->SetFont(TFont{"Lucida Console", 8, clBlack, false});
         },
         Edit},
    };
    for (const auto& [Change, Control] : Changes) {
        // The counter runs on through the table, so each step measures from its own start. The
        // steps build on each other: the later changes to the box are made while it is disabled
        // and hidden.
        const int Before = Counter.Of(*Control);
        Change();
        EXPECT_EQ(Before + 1, Counter.Of(*Control)) << Control->Name;
        Change();  // the same value again is no change
        EXPECT_EQ(Before + 1, Counter.Of(*Control)) << Control->Name;
    }
}
