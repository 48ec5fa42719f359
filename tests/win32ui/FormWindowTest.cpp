// The Win32 window of a small form with one control of each kind: real messages into real
// windows reach the model's User... calls, and the model's changes show in the windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "Win32TestSupport.h"
#include "support/MixedControlsForm.h"
#include "vcl/ComCtrls.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"
#include "win32ui/Text.h"

namespace {

using win32ui::FormWindow;
using wintest::Click;
using wintest::Key;
using wintest::Pump;

// The caption given here is the one the popup menu's test reads back from the third item.
class TestForm : public MixedControlsForm {
public:
    TestForm() : MixedControlsForm(360, 300, "Clipboard a&ctions") {}
};

class WindowTest : public ::testing::Test {
protected:
    // The view is built on the form, so the form must exist first. Members are initialised in the
    // order of their declaration, so Form has to stay declared before View.
    WindowTest() : Form(std::make_unique<TestForm>()), View(std::make_unique<FormWindow>(*Form)) {}
    ~WindowTest() override {
        // The view goes while its form still exists. Pumping afterwards takes the messages it left
        // behind, so that they do not run into the next test.
        View.reset();
        Pump();
    }
    void Show() {
        // Showing causes messages of its own. They are handled here, before a test sets the focus
        // or posts input.
        View->ShowAsModel();
        Pump(50);
    }
    HWND H(const vcl::TComponent* C) const { return View->HandleOf(*C); }
    TestForm& F() { return *Form; }
    // Turns the model's pixels into the screen's at the current scale: 10 stays 10 at 96 dots per
    // inch and becomes 15 at 144. Positions handed to a window go through it, or a test would hold
    // at one scale only.
    int Px(int V) const { return View->Scaling().Px(V); }
    POINT At(int X, int Y) const { return {Px(X), Px(Y)}; }
    // The window's place in its parent's client area.
    RECT PlaceOf(HWND W) const {
        RECT R;
        GetWindowRect(W, &R);
        // GetWindowRect gives screen coordinates, which the null source window stands for. The
        // rectangle is passed as two points, so the count of 2 moves both corners.
        MapWindowPoints(nullptr, GetParent(W), reinterpret_cast<POINT*>(&R), 2);
        return R;
    }
    std::unique_ptr<TestForm> Form;
    std::unique_ptr<FormWindow> View;
};

// Compares only the bits under the mask. A button's type is a number within the style, not a flag:
// BS_PUSHBUTTON is 0 and could not be found by testing a bit. A mask of 0 accepts any window.
bool HasStyle(HWND W, LONG Style, LONG Mask) {
    return (GetWindowLongW(W, GWL_STYLE) & Mask) == Style;
}

// Asks by position, because an item that opens a submenu has no command number to ask by. A
// position that does not exist leaves the buffer zeroed and gives an empty text.
std::wstring MenuText(HMENU Menu, int Position) {
    wchar_t Text[256] = {};
    GetMenuStringW(Menu, static_cast<UINT>(Position), Text, 256, MF_BYPOSITION);
    return Text;
}

// The control copies the text into the buffer named in the item, which has room for 128 characters
// with the closing null.
std::wstring TabText(HWND Tabs, int Index) {
    wchar_t Text[128] = {};
    TCITEMW Item{};
    Item.mask = TCIF_TEXT;
    Item.pszText = Text;
    Item.cchTextMax = 128;
    SendMessageW(Tabs, TCM_GETITEMW, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Item));
    return Text;
}

// Reads the screen and not the window's own drawing, so the window must be shown and uncovered at
// that point. P is in the window's client area; it is a copy, since ClientToScreen overwrites it.
COLORREF ScreenPixel(HWND W, POINT P) {
    ClientToScreen(W, &P);
    HDC Screen = GetDC(nullptr);
    const COLORREF C = GetPixel(Screen, P.x, P.y);
    ReleaseDC(nullptr, Screen);
    return C;
}

TEST_F(WindowTest, BuildsANativeWindowOfTheMatchingKindAtTheModelsBounds) {
    // A row names the expected window class and the style bits that tell kinds of one class apart:
    // the edit and the memo are both "Edit" and differ by ES_MULTILINE. With LBS_NODATA a list box
    // keeps no texts of its own, so tests can ask it for counts and the selection but not for its
    // items.
    const struct {
        const vcl::TControl* Control;
        const wchar_t* Class;
        LONG Style, Mask;
    } Cases[] = {
        {F().Client, L"QuorvelControl", 0, 0},
        {F().Group, L"QuorvelControl", 0, 0},
        {F().Check, L"Button", BS_CHECKBOX, BS_TYPEMASK},
        {F().Radio1, L"Button", BS_RADIOBUTTON, BS_TYPEMASK},
        {F().Label, L"Static", SS_LEFTNOWORDWRAP, SS_TYPEMASK},
        {F().Button, L"Button", BS_PUSHBUTTON, BS_TYPEMASK},
        {F().Gauge, L"QuorvelControl", 0, 0},
        {F().Edit, L"Edit", 0, ES_MULTILINE},
        {F().Combo, L"ComboBox", CBS_DROPDOWN, 3},
        {F().List, L"ListBox", LBS_NODATA | LBS_OWNERDRAWFIXED, LBS_NODATA | LBS_OWNERDRAWFIXED},
        {F().CheckList, L"ListBox", LBS_NODATA | LBS_OWNERDRAWFIXED, LBS_NODATA | LBS_OWNERDRAWFIXED},
        {F().Memo, L"Edit", ES_MULTILINE, ES_MULTILINE},
        {F().Pages, L"SysTabControl32", 0, 0},
        {F().Splitter, L"QuorvelControl", 0, 0},
    };
    for (const auto& C : Cases) {
        const HWND W = H(C.Control);
        ASSERT_NE(W, nullptr) << C.Control->Name;
        EXPECT_EQ(wintest::ClassOf(W), C.Class) << C.Control->Name;
        EXPECT_TRUE(HasStyle(W, C.Style, C.Mask)) << C.Control->Name;
        // Every edge where the model's edge lies in the form, scaled.
        vcl::TRect Abs = C.Control->BoundsRect();
        // A control's bounds are relative to its parent, so the offsets of all parents are added
        // up to the form. The form's own place is left out, because the windows are measured in
        // its client area.
        for (const vcl::TControl* P = C.Control->Parent(); P && P != Form.get(); P = P->Parent()) {
            Abs.Left += P->Left();
            Abs.Top += P->Top();
        }
        // The sum is scaled once. Scaling each offset by itself would gather rounding errors: at
        // 120 dots per inch two offsets of 2 are 2.5 each, which rounded apart make 6, while their
        // sum makes 5.
        const RECT Want = View->Scaling().Rect(Abs);
        RECT Got;
        GetWindowRect(W, &Got);
        MapWindowPoints(nullptr, View->Handle(), reinterpret_cast<POINT*>(&Got), 2);
        EXPECT_EQ(Got.left, Want.left) << C.Control->Name;
        EXPECT_EQ(Got.top, Want.top) << C.Control->Name;
        EXPECT_EQ(Got.right, Want.right) << C.Control->Name;
        // A drop-down combo box settles its closed height by its font, so its bottom edge need not
        // be the model's.
        if (C.Control != F().Combo) {
            EXPECT_EQ(Got.bottom, Want.bottom) << C.Control->Name;
        }
    }
    EXPECT_EQ(wintest::TextOf(View->Handle()), L"Test \u00B7 window");
    EXPECT_EQ(wintest::TextOf(H(F().Group)), L"Options && more");  // drawn with the platform's "&"
    EXPECT_EQ(wintest::TextOf(H(F().Label)), L"Salt && &Pepper");
    EXPECT_EQ(wintest::TextOf(H(F().Check)), L"&Check");
    const HWND Tabs = H(F().Pages);
    ASSERT_EQ(SendMessageW(Tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(TabText(Tabs, 0), L"&One");
    // A page's control is a child of the sheet's window, and that one a child of the tab control,
    // so hiding a sheet hides what is on it.
    EXPECT_EQ(GetParent(H(F().OnPage)), H(F().Sheet2));
    EXPECT_EQ(GetParent(H(F().Sheet2)), Tabs);
    // Windowed controls lie over the ones the class library draws on the parent, the later on top.
    const HWND RightPanel = H(F().Right);
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so these four lines read
    // the stack from top to bottom: button, radio button, gauge, label.
    EXPECT_EQ(GetWindow(RightPanel, GW_CHILD), H(F().Button));
    EXPECT_EQ(GetWindow(H(F().Button), GW_HWNDNEXT), H(F().Radio3));
    EXPECT_EQ(GetWindow(H(F().Radio3), GW_HWNDNEXT), H(F().Gauge));
    EXPECT_EQ(GetWindow(H(F().Gauge), GW_HWNDNEXT), H(F().Label));
}

// The description's pixels are 96 dots per inch; the monitor's scale multiplies the layout and
// the fonts (this screen is large enough for the window at any scale the tests run at).
TEST_F(WindowTest, LayoutAndFontsFollowTheMonitorsScale) {
    const int Dpi = wintest::SystemDpi();
    std::printf("  screen at %d dots per inch\n", Dpi);
    EXPECT_EQ(View->Scaling().Dpi, Dpi);
    LOGFONTW Font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(F().Edit), WM_GETFONT, 0, 0)), sizeof Font, &Font);
    // A negative height is that of the characters without the leading. A point is 1/72 inch, so 8
    // points are 11 pixels at 96 dots per inch (10.67 rounded) and 16 at 144.
    EXPECT_EQ(Font.lfHeight, -MulDiv(8, Dpi, 72));
    EXPECT_EQ(PlaceOf(H(F().Edit)).left, MulDiv(170, Dpi, 96));
}

