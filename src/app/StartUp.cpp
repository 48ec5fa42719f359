// Start-up: window position, hints, drives, shell folders, default folders and the command line.
#include "QuorvelUnit1.h"

#include <string_view>

#include "MainView.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Prepares the state the rest of the program works on, then either opens a configuration or just
// places a desktop shortcut and quits. FormCreate collects the fixed drives and shell folders,
// fills in default paths and resets the flags before ReadCommandLine may override some of them.
// Registry values that are missing get a fallback or disable the choice that depends on them. The
// order is essential: later steps build on folders found earlier, and the configuration file name
// must be final before it is used.
const std::string ShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string CommonShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const std::string CurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

// Folders end with exactly one backslash; the installation check joins names to them directly.
std::string WithOneBackslash(const std::string& Folder) {
    return StripChar(1, '\\', Folder) + "\\";
}

// Folder is left untouched on failure, so the caller must have set it beforehand or supply a
// fallback.
bool ReadFolder(platform::HKEY Root, const std::string& Key, const std::string& Name, std::string& Folder) {
    std::string Value;
    if (!ReadRegistryString(Root, Key, Name, Value, false)) return false;
    Folder = WithOneBackslash(Value);
    return true;
}

// The extension as the run-time library sees it: from the last point after the last backslash
// or colon.
std::string FileExtension(const std::string& FileName) {
    // Whichever of the three characters comes last decides: "C:\a.b\file" ends the search at the
    // backslash and has no extension, although a folder holds a point.
    const std::size_t Pos = FileName.find_last_of(".\\:");
    if (Pos == std::string::npos || FileName[Pos] != '.') return "";
    return FileName.substr(Pos);
}

// A file of the old name becomes the default file in its folder, unless that folder has one.
void RenameOldConfigFile(const std::string& Folder) {
    platform::IFileSystem& Files = platform::FileSystem();
    if (!Files.FileExists(Folder + "default.qvlcfg") && Files.FileExists(Folder + "Quorvel.qvlcfg"))
        Files.RenameFile(Folder + "Quorvel.qvlcfg", Folder + "default.qvlcfg");
}

// A file beside the program is kept there (the portable habit, under either name); otherwise the
// host's data folder holds it, so that running the tool from its build folder or a system folder
// leaves no configuration there.
std::string FindDefaultConfigFolder() {
    RenameOldConfigFile(ExeFolder);
    if (platform::FileSystem().FileExists(ExeFolder + "default.qvlcfg")) return ExeFolder;
    const std::string Data = platform::System().UserDataFolder();
    if (Data.empty()) return ExeFolder;
    RenameOldConfigFile(Data);
    return Data;
}

// Whether a path names nothing Windows could open: a name on it holds a character that no Windows
// name may hold. On Linux a "?" also stands where a file's real name holds such a character, or one
// that Windows-1252 lacks. A drive's colon and the "\\?\" and "\\.\" forms belong to the path.
bool HoldsForbiddenCharacter(const std::string& Path) {
    const auto Separator = [&Path](std::size_t I) { return Path[I] == '\\' || Path[I] == '/'; };
    std::size_t From = 0;
    if (Path.size() >= 4 && Separator(0) && Separator(1) && (Path[2] == '?' || Path[2] == '.') &&
        Separator(3))
        From = 4;
    if (Path.size() >= From + 2 && Path[From + 1] == ':') From += 2;
    for (std::size_t I = From; I < Path.size(); ++I) {
        const unsigned char C = static_cast<unsigned char>(Path[I]);
        if (C < 0x20 || std::string_view("*?\"<>|:").find(static_cast<char>(C)) != std::string_view::npos)
            return true;
    }
    return false;
}

// False when the command line named a configuration file that cannot be opened: the tool then does
// nothing the command line asked for, since the file meant is not the one it would read or write.
bool ReadCommandLine() {
    bool Usable = true;
    for (const std::string& Arg : platform::System().CommandLineArgs()) {
        if (ConvertCase(true, Arg.substr(0, 7)) == "/start=") {
            AutoStartName = Arg.substr(7);
        } else if (ConvertCase(true, Arg) == "<createshortcuts>") {
            CreateShortcutsMode = true;
        } else if (ConvertCase(true, FileExtension(Arg)) == ".qvlcfg") {
            ConfigFileName = Arg;
            Usable = !HoldsForbiddenCharacter(Arg);
        }
    }
    if (!Usable)
        vcl::Application->MessageBox("Unable to open \"" + ConfigFileName +
                                         "\":\r\nthe file or a folder on its path has a name that Windows "
                                         "does not allow (a \"?\" marks a character it cannot hold).",
                                     "Invalid File Name!", vcl::MB_OK);
    return Usable;
}

}  // namespace

