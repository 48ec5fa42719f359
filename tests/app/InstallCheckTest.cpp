// The installation check, the two views, the Setup page's OK and Defaults buttons.
#include "AppFixture.h"

#include "app/InstallCheck.h"
#include "app/MainView.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

// Drives the installation check through the form. A test lays out folders and files under Prefix,
// starts the application with Start(), edits the path and program boxes, and reads the outcome
// from the flags such as GameHomeValid, the colours of the boxes and the enabled state of the
// controls. An edit that changes a text runs the check at once, but the view, full or Setup-only,
// changes only with a rebuild, by OK or by RebuildMainView. A test that starts the form more than
// once resets App in between.
class InstallCheck : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
    }
    // LaunchLOA and the menu item OpenDSLOA1 follow the expansion too, but are not in this list,
    // so the tests check them apart. The pointers come from the form given, so fetch the list anew
    // for each started form.
    std::vector<vcl::TControl*> ExpansionControls(TForm1& F) {
        return {F.DSLOA, F.DSLOAAll, F.DSLOAClear, F.DSLOAToggle, F.DSLOAAdd, F.DSLOAAddComboBox};
    }
};

TEST_F(InstallCheck, HomeRecognisedByItsFixedContents) {
    struct Case {
        bool Resources, Maps, Exe;
        bool Valid;
    };
    // One complete home, then one case for each part left out, so that each of the three
    // conditions is shown to reject a home by itself.
    for (const Case& C : {Case{true, true, true, true}, Case{false, true, true, false},
                          Case{true, false, true, false}, Case{true, true, false, false}}) {
        const std::string Home =
            "C:\\Case" + std::to_string(C.Resources) + std::to_string(C.Maps) + std::to_string(C.Exe) + "\\";
        Prefix.MakeDir(Home);
        if (C.Resources) Prefix.MakeDir(Home + "Resources");
        if (C.Maps) Prefix.MakeDir(Home + "Maps");
        if (C.Exe) Prefix.MakeFile(Home + "DungeonSiege.exe");
        EXPECT_EQ(IsGameHome(Home), C.Valid) << Home;
    }
    // Resources as a file is no folder.
    Prefix.MakeFile("C:\\Odd\\Resources");
    Prefix.MakeDir("C:\\Odd\\Maps");
    Prefix.MakeFile("C:\\Odd\\DungeonSiege.exe");
    EXPECT_FALSE(IsGameHome("C:\\Odd\\"));
    MakeGameHome("C:\\Good\\");
    // The same folder fails for its missing backslash alone: the name looked up becomes
    // C:\GoodResources instead of C:\Good\Resources.
    EXPECT_FALSE(IsGameHome("C:\\Good"));  // joined by plain concatenation

    MakeToolKitHome("C:\\Kit\\");
    EXPECT_TRUE(IsToolKitHome("C:\\Kit\\"));
    // Made directly and not with MakeToolKitHome, so the folder holds DSMod.exe and nothing else
    // of a kit.
    Prefix.MakeFile("C:\\HalfKit\\DSMod.exe");
    EXPECT_FALSE(IsToolKitHome("C:\\HalfKit\\"));
}

// The home and its programs are judged apart: a wrong program name colours its own box and leaves
// the home valid. The disabled OK button says nothing about the program, since FullView finds it
// disabled with every program in place.
TEST_F(InstallCheck, ValidHomeWithAMissingGameProgram) {
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    F.DSExe->UserSetText("Missing.exe");
    EXPECT_TRUE(GameHomeValid);
    EXPECT_TRUE(F.Panel1->Visible());  // full view
    EXPECT_EQ(F.DSPath->Color(), clPathFound);
    EXPECT_EQ(F.DSExe->Color(), clPathMissing);
    EXPECT_EQ(F.DSLOAExe->Color(), clPathFound);
    EXPECT_FALSE(F.OK->Enabled());
}

TEST_F(InstallCheck, HomeWithoutTrailingBackslashIsInvalid) {
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    F.DSPath->UserSetText("C:\\Program Files\\Dungeon Siege");
    EXPECT_FALSE(GameHomeValid);
    EXPECT_EQ(F.DSPath->Color(), clPathMissing);
    // With an invalid home the program names are not looked up, so both boxes get the colour for
    // "not examined" and not the one for "missing".
    EXPECT_EQ(F.DSExe->Color(), clPathNotExamined);
    EXPECT_EQ(F.DSLOAExe->Color(), clPathNotExamined);
    EXPECT_FALSE(F.OK->Enabled());
    // The view stays until the next rebuild, but the pages snap back to Setup.
    EXPECT_TRUE(F.Panel1->Visible());
    // A page change is judged by GameHomeValid and not by the view on screen, so page 2 is turned
    // into page 6, the Setup page, although the full view is still showing.
    F.PageControl1->UserSelectPage(2);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 6);
}

