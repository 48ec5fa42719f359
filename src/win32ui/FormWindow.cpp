#include "win32ui/FormWindow.h"

#include <algorithm>

#include "win32ui/Dpi.h"
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

const wchar_t* const FormClass = L"QuorvelForm";
constexpr UINT WM_APP_FLUSH = WM_APP + 1;

std::vector<FormWindow*>& Views() {
    static std::vector<FormWindow*> V;
    return V;
}

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// The program's icon from its resources, at the size asked for.
HICON ProgramIcon(int Size) {
    return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, Size, Size, LR_SHARED));
}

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
        static const bool HaveTwin = FontFamilyExists(L"Microsoft Sans Serif");
        if (HaveTwin) return MakeFont(L"Microsoft Sans Serif", Height, Bold);
    }
    return MakeFont(Wide(Name), Height, Bold);
}

}  // namespace

// Building ----------------------------------------------------------------------------------------

FormWindow::FormWindow(vcl::TForm& Form) : FForm(Form) {
    Views().push_back(this);
    RegisterOwnClasses();
    static const bool Registered = [] {
        WNDCLASSEXW C{};
        C.cbSize = sizeof C;
        C.style = CS_DBLCLKS;
        C.lpfnWndProc = &FormWindow::StaticProc;
        C.hInstance = Instance();
        C.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        C.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
        C.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
        C.lpszClassName = FormClass;
        return RegisterClassExW(&C) != 0;
    }();
    static_cast<void>(Registered);

    const HMONITOR Primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    FPositionDpi = MonitorDpi(Primary);
    ChooseScale(Primary, 0);
    const RECT Outer{0, 0, FScale.Px(FForm.Width()), FScale.Px(FForm.Height())};
    FHandle = CreateWindowExW(0, FormClass, Wide(FForm.Caption()).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              Outer.right, Outer.bottom, nullptr, nullptr, Instance(), this);
    FToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr, Instance(), nullptr);
    // Hints of several lines keep their line breaks.
    SendMessageW(FToolTip, TTM_SETMAXTIPWIDTH, 0, FScale.Px(640));

    ++FSyncing;
    Build();
    --FSyncing;
    MeasureFrame();
    Flush();
}

FormWindow::~FormWindow() {
    Detach();
    Views().erase(std::find(Views().begin(), Views().end(), this));
    // The popup menus belong to no window; the menu bar and its submenus go with the window.
    for (auto& [Menu, M] : FPopups)
        if (M->Menu()) DestroyMenu(M->Menu());
    if (FHandle) DestroyWindow(FHandle);
    FHandle = nullptr;
    FWindows.clear();
    FMirrors.clear();
    for (auto& [Key, Font] : FFonts) DeleteObject(Font);
    for (HFONT Font : FRetiredFonts) DeleteObject(Font);
    for (auto& [Color, Brush] : FBrushes)
        if (vcl::SystemColorIndex(Color) < 0) DeleteObject(Brush);
    if (FButtonTheme) CloseThemeData(FButtonTheme);
}

void FormWindow::Detach() {
    if (FDetached) return;
    FDetached = true;
    for (auto& [Component, M] : FMirrors) {
        const_cast<vcl::TComponent*>(Component)->SetObserver(nullptr);
        if (auto* T = dynamic_cast<TimerMirror*>(M.get())) T->Stop();
    }
    FChanges.Clear();
}

void FormWindow::Add(std::unique_ptr<Mirror> M) {
    Mirror* P = M.get();
    FMirrors[&P->Model] = std::move(M);
    P->Model.SetObserver(this);
    MarkDirty(P);
}

void FormWindow::Build() {
    Add(std::make_unique<FormMirror>(*this, FForm));
    if (vcl::TMainMenu* Menu = FForm.Menu()) {
        BuildMenu(*Menu->Items(), true);
        FMenuBar = static_cast<MenuItemMirror*>(MirrorOf(Menu->Items()));
        SetMenu(FHandle, FMenuBar->Menu());
    }
    BuildChildren(FForm, FHandle);
    const auto Timer = [this](vcl::TTimer& T) { Add(std::make_unique<TimerMirror>(*this, T)); };
    const auto Popup = [this](vcl::TPopupMenu& P) {
        BuildMenu(*P.Items(), false);
        FPopups[&P] = static_cast<MenuItemMirror*>(MirrorOf(P.Items()));
    };
    vcl::ForEachTimerAndPopup(FForm, Timer, Popup);
}

