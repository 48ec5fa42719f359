// Launchers of the Linux desktop for the shell links we write. A Windows program's link gets them
// from Wine's menu builder, which shell32 runs after saving a link; our links are written by our own
// codec, so the host does that step itself, where a Linux desktop or menu shows the link's folder.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/Cp1252.h"
#include "platform/posix/PosixServices.h"

namespace platform::posix {

namespace {

const char* const ShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Marks a launcher as made by us for one link file, so that we replace or delete no other.
const char* const MarkKey = "X-Quorvel-Link";
constexpr std::size_t LauncherSizeMax = 64 * 1024;

bool ValidUtf8(std::string_view S) {
    for (std::size_t I = 0; I < S.size();) {
        const unsigned char C = static_cast<unsigned char>(S[I]);
        const std::size_t N = C < 0x80 ? 1 : (C >> 5) == 6 ? 2 : (C >> 4) == 14 ? 3 : (C >> 3) == 30 ? 4 : 0;
        if (N == 0 || (N > 1 && C < 0xC2) || I + N > S.size()) return false;
        for (std::size_t K = 1; K < N; ++K)
            if ((static_cast<unsigned char>(S[I + K]) >> 6) != 2) return false;
        I += N;
    }
    return true;
}

// A desktop entry's string value can carry tabs and line breaks only as escapes, other control
// characters not at all.
bool Representable(std::string_view S) {
    for (char C : S) {
        const unsigned char U = static_cast<unsigned char>(C);
        if ((U < 0x20 && C != '\t' && C != '\n' && C != '\r') || U == 0x7F) return false;
    }
    return ValidUtf8(S);
}

std::string EscapeValue(std::string_view S) {
    std::string Out;
    for (std::size_t I = 0; I < S.size(); ++I) {
        switch (S[I]) {
            case '\\':
                Out += "\\\\";
                break;
            case '\n':
                Out += "\\n";
                break;
            case '\t':
                Out += "\\t";
                break;
            case '\r':
                Out += "\\r";
                break;
            // A reader drops the blanks after "=".
            case ' ':
                Out += I == 0 ? "\\s" : " ";
                break;
            default:
                Out += S[I];
        }
    }
    return Out;
}

std::string UnescapeValue(std::string_view S) {
    std::string Out;
    for (std::size_t I = 0; I < S.size(); ++I) {
        if (S[I] != '\\' || I + 1 == S.size()) {
            Out += S[I];
            continue;
        }
        switch (S[++I]) {
            case 's':
                Out += ' ';
                break;
            case 'n':
                Out += '\n';
                break;
            case 't':
                Out += '\t';
                break;
            case 'r':
                Out += '\r';
                break;
            default:
                Out += S[I];
        }
    }
    return Out;
}

// The value of a key of the "[Desktop Entry]" group.
std::optional<std::string> EntryValue(const std::string& Text, std::string_view Key) {
    bool InEntry = false;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const std::size_t End = std::min(Text.find('\n', Pos), Text.size());
        std::string_view Line(Text.data() + Pos, End - Pos);
        Pos = End + 1;
        if (Line.starts_with('[')) {
            InEntry = Line == "[Desktop Entry]";
            continue;
        }
        const std::size_t Eq = Line.find('=');
        if (!InEntry || Eq == std::string_view::npos) continue;
        std::string_view Name = Line.substr(0, Eq);
        while (Name.ends_with(' ')) Name.remove_suffix(1);
        if (Name != Key) continue;
        std::string_view Value = Line.substr(Eq + 1);
        while (Value.starts_with(' ')) Value.remove_prefix(1);
        return UnescapeValue(Value);
    }
    return std::nullopt;
}

std::string Absolute(const std::string& Path) {
    std::error_code Ec;
    const std::filesystem::path P = std::filesystem::absolute(Path, Ec);
    return Ec ? Path : P.lexically_normal().string();
}

std::string RealPath(const std::string& Path) {
    char* Real = realpath(Path.c_str(), nullptr);
    if (!Real) return {};
    std::string Out = Real;
    std::free(Real);
    return Out;
}

bool Below(const std::string& Path, const std::string& Folder) {
    return Path == Folder ||
           (Path.starts_with(Folder) && (Folder.ends_with('/') || Path[Folder.size()] == '/'));
}

// Where the user's own data lives, as the freedesktop base directories have it.
std::string DataHome() {
    if (const char* Xdg = std::getenv("XDG_DATA_HOME"); Xdg && *Xdg == '/') return Xdg;
    const char* Home = std::getenv("HOME");
    if (!Home || !*Home) {
        const passwd* Pw = getpwuid(getuid());
        Home = Pw ? Pw->pw_dir : nullptr;
    }
    return Home && *Home ? std::string(Home) + "/.local/share" : std::string();
}

std::optional<std::string> ReadSmallFile(const std::string& HostPath) {
    const int Fd = open(HostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) return std::nullopt;
    std::string Text;
    char Buffer[8192];
    for (;;) {
        const ssize_t N = read(Fd, Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR) continue;
        if (N < 0 || Text.size() + static_cast<std::size_t>(N) > LauncherSizeMax) {
            close(Fd);
            return std::nullopt;
        }
        if (N == 0) break;
        Text.append(Buffer, static_cast<std::size_t>(N));
    }
    close(Fd);
    return Text;
}

bool WriteAll(int Fd, const std::string& Text) {
    for (std::size_t Done = 0; Done < Text.size();) {
        const ssize_t N = write(Fd, Text.data() + Done, Text.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) return false;
        Done += static_cast<std::size_t>(N);
    }
    return true;
}

// One link file and where its launcher goes.
struct Placed {
    std::string LinkHost;      // the link file on the host
    std::string LauncherHost;  // its launcher
    bool OnDesktop = false;    // beside the link, in a folder a file manager shows
};

class WineShellLinks : public IShellLinks {
public:
    WineShellLinks(std::shared_ptr<const WinePrefix> Prefix, std::shared_ptr<IRegistry> Registry,
                   std::shared_ptr<IShellLinks> Files)
        : FPrefix(std::move(Prefix)), FRegistry(std::move(Registry)), FFiles(std::move(Files)) {}

