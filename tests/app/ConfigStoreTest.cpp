// The configuration store: rows, the list and its position map, the Add combo boxes and the
// selection that carries the form's settings into the configuration selected until then.
#include "StoreFixture.h"

#include <algorithm>
#include <random>
#include <set>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

// Every test starts with a valid game home, without which AddConfigRow adds nothing.
class ConfigStore : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        F = &StartWithGameHome();
    }

    // The rows are 0 zeta, 1 Alpha and 2 beta, while the sorted list reads Alpha, beta, zeta. List
    // positions 0, 1 and 2 therefore stand for rows 1, 2 and 0, and the tests that call this rely
    // on those numbers. The list and its map are built by the refresh and not by adding rows.
    void AddZetaAlphaBeta() {
        AddConfigRow("zeta", "mod_paths = Z;");
        AddConfigRow("Alpha", "mod_paths = A;");
        AddConfigRow("beta", "mod_paths = B;");
        RefreshConfigList();
    }

    TForm1* F = nullptr;
};

TEST_F(ConfigStore, EmptyStoreAnswersNotFoundAndRefreshLeavesTheComboBoxes) {
    // "Not found" is reported as ConfigCount, which is 0 in an empty store. A caller must compare
    // the result with the count before using it as a position.
    EXPECT_EQ(ConfigListIndexOf("anything"), 0u);
    EXPECT_EQ(ConfigRowOfListIndex(0), 0u);
    EXPECT_FALSE(SelectConfiguration(0, false));
    // The items are enabled by hand so that the refresh has something to switch off. DelConfig
    // shows that it leaves that one alone.
    for (vcl::TMenuItem* Item : {F->Delete1, F->Rename, F->Copytoclipboard, F->DelConfig})
        Item->SetEnabled(true);
    F->MapsAddComboBox->Items().Add("old name");
    CurrentConfigName = "stale";
    RefreshConfigList();
    EXPECT_FALSE(F->Delete1->Enabled());
    EXPECT_FALSE(F->Rename->Enabled());
    EXPECT_FALSE(F->Copytoclipboard->Enabled());
    EXPECT_TRUE(F->DelConfig->Enabled());
    EXPECT_EQ(CurrentConfigName, "");
    EXPECT_EQ(ListNames(F->MapsAddComboBox->Items()),
              (std::vector<std::string>{"<Game Defaults>", "old name"}));
    EXPECT_EQ(F->CfgListBox->Items().Count(), 0);
}

