// Adding, deleting and renaming configurations, with the name dialog and the questions answered by
// the scripted host.
#include "StartFixture.h"

#include "app/ConfigStore.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

using vcl::IDCANCEL;
using vcl::IDNO;
using vcl::IDOK;
using vcl::IDYES;

// Runs the Add, Rename and Delete commands from their buttons and menu items. The answers to the
// dialogs are queued in Host before the click, because the click returns only after the whole
// dialogue. Two orders exist side by side: the store and ResAddComboBox keep the row order of the
// file, while CfgListBox is sorted by name. A list index is therefore no row number, and
// ConfigRowOfListIndex translates it. StoredEntry shows what the store holds, which can differ
// from what the form shows until the form is stored.
class ListCommands : public StartFixture {
protected:
    // Rows in file order: zeta 0, Alpha 1, beta 2; the list shows Alpha, beta, zeta.
    TForm1& StartThree(const std::string& Selected = "Alpha") {
        // Each entry has one flag on, in a place of its own: zeta the sixth, Alpha the fourth,
        // beta the seventh. Settings that end up in the wrong entry can so be told from the flag
        // text.
        TestEntry Zeta{"zeta", "0000010000000000000000", {"Logic.dsres"}, {}, {}, ""};
        TestEntry Alpha{"Alpha", "0001000000000000000000", {"Objects.dsres"}, {}, {}, ""};
        TestEntry Beta{"beta", "0000001000000000000000", {"Sound.dsres"}, {}, {}, ""};
        TForm1& F = StartWith({Zeta, Alpha, Beta}, Selected);
        EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
        return F;
    }
    static std::vector<std::string> ComboNames(TForm1& F) { return ListNames(F.ResAddComboBox->Items()); }
};

TEST_F(ListCommands, AddCleansTheNameAndTakesTheFormsSettings) {
    TForm1& F = StartThree();
    // Taken before the click, to prove that Windowed, checked while Alpha was selected, does not
    // reach Alpha.
    const std::string AlphaBefore = StoredEntry(F, "Alpha");
    F.Windowed->SetChecked(true);
    // Brackets, braces and semicolons are part of the file's syntax, so the name loses them and
    // becomes "New Game".
    Host.AnswerInputQuery("[New] {Game};");
    F.Add->UserClick();

    ASSERT_EQ(Host.InputQueries.size(), 1u);
    EXPECT_EQ(Host.InputQueries[0].Caption, "Add a new configuration.");
    EXPECT_EQ(Host.InputQueries[0].Prompt, "Enter Name");
    EXPECT_EQ(Host.InputQueries[0].Value, "Alpha");
    EXPECT_EQ(ListNames(F.CfgListBox->Items()),
              (std::vector<std::string>{"Alpha", "beta", "New Game", "zeta"}));
    EXPECT_EQ(CurrentConfigName, "New Game");
    // The new name sorts between beta and zeta and gets list index 2, while its row is the last
    // one, as the combo box shows.
    EXPECT_EQ(F.CfgListBox->ItemIndex(), 2);
    // The form's settings went into the new configuration only.
    EXPECT_EQ(StoredEntry(F, "New Game").substr(0, 31), "flags = 0001001000000000000000;");
    EXPECT_EQ(StoredEntry(F, "Alpha"), AlphaBefore);
    EXPECT_TRUE(F.Windowed->Checked());
    EXPECT_EQ(ComboNames(F),
              (std::vector<std::string>{"<Game Defaults>", "zeta", "Alpha", "beta", "New Game"}));
}

// A blank name finds no configuration, yet one added or renamed so is the one selected: it shows
// its settings, and the form's go into it, not into the one selected before.
TEST_F(ListCommands, AConfigurationAddedOrRenamedWithABlankNameIsSelected) {
    TForm1& F = StartThree();
    F.Windowed->SetChecked(true);
    // Both characters are removed, which leaves the empty name.
    Host.AnswerInputQuery("[]");
    F.Add->UserClick();
    ASSERT_EQ(ConfigCount, 4u);
    // A lookup by name does not find a blank one, so the row is reached through the list index. It
    // is 3, behind the three rows of the file.
    EXPECT_EQ(ConfigRowOfListIndex(F.CfgListBox->ItemIndex()), 3u);
    EXPECT_EQ(CurrentConfigName, "");
    F.NoSound->SetChecked(true);
    // Choosing another item stores the form into the entry being left. Its flags are then the
    // fourth from Alpha, the sixth from NoSound and the seventh from Windowed, while Alpha keeps
    // the fourth alone.
    F.CfgListBox->UserSelect(int(ConfigListIndexOf("beta")));
    EXPECT_EQ(StoredEntry(F, "").substr(0, 31), "flags = 0001011000000000000000;");
    EXPECT_EQ(StoredEntry(F, "Alpha").substr(0, 31), "flags = 0001000000000000000000;");

    // The braces go and the space stays, so beta is now named by a single space. It keeps row 2
    // and its settings, which is why Windowed is still checked.
    Host.AnswerInputQuery("{ }");
    F.Rename->UserClick();
    EXPECT_EQ(ConfigRowOfListIndex(F.CfgListBox->ItemIndex()), 2u);
    EXPECT_EQ(F.CfgStringGrid->Cell(0, 2), " ");
    EXPECT_TRUE(F.Windowed->Checked());
}