    bool Save(const std::string& LinkFile, const ShellLinkFields& Fields) override {
        if (!FFiles->Save(LinkFile, Fields)) return false;
        try {
            WriteLauncher(LinkFile, Fields);
        } catch (const std::exception&) {
            // The link itself is written; as with Wine's menu builder, a launcher that fails is no error.
        }
        return true;
    }

    bool Load(const std::string& LinkFile, ShellLinkFields& Fields) override {
        return FFiles->Load(LinkFile, Fields);
    }

    bool Delete(const std::string& LinkFile) override {
        std::optional<std::string> Launcher;
        try {
            if (const auto P = Place(LinkFile); P && MadeFor(P->LauncherHost, &P->LinkHost))
                Launcher = P->LauncherHost;
        } catch (const std::exception&) {
        }
        if (!FFiles->Delete(LinkFile)) return false;
        if (Launcher) unlink(Launcher->c_str());
        return true;
    }

private:
    // Below one of the Start Menus, as the registry names them: the path below it.
    std::optional<std::string> BelowStartMenu(const WindowsPath& Folder) {
        const std::pair<HKEY, const char*> Menus[] = {{HKEY::CURRENT_USER, "Start Menu"},
                                                      {HKEY::LOCAL_MACHINE, "Common Start Menu"}};
        for (const auto& [Root, Name] : Menus) {
            const auto Values = FRegistry->ReadKey(Root, ShellFoldersKey);
            if (!Values) continue;
            for (const RegValue& V : *Values) {
                if (V.Name != Name || (V.Type != RegType::String && V.Type != RegType::ExpandString))
                    continue;
                const auto Menu = FPrefix->Resolve(V.Data);
                if (!Menu || Menu->Drive < 0 || Menu->Drive != Folder.Drive || Menu->Parts.empty() ||
                    Menu->Parts.size() > Folder.Parts.size())
                    continue;
                bool Same = true;
                for (std::size_t I = 0; Same && I < Menu->Parts.size(); ++I)
                    Same = SameText(Menu->Parts[I], Folder.Parts[I]);
                if (!Same) continue;
                // The host's spelling of the names, read off the same path.
                WindowsPath Top{Folder.Drive,
                                {Folder.Parts.begin(), Folder.Parts.begin() + Menu->Parts.size()}};
                const auto HostTop = FPrefix->ToHost(Top);
                const auto HostFolder = FPrefix->ToHost(Folder);
                if (!HostTop || !HostFolder || !Below(*HostFolder, *HostTop)) continue;
                return HostFolder->substr(HostTop->size());
            }
        }
        return std::nullopt;
    }

