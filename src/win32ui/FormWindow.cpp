/*
 * Builds the native window, child windows, menus and timers for a form and links them to its
 * components through mirrors. Build walks the component tree and files the mirrors with Add, which
 * also marks them as changed. Later changes run from ComponentChanged through MarkDirty to Flush,
 * many of them gathered under one posted message. User actions go the other way through User,
 * which flushes when the action is done. Detach cuts both ways and has to come before the windows
 * are destroyed.
 */
#include "win32ui/FormWindow.h"

#include <algorithm>

#include "win32ui/Dpi.h"
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

const wchar_t* const FormClass = L"QuorvelForm";

// A static inside a function is made at first use, so the list exists whenever the first window is
// constructed.
std::vector<FormWindow*>& Views() {
    static std::vector<FormWindow*> V;
    return V;
}

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

// The program's icon from its resources, at the size asked for.
HICON ProgramIcon(int Size) {
    // With LR_SHARED the system keeps the icon, and nobody here has to destroy it.
    return static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(1), IMAGE_ICON, Size, Size, LR_SHARED));
}

}  // namespace

// Building ----------------------------------------------------------------------------------------

FormWindow::FormWindow(vcl::TForm& Form) : FForm(Form) {
    Views().push_back(this);
    RegisterOwnClasses();
    // The static runs the registration once per process; all forms share the class.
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

    // The scale has to be known before the window is made, since its first size is computed from
    // it. The primary monitor serves as the starting point.
    const HMONITOR Primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    FPositionDpi = MonitorDpi(Primary);
    ChooseScale(Primary, 0);
    // Only a provisional size, as the frame is not measured yet; ShowAsModel sets the final one.
    const RECT Outer{0, 0, FScale.Px(FForm.Width()), FScale.Px(FForm.Height())};
    FHandle = CreateWindowExW(0, FormClass, Wide(FForm.Caption()).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              Outer.right, Outer.bottom, nullptr, nullptr, Instance(), this);
    FToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr, Instance(), nullptr);
    // Hints of several lines keep their line breaks.
    SendMessageW(FToolTip, TTM_SETMAXTIPWIDTH, 0, FScale.Px(640));

    // Controls may send notifications while they are being made. The raised counter marks them as
    // the view's own doing, not the user's.
    ++FSyncing;
    Build();
    --FSyncing;
    // Comes after Build, because the menu bar set there counts as part of the frame. The flush
    // then applies everything that Add has marked.
    MeasureFrame();
    Flush();
}

FormWindow::~FormWindow() {
    // Comes first, because DestroyWindow below sends messages to Proc, which must not reach the
    // model any more.
    Detach();
    Views().erase(std::find(Views().begin(), Views().end(), this));
    // The popup menus belong to no window; the menu bar and its submenus go with the window.
    for (auto& [Menu, M] : FPopups)
        if (M->Menu()) DestroyMenu(M->Menu());
    // Takes the child windows and the tooltip with it. Mirrors, fonts and brushes go only
    // afterwards, when no window uses them, and FWindows is emptied before the mirrors it points
    // to.
    if (FHandle) DestroyWindow(FHandle);
    FHandle = nullptr;
    FWindows.clear();
    FMirrors.Clear();
    for (auto& [Key, Font] : FFonts) DeleteObject(Font);
    for (HFONT Font : FRetiredFonts) DeleteObject(Font);
    for (auto& [Color, Brush] : FBrushes)
        if (vcl::SystemColorIndex(Color) < 0) DeleteObject(Brush);
    if (FButtonTheme) CloseThemeData(FButtonTheme);
}

// Can be called more than once. Timers stop and the marked changes are dropped, as nothing will be
// applied after this; the windows themselves stay until the destructor.
void FormWindow::Detach() {
    if (FDetached) return;
    FDetached = true;
    FMirrors.Detach([](Mirror& M) {
        if (auto* T = dynamic_cast<TimerMirror*>(&M)) T->Stop();
    });
    FChanges.Clear();
}

void FormWindow::Add(std::unique_ptr<Mirror> M) {
    // A new mirror counts as changed, so the next flush gives it its first content.
    MarkDirty(&FMirrors.Add(std::move(M), *this));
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
        // The roots are kept by popup menu, both for ShowPopup to find them and for the
        // destructor, since no window destroys these menus.
        FPopups[&P] = static_cast<MenuItemMirror*>(MirrorOf(P.Items()));
    };
    vcl::ForEachTimerAndPopup(FForm, Timer, Popup);
}

void FormWindow::BuildMenu(vcl::TMenuItem& Item, bool Bar) {
    Add(std::make_unique<MenuItemMirror>(*this, Item, Bar));
    // An item is added before its subitems, and only the root can be a bar.
    for (int I = 0; I < Item.Count(); ++I) BuildMenu(*Item.Items(I), false);
}

void FormWindow::BuildChildren(vcl::TWinControl& Parent, HWND Container) {
    for (vcl::TControl* C : Parent.Controls()) BuildControl(*C, Container);
    // The stacking order can be settled only when all siblings have their windows.
    FixZOrder(Parent);
}

