// The main window unit: TForm1, its handlers and the unit's procedures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

class BlockTextFormatter;

class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* AOwner);
    ~TForm1() override;

    // Creates every control from the stored description (QuorvelUnit1Form.cpp).
    void ReadDescription() override;

private:
    // The description's tables, in the order ReadDescription reads them.
    void ReadMainWindow();
    void ReadPackagesPage();
    void ReadResourcesPage();
    void ReadMapsPage();
    void ReadDSLOAPage();
    void ReadOptionsPage();
    void ReadShortcutsPage();
    void ReadSetupPage();
    void ReadStartPanel();
    void ReadWorkingControls();
    void ReadMainMenu();
    void ReadPopupMenu();
    void ReadTimersAndDialogs();

public:
    // Configuration panel and the hidden working controls.
    vcl::TPanel* Panel1 = nullptr;
    vcl::TListBox* CfgListBox = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TButton* StartDS = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TStringGrid* CfgStringGrid = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TRichEdit* ClipboardCollector = nullptr;
    vcl::TSplitter* Splitter1 = nullptr;
    vcl::TListBox* ListBox1 = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;

    // Page 0, "Packages".
    vcl::TTabSheet* TabSheet1 = nullptr;
    vcl::TGroupBox* Packages2 = nullptr;
    vcl::TCheckListBox* Packages = nullptr;
    vcl::TCheckBox* IgnoreResources = nullptr;
    vcl::TCheckBox* IgnoreMaps = nullptr;
    vcl::TGroupBox* Paths = nullptr;
    vcl::TLabel* ResPathsLabel = nullptr;
    vcl::TEdit* ResPaths = nullptr;
    vcl::TLabel* MapPathsLabel = nullptr;
    vcl::TEdit* MapPaths = nullptr;
    vcl::TLabel* ModPathsLabel = nullptr;
    vcl::TEdit* ModPaths = nullptr;
    vcl::TLabel* DsdllPathLabel = nullptr;
    vcl::TEdit* DsdllPath = nullptr;
    vcl::TLabel* UserPathLabel = nullptr;
    vcl::TEdit* UserPath = nullptr;
    vcl::TLabel* KeysPathLabel = nullptr;
    vcl::TEdit* KeysPath = nullptr;
    vcl::TLabel* SavePathLabel = nullptr;
    vcl::TEdit* SavePath = nullptr;
    vcl::TLabel* ShotsPathLabel = nullptr;
    vcl::TEdit* ShotsPath = nullptr;
    vcl::TCheckBox* AntiAliasScreenShots = nullptr;

    // Pages 1 to 3, the package file lists.
    vcl::TTabSheet* TabSheet2 = nullptr;
    vcl::TCheckListBox* Resources = nullptr;
    vcl::TPanel* ResourcesPanel = nullptr;
    vcl::TButton* ResAll = nullptr;
    vcl::TButton* ResClear = nullptr;
    vcl::TButton* ResToggle = nullptr;
    vcl::TButton* ResAdd = nullptr;
    vcl::TComboBox* ResAddComboBox = nullptr;
    vcl::TTabSheet* TabSheet3 = nullptr;
    vcl::TCheckListBox* Maps = nullptr;
    vcl::TPanel* MapsPanel = nullptr;
    vcl::TButton* MapsAll = nullptr;
    vcl::TButton* MapsClear = nullptr;
    vcl::TButton* MapsToggle = nullptr;
    vcl::TButton* MapsAdd = nullptr;
    vcl::TComboBox* MapsAddComboBox = nullptr;
    vcl::TTabSheet* TabSheet4 = nullptr;
    vcl::TPanel* DSLOAPanel1 = nullptr;
    vcl::TCheckBox* LaunchLOA = nullptr;
    vcl::TCheckListBox* DSLOA = nullptr;
    vcl::TPanel* DSLOAPanel2 = nullptr;
    vcl::TButton* DSLOAAll = nullptr;
    vcl::TButton* DSLOAClear = nullptr;
    vcl::TButton* DSLOAToggle = nullptr;
    vcl::TButton* DSLOAAdd = nullptr;
    vcl::TComboBox* DSLOAAddComboBox = nullptr;

    // Page 4, "Options".
    vcl::TTabSheet* TabSheet5 = nullptr;
    vcl::TGroupBox* StartingDS = nullptr;
    vcl::TCheckBox* UseToolkit = nullptr;
    vcl::TCheckBox* NoIntro = nullptr;
    vcl::TCheckBox* NoSound = nullptr;
    vcl::TCheckBox* ZoneMatch = nullptr;
    vcl::TCheckBox* Windowed = nullptr;
    vcl::TCheckBox* ForceResolution = nullptr;
    vcl::TComboBox* ResComboBox = nullptr;
    vcl::TLabel* XLabel1 = nullptr;
    vcl::TPanel* ResPanel = nullptr;
    vcl::TEdit* ResWidth = nullptr;
    vcl::TEdit* ResHeight = nullptr;
    vcl::TLabel* XLabel2 = nullptr;
    vcl::TComboBox* ResDepth = nullptr;
    vcl::TGroupBox* Performance = nullptr;
    vcl::TCheckBox* FPSLog = nullptr;
    vcl::TCheckBox* NoAsynchronousCursor = nullptr;
    vcl::TCheckBox* MaxFPS = nullptr;
    vcl::TEdit* MaxFPSValue = nullptr;
    vcl::TCheckBox* SimpleRenderingMode = nullptr;
    vcl::TCheckBox* BLTMode = nullptr;
    vcl::TCheckBox* VideoSyncronization = nullptr;
    vcl::TGroupBox* System = nullptr;
    vcl::TCheckBox* NoSpaceCheck = nullptr;
    vcl::TCheckBox* NoAltTab = nullptr;
    vcl::TCheckBox* NoTurtle = nullptr;
    vcl::TCheckBox* VerifyData = nullptr;
    vcl::TCheckBox* NoWinKeys = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TMemo* Hints = nullptr;

    // Page 5, "Shortcuts".
    vcl::TTabSheet* TabSheet6 = nullptr;
    vcl::TGroupBox* LnkGroupBox1 = nullptr;
    vcl::TRadioButton* LnkAll = nullptr;
    vcl::TRadioButton* LnkSelectedOnly = nullptr;
    vcl::TRadioButton* LnkNone = nullptr;
    vcl::TCheckBox* LnkForManager = nullptr;
    vcl::TGroupBox* LnkGroupBox3 = nullptr;
    vcl::TRadioButton* LnkIntoNoFolders = nullptr;
    vcl::TRadioButton* LnkIntoFollowing = nullptr;
    vcl::TEdit* LnkIntoFolders = nullptr;
    vcl::TCheckBox* LnkIntoDeleteOld = nullptr;
    vcl::TLabel* LnkNamePrefixLabel = nullptr;
    vcl::TEdit* LnkNamePrefix = nullptr;
    vcl::TGroupBox* LnkGroupBox2 = nullptr;
    vcl::TRadioButton* LnkLocDsktop = nullptr;
    vcl::TRadioButton* LnkLocStartMenu = nullptr;
    vcl::TRadioButton* LnkLocDsktopAll = nullptr;
    vcl::TRadioButton* LnkLocStartMenuAll = nullptr;
    vcl::TRadioButton* LnkLocQuickLaunch = nullptr;
    vcl::TRadioButton* LnkLocHere = nullptr;
    vcl::TEdit* LnkLocPath = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    vcl::TButton* CreateShortcuts = nullptr;

    // Page 6, "Setup".
    vcl::TTabSheet* TabSheet7 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TLabel* DSPathLabel = nullptr;
    vcl::TEdit* DSPath = nullptr;
    vcl::TLabel* DSExeLabel = nullptr;
    vcl::TEdit* DSExe = nullptr;
    vcl::TLabel* DSLOAExeLabel = nullptr;
    vcl::TEdit* DSLOAExe = nullptr;
    vcl::TButton* DSHomeDefaults = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TLabel* ToolkitPathLabel = nullptr;
    vcl::TEdit* ToolkitPath = nullptr;
    vcl::TLabel* ToolkitDSExeLabel = nullptr;
    vcl::TEdit* ToolkitDSExe = nullptr;
    vcl::TLabel* ToolkitDSLOAExeLabel = nullptr;
    vcl::TEdit* ToolkitDSLOAExe = nullptr;
    vcl::TButton* ToolkitHomeDefaults = nullptr;
    vcl::TGroupBox* GroupBox3 = nullptr;
    vcl::TButton* Search = nullptr;
    vcl::TEdit* SearchPath = nullptr;
    vcl::TGauge* SearchGauge2 = nullptr;
    vcl::TGroupBox* BeforeStartingDS = nullptr;
    vcl::TCheckBox* AskAreYouSure = nullptr;
    vcl::TCheckBox* DefaultFilesWarning = nullptr;
    vcl::TPanel* Panel7 = nullptr;
    vcl::TButton* OK = nullptr;

    // Main menu.
    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* File1 = nullptr;
    vcl::TMenuItem* Openqvlcfgfile = nullptr;
    vcl::TMenuItem* Saveqvlcfgfileas1 = nullptr;
    vcl::TMenuItem* Edit1 = nullptr;
    vcl::TMenuItem* AddConfig = nullptr;
    vcl::TMenuItem* DelConfig = nullptr;
    vcl::TMenuItem* RenConfig = nullptr;
    vcl::TMenuItem* Clipboardactions2 = nullptr;
    vcl::TMenuItem* CopyConfigToClipboard = nullptr;
    vcl::TMenuItem* PasteConfigFromClipboard = nullptr;
    vcl::TMenuItem* Folders1 = nullptr;
    vcl::TMenuItem* Refresh = nullptr;
    vcl::TMenuItem* OpenDSHomepath1 = nullptr;
    vcl::TMenuItem* OpenResources1 = nullptr;
    vcl::TMenuItem* OpenMaps1 = nullptr;
    vcl::TMenuItem* OpenDSLOA1 = nullptr;
    vcl::TMenuItem* OpenQuorvelhomepath1 = nullptr;
    vcl::TMenuItem* Help1 = nullptr;
    vcl::TMenuItem* UserGuide1 = nullptr;
    vcl::TMenuItem* Homepage1 = nullptr;

    // Context menu of the configuration list.
    vcl::TPopupMenu* CfgListBoxPopupMenu = nullptr;
    vcl::TMenuItem* Add = nullptr;
    vcl::TMenuItem* Delete1 = nullptr;
    vcl::TMenuItem* Rename = nullptr;
    vcl::TMenuItem* Clipboardactions1 = nullptr;
    vcl::TMenuItem* Copytoclipboard = nullptr;
    vcl::TMenuItem* Pastefromclipboard = nullptr;

    vcl::TTimer* AutoStartTimer = nullptr;
    vcl::TTimer* AutoStartError = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;
    vcl::TSaveDialog* SaveDialog1 = nullptr;

    // Window.
    void FormCreate(vcl::TObject* Sender);
    void FormDestroy(vcl::TObject* Sender);
    void Memo1DblClick(vcl::TObject* Sender);

    // Setup page.
    void PageControl1Change(vcl::TObject* Sender);
    void DSPathChange(vcl::TObject* Sender);
    void DSHomeDefaultsClick(vcl::TObject* Sender);
    void ToolkitHomeDefaultsClick(vcl::TObject* Sender);
    void OKClick(vcl::TObject* Sender);
    void SearchClick(vcl::TObject* Sender);

    // Configuration list and its commands.
    void CfgListBoxClick(vcl::TObject* Sender);
    void CfgListBoxKeyPress(vcl::TObject* Sender, char& Key);
    void AddClick(vcl::TObject* Sender);
    void Delete1Click(vcl::TObject* Sender);
    void RenameClick(vcl::TObject* Sender);
    void CopytoclipboardClick(vcl::TObject* Sender);
    void PastefromclipboardClick(vcl::TObject* Sender);

    // File, Folders and Help menus.
    void OpenqvlcfgfileClick(vcl::TObject* Sender);
    void Saveqvlcfgfileas1Click(vcl::TObject* Sender);
    void RefreshClick(vcl::TObject* Sender);
    void OpenDSHomepath1Click(vcl::TObject* Sender);
    void OpenResources1Click(vcl::TObject* Sender);
    void OpenMaps1Click(vcl::TObject* Sender);
    void OpenDSLOA1Click(vcl::TObject* Sender);
    void OpenQuorvelhomepath1Click(vcl::TObject* Sender);
    void UserGuide1Click(vcl::TObject* Sender);
    void Homepage1Click(vcl::TObject* Sender);

    // Packages page.
    void PackagesClick(vcl::TObject* Sender);
    void PackagesExit(vcl::TObject* Sender);
    void PackagesKeyPress(vcl::TObject* Sender, char& Key);
    void PackagesDblClick(vcl::TObject* Sender);
    void IgnoreResourcesClick(vcl::TObject* Sender);
    void IgnoreMapsClick(vcl::TObject* Sender);

    // Package list pages.
    void ResAllClick(vcl::TObject* Sender);
    void ResClearClick(vcl::TObject* Sender);
    void ResToggleClick(vcl::TObject* Sender);
    void ResAddClick(vcl::TObject* Sender);
    void MapsAllClick(vcl::TObject* Sender);
    void MapsClearClick(vcl::TObject* Sender);
    void MapsToggleClick(vcl::TObject* Sender);
    void MapsAddClick(vcl::TObject* Sender);
    void DSLOAAllClick(vcl::TObject* Sender);
    void DSLOAClearClick(vcl::TObject* Sender);
    void DSLOAToggleClick(vcl::TObject* Sender);
    void DSLOAAddClick(vcl::TObject* Sender);
    void ResAddComboBoxChange(vcl::TObject* Sender);
    void MapsAddComboBoxChange(vcl::TObject* Sender);
    void DSLOAAddComboBoxChange(vcl::TObject* Sender);

    // Game start and launch controls.
    void StartDSClick(vcl::TObject* Sender);
    void Image1DblClick(vcl::TObject* Sender);
    void AutoStartTimerTimer(vcl::TObject* Sender);
    void AutoStartErrorTimer(vcl::TObject* Sender);
    void LaunchLOAClick(vcl::TObject* Sender);
    void UseToolkitClick(vcl::TObject* Sender);

    // Options page.
    void NoIntroMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ZoneMatchMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ForceResolutionMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void NoSoundMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void WindowedMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FPSLogMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void MaxFPSMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void NoAsynchronousCursorMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void SimpleRenderingModeMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void BLTModeMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void NoSpaceCheckMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void VerifyDataMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void NoAltTabMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void NoWinKeysMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void NoTurtleMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void UseToolkitMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void VideoSyncronizationMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ResWidthMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ResHeightMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void ResDepthSelect(vcl::TObject* Sender);
    void ResComboBoxChange(vcl::TObject* Sender);
    void NoIntroClick(vcl::TObject* Sender);
    void NoIntroKeyPress(vcl::TObject* Sender, char& Key);
    void ZoneMatchClick(vcl::TObject* Sender);
    void ZoneMatchKeyPress(vcl::TObject* Sender, char& Key);
    void ResWidthExit(vcl::TObject* Sender);
    void ResHeightChange(vcl::TObject* Sender);

    // Shortcuts page.
    void CreateShortcutsClick(vcl::TObject* Sender);
    void LnkIntoNoFoldersClick(vcl::TObject* Sender);
    void LnkIntoFollowingClick(vcl::TObject* Sender);
    void LnkLocPathChange(vcl::TObject* Sender);
};

