/*
 * Sets up a Wine prefix in temporary folders on the Linux host and takes it down again. Both
 * constructors first make the folders and drive links, then call TakeEnvironment, which saves the
 * old variables and services before Install puts the test's own in place. The destructor restores
 * what was saved and removes the folders. The methods that take a Windows path turn it into a host
 * path with HostPath first.
 */
#include "support/TempPrefix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/TempPrefixDrives.h"

namespace fs = std::filesystem;

namespace {

std::string MakeTempFolder(const char* Stem) {
    const char* Tmp = std::getenv("TMPDIR");
    std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/" + Stem + "-XXXXXX";
    // mkdtemp replaces the X's in the text itself, so Pattern then holds the name of the folder
    // made. An empty TMPDIR counts as unset.
    if (!mkdtemp(Pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return Pattern;
}

// Tests make folders read-only; give the owner write access back so that they can be removed.
void RemoveTree(const std::string& Path) {
    std::error_code Ec;
    if (Path.empty() || !fs::exists(fs::symlink_status(Path, Ec))) return;
    fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, Ec);
    // A folder is visited before the iterator descends into it, so its rights are widened in time
    // for it to be read. Links are left out because permissions() follows them: through z: it
    // would change the host's root.
    for (auto It = fs::recursive_directory_iterator(Path, Ec);
         !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec))
        if (It->is_directory(Ec) && !It->is_symlink(Ec))
            fs::permissions(It->path(), fs::perms::owner_all, fs::perm_options::add, Ec);
    // Removes links as links, so what lies behind z: or a linked home stays.
    fs::remove_all(Path, Ec);
}

void WriteText(const std::string& HostPath, const std::string& Text) {
    std::ofstream Out(HostPath, std::ios::binary | std::ios::trunc);
    Out << Text;
    if (!Out) throw std::runtime_error("cannot write " + HostPath);
}

// Wine's own two letters: c: its drive_c, z: the whole host.
void LinkOwnDrives(const std::string& Prefix) {
    fs::create_directories(Prefix + "/dosdevices");
    // Relative to dosdevices, so it leads to this prefix's own drive_c.
    fs::create_directory_symlink("../drive_c", Prefix + "/dosdevices/c:");
    fs::create_directory_symlink("/", Prefix + "/dosdevices/z:");
}

}  // namespace

TempPrefix::TempPrefix(const std::string& MoreLetters) {
    FPath = MakeTempFolder("quorvel-prefix");
    fs::create_directories(FPath + "/drive_c");
    LinkOwnDrives(FPath);
    for (const int I : ExtraDrives(MoreLetters)) {
        // Kept under the letter's index, which DriveFolder looks up: "dq" fills entries 3 and 16
        // and links d: and q:.
        FExtraFolders[I] = MakeTempFolder("quorvel-drive");
        fs::create_directory_symlink(FExtraFolders[I], FPath + "/dosdevices/" + char('a' + I) + ":");
    }
    FHome = MakeTempFolder("quorvel-home");
    TakeEnvironment();
}

// The prefix, HOME and XDG_DATA_HOME are the test's own while the prefix lives, so that nothing
// the tool or wine writes reaches a real home.
void TempPrefix::TakeEnvironment() {
    const auto Swap = [](const char* Name, std::optional<std::string>& Old, const std::string& Value) {
        // The value is copied before setenv can overwrite it. A variable that was not set leaves
        // Old empty, which the destructor tells apart from one set to "".
        if (const char* V = std::getenv(Name)) Old = V;
        setenv(Name, Value.c_str(), 1);
    };
    Swap("WINEPREFIX", FOldPrefix, FPath);
    Swap("HOME", FOldHome, FHome);
    Swap("XDG_DATA_HOME", FOldDataHome, FHome + "/.local/share");
    // Has to come before Install, which replaces the current services.
    FOldServices = platform::Current();
    Install();
}

std::string TempPrefix::UserDataFolder() const {
    // z: is the host's root, so a host path only needs the letter and backslashes:
    // /tmp/h/.local/share/quorvel becomes Z:\tmp\h\.local\share\quorvel\.
    std::string Windows = "Z:" + UserDataHostFolder() + "/";
    for (char& C : Windows)
        if (C == '/') C = '\\';
    return Windows;
}

std::string TempPrefix::RealTemplate() {
    const char* T = std::getenv("QUORVEL_REAL_PREFIX");
    if (!T || !*T || !fs::is_regular_file(std::string(T) + "/system.reg")) return {};
    return T;
}

