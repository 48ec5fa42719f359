// Our stand-in for the Windows services the tool calls. Everything above this layer speaks
// Windows paths and Windows-1252 text; the host implementation (posix/ or win32/) maps them.
// Tests may replace any service (for example to inject disk faults) with SetServices().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// The run-time library's input/output error; the message names the file.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Attribute bits of the file search.
constexpr std::uint32_t faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
                        faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F;

// Windows error numbers (GetLastError's) that the file system reports.
constexpr std::uint32_t errFileNotFound = 2, errPathNotFound = 3, errAccessDenied = 5, errNotSameDevice = 17,
                        errWriteProtect = 19, errGenFailure = 31, errSharingViolation = 32,
                        errFileExists = 80, errDiskFull = 112, errAlreadyExists = 183,
                        errFilenameTooLong = 206;

struct TSearchRec {
    std::string Name;       // without any path
    std::int32_t Size = 0;  // low 32 bits of the size
    std::int32_t Attr = 0;  // the six bits above
    std::int32_t Time = 0;  // MS-DOS packed local date (high 16 bits) and time (low 16 bits)
};

// One entry of a folder as the walks through folders need it.
struct FolderEntry {
    std::string Name;
    bool Folder = false;  // the folder bit of its attributes
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual bool FileExists(const std::string& Path) = 0;       // a file, not a folder
    virtual bool DirectoryExists(const std::string& Path) = 0;  // trailing backslashes allowed
    // The entries matching Mask (a folder, a backslash and a name with * and ? wildcards), in the
    // order of the search, "." and ".." included where the host has them. An entry with the
    // hidden, system, volume-label or folder bit is found only when AttrMask holds that bit.
    // A missing folder or an invalid mask finds nothing.
    virtual std::vector<TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) = 0;
    // What FindFiles(Mask, faAnyFile) finds but "." and "..", in the same order, by name and folder
    // bit alone: a host whose search must ask for sizes and times one entry at a time can leave
    // that out.
    virtual std::vector<FolderEntry> FindNames(const std::string& Mask);
    virtual bool RenameFile(const std::string& OldName, const std::string& NewName) = 0;
    // RenameFile that says why it failed: 0 when renamed, else the Windows error number (the err...
    // constants above, among others). A host that cannot tell why answers errAccessDenied.
    virtual std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) {
        return RenameFile(OldName, NewName) ? 0 : errAccessDenied;
    }
    virtual bool DeleteFile(const std::string& Path) = 0;
    virtual bool CreateDir(const std::string& Path) = 0;  // one folder; its parent must exist
    // The whole file as raw bytes; EInOutError naming the file when it cannot be read.
    virtual std::string ReadFile(const std::string& Path) = 0;
    // Replaces the file atomically: a new file in the same folder, flushed, renamed over the old
    // one. On failure the old file stays whole, the new one is removed and EInOutError is raised.
    virtual void WriteFile(const std::string& Path, const std::string& Data) = 0;
    // A key that is equal for two paths exactly when they name the same folder (also through
    // links or another drive letter); empty when the folder is missing or the host cannot tell.
    virtual std::string FolderIdentity(const std::string& Folder) {
        static_cast<void>(Folder);
        return {};
    }
    // A folder through which the host shows its running system rather than files kept on a drive:
    // on Linux /proc, /sys and /dev, which Wine's Z: drive reaches. Their trees change while they are
    // read, never end or hold devices, so no walk through a drive's folders enters them. Windows has none.
    virtual bool IsHostSystemFolder(const std::string& Folder) {
        static_cast<void>(Folder);
        return false;
    }
};

enum class HKEY : std::uint32_t { CURRENT_USER = 0x80000001u, LOCAL_MACHINE = 0x80000002u };

enum class RegType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    DWord = 4,
    MultiString = 7
};

struct RegValue {
    std::string Name;
    RegType Type = RegType::None;
    std::string Data;  // strings as Windows-1252 text without the terminating NUL; others raw
};

class IRegistry {
public:
    virtual ~IRegistry() = default;
    // The values of one key, in the registry's order; nullopt when the key cannot be opened.
    virtual std::optional<std::vector<RegValue>> ReadKey(HKEY Root, const std::string& KeyPath) = 0;
};

