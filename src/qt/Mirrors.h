// The mirrors: one per model component, each owning the link between the component and its
// widget (or action, or timer). Internal to the front end.
#pragma once

#include <QPointer>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "qt/FormView.h"
#include "vcl/ComCtrls.h"
#include "vcl/FrontEnd.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

class QAbstractButton;
class QComboBox;
class QEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;

namespace qtfront {

class ModelListWidget;
class ModelImage;
class ModelPanel;

// An entry of the view's change set: its Sync makes the Qt side show what the model holds.
class Mirror : public vcl::TChangeSet::TEntry {
public:
    Mirror(FormView& View, vcl::TComponent& Model) : View(View), Model(Model) {}
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    // An event of a watched object; true when it was taken.
    virtual bool Event(QObject*, QEvent*) { return false; }
    virtual QWidget* Widget() const { return nullptr; }
    // Where the widgets of the children go.
    virtual QWidget* Container() const { return Widget(); }

    FormView& View;
    vcl::TComponent& Model;

protected:
    // Qt signals reach the model only from the user, never from our own updates.
    bool FromUser() const { return !View.Syncing(); }
};

class ControlMirror : public Mirror {
public:
    ControlMirror(FormView& View, vcl::TControl& Control, QWidget* Widget);
    void Sync() override;
    bool Event(QObject* Watched, QEvent* Event) override;
    QWidget* Widget() const override { return FWidget; }
    vcl::TControl& Control;

protected:
    // The parts that only matter while the control can be seen; hidden working lists are filled
    // and emptied often and are brought up to date only when they show.
    virtual void SyncContent() {}
    virtual bool PlacedByModel() const { return true; }
    virtual bool TakesColor() const { return false; }
    // After the shortcuts had their turn; true takes the key.
    virtual bool KeyPressed(QKeyEvent*) { return false; }
    virtual bool KeyReleased(QKeyEvent*) { return false; }
    virtual bool MouseEvent(QObject*, QMouseEvent*) { return false; }
    // Controls without a click signal of their own take a release of the left button as a click.
    virtual bool ClickOnRelease() const { return false; }
    // Where a context menu opened by the keyboard shows, in global coordinates.
    virtual QPoint KeyboardMenuPos() const;
    QPoint ToControl(QObject* Watched, QPoint P) const;
    QWidget* FWidget;

private:
    void SyncCommon();
    vcl::TContentSync FContent;
    vcl::TParentLink FParent;
};

class PanelMirror : public ControlMirror {
public:
    PanelMirror(FormView& View, vcl::TPanel& Panel, QWidget* Parent);

protected:
    void SyncContent() override;
    bool ClickOnRelease() const override { return true; }
};

// A windowed control of a kind the front end does not know: a plain container.
class WinControlMirror : public ControlMirror {
public:
    WinControlMirror(FormView& View, vcl::TWinControl& Control, QWidget* Parent);
};

class GroupBoxMirror : public ControlMirror {
public:
    GroupBoxMirror(FormView& View, vcl::TGroupBox& Group, QWidget* Parent);

protected:
    void SyncContent() override;
};

class PageControlMirror : public ControlMirror {
public:
    PageControlMirror(FormView& View, vcl::TPageControl& Pages, QWidget* Parent);
    QTabWidget* Tabs() const;
    vcl::TPageControl& Pages;

protected:
    void SyncContent() override;
};

class SheetMirror : public ControlMirror {
public:
    SheetMirror(FormView& View, vcl::TTabSheet& Sheet, QTabWidget* Tabs);

protected:
    void SyncContent() override;
    bool PlacedByModel() const override { return false; }

private:
    QTabWidget* FTabs;
};

class CheckMirror : public ControlMirror {
public:
    CheckMirror(FormView& View, vcl::TCustomCheck& Check, QWidget* Parent);

protected:
    void SyncContent() override;
    bool KeyPressed(QKeyEvent* Event) override;
    bool KeyReleased(QKeyEvent* Event) override;

private:
    QAbstractButton* Button() const;
    bool IsCheckBox() const;
};

class ButtonMirror : public ControlMirror {
public:
    ButtonMirror(FormView& View, vcl::TButton& Button, QWidget* Parent);

protected:
    void SyncContent() override;
};

class LabelMirror : public ControlMirror {
public:
    LabelMirror(FormView& View, vcl::TLabel& Label, QWidget* Parent);

protected:
    void SyncContent() override;
    bool ClickOnRelease() const override { return true; }
};

class EditMirror : public ControlMirror {
public:
    EditMirror(FormView& View, vcl::TEdit& Edit, QWidget* Parent);

protected:
    void SyncContent() override;
    bool TakesColor() const override { return true; }

private:
    QLineEdit* Line() const;
    vcl::TEdit& FEdit;
};

class MemoMirror : public ControlMirror {
public:
    MemoMirror(FormView& View, vcl::TCustomMemo& Memo, QWidget* Parent);

protected:
    void SyncContent() override;
    bool TakesColor() const override { return true; }

private:
    QPlainTextEdit* Text() const;
    vcl::TCustomMemo& FMemo;
    int FFramed = 0;  // Qt's frame of a memo with a border
    std::string FShownText;
    bool FHasShown = false;
};

class ListMirror : public ControlMirror {
public:
    ListMirror(FormView& View, vcl::TCustomListBox& List, QWidget* Parent);

protected:
    void SyncContent() override;
    bool TakesColor() const override { return true; }
    bool KeyPressed(QKeyEvent* Event) override;
    bool MouseEvent(QObject* Watched, QMouseEvent* Event) override;
    QPoint KeyboardMenuPos() const override;

private:
    ModelListWidget* List() const;
    vcl::TCustomListBox& FList;
    vcl::TCheckListBox* FCheckList;
    std::vector<std::string> FShownItems;
    std::vector<char> FShownChecks;
    int FShownIndex = -2;
};

class ComboMirror : public ControlMirror {
public:
    ComboMirror(FormView& View, vcl::TComboBox& Combo, QWidget* Parent);
    bool Event(QObject* Watched, QEvent* Event) override;

protected:
    void SyncContent() override;
    bool TakesColor() const override { return true; }

private:
    QComboBox* Combo() const;
    vcl::TComboBox& FCombo;
    std::vector<std::string> FShownItems;
};

class SplitterMirror : public ControlMirror {
public:
    SplitterMirror(FormView& View, vcl::TSplitter& Splitter, QWidget* Parent);
    ~SplitterMirror() override;

protected:
    void SyncContent() override;
    bool MouseEvent(QObject* Watched, QMouseEvent* Event) override;

private:
    std::unique_ptr<vcl::TSplitterDrag> FDrag;  // while the left button is down
    int FStartPos = 0;
};

class ImageMirror : public ControlMirror {
public:
    ImageMirror(FormView& View, vcl::TImage& Image, QWidget* Parent);

protected:
    void SyncContent() override;
    bool ClickOnRelease() const override { return true; }

private:
    vcl::TImage& FImage;
};

class GaugeMirror : public ControlMirror {
public:
    GaugeMirror(FormView& View, vcl::TGauge& Gauge, QWidget* Parent);

protected:
    void SyncContent() override;

private:
    vcl::TGauge& FGauge;
};

class MenuItemMirror : public Mirror {
public:
    // A submenu gets its own QMenu; a plain item an action of Into (a QMenu or the QMenuBar).
    MenuItemMirror(FormView& View, vcl::TMenuItem& Item, QWidget* Into);
    void Sync() override;
    QAction* Action() const { return FAction; }
    QMenu* Submenu() const { return FSubmenu; }

private:
    vcl::TMenuItem& FItem;
    QAction* FAction = nullptr;
    QMenu* FSubmenu = nullptr;
};

class TimerMirror : public Mirror {
public:
    TimerMirror(FormView& View, vcl::TTimer& Timer);
    void Sync() override;
    QTimer* Timer() { return &FTimer; }

private:
    vcl::TTimer& FModel;
    QTimer FTimer;
};

class FormMirror : public Mirror {
public:
    FormMirror(FormView& View, vcl::TForm& Form) : Mirror(View, Form) {}
    void Sync() override { View.SyncForm(); }
};

// A character the model takes as a key press: printable Windows-1252, typed without Ctrl or Alt.
bool ModelChar(const QKeyEvent* Event, char& Ch);
// The platform's focus mark where Qt draws none: around a list's first row while no item can carry
// it, around a memo's text, on an editable combo's button.
void DrawFocusMark(QWidget* On, const QWidget* For, const QRect& R, const QColor& Background);
// The model's colour at the screen; system colours resolve through the palette given.
QColor QtColor(vcl::TColor Color, const QPalette& Palette);
// A shortcut key's text as the menus show it ("Ins", "Ctrl+C"); empty for none.
QString ShortCutText(vcl::TShortCut Key);
// The model's shortcut of a key press; 0 when the key has no virtual-key code.
vcl::TShortCut ShortCutOf(int QtKey, Qt::KeyboardModifiers Modifiers);

}  // namespace qtfront
