/*
 * Builds Qt widgets, menu entries and timers that stand for model components, and keeps both sides
 * in step. Towards the screen, Sync copies the model's state into Qt: for controls first what all
 * kinds share, then the kind's own content, mostly only where something differs. Towards the
 * model, events of watched widgets and Qt signals become User... calls run through FormView::User,
 * with FromUser guarding the signal handlers, since Qt raises several of those signals for changes
 * made by a sync as well. A click therefore changes the model first, and the widget follows with a
 * later Sync.
 */
#include "qt/Mirrors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>

#include "qt/Pictures.h"
#include "qt/QtText.h"
#include "qt/Style.h"

namespace qtfront {

// Widgets that leave every state to the model --------------------------------------------------

namespace {

// Qt calls nextCheckState on a click to toggle the button. With it empty the click still emits
// clicked(), which CheckMirror passes to the model, and the mark moves only when SyncContent calls
// setChecked.
class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

// Same arrangement as the check box: a click is reported but does not check the button.
class ModelRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// Builds the model's set of shift and button flags. Of the mouse buttons only the left one is
// reported.
vcl::TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    vcl::TShiftState S = 0;
    if (Modifiers & Qt::ShiftModifier) S |= vcl::ssShift;
    if (Modifiers & Qt::AltModifier) S |= vcl::ssAlt;
    if (Modifiers & Qt::ControlModifier) S |= vcl::ssCtrl;
    if (Buttons & Qt::LeftButton) S |= vcl::ssLeft;
    return S;
}

// A character the model takes as a key press: printable Windows-1252, typed without Ctrl or Alt.
bool ModelChar(const QKeyEvent* Event, char& Ch) {
    if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString Text = Event->text();
    // Keys without text, such as arrows, give an empty string, and a character outside the basic
    // plane gives two units; neither is a single model character.
    if (Text.size() != 1) return false;
    const std::string S = FromQt(Text);
    // The conversion puts "?" in place of what the code page lacks, so a "?" counts only when it
    // was really typed.
    const bool Unmapped = S == "?" && Text != "?";  // not in the code page
    // The cast is needed where char is signed: 0xFC would be -4 there and fall below 0x20. Control
    // characters such as Enter (0x0D) and Delete (0x7F) are refused, and Ch stays unset on every
    // false return.
    if (S.size() != 1 || Unmapped || static_cast<unsigned char>(S[0]) < 0x20 || S[0] == 0x7F) return false;
    Ch = S[0];
    return true;
}

}  // namespace

// A framed panel with its caption centred inside the frame. Setting Caption does not repaint; the
// caller calls update().
class ModelPanel : public QFrame {
public:
    using QFrame::QFrame;
    QString Caption;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QFrame::paintEvent(Event);
        if (Caption.isEmpty()) return;
        QPainter P(this);
        // The mnemonic flag underlines the letter after "&" instead of showing the mark.
        P.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, Caption);
    }
};

// The platform's group box: the frame's top line runs through the middle of the caption, so that
// the children placed just below the caption clear it.
class ModelGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // Used to measure the gap, while title() is what gets drawn. The two must change together, as
    // GroupBoxMirror::SyncContent does, or the gap no longer fits the text.
    QString Shown;  // the title without its accelerator mark

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        const QFontMetrics M(font());
        const int Top = M.height() / 2;
        // A caption 40 pixels wide gives a gap of 44: the top line stops at x 6 and goes on at 52,
        // and the text is drawn from x 10 to 50 between them.
        const int Gap = Shown.isEmpty() ? 0 : M.horizontalAdvance(Shown) + 4;
        // An etched frame: a dark line with a light one beside it, open behind the caption.
        const QRectF Dark = QRectF(rect()).adjusted(0.5, Top + 0.5, -1.5, -1.5);
        // The half pixels put the one-pixel pen on pixel centres, and the 1.5 on the right and
        // bottom leaves room for this shifted copy: in a widget 100 wide the dark frame ends at
        // 98.5 and the light one at 99.5.
        const QRectF Light = Dark.translated(1, 1);
        // Light is drawn first so that the dark line lies on top where the two cross.
        for (const auto& [R, Role] : {std::pair{Light, QPalette::Light}, std::pair{Dark, QPalette::Mid}}) {
            P.setPen(palette().color(Role));
            P.drawLine(QPointF(R.left(), R.top()), QPointF(6, R.top()));
            P.drawLine(QPointF(8 + Gap, R.top()), R.topRight());
            P.drawLine(R.topRight(), R.bottomRight());
            P.drawLine(R.bottomRight(), R.bottomLeft());
            P.drawLine(R.bottomLeft(), R.topLeft());
        }
        if (Shown.isEmpty()) return;
        style()->drawItemText(&P, QRect(10, 0, Gap, M.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title(), QPalette::WindowText);
    }
};

namespace {

// The platform's focus mark where Qt draws none: around a list's first row while no item can carry
// it, around a memo's text, on an editable combo's button.
void DrawFocusMark(QWidget* On, const QWidget* For, const QRect& R, const QColor& Background) {
    // On is the widget being painted, often a viewport, and For is the one whose focus and style
    // count. A painter may only be opened on a widget inside its paint event, so this is called
    // from paintEvent alone.
    QPainter P(On);
    QStyleOptionFocusRect Opt;
    Opt.initFrom(For);
    Opt.rect = R;
    // Some styles draw the focus rectangle only when the keyboard-focus flag is set, so it is
    // added here regardless of how the focus came.
    Opt.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    Opt.backgroundColor = Background;
    For->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Opt, &P, For);
}

class ModelPlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QPlainTextEdit::paintEvent(Event);
        if (hasFocus())
            DrawFocusMark(viewport(), this, viewport()->rect(), viewport()->palette().color(QPalette::Base));
    }
    void focusInEvent(QFocusEvent* Event) override {
        QPlainTextEdit::focusInEvent(Event);
        // The mark runs around the whole viewport, so all of it is repainted; updating the caret's
        // area alone would leave the mark missing here or left behind in focusOutEvent.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* Event) override {
        QPlainTextEdit::focusOutEvent(Event);
        viewport()->update();
    }
};

class ModelComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // The edit of an editable combo may lie under other controls (the resolution fields cover the
    // preset combo's); the button, which shows, carries the mark too.
    void paintEvent(QPaintEvent* Event) override {
        QComboBox::paintEvent(Event);
        // An uneditable combo gets its focus mark from Qt.
        if (!isEditable() || !hasFocus()) return;
        QStyleOptionComboBox Opt;
        initStyleOption(&Opt);
        const QRect Button =
            style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxArrow, this);
        DrawFocusMark(this, this, Button.adjusted(2, 3, -2, -3), palette().color(QPalette::Button));
    }
};

}  // namespace

class ModelListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QListWidget::paintEvent(Event);
        if (!hasFocus() || currentItem()) return;  // the current item carries the mark
        // With items present the mark has the height of a real row; an empty list has none to
        // measure and takes the font's height plus two pixels.
        const int RowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
        DrawFocusMark(viewport(), this, QRect(0, 0, viewport()->width(), RowHeight),
                      viewport()->palette().color(QPalette::Base));
    }

public:
    // Where the item's check box is drawn.
    QRect CheckRect(int Row) const {
        // Repeats the layout Qt uses when drawing the item, so that clicks are tested against the
        // place where the box appears. Row must be an existing row; the result is in viewport
        // coordinates, like visualRect.
        QStyleOptionViewItem Opt;
        initViewItemOption(&Opt);
        const QModelIndex Index = model()->index(Row, 0);
        Opt.rect = visualRect(Index);
        Opt.index = Index;
        // The style reserves a place for the box only when this feature is set.
        Opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Opt, this);
    }
};

class ModelImage : public QWidget {
public:
    using QWidget::QWidget;
    std::string Name;  // of the picture drawn
    QPixmap Picture;
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (Picture.isNull()) return;
        QPainter P(this);
        P.setRenderHint(QPainter::SmoothPixmapTransform);
        if (Stretch)
            P.drawPixmap(rect(), Picture);
        else
            P.drawPixmap(0, 0, Picture);
    }
};

// Helpers ----------------------------------------------------------------------------------------

QColor QtColor(vcl::TColor Color, const QPalette& Palette) {
    // A negative index means a plain colour, whose lowest byte is red: 0x0000FF is red and
    // 0xFF0000 is blue. A system colour is looked up in the given palette, so it follows the
    // theme; those other than the window and window-text colours fall back to the palette's window
    // colour.
    const int System = vcl::SystemColorIndex(Color);
    if (System < 0) return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    if (System == vcl::SystemColorIndex(vcl::clWindow)) return Palette.color(QPalette::Base);
    if (System == vcl::SystemColorIndex(vcl::clWindowText)) return Palette.color(QPalette::Text);
    return Palette.color(QPalette::Window);
}

namespace {

// Qt's keys that have a virtual-key code of their own besides letters, digits and function keys.
struct KeyCode {
    int QtKey;
    unsigned Vk;
};
// Keys absent from this table, the letters, the digits and the function keys make no shortcut,
// because ShortCutOf returns 0 for them.
constexpr KeyCode KeyCodes[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Return, vcl::VK_RETURN},
    {Qt::Key_Enter, vcl::VK_RETURN}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, vcl::VK_SPACE},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},     {Qt::Key_Insert, vcl::VK_INSERT},
    {Qt::Key_Delete, vcl::VK_DELETE},
};

}  // namespace

// Joins the virtual-key code and the modifier flags in one number. Letters and digits have the
// same value in Qt and as virtual keys, so they need no table; Ctrl+F3 becomes VK_F1 + 2 with
// scCtrl added.
vcl::TShortCut ShortCutOf(int QtKey, Qt::KeyboardModifiers Modifiers) {
    unsigned Vk = 0;
    if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
        Vk = static_cast<unsigned>(QtKey);
    else if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
        Vk = vcl::VK_F1 + static_cast<unsigned>(QtKey - Qt::Key_F1);
    else
        for (const KeyCode& K : KeyCodes)
            if (K.QtKey == QtKey) Vk = K.Vk;
    // Leaves before the flags are added, so that pressing Shift alone does not give a shortcut
    // made of nothing but a modifier.
    if (!Vk) return 0;
    if (Modifiers & Qt::ShiftModifier) Vk |= vcl::scShift;
    if (Modifiers & Qt::ControlModifier) Vk |= vcl::scCtrl;
    if (Modifiers & Qt::AltModifier) Vk |= vcl::scAlt;
    return Vk;
}

// A key whose text comes out empty is not shown in the menu; see MenuItemMirror::Sync.
QString ShortCutText(vcl::TShortCut Key) {
    return ToQt(vcl::ShortCutToText(Key));
}

// ControlMirror ----------------------------------------------------------------------------------

ControlMirror::ControlMirror(FormView& View, vcl::TControl& Control, QWidget* Widget)
    : Mirror(View, Control), Control(Control), FWidget(Widget) {
    // In this body View and Control are the parameters, which hide the members of the same names.
    FWidget->setObjectName(QString::fromStdString(Control.Name));
    // Without tracking, Qt reports moves only while a button is down, and the model's
    // UserMouseMove would miss plain hovering.
    FWidget->setMouseTracking(true);
    FWidget->setAutoFillBackground(false);
    View.Watch(FWidget, this);
    // Remembered so that SyncCommon can tell when the model has moved the control to another
    // parent.
    FParent = Control.Parent();
}

// Position, visibility, font and colours are applied even to a hidden control, as its becoming
// visible is itself one of these changes. The content of a control that is not showing is put off,
// and Sync must run again once it shows.
void ControlMirror::Sync() {
    SyncCommon();
    const bool Showing = Control.Showing();
    // Every control is filled once; after that a hidden one waits until it shows.
    if (Showing || !FFilled) {
        SyncContent();
        FFilled = true;
    }
    // Marks only the direct children. Each of them finds in its own Sync that it has just begun to
    // show and marks its children in turn, so the refresh goes down the tree level by level.
    if (Showing && !FWasShowing) {
        // Children that went stale while this was hidden show again now.
        if (auto* W = dynamic_cast<vcl::TWinControl*>(&Control))
            for (vcl::TControl* C : W->Controls())
                if (Mirror* M = View.MirrorOf(C)) View.MarkDirty(M);
    }
    FWasShowing = Showing;
}

