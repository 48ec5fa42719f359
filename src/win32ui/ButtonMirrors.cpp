// Check boxes, radio buttons, push buttons and labels on the platform's own BUTTON and STATIC.
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

// Check boxes and radio buttons ------------------------------------------------------------------

bool CheckMirror::IsCheckBox() const {
    return dynamic_cast<vcl::TCheckBox*>(&Check) != nullptr;
}

// The non-automatic kinds: the model decides every state.
HWND CheckMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeNative(L"BUTTON", Parent, R, WS_TABSTOP | (IsCheckBox() ? BS_CHECKBOX : BS_RADIOBUTTON));
}

void CheckMirror::SyncContent() {
    SetText(Wide(Control.Caption()));
    const int Checked = Check.Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (Checked != FAppliedCheck) {
        FAppliedCheck = Checked;
        SendMessageW(FHandle, BM_SETCHECK, static_cast<WPARAM>(Checked), 0);
    }
}

bool CheckMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
        if (FromUser()) View.User([&] { Control.UserClick(); });
        Result = 0;
        return true;
    }
    return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
}

bool CheckMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    auto& Win = static_cast<vcl::TWinControl&>(Control);
    switch (Msg) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            // A check box's own reaction to the space key belongs to the model's key press.
            if (WParam == VK_SPACE && IsCheckBox()) {
                Result = 0;
                return true;
            }
            break;
        case WM_CHAR: {
            char Ch;
            if (!ModelChar(static_cast<wchar_t>(WParam), Ch) || !FromUser()) break;
            const bool Repeat = (LParam & (1 << 30)) != 0;
            if (Ch == ' ' && IsCheckBox()) {
                if (!Repeat) View.User([&] { Win.UserKeyPress(' '); });
                Result = 0;
                return true;
            }
            View.User([&] { Win.UserKeyPress(Ch); });
            break;
        }
        default:
            break;
    }
    return ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
}

// Push buttons -------------------------------------------------------------------------------------

HWND ButtonMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeNative(L"BUTTON", Parent, R, WS_TABSTOP | BS_PUSHBUTTON);
}

void ButtonMirror::SyncContent() {
    SetText(Wide(Control.Caption()));
}

bool ButtonMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_COMMAND && HIWORD(WParam) == BN_CLICKED) {
        if (FromUser()) View.User([&] { Control.UserClick(); });
        Result = 0;
        return true;
    }
    return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
}

// The focused button shows as the one Return presses, as the class library shows it.
bool ButtonMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_SETFOCUS) SendMessageW(Window, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    if (Msg == WM_KILLFOCUS) SendMessageW(Window, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    return ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
}

// Labels --------------------------------------------------------------------------------------------

// The class library's label neither wraps nor takes the focus; "&" marks its accelerator.
HWND LabelMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeNative(L"STATIC", Parent, R, SS_LEFTNOWORDWRAP | SS_NOTIFY);
}

void LabelMirror::SyncContent() {
    SetText(Wide(Control.Caption()));
}

bool LabelMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_COMMAND && (HIWORD(WParam) == STN_CLICKED || HIWORD(WParam) == STN_DBLCLK)) {
        if (FromUser()) {
            if (HIWORD(WParam) == STN_CLICKED)
                View.User([&] { Control.UserClick(); });
            else
                View.User([&] { Control.UserDblClick(); });
        }
        Result = 0;
        return true;
    }
    if (Msg == WM_CTLCOLORSTATIC) {
        Result = ColorMessage(reinterpret_cast<HDC>(WParam), true);
        return true;
    }
    return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
}

}  // namespace win32ui
