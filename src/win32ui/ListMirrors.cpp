// List boxes, check lists and combo boxes. The lists hold no data of their own: they are told how
// many items there are and draw each from the texts last taken from the model.
#include <algorithm>

#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

namespace {

// The counts are compared first, so the loop can index both sides without running past either end.
// Order and duplicates matter: the same texts in another order count as a change.
template <class Items>
bool SameItems(const std::vector<std::string>& Shown, const Items& Model) {
    if (static_cast<int>(Shown.size()) != Model.Count()) return false;
    for (int I = 0; I < Model.Count(); ++I)
        if (Shown[static_cast<std::size_t>(I)] != Model[I]) return false;
    return true;
}

}  // namespace

// Lists ------------------------------------------------------------------------------------------

ListMirror::ListMirror(FormWindow& View, vcl::TCustomListBox& List)
    : ControlMirror(View, List), List(List), FCheckList(dynamic_cast<vcl::TCheckListBox*>(&List)) {}

// LBS_NODATA leaves the control with nothing but an item count. It works only together with
// LBS_OWNERDRAWFIXED, so the texts come from FShownItems when WM_DRAWITEM arrives, and messages
// that read or search strings in the control are of no use here.
HWND ListMirror::MakeWindow(HWND Parent, const RECT& R) {
    return MakeNative(
        WC_LISTBOXW, Parent, R,
        WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NODATA,
        WS_EX_CLIENTEDGE);
}

// No real height is -1, so the next SyncContent sends the item height again even if the font's
// height comes out the same.
void ListMirror::Rescaled() {
    ControlMirror::Rescaled();
    FAppliedItemHeight = -1;
}

int ListMirror::BoxSize() const {
    return View.Scaling().Px(13);
}

// The order of steps matters: the texts are brought up to date before the marks, which are indexed
// by the same N, and the selection comes last because a new item list makes it be sent again.
void ListMirror::SyncContent() {
    const int Text = View.TextHeight(View.FontFor(Control.Font()));
    // A check list row must hold the taller of text and box, plus a gap. With no scaling, a text
    // height of 11 gives max(11, 13) + 3 = 16, while a plain list takes the 11 as it is.
    const int ItemHeight = FCheckList ? std::max(Text, BoxSize()) + View.Scaling().Px(3) : Text;
    if (ItemHeight != FAppliedItemHeight) {
        FAppliedItemHeight = ItemHeight;
        SendMessageW(FHandle, LB_SETITEMHEIGHT, 0, ItemHeight);
        InvalidateRect(FHandle, nullptr, TRUE);
    }
    const vcl::TStrings& Items = List.Items();
    const int N = Items.Count();
    if (!SameItems(FShownItems, Items)) {
        // Must be read before FShownItems is cleared below. When texts change but their number
        // does not, the control need not be told of anything and a repaint is enough.
        const bool CountChanged = static_cast<int>(FShownItems.size()) != N;
        FShownItems.clear();
        FShownItems.reserve(static_cast<std::size_t>(N));
        for (int I = 0; I < N; ++I) FShownItems.push_back(Items[I]);
        FShownChecks.assign(static_cast<std::size_t>(N), 2);  // neither: every mark is taken below
        if (CountChanged) SendMessageW(FHandle, LB_SETCOUNT, static_cast<WPARAM>(N), 0);
        // An index of -2 is neither an item nor the -1 of an empty selection, so the comparison at
        // the end fails and the selection is sent again.
        FShownIndex = -2;
        InvalidateRect(FHandle, nullptr, TRUE);
    }
    if (FCheckList) {
        for (int I = 0; I < N; ++I) {
            const char Mark = FCheckList->Checked(I) ? 1 : 0;
            // FShownChecks is resized together with FShownItems, so it has N entries here whether
            // or not the items were just taken anew.
            char& Shown = FShownChecks[static_cast<std::size_t>(I)];
            if (Shown == Mark) continue;
            const bool Initial = Shown == 2;
            Shown = Mark;
            if (Initial) continue;  // the whole list is repainted already
            RECT R;
            if (SendMessageW(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&R)) !=
                LB_ERR)
                InvalidateRect(FHandle, &R, TRUE);
        }
    }
    const int Index = List.ItemIndex();
    // The native selection is asked too, since an arrow key moves it before the model hears of it.
    // If the model keeps its old index, FShownIndex still matches and only LB_GETCURSEL shows the
    // difference. With nothing selected both sides are -1, and LB_SETCURSEL with -1 clears the
    // selection.
    if (Index != FShownIndex || SendMessageW(FHandle, LB_GETCURSEL, 0, 0) != Index) {
        FShownIndex = Index;
        SendMessageW(FHandle, LB_SETCURSEL, static_cast<WPARAM>(Index), 0);
    }
}