void ControlMirror::SyncCommon() {
    if (Control.Parent() != FParent) {
        FParent = Control.Parent();
        Mirror* P = View.MirrorOf(FParent);
        if (P && P->Container()) FWidget->setParent(P->Container());
        // QWidget::setParent hides the widget, so its visibility has to be set again. A control
        // without a parent stays hidden, since the widget would otherwise become a window of its
        // own.
        FWidget->setVisible(FParent && Control.Visible());
    }
    if (PlacedByModel()) {
        // Equal values mean that the two disagree: isHidden() false with Visible() false is a
        // widget still to be hidden. isHidden() tells only of the widget's own flag; isVisible()
        // would also be false under a hidden parent and cause needless calls.
        if (FWidget->isHidden() == Control.Visible()) FWidget->setVisible(Control.Visible());
        const vcl::TRect& B = Control.BoundsRect();
        const QRect R(B.Left, B.Top, B.Width, B.Height);
        if (FWidget->geometry() != R) FWidget->setGeometry(R);
    }
    // Qt disables the children of a disabled widget itself, as the model's EffectivelyEnabled.
    if (FWidget->testAttribute(Qt::WA_ForceDisabled) == Control.Enabled())
        FWidget->setEnabled(Control.Enabled());
    const QString Tip = Control.ShowHint() ? ToQtLines(vcl::GetShortHint(Control.Hint())) : QString();
    if (FWidget->toolTip() != Tip) FWidget->setToolTip(Tip);

    const vcl::TFont& F = Control.Font();
    // A default font sets nothing, so the widget goes on inheriting the window's font and follows
    // its changes.
    if (!(F == vcl::TFont())) {
        const QFont Q = QtFont(F);
        if (FWidget->font() != Q) FWidget->setFont(Q);
    } else if (FWidget->testAttribute(Qt::WA_SetFont)) {
        FWidget->setFont(QFont());  // back to the window's
    }
    // Works on a copy and sets it back once at the end, so that several changed roles cost a
    // single palette change.
    QPalette Pal = FWidget->palette();
    bool PaletteChanged = false;
    if (F.Color != vcl::clWindowText) {
        const QColor C = QtColor(F.Color, Pal);
        for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (Pal.color(QPalette::Active, Role) != C) {
                // setColor without a group writes the role for all groups, so comparing the active
                // group above is enough to know whether it was applied.
                Pal.setColor(Role, C);
                PaletteChanged = true;
            }
    }
    if (TakesColor()) {
        const QColor C =
            QtColor(Control.Color(), FWidget->parentWidget() ? FWidget->parentWidget()->palette() : Pal);
        if (Pal.color(QPalette::Active, QPalette::Base) != C) {
            Pal.setColor(QPalette::Base, C);
            PaletteChanged = true;
        }
    }
    if (PaletteChanged) FWidget->setPalette(Pal);
}

// A point of a watched widget (the control's own or a part of it, such as a list's viewport) in
// the control's coordinates.
QPoint ControlMirror::ToControl(QObject* Watched, QPoint P) const {
    auto* From = qobject_cast<QWidget*>(Watched);
    // A list's viewport inside a one-pixel frame turns its point (10, 5) into (11, 6) of the list.
    // A point of the widget itself, or of something that is not inside it, is returned unchanged.
    return From && From != FWidget && FWidget->isAncestorOf(From) ? From->mapTo(FWidget, P) : P;
}

// Used when the menu is opened by key and the kind has no better place: just inside the top left
// corner.
QPoint ControlMirror::KeyboardMenuPos() const {
    return FWidget->mapToGlobal(QPoint(4, 4));
}

// Handles an event of the control's widget or of a watched part of it, such as a viewport or an
// edit. True means the event is taken; with false it goes on to Qt's own handling, even where the
// model has already been told.
bool ControlMirror::Event(QObject* Watched, QEvent* E) {
    auto* Win = dynamic_cast<vcl::TWinControl*>(&Control);
    switch (E->type()) {
        case QEvent::MouseMove: {
            auto* M = static_cast<QMouseEvent*>(E);
            const QPoint P = ToControl(Watched, M->position().toPoint());
            const vcl::TShiftState S = ShiftOf(M->modifiers(), M->buttons());
            // The model hears of the move first; the kind's own handling, such as a splitter's
            // drag, follows.
            View.User([&] { Control.UserMouseMove(P.x(), P.y(), S); });
            return MouseEvent(Watched, M);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* M = static_cast<QMouseEvent*>(E);
            // The kind decides first. If it takes the event, the general click and double click
            // below are skipped, so the model does not hear of the same press twice.
            if (MouseEvent(Watched, M)) return true;
            if (M->button() != Qt::LeftButton) return false;
            if (E->type() == QEvent::MouseButtonDblClick) {
                View.User([&] { Control.UserDblClick(); });
            } else if (E->type() == QEvent::MouseButtonRelease && ClickOnRelease()) {
                // The widget keeps receiving the mouse while the button is held, so the release
                // may lie outside; like a button, the control is then not clicked.
                if (FWidget->rect().contains(ToControl(Watched, M->position().toPoint())))
                    View.User([&] { Control.UserClick(); });
            }
            return false;
        }
        case QEvent::FocusIn:
            // Only windowed controls can hold the focus in the model. Qt has already moved it
            // here, and the event is left to the widget so that it can show the caret or its mark.
            if (Win && FromUser()) View.User([&] { Win->UserFocus(); });
            return false;
        case QEvent::ContextMenu:
            if (vcl::TPopupMenu* Menu = Control.PopupMenu()) {
                auto* C = static_cast<QContextMenuEvent*>(E);
                // The platform places a menu opened by the menu key at the mouse, wherever that is.
                View.ShowPopup(
                    *Menu, C->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPos() : C->globalPos());
                return true;
            }
            // Left untaken when the control has no menu of its own.
            return false;
        case QEvent::KeyPress: {
            auto* K = static_cast<QKeyEvent*>(E);
            // A control without a window of its own has no part in the model's key dispatch.
            if (!Win) return KeyPressed(K);
            // The order is menus and the model's key-down first, then the context-menu key, then
            // the typed character. A key taken at one step does not reach the later ones, so a
            // shortcut does not also type its letter.
            if (View.DispatchKeyDown(*Win, K->key(), K->modifiers())) return true;
            // Qt turns the menu key into a context-menu event of its own; Shift+F10 it leaves as a key.
            if (vcl::IsContextMenuKey(ShortCutOf(K->key(), K->modifiers())) && Win->Focused() &&
                Control.PopupMenu()) {
                View.ShowPopup(*Control.PopupMenu(), KeyboardMenuPos());
                return true;
            }
            return KeyPressed(K);
        }
        case QEvent::KeyRelease:
            return KeyReleased(static_cast<QKeyEvent*>(E));
        default:
            return false;
    }
}

