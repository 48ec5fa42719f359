// The form, the application object and the screen.
#include "vcl/Forms.h"

#include <algorithm>
#include <cstdio>

namespace vcl {

// Runs a form's one-time create and destroy events, offers keys to the menus before the focused
// control, and carries out the application's life from construction to teardown. Dialogs, the
// message loop and the screen size are reached through the host that the application object holds.
// The global pointer is set by that object's constructor and cleared by its destructor, so
// InputQuery and the screen check it for null. ExitCode collects errors and has to be read after
// the application object is gone, as teardown can still set it.
TApplication* Application = nullptr;
int ExitCode = 0;

namespace {
TScreen TheScreen;
}  // namespace
TScreen* Screen = &TheScreen;

// Form -------------------------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 320, 240);
}

// OnDestroy is not run from here: a derived form's members are gone by now. The application
// runs it (DoDestroy) before it destroys its forms.
TForm::~TForm() = default;

void TForm::SetMenu(TMainMenu* AMenu) {
    FMenu = AMenu;
    // The menu bar takes height from ClientRect, so the children need a new layout when a menu
    // comes or goes.
    Realign();
}

void TForm::SetFrame(const TFrame& Value) {
    if (SetProperty(FFrame, Value)) Realign();
}

// With the standard frame, a 320 by 240 form has a client area of 312 by 213, or 312 by 194 with a
// menu. A form smaller than its frame gives 0, not a negative size.
TRect TForm::ClientRect() const {
    const int NonClientWidth = FFrame.Left + FFrame.Right;
    const int NonClientHeight = FFrame.Top + FFrame.Bottom + (FMenu ? FFrame.MenuBar : 0);
    return {0, 0, std::max(0, Width() - NonClientWidth), std::max(0, Height() - NonClientHeight)};
}

void TForm::SetWindowState(TWindowState Value) {
    SetProperty(FWindowState, Value);
}

void TForm::SetActiveControl(TWinControl* Control) {
    if (Control) return Control->SetFocus();
    if (!FActiveControl) return;
    TWinControl* Old = FActiveControl;
    if (Old->OnExit) Old->OnExit(Old);
    FActiveControl = nullptr;
    Changed();
}

void TForm::DoCreate() {
    if (FCreated) return;
    // Set before the handler runs, so a nested call or a handler that throws cannot make OnCreate
    // run twice.
    FCreated = true;
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    if (OnDestroy) OnDestroy(this);
}

// A window other than the main one is only hidden; it stays with its owner and can be shown again.
void TForm::Close() {
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        SetVisible(false);
}

bool TForm::UserShortCut(TShortCut Key) {
    if (!AcceptsInput()) return false;
    // A context menu's keys belong to its control, and only while that control has the focus.
    if (TWinControl* C = FActiveControl;
        C && C->Focused() && C->Showing() && C->EffectivelyEnabled() && C->PopupMenu())
        if (C->PopupMenu()->Items()->UserShortCut(Key)) return true;
    return FMenu && FMenu->Items()->UserShortCut(Key);
}

bool TForm::UserKeyDown(TWinControl& Control, TShortCut Key) {
    if (!Key || !Control.Focused() || !Control.AcceptsInput()) return false;
    if (IsShortCutKey(Key) && UserShortCut(Key)) return true;
    bool Taken = false;
    // Taken stays false when an exception ends KeyDown before it returns.
    DispatchUserAction([&] { Taken = Control.KeyDown(Key); });
    return Taken;
}

TRect KeptInside(const TRect& Window, const TRect& Area) {
    const auto Fit = [](int Pos, int Size, int AreaPos, int AreaSize) {
        // Besides pinning the edge, this return keeps the upper limit below from falling under the
        // lower one, which std::clamp does not allow. A window 200 wide at 900 in an area from 0
        // to 1000 moves to 800.
        if (Size >= AreaSize) return AreaPos;
        return std::clamp(Pos, AreaPos, AreaPos + AreaSize - Size);
    };
    return {Fit(Window.Left, Window.Width, Area.Left, Area.Width),
            Fit(Window.Top, Window.Height, Area.Top, Area.Height), Window.Width, Window.Height};
}

// Application ------------------------------------------------------------------------------------

void IApplicationHost::WriteErrorOutput(const std::string& Text) {
    std::string Lines;
    Lines.reserve(Text.size());
    // Drops a CR only when an LF follows; a lone CR stays.
    for (std::size_t I = 0; I < Text.size(); ++I)
        if (Text[I] != '\r' || I + 1 >= Text.size() || Text[I + 1] != '\n') Lines += Text[I];
    std::fwrite(Lines.data(), 1, Lines.size(), stderr);
    std::fflush(stderr);
}

TApplication::TApplication(IApplicationHost& Host) : TComponent(nullptr), FHost(Host) {
    Application = this;
    ExitCode = 0;
}

TApplication::~TApplication() {
    // Must come first: HandleException reads it, so an exception from an OnDestroy handler sets
    // the exit status.
    FDestroying = true;
    // Every window's OnDestroy runs while all windows are still whole, last created first.
    const std::vector<TComponent*> Owned = Components();
    // Each form is dispatched on its own, so one failing handler does not keep the others from
    // running.
    for (auto It = Owned.rbegin(); It != Owned.rend(); ++It)
        if (auto* Form = dynamic_cast<TForm*>(*It)) DispatchUserAction([Form] { Form->DoDestroy(); });
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Run() {
    // The main form's OnCreate may already have called Terminate; the loop is then not entered.
    if (!FTerminated && FMainForm) FHost.Run(*FMainForm);
}

void TApplication::Terminate() {
    FTerminated = true;
    FHost.Quit();
}

void TApplication::ProcessMessages() {
    FHost.ProcessMessages();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
    if (FHost.PersonAtScreen()) return FHost.MessageBox(Text, Caption, Flags);
    const bool Second = (Flags & MB_DEFBUTTON2) != 0;
    // The low four bits choose the buttons. MB_YESNO with MB_DEFBUTTON2 is 0x104: the low bits
    // give 4 and the 0x100 bit picks No, so the result is IDNO.
    switch (Flags & 0xF) {
        case MB_YESNO:
            WriteErrorOutput(Text + " -> " + (Second ? "No" : "Yes"), Caption);
            return Second ? IDNO : IDYES;
        case MB_OKCANCEL:
            WriteErrorOutput(Text + " -> " + (Second ? "Cancel" : "OK"), Caption);
            return Second ? IDCANCEL : IDOK;
        default:
            WriteErrorOutput(Text, Caption);
            // Nobody can act in a window nobody sees; waiting there would never end.
            ExitCode = 1;
            Terminate();
            return IDOK;
    }
}

void TApplication::WriteErrorOutput(const std::string& Text, const std::string& Caption) {
    FHost.WriteErrorOutput("[" + Caption + "] " + Text + "\r\n");
}

void TApplication::HandleException(const std::exception& E) {
    // Needed even with a person at the screen, where MessageBox leaves ExitCode alone.
    if (FTerminated || FDestroying) ExitCode = 1;
    MessageBox(E.what(), Title, MB_OK);
}

bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    if (!Application) return false;
    if (Application->PersonAtScreen()) return Application->Host().InputQuery(Caption, Prompt, Value);
    // Nobody types a name: as Cancel.
    Application->WriteErrorOutput(Prompt + " -> Cancel", Caption);
    return false;
}

// Without an application there is no screen to measure.
int TScreen::Width() const {
    return Application ? Application->Host().ScreenWidth() : 0;
}
int TScreen::Height() const {
    return Application ? Application->Host().ScreenHeight() : 0;
}

}  // namespace vcl