RECT ListMirror::CheckRect(int Index) const {
    RECT Item{};
    SendMessageW(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Item));
    const int Box = BoxSize();
    const int Left = Item.left + View.Scaling().Px(2);
    // Centred in the row, with an odd pixel left below: in a row 16 high a box of 13 starts (16 -
    // 13) / 2 = 1 pixel down and leaves 2 under it.
    const int Top = Item.top + (Item.bottom - Item.top - Box) / 2;
    return {Left, Top, Left + Box, Top + Box};
}

// Only the right edge is tested, so the whole strip left of the text counts as the box, at any
// height in the row. The added gap is the one DrawItem leaves before the text: unscaled, a box
// from 2 to 15 takes x up to 16, and 17 belongs to the text. The two must change together.
bool ListMirror::OnBox(int Index, POINT P) const {
    if (!FCheckList || Index < 0) return false;
    const RECT Box = CheckRect(Index);
    return P.x < Box.right + View.Scaling().Px(2);
}

int ListMirror::ItemAt(POINT P) const {
    const LRESULT Hit = SendMessageW(FHandle, LB_ITEMFROMPOINT, 0, MAKELPARAM(P.x, P.y));
    const int Index = LOWORD(Hit);
    // A high word that is set means the point lies outside the client area, and the low word is
    // then merely the nearest item. The bounds test also covers an empty list.
    if (HIWORD(Hit) != 0 || Index >= static_cast<int>(FShownItems.size())) return -1;
    return Index;
}