TEST_F(ConfigStore, ThreeConfigurationsTheirMapAndTheComboBoxes) {
    AddZetaAlphaBeta();
    EXPECT_EQ(ConfigCount, 3u);
    EXPECT_EQ(F->CfgStringGrid->RowCount(), 3);
    EXPECT_EQ(ListNames(F->CfgListBox->Items()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
    EXPECT_EQ(F->CfgStringGrid->Cell(2, 0), "1");
    EXPECT_EQ(F->CfgStringGrid->Cell(2, 1), "2");
    EXPECT_EQ(F->CfgStringGrid->Cell(2, 2), "0");
    for (vcl::TComboBox* Combo : {F->ResAddComboBox, F->MapsAddComboBox, F->DSLOAAddComboBox}) {
        // The combo boxes list the names in row order behind the default entry, unlike the sorted
        // list box.
        EXPECT_EQ(ListNames(Combo->Items()),
                  (std::vector<std::string>{"<Game Defaults>", "zeta", "Alpha", "beta"}));
        EXPECT_EQ(Combo->ItemIndex(), 0);
    }
    EXPECT_TRUE(F->Delete1->Enabled());
    // The lookup ignores case and spaces at the end, and returns the count, here 3, for a name it
    // does not find.
    EXPECT_EQ(ConfigListIndexOf("BETA"), 1u);
    EXPECT_EQ(ConfigListIndexOf("beta   "), 1u);
    EXPECT_EQ(ConfigListIndexOf("gamma"), 3u);
    // A list box without a selection reports -1, and this too maps to the count and not to a row.
    EXPECT_EQ(ConfigRowOfListIndex(-1), 3u);
    EXPECT_EQ(ConfigRowOfListIndex(3), 3u);
    EXPECT_FALSE(SelectConfiguration(3, false));
    EXPECT_FALSE(SelectConfiguration(0xFFFFFFFFu, true));
}

// The list sorts as Windows does; the lookup still goes by the tool's own letter table, which makes
// no "E" of an "\xC9", and every position keeps its row.
TEST_F(ConfigStore, ListSortsAccentsBesideTheirLettersAndTheLookupStaysExact) {
    // The names are added unsorted, so rows and list positions differ and a mix-up of the two
    // would show below.
    const std::vector<std::string> Names = {"Voices", "\xC9lan", "elan",    "_Test",
                                            "Co-op",  "coop",    "\xC6sir", "Zeta"};
    for (const std::string& Name : Names) AddConfigRow(Name, "");
    RefreshConfigList();
    EXPECT_EQ(
        ListNames(F->CfgListBox->Items()),
        (std::vector<std::string>{"_Test", "\xC6sir", "coop", "Co-op", "elan", "\xC9lan", "Voices", "Zeta"}));
    for (std::int32_t P = 0; P < std::int32_t(Names.size()); ++P)
        EXPECT_EQ(F->CfgStringGrid->Cell(0, int(ConfigRowOfListIndex(P))), F->CfgListBox->Items()[P]);
    // The letter table pairs the accented capital with its small letter but not with the plain
    // one, so each of the two spellings finds its own item.
    EXPECT_EQ(F->CfgListBox->Items()[int(ConfigListIndexOf("\xE9LAN"))], "\xC9lan");
    EXPECT_EQ(F->CfgListBox->Items()[int(ConfigListIndexOf("ELAN"))], "elan");
    EXPECT_EQ(ConfigListIndexOf("Aesir"), ConfigCount);
    // The hyphen hardly counts when sorting, which puts the two names side by side, but in the
    // lookup it tells them apart.
    EXPECT_EQ(ConfigListIndexOf("coop"), 2u);
    EXPECT_EQ(ConfigListIndexOf("CO-OP"), 3u);
}

TEST_F(ConfigStore, AClickStoresIntoTheConfigurationSelectedUntilThen) {
    AddZetaAlphaBeta();
    ASSERT_TRUE(SelectConfiguration(0, false));
    EXPECT_EQ(CurrentConfigName, "Alpha");
    EXPECT_EQ(F->ModPaths->Text(), "A");
    F->ModPaths->SetText("edited");
    // The expected text must be taken before the click, since the click loads zeta over the edited
    // form.
    const std::string Stored = EntryTextFromForm("\n", "");

    F->CfgListBox->UserSelect(2);
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 1), Stored);
    EXPECT_EQ(CurrentConfigName, "zeta");
    EXPECT_EQ(F->CfgListBox->ItemIndex(), 2);
    EXPECT_EQ(F->ModPaths->Text(), "Z");
    // Only the configuration that was left is rewritten. The other two keep their text exactly as
    // it was added.
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 0), "mod_paths = Z;");
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 2), "mod_paths = B;");
}

TEST_F(ConfigStore, AClickOnTheSelectedItemStoresAndLoadsItBack) {
    AddZetaAlphaBeta();
    SelectConfiguration(1, false);
    // The comma shows that both halves of the click take place. Without the store, the load would
    // bring back the old width; without the load, the form would still show "1,024".
    F->ResWidth->SetText("1,024");
    F->CfgListBox->UserSelect(1);
    EXPECT_EQ(F->ResWidth->Text(), "1024");
    EXPECT_NE(F->CfgStringGrid->Cell(1, 2).find("resolution_width = 1024;\n"), std::string::npos);
    EXPECT_EQ(CurrentConfigName, "beta");
}

