// The folder search: the mask, the search records of a folder's entries and its plain listing.
#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/Cp1252.h"
#include "platform/posix/FolderReading.h"
#include "platform/posix/PosixServices.h"

namespace platform::posix {

namespace {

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

}  // namespace platform::posix