void ListMirror::DrawItem(const DRAWITEMSTRUCT& D) {
    const HDC Dc = D.hDC;
    RECT R = D.rcItem;
    const bool Focus = (D.itemState & ODS_FOCUS) && !(D.itemState & ODS_NOFOCUSRECT);
    // An item of -1 is how an empty list asks for its focus rectangle. The second test matters
    // while a list shrinks: FShownItems is replaced before LB_SETCOUNT, so the control can still
    // ask for a row that has no text any more.
    if (D.itemID == static_cast<UINT>(-1) || D.itemID >= FShownItems.size()) {
        FillRect(Dc, &R, Background());
        if (Focus) DrawFocusRect(Dc, &R);
        return;
    }
    // The list asks for every item it shows; only those in the part to be drawn anew cost anything.
    if (!RectVisible(Dc, &R)) return;
    const int Index = static_cast<int>(D.itemID);
    const bool Selected = (D.itemState & ODS_SELECTED) != 0;
    const bool Enabled = IsWindowEnabled(FHandle) != FALSE;
    FillRect(Dc, &R, Background());
    RECT TextRect = R;
    if (FCheckList) {
        RECT Box = CheckRect(Index);
        // The value 2, for a mark not yet taken from the model, draws as unchecked.
        const bool Checked = FShownChecks[D.itemID] == 1;
        bool Drawn = false;
        if (HTHEME Theme = View.ButtonTheme()) {
            const int State = Checked ? (Enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                      : (Enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
            Drawn = SUCCEEDED(DrawThemeBackground(Theme, Dc, BP_CHECKBOX, State, &Box, nullptr));
        }
        // Reached without a theme as well as when drawing with the theme fails, so the row does
        // not end up without a box.
        if (!Drawn)
            DrawFrameControl(Dc, &Box, DFC_BUTTON,
                             DFCS_BUTTONCHECK | (Checked ? DFCS_CHECKED : 0) | (Enabled ? 0 : DFCS_INACTIVE));
        // The selection covers the text, not the box, as the class library's check list draws it.
        TextRect.left = Box.right + View.Scaling().Px(2);
    }
    if (Selected) {
        FillRect(Dc, &TextRect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(Dc, Enabled ? View.ColorRef(Control.Font().Color) : GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(Dc, TRANSPARENT);
    const HGDIOBJ Old = SelectObject(Dc, View.FontFor(Control.Font()));
    RECT Inner = TextRect;
    Inner.left += View.Scaling().Px(2);
    const std::wstring Text = Wide(FShownItems[D.itemID]);
    DrawTextW(Dc, Text.c_str(), static_cast<int>(Text.size()), &Inner,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The device context belongs to the list box, so it gets its own font back before it is
    // returned.
    SelectObject(Dc, Old);
    if (Focus) DrawFocusRect(Dc, &TextRect);
}

POINT ListMirror::PopupPoint() const {
    const int Index = List.ItemIndex();
    RECT Client, Item{};
    GetClientRect(FHandle, &Client);
    // The fallback, near the top left corner, stands when nothing is selected or when the bottom
    // edge of the selected row is scrolled out of the client area. Otherwise the menu opens
    // directly under that row.
    POINT P{View.Scaling().Px(8), View.Scaling().Px(8)};
    if (Index >= 0 &&
        SendMessageW(FHandle, LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&Item)) !=
            LB_ERR &&
        Item.bottom > 0 && Item.bottom <= Client.bottom)
        P = {Item.left + View.Scaling().Px(8), Item.bottom};
    ClientToScreen(FHandle, &P);
    return P;
}

bool ListMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    switch (Msg) {
        case WM_COMMAND:
            // The mouse is taken on the press (see OnMessage); this is the keyboard's selection.
            if (HIWORD(WParam) == LBN_SELCHANGE && FromUser()) {
                const int Index = static_cast<int>(SendMessageW(FHandle, LB_GETCURSEL, 0, 0));
                // LB_GETCURSEL already gives the new item, while FShownIndex still holds the one
                // last synced, so a notification that moves nothing does not reach the model.
                if (Index >= 0 && Index != FShownIndex) View.User([&] { List.UserSelect(Index); });
            }
            Result = 0;
            return true;
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(LParam));
            Result = TRUE;
            return true;
        case WM_CTLCOLORLISTBOX:
            Result = ColorMessage(reinterpret_cast<HDC>(WParam), true);
            return true;
        default:
            return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
    }
}

bool ListMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    switch (Msg) {
        case WM_LBUTTONDOWN:
        // The press is not passed on to the list box, so the focus it would have taken is set here
        // by hand. A double click on the box counts as one more click on it; on the text it goes
        // to UserDblClick.
        case WM_LBUTTONDBLCLK: {
            // A click on the item already selected is a click all the same, and only the model
            // decides the selection and the marks.
            if (GetFocus() != Window) SetFocus(Window);
            const POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
            const int Index = ItemAt(P);
            if (FromUser() && Index >= 0) {
                if (OnBox(Index, P))
                    View.User([&] { FCheckList->UserClickCheckBox(Index); });
                else if (Msg == WM_LBUTTONDOWN)
                    View.User([&] { List.UserSelect(Index); });
                else
                    View.User([&] { List.UserDblClick(); });
            }
            Result = 0;
            return true;
        }
        // Swallowed because the list box never saw the press that this release belongs to.
        case WM_LBUTTONUP:
            Result = 0;
            return true;
        case WM_CHAR: {
            char Ch;
            if (!ModelChar(static_cast<wchar_t>(WParam), Ch)) break;
            if (FromUser()) {
                View.User([&] { List.UserKeyPress(Ch); });
                // A letter selects the next item that begins with it, as the platform's lists do.
                const int N = static_cast<int>(FShownItems.size());
                if (Ch != ' ' && N > 0) {
                    // Read after UserKeyPress, so a selection changed by the key is where the
                    // search begins. With N = 5 and item 3 selected, the steps try 4, 0, 1, 2 and
                    // then 3 itself; with nothing selected, From is -1 and the search starts at 0.
                    const int From = std::max(List.ItemIndex(), -1);
                    for (int Step = 1; Step <= N; ++Step) {
                        const int I = (From + Step) % N;
                        const std::string& S = FShownItems[static_cast<std::size_t>(I)];
                        if (!S.empty() && vcl::CompareText(S.substr(0, 1), std::string(1, Ch)) == 0) {
                            View.User([&] { List.UserSelect(I); });
                            break;
                        }
                    }
                }
            }
            // Taken even when no item matches; the native search has no strings to look through.
            Result = 0;
            return true;
        }
        default:
            break;
    }
    return ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
}

// Combo boxes -------------------------------------------------------------------------------------

HWND ComboMirror::MakeWindow(HWND Parent, const RECT& R) {
    const bool Editable = Combo.Style == vcl::TComboBoxStyle::csDropDown;
    const HWND W =
        MakeNative(WC_COMBOBOXW, Parent, R,
                   WS_TABSTOP | WS_VSCROLL | (Editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST));
    COMBOBOXINFO Info{};
    // GetComboBoxInfo fails unless the size is filled in first.
    Info.cbSize = sizeof Info;
    if (W && GetComboBoxInfo(W, &Info)) {
        // A drop-down list has no edit field and can report the combo box itself as its item part,
        // which must not be adopted as a further window.
        if (Info.hwndItem && Info.hwndItem != W) Adopt(Info.hwndItem);
        if (Info.hwndList) Adopt(Info.hwndList, false);
    }
    return W;
}

// The window of a combo box also holds its list when it drops down: room for DropDownCount items.
int ComboMirror::ExtraHeight() const {
    // Before the window exists there is no item height to ask for, and the scaled 13 stands in.
    // Unscaled, 8 items make 8 * 13 + 2 = 106 pixels at first and 8 * 16 + 2 = 130 once the
    // control reports 16.
    const int Item = FHandle ? static_cast<int>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0)) : 0;
    return std::max(1, Combo.DropDownCount) * std::max(Item, View.Scaling().Px(13)) + View.Scaling().Px(2);
}

