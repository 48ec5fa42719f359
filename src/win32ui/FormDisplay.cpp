// The window on its screen: its scale, the fonts and colours of its controls, and the form's own
// caption, place, state and focus.
#include "win32ui/FormWindow.h"

#include <algorithm>

#include "win32ui/Dpi.h"
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

// The callback runs once for each match. It sets Found through Param and returns 0, which ends the
// enumeration at the first hit; without a match it never runs and Found stays false.
bool FontFamilyExists(const wchar_t* Face) {
    LOGFONTW Wanted{};
    Wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(Wanted.lfFaceName, Face, LF_FACESIZE);
    HDC Dc = GetDC(nullptr);
    bool Found = false;
    EnumFontFamiliesExW(
        Dc, &Wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Param) -> int {
            *reinterpret_cast<bool*>(Param) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&Found), 0);
    ReleaseDC(nullptr, Dc);
    return Found;
}

// The minus sign asks for the height of the characters without internal leading; a positive figure
// would mean the whole cell and give smaller letters.
HFONT MakeFont(const std::wstring& Face, int Height, bool Bold) {
    return CreateFontW(-Height, 0, 0, 0, Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Face.c_str());
}

// The window description's fonts on this screen. "MS Sans Serif" is a bitmap font, made at a few
// sizes only; its scalable twin has the same widths and is sharp at every scale. Where the twin is
// missing (Wine) the description's font itself serves at the size nearest, as the system gives it.
HFONT FontOnScreen(const std::string& Name, int Height, bool Bold) {
    if (vcl::CompareText(Name, "MS Sans Serif") == 0) {
        // The static makes the enumeration run once per process, not for each font.
        static const bool HaveTwin = FontFamilyExists(L"Microsoft Sans Serif");
        if (HaveTwin) return MakeFont(L"Microsoft Sans Serif", Height, Bold);
    }
    return MakeFont(Wide(Name), Height, Bold);
}

}  // namespace

// Scale, fonts, colours ---------------------------------------------------------------------------

void FormWindow::ChooseScale(HMONITOR Monitor, int Dpi) {
    // A Dpi of 0 means that the monitor is asked. FMonitorDpi keeps the true figure, by which the
    // system draws the frame, while FScale.Dpi below may be smaller and governs the contents.
    FMonitorDpi = Dpi > 0 ? Dpi : MonitorDpi(Monitor);
    Dpi = FMonitorDpi;
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    if (GetMonitorInfoW(Monitor, &Info) && FForm.Width() > 0 && FForm.Height() > 0) {
        const RECT& Work = Info.rcWork;
        // Where the window would not fit at the monitor's scale, it gets the largest that fits,
        // but never less than 1:1.
        const int Fits = std::min(MulDiv(Work.right - Work.left, 96, FForm.Width()),
                                  MulDiv(Work.bottom - Work.top, 96, FForm.Height()));
        // Say the monitor has 144 DPI, the work area is 1920 x 1040 and the form 1000 x 800: the
        // width allows 184, the height 125, so Dpi becomes 125. A form 1300 high would allow only
        // 77 and gets 96.
        if (Fits < Dpi) Dpi = std::max(Fits, std::min(Dpi, 96));
    }
    FScale.Dpi = Dpi;
}

// Takes the frame's thickness by growing an empty client rectangle: left and top come out
// negative, right and bottom positive. The pixel figures serve OuterRectOf, and the same figures
// in model units go to the form. It has to run again whenever the menu, the style or FMonitorDpi
// changes.
void FormWindow::MeasureFrame() {
    const DWORD Style = static_cast<DWORD>(GetWindowLongW(FHandle, GWL_STYLE));
    const DWORD Ex = static_cast<DWORD>(GetWindowLongW(FHandle, GWL_EXSTYLE));
    RECT R{0, 0, 0, 0};
    AdjustWindowRectForDpi(R, Style, false, Ex, FMonitorDpi);
    FFrameLeft = -R.left;
    FFrameTop = -R.top;
    FFrameRight = R.right;
    FFrameBottom = R.bottom;
    FFrameMenu = 0;
    if (GetMenu(FHandle)) {
        // The menu bar as the window really has it: its line under the caption.
        RECT Window, Client;
        GetWindowRect(FHandle, &Window);
        GetClientRect(FHandle, &Client);
        POINT Origin{0, 0};
        ClientToScreen(FHandle, &Origin);
        // What lies between the window's top and the client area, less the caption and border, is
        // the menu bar, including further rows if it wraps.
        FFrameMenu = Origin.y - Window.top - FFrameTop;
        // Where the real window yields no usable height, the frame is computed with and without a
        // menu, and the difference counts as the bar.
        if (FFrameMenu <= 0) {
            RECT M{0, 0, 0, 0};
            AdjustWindowRectForDpi(M, Style, true, Ex, FMonitorDpi);
            FFrameMenu = -M.top - FFrameTop;
        }
    }
    vcl::TForm::TFrame Frame;
    Frame.Left = FScale.Model(FFrameLeft);
    Frame.Top = FScale.Model(FFrameTop);
    Frame.Right = FScale.Model(FFrameRight);
    Frame.Bottom = FScale.Model(FFrameBottom);
    Frame.MenuBar = FScale.Model(FFrameMenu);
    FForm.SetFrame(Frame);
}

