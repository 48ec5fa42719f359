// The control tree: a control's place, visibility, enabling, texts, colour and font, the layout
// by Align and Anchors, and the keyboard focus. Each control holds its state and raises exactly the
// events that code changes raise in the class library (see each setter). User input enters through
// the User... methods, which raise what a real click or keystroke raises and hand an exception that
// leaves a handler to the application-level handler (TApplication::HandleException). The controls
// themselves are declared by kind: StdCtrls.h, ListControls.h, ComCtrls.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

}  // namespace vcl
