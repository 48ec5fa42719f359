// Panels, group boxes and the page control with its pages. Panel and group frames are drawn here
// as the class library draws them; the pages are windows of our own on the tab control.
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

// The accelerator marks show only once the keyboard has been used, as the window's state says.
UINT PrefixFlags(HWND Window) {
    const LRESULT State = SendMessageW(Window, WM_QUERYUISTATE, 0, 0);
    return (State & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0;
}

void DrawCaption(HWND Window, HDC Dc, HFONT Font, const std::wstring& Text, RECT R, UINT Format, bool Enabled,
                 COLORREF Color) {
    const HGDIOBJ Old = SelectObject(Dc, Font);
    SetBkMode(Dc, TRANSPARENT);
    Format |= PrefixFlags(Window);
    if (Enabled) {
        SetTextColor(Dc, Color);
        DrawTextW(Dc, Text.c_str(), -1, &R, Format);
    } else {
        // Engraved, as the platform shows disabled captions.
        OffsetRect(&R, 1, 1);
        SetTextColor(Dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(Dc, Text.c_str(), -1, &R, Format);
        OffsetRect(&R, -1, -1);
        SetTextColor(Dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(Dc, Text.c_str(), -1, &R, Format);
    }
    SelectObject(Dc, Old);
}

}  // namespace

// Panel --------------------------------------------------------------------------------------------

HWND PanelMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, WS_CLIPCHILDREN);
}

void PanelMirror::SyncContent() {
    const int Bevel = static_cast<int>(static_cast<vcl::TPanel&>(Control).BevelOuter);
    if (Bevel != FAppliedBevel) {
        FAppliedBevel = Bevel;
        InvalidateRect(FHandle, nullptr, TRUE);
    }
    SetText(Wide(Control.Caption()));
}

void PanelMirror::Paint(HDC Dc, const RECT& Client) {
    RECT R = Client;
    switch (static_cast<vcl::TPanel&>(Control).BevelOuter) {
        case vcl::TPanel::TBevel::bvRaised:
            DrawEdge(Dc, &R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
            break;
        case vcl::TPanel::TBevel::bvLowered:
            DrawEdge(Dc, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
            break;
        case vcl::TPanel::TBevel::bvNone:
            break;
    }
    if (Control.Caption().empty()) return;
    DrawCaption(FHandle, Dc, View.FontFor(Control.Font()), Wide(Control.Caption()), R,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(FHandle),
                View.ColorRef(Control.Font().Color));
}

// Group box --------------------------------------------------------------------------------------

HWND GroupBoxMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, WS_CLIPCHILDREN);
}

void GroupBoxMirror::SyncContent() {
    SetText(Wide(Control.Caption()));
}

// The frame's top line runs through the middle of the caption, which stands 8 pixels in.
void GroupBoxMirror::Paint(HDC Dc, const RECT& Client) {
    const HFONT Font = View.FontFor(Control.Font());
    const int TextHeight = View.TextHeight(Font);
    const std::wstring Caption = Wide(Control.Caption());
    RECT Text{View.Scaling().Px(8), 0, View.Scaling().Px(8), TextHeight};
    if (!Caption.empty()) {
        const HGDIOBJ Old = SelectObject(Dc, Font);
        DrawTextW(Dc, Caption.c_str(), -1, &Text, DT_SINGLELINE | DT_CALCRECT);
        SelectObject(Dc, Old);
        Text.bottom = TextHeight;
    }
    RECT Frame = Client;
    Frame.top = TextHeight / 2;
    if (HTHEME Theme = View.ButtonTheme()) {
        const int State = IsWindowEnabled(FHandle) ? GBS_NORMAL : GBS_DISABLED;
        const int Save = SaveDC(Dc);
        if (!Caption.empty()) ExcludeClipRect(Dc, Text.left - 2, Text.top, Text.right + 2, Text.bottom);
        DrawThemeBackground(Theme, Dc, BP_GROUPBOX, State, &Frame, nullptr);
        RestoreDC(Dc, Save);
    } else {
        DrawEdge(Dc, &Frame, EDGE_ETCHED, BF_RECT);
        if (!Caption.empty()) {
            RECT Gap{Text.left - 2, Text.top, Text.right + 2, Text.bottom};
            FillRect(Dc, &Gap, Background());
        }
    }
    if (!Caption.empty())
        DrawCaption(FHandle, Dc, Font, Caption, Text, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(FHandle),
                    View.ColorRef(Control.Font().Color));
}

