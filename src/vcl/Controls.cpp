// The control tree: parents, visibility and enabling, layout by Align and Anchors, focus, and
// the entry of user input.
#include "vcl/Controls.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "vcl/Forms.h"

namespace vcl {

void DispatchUserAction(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const std::exception& E) {
        // The bare throw passes on the original exception with its derived type. Exceptions not
        // derived from std::exception are not caught here at all.
        if (!Application) throw;
        Application->HandleException(E);
    }
}

namespace {

// A control counts as within itself, and a null C gives false, so callers can pass FActiveControl
// unchecked.
bool IsWithin(const TControl* C, const TControl* Ancestor) {
    for (; C; C = C->Parent())
        if (C == Ancestor) return true;
    return false;
}

}  // namespace

// TControl ---------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    if (FParent) FParent->RemoveChild(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    // A loop in the tree would make every walk up the parents endless. The test comes before any
    // change, so the tree is intact when it throws.
    if (AParent && IsWithin(AParent, this)) throw EInvalidOperation("Control cannot be its own parent");
    TWinControl* Old = FParent;
    // Leaving comes before joining: RemoveChild sets FParent to null, which would undo AddChild if
    // the order were reversed.
    if (Old) Old->RemoveChild(this);
    if (AParent) AParent->AddChild(this);
    RecordAnchorBase();
    Changed();
    for (TWinControl* P : {Old, AParent}) {
        if (!P) continue;
        P->Changed();
        if (FAlign != TAlign::alNone) P->RealignFor(this);
    }
}

TForm* TControl::ParentForm() const {
    for (const TControl* C = this; C; C = C->FParent)
        if (auto* F = dynamic_cast<const TForm*>(C)) return const_cast<TForm*>(F);
    return nullptr;
}

void TControl::SetVisible(bool Value) {
    if (SetProperty(FVisible, Value)) RealignParentIfAligned();
}

bool TControl::Showing() const {
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FVisible) return false;
    return true;
}

void TControl::SetEnabled(bool Value) {
    SetProperty(FEnabled, Value);
}

bool TControl::EffectivelyEnabled() const {
    for (const TControl* C = this; C; C = C->FParent)
        if (!C->FEnabled) return false;
    return true;
}

void TControl::SetCaption(const std::string& Value) {
    SetProperty(FCaption, Value);
}

void TControl::SetHint(const std::string& Value) {
    SetProperty(FHint, Value);
}

void TControl::SetShowHint(bool Value) {
    SetProperty(FShowHint, Value);
}

void TControl::SetColor(TColor Value) {
    SetProperty(FColor, Value);
}

void TControl::SetFont(const TFont& Value) {
    SetProperty(FFont, Value);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // The limits hold for the parent's layout too, so a control may get more than it was offered:
    // a width of 10 with MinWidth 40 becomes 40.
    AWidth = std::max({AWidth, Constraints.MinWidth, 0});
    AHeight = std::max({AHeight, Constraints.MinHeight, 0});
    const TRect New{ALeft, ATop, AWidth, AHeight};
    if (New == FBounds) return;
    const bool Resized = AWidth != FBounds.Width || AHeight != FBounds.Height;
    FBounds = New;
    // A placement by the parent's layout is not a placement by code: the anchor base stays.
    const bool ByLayout = FParent && FParent->FAligning;
    if (!ByLayout) RecordAnchorBase();
    Changed();
    // A mere move needs no layout inside, since children's bounds are relative to this control.
    if (Resized)
        if (auto* W = dynamic_cast<TWinControl*>(this)) W->Realign();
    if (!ByLayout) RealignParentIfAligned();
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    RecordAnchorBase();
    // The parent is laid out even when the new value is alNone, so that the remaining children can
    // take the freed space. RealignParentIfAligned would skip that case.
    if (FParent) FParent->RealignFor(this);
}

// Nothing moves now; the new anchors act at the parent's next layout, measured from the current
// bounds.
void TControl::SetAnchors(const TAnchors& Value) {
    FAnchors = Value;
    RecordAnchorBase();
}

void TControl::RecordAnchorBase() {
    FAnchorBase = FBounds;
    // The full size serves here, not the client area: only differences between sizes are used, so
    // a fixed frame cancels out.
    FAnchorParentWidth = FParent ? FParent->Width() : 0;
    FAnchorParentHeight = FParent ? FParent->Height() : 0;
}