// The unit's globals. A new TForm1 resets all of them but Form1, which the application sets.
extern TForm1* Form1;
extern std::string FixedDrives;
extern std::string DesktopDir;
extern std::string StartMenuDir;
extern std::string CommonStartMenuDir;
extern std::string CommonDesktopDir;
extern std::string QuickLaunchDir;
extern std::string ProgramFilesDir;
extern std::string ConfigFileName;
// The folder of the default configuration file, with its trailing backslash: ExeFolder where the
// file is there (a portable install), else the user's data folder on a host that has one.
extern std::string DefaultConfigFolder;
extern std::string AutoStartName;
extern bool CreateShortcutsMode;
extern bool GameHomeValid;
extern bool KeepSetupPaths;
// The store holds the configurations of the file named by ConfigFileName: set by a rebuild's
// reading that succeeded, cleared before it and whenever another file is taken up.
extern bool StoreHoldsConfigFile;
// The window holds the settings of the file named by ConfigFileName and the store none of its
// configurations: its opening read it, and the game home was not valid for the rebuild.
extern bool SettingsReadFromConfigFile;
extern bool ToolKitHomeValid;
extern bool ToolKitDSExeFound;
extern bool ToolKitLOAExeFound;
extern bool HasSiegeEditorExtras;
extern bool HasCopperhead;
extern std::string CurrentConfigName;
extern std::uint32_t ConfigCount;

