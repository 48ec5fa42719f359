// Buttons, check boxes, radio buttons, labels, panels, group boxes, edits, memos and the rich edit.
#include "vcl/StdCtrls.h"

#include <algorithm>
#include <string>

#include "vcl/Forms.h"

namespace vcl {

// Default sizes are the class library's, so that a control placed without bounds looks familiar.

TCheckBox::TCheckBox(TComponent* AOwner) : TCustomCheck(AOwner) {
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool Value) {
    if (SetProperty(FChecked, Value)) Click();
}

void TCheckBox::UserClick() {
    if (AcceptsInput()) DispatchUserAction([this] { SetChecked(!FChecked); });
}

// The box reacts to the key itself, so a handler that swallows the character does not stop it.
void TCheckBox::UserKeyPress(char Key) {
    if (!AcceptsInput()) return;
    DispatchUserAction([&] {
        char K = Key;
        KeyPress(K);
        if (Key == ' ') SetChecked(!FChecked);
    });
}

TRadioButton::TRadioButton(TComponent* AOwner) : TCustomCheck(AOwner) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool Value) {
    if (!SetProperty(FChecked, Value) || !Value) return;
    if (Parent()) {
        for (TControl* C : Parent()->Controls()) {
            auto* R = dynamic_cast<TRadioButton*>(C);
            if (!R || R == this || !R->FChecked) continue;
            R->FChecked = false;
            R->Changed();
        }
    }
    Click();
}

void TRadioButton::UserClick() {
    // A click on the button already checked ends in SetChecked's first test, so Click is not
    // raised again.
    if (AcceptsInput()) DispatchUserAction([this] { SetChecked(true); });
}

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 75, 25);
}

void TButton::UserClick() {
    if (AcceptsInput()) DispatchUserAction([this] { Click(); });
}

bool TButton::KeyDown(unsigned Key) {
    if (Key != VK_RETURN) return false;
    Click();
    return true;
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 65, 13);
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 41);
}

TRect TPanel::ClientRect() const {
    if (BevelOuter == TBevel::bvNone) return TWinControl::ClientRect();
    // The bevel takes one pixel on each side: the default 185 by 41 panel leaves 183 by 39 for its
    // controls. The lower bound of 0 keeps a panel narrower than its bevel from getting a negative
    // size.
    return {1, 1, std::max(0, Width() - 2), std::max(0, Height() - 2)};
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 105);
}

// The caption sits in the frame's top line.
TRect TGroupBox::ClientRect() const {
    // The height loses 16 at the top and 2 at the bottom, so the default 185 by 105 box leaves 181
    // by 87.
    return {2, 16, std::max(0, Width() - 4), std::max(0, Height() - 18)};
}

// Edits ------------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}

// FText is stored first, then TextChanged lets derived classes bring their own state in line, and
// only then does OnChange run, so a handler sees lines and caret that fit the new text.
void TCustomEdit::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    TextChanged();
    RaiseTextChange();
}

void TCustomEdit::RaiseTextChange() {
    Changed();
    if (OnChange) OnChange(this);
}

void TCustomEdit::UserSetText(const std::string& Value) {
    if (!AcceptsInput() || ReadOnly) return;
    // A MaxLength of 0 means no limit; with 3, "abcd" is cut to "abc". The limit applies to this
    // user entry only, not to SetText.
    const std::string Cut = MaxLength > 0 ? Value.substr(0, MaxLength) : Value;
    DispatchUserAction([&] { SetText(Cut); });
}

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
    SetBounds(0, 0, 185, 89);
    FLines.OnChange = [this](const std::vector<int>&) { LinesChanged(); };
}

// FText and FLines hold the same text, and either may change first. FSyncing marks an update in
// progress, so that filling the lines from the text does not come back through LinesChanged as a
// second change.
void TCustomMemo::TextChanged() {
    if (FSyncing) return;  // the lines changed first
    FSyncing = true;
    FLines.SetText(FText);
    FSyncing = false;
}

void TCustomMemo::LinesChanged() {
    if (FSyncing) return;
    std::string T = FLines.Text();
    if (T == FText) return;
    FText = std::move(T);
    FSyncing = true;
    // With FSyncing set, the memo's own TextChanged returns at once and the lines are not
    // rewritten; the call is still needed for overrides such as the rich edit's, which resets the
    // caret.
    TextChanged();
    FSyncing = false;
    RaiseTextChange();
}

TMemo::TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}

// Rich edit ----------------------------------------------------------------------------------------

TRichEdit::TRichEdit(TComponent* AOwner) : TCustomMemo(AOwner) {}

// A replaced text leaves the caret at its start, as the platform's edit does.
void TRichEdit::TextChanged() {
    TCustomMemo::TextChanged();
    FSelStart = FSelLength = 0;
}

void TRichEdit::SetSelStart(int Value) {
    Value = std::clamp(Value, 0, static_cast<int>(FText.size()));
    // Setting the start also drops the selection, so an equal start is a change as long as
    // something is selected.
    if (Value == FSelStart && FSelLength == 0) return;
    FSelStart = Value;
    FSelLength = 0;
    Changed();
}

void TRichEdit::SetSelLength(int Value) {
    FSelStart = std::min(FSelStart, static_cast<int>(FText.size()));
    Value = std::clamp(Value, 0, static_cast<int>(FText.size()) - FSelStart);
    SetProperty(FSelLength, Value);
}

void TRichEdit::SelectAll() {
    // The start must come first, since SetSelStart clears the length and SetSelLength measures
    // from the start.
    SetSelStart(0);
    SetSelLength(static_cast<int>(FText.size()));
}

void TRichEdit::CopyToClipboard() {
    const std::size_t Start = std::min<std::size_t>(FSelStart, FText.size());
    const std::string Selected = FText.substr(Start, FSelLength);
    // Without a selection the clipboard keeps what it holds.
    if (Application && !Selected.empty()) Application->Host().SetClipboardText(Selected);
}

void TRichEdit::PasteFromClipboard() {
    if (!Application || ReadOnly) return;
    const std::string Clip = Application->Host().ClipboardText();
    const std::size_t Start = std::min<std::size_t>(FSelStart, FText.size());
    const std::size_t Length = std::min<std::size_t>(FSelLength, FText.size() - Start);
    // The clipboard text replaces the selection: with "abcdef", start 2, length 3 and "XY" on the
    // clipboard, the text becomes "abXYf" and the caret goes to 4. The caret is set afterwards
    // because a changed text moves it to 0.
    SetText(FText.substr(0, Start) + Clip + FText.substr(Start + Length));
    SetSelStart(static_cast<int>(Start + Clip.size()));
}

}  // namespace vcl
