#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/Cp1252.h"
#include "platform/posix/FolderNames.h"
#include "platform/posix/WineHost.h"

namespace platform::posix {

namespace {

bool IsSeparator(char C) {
    return C == '\\' || C == '/';
}

int DriveOfLetter(char C) {
    const char U = Cp1252Upper(C);
    return U >= 'A' && U <= 'Z' ? U - 'A' : -1;
}

bool IsValidComponent(const std::string& Name) {
    if (Name.empty()) return false;
    for (char C : Name)
        if (Refused[static_cast<unsigned char>(C)]) return false;
    return true;
}

bool IsAscii(std::string_view S) {
    for (char C : S)
        if (static_cast<unsigned char>(C) >= 0x80) return false;
    return true;
}

// A Windows-1252 name as the host spells it; most names are plain ASCII, the same in both.
std::string HostSpelling(const std::string& Name) {
    return IsAscii(Name) ? Name : Cp1252ToUtf8(Name);
}

void AppendHost(std::string& Host, std::string_view Name) {
    if (!Host.ends_with('/')) Host += '/';
    Host += Name;
}

// As above, from a Windows-1252 name.
void AppendHostSpelling(std::string& Host, const std::string& Name) {
    if (IsAscii(Name))
        AppendHost(Host, Name);
    else
        AppendHost(Host, Cp1252ToUtf8(Name));
}

std::string JoinHost(const std::string& Folder, const std::string& Name) {
    return Folder.ends_with('/') ? Folder + Name : Folder + "/" + Name;
}

// Applies the components of Text (separated by "\" or "/") to Parts, as Windows normalises them.
void AppendComponents(std::vector<std::string>& Parts, std::string_view Text) {
    if (Parts.capacity() < 8) Parts.reserve(8);
    std::size_t Pos = 0;
    while (Pos <= Text.size()) {
        std::size_t End = Pos;
        while (End < Text.size() && !IsSeparator(Text[End])) ++End;
        const std::string_view Part = Text.substr(Pos, End - Pos);
        if (Part == "..") {
            if (!Parts.empty()) Parts.pop_back();
        } else if (!Part.empty() && Part != ".") {
            Parts.emplace_back(Part);
        }
        Pos = End + 1;
    }
}

std::string CurrentHostFolder() {
    std::string Buffer(4096, '\0');
    while (!getcwd(Buffer.data(), Buffer.size())) {
        if (errno != ERANGE) return "/";
        Buffer.resize(Buffer.size() * 2);
    }
    return Buffer.c_str();
}

bool Exists(const std::string& HostPath) {
    struct stat St;
    return lstat(HostPath.c_str(), &St) == 0;
}

struct FileId {
    dev_t Dev;
    ino_t Ino;
};

}  // namespace

std::string WindowsPath::Format() const {
    std::string S = Drive < 0 ? std::string("\\\\?\\unix\\") : std::string(1, char('A' + Drive)) + ":\\";
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        if (I) S += '\\';
        S += Parts[I];
    }
    return S;
}

// A Linux name may hold what no Windows name can: "\" or ":" would make separators and drives of it
// ("..\..\x" climbs out of the folder listed), "*" and "?" wildcards. Such a character is shown as
// "?", as the 8-bit functions show one that the code page lacks, and "?" opens nothing.
std::string HostNameToWindows(const std::string& HostName, bool* Openable) {
    bool Plain = true;
    for (char C : HostName) {
        const unsigned char U = static_cast<unsigned char>(C);
        if (U >= 0x80 || Refused[U]) {
            Plain = false;
            break;
        }
    }
    if (Plain) {
        if (Openable) *Openable = true;
        return HostName;
    }
    std::string Shown = Utf8ToCp1252(HostName);
    bool Holdable = true;
    for (char& C : Shown)
        if (Refused[static_cast<unsigned char>(C)]) {
            C = '?';
            Holdable = false;
        }
    if (Openable) *Openable = Holdable && Cp1252ToUtf8(Shown) == HostName;
    return Shown;
}

WinePrefix::WinePrefix(std::string PrefixPath)
    : FPath(std::move(PrefixPath)), FNames(std::make_shared<FolderNames>()) {
    while (FPath.size() > 1 && FPath.ends_with('/')) FPath.pop_back();
}

