// The unit's globals and the window's life.
#include "QuorvelUnit1.h"

TForm1* Form1 = nullptr;
std::string FixedDrives;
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
std::uint32_t ConfigCount = 0;

namespace {

// The program starts with every global zero or empty; a window made anew (each test makes one)
// must see the same.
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

}  // namespace

TForm1::TForm1(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    ResetUnitGlobals();
}

// FormDestroy reaches the window through Form1, so it runs here at the latest, before the global
// lets go of the window.
TForm1::~TForm1() {
    DoDestroy();
    if (Form1 == this) Form1 = nullptr;
}
