// The form's components that are not controls: the main menu and the popup menus with their
// items and shortcut keys, the timer and the file dialogs.
#pragma once

#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// Keys that a menu item's shortcut can be: with Ctrl or Alt, Ins, Del and the function keys. Every
// other key belongs to the control that has the focus.
bool IsShortCutKey(TShortCut Key);
// The keys that open the focused control's context menu, as a right click does: the menu key and
// Shift+F10.
bool IsContextMenuKey(TShortCut Key);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TShortCut ShortCut = 0;
    TNotifyEvent OnClick;

    TMenuItem* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int Index) const;
    void Add(TMenuItem* Item);

    // Enabled here and in every parent item.
    bool EffectivelyEnabled() const;
    // The user chooses the item: OnClick, when it and its parents are enabled.
    void UserClick();
    // Finds the enabled item of this tree with that shortcut and clicks it.
    bool UserShortCut(TShortCut Key);

private:
    std::string FCaption;
    bool FEnabled = true, FVisible = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    TMenuItem* Items() const { return FItems; }

private:
    TMenuItem* FItems;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
};

// The host delivers the ticks while the timer is enabled; Tick() runs OnTimer as the message
// loop does (through the application-level handler).
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);
    TNotifyEvent OnTimer;
    void Tick();

private:
    bool FEnabled = true;
    unsigned FInterval = 1000;
};

class TFileDialog : public TComponent {
public:
    explicit TFileDialog(TComponent* AOwner, bool ForSaving);
    bool ForSaving() const { return FForSaving; }
    std::string Filter;      // "Description|*.ext" pairs
    std::string DefaultExt;  // without the point
    std::string InitialDir;
    std::string FileName;
    std::string Title;
    // Shows the dialog; True and FileName set when the user chose a file. A chosen name without
    // an extension gets DefaultExt, as the platform's dialog appends it.
    bool Execute();

private:
    bool FForSaving;
};

class TOpenDialog : public TFileDialog {
public:
    explicit TOpenDialog(TComponent* AOwner) : TFileDialog(AOwner, false) {}
};

class TSaveDialog : public TFileDialog {
public:
    explicit TSaveDialog(TComponent* AOwner) : TFileDialog(AOwner, true) {}
};

}  // namespace vcl
