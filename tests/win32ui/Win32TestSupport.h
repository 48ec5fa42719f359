// Input as the system delivers it, for the windows of the Win32 front end's tests: messages posted
// into the thread's queue and handled by the front end's own message loop, dialogs answered by a
// timer while they are up, and pictures copied from the screen.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win32ui/FormWindow.h"
#include "win32ui/Win32Api.h"
#include "win32ui/Win32Host.h"

namespace wintest {

// Handles every message that waits, as the front end's loop does, for at least Milliseconds.
void Pump(int Milliseconds = 0);

// Modifier keys held down for the keys posted meanwhile (the thread's key state, which the
// front end reads as it reads the keyboard's).
class Held {
public:
    explicit Held(std::vector<UINT> Keys);
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    std::vector<UINT> FKeys;
};

// A key pressed and released on a window, the character it makes translated by the loop; with
// Alt the system's key messages.
void Key(HWND Window, UINT Vk, bool Alt = false);
// Characters typed into a window.
void Type(HWND Window, const std::wstring& Text);
// A press and release of the left button at a point of the window's client area.
void Click(HWND Window, POINT At);
void DoubleClick(HWND Window, POINT At);
void MoveMouse(HWND Window, POINT At);
POINT Center(const RECT& R);
POINT CenterOf(HWND Window);

// The window's class name and text.
std::wstring ClassOf(HWND Window);
std::wstring TextOf(HWND Window);
// The child of that class (and text, when given) somewhere below Parent, or null.
HWND FindChild(HWND Parent, const std::wstring& Class, const std::wstring& Text = L"");

// A dialog as it came up, and how the test answered it.
struct AskedDialog {
    std::wstring Caption, Text;
    std::vector<int> Buttons;  // IDOK, IDCANCEL, IDYES, IDNO present
    int Default = 0;
    bool HasIcon = false;
    std::wstring EditText;    // the name dialog's edit as preset
    DWORD EditSelection = 0;  // EM_GETSEL of that edit
    int EditLimit = 0;
};

// Answers the dialogs of this thread while it lives: each planned answer is a button to press,
// with a text for the dialog's edit first where one is given; an unplanned dialog is cancelled.
class DialogAnswerer {
public:
    struct Answer {
        int Button;
        std::wstring EditText;
        bool SetText = false;
    };
    DialogAnswerer();
    ~DialogAnswerer();
    void Plan(int Button) { FPlan.push_back({Button, L"", false}); }
    void PlanText(const std::wstring& Text, int Button = IDOK) { FPlan.push_back({Button, Text, true}); }
    const std::vector<AskedDialog>& Asked() const { return FAsked; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Look();
    std::deque<Answer> FPlan;
    std::vector<AskedDialog> FAsked;
    std::vector<HWND> FAnswered;
    UINT_PTR FTimer = 0;
};

// The folder <build>/screenshots/<Sub>, made when missing.
std::string ScreenshotFolder(const std::string& Sub);
// The window as it shows on the screen, frame included, copied from the screen into a 24-bit BMP.
bool SaveScreenshot(HWND Window, const std::string& File);

// The dots per inch the system gives the primary monitor (the test prefix's LogPixels).
int SystemDpi();

}  // namespace wintest
