#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Cp1252.h"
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

// Characters Windows refuses in a file name.
bool IsValidComponent(const std::string& Name) {
    if (Name.empty()) return false;
    for (char C : Name) {
        if (static_cast<unsigned char>(C) < 0x20) return false;
        if (std::strchr("<>:\"/\\|?*", C)) return false;
    }
    return true;
}

std::string JoinHost(const std::string& Folder, const std::string& Name) {
    return Folder.ends_with('/') ? Folder + Name : Folder + "/" + Name;
}

// Applies the components of Text (separated by "\" or "/") to Parts, as Windows normalises them.
void AppendComponents(std::vector<std::string>& Parts, const std::string& Text) {
    std::size_t Pos = 0;
    while (Pos <= Text.size()) {
        std::size_t End = Pos;
        while (End < Text.size() && !IsSeparator(Text[End])) ++End;
        const std::string Part = Text.substr(Pos, End - Pos);
        if (Part == "..") {
            if (!Parts.empty()) Parts.pop_back();
        } else if (!Part.empty() && Part != ".") {
            Parts.push_back(Part);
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

// The name under which Folder holds Name: the exact name, else the first entry that equals it
// without regard to letter case, else Name itself.
std::string MatchComponent(const std::string& Folder, const std::string& Name) {
    const std::string Exact = Cp1252ToUtf8(Name);
    struct stat St;
    if (lstat(JoinHost(Folder, Exact).c_str(), &St) == 0) return Exact;
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir(Folder.c_str()), closedir);
    if (!Dir) return Exact;
    while (const dirent* E = readdir(Dir.get())) {
        bool Openable;
        const std::string Shown = HostNameToWindows(E->d_name, &Openable);
        if (Openable && SameName(Shown, Name) && std::strcmp(E->d_name, ".") && std::strcmp(E->d_name, ".."))
            return E->d_name;
    }
    return Exact;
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

bool SameName(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Cp1252Upper(A[I]) != Cp1252Upper(B[I])) return false;
    return true;
}

std::string HostNameToWindows(const std::string& HostName, bool* Openable) {
    std::string Shown = Utf8ToCp1252(HostName);
    if (Openable) *Openable = Cp1252ToUtf8(Shown) == HostName;
    return Shown;
}

WinePrefix::WinePrefix(std::string PrefixPath) : FPath(std::move(PrefixPath)) {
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
    std::string Rest;
    const auto Current = [this]() -> std::optional<WindowsPath> {
        const std::string Here = ToWindows(CurrentHostFolder());
        WindowsPath W;
        if (Here.starts_with("\\\\?\\")) {
            W.Drive = -1;
            AppendComponents(W.Parts, Here.substr(9));
        } else {
            W.Drive = DriveOfLetter(Here[0]);
            AppendComponents(W.Parts, Here.substr(3));
        }
        return W;
    };
    if (Path.size() >= 2 && IsSeparator(Path[0]) && IsSeparator(Path[1])) {
        // Only the local-device forms; UNC shares do not exist here.
        if (Path.size() < 4 || (Path[2] != '?' && Path[2] != '.') || !IsSeparator(Path[3]))
            return std::nullopt;
        const std::string Inner = Path.substr(4);
        if (Inner.size() >= 4 && SameName(Inner.substr(0, 4), "unix") &&
            (Inner.size() == 4 || IsSeparator(Inner[4]))) {
            Result.Drive = -1;
            AppendComponents(Result.Parts, Inner.substr(4));
            return Result;
        }
        if (Inner.size() < 2 || Inner[1] != ':' || DriveOfLetter(Inner[0]) < 0) return std::nullopt;
        Result.Drive = DriveOfLetter(Inner[0]);
        AppendComponents(Result.Parts, Inner.substr(2));
        return Result;
    }
    if (Path.size() >= 2 && Path[1] == ':') {
        Result.Drive = DriveOfLetter(Path[0]);
        if (Result.Drive < 0) return std::nullopt;
        Rest = Path.substr(2);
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
    for (const std::string& Part : Path.Parts)
        if (!IsValidComponent(Part)) return std::nullopt;
    if (Path.Drive < 0) {
        std::string Host = "/";
        for (const std::string& Part : Path.Parts) Host = JoinHost(Host, Cp1252ToUtf8(Part));
        return Host;
    }
    auto Host = DriveRoot(Path.Drive);
    if (!Host) return std::nullopt;
    for (const std::string& Part : Path.Parts) *Host = JoinHost(*Host, MatchComponent(*Host, Part));
    return Host;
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
