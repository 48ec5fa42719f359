// The unit's globals, grouped by concern; a new TForm1 resets them, so each window starts as the program
// does.
#pragma once

#include <cstdint>
#include <string>

// The host's folders, asked for once at start-up: the drives the search goes through, where
// shortcuts go, and where a 32-bit game installs.
extern std::string FixedDrives;
extern std::string DesktopDir;
extern std::string StartMenuDir;
extern std::string CommonStartMenuDir;
extern std::string CommonDesktopDir;
extern std::string QuickLaunchDir;
extern std::string ProgramFilesDir;

// What the command line asked for: a configuration file, a start that asks nothing, shortcuts only.
extern std::string ConfigFileName;
// The folder of the default configuration file, with its trailing backslash: ExeFolder where the
// file is there (a portable install), else the user's data folder on a host that has one.
extern std::string DefaultConfigFolder;
extern std::string AutoStartName;
extern bool CreateShortcutsMode;

// What the installation check found, and whether the Setup page's paths outrank the file's.
extern bool GameHomeValid;
extern bool KeepSetupPaths;
extern bool ToolKitHomeValid;
extern bool ToolKitDSExeFound;
extern bool ToolKitLOAExeFound;
// Packages the default configurations switch on where the game home has them.
extern bool HasSiegeEditorExtras;
extern bool HasCopperhead;

// The store holds the configurations of the file named by ConfigFileName: set by a rebuild's
// reading that succeeded, cleared before it and whenever another file is taken up.
extern bool StoreHoldsConfigFile;
// The window holds the settings of the file named by ConfigFileName and the store none of its
// configurations: its opening read it, and the game home was not valid for the rebuild.
extern bool SettingsReadFromConfigFile;

// The configuration on screen and how many the store holds.
extern std::string CurrentConfigName;
extern std::uint32_t ConfigCount;

// The program starts with every global zero or empty; a window made anew (each test makes one)
// must see the same.
void ResetUnitGlobals();
