#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"

#include <objbase.h>

namespace platform::win32 {

Services MakeServices() {
    Services S;
    S.FileSystem = std::make_shared<Win32FileSystem>();
    S.Registry = std::make_shared<Win32Registry>();
    S.Shell = std::make_shared<Win32Shell>();
    S.System = std::make_shared<Win32System>();
    S.ShellLinks = std::make_shared<Win32ShellLinks>();
    return S;
}

}  // namespace platform::win32

namespace platform {

Services HostServices() {
    // The shell's "open" and the Shell Link object want a single-threaded apartment on the thread
    // that uses them: the user-interface thread, which is the one that makes the services.
    thread_local const HRESULT ComReady =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    static_cast<void>(ComReady);
    return win32::MakeServices();
}

}  // namespace platform