// The model's bounds include its frame. The frame is taken off in model units, the client area
// alone is scaled, and the frame's real pixels are added, since frame and contents can have
// different scales. Position goes by FPositionDpi, not by the possibly reduced FScale: a Left of
// 100 at 144 becomes 150. Bounds smaller than the frame give an empty client area, not a negative
// one.
RECT FormWindow::OuterRectOf(const vcl::TRect& B) const {
    const vcl::TForm::TFrame& F = FForm.Frame();
    const int ClientW = std::max(0, B.Width - F.Left - F.Right);
    const int ClientH = std::max(0, B.Height - F.Top - F.Bottom - (FForm.Menu() ? F.MenuBar : 0));
    const int Left = MulDiv(B.Left, FPositionDpi, 96), Top = MulDiv(B.Top, FPositionDpi, 96);
    return {Left, Top, Left + FScale.Px(ClientW) + FFrameLeft + FFrameRight,
            Top + FScale.Px(ClientH) + FFrameTop + FFrameMenu + FFrameBottom};
}

// Works on the monitor nearest to the rectangle, so one lying wholly off screen is handled too. If
// the monitor cannot be queried, Outer stays as it is.
void FormWindow::KeepInsideWorkArea(RECT& Outer) const {
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    if (!GetMonitorInfoW(MonitorFromRect(&Outer, MONITOR_DEFAULTTONEAREST), &Info)) return;
    const RECT& W = Info.rcWork;
    const vcl::TRect P =
        vcl::KeptInside({Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top},
                        {W.left, W.top, W.right - W.left, W.bottom - W.top});
    Outer = {P.Left, P.Top, P.Left + P.Width, P.Top + P.Height};
}

// Fonts are made once per name, size, weight and scale and belong to the window, so callers must
// not delete them. Points become pixels by DPI / 72: size 8 gives 11 at 96 DPI and 16 at 144.
HFONT FormWindow::FontFor(const vcl::TFont& Font) {
    const auto Key = std::make_tuple(Font.Name, Font.Size, Font.Bold, FScale.Dpi);
    auto It = FFonts.find(Key);
    if (It != FFonts.end()) return It->second;
    const HFONT F = FontOnScreen(Font.Name, MulDiv(Font.Size, FScale.Dpi, 72), Font.Bold);
    FFonts[Key] = F;
    return F;
}

int FormWindow::TextHeight(HFONT Font) {
    HDC Dc = GetDC(FHandle);
    const HGDIOBJ Old = SelectObject(Dc, Font);
    TEXTMETRICW M{};
    GetTextMetricsW(Dc, &M);
    // The old font goes back before the release, so that Font is not left selected in a device
    // context when it is deleted later.
    SelectObject(Dc, Old);
    ReleaseDC(FHandle, Dc);
    return M.tmHeight;
}

HTHEME FormWindow::ButtonTheme() {
    // The flag is separate from the handle because null is a valid result: without themes the
    // question is not repeated at each call. WM_THEMECHANGED resets both.
    if (!FButtonThemeOpened) {
        FButtonThemeOpened = true;
        FButtonTheme = IsAppThemed() ? OpenThemeData(FHandle, L"BUTTON") : nullptr;
    }
    return FButtonTheme;
}

COLORREF FormWindow::ColorRef(vcl::TColor Color) const {
    const int System = vcl::SystemColorIndex(Color);
    // System colours are looked up at each call and so follow the user's settings; for the others
    // the low 24 bits are the colour itself.
    return System >= 0 ? GetSysColor(System) : static_cast<COLORREF>(Color & 0xFFFFFF);
}

