/*
 * Checks that a FormView and the vcl form behind it stay in step in both directions. One kind of
 * test changes the model, calls Flush and reads the widgets; the other sends Qt input to a widget
 * and reads the model's state and events, with no Flush in between. The ViewTest fixture owns one
 * form and one view of it, and a test that needs the model prepared first builds its own pair.
 * Tests that read QApplication::focusWidget call qttest::Activate beforehand.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

#include "QtTestSupport.h"
#include "qt/FormView.h"
#include "qt/Mirrors.h"
#include "support/MixedControlsForm.h"

namespace {

using qtfront::FormView;

// A small window with one control of each kind the front end mirrors.
// Its whole area is client area, so that the figures below are the mirror's alone.
class TestForm : public MixedControlsForm {
public:
    TestForm() : MixedControlsForm(320, 280, "Clipboard &actions") {}
    // Naming TWinControl in the call passes over any override in the classes between, so no frame
    // or menu height enters the layout.
    vcl::TRect ClientRect() const override { return TWinControl::ClientRect(); }
};

class ViewTest : public ::testing::Test {
protected:
    // Form is declared before View, so it exists by the time the view is built on it.
    ViewTest() : Form(std::make_unique<TestForm>()), View(std::make_unique<FormView>(*Form)) {}
    // The view goes first because it refers to the form; the order of the members would give the
    // same.
    ~ViewTest() override { View.reset(); }

    template <class W>
    W* Widget(const vcl::TComponent* C) {
        // The cast gives null for a widget of another class, so a test that names the wrong kind
        // stops here and does not read a wrong object.
        return qobject_cast<W*>(View->WidgetOf(*C));
    }
    TestForm& F() { return *Form; }

    std::unique_ptr<TestForm> Form;
    std::unique_ptr<FormView> View;
};

// Each row is checked both ways: from Qt's key and modifiers to the model's code, and from that
// code to its name.
TEST(ShortCuts, KeysMapToTheModelsCodesAndNames) {
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        // A code is the key's number with the modifier bits joined on; letters and digits use
        // their character code, so Ctrl+C is scCtrl | 'C'. In the name Shift comes before Alt,
        // whatever the order in Qt's flags.
        vcl::TShortCut Code;
        const char* Text;
    } Cases[] = {
        {Qt::Key_Insert, Qt::NoModifier, vcl::VK_INSERT, "Ins"},
        {Qt::Key_Delete, Qt::NoModifier, vcl::VK_DELETE, "Del"},
        {Qt::Key_F2, Qt::NoModifier, vcl::VK_F2, "F2"},
        {Qt::Key_C, Qt::ControlModifier, vcl::scCtrl | 'C', "Ctrl+C"},
        {Qt::Key_V, Qt::ControlModifier, vcl::scCtrl | 'V', "Ctrl+V"},
        {Qt::Key_7, Qt::ShiftModifier | Qt::AltModifier, vcl::scShift | vcl::scAlt | '7', "Shift+Alt+7"},
        {Qt::Key_Delete, Qt::ShiftModifier, vcl::scShift | vcl::VK_DELETE, "Shift+Del"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(qtfront::ShortCutOf(C.Key, C.Modifiers), C.Code) << C.Text;
        EXPECT_EQ(qtfront::ShortCutText(C.Code), C.Text);
    }
    // Holding Shift alone reports Key_Shift with the Shift modifier set. That is no shortcut yet,
    // so the code is 0 and not a bare scShift, and 0 has an empty name.
    EXPECT_EQ(qtfront::ShortCutOf(Qt::Key_Shift, Qt::ShiftModifier), 0u);
    EXPECT_EQ(qtfront::ShortCutText(0), "");
}

TEST_F(ViewTest, BuildsAWidgetOfTheMatchingKindAtTheModelsBounds) {
    const struct {
        const vcl::TControl* Control;
        const char* QtClass;
    } Cases[] = {
        {F().Client, "QFrame"},       {F().Group, "QGroupBox"},       {F().Check, "QCheckBox"},
        {F().Radio1, "QRadioButton"}, {F().Label, "QLabel"},          {F().Button, "QPushButton"},
        {F().Gauge, "QProgressBar"},  {F().Edit, "QLineEdit"},        {F().Combo, "QComboBox"},
        {F().List, "QListWidget"},    {F().CheckList, "QListWidget"}, {F().Memo, "QPlainTextEdit"},
        {F().Pages, "QTabWidget"},    {F().Splitter, "QFrame"},
    };
    for (const auto& C : Cases) {
        QWidget* W = View->WidgetOf(*C.Control);
        // An ASSERT, since the lines below go through the pointer.
        ASSERT_NE(W, nullptr) << C.Control->Name;
        // inherits accepts subclasses too, so the view may use widgets derived from these Qt
        // classes.
        EXPECT_TRUE(W->inherits(C.QtClass)) << C.Control->Name;
        EXPECT_EQ(W->objectName().toStdString(), C.Control->Name);
        const vcl::TRect& B = C.Control->BoundsRect();
        // geometry() counts from the parent widget as the model's bounds count from the parent
        // control, so this also needs the two parent chains to agree. QRect takes width and height
        // here, not right and bottom.
        EXPECT_EQ(W->geometry(), QRect(B.Left, B.Top, B.Width, B.Height)) << C.Control->Name;
    }
    EXPECT_EQ(View->windowTitle(), QString::fromUtf8("Test \u00B7 window"));
    EXPECT_EQ(Widget<QGroupBox>(F().Group)->title(), "Options && more");  // Qt's mnemonic convention
    // The label keeps its single ampersand, where the group box above needs a doubled one for the
    // same character.
    EXPECT_EQ(Widget<QLabel>(F().Label)->text(), "Salt & Pepper");
    EXPECT_EQ(Widget<QCheckBox>(F().Check)->text(), "&Check");
    EXPECT_EQ(View->ClientWidget()->minimumSize(), QSize(380, 280));
    auto* Tabs = Widget<QTabWidget>(F().Pages);
    ASSERT_EQ(Tabs->count(), 2);
    EXPECT_EQ(Tabs->tabText(0), "&One");
    // The control has to be a child of its own page's widget, or it would not come and go with the
    // tab.
    EXPECT_EQ(View->WidgetOf(*F().OnPage)->parentWidget(), Tabs->widget(1));
}

TEST_F(ViewTest, HiddenWorkingListsStayHiddenAndCatchUpOnlyWhenShown) {
    auto* L = Widget<QListWidget>(F().Hidden);
    ASSERT_NE(L, nullptr);
    for (int I = 0; I < 100; ++I) F().Hidden->Items().Add(std::to_string(I));
    View->Flush();
    // isHidden asks for the widget's own state; isVisible would also be false merely because a
    // parent or the window is not shown.
    EXPECT_TRUE(L->isHidden());
    EXPECT_EQ(L->parentWidget(), View->WidgetOf(*F().Client));
    EXPECT_EQ(L->count(), 0);  // filled and emptied by handlers without ever being seen
    // The items were added before this point, so the Flush that follows has to bring over all 100,
    // not just changes made since the list was shown.
    F().Hidden->SetVisible(true);
    View->Flush();
    EXPECT_FALSE(L->isHidden());
    EXPECT_EQ(L->count(), 100);
}

// The button's own visible flag stays as it was; it is the parent's that changes. The view
// therefore has to bring the children up to date when a parent shows, or the button would keep its
// old caption.
TEST_F(ViewTest, ControlsInsideAHiddenParentCatchUpWhenTheParentShows) {
    F().Right->SetVisible(false);
    View->Flush();
    F().Button->SetCaption("Changed while hidden");
    F().Right->SetVisible(true);
    View->Flush();
    EXPECT_EQ(Widget<QPushButton>(F().Button)->text(), "Changed while hidden");
}

// The model is set up before the view exists, which the fixture cannot do, so this test makes its
// own form. Qt widgets signal changes of page and row while they are being filled; let through to
// the model, those signals would look like the user's actions.
TEST(ViewBuild, TheModelsFrontPageShowsAndBuildingRaisesNoEvent) {
    TestForm Form;
    Form.Pages->SetActivePageIndex(1);
    int Changes = 0, Clicks = 0;
    Form.Pages->OnChange = [&](vcl::TObject*) { ++Changes; };
    Form.List->OnClick = [&](vcl::TObject*) { ++Clicks; };
    Form.List->Items().Add("a");
    Form.List->SetItemIndex(0);
    FormView View(Form);
    EXPECT_EQ(qobject_cast<QTabWidget*>(View.WidgetOf(*Form.Pages))->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<QListWidget*>(View.WidgetOf(*Form.List))->currentRow(), 0);
    // The first tab added becomes Qt's current one. The model must not have been moved to page 0
    // by that.
    EXPECT_EQ(Form.Pages->ActivePageIndex(), 1);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(ViewTest, ACheckBoxClickReachesTheModelWhichDecidesTheState) {
    int Clicks = 0;
    bool Refuse = false;
    F().Check->OnClick = [&](vcl::TObject*) {
        ++Clicks;
        // The refusal applies just to a click that sets the mark, so clearing it is left alone.
        if (Refuse && F().Check->Checked()) F().Check->SetChecked(false);
    };
    auto* Box = Widget<QCheckBox>(F().Check);
    // No Flush follows the clicks in this test: their outcome has to show in the widget by the
    // time click() returns.
    Box->click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(F().Check->Checked());
    EXPECT_TRUE(Box->isChecked());

    Box->click();
    EXPECT_FALSE(F().Check->Checked());
    EXPECT_FALSE(Box->isChecked());

    Refuse = true;  // the handler puts the mark back: the widget shows the model, not the click
    Box->click();
    EXPECT_FALSE(F().Check->Checked());
    EXPECT_FALSE(Box->isChecked());
}

// Qt toggles a check box on the space key by itself. A view that also turned the key press into a
// click would count 2 and leave the box unchecked again.
TEST_F(ViewTest, SpaceOnACheckBoxIsOneKeyPressAndOneToggle) {
    std::string Keys;
    int Clicks = 0;
    F().Check->OnKeyPress = [&](vcl::TObject*, char& K) { Keys += K; };
    F().Check->OnClick = [&](vcl::TObject*) { ++Clicks; };
    qttest::Key(View->WidgetOf(*F().Check), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(Keys, " ");
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Widget<QCheckBox>(F().Check)->isChecked());
    // Another character still reaches OnKeyPress, but it toggles nothing.
    qttest::Key(View->WidgetOf(*F().Check), Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(Keys, " x");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ViewTest, RadioButtonsAreExclusiveWithinTheirParentOnly) {
    // Radio1 and Radio2 share a parent and Radio3 has another, so Radio3 keeps its mark while
    // Radio1 loses its own.
    Widget<QRadioButton>(F().Radio2)->click();
    EXPECT_TRUE(F().Radio2->Checked());
    EXPECT_FALSE(Widget<QRadioButton>(F().Radio1)->isChecked());
    EXPECT_TRUE(Widget<QRadioButton>(F().Radio2)->isChecked());
    EXPECT_TRUE(Widget<QRadioButton>(F().Radio3)->isChecked());
    // Unchecking from code leaves none checked, which an exclusive Qt group would refuse.
    F().Radio3->SetChecked(false);
    View->Flush();
    EXPECT_FALSE(Widget<QRadioButton>(F().Radio3)->isChecked());
}

TEST_F(ViewTest, ModelChangesShowInTheWidgets) {
    // QLineEdit cuts text at maxLength even when code sets it, and this edit's limit is 4, so the
    // view cannot simply pass the text on while that limit stands.
    F().Edit->SetText("C:\\Program Files\\Dungeon Siege\\");
    F().Button->SetCaption("Legends of Aranna");
    // The model's strings hold one byte per character: 0xE9 has to arrive in Qt as U+00E9.
    F().Label->SetCaption("Caf\xE9");
    F().Gauge->SetMaxValue(40);
    F().Gauge->SetProgress(10);
    F().Gauge->ShowText = false;
    F().Gauge->ForeColor = vcl::clNavy;
    F().Gauge->SetMinValue(0);
    F().Memo->SetText("first\r\nsecond\r\n");
    // The two items start the other way round, the first checked and the second not, so both calls
    // are real changes.
    F().CheckList->SetChecked(0, false);
    F().CheckList->SetChecked(1, true);
    F().Combo->SetItemIndex(1);
    F().Sheet2->SetCaption("&Second");
    F().Pages->SetActivePageIndex(1);
    // One Flush carries over all the changes above, across the different controls.
    View->Flush();
    // Longer than the edit's limit, which binds only typing.
    EXPECT_EQ(Widget<QLineEdit>(F().Edit)->text(), "C:\\Program Files\\Dungeon Siege\\");
    EXPECT_EQ(Widget<QPushButton>(F().Button)->text(), "Legends of Aranna");
    EXPECT_EQ(Widget<QLabel>(F().Label)->text(), QString::fromUtf8("Caf\u00E9"));
    auto* Bar = Widget<QProgressBar>(F().Gauge);
    EXPECT_EQ(Bar->maximum(), 40);
    EXPECT_EQ(Bar->value(), 10);
    EXPECT_FALSE(Bar->isTextVisible());
    // The progress bar is filled with the palette's Highlight colour, and clNavy is red 0, green
    // 0, blue 128.
    EXPECT_EQ(Bar->palette().color(QPalette::Highlight), QColor(0, 0, 128));
    // The model ends lines with CR LF and Qt's text with LF alone, so the view has to convert
    // between them.
    EXPECT_EQ(Widget<QPlainTextEdit>(F().Memo)->toPlainText(), "first\nsecond\n");
    auto* Checks = Widget<QListWidget>(F().CheckList);
    EXPECT_EQ(Checks->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Checks->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(Widget<QComboBox>(F().Combo)->currentText(), "800");
    auto* Tabs = Widget<QTabWidget>(F().Pages);
    EXPECT_EQ(Tabs->currentIndex(), 1);
    EXPECT_EQ(Tabs->tabText(1), "&Second");
}

TEST_F(ViewTest, ALongListRefillReachesTheWidgetInOneUpdate) {
    F().List->SetSorted(true);
    // The one seed item gives the widget a count that is told apart from both an emptied list and
    // a full one.
    F().List->Items().Add("seed");
    View->Flush();
    auto* L = Widget<QListWidget>(F().List);
    ASSERT_EQ(L->count(), 1);
    F().List->Clear();
    // Items go in from 104999 down to 100000 and the sorted list turns them round. Starting at
    // 100000 gives each number six digits, so text order equals number order and row 0 is "Item
    // 100000".
    for (int I = 4999; I >= 0; --I) F().List->Items().Add("Item " + std::to_string(100000 + I));
    F().List->SetItemIndex(2500);
    // Nothing reaches the widget while the handler is still filling the list.
    EXPECT_EQ(L->count(), 1);
    // A single Flush brings the refill and the selection together; the row can be set only once
    // the 5000 items are there.
    View->Flush();
    ASSERT_EQ(L->count(), 5000);
    EXPECT_EQ(L->item(0)->text(), "Item 100000");
    EXPECT_EQ(L->item(4999)->text(), "Item 104999");
    EXPECT_EQ(L->currentRow(), 2500);
}

TEST_F(ViewTest, EnablingAndVisibilityMirrorTheModel) {
    F().Group->SetEnabled(false);
    View->Flush();
    // The check box is inside the group. Its own flag is still on, but Qt counts a child of a
    // disabled widget as disabled, as the model does.
    EXPECT_FALSE(View->WidgetOf(*F().Check)->isEnabled());
    EXPECT_FALSE(View->WidgetOf(*F().Group)->isEnabled());
    F().Group->SetEnabled(true);
    // Enabling the group again must not wake a child whose own flag is off: the check box stays
    // grey while its neighbour Radio1 comes back.
    F().Check->SetEnabled(false);
    View->Flush();
    EXPECT_TRUE(View->WidgetOf(*F().Group)->isEnabled());
    EXPECT_FALSE(View->WidgetOf(*F().Check)->isEnabled());
    EXPECT_TRUE(View->WidgetOf(*F().Radio1)->isEnabled());

    F().Right->SetVisible(false);
    View->Flush();
    EXPECT_TRUE(View->WidgetOf(*F().Right)->isHidden());
    F().Right->SetVisible(true);
    View->Flush();
    EXPECT_FALSE(View->WidgetOf(*F().Right)->isHidden());
}

TEST_F(ViewTest, ADisabledControlTakesNoClick) {
    int Clicks = 0;
    F().Button->OnClick = [&](vcl::TObject*) { ++Clicks; };
    F().Right->SetEnabled(false);
    View->Flush();
    // click() does nothing on a disabled QPushButton. The button itself was not disabled, so the
    // count stays 0 through its parent's state.
    Widget<QPushButton>(F().Button)->click();
    EXPECT_EQ(Clicks, 0);
    F().Right->SetEnabled(true);
    View->Flush();
    Widget<QPushButton>(F().Button)->click();
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ViewTest, MenuItemsFollowTheModel) {
    QAction* File = View->ActionOf(*F().FileMenu);
    QAction* Save = View->ActionOf(*F().Save);
    ASSERT_NE(File, nullptr);
    ASSERT_NE(Save, nullptr);
    EXPECT_TRUE(View->menuBar()->actions().contains(File));
    EXPECT_EQ(File->text(), "&File");
    EXPECT_TRUE(Save->isEnabled());

    F().FileMenu->SetEnabled(false);
    F().Save->SetEnabled(false);
    F().Open->SetVisible(false);
    // The caption changes while the item is hidden and is still expected after the Flush, unlike
    // the contents of a hidden list.
    F().Open->SetCaption("Open C:\\Games");
    View->Flush();
    EXPECT_FALSE(File->isEnabled());
    EXPECT_FALSE(Save->isEnabled());
    EXPECT_FALSE(View->ActionOf(*F().Open)->isVisible());
    EXPECT_EQ(View->ActionOf(*F().Open)->text(), "Open C:\\Games");

    // A disabled action ignores trigger(), so the items are enabled and flushed before it.
    F().FileMenu->SetEnabled(true);
    F().Save->SetEnabled(true);
    View->Flush();
    int Saved = 0;
    F().Save->OnClick = [&](vcl::TObject*) { ++Saved; };
    Save->trigger();
    EXPECT_EQ(Saved, 1);
}

TEST_F(ViewTest, PopupShortcutKeysActOnlyWhileTheListHasTheFocus) {
    int Added = 0, Deleted = 0, Copied = 0;
    F().AddItem->OnClick = [&](vcl::TObject*) { ++Added; };
    F().DeleteItem->OnClick = [&](vcl::TObject*) { ++Deleted; };
    F().CopyItem->OnClick = [&](vcl::TObject*) { ++Copied; };
    qttest::Activate(View.get());
    const auto Press = [&](int K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QWidget* Focus = QApplication::focusWidget();
        // Inside a lambda an ASSERT leaves the lambda and not the test; the counts below then fail
        // as well.
        ASSERT_NE(Focus, nullptr);
        qttest::Key(Focus, K, M);
    };

    View->WidgetOf(*F().Edit)->setFocus();
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    // Delete, Insert and Ctrl+C are editing keys in an edit, so while it has the focus none of
    // them may set off the list's popup items.
    Press(Qt::Key_Delete);
    Press(Qt::Key_Insert);
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Added + Deleted + Copied, 0);

    View->WidgetOf(*F().List)->setFocus();
    EXPECT_EQ(F().ActiveControl(), F().List);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Insert);
    Press(Qt::Key_C, Qt::ControlModifier);  // in the submenu
    EXPECT_EQ(Deleted, 1);
    EXPECT_EQ(Added, 1);
    EXPECT_EQ(Copied, 1);

    // A disabled item's key does nothing even with the list focused, so Deleted stays at 1.
    F().DeleteItem->SetEnabled(false);
    View->Flush();
    Press(Qt::Key_Delete);
    EXPECT_EQ(Deleted, 1);

    // The check list is a list too, but the keys go with the control that has the popup, so Added
    // stays at 1.
    View->WidgetOf(*F().CheckList)->setFocus();
    Press(Qt::Key_Insert);
    EXPECT_EQ(Added, 1);
}

TEST_F(ViewTest, RightClickOpensThePopupWithItsShortcutTexts) {
    QMenu* Menu = View->MenuOf(*F().Popup);
    ASSERT_NE(Menu, nullptr);
    QStringList Texts;
    for (QAction* A : Menu->actions()) Texts << A->text();
    // Qt shows what follows the TAB in a menu text in the shortcut column, so "&Add\tIns" reads as
    // Add with Ins at the right.
    EXPECT_EQ(Texts, QStringList({"&Add\tIns", "&Delete\tDel", "Clipboard &actions"}));
    EXPECT_EQ(View->ActionOf(*F().CopyItem)->text(), "&Copy to clipboard\tCtrl+C");

    qttest::Activate(View.get());
    QWidget* L = View->WidgetOf(*F().List);
    QContextMenuEvent E(QContextMenuEvent::Mouse, QPoint(5, 5), L->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once, so the menu's state can be read on the next line.
    QApplication::sendEvent(L, &E);
    EXPECT_TRUE(Menu->isVisible());
    // Hidden again so that the last check sees a menu opened by the second event and not this one.
    Menu->hide();
    // A control without a popup menu opens none.
    QWidget* Ed = View->WidgetOf(*F().Edit);
    QContextMenuEvent E2(QContextMenuEvent::Mouse, QPoint(5, 5), Ed->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(View->WidgetOf(*F().Memo), &E2);
    EXPECT_FALSE(Menu->isVisible());
}

TEST_F(ViewTest, TimersTickThroughQTimerWhileTheModelKeepsThemEnabled) {
    int Ticks = 0;
    QEventLoop Loop;
    F().Timer->SetInterval(2);
    F().Timer->OnTimer = [&](vcl::TObject*) {
        // The third tick stops the timer from inside its own handler and ends the wait.
        if (++Ticks == 3) {
            F().Timer->SetEnabled(false);
            Loop.quit();
        }
    };
    QTimer* Q = View->TimerOf(*F().Timer);
    ASSERT_NE(Q, nullptr);
    EXPECT_FALSE(Q->isActive());
    // Until the Flush the enabled flag is the model's alone; the QTimer starts with it and takes
    // the interval of 2 ms set before.
    F().Timer->SetEnabled(true);
    View->Flush();
    EXPECT_TRUE(Q->isActive());
    EXPECT_EQ(Q->interval(), 2);
    QTimer Guard;  // ends a hung wait; no time is asserted
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, &Loop, &QEventLoop::quit);
    Guard.start(10000);
    Loop.exec();
    // Had the guard ended the loop, fewer than three ticks would show here, and the test would
    // fail where it would otherwise hang.
    EXPECT_EQ(Ticks, 3);
    // The test calls no Flush after the handler's SetEnabled(false), so the view has to pass on
    // what a handler changed by itself.
    EXPECT_FALSE(Q->isActive());
}

TEST_F(ViewTest, CheckListClickOnTheBoxTogglesOnTheTextSelects) {
    std::string Events;
    F().CheckList->OnClick = [&](vcl::TObject*) { Events += "click "; };
    F().CheckList->OnClickCheck = [&](vcl::TObject*) { Events += "check "; };
    auto* L = Widget<QListWidget>(F().CheckList);
    const QRect Row1 = L->visualItemRect(L->item(1));

    // 70 pixels from the left edge is past the check box and on the text, so the row is selected
    // and its mark stays.
    qttest::Click(L->viewport(), QPoint(Row1.left() + 70, Row1.center().y()));
    EXPECT_EQ(Events, "click ");
    EXPECT_EQ(F().CheckList->ItemIndex(), 1);
    EXPECT_FALSE(F().CheckList->Checked(1));
    EXPECT_EQ(L->currentRow(), 1);

    Events.clear();
    const QRect Row0 = L->visualItemRect(L->item(0));
    QStyleOptionButton Opt;
    // The style decides how wide the box is, so the click is worked out from it: a box 13 pixels
    // wide puts the click 3 + 6 = 9 pixels from the row's left edge.
    const int Box = L->style()->pixelMetric(QStyle::PM_IndicatorWidth, &Opt, L);
    qttest::Click(L->viewport(), QPoint(Row0.left() + 3 + Box / 2, Row0.center().y()));
    // The order matters to handlers: the selection is reported first, then the change of the mark.
    // Row 0 starts checked, so this click clears it.
    EXPECT_EQ(Events, "click check ");
    EXPECT_FALSE(F().CheckList->Checked(0));
    EXPECT_EQ(L->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(L->currentRow(), 0);

    Events.clear();
    // Space toggles the row already selected, so the mark changes but no selection click is
    // reported.
    qttest::Key(L, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(Events, "check ");
    EXPECT_TRUE(F().CheckList->Checked(0));
    EXPECT_EQ(L->item(0)->checkState(), Qt::Checked);
}

TEST_F(ViewTest, ListSelectionByKeyboardAndDoubleClickReachTheModel) {
    for (const char* S : {"a", "b", "c"}) F().List->Items().Add(S);
    int Clicks = 0, Doubles = 0;
    F().List->OnClick = [&](vcl::TObject*) { ++Clicks; };
    F().List->OnDblClick = [&](vcl::TObject*) { ++Doubles; };
    // The rows exist in the widget only after the Flush, and the rectangle below needs them.
    View->Flush();
    auto* L = Widget<QListWidget>(F().List);
    const QRect R = L->visualItemRect(L->item(1));
    qttest::Click(L->viewport(), R.center());
    EXPECT_EQ(F().List->ItemIndex(), 1);
    EXPECT_EQ(Clicks, 1);
    qttest::Click(L->viewport(), R.center());  // the selected item again: a click all the same
    EXPECT_EQ(Clicks, 2);
    // Moving the selection by key counts as a click in the model: from row 1 to row 2, the third
    // in all.
    qttest::Key(L, Qt::Key_Down);
    EXPECT_EQ(F().List->ItemIndex(), 2);
    EXPECT_EQ(Clicks, 3);
    // The first press of a double click selects row 0. The click count is not asserted here, only
    // the index and the one double click.
    qttest::DoubleClick(L->viewport(), L->visualItemRect(L->item(0)).center());
    EXPECT_EQ(F().List->ItemIndex(), 0);
    EXPECT_EQ(Doubles, 1);
}

TEST_F(ViewTest, TypingInAnEditSetsTheModelsText) {
    std::string Seen;
    // The text is read inside the handler, which shows that the model has the new text before
    // OnChange runs.
    F().Edit->OnChange = [&](vcl::TObject*) { Seen = F().Edit->Text(); };
    auto* E = Widget<QLineEdit>(F().Edit);
    EXPECT_EQ(E->maxLength(), 4);
    qttest::Key(E, Qt::Key_A, Qt::NoModifier, "a");
    qttest::Key(E, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\u00E9"));
    // The typed character is one byte in the model, 0xE9, not the two of UTF-8.
    EXPECT_EQ(F().Edit->Text(), "a\xE9");
    EXPECT_EQ(Seen, "a\xE9");
}

TEST_F(ViewTest, EditColourIsTheModelsColourOrTheSystemBase) {
    auto* E = Widget<QLineEdit>(F().Edit);
    // Taken before any colour is set, as the value to come back to at the end.
    const QColor Base = E->palette().color(QPalette::Base);
    F().Edit->SetColor(vcl::RGBColor(255, 192, 192));
    View->Flush();
    EXPECT_EQ(E->palette().color(QPalette::Base), QColor(255, 192, 192));
    F().Edit->SetColor(vcl::RGBColor(192, 192, 255));
    View->Flush();
    EXPECT_EQ(E->palette().color(QPalette::Base), QColor(192, 192, 255));
    // clWindow names a system colour, so the view has to give the palette's own base back and not
    // keep the last colour it set.
    F().Edit->SetColor(vcl::clWindow);
    View->Flush();
    EXPECT_EQ(E->palette().color(QPalette::Base), Base);
}

TEST_F(ViewTest, ComboChoiceAndEditingReachTheModel) {
    std::string Events;
    F().Combo->OnSelect = [&](vcl::TObject*) { Events += "select "; };
    F().Combo->OnChange = [&](vcl::TObject*) { Events += "change "; };
    auto* C = Widget<QComboBox>(F().Combo);
    ASSERT_TRUE(C->isEditable());
    C->setCurrentIndex(1);  // what the drop-down does, then it reports the choice
    // setCurrentIndex does not send activated, which Qt keeps for the user's choice, so the test
    // sends it. The text changes along with the index, yet just "select " is expected: a choice is
    // not also an edit.
    emit C->activated(1);
    EXPECT_EQ(F().Combo->ItemIndex(), 1);
    EXPECT_EQ(F().Combo->Text(), "800");
    EXPECT_EQ(Events, "select ");
    Events.clear();
    qttest::Key(C->lineEdit(), Qt::Key_0, Qt::NoModifier, "0");
    // The 0 goes in at the end of "800". Typing is a change and not a selection.
    EXPECT_EQ(F().Combo->Text(), "8000");
    EXPECT_EQ(Events, "change ");
}

TEST_F(ViewTest, TheUsersPageChangeGoesThroughTheModel) {
    bool Hold = false;
    int Changes = 0;
    F().Pages->OnChange = [&](vcl::TObject*) {
        ++Changes;
        // Called while the page change is still being reported, so the view is in the middle of
        // handling its own signal.
        if (Hold) F().Pages->SetActivePageIndex(0);
    };
    auto* Tabs = Widget<QTabWidget>(F().Pages);
    // Called on the widget, not the model, so the view treats it as the user's change and the
    // model raises OnChange.
    Tabs->setCurrentIndex(1);
    EXPECT_EQ(F().Pages->ActivePageIndex(), 1);
    EXPECT_EQ(Changes, 1);
    Tabs->setCurrentIndex(0);
    Hold = true;
    qttest::Click(Tabs->tabBar(), Tabs->tabBar()->tabRect(1).center());
    // Two changes came before and the click makes three. Going back to page 0 from inside the
    // handler raises no further OnChange, or this would be 4.
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(F().Pages->ActivePageIndex(), 0);
    // Qt had already moved to page 1 on the click, so the view had to take it back.
    EXPECT_EQ(Tabs->currentIndex(), 0);
}

TEST_F(ViewTest, TooltipsShowOnlyWhereTheModelShowsHints) {
    F().List->SetHint("Configurations|Right-click for more");
    F().Edit->SetHint("Not shown");
    View->Flush();
    EXPECT_EQ(View->WidgetOf(*F().List)->toolTip(), "");
    F().List->SetShowHint(true);
    View->Flush();
    // The bar divides a hint: the part before it is the short text for the tooltip, and the rest
    // is left out.
    EXPECT_EQ(View->WidgetOf(*F().List)->toolTip(), "Configurations");
    // The edit has a hint but its ShowHint stays off, and turning the list's on does not change
    // that.
    EXPECT_EQ(View->WidgetOf(*F().Edit)->toolTip(), "");
}

TEST_F(ViewTest, MouseMovesReachTheModelInControlCoordinates) {
    std::vector<std::pair<int, int>> Moves;
    F().Check->OnMouseMove = [&](vcl::TObject*, vcl::TShiftState, int X, int Y) { Moves.emplace_back(X, Y); };
    F().List->OnMouseMove = [&](vcl::TObject*, vcl::TShiftState, int X, int Y) { Moves.emplace_back(X, Y); };
    qttest::MoveMouse(View->WidgetOf(*F().Check), QPoint(5, 6));
    auto* L = Widget<QListWidget>(F().List);
    qttest::MoveMouse(L->viewport(), QPoint(10, 10));
    // A list's mouse events arrive at its viewport, whose origin lies inside the frame, whereas
    // the model counts from the control's corner. With a frame one pixel wide, (10, 10) becomes
    // (11, 11).
    const QPoint InList = L->viewport()->mapTo(L, QPoint(10, 10));
    ASSERT_EQ(Moves.size(), 2u);
    EXPECT_EQ(Moves[0], std::make_pair(5, 6));
    EXPECT_EQ(Moves[1], std::make_pair(InList.x(), InList.y()));
}

TEST_F(ViewTest, QtFocusAndModelFocusFollowEachOther) {
    std::string Events;
    F().Edit->OnExit = [&](vcl::TObject*) { Events += "exit "; };
    F().List->OnEnter = [&](vcl::TObject*) { Events += "enter "; };
    qttest::Activate(View.get());
    View->WidgetOf(*F().Edit)->setFocus();
    EXPECT_EQ(F().ActiveControl(), F().Edit);
    // Drops the events from the first focus change, so the string holds those of the move to the
    // list alone.
    Events.clear();
    View->WidgetOf(*F().List)->setFocus();
    EXPECT_EQ(F().ActiveControl(), F().List);
    // The control that is left hears of it before the one entered.
    EXPECT_EQ(Events, "exit enter ");
    // The other direction: the model asks for the focus, and Qt's follows with the Flush.
    F().Memo->SetFocus();
    View->Flush();
    EXPECT_EQ(QApplication::focusWidget(), View->WidgetOf(*F().Memo));
}

TEST_F(ViewTest, WindowStateFollowsTheModelAndTheUser) {
    View->ShowAsModel();
    EXPECT_EQ(View->pos(), QPoint(10, 20));  // where the model put the window
    F().SetWindowState(vcl::TWindowState::wsMinimized);
    View->Flush();
    // windowState() is a set of flags, so the one bit is tested and not the whole value.
    EXPECT_TRUE(View->windowState() & Qt::WindowMinimized);
    View->showNormal();  // the user restores it
    EXPECT_EQ(F().WindowState(), vcl::TWindowState::wsNormal);
    // Minimizing once more has to work too, so whatever the view remembers of the first time must
    // not outlast the user's restore.
    F().SetWindowState(vcl::TWindowState::wsMinimized);
    View->Flush();
    EXPECT_TRUE(View->windowState() & Qt::WindowMinimized);
}

TEST_F(ViewTest, ResizingTheWindowLaysTheModelOut) {
    qttest::Activate(View.get());
    View->resize(600, 450);
    QApplication::processEvents();
    // The height is read and not taken as 450, because the menu bar has its share of the window.
    // The width belongs to the client area in full.
    const QSize Client = View->ClientWidget()->size();
    ASSERT_EQ(Client.width(), 600);
    EXPECT_EQ(F().Width(), Client.width());
    EXPECT_EQ(F().Height(), Client.height());
    // The right panel keeps its width at the right edge; the client panel takes the rest.
    EXPECT_EQ(F().Right->Left(), 500);
    EXPECT_EQ(View->WidgetOf(*F().Right)->geometry(), QRect(500, 0, 100, Client.height()));
    // 600 less the right panel's 100 and the splitter's 4 leaves 496.
    EXPECT_EQ(View->WidgetOf(*F().Client)->width(), 496);
}

TEST_F(ViewTest, DraggingTheSplitterResizesItsNeighbour) {
    QWidget* S = View->WidgetOf(*F().Splitter);
    // Pressing at x = 2 and moving to x = -28 drags 30 pixels to the left. The right panel grows
    // from 100 to 130, its left edge goes from 320 to 290, and the splitter, 4 pixels wide, ends
    // at 286.
    qttest::Mouse(S, QEvent::MouseButtonPress, QPoint(2, 50));
    qttest::Mouse(S, QEvent::MouseMove, QPoint(-28, 50));
    qttest::Mouse(S, QEvent::MouseButtonRelease, QPoint(-28, 50));
    EXPECT_EQ(F().Right->Width(), 130);
    EXPECT_EQ(F().Right->Left(), 290);
    EXPECT_EQ(View->WidgetOf(*F().Right)->geometry().left(), 290);
    EXPECT_EQ(View->WidgetOf(*F().Splitter)->geometry().left(), 286);
    // Not past what the other side keeps.
    qttest::Mouse(S, QEvent::MouseButtonPress, QPoint(2, 50));
    qttest::Mouse(S, QEvent::MouseMove, QPoint(-1000, 50));
    // The move asks for 1002 pixels to the left, far more than there is, so the client panel stops
    // at 30.
    EXPECT_EQ(F().Client->Width(), 30);
}

TEST_F(ViewTest, ViewLetsGoOfTheModel) {
    // After this the view no longer follows the form, yet WidgetOf still answers and the widgets
    // keep what they last showed.
    View->Detach();
    F().Edit->SetText("after");  // reaches no view
    EXPECT_EQ(View->WidgetOf(*F().Edit)->property("text").toString(), "");
}

}  // namespace

namespace {

// Pixels of an image along a rectangle's edges that stand out of their neighbourhood: near black
// or near white, as the dotted focus mark draws on a light or a dark background.
int MarkPixels(const QImage& Image, const QRect& R, bool Light) {
    int N = 0;
    const auto Count = [&](int X, int Y) {
        // A mark's rectangle may reach past the image; points outside it are not counted.
        if (!Image.rect().contains(X, Y)) return;
        const int G = qGray(Image.pixel(X, Y));
        // Adds 1 for a pixel that stands out and 0 for the others; grey runs from 0 for black to
        // 255 for white.
        N += Light ? G > 235 : G < 40;
    };
    for (int X = R.left(); X <= R.right(); ++X) {
        Count(X, R.top());
        Count(X, R.bottom());
    }
    // The corners were counted with the top and bottom rows, so the sides leave them out. A
    // rectangle 10 wide and 5 high gives 2 * 10 + 2 * 3 = 26 points.
    for (int Y = R.top() + 1; Y < R.bottom(); ++Y) {
        Count(R.left(), Y);
        Count(R.right(), Y);
    }
    return N;
}

QImage Shot(QWidget* W) {
    // Lets pending layout and paint events run first, so the picture shows the settled state.
    QApplication::processEvents();
    return W->grab().toImage();
}

// The folder lies beside the one that holds the test program: a program in build/tests saves to
// build/screenshots. mkpath also succeeds when the folder is there already.
QString ShotFolder() {
    QDir Build(QCoreApplication::applicationDirPath());
    Build.cdUp();
    Build.mkpath("screenshots");
    return Build.filePath("screenshots");
}

}  // namespace

// A key that the focused control does not use goes up through the parents' widgets: none of them
// takes it or the focus, whatever the key.
TEST_F(ViewTest, KeysTheFocusedControlLeavesMoveNeitherFocusNorAnything) {
    int Clicks = 0;
    // The menu items and the button share one counter, so a key that sets off any of them shows up
    // at the end.
    for (vcl::TMenuItem* I : {F().Open, F().Save, F().AddItem, F().DeleteItem, F().CopyItem})
        I->OnClick = [&](vcl::TObject*) { ++Clicks; };
    F().Button->OnClick = [&](vcl::TObject*) { ++Clicks; };
    F().Memo->SetText("some text");
    qttest::Activate(View.get());
    struct Press {
        int Key;
        Qt::KeyboardModifiers Modifiers;
    };
    std::vector<Press> Keys{{Qt::Key_Insert, Qt::NoModifier},
                            {Qt::Key_G, Qt::ControlModifier},
                            {Qt::Key_S, Qt::ControlModifier},
                            {Qt::Key_X, Qt::AltModifier},
                            {Qt::Key_F10, Qt::ShiftModifier}};
    // Qt numbers the function keys in sequence, so the loop adds F1 to F12 to the five above: 17
    // keys for each control.
    for (int K = Qt::Key_F1; K <= Qt::Key_F12; ++K) Keys.push_back({K, Qt::NoModifier});
    // F().List is left out on purpose of this row: Insert and Shift+F10 do act there, through its
    // popup menu.
    for (vcl::TWinControl* C : std::initializer_list<vcl::TWinControl*>{
             F().Edit, F().Memo, F().Check, F().Radio1, F().Combo, F().CheckList, F().Button, F().OnPage}) {
        // OnPage sits on the second page and can take the focus only when that page is in front.
        if (C == F().OnPage) F().Pages->SetActivePageIndex(1);
        C->SetFocus();
        View->Flush();
        // Asked of Qt and not of WidgetOf, since in an editable combo a part of the control may
        // hold the focus.
        QWidget* Focus = QApplication::focusWidget();
        ASSERT_NE(Focus, nullptr) << C->Name;
        for (const Press& P : Keys) {
            if (C == F().Combo && P.Key == Qt::Key_F4) continue;  // the combo's own: it drops the list down
            qttest::Key(Focus, P.Key, P.Modifiers);
            EXPECT_EQ(F().ActiveControl(), C) << C->Name << " key " << P.Key;
            // Checked after each key and not once at the end, so the message names the key that
            // moved the focus.
            EXPECT_EQ(QApplication::focusWidget(), Focus) << C->Name << " key " << P.Key;
        }
    }
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(View->MenuOf(*F().Popup)->isVisible());
}

TEST_F(ViewTest, ReturnOnAFocusedButtonClicksIt) {
    int Clicks = 0;
    F().Button->OnClick = [&](vcl::TObject*) { ++Clicks; };
    qttest::Activate(View.get());
    const struct {
        vcl::TWinControl* Focus;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        // How many clicks the button should report for this key.
        int Clicked;
    } Cases[] = {
        {F().Button, Qt::Key_Return, Qt::NoModifier, 1},
        {F().Button, Qt::Key_Enter, Qt::KeypadModifier, 1},  // the keypad's Enter is the same key
        {F().Button, Qt::Key_Return, Qt::ShiftModifier, 0},
        {F().Button, Qt::Key_Escape, Qt::NoModifier, 0},
        {F().Edit, Qt::Key_Return, Qt::NoModifier, 0},
        {F().List, Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const auto& C : Cases) {
        C.Focus->SetFocus();
        View->Flush();
        // Set back for each row, after the focus change, so only the key itself is counted.
        Clicks = 0;
        qttest::Key(QApplication::focusWidget(), C.Key, C.Modifiers);
        // With Shift held, Return is no click. In the edit and the list it does not reach the
        // button either, so the button does not act as the window's default.
        EXPECT_EQ(Clicks, C.Clicked) << C.Focus->Name << " key " << C.Key;
        EXPECT_EQ(F().ActiveControl(), C.Focus);
    }
    // The space key clicks it as before, once.
    F().Button->SetFocus();
    View->Flush();
    Clicks = 0;
    qttest::Key(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ViewTest, ShiftF10OpensTheListsPopupWhereTheMenuKeyDoes) {
    for (const char* S : {"a", "b", "c"}) F().List->Items().Add(S);
    F().List->SetItemIndex(1);
    qttest::Activate(View.get());
    QMenu* Menu = View->MenuOf(*F().Popup);
    auto* L = Widget<QListWidget>(F().List);
    F().List->SetFocus();
    View->Flush();
    ASSERT_EQ(QApplication::focusWidget(), L);

    qttest::Key(L, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(Menu->isVisible());
    // Kept before the menu is hidden, to compare with the place the menu key gives.
    const QPoint ByShiftF10 = Menu->pos();
    Menu->hide();
    // The menu key reaches the widget as the platform turns it into a context-menu event.
    QContextMenuEvent ByKey(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(0, 0));
    QApplication::sendEvent(L, &ByKey);
    ASSERT_TRUE(Menu->isVisible());
    // The event carries (1, 1) and (0, 0) as its places, neither of which belongs to the item; a
    // request from the keyboard goes by the selection instead.
    EXPECT_EQ(Menu->pos(), ByShiftF10);
    // Beside the selected item, not wherever the mouse is.
    const QRect Item = L->visualItemRect(L->item(1));
    // The item's rectangle is made two pixels taller because a menu opened directly under the item
    // starts just past its last row.
    EXPECT_TRUE(
        QRect(L->viewport()->mapToGlobal(Item.topLeft()), Item.size() + QSize(0, 2)).contains(Menu->pos()));
    Menu->hide();
    EXPECT_EQ(F().ActiveControl(), F().List);

    // A control without a popup menu opens none.
    F().Edit->SetFocus();
    View->Flush();
    qttest::Key(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(Menu->isVisible());
}

// The dotted focus mark shows in lists (on the selected item, or where the first item goes while
// none can carry it), in a memo without a border and on the button of an editable combo.
TEST_F(ViewTest, FocusedListsMemoAndComboShowAFocusMark) {
    for (const char* S : {"Default", "Multiplayer", "Yesterday"}) F().List->Items().Add(S);
    F().List->SetItemIndex(1);
    // An empty list has no item to carry the mark, which is the case where it goes to the place of
    // the first one.
    F().CheckList->Items().Clear();
    F().Memo->BorderStyle = vcl::TBorderStyle::bsNone;
    F().Memo->SetColor(vcl::clBtnFace);
    F().Memo->SetText("Forces Dungeon Siege to run in windowed mode.");
    qttest::Activate(View.get());
    auto* L = Widget<QListWidget>(F().List);
    auto* Checks = Widget<QListWidget>(F().CheckList);
    auto* M = Widget<QPlainTextEdit>(F().Memo);
    auto* C = Widget<QComboBox>(F().Combo);
    // The style is asked for the arrow button's place as for an editable combo, because the layout
    // differs with that setting. The rectangle is then drawn in by 2 pixels at the sides and 3
    // above and below, to where the dots run.
    QStyleOptionComboBox ComboOpt;
    ComboOpt.initFrom(C);
    ComboOpt.editable = true;
    const QRect Button = C->style()
                             ->subControlRect(QStyle::CC_ComboBox, &ComboOpt, QStyle::SC_ComboBoxArrow, C)
                             .adjusted(2, 3, -2, -3);
    const struct {
        vcl::TWinControl* Control;
        QWidget* Widget;
        // Item and viewport rectangles are mapped to the widget, because the picture takes in the
        // frame as well.
        QRect Mark;  // where the mark goes, in the widget
        bool Light;  // white dots on a dark background
    } Cases[] = {
        {F().List, L,
         QRect(L->viewport()->mapTo(L, L->visualItemRect(L->item(1)).topLeft()),
               L->visualItemRect(L->item(1)).size()),
         true},
        {F().CheckList, Checks,
         QRect(Checks->viewport()->mapTo(Checks, QPoint(0, 0)),
               QSize(Checks->viewport()->width(), Checks->fontMetrics().height() + 2)),
         false},
        {F().Memo, M, QRect(M->viewport()->mapTo(M, QPoint(0, 0)), M->viewport()->size()), false},
        {F().Combo, C, Button, false},
    };
    for (const auto& Case : Cases) {
        // The focus starts on the edit in each round, so the first picture shows the control
        // without a mark.
        F().Edit->SetFocus();
        View->Flush();
        const QImage Before = Shot(Case.Widget);
        Case.Control->SetFocus();
        View->Flush();
        const QImage After = Shot(Case.Widget);
        // Saved for a person to look at; the test does not read it back.
        After.save(ShotFolder() + "/focus-" + QString::fromStdString(Case.Control->Name) + ".png");
        // Dots colour about every second pixel, so a drawn mark reaches roughly half the edge. The
        // limits leave room on both sides: for 100 by 20 the edge is 240, with fewer than 30
        // pixels wanted before and more than 60 after.
        const int Edge = 2 * (Case.Mark.width() + Case.Mark.height());
        EXPECT_LT(MarkPixels(Before, Case.Mark, Case.Light), Edge / 8) << Case.Control->Name;
        EXPECT_GT(MarkPixels(After, Case.Mark, Case.Light), Edge / 4) << Case.Control->Name;
    }
}

TEST_F(ViewTest, BorderStyleNoneTakesTheFrameAway) {
    auto* M = Widget<QPlainTextEdit>(F().Memo);
    auto* E = Widget<QLineEdit>(F().Edit);
    // Remembered so that the end of the test can ask for the very same frame back, not just for
    // some frame.
    const int Framed = M->frameStyle();
    EXPECT_NE(Framed, int(QFrame::NoFrame));
    EXPECT_TRUE(E->hasFrame());
    F().Memo->BorderStyle = vcl::TBorderStyle::bsNone;
    F().Edit->BorderStyle = vcl::TBorderStyle::bsNone;
    F().Memo->SetText("changed");  // a change the view shows
    F().Edit->SetText("changed");
    View->Flush();
    EXPECT_EQ(M->frameStyle(), int(QFrame::NoFrame));
    EXPECT_EQ(M->frameWidth(), 0);
    EXPECT_FALSE(E->hasFrame());
    F().Memo->BorderStyle = vcl::TBorderStyle::bsSingle;
    F().Memo->SetText("again");
    View->Flush();
    EXPECT_EQ(M->frameStyle(), Framed);
}

// A panel hides what lies below it, as the resolution fields hide the preset combo's text.
TEST_F(ViewTest, APanelCoversTheControlsBelowIt) {
    auto* Cover = new vcl::TPanel(Form.get());
    Cover->Name = "Cover";
    // Without a bevel the panel is one plain colour up to its edges, which the pixel check at the
    // end relies on.
    Cover->BevelOuter = vcl::TPanel::TBevel::bvNone;
    Cover->SetBounds(170, 36, 100, 21);  // over the combo, its button left free
    Cover->SetParent(F().Client);
    // The first view was built before the panel existed. It is destroyed before the new one is
    // made, so the form does not have two views at once.
    View.reset();
    View = std::make_unique<FormView>(*Form);
    qttest::Activate(View.get());
    QWidget* Parent = View->WidgetOf(*F().Client);
    const QRect Covered(170, 36, 100, 21);
    F().Combo->SetText("");
    View->Flush();
    // Grabbing the parent over this rectangle draws the children in their stacking order, as the
    // user would see them.
    const QImage Empty = Parent->grab(Covered).toImage();
    F().Combo->SetText("1280x1024 (5:4 - SXGA)");
    View->Flush();
    const QImage Filled = Parent->grab(Covered).toImage();
    EXPECT_EQ(Filled, Empty);
    // The pixel is in the middle of the 100 by 21 area. Finding the panel's own colour there shows
    // that the pictures match because the panel covers the combo, not because the combo drew
    // nothing.
    EXPECT_EQ(Filled.pixelColor(50, 10), View->WidgetOf(*Cover)->palette().color(QPalette::Window));
}
// Tabbing into a list where nothing is selected selects nothing: the mark shows on the first row,
// as the platform's list shows it, and no click reaches the model.
TEST_F(ViewTest, TabbingIntoAListSelectsNothing) {
    int Clicks = 0;
    F().CheckList->OnClick = [&](vcl::TObject*) { ++Clicks; };
    qttest::Activate(View.get());
    F().Edit->SetFocus();
    View->Flush();
    auto* L = Widget<QListWidget>(F().CheckList);
    // The tab reason matters: on such a focus change Qt makes a row current in a list that has
    // none, which the view must not take for a selection.
    L->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(F().ActiveControl(), F().CheckList);
    EXPECT_EQ(Clicks, 0);
    // -1 means that nothing is selected.
    EXPECT_EQ(F().CheckList->ItemIndex(), -1);
    // The arrow key then selects, as ever.
    qttest::Key(L, Qt::Key_Down);
    EXPECT_EQ(Clicks, 1);
    // Which row the key lands on depends on whether Qt already counts the first as current, so any
    // row will do.
    EXPECT_GE(F().CheckList->ItemIndex(), 0);
}
