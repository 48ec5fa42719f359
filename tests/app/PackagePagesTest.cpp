// The Resources, Maps and DSLOA pages: All, Clear, Toggle, Add and the three combo boxes, and the
// package folder opened by a double click on the Packages page.
#include <optional>

#include "StartFixture.h"

#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

// Both entries are built here, so the tests can rely on a fixed order in the combo boxes: 0 is the
// game defaults, 1 is Alpha, 2 is beta.
class PackagePages : public StartFixture {
protected:
    TForm1& StartPages() {
        // Lost.dsmap lies in no folder of the test. It stands for a stored name that the Maps list
        // cannot show, which an Add must pass over.
        TestEntry Alpha{
            "Alpha", "0000000000000000000000", {"Extra.dsres"}, {"Yesterhaven.dsmap", "Lost.dsmap"}, {}, ""};
        TestEntry Beta{"beta",          "0000000000000000000000", {"Logic.dsres"},
                       {"World.dsmap"}, {"ExpVoices.dsres"},      ""};
        // beta is the selected configuration, so its three packages are the marks a test finds at
        // the start unless it resets the controls.
        TForm1& F = StartWith({Alpha, Beta}, "beta");
        return F;
    }
};

struct Page {
    const char* Name;
    // Pointers to members let the table exist before any window does. F.*P.List then picks the
    // control of the window under test.
    vcl::TCheckListBox* TForm1::*List;
    vcl::TButton* TForm1::*All;
    vcl::TButton* TForm1::*Clear;
    vcl::TButton* TForm1::*Toggle;
};

const Page Pages[] = {
    {"Resources", &TForm1::Resources, &TForm1::ResAll, &TForm1::ResClear, &TForm1::ResToggle},
    {"Maps", &TForm1::Maps, &TForm1::MapsAll, &TForm1::MapsClear, &TForm1::MapsToggle},
    {"DSLOA", &TForm1::DSLOA, &TForm1::DSLOAAll, &TForm1::DSLOAClear, &TForm1::DSLOAToggle},
};

// One character for each item in list order, so "101" means that the first and third of three
// items are checked. An empty list gives an empty string.
std::string Marks(const vcl::TCheckListBox& List) {
    std::string M;
    for (int I = 0; I < List.Items().Count(); ++I) M += List.Checked(I) ? '1' : '0';
    return M;
}

TEST_F(PackagePages, AllClearAndToggleSetEveryMark) {
    TForm1& F = StartPages();
    for (const Page& P : Pages) {
        SCOPED_TRACE(P.Name);
        vcl::TCheckListBox& List = *(F.*P.List);
        // With one item alone, the mixed start below would look the same as all checked.
        ASSERT_GT(List.Items().Count(), 1);
        // A mixed start tells the buttons apart. Of six items "100000" becomes "011111" by Toggle,
        // while All or Clear would give six equal marks.
        List.SetChecked(0, true);
        for (int I = 1; I < List.Items().Count(); ++I) List.SetChecked(I, false);
        const std::string Ones(static_cast<std::size_t>(List.Items().Count()), '1');
        const std::string Zeros(Ones.size(), '0');

        (F.*P.Toggle)->UserClick();
        EXPECT_EQ(Marks(List), "0" + Ones.substr(1));
        (F.*P.All)->UserClick();
        EXPECT_EQ(Marks(List), Ones);
        (F.*P.Clear)->UserClick();
        EXPECT_EQ(Marks(List), Zeros);
        (F.*P.Toggle)->UserClick();
        EXPECT_EQ(Marks(List), Ones);
    }
}

