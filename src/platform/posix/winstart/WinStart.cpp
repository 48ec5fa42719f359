// quorvel-winstart.exe: the Linux host's way into Wine's own shell, so that a program started under
// Wine gets the command line Windows' ShellExecute gives it. Wine quotes every argument it is handed
// anew, so the program, its parameter string and its working folder come in the environment instead,
// as hex digits of their UTF-8 bytes: Wine converts the environment with the locale's character set,
// which would garble anything else outside ASCII.
//
// Exit code: 0 when the shell started the program, 100 + the shell's error number when it did not,
// 1 when the hand-over itself is broken (Wine uses 1 too when it cannot run a program at all).
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

namespace {

constexpr int Started = 0, BrokenHandOver = 1, ShellErrorBase = 100;

const wchar_t* const FileName = L"QUORVEL_START_FILE";
const wchar_t* const ParametersName = L"QUORVEL_START_PARAMETERS";
const wchar_t* const DirectoryName = L"QUORVEL_START_DIRECTORY";
const wchar_t* const ShowName = L"QUORVEL_START_SHOW";
const wchar_t* const HandOver[] = {FileName, ParametersName, DirectoryName, ShowName};

int HexValue(wchar_t C) {
    if (C >= L'0' && C <= L'9') return C - L'0';
    if (C >= L'a' && C <= L'f') return C - L'a' + 10;
    if (C >= L'A' && C <= L'F') return C - L'A' + 10;
    return -1;
}

void* Allocate(SIZE_T Bytes) {
    return HeapAlloc(GetProcessHeap(), 0, Bytes);
}

// The raw value of a variable; nullptr when it is not set.
wchar_t* ReadVariable(const wchar_t* Name) {
    // The size asked for counts the closing NUL, so it is 0 only for a variable that is not set.
    const DWORD Size = GetEnvironmentVariableW(Name, nullptr, 0);
    if (Size == 0) return nullptr;
    auto* Value = static_cast<wchar_t*>(Allocate(Size * sizeof(wchar_t)));
    if (!Value || GetEnvironmentVariableW(Name, Value, Size) >= Size) return nullptr;
    return Value;
}

// The text a variable carries in hex; Ok is false when it is missing or not whole hex digit pairs
// of UTF-8.
wchar_t* DecodeVariable(const wchar_t* Name, bool& Ok) {
    Ok = false;
    const wchar_t* Hex = ReadVariable(Name);
    if (!Hex) return nullptr;
    int Length = 0;
    while (Hex[Length]) ++Length;
    if (Length % 2) return nullptr;
    auto* Bytes = static_cast<char*>(Allocate(Length / 2 + 1));
    if (!Bytes) return nullptr;
    for (int I = 0; I < Length; I += 2) {
        const int High = HexValue(Hex[I]), Low = HexValue(Hex[I + 1]);
        if (High < 0 || Low < 0) return nullptr;
        Bytes[I / 2] = static_cast<char>(High * 16 + Low);
    }
    Bytes[Length / 2] = 0;
    const int Units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Bytes, -1, nullptr, 0);
    if (Units <= 0) return nullptr;
    auto* Text = static_cast<wchar_t*>(Allocate(Units * sizeof(wchar_t)));
    if (!Text || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Bytes, -1, Text, Units) != Units)
        return nullptr;
    Ok = true;
    return Text;
}

int ShowCommand() {
    const wchar_t* Digits = ReadVariable(ShowName);
    if (!Digits || !*Digits) return SW_SHOWNORMAL;
    int Show = 0;
    for (; *Digits; ++Digits) {
        if (*Digits < L'0' || *Digits > L'9' || Show > 100) return SW_SHOWNORMAL;
        Show = Show * 10 + (*Digits - L'0');
    }
    return Show;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    bool FileOk, ParametersOk, DirectoryOk;
    const wchar_t* File = DecodeVariable(FileName, FileOk);
    const wchar_t* Parameters = DecodeVariable(ParametersName, ParametersOk);
    const wchar_t* Directory = DecodeVariable(DirectoryName, DirectoryOk);
    const int Show = ShowCommand();
    // The program started inherits our environment: it gets nothing of the hand-over.
    for (const wchar_t* Name : HandOver) SetEnvironmentVariableW(Name, nullptr);
    if (!FileOk || !*File || !ParametersOk || !DirectoryOk) return BrokenHandOver;

    const auto Result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", File, *Parameters ? Parameters : nullptr, *Directory ? Directory : nullptr, Show));
    return Result > 32 ? Started : ShellErrorBase + static_cast<int>(Result);
}
