// What every control's window shares: making it, placing it, showing, enabling, font, tooltip,
// colours, and the input common to all controls (mouse moves, focus, popup menu, clicks).
#include <algorithm>

#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

const wchar_t* const OwnControlClass = L"QuorvelControl";

namespace {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

bool SameRect(const RECT& A, const RECT& B) {
    return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

vcl::TShiftState ShiftOf(WPARAM Keys) {
    vcl::TShiftState S = 0;
    if (Keys & MK_SHIFT) S |= vcl::ssShift;
    if (Keys & MK_CONTROL) S |= vcl::ssCtrl;
    if (Keys & MK_LBUTTON) S |= vcl::ssLeft;
    if (GetKeyState(VK_MENU) < 0) S |= vcl::ssAlt;
    return S;
}

}  // namespace

LRESULT CALLBACK OwnProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    ControlMirror* M;
    if (Msg == WM_NCCREATE) {
        M = static_cast<ControlMirror*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(M));
    } else {
        M = reinterpret_cast<ControlMirror*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    }
    if (!M) return DefWindowProcW(Window, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY) {
        M->View.UnregisterWindow(Window);
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        if (M->FHandle == Window) M->FHandle = nullptr;
        return DefWindowProcW(Window, Msg, WParam, LParam);
    }
    try {
        LRESULT Result = 0;
        if (!M->View.Detached() && M->View.ChildNotification(Msg, WParam, LParam, Result)) return Result;
        if (M->OnMessage(Window, Msg, WParam, LParam, Result)) return Result;
    } catch (...) {
        // No exception may cross the system's frames; the model's own reach its handler.
    }
    return DefWindowProcW(Window, Msg, WParam, LParam);
}

LRESULT CALLBACK SubclassProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                              DWORD_PTR Ref) {
    auto* M = reinterpret_cast<ControlMirror*>(Ref);
    if (Msg == WM_NCDESTROY) {
        RemoveWindowSubclass(Window, &SubclassProc, Id);
        M->View.UnregisterWindow(Window);
        if (M->FHandle == Window) M->FHandle = nullptr;
        return DefSubclassProc(Window, Msg, WParam, LParam);
    }
    try {
        LRESULT Result = 0;
        if (M->OnMessage(Window, Msg, WParam, LParam, Result)) return Result;
    } catch (...) {
    }
    return DefSubclassProc(Window, Msg, WParam, LParam);
}

void RegisterOwnClasses() {
    static const bool Registered = [] {
        WNDCLASSEXW C{};
        C.cbSize = sizeof C;
        C.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        C.lpfnWndProc = &OwnProc;
        C.hInstance = Instance();
        C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        C.lpszClassName = OwnControlClass;
        return RegisterClassExW(&C) != 0;
    }();
    static_cast<void>(Registered);
}

ControlMirror::ControlMirror(FormWindow& View, vcl::TControl& Control)
    : Mirror(View, Control), Control(Control), FParent(Control) {}

ControlMirror::~ControlMirror() {
    for (HWND W : FParts) {
        if (!IsWindow(W)) continue;
        RemoveWindowSubclass(W, &SubclassProc, 1);
        View.UnregisterWindow(W);
    }
    if (FHandle && IsWindow(FHandle)) {
        if (FOwn)
            SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        else
            RemoveWindowSubclass(FHandle, &SubclassProc, 1);
        View.UnregisterWindow(FHandle);
    }
}

// Every edge lies where the model's edge lies in the form, scaled: controls that touch in the model
// touch on the screen whatever the rounding, at any depth of the tree.
RECT ControlMirror::NativeRect() const {
    int X = 0, Y = 0;
    for (const vcl::TControl* P = Control.Parent(); P && P->Parent(); P = P->Parent()) {
        X += P->Left();
        Y += P->Top();
    }
    const vcl::TRect& B = Control.BoundsRect();
    const Scale& S = View.Scaling();
    RECT R{S.Px(X + B.Left) - S.Px(X), S.Px(Y + B.Top) - S.Px(Y), S.Px(X + B.Left + B.Width) - S.Px(X),
           S.Px(Y + B.Top + B.Height) - S.Px(Y)};
    R.bottom += ExtraHeight();
    return R;
}

