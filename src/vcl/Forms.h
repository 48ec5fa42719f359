// The form and the application object. The application reaches the screen only through an
// IApplicationHost: a front end's in the program, a scripted host in the tests.
#pragma once

#include <string>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

namespace vcl {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* AMenu);

    // Width and Height are the outer size; the controls live in the client area inside the frame,
    // below the caption and the menu bar, measured with the platform's standard metrics.
    static constexpr int BorderWidth = 4, CaptionHeight = 19, MenuBarHeight = 19;
    // The frame around the client area: the standard metrics until a front end gives the ones its
    // screen really draws (the menu bar counts only while the form has a menu).
    struct TFrame {
        int Left = BorderWidth, Top = BorderWidth + CaptionHeight, Right = BorderWidth, Bottom = BorderWidth;
        int MenuBar = MenuBarHeight;
        bool operator==(const TFrame&) const = default;
    };
    const TFrame& Frame() const { return FFrame; }
    // Lays the controls out anew in the client area the new frame leaves.
    void SetFrame(const TFrame& Value);
    TRect ClientRect() const override;
    int ClientWidth() const { return ClientRect().Width; }
    int ClientHeight() const { return ClientRect().Height; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value);
    // The control that has the keyboard focus, or null.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);  // as SetFocus

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    // Creates the controls from the window's stored description; the application calls it right
    // after construction, once the caller's global names the window.
    virtual void ReadDescription() {}
    // Runs OnCreate once the description has created every control (the application does it).
    void DoCreate();
    // Runs OnDestroy once, while every control can still be read.
    void DoDestroy();
    // The user closes the window: the main window's close ends the program.
    void Close();

    // A key with modifiers pressed in the window: first the focused control's popup menu, then
    // the main menu, take it as a shortcut. True when an item took it.
    bool UserShortCut(TShortCut Key);
    // A key went down in Control. Only the control with the focus takes keys: a shortcut key goes
    // to the menus first (UserShortCut), then the control reacts as it does to that key (a button
    // clicks on Enter). A key that a parent sees after the focused control left it, and a key
    // nobody takes, change nothing; the focus never moves. True when the key was taken.
    bool UserKeyDown(TWinControl& Control, TShortCut Key);

private:
    friend class TWinControl;
    TMainMenu* FMenu = nullptr;
    TFrame FFrame;
    TWindowState FWindowState = TWindowState::wsNormal;
    TWinControl* FActiveControl = nullptr;
    bool FCreated = false, FDestroyed = false;
};

// Message-box buttons and answers, with the platform's values.
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4;
constexpr unsigned MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

// What the application needs of the screen. Texts are Windows-1252.
class IApplicationHost {
public:
    virtual ~IApplicationHost() = default;
    // A modal message box without icon; Flags holds the buttons and the default button.
    virtual int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) = 0;
    // The name dialog: caption, one prompt line, a one-line edit of at most 255 characters preset
    // with Value and wholly selected, OK and Cancel. True on OK, with Value the edit's text.
    virtual bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) = 0;
    // The open or save dialog; True with Dialog.FileName set when the user chose a file.
    virtual bool ExecuteFileDialog(TFileDialog& Dialog) = 0;
    virtual void ProcessMessages() = 0;
    // Runs the message loop until Quit(); the main window is shown at its start.
    virtual void Run(TForm& MainForm) = 0;
    virtual void Quit() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Plain Windows-1252 text with CR LF line ends.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& Text) = 0;
    // Whether a person can answer the dialogs. Without one the application answers its questions
    // itself and asks the host for no dialog (TApplication::MessageBox).
    virtual bool PersonAtScreen() { return true; }
    // Writes to the program's error output; Windows-1252 text with CR LF line ends.
    virtual void WriteErrorOutput(const std::string& Text);
};

class TApplication : public TComponent {
public:
    explicit TApplication(IApplicationHost& Host);
    ~TApplication() override;

    IApplicationHost& Host() const { return FHost; }
    std::string Title = "Quorvel";

    void Initialize();
    // Creates a window: Form is set before the description creates the window's controls, then
    // OnCreate runs. The first window created is the main window.
    template <class T>
    void CreateForm(T*& Form) {
        Form = new T(this);
        if (!FMainForm) FMainForm = Form;
        Form->DisableAlign();
        Form->ReadDescription();
        Form->EnableAlign();
        DispatchUserAction([&] { Form->DoCreate(); });
    }
    TForm* MainForm() const { return FMainForm; }
    // Runs the message loop unless termination was requested already.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();

    // Whether a person can answer the program's dialogs, as the host sees it.
    bool PersonAtScreen() const { return FHost.PersonAtScreen(); }
    // With nobody at the screen the message goes to the error output with its caption and a
    // question takes its default button. A report with OK alone is an error nobody can act on:
    // the run ends there, its exit status saying so.
    int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags = MB_OK);
    // A message for the error output, whoever is at the screen: the caption, then the text.
    void WriteErrorOutput(const std::string& Text, const std::string& Caption);
    // The application-level handler: shows the exception's message; the tool keeps running, unless
    // nobody is at the screen (see MessageBox). An error while the tool ends sets its exit status.
    void HandleException(const std::exception& E);

private:
    IApplicationHost& FHost;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FDestroying = false;
};

// Where a window of the given bounds goes so that it lies inside Area (the screen's work area):
// moved in as far as needed; along a side where it is larger than Area, its left or top edge on
// Area's, so that its caption and menu stay within reach.
TRect KeptInside(const TRect& Window, const TRect& Area);

// The program's exit status, as the run-time library keeps it: 0 unless the run ended on an error.
// Each application object starts it at 0; the program entry returns it once the application is gone.
extern int ExitCode;

// The one application object of the run (null in tests that need none).
extern TApplication* Application;

// The class library's name dialog, through the application's host.
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);

// The screen's size, through the application's host.
struct TScreen {
    int Width() const;
    int Height() const;
};
extern TScreen* Screen;

}  // namespace vcl
