// Menus and their shortcut keys, timers and file dialogs.
#include "vcl/Menus.h"

#include <algorithm>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace vcl {

bool IsShortCutKey(TShortCut Key) {
    const unsigned Vk = Key & 0xFF;
    return (Key & (scCtrl | scAlt)) || Vk == VK_INSERT || Vk == VK_DELETE || (Vk >= VK_F1 && Vk <= VK_F24);
}

bool IsContextMenuKey(TShortCut Key) {
    return Key == VK_APPS || Key == (scShift | VK_F10);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Parent and children hold plain pointers to each other, so both ends are cut here. Otherwise the
// parent would list a dead item, and the children's destructors and EffectivelyEnabled would
// follow a dead FParent.
TMenuItem::~TMenuItem() {
    if (FParent) {
        auto& Siblings = FParent->FItems;
        Siblings.erase(std::find(Siblings.begin(), Siblings.end(), this));
    }
    for (TMenuItem* Item : FItems) Item->FParent = nullptr;
}

void TMenuItem::SetCaption(const std::string& Value) {
    SetProperty(FCaption, Value);
}

void TMenuItem::SetEnabled(bool Value) {
    SetProperty(FEnabled, Value);
}

void TMenuItem::SetVisible(bool Value) {
    SetProperty(FVisible, Value);
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[Index];
}

// An item has one parent at most: it leaves its old parent's list before it joins the end of this
// one, and both parents report the change. Adding an item that is already here keeps its position.
void TMenuItem::Add(TMenuItem* Item) {
    if (!Item || Item == this || Item->FParent == this) return;
    if (TMenuItem* Old = Item->FParent) {
        Old->FItems.erase(std::find(Old->FItems.begin(), Old->FItems.end(), Item));
        Old->Changed();
    }
    FItems.push_back(Item);
    Item->FParent = this;
    Changed();
}

bool TMenuItem::EffectivelyEnabled() const {
    for (const TMenuItem* I = this; I; I = I->FParent)
        if (!I->FEnabled) return false;
    return true;
}

void TMenuItem::UserClick() {
    for (const TMenuItem* I = this; I; I = I->FParent)
        if (!I->FVisible) return;  // nobody can reach a hidden item with the mouse
    if (EffectivelyEnabled() && OnClick) DispatchUserAction([this] { OnClick(this); });
}

namespace {

// Searches depth first, an item before its children. A disabled match does not end the search, so
// of two items sharing a key the later one gets it while the earlier is disabled. Visibility plays
// no part here, unlike in UserClick.
TMenuItem* FindShortCut(TMenuItem* Item, TShortCut Key) {
    if (Item->ShortCut == Key && Item->EffectivelyEnabled()) return Item;
    for (int I = 0; I < Item->Count(); ++I)
        if (TMenuItem* Found = FindShortCut(Item->Items(I), Key)) return Found;
    return nullptr;
}

}  // namespace

bool TMenuItem::UserShortCut(TShortCut Key) {
    // Zero is the ShortCut of an item without one, so searching for it would match the first such
    // enabled item.
    if (Key == 0) return false;
    TMenuItem* Found = FindShortCut(this, Key);
    if (!Found) return false;
    if (Found->OnClick) DispatchUserAction([Found] { Found->OnClick(Found); });
    // The key counts as taken even when the item found has no OnClick.
    return true;
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

// Timer ------------------------------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

void TTimer::SetEnabled(bool Value) {
    SetProperty(FEnabled, Value);
}

void TTimer::SetInterval(unsigned Value) {
    SetProperty(FInterval, Value);
}

void TTimer::Tick() {
    // FEnabled is tested again here, so a tick that arrives after the timer was switched off is
    // dropped.
    if (FEnabled && OnTimer) DispatchUserAction([this] { OnTimer(this); });
}

// File dialogs -----------------------------------------------------------------------------------

TFileDialog::TFileDialog(TComponent* AOwner, bool ForSaving) : TComponent(AOwner), FForSaving(ForSaving) {}

bool TFileDialog::Execute() {
    // Nobody at the screen chooses a file: as Cancel.
    if (!Application || !Application->PersonAtScreen() || !Application->Host().ExecuteFileDialog(*this))
        return false;
    if (!DefaultExt.empty()) {
        const std::size_t Slash = FileName.find_last_of("\\/:");
        const std::string Name = Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
        if (!Name.empty() && Name.find('.') == std::string::npos) FileName += "." + DefaultExt;
    }
    return true;
}

}  // namespace vcl