// Colours of an edit that names a folder or a program.
constexpr vcl::TColor clPathFound = vcl::clWindow;
constexpr vcl::TColor clPathMissing = vcl::RGBColor(255, 192, 192);
constexpr vcl::TColor clPathNotExamined = vcl::RGBColor(192, 192, 255);

// Installation check and views.
bool IsGameHome(const std::string& Folder);
bool IsToolKitHome(const std::string& Folder);
void CheckInstallPaths(bool DisableOK);
// How many installation checks have run so far: whoever ran one can tell whether another ran since.
std::uint64_t InstallChecksRun();
void ArrangeMainView(bool GoToFirstPage);
void UpdateLaunchControls();

// Main view and the configuration file's lifecycle.
void RebuildMainView(bool GoToFirstPage);
void OpenConfigFile(bool GoToFirstPage);
// SaveConfigFile, but only while the store holds the file's configurations: before the first
// reading, or after one that failed, a write would drop every configuration from the file.
void SaveLoadedConfigFile();

// Configuration store.
void AddConfigRow(const std::string& Name, std::string EntryText);
void ClearConfigStore();
void RefreshConfigList();
std::uint32_t ConfigListIndexOf(const std::string& Name);
std::uint32_t ConfigRowOfListIndex(std::int32_t Position);
bool SelectConfiguration(std::uint32_t Position, bool StoreCurrent);
// The list position of the configuration selected until now: the position of its own row while that
// row still carries CurrentConfigName (names need not be unique), else the position of the name.
std::uint32_t SelectedConfigListIndex();
// The list position of a store row, ConfigCount when it has none.
std::uint32_t ConfigListIndexOfRow(std::uint32_t Row);

