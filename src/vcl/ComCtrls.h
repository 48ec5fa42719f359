// The page control and its tab sheets, the splitter, the image, the gauge and the string grid.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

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
    void SetRowCount(int Value);                        // at least 1; new cells are empty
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
