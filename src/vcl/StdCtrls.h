// The standard controls: check boxes, radio buttons, buttons, labels, panels, group boxes, edits,
// memos and the rich edit.
#pragma once

#include <string>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

class TCustomCheck : public TWinControl {
public:
    explicit TCustomCheck(TComponent* AOwner) : TWinControl(AOwner) {}
    bool Checked() const { return FChecked; }

protected:
    bool FChecked = false;
};

// Setting the state from code raises OnClick whenever it changes, as a click does.
class TCheckBox : public TCustomCheck {
public:
    explicit TCheckBox(TComponent* AOwner);
    void SetChecked(bool Value);
    void UserClick() override;             // toggles
    void UserKeyPress(char Key) override;  // OnKeyPress, then the space key toggles
};

// Checking from code raises OnClick and unchecks the radio buttons of the same parent (which
// raise nothing). Unchecking from code raises nothing.
class TRadioButton : public TCustomCheck {
public:
    explicit TRadioButton(TComponent* AOwner);
    void SetChecked(bool Value);
    void UserClick() override;  // checks it
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    void UserClick() override;  // raises OnClick

protected:
    bool KeyDown(unsigned Key) override;  // Enter clicks the focused button
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
};

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    enum class TBevel { bvNone, bvRaised, bvLowered };
    TBevel BevelOuter = TBevel::bvRaised;
    TRect ClientRect() const override;  // inside the bevel
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    TRect ClientRect() const override;
};

enum class TBorderStyle { bsNone, bsSingle };

// Setting the text from code raises OnChange when it differs from the old one.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    bool ReadOnly = false;
    // bsNone: neither border nor bevel.
    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    int MaxLength = 0;  // 0: no limit
    TNotifyEvent OnChange;
    // The user replaces the whole text (typing, pasting, deleting): cut to MaxLength, then as
    // SetText. Refused when read-only.
    void UserSetText(const std::string& Value);

protected:
    virtual void TextChanged() {}
    void RaiseTextChange();  // tells the observer, then OnChange
    std::string FText;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner);
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Multi-line text; Lines and Text are two views of one text. Setting Text keeps it as given and
// splits it into Lines at CR LF, CR or LF; a change through Lines makes Text Lines.Text(), every
// line followed by CR LF (so "a" set as Text reads back "a", while one line "a" added through
// Lines reads back "a" CR LF). Either way raises OnChange when Text differs afterwards.
class TCustomMemo : public TCustomEdit {
public:
    explicit TCustomMemo(TComponent* AOwner);
    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    void Clear() { SetText(""); }
    bool WordWrap = true;
    TScrollStyle ScrollBars = TScrollStyle::ssNone;

protected:
    void TextChanged() override;

private:
    void LinesChanged();
    TStrings FLines;
    bool FSyncing = false;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* AOwner);
};

// The clipboard is reached through a rich-edit box: its selection is copied to the clipboard
// and the clipboard's text pasted into it.
class TRichEdit : public TCustomMemo {
public:
    explicit TRichEdit(TComponent* AOwner);
    int SelStart() const { return FSelStart; }
    int SelLength() const { return FSelLength; }
    void SetSelStart(int Value);
    void SetSelLength(int Value);
    void SelectAll();
    void CopyToClipboard();     // the selected bytes
    void PasteFromClipboard();  // replaces the selection with the clipboard's text

protected:
    void TextChanged() override;  // a new text drops the selection

private:
    int FSelStart = 0, FSelLength = 0;
};

}  // namespace vcl
