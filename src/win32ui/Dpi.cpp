/*
 * Finds the system's DPI functions by name at run time and steps down to older calls where one is
 * absent or fails. MonitorDpi and AdjustWindowRectForDpi keep the pointer that Lookup finds in a
 * static, so the search runs once per process for each. DeclareDpiAwareness has to run before the
 * process makes its first window, because the system settles the awareness by then.
 */
#include "win32ui/Dpi.h"

namespace win32ui {

namespace {

template <class F>
F Lookup(const wchar_t* Module, const char* Name) {
    HMODULE M = GetModuleHandleW(Module);
    // A module loaded here is not freed again, so the function pointers taken from it stay valid.
    if (!M) M = LoadLibraryW(Module);
    return M ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(M, Name))) : nullptr;
}

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and _PER_MONITOR_AWARE, as the system defines them.
const HANDLE PerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
const HANDLE PerMonitorAware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));

}  // namespace

void DeclareDpiAwareness() {
    using ContextFn = BOOL(WINAPI*)(HANDLE);
    using ProcessFn = HRESULT(WINAPI*)(int);
    using AwareFn = BOOL(WINAPI*)();
    if (auto SetContext = Lookup<ContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        if (SetContext(PerMonitorAwareV2) || SetContext(PerMonitorAware)) return;
        if (GetLastError() == ERROR_ACCESS_DENIED) return;  // decided already
    }
    if (auto SetAwareness = Lookup<ProcessFn>(L"shcore.dll", "SetProcessDpiAwareness")) {
        const HRESULT R = SetAwareness(2);  // PROCESS_PER_MONITOR_DPI_AWARE
        if (SUCCEEDED(R) || R == E_ACCESSDENIED) return;
    }
    if (auto SetAware = Lookup<AwareFn>(L"user32.dll", "SetProcessDPIAware")) SetAware();
}

int MonitorDpi(HMONITOR Monitor) {
    using MonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto ForMonitor = Lookup<MonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT X = 0, Y = 0;
    // A null monitor, a missing function or a failed call falls through to the screen's device
    // context, and 96 stands in if that reports nothing positive.
    if (Monitor && ForMonitor && SUCCEEDED(ForMonitor(Monitor, 0, &X, &Y)) && Y > 0)
        return static_cast<int>(Y);  // MDT_EFFECTIVE_DPI
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    return Dpi > 0 ? Dpi : 96;
}

int PrimaryMonitorDpi() {
    return MonitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

void AdjustWindowRectForDpi(RECT& R, DWORD Style, bool Menu, DWORD ExStyle, int Dpi) {
    using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto ForDpi = Lookup<AdjustFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    // The older call takes no DPI, so it is used only when the newer one is missing or fails.
    if (ForDpi && ForDpi(&R, Style, Menu, ExStyle, static_cast<UINT>(Dpi))) return;
    AdjustWindowRectEx(&R, Style, Menu, ExStyle);
}

}  // namespace win32ui