std::string WinePrefix::PathFromEnvironment() {
    if (const char* P = std::getenv("WINEPREFIX"); P && *P) return P;
    const char* Home = std::getenv("HOME");
    if (!Home || !*Home) {
        const passwd* Pw = getpwuid(getuid());
        Home = Pw ? Pw->pw_dir : nullptr;
    }
    return Home && *Home ? JoinHost(Home, ".wine") : std::string();
}

std::optional<std::string> WinePrefix::DriveRoot(int Drive) const {
    if (Drive < 0 || Drive > 25) return std::nullopt;
    if (!FPath.empty()) {
        const std::string Devices = FPath + "/dosdevices";
        // Wine writes the letters in lower case; a hand-made prefix may not.
        const std::string Lower = std::string(1, char('a' + Drive)) + ":";
        struct stat St;
        if (lstat((Devices + "/" + Lower).c_str(), &St) == 0) return Devices + "/" + Lower;
        std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir(Devices.c_str()), closedir);
        if (Dir) {
            while (const dirent* E = readdir(Dir.get()))
                if (std::strlen(E->d_name) == 2 && E->d_name[1] == ':' &&
                    DriveOfLetter(E->d_name[0]) == Drive)
                    return Devices + "/" + E->d_name;
        }
    }
    // As in a fresh prefix, z: shows the whole host.
    if (Drive == 25) return std::string("/");
    return std::nullopt;
}

