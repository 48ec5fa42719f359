// The mirrors: one per model component, each owning the link between the component and its
// native window (or menu, or timer). Internal to the front end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/ComCtrls.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"
#include "win32ui/FormWindow.h"

namespace win32ui {

class Mirror : public vcl::TChangeSet::TEntry {
public:
    Mirror(FormWindow& View, vcl::TComponent& Model) : View(View), Model(Model) {}
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    virtual HWND Handle() const { return nullptr; }
    // Where the windows of the children go.
    virtual HWND Container() const { return Handle(); }
    // The scale changed: what depends on it is applied anew on the next sync.
    virtual void Rescaled() {}

    FormWindow& View;
    vcl::TComponent& Model;

protected:
    // Notifications reach the model only from the user, never from our own updates.
    bool FromUser() const { return !View.Syncing() && !View.Detached(); }
};

class ControlMirror : public Mirror {
public:
    ControlMirror(FormWindow& View, vcl::TControl& Control);
    ~ControlMirror() override;
    // Makes the window, a child of Parent, at the model's place.
    void Create(HWND Parent);
    void Sync() override;
    HWND Handle() const override { return FHandle; }
    void Rescaled() override;

    // A message of the control's own window (or of a part of it); true with Result set when taken.
    virtual bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result);
    // A message the window sends its parent about itself (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR...,
    // WM_DRAWITEM); true with Result set when taken.
    virtual bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result);
    // Drawn on its parent by the class library: lies below every windowed sibling.
    virtual bool Graphic() const { return false; }
    // Where a popup menu opened from the keyboard shows, in screen coordinates.
    virtual POINT PopupPoint() const;
    // Brush and colours for a child's WM_CTLCOLOR... when this is the parent.
    HBRUSH Background() const;
    // The window's place in its parent's client area, for the model's bounds.
    RECT NativeRect() const;

    vcl::TControl& Control;

protected:
    virtual HWND MakeWindow(HWND Parent, const RECT& R) = 0;
    // The parts that only matter while the control can be seen; hidden working lists are filled
    // and emptied often and are brought up to date only when they show.
    virtual void SyncContent() {}
    virtual bool PlacedByModel() const { return true; }
    virtual bool ShownOnScreen() const { return Control.Visible(); }
    virtual bool ClickOnRelease() const { return false; }
    virtual bool DoubleClicks() const { return true; }
    // Screen pixels below the model's height that the window takes too (a combo box's list).
    virtual int ExtraHeight() const { return 0; }
    // Our own window class (painted here) or a common control subclassed here.
    HWND MakeOwn(HWND Parent, const RECT& R, DWORD Style, DWORD ExStyle = 0);
    HWND MakeNative(const wchar_t* Class, HWND Parent, const RECT& R, DWORD Style, DWORD ExStyle = 0);
    // A further window of the control (the edit field of a combo box) whose messages come here too.
    void Adopt(HWND Part, bool Subclassed = true);
    // WM_CTLCOLOR... of this control: its own colour (edits, lists) or its parent's.
    LRESULT ColorMessage(HDC Dc, bool OwnColor) const;
    // A mouse position of one of the control's windows in the model's pixels of the control.
    POINT ToModel(HWND From, LPARAM LParam) const;
    void SetText(const std::wstring& Text);
    // Our own windows paint here; the background is filled with the control's colour first.
    virtual void Paint(HDC Dc, const RECT& Client);
    HWND FHandle = nullptr;
    std::wstring FAppliedText;
    bool FTextApplied = false;

private:
    void SyncCommon();
    friend LRESULT CALLBACK OwnProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    std::vector<HWND> FParts;
    bool FOwn = false;
    bool FPressed = false;
    vcl::TContentSync FContent;
    vcl::TParentLink FParent;
    RECT FAppliedRect{-1, -1, -1, -1};
    HFONT FAppliedFont = nullptr;
    int FAppliedVisible = -1;
    int FAppliedEnabled = -1;
    std::wstring FAppliedTip;
    bool FTipAdded = false;
};