// Panels, group boxes, pages ---------------------------------------------------------------------

PanelMirror::PanelMirror(FormView& View, vcl::TPanel& Panel, QWidget* Parent)
    : ControlMirror(View, Panel, new ModelPanel(Parent)) {}

void PanelMirror::SyncContent() {
    // Like the widget below, the cast holds because the constructor accepts nothing but a TPanel.
    auto& Panel = static_cast<vcl::TPanel&>(Control);
    auto* F = static_cast<ModelPanel*>(FWidget);
    // A panel hides what lies under it (the resolution fields cover the preset combo's edit).
    QPalette Pal = F->palette();
    // The parent's palette serves here as in SyncCommon: the panel's own Window role is the one
    // being replaced, so a system colour looked up there would find the last result.
    const QColor Back = QtColor(Panel.Color(), F->parentWidget() ? F->parentWidget()->palette() : Pal);
    if (Pal.color(QPalette::Active, QPalette::Window) != Back) {
        Pal.setColor(QPalette::Window, Back);
        F->setPalette(Pal);
    }
    // The ControlMirror constructor turned the filling off, which suits controls that let the
    // parent show through.
    if (!F->autoFillBackground()) F->setAutoFillBackground(true);
    switch (Panel.BevelOuter) {
        case vcl::TPanel::TBevel::bvNone:
            F->setFrameStyle(QFrame::NoFrame);
            break;
        case vcl::TPanel::TBevel::bvRaised:
            F->setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
        case vcl::TPanel::TBevel::bvLowered:
            F->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
    }
    const QString Caption = ToQt(Panel.Caption());
    if (F->Caption != Caption) {
        F->Caption = Caption;
        F->update();
    }
}

GroupBoxMirror::GroupBoxMirror(FormView& View, vcl::TGroupBox& Group, QWidget* Parent)
    : ControlMirror(View, Group, new ModelGroupBox(Parent)) {}

void GroupBoxMirror::SyncContent() {
    auto* G = static_cast<ModelGroupBox*>(FWidget);
    const QString Title = ToQt(Control.Caption());
    // Both texts start empty, so returning here for an empty caption leaves Shown right too.
    if (G->title() == Title) return;
    G->Shown = ToQt(vcl::StripHotKey(Control.Caption()));
    G->setTitle(Title);
}

PageControlMirror::PageControlMirror(FormView& View, vcl::TPageControl& Pages, QWidget* Parent)
    : ControlMirror(View, Pages, new QTabWidget(Parent)), Pages(Pages) {
    QTabWidget* T = Tabs();
    T->setDocumentMode(false);
    T->setUsesScrollButtons(true);
    // Clicks and keys on the tabs arrive at the tab bar, a child of the tab widget, so it is
    // watched as well.
    View.Watch(T->tabBar(), this);
    // Qt has already turned the page when this fires. If the model stays on another page,
    // SyncContent turns it back. Qt also emits the signal when the first tab is added, which is no
    // choice of the user.
    QObject::connect(T, &QTabWidget::currentChanged, T, [this](int Index) {
        if (!FromUser() || Index < 0) return;
        this->View.User([&] { this->Pages.UserSelectPage(Index); });
    });
}

QTabWidget* PageControlMirror::Tabs() const {
    return static_cast<QTabWidget*>(FWidget);
}

void PageControlMirror::SyncContent() {
    QTabWidget* T = Tabs();
    // The sheets add their tabs after this widget exists, so until they have, the active index can
    // lie past the last tab; it is then left for a later sync.
    if (T->currentIndex() != Pages.ActivePageIndex() && Pages.ActivePageIndex() < T->count())
        T->setCurrentIndex(Pages.ActivePageIndex());
}

// The page is created without a parent, and addTab gives it to the tab widget. The page control's
// mirror must therefore exist before those of its sheets.
SheetMirror::SheetMirror(FormView& View, vcl::TTabSheet& Sheet, QTabWidget* Tabs)
    : ControlMirror(View, Sheet, new QWidget()), FTabs(Tabs) {
    // A page is of the button-face colour, as the panels and the description memo on it are; the
    // style's own, lighter pane would show them as grey boxes.
    FWidget->setAutoFillBackground(true);
    FTabs->addTab(FWidget, ToQt(vcl::StripHotKey(Sheet.Caption())));
}

void SheetMirror::SyncContent() {
    const int I = FTabs->indexOf(FWidget);
    // The page is not among the tabs, so there is no tab to label.
    if (I < 0) return;
    const QString Caption = ToQt(Control.Caption());
    if (FTabs->tabText(I) != Caption) FTabs->setTabText(I, Caption);
}

// Buttons and labels -----------------------------------------------------------------------------

CheckMirror::CheckMirror(FormView& View, vcl::TCustomCheck& Check, QWidget* Parent)
    : ControlMirror(View, Check,
                    dynamic_cast<vcl::TCheckBox*>(&Check)
                        ? static_cast<QWidget*>(new ModelCheckBox(Parent))
                        : static_cast<QWidget*>(new ModelRadioButton(Parent))) {
    QAbstractButton* B = Button();
    // Qt would otherwise uncheck the other radio buttons of the parent by itself, ahead of the
    // model.
    B->setAutoExclusive(false);  // the model unchecks the siblings of the same parent
    // clicked() comes from the mouse, the accelerator and Qt's own key handling, but not from
    // setChecked, so the sync below cannot loop back into the model.
    QObject::connect(B, &QAbstractButton::clicked, B, [this] {
        if (FromUser()) this->View.User([&] { Control.UserClick(); });
    });
}

