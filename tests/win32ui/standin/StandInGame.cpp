// A stand-in for the game, built for Windows: it records the command line it was started with,
// exactly as the system hands it over (GetCommandLineW), and its working folder, as UTF-16 in the
// file that QUORVEL_STANDIN_RECORD names (else beside itself), and ends.
#include <windows.h>

#include <string>

int wmain() {
    std::wstring Record(32768, L'\0');
    DWORD N = GetEnvironmentVariableW(L"QUORVEL_STANDIN_RECORD", Record.data(), 32768);
    if (N == 0 || N >= 32768) {
        N = GetModuleFileNameW(nullptr, Record.data(), 32768);
        Record.resize(N);
        Record += L".record";
    } else {
        Record.resize(N);
    }
    wchar_t Folder[32768] = {};
    GetCurrentDirectoryW(32768, Folder);
    const std::wstring Text = std::wstring(GetCommandLineW()) + L"\n" + Folder;
    // Written whole under another name first, so that a reader never sees half a record.
    const std::wstring Part = Record + L".part";
    const HANDLE F =
        CreateFileW(Part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (F == INVALID_HANDLE_VALUE) return 1;
    DWORD Written = 0;
    const bool Ok =
        WriteFile(F, Text.data(), static_cast<DWORD>(Text.size() * sizeof(wchar_t)), &Written, nullptr);
    CloseHandle(F);
    return Ok && MoveFileExW(Part.c_str(), Record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