void ControlMirror::Create(HWND Parent) {
    const RECT R = NativeRect();
    FHandle = MakeWindow(Parent, R);
    View.RegisterWindow(FHandle, this);
    FAppliedRect = R;
}

HWND ControlMirror::MakeOwn(HWND Parent, const RECT& R, DWORD Style, DWORD ExStyle) {
    FOwn = true;
    return CreateWindowExW(ExStyle, OwnControlClass, L"", WS_CHILD | WS_CLIPSIBLINGS | Style, R.left, R.top,
                           R.right - R.left, R.bottom - R.top, Parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(View.NewControlId())), Instance(),
                           this);
}

HWND ControlMirror::MakeNative(const wchar_t* Class, HWND Parent, const RECT& R, DWORD Style, DWORD ExStyle) {
    const HWND W = CreateWindowExW(ExStyle, Class, L"", WS_CHILD | WS_CLIPSIBLINGS | Style, R.left, R.top,
                                   R.right - R.left, R.bottom - R.top, Parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(View.NewControlId())),
                                   Instance(), nullptr);
    if (W) SetWindowSubclass(W, &SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    return W;
}

void ControlMirror::Adopt(HWND Part, bool Subclassed) {
    if (!Part || Part == FHandle) return;
    View.RegisterWindow(Part, this);
    if (!Subclassed) return;
    FParts.push_back(Part);
    SetWindowSubclass(Part, &SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void ControlMirror::Rescaled() {
    FAppliedRect = {-1, -1, -1, -1};
    FAppliedFont = nullptr;
}

void ControlMirror::Sync() {
    if (!FHandle) return;
    SyncCommon();
    const auto Stale = [this](vcl::TControl& Child) { View.MarkDirty(View.MirrorOf(&Child)); };
    FContent.Run(Control, Stale, [this] { SyncContent(); });
}

void ControlMirror::SyncCommon() {
    FParent.Follow(Control, [this](vcl::TWinControl* Parent) {
        if (HWND Into = View.ContainerOf(Parent)) SetParent(FHandle, Into);
    });
    if (PlacedByModel()) {
        const RECT R = NativeRect();
        if (!SameRect(R, FAppliedRect)) {
            FAppliedRect = R;
            SetWindowPos(FHandle, nullptr, R.left, R.top, R.right - R.left, R.bottom - R.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            // The children's places are measured from this one's.
            if (auto* W = dynamic_cast<vcl::TWinControl*>(&Control))
                for (vcl::TControl* C : W->Controls())
                    if (Mirror* M = View.MirrorOf(C)) View.MarkDirty(M);
        }
    }
    const int Visible = FParent.Parent() && ShownOnScreen() ? 1 : 0;
    if (Visible != FAppliedVisible) {
        FAppliedVisible = Visible;
        ShowWindow(FHandle, Visible ? SW_SHOWNA : SW_HIDE);
    }
    // As in the class library, the children of a disabled parent look as they are but take no input.
    const int Enabled = Control.Enabled() ? 1 : 0;
    if (Enabled != FAppliedEnabled) {
        FAppliedEnabled = Enabled;
        EnableWindow(FHandle, Enabled);
        if (FOwn) InvalidateRect(FHandle, nullptr, TRUE);
    }
    const HFONT Font = View.FontFor(Control.Font());
    if (Font != FAppliedFont) {
        FAppliedFont = Font;
        SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
        if (FOwn) InvalidateRect(FHandle, nullptr, TRUE);
    }
    const std::wstring Tip = Control.ShowHint() ? Wide(vcl::GetShortHint(Control.Hint())) : std::wstring();
    if (Tip != FAppliedTip || (!Tip.empty() && !FTipAdded)) {
        FAppliedTip = Tip;
        TTTOOLINFOW Info{};
        Info.cbSize = sizeof Info;
        Info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        Info.hwnd = View.Handle();
        Info.uId = reinterpret_cast<UINT_PTR>(FHandle);
        Info.lpszText = const_cast<wchar_t*>(FAppliedTip.c_str());
        if (Tip.empty()) {
            if (FTipAdded) SendMessageW(View.ToolTip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&Info));
            FTipAdded = false;
        } else if (!FTipAdded) {
            FTipAdded = SendMessageW(View.ToolTip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Info)) != 0;
        } else {
            SendMessageW(View.ToolTip(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&Info));
        }
    }
}

void ControlMirror::SetText(const std::wstring& Text) {
    if (FTextApplied && Text == FAppliedText) return;
    FTextApplied = true;
    FAppliedText = Text;
    SetWindowTextW(FHandle, Text.c_str());
    if (FOwn) InvalidateRect(FHandle, nullptr, TRUE);
}

POINT ControlMirror::ToModel(HWND From, LPARAM LParam) const {
    POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
    if (From != FHandle) MapWindowPoints(From, FHandle, &P, 1);
    return {View.Scaling().Model(P.x), View.Scaling().Model(P.y)};
}

POINT ControlMirror::PopupPoint() const {
    POINT P{View.Scaling().Px(4), View.Scaling().Px(4)};
    ClientToScreen(FHandle, &P);
    return P;
}

HBRUSH ControlMirror::Background() const {
    return View.BrushFor(Control.Color());
}

LRESULT ControlMirror::ColorMessage(HDC Dc, bool OwnColor) const {
    const vcl::TControl* Source = OwnColor || !Control.Parent() ? &Control : Control.Parent();
    SetBkColor(Dc, View.ColorRef(Source->Color()));
    SetTextColor(Dc, View.ColorRef(Control.Font().Color));
    return reinterpret_cast<LRESULT>(View.BrushFor(Source->Color()));
}

void ControlMirror::Paint(HDC, const RECT&) {}

bool ControlMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM, LRESULT& Result) {
    switch (Msg) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            Result = ColorMessage(reinterpret_cast<HDC>(WParam), false);
            return true;
        default:
            return false;
    }
}