HBRUSH FormWindow::BrushFor(vcl::TColor Color) {
    const int System = vcl::SystemColorIndex(Color);
    // System brushes belong to the system and stay out of FBrushes, whose entries the destructor
    // deletes.
    if (System >= 0) return GetSysColorBrush(System);
    auto It = FBrushes.find(Color);
    if (It != FBrushes.end()) return It->second;
    return FBrushes[Color] = CreateSolidBrush(ColorRef(Color));
}

// The form ------------------------------------------------------------------------------------------

void FormWindow::SyncForm() {
    // Each part is compared with the value last applied, and only a difference reaches the window.
    // Message handlers that take a size or state from the user record it as applied too, so it is
    // not sent back to the window here.
    const std::wstring Title = Wide(FForm.Caption());
    if (Title != FAppliedCaption) {
        FAppliedCaption = Title;
        SetWindowTextW(FHandle, Title.c_str());
    }
    const vcl::TRect& B = FForm.BoundsRect();
    if (B != FAppliedBounds) {
        // When only the size changed, the window stays where it is. Its place can differ from the
        // model's, because KeepInsideWorkArea may have shifted it.
        const bool Moved = B.Left != FAppliedBounds.Left || B.Top != FAppliedBounds.Top;
        FAppliedBounds = B;
        const RECT R = OuterRectOf(B);
        if (FShown && !IsIconic(FHandle) && !IsZoomed(FHandle))
            SetWindowPos(FHandle, nullptr, R.left, R.top, R.right - R.left, R.bottom - R.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | (Moved ? 0 : SWP_NOMOVE));
    }
    if (FShown && !FForm.Visible() && IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_HIDE);
    if (FShown && FForm.Visible() && !IsWindowVisible(FHandle)) ShowInState();
    // If visibility and state changed together, the line above has already recorded the new state
    // in FAppliedState, and the window is not shown twice.
    if (FShown && FForm.WindowState() != FAppliedState) ShowInState();
    if (FForm.ActiveControl() != FAppliedFocus) {
        FAppliedFocus = FForm.ActiveControl();
        const HWND Focus = FAppliedFocus ? HandleOf(*FAppliedFocus) : nullptr;
        const HWND Now = GetFocus();
        // Focus in a part of the control counts as its own and is left alone. Before the first
        // showing the control is only recorded; ShowAsModel sets the focus later through
        // RestoreFocus.
        if (FShown && Focus && !HoldsFocus(*FAppliedFocus, Now) && IsWindowVisible(Focus)) SetFocus(Focus);
    }
}

void FormWindow::ShowInState() {
    // A hidden window needs the commands meant for a first showing; SW_MINIMIZE and SW_RESTORE are
    // for one already on the screen.
    const bool First = !IsWindowVisible(FHandle);
    FAppliedState = FForm.WindowState();
    switch (FAppliedState) {
        case vcl::TWindowState::wsMinimized:
            ShowWindow(FHandle, First ? SW_SHOWMINNOACTIVE : SW_MINIMIZE);
            break;
        case vcl::TWindowState::wsMaximized:
            ShowWindow(FHandle, SW_SHOWMAXIMIZED);
            break;
        case vcl::TWindowState::wsNormal:
            ShowWindow(FHandle, First ? SW_SHOWNORMAL : SW_RESTORE);
            break;
    }
}

