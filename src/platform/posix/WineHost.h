// The Linux host: the services over a Wine prefix, with Wine's drive, path and registry
// conventions. Its parts are public so that the tests can check them one by one.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/WineRegistryText.h"

namespace platform::posix {

// A Windows path taken apart: a drive letter (0 for A: ... 25 for Z:) or Wine's "\\?\unix\" form
// for a host path outside every drive, and the components below it, "." and ".." resolved.
struct WindowsPath {
    int Drive = -1;  // -1: the "\\?\unix\" form
    std::vector<std::string> Parts;
    std::string Format() const;  // "C:\a\b", "C:\" for a root
};

class FolderNames;

// Characters Windows refuses in a file name. Every path is checked name by name, so by a table.
constexpr std::array<bool, 256> MakeRefusedTable() {
    std::array<bool, 256> T{};
    for (int C = 0; C < 0x20; ++C) T[C] = true;
    for (unsigned char C : std::string_view("<>:\"/\\|?*")) T[C] = true;
    return T;
}
inline constexpr std::array<bool, 256> Refused = MakeRefusedTable();

class WinePrefix {
public:
    // An empty path: no prefix at all (only the stand-in z:).
    explicit WinePrefix(std::string PrefixPath);
    // $WINEPREFIX, else ~/.wine, as Wine itself chooses.
    static std::string PathFromEnvironment();

    const std::string& Path() const { return FPath; }
    // The host folder that stands for the root of the drive (its dosdevices entry, or "/" for the
    // stand-in z:), when the letter exists at all.
    std::optional<std::string> DriveRoot(int Drive) const;
    bool DriveHasFolder(int Drive) const;
    std::uint32_t DriveMask() const;

    // Full Windows path of a path of the tool: relative paths and drive-relative ones resolve against
    // the current folder; "/" counts as "\". Nothing for UNC paths or a current folder outside Wine's view.
    std::optional<WindowsPath> Resolve(const std::string& Path) const;
    // The host path for a Windows path. Components are matched exactly, else without regard to letter
    // case; a component that exists under neither is kept as given, so that the result names what a
    // create or rename would make. Nothing for an unknown drive or a name Windows forbids.
    std::optional<std::string> ToHost(const std::string& Path) const;
    std::optional<std::string> ToHost(const WindowsPath& Path) const;
    // As above; Missing tells that a folder on the way or the last name was found not to exist.
    std::optional<std::string> ToHost(const WindowsPath& Path, bool& Missing) const;
    // The host path made of the names exactly as given, without looking at the disk; what ToHost
    // gives whenever that path exists.
    std::optional<std::string> ExactHostPath(const WindowsPath& Path) const;
    // The same for a plain absolute path of a drive ("C:\a\b" or "C:\a\b\": backslashes, no empty,
    // "." or ".." names, nothing outside ASCII), read straight off the text; AtRoot tells the drive's
    // root. Nothing for any other path, which needs Resolve first.
    std::optional<std::string> PlainHostPath(std::string_view Path, bool& AtRoot) const;
    // The names a listing of HostFolder found (every entry but "." and ".."), so that names given in
    // other letter case are matched later without reading the folder again. Kept only for a folder
    // of at most RememberedNamesMax names that had not changed for a while when its reading began at
    // ReadStart (the real-time clock), so that any later change shows in its change time; Stamp is
    // its stat from after ReadStart.
    static constexpr std::size_t RememberedNamesMax = 1 << 17;
    void RememberFolder(const std::string& HostFolder, const struct stat& Stamp, const timespec& ReadStart,
                        std::vector<std::string> HostNames) const;
    // The Windows path of a host path (relative ones against the current folder): the drive whose
    // root holds it, the deepest such root winning, else "\\?\unix\...". Names in Windows-1252.
    std::string ToWindows(const std::string& HostPath) const;

private:
    std::string Descend(std::string Host, const WindowsPath& Path, std::size_t From, bool& Missing) const;
    std::string FPath;
    std::shared_ptr<FolderNames> FNames;
};

// The search's match of a name against the name part of a mask, as Windows matches it: without
// regard to letter case, "*.*" matching every name, "*." names without a point, "x.*" also "x".
bool MatchesMask(const std::string& Mask, const std::string& Name);
// The host name as Windows shows it, and whether the tool can open it under that name: a character
// that Windows-1252 lacks or that no Windows name may hold ("\", ":", "*", "?", ...) shows as "?",
// and such a name cannot be opened.
std::string HostNameToWindows(const std::string& HostName, bool* Openable = nullptr);
// The files WriteFile writes first, beside the target, and renames over it: ".qvtmp" and 12 hex
// digits, short whatever the target's name. A writer holds an advisory lock (flock) on its file until
// the rename; the next write into the folder removes those nobody holds.
bool IsTempFileName(std::string_view Name);

// The parameter string of a program split into its arguments as a Windows program splits its command
// line (the rules of the C run-time library of 2008 and later).
std::vector<std::string> SplitCommandLine(const std::string& Parameters);

// Whether the folder lies in a tree that a symbolic link within its drive leads to outside the
// prefix: how Wine links the user's desktop and documents to the user's own folders, which a Linux
// desktop shows.
bool LinkedToHostFolder(const WinePrefix& Prefix, const WindowsPath& Folder);
// One argument of a desktop entry's Exec key (before the escapes of a string value), quoted where the
// freedesktop rules ask for it, so that a desktop runs exactly that argument and nothing else.
std::string QuoteExecArgument(const std::string& Utf8);
// The shell-link service over Files that also gives a link the launcher (".desktop" file) that Wine's
// menu builder gives a Windows program's link where a Linux desktop or menu shows it: beside the link
// in a folder linked to the user's own (the desktop) and in $XDG_DATA_HOME/applications/wine for a
// link in a Start Menu. Each launcher carries a mark naming its link; Delete removes the link's own
// and no other.
std::shared_ptr<IShellLinks> MakeWineShellLinks(std::shared_ptr<const WinePrefix> Prefix,
                                                std::shared_ptr<IRegistry> Registry,
                                                std::shared_ptr<IShellLinks> Files);

// HKEY_CURRENT_USER from user.reg, HKEY_LOCAL_MACHINE from system.reg, each parsed at first use.
// Registry links are followed. HKEY_LOCAL_MACHINE\Software of a 64-bit prefix is seen as a 32-bit
// program sees it: a value of Software\Wow6432Node\<key> where that key has it, else the value of
// the shared Software\<key>; a key is there when either is.
class WineRegistry : public IRegistry {
public:
    WineRegistry(std::string UserRegPath, std::string SystemRegPath);
    std::optional<std::vector<RegValue>> ReadKey(HKEY Root, const std::string& KeyPath) override;

private:
    const RegistryFile& File(HKEY Root);
    std::string FUserPath, FSystemPath;
    std::optional<RegistryFile> FUser, FSystem;
};

// The host services over the prefix at PrefixPath ("" for none), with the program's argv.
Services MakeServices(const std::string& PrefixPath, const std::vector<std::string>& Argv);

}  // namespace platform::posix
