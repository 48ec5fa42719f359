// The stored window description: names, captions, defaults, hints, menus, timers, dialogs and
// the layout at the window's minimum size.
#include <algorithm>
#include <set>

#include "AppFixture.h"

#include "app/QuorvelUnit1.h"

namespace {

using vcl::TControl;
using vcl::TWinControl;

// A window as its description leaves it, laid out as the application does, before FormCreate
// changes anything.
class StoredDescription : public AppFixture {
protected:
    // Builds the window by hand instead of starting the application, so that the description is
    // all that has shaped it.
    void SetUp() override {
        AppFixture::SetUp();
        // The application has to exist first, as it becomes the owner of the window.
        App = std::make_unique<vcl::TApplication>(Host);
        Form1 = new TForm1(App.get());
        // Holds alignment back while the description is read. Otherwise controls would be laid out
        // against parents and neighbours that are not complete yet; EnableAlign then does it once
        // for all of them.
        Form1->DisableAlign();
        Form1->ReadDescription();
        Form1->EnableAlign();
        F = Form1;
    }
    // The same window as the global Form1, under a shorter name.
    TForm1* F = nullptr;
};

// The window's members and the components read from the description are tied together by name.
// This test checks the tie from both sides, so a control that is renamed, added or dropped on one
// side only is caught.
TEST_F(StoredDescription, EveryMemberIsTheComponentOfItsName) {
    // One row for each member. A new control in the description needs a row here, or the count at
    // the end fails.
    const std::vector<std::pair<const char*, vcl::TComponent*>> Members = {
        {"Panel1", F->Panel1},
        {"CfgListBox", F->CfgListBox},
        {"Panel2", F->Panel2},
        {"StartDS", F->StartDS},
        {"Image1", F->Image1},
        {"Image2", F->Image2},
        {"CfgStringGrid", F->CfgStringGrid},
        {"Memo1", F->Memo1},
        {"ClipboardCollector", F->ClipboardCollector},
        {"Splitter1", F->Splitter1},
        {"ListBox1", F->ListBox1},
        {"PageControl1", F->PageControl1},
        {"TabSheet1", F->TabSheet1},
        {"Packages2", F->Packages2},
        {"Packages", F->Packages},
        {"IgnoreResources", F->IgnoreResources},
        {"IgnoreMaps", F->IgnoreMaps},
        {"Paths", F->Paths},
        {"ResPaths", F->ResPaths},
        {"MapPaths", F->MapPaths},
        {"ModPaths", F->ModPaths},
        {"DsdllPath", F->DsdllPath},
        {"UserPath", F->UserPath},
        {"KeysPath", F->KeysPath},
        {"SavePath", F->SavePath},
        {"ShotsPath", F->ShotsPath},
        {"ResPathsLabel", F->ResPathsLabel},
        {"MapPathsLabel", F->MapPathsLabel},
        {"ModPathsLabel", F->ModPathsLabel},
        {"DsdllPathLabel", F->DsdllPathLabel},
        {"UserPathLabel", F->UserPathLabel},
        {"KeysPathLabel", F->KeysPathLabel},
        {"SavePathLabel", F->SavePathLabel},
        {"ShotsPathLabel", F->ShotsPathLabel},
        {"AntiAliasScreenShots", F->AntiAliasScreenShots},
        {"TabSheet2", F->TabSheet2},
        {"Resources", F->Resources},
        {"ResourcesPanel", F->ResourcesPanel},
        {"ResAll", F->ResAll},
        {"ResClear", F->ResClear},
        {"ResToggle", F->ResToggle},
        {"ResAdd", F->ResAdd},
        {"ResAddComboBox", F->ResAddComboBox},
        {"TabSheet3", F->TabSheet3},
        {"Maps", F->Maps},
        {"MapsPanel", F->MapsPanel},
        {"MapsAll", F->MapsAll},
        {"MapsClear", F->MapsClear},
        {"MapsToggle", F->MapsToggle},
        {"MapsAdd", F->MapsAdd},
        {"MapsAddComboBox", F->MapsAddComboBox},
        {"TabSheet4", F->TabSheet4},
        {"DSLOAPanel1", F->DSLOAPanel1},
        {"LaunchLOA", F->LaunchLOA},
        {"DSLOA", F->DSLOA},
        {"DSLOAPanel2", F->DSLOAPanel2},
        {"DSLOAAll", F->DSLOAAll},
        {"DSLOAClear", F->DSLOAClear},
        {"DSLOAToggle", F->DSLOAToggle},
        {"DSLOAAdd", F->DSLOAAdd},
        {"DSLOAAddComboBox", F->DSLOAAddComboBox},
        {"TabSheet5", F->TabSheet5},
        {"StartingDS", F->StartingDS},
        {"UseToolkit", F->UseToolkit},
        {"NoIntro", F->NoIntro},
        {"NoSound", F->NoSound},
        {"ZoneMatch", F->ZoneMatch},
        {"Windowed", F->Windowed},
        {"ForceResolution", F->ForceResolution},
        {"ResComboBox", F->ResComboBox},
        {"XLabel1", F->XLabel1},
        {"ResPanel", F->ResPanel},
        {"ResWidth", F->ResWidth},
        {"ResHeight", F->ResHeight},
        {"XLabel2", F->XLabel2},
        {"ResDepth", F->ResDepth},
        {"Performance", F->Performance},
        {"FPSLog", F->FPSLog},
        {"NoAsynchronousCursor", F->NoAsynchronousCursor},
        {"MaxFPS", F->MaxFPS},
        {"MaxFPSValue", F->MaxFPSValue},
        {"SimpleRenderingMode", F->SimpleRenderingMode},
        {"BLTMode", F->BLTMode},
        {"VideoSyncronization", F->VideoSyncronization},
        {"System", F->System},
        {"NoSpaceCheck", F->NoSpaceCheck},
        {"NoAltTab", F->NoAltTab},
        {"NoTurtle", F->NoTurtle},
        {"VerifyData", F->VerifyData},
        {"NoWinKeys", F->NoWinKeys},
        {"Label1", F->Label1},
        {"Hints", F->Hints},
        {"TabSheet6", F->TabSheet6},
        {"LnkGroupBox1", F->LnkGroupBox1},
        {"LnkAll", F->LnkAll},
        {"LnkSelectedOnly", F->LnkSelectedOnly},
        {"LnkNone", F->LnkNone},
        {"LnkForManager", F->LnkForManager},
        {"LnkGroupBox3", F->LnkGroupBox3},
        {"LnkIntoNoFolders", F->LnkIntoNoFolders},
        {"LnkIntoFollowing", F->LnkIntoFollowing},
        {"LnkIntoFolders", F->LnkIntoFolders},
        {"LnkIntoDeleteOld", F->LnkIntoDeleteOld},
        {"LnkNamePrefixLabel", F->LnkNamePrefixLabel},
        {"LnkNamePrefix", F->LnkNamePrefix},
        {"LnkGroupBox2", F->LnkGroupBox2},
        {"LnkLocDsktop", F->LnkLocDsktop},
        {"LnkLocStartMenu", F->LnkLocStartMenu},
        {"LnkLocDsktopAll", F->LnkLocDsktopAll},
        {"LnkLocStartMenuAll", F->LnkLocStartMenuAll},
        {"LnkLocQuickLaunch", F->LnkLocQuickLaunch},
        {"LnkLocHere", F->LnkLocHere},
        {"LnkLocPath", F->LnkLocPath},
        {"Panel3", F->Panel3},
        {"CreateShortcuts", F->CreateShortcuts},
        {"TabSheet7", F->TabSheet7},
        {"GroupBox1", F->GroupBox1},
        {"DSPathLabel", F->DSPathLabel},
        {"DSPath", F->DSPath},
        {"DSExeLabel", F->DSExeLabel},
        {"DSExe", F->DSExe},
        {"DSLOAExeLabel", F->DSLOAExeLabel},
        {"DSLOAExe", F->DSLOAExe},
        {"DSHomeDefaults", F->DSHomeDefaults},
        {"GroupBox2", F->GroupBox2},
        {"ToolkitPathLabel", F->ToolkitPathLabel},
        {"ToolkitPath", F->ToolkitPath},
        {"ToolkitDSExeLabel", F->ToolkitDSExeLabel},
        {"ToolkitDSExe", F->ToolkitDSExe},
        {"ToolkitDSLOAExeLabel", F->ToolkitDSLOAExeLabel},
        {"ToolkitDSLOAExe", F->ToolkitDSLOAExe},
        {"ToolkitHomeDefaults", F->ToolkitHomeDefaults},
        {"GroupBox3", F->GroupBox3},
        {"Search", F->Search},
        {"SearchPath", F->SearchPath},
        {"SearchGauge2", F->SearchGauge2},
        {"BeforeStartingDS", F->BeforeStartingDS},
        {"AskAreYouSure", F->AskAreYouSure},
        {"DefaultFilesWarning", F->DefaultFilesWarning},
        {"Panel7", F->Panel7},
        {"OK", F->OK},
        {"MainMenu1", F->MainMenu1},
        {"File1", F->File1},
        {"Openqvlcfgfile", F->Openqvlcfgfile},
        {"Saveqvlcfgfileas1", F->Saveqvlcfgfileas1},
        {"Edit1", F->Edit1},
        {"AddConfig", F->AddConfig},
        {"DelConfig", F->DelConfig},
        {"RenConfig", F->RenConfig},
        {"Clipboardactions2", F->Clipboardactions2},
        {"CopyConfigToClipboard", F->CopyConfigToClipboard},
        {"PasteConfigFromClipboard", F->PasteConfigFromClipboard},
        {"Folders1", F->Folders1},
        {"Refresh", F->Refresh},
        {"OpenDSHomepath1", F->OpenDSHomepath1},
        {"OpenResources1", F->OpenResources1},
        {"OpenMaps1", F->OpenMaps1},
        {"OpenDSLOA1", F->OpenDSLOA1},
        {"OpenQuorvelhomepath1", F->OpenQuorvelhomepath1},
        {"Help1", F->Help1},
        {"UserGuide1", F->UserGuide1},
        {"Homepage1", F->Homepage1},
        {"CfgListBoxPopupMenu", F->CfgListBoxPopupMenu},
        {"Add", F->Add},
        {"Delete1", F->Delete1},
        {"Rename", F->Rename},
        {"Clipboardactions1", F->Clipboardactions1},
        {"Copytoclipboard", F->Copytoclipboard},
        {"Pastefromclipboard", F->Pastefromclipboard},
        {"AutoStartTimer", F->AutoStartTimer},
        {"AutoStartError", F->AutoStartError},
        {"OpenDialog1", F->OpenDialog1},
        {"SaveDialog1", F->SaveDialog1},
    };
    for (const auto& [Name, Member] : Members) {
        // Stops the test at a member that was not filled, since the next line reads through the
        // pointer.
        ASSERT_NE(Member, nullptr) << Name;
        EXPECT_EQ(Member->Name, Name);
        // Finding the name must give the very object the member points to, not just another one
        // with the same name.
        EXPECT_EQ(F->FindComponent(Name), Member) << Name;
    }
    // Nothing else is owned by the window, and no name is used twice.
    std::set<std::string> Names;
    for (const vcl::TComponent* C : F->Components()) {
        EXPECT_FALSE(C->Name.empty());
        // insert reports false in second when the name is in the set already.
        EXPECT_TRUE(Names.insert(C->Name).second) << C->Name;
    }
    // Each row's component was found among the owned ones, so equal counts mean that the window
    // owns nothing beyond the table.
    EXPECT_EQ(Names.size(), Members.size());
}

// Covers the frame and the three parts that share the window's width: Panel1 on the left, the
// splitter, and the page control on the right.
TEST_F(StoredDescription, WindowFrameAndTopLevelLayout) {
    EXPECT_EQ(F->Name, "Form1");
    EXPECT_EQ(F->Caption(), "Quorvel v1.9 (Jan-2018) for Dungeon Siege");
    EXPECT_EQ(F->Width(), 700);
    EXPECT_EQ(F->Height(), 520);
    // The minimum equals the stored size, so the window opens as small as it can get.
    EXPECT_EQ(F->Constraints.MinWidth, 700);
    EXPECT_EQ(F->Constraints.MinHeight, 520);
    EXPECT_EQ(F->Menu(), F->MainMenu1);

    // Right-aligned with a width of its own; Panel1 takes what this and the splitter leave, so a
    // wider page control means a narrower list.
    EXPECT_EQ(F->PageControl1->Align(), vcl::TAlign::alRight);
    EXPECT_EQ(F->PageControl1->Width(), 380);
    EXPECT_EQ(F->PageControl1->Constraints.MinWidth, 353);
    EXPECT_EQ(F->PageControl1->Constraints.MinHeight, 426);
    EXPECT_EQ(F->PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(F->Splitter1->Align(), vcl::TAlign::alRight);
    EXPECT_EQ(F->Splitter1->Width(), 4);
    // The splitter has to touch the page control on its left, since it resizes the control it lies
    // against. The 4 is its width.
    EXPECT_EQ(F->Splitter1->Left() + 4, F->PageControl1->Left());
    EXPECT_EQ(F->Panel1->Align(), vcl::TAlign::alClient);
    // No gap and no overlap between the panel and the splitter, whatever width the frame leaves.
    EXPECT_EQ(F->Panel1->Left() + F->Panel1->Width(), F->Splitter1->Left());
    EXPECT_EQ(F->Panel1->BevelOuter, vcl::TPanel::TBevel::bvNone);

    EXPECT_EQ(F->CfgListBox->Parent(), F->Panel1);
    EXPECT_EQ(F->CfgListBox->Align(), vcl::TAlign::alClient);
    // The list sorts its items by itself, so an item's index does not tell when it was added.
    EXPECT_TRUE(F->CfgListBox->Sorted());
    EXPECT_EQ(F->CfgListBox->PopupMenu(), F->CfgListBoxPopupMenu);
    EXPECT_EQ(F->Panel2->Align(), vcl::TAlign::alBottom);
    EXPECT_EQ(F->Panel2->Height(), 64);
    // The list ends exactly where the panel below it begins.
    EXPECT_EQ(F->CfgListBox->Top() + F->CfgListBox->Height(), F->Panel2->Top());
    EXPECT_EQ(F->StartDS->Caption(), "Dungeon Siege");
    EXPECT_EQ(F->StartDS->Left(), 64);
    // The button starts at 64 and ends 8 pixels before the panel's right edge, which makes the 72.
    EXPECT_EQ(F->StartDS->Width(), F->Panel2->Width() - 72);
    EXPECT_EQ(F->StartDS->Height(), 32);
    EXPECT_TRUE(F->StartDS->Font().Bold);
    EXPECT_EQ(F->StartDS->Font().Size, 10);
    EXPECT_TRUE((F->StartDS->Anchors() == vcl::TAnchors{true, true, true, false}));
    // Both pictures lie on the same square, so no more than one of them may show at a time. The
    // square ends at 8 + 48 = 56, which leaves 8 pixels to the button at 64.
    for (vcl::TImage* Image : {F->Image1, F->Image2}) {
        EXPECT_EQ(Image->Parent(), F->Panel2);
        EXPECT_EQ(Image->BoundsRect(), (vcl::TRect{8, 8, 48, 48}));
        EXPECT_TRUE(Image->Stretch);
        EXPECT_FALSE(Image->Picture.empty());
    }
    // Two different pictures, or swapping their visibility would change nothing on screen.
    EXPECT_NE(F->Image1->Picture, F->Image2->Picture);
    EXPECT_TRUE(F->Image1->Visible());
    EXPECT_FALSE(F->Image2->Visible());

    // With the panel at its stored width the start button has its stored width.
    F->PageControl1->SetWidth(380 + F->Panel1->Width() - 308);
    // The page control was widened by what the panel had too much. If the panel were 316 wide, the
    // page control would go from 380 to 388 and the panel to 308. The button then has 308 - 72 =
    // 236.
    EXPECT_EQ(F->Panel1->Width(), 308);
    EXPECT_EQ(F->StartDS->Width(), 236);

    // The window can grow but never shrink below its minimum.
    F->SetBounds(0, 0, 600, 400);
    // The request for 600 by 400 is raised to the minimum in both directions.
    EXPECT_EQ(F->Width(), 700);
    EXPECT_EQ(F->Height(), 520);
    F->SetBounds(0, 0, 900, 700);
    EXPECT_EQ(F->Width(), 900);
    EXPECT_EQ(F->Height(), 700);
}

// These controls hold working data or traces and are not meant to be seen at first, but their
// settings still shape the data kept in them.
TEST_F(StoredDescription, WorkingControlsAreHiddenWithTheirSettings) {
    for (TControl* C :
         std::initializer_list<TControl*>{F->ListBox1, F->CfgStringGrid, F->Memo1, F->ClipboardCollector})
        EXPECT_FALSE(C->Visible()) << C->Name;
    // Unlike CfgListBox this list keeps the order in which items are added, so the two must not be
    // given the same setting.
    EXPECT_FALSE(F->ListBox1->Sorted());
    // With no fixed rows or columns, row 0 and column 0 are ordinary cells that can hold data.
    EXPECT_EQ(F->CfgStringGrid->ColCount(), 3);
    EXPECT_EQ(F->CfgStringGrid->RowCount(), 1);
    EXPECT_EQ(F->CfgStringGrid->FixedCols, 0);
    EXPECT_EQ(F->CfgStringGrid->FixedRows, 0);
    EXPECT_TRUE(F->CfgStringGrid->RowSelect);
    EXPECT_EQ(F->Memo1->Align(), vcl::TAlign::alBottom);
    EXPECT_EQ(F->Memo1->Height(), 80);
    EXPECT_TRUE(F->Memo1->ReadOnly);
    EXPECT_EQ(F->Memo1->ScrollBars, vcl::TScrollStyle::ssBoth);
    EXPECT_EQ(F->Memo1->Font().Name, "Lucida Console");
    EXPECT_EQ(F->Memo1->Font().Size, 8);
    EXPECT_FALSE(F->Memo1->Text().empty());  // a placeholder until start-up clears it
    EXPECT_EQ(F->ClipboardCollector->Height(), 45);
    // Without word wrap a long line stays one line instead of being broken at the edge of the
    // control.
    EXPECT_FALSE(F->ClipboardCollector->WordWrap);
    EXPECT_EQ(F->ClipboardCollector->ScrollBars, vcl::TScrollStyle::ssBoth);
    // The description stores some text here as well.
    EXPECT_FALSE(F->ClipboardCollector->Text().empty());
}

TEST_F(StoredDescription, PagesInOrderWithTheirControls) {
    // The order counts: the loop compares by index, and code that selects a page by number depends
    // on it.
    const std::vector<std::pair<vcl::TTabSheet*, const char*>> Pages = {
        {F->TabSheet1, "Packages"}, {F->TabSheet2, "Resources"}, {F->TabSheet3, "Maps"},
        {F->TabSheet4, "DSLOA"},    {F->TabSheet5, "Options"},   {F->TabSheet6, "Shortcuts"},
        {F->TabSheet7, "Setup"}};
    // Stops here on a wrong count, because the loop asks for seven pages by index.
    ASSERT_EQ(F->PageControl1->PageCount(), 7);
    for (int I = 0; I < 7; ++I) {
        EXPECT_EQ(F->PageControl1->Pages(I), Pages[I].first);
        EXPECT_EQ(Pages[I].first->Caption(), Pages[I].second);
    }
    // Each control sits on its page (directly or inside a group or panel of it).
    const auto PageOf = [](TControl* C) {
        while (C && !dynamic_cast<vcl::TTabSheet*>(C)) C = C->Parent();
        // The loop ends at a tab sheet or at null, so the cast holds in both cases. A control
        // outside the pages gives null and fails the comparison.
        return static_cast<vcl::TTabSheet*>(C);
    };
    // A choice of controls from each page, with some that lie deeper: ResWidth sits in ResPanel,
    // so more than one step leads up to TabSheet5.
    const std::vector<std::pair<vcl::TTabSheet*, std::vector<TControl*>>> Contents = {
        {F->TabSheet1,
         {F->Packages, F->IgnoreResources, F->IgnoreMaps, F->ResPaths, F->ShotsPath,
          F->AntiAliasScreenShots}},
        {F->TabSheet2, {F->Resources, F->ResAll, F->ResAddComboBox}},
        {F->TabSheet3, {F->Maps, F->MapsToggle, F->MapsAddComboBox}},
        {F->TabSheet4, {F->LaunchLOA, F->DSLOA, F->DSLOAAdd, F->DSLOAAddComboBox}},
        {F->TabSheet5, {F->UseToolkit, F->ResWidth, F->ResDepth, F->MaxFPSValue, F->NoWinKeys, F->Hints}},
        {F->TabSheet6, {F->LnkAll, F->LnkIntoFolders, F->LnkLocPath, F->CreateShortcuts}},
        {F->TabSheet7, {F->DSPath, F->ToolkitDSLOAExe, F->Search, F->SearchGauge2, F->AskAreYouSure, F->OK}},
    };
    for (const auto& [Page, Controls] : Contents)
        for (TControl* C : Controls) EXPECT_EQ(PageOf(C), Page) << C->Name;
    // Paths keeps its height at the bottom of the first page and Packages2 fills the rest, so
    // extra height goes to the package list.
    EXPECT_EQ(F->Paths->Align(), vcl::TAlign::alBottom);
    EXPECT_EQ(F->Packages2->Align(), vcl::TAlign::alClient);
    EXPECT_EQ(F->DSLOAPanel1->Align(), vcl::TAlign::alTop);
    // The three button rows under the file lists are meant to look alike, so one loop holds them
    // to the same settings.
    for (vcl::TPanel* Row : {F->ResourcesPanel, F->MapsPanel, F->DSLOAPanel2}) {
        EXPECT_EQ(Row->Align(), vcl::TAlign::alBottom);
        EXPECT_EQ(Row->Height(), 25);
        EXPECT_EQ(Row->BevelOuter, vcl::TPanel::TBevel::bvNone);
    }
    // The Shortcuts page stacks its groups in this order; the panel takes the rest.
    EXPECT_LT(F->LnkGroupBox1->Top(), F->LnkGroupBox3->Top());
    EXPECT_LT(F->LnkGroupBox3->Top(), F->LnkGroupBox2->Top());
    EXPECT_EQ(F->Panel3->Align(), vcl::TAlign::alClient);
}

TEST_F(StoredDescription, CaptionsAsStored) {
    // Captions are compared character by character, with their spelling and the spaces at their
    // ends, so a changed caption needs the same change here. In a caption a single & marks the
    // access key of the next letter; the doubled one in GroupBox1 shows as one &.
    const std::vector<std::pair<TControl*, const char*>> Captions = {
        {F->Packages2, "Packages"},
        {F->Paths, "Paths"},
        {F->IgnoreResources, "Ignore other resources"},
        {F->IgnoreMaps, "Ignore other maps"},
        {F->ResPathsLabel, "res_paths:"},
        {F->MapPathsLabel, "map_paths:"},
        {F->ModPathsLabel, "mod_paths:"},
        {F->DsdllPathLabel, "dsdll_path:"},
        {F->UserPathLabel, "user_path:"},
        {F->KeysPathLabel, "keys_path:"},
        {F->SavePathLabel, "save_path:"},
        {F->ShotsPathLabel, "shots_path:"},
        {F->AntiAliasScreenShots, "Anti-alias screen-shots"},
        {F->ResAll, "All"},
        {F->ResClear, "Clear"},
        {F->ResToggle, "Toggle"},
        {F->ResAdd, "Add:"},
        {F->MapsAll, "All"},
        {F->DSLOAAdd, "Add:"},
        {F->LaunchLOA, "Enable \"Legends of Aranna\" extendsion."},
        {F->StartingDS, "When starting Dungeon Siege"},
        {F->UseToolkit, "Use Toolkit (DSMod / DSLOAMod)"},
        {F->NoIntro, "Skip intro"},
        {F->NoSound, "Disable sound"},
        {F->ZoneMatch, "Skip intro and go to ZoneMatch"},
        {F->Windowed, "Windowed"},
        {F->ForceResolution, "Force resolution:"},
        {F->ResPanel, "x"},
        {F->XLabel1, "x"},
        {F->XLabel2, "x"},
        {F->Performance, "Performance"},
        {F->FPSLog, "FPS log"},
        {F->MaxFPS, "Max. FPS:"},
        {F->NoAsynchronousCursor, "No asynchronous cursor"},
        {F->SimpleRenderingMode, "Simple rendering mode"},
        {F->BLTMode, "Blt mode"},
        {F->VideoSyncronization, "Video Syncronization"},
        {F->System, "System"},
        {F->NoSpaceCheck, "No space check"},
        {F->NoAltTab, "No [Alt]+[Tab]"},
        {F->NoTurtle, "No turtle"},
        {F->VerifyData, "Verify data"},
        {F->NoWinKeys, "No Windows keys"},
        {F->Label1, "Description:"},
        {F->LnkGroupBox1, " Create shortcut(s) for "},
        {F->LnkAll, "Every configuration in the list."},
        {F->LnkSelectedOnly, "Only the selected configuration."},
        {F->LnkNone, "No configuration shortcuts."},
        {F->LnkForManager, "Create link(s) for the manager (this program)."},
        {F->LnkGroupBox3, " Create into folder(s) (folders will be created if they do not exixts) "},
        {F->LnkIntoNoFolders, "No folders please."},
        {F->LnkIntoFollowing, "Into the following:"},
        {F->LnkIntoDeleteOld, "Delete any old shortcuts from folder before creating new ones."},
        {F->LnkNamePrefixLabel, "Name prefix:"},
        {F->LnkGroupBox2, " Location "},
        {F->LnkLocDsktop, "On the desktop (current user)."},
        {F->LnkLocStartMenu, "In the Start Menu (current user)."},
        {F->LnkLocDsktopAll, "On the desktop (all users)."},
        {F->LnkLocStartMenuAll, "In the Start Menu (all users)."},
        {F->LnkLocQuickLaunch, "On the Quick Launch bar."},
        {F->LnkLocHere, "Here:"},
        {F->CreateShortcuts, "Create Shortcut(s)"},
        {F->GroupBox1, "Dungeon Siege && Legends of Aranna:"},
        {F->DSPathLabel, "Home Path:"},
        {F->DSExeLabel, "DungeonSiege.exe:"},
        {F->DSLOAExeLabel, "DSLOA.exe:"},
        {F->DSHomeDefaults, "Defaults"},
        {F->GroupBox2, "DS Tool Kit (DSTK):"},
        {F->ToolkitPathLabel, "Home Path:"},
        {F->ToolkitDSExeLabel, "DSMod.exe:"},
        {F->ToolkitDSLOAExeLabel, "DSLOAMod.exe:"},
        {F->ToolkitHomeDefaults, "Defaults"},
        {F->GroupBox3, "Searching for Dungeon Siege and Tool Kit:"},
        {F->Search, "Initiate Search"},
        {F->BeforeStartingDS, "Before Starting Dungeon Siege"},
        {F->AskAreYouSure, "Ask \"Are You Sure?\"."},
        {F->DefaultFilesWarning, "Disable the \"default game files are not selected\" warning."},
        {F->OK, "OK"},
        {F->Panel7, ""}};
    // The control's name goes into the message, since several rows share captions such as "All" or
    // "Defaults".
    for (const auto& [Control, Caption] : Captions) EXPECT_EQ(Control->Caption(), Caption) << Control->Name;

    // These four stand out in bold.
    for (TControl* Bold : std::initializer_list<TControl*>{F->Label1, F->Search, F->CreateShortcuts, F->OK})
        EXPECT_TRUE(Bold->Font().Bold) << Bold->Name;
    EXPECT_EQ(F->OK->Font().Size, 18);
    EXPECT_EQ(F->OK->Height(), 37);
}

// Texts, checks, colours and borders as the description gives them, before start-up replaces any
// of them with settings.
TEST_F(StoredDescription, TextsAndStatesAsStored) {
    // The common base of edits and memos, so that the Hints memo fits into the same table.
    const std::vector<std::pair<vcl::TCustomEdit*, const char*>> Texts = {
        {F->DSPath, "C:\\Program Files\\Dungeon Siege\\"},
        {F->DSExe, "DungeonSiege.exe"},
        {F->DSLOAExe, "DSLOA.exe"},
        {F->ToolkitPath, "C:\\Program Files\\Dungeon Siege Tool Kit\\"},
        {F->ToolkitDSExe, "DSMod.exe"},
        {F->ToolkitDSLOAExe, "DSLOAMod.exe"},
        {F->SearchPath, "C:\\"},
        {F->LnkIntoFolders, "Games\\Dungeon Siege"},
        {F->LnkNamePrefix, "Dungeon Siege - "},
        {F->LnkLocPath, ""},
        {F->ResPaths, ""},
        {F->ResWidth, ""},
        {F->ResHeight, ""},
        {F->MaxFPSValue, ""},
        {F->Hints, ""}};
    for (const auto& [Edit, Text] : Texts) EXPECT_EQ(Edit->Text(), Text) << Edit->Name;

    // Checked as stored: the first choice of each shortcut group and two options.
    std::set<const vcl::TComponent*> Checked = {F->LnkAll,           F->LnkForManager, F->LnkIntoFollowing,
                                                F->LnkIntoDeleteOld, F->LnkLocDsktop,  F->AskAreYouSure};
    // Walks through all components instead of a list, so a box or radio button missing from the
    // set is required to be unchecked, new ones included.
    for (const vcl::TComponent* C : F->Components()) {
        // The common base of check boxes and radio buttons; for other components the cast gives
        // null and they are skipped.
        if (auto* Box = dynamic_cast<const vcl::TCustomCheck*>(C)) {
            EXPECT_EQ(Box->Checked(), Checked.count(C) == 1) << C->Name;
        }
    }

    // The path is stored empty, and it already has the colour for a missing path, so the two agree
    // before any change event runs.
    EXPECT_EQ(F->LnkLocPath->Color(), clPathMissing);
    // The memo only shows the descriptions of options: read-only, wrapped and in the colour of the
    // page, so that it looks like a label and not like a field.
    EXPECT_TRUE(F->Hints->ReadOnly);
    EXPECT_TRUE(F->Hints->WordWrap);
    EXPECT_EQ(F->Hints->Color(), vcl::clBtnFace);
    EXPECT_TRUE((F->Hints->Anchors() == vcl::TAnchors{true, true, true, true}));
    // The description memo alone has neither border nor bevel; every other edit and memo keeps its border.
    for (const vcl::TComponent* C : F->Components()) {
        // Picks edits and memos out of all components, so a newly added one has to follow the rule
        // too.
        if (auto* Edit = dynamic_cast<const vcl::TCustomEdit*>(C)) {
            EXPECT_EQ(Edit->BorderStyle,
                      C == F->Hints ? vcl::TBorderStyle::bsNone : vcl::TBorderStyle::bsSingle)
                << C->Name;
        }
    }
    // The two number fields are children of ResPanel and move with it, so laying the panel over
    // the preset list places them as well.
    EXPECT_EQ(F->ResWidth->Parent(), F->ResPanel);
    EXPECT_EQ(F->ResHeight->Parent(), F->ResPanel);
    // Two fields of 65 take 130 of the panel's 150 pixels, which leaves 20 for the "x" between
    // them.
    EXPECT_EQ(F->ResWidth->Width(), 65);
    EXPECT_EQ(F->ResHeight->Width(), 65);
    EXPECT_EQ(F->ResPanel->Width(), 150);
    // The panel starts at the same corner as the list and is 169 - 150 = 19 pixels narrower, so
    // the drop-down button stays in reach beside it.
    EXPECT_EQ(F->ResComboBox->Width(), 169);
    EXPECT_EQ(F->ResPanel->Left(), F->ResComboBox->Left());
    EXPECT_EQ(F->ResPanel->Top(), F->ResComboBox->Top());
    EXPECT_EQ(F->MaxFPSValue->Width(), 21);
    EXPECT_EQ(F->SearchGauge2->ForeColor, vcl::clNavy);
    EXPECT_FALSE(F->SearchGauge2->ShowText);
    // The gauge starts empty; no search has run.
    EXPECT_EQ(F->SearchGauge2->Progress(), 0);
}

TEST_F(StoredDescription, ComboBoxItems) {
    // Ordered by width and then by height. The first entry is empty, so that no preset can be
    // chosen too. Each other entry begins with the size, written with an x and without spaces, and
    // the remark follows in brackets.
    const std::vector<std::string> Presets = {"",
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
                                              "3840x2160 (16:9 - 4KUHD)"};
    EXPECT_EQ(ListNames(F->ResComboBox->Items()), Presets);
    // With csDropDown the text can also be typed and need not be one of the items.
    EXPECT_EQ(F->ResComboBox->Style, vcl::TComboBoxStyle::csDropDown);
    // There are 24 entries counting the empty one, so the list opens in full without scrolling. An
    // added preset needs a higher number here.
    EXPECT_EQ(F->ResComboBox->DropDownCount, 24);
    EXPECT_EQ(ListNames(F->ResDepth->Items()), (std::vector<std::string>{"", "16", "32"}));
    EXPECT_EQ(F->ResDepth->Style, vcl::TComboBoxStyle::csDropDown);
    // The same for the depth: three entries, three lines.
    EXPECT_EQ(F->ResDepth->DropDownCount, 3);
    // The stored lists hold one entry each; further names have to be added while the program runs.
    for (vcl::TComboBox* Add : {F->ResAddComboBox, F->MapsAddComboBox, F->DSLOAAddComboBox}) {
        EXPECT_EQ(ListNames(Add->Items()), std::vector<std::string>{"<Game Defaults>"});
        // With csDropDownList only an item of the list can be chosen, so no unknown name can be
        // typed.
        EXPECT_EQ(Add->Style, vcl::TComboBoxStyle::csDropDownList);
    }
}

// A Hint text and ShowHint are two things: many controls carry a hint that does not pop up as a
// tooltip, because ShowHint is off for them.
TEST_F(StoredDescription, TooltipsOnlyWhereTheyShow) {
    // The complete list of controls with a tooltip.
    const std::set<std::string> Tooltips = {"CfgListBox", "AntiAliasScreenShots", "Packages", "ResComboBox",
                                            "MaxFPSValue"};
    for (const vcl::TComponent* C : F->Components()) {
        if (auto* Control = dynamic_cast<const TControl*>(C)) {
            // Checks both directions: the named controls show a tooltip and all others do not.
            EXPECT_EQ(Control->ShowHint(), Tooltips.count(C->Name) == 1) << C->Name;
        }
    }

    EXPECT_EQ(F->Packages->Hint(), "Double-click entry to open matching folder.");
    EXPECT_EQ(F->ResComboBox->Hint(), "Select a standard resolution");
    EXPECT_EQ(F->MaxFPSValue->Hint(), "Forces Dungeon Siege to run at a maximum framerate of xx.");
    EXPECT_EQ(F->NoAltTab->Hint(),
              "Prevents task switching during gameplay.  NOTE: supported on Windows XP only.");
    EXPECT_EQ(F->ResDepth->Hint(),
              "Forces Dungeon Siege to run in a specific color depth, where xx can be 16 or 32.");
    EXPECT_EQ(F->UserPath->Hint(),
              "Specifies where the user files go (rather than <My Documents>\\Dungeon Siege). ");
    // The label repeats the hint of its edit, so the two have to be changed together.
    EXPECT_EQ(F->UserPathLabel->Hint(), F->UserPath->Hint());
    EXPECT_EQ(F->ShotsPath->Hint(),
              "Specifies where the screen shots are stored (rather than <My Documents>\\Dungeon "
              "Siege\\Screen Shots).");
    // Not every path has a hint; this one stays empty.
    EXPECT_EQ(F->ResPaths->Hint(), "");
    // Every option of the Options page explains itself in the description memo.
    for (TControl* Option : std::initializer_list<TControl*>{
             F->UseToolkit, F->NoIntro, F->ZoneMatch, F->NoSound, F->Windowed, F->ForceResolution,
             F->ResWidth, F->ResHeight, F->FPSLog, F->MaxFPS, F->NoAsynchronousCursor, F->SimpleRenderingMode,
             F->BLTMode, F->VideoSyncronization, F->NoSpaceCheck, F->VerifyData, F->NoAltTab, F->NoWinKeys,
             F->NoTurtle})
        EXPECT_FALSE(Option->Hint().empty()) << Option->Name;
}

// Lists the captions of the direct children in menu order, with their & marks. Deeper levels need
// a call of their own.
std::vector<std::string> MenuCaptions(const vcl::TMenuItem* Parent) {
    std::vector<std::string> Captions;
    for (int I = 0; I < Parent->Count(); ++I) Captions.push_back(Parent->Items(I)->Caption());
    return Captions;
}

TEST_F(StoredDescription, MainMenuHasItsItemsAndNoShortcutKeys) {
    using V = std::vector<std::string>;
    // Items() gives the invisible root of the menu, and its children are the entries of the menu
    // bar.
    EXPECT_EQ(MenuCaptions(F->MainMenu1->Items()), (V{"&File", "&Edit", "F&olders", "&Help"}));
    EXPECT_EQ(MenuCaptions(F->File1), (V{"&Open/Create qvlcfg-file", "&Save qvlcfg-file as"}));
    EXPECT_EQ(MenuCaptions(F->Edit1), (V{"&Add configuration", "&Delete configuration",
                                         "&Rename configuration", "Clipboard &actions"}));
    EXPECT_EQ(MenuCaptions(F->Clipboardactions2),
              (V{"&Copy configuration to clipboard", "Paste configuration from clipboard"}));
    // The stored captions name the default folder of the game. They are plain texts here and say
    // nothing about where a game was found.
    EXPECT_EQ(
        MenuCaptions(F->Folders1),
        (V{"Refresh manager", "Open C:\\Program Files\\Dungeon Siege",
           "Open C:\\Program Files\\Dungeon Siege\\Resources", "Open C:\\Program Files\\Dungeon Siege\\Maps",
           "Open C:\\Program Files\\Dungeon Siege\\DSLOA", "Open Quorvel homepath"}));
    EXPECT_EQ(MenuCaptions(F->Help1), (V{"User Guide", "Homepage"}));
    // The captions prove the texts only; these two lines tie a position in the menu to the member
    // that stands for it.
    EXPECT_EQ(F->Folders1->Items(0), F->Refresh);
    EXPECT_EQ(F->Clipboardactions2->Items(1), F->PasteConfigFromClipboard);

    int Items = 0;
    // A std::function, because the lambda calls itself and needs a name to do so. It counts each
    // item once, on the way down.
    const std::function<void(const vcl::TMenuItem*)> Walk = [&](const vcl::TMenuItem* Item) {
        for (int I = 0; I < Item->Count(); ++I) {
            const vcl::TMenuItem* Child = Item->Items(I);
            ++Items;
            // The main menu shows no keys. They belong to the popup menu, so one key press does
            // not find two items.
            EXPECT_EQ(Child->ShortCut, 0u) << Child->Name;
            EXPECT_TRUE(Child->Enabled()) << Child->Name;
            // An item has a click handler exactly when it has no submenu: a leaf without one would
            // do nothing, and an item with children only opens them.
            EXPECT_EQ(static_cast<bool>(Child->OnClick), Child->Count() == 0) << Child->Name;
            Walk(Child);
        }
    };
    // Starts at the root, which is not counted itself.
    Walk(F->MainMenu1->Items());
    // The sum is 4 in the bar, 2 under File, 4 under Edit, 2 in its clipboard menu, 6 under
    // Folders and 2 under Help.
    EXPECT_EQ(Items, 20);
}

// The list's context menu offers the actions of the Edit menu under names of its own and gives
// them their keys.
TEST_F(StoredDescription, PopupMenuCarriesTheShortcutKeys) {
    using V = std::vector<std::string>;
    EXPECT_EQ(MenuCaptions(F->CfgListBoxPopupMenu->Items()),
              (V{"&Add", "&Delete", "&Rename", "Clipboard &actions"}));
    EXPECT_EQ(MenuCaptions(F->Clipboardactions1), (V{"&Copy to clipboard", "&Paste from clipboard"}));
    EXPECT_EQ(F->Add->ShortCut, vcl::VK_INSERT);
    EXPECT_EQ(F->Delete1->ShortCut, vcl::VK_DELETE);
    EXPECT_EQ(F->Rename->ShortCut, vcl::VK_F2);
    // This item only opens a submenu, so a key for it would have nothing to run.
    EXPECT_EQ(F->Clipboardactions1->ShortCut, 0u);
    // A shortcut is one number made of the modifier bits and the key code; for letters the key
    // code is that of the capital letter.
    EXPECT_EQ(F->Copytoclipboard->ShortCut, vcl::scCtrl | 'C');
    EXPECT_EQ(F->Pastefromclipboard->ShortCut, vcl::scCtrl | 'V');
    // A key runs the item's click handler, so without one the shortcut would be dead.
    for (vcl::TMenuItem* Item : {F->Add, F->Delete1, F->Rename, F->Copytoclipboard, F->Pastefromclipboard})
        EXPECT_TRUE(static_cast<bool>(Item->OnClick)) << Item->Name;
}

// Both timers are stored switched off, so neither can fire before the program turns it on.
TEST_F(StoredDescription, TimersOffAndDialogsForConfigFiles) {
    EXPECT_FALSE(F->AutoStartTimer->Enabled());
    // Intervals are in milliseconds.
    EXPECT_EQ(F->AutoStartTimer->Interval(), 100u);
    EXPECT_FALSE(F->AutoStartError->Enabled());
    EXPECT_EQ(F->AutoStartError->Interval(), 250u);
    // The handlers are bound already, so enabling a timer is enough to make it work.
    EXPECT_TRUE(static_cast<bool>(F->AutoStartTimer->OnTimer));
    EXPECT_TRUE(static_cast<bool>(F->AutoStartError->OnTimer));

    // Tells the two dialogs apart, which otherwise look alike in the description.
    EXPECT_FALSE(F->OpenDialog1->ForSaving());
    // A filter is the shown name and the file pattern, parted by a bar.
    EXPECT_EQ(F->OpenDialog1->Filter, "Quorvel config file|*.qvlcfg");
    EXPECT_EQ(F->OpenDialog1->DefaultExt, "qvlcfg");
    EXPECT_TRUE(F->SaveDialog1->ForSaving());
    EXPECT_EQ(F->SaveDialog1->Filter, "Quorvel config file|*.qvlcfg");
    EXPECT_EQ(F->SaveDialog1->DefaultExt, "");
}

// Checks that handlers are there, and for some controls that none is. What the handlers do is left
// to other tests.
TEST_F(StoredDescription, EventsBoundWhereTheWindowHandlesThem) {
    // Generic, because the events have different types; each of them converts to true once a
    // handler is set.
    const auto Bound = [](const auto& Event) { return static_cast<bool>(Event); };
    EXPECT_TRUE(Bound(F->OnCreate));
    EXPECT_TRUE(Bound(F->OnDestroy));
    EXPECT_TRUE(Bound(F->Memo1->OnDblClick));
    EXPECT_TRUE(Bound(F->PageControl1->OnChange));
    // These edits are handled at each change of their text, also when the program sets it.
    for (vcl::TEdit* E : {F->DSPath, F->DSExe, F->DSLOAExe, F->ToolkitPath, F->ToolkitDSExe,
                          F->ToolkitDSLOAExe, F->ResHeight, F->LnkLocPath})
        EXPECT_TRUE(Bound(E->OnChange)) << E->Name;
    // ResWidth belongs here although ResHeight reacts to changes: it is handled when the focus
    // leaves it, as checked further down.
    for (vcl::TEdit* E : {F->ResPaths, F->ResWidth, F->MaxFPSValue, F->SearchPath, F->LnkIntoFolders})
        EXPECT_FALSE(Bound(E->OnChange)) << E->Name;
    // Typed as TControl, so that buttons, check boxes, radio buttons and lists can share one loop.
    for (TControl* C : std::initializer_list<TControl*>{F->DSHomeDefaults,
                                                        F->ToolkitHomeDefaults,
                                                        F->OK,
                                                        F->CfgListBox,
                                                        F->Packages,
                                                        F->IgnoreResources,
                                                        F->IgnoreMaps,
                                                        F->ResAll,
                                                        F->ResClear,
                                                        F->ResToggle,
                                                        F->ResAdd,
                                                        F->MapsAll,
                                                        F->MapsClear,
                                                        F->MapsToggle,
                                                        F->MapsAdd,
                                                        F->DSLOAAll,
                                                        F->DSLOAClear,
                                                        F->DSLOAToggle,
                                                        F->DSLOAAdd,
                                                        F->StartDS,
                                                        F->NoIntro,
                                                        F->ZoneMatch,
                                                        F->CreateShortcuts,
                                                        F->LnkIntoNoFolders,
                                                        F->LnkIntoFollowing,
                                                        F->Search,
                                                        F->LaunchLOA,
                                                        F->UseToolkit})
        EXPECT_TRUE(Bound(C->OnClick)) << C->Name;
    // Clicks on these change only their own state and run no code of the window.
    for (TControl* C :
         std::initializer_list<TControl*>{F->NoSound, F->Windowed, F->LnkAll, F->LnkLocHere, F->AskAreYouSure,
                                          F->DefaultFilesWarning, F->Resources})
        EXPECT_FALSE(Bound(C->OnClick)) << C->Name;
    // These are the controls that react to the mouse passing over them; apart from the two number
    // fields they are options with a caption.
    for (TControl* C : std::initializer_list<TControl*>{
             F->NoIntro, F->ZoneMatch, F->ForceResolution, F->NoSound, F->Windowed, F->FPSLog, F->MaxFPS,
             F->NoAsynchronousCursor, F->SimpleRenderingMode, F->BLTMode, F->NoSpaceCheck, F->VerifyData,
             F->NoAltTab, F->NoWinKeys, F->NoTurtle, F->UseToolkit, F->VideoSyncronization, F->ResWidth,
             F->ResHeight})
        EXPECT_TRUE(Bound(C->OnMouseMove)) << C->Name;
    // These two show their hint as a tooltip instead, so they have no need of the mouse event.
    EXPECT_FALSE(Bound(F->MaxFPSValue->OnMouseMove));
    EXPECT_FALSE(Bound(F->AntiAliasScreenShots->OnMouseMove));
    // A double click is handled on the package list and on both pictures, as either picture may be
    // the visible one.
    for (TControl* C : std::initializer_list<TControl*>{F->Packages, F->Image1, F->Image2})
        EXPECT_TRUE(Bound(C->OnDblClick)) << C->Name;
    // The lists and the two intro options also answer the keyboard, beside their click handlers.
    EXPECT_TRUE(Bound(F->CfgListBox->OnKeyPress));
    EXPECT_TRUE(Bound(F->Packages->OnKeyPress));
    EXPECT_TRUE(Bound(F->NoIntro->OnKeyPress));
    EXPECT_TRUE(Bound(F->ZoneMatch->OnKeyPress));
    EXPECT_TRUE(Bound(F->Packages->OnExit));
    EXPECT_TRUE(Bound(F->ResWidth->OnExit));
    // In the VCL, OnSelect comes when an item is chosen, while OnChange comes for typed text too.
    // The depth reacts to a choice only.
    EXPECT_TRUE(Bound(F->ResDepth->OnSelect));
    EXPECT_FALSE(Bound(F->ResDepth->OnChange));
    // The preset list is the other way round and reacts to each change of its text.
    EXPECT_TRUE(Bound(F->ResComboBox->OnChange));
    for (vcl::TComboBox* Add : {F->ResAddComboBox, F->MapsAddComboBox, F->DSLOAAddComboBox})
        EXPECT_TRUE(Bound(Add->OnChange)) << Add->Name;
}

TEST_F(StoredDescription, DoubleClickHidesTheTraceMemo) {
    // The memo is stored hidden, so it has to be shown first for the double click to have
    // something to hide.
    F->Memo1->SetVisible(true);
    F->Memo1->UserDblClick();
    EXPECT_FALSE(F->Memo1->Visible());
}

// Layout: no two visible controls of one parent overlap, and each lies within its parent's
// client area. Pages share the page control's area, and the resolution fields cover the preset
// list on purpose (only its drop-down button shows) together with XLabel1 beneath them.
bool Overlap(const vcl::TRect& A, const vcl::TRect& B) {
    // All four comparisons are strict, so controls that only touch do not overlap: with A from 0
    // to 10 and B starting at 10, B.Left < A.Left + A.Width is 10 < 10 and fails. Separation in
    // one direction is enough.
    return A.Left < B.Left + B.Width && B.Left < A.Left + A.Width && A.Top < B.Top + B.Height &&
           B.Top < A.Top + A.Height;
}

// Checks the visible children of one parent and then calls itself for each child that can hold
// controls, so one call with the window covers the whole tree.
void ExpectTidyLayout(const TWinControl* Parent, const TForm1& F) {
    // Traces of the outer calls stay in force, so a failure lists the chain of parents together
    // with the window size.
    SCOPED_TRACE(Parent->Name + " at " + std::to_string(F.Width()) + "x" + std::to_string(F.Height()));
    // The three are excused only from overlapping one another. Against any other control, and
    // against the edge of their parent, they are checked like the rest.
    const std::set<const TControl*> Overlay = {F.ResComboBox, F.ResPanel, F.XLabel1};
    // Hidden controls are left out: Image1 and Image2 share one rectangle, and aligned controls
    // that are hidden take no space.
    std::vector<const TControl*> Shown;
    for (const TControl* C : Parent->Controls())
        if (C->Visible()) Shown.push_back(C);
    // The bounds of a child are relative to its parent, so they can be compared with this
    // rectangle directly.
    const vcl::TRect Client = Parent->ClientRect();
    for (std::size_t I = 0; I < Shown.size(); ++I) {
        const vcl::TRect B = Shown[I]->BoundsRect();
        // A control squeezed to nothing would still lie inside its parent, so its size is checked
        // apart from its place.
        EXPECT_GT(B.Width, 0) << Shown[I]->Name;
        EXPECT_GT(B.Height, 0) << Shown[I]->Name;
        // Touching the edge is allowed, since an aligned control fills its side completely.
        EXPECT_TRUE(B.Left >= Client.Left && B.Top >= Client.Top &&
                    B.Left + B.Width <= Client.Left + Client.Width &&
                    B.Top + B.Height <= Client.Top + Client.Height)
            << Shown[I]->Name << " lies outside " << Parent->Name;
        // Starts behind I, so that each pair is looked at once and no control is compared with
        // itself.
        for (std::size_t J = I + 1; J < Shown.size(); ++J) {
            // The pages lie on top of one another and only one shows at a time, so their overlap
            // is no fault.
            if (dynamic_cast<const vcl::TTabSheet*>(Shown[I]) &&
                dynamic_cast<const vcl::TTabSheet*>(Shown[J]))
                continue;
            if (Overlay.count(Shown[I]) && Overlay.count(Shown[J])) continue;
            EXPECT_FALSE(Overlap(B, Shown[J]->BoundsRect()))
                << Shown[I]->Name << " overlaps " << Shown[J]->Name;
        }
        // Labels and images are no TWinControl and have no children, so the descent ends there.
        if (auto* W = dynamic_cast<const TWinControl*>(Shown[I])) ExpectTidyLayout(W, F);
    }
}

// Works on a window that the application has started, not on the stored one, because start-up
// decides which parts show.
class Layout : public AppFixture {};

TEST_F(Layout, FullViewAtMinimumAndLargerSizes) {
    // With the program folder registered and a game home in its default place, the start finds the
    // game and shows the full view. Without both lines it ends in the setup view of the next test.
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    // Stops if the wrong view came up, as the measures below would mean nothing.
    ASSERT_TRUE(F.Panel1->Visible());
    F.Realign();
    ExpectTidyLayout(&F, F);
    // The three parts fill the client width without a gap.
    EXPECT_EQ(F.Panel1->Width() + F.Splitter1->Width() + F.PageControl1->Width(), F.ClientRect().Width);
    // Anchored controls follow a larger window and stay inside their groups.
    F.SetBounds(0, 0, 1000, 760);
    ExpectTidyLayout(&F, F);
    // The page control keeps its width, so the extra width goes to the list on the left.
    EXPECT_EQ(F.PageControl1->Width(), 380);
    // The button's distance to the lower edge of its parent stays 4 while the window grows, so it
    // moves down with that edge.
    EXPECT_EQ(F.OK->Parent()->ClientRect().Height - F.OK->Top() - F.OK->Height(), 4);
    // Back to the minimum after growing, because anchored controls have to shrink again by what
    // they gained and rounding or a lost distance would show here.
    F.SetBounds(0, 0, 700, 520);
    ExpectTidyLayout(&F, F);
}

// Nothing is registered and no game folder is made, so the window starts with the list panel
// hidden.
TEST_F(Layout, SetupOnlyViewAtMinimumAndLargerSizes) {
    TForm1& F = Start();
    ASSERT_FALSE(F.Panel1->Visible());
    // The button must be there to leave this view.
    ASSERT_TRUE(F.OK->Visible());
    ExpectTidyLayout(&F, F);
    // A copy of the page's size before the window grows.
    const vcl::TRect Page = F.TabSheet7->ClientRect();
    // Starting at 4 and 8 narrower than the page, the button leaves 4 pixels on each side.
    EXPECT_EQ(F.OK->Width(), Page.Width - 8);
    EXPECT_EQ(F.OK->Left(), 4);
    F.SetBounds(0, 0, 1000, 760);
    ExpectTidyLayout(&F, F);
    // The page is measured again here, since Page still holds the old width.
    EXPECT_EQ(F.OK->Width(), F.TabSheet7->ClientRect().Width - 8);
}

}  // namespace
