#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/Cp1252.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"

namespace platform::win32 {

namespace {

constexpr DWORD NoAttributes = INVALID_FILE_ATTRIBUTES;

bool EndsWithSeparator(const std::string& P) {
    return !P.empty() && (P.back() == '\\' || P.back() == '/');
}

// Local time, as the run-time library's search record gives it: the old FAT convention.
std::int32_t DosDateTime(const FILETIME& Utc) {
    FILETIME Local;
    WORD Date = 0, Time = 0;
    if (!FileTimeToLocalFileTime(&Utc, &Local) || !FileTimeToDosDateTime(&Local, &Date, &Time)) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(Date) << 16) | Time);
}

// Closes a handle however the function it is in ends.
class Handle {
public:
    explicit Handle(HANDLE H) : FH(H) {}
    ~Handle() {
        if (Valid()) CloseHandle(FH);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return FH != INVALID_HANDLE_VALUE && FH != nullptr; }
    HANDLE Get() const { return FH; }
    bool Close() {
        const bool Ok = CloseHandle(FH) != 0;
        FH = INVALID_HANDLE_VALUE;
        return Ok;
    }

private:
    HANDLE FH;
};

// The system's text for an error, without its line end.
std::string Reason(DWORD Error) {
    char* Text = nullptr;
    const DWORD N = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        Error, 0, reinterpret_cast<LPSTR>(&Text), 0, nullptr);
    std::string R = N && Text ? std::string(Text, N) : "error " + std::to_string(Error);
    if (Text) LocalFree(Text);
    while (!R.empty() && (R.back() == '\r' || R.back() == '\n' || R.back() == ' ')) R.pop_back();
    return R;
}

bool WriteAll(HANDLE H, const std::string& Data) {
    std::size_t Done = 0;
    while (Done < Data.size()) {
        const DWORD Chunk = static_cast<DWORD>(std::min<std::size_t>(Data.size() - Done, 1u << 24));
        DWORD Written = 0;
        if (!::WriteFile(H, Data.data() + Done, Chunk, &Written, nullptr) || Written == 0) return false;
        Done += Written;
    }
    return true;
}

// What the search rejects before it asks Windows: a wildcard in the folder part, or a name part that
// is empty or holds a character no file name can, some of which the system itself would read as its
// own internal wildcards.
bool UsableMask(const std::string& Mask) {
    std::size_t Cut = Mask.find_last_of("\\/");
    if (Cut == std::string::npos && Mask.size() >= 2 && Mask[1] == ':') Cut = 1;
    const std::string_view Folder =
        Cut == std::string::npos ? std::string_view() : std::string_view(Mask).substr(0, Cut);
    const std::string_view Pattern =
        Cut == std::string::npos ? std::string_view(Mask) : std::string_view(Mask).substr(Cut + 1);
    if (Pattern.empty() || Folder.find_first_of("*?") != std::string_view::npos) return false;
    for (char C : Pattern)
        if (static_cast<unsigned char>(C) < 0x20 ||
            std::string_view("<>:\"|").find(C) != std::string_view::npos)
            return false;
    return true;
}

// The path with its last component spelt as the file system has it, so that replacing a file
// never changes the letter case of its name.
std::string AsStored(const std::string& Path) {
    WIN32_FIND_DATAA Data;
    const HANDLE H = FindFirstFileA(Path.c_str(), &Data);
    if (H == INVALID_HANDLE_VALUE) return Path;
    FindClose(H);
    const std::size_t Cut = Path.find_last_of("\\/:");
    return (Cut == std::string::npos ? std::string() : Path.substr(0, Cut + 1)) + Data.cFileName;
}

}  // namespace

std::string TempFileName(const std::string& Path) {
    const std::size_t Cut = Path.find_last_of("\\/:");
    const std::string Folder = Cut == std::string::npos ? std::string() : Path.substr(0, Cut + 1);
    const std::string Name = Cut == std::string::npos ? Path : Path.substr(Cut + 1);
    return Folder + "." + Name + ".qvtmp" + std::to_string(GetCurrentProcessId());
}