TEST_F(ConfigStore, RefreshSelectsTheCurrentNameWithoutLoading) {
    AddZetaAlphaBeta();
    F->ModPaths->SetText("on screen");
    // No configuration has this name, so nothing is highlighted, and the unsaved edit on the form
    // has to survive the refresh.
    CurrentConfigName = "omega";
    RefreshConfigList();
    EXPECT_EQ(F->CfgListBox->ItemIndex(), -1);
    EXPECT_EQ(F->ModPaths->Text(), "on screen");

    CurrentConfigName = "BETA";
    RefreshConfigList();
    EXPECT_EQ(F->CfgListBox->ItemIndex(), 1);
    // The current name keeps the spelling it was given and is not replaced by the "beta" of the
    // list.
    EXPECT_EQ(CurrentConfigName, "BETA");
    EXPECT_EQ(F->ModPaths->Text(), "on screen");
    // The next store finds it by the name all the same.
    F->CfgListBox->UserSelect(0);
    EXPECT_NE(F->CfgStringGrid->Cell(1, 2).find("mod_paths = on screen;"), std::string::npos);
}

TEST_F(ConfigStore, NothingIsAddedWithoutAValidGameHome) {
    AddConfigRow("one", "");
    GameHomeValid = false;
    // The second row is dropped without an error, so a caller learns of it from ConfigCount alone.
    AddConfigRow("two", "");
    EXPECT_EQ(ConfigCount, 1u);
    EXPECT_EQ(F->CfgStringGrid->RowCount(), 1);
}

TEST_F(ConfigStore, ClearEmptiesEveryCell) {
    AddZetaAlphaBeta();
    SelectConfiguration(0, false);
    ClearConfigStore();
    EXPECT_EQ(ConfigCount, 0u);
    EXPECT_EQ(CurrentConfigName, "");
    // The grid keeps one blank row when the store is empty, just as it has one row for a single
    // configuration. Only ConfigCount tells the two apart.
    EXPECT_EQ(F->CfgStringGrid->RowCount(), 1);
    for (int Col = 0; Col < 3; ++Col) EXPECT_EQ(F->CfgStringGrid->Cell(Col, 0), "");
    EXPECT_EQ(F->CfgStringGrid->ColWidths, (std::vector<int>{128, 128, 16}));
}

TEST_F(ConfigStore, ThreeHundredConfigurationsAllMappedAndAllWritten) {
    // The shuffle has a fixed seed, so the rows are out of order in the same way on every run.
    std::vector<int> Order(300);
    for (int I = 0; I < 300; ++I) Order[I] = I;
    std::shuffle(Order.begin(), Order.end(), std::mt19937(1));
    for (int N : Order)
        AddConfigRow("Config " + std::to_string(1000 + N), "mod_paths = " + std::to_string(N) + ";");
    RefreshConfigList();
    // 300 different rows, all below 300, prove that the map reaches each row exactly once. The
    // offset of 1000 gives every number four digits, so the sorted names follow N and position P
    // must show "Config " and 1000 + P.
    std::set<std::uint32_t> Rows;
    for (std::int32_t P = 0; P < 300; ++P) {
        const std::uint32_t Row = ConfigRowOfListIndex(P);
        ASSERT_LT(Row, 300u);
        EXPECT_EQ(F->CfgStringGrid->Cell(0, int(Row)), "Config " + std::to_string(1000 + P));
        Rows.insert(Row);
    }
    EXPECT_EQ(Rows.size(), 300u);

    SaveConfigFile();
    const std::string File = ReadConfigFile();
    int Headers = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this counts
    // the lines that begin with the header, each adding 1.
    for (const std::string& Line : Lines(File)) Headers += Line.rfind("\t[Config ", 0) == 0;
    EXPECT_EQ(Headers, 300);
    ClearConfigStore();
    LoadConfigFile();
    EXPECT_EQ(ConfigCount, 300u);
    // After the reading, rows follow the file and so the sorted list, which puts Config 1299 in
    // the last row wherever the shuffle had placed it. Its text now ends with a line break that
    // the added text did not have.
    EXPECT_EQ(F->CfgStringGrid->Cell(0, 299), "Config 1299");
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 299), "mod_paths = 299;\n");
}

