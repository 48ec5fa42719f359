// The stored description of the main window: every control with its name, place, caption,
// defaults and event bindings. As in a stored form, every control has its bounds at the design
// size (a 700 x 520 client area), aligned ones included, so that the layout is the same whether
// the application lays the tree out once at the end or after every control; anchored controls
// keep their margins from there when the window grows.
#include "QuorvelUnit1.h"

namespace {

using vcl::TAlign;
using vcl::TAnchors;

constexpr TAnchors akLeftTop{true, true, false, false};
constexpr TAnchors akStretch{true, true, true, false};  // left, top and right
constexpr TAnchors akAll{true, true, true, true};
constexpr TAnchors akTopRight{false, true, true, false};
constexpr TAnchors akLeftBottom{true, false, false, true};
constexpr TAnchors akStretchBottom{true, false, true, true};  // left, right and bottom

template <class T>
T* Create(TForm1* Form, vcl::TWinControl* Parent, const std::string& Name) {
    T* Control = new T(Form);
    Control->Name = Name;
    if (Parent) Control->SetParent(Parent);
    return Control;
}

vcl::TMenuItem* CreateItem(TForm1* Form, vcl::TMenuItem* Parent, const char* Name, const char* Caption) {
    auto* Item = new vcl::TMenuItem(Form);
    Item->Name = Name;
    Item->SetCaption(Caption);
    Parent->Add(Item);
    return Item;
}

// Width that leaves RightGap pixels to the right edge of the parent's client area.
int StretchedWidth(const vcl::TControl* Control, int Left, int RightGap) {
    const vcl::TRect Client = Control->Parent()->ClientRect();
    return Client.Left + Client.Width - RightGap - Left;
}

// Height that leaves BottomGap pixels to the bottom edge of the parent's client area.
int StretchedHeight(const vcl::TControl* Control, int Top, int BottomGap) {
    const vcl::TRect Client = Control->Parent()->ClientRect();
    return Client.Top + Client.Height - BottomGap - Top;
}

// Top that leaves BottomGap pixels below a control of the given height.
int BottomAlignedTop(const vcl::TControl* Control, int Height, int BottomGap) {
    const vcl::TRect Client = Control->Parent()->ClientRect();
    return Client.Top + Client.Height - BottomGap - Height;
}

void Place(vcl::TControl* Control, int Left, int Top, int Width, int Height,
           const TAnchors& Anchors = akLeftTop) {
    Control->SetBounds(Left, Top, Width, Height);
    Control->SetAnchors(Anchors);
}

// Docked controls are stored with their bounds too: children placed before the parent's layout
// runs measure against them.
void Dock(vcl::TControl* Control, TAlign Align, int Left, int Top, int Width, int Height) {
    Control->SetBounds(Left, Top, Width, Height);
    Control->SetAlign(Align);
}

void PlaceStretched(vcl::TControl* Control, int Left, int Top, int RightGap, int Height) {
    Place(Control, Left, Top, StretchedWidth(Control, Left, RightGap), Height, akStretch);
}

vcl::TFont BoldFont(int Size = 8) {
    vcl::TFont Font;
    Font.Bold = true;
    Font.Size = Size;
    return Font;
}

void GiveHint(vcl::TControl* Control, const std::string& Hint, bool AsTooltip = false) {
    Control->SetHint(Hint);
    Control->SetShowHint(AsTooltip);
}

// Sizes of an 8-point sans-serif font.
constexpr int CheckHeight = 17;
constexpr int EditHeight = 21;
constexpr int LabelHeight = 13;

}  // namespace