void TControl::RealignParentIfAligned() {
    if (FParent && FAlign != TAlign::alNone) FParent->RealignFor(this);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::UserClick() {
    if (AcceptsInput()) DispatchUserAction([this] { Click(); });
}

void TControl::UserDblClick() {
    if (AcceptsInput() && OnDblClick) DispatchUserAction([this] { OnDblClick(this); });
}

void TControl::UserMouseMove(int X, int Y, TShiftState Shift) {
    if (AcceptsInput() && OnMouseMove) DispatchUserAction([=, this] { OnMouseMove(this, Shift, X, Y); });
}

// TWinControl ------------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // This must precede the detaching below, after which a focused child no longer leads up to
    // this control. A form in its own destructor is not found by ParentForm, as its TForm part is
    // already gone.
    if (TForm* F = ParentForm(); F && IsWithin(F->FActiveControl, this)) F->FActiveControl = nullptr;
    // Children are detached, not deleted. Otherwise their own destructors would call RemoveChild
    // on a destroyed parent.
    for (TControl* C : FControls) C->FParent = nullptr;
    FControls.clear();
}

void TWinControl::AddChild(TControl* C) {
    FControls.push_back(C);
    C->FParent = this;
}

void TWinControl::RemoveChild(TControl* C) {
    // The focus is tested while C is still linked, because IsWithin climbs through FParent. It is
    // dropped without OnExit.
    if (TForm* F = ParentForm(); F && IsWithin(F->FActiveControl, C)) F->FActiveControl = nullptr;
    FControls.erase(std::find(FControls.begin(), FControls.end(), C));
    C->FParent = nullptr;
}

TRect TWinControl::ClientRect() const {
    return {0, 0, Width(), Height()};
}

bool TWinControl::AlignDisabled() const {
    for (const TWinControl* W = this; W; W = W->Parent())
        if (W->FAlignDisabled > 0) return true;
    return false;
}

void TWinControl::EnableAlign() {
    // Two DisableAlign calls need two of these: 2 to 1 does nothing, 1 to 0 lays out. An extra
    // call is ignored. If a parent is still held back, Realign returns at once and the parent's
    // own EnableAlign covers this subtree later.
    if (FAlignDisabled > 0 && --FAlignDisabled == 0) Realign();
}

void TWinControl::Realign() {
    RealignFor(nullptr);
}

