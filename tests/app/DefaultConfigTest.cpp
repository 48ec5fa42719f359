// The built-in text of a new configuration file and what reading it back gives.
#include "StoreFixture.h"

#include <set>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/DefaultConfig.h"
#include "app/EntryText.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

// Each test puts the program in a known state, lets WriteAndRead turn that state into a new
// configuration file and load it, then compares the loaded rows as name and text pairs. Expected
// texts come from DefaultEntryText or are spelled out.
class DefaultConfig : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        F = &Start();
    }

    // The home folder is made before the view is arranged, and the assertion stops the helper
    // unless the program then counts that home as valid. WithExpansion decides whether the default
    // entries include one for the expansion.
    void ValidHome(bool WithExpansion) {
        MakeGameHome(DefaultGameHome, WithExpansion);
        ArrangeMainView(true);
        ASSERT_TRUE(GameHomeValid);
        ConfigFileName = "C:\\Quorvel\\new.qvlcfg";
    }

    // The text as a new file is written and read back at once.
    std::vector<std::pair<std::string, std::string>> WriteAndRead() {
        WriteConfigFile(FormatBlockText(BuildDefaultConfigText(), "\n", "\t"));
        // Emptying the store first means the returned rows can only come from the file just
        // written. Loading also writes to the form, so a test must set its controls before this
        // call and expect some of them changed after it.
        ClearConfigStore();
        LoadConfigFile();
        return Rows(*F);
    }

    // Keeps row order and repeated names, since two entries may share a name and the tests check
    // both.
    static std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, std::string>>& R) {
        std::vector<std::string> Names;
        for (const auto& Row : R) Names.push_back(Row.first);
        return Names;
    }

    // Folder is relative to the game home and has no trailing backslash, as one is added here.
    void MakeModFiles(const std::string& Folder, const std::vector<std::string>& Files) {
        for (const std::string& Name : Files) Prefix.MakeFile(DefaultGameHome + Folder + "\\" + Name);
    }

    TForm1* F = nullptr;
};

// The literal is split because a hex escape takes in every hex digit after it: unsplit, the C of
// Custom would become part of the escape. The D of Dungeon in the next constant would do the same.
const std::string Custom =
    "\xB7"
    "Custom";
const std::string GameDefaults =
    "\xB7"
    "Dungeon Siege Defaults";
const std::string ExpansionDefaults =
    "\xB7"
    "Legends of Aranna Defaults";

TEST_F(DefaultConfig, NoPackageFolderNoExpansionNoCopperheadGivesTwo) {
    ValidHome(false);
    const auto R = WriteAndRead();
    EXPECT_EQ(NamesOf(R), (std::vector<std::string>{Custom, GameDefaults}));
    // The row's text comes back without the tab indent used in the file, so the expected text is
    // formatted with an empty indent.
    EXPECT_EQ(R[1].second,
              FormatBlockText(DefaultEntryText("", false, false, false, false, false), "\n", ""));
}

// The four program names stand in the new file as the built-in text lists them; the homes and the
// shortcut folder are those on screen.
TEST_F(DefaultConfig, TheFixedSettingsPartHoldsTheProgramNamesAndTheFoldersOnScreen) {
    ValidHome(true);
    F->DSExe->SetText("Game.exe");
    F->DSLOAExe->SetText("dsloa.exe");
    F->ToolkitDSExe->SetText("My DSMod.exe");
    F->ToolkitDSLOAExe->SetText("");
    F->LnkLocPath->SetText("C:\\Users\\me\\Desktop\\");
    const std::vector<std::string> All = Lines(BuildDefaultConfigText());
    ASSERT_GE(All.size(), 20u);
    const std::vector<std::string> Head(All.begin(), All.begin() + 20);
    EXPECT_EQ(Head, (std::vector<std::string>{"[config]",
                                              "{",
                                              "selected = \xB7"
                                              "Custom;",
                                              "dungeon_siege_path = C:\\Program Files\\Dungeon Siege\\;",
                                              "dungeon_siege_exe = DungeonSiege.exe;",
                                              "legends_of_aranna_exe = DSLOA.exe;",
                                              "tool_kit_path = C:\\Program Files\\Dungeon Siege Tool Kit\\;",
                                              "tool_kit_ds_exe = DSMod.exe;",
                                              "tool_kit_loa_exe = DSLOAMod.exe;",
                                              "flags = 1;",
                                              "[shortcuts]",
                                              "{",
                                              "flags = 1001100011;",
                                              "lococation_here = C:\\Users\\me\\Desktop\\;",
                                              "into_folders = Games\\Dungeon Siege;",
                                              "name_prefix = Dungeon Siege - ;",
                                              "}",
                                              "}",
                                              "[entries]",
                                              "{"}));

    // Read back at once, the valid home stays.
    F->AskAreYouSure->SetChecked(false);
    const auto R = WriteAndRead();
    EXPECT_TRUE(GameHomeValid);
    EXPECT_EQ(F->DSPath->Text(), DefaultGameHome);
    EXPECT_EQ(F->DSExe->Text(), "DungeonSiege.exe");
    EXPECT_EQ(F->DSLOAExe->Text(), "DSLOA.exe");
    EXPECT_EQ(F->ToolkitDSExe->Text(), "DSMod.exe");
    EXPECT_EQ(F->ToolkitDSLOAExe->Text(), "DSLOAMod.exe");
    EXPECT_EQ(F->LnkLocPath->Text(), "C:\\Users\\me\\Desktop\\");
    EXPECT_EQ(CurrentConfigName, Custom);
    EXPECT_TRUE(F->AskAreYouSure->Checked());
    EXPECT_EQ(ShortcutFlags(*F), "1001100011000");
    EXPECT_EQ(NamesOf(R), (std::vector<std::string>{Custom, GameDefaults, ExpansionDefaults}));
    EXPECT_EQ(F->CfgListBox->ItemIndex(), int(ConfigListIndexOf(Custom)));
}