void TForm1::ReadDescription() {
    Name = "Form1";
    SetCaption("Quorvel v1.9 (Jan-2018) for Dungeon Siege");
    SetBounds(268, 321, 700, 520);
    Constraints.MinWidth = 700;
    Constraints.MinHeight = 520;
    SetColor(vcl::clBtnFace);

    // Top-level layout: the configuration panel fills what the page control and the splitter
    // docked at the right leave (it is stored 308 wide, the client width of a framed window).
    Panel1 = Create<vcl::TPanel>(this, this, "Panel1");
    Panel1->BevelOuter = vcl::TPanel::TBevel::bvNone;
    Dock(Panel1, TAlign::alClient, 0, 0, 308, 520);

    PageControl1 = Create<vcl::TPageControl>(this, this, "PageControl1");
    PageControl1->Constraints.MinWidth = 353;
    PageControl1->Constraints.MinHeight = 426;
    Dock(PageControl1, TAlign::alRight, 320, 0, 380, 520);

    Splitter1 = Create<vcl::TSplitter>(this, this, "Splitter1");
    Dock(Splitter1, TAlign::alRight, 316, 0, 4, 520);

    ListBox1 = Create<vcl::TListBox>(this, this, "ListBox1");
    ListBox1->SetVisible(false);
    ListBox1->SetBounds(8, 8, 120, 97);

    // Each page fills the page control's client area below the tabs.
    const auto CreatePage = [this](const char* SheetName, const char* Caption) {
        auto* Sheet = Create<vcl::TTabSheet>(this, nullptr, SheetName);
        Sheet->SetPageControl(PageControl1);
        Sheet->SetCaption(Caption);
        Sheet->SetBounds(4, 24, 372, 492);
        return Sheet;
    };

    // Page 0: package folders and the game's alternative paths.
    TabSheet1 = CreatePage("TabSheet1", "Packages");

    Packages2 = Create<vcl::TGroupBox>(this, TabSheet1, "Packages2");
    Packages2->SetCaption("Packages");
    Dock(Packages2, TAlign::alClient, 0, 0, 372, 254);

    Packages = Create<vcl::TCheckListBox>(this, Packages2, "Packages");
    Place(Packages, 8, 18, StretchedWidth(Packages, 8, 8), StretchedHeight(Packages, 18, 30), akAll);
    GiveHint(Packages, "Double-click entry to open matching folder.", true);

    IgnoreResources = Create<vcl::TCheckBox>(this, Packages2, "IgnoreResources");
    Place(IgnoreResources, 8, BottomAlignedTop(IgnoreResources, CheckHeight, 8), 160, CheckHeight,
          akLeftBottom);
    IgnoreResources->SetCaption("Ignore other resources");

    IgnoreMaps = Create<vcl::TCheckBox>(this, Packages2, "IgnoreMaps");
    Place(IgnoreMaps, 186, BottomAlignedTop(IgnoreMaps, CheckHeight, 8), 150, CheckHeight, akLeftBottom);
    IgnoreMaps->SetCaption("Ignore other maps");

    Paths = Create<vcl::TGroupBox>(this, TabSheet1, "Paths");
    Paths->SetCaption("Paths");
    Dock(Paths, TAlign::alBottom, 0, 254, 372, 238);

    struct PathRow {
        vcl::TLabel*& Label;
        vcl::TEdit*& Edit;
        const char* LabelName;
        const char* EditName;
        const char* Caption;
        const char* Hint;
    };
    const PathRow PathRows[] = {
        {ResPathsLabel, ResPaths, "ResPathsLabel", "ResPaths", "res_paths:", ""},
        {MapPathsLabel, MapPaths, "MapPathsLabel", "MapPaths", "map_paths:", ""},
        {ModPathsLabel, ModPaths, "ModPathsLabel", "ModPaths", "mod_paths:", ""},
        {DsdllPathLabel, DsdllPath, "DsdllPathLabel", "DsdllPath", "dsdll_path:", ""},
        {UserPathLabel, UserPath, "UserPathLabel", "UserPath",
         "user_path:", "Specifies where the user files go (rather than <My Documents>\\Dungeon Siege). "},
        {KeysPathLabel, KeysPath, "KeysPathLabel", "KeysPath", "keys_path:",
         "Specifies where the keys files are stored (rather than <My Documents>\\Dungeon Siege\\Keys)."},
        {SavePathLabel, SavePath, "SavePathLabel", "SavePath", "save_path:",
         "Specifies where the savegame files are stored (rather than <My Documents>\\Dungeon Siege\\Save)."},
        {ShotsPathLabel, ShotsPath, "ShotsPathLabel", "ShotsPath", "shots_path:",
         "Specifies where the screen shots are stored (rather than <My Documents>\\Dungeon "
         "Siege\\Screen Shots)."},
    };
    int RowTop = 20;
    for (const PathRow& Row : PathRows) {
        Row.Label = Create<vcl::TLabel>(this, Paths, Row.LabelName);
        Place(Row.Label, 8, RowTop + 4, 64, LabelHeight);
        Row.Label->SetCaption(Row.Caption);
        GiveHint(Row.Label, Row.Hint);
        Row.Edit = Create<vcl::TEdit>(this, Paths, Row.EditName);
        PlaceStretched(Row.Edit, 76, RowTop, 8, EditHeight);
        GiveHint(Row.Edit, Row.Hint);
        RowTop += 24;
    }

    AntiAliasScreenShots = Create<vcl::TCheckBox>(this, Paths, "AntiAliasScreenShots");
    Place(AntiAliasScreenShots, 8, RowTop + 2, 200, CheckHeight);
    AntiAliasScreenShots->SetCaption("Anti-alias screen-shots");
    GiveHint(AntiAliasScreenShots, "Uses anti-aliasing when it renders a screen shot.", true);

    // Pages 1 to 3: the package file lists, each with its row of buttons below it.
    const auto CreateButtonRow = [this](vcl::TTabSheet* Sheet, const std::string& Prefix,
                                        const char* PanelName, vcl::TPanel*& Panel, vcl::TButton*& All,
                                        vcl::TButton*& Clear, vcl::TButton*& Toggle, vcl::TButton*& AddButton,
                                        vcl::TComboBox*& Combo) {
        Panel = Create<vcl::TPanel>(this, Sheet, PanelName);
        Panel->BevelOuter = vcl::TPanel::TBevel::bvNone;
        Dock(Panel, TAlign::alBottom, 0, 467, 372, 25);
        const std::pair<vcl::TButton**, const char*> Buttons[] = {
            {&All, "All"}, {&Clear, "Clear"}, {&Toggle, "Toggle"}, {&AddButton, "Add"}};
        int Left = 2;
        for (const auto& [Button, Word] : Buttons) {
            *Button = Create<vcl::TButton>(this, Panel, Prefix + Word);
            Place(*Button, Left, 0, 48, 25);
            (*Button)->SetCaption(*Button == AddButton ? "Add:" : Word);
            Left += 50;
        }
        Combo = Create<vcl::TComboBox>(this, Panel, Prefix + "AddComboBox");
        PlaceStretched(Combo, Left, 2, 2, EditHeight);
        Combo->Style = vcl::TComboBoxStyle::csDropDownList;
        Combo->Items().Add("<Game Defaults>");
        Combo->SetItemIndex(0);
    };

    TabSheet2 = CreatePage("TabSheet2", "Resources");
    Resources = Create<vcl::TCheckListBox>(this, TabSheet2, "Resources");
    Dock(Resources, TAlign::alClient, 0, 0, 372, 467);
    CreateButtonRow(TabSheet2, "Res", "ResourcesPanel", ResourcesPanel, ResAll, ResClear, ResToggle, ResAdd,
                    ResAddComboBox);

    TabSheet3 = CreatePage("TabSheet3", "Maps");
    Maps = Create<vcl::TCheckListBox>(this, TabSheet3, "Maps");
    Dock(Maps, TAlign::alClient, 0, 0, 372, 467);
    CreateButtonRow(TabSheet3, "Maps", "MapsPanel", MapsPanel, MapsAll, MapsClear, MapsToggle, MapsAdd,
                    MapsAddComboBox);

    TabSheet4 = CreatePage("TabSheet4", "DSLOA");
    DSLOAPanel1 = Create<vcl::TPanel>(this, TabSheet4, "DSLOAPanel1");
    DSLOAPanel1->BevelOuter = vcl::TPanel::TBevel::bvNone;
    Dock(DSLOAPanel1, TAlign::alTop, 0, 0, 372, 25);
    LaunchLOA = Create<vcl::TCheckBox>(this, DSLOAPanel1, "LaunchLOA");
    PlaceStretched(LaunchLOA, 4, 4, 4, CheckHeight);
    LaunchLOA->SetCaption("Enable \"Legends of Aranna\" extendsion.");
    DSLOA = Create<vcl::TCheckListBox>(this, TabSheet4, "DSLOA");
    Dock(DSLOA, TAlign::alClient, 0, 25, 372, 442);
    CreateButtonRow(TabSheet4, "DSLOA", "DSLOAPanel2", DSLOAPanel2, DSLOAAll, DSLOAClear, DSLOAToggle,
                    DSLOAAdd, DSLOAAddComboBox);

    // Page 4: start options and their description.
    TabSheet5 = CreatePage("TabSheet5", "Options");

    StartingDS = Create<vcl::TGroupBox>(this, TabSheet5, "StartingDS");
    PlaceStretched(StartingDS, 4, 4, 4, 114);
    StartingDS->SetCaption("When starting Dungeon Siege");

    UseToolkit = Create<vcl::TCheckBox>(this, StartingDS, "UseToolkit");
    Place(UseToolkit, 8, 18, 240, CheckHeight);
    UseToolkit->SetCaption("Use Toolkit (DSMod / DSLOAMod)");
    GiveHint(UseToolkit, "Enables use of the DS Tool Kit (DSTK) if it is available.");

    NoIntro = Create<vcl::TCheckBox>(this, StartingDS, "NoIntro");
    Place(NoIntro, 8, 40, 190, CheckHeight);
    NoIntro->SetCaption("Skip intro");
    GiveHint(NoIntro, "Disables the Microsoft and GPG logo movies.");

    NoSound = Create<vcl::TCheckBox>(this, StartingDS, "NoSound");
    Place(NoSound, 204, 40, 140, CheckHeight);
    NoSound->SetCaption("Disable sound");
    GiveHint(NoSound, "Turns off all sounds, including music.");

    ZoneMatch = Create<vcl::TCheckBox>(this, StartingDS, "ZoneMatch");
    Place(ZoneMatch, 8, 62, 190, CheckHeight);
    ZoneMatch->SetCaption("Skip intro and go to ZoneMatch");
    GiveHint(ZoneMatch, "Disables the Microsoft and GPG logo movies and goes immediately to ZoneMatch.");

    Windowed = Create<vcl::TCheckBox>(this, StartingDS, "Windowed");
    Place(Windowed, 204, 62, 140, CheckHeight);
    Windowed->SetCaption("Windowed");
    GiveHint(Windowed, "Forces Dungeon Siege to run in windowed mode.");

    ForceResolution = Create<vcl::TCheckBox>(this, StartingDS, "ForceResolution");
    Place(ForceResolution, 8, 88, 112, CheckHeight);
    ForceResolution->SetCaption("Force resolution:");
    GiveHint(ForceResolution, "Forces Dungeon Siege to run at the selected resolution");

    // Only the drop-down button of the preset list shows: the panel with the two number
    // fields covers the rest of it, and XLabel1 too.
    ResComboBox = Create<vcl::TComboBox>(this, StartingDS, "ResComboBox");
    Place(ResComboBox, 122, 86, 169, EditHeight);
    for (const char* Preset : {"",
                               "640x480 (4:3 - VGA)",
                               "800x600 (4:3 - SVGA)",
                               "1024x600 (17:10 - WSVGA)",
                               "1024x768 (4:3 - XGA)",
                               "1152x864 (4:3 - XGA+)",
                               "1280x720 (16:9 - WXGA)",
                               "1280x768 (5:3 - WXGA)",
                               "1280x800 (16:10 - WXGA)",
                               "1280x960 (4:3)",
                               "1280x1024 (5:4 - SXGA)",
                               "1360x768 (16:9 - HD)",
                               "1366x768 (16:9 - HD)",
                               "1440x900 (16:10 - WXGA+)",
                               "1536x864 (16:9)",
                               "1600x900 (16:9 - HD+)",
                               "1600x1200 (4:3)",
                               "1680x1050 (16:10 - WSXGA+)",
                               "1920x1080 (16:9 - FHD)",
                               "1920x1200 (16:10 - WUXGA)",
                               "2560x1080 (21:9)",
                               "2560x1440 (16:9 - WQHD)",
                               "3440x1440 (21:9)",
                               "3840x2160 (16:9 - 4KUHD)"})
        ResComboBox->Items().Add(Preset);
    ResComboBox->DropDownCount = 24;
    GiveHint(ResComboBox, "Select a standard resolution", true);

    XLabel1 = Create<vcl::TLabel>(this, StartingDS, "XLabel1");
    Place(XLabel1, 194, 90, 6, LabelHeight);
    XLabel1->SetCaption("x");

    ResPanel = Create<vcl::TPanel>(this, StartingDS, "ResPanel");
    Place(ResPanel, 122, 86, 150, EditHeight);
    ResPanel->BevelOuter = vcl::TPanel::TBevel::bvNone;
    ResPanel->SetCaption("x");

    ResWidth = Create<vcl::TEdit>(this, ResPanel, "ResWidth");
    Place(ResWidth, 0, 0, 65, EditHeight);
    GiveHint(ResWidth, "Width of the forced resolution");

    ResHeight = Create<vcl::TEdit>(this, ResPanel, "ResHeight");
    Place(ResHeight, 85, 0, 65, EditHeight);
    GiveHint(ResHeight, "Height of the forced resolution");

    XLabel2 = Create<vcl::TLabel>(this, StartingDS, "XLabel2");
    Place(XLabel2, 295, 90, 8, LabelHeight);
    XLabel2->SetCaption("x");

    ResDepth = Create<vcl::TComboBox>(this, StartingDS, "ResDepth");
    Place(ResDepth, 305, 86, 50, EditHeight);
    for (const char* Depth : {"", "16", "32"}) ResDepth->Items().Add(Depth);
    ResDepth->DropDownCount = 3;
    GiveHint(ResDepth, "Forces Dungeon Siege to run in a specific color depth, where xx can be 16 or 32.");

    Performance = Create<vcl::TGroupBox>(this, TabSheet5, "Performance");
    PlaceStretched(Performance, 4, 122, 4, 90);
    Performance->SetCaption("Performance");

    FPSLog = Create<vcl::TCheckBox>(this, Performance, "FPSLog");
    Place(FPSLog, 8, 18, 160, CheckHeight);
    FPSLog->SetCaption("FPS log");
    GiveHint(FPSLog,
             "Records frames-per-second information and outputs it to the Fps.log file in the DS folder.");

    NoAsynchronousCursor = Create<vcl::TCheckBox>(this, Performance, "NoAsynchronousCursor");
    Place(NoAsynchronousCursor, 184, 18, 170, CheckHeight);
    NoAsynchronousCursor->SetCaption("No asynchronous cursor");
    GiveHint(NoAsynchronousCursor,
             "Turns off the asynchronous cursor. This parameter increases the frame rate but slows mouse "
             "response time.");

    MaxFPS = Create<vcl::TCheckBox>(this, Performance, "MaxFPS");
    Place(MaxFPS, 8, 42, 72, CheckHeight);
    MaxFPS->SetCaption("Max. FPS:");
    GiveHint(MaxFPS, "Forces Dungeon Siege to run at a maximum framerate of xx.");

    MaxFPSValue = Create<vcl::TEdit>(this, Performance, "MaxFPSValue");
    Place(MaxFPSValue, 82, 40, 21, EditHeight);
    GiveHint(MaxFPSValue, "Forces Dungeon Siege to run at a maximum framerate of xx.", true);

    SimpleRenderingMode = Create<vcl::TCheckBox>(this, Performance, "SimpleRenderingMode");
    Place(SimpleRenderingMode, 184, 42, 170, CheckHeight);
    SimpleRenderingMode->SetCaption("Simple rendering mode");
    GiveHint(SimpleRenderingMode, "Forces simple rendering mode. This turns off multitexturing.");

    BLTMode = Create<vcl::TCheckBox>(this, Performance, "BLTMode");
    Place(BLTMode, 8, 64, 160, CheckHeight);
    BLTMode->SetCaption("Blt mode");
    GiveHint(BLTMode,
             "Forces blt mode instead of flip mode (to work around the nVidia blinking problem with earlier "
             "drivers).");

    VideoSyncronization = Create<vcl::TCheckBox>(this, Performance, "VideoSyncronization");
    Place(VideoSyncronization, 184, 64, 170, CheckHeight);
    VideoSyncronization->SetCaption("Video Syncronization");
    GiveHint(VideoSyncronization, "Video Syncronization on/off.");

    System = Create<vcl::TGroupBox>(this, TabSheet5, "System");
    PlaceStretched(System, 4, 216, 4, 66);
    System->SetCaption("System");

    NoSpaceCheck = Create<vcl::TCheckBox>(this, System, "NoSpaceCheck");
    Place(NoSpaceCheck, 8, 18, 112, CheckHeight);
    NoSpaceCheck->SetCaption("No space check");
    GiveHint(NoSpaceCheck, "Skips the free-disk-space and available-memory checks on startup.");

    NoAltTab = Create<vcl::TCheckBox>(this, System, "NoAltTab");
    Place(NoAltTab, 124, 18, 112, CheckHeight);
    NoAltTab->SetCaption("No [Alt]+[Tab]");
    GiveHint(NoAltTab, "Prevents task switching during gameplay.  NOTE: supported on Windows XP only.");

    NoTurtle = Create<vcl::TCheckBox>(this, System, "NoTurtle");
    Place(NoTurtle, 240, 18, 112, CheckHeight);
    NoTurtle->SetCaption("No turtle");
    GiveHint(NoTurtle, "Turns on auto-disconnect from a multiplayer session when a computer times out.");

    VerifyData = Create<vcl::TCheckBox>(this, System, "VerifyData");
    Place(VerifyData, 8, 40, 112, CheckHeight);
    VerifyData->SetCaption("Verify data");
    GiveHint(VerifyData,
             "Instructs Dungeon Siege to verify the integrity of its executable and resource data.");

    NoWinKeys = Create<vcl::TCheckBox>(this, System, "NoWinKeys");
    Place(NoWinKeys, 124, 40, 112, CheckHeight);
    NoWinKeys->SetCaption("No Windows keys");
    GiveHint(NoWinKeys, "Disables the Windows keys.  NOTE: supported on Windows 2000 and Windows XP only.");

    Label1 = Create<vcl::TLabel>(this, TabSheet5, "Label1");
    Place(Label1, 4, 288, 80, LabelHeight);
    Label1->SetCaption("Description:");
    Label1->SetFont(BoldFont());

    Hints = Create<vcl::TMemo>(this, TabSheet5, "Hints");
    Place(Hints, 4, 304, StretchedWidth(Hints, 4, 4), StretchedHeight(Hints, 304, 4), akAll);
    Hints->ReadOnly = true;
    Hints->WordWrap = true;
    Hints->BorderStyle = vcl::TBorderStyle::bsNone;
    Hints->SetColor(vcl::clBtnFace);

    // Page 5: shortcuts. The three groups stack at the top in this order.
    TabSheet6 = CreatePage("TabSheet6", "Shortcuts");

    LnkGroupBox1 = Create<vcl::TGroupBox>(this, TabSheet6, "LnkGroupBox1");
    Dock(LnkGroupBox1, TAlign::alTop, 0, 0, 372, 96);
    LnkGroupBox1->SetCaption(" Create shortcut(s) for ");

    LnkAll = Create<vcl::TRadioButton>(this, LnkGroupBox1, "LnkAll");
    PlaceStretched(LnkAll, 8, 18, 8, CheckHeight);
    LnkAll->SetCaption("Every configuration in the list.");
    LnkAll->SetChecked(true);

    LnkSelectedOnly = Create<vcl::TRadioButton>(this, LnkGroupBox1, "LnkSelectedOnly");
    PlaceStretched(LnkSelectedOnly, 8, 36, 8, CheckHeight);
    LnkSelectedOnly->SetCaption("Only the selected configuration.");

    LnkNone = Create<vcl::TRadioButton>(this, LnkGroupBox1, "LnkNone");
    PlaceStretched(LnkNone, 8, 54, 8, CheckHeight);
    LnkNone->SetCaption("No configuration shortcuts.");

    LnkForManager = Create<vcl::TCheckBox>(this, LnkGroupBox1, "LnkForManager");
    PlaceStretched(LnkForManager, 8, 72, 8, CheckHeight);
    LnkForManager->SetCaption("Create link(s) for the manager (this program).");
    LnkForManager->SetChecked(true);

    LnkGroupBox3 = Create<vcl::TGroupBox>(this, TabSheet6, "LnkGroupBox3");
    Dock(LnkGroupBox3, TAlign::alTop, 0, 96, 372, 112);
    LnkGroupBox3->SetCaption(" Create into folder(s) (folders will be created if they do not exixts) ");

    LnkIntoNoFolders = Create<vcl::TRadioButton>(this, LnkGroupBox3, "LnkIntoNoFolders");
    Place(LnkIntoNoFolders, 8, 18, 150, CheckHeight);
    LnkIntoNoFolders->SetCaption("No folders please.");

    LnkIntoFollowing = Create<vcl::TRadioButton>(this, LnkGroupBox3, "LnkIntoFollowing");
    Place(LnkIntoFollowing, 8, 40, 128, CheckHeight);
    LnkIntoFollowing->SetCaption("Into the following:");
    LnkIntoFollowing->SetChecked(true);

    LnkIntoFolders = Create<vcl::TEdit>(this, LnkGroupBox3, "LnkIntoFolders");
    PlaceStretched(LnkIntoFolders, 138, 38, 8, EditHeight);
    LnkIntoFolders->SetText("Games\\Dungeon Siege");

    LnkIntoDeleteOld = Create<vcl::TCheckBox>(this, LnkGroupBox3, "LnkIntoDeleteOld");
    PlaceStretched(LnkIntoDeleteOld, 8, 64, 8, CheckHeight);
    LnkIntoDeleteOld->SetCaption("Delete any old shortcuts from folder before creating new ones.");
    LnkIntoDeleteOld->SetChecked(true);

    LnkNamePrefixLabel = Create<vcl::TLabel>(this, LnkGroupBox3, "LnkNamePrefixLabel");
    Place(LnkNamePrefixLabel, 8, 88, 70, LabelHeight);
    LnkNamePrefixLabel->SetCaption("Name prefix:");

    LnkNamePrefix = Create<vcl::TEdit>(this, LnkGroupBox3, "LnkNamePrefix");
    PlaceStretched(LnkNamePrefix, 80, 84, 8, EditHeight);
    LnkNamePrefix->SetText("Dungeon Siege - ");

    LnkGroupBox2 = Create<vcl::TGroupBox>(this, TabSheet6, "LnkGroupBox2");
    Dock(LnkGroupBox2, TAlign::alTop, 0, 208, 372, 106);
    LnkGroupBox2->SetCaption(" Location ");

    LnkLocDsktop = Create<vcl::TRadioButton>(this, LnkGroupBox2, "LnkLocDsktop");
    Place(LnkLocDsktop, 8, 18, 174, CheckHeight);
    LnkLocDsktop->SetCaption("On the desktop (current user).");
    LnkLocDsktop->SetChecked(true);

    LnkLocStartMenu = Create<vcl::TRadioButton>(this, LnkGroupBox2, "LnkLocStartMenu");
    Place(LnkLocStartMenu, 182, 18, 186, CheckHeight);
    LnkLocStartMenu->SetCaption("In the Start Menu (current user).");

    LnkLocDsktopAll = Create<vcl::TRadioButton>(this, LnkGroupBox2, "LnkLocDsktopAll");
    Place(LnkLocDsktopAll, 8, 38, 174, CheckHeight);
    LnkLocDsktopAll->SetCaption("On the desktop (all users).");

    LnkLocStartMenuAll = Create<vcl::TRadioButton>(this, LnkGroupBox2, "LnkLocStartMenuAll");
    Place(LnkLocStartMenuAll, 182, 38, 186, CheckHeight);
    LnkLocStartMenuAll->SetCaption("In the Start Menu (all users).");

    LnkLocQuickLaunch = Create<vcl::TRadioButton>(this, LnkGroupBox2, "LnkLocQuickLaunch");
    Place(LnkLocQuickLaunch, 8, 58, 172, CheckHeight);
    LnkLocQuickLaunch->SetCaption("On the Quick Launch bar.");

    LnkLocHere = Create<vcl::TRadioButton>(this, LnkGroupBox2, "LnkLocHere");
    Place(LnkLocHere, 8, 80, 56, CheckHeight);
    LnkLocHere->SetCaption("Here:");

    LnkLocPath = Create<vcl::TEdit>(this, LnkGroupBox2, "LnkLocPath");
    PlaceStretched(LnkLocPath, 66, 78, 8, EditHeight);
    LnkLocPath->SetColor(clPathMissing);

    Panel3 = Create<vcl::TPanel>(this, TabSheet6, "Panel3");
    Panel3->BevelOuter = vcl::TPanel::TBevel::bvNone;
    Dock(Panel3, TAlign::alClient, 0, 314, 372, 178);

    CreateShortcuts = Create<vcl::TButton>(this, Panel3, "CreateShortcuts");
    Place(CreateShortcuts, 8, 8, 150, 28);
    CreateShortcuts->SetCaption("Create Shortcut(s)");
    CreateShortcuts->SetFont(BoldFont());

    // Page 6: set-up of the game and tool-kit homes.
    TabSheet7 = CreatePage("TabSheet7", "Setup");

    // A row of the two home groups: label, edit and its stored text. The program names leave
    // room for the Defaults button at the right.
    const auto CreateSetupRow = [this](vcl::TGroupBox* Group, int Row, vcl::TLabel*& Label,
                                       const char* LabelName, const char* Caption, vcl::TEdit*& Edit,
                                       const char* EditName, const char* Text) {
        const int Top = 18 + Row * 26;
        Label = Create<vcl::TLabel>(this, Group, LabelName);
        Place(Label, 8, Top + 4, 98, LabelHeight);
        Label->SetCaption(Caption);
        Edit = Create<vcl::TEdit>(this, Group, EditName);
        PlaceStretched(Edit, 108, Top, Row == 0 ? 8 : 76, EditHeight);
        Edit->SetText(Text);
    };
    const auto CreateDefaultsButton = [this](vcl::TGroupBox* Group, const char* Name) {
        auto* Button = Create<vcl::TButton>(this, Group, Name);
        Place(Button, StretchedWidth(Button, 0, 70), 69, 62, 23, akTopRight);
        Button->SetCaption("Defaults");
        return Button;
    };

    GroupBox1 = Create<vcl::TGroupBox>(this, TabSheet7, "GroupBox1");
    Dock(GroupBox1, TAlign::alTop, 0, 0, 372, 100);
    GroupBox1->SetCaption("Dungeon Siege && Legends of Aranna:");
    CreateSetupRow(GroupBox1, 0, DSPathLabel, "DSPathLabel", "Home Path:", DSPath, "DSPath",
                   "C:\\Program Files\\Dungeon Siege\\");
    CreateSetupRow(GroupBox1, 1, DSExeLabel, "DSExeLabel", "DungeonSiege.exe:", DSExe, "DSExe",
                   "DungeonSiege.exe");
    CreateSetupRow(GroupBox1, 2, DSLOAExeLabel, "DSLOAExeLabel", "DSLOA.exe:", DSLOAExe, "DSLOAExe",
                   "DSLOA.exe");
    DSHomeDefaults = CreateDefaultsButton(GroupBox1, "DSHomeDefaults");

    GroupBox2 = Create<vcl::TGroupBox>(this, TabSheet7, "GroupBox2");
    Dock(GroupBox2, TAlign::alTop, 0, 100, 372, 100);
    GroupBox2->SetCaption("DS Tool Kit (DSTK):");
    CreateSetupRow(GroupBox2, 0, ToolkitPathLabel, "ToolkitPathLabel", "Home Path:", ToolkitPath,
                   "ToolkitPath", "C:\\Program Files\\Dungeon Siege Tool Kit\\");
    CreateSetupRow(GroupBox2, 1, ToolkitDSExeLabel, "ToolkitDSExeLabel", "DSMod.exe:", ToolkitDSExe,
                   "ToolkitDSExe", "DSMod.exe");
    CreateSetupRow(GroupBox2, 2, ToolkitDSLOAExeLabel, "ToolkitDSLOAExeLabel",
                   "DSLOAMod.exe:", ToolkitDSLOAExe, "ToolkitDSLOAExe", "DSLOAMod.exe");
    ToolkitHomeDefaults = CreateDefaultsButton(GroupBox2, "ToolkitHomeDefaults");

    GroupBox3 = Create<vcl::TGroupBox>(this, TabSheet7, "GroupBox3");
    Dock(GroupBox3, TAlign::alTop, 0, 200, 372, 76);
    GroupBox3->SetCaption("Searching for Dungeon Siege and Tool Kit:");

    Search = Create<vcl::TButton>(this, GroupBox3, "Search");
    Place(Search, 8, 18, 110, 25);
    Search->SetCaption("Initiate Search");
    Search->SetFont(BoldFont());

    SearchPath = Create<vcl::TEdit>(this, GroupBox3, "SearchPath");
    PlaceStretched(SearchPath, 124, 20, 8, EditHeight);
    SearchPath->SetText("C:\\");

    SearchGauge2 = Create<vcl::TGauge>(this, GroupBox3, "SearchGauge2");
    PlaceStretched(SearchGauge2, 8, 50, 8, 16);
    SearchGauge2->ForeColor = vcl::clNavy;
    SearchGauge2->ShowText = false;
    SearchGauge2->SetProgress(0);

    BeforeStartingDS = Create<vcl::TGroupBox>(this, TabSheet7, "BeforeStartingDS");
    Dock(BeforeStartingDS, TAlign::alTop, 0, 276, 372, 62);
    BeforeStartingDS->SetCaption("Before Starting Dungeon Siege");

    AskAreYouSure = Create<vcl::TCheckBox>(this, BeforeStartingDS, "AskAreYouSure");
    PlaceStretched(AskAreYouSure, 8, 18, 8, CheckHeight);
    AskAreYouSure->SetCaption("Ask \"Are You Sure?\".");
    AskAreYouSure->SetChecked(true);

    DefaultFilesWarning = Create<vcl::TCheckBox>(this, BeforeStartingDS, "DefaultFilesWarning");
    PlaceStretched(DefaultFilesWarning, 8, 38, 8, CheckHeight);
    DefaultFilesWarning->SetCaption("Disable the \"default game files are not selected\" warning.");

    // The rest of the page; the OK button sits at its bottom edge.
    Panel7 = Create<vcl::TPanel>(this, TabSheet7, "Panel7");
    Panel7->BevelOuter = vcl::TPanel::TBevel::bvNone;
    Dock(Panel7, TAlign::alClient, 0, 338, 372, 154);

    OK = Create<vcl::TButton>(this, Panel7, "OK");
    Place(OK, 4, BottomAlignedTop(OK, 37, 4), StretchedWidth(OK, 4, 4), 37, akStretchBottom);
    OK->SetCaption("OK");
    OK->SetFont(BoldFont(18));

    PageControl1->SetActivePageIndex(0);

    // The configuration panel: the list above the start panel, and the hidden working controls.
    CfgListBox = Create<vcl::TListBox>(this, Panel1, "CfgListBox");
    Dock(CfgListBox, TAlign::alClient, 0, 0, 308, 456);
    CfgListBox->SetSorted(true);
    GiveHint(CfgListBox, "Left-click to select.", true);

    Panel2 = Create<vcl::TPanel>(this, Panel1, "Panel2");
    Panel2->BevelOuter = vcl::TPanel::TBevel::bvNone;
    Dock(Panel2, TAlign::alBottom, 0, 456, 308, 64);

    StartDS = Create<vcl::TButton>(this, Panel2, "StartDS");
    Place(StartDS, 64, 16, 236, 32, akStretch);
    StartDS->SetCaption("Dungeon Siege");
    StartDS->SetFont(BoldFont(10));

    Image1 = Create<vcl::TImage>(this, Panel2, "Image1");
    Place(Image1, 8, 8, 48, 48);
    Image1->Picture = "DungeonSiege";
    Image1->Stretch = true;

    Image2 = Create<vcl::TImage>(this, Panel2, "Image2");
    Place(Image2, 8, 8, 48, 48);
    Image2->Picture = "ToolKit";
    Image2->Stretch = true;
    Image2->SetVisible(false);

    CfgStringGrid = Create<vcl::TStringGrid>(this, Panel1, "CfgStringGrid");
    CfgStringGrid->SetVisible(false);
    CfgStringGrid->SetBounds(8, 8, 280, 120);
    CfgStringGrid->SetColCount(3);
    CfgStringGrid->SetRowCount(1);
    CfgStringGrid->FixedCols = 0;
    CfgStringGrid->FixedRows = 0;
    CfgStringGrid->RowSelect = true;

    Memo1 = Create<vcl::TMemo>(this, Panel1, "Memo1");
    Memo1->SetVisible(false);
    Dock(Memo1, TAlign::alBottom, 0, 376, 308, 80);
    Memo1->ReadOnly = true;
    Memo1->ScrollBars = vcl::TScrollStyle::ssBoth;
    vcl::TFont TraceFont;
    TraceFont.Name = "Lucida Console";
    Memo1->SetFont(TraceFont);
    Memo1->SetText("Memo1");

    ClipboardCollector = Create<vcl::TRichEdit>(this, Panel1, "ClipboardCollector");
    ClipboardCollector->SetVisible(false);
    Dock(ClipboardCollector, TAlign::alBottom, 0, 411, 308, 45);
    ClipboardCollector->WordWrap = false;
    ClipboardCollector->ScrollBars = vcl::TScrollStyle::ssBoth;
    ClipboardCollector->SetText("ClipboardCollector");

    // Main menu: no shortcut keys.
    MainMenu1 = new vcl::TMainMenu(this);
    MainMenu1->Name = "MainMenu1";
    SetMenu(MainMenu1);
    vcl::TMenuItem* const MenuBar = MainMenu1->Items();

    File1 = CreateItem(this, MenuBar, "File1", "&File");
    Openqvlcfgfile = CreateItem(this, File1, "Openqvlcfgfile", "&Open/Create qvlcfg-file");
    Openqvlcfgfile->OnClick = [this](vcl::TObject* S) { OpenqvlcfgfileClick(S); };
    Saveqvlcfgfileas1 = CreateItem(this, File1, "Saveqvlcfgfileas1", "&Save qvlcfg-file as");
    Saveqvlcfgfileas1->OnClick = [this](vcl::TObject* S) { Saveqvlcfgfileas1Click(S); };

    Edit1 = CreateItem(this, MenuBar, "Edit1", "&Edit");
    AddConfig = CreateItem(this, Edit1, "AddConfig", "&Add configuration");
    AddConfig->OnClick = [this](vcl::TObject* S) { AddClick(S); };
    DelConfig = CreateItem(this, Edit1, "DelConfig", "&Delete configuration");
    DelConfig->OnClick = [this](vcl::TObject* S) { Delete1Click(S); };
    RenConfig = CreateItem(this, Edit1, "RenConfig", "&Rename configuration");
    RenConfig->OnClick = [this](vcl::TObject* S) { RenameClick(S); };
    Clipboardactions2 = CreateItem(this, Edit1, "Clipboardactions2", "Clipboard &actions");
    CopyConfigToClipboard =
        CreateItem(this, Clipboardactions2, "CopyConfigToClipboard", "&Copy configuration to clipboard");
    CopyConfigToClipboard->OnClick = [this](vcl::TObject* S) { CopytoclipboardClick(S); };
    PasteConfigFromClipboard =
        CreateItem(this, Clipboardactions2, "PasteConfigFromClipboard", "Paste configuration from clipboard");
    PasteConfigFromClipboard->OnClick = [this](vcl::TObject* S) { PastefromclipboardClick(S); };

    Folders1 = CreateItem(this, MenuBar, "Folders1", "F&olders");
    Refresh = CreateItem(this, Folders1, "Refresh", "Refresh manager");
    Refresh->OnClick = [this](vcl::TObject* S) { RefreshClick(S); };
    OpenDSHomepath1 = CreateItem(this, Folders1, "OpenDSHomepath1", "Open C:\\Program Files\\Dungeon Siege");
    OpenDSHomepath1->OnClick = [this](vcl::TObject* S) { OpenDSHomepath1Click(S); };
    OpenResources1 =
        CreateItem(this, Folders1, "OpenResources1", "Open C:\\Program Files\\Dungeon Siege\\Resources");
    OpenResources1->OnClick = [this](vcl::TObject* S) { OpenResources1Click(S); };
    OpenMaps1 = CreateItem(this, Folders1, "OpenMaps1", "Open C:\\Program Files\\Dungeon Siege\\Maps");
    OpenMaps1->OnClick = [this](vcl::TObject* S) { OpenMaps1Click(S); };
    OpenDSLOA1 = CreateItem(this, Folders1, "OpenDSLOA1", "Open C:\\Program Files\\Dungeon Siege\\DSLOA");
    OpenDSLOA1->OnClick = [this](vcl::TObject* S) { OpenDSLOA1Click(S); };
    OpenQuorvelhomepath1 = CreateItem(this, Folders1, "OpenQuorvelhomepath1", "Open Quorvel homepath");
    OpenQuorvelhomepath1->OnClick = [this](vcl::TObject* S) { OpenQuorvelhomepath1Click(S); };

    Help1 = CreateItem(this, MenuBar, "Help1", "&Help");
    UserGuide1 = CreateItem(this, Help1, "UserGuide1", "User Guide");
    UserGuide1->OnClick = [this](vcl::TObject* S) { UserGuide1Click(S); };
    Homepage1 = CreateItem(this, Help1, "Homepage1", "Homepage");
    Homepage1->OnClick = [this](vcl::TObject* S) { Homepage1Click(S); };

    // Context menu of the configuration list; its keys act while the list has the focus.
    CfgListBoxPopupMenu = new vcl::TPopupMenu(this);
    CfgListBoxPopupMenu->Name = "CfgListBoxPopupMenu";
    CfgListBox->SetPopupMenu(CfgListBoxPopupMenu);
    vcl::TMenuItem* const PopupRoot = CfgListBoxPopupMenu->Items();

    Add = CreateItem(this, PopupRoot, "Add", "&Add");
    Add->ShortCut = vcl::VK_INSERT;
    Add->OnClick = [this](vcl::TObject* S) { AddClick(S); };
    Delete1 = CreateItem(this, PopupRoot, "Delete1", "&Delete");
    Delete1->ShortCut = vcl::VK_DELETE;
    Delete1->OnClick = [this](vcl::TObject* S) { Delete1Click(S); };
    Rename = CreateItem(this, PopupRoot, "Rename", "&Rename");
    Rename->ShortCut = vcl::VK_F2;
    Rename->OnClick = [this](vcl::TObject* S) { RenameClick(S); };
    Clipboardactions1 = CreateItem(this, PopupRoot, "Clipboardactions1", "Clipboard &actions");
    Copytoclipboard = CreateItem(this, Clipboardactions1, "Copytoclipboard", "&Copy to clipboard");
    Copytoclipboard->ShortCut = vcl::scCtrl | 'C';
    Copytoclipboard->OnClick = [this](vcl::TObject* S) { CopytoclipboardClick(S); };
    Pastefromclipboard = CreateItem(this, Clipboardactions1, "Pastefromclipboard", "&Paste from clipboard");
    Pastefromclipboard->ShortCut = vcl::scCtrl | 'V';
    Pastefromclipboard->OnClick = [this](vcl::TObject* S) { PastefromclipboardClick(S); };

    // Timers: off until a rebuild arms one for the unattended start.
    AutoStartTimer = new vcl::TTimer(this);
    AutoStartTimer->Name = "AutoStartTimer";
    AutoStartTimer->SetEnabled(false);
    AutoStartTimer->SetInterval(100);
    AutoStartError = new vcl::TTimer(this);
    AutoStartError->Name = "AutoStartError";
    AutoStartError->SetEnabled(false);
    AutoStartError->SetInterval(250);

    OpenDialog1 = new vcl::TOpenDialog(this);
    OpenDialog1->Name = "OpenDialog1";
    OpenDialog1->Filter = "Quorvel config file|*.qvlcfg";
    OpenDialog1->DefaultExt = "qvlcfg";
    SaveDialog1 = new vcl::TSaveDialog(this);
    SaveDialog1->Name = "SaveDialog1";
    SaveDialog1->Filter = "Quorvel config file|*.qvlcfg";

    // Event bindings of the controls.
    const auto Notify = [this](void (TForm1::*Handler)(vcl::TObject*)) {
        return [this, Handler](vcl::TObject* Sender) { (this->*Handler)(Sender); };
    };
    const auto KeyPress = [this](void (TForm1::*Handler)(vcl::TObject*, char&)) {
        return [this, Handler](vcl::TObject* Sender, char& Key) { (this->*Handler)(Sender, Key); };
    };
    const auto MouseMove = [this](void (TForm1::*Handler)(vcl::TObject*, vcl::TShiftState, int, int)) {
        return [this, Handler](vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
            (this->*Handler)(Sender, Shift, X, Y);
        };
    };

    Memo1->OnDblClick = Notify(&TForm1::Memo1DblClick);
    OnCreate = Notify(&TForm1::FormCreate);

    PageControl1->OnChange = Notify(&TForm1::PageControl1Change);
    for (vcl::TEdit* SetupEdit : {DSPath, DSExe, DSLOAExe, ToolkitPath, ToolkitDSExe, ToolkitDSLOAExe})
        SetupEdit->OnChange = Notify(&TForm1::DSPathChange);
    DSHomeDefaults->OnClick = Notify(&TForm1::DSHomeDefaultsClick);
    ToolkitHomeDefaults->OnClick = Notify(&TForm1::ToolkitHomeDefaultsClick);
    OK->OnClick = Notify(&TForm1::OKClick);

    OnDestroy = Notify(&TForm1::FormDestroy);

    CfgListBox->OnClick = Notify(&TForm1::CfgListBoxClick);
    CfgListBox->OnKeyPress = KeyPress(&TForm1::CfgListBoxKeyPress);

    Packages->OnClick = Notify(&TForm1::PackagesClick);
    Packages->OnExit = Notify(&TForm1::PackagesExit);
    Packages->OnKeyPress = KeyPress(&TForm1::PackagesKeyPress);
    IgnoreResources->OnClick = Notify(&TForm1::IgnoreResourcesClick);
    IgnoreMaps->OnClick = Notify(&TForm1::IgnoreMapsClick);

    Packages->OnDblClick = Notify(&TForm1::PackagesDblClick);
    ResAll->OnClick = Notify(&TForm1::ResAllClick);
    ResClear->OnClick = Notify(&TForm1::ResClearClick);
    ResToggle->OnClick = Notify(&TForm1::ResToggleClick);
    ResAdd->OnClick = Notify(&TForm1::ResAddClick);
    MapsAll->OnClick = Notify(&TForm1::MapsAllClick);
    MapsClear->OnClick = Notify(&TForm1::MapsClearClick);
    MapsToggle->OnClick = Notify(&TForm1::MapsToggleClick);
    MapsAdd->OnClick = Notify(&TForm1::MapsAddClick);
    DSLOAAll->OnClick = Notify(&TForm1::DSLOAAllClick);
    DSLOAClear->OnClick = Notify(&TForm1::DSLOAClearClick);
    DSLOAToggle->OnClick = Notify(&TForm1::DSLOAToggleClick);
    DSLOAAdd->OnClick = Notify(&TForm1::DSLOAAddClick);
    ResAddComboBox->OnChange = Notify(&TForm1::ResAddComboBoxChange);
    MapsAddComboBox->OnChange = Notify(&TForm1::MapsAddComboBoxChange);
    DSLOAAddComboBox->OnChange = Notify(&TForm1::DSLOAAddComboBoxChange);

    StartDS->OnClick = Notify(&TForm1::StartDSClick);
    Image1->OnDblClick = Notify(&TForm1::Image1DblClick);
    Image2->OnDblClick = Notify(&TForm1::Image1DblClick);
    AutoStartTimer->OnTimer = Notify(&TForm1::AutoStartTimerTimer);
    AutoStartError->OnTimer = Notify(&TForm1::AutoStartErrorTimer);

    NoIntro->OnMouseMove = MouseMove(&TForm1::NoIntroMouseMove);
    ZoneMatch->OnMouseMove = MouseMove(&TForm1::ZoneMatchMouseMove);
    ForceResolution->OnMouseMove = MouseMove(&TForm1::ForceResolutionMouseMove);
    NoSound->OnMouseMove = MouseMove(&TForm1::NoSoundMouseMove);
    Windowed->OnMouseMove = MouseMove(&TForm1::WindowedMouseMove);
    FPSLog->OnMouseMove = MouseMove(&TForm1::FPSLogMouseMove);
    MaxFPS->OnMouseMove = MouseMove(&TForm1::MaxFPSMouseMove);
    NoAsynchronousCursor->OnMouseMove = MouseMove(&TForm1::NoAsynchronousCursorMouseMove);
    SimpleRenderingMode->OnMouseMove = MouseMove(&TForm1::SimpleRenderingModeMouseMove);
    BLTMode->OnMouseMove = MouseMove(&TForm1::BLTModeMouseMove);
    NoSpaceCheck->OnMouseMove = MouseMove(&TForm1::NoSpaceCheckMouseMove);
    VerifyData->OnMouseMove = MouseMove(&TForm1::VerifyDataMouseMove);
    NoAltTab->OnMouseMove = MouseMove(&TForm1::NoAltTabMouseMove);
    NoWinKeys->OnMouseMove = MouseMove(&TForm1::NoWinKeysMouseMove);
    NoTurtle->OnMouseMove = MouseMove(&TForm1::NoTurtleMouseMove);
    UseToolkit->OnMouseMove = MouseMove(&TForm1::UseToolkitMouseMove);
    VideoSyncronization->OnMouseMove = MouseMove(&TForm1::VideoSyncronizationMouseMove);
    ResWidth->OnMouseMove = MouseMove(&TForm1::ResWidthMouseMove);
    ResHeight->OnMouseMove = MouseMove(&TForm1::ResHeightMouseMove);
    ResDepth->OnSelect = Notify(&TForm1::ResDepthSelect);
    ResComboBox->OnChange = Notify(&TForm1::ResComboBoxChange);
    NoIntro->OnClick = Notify(&TForm1::NoIntroClick);
    NoIntro->OnKeyPress = KeyPress(&TForm1::NoIntroKeyPress);
    ZoneMatch->OnClick = Notify(&TForm1::ZoneMatchClick);
    ZoneMatch->OnKeyPress = KeyPress(&TForm1::ZoneMatchKeyPress);
    ResWidth->OnExit = Notify(&TForm1::ResWidthExit);
    ResHeight->OnChange = Notify(&TForm1::ResHeightChange);

    CreateShortcuts->OnClick = Notify(&TForm1::CreateShortcutsClick);
    LnkIntoNoFolders->OnClick = Notify(&TForm1::LnkIntoNoFoldersClick);
    LnkIntoFollowing->OnClick = Notify(&TForm1::LnkIntoFollowingClick);
    LnkLocPath->OnChange = Notify(&TForm1::LnkLocPathChange);

    Search->OnClick = Notify(&TForm1::SearchClick);

    LaunchLOA->OnClick = Notify(&TForm1::LaunchLOAClick);
    UseToolkit->OnClick = Notify(&TForm1::UseToolkitClick);
}