void FormWindow::BuildMenu(vcl::TMenuItem& Item, bool Bar) {
    Add(std::make_unique<MenuItemMirror>(*this, Item, Bar));
    for (int I = 0; I < Item.Count(); ++I) BuildMenu(*Item.Items(I), false);
}

void FormWindow::BuildChildren(vcl::TWinControl& Parent, HWND Container) {
    for (vcl::TControl* C : Parent.Controls()) BuildControl(*C, Container);
    FixZOrder(Parent);
}

void FormWindow::BuildControl(vcl::TControl& C, HWND Container) {
    std::unique_ptr<ControlMirror> M;
    vcl::TWinControl* Children = nullptr;
    if (auto* X = dynamic_cast<vcl::TPageControl*>(&C)) {
        auto P = std::make_unique<PageControlMirror>(*this, *X);
        P->Create(Container);
        const HWND Tabs = P->Handle();
        Add(std::move(P));
        for (int I = 0; I < X->PageCount(); ++I) {
            vcl::TTabSheet* Sheet = X->Pages(I);
            auto S = std::make_unique<SheetMirror>(*this, *Sheet);
            S->Create(Tabs);
            const HWND Page = S->Handle();
            Add(std::move(S));
            BuildChildren(*Sheet, Page);
        }
        return;
    }
    if (auto* X = dynamic_cast<vcl::TGroupBox*>(&C)) {
        M = std::make_unique<GroupBoxMirror>(*this, *X);
        Children = X;
    } else if (auto* X = dynamic_cast<vcl::TPanel*>(&C)) {
        M = std::make_unique<PanelMirror>(*this, *X);
        Children = X;
    } else if (auto* X = dynamic_cast<vcl::TCustomCheck*>(&C)) {
        M = std::make_unique<CheckMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TButton*>(&C)) {
        M = std::make_unique<ButtonMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TLabel*>(&C)) {
        M = std::make_unique<LabelMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TCustomListBox*>(&C)) {
        M = std::make_unique<ListMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TCustomEdit*>(&C)) {
        M = std::make_unique<EditMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TComboBox*>(&C)) {
        M = std::make_unique<ComboMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TSplitter*>(&C)) {
        M = std::make_unique<SplitterMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TImage*>(&C)) {
        M = std::make_unique<ImageMirror>(*this, *X);
    } else if (auto* X = dynamic_cast<vcl::TGauge*>(&C)) {
        M = std::make_unique<GaugeMirror>(*this, *X);
    } else if (dynamic_cast<vcl::TStringGrid*>(&C)) {
        return;  // a hidden store of texts; nothing to show
    } else if (auto* X = dynamic_cast<vcl::TWinControl*>(&C)) {
        M = std::make_unique<WinControlMirror>(*this, *X);
        Children = X;
    } else {
        return;
    }
    M->Create(Container);
    const HWND Inner = M->Container();
    Add(std::move(M));
    if (Children) BuildChildren(*Children, Inner);
}