QAbstractButton* CheckMirror::Button() const {
    return static_cast<QAbstractButton*>(FWidget);
}
bool CheckMirror::IsCheckBox() const {
    return dynamic_cast<vcl::TCheckBox*>(&Control) != nullptr;
}

void CheckMirror::SyncContent() {
    QAbstractButton* B = Button();
    const QString Caption = ToQt(Control.Caption());
    if (B->text() != Caption) B->setText(Caption);
    const bool Checked = static_cast<vcl::TCustomCheck&>(Control).Checked();
    // The only place where the mark changes: after a click that the model does not act on, the
    // button stays as it was.
    if (B->isChecked() != Checked) B->setChecked(Checked);
}

// Passes a typed character to the model. For a check box the space is kept from Qt, which would
// turn it into clicked() and so a second toggle; a radio button's space goes on to Qt, and its
// click comes back through clicked().
bool CheckMirror::KeyPressed(QKeyEvent* E) {
    char Ch;
    if (!ModelChar(E, Ch)) return false;
    auto& Win = static_cast<vcl::TWinControl&>(Control);
    // A check box's own reaction to the space key belongs to the model's key press.
    if (Ch == ' ' && IsCheckBox()) {
        // A held key repeats; only its first press counts, or the mark would flicker between its
        // states. The repeats are still taken.
        if (!E->isAutoRepeat()) View.User([&] { Win.UserKeyPress(' '); });
        return true;
    }
    View.User([&] { Win.UserKeyPress(Ch); });
    return false;
}

// Qt clicks a button when the space is released, so the release is taken as well as the press.
bool CheckMirror::KeyReleased(QKeyEvent* E) {
    return E->key() == Qt::Key_Space && IsCheckBox();
}

ButtonMirror::ButtonMirror(FormView& View, vcl::TButton& Button, QWidget* Parent)
    : ControlMirror(View, Button, new QPushButton(Parent)) {
    auto* B = static_cast<QPushButton*>(FWidget);
    // With autoDefault on, Qt would click a focused button on Enter by itself, beside the model's
    // own handling of keys.
    B->setAutoDefault(false);
    QObject::connect(B, &QPushButton::clicked, B, [this] {
        if (FromUser()) this->View.User([&] { Control.UserClick(); });
    });
}

void ButtonMirror::SyncContent() {
    auto* B = static_cast<QPushButton*>(FWidget);
    const QString Caption = ToQt(Control.Caption());
    if (B->text() != Caption) B->setText(Caption);
}

