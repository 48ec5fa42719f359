// The game's parameter string: every token, its text, its order and its condition.
#include <functional>

#include "StartFixture.h"

#include "app/EntryText.h"
#include "app/GameCommandLine.h"
#include "app/QuorvelUnit1.h"

namespace {

// Builds the start parameter string from the form's controls and compares it with exact text.
// SetUp starts the form with one entry and turns the options off, so a test sees the tokens it
// asked for itself. The Rows table pairs a change to the form with the token it must give; one
// test applies the rows singly, another applies them together and joins their tokens in table
// order. The remaining tests cover what the table does not show: quoting, values without their
// check box, the clean-up of number fields, and ZoneMatch under the tool kit.
class GameCommandLine : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        F = &StartWith({Standard("Alpha")}, "Alpha");
        // Nothing set: every row is off until the test turns it on.
        ResetEntryControls();
        // These two are cleared apart from the reset. EachRowAloneGivesItsToken repeats only the
        // reset between rows, so it relies on UseToolkit staying off: with the tool kit in use
        // ZoneMatch would give nointro=true.
        F->LaunchLOA->SetChecked(false);
        F->UseToolkit->SetChecked(false);
    }
    TForm1* F = nullptr;
};

// Set changes the form and Token is the exact text expected for it, without a space at either end,
// because the test that joins the tokens adds the separators.
struct Row {
    const char* What;
    std::function<void(TForm1&)> Set;
    std::string Token;
};

// In the order the tokens are written. ZoneMatch is left out: it cannot be checked with NoIntro.
const std::vector<Row> Rows = {
    {"ResPaths", [](TForm1& F) { F.ResPaths->SetText("Mods\\A"); }, "res_paths=\"Mods\\A\""},
    {"MapPaths", [](TForm1& F) { F.MapPaths->SetText("!Maps B"); }, "map_paths=\"!Maps B\""},
    {"ModPaths", [](TForm1& F) { F.ModPaths->SetText("m"); }, "mod_paths=\"m\""},
    {"DsdllPath", [](TForm1& F) { F.DsdllPath->SetText("d"); }, "dsdll_path=\"d\""},
    {"UserPath", [](TForm1& F) { F.UserPath->SetText("u"); }, "user_path=\"u\""},
    {"KeysPath", [](TForm1& F) { F.KeysPath->SetText("k"); }, "key_path=\"k\""},
    {"SavePath", [](TForm1& F) { F.SavePath->SetText("s"); }, "save_path=\"s\""},
    {"ShotsPath", [](TForm1& F) { F.ShotsPath->SetText("C:\\Shots"); }, "shots_path=\"C:\\Shots\""},
    {"AntiAliasScreenShots", [](TForm1& F) { F.AntiAliasScreenShots->SetChecked(true); },
     "aa_screenshots=true"},
    {"NoIntro", [](TForm1& F) { F.NoIntro->SetChecked(true); }, "nointro=true"},
    {"NoSound", [](TForm1& F) { F.NoSound->SetChecked(true); }, "nosound=true"},
    {"Windowed", [](TForm1& F) { F.Windowed->SetChecked(true); }, "fullscreen=false"},
    {"ResWidth",
     [](TForm1& F) {
         // The width is written only while ForceResolution is checked, so the row has to set both.
         // The height and depth rows check the box again for themselves, which lets each of the
         // three work alone.
         F.ForceResolution->SetChecked(true);
         F.ResWidth->SetText("1600");
     },
     "width=1600"},
    {"ResHeight",
     [](TForm1& F) {
         F.ForceResolution->SetChecked(true);
         F.ResHeight->SetText("900");
     },
     "height=900"},
    {"ResDepth",
     [](TForm1& F) {
         F.ForceResolution->SetChecked(true);
         F.ResDepth->SetText("16");
     },
     "bpp=16"},
    {"FPSLog", [](TForm1& F) { F.FPSLog->SetChecked(true); }, "fpslog=true"},
    {"MaxFPS",
     [](TForm1& F) {
         // The same pairing as for the resolution: the box turns the token on and the field gives
         // its value.
         F.MaxFPS->SetChecked(true);
         F.MaxFPSValue->SetText("60");
     },
     "maxfps=60"},
    {"NoAsynchronousCursor", [](TForm1& F) { F.NoAsynchronousCursor->SetChecked(true); },
     "asynccursor=false"},
    {"SimpleRenderingMode", [](TForm1& F) { F.SimpleRenderingMode->SetChecked(true); }, "simplerender=true"},
    {"VideoSyncronization", [](TForm1& F) { F.VideoSyncronization->SetChecked(true); }, "vsync=true"},
    {"BLTMode", [](TForm1& F) { F.BLTMode->SetChecked(true); }, "bltonly=true"},
    {"NoSpaceCheck", [](TForm1& F) { F.NoSpaceCheck->SetChecked(true); }, "nospacecheck=true"},
    {"VerifyData", [](TForm1& F) { F.VerifyData->SetChecked(true); }, "verifydata=true"},
    {"NoAltTab", [](TForm1& F) { F.NoAltTab->SetChecked(true); }, "noalttab=true"},
    {"NoWinKeys", [](TForm1& F) { F.NoWinKeys->SetChecked(true); }, "nowinkeys=true"},
    {"NoTurtle", [](TForm1& F) { F.NoTurtle->SetChecked(true); }, "turtle=true"},
};

TEST_F(GameCommandLine, NothingSetGivesAnEmptyString) {
    EXPECT_EQ(BuildGameCommandLine(), "");
}

