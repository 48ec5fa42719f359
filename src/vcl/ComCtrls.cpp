// Page control and tab sheets, splitter, image, gauge and string grid.
#include "vcl/ComCtrls.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vcl {

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 289, 193);
}

// Pages can outlive their page control. Clearing the back pointer keeps a later ~TTabSheet or
// PageIndex from reaching into the destroyed FPages.
TPageControl::~TPageControl() {
    for (TTabSheet* Page : FPages) Page->FPageControl = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= PageCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FPages[Index];
}

void TPageControl::SetActivePageIndex(int Value) {
    if (Value < 0 || Value >= PageCount()) Value = -1;
    SetProperty(FActivePageIndex, Value);
}

TTabSheet* TPageControl::ActivePage() const {
    return FActivePageIndex >= 0 ? FPages[FActivePageIndex] : nullptr;
}

void TPageControl::UserSelectPage(int Index) {
    // Picking the page already in front ends here, so OnChange runs only for a real switch.
    if (!AcceptsInput() || Index < 0 || Index >= PageCount() || Index == FActivePageIndex) return;
    DispatchUserAction([&] {
        SetActivePageIndex(Index);
        if (OnChange) OnChange(this);
    });
}

// The tabs take the top row; a thin frame surrounds the page.
TRect TPageControl::ClientRect() const {
    // The margins are 4 left, right and below, and 24 above: the initial 289 by 193 gives a page
    // area of 281 by 165.
    return {4, 24, std::max(0, Width() - 8), std::max(0, Height() - 28)};
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {}

TTabSheet::~TTabSheet() {
    if (!FPageControl) return;
    auto& Pages = FPageControl->FPages;
    // The erase needs the page to be in the list. That holds because SetPageControl changes
    // FPageControl and FPages together.
    const int Index = static_cast<int>(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
    Pages.erase(Pages.begin() + Index);
    // The next page takes the place of a removed front page, as the platform does.
    int& Active = FPageControl->FActivePageIndex;
    // With three pages and index 2 active, removing page 0 gives 1, the same page. Removing active
    // page 1 keeps 1, now the page after it. Removing the only page turns 0 into -1. The cast
    // matters: compared with an unsigned size, an Active of -1 would count as too large.
    if (Active > Index || Active >= static_cast<int>(Pages.size())) --Active;
}

void TTabSheet::SetPageControl(TPageControl* APageControl) {
    if (APageControl == FPageControl) return;
    if (TPageControl* Old = FPageControl) {
        auto& Pages = Old->FPages;
        const int Index = static_cast<int>(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
        Pages.erase(Pages.begin() + Index);
        int& Active = Old->FActivePageIndex;
        if (Active > Index || Active >= static_cast<int>(Pages.size())) --Active;
        FPageControl = nullptr;
    }
    // A page fills the page control's client area whatever its stored bounds.
    SetAlign(TAlign::alClient);
    if (APageControl) {
        FPageControl = APageControl;
        APageControl->FPages.push_back(this);
        // A page control without an active page brings the newcomer to the front, so the first
        // page added becomes active without a call to SetActivePageIndex.
        if (APageControl->FActivePageIndex < 0)
            APageControl->FActivePageIndex = APageControl->PageCount() - 1;
    }
    // The alignment is already set here, so SetParent lays out the new parent at once. Null takes
    // the page out of its old parent.
    SetParent(APageControl);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& Pages = FPageControl->FPages;
    return static_cast<int>(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

// Splitter, image, gauge ---------------------------------------------------------------------------

TSplitter::TSplitter(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(TAlign::alLeft);
}

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

TGauge::TGauge(TComponent* AOwner) : TControl(AOwner) {
    SetBounds(0, 0, 100, 100);
}

void TGauge::SetMinValue(int Value) {
    if (Value == FMinValue) return;
    FMinValue = Value;
    // The maximum moves up with the minimum because std::clamp needs its bounds in order. On
    // 0..100 with progress 30, a minimum of 150 makes all three values 150.
    FMaxValue = std::max(FMaxValue, Value);
    FProgress = std::clamp(FProgress, FMinValue, FMaxValue);
    Changed();
}

void TGauge::SetMaxValue(int Value) {
    if (Value == FMaxValue) return;
    FMaxValue = Value;
    // The mirror case: on 0..100, a maximum of -5 pulls the minimum and the progress down to -5.
    FMinValue = std::min(FMinValue, Value);
    FProgress = std::clamp(FProgress, FMinValue, FMaxValue);
    Changed();
}

void TGauge::SetProgress(int Value) {
    Value = std::clamp(Value, FMinValue, FMaxValue);
    SetProperty(FProgress, Value);
}

// String grid ------------------------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* AOwner)
    : TControl(AOwner), FRows(5, std::vector<std::string>(FColCount)) {
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
}

void TStringGrid::SetColCount(int Value) {
    Value = std::max(Value, 1);
    if (Value == FColCount) return;
    FColCount = Value;
    // Every row stays FColCount long, which Cell relies on for its range check. Narrowing discards
    // the cut texts; widening adds empty ones.
    for (auto& Row : FRows) Row.resize(Value);
    Changed();
}

void TStringGrid::SetRowCount(int Value) {
    Value = std::max(Value, 1);
    if (Value == RowCount()) return;
    FRows.resize(Value, std::vector<std::string>(FColCount));
    Changed();
}

const std::string& TStringGrid::Cell(int ACol, int ARow) const {
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= RowCount())
        throw EListError("Grid index out of range (" + std::to_string(ACol) + ", " + std::to_string(ARow) +
                         ")");
    return FRows[ARow][ACol];
}

void TStringGrid::SetCell(int ACol, int ARow, const std::string& Value) {
    (void)Cell(ACol, ARow);  // range check
    SetProperty(FRows[ARow][ACol], Value);
}

void TStringGrid::SetCell(int ACol, int ARow, std::string&& Value) {
    if (Cell(ACol, ARow) == Value) return;
    FRows[ARow][ACol] = std::move(Value);
    Changed();
}

void TStringGrid::DeleteRow(int ARow) {
    (void)Cell(0, ARow);  // range check
    FRows.erase(FRows.begin() + ARow);
    // Deleting the only row leaves one row of empty cells, so RowCount never drops to 0.
    if (FRows.empty()) FRows.emplace_back(FColCount);
    Changed();
}

}  // namespace vcl
