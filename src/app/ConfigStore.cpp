// The configuration store: the hidden grid of names and entry texts, the map from list positions to
// rows, the rebuilding of the list and the selection that carries settings between form and store.
#include "ConfigStore.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "EntryText.h"
#include "QuorvelUnit1.h"
#include "TextRoutines.h"
#include "UnitState.h"

namespace {

constexpr int NameCol = 0, EntryCol = 1, MapCol = 2;

// The row whose settings are on the form. Names need not be unique (a file may hold any), so the
// name alone cannot say which configuration to store into. The row is trusted only while nothing
// has moved the rows since (a deletion changes ConfigCount) and it still carries CurrentConfigName.
struct SelectedRowState {
    const vcl::TStringGrid* Grid = nullptr;
    std::uint32_t Row = 0;
    std::uint32_t Count = 0;
};
SelectedRowState Selected;

void ForgetSelectedRow() {
    Selected = {};
}

void RememberSelectedRow(std::uint32_t Row) {
    if (Row >= ConfigCount) return ForgetSelectedRow();
    Selected = {Form1->CfgStringGrid, Row, ConfigCount};
}

bool SelectedRowValid() {
    const vcl::TStringGrid* Grid = Form1->CfgStringGrid;
    return Selected.Grid == Grid && Selected.Count == ConfigCount && Selected.Row < ConfigCount &&
           static_cast<int>(Selected.Row) < Grid->RowCount() &&
           Grid->Cell(NameCol, static_cast<int>(Selected.Row)) == CurrentConfigName;
}

// The rows in list order as the last refresh found it.
std::vector<int> ListOrder;

// Order, a permutation of the rows when it has one entry per row, is the list's order exactly when
// it never descends and rows of equal names keep their own order.
bool InStableOrder(const std::vector<int>& Order, const std::vector<const std::string*>& Names) {
    if (Order.size() != Names.size()) return false;
    for (std::size_t I = 1; I < Order.size(); ++I) {
        const int A = Order[I - 1], B = Order[I];
        const int Compared =
            vcl::AnsiCompareText(*Names[static_cast<std::size_t>(A)], *Names[static_cast<std::size_t>(B)]);
        if (Compared > 0 || (Compared == 0 && A > B)) return false;
    }
    return true;
}

const std::string GameDefaults = "<Game Defaults>";

bool ListHolds(const vcl::TStrings& Items, const std::vector<const std::string*>& Names) {
    if (Items.Count() != static_cast<int>(Names.size()) || ListOrder.size() != Names.size()) return false;
    for (int Position = 0; Position < Items.Count(); ++Position) {
        const int Row = ListOrder[static_cast<std::size_t>(Position)];
        if (Items.Data(Position) != Row || Items[Position] != *Names[static_cast<std::size_t>(Row)])
            return false;
    }
    return true;
}

bool ComboHolds(const vcl::TStrings& Items, const std::vector<const std::string*>& Names) {
    if (Items.Count() != static_cast<int>(Names.size()) + 1 || Items[0] != GameDefaults) return false;
    for (std::size_t Row = 0; Row < Names.size(); ++Row)
        if (Items[static_cast<int>(Row) + 1] != *Names[Row]) return false;
    return true;
}

std::uint32_t SelectedRowForStoring() {
    if (SelectedRowValid()) return Selected.Row;
    return ConfigRowOfListIndex(static_cast<std::int32_t>(ConfigListIndexOf(CurrentConfigName)));
}

}  // namespace

void AddConfigRow(const std::string& Name, std::string EntryText) {
    if (!GameHomeValid) return;
    vcl::TStringGrid& Grid = *Form1->CfgStringGrid;
    // Appending moves no row, so a remembered selection stays good; one from another store does not.
    const bool KeepSelected = SelectedRowValid();
    const int Row = static_cast<int>(ConfigCount);
    Grid.SetRowCount(Row + 1);
    Grid.SetCell(NameCol, Row, Name);
    Grid.SetCell(EntryCol, Row, std::move(EntryText));
    Grid.SetCell(MapCol, Row, "");
    ++ConfigCount;
    if (KeepSelected)
        Selected.Count = ConfigCount;
    else
        ForgetSelectedRow();
}