bool ComboMirror::InUse() const {
    // GetFocus gives null when no window of this thread has the keyboard focus; the box then
    // counts as not in use, whatever its drop-down state. IsChild covers the edit field, which
    // holds the focus in place of the box.
    const HWND Focus = GetFocus();
    return Focus &&
           (Focus == FHandle || IsChild(FHandle, Focus) || SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0));
}

// The native list as the model holds it (All), or the selected item alone.
void ComboMirror::ShowItems(bool All) {
    const vcl::TStrings& Items = Combo.Items();
    const int Index = Combo.ItemIndex();
    std::vector<std::string> Wanted;
    if (All) {
        Wanted.reserve(static_cast<std::size_t>(Items.Count()));
        for (int I = 0; I < Items.Count(); ++I) Wanted.push_back(Items[I]);
    } else if (Index >= 0) {
        Wanted.push_back(Items[Index]);
    }
    // In the short list the selected item sits at 0 whatever its place in the model: model item 7
    // becomes native 0, and no selection stays -1.
    const int NativeIndex = All ? Index : (Index >= 0 ? 0 : -1);
    // The texts alone do not decide. A model whose single item is selected gives the same list
    // either way, yet FFull must still change, because OnNotify takes a selection only from a full
    // list.
    if (Wanted != FShownItems || All != FFull) {
        FShownItems = std::move(Wanted);
        FFull = All;
        // Filled without drawing in between, room for every item made at once.
        SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
        SendMessageW(FHandle, CB_RESETCONTENT, 0, 0);
        SendMessageW(FHandle, CB_INITSTORAGE, FShownItems.size(),
                     static_cast<LPARAM>(FShownItems.size() * 32));
        for (const std::string& S : FShownItems)
            SendMessageW(FHandle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(S).c_str()));
        SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(FHandle, nullptr, TRUE);
        // CB_RESETCONTENT has dropped the selection, so it must be set again even if the index is
        // the same as before.
        FAppliedIndex = -2;
    }
    if (NativeIndex != FAppliedIndex || SendMessageW(FHandle, CB_GETCURSEL, 0, 0) != NativeIndex) {
        FAppliedIndex = NativeIndex;
        SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(NativeIndex), 0);
    }
    // This follows the selection because CB_SETCURSEL puts the item's text into the edit field,
    // while the model's text may match no item. Equal text is left alone, as setting it would move
    // the caret while the user types.
    if (Combo.Style == vcl::TComboBoxStyle::csDropDown) {
        const std::wstring Text = Wide(Combo.Text());
        if (WideWindowText(FHandle) != Text) SetWindowTextW(FHandle, Text.c_str());
    }
}

