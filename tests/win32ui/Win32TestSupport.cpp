/*
 * Drives real windows from the thread that owns them, reads back their state and copies them from
 * the screen into bitmap files. The input helpers post messages and then run Pump, so the window
 * has handled the input when they return. Dialogs block their caller, so DialogAnswerer works from
 * a thread timer that the dialog's own message loop dispatches: each tick looks for new dialogs,
 * records them and presses the planned button. A single file-level pointer names the answerer that
 * ticks serve, so the one created last is in effect.
 */
#include "Win32TestSupport.h"

#include <algorithm>
#include <cstdio>

#include "win32ui/Text.h"

namespace wintest {

// Empties the queue and flushes the forms before looking at the clock, so even a zero duration
// handles everything already waiting.
void Pump(int Milliseconds) {
    const ULONGLONG Start = GetTickCount64();
    for (;;) {
        while (win32ui::Win32Host::HandleOneMessage()) {
        }
        win32ui::FormWindow::FlushAll();
        const ULONGLONG Spent = GetTickCount64() - Start;
        if (Spent >= static_cast<ULONGLONG>(Milliseconds)) break;
        // Sleeps until input arrives or at most 10 ms pass, so the loop neither spins nor
        // oversleeps. Spent is below Milliseconds here, which keeps the unsigned subtraction from
        // wrapping.
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  static_cast<DWORD>(std::min<ULONGLONG>(10, Milliseconds - Spent)),
                                  QS_ALLINPUT);
    }
}

// Marks keys as down in this thread's keyboard state, which GetKeyState reads; no key message is
// sent. Generic and left-hand codes are separate entries, so callers name both, as with VK_CONTROL
// and VK_LCONTROL.
Held::Held(std::vector<UINT> Keys) : FKeys(std::move(Keys)) {
    BYTE State[256];
    GetKeyboardState(State);
    for (UINT K : FKeys) State[K] |= 0x80;
    SetKeyboardState(State);
}

Held::~Held() {
    BYTE State[256];
    GetKeyboardState(State);
    // Clears just the high "down" bit, leaving the low toggle bit as it was.
    for (UINT K : FKeys) State[K] &= static_cast<BYTE>(~0x80);
    SetKeyboardState(State);
}

void Key(HWND Window, UINT Vk, bool Alt) {
    const UINT Scan = MapVirtualKeyW(Vk, MAPVK_VK_TO_VSC);
    const bool Extended =
        Vk == VK_INSERT || Vk == VK_DELETE || Vk == VK_APPS || (Vk >= VK_PRIOR && Vk <= VK_DOWN);
    // Built as the keyboard would send it: repeat count 1, scan code from bit 16, the extended-key
    // flag in bit 24 and the Alt flag in bit 29.
    const LPARAM Down =
        1 | (static_cast<LPARAM>(Scan) << 16) | (Extended ? 1 << 24 : 0) | (Alt ? 1 << 29 : 0);
    // A release also sets bit 30, the key was down before, and bit 31, it is going up.
    const LPARAM Up = Down | (1 << 30) | static_cast<LPARAM>(1u << 31);
    const bool System = Alt || Vk == VK_F10;
    if (Alt) {
        // Alt must stay held through Pump, because the posted messages are only handled there;
        // releasing it earlier would show the window an unmodified key.
        Held A({VK_MENU, VK_LMENU});
        PostMessageW(Window, WM_SYSKEYDOWN, Vk, Down);
        PostMessageW(Window, WM_SYSKEYUP, Vk, Up);
        Pump();
        return;
    }
    PostMessageW(Window, System ? WM_SYSKEYDOWN : WM_KEYDOWN, Vk, Down);
    PostMessageW(Window, System ? WM_SYSKEYUP : WM_KEYUP, Vk, Up);
    Pump();
}

void Type(HWND Window, const std::wstring& Text) {
    for (wchar_t C : Text) {
        PostMessageW(Window, WM_CHAR, C, 1);
        Pump();
    }
}

void Click(HWND Window, POINT At) {
    PostMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(At.x, At.y));
    PostMessageW(Window, WM_LBUTTONUP, 0, MAKELPARAM(At.x, At.y));
    Pump();
}

