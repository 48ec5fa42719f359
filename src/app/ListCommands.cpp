// Adding, deleting and renaming configurations.
#include "ListCommands.h"

#include "ConfigStore.h"
#include "EntryText.h"
#include "QuorvelUnit1.h"
#include "Search.h"
#include "TextRoutines.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

constexpr int NameCol = 0, EntryCol = 1, MapCol = 2;

int ShowMessage(const std::string& Text, const std::string& Caption, unsigned Flags) {
    return vcl::Application->MessageBox(Text, Caption, Flags);
}

// Rows below the deleted one move up, so the Add combo boxes keep the remaining names in order.
void RemoveConfigRow(std::uint32_t Row) {
    if (ConfigCount == 1) return ClearConfigStore();
    vcl::TStringGrid& Grid = *Form1->CfgStringGrid;
    for (int R = static_cast<int>(Row); R + 2 <= static_cast<int>(ConfigCount); ++R)
        for (int Col : {NameCol, EntryCol, MapCol}) Grid.SetCell(Col, R, Grid.Cell(Col, R + 1));
    --ConfigCount;
    for (int Col : {NameCol, EntryCol, MapCol}) Grid.SetCell(Col, static_cast<int>(ConfigCount), "");
    Grid.SetRowCount(static_cast<int>(ConfigCount));
}

}  // namespace

void AddConfiguration(const std::string& Prompt, const std::string& Name, const std::string& EntryText) {
    std::string NewName = Name;
    for (;;) {
        if (!vcl::InputQuery("Add a new configuration.", Prompt, NewName)) return;
        // These characters would end the name's statement or block in the configuration file.
        NewName = RemoveSyntaxChars(NewName);
        if (ConfigListIndexOf(NewName) >= ConfigCount) break;
        if (ShowMessage("A configuration with the name \"" + NewName +
                            "\" already exists\r\n\r\nEnter a different name.",
                        "Configuration already exists!", vcl::MB_OKCANCEL | vcl::MB_DEFBUTTON1) != vcl::IDOK)
            return;
    }
    const std::uint32_t Row = ConfigCount;
    AddConfigRow(NewName, EntryText.empty() ? EntryTextFromForm("\n", "") : EntryText);
    RefreshConfigList();
    // By its row: a blank name is never found, yet the new configuration is the one selected.
    SelectConfiguration(Row < ConfigCount ? ConfigListIndexOfRow(Row) : ConfigListIndexOf(NewName), false);
}

void TForm1::AddClick(vcl::TObject*) {
    if (DeferWhileSearching([this] { AddClick(nullptr); })) return;
    AddConfiguration("Enter Name", CurrentConfigName, "");
}

void TForm1::Delete1Click(vcl::TObject*) {
    if (DeferWhileSearching([this] { Delete1Click(nullptr); })) return;
    if (ShowMessage("Delete \"" + CurrentConfigName + "\", are you sure ?", "Delete configuration...",
                    vcl::MB_YESNO | vcl::MB_DEFBUTTON2) != vcl::IDYES)
        return;
    const std::uint32_t Row = ConfigRowOfListIndex(CfgListBox->ItemIndex());
    // The settings on the form belong to the configuration selected until now, which may be
    // another one than the row going away.
    SelectConfiguration(0, true);
    if (Row < ConfigCount) RemoveConfigRow(Row);
    RefreshConfigList();
    SelectConfiguration(0, false);
}

void TForm1::RenameClick(vcl::TObject*) {
    if (DeferWhileSearching([this] { RenameClick(nullptr); })) return;
    std::string NewName = CurrentConfigName;
    for (;;) {
        if (!vcl::InputQuery("Rename configuration.", "Enter New Name", NewName)) return;
        NewName = RemoveSyntaxChars(NewName);
        // The lookup ignores letter case, so such a rename could not be told from the old name.
        if (ConvertCase(true, NewName) == ConvertCase(true, CurrentConfigName)) return;
        if (ConfigListIndexOf(NewName) >= ConfigCount) break;
        if (ShowMessage("\"" + NewName + "\" is already in the list\r\n\r\nEnter a different name.",
                        "Configuration already exists!", vcl::MB_OKCANCEL | vcl::MB_DEFBUTTON1) != vcl::IDOK)
            return;
    }
    const std::uint32_t Row = ConfigRowOfListIndex(CfgListBox->ItemIndex());
    if (Row < ConfigCount) CfgStringGrid->SetCell(NameCol, static_cast<int>(Row), NewName);
    RefreshConfigList();
    SelectConfiguration(Row < ConfigCount ? ConfigListIndexOfRow(Row) : ConfigListIndexOf(NewName), false);
}