// Entry text of one configuration.
// The 22 check boxes of the entry flags, by position.
using EntryFlags = std::array<vcl::TCheckBox*, 22>;
EntryFlags EntryFlagBoxes(TForm1& F);
std::string EntryTextFromForm(const std::string& LineEnd, const std::string& Indent);
std::string DefaultEntryText(const std::string& PackageFolder, bool IgnoreOtherResources, bool IgnoreOtherMaps,
                             bool WithEditorExtras, bool WithCopperhead, bool StartExpansion);
std::string WrapEntryBlock(const std::string& BlockName, const std::string& EntryText);
// Appends WrapEntryBlock(BlockName, EntryTextForFile(EntryText)) to the file's text; a stored
// text that goes into the file as it is, the usual case, is laid out line by line in one pass.
void AppendEntryBlock(BlockTextFormatter& File, const std::string& BlockName, const std::string& EntryText);
void LoadEntryIntoForm(const std::string& EntryText, const std::string& Filter);
void ResetEntryControls();
// Block text has no escape: BarBlockText drops what it cannot carry (TABs, line breaks, double
// quotes; "//" becomes "/"), BlockValue also puts a value between double quotes where the line
// would end inside it or the reader would take off its leading spaces. EntryTextForFile is the
// text a configuration goes into the file with: its own, re-flowed, unless that would break the
// file or read back as another configuration (EntryText.cpp tells the rule).
std::string BarBlockText(std::string Text);
std::string BlockValue(const std::string& Value);
std::string EntryTextForFile(const std::string& EntryText);
// What ExtractBlock takes after a header from the lines After to End of a text in normal form:
// the lines before the first "{" line (OpenAt, End when there is none) are dropped, a "}" line
// among them makes the "{" line close at once, a block without its closing line ends with the
// text; HasBody when the "{" line opens a body; Next is the first line left.
struct BlockLines {
    std::size_t OpenAt = 0, BodyBegin = 0, BodyEnd = 0, Next = 0;
    bool HasBody = false;
};
BlockLines LocateBlock(const std::vector<std::string_view>& Lines, std::size_t After, std::size_t End);

