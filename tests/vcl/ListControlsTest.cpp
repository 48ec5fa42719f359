/*
 * Checks the list box, check list, combo box, page control and string grid, above all which events
 * they raise. Changes made through the setters are kept apart from those made through the User
 * methods, which play the user's part; handlers write to a log, and the log's order is compared.
 * Further tests follow the selection and check marks as items are sorted, inserted and deleted,
 * and look at the limits of indexes and sizes.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "vcl/Classes.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"

using namespace vcl;

namespace {

// The form must come before the lists, since their initialisers call Make, which uses it both as
// owner and as parent.
struct Lists : ::testing::Test {
    TForm Form{nullptr};
    EventLog Log;
    TListBox* List = Make<TListBox>();
    TCheckListBox* Checks = Make<TCheckListBox>();
    TComboBox* Combo = Make<TComboBox>();

    template <class T>
    T* Make() {
        auto* C = new T(&Form);
        C->SetParent(&Form);
        return C;
    }
    // The index is tested first because -1, no selection, is not a valid item index.
    std::string Selected(const TCustomListBox& L) const {
        return L.ItemIndex() < 0 ? "<none>" : L.Items()[L.ItemIndex()];
    }
};

}  // namespace

TEST_F(Lists, ListBoxSelectionFromCodeRaisesNothingButTheUsersAlwaysClicks) {
    // Reads the selection when the event runs, so the log also proves that the selection had
    // already moved.
    List->OnClick = [&](TObject*) { Log.Entries.push_back("click:" + Selected(*List)); };
    for (const char* I : {"a", "b", "c"}) List->Items().Add(I);
    List->SetItemIndex(1);
    // An index past the end is not an error and does not keep the old selection: it clears it.
    List->SetItemIndex(7);
    EXPECT_EQ(-1, List->ItemIndex());
    List->UserSelect(2);
    // Choosing the item that is already selected still clicks, which is why "click:c" is expected
    // twice.
    List->UserSelect(2);
    List->UserSelect(5);  // no such item
    EXPECT_EQ((std::vector<std::string>{"click:c", "click:c"}), Log.Entries);
}

TEST_F(Lists, SelectionFollowsItsItem) {
    List->SetSorted(true);
    for (const char* I : {"m", "x"}) List->Items().Add(I);
    List->SetItemIndex(1);  // x
    // The steps share one list and build on each other. Adding "a" moves x from index 1 to 2 and
    // "B" moves it to 3; deleting the first item brings it back to 2. Only deleting x itself ends
    // the selection.
    const std::pair<std::function<void()>, std::string> Steps[] = {
        {[&] { List->Items().Add("a"); }, "x"}, {[&] { List->Items().Add("B"); }, "x"},
        {[&] { List->Items().Add("z"); }, "x"}, {[&] { List->Items().Delete(0); }, "x"},
        {[&] { List->SetSorted(false); }, "x"}, {[&] { List->Items().Insert(0, "first"); }, "x"},
        {[&] { List->SetSorted(true); }, "x"},  {[&] { List->Items().Delete(List->ItemIndex()); }, "<none>"},
    };
    for (const auto& [Step, Expected] : Steps) {
        Step();
        EXPECT_EQ(Expected, Selected(*List)) << "index " << List->ItemIndex();
    }
    List->SetItemIndex(0);
    List->Clear();
    EXPECT_EQ(-1, List->ItemIndex());
    EXPECT_EQ(0, List->Items().Count());
}

// The folder listing's use: a sorted list filled in one go and read back; and the lookup's use
// of a sorted list with a selection kept across a refill.
TEST_F(Lists, SortedListBoxAsSorter) {
    // Sorting ignores case: "Dlogic" comes before "DMaps", whereas a comparison by character code
    // would put the capital M first.
    List->SetSorted(true);
    for (const char* I : {"Fb.dsres\t1<1>32", "FA.dsres\t1<1>32", "DMaps\t1<0>16", "Dlogic\t1<0>16"})
        List->Items().Add(I);
    // Every line in the text ends with a line break, the last one included.
    EXPECT_EQ("Dlogic\t1<0>16\r\nDMaps\t1<0>16\r\nFA.dsres\t1<1>32\r\nFb.dsres\t1<1>32\r\n",
              List->Items().Text());
    List->Clear();
    // With sorting off, items stay in the order they were added, so "b" remains in front of "a".
    List->SetSorted(false);
    List->Items().Add("b");
    List->Items().Add("a");
    EXPECT_EQ("b", List->Items()[0]);
}

TEST_F(Lists, CheckListMarksFromCodeRaiseNothing) {
    Checks->OnClick = Log.Note("click");
    Checks->OnClickCheck = Log.Note("check");
    Checks->AddItem("a", true);
    Checks->AddItem("b", false);
    Checks->SetChecked(1, true);
    Checks->SetChecked(0, false);
    EXPECT_FALSE(Checks->Checked(0));
    EXPECT_TRUE(Checks->Checked(1));
    EXPECT_TRUE(Log.Entries.empty());
    // Unlike an index given to SetItemIndex, one past the end throws here, as there is no mark to
    // return.
    EXPECT_THROW((void)Checks->Checked(2), EListError);
}

// The click handler sees the new selection with the mark not yet toggled.
TEST_F(Lists, CheckBoxClickSelectsThenToggles) {
    Checks->AddItem("a", false);
    Checks->AddItem("b", false);
    // What is copied into the handler because the argument is a temporary that is gone when the
    // event runs; the rest is reached by reference.
    const auto State = [&](const std::string& What) {
        return [&, What](TObject*) {
            Log.Entries.push_back(What + ":" + Selected(*Checks) + (Checks->Checked(1) ? ":on" : ":off"));
        };
    };
    Checks->OnClick = State("click");
    Checks->OnClickCheck = State("check");
    Checks->UserClickCheckBox(1);
    // The item is already selected, yet the second click raises both events again and takes the
    // mark off.
    Checks->UserClickCheckBox(1);
    EXPECT_EQ((std::vector<std::string>{"click:b:off", "check:b:on", "click:b:on", "check:b:off"}),
              Log.Entries);
}

// The space key toggles the selected item before OnKeyPress runs.
TEST_F(Lists, CheckListSpaceKeyTogglesBeforeOnKeyPress) {
    Checks->AddItem("a", false);
    Checks->AddItem("b", false);
    Checks->OnClick = Log.Note("click");
    Checks->OnClickCheck = Log.Note("check");
    Checks->OnKeyPress = [&](TObject*, char& Key) {
        Log.Entries.push_back(std::string("key:") + Key + (Checks->Checked(0) ? ":on" : ":off"));
    };
    Checks->UserKeyPress(' ');  // nothing selected: nothing to toggle
    // Selecting from code adds nothing to the log. The next space then logs "check" before its
    // key, with the mark already on, and 'q' leaves the mark as it is.
    Checks->SetItemIndex(0);
    Checks->UserKeyPress(' ');
    Checks->UserKeyPress('q');
    EXPECT_EQ((std::vector<std::string>{"key: :off", "check", "key: :on", "key:q:on"}), Log.Entries);
}

// Marks must move with their items. "zeta" starts at index 0, goes to 1 when "Alpha" is put before
// it and to 2 after "beta", and is still checked there.
TEST_F(Lists, CheckMarksTravelWithSortedItems) {
    Checks->SetSorted(true);
    Checks->AddItem("zeta", true);
    Checks->AddItem("Alpha", false);
    Checks->AddItem("beta", true);
    EXPECT_EQ("Alpha", Checks->Items()[0]);
    EXPECT_EQ((std::vector<bool>{false, true, true}),
              (std::vector<bool>{Checks->Checked(0), Checks->Checked(1), Checks->Checked(2)}));
}

TEST_F(Lists, ComboFromCodeRaisesNothing) {
    Combo->OnClick = Log.Note("click");
    Combo->OnChange = Log.Note("change");
    Combo->OnSelect = Log.Note("select");
    for (const char* I : {"", "16", "32"}) Combo->Items().Add(I);
    Combo->SetItemIndex(2);
    EXPECT_EQ("32", Combo->Text());
    // Text equal to an item selects that item. Text that matches none sets the index to -1 but is
    // kept, so an index of -1 does not mean that the text is empty.
    Combo->SetText("16");
    EXPECT_EQ(1, Combo->ItemIndex());
    Combo->SetText("24");
    EXPECT_EQ(-1, Combo->ItemIndex());
    EXPECT_EQ("24", Combo->Text());
    Combo->SetItemIndex(-1);
    EXPECT_EQ("", Combo->Text());
    EXPECT_TRUE(Log.Entries.empty());
}

// OnSelect takes the place of OnChange when it is assigned.
TEST_F(Lists, ComboChoiceClicksThenSelectsOrChanges) {
    for (const char* I : {"a", "b"}) Combo->Items().Add(I);
    Combo->OnClick = [&](TObject*) { Log.Entries.push_back("click:" + Combo->Text()); };
    Combo->OnChange = Log.Note("change");
    Combo->UserSelect(1);
    // Assigned between the two choices, so the same log shows "change" without it and "select"
    // with it. The click comes first in both cases and already sees the new text.
    Combo->OnSelect = Log.Note("select");
    Combo->UserSelect(0);
    EXPECT_EQ((std::vector<std::string>{"click:b", "change", "click:a", "select"}), Log.Entries);
    EXPECT_EQ(0, Combo->ItemIndex());
}

TEST_F(Lists, ComboEditingRaisesOnChangeWhenTheTextDiffers) {
    Combo->Items().Add("800 x 600 (SVGA)");
    Combo->OnChange = [&](TObject*) { Log.Entries.push_back(Combo->Text()); };
    Combo->OnSelect = Log.Note("select");
    Combo->UserSetText("800");
    Combo->UserSetText("800");
    // Typing an item's full text selects it, but this is still editing: OnChange runs although
    // OnSelect is assigned. The repeated "800" before it raised nothing.
    Combo->UserSetText("800 x 600 (SVGA)");
    EXPECT_EQ((std::vector<std::string>{"800", "800 x 600 (SVGA)"}), Log.Entries);
    EXPECT_EQ(0, Combo->ItemIndex());

    // In this style the text can only come from the items, so what is typed is dropped and the
    // choice stays.
    Combo->Style = TComboBoxStyle::csDropDownList;
    Combo->UserSetText("typed");
    EXPECT_EQ("800 x 600 (SVGA)", Combo->Text());
}

TEST_F(Lists, ComboItemsClearedEmptyTheText) {
    Combo->Style = TComboBoxStyle::csDropDownList;
    for (const char* I : {"<Game Defaults>", "zeta"}) Combo->Items().Add(I);
    Combo->SetItemIndex(1);
    // Inserting in front moves the selected item from 1 to 2; index and text must go on naming the
    // same item.
    Combo->Items().Insert(0, "new");
    EXPECT_EQ(2, Combo->ItemIndex());
    EXPECT_EQ("zeta", Combo->Text());
    Combo->Items().Clear();
    EXPECT_EQ(-1, Combo->ItemIndex());
    EXPECT_EQ("", Combo->Text());
}

TEST_F(Lists, ListsTellTheirObserver) {
    ChangeCounter Counter;
    Counter.Watch(*Checks);
    Checks->AddItem("a", false);
    Checks->SetChecked(0, true);
    Checks->SetItemIndex(0);
    EXPECT_EQ(3, Counter.Of(*Checks));
    // Setting the values they already have is no change, so the count stays at the three from
    // adding, marking and selecting.
    Checks->SetChecked(0, true);
    Checks->SetItemIndex(0);
    EXPECT_EQ(3, Counter.Of(*Checks));
}

// Pages -------------------------------------------------------------------------------------------

TEST(PageControl, SheetsRegisterAndOnlyTheUserRaisesOnChange) {
    TForm Form(nullptr);
    auto* Pages = new TPageControl(&Form);
    Pages->SetParent(&Form);
    TTabSheet* Sheets[3];
    // A reference to the array's pointer, so that the new sheet is stored in Sheets and not in a
    // copy.
    for (auto*& S : Sheets) {
        S = new TTabSheet(&Form);
        S->SetPageControl(Pages);
    }
    ASSERT_EQ(3, Pages->PageCount());
    EXPECT_EQ(Pages, Sheets[2]->Parent());
    EXPECT_EQ(2, Sheets[2]->PageIndex());
    EXPECT_EQ(0, Pages->ActivePageIndex());  // the first page comes to the front

    std::vector<int> Seen;
    Pages->OnChange = [&](TObject*) { Seen.push_back(Pages->ActivePageIndex()); };
    // Brings page 1 forward without an event, so the record starts with the user's 2. Choosing the
    // page already in front adds nothing either.
    Pages->SetActivePageIndex(1);
    Pages->UserSelectPage(2);
    Pages->UserSelectPage(2);  // already in front
    Pages->UserSelectPage(0);
    EXPECT_EQ((std::vector<int>{2, 0}), Seen);
    EXPECT_EQ(Sheets[0], Pages->ActivePage());

    // Deleting a sheet must take it out of its page control and renumber the rest. The sheet in
    // front is chosen here so that the front has to pass on: Sheets[1] becomes page 0.
    delete Sheets[0];
    EXPECT_EQ(2, Pages->PageCount());
    EXPECT_EQ(Sheets[1], Pages->ActivePage());  // the next page takes the front
    EXPECT_EQ(0, Sheets[1]->PageIndex());
}

// Grid --------------------------------------------------------------------------------------------

TEST(StringGrid, ResizingKeepsCellsAndDeletingMovesRowsUp) {
    TStringGrid Grid(nullptr);
    Grid.SetColCount(3);
    Grid.SetRowCount(1);
    Grid.SetCell(0, 0, "zeta");
    Grid.SetRowCount(3);
    // Cells are addressed by column first, then row, both from 0.
    Grid.SetCell(2, 2, "2");
    Grid.SetCell(1, 1, "entry");
    Grid.SetColCount(4);
    EXPECT_EQ("zeta", Grid.Cell(0, 0));
    EXPECT_EQ("", Grid.Cell(3, 2));
    // Each row below moves up by one: "entry" goes from row 1 to row 0 and "2" from row 2 to row
    // 1.
    Grid.DeleteRow(0);
    EXPECT_EQ(2, Grid.RowCount());
    EXPECT_EQ("entry", Grid.Cell(1, 0));
    EXPECT_EQ("2", Grid.Cell(2, 1));
    Grid.DeleteRow(1);
    // Deleting the only row left empties it instead of removing it.
    Grid.DeleteRow(0);
    EXPECT_EQ(1, Grid.RowCount());  // never fewer than one row
    EXPECT_EQ("", Grid.Cell(1, 0));
    // Four columns allow 0 to 3 and one row allows just 0, so both calls are one past the end;
    // reading and writing throw alike.
    EXPECT_THROW((void)Grid.Cell(4, 0), EListError);
    EXPECT_THROW(Grid.SetCell(0, 1, "x"), EListError);
    Grid.SetRowCount(0);
    EXPECT_EQ(1, Grid.RowCount());
}
