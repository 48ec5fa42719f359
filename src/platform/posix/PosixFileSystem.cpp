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
#include "platform/posix/PosixServices.h"

namespace platform::posix {

namespace {

constexpr std::string_view TempStem = ".qvtmp";
constexpr std::size_t TempDigits = 12;

// The mask as the search sees it: '?' matches one character, or none before a point or at the end;
// a '*' before a point stops before the name's last point; a point before a wildcard or at the end
// also matches the end of the name.
enum class Tok { Char, Star, DosStar, DosQm, DosDot };
struct Token {
    Tok Kind;
    char C;
};

std::vector<Token> CompileMask(const std::string& Mask) {
    std::vector<Token> T;
    for (std::size_t I = 0; I < Mask.size(); ++I) {
        const char C = Mask[I];
        const char Next = I + 1 < Mask.size() ? Mask[I + 1] : '\0';
        if (C == '*')
            T.push_back({Next == '.' ? Tok::DosStar : Tok::Star, C});
        else if (C == '?')
            T.push_back({Tok::DosQm, C});
        else if (C == '.' && (Next == '?' || Next == '*' || Next == '\0'))
            T.push_back({Tok::DosDot, C});
        else
            T.push_back({Tok::Char, Cp1252Upper(C)});
    }
    return T;
}

// The low 32 bits, as the 32-bit search record holds them.
std::int32_t Low32(off_t V) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(V & 0xFFFFFFFFu));
}

// MS-DOS dates cover 1980 to 2107; other times are clamped to those ends.
std::int32_t DosDateTime(time_t T) {
    tm L{};
    if (!localtime_r(&T, &L)) return 0x00210000;
    if (L.tm_year < 80) return 0x00210000;                               // 1980-01-01 00:00:00
    if (L.tm_year > 207) return static_cast<std::int32_t>(0xFF9FBF7Du);  // 2107-12-31 23:59:58
    const std::uint32_t Date = ((L.tm_year - 80) << 9) | ((L.tm_mon + 1) << 5) | L.tm_mday;
    const std::uint32_t Time = (L.tm_hour << 11) | (L.tm_min << 5) | (std::min(L.tm_sec, 59) / 2);
    return static_cast<std::int32_t>((Date << 16) | Time);
}

// Wine's reading of a Unix file as Windows attributes:
// - folder: a folder, or a link to one (the search follows links as Wine does);
// - read-only: the owner may not write it;
// - hidden: a name beginning with a point, the Unix habit Wine maps to this bit;
// - system and volume label: never; the host keeps no such marks and Wine sets neither;
// - archive: every file that is not a folder, since Windows sets it on every new or changed file.
std::uint32_t AttributesOf(const std::string& Name, const struct stat& St) {
    std::uint32_t A = 0;
    if (S_ISDIR(St.st_mode))
        A |= faDirectory;
    else
        A |= faArchive;
    if (!(St.st_mode & S_IWUSR)) A |= faReadOnly;
    if (Name.size() > 1 && Name[0] == '.' && Name != "..") A |= faHidden;
    return A;
}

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

// An open descriptor, closed when it goes.
struct Descriptor {
    int Fd = -1;
    Descriptor() = default;
    explicit Descriptor(int F) : Fd(F) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& O) noexcept {
        std::swap(Fd, O.Fd);
        return *this;
    }
    ~Descriptor() {
        if (Fd >= 0) close(Fd);
    }
    explicit operator bool() const { return Fd >= 0; }
};