TEST_F(ListCommands, AddRefusesANameTheStoreHolds) {
    TForm1& F = StartThree();
    // A new name is compared without regard to case or trailing spaces, so "ALPHA" and "Alpha   "
    // both meet Alpha. OK asks again and offers the refused text, Cancel gives up.
    Host.AnswerInputQuery("ALPHA");
    Host.AnswerMessageBox(IDOK);
    Host.AnswerInputQuery("Alpha   ");
    Host.AnswerMessageBox(IDCANCEL);
    F.AddConfig->UserClick();

    ASSERT_EQ(Host.MessageBoxes.size(), 2u);
    EXPECT_EQ(Host.MessageBoxes[0].Text,
              "A configuration with the name \"ALPHA\" already exists\r\n\r\nEnter a different name.");
    EXPECT_EQ(Host.MessageBoxes[0].Caption, "Configuration already exists!");
    EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OKCANCEL | vcl::MB_DEFBUTTON1);
    ASSERT_EQ(Host.InputQueries.size(), 2u);
    EXPECT_EQ(Host.InputQueries[1].Value, "ALPHA");
    EXPECT_EQ(Host.MessageBoxes[1].Text,
              "A configuration with the name \"Alpha   \" already exists\r\n\r\nEnter a different name.");
    EXPECT_EQ(ConfigCount, 3u);
    EXPECT_EQ(CurrentConfigName, "Alpha");
}

TEST_F(ListCommands, AddCancelledChangesNothing) {
    TForm1& F = StartThree();
    F.NoSound->SetChecked(true);
    Host.CancelInputQuery();
    F.Add->UserClick();
    EXPECT_EQ(ConfigCount, 3u);
    EXPECT_EQ(CurrentConfigName, "Alpha");
    // Loading Alpha again would have cleared this mark, so a cancelled command must not reload the
    // form.
    EXPECT_TRUE(F.NoSound->Checked());
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

TEST_F(ListCommands, DeleteAsksFirst) {
    TForm1& F = StartThree("beta");
    Host.AnswerMessageBox(IDNO);
    F.Delete1->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "Delete \"beta\", are you sure ?");
    EXPECT_EQ(Host.MessageBoxes[0].Caption, "Delete configuration...");
    // The second button, No, is the default, so pressing Enter without reading deletes nothing.
    EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_YESNO | vcl::MB_DEFBUTTON2);
    EXPECT_EQ(ConfigCount, 3u);
    EXPECT_EQ(CurrentConfigName, "beta");
}

TEST_F(ListCommands, DeleteTheLastItemSelectsTheFirst) {
    TForm1& F = StartThree("zeta");
    // Set while zeta is selected. It must be gone once Alpha's settings are loaded.
    F.BLTMode->SetChecked(true);
    Host.AnswerMessageBox(IDYES);
    F.DelConfig->UserClick();
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(CurrentConfigName, "Alpha");
    // Index 2 no longer exists after the deletion, so the selection goes to the top.
    EXPECT_EQ(F.CfgListBox->ItemIndex(), 0);
    EXPECT_TRUE(F.NoIntro->Checked());  // Alpha's settings are on the form
    EXPECT_FALSE(F.BLTMode->Checked());
    // The rows after the deleted one keep their order.
    EXPECT_EQ(ComboNames(F), (std::vector<std::string>{"<Game Defaults>", "Alpha", "beta"}));
}

TEST_F(ListCommands, DeleteTheFirstItemSelectsTheNewFirst) {
    TForm1& F = StartThree("Alpha");
    Host.AnswerMessageBox(IDYES);
    F.Delete1->UserClick();
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"beta", "zeta"}));
    EXPECT_EQ(CurrentConfigName, "beta");
    EXPECT_TRUE(F.Windowed->Checked());
    // Row 1 is taken out: zeta keeps row 0 and beta moves up from row 2 to row 1.
    EXPECT_EQ(ComboNames(F), (std::vector<std::string>{"<Game Defaults>", "zeta", "beta"}));
    EXPECT_EQ(StoredEntry(F, "zeta").substr(0, 31), "flags = 0000010000000000000000;");
}