TEST_F(InstallCheck, ExpansionNeedsItsProgramAndItsFolder) {
    struct Case {
        bool Program, Folder;
    };
    for (const Case& C : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        const std::string Home =
            std::string("C:\\DS") + (C.Program ? "P" : "") + (C.Folder ? "F" : "") + "\\";
        // The second argument keeps the expansion out of the new home, so the next two lines alone
        // decide which half of it exists.
        MakeGameHome(Home, false);
        if (C.Program) Prefix.MakeFile(Home + "DSLOA.exe");
        if (C.Folder) Prefix.MakeDir(Home + "DSLOA");
        TForm1& F = Start();
        F.DSPath->UserSetText(Home);
        const bool Available = C.Program && C.Folder;
        // The box of the program follows the pair as well: with DSLOA.exe in place and the folder
        // absent it still gets the colour for "missing".
        EXPECT_EQ(F.DSLOAExe->Color(), Available ? clPathFound : clPathMissing) << Home;
        EXPECT_EQ(F.LaunchLOA->Enabled(), Available) << Home;
        EXPECT_EQ(F.OpenDSLOA1->Enabled(), Available) << Home;
        for (vcl::TControl* Control : ExpansionControls(F))
            EXPECT_EQ(Control->Enabled(), Available) << Control->Name;
        // Ends this application, so that the next Start() builds a new form. F must not be used
        // after this.
        App.reset();
    }
}

// An invalid home ends the check before the expansion is looked at, so the controls keep the state
// the last valid home gave them. Both states are tried, because a check that simply disabled
// everything would pass with the second one alone.
TEST_F(InstallCheck, InvalidHomeLeavesTheExpansionControlsAsTheyWere) {
    for (bool WithExpansion : {true, false}) {
        const std::string Home = WithExpansion ? "C:\\WithLOA\\" : "C:\\WithoutLOA\\";
        MakeGameHome(Home, WithExpansion);
        TForm1& F = Start();
        F.DSPath->UserSetText(Home);
        // Set from code, which works on a disabled box too. The mark must outlive the invalid home
        // in both cases.
        F.LaunchLOA->SetChecked(true);
        F.DSPath->UserSetText("C:\\Nowhere\\");
        EXPECT_FALSE(GameHomeValid);
        EXPECT_EQ(F.LaunchLOA->Enabled(), WithExpansion);
        EXPECT_TRUE(F.LaunchLOA->Checked());
        for (vcl::TControl* Control : ExpansionControls(F))
            EXPECT_EQ(Control->Enabled(), WithExpansion) << Control->Name;
        App.reset();
    }
}

TEST_F(InstallCheck, ToolKitHomeAndItsPrograms) {
    MakeGameHome(DefaultGameHome);
    MakeToolKitHome(DefaultToolKitHome);
    TForm1& F = Start();
    EXPECT_TRUE(ToolKitHomeValid);
    EXPECT_TRUE(ToolKitDSExeFound);
    EXPECT_TRUE(ToolKitLOAExeFound);

    // Breaks one program only, so that one flag is false and the other true when the home goes
    // invalid further down. Clearing or setting both flags there would then be noticed.
    F.ToolkitDSExe->UserSetText("Other.exe");
    EXPECT_TRUE(ToolKitHomeValid);
    EXPECT_EQ(F.ToolkitPath->Color(), clPathFound);
    EXPECT_EQ(F.ToolkitDSExe->Color(), clPathMissing);
    EXPECT_FALSE(ToolKitDSExeFound);
    EXPECT_EQ(F.ToolkitDSLOAExe->Color(), clPathFound);
    EXPECT_TRUE(ToolKitLOAExeFound);

    // An invalid home examines nothing: the flags keep their last values.
    F.ToolkitPath->UserSetText("C:\\NoKit\\");
    EXPECT_FALSE(ToolKitHomeValid);
    EXPECT_EQ(F.ToolkitPath->Color(), clPathMissing);
    EXPECT_EQ(F.ToolkitDSExe->Color(), clPathNotExamined);
    EXPECT_EQ(F.ToolkitDSLOAExe->Color(), clPathNotExamined);
    EXPECT_FALSE(ToolKitDSExeFound);
    EXPECT_TRUE(ToolKitLOAExeFound);
}

// CheckInstallPaths(true) runs the whole check but holds OK disabled, so GameHomeValid is true
// while the button is off. A later call with false lets the button follow the result again.
TEST_F(InstallCheck, DisableOKHoldsTheButtonOff) {
    TForm1& F = Start();
    // No game home exists at the start, so the form comes up in the Setup-only view, the one that
    // shows OK.
    ASSERT_TRUE(F.OK->Visible());
    MakeGameHome("C:\\Games\\DS\\");
    F.DSPath->UserSetText("C:\\Games\\DS\\");
    EXPECT_TRUE(F.OK->Enabled());
    CheckInstallPaths(true);
    EXPECT_TRUE(GameHomeValid);
    EXPECT_FALSE(F.OK->Enabled());
    CheckInstallPaths(false);
    EXPECT_TRUE(F.OK->Enabled());
}