TEST_F(DefaultConfig, CustomTakesTheFormAndTheDefaultsTheirFlags) {
    ValidHome(true);
    HasSiegeEditorExtras = true;
    SetItems(*F->Resources, {"Logic.dsres", "Mine.dsres"});
    // One mark per item, in list order: Logic.dsres is unmarked and Mine.dsres marked, so only
    // Mine.dsres reaches the resources block of the Custom entry.
    SetMarks(*F->Resources, "01");
    F->Windowed->SetChecked(true);
    F->MaxFPSValue->SetText("60 fps");
    const auto R = WriteAndRead();
    ASSERT_EQ(R.size(), 3u);
    // Windowed is the seventh of the 22 flags. "60 fps" is stored as the bare number 60, which is
    // also what the form shows after loading.
    EXPECT_EQ(R[0].second, "flags = 0000001000000000000000;\nmaxfps = 60;\n[resources]\n{\nMine.dsres;\n}\n");
    EXPECT_EQ(F->MaxFPSValue->Text(), "60");
    // The third flag follows HasSiegeEditorExtras and holds for both default entries; the fifth
    // marks the expansion's entry.
    EXPECT_EQ(R[1].second, FormatBlockText(DefaultEntryText("", false, false, true, false, false), "\n", ""));
    EXPECT_EQ(R[2].second, FormatBlockText(DefaultEntryText("", false, false, true, false, true), "\n", ""));
}

TEST_F(DefaultConfig, ModsFoundInPackageFolders) {
    ValidHome(false);
    HasCopperhead = true;
    MakeModFiles(
        "All", {"Copperhead - Retaliation.dsres", "xaa_hyperborea.dsres", "xaa_hyperborea_intro_movie.dsres",
                "Hyperborea.dsmap", "Yesterhaven.dsres", "Yesterhaven.dsmap"});
    // The intro movie package is missing here, so this folder yields no Lands of Hyperborea entry.
    // In the next folder the .off ending keeps Yesterhaven from counting as found.
    MakeModFiles("Mods\\Incomplete", {"xaa_hyperborea.dsres", "Hyperborea.dsmap"});
    MakeModFiles("Mods\\Off", {"Yesterhaven.dsres.off", "Yesterhaven.dsmap"});
    MakeModFiles("Yh", {"Yesterhaven.dsres", "Yesterhaven.dsmap"});
    SetItems(*F->Packages, {"All", "Mods\\Incomplete", "Mods\\Off", "Yh"});
    const auto R = WriteAndRead();
    // Entries are grouped by mod, then follow the order of the package list. Copperhead
    // Retaliation appears twice: once for HasCopperhead, with an empty folder, and once for the
    // copy found in All.
    EXPECT_EQ(NamesOf(R), (std::vector<std::string>{Custom, GameDefaults, "Copperhead Retaliation",
                                                    "Copperhead Retaliation", "Lands of Hyperborea",
                                                    "Yesterhaven", "Yesterhaven"}));
    EXPECT_EQ(R[2].second, FormatBlockText(DefaultEntryText("", false, false, false, true, false), "\n", ""));
    EXPECT_EQ(R[3].second,
              FormatBlockText(DefaultEntryText("All", false, false, false, false, false), "\n", ""));
    // This text equals that of the row before it, so only the name tells the two entries apart.
    EXPECT_EQ(R[4].second,
              FormatBlockText(DefaultEntryText("All", false, false, false, false, false), "\n", ""));
    EXPECT_EQ(R[5].second,
              FormatBlockText(DefaultEntryText("All", false, true, false, false, false), "\n", ""));
    EXPECT_EQ(R[6].second,
              FormatBlockText(DefaultEntryText("Yh", false, true, false, false, false), "\n", ""));

    // Every one of them has a list position of its own and is written again.
    std::set<std::uint32_t> Rows;
    // Seven distinct rows, the largest below 7, mean that positions 0 to 6 map one to one onto the
    // store's rows, even where names repeat.
    for (std::int32_t P = 0; P < 7; ++P) Rows.insert(ConfigRowOfListIndex(P));
    EXPECT_EQ(Rows.size(), 7u);
    EXPECT_LT(*Rows.rbegin(), 7u);
    SaveConfigFile();
    ClearConfigStore();
    LoadConfigFile();
    // The store was emptied before loading, so a count of 7 shows that entries with equal names
    // are not merged on saving or loading.
    EXPECT_EQ(ConfigCount, 7u);
}

}  // namespace