void FormWindow::ShowAsModel() {
    Flush();
    RECT Outer = OuterRectOf(FForm.BoundsRect());
    KeepInsideWorkArea(Outer);
    // Placing and showing send WM_SIZE and WM_ACTIVATE at once, within these calls. While FSyncing
    // is raised, Proc does not take them for actions of the user.
    ++FSyncing;
    SetWindowPos(FHandle, nullptr, Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Records the model's bounds, not the shifted rectangle, so that the next flush sees no
    // difference and does not push the window out of the work area again.
    FAppliedBounds = FForm.BoundsRect();
    FShown = true;
    // Focus rectangles and accelerator marks wait for the keyboard, unless the user always wants them.
    BOOL Cues = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &Cues, 0);
    FCuesShown = FAcceleratorsShown = Cues != FALSE;
    // The form passes this state down to its child windows. UIS_SET hides the marks and UIS_CLEAR
    // shows them.
    SendMessageW(FHandle, WM_CHANGEUISTATE,
                 MAKEWPARAM(Cues ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowInState();
    --FSyncing;
    UpdateWindow(FHandle);
    // The activation during ShowInState left the focus alone because of FSyncing, so it is set now
    // that the counter is down again.
    RestoreFocus();
    Flush();
}

void FormWindow::ShowKeyboardCues(bool Accelerators) {
    // Marks are only ever switched on here. After a call with false the focus rectangles show; a
    // later call with true still gets past this test and adds the accelerator marks.
    if (FCuesShown && (FAcceleratorsShown || !Accelerators)) return;
    FCuesShown = true;
    FAcceleratorsShown = FAcceleratorsShown || Accelerators;
    SendMessageW(FHandle, WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | (Accelerators ? UISF_HIDEACCEL : 0)), 0);
}

// The model's focus comes back to the screen when the window is activated; a window without one
// gives it to its first control in tab order, as the class library does when a form shows.
void FormWindow::RestoreFocus() {
    if (FDetached || !FShown || IsIconic(FHandle)) return;
    vcl::TWinControl* C = FForm.ActiveControl();
    // An active control that cannot take the focus, such as a disabled one, is passed over in
    // favour of the first tab stop.
    if (C && C->CanFocus()) {
        const HWND W = HandleOf(*C);
        if (W && !HoldsFocus(*C, GetFocus())) SetFocus(W);
        return;
    }
    const std::vector<vcl::TWinControl*> Stops = TabStops();
    if (!Stops.empty()) FocusControl(Stops.front(), false);
}

// The reverse of OuterRectOf: client pixels go back to model units and the model's frame is added.
// If the result equals the form's size, nothing is reported, so a resize that vanishes in rounding
// does not disturb the model.
void FormWindow::ClientResized(int Width, int Height) {
    const vcl::TForm::TFrame& F = FForm.Frame();
    const int W = FScale.Model(Width) + F.Left + F.Right;
    const int H = FScale.Model(Height) + F.Top + F.Bottom + (FForm.Menu() ? F.MenuBar : 0);
    if (W == FForm.Width() && H == FForm.Height()) return;
    User([&] {
        FForm.SetBounds(FForm.Left(), FForm.Top(), W, H);
        // This has to happen inside the action, since User flushes right after it and SyncForm
        // would otherwise resize the window again.
        FAppliedBounds = FForm.BoundsRect();  // the window has that size already
    });
}

// Moves the window to a new DPI. The order matters: scale first, then fonts and mirrors, then the
// frame, then the flush, and only then the outer size, which depends on all of these. Without
// Suggested the window's present monitor counts.
void FormWindow::Rescale(int Dpi, const RECT* Suggested) {
    const HMONITOR Monitor = Suggested ? MonitorFromRect(Suggested, MONITOR_DEFAULTTONEAREST)
                                       : MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST);
    const int OldScale = FScale.Dpi;
    // The system's new figure for the window, which the monitor may not tell yet.
    ChooseScale(Monitor, Dpi);
    FPositionDpi = FMonitorDpi;
    if (FScale.Dpi != OldScale) {
        // The controls still use these fonts until the flush below gives them new ones, so they
        // are set aside here and deleted only at the end.
        for (auto& [Key, Font] : FFonts) FRetiredFonts.push_back(Font);
        FFonts.clear();
        for (auto& [Component, M] : FMirrors) {
            M->Rescaled();
            MarkDirty(M.get());
        }
        SendMessageW(FToolTip, TTM_SETMAXTIPWIDTH, 0, FScale.Px(640));
    }
    MeasureFrame();
    Flush();
    RECT Outer = OuterRectOf(FForm.BoundsRect());
    // Only the place comes from the system. The size is the window's own, because ChooseScale may
    // have settled on less than the monitor's DPI.
    if (Suggested) OffsetRect(&Outer, Suggested->left - Outer.left, Suggested->top - Outer.top);
    KeepInsideWorkArea(Outer);
    // Keeps the resulting WM_SIZE from going to the model as a resize by the user, which could
    // change its size by rounding.
    ++FSyncing;
    SetWindowPos(FHandle, nullptr, Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    --FSyncing;
    for (HFONT Font : FRetiredFonts) DeleteObject(Font);
    FRetiredFonts.clear();
    RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

}  // namespace win32ui
