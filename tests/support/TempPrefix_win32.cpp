// The Windows side of the test prefix. Drive letters cannot be made up for a test, so the prefix's
// services see C: and any further letters as folders under %TEMP% (Z: stays the real Z:, the whole
// host under Wine), and HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as two keys below a test key of the
// real registry. Everything is removed again when the prefix goes.
#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "platform/Cp1252.h"
#include "platform/ShellLink.h"
#include "platform/WineRegistryText.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/WindowsApi.h"
#include "support/TempPrefix.h"
#include "support/TempPrefixDrives.h"

namespace fs = std::filesystem;
// Not the whole namespace: its HKEY would hide the system's in the predefined key macros.
using platform::Cp1252ToUtf16;
using platform::Cp1252Upper;
using platform::EInOutError;
using platform::IFileSystem;
using platform::IRegistry;
using platform::IShell;
using platform::RegistryFile;
using platform::RegType;
using platform::RegValue;
using platform::Services;
using platform::TSearchRec;

namespace {

// Below HKEY_CURRENT_USER. Each prefix has a key of its own in here, named by TestKey.
const char* const TestKeyRoot = "Software\\Quorvel Tests";

std::string MakeTempFolder(const char* Stem) {
    static std::atomic<unsigned> Counter{0};
    char Temp[MAX_PATH + 1];
    // Returns the length without the terminator, or the size needed if the buffer is too small.
    // The path ends with a backslash, so the stem can follow directly.
    const DWORD N = GetTempPathA(sizeof Temp, Temp);
    if (N == 0 || N > MAX_PATH) throw std::runtime_error("no temporary folder");
    // The process id keeps test programs running side by side apart, the counter the folders
    // within one. CreateDirectoryA fails for a name that exists, so a folder returned here is a
    // new one; the next try has a new count.
    for (int Try = 0; Try < 100; ++Try) {
        const std::string Path = std::string(Temp) + Stem + "-" + std::to_string(GetCurrentProcessId()) +
                                 "-" + std::to_string(Counter++) + "-" +
                                 std::to_string(GetTickCount() % 100000);
        if (CreateDirectoryA(Path.c_str(), nullptr)) return Path;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// Tests mark files read-only; Windows removes nothing of that kind.
void RemoveTree(const std::string& Path) {
    if (Path.empty()) return;
    std::error_code Ec;
    const std::u16string Wide = Cp1252ToUtf16(Path);
    // Takes the UTF-16 units over one by one, as wchar_t has 16 bits on Windows.
    const fs::path Root(Wide.begin(), Wide.end());
    for (auto It = fs::recursive_directory_iterator(Root, Ec);
         !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec))
        SetFileAttributesW(It->path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(Root, Ec);
}

void MakeDirs(const std::string& Path) {
    if (GetFileAttributesA(Path.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    const std::size_t Cut = Path.find_last_of('\\');
    // Parents first. The recursion stops at the drive: in "C:\a" the last backslash is at 2, so
    // only the folder itself is made.
    if (Cut != std::string::npos && Cut > 2) MakeDirs(Path.substr(0, Cut));
    // Another process may have made the folder since the check above, which is just as good.
    if (!CreateDirectoryA(Path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("cannot make " + Path);
}

void WriteHostFile(const std::string& Path, const std::string& Data) {
    const HANDLE H =
        CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (H == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + Path);
    DWORD Written = 0;
    // Empty data needs no write, as CREATE_ALWAYS has already emptied the file. A write that
    // stored fewer bytes than asked counts as failed.
    const bool Ok =
        Data.empty() || (::WriteFile(H, Data.data(), static_cast<DWORD>(Data.size()), &Written, nullptr) &&
                         Written == Data.size());
    // Closed before the throw below, so the handle is not left open on failure.
    CloseHandle(H);
    if (!Ok) throw std::runtime_error("cannot write " + Path);
}

// ---- Wine's registry text, written into the test key -------------------------------------------

// Each key of the text under Root, with its values; texts go in as UTF-16 with their terminator.
void WriteRegistryText(::HKEY Root, const std::string& Text) {
    const auto Wide = [](const std::string& S) {
        const std::u16string U = Cp1252ToUtf16(S);
        return std::wstring(U.begin(), U.end());
    };
    const RegistryFile Parsed = RegistryFile::Parse(Text);
    for (const auto& [Id, File] : Parsed.Keys()) {
        ::HKEY Key = nullptr;
        // An entry with an empty Id is passed over, and so is a key that cannot be made; the rest
        // is still written.
        if (Id.empty() || RegCreateKeyExW(Root, Wide(File.Path).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                          nullptr, &Key, nullptr) != ERROR_SUCCESS)
            continue;
        for (const RegValue& V : File.Values) {
            // A copy, as texts are rebuilt below; data of other types goes in byte for byte.
            std::string Data = V.Data;
            if (V.Type == RegType::String || V.Type == RegType::ExpandString ||
                V.Type == RegType::MultiString) {
                Data.clear();
                // Low byte first, as Windows stores UTF-16: "A" becomes 41 00, and the terminator
                // below adds 00 00.
                for (char16_t C : Cp1252ToUtf16(V.Data))
                    Data += static_cast<char>(C & 0xFF), Data += static_cast<char>(C >> 8);
                Data += std::string(2, '\0');
            }
            // The type's number is passed on as it is, so RegType has to keep the numbers of the
            // Windows REG_ constants.
            RegSetValueExW(Key, Wide(V.Name).c_str(), 0, static_cast<DWORD>(V.Type),
                           reinterpret_cast<const BYTE*>(Data.data()), static_cast<DWORD>(Data.size()));
        }
        RegCloseKey(Key);
    }
}

// ---- The prefix's view of drives and keys --------------------------------------------------------

// Where each drive letter of the prefix lies on the real system: C: and the extra letters in their
// folders, Z: where it is; "" for a letter the prefix does not have.
struct DriveMap {
    // By DriveIndex, 0 for A:. The folders made for the prefix have no backslash at the end; "Z:\"
    // has one, which Map allows for.
    std::string Folder[26];
    std::string Missing;  // a folder that is never made

    bool Has(int Drive) const { return !Folder[Drive].empty(); }

    // -1 for a path without a drive letter, such as a relative or a network path; Map leaves those
    // as they are.
    int DriveOf(const std::string& Path) const {
        if (Path.size() < 2 || Path[1] != ':') return -1;
        const char U = Cp1252Upper(Path[0]);
        return U >= 'A' && U <= 'Z' ? U - 'A' : -1;
    }

    // A path of the tool on the real system. A letter the prefix lacks goes to a folder that never
    // exists, so nothing is found or made there.
    std::string Map(const std::string& Path) const {
        const int D = DriveOf(Path);
        if (D < 0) return Path;
        std::string Rest = Path.substr(2);
        // A path without a separator after the colon is taken from the drive's root: "C:a.txt" is
        // treated as "C:\a.txt".
        if (!Rest.empty() && Rest[0] != '\\' && Rest[0] != '/') Rest = "\\" + Rest;
        // With the prefix in P, "C:\a" becomes P\drive_c\a, and "Q:\a" without a Q: becomes
        // P\missing\q\a.
        const std::string Root = Has(D) ? Folder[D] : Missing + "\\" + char('a' + D);
        // Only a bare drive root has three characters. It brings its own backslash, so the one in
        // front of Rest is dropped: "Z:\tmp" stays "Z:\tmp".
        if (Root.size() == 3) return Root + (Rest.empty() ? "" : Rest.substr(1));  // "Z:\"
        return Root + Rest;
    }

    // True when nothing but separators follows the colon, so for "C:" as well as "C:\".
    bool IsRootFolder(const std::string& Folder) const {
        const int D = DriveOf(Folder);
        return D >= 0 && Folder.find_first_not_of("\\/", 2) == std::string::npos;
    }
};

// Replaces the first place where From stands; a message that does not hold it comes back
// unchanged.
std::string Renamed(const std::string& Message, const std::string& From, const std::string& To) {
    const std::size_t At = Message.find(From);
    return At == std::string::npos ? Message : Message.substr(0, At) + To + Message.substr(At + From.size());
}

// Maps each path and hands it to the real file system. It has its own copy of the drive map, so a
// change of drives takes effect only through a new Install.
class MappedFileSystem : public IFileSystem {
public:
    explicit MappedFileSystem(DriveMap Drives) : FDrives(std::move(Drives)) {}
    bool FileExists(const std::string& P) override { return FReal.FileExists(FDrives.Map(P)); }
    bool DirectoryExists(const std::string& P) override { return FReal.DirectoryExists(FDrives.Map(P)); }
    std::vector<TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override {
        auto Found = FReal.FindFiles(FDrives.Map(Mask), AttrMask);
        // A drive's root has no "." and ".."; the folder standing in for it has them.
        const std::size_t Cut = Mask.find_last_of("\\/");
        // The folder part of the mask, in the prefix's terms: "C:\*.txt" gives "C:\", and
        // "C:*.txt", which has no separator, gives "C:".
        const std::string Folder = Cut == std::string::npos ? Mask.substr(0, 2) : Mask.substr(0, Cut + 1);
        if (FDrives.IsRootFolder(Folder))
            std::erase_if(Found, [](const TSearchRec& R) { return R.Name == "." || R.Name == ".."; });
        return Found;
    }
    bool RenameFile(const std::string& A, const std::string& B) override {
        return FReal.RenameFile(FDrives.Map(A), FDrives.Map(B));
    }
    std::uint32_t RenameFileError(const std::string& A, const std::string& B) override {
        return FReal.RenameFileError(FDrives.Map(A), FDrives.Map(B));
    }
    bool DeleteFile(const std::string& P) override { return FReal.DeleteFile(FDrives.Map(P)); }
    bool CreateDir(const std::string& P) override { return FReal.CreateDir(FDrives.Map(P)); }
    std::string ReadFile(const std::string& P) override {
        try {
            return FReal.ReadFile(FDrives.Map(P));
        } catch (const EInOutError& E) {
            // The real file system was given the mapped path and may name it in its message.
            // Putting the caller's path back gives the tool the text it would see on a real drive.
            throw EInOutError(Renamed(E.what(), FDrives.Map(P), P));
        }
    }
    void WriteFile(const std::string& P, const std::string& Data) override {
        try {
            FReal.WriteFile(FDrives.Map(P), Data);
        } catch (const EInOutError& E) {
            throw EInOutError(Renamed(E.what(), FDrives.Map(P), P));
        }
    }
    std::string FolderIdentity(const std::string& P) override { return FReal.FolderIdentity(FDrives.Map(P)); }

private:
    DriveMap FDrives;
    platform::win32::Win32FileSystem FReal;
};

class MappedShell : public IShell {
public:
    explicit MappedShell(DriveMap Drives) : FDrives(std::move(Drives)) {}
    int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                     const std::string& Directory, int ShowCmd) override {
        // Only the file and the folder are mapped. Parameters go on as they are, so a path inside
        // them means the real system's.
        return FReal.ShellExecute(Verb, FDrives.Map(File), Parameters,
                                  Directory.empty() ? Directory : FDrives.Map(Directory), ShowCmd);
    }

private:
    DriveMap FDrives;
    platform::win32::Win32Shell FReal;
};

// Derives from the real system service, so whatever is not overridden here answers for the machine
// itself.
class MappedSystem : public platform::win32::Win32System {
public:
    explicit MappedSystem(DriveMap Drives) : FDrives(std::move(Drives)) {}
    std::uint32_t GetLogicalDrives() override {
        std::uint32_t Mask = 0;
        for (int D = 0; D < 26; ++D)
            if (FDrives.Has(D)) Mask |= 1u << D;
        return Mask;
    }
    // A letter of the prefix is what Windows says of the drive its folder lies on.
    unsigned GetDriveType(const std::string& RootPath) override {
        const int D = FDrives.DriveOf(RootPath);
        // Anything but a plain root such as "C:" or "C:\" goes to the real call unchanged.
        if (D < 0 || !FDrives.IsRootFolder(RootPath) || RootPath.size() > 3)
            return Win32System::GetDriveType(RootPath);
        if (!FDrives.Has(D)) return platform::DRIVE_NO_ROOT_DIR;
        // The first three characters are the root of the drive that holds the folder: "C:\" for a
        // folder anywhere on C:.
        return Win32System::GetDriveType(FDrives.Folder[D].substr(0, 3));
    }

private:
    DriveMap FDrives;
};

// The two roots as keys below the test key; the handles live as long as the reader.
class SandboxRegistry : public IRegistry {
public:
    explicit SandboxRegistry(const std::string& KeyPath) {
        // Opens the key, or makes it if it is not there, for reading only. If that fails the
        // handle stays null, and ReadKey then reports no key at all.
        RegCreateKeyExA(HKEY_CURRENT_USER, (KeyPath + "\\HKEY_CURRENT_USER").c_str(), 0, nullptr, 0, KEY_READ,
                        nullptr, &FUser, nullptr);
        RegCreateKeyExA(HKEY_CURRENT_USER, (KeyPath + "\\HKEY_LOCAL_MACHINE").c_str(), 0, nullptr, 0,
                        KEY_READ, nullptr, &FMachine, nullptr);
        // The reader gets these two handles in place of the predefined roots, so its lookups stay
        // below the test key.
        FReader = std::make_unique<platform::win32::Win32Registry>(FUser, FMachine);
    }
    ~SandboxRegistry() override {
        if (FUser) RegCloseKey(FUser);
        if (FMachine) RegCloseKey(FMachine);
    }
    std::optional<std::vector<RegValue>> ReadKey(platform::HKEY Root, const std::string& KeyPath) override {
        if (!FUser || !FMachine) return std::nullopt;
        return FReader->ReadKey(Root, KeyPath);
    }

private:
    ::HKEY FUser = nullptr, FMachine = nullptr;
    std::unique_ptr<platform::win32::Win32Registry> FReader;
};

// Named after the prefix's folder, which MakeTempFolder made unique: ...\quorvel-prefix-12-0-345
// gives Software\Quorvel Tests\quorvel-prefix-12-0-345. Prefixes alive at the same time thus do
// not share keys.
std::string TestKey(const std::string& PrefixPath) {
    return std::string(TestKeyRoot) + "\\" + PrefixPath.substr(PrefixPath.find_last_of('\\') + 1);
}

void ReplaceRoot(const std::string& PrefixPath, const char* Root, const std::string& Text) {
    const std::string Key = TestKey(PrefixPath) + "\\" + Root;
    // The whole tree goes first, so nothing of an earlier text survives; the new text replaces it
    // and is not merged in. Handles that a SandboxRegistry opened before still belong to the
    // deleted key, so a test has to call Install again to read the new one.
    RegDeleteTreeA(HKEY_CURRENT_USER, Key.c_str());
    ::HKEY H = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &H,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot make the test key " + Key);
    WriteRegistryText(H, Text);
    RegCloseKey(H);
}

}  // namespace

TempPrefix::TempPrefix(const std::string& MoreLetters) {
    FPath = MakeTempFolder("quorvel-prefix");
    MakeDirs(FPath + "\\drive_c");
    for (const int I : ExtraDrives(MoreLetters)) FExtraFolders[I] = MakeTempFolder("quorvel-drive");
    // Empty texts, so that both roots exist and hold nothing when Install opens them.
    ReplaceRoot(FPath, "HKEY_CURRENT_USER", "");
    ReplaceRoot(FPath, "HKEY_LOCAL_MACHINE", "");
    // Saved before Install replaces them; the destructor puts them back.
    FOldServices = platform::Current();
    Install();
}

TempPrefix::~TempPrefix() {
    // First, so that the current services no longer lead to the keys and folders removed below.
    platform::SetServices(FOldServices);
    RegDeleteTreeA(HKEY_CURRENT_USER, TestKey(FPath).c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, TestKeyRoot);  // only when no other prefix is left
    for (const std::string& F : FExtraFolders) RemoveTree(F);
    RemoveTree(FPath);
}

void TempPrefix::MakeDir(const std::string& WindowsPath) const {
    MakeDirs(HostPath(WindowsPath));
}

void TempPrefix::MakeFile(const std::string& WindowsPath, const std::string& Data) const {
    const std::string Host = HostPath(WindowsPath);
    // Everything before the last backslash is the parent folder; WriteHostFile makes no folders
    // itself.
    MakeDirs(Host.substr(0, Host.find_last_of('\\')));
    WriteHostFile(Host, Data);
}

bool TempPrefix::SetWriteTime(const std::string& WindowsPath, std::tm Local) const {
    SYSTEMTIME L{};
    // tm counts years from 1900 and months from 0, SYSTEMTIME both as written: 124 and 0 become
    // 2024 and 1.
    L.wYear = static_cast<WORD>(Local.tm_year + 1900);
    L.wMonth = static_cast<WORD>(Local.tm_mon + 1);
    L.wDay = static_cast<WORD>(Local.tm_mday);
    L.wHour = static_cast<WORD>(Local.tm_hour);
    L.wMinute = static_cast<WORD>(Local.tm_min);
    L.wSecond = static_cast<WORD>(Local.tm_sec);
    SYSTEMTIME U;
    FILETIME F;
    // The null stands for the time zone now set on the machine. File times are kept in UTC, hence
    // the two steps.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &L, &U) || !SystemTimeToFileTime(&U, &F)) return false;
    // The backup flag lets this open folders as well as files, and the right asked for covers
    // attributes and times only, not the contents.
    const HANDLE H =
        CreateFileA(HostPath(WindowsPath).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (H == INVALID_HANDLE_VALUE) return false;
    // The two nulls leave the creation and the access time as they are.
    const bool Ok = SetFileTime(H, nullptr, nullptr, &F) != 0;
    CloseHandle(H);
    return Ok;
}

// There is no user.reg on this side: the text is parsed and written as real keys in place of the
// old ones.
void TempPrefix::WriteUserReg(const std::string& Body, bool WithHeader) const {
    ReplaceRoot(FPath, "HKEY_CURRENT_USER", (WithHeader ? "WINE REGISTRY Version 2\n" : "") + Body);
}

void TempPrefix::WriteSystemReg(const std::string& Body, bool WithHeader) const {
    ReplaceRoot(FPath, "HKEY_LOCAL_MACHINE", (WithHeader ? "WINE REGISTRY Version 2\n" : "") + Body);
}

void TempPrefix::Install() const {
    DriveMap Drives;
    // The map has to be complete before the services are made, since each takes a copy of it.
    Drives.Folder[2] = DriveFolder('c');
    Drives.Folder[25] = "Z:\\";
    Drives.Missing = FPath + "\\missing";
    // The entries for C: and Z: are empty here, as ExtraDrives never returns those letters, so the
    // two set above stay.
    for (int I = 0; I < 26; ++I)
        if (!FExtraFolders[I].empty()) Drives.Folder[I] = FExtraFolders[I];
    Services S;
    S.FileSystem = std::make_shared<MappedFileSystem>(Drives);
    // Opens its keys at once, so ReplaceRoot has to have made them by now.
    S.Registry = std::make_shared<SandboxRegistry>(TestKey(FPath));
    S.Shell = std::make_shared<MappedShell>(Drives);
    S.System = std::make_shared<MappedSystem>(Drives);
    // Our own link files over the prefix's drives: the Shell Link object would see the real ones.
    S.ShellLinks = platform::MakeShellLinkFiles();
    platform::SetServices(std::move(S));
}
