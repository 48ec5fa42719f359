// The real window of a vcl::TForm on the Win32 API: a native window for each of its visible
// controls, its menus, popup menus and timers, built by walking the component tree, kept in step
// with the model and turning the user's input into the model's User... calls. The model stays the
// authority: the windows show what it holds and never decide a state themselves (a check box is
// of the non-automatic kind; the model toggles it).
//
// The window description gives pixels at 96 dots per inch. Everything is scaled by the monitor's
// dots per inch (96 is 1:1), by less where the window would not fit the monitor's work area.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/FrontEnd.h"
#include "win32ui/Win32Api.h"

namespace win32ui {

class Mirror;
class ControlMirror;
class MenuItemMirror;
class TimerMirror;

// Model pixels (96 dots per inch) and the screen's.
struct Scale {
    int Dpi = 96;
    int Px(int ModelPixels) const { return MulDiv(ModelPixels, Dpi, 96); }
    int Model(int ScreenPixels) const { return MulDiv(ScreenPixels, 96, Dpi); }
    // Edges scale one by one, so that controls that touch in the model touch on the screen.
    RECT Rect(const vcl::TRect& R) const {
        return {Px(R.Left), Px(R.Top), Px(R.Left + R.Width), Px(R.Top + R.Height)};
    }
};

class FormWindow : private vcl::IComponentObserver {
public:
    // The window must be destroyed (or Detach()ed) before the form.
    explicit FormWindow(vcl::TForm& Form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    vcl::TForm& Form() const { return FForm; }
    HWND Handle() const { return FHandle; }

    // Shows the window at the model's size, position and state.
    void ShowAsModel();
    // Applies every pending model change now (otherwise done after each user action and on the
    // next turn of the message loop).
    void Flush();
    static void FlushAll();
    // Stops watching the model, which may be destroyed from then on.
    void Detach();
    bool Detached() const { return FDetached; }

    // The window of a control (the page window of a sheet), the menu of a popup menu, whether a
    // timer runs and at which interval (0: not running).
    HWND HandleOf(const vcl::TComponent& Component) const;
    bool HoldsFocus(const vcl::TComponent& Control, HWND Focus) const;
    HMENU MenuOf(const vcl::TPopupMenu& Menu) const;
    HMENU MenuBar() const;
    unsigned TimerInterval(const vcl::TTimer& Timer) const;
    // The menu item behind a command of a native menu.
    vcl::TMenuItem* ItemOfCommand(UINT Command) const;
    UINT CommandOf(const vcl::TMenuItem& Item) const;

    // Runs one action of the user in the model, then shows what it changed.
    void User(const std::function<void()>& Action);
    bool Syncing() const { return FSyncing > 0; }

    // Keyboard handling before a message of the message loop reaches its window (tab order,
    // mnemonics, shortcuts, the popup keys, Return on a button). True when the message was taken.
    bool PreTranslate(MSG& Message);
    static bool PreTranslateAll(MSG& Message);

    // The scale of the layout and what follows from it.
    const Scale& Scaling() const { return FScale; }
    HFONT FontFor(const vcl::TFont& Font);
    HBRUSH BrushFor(vcl::TColor Color);
    COLORREF ColorRef(vcl::TColor Color) const;
    // The window-text height of a font, in screen pixels.
    int TextHeight(HFONT Font);
    // The visual style's parts of buttons (check boxes, group frames), opened once; null where the
    // screen draws the classic look.
    HTHEME ButtonTheme();

    // Used by the mirrors.
    Mirror* MirrorOf(const vcl::TComponent* Component) const;
    HWND ContainerOf(const vcl::TComponent* Parent) const;
    ControlMirror* MirrorOfWindow(HWND Window) const;
    void RegisterWindow(HWND Window, ControlMirror* Owner);
    void UnregisterWindow(HWND Window);
    void MarkDirty(Mirror* M);
    UINT NewCommand(vcl::TMenuItem* Item);
    UINT_PTR NewTimer(TimerMirror* Timer);
    int NewControlId() { return FNextControlId++; }
    void ShowPopup(vcl::TPopupMenu& Menu, POINT ScreenPoint);
    HWND ToolTip() const { return FToolTip; }
    // A message a child sends its parent (commands, notifications, colours, owner drawing); the
    // child's mirror takes it. True with Result set when one did.
    bool ChildNotification(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result);
    // Focus rectangles and accelerator marks show from the first use of the keyboard on.
    void ShowKeyboardCues(bool Accelerators);

private:
    // Posted to bring the marked changes to the screen on the next turn of the message loop.
    static constexpr UINT WM_APP_FLUSH = WM_APP + 1;
    friend class FormMirror;
    void ComponentChanged(vcl::TComponent& Component) override;
    void Build();
    void BuildChildren(vcl::TWinControl& Parent, HWND Container);
    void BuildControl(vcl::TControl& Control, HWND Container);
    void BuildMenu(vcl::TMenuItem& Item, bool Bar);
    void Add(std::unique_ptr<Mirror> M);
    void FixZOrder(vcl::TWinControl& Parent);
    void SyncForm();
    void ShowInState();
    void MeasureFrame();
    // The scale for a monitor at Dpi dots per inch (0: as the monitor tells).
    void ChooseScale(HMONITOR Monitor, int Dpi);
    RECT OuterRectOf(const vcl::TRect& Bounds) const;
    void KeepInsideWorkArea(RECT& Outer) const;
    void ClientResized(int Width, int Height);
    void RestoreFocus();
    void Rescale(int Dpi, const RECT* Suggested);
    void Restyle();
    LRESULT Proc(UINT Msg, WPARAM WParam, LPARAM LParam);
    static LRESULT CALLBACK StaticProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

    // Keyboard.
    vcl::TWinControl* FocusedControl() const;
    std::vector<vcl::TWinControl*> TabStops() const;
    void FocusControl(vcl::TWinControl* Control, bool SelectAll);
    bool TabKey(bool Backward);
    bool CtrlTabKey(bool Backward);
    bool PopupKey();
    bool ArrowOnRadio(UINT Vk);
    bool Mnemonic(wchar_t Ch);

    vcl::TForm& FForm;
    HWND FHandle = nullptr;
    HWND FToolTip = nullptr;
    Scale FScale;
    int FMonitorDpi = 96;
    // The frame around the client area on the screen: left, top (caption), right, bottom, menu bar.
    int FFrameLeft = 0, FFrameTop = 0, FFrameRight = 0, FFrameBottom = 0, FFrameMenu = 0;
    vcl::TMirrorTable<Mirror> FMirrors;
    std::unordered_map<HWND, ControlMirror*> FWindows;
    std::map<UINT, vcl::TMenuItem*> FCommands;
    std::unordered_map<const vcl::TPopupMenu*, MenuItemMirror*> FPopups;
    std::map<UINT_PTR, TimerMirror*> FTimers;
    MenuItemMirror* FMenuBar = nullptr;
    std::map<std::tuple<std::string, int, bool, int>, HFONT> FFonts;
    std::vector<HFONT> FRetiredFonts;
    std::map<vcl::TColor, HBRUSH> FBrushes;
    HTHEME FButtonTheme = nullptr;
    bool FButtonThemeOpened = false;
    vcl::TChangeSet FChanges;
    UINT FNextCommand = 100;
    UINT_PTR FNextTimer = 1000;
    int FNextControlId = 1000;
    int FPositionDpi = 96;
    int FSyncing = 0;
    bool FDetached = false;
    bool FShown = false;
    bool FFlushPosted = false;
    bool FCuesShown = false;
    bool FAcceleratorsShown = false;
    UINT FSwallowKeyUp = 0;  // the release of a key whose press was taken
    // What was last applied of the form itself, so that only the model's own changes move the window.
    vcl::TRect FAppliedBounds{-1, -1, -1, -1};
    std::wstring FAppliedCaption;
    vcl::TWindowState FAppliedState = vcl::TWindowState::wsNormal;
    vcl::TWinControl* FAppliedFocus = nullptr;
};

}  // namespace win32ui
