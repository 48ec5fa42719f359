#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Cp1252.h"
#include "platform/posix/PosixServices.h"

namespace platform::posix {

namespace {

// Wine's own record of drive types, where winecfg set one; by default a folder is a hard disk.
unsigned DriveTypeFromWine(IRegistry& Registry, int Drive) {
    const auto Values = Registry.ReadKey(HKEY::LOCAL_MACHINE, "Software\\Wine\\Drives");
    if (!Values) return DRIVE_FIXED;
    const std::string Name = std::string(1, char('a' + Drive)) + ":";
    for (const RegValue& V : *Values) {
        if (!SameText(V.Name, Name) || V.Type != RegType::String) continue;
        if (SameText(V.Data, "cdrom")) return DRIVE_CDROM;
        if (SameText(V.Data, "floppy")) return DRIVE_REMOVABLE;
        if (SameText(V.Data, "network")) return DRIVE_REMOTE;
        if (SameText(V.Data, "ramdisk")) return DRIVE_RAMDISK;
    }
    return DRIVE_FIXED;
}

// A configuration file read as a host path: its last name ends in ".qvlcfg".
bool NamesConfigFile(const std::string& Arg) {
    // "/start=" names a configuration to start, whatever the name ends with.
    if (Arg.size() >= 7 && SameText(Arg.substr(0, 7), "/start=")) return false;
    const std::string Name = Arg.substr(Arg.rfind('/') + 1);
    const auto Dot = Name.rfind('.');
    return Dot != std::string::npos && SameText(Name.substr(Dot), ".qvlcfg");
}

// Whether Windows could hold every name of a host path as it stands.
bool HoldableByWindows(const std::string& HostPath) {
    for (std::size_t Start = 0; Start <= HostPath.size();) {
        const std::size_t End = std::min(HostPath.find('/', Start), HostPath.size());
        bool Openable = true;
        if (End > Start) HostNameToWindows(HostPath.substr(Start, End - Start), &Openable);
        if (!Openable) return false;
        Start = End + 1;
    }
    return true;
}

bool Exists(const std::string& HostPath) {
    struct stat St;
    return lstat(HostPath.c_str(), &St) == 0;
}

}  // namespace

PosixSystem::PosixSystem(std::shared_ptr<const WinePrefix> Prefix, std::shared_ptr<IRegistry> Registry,
                         std::vector<std::string> Argv)
    : FPrefix(std::move(Prefix)), FRegistry(std::move(Registry)), FArgv(std::move(Argv)) {}

std::uint32_t PosixSystem::GetLogicalDrives() {
    return FPrefix->DriveMask();
}

unsigned PosixSystem::GetDriveType(const std::string& RootPath) {
    std::string Root = RootPath;
    if (Root.empty()) {
        const std::string Here = FPrefix->ToWindows(".");
        if (Here.size() < 3 || Here[1] != ':') return DRIVE_NO_ROOT_DIR;
        Root = Here.substr(0, 3);
    }
    // Only a root names a drive: "C:" or "C:\".
    if (Root.size() < 2 || Root.size() > 3 || Root[1] != ':' ||
        (Root.size() == 3 && Root[2] != '\\' && Root[2] != '/'))
        return DRIVE_NO_ROOT_DIR;
    const char Letter = Cp1252Upper(Root[0]);
    if (Letter < 'A' || Letter > 'Z') return DRIVE_NO_ROOT_DIR;
    const int Drive = Letter - 'A';
    if (!FPrefix->DriveHasFolder(Drive)) return DRIVE_NO_ROOT_DIR;
    return DriveTypeFromWine(*FRegistry, Drive);
}

std::string PosixSystem::ProgramPath() {
    std::string Buffer(4096, '\0');
    for (;;) {
        const ssize_t N = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
        if (N < 0) return FArgv.empty() ? std::string() : FPrefix->ToWindows(FArgv[0]);
        if (static_cast<std::size_t>(N) < Buffer.size()) return FPrefix->ToWindows(Buffer.substr(0, N));
        Buffer.resize(Buffer.size() * 2);
    }
}

// The data folder of the XDG base directories, so that a build folder (deleted by the next clean
// build) or a system folder never holds a player's configurations. Folders it makes are the user's
// alone, as the XDG base directory rules ask.
std::string PosixSystem::UserDataFolder() {
    std::string Data;
    if (const char* Xdg = std::getenv("XDG_DATA_HOME"); Xdg && *Xdg == '/')
        Data = Xdg;
    else if (const char* Home = std::getenv("HOME"); Home && *Home == '/')
        Data = std::string(Home) + "/.local/share";
    else
        return {};
    const std::string Folder = Data + "/quorvel";
    for (std::size_t Cut = 1; Cut != std::string::npos;) {
        Cut = Folder.find('/', Cut + 1);
        mkdir(Folder.substr(0, Cut).c_str(), 0700);
    }
    std::string Windows = FPrefix->ToWindows(Folder);
    if (!Windows.empty() && Windows.back() != '\\') Windows += '\\';
    return Windows;
}

std::vector<std::string> PosixSystem::CommandLineArgs() {
    std::vector<std::string> Args;
    for (std::size_t I = 1; I < FArgv.size(); ++I) {
        const std::string& Arg = FArgv[I];
        // A desktop opens a configuration file by its Unix path; the tool expects a Windows one. Where
        // a name on that path is one Windows cannot hold, the Windows path shows that as "?" instead
        // of reading a "\" in it as a separator, and the tool refuses it. A relative path is taken
        // the Windows way, unless it names such a file as it stands.
        const bool HostPath =
            NamesConfigFile(Arg) && (Arg[0] == '/' || (!HoldableByWindows(Arg) && Exists(Arg)));
        Args.push_back(HostPath ? FPrefix->ToWindows(Arg) : Utf8ToCp1252(Arg));
    }
    return Args;
}

}  // namespace platform::posix