    // As Wine's menu builder places them: beside a link in a folder that Wine links to a folder of the
    // user (the desktop), and for a link in a Start Menu in the user's menu entries, in the folders
    // the link's own folders below that menu give. Nothing for a link anywhere else.
    std::optional<Placed> Place(const std::string& LinkFile) {
        const auto Link = FPrefix->Resolve(LinkFile);
        if (!Link || Link->Parts.empty()) return std::nullopt;
        const std::string& Name = Link->Parts.back();
        if (Name.size() <= 4 || !SameText(Name.substr(Name.size() - 4), ".lnk")) return std::nullopt;
        auto LinkHost = FPrefix->ToHost(*Link);
        if (!LinkHost) return std::nullopt;
        // The launcher is started from anywhere; the prefix may have been named relative to here.
        LinkHost = Absolute(*LinkHost);
        const std::string Base = LinkHost->substr(LinkHost->rfind('/') + 1);
        const std::string Launcher = Base.substr(0, Base.size() - 4) + ".desktop";
        WindowsPath Folder = *Link;
        Folder.Parts.pop_back();
        if (LinkedToHostFolder(*FPrefix, Folder))
            return Placed{*LinkHost, LinkHost->substr(0, LinkHost->size() - Base.size()) + Launcher, true};
        if (const auto Below = BelowStartMenu(Folder)) {
            const std::string Data = DataHome();
            if (Data.empty()) return std::nullopt;
            return Placed{*LinkHost, Data + "/applications/wine" + *Below + "/" + Launcher, false};
        }
        return std::nullopt;
    }

    // Whether the launcher is a file we made (for that link, when one is named).
    static bool MadeFor(const std::string& LauncherHost, const std::string* LinkHost) {
        struct stat St;
        if (lstat(LauncherHost.c_str(), &St) != 0 || !S_ISREG(St.st_mode)) return false;
        const auto Text = ReadSmallFile(LauncherHost);
        const auto Mark = Text ? EntryValue(*Text, MarkKey) : std::nullopt;
        return Mark && (!LinkHost || *Mark == *LinkHost);
    }

    void WriteLauncher(const std::string& LinkFile, const ShellLinkFields& Fields) {
        const auto P = Place(LinkFile);
        if (!P) return;
        const auto Text = LauncherText(*P, Fields);
        if (!Text) return;
        struct stat St;
        int Flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
        if (lstat(P->LauncherHost.c_str(), &St) == 0) {
            // Someone else's launcher of that name stays as it is.
            if (!MadeFor(P->LauncherHost, nullptr)) return;
            Flags |= O_TRUNC;
        } else {
            if (errno != ENOENT) return;
            Flags |= O_EXCL;
            if (!P->OnDesktop) {
                std::error_code Ec;
                std::filesystem::create_directories(std::filesystem::path(P->LauncherHost).parent_path(), Ec);
            }
        }
        const int Fd = open(P->LauncherHost.c_str(), Flags, 0644);
        if (Fd < 0) return;
        // A file manager starts a launcher from a folder only when it may be executed.
        bool Ok = WriteAll(Fd, *Text) && (!P->OnDesktop || fchmod(Fd, 0755) == 0);
        Ok = close(Fd) == 0 && Ok;
        if (!Ok) unlink(P->LauncherHost.c_str());
    }