void TWinControl::RealignFor(const TControl* Trigger) {
    // While FAligning is set, the children's SetBounds calls below neither start another layout
    // here nor overwrite their anchor bases.
    if (FAligning || AlignDisabled()) return;
    FAligning = true;
    struct Reset {
        bool& Flag;
        // A destructor clears the flag on an exception as well; left set, it would block all later
        // layouts of this control.
        ~Reset() { Flag = false; }
    } ResetAligning{FAligning};

    std::vector<TControl*> Kind[6];
    for (TControl* C : FControls)
        if (C->Align() == TAlign::alNone || C->Visible()) Kind[static_cast<int>(C->Align())].push_back(C);
    const auto SortBy = [Trigger](std::vector<TControl*>& V, auto Key) {
        std::stable_sort(V.begin(), V.end(), [&](TControl* A, TControl* B) {
            // A control added at Top 0 to a stack whose first child also stands at 0 goes above
            // it, though it is last in FControls. Other ties keep the order of FControls because
            // the sort is stable.
            return Key(A) < Key(B) || (Key(A) == Key(B) && A == Trigger);
        });
    };
    // Within one kind the control nearest the edge it docks to goes first, as the platform does.
    SortBy(Kind[int(TAlign::alTop)], [](TControl* C) { return C->Top(); });
    // Negating the lower edge puts the lowest control first: edges 200 and 170 sort as -200, -170.
    SortBy(Kind[int(TAlign::alBottom)], [](TControl* C) { return -(C->Top() + C->Height()); });
    SortBy(Kind[int(TAlign::alLeft)], [](TControl* C) { return C->Left(); });
    SortBy(Kind[int(TAlign::alRight)], [](TControl* C) { return -(C->Left() + C->Width()); });

    std::vector<std::pair<int, int>> SizeBefore;
    for (TControl* C : FControls) SizeBefore.emplace_back(C->Width(), C->Height());

    // R is the space still free. In 300 by 200, a top child 30 high leaves {0, 30, 300, 170}; a
    // bottom child 20 high goes to 180 and leaves a height of 150; a left child 50 wide leaves
    // {50, 30, 250, 150}; a right child 40 wide goes to 260; the client child gets {50, 30, 210,
    // 150}.
    TRect R = ClientRect();
    for (TControl* C : Kind[int(TAlign::alTop)]) {
        C->SetBounds(R.Left, R.Top, R.Width, C->Height());
        // The height is read back after SetBounds, which may have raised it to the control's
        // MinHeight.
        R.Top += C->Height();
        R.Height = std::max(0, R.Height - C->Height());
    }
    for (TControl* C : Kind[int(TAlign::alBottom)]) {
        C->SetBounds(R.Left, R.Top + R.Height - C->Height(), R.Width, C->Height());
        R.Height = std::max(0, R.Height - C->Height());
    }
    for (TControl* C : Kind[int(TAlign::alLeft)]) {
        C->SetBounds(R.Left, R.Top, C->Width(), R.Height);
        R.Left += C->Width();
        R.Width = std::max(0, R.Width - C->Width());
    }
    for (TControl* C : Kind[int(TAlign::alRight)]) {
        C->SetBounds(R.Left + R.Width - C->Width(), R.Top, C->Width(), R.Height);
        R.Width = std::max(0, R.Width - C->Width());
    }
    // Several client children all get the same rectangle and overlap, as the pages of a page
    // control do.
    for (TControl* C : Kind[int(TAlign::alClient)]) C->SetBounds(R.Left, R.Top, R.Width, R.Height);

    for (TControl* C : Kind[int(TAlign::alNone)]) {
        const TAnchors& A = C->Anchors();
        TRect B = C->FAnchorBase;
        // Take a base of Left 200, Width 80 and a parent grown from 300 to 340, so DW is 40. Left
        // and right anchors give Width 120, right alone gives Left 240, neither gives Left 220,
        // left alone changes nothing. Starting from the base each time keeps the halved steps from
        // adding up rounding errors.
        const int DW = Width() - C->FAnchorParentWidth, DH = Height() - C->FAnchorParentHeight;
        if (A.Left && A.Right)
            B.Width += DW;
        else if (A.Right)
            B.Left += DW;
        else if (!A.Left)
            B.Left += DW / 2;
        if (A.Top && A.Bottom)
            B.Height += DH;
        else if (A.Bottom)
            B.Top += DH;
        else if (!A.Top)
            B.Top += DH / 2;
        C->SetBounds(B.Left, B.Top, B.Width, B.Height);
    }
    // A resized child has laid itself out already; the others still need it, the whole tree is meant.
    for (std::size_t I = 0; I < FControls.size() && I < SizeBefore.size(); ++I) {
        TControl* C = FControls[I];
        // A changed size means SetBounds has already called Realign on this child.
        if (SizeBefore[I] != std::pair(C->Width(), C->Height())) continue;
        if (auto* W = dynamic_cast<TWinControl*>(C)) W->Realign();
    }
}

bool TWinControl::Focused() const {
    const TForm* F = ParentForm();
    return F && F->FActiveControl == this;
}

bool TWinControl::CanFocus() const {
    return ParentForm() && Showing() && EffectivelyEnabled();
}

void TWinControl::SetFocus() {
    TForm* F = ParentForm();
    if (!F) throw EInvalidOperation("Control '" + Name + "' has no parent window");
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // A form never becomes its own active control, and focusing the current control again raises
    // no events.
    if (F == this || F->FActiveControl == this) return;
    // OnExit runs while the old control still has the focus, so an exception from it leaves the
    // focus where it was. OnEnter runs after the move and already sees Focused() as true.
    if (TWinControl* Old = F->FActiveControl; Old && Old->OnExit) Old->OnExit(Old);
    F->FActiveControl = this;
    F->Changed();
    if (OnEnter) OnEnter(this);
}

void TWinControl::UserFocus() {
    // Testing CanFocus first makes an impossible focus request do nothing, where SetFocus would
    // throw.
    if (AcceptsInput() && CanFocus()) DispatchUserAction([this] { SetFocus(); });
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

bool TWinControl::KeyDown(unsigned) {
    return false;
}

void TWinControl::UserKeyPress(char Key) {
    // KeyPress gets a reference to this call's own copy, so a handler may change Key without
    // touching the caller's character.
    if (AcceptsInput()) DispatchUserAction([&] { KeyPress(Key); });
}

}  // namespace vcl