TEST_F(ListCommands, DeleteStoresTheFormIntoTheSelectedConfigurationFirst) {
    TForm1& F = StartThree("beta");
    F.NoTurtle->SetChecked(true);
    // Moving the index from code does not run the selection, so the marked item and
    // CurrentConfigName differ. Delete removes the marked one, but the form still belongs to beta
    // and must be stored there first.
    F.CfgListBox->SetItemIndex(2);  // zeta marked, beta's settings still on the form
    Host.AnswerMessageBox(IDYES);
    F.Delete1->UserClick();
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"Alpha", "beta"}));
    // The seventh digit is beta's own, the eighteenth comes from NoTurtle.
    EXPECT_EQ(StoredEntry(F, "beta").substr(0, 31), "flags = 0000001000000000010000;");
}

TEST_F(ListCommands, DeleteTheOnlyConfigurationEmptiesTheStore) {
    TForm1& F = StartWith({Standard("Only")}, "Only");
    Host.AnswerMessageBox(IDYES);
    F.Delete1->UserClick();
    EXPECT_EQ(ConfigCount, 0u);
    EXPECT_EQ(F.CfgListBox->Items().Count(), 0);
    EXPECT_EQ(CurrentConfigName, "");
    // These three act on the selected item, and none is left.
    EXPECT_FALSE(F.Delete1->Enabled());
    EXPECT_FALSE(F.Rename->Enabled());
    EXPECT_FALSE(F.Copytoclipboard->Enabled());

    // The Edit menu still asks, then changes nothing.
    Host.AnswerMessageBox(IDYES);
    F.DelConfig->UserClick();
    EXPECT_EQ(Host.MessageBoxes.back().Text, "Delete \"\", are you sure ?");
    Host.AnswerInputQuery("Other");
    F.RenConfig->UserClick();
    EXPECT_EQ(Host.InputQueries.back().Caption, "Rename configuration.");
    EXPECT_EQ(ConfigCount, 0u);
    EXPECT_EQ(F.CfgListBox->Items().Count(), 0);
}

TEST_F(ListCommands, RenameKeepsTheEntryTextAndMovesTheItem) {
    TForm1& F = StartThree("Alpha");
    // Read before NoSound is checked. Rename must carry over this stored text and not the state of
    // the form.
    const std::string Entry = StoredEntry(F, "Alpha");
    F.NoSound->SetChecked(true);
    Host.AnswerInputQuery("o{m}ega");
    F.Rename->UserClick();
    ASSERT_EQ(Host.InputQueries.size(), 1u);
    EXPECT_EQ(Host.InputQueries[0].Caption, "Rename configuration.");
    EXPECT_EQ(Host.InputQueries[0].Prompt, "Enter New Name");
    EXPECT_EQ(Host.InputQueries[0].Value, "Alpha");
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"beta", "omega", "zeta"}));
    EXPECT_EQ(CurrentConfigName, "omega");
    // "omega" sorts after "beta", so the list index goes from 0 to 1, while the combo box shows it
    // in the row Alpha had.
    EXPECT_EQ(F.CfgListBox->ItemIndex(), 1);
    EXPECT_EQ(StoredEntry(F, "omega"), Entry);
    // The stored settings are loaded again: the change on the form is gone.
    EXPECT_FALSE(F.NoSound->Checked());
    EXPECT_EQ(ComboNames(F), (std::vector<std::string>{"<Game Defaults>", "zeta", "omega", "beta"}));
}

TEST_F(ListCommands, RenameToTheSameNameInOtherCaseChangesNothing) {
    TForm1& F = StartThree("Alpha");
    // A change of case alone counts as the same name when renaming: no question appears and the
    // old spelling stays. Add refuses the same text with a message.
    Host.AnswerInputQuery("ALPHA");
    F.Rename->UserClick();
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

TEST_F(ListCommands, RenameRefusesANameTheStoreHolds) {
    TForm1& F = StartThree("Alpha");
    // Unlike a change of case, an added space counts as a new name here, yet it still matches a
    // stored one, Alpha itself, and is refused.
    Host.AnswerInputQuery("Alpha ");
    Host.AnswerMessageBox(IDOK);
    Host.AnswerInputQuery("BETA");
    Host.AnswerMessageBox(IDCANCEL);
    F.Rename->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 2u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "\"Alpha \" is already in the list\r\n\r\nEnter a different name.");
    EXPECT_EQ(Host.MessageBoxes[0].Caption, "Configuration already exists!");
    EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OKCANCEL | vcl::MB_DEFBUTTON1);
    EXPECT_EQ(Host.InputQueries[1].Value, "Alpha ");
    EXPECT_EQ(Host.MessageBoxes[1].Text, "\"BETA\" is already in the list\r\n\r\nEnter a different name.");
    EXPECT_EQ(ListNames(F.CfgListBox->Items()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
}

}  // namespace