TEST_F(PackagePages, TwoItemsOfOneNameAreTreatedAlike) {
    // A file ending in .off is listed without that ending, so Logic.dsres appears twice beside the
    // file of the plain name.
    Prefix.MakeFile(Home + "Resources\\Logic.dsres.off", "old");
    TForm1& F = StartPages();
    ASSERT_EQ(F.Resources->Items()[0], "Extra.dsres");
    ASSERT_EQ(F.Resources->Items()[1], "Logic.dsres");
    ASSERT_EQ(F.Resources->Items()[2], "Logic.dsres");
    F.Resources->SetChecked(1, true);
    F.Resources->SetChecked(2, false);
    F.ResToggle->UserClick();
    // Toggle works on each item by its position: the pair 1, 0 becomes 0, 1. Working by name could
    // leave both with one mark.
    EXPECT_EQ(Marks(*F.Resources).substr(1, 2), "01");
    F.ResClearClick(nullptr);
    F.ResAddClick(nullptr);  // "<Game Defaults>"
    // Add works by name and so checks both items called Logic.dsres. Seven items are listed, and
    // the leading 0 is Extra.dsres, which is not among the defaults.
    EXPECT_EQ(Marks(*F.Resources), "0111111");
}

TEST_F(PackagePages, GameDefaultsCheckTheStandardPackagesAndUncheckNothing) {
    TForm1& F = StartPages();
    ResetEntryControls();
    // A mark outside the defaults, there to show that Add leaves it alone.
    Mark(*F.Maps, "Yesterhaven.dsmap", true);
    ASSERT_EQ(F.ResAddComboBox->ItemIndex(), 0);
    for (vcl::TButton* Add : {F.ResAdd, F.MapsAdd, F.DSLOAAdd}) Add->UserClick();
    // No SiegeEditorExtras.dsres here: the five others, and the extra package stays unchecked.
    EXPECT_EQ(Marked(*F.Resources),
              (std::vector<std::string>{"-Extra.dsres", "+Logic.dsres", "+Objects.dsres", "+Sound.dsres",
                                        "+Terrain.dsres", "+Voices.dsres"}));
    // The first two marks come from the defaults, the third was set by hand before the Add.
    EXPECT_EQ(Marked(*F.Maps),
              (std::vector<std::string>{"+MpWorld.dsmap", "+World.dsmap", "+Yesterhaven.dsmap"}));
    EXPECT_EQ(Marked(*F.DSLOA),
              (std::vector<std::string>{"+Expansion.dsmap", "+Expansion.dsres", "+ExpVoices.dsres"}));
}

TEST_F(PackagePages, GameDefaultsTakeTheEditorExtrasWhenPresent) {
    Prefix.MakeFile(Home + "Resources\\SiegeEditorExtras.dsres.off", "x");
    TForm1& F = StartPages();
    ResetEntryControls();
    F.ResAdd->UserClick();
    // The extras file makes a seventh item, and it is checked like the other standard packages.
    EXPECT_EQ(Marks(*F.Resources), "0111111");
    EXPECT_EQ(F.Resources->Items()[3], "SiegeEditorExtras.dsres");
}

TEST_F(PackagePages, AnotherConfigurationsBlockIsMergedIn) {
    TForm1& F = StartPages();
    const std::string NoIntroBefore = F.NoIntro->Checked() ? "1" : "0";
    // MpWorld.dsmap is in neither stored entry, so its mark survives only if Add merges and does
    // not replace.
    Mark(*F.Maps, "MpWorld.dsmap", true);
    F.MapsAddComboBox->UserSelect(1);  // Alpha
    // One choice shows in all three combo boxes.
    EXPECT_EQ(F.ResAddComboBox->ItemIndex(), 1);
    EXPECT_EQ(F.DSLOAAddComboBox->ItemIndex(), 1);
    F.MapsAdd->UserClick();
    // Alpha names a map the list lacks; the others are checked, no mark is removed.
    EXPECT_EQ(Marked(*F.Maps),
              (std::vector<std::string>{"+MpWorld.dsmap", "+World.dsmap", "+Yesterhaven.dsmap"}));
    // Only this page's block counts.
    EXPECT_EQ(Marked(*F.Resources),
              (std::vector<std::string>{"-Extra.dsres", "+Logic.dsres", "-Objects.dsres", "-Sound.dsres",
                                        "-Terrain.dsres", "-Voices.dsres"}));
    // Choosing an entry to add from must not switch the configuration being edited.
    EXPECT_EQ(CurrentConfigName, "beta");

    F.ResAdd->UserClick();
    // Extra.dsres comes from Alpha, and Logic.dsres was already checked by beta.
    EXPECT_EQ(Marks(*F.Resources), "110000");
    // An Add merges packages only. Other settings of the chosen entry must not come along.
    EXPECT_EQ(F.NoIntro->Checked() ? "1" : "0", NoIntroBefore);

    // The selected configuration itself: its stored packages come back, marks set since stay.
    F.DSLOAAddComboBox->UserSelect(2);
    EXPECT_EQ(F.ResAddComboBox->ItemIndex(), 2);
    EXPECT_EQ(F.MapsAddComboBox->ItemIndex(), 2);
    // Item 2 is beta's stored ExpVoices.dsres and returns with the Add. Item 0 is not stored there
    // and must keep its new mark, hence "101".
    F.DSLOA->SetChecked(2, false);
    F.DSLOA->SetChecked(0, true);
    F.DSLOAAdd->UserClick();
    EXPECT_EQ(Marks(*F.DSLOA), "101");
}

