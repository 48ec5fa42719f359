#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/posix/FolderReading.h"
#include "platform/posix/PosixServices.h"

namespace platform::posix {

namespace {

constexpr std::string_view TempStem = ".qvtmp";
constexpr std::size_t TempDigits = 12;

bool EndsWithSeparator(const std::string& P) {
    return !P.empty() && (P.back() == '\\' || P.back() == '/');
}

bool WriteAll(int Fd, const std::string& Data) {
    std::size_t Done = 0;
    while (Done < Data.size()) {
        const ssize_t N = write(Fd, Data.data() + Done, Data.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return false;
        Done += static_cast<std::size_t>(N);
    }
    return true;
}

std::string FolderOf(const std::string& HostPath) {
    const auto Slash = HostPath.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? "/" : HostPath.substr(0, Slash);
}

// The system's text for an error, in the tool's code page.
std::string Reason(int Error) {
    return Utf8ToCp1252(std::strerror(Error));
}

// A new name for a file to write: random, so that writers never meet, and of fixed length, so that
// any name the target itself can have leaves room for it.
std::string NewTempFileName() {
    static std::uint64_t Counter = 0;
    std::uint64_t Bits = 0;
    if (getrandom(&Bits, sizeof Bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof Bits)) {
        timespec Now{};
        clock_gettime(CLOCK_REALTIME, &Now);
        Bits = (static_cast<std::uint64_t>(getpid()) << 40) ^ static_cast<std::uint64_t>(Now.tv_nsec) ^
               (static_cast<std::uint64_t>(Now.tv_sec) << 20) ^ ++Counter;
    }
    std::string Name(TempStem);
    for (std::size_t I = 0; I < TempDigits; ++I, Bits >>= 4) Name += "0123456789abcdef"[Bits & 15];
    return Name;
}

// A temporary file of the naming before this one: "." + target name + ".qvtmp" + writer's process id.
std::optional<pid_t> OldTempFileWriter(std::string_view Name) {
    const std::size_t At = Name.rfind(".qvtmp");
    if (Name.size() < 2 || Name[0] != '.' || At == std::string_view::npos || At < 2) return std::nullopt;
    const std::string_view Digits = Name.substr(At + 6);
    if (Digits.empty() || Digits.size() > 9 || Digits[0] == '0' ||
        !std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
        return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(Digits)));
}

// Removes from the folder what writers killed in the middle of a write left there: our temporary
// files that no writer holds locked (a writer locks its file until it has renamed it), and files of
// the earlier naming whose process is gone. Only a plain file that is still the one examined goes.
void RemoveDeadTempFiles(const std::string& HostFolder) {
    const int Folder = open(HostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder < 0) return;
    std::vector<std::string> Dead;
    ReadNames(Folder, [&Dead](const char* Name, unsigned char) {
        if (IsTempFileName(Name) || OldTempFileWriter(Name)) Dead.emplace_back(Name);
    });
    for (const std::string& Name : Dead) {
        const int Fd = openat(Folder, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (Fd < 0) continue;
        struct stat Opened, Named;
        bool Gone = fstat(Fd, &Opened) == 0 && S_ISREG(Opened.st_mode);
        if (const auto Writer = OldTempFileWriter(Name))
            Gone = Gone && kill(*Writer, 0) != 0 && errno == ESRCH;
        else
            Gone = Gone && flock(Fd, LOCK_EX | LOCK_NB) == 0;
        Gone = Gone && fstatat(Folder, Name.c_str(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
               Named.st_dev == Opened.st_dev && Named.st_ino == Opened.st_ino;
        if (Gone) unlinkat(Folder, Name.c_str(), 0);
        close(Fd);
    }
    close(Folder);
}

}  // namespace

bool IsTempFileName(std::string_view Name) {
    return Name.size() == TempStem.size() + TempDigits && Name.starts_with(TempStem) &&
           std::all_of(Name.begin() + static_cast<std::ptrdiff_t>(TempStem.size()), Name.end(),
                       [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); });
}

PosixFileSystem::PosixFileSystem(std::shared_ptr<const WinePrefix> Prefix) : FPrefix(std::move(Prefix)) {}

// The host's stat of a Windows path, or nothing when it does not exist.
std::optional<struct stat> PosixFileSystem::StatOf(const std::string& Path) {
    const auto Where = FPrefix->Resolve(Path);
    if (!Where) return std::nullopt;
    bool Missing;
    const auto Host = FPrefix->ToHost(*Where, Missing);
    struct stat St;
    if (!Host || Missing || stat(Host->c_str(), &St) != 0) return std::nullopt;
    return St;
}

bool PosixFileSystem::FileExists(const std::string& Path) {
    if (EndsWithSeparator(Path)) return false;
    const auto St = StatOf(Path);
    return St && S_ISREG(St->st_mode);
}

bool PosixFileSystem::DirectoryExists(const std::string& Path) {
    const auto St = StatOf(Path);
    return St && S_ISDIR(St->st_mode);
}

std::optional<struct stat> PosixFileSystem::FolderStat(const std::string& Folder) {
    bool AtRoot;
    std::optional<WindowsPath> Where;
    auto Exact = FPrefix->PlainHostPath(Folder, AtRoot);
    if (!Exact) {
        Where = FPrefix->Resolve(Folder);
        if (!Where) return std::nullopt;
        Exact = FPrefix->ExactHostPath(*Where);
    }
    struct stat St;
    if (!Exact || stat(Exact->c_str(), &St) != 0) {
        if (!Where) Where = FPrefix->Resolve(Folder);
        const auto Host = Where ? FPrefix->ToHost(*Where) : std::nullopt;
        if (!Host || stat(Host->c_str(), &St) != 0) return std::nullopt;
    }
    if (!S_ISDIR(St.st_mode)) return std::nullopt;
    return St;
}

std::string PosixFileSystem::FolderIdentity(const std::string& Folder) {
    const auto St = FolderStat(Folder);
    return St ? std::to_string(St->st_dev) + ':' + std::to_string(St->st_ino) : std::string();
}

bool PosixFileSystem::IsHostSystemFolder(const std::string& Folder) {
    // The folders themselves, whatever path or link leads there.
    static const std::vector<std::pair<dev_t, ino_t>> System = [] {
        std::vector<std::pair<dev_t, ino_t>> V;
        for (const char* Path : {"/proc", "/sys", "/dev"}) {
            struct stat St;
            if (stat(Path, &St) == 0 && S_ISDIR(St.st_mode)) V.emplace_back(St.st_dev, St.st_ino);
        }
        return V;
    }();
    const auto St = FolderStat(Folder);
    return St && std::find(System.begin(), System.end(), std::pair(St->st_dev, St->st_ino)) != System.end();
}

bool PosixFileSystem::RenameFile(const std::string& OldName, const std::string& NewName) {
    return RenameFileError(OldName, NewName) == 0;
}

std::uint32_t PosixFileSystem::RenameFileError(const std::string& OldName, const std::string& NewName) {
    // The kernel's reasons in the words Windows gives them, as Wine passes them on.
    const auto Failed = [](int Error) -> std::uint32_t {
        switch (Error) {
            case ENOENT:
                return errFileNotFound;
            case ENOTDIR:
            case ELOOP:
                return errPathNotFound;
            case EACCES:
            case EPERM:
                return errAccessDenied;
            case EROFS:
                return errWriteProtect;
            case EBUSY:
            case ETXTBSY:
                return errSharingViolation;
            case EEXIST:
            case ENOTEMPTY:
                return errAlreadyExists;
            case ENAMETOOLONG:
                return errFilenameTooLong;
            case ENOSPC:
            case EDQUOT:
                return errDiskFull;
            case EXDEV:
                return errNotSameDevice;
            default:
                return errGenFailure;
        }
    };
    const auto From = FPrefix->ToHost(OldName);
    const auto NewPath = FPrefix->Resolve(NewName);
    if (!From || !NewPath || NewPath->Parts.empty()) return errPathNotFound;
    auto To = FPrefix->ToHost(*NewPath);
    if (!To) return errPathNotFound;
    struct stat A, B;
    if (lstat(From->c_str(), &A) != 0) return Failed(errno);
    if (lstat(To->c_str(), &B) == 0) {
        // Only a change of letter case may "overwrite": the target found is the file itself.
        if (A.st_dev != B.st_dev || A.st_ino != B.st_ino) return errAlreadyExists;
        *To = FolderOf(*To) + "/" + Cp1252ToUtf8(NewPath->Parts.back());
        if (*To == *From) return 0;
        return std::rename(From->c_str(), To->c_str()) == 0 ? 0 : Failed(errno);
    }
    // Windows' move never replaces an existing file; let the kernel enforce that where it can.
    if (renameat2(AT_FDCWD, From->c_str(), AT_FDCWD, To->c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return Failed(errno);
    if (lstat(To->c_str(), &B) == 0) return errAlreadyExists;
    return std::rename(From->c_str(), To->c_str()) == 0 ? 0 : Failed(errno);
}

bool PosixFileSystem::DeleteFile(const std::string& Path) {
    const auto Host = FPrefix->ToHost(Path);
    struct stat St;
    if (!Host || stat(Host->c_str(), &St) != 0 || S_ISDIR(St.st_mode)) return false;
    // Windows refuses to delete a read-only file, and Wine keeps that rule.
    if (!(St.st_mode & S_IWUSR)) return false;
    return unlink(Host->c_str()) == 0;
}

bool PosixFileSystem::CreateDir(const std::string& Path) {
    const auto Host = FPrefix->ToHost(Path);
    return Host && mkdir(Host->c_str(), 0777) == 0;
}

std::string PosixFileSystem::ReadFile(const std::string& Path) {
    const auto Fail = [&Path]() { return EInOutError("I/O error: cannot read file '" + Path + "'"); };
    const auto Host = FPrefix->ToHost(Path);
    if (!Host) throw Fail();
    const int Fd = open(Host->c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) throw Fail();
    std::string Data;
    struct stat St;
    bool Ok = fstat(Fd, &St) == 0 && !S_ISDIR(St.st_mode);
    if (Ok && St.st_size > 0) Data.reserve(static_cast<std::size_t>(St.st_size));
    char Buffer[65536];
    while (Ok) {
        const ssize_t N = read(Fd, Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR) continue;
        if (N < 0) Ok = false;
        if (N <= 0) break;
        Data.append(Buffer, static_cast<std::size_t>(N));
    }
    close(Fd);
    if (!Ok) throw Fail();
    return Data;
}

void PosixFileSystem::WriteFile(const std::string& Path, const std::string& Data) {
    const auto Fail = [&Path](int Error) {
        return EInOutError("I/O error: cannot write file '" + Path + "': " + Reason(Error));
    };
    auto Host = FPrefix->ToHost(Path);
    if (!Host) {
        // A drive the prefix lacks, or a name Windows cannot hold.
        const auto W = FPrefix->Resolve(Path);
        throw Fail(W && W->Drive >= 0 && !FPrefix->DriveRoot(W->Drive) ? ENOENT : EINVAL);
    }
    if (EndsWithSeparator(Path)) throw Fail(EISDIR);

    struct stat Old;
    bool HasOld = lstat(Host->c_str(), &Old) == 0;
    if (HasOld && S_ISLNK(Old.st_mode)) {
        // Replace the file the link names, not the link.
        std::unique_ptr<char, void (*)(void*)> Real(realpath(Host->c_str(), nullptr), std::free);
        if (Real) *Host = Real.get();
        HasOld = stat(Host->c_str(), &Old) == 0;
    }
    if (HasOld && !S_ISREG(Old.st_mode)) throw Fail(S_ISDIR(Old.st_mode) ? EISDIR : EINVAL);
    // Windows will not overwrite a read-only file; the rename below would, so refuse here.
    if (HasOld && !(Old.st_mode & S_IWUSR)) throw Fail(EACCES);

    const std::string Folder = FolderOf(*Host);
    RemoveDeadTempFiles(Folder);
    std::string Temp;
    int Fd = -1;
    for (int Try = 0; Fd < 0; ++Try) {
        if (Try == 16) throw Fail(EEXIST);
        Temp = Folder + "/" + NewTempFileName();
        const int New = open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (New < 0 && errno == EEXIST) continue;
        if (New < 0) throw Fail(errno);
        // Locked until it is renamed, so that no other writer takes it for a dead one's. One that
        // looked at it in the moment before may have removed it: then begin again under a new name.
        // A file system without locks still takes the write; its leftovers then stay.
        struct stat Mine, Named;
        const bool Locked = flock(New, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (Locked && fstat(New, &Mine) == 0 && lstat(Temp.c_str(), &Named) == 0 &&
            Mine.st_dev == Named.st_dev && Mine.st_ino == Named.st_ino)
            Fd = New;
        else
            close(New);
    }
    int Error = 0;
    const auto Check = [&Error](bool Ok) {
        if (!Ok && !Error) Error = errno ? errno : EIO;
        return Ok;
    };
    errno = 0;
    bool Ok = Check(!HasOld || fchmod(Fd, Old.st_mode & 07777) == 0);
    Ok = Ok && Check(WriteAll(Fd, Data)) && Check(fsync(Fd) == 0);
    Ok = Ok && Check(std::rename(Temp.c_str(), Host->c_str()) == 0);
    if (!Ok) unlink(Temp.c_str());
    close(Fd);  // and with it the lock
    if (!Ok) throw Fail(Error);
    // Make the new name durable too. The file is already in place, so a folder that cannot be
    // flushed is no reason to report the write as failed.
    const int DirFd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd >= 0) {
        fsync(DirFd);
        close(DirFd);
    }
}

}  // namespace platform::posix