TEST_F(InstallCheck, FullView) {
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    for (vcl::TMenuItem* Item : {F.Saveqvlcfgfileas1, F.Edit1, F.Folders1, F.Openqvlcfgfile, F.Help1})
        EXPECT_TRUE(Item->Enabled()) << Item->Name;
    EXPECT_TRUE(F.Panel1->Visible());
    EXPECT_EQ(F.Panel1->Align(), vcl::TAlign::alClient);
    EXPECT_TRUE(F.Panel2->Visible());
    EXPECT_TRUE(F.Splitter1->Visible());
    EXPECT_EQ(F.PageControl1->Align(), vcl::TAlign::alRight);
    EXPECT_EQ(F.PageControl1->Width(), 380);
    // The right edge of the splitter must meet the left edge of the page control. A splitter
    // docked on the far side of the pages would be visible too, but could not divide them from the
    // panel.
    EXPECT_EQ(F.Splitter1->Left() + F.Splitter1->Width(), F.PageControl1->Left());
    // The pages end flush with the client area: with a client width of 1000 the page control
    // starts at 620.
    EXPECT_EQ(F.PageControl1->Left() + 380, F.ClientRect().Width);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(F.OK->Visible());
    EXPECT_FALSE(F.OK->Enabled());
    // The type of the list is spelled out because the fields point to different control classes,
    // from which a plain braced list could not deduce one element type.
    for (vcl::TControl* C : std::initializer_list<vcl::TControl*>{
             F.Panel1, F.Panel2, F.Packages2, F.Paths, F.Resources, F.ResourcesPanel, F.Maps, F.MapsPanel,
             F.StartingDS, F.Performance, F.System})
        EXPECT_TRUE(C->Enabled()) << C->Name;
    // Asks for more than the button's own flag: a control can be used only while the controls that
    // contain it are enabled too.
    EXPECT_TRUE(F.StartDS->EffectivelyEnabled());
    // Page changes stand while the home is valid.
    F.PageControl1->UserSelectPage(4);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 4);
}

TEST_F(InstallCheck, SetupOnlyView) {
    TForm1& F = Start();
    EXPECT_FALSE(GameHomeValid);
    for (vcl::TMenuItem* Item : {F.Saveqvlcfgfileas1, F.Edit1, F.Folders1})
        EXPECT_FALSE(Item->Enabled()) << Item->Name;
    // Opening a configuration file and the Help menu stay usable without a valid home, unlike
    // saving, editing and the Folders menu.
    EXPECT_TRUE(F.Openqvlcfgfile->Enabled());
    EXPECT_TRUE(F.Help1->Enabled());
    EXPECT_FALSE(F.Panel1->Visible());
    EXPECT_EQ(F.Panel1->Align(), vcl::TAlign::alLeft);
    EXPECT_FALSE(F.Panel2->Visible());
    EXPECT_FALSE(F.Splitter1->Visible());
    EXPECT_EQ(F.PageControl1->Align(), vcl::TAlign::alClient);
    // The hidden panels and the splitter must give up their room, so the page control covers the
    // whole client area.
    EXPECT_EQ(F.PageControl1->BoundsRect(), F.ClientRect());
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 6);
    EXPECT_TRUE(F.OK->Visible());
    EXPECT_FALSE(F.OK->Enabled());
    for (vcl::TControl* C : std::initializer_list<vcl::TControl*>{
             F.Panel1, F.Panel2, F.Packages2, F.Paths, F.Resources, F.ResourcesPanel, F.Maps, F.MapsPanel,
             F.StartingDS, F.Performance, F.System})
        EXPECT_FALSE(C->Enabled()) << C->Name;

    F.PageControl1->UserSelectPage(0);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 6);
}