// The class library draws its graphic controls (labels, pictures, gauges, splitters) on the
// parent, below every windowed control; among windowed controls the later one lies on top, as the
// panel with the two number fields lies over the preset list of the Options page.
void FormWindow::FixZOrder(vcl::TWinControl& Parent) {
    std::vector<HWND> BottomToTop;
    for (int Pass = 0; Pass < 2; ++Pass)
        for (vcl::TControl* C : Parent.Controls()) {
            auto* M = dynamic_cast<ControlMirror*>(MirrorOf(C));
            if (M && M->Handle() && M->Graphic() == (Pass == 0)) BottomToTop.push_back(M->Handle());
        }
    for (HWND W : BottomToTop)
        SetWindowPos(W, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// Lookups -----------------------------------------------------------------------------------------

Mirror* FormWindow::MirrorOf(const vcl::TComponent* Component) const {
    auto It = FMirrors.find(Component);
    return It == FMirrors.end() ? nullptr : It->second.get();
}

ControlMirror* FormWindow::MirrorOfWindow(HWND Window) const {
    auto It = FWindows.find(Window);
    return It == FWindows.end() ? nullptr : It->second;
}

void FormWindow::RegisterWindow(HWND Window, ControlMirror* Owner) {
    if (Window) FWindows[Window] = Owner;
}

void FormWindow::UnregisterWindow(HWND Window) {
    FWindows.erase(Window);
}

// The focused window is the control's own or a part of it (the edit field of a combo box).
bool FormWindow::HoldsFocus(const vcl::TComponent& Control, HWND Focus) const {
    ControlMirror* M = MirrorOfWindow(Focus);
    return M && &M->Model == &Control;
}

HWND FormWindow::HandleOf(const vcl::TComponent& Component) const {
    if (&Component == &FForm) return FHandle;
    Mirror* M = MirrorOf(&Component);
    return M ? M->Handle() : nullptr;
}

HMENU FormWindow::MenuOf(const vcl::TPopupMenu& Menu) const {
    auto It = FPopups.find(&Menu);
    return It == FPopups.end() ? nullptr : It->second->Menu();
}

HMENU FormWindow::MenuBar() const {
    return FMenuBar ? FMenuBar->Menu() : nullptr;
}

unsigned FormWindow::TimerInterval(const vcl::TTimer& Timer) const {
    auto* M = dynamic_cast<TimerMirror*>(MirrorOf(&Timer));
    return M ? M->RunningInterval() : 0;
}

vcl::TMenuItem* FormWindow::ItemOfCommand(UINT Command) const {
    auto It = FCommands.find(Command);
    return It == FCommands.end() ? nullptr : It->second;
}

UINT FormWindow::CommandOf(const vcl::TMenuItem& Item) const {
    for (const auto& [Command, I] : FCommands)
        if (I == &Item) return Command;
    return 0;
}

UINT FormWindow::NewCommand(vcl::TMenuItem* Item) {
    FCommands[FNextCommand] = Item;
    return FNextCommand++;
}

UINT_PTR FormWindow::NewTimer(TimerMirror* Timer) {
    FTimers[FNextTimer] = Timer;
    return FNextTimer++;
}

// Changes and user actions ------------------------------------------------------------------------

void FormWindow::ComponentChanged(vcl::TComponent& Component) {
    if (Mirror* M = MirrorOf(&Component)) MarkDirty(M);
    // A menu shows its items' captions and states: the menu holding the item is made anew.
    if (auto* Item = dynamic_cast<vcl::TMenuItem*>(&Component))
        if (Mirror* P = MirrorOf(Item->Parent())) MarkDirty(P);
}

void FormWindow::MarkDirty(Mirror* M) {
    if (FDetached || !M) return;
    FChanges.Mark(*M);
    if (!FFlushPosted && FHandle && !FChanges.Flushing()) {
        FFlushPosted = true;
        PostMessageW(FHandle, WM_APP_FLUSH, 0, 0);
    }
}

void FormWindow::Flush() {
    if (FDetached || FChanges.Flushing()) return;
    ++FSyncing;
    struct Done {
        int& Count;
        ~Done() { --Count; }
    } Restore{FSyncing};
    FChanges.Flush();
}

void FormWindow::FlushAll() {
    for (FormWindow* V : std::vector<FormWindow*>(Views())) V->Flush();
}

bool FormWindow::PreTranslateAll(MSG& Message) {
    for (FormWindow* V : std::vector<FormWindow*>(Views()))
        if (V->PreTranslate(Message)) return true;
    return false;
}

void FormWindow::User(const std::function<void()>& Action) {
    if (FDetached) return;
    try {
        Action();
    } catch (const std::exception& E) {
        // Only without an application object does an exception get this far (the tests).
        OutputDebugStringA(E.what());
    }
    Flush();
}

// Scale, fonts, colours ---------------------------------------------------------------------------

void FormWindow::ChooseScale(HMONITOR Monitor, int Dpi) {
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
        if (Fits < Dpi) Dpi = std::max(Fits, std::min(Dpi, 96));
    }
    FScale.Dpi = Dpi;
}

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
        FFrameMenu = Origin.y - Window.top - FFrameTop;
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

RECT FormWindow::OuterRectOf(const vcl::TRect& B) const {
    const vcl::TForm::TFrame& F = FForm.Frame();
    const int ClientW = std::max(0, B.Width - F.Left - F.Right);
    const int ClientH = std::max(0, B.Height - F.Top - F.Bottom - (FForm.Menu() ? F.MenuBar : 0));
    const int Left = MulDiv(B.Left, FPositionDpi, 96), Top = MulDiv(B.Top, FPositionDpi, 96);
    return {Left, Top, Left + FScale.Px(ClientW) + FFrameLeft + FFrameRight,
            Top + FScale.Px(ClientH) + FFrameTop + FFrameMenu + FFrameBottom};
}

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
    SelectObject(Dc, Old);
    ReleaseDC(FHandle, Dc);
    return M.tmHeight;
}