// Configuration file.
void SaveConfigFile();
std::string LoadConfigFile();
// While one lasts, the configuration file is taken apart once: a reading of the same file again,
// as OpenConfigFile's first reading and the rebuild's second, reads its bytes and, while they are
// as before, applies what the first found.
class ConfigFileReadOnce {
public:
    ConfigFileReadOnce();
    ~ConfigFileReadOnce();
    ConfigFileReadOnce(const ConfigFileReadOnce&) = delete;
    ConfigFileReadOnce& operator=(const ConfigFileReadOnce&) = delete;
};
// Into a file whose configurations the store does not hold, as after the Setup-only view: its
// Setup statements take the values on screen and every other byte of it stays.
void SaveSetupValues();
// The lines of FormatBlockText(Text, LF, "") and where each comes from in Text: its first
// character written, the end of the character that ended it, and whether it begins and ends
// between double quotes.
struct SourceLine {
    std::string Text;
    std::size_t First = 0, End = 0;
    bool StartsQuoted = false, EndsQuoted = false;
};
std::vector<SourceLine> NormalFormLines(const std::string& Text);
std::string BuildDefaultConfigText();

// Package files and package folders.
void FillPackageFileList(const std::string& FolderName, vcl::TCheckListBox& List);
// The lines of the files left so that the game would see their package other than marked, each
// with the reason; empty when the disk follows the marks.
std::string ApplyPackageStates(const std::string& FolderName, vcl::TCheckListBox& List);
void FillPackagesList();
void UpdatePackagePaths();

