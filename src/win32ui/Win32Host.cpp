#include "win32ui/Win32Host.h"

#include <vector>

#include "win32ui/Dpi.h"
#include "win32ui/FormWindow.h"
#include "win32ui/NameDialog.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

// Another program may hold the clipboard for a moment.
bool OpenClipboardSoon(HWND Owner) {
    for (int Try = 0; Try < 20; ++Try) {
        if (OpenClipboard(Owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

std::wstring DialogFilter(const std::string& Filter) {
    std::wstring Out = Wide(Filter);
    for (wchar_t& C : Out)
        if (C == L'|') C = L'\0';
    Out.push_back(L'\0');
    Out.push_back(L'\0');
    return Out;
}

Win32Host::Win32Host() {
    INITCOMMONCONTROLSEX Init{sizeof Init, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&Init);
}

Win32Host::~Win32Host() = default;

// The window the user works in owns the dialog, as the class library's dialogs are owned by the
// active form: it is disabled meanwhile and gets the focus back afterwards.
HWND Win32Host::DialogOwner() const {
    const HWND Active = GetActiveWindow();
    if (Active && IsWindowVisible(Active)) return Active;
    const HWND Main = FMainView ? FMainView->Handle() : nullptr;
    return Main && IsWindowVisible(Main) ? Main : nullptr;
}

int Win32Host::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
    FormWindow::FlushAll();
    // The buttons and the default button the caller asks for, and no icon.
    const UINT Style = (Flags & (MB_TYPEMASK | MB_DEFMASK)) | (DialogOwner() ? 0u : MB_TASKMODAL);
    return MessageBoxW(DialogOwner(), WideLines(Text).c_str(), Wide(Caption).c_str(), Style);
}

bool Win32Host::InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    FormWindow::FlushAll();
    return ShowNameDialog(DialogOwner(), Caption, Prompt, Value);
}

bool Win32Host::ExecuteFileDialog(vcl::TFileDialog& Dialog) {
    FormWindow::FlushAll();
    std::vector<wchar_t> Name(32768, L'\0');
    const std::wstring Given = Wide(Dialog.FileName);
    Given.copy(Name.data(), std::min(Given.size(), Name.size() - 1));
    const std::wstring Filter = DialogFilter(Dialog.Filter);
    const std::wstring Folder = Wide(Dialog.InitialDir), Ext = Wide(Dialog.DefaultExt),
                       Title = Wide(Dialog.Title);
    OPENFILENAMEW Box{};
    Box.lStructSize = sizeof Box;
    Box.hwndOwner = DialogOwner();
    Box.lpstrFilter = Dialog.Filter.empty() ? nullptr : Filter.c_str();
    Box.nFilterIndex = 1;
    Box.lpstrFile = Name.data();
    Box.nMaxFile = static_cast<DWORD>(Name.size());
    Box.lpstrInitialDir = Folder.empty() ? nullptr : Folder.c_str();
    Box.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    Box.lpstrDefExt = Ext.empty() ? nullptr : Ext.c_str();
    // The class library's defaults: no read-only box, resizable; the file need not exist, and
    // saving over one asks nothing.
    Box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    const BOOL Chosen = Dialog.ForSaving() ? GetSaveFileNameW(&Box) : GetOpenFileNameW(&Box);
    if (!Chosen) return false;
    Dialog.FileName = Narrow(Name.data(), wcsnlen(Name.data(), Name.size()));
    return true;
}

bool Win32Host::HandleOneMessage() {
    MSG M;
    if (!PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) return false;
    if (M.message == WM_QUIT) {
        // Not ours to take: whoever posted it waits for it in an outer loop.
        PostQuitMessage(static_cast<int>(M.wParam));
        return false;
    }
    if (!FormWindow::PreTranslateAll(M)) {
        TranslateMessage(&M);
        DispatchMessageW(&M);
    }
    return true;
}

void Win32Host::ProcessMessages() {
    FormWindow::FlushAll();
    while (HandleOneMessage()) {
    }
    FormWindow::FlushAll();
}

void Win32Host::Run(vcl::TForm& MainForm) {
    if (FQuitRequested) return;
    FMainView = std::make_unique<FormWindow>(MainForm);
    FMainView->ShowAsModel();
    FInLoop = true;
    while (!FQuitRequested) {
        MSG M;
        const BOOL Got = GetMessageW(&M, nullptr, 0, 0);
        if (Got <= 0) break;  // the system ends the session
        if (!FormWindow::PreTranslateAll(M)) {
            TranslateMessage(&M);
            DispatchMessageW(&M);
        }
    }
    FInLoop = false;
    ShowWindow(FMainView->Handle(), SW_HIDE);
    // The model goes on to destroy the window after the loop; the view must let go first.
    FMainView.reset();
}

void Win32Host::Quit() {
    FQuitRequested = true;
    // Wakes the loop; no WM_QUIT, which would also end every modal loop still open.
    if (FInLoop) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

// In the model's pixels: the primary monitor's at its scale, as the window is centred on it.
int Win32Host::ScreenWidth() {
    return MulDiv(GetSystemMetrics(SM_CXSCREEN), 96, PrimaryMonitorDpi());
}

int Win32Host::ScreenHeight() {
    return MulDiv(GetSystemMetrics(SM_CYSCREEN), 96, PrimaryMonitorDpi());
}

std::string Win32Host::ClipboardText() {
    std::string Text;
    if (!OpenClipboardSoon(DialogOwner())) return Text;
    if (const HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* Chars = static_cast<const wchar_t*>(GlobalLock(Data))) {
            const std::size_t Max = GlobalSize(Data) / sizeof(wchar_t);
            Text = Narrow(Chars, wcsnlen(Chars, Max));
            GlobalUnlock(Data);
        }
    }
    CloseClipboard();
    // Some programs end lines with LF alone; the model expects CR LF.
    return WithCrLf(Text);
}

void Win32Host::SetClipboardText(const std::string& Text) {
    const std::wstring Wide = win32ui::Wide(WithCrLf(Text));
    const HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE, (Wide.size() + 1) * sizeof(wchar_t));
    if (!Data) return;
    if (auto* Chars = static_cast<wchar_t*>(GlobalLock(Data))) {
        Wide.copy(Chars, Wide.size());
        Chars[Wide.size()] = L'\0';
        GlobalUnlock(Data);
    }
    if (!OpenClipboardSoon(DialogOwner())) {
        GlobalFree(Data);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, Data)) GlobalFree(Data);
    CloseClipboard();
}

}  // namespace win32ui