TEST_F(GameCommandLine, EachRowAloneGivesItsToken) {
    for (const Row& R : Rows) {
        // Clears what the previous row set. Without it the second round would give res_paths and
        // map_paths together and fail.
        ResetEntryControls();
        R.Set(*F);
        EXPECT_EQ(BuildGameCommandLine(), R.Token) << R.What;
    }
    ResetEntryControls();
    F->ZoneMatch->SetChecked(true);
    EXPECT_EQ(BuildGameCommandLine(), "zonematch=true");
}

TEST_F(GameCommandLine, AllRowsTogetherInTableOrderWithSingleSpaces) {
    std::string Expected;
    for (const Row& R : Rows) {
        R.Set(*F);
        // The separator goes before each token but the first. The order of Rows is therefore part
        // of the expectation, and moving a row breaks this test.
        Expected += (Expected.empty() ? "" : " ") + R.Token;
    }
    EXPECT_EQ(BuildGameCommandLine(), Expected);

    // ZoneMatch in NoIntro's stead takes the place after it: after aa_screenshots, before nosound.
    F->ZoneMatch->SetChecked(true);
    // Checking ZoneMatch must have cleared NoIntro by itself; the checks below depend on that.
    ASSERT_FALSE(F->NoIntro->Checked());
    const std::string WithZoneMatch = BuildGameCommandLine();
    EXPECT_NE(WithZoneMatch.find("aa_screenshots=true zonematch=true nosound=true"), std::string::npos)
        << WithZoneMatch;
    EXPECT_EQ(WithZoneMatch.find("nointro"), std::string::npos);
}

TEST_F(GameCommandLine, WorkedExampleOfSixTokens) {
    F->ResPaths->SetText("!Yesterhaven");
    F->NoIntro->SetChecked(true);
    F->Windowed->SetChecked(true);
    F->ForceResolution->SetChecked(true);
    F->ResWidth->SetText("1024");
    F->ResHeight->SetText("768");
    F->ResDepth->SetText("32");
    EXPECT_EQ(BuildGameCommandLine(),
              "res_paths=\"!Yesterhaven\" nointro=true fullscreen=false width=1024 height=768 bpp=32");
}

TEST_F(GameCommandLine, PathsGoInQuotesExactlyAsTyped) {
    // The fields are filled in the order user, save, mod, but the tokens come out as mod, user,
    // save: the order of writing does not follow the order of editing.
    F->UserPath->SetText("  My Games\\DS ");
    // Three spaces are not an empty path, so the token is still written with the blanks kept.
    F->SavePath->SetText("   ");
    F->ModPaths->SetText("a\"b");
    EXPECT_EQ(BuildGameCommandLine(), "mod_paths=\"a\"b\" user_path=\"  My Games\\DS \" save_path=\"   \"");
}

TEST_F(GameCommandLine, ResolutionTokensAreLeftOutOneByOne) {
    F->ForceResolution->SetChecked(true);
    F->ResWidth->SetText("1024");
    // ResHeight stays empty, which drops its token alone and leaves width and bpp in place.
    F->ResDepth->SetText("32");
    EXPECT_EQ(BuildGameCommandLine(), "width=1024 bpp=32");

    // The values count only under their check box.
    F->ForceResolution->SetChecked(false);
    F->MaxFPSValue->SetText("60");
    EXPECT_EQ(BuildGameCommandLine(), "");
}

TEST_F(GameCommandLine, NumberFieldsAreCutToDigitsOnEveryCall) {
    F->ResWidth->SetText("1,024 px");
    F->ResHeight->SetText("768");
    F->ResDepth->SetText("32 bit");
    F->MaxFPSValue->SetText("none");
    F->MaxFPS->SetChecked(true);
    // The string is empty because ForceResolution is off and "none" holds no digit. The call still
    // rewrites the fields on the form, whatever the boxes say: "1,024 px" becomes 1024 and "32
    // bit" becomes 32.
    EXPECT_EQ(BuildGameCommandLine(), "");
    EXPECT_EQ(F->ResWidth->Text(), "1024");
    EXPECT_EQ(F->ResHeight->Text(), "768");
    EXPECT_EQ(F->ResDepth->Text(), "32");
    EXPECT_EQ(F->MaxFPSValue->Text(), "");

    F->ForceResolution->SetChecked(true);
    // Letters in front of the number go as well. Height and depth now come from the values that
    // the first call cut.
    F->ResWidth->SetText("w1280");
    EXPECT_EQ(BuildGameCommandLine(), "width=1280 height=768 bpp=32");
}

TEST_F(GameCommandLine, ZoneMatchBecomesNoIntroOnlyForTheToolKit) {
    F->ZoneMatch->SetChecked(true);
    F->UseToolkit->SetChecked(true);
    // A checked UseToolkit counts only while it is enabled too, so this premise is tested before
    // the string.
    ASSERT_TRUE(F->UseToolkit->Enabled());
    EXPECT_EQ(BuildGameCommandLine(), "nointro=true");

    // The tool kit's program is missing: the box stays checked but the game itself starts.
    F->ToolkitDSExe->UserSetText("Gone.exe");
    ASSERT_FALSE(F->UseToolkit->Enabled());
    ASSERT_TRUE(F->UseToolkit->Checked());
    EXPECT_EQ(BuildGameCommandLine(), "zonematch=true");

    // NoIntro is not subject to the tool kit.
    F->ToolkitDSExe->UserSetText("DSMod.exe");
    F->NoIntro->SetChecked(true);
    EXPECT_EQ(BuildGameCommandLine(), "nointro=true");
}

}  // namespace