void ClearConfigStore() {
    vcl::TStringGrid& Grid = *Form1->CfgStringGrid;
    ConfigCount = 0;
    CurrentConfigName.clear();
    ForgetSelectedRow();
    Grid.SetRowCount(1);
    for (int Col = 0; Col < Grid.ColCount(); ++Col) Grid.SetCell(Col, 0, "");
    Grid.ColWidths = {128, 128, 16};
}

void RefreshConfigList() {
    TForm1& F = *Form1;
    vcl::TListBox& List = *F.CfgListBox;
    vcl::TStringGrid& Grid = *F.CfgStringGrid;
    for (vcl::TMenuItem* Item : {F.Delete1, F.Rename, F.Copytoclipboard}) Item->SetEnabled(ConfigCount > 0);
    if (ConfigCount == 0) {
        List.Clear();
        CurrentConfigName.clear();
        ForgetSelectedRow();
        return;
    }

    // The map pairs each position with the row whose item stands there; every item carries its row.
    // The list keeps equal names in the order they were added, so each row lands on the first
    // position of exactly its name that no earlier row took: names the lookup cannot tell apart or
    // find (other letter case, blank, trailing spaces) still get a position of their own, and for
    // distinct names it is the position the lookup finds.
    // The rows are handed to the list already in its order, so that it need not sort them; the
    // order of the last refresh, or the rows' own order (a file is written in list order), usually
    // still holds and is only checked, in linear time.
    const int Count = static_cast<int>(ConfigCount);
    std::vector<const std::string*> Names(static_cast<std::size_t>(Count));
    for (int Row = 0; Row < Count; ++Row) Names[static_cast<std::size_t>(Row)] = &Grid.Cell(NameCol, Row);
    // A list or combo box that already holds exactly what it would be filled with keeps its items:
    // a refresh that changes nothing then allocates nothing. The list still holding the names in
    // the order of the last refresh means that no name changed, so that order still holds.
    if (!ListHolds(List.Items(), Names)) {
        if (!InStableOrder(ListOrder, Names)) {
            ListOrder.resize(Names.size());
            std::iota(ListOrder.begin(), ListOrder.end(), 0);
            if (!InStableOrder(ListOrder, Names))
                std::stable_sort(ListOrder.begin(), ListOrder.end(), [&Names](int A, int B) {
                    return vcl::AnsiCompareText(*Names[static_cast<std::size_t>(A)],
                                                *Names[static_cast<std::size_t>(B)]) < 0;
                });
        }
        List.Clear();
        for (int Row : ListOrder) List.Items().Add(*Names[static_cast<std::size_t>(Row)], Row);
    }

    for (vcl::TComboBox* Combo : {F.ResAddComboBox, F.MapsAddComboBox, F.DSLOAAddComboBox}) {
        if (!ComboHolds(Combo->Items(), Names)) {
            Combo->Items().Clear();
            Combo->Items().Add(GameDefaults);
            Combo->SetItemIndex(0);
            for (const std::string* Name : Names) Combo->Items().Add(*Name);
        }
        Combo->SetItemIndex(0);
    }

    const bool KnowsSelectedRow = SelectedRowValid();
    int SelectedPosition = -1;
    // Every position has a row, so each map cell is written and none needs emptying first.
    for (int Position = 0; Position < Count; ++Position) {
        const int Row = List.Items().Data(Position);
        Grid.SetCell(MapCol, Position, std::to_string(Row));
        if (KnowsSelectedRow && Row == static_cast<int>(Selected.Row)) SelectedPosition = Position;
    }

    if (!KnowsSelectedRow) SelectedPosition = static_cast<int>(ConfigListIndexOf(CurrentConfigName));
    List.SetItemIndex(SelectedPosition);
}