TEST_F(InstallCheck, SetupOnlyViewUntilOK) {
    TForm1& F = Start();
    // Made only after Start(), so the form has already come up in the Setup-only view and it is
    // the edits below that make the homes valid.
    MakeGameHome("C:\\Games\\DS\\");
    MakeToolKitHome("C:\\Games\\Kit\\");
    F.DSPath->UserSetText("C:\\Games\\DS\\");
    F.ToolkitPath->UserSetText("C:\\Games\\Kit\\");
    EXPECT_TRUE(GameHomeValid);
    EXPECT_TRUE(F.OK->Enabled());
    // Still the Setup-only view; pages may be chosen now.
    EXPECT_FALSE(F.Panel1->Visible());
    EXPECT_FALSE(F.Packages2->Enabled());
    EXPECT_FALSE(F.Edit1->Enabled());
    F.PageControl1->UserSelectPage(1);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 1);

    // OK rebuilds the view, which moves from page 1 to page 0. KeepSetupPaths makes that rebuild
    // leave the typed homes on screen, as the two text checks at the end show.
    F.OK->UserClick();
    EXPECT_TRUE(KeepSetupPaths);
    EXPECT_TRUE(F.Panel1->Visible());
    EXPECT_TRUE(F.Packages2->Enabled());
    EXPECT_TRUE(F.Edit1->Enabled());
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 0);
    EXPECT_FALSE(F.OK->Visible());
    EXPECT_EQ(F.DSPath->Text(), "C:\\Games\\DS\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Games\\Kit\\");
}

// The argument of RebuildMainView asks for the first page: from page 3, false stays on 3 and true
// goes to 0. With an invalid home it has no say and page 6 is shown.
TEST_F(InstallCheck, RebuildKeepsThePageUnlessAskedOrSetupOnly) {
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    F.PageControl1->UserSelectPage(3);
    RebuildMainView(false);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 3);
    RebuildMainView(true);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 0);
    F.DSPath->UserSetText("C:\\Nowhere\\");
    RebuildMainView(false);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 6);
    EXPECT_FALSE(F.Panel1->Visible());
    // And back to the full view with the page control docked right of the splitter again.
    F.DSPath->UserSetText(DefaultGameHome);
    RebuildMainView(false);
    EXPECT_TRUE(F.Panel1->Visible());
    EXPECT_EQ(F.PageControl1->Width(), 380);
    EXPECT_EQ(F.Splitter1->Left() + F.Splitter1->Width(), F.PageControl1->Left());
    // Together with the line above this proves the order from left to right: Panel1 ends where the
    // splitter begins, and the splitter ends where the pages begin. The trip through the
    // Setup-only view, where the alignments differ, must not disturb it.
    EXPECT_EQ(F.Panel1->Left() + F.Panel1->Width(), F.Splitter1->Left());
}

TEST_F(InstallCheck, DefaultsButtonsResetTheProgramNamesOnly) {
    MakeGameHome(DefaultGameHome);
    MakeToolKitHome(DefaultToolKitHome);
    TForm1& F = Start();
    // Four different wrong names, so that a button that writes into a box of the other group is
    // noticed.
    F.DSExe->UserSetText("a.exe");
    F.DSLOAExe->UserSetText("b.exe");
    F.ToolkitDSExe->UserSetText("c.exe");
    F.ToolkitDSLOAExe->UserSetText("d.exe");
    EXPECT_EQ(F.DSExe->Color(), clPathMissing);
    EXPECT_FALSE(ToolKitLOAExeFound);

    F.DSHomeDefaults->UserClick();
    EXPECT_EQ(F.DSExe->Text(), "DungeonSiege.exe");
    EXPECT_EQ(F.DSLOAExe->Text(), "DSLOA.exe");
    EXPECT_EQ(F.DSExe->Color(), clPathFound);
    EXPECT_EQ(F.DSLOAExe->Color(), clPathFound);
    EXPECT_EQ(F.ToolkitDSExe->Text(), "c.exe");

    F.ToolkitHomeDefaults->UserClick();
    EXPECT_EQ(F.ToolkitDSExe->Text(), "DSMod.exe");
    EXPECT_EQ(F.ToolkitDSLOAExe->Text(), "DSLOAMod.exe");
    EXPECT_TRUE(ToolKitDSExeFound);
    EXPECT_TRUE(ToolKitLOAExeFound);
    EXPECT_EQ(F.DSPath->Text(), DefaultGameHome);
    EXPECT_EQ(F.ToolkitPath->Text(), DefaultToolKitHome);
}

TEST_F(InstallCheck, DefaultsButtonRunsNoCheckWhenNothingChanges) {
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    ASSERT_EQ(F.DSLOAExe->Color(), clPathFound);
    // Behind the check's back: a check would now find the expansion gone.
    platform::FileSystem().DeleteFile(DefaultGameHome + "DSLOA.exe");
    // Both names are the defaults already, so the button changes no text, and without a change no
    // check runs. The box goes on showing "found" for a file that is gone.
    F.DSHomeDefaults->UserClick();
    EXPECT_EQ(F.DSLOAExe->Color(), clPathFound);
    EXPECT_TRUE(F.LaunchLOA->Enabled());
    // The added space makes the text differ, so the check runs, and only now is the expansion
    // found to be missing.
    F.DSExe->UserSetText("DungeonSiege.exe ");
    EXPECT_EQ(F.DSLOAExe->Color(), clPathMissing);
    EXPECT_FALSE(F.LaunchLOA->Enabled());
}

}  // namespace