char BoolToFlagChar(bool B);
std::string RemoveSyntaxChars(std::string Text);
std::string KeepChars(const std::string& Text);
bool FindListBoxItem(const vcl::TListBox& List, const std::string& Name, std::int32_t& Index);
bool FindCheckListItem(const vcl::TCheckListBox& List, const std::string& Name, std::int32_t& Index);

// Shortcuts page: a shortcut's file name, and the sub-folder chain (backslashes kept), cleaned.
std::string MakeValidFileName(const std::string& Name);
std::string MakeValidFolderPath(const std::string& Path);

// Installation search.
bool TrySetGameHome(const std::string& Folder);
bool TrySetToolKitHome(const std::string& Folder);
bool InstallationSearchRunning();
// The search processes window messages after every folder. A command that would rebuild the window,
// replace the configuration or start the game calls this first: while a search runs, the search
// is asked to stop and Action runs once it has ended (True: deferred, the caller returns at once).
bool DeferWhileSearching(std::function<void()> Action);

// List commands, clipboard, game start and the Options page.
void AddConfiguration(const std::string& Prompt, const std::string& Name, const std::string& EntryText);
std::string BuildGameCommandLine();
void StartGame();
std::string UnselectedDefaultFileLine(const vcl::TCheckListBox& List, const std::string& Name);
void ConfirmAndLaunchGame();
// Unattended: the start named on the command line, which asks nothing.
void LaunchGame(bool Unattended = false);
std::string ToolKitHomeArg();
void ShowOptionHint(const std::string& Hint);
// The Help menu's web addresses, as the build set them; empty when it set none.
std::string UserGuideWebAddress();
std::string HomepageWebAddress();