TEST_F(PackagePages, AddOfANameNoLongerInTheStoreDoesNothing) {
    TForm1& F = StartPages();
    F.ResAddComboBox->UserSelect(1);
    // The item gets a name that no stored entry has. The index is set again afterwards, so that
    // Add surely works on the renamed item.
    F.ResAddComboBox->Items().Put(1, "Gone");
    F.ResAddComboBox->SetItemIndex(1);
    const std::string Before = Marks(*F.Resources);
    F.ResAdd->UserClick();
    EXPECT_EQ(Marks(*F.Resources), Before);
}

TEST_F(PackagePages, EmptyListsAreLeftAlone) {
    // The files go before the window starts, because the list is expected to be empty as soon as
    // it is up.
    for (const char* Name : {"Expansion.dsmap", "Expansion.dsres", "ExpVoices.dsres"})
        platform::FileSystem().DeleteFile(Home + "DSLOA\\" + Name);
    TForm1& F = StartPages();
    ASSERT_EQ(F.DSLOA->Items().Count(), 0);
    for (vcl::TButton* B : {F.DSLOAAll, F.DSLOAClear, F.DSLOAToggle, F.DSLOAAdd}) B->UserClick();
    EXPECT_EQ(F.DSLOA->Items().Count(), 0);
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

TEST_F(PackagePages, DoubleClickOpensTheSelectedPackageFolder) {
    Prefix.MakeFile(Home + "Mods\\Yesterhaven\\Yesterhaven.dsres", "y");
    TForm1& F = StartPages();
    // Recording begins after the start, so only what the double clicks cause is counted.
    ShellRecorder Recorder;
    ASSERT_EQ(F.Packages->Items().Count(), 1);
    // With an item listed but none selected, a double click has no folder to open.
    F.Packages->SetItemIndex(-1);
    F.Packages->UserDblClick();
    EXPECT_TRUE(Recorder.Shell->Calls.empty());

    F.Packages->SetItemIndex(0);
    F.Packages->UserDblClick();
    // The item's text is relative to the game home, so the opened folder is Home, then
    // Mods\Yesterhaven, then a closing backslash.
    EXPECT_EQ(Recorder.Shell->Calls,
              (std::vector<RecordingShell::Call>{{"open", Home + F.Packages->Items()[0] + "\\", "", "", 1}}));
    EXPECT_EQ(F.Packages->Items()[0], "Mods\\Yesterhaven");
}

TEST_F(PackagePages, DoubleClickOnAnEmptyPackagesListDoesNothing) {
    TForm1& F = StartPages();
    ShellRecorder Recorder;
    ASSERT_EQ(F.Packages->Items().Count(), 0);
    F.Packages->UserDblClick();
    EXPECT_TRUE(Recorder.Shell->Calls.empty());
}

}  // namespace