// Panels, group boxes, pages --------------------------------------------------------------------

class PanelMirror : public ControlMirror {
public:
    PanelMirror(FormWindow& View, vcl::TPanel& Panel) : ControlMirror(View, Panel) {}

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    void Paint(HDC Dc, const RECT& Client) override;
    bool ClickOnRelease() const override { return true; }

private:
    int FAppliedBevel = -1;
};

class GroupBoxMirror : public ControlMirror {
public:
    GroupBoxMirror(FormWindow& View, vcl::TGroupBox& Group) : ControlMirror(View, Group) {}

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    void Paint(HDC Dc, const RECT& Client) override;
};

// A windowed control of a kind the front end does not know: a plain container.
class WinControlMirror : public ControlMirror {
public:
    using ControlMirror::ControlMirror;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
};

class PageControlMirror : public ControlMirror {
public:
    PageControlMirror(FormWindow& View, vcl::TPageControl& Pages)
        : ControlMirror(View, Pages), Pages(Pages) {}
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    const std::vector<std::wstring>& ShownTabs() const { return FShownTabs; }
    void Rescaled() override;
    vcl::TPageControl& Pages;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;

private:
    std::vector<std::wstring> FShownTabs;
    int FAppliedActive = -2;
};

class SheetMirror : public ControlMirror {
public:
    SheetMirror(FormWindow& View, vcl::TTabSheet& Sheet) : ControlMirror(View, Sheet), Sheet(Sheet) {}
    vcl::TTabSheet& Sheet;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    bool ShownOnScreen() const override;
    void SyncContent() override;
};

// Buttons and labels -----------------------------------------------------------------------------

class CheckMirror : public ControlMirror {
public:
    CheckMirror(FormWindow& View, vcl::TCustomCheck& Check) : ControlMirror(View, Check), Check(Check) {}
    bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool IsCheckBox() const;
    vcl::TCustomCheck& Check;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    bool DoubleClicks() const override { return false; }

private:
    int FAppliedCheck = -1;
};

class ButtonMirror : public ControlMirror {
public:
    ButtonMirror(FormWindow& View, vcl::TButton& Button) : ControlMirror(View, Button) {}
    bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    bool DoubleClicks() const override { return false; }
};

class LabelMirror : public ControlMirror {
public:
    LabelMirror(FormWindow& View, vcl::TLabel& Label) : ControlMirror(View, Label) {}
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool Graphic() const override { return true; }

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    bool DoubleClicks() const override { return false; }
};

// Edits ------------------------------------------------------------------------------------------

class EditMirror : public ControlMirror {
public:
    EditMirror(FormWindow& View, vcl::TCustomEdit& Edit) : ControlMirror(View, Edit), Edit(Edit) {}
    bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    vcl::TCustomEdit& Edit;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    bool DoubleClicks() const override;
    bool Multiline() const;

private:
    int FAppliedLimit = -1;
    int FAppliedReadOnly = -1;
};

// Lists ------------------------------------------------------------------------------------------

// Both kinds of list are drawn here from the items the model holds (a list box without data of its
// own), so that a list of thousands of items reaches the screen as one count.
class ListMirror : public ControlMirror {
public:
    ListMirror(FormWindow& View, vcl::TCustomListBox& List);
    bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    POINT PopupPoint() const override;
    // Where the check box of an item is drawn, in the list's client coordinates.
    RECT CheckRect(int Index) const;
    vcl::TCustomListBox& List;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    void Rescaled() override;

private:
    void DrawItem(const DRAWITEMSTRUCT& Item);
    bool OnBox(int Index, POINT ClientPoint) const;
    int ItemAt(POINT ClientPoint) const;
    int BoxSize() const;
    vcl::TCheckListBox* FCheckList;
    std::vector<std::string> FShownItems;
    std::vector<char> FShownChecks;
    int FShownIndex = -2;
    int FAppliedItemHeight = -1;
};