// Names the lookup cannot tell apart or find still pair one to one with list positions.
TEST_F(ConfigStore, AwkwardNamesEachKeepAPositionOfTheirOwn) {
    const std::vector<std::string> Names = {"Dup", "", "dup", "Trail ", "DUP", "Trail", "", "  lead", "Dup"};
    for (std::size_t I = 0; I < Names.size(); ++I)
        AddConfigRow(Names[I], "mod_paths = " + std::to_string(I) + ";");
    RefreshConfigList();
    std::set<std::uint32_t> Rows;
    for (std::int32_t P = 0; P < std::int32_t(Names.size()); ++P) {
        const std::uint32_t Row = ConfigRowOfListIndex(P);
        ASSERT_LT(Row, ConfigCount);
        EXPECT_EQ(F->CfgStringGrid->Cell(0, int(Row)), F->CfgListBox->Items()[P]);
        Rows.insert(Row);
    }
    EXPECT_EQ(Rows.size(), Names.size());
    // Rows of one name keep their order in the list.
    EXPECT_LT(PositionOfRow(0), PositionOfRow(8));
    EXPECT_LT(PositionOfRow(1), PositionOfRow(6));

    // An item of exactly the name is preferred; otherwise the lookup as it always was.
    for (const char* Name : {"dup", "DUP", "Trail ", "  lead"})
        EXPECT_EQ(F->CfgListBox->Items()[int(ConfigListIndexOf(Name))], Name) << Name;
    // Neither of these two has an exact match. "Trail " and "Trail" both fit the first but for
    // case and spaces at the end, and "Trail" is the one returned; "dUp" leads to "Dup" in row 0.
    EXPECT_EQ(F->CfgListBox->Items()[int(ConfigListIndexOf("TRAIL  "))], "Trail");
    EXPECT_EQ(ConfigListIndexOf("dUp"), PositionOfRow(0));
}

// An empty CurrentConfigName means that nothing is selected: no name that is blank finds a
// configuration, not even one whose own name is blank, so nothing is stored into it.
TEST_F(ConfigStore, ABlankNameIsNeverFound) {
    AddConfigRow("", "mod_paths = blank;");
    AddConfigRow("  ", "mod_paths = spaces;");
    AddConfigRow("Alpha", "mod_paths = A;");
    RefreshConfigList();
    // The first two rows do appear in the list and can be selected there by position. It is the
    // lookup by name that refuses them.
    for (const char* Name : {"", " ", "  "})
        EXPECT_EQ(ConfigListIndexOf(Name), ConfigCount) << '"' << Name << '"';
    EXPECT_EQ(F->CfgListBox->ItemIndex(), -1);
    // With nothing selected this edit belongs to no configuration, so the save must not write it
    // into either blank one.
    F->ModPaths->SetText("form");
    SaveConfigFile();
    EXPECT_EQ(Rows(*F)[0].second, "mod_paths = blank;");
    EXPECT_EQ(Rows(*F)[1].second, "mod_paths = spaces;");
    EXPECT_EQ(F->CfgListBox->ItemIndex(), -1);
}

TEST_F(ConfigStore, StoringGoesToTheSelectedRowAmongEqualNames) {
    AddConfigRow("Same", "mod_paths = first;");
    AddConfigRow("Same", "mod_paths = second;");
    AddConfigRow("other", "mod_paths = third;");
    RefreshConfigList();
    // The position is taken from the row, because a lookup of "Same" cannot say which of the two
    // is meant.
    const std::uint32_t Second = PositionOfRow(1);
    F->CfgListBox->UserSelect(int(Second));
    EXPECT_EQ(F->ModPaths->Text(), "second");
    F->ModPaths->SetText("changed");
    F->CfgListBox->UserSelect(int(PositionOfRow(2)));
    EXPECT_NE(F->CfgStringGrid->Cell(1, 1).find("mod_paths = changed;"), std::string::npos);
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 0), "mod_paths = first;");

    // Saving keeps the second one selected and on the form.
    F->CfgListBox->UserSelect(int(Second));
    F->ModPaths->SetText("again");
    // The current name fits both rows here, so the store has to go by the selected item to reach
    // row 1 and leave row 0 alone.
    SaveConfigFile();
    EXPECT_EQ(F->CfgListBox->ItemIndex(), int(Second));
    EXPECT_EQ(F->ModPaths->Text(), "again");
    EXPECT_NE(F->CfgStringGrid->Cell(1, 1).find("mod_paths = again;"), std::string::npos);
    EXPECT_EQ(F->CfgStringGrid->Cell(1, 0), "mod_paths = first;");
}

