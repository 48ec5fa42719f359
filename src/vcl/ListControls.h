// The list controls: list boxes, the check list and the combo box. Their selection is a position of
// the item list as stored, and follows its item when the list moves it.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

// Setting ItemIndex from code raises nothing; the user's selection raises OnClick, also when
// the item chosen was already selected. The selection follows its item when items are added,
// sorted or deleted; deleting the selected item or clearing leaves none (-1).
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }
    int ItemIndex() const {
        FItems.Flush();
        return FItemIndex;
    }
    void SetItemIndex(int Value);  // -1 or out of range: no selection
    bool Sorted() const { return FItems.Sorted(); }
    void SetSorted(bool Value) { FItems.SetSorted(Value); }
    void Clear();
    // The user selects an item (mouse or arrow keys): OnClick.
    void UserSelect(int Index);

protected:
    void ItemsChanged(const std::vector<int>& IndexMap);
    TStrings FItems;
    int FItemIndex = -1;  // a position of FItems as stored, before any pending sort
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* AOwner);
};

// Setting a mark from code raises nothing. A click on an item's box selects it (OnClick) and
// then toggles its mark (OnClickCheck); the space key toggles the selected item's mark
// (OnClickCheck) before OnKeyPress runs.
class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    bool Checked(int Index) const;  // range checked
    void SetChecked(int Index, bool Value);
    void AddItem(const std::string& S, bool IsChecked);
    TNotifyEvent OnClickCheck;
    void UserClickCheckBox(int Index);
    void UserKeyPress(char Key) override;

private:
    void ToggleChecked(int Index);  // the user's toggle: the mark, then OnClickCheck
};

enum class TComboBoxStyle { csDropDown, csDropDownList };

// Setting ItemIndex or Text from code raises nothing. The user choosing an item raises OnClick,
// then OnSelect when assigned, otherwise OnChange; the user editing the text raises OnChange.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }
    int ItemIndex() const {
        FItems.Flush();
        return FItemIndex;
    }
    void SetItemIndex(int Value);  // also sets Text to the item, or empties it for -1
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);  // selects the item of equal text, if any
    TComboBoxStyle Style = TComboBoxStyle::csDropDown;
    int DropDownCount = 8;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    void UserSelect(int Index);
    void UserSetText(const std::string& Value);  // not for csDropDownList

private:
    void ItemsChanged(const std::vector<int>& IndexMap);
    int IndexOfText(const std::string& Value) const;
    TStrings FItems;
    int FItemIndex = -1;
    std::string FText;
};

}  // namespace vcl
