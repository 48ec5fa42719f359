#include "qt/FormView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "qt/Mirrors.h"
#include "qt/Pictures.h"
#include "qt/QtText.h"
#include "qt/Style.h"

namespace qtfront {

namespace {

// The views that currently exist; the constructor adds to the list, the destructor removes, and
// FlushAll walks it.
std::vector<FormView*>& Views() {
    static std::vector<FormView*> V;
    return V;
}

// Until when the event loop leaves pending model changes alone (see TimedFlushHold).
QDeadlineTimer& TimedFlushesHeldUntil() {
    static QDeadlineTimer Until;
    return Until;
}

}  // namespace

FormView::FormView(vcl::TForm& Form, QWidget* Parent) : QMainWindow(Parent), FForm(Form) {
    Views().push_back(this);
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(0);
    connect(&FFlushTimer, &QTimer::timeout, this, &FormView::TimedFlush);
    setObjectName(QString::fromStdString(Form.Name));
    setFont(DefaultFont());
    setWindowIcon(ProgramIcon());
    // Qt reports the widgets' first states (a tab widget's first page) as changes; they are no
    // user's.
    ++FSyncing;
    Build();
    --FSyncing;
    Flush();
}

FormView::~FormView() {
    // Detaching first makes the event filter and User() do nothing while the widgets below are
    // torn down.
    Detach();
    Views().erase(std::find(Views().begin(), Views().end(), this));
    // The widgets go while the mirrors still exist: signals raised on the way find them detached.
    delete FClient;
    for (auto& [Menu, Q] : FPopups) delete Q;
    delete menuWidget();
}

void FormView::Detach() {
    if (FDetached) return;
    FDetached = true;
    FFlushTimer.stop();
    FMirrors.Detach([](Mirror& M) {
        if (auto* T = dynamic_cast<TimerMirror*>(&M)) T->Timer()->stop();
    });
    FChanges.Clear();
}

void FormView::Add(std::unique_ptr<Mirror> M) {
    MarkDirty(&FMirrors.Add(std::move(M), *this));
}

void FormView::Build() {
    FClient = new QWidget(this);
    FClient->setObjectName("Client");
    setCentralWidget(FClient);
    FClient->installEventFilter(this);
    Add(std::make_unique<FormMirror>(*this, FForm));

    BuildChildren(FForm, FClient);

    if (vcl::TMainMenu* Menu = FForm.Menu()) {
        vcl::TMenuItem* Top = Menu->Items();
        for (int I = 0; I < Top->Count(); ++I) BuildMenu(*Top->Items(I), menuBar());
    }
    const auto Timer = [this](vcl::TTimer& T) { Add(std::make_unique<TimerMirror>(*this, T)); };
    const auto Popup = [this](vcl::TPopupMenu& P) {
        auto* Q = new QMenu(this);
        Q->setObjectName(QString::fromStdString(P.Name));
        FPopups[&P] = Q;
        for (int I = 0; I < P.Items()->Count(); ++I) BuildMenu(*P.Items()->Items(I), Q);
    };
    vcl::ForEachTimerAndPopup(FForm, Timer, Popup);
}

void FormView::BuildMenu(vcl::TMenuItem& Item, QWidget* Into) {
    auto M = std::make_unique<MenuItemMirror>(*this, Item, Into);
    // The submenu pointer is read before the mirror is moved away. It is null for an item without
    // children, which ends the recursion.
    QMenu* Sub = M->Submenu();
    Add(std::move(M));
    if (Sub)
        for (int I = 0; I < Item.Count(); ++I) BuildMenu(*Item.Items(I), Sub);
}

void FormView::BuildChildren(vcl::TWinControl& Parent, QWidget* Container) {
    for (vcl::TControl* C : Parent.Controls()) BuildControl(*C, Container);
}

// Picks the mirror by the control's type, from special to general. Group boxes and panels are also
// TWinControls, so that test has to stay below theirs or they would become bare containers. A null
// result means the control gets no mirror, and lookups for it later give null as well.
Mirror* FormView::BuildControl(vcl::TControl& C, QWidget* Container) {
    std::unique_ptr<Mirror> M;
    vcl::TWinControl* Children = nullptr;
    if (auto* X = dynamic_cast<vcl::TPageControl*>(&C)) {
        auto P = std::make_unique<PageControlMirror>(*this, *X, Container);
        QTabWidget* Tabs = P->Tabs();
        Add(std::move(P));
        // Sheets are added in page order, so a tab's index equals the page's index in the model;
        // PageControlMirror passes indexes across on that basis.
        for (int I = 0; I < X->PageCount(); ++I) {
            vcl::TTabSheet* Sheet = X->Pages(I);
            auto S = std::make_unique<SheetMirror>(*this, *Sheet, Tabs);
            QWidget* Page = S->Widget();
            Add(std::move(S));
            BuildChildren(*Sheet, Page);
        }
        return MirrorOf(X);
    }
    if (auto* X = dynamic_cast<vcl::TGroupBox*>(&C)) {
        M = std::make_unique<GroupBoxMirror>(*this, *X, Container);
        Children = X;
    } else if (auto* X = dynamic_cast<vcl::TPanel*>(&C)) {
        M = std::make_unique<PanelMirror>(*this, *X, Container);
        Children = X;
    } else if (auto* X = dynamic_cast<vcl::TCustomCheck*>(&C)) {
        M = std::make_unique<CheckMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TButton*>(&C)) {
        M = std::make_unique<ButtonMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TLabel*>(&C)) {
        M = std::make_unique<LabelMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TCustomListBox*>(&C)) {
        M = std::make_unique<ListMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TCustomMemo*>(&C)) {
        M = std::make_unique<MemoMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TEdit*>(&C)) {
        M = std::make_unique<EditMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TComboBox*>(&C)) {
        M = std::make_unique<ComboMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TSplitter*>(&C)) {
        M = std::make_unique<SplitterMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TImage*>(&C)) {
        M = std::make_unique<ImageMirror>(*this, *X, Container);
    } else if (auto* X = dynamic_cast<vcl::TGauge*>(&C)) {
        M = std::make_unique<GaugeMirror>(*this, *X, Container);
    } else if (dynamic_cast<vcl::TStringGrid*>(&C)) {
        return nullptr;  // a hidden store of texts; nothing to show
    } else if (auto* X = dynamic_cast<vcl::TWinControl*>(&C)) {
        M = std::make_unique<WinControlMirror>(*this, *X, Container);
        Children = X;
    } else {
        return nullptr;
    }
    Mirror* P = M.get();
    // The parent is added before its children, so it also comes first in the queue for the first
    // flush.
    Add(std::move(M));
    if (Children) BuildChildren(*Children, P->Container());
    return P;
}

Mirror* FormView::MirrorOf(const vcl::TComponent* Component) const {
    return FMirrors.Of(Component);
}

QWidget* FormView::ContainerOf(const vcl::TComponent* Parent) const {
    return FMirrors.ContainerOf(Parent);
}

QWidget* FormView::WidgetOf(const vcl::TComponent& Component) const {
    Mirror* M = MirrorOf(&Component);
    return M ? M->Widget() : nullptr;
}

QAction* FormView::ActionOf(const vcl::TMenuItem& Item) const {
    auto* M = dynamic_cast<MenuItemMirror*>(MirrorOf(&Item));
    return M ? M->Action() : nullptr;
}

QMenu* FormView::MenuOf(const vcl::TPopupMenu& Menu) const {
    auto It = FPopups.find(&Menu);
    return It == FPopups.end() ? nullptr : It->second;
}

QTimer* FormView::TimerOf(const vcl::TTimer& Timer) const {
    auto* M = dynamic_cast<TimerMirror*>(MirrorOf(&Timer));
    return M ? M->Timer() : nullptr;
}

void FormView::Watch(QObject* Object, Mirror* Owner) {
    // One mirror may own several objects, such as a list and its viewport; eventFilter passes the
    // object along so that the mirror can tell them apart.
    FWatched[Object] = Owner;
    Object->installEventFilter(this);
}

void FormView::ComponentChanged(vcl::TComponent& Component) {
    if (Mirror* M = MirrorOf(&Component)) MarkDirty(M);
}

void FormView::MarkDirty(Mirror* M) {
    if (FDetached || !M) return;
    FChanges.Mark(*M);
    // A held flush leaves the timer's interval changed.
    if (!FChanges.Flushing() && !FFlushTimer.isActive()) FFlushTimer.start(0);
}

void FormView::Flush() {
    if (FDetached || FChanges.Flushing()) return;
    FFlushTimer.stop();
    FChanges.Flush(FSyncing);
}

void FormView::FlushAll() {
    for (FormView* V : Views()) V->Flush();
}

void FormView::TimedFlush() {
    const qint64 Wait = TimedFlushesHeldUntil().remainingTime();
    if (Wait > 0) {
        FFlushTimer.start(static_cast<int>(Wait));
        return;
    }
    Flush();
}

FormView::TimedFlushHold::TimedFlushHold(qint64 Ms) : FPrevious(TimedFlushesHeldUntil()) {
    TimedFlushesHeldUntil() = QDeadlineTimer(Ms);
}

FormView::TimedFlushHold::~TimedFlushHold() {
    TimedFlushesHeldUntil() = FPrevious;
}

// The flush follows even when the action threw a standard exception, so whatever the model changed
// before that still shows.
void FormView::User(const std::function<void()>& Action) {
    if (FDetached) return;
    try {
        Action();
    } catch (const std::exception& E) {
        // Only without an application object does an exception get this far (the tests).
        qWarning("Unhandled exception in a handler: %s", E.what());
    }
    Flush();
}

bool FormView::DispatchKeyDown(vcl::TWinControl& Control, int Key, Qt::KeyboardModifiers Modifiers) {
    const vcl::TShortCut Short = ShortCutOf(Key, Modifiers);
    if (!Short) return false;
    bool Taken = false;
    User([&] { Taken = FForm.UserKeyDown(Control, Short); });
    return Taken;
}

void FormView::ShowPopup(vcl::TPopupMenu& Menu, const QPoint& GlobalPos) {
    // Pending changes to captions and enabled states go into the menu before it opens.
    FlushAll();
    if (QMenu* Q = MenuOf(Menu)) Q->popup(GlobalPos);
}

bool FormView::eventFilter(QObject* Watched, QEvent* Event) {
    if (FDetached) return false;
    if (Watched == FClient) {
        if (Event->type() == QEvent::Resize) ClientResized();
        return false;
    }
    auto It = FWatched.find(Watched);
    if (It == FWatched.end()) return false;
    return It->second->Event(Watched, Event);
}

void FormView::closeEvent(QCloseEvent* Event) {
    // Whether the window goes is the model's decision: the main window's close ends the program.
    Event->ignore();
    User([&] { FForm.Close(); });
}

// The model's window size includes the frame around its client area; Qt's client widget is the
// model's client area.
void FormView::ClientResized() {
    // Turns a client size back into the model's outer size. With a model width of 408 and a client
    // width of 400 the frame is 8, so dragging the client to 500 sets the model to 508. Resizes
    // made by a sync are ignored, or they would echo back.
    if (Syncing()) return;
    const vcl::TRect Client = FForm.ClientRect();
    const int FrameW = FForm.Width() - Client.Width, FrameH = FForm.Height() - Client.Height;
    const QSize S = FClient->size();
    if (S.width() == Client.Width && S.height() == Client.Height) return;
    User([&] {
        FForm.SetBounds(FForm.Left(), FForm.Top(), S.width() + FrameW, S.height() + FrameH);
        FAppliedBounds = FForm.BoundsRect();  // the window has that size already
    });
}

void FormView::SyncForm() {
    const QString Title = ToQt(FForm.Caption());
    if (windowTitle() != Title) setWindowTitle(Title);

    const vcl::TRect Client = FForm.ClientRect();
    const int FrameW = FForm.Width() - Client.Width, FrameH = FForm.Height() - Client.Height;
    const QSize Min(std::max(0, FForm.Constraints.MinWidth - FrameW),
                    std::max(0, FForm.Constraints.MinHeight - FrameH));
    if (FClient->minimumSize() != Min) FClient->setMinimumSize(Min);

    const vcl::TRect& B = FForm.BoundsRect();
    if (B != FAppliedBounds) {
        const bool Moved = B.Left != FAppliedBounds.Left || B.Top != FAppliedBounds.Top;
        FAppliedBounds = B;
        if (FClient->size() != QSize(Client.Width, Client.Height)) {
            const int MenuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
            resize(Client.Width, Client.Height + MenuHeight);
            FClient->resize(Client.Width, Client.Height);
        }
        if (Moved) {
            // Where the model's place would put the caption out of reach (a window larger than a
            // scaled screen), the window is kept inside the screen's work area.
            const QScreen* S = screen() ? screen() : QGuiApplication::primaryScreen();
            const QRect A = S ? S->availableGeometry() : QRect(B.Left, B.Top, B.Width, B.Height);
            const vcl::TRect P = vcl::KeptInside(B, {A.left(), A.top(), A.width(), A.height()});
            move(P.Left, P.Top);
        }
    }

    if (FShown && FForm.WindowState() != FAppliedState) ShowInState();  // within the sync: no echo

    if (FForm.ActiveControl() != FAppliedFocus) {
        FAppliedFocus = FForm.ActiveControl();
        if (QWidget* W = FAppliedFocus ? WidgetOf(*FAppliedFocus) : nullptr)
            W->setFocus(Qt::OtherFocusReason);
    }
}

void FormView::ShowInState() {
    // Recorded before the switch, so SyncForm sees no difference left to apply.
    FAppliedState = FForm.WindowState();
    switch (FAppliedState) {
        case vcl::TWindowState::wsMinimized:
            showMinimized();
            break;
        case vcl::TWindowState::wsMaximized:
            showMaximized();
            break;
        case vcl::TWindowState::wsNormal:
            showNormal();
            break;
    }
}

// The user minimises, maximises or restores the window: the model's state follows, so that the
// model's next change of it shows.
void FormView::changeEvent(QEvent* Event) {
    QMainWindow::changeEvent(Event);
    if (Event->type() != QEvent::WindowStateChange || FDetached || Syncing() || !FShown) return;
    const Qt::WindowStates S = windowState();
    // Minimised is tested first because Qt can report a minimised window as maximised at the same
    // time.
    FAppliedState = S & Qt::WindowMinimized   ? vcl::TWindowState::wsMinimized
                    : S & Qt::WindowMaximized ? vcl::TWindowState::wsMaximized
                                              : vcl::TWindowState::wsNormal;
    User([&] { FForm.SetWindowState(FAppliedState); });
}

void FormView::ShowAsModel() {
    // The first flush gives the window its size and position before it appears. FShown then lets
    // state changes through in both directions, and the raised FSyncing keeps the one made here
    // from counting as the user's.
    Flush();
    FShown = true;
    ++FSyncing;
    ShowInState();
    --FSyncing;
    Flush();
}

}  // namespace qtfront