std::string TempPrefix::RealProgramFiles() {
    std::ifstream In(RealTemplate() + "/system.reg", std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Wine doubles the backslashes of key names in this file, hence four in the literal for each
    // one. The line break and the closing bracket make it match this very key and not one below
    // it.
    const bool Own32BitKey =
        Text.find("\n[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion]") !=
        std::string::npos;
    return Own32BitKey ? "C:\\Program Files (x86)\\" : "C:\\Program Files\\";
}

TempPrefix::TempPrefix(RealClone) {
    const std::string Template = RealTemplate();
    if (Template.empty()) throw std::runtime_error("no real Wine prefix for this test run");
    FPath = MakeTempFolder("quorvel-prefix");
    // Copied, not linked: WriteUserReg and WriteSystemReg overwrite in place, which through a hard
    // link would change the template for later tests.
    for (const char* F : {"system.reg", "user.reg", "userdef.reg", ".update-timestamp"})
        if (fs::exists(Template + "/" + F)) fs::copy_file(Template + "/" + F, FPath + "/" + F);
    // Hard links need the template and the temporary folder on one file system; otherwise the copy
    // throws.
    fs::copy(
        Template + "/drive_c", FPath + "/drive_c",
        fs::copy_options::recursive | fs::copy_options::create_hard_links | fs::copy_options::copy_symlinks);
    LinkOwnDrives(FPath);
    FHome = MakeTempFolder("quorvel-home");
    // The user's folders that wine linked into the home of whoever made the template lead here.
    for (const auto& User : fs::directory_iterator(FPath + "/drive_c/users")) {
        for (const auto& Entry : fs::directory_iterator(User.path())) {
            if (!Entry.is_symlink()) continue;
            const fs::path Target = fs::read_symlink(Entry.path());
            // Relative links and those into the template stay. The slash added on both sides keeps
            // /t/wine2 from passing as a path inside /t/wine.
            if (!Target.is_absolute() || (Target.string() + "/").starts_with(Template + "/")) continue;
            fs::remove(Entry.path());
            fs::create_directory_symlink(FHome, Entry.path());
        }
    }
    TakeEnvironment();
}

TempPrefix::~TempPrefix() {
    const auto Restore = [](const char* Name, const std::optional<std::string>& Old) {
        if (Old)
            setenv(Name, Old->c_str(), 1);
        else
            unsetenv(Name);
    };
    Restore("WINEPREFIX", FOldPrefix);
    Restore("HOME", FOldHome);
    Restore("XDG_DATA_HOME", FOldDataHome);
    platform::SetServices(FOldServices);
    // Letters without a folder have an empty entry, which RemoveTree passes over.
    for (const std::string& F : FExtraFolders) RemoveTree(F);
    RemoveTree(FHome);
    RemoveTree(FPath);
}

void TempPrefix::MakeDir(const std::string& WindowsPath) const {
    fs::create_directories(HostPath(WindowsPath));
}

void TempPrefix::MakeFile(const std::string& WindowsPath, const std::string& Data) const {
    const std::string Host = HostPath(WindowsPath);
    fs::create_directories(fs::path(Host).parent_path());
    WriteText(Host, Data);
}

bool TempPrefix::SetWriteTime(const std::string& WindowsPath, std::tm Local) const {
    // Lets mktime find out whether summer time applied on that date.
    Local.tm_isdst = -1;
    const std::time_t T = std::mktime(&Local);
    // Access time and write time, in the order utimensat expects.
    const timespec Times[2] = {{T, 0}, {T, 0}};
    return utimensat(AT_FDCWD, HostPath(WindowsPath).c_str(), Times, 0) == 0;
}

void TempPrefix::WriteUserReg(const std::string& Body, bool WithHeader) const {
    WriteText(FPath + "/user.reg", (WithHeader ? "WINE REGISTRY Version 2\n" : "") + Body);
}

void TempPrefix::WriteSystemReg(const std::string& Body, bool WithHeader) const {
    WriteText(FPath + "/system.reg", (WithHeader ? "WINE REGISTRY Version 2\n" : "") + Body);
}

void TempPrefix::Install() const {
    // Set before the services are made, so that they are made with this prefix in the environment.
    setenv("WINEPREFIX", FPath.c_str(), 1);
    platform::SetServices(platform::HostServices());
}
