// The main menu's and the popup menus' items, and the timers.
#include "qt/Mirrors.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "qt/QtText.h"
#include "vcl/FrontEnd.h"

namespace qtfront {

MenuItemMirror::MenuItemMirror(FormView& View, vcl::TMenuItem& Item, QWidget* Into)
    : Mirror(View, Item), FItem(Item) {
    auto* Bar = qobject_cast<QMenuBar*>(Into);
    auto* Menu = qobject_cast<QMenu*>(Into);
    if (Item.Count() > 0) {
        FSubmenu = new QMenu(Into);
        FSubmenu->setObjectName(QString::fromStdString(Item.Name));
        FAction = FSubmenu->menuAction();
        if (Bar) Bar->addMenu(FSubmenu);
        if (Menu) Menu->addMenu(FSubmenu);
        // The class library clicks an item whose submenu opens.
        QObject::connect(FSubmenu, &QMenu::aboutToShow, FSubmenu, [this] {
            if (FromUser()) this->View.User([&] { FItem.UserClick(); });
        });
    } else {
        FAction = new QAction(Into);
        Into->addAction(FAction);  // QWidget::addAction puts it into the menu or the bar
        QObject::connect(FAction, &QAction::triggered, FAction, [this] {
            if (FromUser()) this->View.User([&] { FItem.UserClick(); });
        });
    }
    FAction->setObjectName(QString::fromStdString(Item.Name));
}

void MenuItemMirror::Sync() {
    const bool Separator = FItem.Caption() == "-";
    if (FAction->isSeparator() != Separator) FAction->setSeparator(Separator);
    QString Text = ToQt(FItem.Caption());
    // Shown beside the caption as the platform's menus show it; the model's shortcut dispatch
    // acts on the key (see FormView::DispatchKeyDown).
    if (const QString Key = ShortCutText(FItem.ShortCut); !Key.isEmpty()) Text += "\t" + Key;
    if (FAction->text() != Text) FAction->setText(Text);
    if (FAction->isEnabled() != FItem.Enabled()) FAction->setEnabled(FItem.Enabled());
    if (FAction->isVisible() != FItem.Visible()) FAction->setVisible(FItem.Visible());
}

TimerMirror::TimerMirror(FormView& View, vcl::TTimer& Timer) : Mirror(View, Timer), FModel(Timer) {
    FTimer.setObjectName(QString::fromStdString(Timer.Name));
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
        if (FromUser()) this->View.User([&] { FModel.Tick(); });
    });
}

void TimerMirror::Sync() {
    const int Interval = static_cast<int>(FModel.Interval());
    const bool Run = FModel.Enabled() && Interval > 0;
    if (FTimer.interval() != Interval) {
        FTimer.setInterval(Interval);
        if (FTimer.isActive()) FTimer.start();  // a new interval starts counting anew
    }
    if (Run && !FTimer.isActive())
        FTimer.start();
    else if (!Run && FTimer.isActive())
        FTimer.stop();
}

}  // namespace qtfront
