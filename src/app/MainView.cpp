// Rebuilding the main view and the configuration file's lifecycle: when it is read, created and
// written, and the File menu and Refresh that lead there.
#include "MainView.h"

#include "ConfigFile.h"
#include "ConfigStore.h"
#include "DefaultConfig.h"
#include "InstallCheck.h"
#include "PackageFiles.h"
#include "PackageFolders.h"
#include "QuorvelUnit1.h"
#include "Search.h"
#include "UnitState.h"
#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Up to and including the last backslash or colon, and what follows.
std::string FolderPart(const std::string& FileName) {
    return FileName.substr(0, FileName.find_last_of("\\:") + 1);
}

std::string NamePart(const std::string& FileName) {
    return FileName.substr(FileName.find_last_of("\\:") + 1);
}

// The extension as the run-time library takes it: from the last point of the name part.
std::string Extension(const std::string& FileName) {
    const std::size_t Pos = FileName.find_last_of(".\\:");
    if (Pos == std::string::npos || FileName[Pos] != '.') return "";
    return FileName.substr(Pos);
}

std::string WithConfigExtension(const std::string& FileName) {
    return ConvertCase(true, Extension(FileName)) == ".qvlcfg" ? FileName : FileName + ".qvlcfg";
}

void CreateConfigFile(const std::string& FileName) {
    SaveStringToFile(FormatBlockText(BuildDefaultConfigText(), "\n", "\t"), FileName);
}

void PrepareDialog(vcl::TFileDialog& Dialog) {
    Dialog.InitialDir = FolderPart(ConfigFileName);
    Dialog.FileName = NamePart(ConfigFileName);
}

void StartUnattended() {
    vcl::TListBox& List = *Form1->CfgListBox;
    const int Previous = List.ItemIndex();
    // A "selected" name that is in no list must not pass for the configuration asked for.
    const bool Selected = SelectConfiguration(ConfigListIndexOf(AutoStartName), false);
    if (Selected && ConvertCase(true, CurrentConfigName) == ConvertCase(true, AutoStartName)) {
        Form1->SetWindowState(vcl::TWindowState::wsMinimized);
        vcl::Application->ProcessMessages();
        Form1->AutoStartTimer->SetEnabled(true);
    } else {
        SelectConfiguration(static_cast<std::uint32_t>(Previous), false);
        Form1->AutoStartError->SetEnabled(true);
    }
}

}  // namespace

void RebuildMainView(bool GoToFirstPage) {
    ArrangeMainView(GoToFirstPage);
    if (!GameHomeValid) {
        // The Setup page waits for a person; without one the start asked for can never come.
        if (!AutoStartName.empty() && !vcl::Application->PersonAtScreen())
            vcl::Application->MessageBox("Dungeon Siege was not found, unable to start game.",
                                         "Unable to start Dungeon Siege !", vcl::MB_OK);
        return;
    }

    FillPackageFileList("Maps", *Form1->Maps);
    FillPackageFileList("Resources", *Form1->Resources);
    FillPackageFileList("DSLOA", *Form1->DSLOA);
    FillPackagesList();

    StoreHoldsConfigFile = false;
    SettingsReadFromConfigFile = false;
    ClearConfigStore();
    RefreshConfigList();
    if (!platform::FileSystem().FileExists(ConfigFileName)) CreateConfigFile(ConfigFileName);
    Form1->Memo1->SetText(LoadConfigFile());
    StoreHoldsConfigFile = true;
    SelectConfiguration(ConfigListIndexOf(CurrentConfigName), false);

    if (!AutoStartName.empty()) StartUnattended();
}

void OpenConfigFile(bool GoToFirstPage) {
    // A file still named after the old default gives way to "default.qvlcfg" beside it.
    const std::string Folder = FolderPart(ConfigFileName);
    platform::IFileSystem& Files = platform::FileSystem();
    if (ConvertCase(true, NamePart(ConfigFileName)) == "quorvel.qvlcfg" &&
        !Files.FileExists(ConfigFileName) && Files.FileExists(Folder + "default.qvlcfg"))
        ConfigFileName = Folder + "default.qvlcfg";
    // The file's homes decide the installation check and the scans of the rebuild. Its second
    // reading, in the rebuild, applies what this one took apart while the bytes are the same.
    const ConfigFileReadOnce ReadOnce;
    SettingsReadFromConfigFile = false;
    if (Files.FileExists(ConfigFileName)) {
        Form1->Memo1->SetText(LoadConfigFile());
        SettingsReadFromConfigFile = true;
    }
    RebuildMainView(GoToFirstPage);
}

void SaveLoadedConfigFile() {
    if (StoreHoldsConfigFile) SaveConfigFile();
}

// The lists' marks are the wanted state of the disk; the program's end is one of the two moments
// the disk is made to follow them.
void TForm1::FormDestroy(vcl::TObject*) {
    if (!GameHomeValid) return;
    // Homes typed in the Setup-only view and never confirmed with OK still go into the file read.
    if (StoreHoldsConfigFile)
        SaveConfigFile();
    else if (SettingsReadFromConfigFile)
        SaveSetupValues();
    ApplyPackageStates("Resources", *Resources);
    ApplyPackageStates("Maps", *Maps);
    if (DSLOA->Enabled()) ApplyPackageStates("DSLOA", *DSLOA);
}

void TForm1::OpenqvlcfgfileClick(vcl::TObject*) {
    if (DeferWhileSearching([this] { OpenqvlcfgfileClick(this); })) return;
    PrepareDialog(*OpenDialog1);
    if (!OpenDialog1->Execute()) return;
    platform::IFileSystem& Files = platform::FileSystem();
    const std::string Chosen = WithConfigExtension(OpenDialog1->FileName);
    // The tool takes the chosen name only once the file can be read or has been created: the store
    // would otherwise belong to one file while the next save went to another.
    const bool Exists = Files.FileExists(Chosen);
    if (Exists) LoadStringFromFile(Chosen);
    // Without a valid game home the store holds none of the file's configurations.
    if (Files.FileExists(ConfigFileName) && GameHomeValid) SaveLoadedConfigFile();
    if (!Exists) CreateConfigFile(Chosen);
    ConfigFileName = Chosen;
    StoreHoldsConfigFile = false;
    OpenConfigFile(true);
}

void TForm1::Saveqvlcfgfileas1Click(vcl::TObject*) {
    if (DeferWhileSearching([this] { Saveqvlcfgfileas1Click(this); })) return;
    PrepareDialog(*SaveDialog1);
    if (!SaveDialog1->Execute()) return;
    const std::string Previous = ConfigFileName;
    ConfigFileName = WithConfigExtension(SaveDialog1->FileName);
    try {
        // A store that holds no file's configurations is not written: the dialog offers the file
        // in use, and writing over it would empty it. The file chosen is then read, not replaced.
        SaveLoadedConfigFile();
    } catch (...) {
        // The store still belongs to the file in use before.
        ConfigFileName = Previous;
        throw;
    }
    OpenConfigFile(false);
}

void TForm1::RefreshClick(vcl::TObject*) {
    if (DeferWhileSearching([this] { RefreshClick(this); })) return;
    SaveLoadedConfigFile();
    OpenConfigFile(false);
}

void TForm1::Memo1DblClick(vcl::TObject*) {
    Memo1->SetVisible(false);
}

void TForm1::CfgListBoxKeyPress(vcl::TObject*, char&) {}