void DoubleClick(HWND Window, POINT At) {
    // Windows replaces the second press of a double click with WM_LBUTTONDBLCLK, so the order is
    // down, up, double click, up.
    PostMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(At.x, At.y));
    PostMessageW(Window, WM_LBUTTONUP, 0, MAKELPARAM(At.x, At.y));
    PostMessageW(Window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(At.x, At.y));
    PostMessageW(Window, WM_LBUTTONUP, 0, MAKELPARAM(At.x, At.y));
    Pump();
}

void MoveMouse(HWND Window, POINT At) {
    PostMessageW(Window, WM_MOUSEMOVE, 0, MAKELPARAM(At.x, At.y));
    Pump();
}

POINT Center(const RECT& R) {
    return {(R.left + R.right) / 2, (R.top + R.bottom) / 2};
}

POINT CenterOf(HWND Window) {
    RECT R;
    GetClientRect(Window, &R);
    return Center(R);
}

std::wstring ClassOf(HWND Window) {
    wchar_t Name[256] = {};
    GetClassNameW(Window, Name, 256);
    return Name;
}

std::wstring TextOf(HWND Window) {
    return win32ui::WideWindowText(Window);
}

HWND FindChild(HWND Parent, const std::wstring& Class, const std::wstring& Text) {
    struct Search {
        const std::wstring& Class;
        const std::wstring& Text;
        HWND Found = nullptr;
    } S{Class, Text};
    // Visits nested descendants too and stops at the first match. The class is compared without
    // regard to case, the text exactly, and an empty text accepts any window of the class.
    EnumChildWindows(
        Parent,
        [](HWND W, LPARAM P) -> BOOL {
            auto* S = reinterpret_cast<Search*>(P);
            if (lstrcmpiW(ClassOf(W).c_str(), S->Class.c_str()) != 0) return TRUE;
            if (!S->Text.empty() && TextOf(W) != S->Text) return TRUE;
            S->Found = W;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&S));
    return S.Found;
}

// Dialogs ------------------------------------------------------------------------------------------

namespace {
DialogAnswerer* Active = nullptr;
}

DialogAnswerer::DialogAnswerer() {
    Active = this;
    FTimer = SetTimer(nullptr, 0, 20, &DialogAnswerer::Tick);
}

DialogAnswerer::~DialogAnswerer() {
    KillTimer(nullptr, FTimer);
    // An older answerer destroyed after a newer one was created must not switch the newer one off.
    if (Active == this) Active = nullptr;
}

void CALLBACK DialogAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (Active) Active->Look();
}