void TForm1::FormCreate(vcl::TObject*) {
    SetTop((vcl::Screen->Height() - 20 - Height()) / 2);
    SetLeft((vcl::Screen->Width() - Width()) / 2);

    CfgListBox->SetHint("Left-click to select.\r\nRight-click for options.");
    SimpleRenderingMode->SetHint(
        "Forces simple rendering mode. This turns off multitexturing. Use this parameter\r\n"
        "to get rid of rendering problems for some video adapter/driver combinations.");
    VerifyData->SetHint(
        "Instructs Dungeon Siege to verify the integrity of its executable and resource data when it starts "
        "up.\r\n"
        "This process takes time to run and shows a dialog box after it verifies each file. If the test "
        "indicates\r\n"
        "that a file is corrupted, try reinstalling the game. NOTE: Turn this option off after you use it.");
    NoTurtle->SetHint(
        "Turns on auto-disconnect from a multiplayer session when a computer times out (that is, when a "
        "computer\r\n"
        "is not heard from for a long time). By default, this feature is on.  NOTE: Using this option is not "
        "recommended.");
    AntiAliasScreenShots->SetHint(
        "Uses anti-aliasing when it renders a screen shot\r\n"
        "(may cause your computer to stop running with earlier drivers).\r\n"
        "\r\n"
        "By default, anti-aliasing is off.");
    UseToolkit->SetHint(
        "Enables use of the DS Tool Kit (DSTK) if it is available.  NOTE: Check the setup if it is not.");

    Memo1->Clear();

    FixedDrives.clear();
    const std::uint32_t Drives = platform::System().GetLogicalDrives();
    for (int Drive = 0; Drive < 26; ++Drive) {
        const char Letter = static_cast<char>('A' + Drive);
        if ((Drives >> Drive & 1u) &&
            platform::System().GetDriveType(std::string(1, Letter) + ":\\") == platform::DRIVE_FIXED)
            FixedDrives += Letter;
    }

    DesktopDir.clear();
    StartMenuDir.clear();
    using platform::HKEY;
    if (!ReadFolder(HKEY::CURRENT_USER, ShellFoldersKey, "Desktop", DesktopDir))
        LnkLocDsktop->SetEnabled(false);
    if (!ReadFolder(HKEY::CURRENT_USER, ShellFoldersKey, "Start Menu", StartMenuDir))
        LnkLocStartMenu->SetEnabled(false);
    std::string AppData;
    if (ReadRegistryString(HKEY::CURRENT_USER, ShellFoldersKey, "AppData", AppData, false))
        QuickLaunchDir = StripChar(1, '\\', AppData) + "\\Microsoft\\Internet Explorer\\Quick Launch\\";
    else
        QuickLaunchDir = AdjustTrailingBackslash(false, ExeFolder);
    if (!ReadFolder(HKEY::LOCAL_MACHINE, CommonShellFoldersKey, "Common Desktop", CommonDesktopDir))
        CommonDesktopDir = WithOneBackslash(DesktopDir);
    if (!ReadFolder(HKEY::LOCAL_MACHINE, CommonShellFoldersKey, "Common Start Menu", CommonStartMenuDir))
        CommonStartMenuDir = WithOneBackslash(StartMenuDir);
    if (!ReadFolder(HKEY::LOCAL_MACHINE, CurrentVersionKey, "ProgramFilesDir", ProgramFilesDir) &&
        !ReadFolder(HKEY::LOCAL_MACHINE, CurrentVersionKey, "ProgramFilesPath", ProgramFilesDir))
        ProgramFilesDir = "C:\\Progra~1\\";

    DSPath->SetText(ProgramFilesDir + "Dungeon Siege\\");
    ToolkitPath->SetText(ProgramFilesDir + "Dungeon Siege Tool Kit\\");
    LnkLocPath->SetText(DesktopDir);

    CreateShortcutsMode = false;
    HasSiegeEditorExtras = false;

    DefaultConfigFolder = FindDefaultConfigFolder();
    ConfigFileName = DefaultConfigFolder + "default.qvlcfg";
    AutoStartName.clear();
    GameHomeValid = false;
    ToolKitHomeValid = false;
    KeepSetupPaths = false;
    ToolKitDSExeFound = false;
    ToolKitLOAExeFound = false;

    // Nothing is read or written: the window has no valid game home yet, so closing writes nothing.
    if (!ReadCommandLine()) {
        vcl::ExitCode = 1;
        vcl::Application->Terminate();
        return;
    }

    if (CreateShortcutsMode) {
        const std::string Program = platform::System().ProgramPath();
        // Without a known desktop the name would be relative and land in whatever folder is current.
        if (!DesktopDir.empty())
            CreateShortCut(DesktopDir + "Quorvel.lnk", "Quorvel", "\"" + Program + "\"",
                           "\"" + ConfigFileName + "\"", StripChar(1, '\\', ExeFolder), Program, 0);
        vcl::Application->Terminate();
        return;
    }
    OpenConfigFile(true);
}