// Moved to a monitor of another scale, the window lays itself out and draws its text anew there.
TEST_F(WindowTest, AnotherMonitorsScaleMakesTheLayoutAndFontsAnew) {
    Show();
    const int Before = View->Scaling().Dpi;
    // The other scale must differ from the present one, or the message would change nothing: 96
    // goes to 144, anything else to 96.
    const int Other = Before == 96 ? 144 : 96;
    RECT Suggested;
    GetWindowRect(View->Handle(), &Suggested);
    // The message is sent, not posted: it carries a pointer to a local rectangle, which the window
    // has to read before the call returns. The rectangle is the present one, so the window must
    // stay where it is.
    SendMessageW(View->Handle(), WM_DPICHANGED, MAKEWPARAM(Other, Other),
                 reinterpret_cast<LPARAM>(&Suggested));
    Pump();
    EXPECT_EQ(View->Scaling().Dpi, Other);
    LOGFONTW Font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(F().Edit), WM_GETFONT, 0, 0)), sizeof Font, &Font);
    EXPECT_EQ(Font.lfHeight, -MulDiv(8, Other, 72));
    EXPECT_EQ(PlaceOf(H(F().Edit)).left, MulDiv(170, Other, 96));
    RECT Outer;
    GetWindowRect(View->Handle(), &Outer);
    EXPECT_EQ(Outer.left, Suggested.left);
    EXPECT_EQ(Outer.top, Suggested.top);
    // The model keeps its own pixels.
    EXPECT_EQ(F().Edit->Left(), 170);
    // Going back must give the first numbers again. That holds only if the layout is made from the
    // model's own pixels; scaling the last screen positions would let rounding add up.
    SendMessageW(View->Handle(), WM_DPICHANGED, MAKEWPARAM(Before, Before),
                 reinterpret_cast<LPARAM>(&Suggested));
    Pump();
    EXPECT_EQ(View->Scaling().Dpi, Before);
    EXPECT_EQ(PlaceOf(H(F().Edit)).left, MulDiv(170, Before, 96));
}

