// quorvel.exe: the Win32 front end around the program entry, with the real Windows services.
#include <string>
#include <vector>

#include "app/Quorvel.h"
#include "platform/Platform.h"
#include "win32ui/Dpi.h"
#include "win32ui/Text.h"
#include "win32ui/Win32Host.h"

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    win32ui::DeclareDpiAwareness();
    // The arguments as the platform splits the command line, in the model's code page.
    int Count = 0;
    wchar_t** Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    std::vector<std::string> Args;
    for (int I = 0; Wide && I < Count; ++I) Args.push_back(win32ui::Narrow(Wide[I]));
    if (Wide) LocalFree(Wide);
    std::vector<const char*> Argv;
    for (const std::string& A : Args) Argv.push_back(A.c_str());
    platform::SetCommandLine(static_cast<int>(Argv.size()), Argv.data());
    try {
        win32ui::Win32Host Host;
        return ProgramMain(Host);
    } catch (const std::exception& E) {
        MessageBoxW(nullptr, win32ui::Wide(E.what()).c_str(), L"Quorvel", MB_OK | MB_TASKMODAL);
        return 1;
    }
}
