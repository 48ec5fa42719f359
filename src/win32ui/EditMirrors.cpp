// Edits and memos on the platform's EDIT. What the user types goes to the model, which may take
// it, cut it or refuse it; the field then shows what the model holds.
#include <algorithm>

#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

bool EditMirror::Multiline() const {
    return dynamic_cast<vcl::TCustomMemo*>(&Edit) != nullptr;
}

bool EditMirror::DoubleClicks() const {
    return Multiline();
}

HWND EditMirror::MakeWindow(HWND Parent, const RECT& R) {
    DWORD Style = WS_TABSTOP | (Edit.ReadOnly ? ES_READONLY : 0);
    if (auto* Memo = dynamic_cast<vcl::TCustomMemo*>(&Edit)) {
        using vcl::TScrollStyle;
        const auto S = Memo->ScrollBars;
        Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!Memo->WordWrap) Style |= ES_AUTOHSCROLL;
        if (S == TScrollStyle::ssVertical || S == TScrollStyle::ssBoth) Style |= WS_VSCROLL;
        if (S == TScrollStyle::ssHorizontal || S == TScrollStyle::ssBoth) Style |= WS_HSCROLL;
    } else {
        Style |= ES_AUTOHSCROLL;
    }
    return MakeNative(L"EDIT", Parent, R, Style,
                      Edit.BorderStyle == vcl::TBorderStyle::bsNone ? 0 : WS_EX_CLIENTEDGE);
}

void EditMirror::SyncContent() {
    const DWORD Ex = static_cast<DWORD>(GetWindowLongW(FHandle, GWL_EXSTYLE));
    const DWORD Edge = Edit.BorderStyle == vcl::TBorderStyle::bsNone ? 0 : WS_EX_CLIENTEDGE;
    if ((Ex & WS_EX_CLIENTEDGE) != Edge) {
        SetWindowLongW(FHandle, GWL_EXSTYLE, static_cast<LONG>((Ex & ~WS_EX_CLIENTEDGE) | Edge));
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    const int ReadOnly = Edit.ReadOnly ? 1 : 0;
    if (ReadOnly != FAppliedReadOnly) {
        FAppliedReadOnly = ReadOnly;
        SendMessageW(FHandle, EM_SETREADONLY, ReadOnly, 0);
    }
    const std::wstring Text = Multiline() ? WideLines(Edit.Text()) : Wide(Edit.Text());
    // The limit binds typing only; a text set by code can be longer, and the field would cut it.
    const int Limit = Edit.MaxLength > 0 ? std::max(Edit.MaxLength, static_cast<int>(Text.size())) : 0;
    if (Limit != FAppliedLimit) {
        FAppliedLimit = Limit;
        SendMessageW(FHandle, EM_SETLIMITTEXT, static_cast<WPARAM>(Limit), 0);
    }
    if (WideWindowText(FHandle) == Text) return;
    DWORD Start = 0, End = 0;
    SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    const bool Typing = GetFocus() == FHandle;
    SetWindowTextW(FHandle, Text.c_str());
    // A handler that rewrites what the user types should not throw the caret to the start.
    if (Typing) {
        const DWORD Length = static_cast<DWORD>(Text.size());
        SendMessageW(FHandle, EM_SETSEL, std::min(Start, Length), std::min(End, Length));
    }
}

bool EditMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_COMMAND && HIWORD(WParam) == EN_CHANGE) {
        if (FromUser()) {
            const std::string Text = WindowText(FHandle);
            View.User([&] { Edit.UserSetText(Text); });
        }
        Result = 0;
        return true;
    }
    if (Msg == WM_CTLCOLOREDIT || Msg == WM_CTLCOLORSTATIC) {
        Result = ColorMessage(reinterpret_cast<HDC>(WParam), true);
        return true;
    }
    return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
}

bool EditMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    // A one-line field has nothing to do with Return or Escape; the platform would only beep.
    if (Msg == WM_CHAR && !Multiline() && (WParam == VK_RETURN || WParam == VK_ESCAPE)) {
        Result = 0;
        return true;
    }
    return ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
}

}  // namespace win32ui