void FormWindow::BuildControl(vcl::TControl& C, HWND Container) {
    std::unique_ptr<ControlMirror> M;
    vcl::TWinControl* Children = nullptr;
    if (auto* X = dynamic_cast<vcl::TPageControl*>(&C)) {
        auto P = std::make_unique<PageControlMirror>(*this, *X);
        P->Create(Container);
        // Taken before Add, which empties P. The sheets become children of the tab window, and the
        // controls of a sheet children of that sheet.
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
    // The first cast that fits decides. The plain TWinControl comes last, because group boxes and
    // panels are TWinControls too and would otherwise get the general mirror. Children stays null
    // for controls whose contents are not built.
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
    // Read before Add takes M over; the children go into this window, which the mirror chooses.
    const HWND Inner = M->Container();
    Add(std::move(M));
    if (Children) BuildChildren(*Children, Inner);
}

// The class library draws its graphic controls (labels, pictures, gauges, splitters) on the
// parent, below every windowed control; among windowed controls the later one lies on top, as the
// panel with the two number fields lies over the preset list of the Options page.
void FormWindow::FixZOrder(vcl::TWinControl& Parent) {
    std::vector<HWND> BottomToTop;
    // The first pass collects graphic controls, the second windowed ones. For an edit, a label and
    // a panel in this order the list is label, edit, panel. Raising each to the top in turn leaves
    // the panel highest.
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
    return FMirrors.Of(Component);
}

HWND FormWindow::ContainerOf(const vcl::TComponent* Parent) const {
    return FMirrors.ContainerOf(Parent);
}

ControlMirror* FormWindow::MirrorOfWindow(HWND Window) const {
    auto It = FWindows.find(Window);
    return It == FWindows.end() ? nullptr : It->second;
}

void FormWindow::RegisterWindow(HWND Window, ControlMirror* Owner) {
    // Null is never entered, so a lookup with no focused window finds nothing and HoldsFocus
    // returns false.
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
    // The form's own window is answered directly; a component without a mirror gives null.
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
    // A timer without a mirror gives 0, because the cast of a null pointer is null again.
    auto* M = dynamic_cast<TimerMirror*>(MirrorOf(&Timer));
    return M ? M->RunningInterval() : 0;
}

vcl::TMenuItem* FormWindow::ItemOfCommand(UINT Command) const {
    auto It = FCommands.find(Command);
    return It == FCommands.end() ? nullptr : It->second;
}

// Searches the table backwards, from item to number, and returns 0 for an item that has none.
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
    // The system returns this number in the WParam of WM_TIMER, where Proc looks it up.
    FTimers[FNextTimer] = Timer;
    return FNextTimer++;
}

// Changes and user actions ------------------------------------------------------------------------

void FormWindow::ComponentChanged(vcl::TComponent& Component) {
    // Components without a mirror, such as a hidden string grid, are passed over.
    if (Mirror* M = MirrorOf(&Component)) MarkDirty(M);
    // A menu shows its items' captions and states: the menu holding the item is made anew.
    if (auto* Item = dynamic_cast<vcl::TMenuItem*>(&Component))
        if (Mirror* P = MirrorOf(Item->Parent())) MarkDirty(P);
}

void FormWindow::MarkDirty(Mirror* M) {
    if (FDetached || !M) return;
    FChanges.Mark(*M);
    // One message serves for many changes: ten changes in one handler post a single WM_APP_FLUSH.
    // Nothing is posted while a flush is running.
    if (!FFlushPosted && FHandle && !FChanges.Flushing()) {
        FFlushPosted = true;
        PostMessageW(FHandle, WM_APP_FLUSH, 0, 0);
    }
}

void FormWindow::Flush() {
    // A flush called from within a flush does nothing, so code that runs during one may call User
    // or Flush freely.
    if (FDetached || FChanges.Flushing()) return;
    FChanges.Flush(FSyncing);
}

void FormWindow::FlushAll() {
    // Walks a copy, since a flush may open or close windows and so change the list;
    // PreTranslateAll does the same for its handlers.
    for (FormWindow* V : std::vector<FormWindow*>(Views())) V->Flush();
}

bool FormWindow::PreTranslateAll(MSG& Message) {
    for (FormWindow* V : std::vector<FormWindow*>(Views()))
        if (V->PreTranslate(Message)) return true;
    return false;
}

// Runs an action of the user on the model and then shows its effects. The flush also follows a
// std::exception, as the action may have changed something before it failed; other exceptions pass
// on to the caller.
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

// Popup menus ---------------------------------------------------------------------------------------

void FormWindow::ShowPopup(vcl::TPopupMenu& Menu, POINT ScreenPoint) {
    // Has to come before MenuOf, because a flush may make the menu anew and change its handle.
    FlushAll();
    const HMENU M = MenuOf(Menu);
    if (!M || FDetached) return;
    // TPM_RETURNCMD hands the choice back as the result instead of sending WM_COMMAND, so the
    // click is carried out below. A menu closed without a choice returns 0.
    const UINT Command =
        static_cast<UINT>(TrackPopupMenuEx(M, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                           ScreenPoint.x, ScreenPoint.y, FHandle, nullptr));
    if (vcl::TMenuItem* Item = ItemOfCommand(Command)) User([&] { Item->UserClick(); });
}

}  // namespace win32ui