bool ControlMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    switch (Msg) {
        case WM_PAINT:
            if (!FOwn) break;
            {
                PAINTSTRUCT Ps;
                const HDC Dc = BeginPaint(Window, &Ps);
                RECT Client;
                GetClientRect(Window, &Client);
                FillRect(Dc, &Client, Background());
                Paint(Dc, Client);
                EndPaint(Window, &Ps);
            }
            Result = 0;
            return true;
        case WM_ERASEBKGND:
            if (!FOwn) break;
            Result = 1;
            return true;
        case WM_UPDATEUISTATE:
            if (FOwn) InvalidateRect(Window, nullptr, TRUE);
            break;
        case WM_MOUSEMOVE:
            if (FromUser()) {
                const POINT P = ToModel(Window, LParam);
                const vcl::TShiftState S = ShiftOf(WParam);
                View.User([&] { Control.UserMouseMove(P.x, P.y, S); });
            }
            break;
        case WM_SETFOCUS:
            if (FromUser())
                if (auto* W = dynamic_cast<vcl::TWinControl*>(&Control);
                    W && View.Form().ActiveControl() != W)
                    View.User([&] { W->UserFocus(); });
            break;
        case WM_CONTEXTMENU:
            if (vcl::TPopupMenu* Menu = Control.PopupMenu();
                Menu && FromUser() && Control.Showing() && Control.EffectivelyEnabled()) {
                POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
                if (LParam == -1) P = PopupPoint();  // from the keyboard
                View.ShowPopup(*Menu, P);
                Result = 0;
                return true;
            }
            break;
        case WM_LBUTTONDOWN:
            FPressed = true;
            break;
        case WM_LBUTTONUP:
            // After a double click the class library clicks no more: only a press makes a click.
            if (ClickOnRelease() && FPressed && FromUser()) {
                POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
                if (Window != FHandle) MapWindowPoints(Window, FHandle, &P, 1);
                RECT Client;
                GetClientRect(FHandle, &Client);
                if (PtInRect(&Client, P)) View.User([&] { Control.UserClick(); });
            }
            FPressed = false;
            break;
        case WM_LBUTTONDBLCLK:
            FPressed = false;
            if (DoubleClicks() && FromUser()) View.User([&] { Control.UserDblClick(); });
            break;
        default:
            break;
    }
    return false;
}

}  // namespace win32ui
