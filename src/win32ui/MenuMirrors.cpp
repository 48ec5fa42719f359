// The main menu, the popup menus and the timers.
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace win32ui {

MenuItemMirror::MenuItemMirror(FormWindow& View, vcl::TMenuItem& Item, bool Bar)
    : Mirror(View, Item), Item(Item), FBar(Bar) {
    if (Bar)
        FMenu = CreateMenu();
    else if (Item.Count() > 0 || !Item.Parent())
        FMenu = CreatePopupMenu();
    if (Item.Parent()) View.NewCommand(&Item);
}

// The menus themselves go with the window or with the popup menu's root (see ~FormWindow).
MenuItemMirror::~MenuItemMirror() = default;

// A native menu cannot hide an item: the menu is made anew from the visible items.
void MenuItemMirror::Sync() {
    if (!FMenu) return;
    while (GetMenuItemCount(FMenu) > 0) RemoveMenu(FMenu, 0, MF_BYPOSITION);
    for (int I = 0; I < Item.Count(); ++I) {
        vcl::TMenuItem* Child = Item.Items(I);
        if (!Child->Visible()) continue;
        if (Child->Caption() == "-") {
            AppendMenuW(FMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring Text = Wide(Child->Caption());
        // Shown beside the caption as the platform's menus show it; the keys themselves reach
        // the model's shortcut dispatch (see FormWindow::PreTranslate).
        if (const std::string Key = vcl::ShortCutToText(Child->ShortCut); !Key.empty())
            Text += L"\t" + Wide(Key);
        UINT Flags = MF_STRING | (Child->Enabled() ? MF_ENABLED : MF_GRAYED);
        UINT_PTR Id = View.CommandOf(*Child);
        if (auto* Sub = dynamic_cast<MenuItemMirror*>(View.MirrorOf(Child)); Sub && Sub->Menu()) {
            Flags |= MF_POPUP;
            Id = reinterpret_cast<UINT_PTR>(Sub->Menu());
        }
        AppendMenuW(FMenu, Flags, Id, Text.c_str());
    }
    if (FBar && View.Handle()) DrawMenuBar(View.Handle());
}

TimerMirror::TimerMirror(FormWindow& View, vcl::TTimer& Timer) : Mirror(View, Timer), Timer(Timer) {
    FId = View.NewTimer(this);
}

TimerMirror::~TimerMirror() {
    Stop();
}

void TimerMirror::Stop() {
    if (FRunning && View.Handle()) KillTimer(View.Handle(), FId);
    FRunning = 0;
}

void TimerMirror::Sync() {
    const unsigned Interval = Timer.Interval();
    const bool Run = Timer.Enabled() && Interval > 0 && !View.Detached();
    // A new interval starts counting anew, as the platform's timer does when it is set again.
    if (Run && FRunning != Interval) {
        SetTimer(View.Handle(), FId, Interval, nullptr);
        FRunning = Interval;
    } else if (!Run && FRunning) {
        Stop();
    }
}

}  // namespace win32ui
