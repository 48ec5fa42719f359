// List boxes, the check list and the combo box. Their selection is a position of the item list as
// stored; the item list reports every move of positions so that the selection stays on its item.
#include "vcl/ListControls.h"

#include <string>
#include <vector>

namespace vcl {

namespace {

// The new position of a kept position, or -1 when its item went.
int Remap(int Index, const std::vector<int>& IndexMap) {
    if (Index < 0 || IndexMap.empty()) return Index;
    return Index < static_cast<int>(IndexMap.size()) ? IndexMap[Index] : -1;
}

}  // namespace

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    FItems.OnChange = [this](const std::vector<int>& IndexMap) { ItemsChanged(IndexMap); };
    FItems.FOnReorder = [this](const std::vector<int>& IndexMap) {
        FItemIndex = Remap(FItemIndex, IndexMap);
    };
}

void TCustomListBox::ItemsChanged(const std::vector<int>& IndexMap) {
    FItemIndex = Remap(FItemIndex, IndexMap);
    Changed();
}

void TCustomListBox::SetItemIndex(int Value) {
    FItems.Flush();
    if (Value < 0 || Value >= FItems.Count()) Value = -1;
    SetProperty(FItemIndex, Value);
}

void TCustomListBox::Clear() {
    FItems.Clear();
}

void TCustomListBox::UserSelect(int Index) {
    if (!AcceptsInput() || Index < 0 || Index >= FItems.Count()) return;
    DispatchUserAction([&] {
        SetItemIndex(Index);
        Click();
    });
}

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

// Check list ------------------------------------------------------------------------------------

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

bool TCheckListBox::Checked(int Index) const {
    return FItems.Data(Index) != 0;
}

void TCheckListBox::SetChecked(int Index, bool Value) {
    FItems.SetData(Index, Value ? 1 : 0);
}

void TCheckListBox::AddItem(const std::string& S, bool IsChecked) {
    FItems.Add(S, IsChecked ? 1 : 0);
}

void TCheckListBox::ToggleChecked(int Index) {
    SetChecked(Index, !Checked(Index));
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::UserClickCheckBox(int Index) {
    if (!AcceptsInput() || Index < 0 || Index >= FItems.Count()) return;
    DispatchUserAction([&] {
        SetItemIndex(Index);
        Click();
        if (Index < FItems.Count()) ToggleChecked(Index);  // the click handler may have emptied the list
    });
}

void TCheckListBox::UserKeyPress(char Key) {
    if (!AcceptsInput()) return;
    DispatchUserAction([&] {
        if (Key == ' ' && ItemIndex() >= 0) ToggleChecked(ItemIndex());
        KeyPress(Key);
    });
}

// Combo box -------------------------------------------------------------------------------------

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    FItems.OnChange = [this](const std::vector<int>& IndexMap) { ItemsChanged(IndexMap); };
    FItems.FOnReorder = [this](const std::vector<int>& IndexMap) {
        FItemIndex = Remap(FItemIndex, IndexMap);
    };
}

// The text shows the selected item: it follows a replaced item, goes with a removed one in a
// list without an edit field, and goes when the list is emptied, as the platform's combo does.
void TComboBox::ItemsChanged(const std::vector<int>& IndexMap) {
    if (FItemIndex >= 0) {
        FItemIndex = Remap(FItemIndex, IndexMap);
        FItems.Flush();
        if (FItemIndex >= 0)
            FText = FItems[FItemIndex];
        else if (Style == TComboBoxStyle::csDropDownList)
            FText.clear();
    }
    if (FItems.Count() == 0) FText.clear();
    Changed();
}

int TComboBox::IndexOfText(const std::string& Value) const {
    for (int I = 0; I < FItems.Count(); ++I)
        if (FItems[I] == Value) return I;
    return -1;
}

void TComboBox::SetItemIndex(int Value) {
    FItems.Flush();
    if (Value < 0 || Value >= FItems.Count()) Value = -1;
    const std::string Text = Value >= 0 ? FItems[Value] : std::string();
    if (Value == FItemIndex && Text == FText) return;
    FItemIndex = Value;
    FText = Text;
    Changed();
}

void TComboBox::SetText(const std::string& Value) {
    const int Index = IndexOfText(Value);
    const std::string Text = Index < 0 && Style == TComboBoxStyle::csDropDownList ? std::string() : Value;
    if (Index == FItemIndex && Text == FText) return;
    FItemIndex = Index;
    FText = Text;
    Changed();
}

void TComboBox::UserSelect(int Index) {
    if (!AcceptsInput() || Index < 0 || Index >= FItems.Count()) return;
    DispatchUserAction([&] {
        FItems.Flush();
        FItemIndex = Index;
        FText = FItems[Index];
        Changed();
        Click();
        if (OnSelect)
            OnSelect(this);
        else if (OnChange)
            OnChange(this);
    });
}

void TComboBox::UserSetText(const std::string& Value) {
    if (!AcceptsInput() || Style == TComboBoxStyle::csDropDownList || Value == FText) return;
    DispatchUserAction([&] {
        FText = Value;
        FItemIndex = IndexOfText(Value);
        Changed();
        if (OnChange) OnChange(this);
    });
}

}  // namespace vcl