// The outer size is the description's; the screen's frame decides the client area the model lays
// its controls out in.
TEST_F(WindowTest, TheOuterSizeIsTheModelsAndTheClientAreaIsTheScreens) {
    Show();
    RECT Outer, Client;
    GetWindowRect(View->Handle(), &Outer);
    GetClientRect(View->Handle(), &Client);
    // The window rectangle is in screen coordinates, so its size is a difference. The client
    // rectangle begins at 0, 0, so its right and bottom are the size already.
    EXPECT_NEAR(Outer.right - Outer.left, Px(420), 2);
    EXPECT_NEAR(Outer.bottom - Outer.top, Px(360), 2);
    EXPECT_NEAR(Client.right, Px(F().ClientWidth()), 1);
    EXPECT_NEAR(Client.bottom, Px(F().ClientHeight()), 1);
    // The right-docked panel ends at the client area's right edge.
    EXPECT_NEAR(PlaceOf(H(F().Right)).right, Client.right, 1);
    // Never smaller than the model's minimum.
    SetWindowPos(View->Handle(), nullptr, 0, 0, Px(200), Px(200), SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    // The window was asked for 200 by 200. It is held at the minimum, and the size it really got
    // is what the model has.
    EXPECT_EQ(F().Width(), 380);
    EXPECT_EQ(F().Height(), 300);
}

TEST_F(WindowTest, HiddenWorkingListsStayEmptyAndCatchUpOnlyWhenShown) {
    for (int I = 0; I < 100; ++I) F().Hidden->Items().Add(std::to_string(I));
    // The hundred items are in the model, but the flush leaves them out of a list nobody can see.
    // Showing it makes the next flush bring them all.
    View->Flush();
    EXPECT_FALSE(IsWindowVisible(H(F().Hidden)));
    EXPECT_EQ(SendMessageW(H(F().Hidden), LB_GETCOUNT, 0, 0), 0);
    F().Hidden->SetVisible(true);
    View->Flush();
    EXPECT_EQ(SendMessageW(H(F().Hidden), LB_GETCOUNT, 0, 0), 100);
}

TEST_F(WindowTest, ControlsInsideAHiddenParentCatchUpWhenTheParentShows) {
    F().Right->SetVisible(false);
    View->Flush();
    // The button itself is not hidden, only its parent is. The new caption is not flushed while
    // the panel is hidden, so the flush that shows the panel must bring it too.
    F().Button->SetCaption("Changed while hidden");
    F().Right->SetVisible(true);
    View->Flush();
    EXPECT_EQ(wintest::TextOf(H(F().Button)), L"Changed while hidden");
}

// Does without the fixture, which builds its window before the test body runs: here the page, the
// item and the handlers must be in place before the window is built.
TEST(WindowBuild, TheModelsFrontPageShowsAndBuildingRaisesNoEvent) {
    TestForm Form;
    Form.Pages->SetActivePageIndex(1);
    int Changes = 0, Clicks = 0;
    Form.Pages->OnChange = [&](vcl::TObject*) { ++Changes; };
    Form.List->OnClick = [&](vcl::TObject*) { ++Clicks; };
    Form.List->Items().Add("a");
    Form.List->SetItemIndex(0);
    FormWindow View(Form);
    View.ShowAsModel();
    // Building the tab control and the list and selecting in them must not come back as the user's
    // input, so both counts are read only after the waiting messages have run.
    Pump(20);
    EXPECT_EQ(SendMessageW(View.HandleOf(*Form.Pages), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(View.HandleOf(*Form.Sheet2)));
    EXPECT_FALSE(IsWindowVisible(View.HandleOf(*Form.Sheet1)));
    EXPECT_EQ(SendMessageW(View.HandleOf(*Form.List), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(WindowTest, ACheckBoxClickReachesTheModelWhichDecidesTheState) {
    int Clicks = 0;
    bool Refuse = false;
    F().Check->OnClick = [&](vcl::TObject*) {
        ++Clicks;
        // Unchecking from code raises a click of its own, which enters this handler again. By then
        // the box is no longer checked, so the second run stops at the condition.
        if (Refuse && F().Check->Checked()) F().Check->SetChecked(false);
    };
    Show();
    const HWND Box = H(F().Check);
    // Posted, so that the click passes through the message loop that Pump runs, as real input
    // does.
    PostMessageW(Box, BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(F().Check->Checked());
    EXPECT_EQ(SendMessageW(Box, BM_GETCHECK, 0, 0), BST_CHECKED);

    PostMessageW(Box, BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(F().Check->Checked());
    EXPECT_EQ(SendMessageW(Box, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    Refuse = true;  // the handler puts the mark back: the box shows the model, not the click
    PostMessageW(Box, BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(F().Check->Checked());
    // The native state is read as well as the model's: a box that had marked itself on the click
    // would still show the mark here.
    EXPECT_EQ(SendMessageW(Box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(WindowTest, SpaceOnACheckBoxIsOneKeyPressAndOneToggle) {
    std::string Keys;
    int Clicks = 0;
    F().Check->OnKeyPress = [&](vcl::TObject*, char& K) { Keys += K; };
    F().Check->OnClick = [&](vcl::TObject*) { ++Clicks; };
    Show();
    SetFocus(H(F().Check));
    Key(H(F().Check), VK_SPACE);
    EXPECT_EQ(Keys, " ");
    // The native button has its own answer to the space key. If both it and the model toggled,
    // there would be two clicks and no mark.
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(SendMessageW(H(F().Check), BM_GETCHECK, 0, 0), BST_CHECKED);
    Key(H(F().Check), 'X');
    // 'X' names the key. With no Shift held the character that arrives is the small "x", and it
    // toggles nothing.
    EXPECT_EQ(Keys, " x");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WindowTest, RadioButtonsAreExclusiveWithinTheirParentOnly) {
    Show();
    PostMessageW(H(F().Radio2), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(F().Radio2->Checked());
    // The first button's window got no click. It is cleared because the model unchecked it as a
    // sibling of the second, while the third, under another parent, keeps its mark.
    EXPECT_EQ(SendMessageW(H(F().Radio1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(H(F().Radio2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(H(F().Radio3), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Unchecking from code leaves none checked.
    F().Radio3->SetChecked(false);
    View->Flush();
    EXPECT_EQ(SendMessageW(H(F().Radio3), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(WindowTest, ModelChangesShowInTheWindows) {
    // All these changes are made before the window is shown, and none is flushed here, so showing
    // must bring the windows up to date by itself.
    F().Edit->SetText("C:\\Program Files\\Dungeon Siege\\");
    F().Button->SetCaption("Legends of Aranna");
    F().Label->SetCaption("Caf\xE9");
    F().Gauge->SetMaxValue(40);
    F().Gauge->SetProgress(10);
    F().Gauge->ForeColor = vcl::clNavy;
    F().Memo->SetText("first\r\nsecond\r\n");
    F().CheckList->SetChecked(0, false);
    F().CheckList->SetChecked(1, true);
    F().Combo->SetItemIndex(1);
    F().Sheet2->SetCaption("&Second");
    F().Pages->SetActivePageIndex(1);
    Show();
    // Longer than the edit's limit, which binds only typing.
    EXPECT_EQ(wintest::TextOf(H(F().Edit)), L"C:\\Program Files\\Dungeon Siege\\");
    EXPECT_EQ(wintest::TextOf(H(F().Button)), L"Legends of Aranna");
    EXPECT_EQ(wintest::TextOf(H(F().Label)), L"Caf\u00E9");
    EXPECT_EQ(wintest::TextOf(H(F().Memo)), L"first\r\nsecond\r\n");
    EXPECT_EQ(wintest::TextOf(H(F().Combo)), L"800");
    // The combo's list is made once the user can reach it.
    EXPECT_LE(SendMessageW(H(F().Combo), CB_GETCOUNT, 0, 0), 1);
    // The focus is what fills the list: at most one entry before, both after. Filling it must
    // disturb neither the selection nor the text in the field.
    SetFocus(H(F().Combo));
    Pump();
    EXPECT_EQ(SendMessageW(H(F().Combo), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(H(F().Combo), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(wintest::TextOf(H(F().Combo)), L"800");
    const HWND Tabs = H(F().Pages);
    EXPECT_EQ(SendMessageW(Tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(TabText(Tabs, 1), L"&Second");
    EXPECT_TRUE(IsWindowVisible(H(F().Sheet2)));
    EXPECT_FALSE(IsWindowVisible(H(F().Sheet1)));

    // A quarter done: the left of the bar in the fore colour, the right white.
    RECT G;
    GetClientRect(H(F().Gauge), &G);
    // Progress 10 of 40 fills the bar up to 25% of its width. The samples at 10% and 90% lie well
    // to either side of that edge.
    EXPECT_EQ(ScreenPixel(H(F().Gauge), {G.right / 10, G.bottom / 2}), RGB(0, 0, 128));
    EXPECT_EQ(ScreenPixel(H(F().Gauge), {G.right * 9 / 10, G.bottom / 2}), RGB(255, 255, 255));
    // The marks as the model holds them: dark pixels of a check mark in the second box only.
    const auto DarkPixels = [&](int Index) {
        RECT Item;
        SendMessageW(H(F().CheckList), LB_GETITEMRECT, static_cast<WPARAM>(Index),
                     reinterpret_cast<LPARAM>(&Item));
        int Dark = 0;
        // Looks only at a small area within the row's box. The box's own frame has to stay outside
        // it, or the unmarked row could not give 0.
        for (int Y = Item.top + Px(5); Y < Item.bottom - Px(5); ++Y)
            for (int X = Item.left + Px(5); X < Item.left + Px(12); ++X) {
                const COLORREF C = ScreenPixel(H(F().CheckList), {X, Y});
                // Adds 1 when the three colour parts sum to less than 200: black gives 0 and
                // counts, white gives 765 and does not.
                Dark += GetRValue(C) + GetGValue(C) + GetBValue(C) < 200;
            }
        return Dark;
    };
    EXPECT_EQ(DarkPixels(0), 0);
    EXPECT_GT(DarkPixels(1), 0);
}

TEST_F(WindowTest, ALongListRefillReachesTheWindowInOneUpdate) {
    F().List->SetSorted(true);
    F().List->Items().Add("seed");
    View->Flush();
    const HWND L = H(F().List);
    ASSERT_EQ(SendMessageW(L, LB_GETCOUNT, 0, 0), 1);
    F().List->Clear();
    // Added from the highest number down, so the sorted list has to place every item. Counting
    // from 100000 gives all numbers six digits, so that the order of the texts is the order of the
    // numbers.
    for (int I = 4999; I >= 0; --I) F().List->Items().Add("Item " + std::to_string(100000 + I));
    F().List->SetItemIndex(2500);
    // Nothing reaches the window while the handler is still filling the list.
    EXPECT_EQ(SendMessageW(L, LB_GETCOUNT, 0, 0), 1);
    View->Flush();
    // The old single entry is replaced by all 5000, and the index set in the model before the
    // flush is selected among them.
    EXPECT_EQ(SendMessageW(L, LB_GETCOUNT, 0, 0), 5000);
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 2500);
}

TEST_F(WindowTest, EnablingAndVisibilityMirrorTheModel) {
    Show();
    F().Group->SetEnabled(false);
    View->Flush();
    // IsWindowEnabled tells only a window's own state and does not ask its parents, so the group
    // and the box in it can be told apart.
    EXPECT_FALSE(IsWindowEnabled(H(F().Group)));
    // As in the class library, a child of a disabled parent keeps its look; it takes no input.
    EXPECT_TRUE(IsWindowEnabled(H(F().Check)));
    F().Group->SetEnabled(true);
    F().Check->SetEnabled(false);
    View->Flush();
    EXPECT_TRUE(IsWindowEnabled(H(F().Group)));
    EXPECT_FALSE(IsWindowEnabled(H(F().Check)));
    F().Right->SetVisible(false);
    View->Flush();
    EXPECT_FALSE(IsWindowVisible(H(F().Right)));
    F().Right->SetVisible(true);
    View->Flush();
    // IsWindowVisible, in contrast, is true only while all parents are visible too, which is why
    // this test shows the window first.
    EXPECT_TRUE(IsWindowVisible(H(F().Right)));
}

TEST_F(WindowTest, AControlInADisabledParentTakesNoClick) {
    int Clicks = 0;
    F().Button->OnClick = [&](vcl::TObject*) { ++Clicks; };
    Show();
    F().Right->SetEnabled(false);
    View->Flush();
    // The message goes straight to the button, whose own state was not touched. The click has to
    // be refused because of its parent.
    PostMessageW(H(F().Button), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Clicks, 0);
    F().Right->SetEnabled(true);
    View->Flush();
    // The same click once the panel is enabled again: it shows that the 0 before came from the
    // disabled parent and not from a click that never arrives.
    PostMessageW(H(F().Button), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WindowTest, MenusFollowTheModel) {
    const HMENU Bar = View->MenuBar();
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(GetMenu(View->Handle()), Bar);
    ASSERT_EQ(GetMenuItemCount(Bar), 1);
    EXPECT_EQ(MenuText(Bar, 0), L"&File");
    const HMENU File = GetSubMenu(Bar, 0);
    ASSERT_EQ(GetMenuItemCount(File), 2);
    EXPECT_EQ(MenuText(File, 1), L"&Save as");

    F().FileMenu->SetEnabled(false);
    F().Open->SetVisible(false);
    F().Save->SetCaption("Save C:\\Games");
    View->Flush();
    // For an item with a submenu the result also holds the number of its entries, so only the grey
    // bit is looked at.
    EXPECT_TRUE(GetMenuState(Bar, 0, MF_BYPOSITION) & MF_GRAYED);
    ASSERT_EQ(GetMenuItemCount(File), 1);  // a hidden item is not in the native menu
    // With the first item gone the second has moved up, so its new caption is at position 0.
    EXPECT_EQ(MenuText(File, 0), L"Save C:\\Games");

    F().FileMenu->SetEnabled(true);
    View->Flush();
    EXPECT_FALSE(GetMenuState(Bar, 0, MF_BYPOSITION) & MF_GRAYED);
    int Saved = 0, Opened = 0;
    F().Save->OnClick = [&](vcl::TObject*) { ++Saved; };
    F().FileMenu->OnClick = [&](vcl::TObject*) { ++Opened; };
    // The menu opens (the class library clicks the item of the opening submenu), then an item is chosen.
    PostMessageW(View->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(File), 0);
    // A menu choice reaches the window as WM_COMMAND with the item's number in the low word and 0
    // in the high word. The view assigns the numbers, so the test asks it for this one.
    PostMessageW(View->Handle(), WM_COMMAND, MAKEWPARAM(View->CommandOf(*F().Save), 0), 0);
    Pump();
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Saved, 1);
}

TEST_F(WindowTest, PopupShortcutKeysActOnlyWhileTheListHasTheFocus) {
    int Added = 0, Deleted = 0, Copied = 0;
    F().AddItem->OnClick = [&](vcl::TObject*) { ++Added; };
    F().DeleteItem->OnClick = [&](vcl::TObject*) { ++Deleted; };
    F().CopyItem->OnClick = [&](vcl::TObject*) { ++Copied; };
    Show();
    const auto Press = [](UINT Vk, bool Ctrl = false) {
        const HWND Focus = GetFocus();
        // An ASSERT inside the lambda leaves only the lambda. The failure is recorded, but the
        // test goes on with its next line.
        ASSERT_NE(Focus, nullptr);
        if (Ctrl) {
            // The key counts as held until the end of this block, so the press below has to stay
            // inside it.
            wintest::Held C({VK_CONTROL, VK_LCONTROL});
            Key(Focus, Vk);
        } else {
            Key(Focus, Vk);
        }
    };
    Click(H(F().Edit), {Px(5), Px(5)});
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    Press(VK_DELETE);
    Press(VK_INSERT);
    Press('C', true);
    // In an edit these keys belong to the text. The counts cannot go below 0, so a sum of 0 means
    // that none of the three handlers ran.
    EXPECT_EQ(Added + Deleted + Copied, 0);

    Click(H(F().List), {Px(5), Px(5)});
    EXPECT_EQ(F().ActiveControl(), F().List);
    Press(VK_DELETE);
    Press(VK_INSERT);
    Press('C', true);  // in the submenu
    EXPECT_EQ(Deleted, 1);
    EXPECT_EQ(Added, 1);
    EXPECT_EQ(Copied, 1);

    F().DeleteItem->SetEnabled(false);
    View->Flush();
    Press(VK_DELETE);
    // The shortcut respects the item's state: disabled, it leaves the count where it was although
    // the list still has the focus.
    EXPECT_EQ(Deleted, 1);

    Click(H(F().CheckList), {Px(60), Px(5)});
    EXPECT_EQ(F().ActiveControl(), F().CheckList);
    Press(VK_INSERT);
    // The popup belongs to the first list, so the same key in the check list adds nothing.
    EXPECT_EQ(Added, 1);
}

TEST_F(WindowTest, ThePopupHasItsShortcutTextsAndIsChosenByKey) {
    const HMENU Menu = View->MenuOf(*F().Popup);
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(Menu), 3);
    // The part after the tab character is the shortcut, which the native menu sets in a column of
    // its own.
    EXPECT_EQ(MenuText(Menu, 0), L"&Add\tIns");
    EXPECT_EQ(MenuText(Menu, 1), L"&Delete\tDel");
    EXPECT_EQ(MenuText(Menu, 2), L"Clipboard a&ctions");
    EXPECT_EQ(MenuText(GetSubMenu(Menu, 2), 0), L"&Copy to clipboard\tCtrl+C");

    int Added = 0, Deleted = 0;
    F().AddItem->OnClick = [&](vcl::TObject*) { ++Added; };
    F().DeleteItem->OnClick = [&](vcl::TObject*) { ++Deleted; };
    Show();
    Click(H(F().List), {Px(5), Px(5)});
    ASSERT_EQ(GetFocus(), H(F().List));
    // The Menu key opens the popup; the keys that wait in the queue choose in it.
    const HWND L = H(F().List);
    // An open popup runs a message loop of its own. The choosing key must already be in the queue
    // behind the opening one, or nothing would close the menu and Pump would not come back.
    PostMessageW(L, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(L, WM_KEYUP, VK_APPS, 0xC0000001);
    PostMessageW(L, WM_CHAR, 'd', 1);
    Pump(100);
    EXPECT_EQ(Deleted, 1);
    EXPECT_EQ(Added, 0);
    // Shift+F10 too; Down and Return choose the first item.
    {
        // Shift has to stay held until Pump has returned, because the keys are only handled there.
        wintest::Held Shift({VK_SHIFT, VK_LSHIFT});
        PostMessageW(L, WM_SYSKEYDOWN, VK_F10, 1);
        PostMessageW(L, WM_SYSKEYUP, VK_F10, 0xC0000001);
        PostMessageW(L, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(L, WM_KEYDOWN, VK_RETURN, 1);
        Pump(100);
    }
    EXPECT_EQ(Added, 1);
    EXPECT_EQ(Deleted, 1);
    // Escape closes it, choosing nothing.
    PostMessageW(L, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(L, WM_KEYDOWN, VK_ESCAPE, 1);
    Pump(100);
    // The sum is still the 2 from the choices above, so the closed popup ran neither handler.
    EXPECT_EQ(Added + Deleted, 2);
}

TEST_F(WindowTest, TimersTickThroughSetTimerWhileTheModelKeepsThemEnabled) {
    int Ticks = 0;
    F().Timer->SetInterval(2);
    F().Timer->OnTimer = [&](vcl::TObject*) {
        // The timer is switched off from within its own tick, the third, which the view must
        // survive.
        if (++Ticks == 3) F().Timer->SetEnabled(false);
    };
    // An interval of 0 means that no native timer runs. The model's interval is set already, but
    // the timer is not enabled yet.
    EXPECT_EQ(View->TimerInterval(*F().Timer), 0u);
    F().Timer->SetEnabled(true);
    View->Flush();
    EXPECT_EQ(View->TimerInterval(*F().Timer), 2u);
    // Not a measure of speed: the wait only ends a hang.
    for (int Waited = 0; Ticks < 3 && Waited < 10000; Waited += 20) Pump(20);
    // Exactly 3: a tick that still came through after the switching off would make it more.
    EXPECT_EQ(Ticks, 3);
    // No flush stands before this line: the change made in the handler has reached the view
    // through the message loop alone.
    EXPECT_EQ(View->TimerInterval(*F().Timer), 0u);
}

TEST_F(WindowTest, CheckListPressOnTheBoxTogglesOnTheTextSelects) {
    std::string Events;
    F().CheckList->OnClick = [&](vcl::TObject*) { Events += "click "; };
    F().CheckList->OnClickCheck = [&](vcl::TObject*) { Events += "check "; };
    Show();
    const HWND L = H(F().CheckList);
    RECT Row1, Row0;
    SendMessageW(L, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&Row1));
    SendMessageW(L, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&Row0));

    // Well to the right of the box: the press selects the row and leaves its mark alone.
    Click(L, {Row1.left + Px(70), (Row1.top + Row1.bottom) / 2});
    EXPECT_EQ(Events, "click ");
    EXPECT_EQ(F().CheckList->ItemIndex(), 1);
    EXPECT_FALSE(F().CheckList->Checked(1));
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 1);

    Events.clear();
    Click(L, {Row0.left + Px(8), (Row0.top + Row0.bottom) / 2});
    // A press on the box does both, in this order: the row is selected, then its mark changes. Row
    // 0 was marked, so it ends without one.
    EXPECT_EQ(Events, "click check ");
    EXPECT_FALSE(F().CheckList->Checked(0));
    EXPECT_EQ(SendMessageW(L, LB_GETCURSEL, 0, 0), 0);

    Events.clear();
    Key(L, VK_SPACE);
    // The space key toggles the selected row. The selection does not move, so there is no click
    // event.
    EXPECT_EQ(Events, "check ");
    EXPECT_TRUE(F().CheckList->Checked(0));
}

TEST_F(WindowTest, ListSelectionByMouseKeyboardAndDoubleClickReachTheModel) {
    for (const char* S : {"alpha", "beta", "gamma", "bravo"}) F().List->Items().Add(S);
    int Clicks = 0, Doubles = 0;
    F().List->OnClick = [&](vcl::TObject*) { ++Clicks; };
    F().List->OnDblClick = [&](vcl::TObject*) { ++Doubles; };
    Show();
    const HWND L = H(F().List);
    RECT R;
    SendMessageW(L, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&R));
    Click(L, wintest::Center(R));
    EXPECT_EQ(F().List->ItemIndex(), 1);
    EXPECT_EQ(Clicks, 1);
    Click(L, wintest::Center(R));  // the selected item again: a click all the same
    EXPECT_EQ(Clicks, 2);
    Key(L, VK_DOWN);
    EXPECT_EQ(F().List->ItemIndex(), 2);
    EXPECT_EQ(Clicks, 3);
    Key(L, 'B');  // the next item that begins with the letter
    // The search goes forward from the selected "gamma" at 2 and finds "bravo" at 3, not "beta" at
    // 1.
    EXPECT_EQ(F().List->ItemIndex(), 3);
    SendMessageW(L, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&R));
    wintest::DoubleClick(L, wintest::Center(R));
    // R was read again for row 0, so the double click also moves the selection from 3 to 0.
    EXPECT_EQ(F().List->ItemIndex(), 0);
    EXPECT_EQ(Doubles, 1);
}

TEST_F(WindowTest, TypingInAnEditSetsTheModelsText) {
    std::string Seen;
    F().Edit->OnChange = [&](vcl::TObject*) { Seen = F().Edit->Text(); };
    Show();
    const HWND E = H(F().Edit);
    EXPECT_EQ(SendMessageW(E, EM_GETLIMITTEXT, 0, 0), 4);
    SetFocus(E);
    // The window deals in UTF-16, the model in one byte for each character: U+00E9 arrives as the
    // byte E9.
    wintest::Type(E, L"a\u00E9");
    EXPECT_EQ(F().Edit->Text(), "a\xE9");
    EXPECT_EQ(Seen, "a\xE9");
    // A character the code page cannot hold reaches the model as the platform's "?".
    wintest::Type(E, L"\u0394");
    EXPECT_EQ(F().Edit->Text(), "a\xE9?");
}

TEST_F(WindowTest, AnEditsColourIsTheModelsColour) {
    Show();
    const HWND E = H(F().Edit);
    // Asks for the colour as an edit does when it paints: the parent gets a device context and
    // sets the background colour in it. A memory context serves, so nothing needs to be drawn, and
    // it is deleted after the reading.
    const auto BackOf = [&] {
        HDC Dc = CreateCompatibleDC(nullptr);
        SendMessageW(GetParent(E), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(Dc),
                     reinterpret_cast<LPARAM>(E));
        const COLORREF C = GetBkColor(Dc);
        DeleteDC(Dc);
        return C;
    };
    EXPECT_EQ(BackOf(), GetSysColor(COLOR_WINDOW));
    F().Edit->SetColor(vcl::RGBColor(255, 192, 192));
    View->Flush();
    EXPECT_EQ(BackOf(), RGB(255, 192, 192));
    F().Edit->SetColor(vcl::RGBColor(192, 192, 255));
    View->Flush();
    EXPECT_EQ(BackOf(), RGB(192, 192, 255));
    // Back to the system's colour: the view must let go of the last one set and not only exchange
    // one colour for another.
    F().Edit->SetColor(vcl::clWindow);
    View->Flush();
    EXPECT_EQ(BackOf(), GetSysColor(COLOR_WINDOW));
}

TEST_F(WindowTest, ComboChoiceAndEditingReachTheModel) {
    std::string Events;
    F().Combo->OnSelect = [&](vcl::TObject*) { Events += "select "; };
    F().Combo->OnChange = [&](vcl::TObject*) { Events += "change "; };
    Show();
    const HWND C = H(F().Combo);
    COMBOBOXINFO Info{};
    Info.cbSize = sizeof Info;
    ASSERT_TRUE(GetComboBoxInfo(C, &Info));
    // The text field is a window of its own inside the combo box. Keys and selection messages have
    // to go to it, and GetComboBoxInfo finds it only when the structure's size is filled in first.
    const HWND Field = Info.hwndItem;
    SetFocus(Field);
    Key(Field, VK_DOWN);  // the first item
    Key(Field, VK_DOWN);  // the second
    EXPECT_EQ(F().Combo->ItemIndex(), 1);
    EXPECT_EQ(F().Combo->Text(), "800");
    // Each step through the list raises the select event alone; the change event is left to
    // typing.
    EXPECT_EQ(Events, "select select ");
    Events.clear();
    // Puts the caret behind the three characters of "800", so the typed "0" is appended and makes
    // "8000".
    SendMessageW(Field, EM_SETSEL, 3, 3);
    wintest::Type(Field, L"0");
    EXPECT_EQ(F().Combo->Text(), "8000");
    EXPECT_EQ(Events, "change ");
}

TEST_F(WindowTest, TheUsersPageChangeGoesThroughTheModel) {
    bool Hold = false;
    int Changes = 0;
    F().Pages->OnChange = [&](vcl::TObject*) {
        ++Changes;
        if (Hold) F().Pages->SetActivePageIndex(0);
    };
    Show();
    const HWND Tabs = H(F().Pages);
    RECT Tab1;
    SendMessageW(Tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&Tab1));
    Click(Tabs, wintest::Center(Tab1));
    EXPECT_EQ(F().Pages->ActivePageIndex(), 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(IsWindowVisible(H(F().Sheet2)));
    F().Pages->SetActivePageIndex(0);
    View->Flush();
    Hold = true;
    Click(Tabs, wintest::Center(Tab1));
    // Two user clicks, two events. The page was set back twice from code, once here in the test
    // and once within the handler, and neither raised another.
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(F().Pages->ActivePageIndex(), 0);
    // A tab control selects the clicked tab by itself, so the view must put the selection back to
    // the page the model kept.
    EXPECT_EQ(SendMessageW(Tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(IsWindowVisible(H(F().Sheet1)));
}

TEST_F(WindowTest, TooltipsShowOnlyWhereTheModelShowsHints) {
    const HWND Tip = View->ToolTip();
    const auto TipOf = [&](HWND W) {
        wchar_t Text[256] = {};
        TTTOOLINFOW Info{};
        Info.cbSize = sizeof Info;
        Info.hwnd = View->Handle();
        // A tool is found by the pair of owner window and identifier, and the view registers a
        // control's tip with the control's own window as the identifier.
        Info.uId = reinterpret_cast<UINT_PTR>(W);
        Info.lpszText = Text;
        SendMessageW(Tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&Info));
        return std::wstring(Text);
    };
    F().List->SetHint("Configurations|Right-click for more");
    F().Edit->SetHint("Not shown");
    View->Flush();
    // Both controls have a hint now, but neither is set to show it, so no tool is registered.
    EXPECT_EQ(SendMessageW(Tip, TTM_GETTOOLCOUNT, 0, 0), 0);
    F().List->SetShowHint(true);
    View->Flush();
    EXPECT_EQ(SendMessageW(Tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    // Only the part before the bar becomes the tip.
    EXPECT_EQ(TipOf(H(F().List)), L"Configurations");
    F().List->SetShowHint(false);
    View->Flush();
    EXPECT_EQ(SendMessageW(Tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(WindowTest, MouseMovesReachTheModelInControlCoordinates) {
    std::vector<std::pair<int, int>> Moves;
    F().Check->OnMouseMove = [&](vcl::TObject*, vcl::TShiftState, int X, int Y) { Moves.emplace_back(X, Y); };
    F().List->OnMouseMove = [&](vcl::TObject*, vcl::TShiftState, int X, int Y) { Moves.emplace_back(X, Y); };
    Show();
    // The mouse is placed in screen pixels, and the model must get its own back: at 144 dots per
    // inch the list's 10 is sent as 15 and has to arrive as 10.
    wintest::MoveMouse(H(F().Check), At(5, 6));
    wintest::MoveMouse(H(F().List), At(10, 10));
    ASSERT_EQ(Moves.size(), 2u);
    EXPECT_EQ(Moves[0], std::make_pair(5, 6));
    // Measured from the list's client area, inside its border.
    EXPECT_EQ(Moves[1], std::make_pair(10, 10));
}

TEST_F(WindowTest, TheScreensFocusAndTheModelsFollowEachOther) {
    std::string Events;
    F().Edit->OnExit = [&](vcl::TObject*) { Events += "exit "; };
    F().List->OnEnter = [&](vcl::TObject*) { Events += "enter "; };
    Show();
    SetFocus(H(F().Edit));
    Pump();
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    // Entering the edit may have raised events already. Only those of the next move count, and the
    // exit must come before the enter.
    Events.clear();
    SetFocus(H(F().List));
    Pump();
    EXPECT_EQ(F().ActiveControl(), F().List);
    EXPECT_EQ(Events, "exit enter ");
    // The other direction: the focus is moved in the model, and the flush carries it to the
    // screen.
    F().Memo->SetFocus();
    View->Flush();
    EXPECT_EQ(GetFocus(), H(F().Memo));
}

TEST_F(WindowTest, WindowStateFollowsTheModelAndTheUser) {
    Show();
    F().SetWindowState(vcl::TWindowState::wsMinimized);
    View->Flush();
    EXPECT_TRUE(IsIconic(View->Handle()));
    ShowWindow(View->Handle(), SW_RESTORE);  // the user restores it
    Pump();
    EXPECT_EQ(F().WindowState(), vcl::TWindowState::wsNormal);
    // The same value as at the start: it is a change only because the model took over the user's
    // restoring in between.
    F().SetWindowState(vcl::TWindowState::wsMinimized);
    View->Flush();
    EXPECT_TRUE(IsIconic(View->Handle()));
}

TEST_F(WindowTest, ResizingTheWindowLaysTheModelOut) {
    Show();
    RECT Before;
    GetWindowRect(View->Handle(), &Before);
    // Grows the window by 180 by 90 of the model's pixels, so the form's 420 become the 600
    // expected below.
    SetWindowPos(View->Handle(), nullptr, 0, 0, Before.right - Before.left + Px(180),
                 Before.bottom - Before.top + Px(90), SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT Client;
    GetClientRect(View->Handle(), &Client);
    EXPECT_NEAR(Px(F().ClientWidth()), Client.right, 1);
    EXPECT_NEAR(Px(F().ClientHeight()), Client.bottom, 1);
    EXPECT_NEAR(F().Width(), 600, 1);
    // The right panel keeps its width at the right edge; the client panel takes the rest.
    EXPECT_EQ(F().Right->Width(), 100);
    EXPECT_EQ(F().Right->Left(), F().ClientWidth() - 100);
    EXPECT_NEAR(PlaceOf(H(F().Right)).right, Client.right, 1);
    // The 104 are the right panel's 100 and the splitter's 4.
    EXPECT_EQ(PlaceOf(H(F().Client)).right, Px(F().ClientWidth() - 104));
}

TEST_F(WindowTest, DraggingTheSplitterResizesItsNeighbour) {
    Show();
    const HWND S = H(F().Splitter);
    PostMessageW(S, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(2), Px(50)));
    // The place is measured in the splitter's own client area, so going left makes it negative;
    // the view has to read the coordinate as a signed number. Moving 30 to the left widens the
    // panel from 100 to 130.
    PostMessageW(S, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(2) - Px(30), Px(50)));
    PostMessageW(S, WM_LBUTTONUP, 0, MAKELPARAM(Px(2) - Px(30), Px(50)));
    Pump();
    EXPECT_EQ(F().Right->Width(), 130);
    EXPECT_EQ(PlaceOf(H(F().Right)).left, Px(F().ClientWidth() - 130));
    EXPECT_EQ(PlaceOf(S).left, Px(F().ClientWidth() - 134));
    // Not past what the other side keeps.
    PostMessageW(S, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(2), Px(50)));
    PostMessageW(S, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-Px(1000), Px(50)));
    PostMessageW(S, WM_LBUTTONUP, 0, MAKELPARAM(-Px(1000), Px(50)));
    Pump();
    // The drag asked for far more than there is room for, and the client panel keeps 30.
    EXPECT_EQ(F().Client->Width(), 30);
}

// Keyboard -----------------------------------------------------------------------------------------

TEST_F(WindowTest, TabFollowsTheDescriptionsOrderAndShiftTabGoesBack) {
    Show();
    SetFocus(H(F().Edit));
    Pump();
    // After the edit in the client panel: the combo, the lists, the memo, the page control and the
    // front page's controls (none on page one), then on to the right panel and round to the start.
    const std::vector<vcl::TWinControl*> Order = {F().Combo,  F().List,   F().CheckList, F().Memo,
                                                  F().Pages,  F().Radio3, F().Button,    F().Check,
                                                  F().Radio1, F().Edit};
    // The second radio button is not in the list: radio buttons under one parent take a single
    // stop.
    for (vcl::TWinControl* Next : Order) {
        Key(GetFocus(), VK_TAB);
        EXPECT_EQ(F().ActiveControl(), Next) << Next->Name;
        const HWND W = H(Next);
        // In the combo box the focus is in the inner text field, so a child of the control's
        // window counts too.
        EXPECT_TRUE(GetFocus() == W || IsChild(W, GetFocus())) << Next->Name;
    }
    // Entering an edit from the keyboard selects its text.
    F().Edit->SetText("abc");
    View->Flush();
    {
        wintest::Held Shift({VK_SHIFT, VK_LSHIFT});
        Key(GetFocus(), VK_TAB);
        EXPECT_EQ(F().ActiveControl(), F().Radio1);
        Key(GetFocus(), VK_TAB);
        EXPECT_EQ(F().ActiveControl(), F().Check);
    }
    Key(GetFocus(), VK_TAB);
    Key(GetFocus(), VK_TAB);
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    // The result holds the start in its low word and the end in its high word: 0 to 3 is the whole
    // of "abc".
    EXPECT_EQ(SendMessageW(H(F().Edit), EM_GETSEL, 0, 0), MAKELRESULT(0, 3));
}

TEST_F(WindowTest, AKeyNoControlUsesMovesNoFocus) {
    int Clicks = 0;
    F().Button->OnClick = [&](vcl::TObject*) { ++Clicks; };
    Show();
    SetFocus(H(F().Button));
    Pump();
    // The casts give the key codes and the character one type, which the list in braces needs.
    for (UINT Vk : {static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_RIGHT), static_cast<UINT>('Q'),
                    static_cast<UINT>(VK_ESCAPE)}) {
        Key(GetFocus(), Vk);
        EXPECT_EQ(GetFocus(), H(F().Button)) << Vk;
        EXPECT_EQ(F().ActiveControl(), F().Button) << Vk;
    }
    EXPECT_EQ(Clicks, 0);
    Key(GetFocus(), VK_RETURN);  // Return presses the focused button
    EXPECT_EQ(Clicks, 1);
    Key(GetFocus(), VK_SPACE);  // and so does the space key, as the platform's buttons have it
    EXPECT_EQ(Clicks, 2);
}

TEST_F(WindowTest, ArrowKeysMoveWithinAGroupOfRadioButtons) {
    Show();
    SetFocus(H(F().Radio1));
    Pump();
    Key(GetFocus(), VK_DOWN);
    EXPECT_EQ(F().ActiveControl(), F().Radio2);
    // An arrow key both moves the focus and checks the button it reaches, so the first loses its
    // mark.
    EXPECT_TRUE(F().Radio2->Checked());
    EXPECT_FALSE(F().Radio1->Checked());
    EXPECT_TRUE(F().Radio3->Checked());  // another parent, another group
    Key(GetFocus(), VK_DOWN);            // round to the first
    EXPECT_EQ(F().ActiveControl(), F().Radio1);
    EXPECT_TRUE(F().Radio1->Checked());
}

TEST_F(WindowTest, AltAndAnUnderlinedLetterActOnItsControl) {
    int Clicks = 0;
    F().Button->OnClick = [&](vcl::TObject*) { ++Clicks; };
    Show();
    SetFocus(H(F().Edit));
    Pump();
    Key(GetFocus(), 'G', true);  // "&Go": clicked, the focus stays
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    Key(GetFocus(), 'C', true);  // "&Check": focused and toggled
    EXPECT_EQ(F().ActiveControl(), F().Check);
    EXPECT_TRUE(F().Check->Checked());
    // The second page is brought to the front first, so that the letter of the first has something
    // to change.
    F().Pages->SetActivePageIndex(1);
    View->Flush();
    Key(GetFocus(), 'O', true);  // the page "&One" comes to the front
    EXPECT_EQ(F().Pages->ActivePageIndex(), 0);
    EXPECT_EQ(F().ActiveControl(), F().Pages);
    // A caption's "&&" is a plain "&", no accelerator.
    F().Button->SetCaption("Salt && pepper");
    View->Flush();
    Key(GetFocus(), 'P', true);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(WindowTest, CtrlTabTurnsThePagesWhileTheFocusIsOnThem) {
    int Changes = 0;
    F().Pages->OnChange = [&](vcl::TObject*) { ++Changes; };
    Show();
    SetFocus(H(F().Edit));
    Pump();
    {
        wintest::Held Ctrl({VK_CONTROL, VK_LCONTROL});
        Key(GetFocus(), VK_TAB);  // outside the page control: nothing turns, nothing moves
    }
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    SetFocus(H(F().Pages));
    Pump();
    {
        wintest::Held Ctrl({VK_CONTROL, VK_LCONTROL});
        Key(GetFocus(), VK_TAB);
        EXPECT_EQ(F().Pages->ActivePageIndex(), 1);
        Key(GetFocus(), VK_TAB);
        // There are only two pages, so the second turn goes round to the first. With Shift held as
        // well the next turn goes backwards, from the first round to the last.
        EXPECT_EQ(F().Pages->ActivePageIndex(), 0);
        wintest::Held Shift({VK_SHIFT, VK_LSHIFT});
        Key(GetFocus(), VK_TAB);
        EXPECT_EQ(F().Pages->ActivePageIndex(), 1);
    }
    EXPECT_EQ(Changes, 3);
    // From a control on the page that goes behind, the page control takes the focus.
    SetFocus(H(F().OnPage));
    Pump();
    EXPECT_EQ(F().ActiveControl(), F().OnPage);
    {
        wintest::Held Ctrl({VK_CONTROL, VK_LCONTROL});
        Key(GetFocus(), VK_TAB);
    }
    EXPECT_EQ(F().Pages->ActivePageIndex(), 0);
    EXPECT_EQ(F().ActiveControl(), F().Pages);
    // The control's page is hidden now, so the focus must have left it on the screen as well as in
    // the model.
    EXPECT_EQ(GetFocus(), H(F().Pages));
}

// The system ends the session before the message loop could end: the window's ending runs now,
// once, while every control can still be read.
TEST_F(WindowTest, TheSessionsEndRunsTheWindowsEndingOnce) {
    int Destroyed = 0;
    std::string Seen;
    F().OnDestroy = [&](vcl::TObject*) {
        ++Destroyed;
        Seen = F().Edit->Text();
    };
    F().Edit->SetText("kept");
    Show();
    // Sent, as the system does it. Once the answer to WM_ENDSESSION has returned, the process may
    // be ended at any time, so the ending must be complete within the call.
    SendMessageW(View->Handle(), WM_QUERYENDSESSION, 0, 0);
    SendMessageW(View->Handle(), WM_ENDSESSION, FALSE, 0);  // another program refused: nothing ends
    EXPECT_EQ(Destroyed, 0);
    SendMessageW(View->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(Seen, "kept");
    // The regular ending, should it still come after the session's, must not run the handler a
    // second time.
    F().DoDestroy();
    EXPECT_EQ(Destroyed, 1);
}

TEST_F(WindowTest, ClosingTheWindowIsTheModelsDecision) {
    Show();
    PostMessageW(View->Handle(), WM_CLOSE, 0, 0);
    Pump();
    // Without an application a form that is not the main window hides; the window stays.
    EXPECT_FALSE(F().Visible());
    EXPECT_TRUE(IsWindow(View->Handle()));
    EXPECT_FALSE(IsWindowVisible(View->Handle()));
}

}  // namespace
