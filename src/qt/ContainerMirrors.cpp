// Panels, group boxes and the page control with its pages. Panel and group frames are drawn here
// as the class library draws them.
#include "qt/Mirrors.h"

#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "qt/QtText.h"
#include "vcl/FrontEnd.h"

namespace qtfront {

class ModelPanel : public QFrame {
public:
    using QFrame::QFrame;
    QString Caption;

protected:
    void paintEvent(QPaintEvent* Event) override {
        QFrame::paintEvent(Event);
        if (Caption.isEmpty()) return;
        QPainter P(this);
        P.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, Caption);
    }
};

// The platform's group box: the frame's top line runs through the middle of the caption, so that
// the children placed just below the caption clear it.
class ModelGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    QString Shown;  // the title without its accelerator mark

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        const QFontMetrics M(font());
        const int Top = M.height() / 2;
        const int Gap = Shown.isEmpty() ? 0 : M.horizontalAdvance(Shown) + 4;
        // An etched frame: a dark line with a light one beside it, open behind the caption.
        const QRectF Dark = QRectF(rect()).adjusted(0.5, Top + 0.5, -1.5, -1.5);
        const QRectF Light = Dark.translated(1, 1);
        for (const auto& [R, Role] : {std::pair{Light, QPalette::Light}, std::pair{Dark, QPalette::Mid}}) {
            P.setPen(palette().color(Role));
            P.drawLine(QPointF(R.left(), R.top()), QPointF(6, R.top()));
            P.drawLine(QPointF(8 + Gap, R.top()), R.topRight());
            P.drawLine(R.topRight(), R.bottomRight());
            P.drawLine(R.bottomRight(), R.bottomLeft());
            P.drawLine(R.bottomLeft(), R.topLeft());
        }
        if (Shown.isEmpty()) return;
        style()->drawItemText(&P, QRect(10, 0, Gap, M.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              title(), QPalette::WindowText);
    }
};

PanelMirror::PanelMirror(FormView& View, vcl::TPanel& Panel, QWidget* Parent)
    : ControlMirror(View, Panel, new ModelPanel(Parent)) {}

void PanelMirror::SyncContent() {
    auto& Panel = static_cast<vcl::TPanel&>(Control);
    auto* F = static_cast<ModelPanel*>(FWidget);
    // A panel hides what lies under it (the resolution fields cover the preset combo's edit).
    QPalette Pal = F->palette();
    const QColor Back = QtColor(Panel.Color(), F->parentWidget() ? F->parentWidget()->palette() : Pal);
    if (Pal.color(QPalette::Active, QPalette::Window) != Back) {
        Pal.setColor(QPalette::Window, Back);
        F->setPalette(Pal);
    }
    if (!F->autoFillBackground()) F->setAutoFillBackground(true);
    switch (Panel.BevelOuter) {
        case vcl::TPanel::TBevel::bvNone:
            F->setFrameStyle(QFrame::NoFrame);
            break;
        case vcl::TPanel::TBevel::bvRaised:
            F->setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
        case vcl::TPanel::TBevel::bvLowered:
            F->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
    }
    const QString Caption = ToQt(Panel.Caption());
    if (F->Caption != Caption) {
        F->Caption = Caption;
        F->update();
    }
}

WinControlMirror::WinControlMirror(FormView& View, vcl::TWinControl& Control, QWidget* Parent)
    : ControlMirror(View, Control, new QWidget(Parent)) {}

GroupBoxMirror::GroupBoxMirror(FormView& View, vcl::TGroupBox& Group, QWidget* Parent)
    : ControlMirror(View, Group, new ModelGroupBox(Parent)) {}

void GroupBoxMirror::SyncContent() {
    auto* G = static_cast<ModelGroupBox*>(FWidget);
    const QString Title = ToQt(Control.Caption());
    if (G->title() == Title) return;
    G->Shown = ToQt(vcl::StripHotKey(Control.Caption()));
    G->setTitle(Title);
}

PageControlMirror::PageControlMirror(FormView& View, vcl::TPageControl& Pages, QWidget* Parent)
    : ControlMirror(View, Pages, new QTabWidget(Parent)), Pages(Pages) {
    QTabWidget* T = Tabs();
    T->setDocumentMode(false);
    T->setUsesScrollButtons(true);
    View.Watch(T->tabBar(), this);
    QObject::connect(T, &QTabWidget::currentChanged, T, [this](int Index) {
        if (!FromUser() || Index < 0) return;
        this->View.User([&] { this->Pages.UserSelectPage(Index); });
    });
}

QTabWidget* PageControlMirror::Tabs() const {
    return static_cast<QTabWidget*>(FWidget);
}

void PageControlMirror::SyncContent() {
    QTabWidget* T = Tabs();
    if (T->currentIndex() != Pages.ActivePageIndex() && Pages.ActivePageIndex() < T->count())
        T->setCurrentIndex(Pages.ActivePageIndex());
}

SheetMirror::SheetMirror(FormView& View, vcl::TTabSheet& Sheet, QTabWidget* Tabs)
    : ControlMirror(View, Sheet, new QWidget()), FTabs(Tabs) {
    // A page is of the button-face colour, as the panels and the description memo on it are; the
    // style's own, lighter pane would show them as grey boxes.
    FWidget->setAutoFillBackground(true);
    FTabs->addTab(FWidget, ToQt(vcl::StripHotKey(Sheet.Caption())));
}

void SheetMirror::SyncContent() {
    const int I = FTabs->indexOf(FWidget);
    if (I < 0) return;
    const QString Caption = ToQt(Control.Caption());
    if (FTabs->tabText(I) != Caption) FTabs->setTabText(I, Caption);
}

}  // namespace qtfront