bool Win32FileSystem::FileExists(const std::string& Path) {
    if (Path.empty() || EndsWithSeparator(Path)) return false;
    const DWORD A = GetFileAttributesA(Path.c_str());
    return A != NoAttributes && !(A & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::DirectoryExists(const std::string& Path) {
    if (Path.empty()) return false;
    const DWORD A = GetFileAttributesA(Path.c_str());
    return A != NoAttributes && (A & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<TSearchRec> Win32FileSystem::FindFiles(const std::string& Mask, std::uint32_t AttrMask) {
    std::vector<TSearchRec> Found;
    if (!UsableMask(Mask)) return Found;
    WIN32_FIND_DATAA Data;
    const HANDLE Search = FindFirstFileA(Mask.c_str(), &Data);
    if (Search == INVALID_HANDLE_VALUE) return Found;
    constexpr std::uint32_t Special = faHidden | faSysFile | faVolumeID | faDirectory;
    do {
        const std::uint32_t Attr = Data.dwFileAttributes & faAnyFile;
        if (Attr & Special & ~AttrMask) continue;
        TSearchRec R;
        R.Name = Data.cFileName;
        R.Size = static_cast<std::int32_t>(Data.nFileSizeLow);
        R.Attr = static_cast<std::int32_t>(Attr);
        R.Time = DosDateTime(Data.ftLastWriteTime);
        Found.push_back(std::move(R));
    } while (FindNextFileA(Search, &Data));
    FindClose(Search);
    return Found;
}

bool Win32FileSystem::RenameFile(const std::string& OldName, const std::string& NewName) {
    return RenameFileError(OldName, NewName) == 0;
}

std::uint32_t Win32FileSystem::RenameFileError(const std::string& OldName, const std::string& NewName) {
    const auto Failed = []() -> std::uint32_t {
        const DWORD Error = GetLastError();
        return Error ? Error : errGenFailure;
    };
    if (OldName != NewName && SameText(OldName, NewName)) {
        // Only the letter case changes. Windows renames in place; Wine reports success and keeps
        // the old spelling, so go by a name of our own in between.
        const std::string Between = TempFileName(OldName);
        if (!MoveFileA(OldName.c_str(), Between.c_str())) return Failed();
        if (MoveFileA(Between.c_str(), NewName.c_str())) return 0;
        const std::uint32_t Error = Failed();
        MoveFileA(Between.c_str(), OldName.c_str());
        return Error;
    }
    // Without MOVEFILE_REPLACE_EXISTING: an existing target is never replaced.
    return MoveFileA(OldName.c_str(), NewName.c_str()) ? 0 : Failed();
}

bool Win32FileSystem::DeleteFile(const std::string& Path) {
    return DeleteFileA(Path.c_str()) != 0;
}

bool Win32FileSystem::CreateDir(const std::string& Path) {
    return CreateDirectoryA(Path.c_str(), nullptr) != 0;
}

std::string Win32FileSystem::ReadFile(const std::string& Path) {
    const auto Fail = [&Path]() { return EInOutError("I/O error: cannot read file '" + Path + "'"); };
    Handle File(CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!File.Valid()) throw Fail();
    LARGE_INTEGER Size;
    if (!GetFileSizeEx(File.Get(), &Size) || Size.QuadPart < 0) throw Fail();
    std::string Data;
    Data.reserve(static_cast<std::size_t>(Size.QuadPart));
    char Buffer[65536];
    for (;;) {
        DWORD Got = 0;
        if (!::ReadFile(File.Get(), Buffer, sizeof Buffer, &Got, nullptr)) throw Fail();
        if (Got == 0) break;
        Data.append(Buffer, Got);
    }
    return Data;
}

void Win32FileSystem::WriteFile(const std::string& Path, const std::string& Data) {
    const auto Fail = [&Path](DWORD Error) {
        return EInOutError("I/O error: cannot write file '" + Path + "': " + Reason(Error));
    };
    if (Path.empty() || EndsWithSeparator(Path) || Path.find_first_of("*?") != std::string::npos)
        throw Fail(ERROR_INVALID_NAME);
    const DWORD Old = GetFileAttributesA(Path.c_str());
    const bool HasOld = Old != NoAttributes;
    // The move below would go over a read-only file; Windows' own writing would not.
    if (HasOld && (Old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        throw Fail(ERROR_ACCESS_DENIED);
    const std::string Target = HasOld ? AsStored(Path) : Path;

    const std::string Temp = TempFileName(Target);
    const auto OpenTemp = [&Temp]() {
        return CreateFileA(Temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    };
    HANDLE H = OpenTemp();
    DWORD Error = H == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    // A file left by an earlier run under the same process id is ours to replace; a folder of that
    // name is not.
    if (H == INVALID_HANDLE_VALUE && Error == ERROR_FILE_EXISTS) {
        const DWORD Stale = GetFileAttributesA(Temp.c_str());
        if (Stale != NoAttributes && !(Stale & FILE_ATTRIBUTE_DIRECTORY)) {
            if (Stale & FILE_ATTRIBUTE_READONLY)
                SetFileAttributesA(Temp.c_str(), Stale & ~FILE_ATTRIBUTE_READONLY);
            if (DeleteFileA(Temp.c_str())) {
                H = OpenTemp();
                Error = H == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
            }
        }
    }
    if (H == INVALID_HANDLE_VALUE) throw Fail(Error);
    Handle File(H);
    const auto Check = [&Error](bool Ok) {
        if (!Ok && Error == ERROR_SUCCESS) Error = GetLastError();
        return Ok;
    };
    bool Ok = Check(WriteAll(File.Get(), Data)) && Check(FlushFileBuffers(File.Get()));
    Ok = Check(File.Close()) && Ok;
    // The new file carries the old one's marks (hidden, system), as an overwrite in place would.
    constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (Ok && HasOld && (Old & Kept))
        Ok = Check(SetFileAttributesA(Temp.c_str(), (Old & Kept) | FILE_ATTRIBUTE_ARCHIVE));
    Ok = Ok &&
         Check(MoveFileExA(Temp.c_str(), Target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    if (!Ok) {
        SetFileAttributesA(Temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(Temp.c_str());
        throw Fail(Error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : Error);
    }
}

std::string Win32FileSystem::FolderIdentity(const std::string& Folder) {
    if (!DirectoryExists(Folder)) return {};
    // Backup semantics: the only way to open a folder itself.
    Handle H(CreateFileA(Folder.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION Info;
    if (!H.Valid() || !GetFileInformationByHandle(H.Get(), &Info)) return {};
    char Key[40];
    std::snprintf(Key, sizeof Key, "%08lx:%08lx%08lx", static_cast<unsigned long>(Info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(Info.nFileIndexHigh),
                  static_cast<unsigned long>(Info.nFileIndexLow));
    return Key;
}

}  // namespace platform::win32
