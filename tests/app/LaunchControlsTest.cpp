// The start panel and the Folders menu follow the expansion and tool-kit choices.
#include "AppFixture.h"

#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

// Watches what the check boxes LaunchLOA and UseToolkit, together with the findings of the
// installation check, do to the start button, the pictures and the menu captions. SetUp makes both
// homes, so a test begins with everything available and takes one thing away. A box has an effect
// only while it is both checked and enabled, and losing a program disables its box without
// clearing the mark.
class LaunchControls : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
        MakeGameHome(DefaultGameHome);
        MakeToolKitHome(DefaultToolKitHome);
    }
};

TEST_F(LaunchControls, FolderMenuCaptionsNameTheHomes) {
    TForm1& F = Start();
    EXPECT_EQ(F.OpenDSHomepath1->Caption(), "Open C:\\Program Files\\Dungeon Siege");
    EXPECT_EQ(F.OpenResources1->Caption(), "Open C:\\Program Files\\Dungeon Siege\\Resources");
    EXPECT_EQ(F.OpenMaps1->Caption(), "Open C:\\Program Files\\Dungeon Siege\\Maps");
    EXPECT_EQ(F.OpenDSLOA1->Caption(), "Open C:\\Program Files\\Dungeon Siege\\DSLOA");
    EXPECT_EQ(F.OpenQuorvelhomepath1->Caption(), "Open C:\\Quorvel");
    EXPECT_TRUE(F.OpenDSLOA1->Enabled());

    // Only the home's own caption loses all trailing backslashes; the others join to the text.
    F.DSPath->UserSetText("D:\\Games\\DS\\\\\\");
    EXPECT_EQ(F.OpenDSHomepath1->Caption(), "Open D:\\Games\\DS");
    EXPECT_EQ(F.OpenResources1->Caption(), "Open D:\\Games\\DS\\\\\\Resources");
    EXPECT_EQ(F.OpenMaps1->Caption(), "Open D:\\Games\\DS\\\\\\Maps");
    EXPECT_EQ(F.OpenDSLOA1->Caption(), "Open D:\\Games\\DS\\\\\\DSLOA");
}

TEST_F(LaunchControls, StartButtonNamesTheChosenGame) {
    TForm1& F = Start();
    EXPECT_EQ(F.StartDS->Caption(), "Dungeon Siege");
    F.LaunchLOA->UserClick();
    EXPECT_EQ(F.StartDS->Caption(), "Legends of Aranna");
    F.LaunchLOA->SetChecked(false);
    EXPECT_EQ(F.StartDS->Caption(), "Dungeon Siege");

    // Checked but unavailable: the box chooses nothing.
    F.LaunchLOA->SetChecked(true);
    // Deleting the file runs no check by itself. The form learns of it from the call to
    // CheckInstallPaths below.
    platform::FileSystem().DeleteFile(DefaultGameHome + "DSLOA.exe");
    CheckInstallPaths(false);
    EXPECT_FALSE(F.LaunchLOA->Enabled());
    EXPECT_TRUE(F.LaunchLOA->Checked());
    EXPECT_EQ(F.StartDS->Caption(), "Dungeon Siege");
    EXPECT_FALSE(F.OpenDSLOA1->Enabled());
}

// UseToolkit is enabled by the found flag that belongs to the game LaunchLOA chooses. With
// ToolKitDSExeFound true and ToolKitLOAExeFound false, it is enabled for the base game, disabled
// for the expansion, and enabled again after the second click.
TEST_F(LaunchControls, ToolKitEnablingFollowsTheChosenGamesProgram) {
    TForm1& F = Start();
    F.ToolkitDSLOAExe->UserSetText("Missing.exe");
    ASSERT_TRUE(ToolKitDSExeFound);
    ASSERT_FALSE(ToolKitLOAExeFound);
    EXPECT_TRUE(F.UseToolkit->Enabled());
    F.LaunchLOA->UserClick();
    EXPECT_FALSE(F.UseToolkit->Enabled());
    F.LaunchLOA->UserClick();
    EXPECT_TRUE(F.UseToolkit->Enabled());
}

TEST_F(LaunchControls, PictureShowsWhetherTheToolKitStarts) {
    TForm1& F = Start();
    EXPECT_TRUE(F.Image1->Visible());
    EXPECT_FALSE(F.Image2->Visible());
    F.UseToolkit->UserClick();
    EXPECT_TRUE(F.UseToolkit->Checked());
    EXPECT_FALSE(F.Image1->Visible());
    EXPECT_TRUE(F.Image2->Visible());
    EXPECT_EQ(F.StartDS->Caption(), "Dungeon Siege");

    // The tool kit's program for the game goes missing: disabled, still checked, the game's picture.
    F.ToolkitDSExe->UserSetText("Gone.exe");
    EXPECT_FALSE(F.UseToolkit->Enabled());
    EXPECT_TRUE(F.UseToolkit->Checked());
    EXPECT_TRUE(F.Image1->Visible());
    EXPECT_FALSE(F.Image2->Visible());

    // The mark was kept while the box was disabled, so bringing the program back is enough to show
    // Image2 again, without another click.
    F.ToolkitDSExe->UserSetText("DSMod.exe");
    EXPECT_TRUE(F.UseToolkit->Enabled());
    EXPECT_TRUE(F.Image2->Visible());
    F.UseToolkit->SetChecked(false);
    EXPECT_TRUE(F.Image1->Visible());
    EXPECT_FALSE(F.Image2->Visible());
}

TEST_F(LaunchControls, InvalidToolKitHomeKeepsTheLastFindings) {
    TForm1& F = Start([](TForm1& W) { W.UseToolkit->SetChecked(true); });
    ASSERT_TRUE(F.UseToolkit->Enabled());
    // Had the invalid home cleared the flags, the box would now be disabled and Image1 would
    // return, as it does when only the program is missing.
    F.ToolkitPath->UserSetText("C:\\Elsewhere\\");
    // The found flags keep their values while the home is invalid, so the box stays usable.
    EXPECT_TRUE(F.UseToolkit->Enabled());
    EXPECT_TRUE(F.Image2->Visible());
}

}  // namespace