int OpenFolder(const std::string& HostFolder) {
    return open(HostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
}

// Hands every name of the open folder but "." and ".." to Take, with the type the folder records
// for it. Read straight from the descriptor: a directory stream would look at the folder once more
// and take a buffer of its own each time. False when a reading failed part way.
template <class TakeName>
bool ReadNames(int Fd, TakeName&& Take) {
    alignas(dirent64) char Buffer[32768];
    for (;;) {
        const ssize_t N = getdents64(Fd, Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return N == 0;
        for (ssize_t At = 0; At < N;) {
            const auto* E = reinterpret_cast<const dirent64*>(Buffer + At);
            At += E->d_reclen;
            const char* Name = E->d_name;
            if (Name[0] == '.' && (Name[1] == '\0' || (Name[1] == '.' && Name[2] == '\0'))) continue;
            Take(Name, E->d_type);
        }
    }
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

// Entries of one folder mostly share a few modification times; each is converted once.
class LocalDosTimes {
public:
    std::int32_t Of(time_t T) {
        if (!FHas || T != FLast) {
            FLast = T;
            FPacked = DosDateTime(T);
            FHas = true;
        }
        return FPacked;
    }

private:
    bool FHas = false;
    time_t FLast = 0;
    std::int32_t FPacked = 0;
};

// The times of "." and "..": folders listed one after another were mostly made or changed within
// the same few seconds, so a few conversions, kept per thread, serve nearly all of them.
std::int32_t DotTime(time_t T) {
    struct Slot {
        time_t T;
        std::int32_t Packed;
        bool Used;
    };
    thread_local std::array<Slot, 16> Recent{};
    Slot& S = Recent[static_cast<std::size_t>(T) % Recent.size()];
    if (!S.Used || S.T != T) S = {T, DosDateTime(T), true};
    return S.Packed;
}

// The folder a search mask names, opened, and the name pattern after it.
struct SearchFolder {
    Descriptor Dir;
    std::string HostFolder;  // the path opened
    std::string Pattern;
    bool AtRoot = false;  // a drive's root, which has no "." and ".."
};

bool OpenSearch(const WinePrefix& Prefix, const std::string& Mask, SearchFolder& S) {
    // One pass, character by character: the library's searches for any of a set look the set up
    // anew for every character of the mask.
    std::size_t Cut = std::string::npos, Wildcard = std::string::npos;
    for (std::size_t I = 0; I < Mask.size(); ++I) {
        const char C = Mask[I];
        if (C == '\\' || C == '/')
            Cut = I;
        else if ((C == '*' || C == '?') && Wildcard == std::string::npos)
            Wildcard = I;
    }
    if (Cut == std::string::npos && Mask.size() >= 2 && Mask[1] == ':') Cut = 1;
    if (Cut != std::string::npos && Wildcard < Cut) return false;
    const std::string_view Folder =
        Cut == std::string::npos ? std::string_view(".") : std::string_view(Mask).substr(0, Cut + 1);
    S.Pattern = Cut == std::string::npos ? Mask : Mask.substr(Cut + 1);
    if (S.Pattern.empty()) return false;
    for (char C : S.Pattern)
        if (static_cast<unsigned char>(C) < 0x20 || C == '<' || C == '>' || C == ':' || C == '"' || C == '|')
            return false;

    // Most masks name their folder by a plain absolute path, whose host path is read off the text.
    std::optional<WindowsPath> Where;
    auto HostFolder = Prefix.PlainHostPath(Folder, S.AtRoot);
    const auto Resolved = [&] {
        if (!Where) Where = Prefix.Resolve(std::string(Folder));
        return Where.has_value();
    };
    if (!HostFolder) {
        if (!Resolved()) return false;
        HostFolder = Prefix.ExactHostPath(*Where);
        if (!HostFolder) return false;
        S.AtRoot = Where->Drive >= 0 && Where->Parts.empty();
    }
    // The folder by its exact names when it has them: no lookups on the way.
    S.Dir = Descriptor(OpenFolder(*HostFolder));
    if (!S.Dir) {
        if (!Resolved()) return false;
        bool Missing;
        HostFolder = Prefix.ToHost(*Where, Missing);
        if (!HostFolder || Missing) return false;
        S.Dir = Descriptor(OpenFolder(*HostFolder));
        if (!S.Dir) return false;
    }
    S.HostFolder = std::move(*HostFolder);
    return true;
}

}  // namespace

bool MatchesMask(const std::string& Mask, const std::string& Name) {
    if (Mask == "*" || Mask == "*.*") return true;
    const std::vector<Token> T = CompileMask(Mask);
    const std::size_t LastDot = Name.rfind('.');
    // Can[i][j]: tokens from i match the name from j.
    std::vector<std::vector<char>> Can(T.size() + 1, std::vector<char>(Name.size() + 1, 0));
    Can[T.size()][Name.size()] = 1;
    for (std::size_t I = T.size(); I-- > 0;) {
        for (std::size_t J = Name.size() + 1; J-- > 0;) {
            const bool AtEnd = J == Name.size();
            bool Ok = false;
            switch (T[I].Kind) {
                case Tok::Char:
                    Ok = !AtEnd && Cp1252Upper(Name[J]) == T[I].C && Can[I + 1][J + 1];
                    break;
                case Tok::Star:
                    for (std::size_t K = J; K <= Name.size() && !Ok; ++K) Ok = Can[I + 1][K];
                    break;
                case Tok::DosStar: {
                    const std::size_t Limit =
                        LastDot != std::string::npos && LastDot >= J ? LastDot : Name.size();
                    for (std::size_t K = J; K <= Limit && !Ok; ++K) Ok = Can[I + 1][K];
                    break;
                }
                case Tok::DosQm:
                    Ok = (AtEnd || Name[J] == '.') ? Can[I + 1][J] : Can[I + 1][J + 1];
                    break;
                case Tok::DosDot:
                    Ok = AtEnd ? Can[I + 1][J] : Name[J] == '.' && Can[I + 1][J + 1];
                    break;
            }
            Can[I][J] = Ok;
        }
    }
    return Can[0][0];
}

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

std::vector<TSearchRec> PosixFileSystem::FindFiles(const std::string& Mask, std::uint32_t AttrMask) {
    std::vector<TSearchRec> Found;
    // Names remembered under the folder's stamp must not be older than the reading.
    timespec ReadStart{};
    clock_gettime(CLOCK_REALTIME, &ReadStart);
    SearchFolder S;
    if (!OpenSearch(*FPrefix, Mask, S)) return Found;
    const std::string& Pattern = S.Pattern;

    // Entries come in the host's order, as FindFirstFile gives them in the file system's own order;
    // every caller sorts the listing.
    std::vector<std::string> HostNames;
    const bool Whole =
        ReadNames(S.Dir.Fd, [&](const char* Name, unsigned char) { HostNames.emplace_back(Name); });
    // The folder's own state after the reading: what "." shows, and the stamp under which the host
    // may remember its names.
    struct stat Self;
    const bool HasSelf = fstat(S.Dir.Fd, &Self) == 0;

    constexpr std::uint32_t Special = faHidden | faSysFile | faVolumeID | faDirectory;
    const bool MatchesAll = Pattern == "*" || Pattern == "*.*";
    LocalDosTimes Times;
    Found.reserve(HostNames.size() + 2);
    const auto Add = [&](std::string&& Shown, const struct stat& St, bool Dot) {
        const std::uint32_t Attr = AttributesOf(Shown, St);
        if (Attr & Special & ~AttrMask) return;
        TSearchRec& R = Found.emplace_back();
        R.Name = std::move(Shown);
        R.Size = S_ISDIR(St.st_mode) ? 0 : Low32(St.st_size);
        R.Attr = static_cast<std::int32_t>(Attr);
        R.Time = Dot ? DotTime(St.st_mtime) : Times.Of(St.st_mtime);
    };
    // A drive's root has no "." and "..", as on Windows. ".." is given the folder's own state: it is
    // a folder all the same, no caller reads more of it, and the parent need not be looked up.
    if (!S.AtRoot)
        for (const char* Dot : {".", ".."}) {
            struct stat St;
            if (!MatchesAll && !MatchesMask(Pattern, Dot)) continue;
            if (HasSelf)
                St = Self;
            else if (fstatat(S.Dir.Fd, Dot, &St, 0) != 0)
                continue;
            Add(Dot, St, true);
        }
    for (const std::string& Host : HostNames) {
        std::string Shown = HostNameToWindows(Host);
        if (!MatchesAll && !MatchesMask(Pattern, Shown)) continue;
        // Relative to the open folder: no path walk per entry.
        struct stat St;
        if (fstatat(S.Dir.Fd, Host.c_str(), &St, 0) != 0 &&
            fstatat(S.Dir.Fd, Host.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        Add(std::move(Shown), St, false);
    }
    S.Dir = Descriptor();
    if (HasSelf && Whole && HostNames.size() <= WinePrefix::RememberedNamesMax)
        FPrefix->RememberFolder(S.HostFolder, Self, ReadStart, std::move(HostNames));
    return Found;
}

std::vector<FolderEntry> PosixFileSystem::FindNames(const std::string& Mask) {
    std::vector<FolderEntry> Found;
    SearchFolder S;
    if (!OpenSearch(*FPrefix, Mask, S)) return Found;
    const bool MatchesAll = S.Pattern == "*" || S.Pattern == "*.*";
    // The folder records most entries' types itself; only links, and entries of file systems that
    // record none, are asked, and followed as the full search follows them.
    ReadNames(S.Dir.Fd, [&](const char* Host, unsigned char Type) {
        std::string Shown = HostNameToWindows(Host);
        if (!MatchesAll && !MatchesMask(S.Pattern, Shown)) return;
        bool Folder = Type == DT_DIR;
        if (Type == DT_LNK || Type == DT_UNKNOWN) {
            struct stat St;
            if (fstatat(S.Dir.Fd, Host, &St, 0) != 0 &&
                fstatat(S.Dir.Fd, Host, &St, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            Folder = S_ISDIR(St.st_mode);
        }
        Found.push_back({std::move(Shown), Folder});
    });
    return Found;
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
