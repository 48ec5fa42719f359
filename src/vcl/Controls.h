// The window's controls. Each holds its state and raises exactly the events that code changes
// raise in the class library (see each setter). User input enters through the User... methods,
// which raise what a real click or keystroke raises and hand an exception that leaves a handler
// to the application-level handler (TApplication::HandleException).
#pragma once

#include "vcl/Classes.h"

namespace vcl {

class TWinControl;
class TPopupMenu;
class TForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

struct TAnchors {
    bool Left = true, Top = true, Right = false, Bottom = false;
    bool operator==(const TAnchors&) const = default;
};

struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0;
};

struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TRect&) const = default;
};

// Runs a handler entered by the user (or a timer): an exception that leaves it is shown by the
// application-level handler, and the tool goes on. Without an application it passes through.
void DispatchUserAction(const std::function<void()>& Action);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    void SetParent(TWinControl* AParent);
    TForm* ParentForm() const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // Visible here and in every parent.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Enabled here and in every parent: what the user can actually reach.
    bool EffectivelyEnabled() const;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    bool ShowHint() const { return FShowHint; }  // the hint shows as a tooltip
    void SetShowHint(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);

    // Bounds relative to the parent's client area.
    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width; }
    int Height() const { return FBounds.Height; }
    const TRect& BoundsRect() const { return FBounds; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetLeft(int V) { SetBounds(V, Top(), Width(), Height()); }
    void SetTop(int V) { SetBounds(Left(), V, Width(), Height()); }
    void SetWidth(int V) { SetBounds(Left(), Top(), V, Height()); }
    void SetHeight(int V) { SetBounds(Left(), Top(), Width(), V); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    const TAnchors& Anchors() const { return FAnchors; }
    void SetAnchors(const TAnchors& Value);
    TSizeConstraints Constraints;

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Menu) { FPopupMenu = Menu; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;

    // User input. Disabled or hidden controls take none.
    virtual void UserClick();
    void UserDblClick();
    void UserMouseMove(int X, int Y, TShiftState Shift = 0);

protected:
    bool AcceptsInput() const { return Showing() && EffectivelyEnabled(); }
    void Click();  // raises OnClick
    friend class TWinControl;

private:
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    std::string FHint;
    bool FShowHint = false;
    TColor FColor = clBtnFace;
    TFont FFont;
    TRect FBounds;
    TAlign FAlign = TAlign::alNone;
    TAnchors FAnchors;
    TPopupMenu* FPopupMenu = nullptr;
    // Where the control stood, and how large its parent was, when code last placed it: anchored
    // edges keep their distance to the parent's edges from there.
    TRect FAnchorBase;
    int FAnchorParentWidth = 0, FAnchorParentHeight = 0;
    void RecordAnchorBase();
    void RealignParentIfAligned();
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return FControls; }

    // Lays the children out by Align (in the order the class library uses: top, bottom, left,
    // right, then client; within one kind by their current position, the control just placed or
    // shown first among equals) and Anchors (measured from where code last placed the control,
    // against its parent's size then), recursively.
    // Runs on every change of this control's size and of a child's Align, size or visibility.
    void Realign();
    // Holds back every layout of this control and everything inside it until the matching
    // EnableAlign, which lays the tree out once. Building controls one by one would otherwise
    // stack each aligned control by positions that earlier layouts had already moved; with the
    // layout held back, the positions the builder gives decide the order, as when the class
    // library loads a window. Calls nest.
    void DisableAlign() { ++FAlignDisabled; }
    void EnableAlign();
    // The area the children are laid out in, relative to this control (a group box keeps room
    // for its caption).
    virtual TRect ClientRect() const;

    bool Focused() const;
    bool CanFocus() const;
    // Moves the keyboard focus here: OnExit of the control that had it, then OnEnter here.
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;

    // A character typed while this control has the focus: OnKeyPress, then the control's own
    // reaction (a check box toggles on the space key, a check list toggles its selected item
    // before OnKeyPress, see there).
    virtual void UserKeyPress(char Key);
    // The user moves the focus here (clicking or tabbing into it).
    void UserFocus();

protected:
    virtual void KeyPress(char& Key);  // raises OnKeyPress
    // The control's own reaction to a key going down while it has the focus (Key a TShortCut);
    // true when it took the key. See TForm::UserKeyDown.
    virtual bool KeyDown(unsigned Key);
    friend class TControl;
    friend class TForm;

private:
    void AddChild(TControl* C);
    void RemoveChild(TControl* C);
    bool AlignDisabled() const;  // here or in a parent
    // Lays out after Trigger changed; among children of equal position it goes first, as the
    // control just placed or shown does in the class library.
    void RealignFor(const TControl* Trigger);
    std::vector<TControl*> FControls;
    bool FAligning = false;
    int FAlignDisabled = 0;
};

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
    void UserClick() override;           // toggles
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

class TTabSheet;

// Setting the active page from code raises nothing; the user bringing another page to the
// front raises OnChange afterwards.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int Index) const;
    int ActivePageIndex() const { return FActivePageIndex; }
    void SetActivePageIndex(int Value);
    TTabSheet* ActivePage() const;
    TNotifyEvent OnChange;
    void UserSelectPage(int Index);
    TRect ClientRect() const override;  // below the tabs

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> FPages;
    int FActivePageIndex = -1;
};

class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* APageControl);  // also makes it the parent
    int PageIndex() const;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
};

class TSplitter : public TControl {
public:
    explicit TSplitter(TComponent* AOwner);
};

// The picture is drawn by the front end; the model only names which one.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);
    std::string Picture;
    bool Stretch = false;
};

class TGauge : public TControl {
public:
    explicit TGauge(TComponent* AOwner);
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    int Progress() const { return FProgress; }
    void SetMinValue(int Value);
    void SetMaxValue(int Value);
    void SetProgress(int Value);  // kept within MinValue..MaxValue
    TColor ForeColor = clBlack;
    bool ShowText = true;

private:
    int FMinValue = 0, FMaxValue = 100, FProgress = 0;
};

// A table of texts addressed by column and row. Rows are kept whole, so adding rows at the end
// and reading a cell are O(1).
class TStringGrid : public TControl {
public:
    explicit TStringGrid(TComponent* AOwner);
    int ColCount() const { return FColCount; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    void SetColCount(int Value);
    void SetRowCount(int Value);  // at least 1; new cells are empty
    const std::string& Cell(int ACol, int ARow) const;  // range checked
    void SetCell(int ACol, int ARow, const std::string& Value);
    void SetCell(int ACol, int ARow, std::string&& Value);  // takes the text over, copying nothing
    // Deletes a row, moving the rows below it up (keeps at least one row).
    void DeleteRow(int ARow);
    std::vector<int> ColWidths;
    int FixedCols = 0, FixedRows = 0;
    bool RowSelect = false;

private:
    int FColCount = 5;
    std::vector<std::vector<std::string>> FRows;
};

}  // namespace vcl