// A key as a 32-bit program reads it where the system keeps two views (64-bit Windows, a 64-bit
// prefix): the values of its 32-bit key, then each value of the key both views share that the
// 32-bit key lacks (names compared without regard to case). No 32-bit key: the shared one.
std::optional<std::vector<RegValue>> MergeRegistryViews(std::optional<std::vector<RegValue>> View32,
                                                        const std::optional<std::vector<RegValue>>& Shared);

class IShell {
public:
    virtual ~IShell() = default;
    // The shell's "open" of a folder, document, web address or program, not waited for.
    // The platform's result: above 32 when it started, otherwise the reason (2 file not found,
    // 3 path not found, 5 access denied, 31 no program for it, ...).
    virtual int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                             const std::string& Directory, int ShowCmd) = 0;
};

constexpr unsigned DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3,
                   DRIVE_REMOTE = 4, DRIVE_CDROM = 5, DRIVE_RAMDISK = 6;

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual std::uint32_t GetLogicalDrives() = 0;  // bit 0 for A: ... bit 25 for Z:
    virtual unsigned GetDriveType(const std::string& RootPath) = 0;
    virtual std::string ProgramPath() = 0;  // the program file's full Windows path
    // The tool's own folder, with its trailing backslash: the program's folder.
    virtual std::string ProgramFolder();
    // Where the tool keeps its default configuration file when none lies beside the program, with
    // its trailing backslash, made on first use; empty for beside the program, as on Windows.
    virtual std::string UserDataFolder() { return {}; }
    // The program's arguments (without the program itself), as the platform splits them.
    virtual std::vector<std::string> CommandLineArgs() = 0;
};

// The fields of one shell link (".lnk" file), Windows-1252 like every text above this layer.
struct ShellLinkFields {
    std::string Path;  // the target
    std::string Arguments;
    std::string WorkingDirectory;
    std::string Description;
    std::string RelativePath;  // the target relative to the link's folder; optional
    std::string IconPath;
    std::int32_t IconIndex = 0;
    std::int32_t ShowCmd = 1;  // SW_SHOWNORMAL
    std::uint16_t HotKey = 0;
    // What the link remembers of its target (0 when unknown).
    std::uint32_t FileAttributes = 0;
    std::uint32_t FileSize = 0;
};

// The shell-link object: loads and saves link files. Neither call throws.
class IShellLinks {
public:
    virtual ~IShellLinks() = default;
    // Writes the link, replacing a file of that name; the folder must exist. A target between
    // double quotes is taken without them, as the shell-link object takes it.
    virtual bool Save(const std::string& LinkFile, const ShellLinkFields& Fields) = 0;
    // False, with Fields reset, when the file cannot be read or is not a whole shell link.
    virtual bool Load(const std::string& LinkFile, ShellLinkFields& Fields) = 0;
    // Deletes the link file, and with it what the host made for the link besides (the Linux host's
    // launcher of the desktop); false when the file could not be deleted.
    virtual bool Delete(const std::string& LinkFile);
};

struct Services {
    std::shared_ptr<IFileSystem> FileSystem;
    std::shared_ptr<IRegistry> Registry;
    std::shared_ptr<IShell> Shell;
    std::shared_ptr<ISystem> System;
    std::shared_ptr<IShellLinks> ShellLinks;
};

// The services in use; the host's own until SetServices() replaces them.
Services& Current();
void SetServices(Services S);
// The host's own services, made anew (on Linux: from WINEPREFIX and the arguments given to
// SetCommandLine at this moment).
Services HostServices();
// The program's own argv, handed over by main() before anything asks for the command line.
void SetCommandLine(int argc, const char* const* argv);

inline IFileSystem& FileSystem() {
    return *Current().FileSystem;
}
inline IRegistry& Registry() {
    return *Current().Registry;
}
inline IShell& Shell() {
    return *Current().Shell;
}
inline ISystem& System() {
    return *Current().System;
}
inline IShellLinks& ShellLinks() {
    return *Current().ShellLinks;
}

}  // namespace platform
