// The unit's globals and their reset.
#include "UnitState.h"

// One letter for each fixed drive in alphabetical order, so fixed drives C and D give "CD".
std::string FixedDrives;
// Empty while no desktop folder is known; the shortcuts-only start then creates no link.
std::string DesktopDir;
std::string StartMenuDir;
std::string CommonStartMenuDir;
std::string CommonDesktopDir;
std::string QuickLaunchDir;
std::string ProgramFilesDir;
std::string ConfigFileName;
std::string DefaultConfigFolder;
std::string AutoStartName;
bool CreateShortcutsMode = false;
bool GameHomeValid = false;
bool KeepSetupPaths = false;
bool StoreHoldsConfigFile = false;
bool SettingsReadFromConfigFile = false;
bool ToolKitHomeValid = false;
bool ToolKitDSExeFound = false;
bool ToolKitLOAExeFound = false;
bool HasSiegeEditorExtras = false;
bool HasCopperhead = false;
std::string CurrentConfigName;
// Row numbers are valid only below this count; at 0 the loop that makes a shortcut for each
// configuration makes none.
std::uint32_t ConfigCount = 0;

// Each global above is reset by its own line, so a new one needs a line here too, or its value
// carries over into the next window.
void ResetUnitGlobals() {
    FixedDrives.clear();
    DesktopDir.clear();
    StartMenuDir.clear();
    CommonStartMenuDir.clear();
    CommonDesktopDir.clear();
    QuickLaunchDir.clear();
    ProgramFilesDir.clear();
    ConfigFileName.clear();
    DefaultConfigFolder.clear();
    AutoStartName.clear();
    CreateShortcutsMode = false;
    GameHomeValid = false;
    KeepSetupPaths = false;
    StoreHoldsConfigFile = false;
    SettingsReadFromConfigFile = false;
    ToolKitHomeValid = false;
    ToolKitDSExeFound = false;
    ToolKitLOAExeFound = false;
    HasSiegeEditorExtras = false;
    HasCopperhead = false;
    CurrentConfigName.clear();
    ConfigCount = 0;
}
