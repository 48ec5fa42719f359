// The Resources, Maps and DSLOA pages: check marks in bulk, the standard packages or another
// configuration's, and the package folder opened from the Packages page.
#include "QuorvelUnit1.h"

#include <span>

#include "ConfigStore.h"
#include "EntryText.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

constexpr int SW_SHOWNORMAL = 1;

// Changes marks only. No file is renamed here; ApplyPackageStates later reads the marks and makes
// the disk follow them.
void CheckAll(vcl::TCheckListBox& List, bool Checked) {
    for (int I = 0; I < List.Items().Count(); ++I) List.SetChecked(I, Checked);
}

void ToggleAll(vcl::TCheckListBox& List) {
    for (int I = 0; I < List.Items().Count(); ++I) List.SetChecked(I, !List.Checked(I));
}

// Adds marks, never removes one: "<Game Defaults>" checks the standard packages, a configuration's
// name the packages of its block for this page.
void AddPackages(vcl::TCheckListBox& List, const vcl::TComboBox& Combo,
                 std::span<const char* const> StandardPackages, const std::string& BlockFilter) {
    const int Choice = Combo.ItemIndex();
    if (Choice == 0) {
        // The items are package names already stripped of ".off", so an inactive "Logic.dsres.off"
        // is listed as "Logic.dsres", lowered to "logic.dsres" and checked. A standard package
        // that is not in the list is passed over.
        for (int I = 0; I < List.Items().Count(); ++I) {
            const std::string Lower = ConvertCase(true, List.Items()[I]);
            for (const char* Standard : StandardPackages)
                if (Lower == Standard) List.SetChecked(I, true);
        }
        return;
    }
    // With nothing chosen the index is -1, which gets past the test for 0 above and must stop here
    // before it is used on Items.
    if (Choice < 0 || Choice >= Combo.Items().Count()) return;
    // The combo's position is not a grid row: the name is looked up in the configuration list, and
    // that position is then turned into a row.
    const std::uint32_t Position = ConfigListIndexOf(Combo.Items()[Choice]);
    const std::uint32_t Row = ConfigRowOfListIndex(static_cast<std::int32_t>(Position));
    if (Row >= ConfigCount) return;
    // List plays no part on this path. BlockFilter alone picks the page, so a caller must pass the
    // filter that belongs to its list.
    LoadEntryIntoForm(Form1->CfgStringGrid->Cell(1, static_cast<int>(Row)), BlockFilter);
}

// Lower case, as the items are compared.
constexpr const char* StandardResources[] = {"logic.dsres", "objects.dsres", "siegeeditorextras.dsres",
                                             "sound.dsres", "terrain.dsres", "voices.dsres"};
constexpr const char* StandardMaps[] = {"mpworld.dsmap", "world.dsmap"};
constexpr const char* StandardDSLOA[] = {"expansion.dsmap", "expansion.dsres", "expvoices.dsres"};

// The three combo boxes show one choice; setting a position from code runs no handler.
void ShowChoiceInAll(const vcl::TComboBox& Chosen) {
    // Only the index is copied, so the three boxes must hold the same entries in the same order.
    for (vcl::TComboBox* Combo : {Form1->ResAddComboBox, Form1->MapsAddComboBox, Form1->DSLOAAddComboBox})
        if (Combo != &Chosen) Combo->SetItemIndex(Chosen.ItemIndex());
}

}  // namespace

void TForm1::ResAllClick(vcl::TObject*) {
    CheckAll(*Resources, true);
}
void TForm1::ResClearClick(vcl::TObject*) {
    CheckAll(*Resources, false);
}
void TForm1::ResToggleClick(vcl::TObject*) {
    ToggleAll(*Resources);
}
void TForm1::ResAddClick(vcl::TObject*) {
    AddPackages(*Resources, *ResAddComboBox, StandardResources, "resources");
}

void TForm1::MapsAllClick(vcl::TObject*) {
    CheckAll(*Maps, true);
}
void TForm1::MapsClearClick(vcl::TObject*) {
    CheckAll(*Maps, false);
}
void TForm1::MapsToggleClick(vcl::TObject*) {
    ToggleAll(*Maps);
}
void TForm1::MapsAddClick(vcl::TObject*) {
    AddPackages(*Maps, *MapsAddComboBox, StandardMaps, "maps");
}

// FormDestroy applies this page's marks only while the DSLOA list is enabled.
void TForm1::DSLOAAllClick(vcl::TObject*) {
    CheckAll(*DSLOA, true);
}
void TForm1::DSLOAClearClick(vcl::TObject*) {
    CheckAll(*DSLOA, false);
}
void TForm1::DSLOAToggleClick(vcl::TObject*) {
    ToggleAll(*DSLOA);
}
void TForm1::DSLOAAddClick(vcl::TObject*) {
    AddPackages(*DSLOA, *DSLOAAddComboBox, StandardDSLOA, "dsloa");
}

// After entry 2 is chosen here, MapsAddClick also works from entry 2, but with its own "maps"
// filter.
void TForm1::ResAddComboBoxChange(vcl::TObject*) {
    ShowChoiceInAll(*ResAddComboBox);
}
void TForm1::MapsAddComboBoxChange(vcl::TObject*) {
    ShowChoiceInAll(*MapsAddComboBox);
}
void TForm1::DSLOAAddComboBoxChange(vcl::TObject*) {
    ShowChoiceInAll(*DSLOAAddComboBox);
}

void TForm1::PackagesDblClick(vcl::TObject*) {
    const int Index = Packages->ItemIndex();
    if (Packages->Items().Count() == 0 || Index < 0 || Index >= Packages->Items().Count()) return;
    // Items are relative to the game home, whose path already ends in a backslash: "C:\DS\" and
    // "Mods\Big" give "C:\DS\Mods\Big\".
    platform::Shell().ShellExecute("open", DSPath->Text() + Packages->Items()[Index] + "\\", "", "",
                                   SW_SHOWNORMAL);
}