HWND WinControlMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, WS_CLIPCHILDREN);
}

// Page control -------------------------------------------------------------------------------------

HWND PageControlMirror::MakeWindow(HWND Parent, const RECT& R) {
    const HWND W = MakeNative(WC_TABCONTROLW, Parent, R,
                              WS_TABSTOP | WS_CLIPCHILDREN | TCS_TABS | TCS_FOCUSONBUTTONDOWN);
    // The class library's tabs are narrower than the common control's own: seven of them fit the
    // page control's width in one row.
    SendMessageW(W, TCM_SETPADDING, 0, MAKELPARAM(View.Scaling().Px(4), View.Scaling().Px(3)));
    return W;
}

void PageControlMirror::Rescaled() {
    ControlMirror::Rescaled();
    SendMessageW(FHandle, TCM_SETPADDING, 0, MAKELPARAM(View.Scaling().Px(4), View.Scaling().Px(3)));
}

void PageControlMirror::SyncContent() {
    std::vector<std::wstring> Tabs;
    for (int I = 0; I < Pages.PageCount(); ++I) Tabs.push_back(Wide(Pages.Pages(I)->Caption()));
    if (Tabs != FShownTabs) {
        FShownTabs = Tabs;
        SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
        for (std::size_t I = 0; I < Tabs.size(); ++I) {
            TCITEMW Item{};
            Item.mask = TCIF_TEXT;
            Item.pszText = Tabs[I].data();
            SendMessageW(FHandle, TCM_INSERTITEMW, I, reinterpret_cast<LPARAM>(&Item));
        }
    }
    const int Active = Pages.ActivePageIndex();
    if (SendMessageW(FHandle, TCM_GETCURSEL, 0, 0) != Active) SendMessageW(FHandle, TCM_SETCURSEL, Active, 0);
    // Only the front page shows.
    if (Active != FAppliedActive) {
        FAppliedActive = Active;
        for (int I = 0; I < Pages.PageCount(); ++I)
            if (Mirror* M = View.MirrorOf(Pages.Pages(I))) View.MarkDirty(M);
    }
}

bool PageControlMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg != WM_NOTIFY) return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
    const auto* Header = reinterpret_cast<const NMHDR*>(LParam);
    if (Header->code == TCN_SELCHANGING) {
        Result = FALSE;
        return true;
    }
    if (Header->code != static_cast<UINT>(TCN_SELCHANGE)) return false;
    if (FromUser()) {
        const int Index = static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
        View.User([&] { Pages.UserSelectPage(Index); });
        // The model may keep its page (the Setup page while the game home is invalid).
        if (SendMessageW(FHandle, TCM_GETCURSEL, 0, 0) != Pages.ActivePageIndex())
            SendMessageW(FHandle, TCM_SETCURSEL, Pages.ActivePageIndex(), 0);
    }
    Result = 0;
    return true;
}

HWND SheetMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeOwn(Parent, R, WS_CLIPCHILDREN);
}

bool SheetMirror::ShownOnScreen() const {
    return Sheet.Visible() && Sheet.PageControl() && Sheet.PageControl()->ActivePage() == &Sheet;
}

void SheetMirror::SyncContent() {
    // The tab's caption is the page control's to show.
    vcl::TPageControl* Pages = Sheet.PageControl();
    auto* M = Pages ? dynamic_cast<PageControlMirror*>(View.MirrorOf(Pages)) : nullptr;
    const int Index = Sheet.PageIndex();
    if (!M || Index < 0) return;
    const auto& Tabs = M->ShownTabs();
    if (static_cast<std::size_t>(Index) >= Tabs.size() ||
        Tabs[static_cast<std::size_t>(Index)] != Wide(Sheet.Caption()))
        View.MarkDirty(M);
}

}  // namespace win32ui
