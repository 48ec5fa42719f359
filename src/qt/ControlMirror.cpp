// What every control's widget shares: placing it, showing, enabling, font, tooltip, colours, and
// the input common to all controls (mouse, focus, context menu, keys); the key and colour mapping.
#include "qt/Mirrors.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <string>

#include "qt/QtText.h"
#include "qt/Style.h"
#include "vcl/FrontEnd.h"

namespace qtfront {

namespace {

vcl::TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    vcl::TShiftState S = 0;
    if (Modifiers & Qt::ShiftModifier) S |= vcl::ssShift;
    if (Modifiers & Qt::AltModifier) S |= vcl::ssAlt;
    if (Modifiers & Qt::ControlModifier) S |= vcl::ssCtrl;
    if (Buttons & Qt::LeftButton) S |= vcl::ssLeft;
    return S;
}

}  // namespace

bool ModelChar(const QKeyEvent* Event, char& Ch) {
    if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString Text = Event->text();
    if (Text.size() != 1) return false;
    const std::string S = FromQt(Text);
    const bool Unmapped = S == "?" && Text != "?";  // not in the code page
    if (S.size() != 1 || Unmapped || static_cast<unsigned char>(S[0]) < 0x20 || S[0] == 0x7F) return false;
    Ch = S[0];
    return true;
}

void DrawFocusMark(QWidget* On, const QWidget* For, const QRect& R, const QColor& Background) {
    QPainter P(On);
    QStyleOptionFocusRect Opt;
    Opt.initFrom(For);
    Opt.rect = R;
    Opt.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    Opt.backgroundColor = Background;
    For->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Opt, &P, For);
}

QColor QtColor(vcl::TColor Color, const QPalette& Palette) {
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
constexpr KeyCode KeyCodes[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Return, vcl::VK_RETURN},
    {Qt::Key_Enter, vcl::VK_RETURN},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, vcl::VK_SPACE},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, vcl::VK_INSERT},
    {Qt::Key_Delete, vcl::VK_DELETE},
};

}  // namespace

vcl::TShortCut ShortCutOf(int QtKey, Qt::KeyboardModifiers Modifiers) {
    unsigned Vk = 0;
    if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
        Vk = static_cast<unsigned>(QtKey);
    else if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
        Vk = vcl::VK_F1 + static_cast<unsigned>(QtKey - Qt::Key_F1);
    else
        for (const KeyCode& K : KeyCodes)
            if (K.QtKey == QtKey) Vk = K.Vk;
    if (!Vk) return 0;
    if (Modifiers & Qt::ShiftModifier) Vk |= vcl::scShift;
    if (Modifiers & Qt::ControlModifier) Vk |= vcl::scCtrl;
    if (Modifiers & Qt::AltModifier) Vk |= vcl::scAlt;
    return Vk;
}

QString ShortCutText(vcl::TShortCut Key) {
    return ToQt(vcl::ShortCutToText(Key));
}

ControlMirror::ControlMirror(FormView& View, vcl::TControl& Control, QWidget* Widget)
    : Mirror(View, Control), Control(Control), FWidget(Widget), FParent(Control) {
    FWidget->setObjectName(QString::fromStdString(Control.Name));
    FWidget->setMouseTracking(true);
    FWidget->setAutoFillBackground(false);
    View.Watch(FWidget, this);
}

void ControlMirror::Sync() {
    SyncCommon();
    const auto Stale = [this](vcl::TControl& Child) { View.MarkDirty(View.MirrorOf(&Child)); };
    FContent.Run(Control, Stale, [this] { SyncContent(); });
}

void ControlMirror::SyncCommon() {
    FParent.Follow(Control, [this](vcl::TWinControl* Parent) {
        if (QWidget* Into = View.ContainerOf(Parent)) FWidget->setParent(Into);
        FWidget->setVisible(Parent && Control.Visible());
    });
    if (PlacedByModel()) {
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
    if (!(F == vcl::TFont())) {
        const QFont Q = QtFont(F);
        if (FWidget->font() != Q) FWidget->setFont(Q);
    } else if (FWidget->testAttribute(Qt::WA_SetFont)) {
        FWidget->setFont(QFont());  // back to the window's
    }
    QPalette Pal = FWidget->palette();
    bool PaletteChanged = false;
    if (F.Color != vcl::clWindowText) {
        const QColor C = QtColor(F.Color, Pal);
        for (auto Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (Pal.color(QPalette::Active, Role) != C) {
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
    return From && From != FWidget && FWidget->isAncestorOf(From) ? From->mapTo(FWidget, P) : P;
}

QPoint ControlMirror::KeyboardMenuPos() const {
    return FWidget->mapToGlobal(QPoint(4, 4));
}

bool ControlMirror::Event(QObject* Watched, QEvent* E) {
    auto* Win = dynamic_cast<vcl::TWinControl*>(&Control);
    switch (E->type()) {
        case QEvent::MouseMove: {
            auto* M = static_cast<QMouseEvent*>(E);
            const QPoint P = ToControl(Watched, M->position().toPoint());
            const vcl::TShiftState S = ShiftOf(M->modifiers(), M->buttons());
            View.User([&] { Control.UserMouseMove(P.x(), P.y(), S); });
            return MouseEvent(Watched, M);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* M = static_cast<QMouseEvent*>(E);
            if (MouseEvent(Watched, M)) return true;
            if (M->button() != Qt::LeftButton) return false;
            if (E->type() == QEvent::MouseButtonDblClick) {
                View.User([&] { Control.UserDblClick(); });
            } else if (E->type() == QEvent::MouseButtonRelease && ClickOnRelease()) {
                if (FWidget->rect().contains(ToControl(Watched, M->position().toPoint())))
                    View.User([&] { Control.UserClick(); });
            }
            return false;
        }
        case QEvent::FocusIn:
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
            return false;
        case QEvent::KeyPress: {
            auto* K = static_cast<QKeyEvent*>(E);
            if (!Win) return KeyPressed(K);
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

}  // namespace qtfront
