// The real window of a vcl::TForm: widgets built for its controls, menus and timers by walking
// the component tree, kept in step with the model and turning the user's input into the model's
// User... calls. The model stays the authority: the widgets show what it holds and never decide
// a state themselves (a check box does not toggle itself, the model toggles it).
#pragma once

#include <QDeadlineTimer>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/FrontEnd.h"

class QAction;
class QMenu;

namespace qtfront {

class Mirror;

class FormView : public QMainWindow, private vcl::IComponentObserver {
    Q_OBJECT
public:
    // The view must be destroyed (or Detach()ed) before the form.
    explicit FormView(vcl::TForm& Form, QWidget* Parent = nullptr);
    ~FormView() override;

    vcl::TForm& Form() const { return FForm; }

    // Shows the window at the model's size, position and state.
    void ShowAsModel();
    // Applies every pending model change now (normally done on the next turn of the event loop
    // and after each user action).
    void Flush();
    static void FlushAll();
    // While one lives, the event loop applies no pending model change before Ms have passed from
    // its making; a Flush() called meanwhile (after a user's action, before a dialog) still does.
    class TimedFlushHold {
    public:
        explicit TimedFlushHold(qint64 Ms);
        ~TimedFlushHold();
        TimedFlushHold(const TimedFlushHold&) = delete;
        TimedFlushHold& operator=(const TimedFlushHold&) = delete;

    private:
        QDeadlineTimer FPrevious;
    };
    // Stops watching the model, which may be destroyed from then on.
    void Detach();

    // The widget of a control (the QTabWidget page of a sheet), the action of a menu item (the
    // menu's own action for a submenu), the menu of a popup menu, the timer of a timer.
    QWidget* WidgetOf(const vcl::TComponent& Component) const;
    QAction* ActionOf(const vcl::TMenuItem& Item) const;
    QMenu* MenuOf(const vcl::TPopupMenu& Menu) const;
    QTimer* TimerOf(const vcl::TTimer& Timer) const;
    // The widget that holds the form's controls (below the menu bar).
    QWidget* ClientWidget() const { return FClient; }

    // Runs one action of the user in the model, then shows what it changed.
    void User(const std::function<void()>& Action);
    bool Syncing() const { return FSyncing > 0; }

    // Used by the mirrors.
    void Watch(QObject* Object, Mirror* Owner);
    Mirror* MirrorOf(const vcl::TComponent* Component) const;
    QWidget* ContainerOf(const vcl::TComponent* Parent) const;
    void ShowPopup(vcl::TPopupMenu& Menu, const QPoint& GlobalPos);
    // A key pressed in a control's widget, before the widget sees it: the model's menus and the
    // control itself may take it (see vcl::TForm::UserKeyDown). True when taken.
    bool DispatchKeyDown(vcl::TWinControl& Control, int Key, Qt::KeyboardModifiers Modifiers);
    // Shows the mirror's model anew with the next flush; a null mirror is nothing to show.
    void MarkDirty(Mirror* M);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ComponentChanged(vcl::TComponent& Component) override;
    void TimedFlush();
    void Build();
    void BuildChildren(vcl::TWinControl& Parent, QWidget* Container);
    Mirror* BuildControl(vcl::TControl& Control, QWidget* Container);
    void BuildMenu(vcl::TMenuItem& Item, QWidget* Into);
    void Add(std::unique_ptr<Mirror> M);
    void SyncForm();
    void ShowInState();
    void ClientResized();

    vcl::TForm& FForm;
    QWidget* FClient = nullptr;
    vcl::TMirrorTable<Mirror> FMirrors;
    std::unordered_map<const QObject*, Mirror*> FWatched;
    std::unordered_map<const vcl::TPopupMenu*, QMenu*> FPopups;
    vcl::TChangeSet FChanges;
    QTimer FFlushTimer;
    int FSyncing = 0;
    bool FDetached = false;
    // What was last applied of the form itself, so that only the model's own changes move the window.
    vcl::TRect FAppliedBounds{-1, -1, -1, -1};
    std::string FAppliedCaption;
    vcl::TWindowState FAppliedState = vcl::TWindowState::wsNormal;
    vcl::TWinControl* FAppliedFocus = nullptr;
    bool FShown = false;

    friend class FormMirror;
};

}  // namespace qtfront