bool WinePrefix::DriveHasFolder(int Drive) const {
    const auto Root = DriveRoot(Drive);
    struct stat St;
    return Root && stat(Root->c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

std::uint32_t WinePrefix::DriveMask() const {
    std::uint32_t Mask = 0;
    for (int D = 0; D < 26; ++D)
        if (DriveRoot(D)) Mask |= 1u << D;
    return Mask;
}

std::optional<WindowsPath> WinePrefix::Resolve(const std::string& Path) const {
    WindowsPath Result;
    std::string_view Rest;
    const auto Current = [this]() -> std::optional<WindowsPath> {
        const std::string Here = ToWindows(CurrentHostFolder());
        WindowsPath W;
        if (Here.starts_with("\\\\?\\")) {
            W.Drive = -1;
            AppendComponents(W.Parts, std::string_view(Here).substr(9));
        } else {
            W.Drive = DriveOfLetter(Here[0]);
            AppendComponents(W.Parts, std::string_view(Here).substr(3));
        }
        return W;
    };
    if (Path.size() >= 2 && IsSeparator(Path[0]) && IsSeparator(Path[1])) {
        // Only the local-device forms; UNC shares do not exist here.
        if (Path.size() < 4 || (Path[2] != '?' && Path[2] != '.') || !IsSeparator(Path[3]))
            return std::nullopt;
        const std::string Inner = Path.substr(4);
        if (Inner.size() >= 4 && SameText(Inner.substr(0, 4), "unix") &&
            (Inner.size() == 4 || IsSeparator(Inner[4]))) {
            Result.Drive = -1;
            AppendComponents(Result.Parts, std::string_view(Inner).substr(4));
            return Result;
        }
        if (Inner.size() < 2 || Inner[1] != ':' || DriveOfLetter(Inner[0]) < 0) return std::nullopt;
        Result.Drive = DriveOfLetter(Inner[0]);
        AppendComponents(Result.Parts, std::string_view(Inner).substr(2));
        return Result;
    }
    if (Path.size() >= 2 && Path[1] == ':') {
        Result.Drive = DriveOfLetter(Path[0]);
        if (Result.Drive < 0) return std::nullopt;
        Rest = std::string_view(Path).substr(2);
        // "C:name" is relative to the current folder when that lies on C:, else to the root.
        if (Rest.empty() || !IsSeparator(Rest[0])) {
            const auto Here = Current();
            if (Here && Here->Drive == Result.Drive) Result.Parts = Here->Parts;
        }
    } else {
        const auto Here = Current();
        if (!Here) return std::nullopt;
        Result.Drive = Here->Drive;
        if (Path.empty() || !IsSeparator(Path[0])) Result.Parts = Here->Parts;
        Rest = Path;
    }
    AppendComponents(Result.Parts, Rest);
    return Result;
}

std::optional<std::string> WinePrefix::ToHost(const std::string& Path) const {
    const auto W = Resolve(Path);
    return W ? ToHost(*W) : std::nullopt;
}

std::optional<std::string> WinePrefix::ToHost(const WindowsPath& Path) const {
    bool Missing;
    return ToHost(Path, Missing);
}

std::optional<std::string> WinePrefix::ExactHostPath(const WindowsPath& Path) const {
    // One look at each character tells a forbidden name and a name the host spells otherwise.
    std::size_t Length = FPath.size() + 16;
    bool Ascii = true;
    for (const std::string& Part : Path.Parts) {
        if (Part.empty()) return std::nullopt;
        for (char C : Part) {
            const unsigned char U = static_cast<unsigned char>(C);
            if (Refused[U]) return std::nullopt;
            Ascii = Ascii && U < 0x80;
        }
        Length += Part.size() + 1;
    }
    std::string Host;
    Host.reserve(Length);
    if (Path.Drive < 0 || (FPath.empty() && Path.Drive == 25)) {
        Host += '/';  // not an assignment: GCC 12 warns wrongly of overlapping copies there
    } else if (!FPath.empty()) {
        Host += FPath;
        Host += "/dosdevices/";
        Host += char('a' + Path.Drive);
        Host += ':';
    } else {
        return std::nullopt;
    }
    for (const std::string& Part : Path.Parts) {
        if (Host.back() != '/') Host += '/';
        if (Ascii)
            Host += Part;
        else
            Host += HostSpelling(Part);
    }
    return Host;
}

std::optional<std::string> WinePrefix::PlainHostPath(std::string_view Path, bool& AtRoot) const {
    if (Path.size() < 3 || Path[1] != ':' || Path[2] != '\\') return std::nullopt;
    const int Drive = DriveOfLetter(Path[0]);
    if (Drive < 0) return std::nullopt;
    std::string Host;
    if (!FPath.empty()) {
        Host.reserve(FPath.size() + 14 + Path.size());
        Host += FPath;
        Host += "/dosdevices/";
        Host += char('a' + Drive);
        Host += ':';
    } else if (Drive != 25) {
        return std::nullopt;
    }
    // The names as they stand, each backslash made a slash, then checked in one pass.
    std::string_view Rest = Path.substr(2);
    if (Rest.size() > 1 && Rest.back() == '\\') Rest.remove_suffix(1);
    const std::size_t From = Host.size();
    Host += Rest;
    char* const Text = Host.data();
    const std::size_t End = Host.size();
    std::size_t NameStart = From + 1;
    for (std::size_t I = NameStart; I <= End; ++I) {
        const unsigned char U = I < End ? static_cast<unsigned char>(Text[I]) : '\\';
        if (U != '\\') {
            if (U >= 0x80 || Refused[U]) return std::nullopt;
            continue;
        }
        const std::size_t Length = I - NameStart;
        const char* Name = Text + NameStart;
        if (I > From + 1 &&
            (Length == 0 || (Name[0] == '.' && (Length == 1 || (Length == 2 && Name[1] == '.')))))
            return std::nullopt;
        if (I < End) Text[I] = '/';
        NameStart = I + 1;
    }
    Host[From] = '/';
    AtRoot = Host.size() == From + 1;
    // The root of a prefix's drive is its dosdevices entry itself, without a slash after it.
    if (AtRoot && From > 0) Host.pop_back();
    return Host;
}

void WinePrefix::RememberFolder(const std::string& HostFolder, const struct stat& Stamp,
                                const timespec& ReadStart, std::vector<std::string> HostNames) const {
    FNames->Remember(HostFolder, Stamp, ReadStart, std::move(HostNames));
}

// From the existing folder Host down through the names of Path from From on: each by its exact
// name, else by one that differs in case; below a folder that does not exist nothing does, and the
// rest is kept as given, unlooked.
std::string WinePrefix::Descend(std::string Host, const WindowsPath& Path, std::size_t From,
                                bool& Missing) const {
    for (std::size_t I = From; I < Path.Parts.size(); ++I) {
        const std::string Name = HostSpelling(Path.Parts[I]);
        if (!Missing) {
            std::string Exact = Host;
            AppendHost(Exact, Name);
            if (Exists(Exact)) {
                Host = std::move(Exact);
                continue;
            }
            if (const auto Found = FNames->Match(Host, Path.Parts[I])) {
                AppendHost(Host, *Found);
                continue;
            }
            Missing = true;
        }
        AppendHost(Host, Name);
    }
    return Host;
}

std::optional<std::string> WinePrefix::ToHost(const WindowsPath& Path, bool& Missing) const {
    Missing = false;
    for (const std::string& Part : Path.Parts)
        if (!IsValidComponent(Part)) return std::nullopt;
    const std::size_t N = Path.Parts.size();
    if (Path.Drive < 0) {
        std::string Host = "/";
        for (const std::string& Part : Path.Parts) AppendHostSpelling(Host, Part);
        return Host;
    }
    if (!FPath.empty()) {
        // The path by the names exactly as given, and where each of its folders ends.
        std::string Exact = FPath + "/dosdevices/" + char('a' + Path.Drive) + ":";
        std::vector<std::size_t> Ends{Exact.size()};
        Ends.reserve(N + 1);
        for (const std::string& Part : Path.Parts) {
            AppendHostSpelling(Exact, Part);
            Ends.push_back(Exact.size());
        }
        const std::string_view View(Exact);
        const auto Folder = [&](std::size_t I) { return View.substr(0, Ends[I]); };
        const auto NameIn = [&](std::size_t I) {
            return View.substr(Ends[I] + 1, Ends[I + 1] - Ends[I] - 1);
        };

        // A remembered folder on the way settles the name below it without a reading.
        for (std::size_t I = N; I-- > 0;) {
            const FolderNames::Answer A = FNames->Lookup(Folder(I), NameIn(I), Path.Parts[I]);
            if (A.What == FolderNames::Known::NotRemembered) continue;
            if (A.What == FolderNames::Known::Absent) {
                Missing = true;
                return Exact;
            }
            if (A.What == FolderNames::Known::Present) {
                if (A.Host == NameIn(I) && I + 1 == N) return Exact;
                if (A.Host != NameIn(I)) {
                    std::string Host(Folder(I));
                    AppendHost(Host, A.Host);
                    return Descend(std::move(Host), Path, I + 1, Missing);
                }
            }
            break;
        }

        // Most paths name what exists under exactly these names, and one lookup settles them; next
        // most often only the last name is missing or differs in case.
        if (Exists(Exact)) return Exact;
        if (N > 0) {
            const std::string Parent(Folder(N - 1));
            if (Exists(Parent)) {
                if (const auto Found = FNames->Match(Parent, Path.Parts.back())) {
                    std::string Host = Parent;
                    AppendHost(Host, *Found);
                    return Host;
                }
                Missing = true;
                return Exact;
            }
        }
    }
    const auto Root = DriveRoot(Path.Drive);
    if (!Root) return std::nullopt;
    return Descend(*Root, Path, 0, Missing);
}

std::string WinePrefix::ToWindows(const std::string& HostPath) const {
    std::vector<std::string> Parts;
    if (HostPath.empty() || HostPath[0] != '/') {
        const std::string Here = CurrentHostFolder();
        std::size_t Pos = 1;
        while (Pos <= Here.size()) {
            const std::size_t End = std::min(Here.find('/', Pos), Here.size());
            if (End > Pos) Parts.push_back(Here.substr(Pos, End - Pos));
            Pos = End + 1;
        }
    }
    for (std::size_t Pos = 0; Pos <= HostPath.size();) {
        const std::size_t End = std::min(HostPath.find('/', Pos), HostPath.size());
        const std::string Part = HostPath.substr(Pos, End - Pos);
        if (Part == "..") {
            if (!Parts.empty()) Parts.pop_back();
        } else if (!Part.empty() && Part != ".") {
            Parts.push_back(Part);
        }
        Pos = End + 1;
    }

    // Like Wine, recognise a drive root by the folder it is, so links on either side do not matter.
    std::optional<FileId> Roots[26];
    for (int D = 0; D < 26; ++D) {
        const auto Root = DriveRoot(D);
        struct stat St;
        if (Root && stat(Root->c_str(), &St) == 0 && S_ISDIR(St.st_mode))
            Roots[D] = FileId{St.st_dev, St.st_ino};
    }
    WindowsPath W;
    for (std::size_t Depth = Parts.size() + 1; Depth-- > 0 && W.Drive < 0;) {
        std::string Level = "/";
        for (std::size_t I = 0; I < Depth; ++I) Level = JoinHost(Level, Parts[I]);
        struct stat St;
        if (stat(Level.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) continue;
        for (int D = 0; D < 26; ++D) {
            if (Roots[D] && Roots[D]->Dev == St.st_dev && Roots[D]->Ino == St.st_ino) {
                W.Drive = D;
                for (std::size_t I = Depth; I < Parts.size(); ++I)
                    W.Parts.push_back(HostNameToWindows(Parts[I]));
                break;
            }
        }
    }
    if (W.Drive < 0)
        for (const std::string& Part : Parts) W.Parts.push_back(HostNameToWindows(Part));
    return W.Format();
}

}  // namespace platform::posix
