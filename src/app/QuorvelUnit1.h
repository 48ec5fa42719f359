// The main window: TForm1, its controls and handlers; the unit's procedures have headers of their own.
#pragma once

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

// Holds the main window as one object: public pointers to its controls, and the handlers that
// their events call. The pointers stay null from construction until ReadDescription runs; it calls
// the private Read methods in a fixed order, and each of these creates a group of controls, stores
// them in the fields and binds their events. From then on control enters through the handlers,
// which receive the raising component as Sender. As the controls are public, the unit's procedures
// can reach them too, through the global Form1. On destruction DoDestroy runs first and the global
// is cleared after it.
class TForm1 : public vcl::TForm {
public:
    // The body only resets the unit's globals and creates no control, so nothing may use a control
    // pointer between construction and ReadDescription. Constructing a second window while one is
    // in use would reset the globals under the first.
    explicit TForm1(vcl::TComponent* AOwner);
    // Calls DoDestroy before any part of the window is torn down, so the handler bound to
    // OnDestroy still finds its controls. Form1 is cleared only if it points to this window;
    // destroying another instance leaves it as it is.
    ~TForm1() override;

    // Creates every control from the stored description (QuorvelUnit1Form.cpp).
    void ReadDescription() override;

private:
    // The description's tables, in the order ReadDescription reads them.
    void ReadMainWindow();
    // The seven page methods, from here to ReadSetupPage, each add one sheet to PageControl1, so
    // ReadMainWindow must have made it before. A sheet's index follows from the order of these
    // calls: Packages is 0 and Setup is 6. Swapping two calls would renumber the pages.
    void ReadPackagesPage();
    void ReadResourcesPage();
    void ReadMapsPage();
    void ReadDSLOAPage();
    void ReadOptionsPage();
    void ReadShortcutsPage();
    void ReadSetupPage();
    // Fills Panel1, which ReadMainWindow made, and creates CfgListBox, to which ReadPopupMenu
    // attaches its menu; so it has to run between those two.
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
    // Image1 and Image2 lie at the same place in Panel2 and share the handler Image1DblClick.
    // Image2 starts hidden, so a change of picture has to switch the visibility of both.
    vcl::TImage* Image1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    // Starts hidden with three columns, one row and no fixed rows or columns, so row 0 is an
    // ordinary row and not a heading.
    vcl::TStringGrid* CfgStringGrid = nullptr;
    // Hidden at the start, as is ClipboardCollector. Both dock to the bottom of Panel1 and begin
    // with their own name as text, so neither is empty until something clears it.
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
    // Eight pairs of label and edit follow, one for each row of the group Paths. The edits start
    // empty, and the label and edit of a row carry the same hint text.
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
    // A drop-down list that accepts no typed text; it starts with a single entry, the game
    // defaults, already selected. The combo boxes of the Maps and DSLOA pages start the same way.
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
    // ResPanel, created later, covers all of this list but its drop-down button, so the user sees
    // ResWidth and ResHeight where the chosen text would be.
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
    // The three radio buttons exclude one another because they share a parent; LnkForManager is a
    // check box in the same group and stays independent of them.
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
    // The six path and program edits of the two home groups all report their changes to
    // DSPathChange, so that handler runs whichever of them was edited.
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
    // The commands of the Edit menu are separate items from those of CfgListBoxPopupMenu but call
    // the same handlers: AddConfig and Add both reach AddClick. A change in such a handler takes
    // effect in both menus.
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

    // Both timers start disabled, with intervals of 100 and 250 milliseconds; their handlers do
    // not run until something enables them.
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
    // Key arrives by reference, so what the handler writes to it reaches the caller. The same
    // holds for the other KeyPress handlers.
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
    // One handler for each of the 19 controls in the table of ReadOptionsPage, which pairs control
    // and handler by hand. A new option needs its handler here and its row there, or moving the
    // mouse over it leaves the description unchanged.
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
    // Runs when the focus leaves ResWidth, whereas ResHeightChange runs at each change of the text
    // in ResHeight and so meets half-typed numbers: typing 600 raises it for 6, 60 and 600.
    void ResWidthExit(vcl::TObject* Sender);
    void ResHeightChange(vcl::TObject* Sender);

    // Shortcuts page.
    void CreateShortcutsClick(vcl::TObject* Sender);
    void LnkIntoNoFoldersClick(vcl::TObject* Sender);
    void LnkIntoFollowingClick(vcl::TObject* Sender);
    void LnkLocPathChange(vcl::TObject* Sender);
};

// The window the application made; TForm1's construction resets every other global of the unit.
extern TForm1* Form1;

// Colours of an edit that names a folder or a program.
constexpr vcl::TColor clPathFound = vcl::clWindow;
// A light red. LnkLocPath starts in it, as that edit is given no text when it is created.
constexpr vcl::TColor clPathMissing = vcl::RGBColor(255, 192, 192);
// A light blue, distinct from the colour for missing, so that a path not yet examined is not taken
// for a bad one.
constexpr vcl::TColor clPathNotExamined = vcl::RGBColor(192, 192, 255);