void ComboMirror::SyncContent() {
    if (Combo.DropDownCount != FAppliedDropDown) {
        FAppliedDropDown = Combo.DropDownCount;
        SendMessageW(FHandle, CB_SETMINVISIBLE, static_cast<WPARAM>(std::max(1, Combo.DropDownCount)), 0);
    }
    // Once the user has left the box, the next sync cuts the native list back to the selected
    // item.
    ShowItems(InUse());
}

bool ComboMirror::OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    if (Msg == WM_COMMAND) {
        const int Code = HIWORD(WParam);
        // CBN_DROPDOWN comes before the list is shown, so it can still be filled in time.
        if (Code == CBN_DROPDOWN && !FFull) {
            ShowItems(true);
        } else if (Code == CBN_SELCHANGE && FromUser() && FFull) {
            // The native index is the model's index only while the list is full, which the
            // condition above ensures.
            const int Index = static_cast<int>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
            if (Index >= 0) View.User([&] { Combo.UserSelect(Index); });
        } else if (Code == CBN_EDITCHANGE && FromUser()) {
            // CBN_EDITCHANGE is sent after the edit field has changed, so the window text already
            // includes the last key.
            const std::string Text = WindowText(FHandle);
            View.User([&] { Combo.UserSetText(Text); });
        }
        Result = 0;
        return true;
    }
    // An edit field that is disabled or read-only asks for its colours with WM_CTLCOLORSTATIC, so
    // that message is answered like the others.
    if (Msg == WM_CTLCOLOREDIT || Msg == WM_CTLCOLORLISTBOX || Msg == WM_CTLCOLORSTATIC) {
        Result = ColorMessage(reinterpret_cast<HDC>(WParam), true);
        return true;
    }
    return ControlMirror::OnNotify(Msg, WParam, LParam, Result);
}

bool ComboMirror::OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    // The user comes to the box: its whole list, before a key or the drop-down needs it.
    if (Msg == WM_SETFOCUS && !FFull) ShowItems(true);
    // The combo box hands its parts' colour messages on to its parent, which asks us.
    if (Msg == WM_CTLCOLOREDIT || Msg == WM_CTLCOLORLISTBOX) {
        Result = ColorMessage(reinterpret_cast<HDC>(WParam), true);
        return true;
    }
    return ControlMirror::OnMessage(Window, Msg, WParam, LParam, Result);
}

}  // namespace win32ui