void DialogAnswerer::Look() {
    std::vector<HWND> Dialogs;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND W, LPARAM P) -> BOOL {
            if (IsWindowVisible(W) && ClassOf(W) == L"#32770")
                reinterpret_cast<std::vector<HWND>*>(P)->push_back(W);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Dialogs));
    for (HWND D : Dialogs) {
        // A dialog can outlive the tick that answered it, so its handle is remembered; otherwise
        // the next tick would record it again and use up another plan.
        if (std::find(FAnswered.begin(), FAnswered.end(), D) != FAnswered.end()) continue;
        FAnswered.push_back(D);
        AskedDialog A;
        A.Caption = TextOf(D);
        if (HWND Text = GetDlgItem(D, 0xFFFF)) A.Text = TextOf(Text);   // a message box's text
        if (HWND Prompt = GetDlgItem(D, 101)) A.Text = TextOf(Prompt);  // the name dialog's prompt
        for (int Id : {IDOK, IDCANCEL, IDYES, IDNO})
            if (HWND B = GetDlgItem(D, Id); B && IsWindowVisible(B)) A.Buttons.push_back(Id);
        // The default button is the one drawn as default (and focused when the box comes up).
        for (int Id : A.Buttons)
            if ((GetWindowLongW(GetDlgItem(D, Id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                A.Default = Id;
        // With no button drawn as default, the dialog itself is asked: the high word tells whether
        // it has a default, the low word holds the identifier.
        if (!A.Default) {
            const LRESULT Def = SendMessageW(D, DM_GETDEFID, 0, 0);
            if (HIWORD(Def) == DC_HASDEFID) A.Default = LOWORD(Def);
        }
        EnumChildWindows(
            D,
            [](HWND W, LPARAM P) -> BOOL {
                const LONG Style = GetWindowLongW(W, GWL_STYLE);
                if (ClassOf(W) == L"Static" && (Style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(W) &&
                    SendMessageW(W, STM_GETICON, 0, 0))
                    *reinterpret_cast<bool*>(P) = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&A.HasIcon));
        // The name dialog's edit, or the file dialogs' name field.
        HWND Edit = GetDlgItem(D, 100);
        // The first control is a container whose edit lies somewhere below it, hence the search;
        // the second identifier is tried only if that finds nothing.
        if (!Edit) {
            if (HWND Name = GetDlgItem(D, 0x47C)) Edit = FindChild(Name, L"Edit");
            if (!Edit) Edit = GetDlgItem(D, 0x480);
        }
        if (Edit) {
            A.EditText = TextOf(Edit);
            A.EditSelection = static_cast<DWORD>(SendMessageW(Edit, EM_GETSEL, 0, 0));
            A.EditLimit = static_cast<int>(SendMessageW(Edit, EM_GETLIMITTEXT, 0, 0));
        }
        // Recorded before the plan is applied, so EditText is the preset text and not the typed
        // one.
        FAsked.push_back(A);
        // A dialog nobody planned for is cancelled, so that it does not keep the test waiting;
        // plans are otherwise used in the order they were queued.
        Answer Plan{IDCANCEL, L"", false};
        if (!FPlan.empty()) {
            Plan = FPlan.front();
            FPlan.pop_front();
        }
        if (Plan.SetText && Edit)
            SendMessageW(Edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Plan.EditText.c_str()));
        // The press is posted, not sent, so this tick returns before the dialog acts on it.
        // Without a visible button of that identifier, the dialog gets the command such a button
        // would have sent.
        if (HWND B = GetDlgItem(D, Plan.Button); B && IsWindowVisible(B))
            PostMessageW(B, BM_CLICK, 0, 0);
        else
            PostMessageW(D, WM_COMMAND, MAKEWPARAM(Plan.Button, BN_CLICKED), 0);
    }
}

// Pictures -------------------------------------------------------------------------------------------

std::string ScreenshotFolder(const std::string& Sub) {
    wchar_t Path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Path, MAX_PATH);
    std::wstring Folder(Path);
    Folder = Folder.substr(0, Folder.find_last_of(L'\\'));  // <build>\tests
    Folder = Folder.substr(0, Folder.find_last_of(L'\\'));  // <build>
    Folder += L"\\screenshots";
    // CreateDirectoryW makes one level at a time, so the parent comes first. Its result is ignored
    // because the folder may exist from an earlier run.
    CreateDirectoryW(Folder.c_str(), nullptr);
    Folder += L"\\" + win32ui::Wide(Sub);
    CreateDirectoryW(Folder.c_str(), nullptr);
    return win32ui::Narrow(Folder);
}

// Copies from the screen and not from the window, so anything covering the window appears in the
// picture.
bool SaveScreenshot(HWND Window, const std::string& File) {
    RECT R;
    GetWindowRect(Window, &R);
    const int W = R.right - R.left, H = R.bottom - R.top;
    if (W <= 0 || H <= 0) return false;
    HDC Screen = GetDC(nullptr);
    HDC Dc = CreateCompatibleDC(Screen);
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = W;
    Info.bmiHeader.biHeight = H;  // bottom up, as the file keeps it
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 24;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    const HBITMAP Bitmap = CreateDIBSection(Screen, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    const HGDIOBJ Old = SelectObject(Dc, Bitmap);
    const bool Copied = BitBlt(Dc, 0, 0, W, H, Screen, R.left, R.top, SRCCOPY) != FALSE;
    // GDI may batch drawing calls; flushing completes the copy before Bits is read directly.
    GdiFlush();
    SelectObject(Dc, Old);
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const DWORD Stride = (static_cast<DWORD>(W) * 3 + 3) & ~3u;
    const DWORD Size = Stride * static_cast<DWORD>(H);
    BITMAPFILEHEADER Head{};
    Head.bfType = 0x4D42;
    Head.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    Head.bfSize = Head.bfOffBits + Size;
    Info.bmiHeader.biSizeImage = Size;
    bool Written = false;
    if (FILE* F = _wfopen(win32ui::Wide(File).c_str(), L"wb")) {
        Written = fwrite(&Head, sizeof Head, 1, F) == 1 &&
                  fwrite(&Info.bmiHeader, sizeof Info.bmiHeader, 1, F) == 1 &&
                  fwrite(Bits, 1, Size, F) == Size;
        fclose(F);
    }
    DeleteObject(Bitmap);
    DeleteDC(Dc);
    ReleaseDC(nullptr, Screen);
    return Copied && Written;
}

int SystemDpi() {
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    return Dpi;
}

}  // namespace wintest