HTHEME FormWindow::ButtonTheme() {
    if (!FButtonThemeOpened) {
        FButtonThemeOpened = true;
        FButtonTheme = IsAppThemed() ? OpenThemeData(FHandle, L"BUTTON") : nullptr;
    }
    return FButtonTheme;
}

COLORREF FormWindow::ColorRef(vcl::TColor Color) const {
    const int System = vcl::SystemColorIndex(Color);
    return System >= 0 ? GetSysColor(System) : static_cast<COLORREF>(Color & 0xFFFFFF);
}

HBRUSH FormWindow::BrushFor(vcl::TColor Color) {
    const int System = vcl::SystemColorIndex(Color);
    if (System >= 0) return GetSysColorBrush(System);
    auto It = FBrushes.find(Color);
    if (It != FBrushes.end()) return It->second;
    return FBrushes[Color] = CreateSolidBrush(ColorRef(Color));
}

// The form ------------------------------------------------------------------------------------------

void FormWindow::SyncForm() {
    const std::wstring Title = Wide(FForm.Caption());
    if (Title != FAppliedCaption) {
        FAppliedCaption = Title;
        SetWindowTextW(FHandle, Title.c_str());
    }
    const vcl::TRect& B = FForm.BoundsRect();
    if (B != FAppliedBounds) {
        const bool Moved = B.Left != FAppliedBounds.Left || B.Top != FAppliedBounds.Top;
        FAppliedBounds = B;
        const RECT R = OuterRectOf(B);
        if (FShown && !IsIconic(FHandle) && !IsZoomed(FHandle))
            SetWindowPos(FHandle, nullptr, R.left, R.top, R.right - R.left, R.bottom - R.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | (Moved ? 0 : SWP_NOMOVE));
    }
    if (FShown && !FForm.Visible() && IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_HIDE);
    if (FShown && FForm.Visible() && !IsWindowVisible(FHandle)) ShowInState();
    if (FShown && FForm.WindowState() != FAppliedState) ShowInState();
    if (FForm.ActiveControl() != FAppliedFocus) {
        FAppliedFocus = FForm.ActiveControl();
        const HWND Focus = FAppliedFocus ? HandleOf(*FAppliedFocus) : nullptr;
        const HWND Now = GetFocus();
        if (FShown && Focus && !HoldsFocus(*FAppliedFocus, Now) && IsWindowVisible(Focus)) SetFocus(Focus);
    }
}