std::uint32_t ConfigListIndexOf(const std::string& Name) {
    if (ConfigCount == 0) return 0;
    // A blank name is "nothing selected", never the configuration whose name is blank: with no
    // "selected" statement that one would be loaded, stored into and switched to at the end.
    if (Name.find_first_not_of(' ') == std::string::npos) return ConfigCount;
    const vcl::TStrings& Items = Form1->CfgListBox->Items();
    // An item of exactly this name first: among names equal but for letter case, and for names
    // ending in spaces, which the lookup never finds, it is the one meant. Where names are
    // distinct the lookup finds that same item.
    for (int Index = 0; Index < Items.Count(); ++Index)
        if (Items[Index] == Name) return static_cast<std::uint32_t>(Index);
    std::int32_t Index = 0;
    if (FindListBoxItem(*Form1->CfgListBox, Name, Index)) return static_cast<std::uint32_t>(Index);
    return ConfigCount;
}

std::uint32_t ConfigRowOfListIndex(std::int32_t Position) {
    if (ConfigCount == 0 || Position < 0 || static_cast<std::uint32_t>(Position) >= ConfigCount ||
        Position >= Form1->CfgStringGrid->RowCount())
        return ConfigCount;
    const std::string Digits = KeepChars(Form1->CfgStringGrid->Cell(MapCol, Position));
    if (Digits.empty()) return ConfigCount;
    std::uint64_t Row = 0;
    for (char C : Digits) {
        Row = Row * 10 + static_cast<std::uint64_t>(C - '0');
        if (Row >= ConfigCount) return ConfigCount;
    }
    return static_cast<std::uint32_t>(Row);
}

std::uint32_t ConfigListIndexOfRow(std::uint32_t Row) {
    vcl::TStringGrid& Grid = *Form1->CfgStringGrid;
    const int Count = std::min(static_cast<int>(ConfigCount), Grid.RowCount());
    if (Row >= ConfigCount) return ConfigCount;
    const std::string Digits = std::to_string(Row);
    for (int Position = 0; Position < Count; ++Position)
        if (Grid.Cell(MapCol, Position) == Digits) return static_cast<std::uint32_t>(Position);
    return ConfigCount;
}

std::uint32_t SelectedConfigListIndex() {
    if (SelectedRowValid()) {
        const std::uint32_t Position = ConfigListIndexOfRow(Selected.Row);
        if (Position < ConfigCount) return Position;
    }
    return ConfigListIndexOf(CurrentConfigName);
}

bool SelectConfiguration(std::uint32_t Position, bool StoreCurrent) {
    TForm1& F = *Form1;
    // A list not yet rebuilt after an addition has no item there to name.
    if (ConfigCount == 0 || Position >= ConfigCount ||
        Position >= static_cast<std::uint32_t>(F.CfgListBox->Items().Count()))
        return false;
    if (StoreCurrent) {
        const std::uint32_t Row = SelectedRowForStoring();
        if (Row < ConfigCount)
            F.CfgStringGrid->SetCell(EntryCol, static_cast<int>(Row), EntryTextFromForm("\n", ""));
    }
    const int Index = static_cast<int>(Position);
    F.CfgListBox->SetItemIndex(Index);
    CurrentConfigName = F.CfgListBox->Items()[Index];
    const std::uint32_t Row = ConfigRowOfListIndex(Index);
    RememberSelectedRow(Row);
    const std::string EntryText =
        Row < ConfigCount ? F.CfgStringGrid->Cell(EntryCol, static_cast<int>(Row)) : std::string();
    LoadEntryIntoForm(EntryText, "");
    return true;
}

void TForm1::CfgListBoxClick(vcl::TObject*) {
    SelectConfiguration(static_cast<std::uint32_t>(CfgListBox->ItemIndex()), true);
}