// A combo box's list is filled while the user can reach it (the box has the focus or is dropped
// down); until then it holds the selected item alone, which is all it shows. The Add lists of
// the package pages name every configuration, and are made anew with each change of the list.
class ComboMirror : public ControlMirror {
public:
    ComboMirror(FormWindow& View, vcl::TComboBox& Combo) : ControlMirror(View, Combo), Combo(Combo) {}
    // Whether the native list holds all of the model's items now.
    bool Full() const { return FFull; }
    bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool OnNotify(UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    vcl::TComboBox& Combo;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    bool DoubleClicks() const override { return false; }
    int ExtraHeight() const override;

private:
    void ShowItems(bool All);
    bool InUse() const;
    std::vector<std::string> FShownItems;
    bool FFull = false;
    int FAppliedIndex = -2;
    int FAppliedDropDown = -1;
};

// Splitter, picture, gauge -----------------------------------------------------------------------

class SplitterMirror : public ControlMirror {
public:
    SplitterMirror(FormWindow& View, vcl::TSplitter& Splitter);
    ~SplitterMirror() override;
    bool OnMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) override;
    bool Graphic() const override { return true; }

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void Paint(HDC Dc, const RECT& Client) override;

private:
    std::unique_ptr<vcl::TSplitterDrag> FDrag;
    int FStartPos = 0;
};

class ImageMirror : public ControlMirror {
public:
    ImageMirror(FormWindow& View, vcl::TImage& Image) : ControlMirror(View, Image), Image(Image) {}
    ~ImageMirror() override;
    bool Graphic() const override { return true; }
    vcl::TImage& Image;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    void Paint(HDC Dc, const RECT& Client) override;
    bool ClickOnRelease() const override { return true; }
    void Rescaled() override;

private:
    HBITMAP FPicture = nullptr;
    std::string FPictureName;
    SIZE FPictureSize{};
    COLORREF FPictureBack = 0;
};

class GaugeMirror : public ControlMirror {
public:
    GaugeMirror(FormWindow& View, vcl::TGauge& Gauge) : ControlMirror(View, Gauge), Gauge(Gauge) {}
    bool Graphic() const override { return true; }
    vcl::TGauge& Gauge;
    // What the gauge shows: its filled part in 1/1000 and the percentage text.
    int Filled() const;
    std::wstring PercentText() const;

protected:
    HWND MakeWindow(HWND Parent, const RECT& R) override;
    void SyncContent() override;
    void Paint(HDC Dc, const RECT& Client) override;

private:
    std::tuple<int, int, int, bool, vcl::TColor> FApplied{0, 0, -1, false, 0};
};

// Menus, timers, the form ------------------------------------------------------------------------

// One menu item. An item with children owns a native menu (the menu bar for the main menu's root,
// the popup for a popup menu's root) and fills it with its visible children.
class MenuItemMirror : public Mirror {
public:
    MenuItemMirror(FormWindow& View, vcl::TMenuItem& Item, bool Bar);
    ~MenuItemMirror() override;
    void Sync() override;
    HMENU Menu() const { return FMenu; }
    vcl::TMenuItem& Item;

private:
    HMENU FMenu = nullptr;
    bool FBar;
};

class TimerMirror : public Mirror {
public:
    TimerMirror(FormWindow& View, vcl::TTimer& Timer);
    ~TimerMirror() override;
    void Sync() override;
    void Stop();
    UINT_PTR Id() const { return FId; }
    unsigned RunningInterval() const { return FRunning; }
    vcl::TTimer& Timer;

private:
    UINT_PTR FId;
    unsigned FRunning = 0;
};

class FormMirror : public Mirror {
public:
    FormMirror(FormWindow& View, vcl::TForm& Form) : Mirror(View, Form) {}
    void Sync() override { View.SyncForm(); }
};

// The window classes of our own controls.
void RegisterOwnClasses();
extern const wchar_t* const OwnControlClass;

}  // namespace win32ui
