// A stand-in for the game and its tool-kit programs under Wine: writes the command line it was given
// and its working folder, one line each in UTF-8, to the file that QUORVEL_STANDIN_RECORD names (a
// Windows path), then ends. The record appears whole or not at all.
#include <windows.h>

namespace {

bool WriteUtf8Line(HANDLE File, const wchar_t* Text) {
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
    if (Size <= 0) return false;
    auto* Bytes = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, Size));
    if (!Bytes || WideCharToMultiByte(CP_UTF8, 0, Text, -1, Bytes, Size, nullptr, nullptr) != Size)
        return false;
    Bytes[Size - 1] = '\n';
    DWORD Written;
    return WriteFile(File, Bytes, Size, &Written, nullptr) && Written == static_cast<DWORD>(Size);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t Record[MAX_PATH], Part[MAX_PATH + 8], Folder[MAX_PATH];
    const DWORD N = GetEnvironmentVariableW(L"QUORVEL_STANDIN_RECORD", Record, MAX_PATH);
    if (N == 0 || N >= MAX_PATH) return 2;
    lstrcpyW(Part, Record);
    lstrcatW(Part, L".part");
    const DWORD F = GetCurrentDirectoryW(MAX_PATH, Folder);
    if (F == 0 || F >= MAX_PATH) return 3;

    const HANDLE File =
        CreateFileW(Part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE) return 4;
    const bool Ok = WriteUtf8Line(File, GetCommandLineW()) && WriteUtf8Line(File, Folder);
    CloseHandle(File);
    if (!Ok || !MoveFileExW(Part, Record, MOVEFILE_REPLACE_EXISTING)) return 5;
    return 0;
}