    std::optional<std::string> LauncherText(const Placed& P, const ShellLinkFields& Fields) {
        const std::string Base = P.LinkHost.substr(P.LinkHost.rfind('/') + 1);
        const std::string Name = Base.substr(0, Base.size() - 4);
        const std::string Comment = Cp1252ToUtf8(Fields.Description);
        const char* Wine = std::getenv("WINE");
        std::string WineProgram = Wine && *Wine ? Wine : "wine";
        if (WineProgram.find('/') != std::string::npos) WineProgram = Absolute(WineProgram);
        // The link itself is started, as a double-click on it does: no text of its fields reaches
        // the command line, and editing the link changes what the launcher does.
        const std::vector<std::string> Exec = {
            "env", "WINEPREFIX=" + Absolute(FPrefix->Path()), WineProgram, "start", "/unix", P.LinkHost};
        std::string ExecLine;
        for (const std::string& Arg : Exec) {
            if (!Representable(Arg)) return std::nullopt;
            ExecLine += (ExecLine.empty() ? "" : " ") + QuoteExecArgument(Arg);
        }
        if (!Representable(Name) || !Representable(Comment)) return std::nullopt;

        std::string Text = "[Desktop Entry]\nType=Application\nName=" + EscapeValue(Name) + "\n";
        // The validators' rule: a comment that only repeats the name is left out.
        if (!Comment.empty() && Comment != Name) Text += "Comment=" + EscapeValue(Comment) + "\n";
        Text += "Exec=" + EscapeValue(ExecLine) + "\n";
        if (!Fields.WorkingDirectory.empty()) {
            auto Folder = FPrefix->ToHost(Fields.WorkingDirectory);
            if (Folder) Folder = Absolute(*Folder);
            struct stat St;
            if (Folder && Representable(*Folder) && stat(Folder->c_str(), &St) == 0 && S_ISDIR(St.st_mode))
                Text += "Path=" + EscapeValue(*Folder) + "\n";
        }
        Text += "Icon=wine\n";
        Text += std::string(MarkKey) + "=" + EscapeValue(P.LinkHost) + "\n";
        return Text;
    }

    std::shared_ptr<const WinePrefix> FPrefix;
    std::shared_ptr<IRegistry> FRegistry;
    std::shared_ptr<IShellLinks> FFiles;
};

}  // namespace

std::string QuoteExecArgument(const std::string& Utf8) {
    // Any of these makes the argument one to quote; inside the quotes four of them take a backslash.
    constexpr std::string_view Reserved = " \t\n\r\"'\\><~|&;$*?#()`";
    std::string Out;
    const bool Quote = Utf8.empty() || Utf8.find_first_of(Reserved) != std::string::npos;
    if (Quote) Out += '"';
    for (char C : Utf8) {
        if (Quote && (C == '"' || C == '`' || C == '$' || C == '\\')) Out += '\\';
        // A percent sign would start a field code.
        if (C == '%') Out += '%';
        Out += C;
    }
    if (Quote) Out += '"';
    return Out;
}

bool LinkedToHostFolder(const WinePrefix& Prefix, const WindowsPath& Folder) {
    if (Prefix.Path().empty() || Folder.Drive < 0) return false;
    const std::string Inside = RealPath(Prefix.Path());
    if (Inside.empty()) return false;
    // The drive's own letter is a link too, and leads outside for every drive but C:; only a link
    // within the drive counts.
    WindowsPath Step{Folder.Drive, {}};
    for (const std::string& Part : Folder.Parts) {
        Step.Parts.push_back(Part);
        const auto Host = Prefix.ToHost(Step);
        struct stat St;
        if (!Host || lstat(Host->c_str(), &St) != 0) return false;
        if (!S_ISLNK(St.st_mode)) continue;
        const std::string Target = RealPath(*Host);
        if (!Target.empty() && !Below(Target, Inside)) return true;
    }
    return false;
}

std::shared_ptr<IShellLinks> MakeWineShellLinks(std::shared_ptr<const WinePrefix> Prefix,
                                                std::shared_ptr<IRegistry> Registry,
                                                std::shared_ptr<IShellLinks> Files) {
    return std::make_shared<WineShellLinks>(std::move(Prefix), std::move(Registry), std::move(Files));
}

}  // namespace platform::posix