// Random clicks, saves and re-readings over names that are equal but for case, blank, with
// spaces at the ends or twice the same: every configuration keeps its own settings throughout.
TEST_F(ConfigStore, DuplicateAndBlankNamesSurviveSelectStoreSaveLoadCycles) {
    struct Config {
        std::string Name, Id;
    };
    // Model[Row] mirrors grid row Row, and Selected is a row as well, not a list position. Both
    // have to be renewed whenever a reading changes the order of the rows.
    std::vector<Config> Model;
    const std::vector<std::string> Names = {"Dup",
                                            "dup",
                                            "DUP",
                                            "",
                                            "",
                                            "Trail ",
                                            "Trail",
                                            "  lead",
                                            "Same",
                                            "Same",
                                            "\xB7"
                                            "Custom"};
    for (std::size_t I = 0; I < Names.size(); ++I) {
        Model.push_back({Names[I], "id" + std::to_string(I)});
        AddConfigRow(Names[I], "mod_paths = " + Model.back().Id + ";");
    }
    RefreshConfigList();
    SelectConfiguration(0, false);
    std::uint32_t Selected = ConfigRowOfListIndex(0);

    std::mt19937 Rng(11);
    for (int Step = 0; Step < 150; ++Step) {
        SCOPED_TRACE(Step);
        const std::string Id = "e" + std::to_string(Step);
        F->ModPaths->SetText(Id);
        // Whichever branch follows, the click or the save, the edit must end up in the selected
        // row, so the model takes it over first.
        Model[Selected].Id = Id;
        // About four steps in five are clicks and the rest save the file and read it again.
        if (Rng() % 5 != 0) {
            const int P = int(Rng() % ConfigCount);
            F->CfgListBox->UserSelect(P);
            Selected = ConfigRowOfListIndex(P);
        } else {
            SaveConfigFile();
            // The file is written in list order and read back into rows in that order, so the
            // model is rearranged in the same way. This has to happen before the store is cleared,
            // as it needs the map.
            std::vector<Config> Reordered;
            for (std::uint32_t P = 0; P < ConfigCount; ++P)
                Reordered.push_back(Model[ConfigRowOfListIndex(int(P))]);
            Model = Reordered;
            // As the main view reads a file anew.
            ClearConfigStore();
            RefreshConfigList();
            LoadConfigFile();
            SelectConfiguration(ConfigListIndexOf(CurrentConfigName), false);
            if (CurrentConfigName.empty()) {
                // A blank name selects nothing, not the configuration of that name; a click does.
                EXPECT_EQ(F->CfgListBox->ItemIndex(), -1);
                // Nothing is selected at this point, so the click loads a configuration without
                // storing the form into another one.
                F->CfgListBox->UserSelect(int(Rng() % ConfigCount));
            }
            // The row is read from the list box and not worked out from the model, because for
            // names that occur twice the reading may select the other one.
            Selected = ConfigRowOfListIndex(F->CfgListBox->ItemIndex());
            ASSERT_LT(Selected, ConfigCount);
            EXPECT_EQ(F->CfgStringGrid->Cell(0, int(Selected)), CurrentConfigName);
        }
        ASSERT_EQ(ConfigCount, Model.size());
        EXPECT_EQ(F->ModPaths->Text(), Model[Selected].Id);
        // The whole store is compared after every step, so a setting stored into the wrong row is
        // caught at once. The semicolon at the end of the pattern keeps "e1" from matching "e10".
        for (std::uint32_t Row = 0; Row < ConfigCount; ++Row) {
            EXPECT_EQ(F->CfgStringGrid->Cell(0, int(Row)), Model[Row].Name);
            EXPECT_NE(F->CfgStringGrid->Cell(1, int(Row)).find("mod_paths = " + Model[Row].Id + ";"),
                      std::string::npos)
                << Row;
        }
    }
}

}  // namespace