void FormWindow::ShowInState() {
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
    ++FSyncing;
    SetWindowPos(FHandle, nullptr, Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FAppliedBounds = FForm.BoundsRect();
    FShown = true;
    // Focus rectangles and accelerator marks wait for the keyboard, unless the user always wants them.
    BOOL Cues = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &Cues, 0);
    FCuesShown = FAcceleratorsShown = Cues != FALSE;
    SendMessageW(FHandle, WM_CHANGEUISTATE,
                 MAKEWPARAM(Cues ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowInState();
    --FSyncing;
    UpdateWindow(FHandle);
    RestoreFocus();
    Flush();
}

void FormWindow::ShowKeyboardCues(bool Accelerators) {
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
    if (C && C->CanFocus()) {
        const HWND W = HandleOf(*C);
        if (W && !HoldsFocus(*C, GetFocus())) SetFocus(W);
        return;
    }
    const std::vector<vcl::TWinControl*> Stops = TabStops();
    if (!Stops.empty()) FocusControl(Stops.front(), false);
}

void FormWindow::ClientResized(int Width, int Height) {
    const vcl::TForm::TFrame& F = FForm.Frame();
    const int W = FScale.Model(Width) + F.Left + F.Right;
    const int H = FScale.Model(Height) + F.Top + F.Bottom + (FForm.Menu() ? F.MenuBar : 0);
    if (W == FForm.Width() && H == FForm.Height()) return;
    User([&] {
        FForm.SetBounds(FForm.Left(), FForm.Top(), W, H);
        FAppliedBounds = FForm.BoundsRect();  // the window has that size already
    });
}

void FormWindow::Rescale(int Dpi, const RECT* Suggested) {
    const HMONITOR Monitor = Suggested ? MonitorFromRect(Suggested, MONITOR_DEFAULTTONEAREST)
                                       : MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST);
    const int OldScale = FScale.Dpi;
    // The system's new figure for the window, which the monitor may not tell yet.
    ChooseScale(Monitor, Dpi);
    FPositionDpi = FMonitorDpi;
    if (FScale.Dpi != OldScale) {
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
    if (Suggested) OffsetRect(&Outer, Suggested->left - Outer.left, Suggested->top - Outer.top);
    KeepInsideWorkArea(Outer);
    ++FSyncing;
    SetWindowPos(FHandle, nullptr, Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    --FSyncing;
    for (HFONT Font : FRetiredFonts) DeleteObject(Font);
    FRetiredFonts.clear();
    RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Popup menus ---------------------------------------------------------------------------------------

void FormWindow::ShowPopup(vcl::TPopupMenu& Menu, POINT ScreenPoint) {
    FlushAll();
    const HMENU M = MenuOf(Menu);
    if (!M || FDetached) return;
    const UINT Command =
        static_cast<UINT>(TrackPopupMenuEx(M, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                           ScreenPoint.x, ScreenPoint.y, FHandle, nullptr));
    if (vcl::TMenuItem* Item = ItemOfCommand(Command)) User([&] { Item->UserClick(); });
}

// Messages -------------------------------------------------------------------------------------------

bool FormWindow::ChildNotification(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    HWND Child = nullptr;
    switch (Msg) {
        case WM_COMMAND:
            Child = reinterpret_cast<HWND>(LParam);
            break;
        case WM_NOTIFY:
            Child = reinterpret_cast<const NMHDR*>(LParam)->hwndFrom;
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            Child = reinterpret_cast<HWND>(LParam);
            break;
        case WM_DRAWITEM:
            Child = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam)->hwndItem;
            break;
        default:
            return false;
    }
    ControlMirror* M = Child ? MirrorOfWindow(Child) : nullptr;
    return M && M->OnNotify(Msg, WParam, LParam, Result);
}

LRESULT CALLBACK FormWindow::StaticProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    FormWindow* View;
    if (Msg == WM_NCCREATE) {
        View = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(View));
        View->FHandle = Window;
    } else {
        View = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    }
    if (!View || View->FHandle != Window) return DefWindowProcW(Window, Msg, WParam, LParam);
    try {
        return View->Proc(Msg, WParam, LParam);
    } catch (...) {
        return DefWindowProcW(Window, Msg, WParam, LParam);
    }
}

LRESULT FormWindow::Proc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    LRESULT Result = 0;
    if (!FDetached && ChildNotification(Msg, WParam, LParam, Result)) return Result;
    switch (Msg) {
        case WM_APP_FLUSH:
            FFlushPosted = false;
            Flush();
            return 0;
        case WM_CLOSE:
            // Whether the window goes is the model's decision: the main window's close ends the program.
            if (!FDetached) User([&] { FForm.Close(); });
            return 0;
        case WM_ENDSESSION:
            // The system ends the session and the process with it, before the message loop could
            // end: the window goes now as at the program's end, so that the configuration file
            // is written and the packages renamed as the player left them.
            if (WParam && !FDetached) {
                User([&] { FForm.Close(); });
                vcl::DispatchUserAction([&] { FForm.DoDestroy(); });
            }
            return 0;
        case WM_ERASEBKGND: {
            RECT R;
            GetClientRect(FHandle, &R);
            FillRect(reinterpret_cast<HDC>(WParam), &R, BrushFor(FForm.Color()));
            return 1;
        }
        case WM_SIZE:
            if (FDetached || Syncing() || !FShown) break;
            if (WParam == SIZE_MINIMIZED) {
                FAppliedState = vcl::TWindowState::wsMinimized;
                if (FForm.WindowState() != FAppliedState) User([&] { FForm.SetWindowState(FAppliedState); });
                break;
            }
            FAppliedState =
                WParam == SIZE_MAXIMIZED ? vcl::TWindowState::wsMaximized : vcl::TWindowState::wsNormal;
            if (FForm.WindowState() != FAppliedState) User([&] { FForm.SetWindowState(FAppliedState); });
            ClientResized(LOWORD(LParam), HIWORD(LParam));
            break;
        case WM_GETMINMAXINFO: {
            if (FDetached) break;
            auto* Info = reinterpret_cast<MINMAXINFO*>(LParam);
            const vcl::TRect Min{0, 0, FForm.Constraints.MinWidth, FForm.Constraints.MinHeight};
            if (Min.Width > 0 || Min.Height > 0) {
                const RECT R = OuterRectOf(Min);
                if (Min.Width > 0) Info->ptMinTrackSize.x = R.right - R.left;
                if (Min.Height > 0) Info->ptMinTrackSize.y = R.bottom - R.top;
            }
            return 0;
        }
        case WM_DPICHANGED:
            if (!FDetached) Rescale(HIWORD(WParam), reinterpret_cast<const RECT*>(LParam));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(WParam) != WA_INACTIVE && !FDetached) {
                if (!Syncing()) RestoreFocus();
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (!FDetached && !Syncing()) RestoreFocus();
            return 0;
        case WM_TIMER: {
            auto It = FTimers.find(WParam);
            if (It == FTimers.end() || FDetached || Syncing()) break;
            vcl::TTimer& T = It->second->Timer;
            User([&] { T.Tick(); });
            return 0;
        }
        case WM_INITMENU:
            Flush();
            break;
        case WM_THEMECHANGED:
            if (FButtonTheme) CloseThemeData(FButtonTheme);
            FButtonTheme = nullptr;
            FButtonThemeOpened = false;
            RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            break;
        case WM_INITMENUPOPUP: {
            // The class library clicks an item whose submenu opens.
            if (FDetached || HIWORD(LParam)) break;
            const HMENU Opened = reinterpret_cast<HMENU>(WParam);
            for (auto& [Component, M] : FMirrors) {
                auto* Item = dynamic_cast<MenuItemMirror*>(M.get());
                if (Item && Item->Menu() == Opened && Item->Item.Parent()) {
                    vcl::TMenuItem& I = Item->Item;
                    User([&] { I.UserClick(); });
                    break;
                }
            }
            return 0;
        }
        case WM_COMMAND:
            if (LParam == 0 && HIWORD(WParam) == 0 && !FDetached) {
                if (vcl::TMenuItem* Item = ItemOfCommand(LOWORD(WParam))) User([&] { Item->UserClick(); });
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(FHandle, Msg, WParam, LParam);
}

}  // namespace win32ui