LabelMirror::LabelMirror(FormView& View, vcl::TLabel& Label, QWidget* Parent)
    : ControlMirror(View, Label, new QLabel(Parent)) {
    auto* L = static_cast<QLabel*>(FWidget);
    // Plain text, so that a caption holding "<b>" is shown as written and not read as markup.
    L->setTextFormat(Qt::PlainText);
    L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LabelMirror::SyncContent() {
    auto* L = static_cast<QLabel*>(FWidget);
    // Without a buddy Qt shows "&" as it is; the accelerator mark has nowhere to go.
    const QString Text = ToQt(vcl::StripHotKey(Control.Caption())).replace("\r\n", "\n");
    if (L->text() != Text) L->setText(Text);
}

// Edits ------------------------------------------------------------------------------------------

EditMirror::EditMirror(FormView& View, vcl::TEdit& Edit, QWidget* Parent)
    : ControlMirror(View, Edit, new QLineEdit(Parent)), FEdit(Edit) {
    QLineEdit* L = Line();
    // textEdited reports typing, pasting and the like but not setText, so SyncContent's writing
    // does not come back as input.
    QObject::connect(L, &QLineEdit::textEdited, L, [this](const QString& Text) {
        if (FromUser()) this->View.User([&] { FEdit.UserSetText(FromQt(Text)); });
    });
}

QLineEdit* EditMirror::Line() const {
    return static_cast<QLineEdit*>(FWidget);
}

void EditMirror::SyncContent() {
    // The limit is set before the text because QLineEdit cuts what setText gives it to maxLength:
    // with MaxLength 5 and a text of 8 characters set by code, the limit is raised to 8 first.
    // With no MaxLength, Qt's default of 32767 holds.
    QLineEdit* L = Line();
    L->setReadOnly(FEdit.ReadOnly);
    const bool Framed = FEdit.BorderStyle != vcl::TBorderStyle::bsNone;
    if (L->hasFrame() != Framed) L->setFrame(Framed);
    const QString Text = ToQt(FEdit.Text());
    // The limit binds typing only; text set by code can be longer, and Qt would cut it.
    const int Limit = FEdit.MaxLength > 0 ? std::max(FEdit.MaxLength, static_cast<int>(Text.size())) : 32767;
    if (L->maxLength() != Limit) L->setMaxLength(Limit);
    if (L->text() != Text) {
        const int Cursor = L->cursorPosition();
        const bool Typing = L->hasFocus();
        L->setText(Text);
        // A handler that rewrites what the user types should not throw the caret to the end.
        if (Typing) L->setCursorPosition(std::min(Cursor, static_cast<int>(Text.size())));
    }
}

MemoMirror::MemoMirror(FormView& View, vcl::TCustomMemo& Memo, QWidget* Parent)
    : ControlMirror(View, Memo, new ModelPlainTextEdit(Parent)), FMemo(Memo) {
    QPlainTextEdit* T = Text();
    // The style's own frame is kept so that a memo can get it back after being shown without a
    // border.
    FFramed = T->frameStyle();
    // Mouse events of a scrolling text widget arrive at its viewport.
    View.Watch(T->viewport(), this);
    T->viewport()->setMouseTracking(true);
    QObject::connect(T, &QPlainTextEdit::textChanged, T, [this] {
        // textChanged, unlike a line edit's textEdited, also fires when setPlainText fills the
        // memo.
        if (!FromUser()) return;
        const std::string NewText = FromQtLines(Text()->toPlainText());
        // Noted before the model is told. If the model keeps the text, the next sync finds it
        // equal and leaves the widget alone; setPlainText would send the caret to the start and
        // drop the undo history. A text changed by a handler differs and is written back.
        FShownText = NewText;
        this->View.User([&] { FMemo.UserSetText(NewText); });
    });
}

QPlainTextEdit* MemoMirror::Text() const {
    return static_cast<QPlainTextEdit*>(FWidget);
}

void MemoMirror::SyncContent() {
    QPlainTextEdit* T = Text();
    T->setReadOnly(FMemo.ReadOnly);
    const int Frame = FMemo.BorderStyle == vcl::TBorderStyle::bsNone ? QFrame::NoFrame : FFramed;
    if (T->frameStyle() != Frame) T->setFrameStyle(Frame);
    T->setLineWrapMode(FMemo.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const auto S = FMemo.ScrollBars;
    using vcl::TScrollStyle;
    const bool H = S == TScrollStyle::ssHorizontal || S == TScrollStyle::ssBoth;
    const bool V = S == TScrollStyle::ssVertical || S == TScrollStyle::ssBoth;
    // A chosen bar is shown even when everything fits, and one not chosen stays away even when the
    // text runs over.
    T->setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    T->setVerticalScrollBarPolicy(V ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // FHasShown makes the first sync write the text even when it is empty, as FShownText starts
    // empty too.
    if (!FHasShown || FShownText != FMemo.Text()) {
        FShownText = FMemo.Text();
        FHasShown = true;
        T->setPlainText(ToQtLines(FShownText));
    }
}

// Lists ------------------------------------------------------------------------------------------

ListMirror::ListMirror(FormView& View, vcl::TCustomListBox& List, QWidget* Parent)
    : ControlMirror(View, List, new ModelListWidget(Parent)),
      FList(List),
      FCheckList(dynamic_cast<vcl::TCheckListBox*>(&List)) {
    // this-> is needed because the parameter List hides the method; inside the lambda below,
    // this->View likewise names the member and not the parameter.
    ModelListWidget* L = this->List();
    L->setSelectionMode(QAbstractItemView::SingleSelection);
    L->setUniformItemSizes(true);
    L->setEditTriggers(QAbstractItemView::NoEditTriggers);
    L->viewport()->setMouseTracking(true);
    View.Watch(L->viewport(), this);
    // Mouse selection is taken on the press (see MouseEvent); this sees the keyboard's.
    QObject::connect(L, &QListWidget::currentRowChanged, L, [this](int Row) {
        // Rows set by SyncContent also raise this signal; it stores FShownIndex before moving the
        // row, so they match the last test.
        if (!FromUser() || Row < 0 || Row == FShownIndex) return;
        // Qt makes the first item current, unselected, when the focus arrives by keyboard; that
        // selects nothing.
        if (!this->List()->item(Row)->isSelected()) return;
        this->View.User([&] { FList.UserSelect(Row); });
    });
}

ModelListWidget* ListMirror::List() const {
    return static_cast<ModelListWidget*>(FWidget);
}

// Brings items, check marks and selection in line, in that order, since marks and selection need
// the rows to exist. FShownItems holds what was last put in: a single differing text or count
// rebuilds the whole list, and an equal one leaves its scroll position alone.
void ListMirror::SyncContent() {
    ModelListWidget* L = List();
    const vcl::TStrings& Items = FList.Items();
    const int N = Items.Count();
    bool Same = static_cast<int>(FShownItems.size()) == N;
    for (int I = 0; Same && I < N; ++I) Same = FShownItems[static_cast<std::size_t>(I)] == Items[I];
    if (!Same) {
        FShownItems.clear();
        FShownItems.reserve(static_cast<std::size_t>(N));
        QStringList Texts;
        Texts.reserve(N);
        for (int I = 0; I < N; ++I) {
            FShownItems.push_back(Items[I]);
            Texts << ToQt(Items[I]);
        }
        L->clear();
        L->addItems(Texts);
        FShownChecks.assign(static_cast<std::size_t>(N), 2);  // neither: every mark is set below
        // Neither a valid index nor -1 for no selection, so the selection below is set again after
        // a refill.
        FShownIndex = -2;
    }
    if (FCheckList) {
        for (int I = 0; I < N; ++I) {
            const char Mark = FCheckList->Checked(I) ? 1 : 0;
            if (FShownChecks[static_cast<std::size_t>(I)] == Mark) continue;
            FShownChecks[static_cast<std::size_t>(I)] = Mark;
            L->item(I)->setCheckState(Mark ? Qt::Checked : Qt::Unchecked);
        }
    }
    const int Index = FList.ItemIndex();
    // FShownIndex alone would miss a row moved by Qt and not taken by the model: with the model at
    // 2 and Qt at 3 it still says 2, and comparing currentRow() brings the list back.
    if (Index != FShownIndex || L->currentRow() != Index) {
        FShownIndex = Index;
        // An index outside the items clears the selection and the current row instead of reaching
        // item().
        if (Index >= 0 && Index < N) {
            L->setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
            L->scrollToItem(L->item(Index));
        } else {
            L->clearSelection();
            L->setCurrentRow(-1);
        }
    }
}

QPoint ListMirror::KeyboardMenuPos() const {
    ModelListWidget* L = List();
    // Opens the menu at the lower edge of the current row, 8 pixels in, or near the viewport's
    // corner when no row is current or its rectangle is empty.
    const QRect R = L->currentRow() >= 0 ? L->visualItemRect(L->currentItem()) : QRect();
    const QPoint At = R.isValid() ? QPoint(R.left() + 8, R.bottom()) : QPoint(4, 4);
    return L->viewport()->mapToGlobal(At);
}

bool ListMirror::KeyPressed(QKeyEvent* E) {
    char Ch;
    if (!ModelChar(E, Ch)) return false;
    View.User([&] { FList.UserKeyPress(Ch); });
    // The check list toggles its selected item on the space key itself (in the model).
    return Ch == ' ' && FCheckList;
}

bool ListMirror::MouseEvent(QObject* Watched, QMouseEvent* E) {
    ModelListWidget* L = List();
    // Moves carry no button and so leave here, as do events on the frame around the viewport.
    if (Watched != L->viewport() || E->button() != Qt::LeftButton) return false;
    const QPoint P = E->position().toPoint();
    const QModelIndex Index = L->indexAt(P);
    const int Row = Index.isValid() ? Index.row() : -1;
    // CheckRect is asked only for a real row; two pixels are added on each side to make the small
    // box easier to hit.
    const bool OnBox = FCheckList && Row >= 0 && L->CheckRect(Row).adjusted(-2, -2, 2, 2).contains(P);
    switch (E->type()) {
        case QEvent::MouseButtonPress:
            // The taken press never reaches the list, so Qt would not move the focus to it.
            // Setting it first also lets the model learn of the focus before the selection.
            if (!L->hasFocus()) L->setFocus(Qt::MouseFocusReason);
            // A press below the last row gives the focus but leaves the selection as it is.
            if (Row < 0) return true;
            if (OnBox)
                View.User([&] { FCheckList->UserClickCheckBox(Row); });
            else
                View.User([&] { FList.UserSelect(Row); });
            return true;
        case QEvent::MouseButtonDblClick:
            // The second press of a fast pair comes as a double click, not as a press; on the box
            // it must count as another click, so that two quick clicks toggle twice.
            if (OnBox)
                View.User([&] { FCheckList->UserClickCheckBox(Row); });
            else if (Row >= 0)
                View.User([&] { FList.UserDblClick(); });
            return true;
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
    }
}

ComboMirror::ComboMirror(FormView& View, vcl::TComboBox& Combo, QWidget* Parent)
    : ControlMirror(View, Combo, new ModelComboBox(Parent)), FCombo(Combo) {
    QComboBox* C = this->Combo();
    C->setEditable(FCombo.Style == vcl::TComboBoxStyle::csDropDown);
    // Keeps Qt from adding a typed text to its items on Enter; the items come from the model
    // alone.
    C->setInsertPolicy(QComboBox::NoInsert);
    // activated is emitted for the user's choice and not for setCurrentIndex, and also when the
    // current entry is picked again.
    QObject::connect(C, &QComboBox::activated, C, [this](int Index) {
        if (FromUser()) this->View.User([&] { FCombo.UserSelect(Index); });
    });
    if (QLineEdit* L = C->lineEdit()) {
        // In an editable combo the inner edit holds the focus and gets the keys, so its events are
        // led to this mirror too.
        View.Watch(L, this);
        QObject::connect(L, &QLineEdit::textEdited, L, [this](const QString& Text) {
            if (FromUser()) this->View.User([&] { FCombo.UserSetText(FromQt(Text)); });
        });
    }
}

bool ComboMirror::Event(QObject* Watched, QEvent* E) {
    // The edit takes the focus; the combo around it draws the mark.
    if (E->type() == QEvent::FocusIn || E->type() == QEvent::FocusOut) Combo()->update();
    // The repaint is extra; focus and keys of the edit still take the common path to the model.
    return ControlMirror::Event(Watched, E);
}

QComboBox* ComboMirror::Combo() const {
    return static_cast<QComboBox*>(FWidget);
}

// Refilling moves the current index, and setting the index puts that entry's text into the edit,
// so the order is items, index, text. With index -1 and the text "abc", the edit is emptied first
// and then gets "abc".
void ComboMirror::SyncContent() {
    QComboBox* C = Combo();
    const bool Editable = FCombo.Style == vcl::TComboBoxStyle::csDropDown;
    if (C->isEditable() != Editable) C->setEditable(Editable);
    C->setMaxVisibleItems(std::max(1, FCombo.DropDownCount));
    const vcl::TStrings& Items = FCombo.Items();
    bool Same = static_cast<int>(FShownItems.size()) == Items.Count();
    for (int I = 0; Same && I < Items.Count(); ++I)
        Same = FShownItems[static_cast<std::size_t>(I)] == Items[I];
    if (!Same) {
        FShownItems.clear();
        QStringList Texts;
        for (int I = 0; I < Items.Count(); ++I) {
            FShownItems.push_back(Items[I]);
            Texts << ToQt(Items[I]);
        }
        C->clear();
        C->addItems(Texts);
    }
    if (C->currentIndex() != FCombo.ItemIndex()) C->setCurrentIndex(FCombo.ItemIndex());
    if (QLineEdit* L = C->lineEdit()) {
        const QString Text = ToQt(FCombo.Text());
        if (L->text() != Text) L->setText(Text);
    }
}

// Splitter, picture, gauge -----------------------------------------------------------------------

SplitterMirror::SplitterMirror(FormView& View, vcl::TSplitter& Splitter, QWidget* Parent)
    : ControlMirror(View, Splitter, new QFrame(Parent)) {
    static_cast<QFrame*>(FWidget)->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

// Deleting the drag through its unique_ptr needs the complete type, which is known here.
SplitterMirror::~SplitterMirror() = default;

void SplitterMirror::SyncContent() {
    const vcl::TAlign A = Control.Align();
    const bool Vertical = A == vcl::TAlign::alTop || A == vcl::TAlign::alBottom;
    FWidget->setCursor(Vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

// A drag lives from a left press to the release. FStartPos is the mouse's place at the press,
// along the axis the drag itself reports.
bool SplitterMirror::MouseEvent(QObject*, QMouseEvent* E) {
    // The splitter moves along with the mouse, so a position inside it would hardly change; the
    // global one does not depend on where it is.
    const auto PosAlong = [E](bool Vertical) {
        return Vertical ? qRound(E->globalPosition().y()) : qRound(E->globalPosition().x());
    };
    switch (E->type()) {
        case QEvent::MouseButtonPress:
            if (E->button() != Qt::LeftButton) return false;
            FDrag = std::make_unique<vcl::TSplitterDrag>(static_cast<vcl::TSplitter&>(Control));
            // Nothing beside the splitter to resize: the press is taken, and the moves that follow
            // find no drag and pass on.
            if (!FDrag->Neighbour()) FDrag.reset();
            if (FDrag) FStartPos = PosAlong(FDrag->Vertical());
            return true;
        case QEvent::MouseMove: {
            if (!FDrag || !(E->buttons() & Qt::LeftButton)) return false;
            // The whole distance since the press, not a step: from 400, moves to 430 and 450 give
            // 30 and then 50, so rounding does not add up.
            const int Delta = PosAlong(FDrag->Vertical()) - FStartPos;
            vcl::TSplitterDrag* Drag = FDrag.get();
            View.User([&] { Drag->MoveTo(Delta); });
            return true;
        }
        case QEvent::MouseButtonRelease:
            FDrag.reset();
            return true;
        default:
            return false;
    }
}

ImageMirror::ImageMirror(FormView& View, vcl::TImage& Image, QWidget* Parent)
    : ControlMirror(View, Image, new ModelImage(Parent)), FImage(Image) {}

void ImageMirror::SyncContent() {
    auto* I = static_cast<ModelImage*>(FWidget);
    // An empty picture name falls back to the component's name. The reference stays bound to the
    // model's string; the widget keeps its own copy for the next comparison.
    const std::string& Name = FImage.Picture.empty() ? FImage.Name : FImage.Picture;
    if (I->Picture.isNull() || I->Name != Name || I->Stretch != FImage.Stretch) {
        I->Name = Name;
        I->Picture = DrawPicture(Name);
        I->Stretch = FImage.Stretch;
        I->update();
    }
}

GaugeMirror::GaugeMirror(FormView& View, vcl::TGauge& Gauge, QWidget* Parent)
    : ControlMirror(View, Gauge, new QProgressBar(Parent)), FGauge(Gauge) {
    static_cast<QProgressBar*>(FWidget)->setAlignment(Qt::AlignCenter);
}

void GaugeMirror::SyncContent() {
    auto* P = static_cast<QProgressBar*>(FWidget);
    // Qt shows a busy bar for an empty range; the class library shows an empty one.
    const int Max = std::max(FGauge.MaxValue(), FGauge.MinValue() + 1);
    // Set before the value, which QProgressBar ignores when it lies outside the range.
    if (P->minimum() != FGauge.MinValue() || P->maximum() != Max) P->setRange(FGauge.MinValue(), Max);
    if (P->value() != FGauge.Progress()) P->setValue(FGauge.Progress());
    P->setTextVisible(FGauge.ShowText);
    QPalette Pal = P->palette();
    const QColor C = QtColor(FGauge.ForeColor, Pal);
    if (Pal.color(QPalette::Active, QPalette::Highlight) != C) {
        // Highlight is the palette role that styles commonly take for the filled part of the bar.
        Pal.setColor(QPalette::Highlight, C);
        P->setPalette(Pal);
    }
}

// Menus and timers -------------------------------------------------------------------------------

MenuItemMirror::MenuItemMirror(FormView& View, vcl::TMenuItem& Item, QWidget* Into)
    : Mirror(View, Item), FItem(Item) {
    // One of the two casts gives null, so a submenu is added either to the bar or to the menu.
    auto* Bar = qobject_cast<QMenuBar*>(Into);
    auto* Menu = qobject_cast<QMenu*>(Into);
    // Whether the item is a submenu or a plain entry is settled here, once; its children must be
    // in the model before this runs.
    if (Item.Count() > 0) {
        FSubmenu = new QMenu(Into);
        FSubmenu->setObjectName(QString::fromStdString(Item.Name));
        FAction = FSubmenu->menuAction();
        if (Bar) Bar->addMenu(FSubmenu);
        if (Menu) Menu->addMenu(FSubmenu);
        // The class library clicks an item whose submenu opens.
        QObject::connect(FSubmenu, &QMenu::aboutToShow, FSubmenu, [this] {
            if (FromUser()) this->View.User([&] { FItem.UserClick(); });
        });
    } else {
        FAction = new QAction(Into);
        Into->addAction(FAction);  // QWidget::addAction puts it into the menu or the bar
        QObject::connect(FAction, &QAction::triggered, FAction, [this] {
            if (FromUser()) this->View.User([&] { FItem.UserClick(); });
        });
    }
    FAction->setObjectName(QString::fromStdString(Item.Name));
}

void MenuItemMirror::Sync() {
    const bool Separator = FItem.Caption() == "-";
    if (FAction->isSeparator() != Separator) FAction->setSeparator(Separator);
    QString Text = ToQt(FItem.Caption());
    // Shown beside the caption as the platform's menus show it; the model's shortcut dispatch
    // acts on the key (see FormView::DispatchShortCut).
    if (const QString Key = ShortCutText(FItem.ShortCut); !Key.isEmpty()) Text += "\t" + Key;
    if (FAction->text() != Text) FAction->setText(Text);
    if (FAction->isEnabled() != FItem.Enabled()) FAction->setEnabled(FItem.Enabled());
    if (FAction->isVisible() != FItem.Visible()) FAction->setVisible(FItem.Visible());
}

TimerMirror::TimerMirror(FormView& View, vcl::TTimer& Timer) : Mirror(View, Timer), FModel(Timer) {
    FTimer.setObjectName(QString::fromStdString(Timer.Name));
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
        if (FromUser()) this->View.User([&] { FModel.Tick(); });
    });
}

void TimerMirror::Sync() {
    const int Interval = static_cast<int>(FModel.Interval());
    // A QTimer with interval 0 fires on every turn of the event loop, whereas here an interval of
    // 0 means that the timer does not run.
    const bool Run = FModel.Enabled() && Interval > 0;
    if (FTimer.interval() != Interval) {
        FTimer.setInterval(Interval);
        if (FTimer.isActive()) FTimer.start();  // a new interval starts counting anew
    }
    // A timer already running is left alone, as start() begins the count again: a 1000 ms timer
    // restarted by a sync every 300 ms would never fire.
    if (Run && !FTimer.isActive())
        FTimer.start();
    else if (!Run && FTimer.isActive())
        FTimer.stop();
}

}  // namespace qtfront
