// The controls the class library draws on their parent: the splitter, the pictures and the gauge.
#include "qt/Mirrors.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <algorithm>
#include <memory>
#include <string>

#include "qt/Pictures.h"
#include "vcl/FrontEnd.h"

namespace qtfront {

// Only setting its fields does not repaint the widget; whoever changes them calls update(), as
// ImageMirror::SyncContent does.
class ModelImage : public QWidget {
public:
    using QWidget::QWidget;
    std::string Name;  // of the picture drawn
    QPixmap Picture;
    bool Stretch = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (Picture.isNull()) return;
        QPainter P(this);
        P.setRenderHint(QPainter::SmoothPixmapTransform);
        if (Stretch)
            P.drawPixmap(rect(), Picture);
        else
            P.drawPixmap(0, 0, Picture);
    }
};

SplitterMirror::SplitterMirror(FormView& View, vcl::TSplitter& Splitter, QWidget* Parent)
    : ControlMirror(View, Splitter, new QFrame(Parent)) {
    static_cast<QFrame*>(FWidget)->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

// Defined here because the unique_ptr member needs the complete vcl::TSplitterDrag type to delete
// it.
SplitterMirror::~SplitterMirror() = default;

// Aligned to the top or bottom, the splitter moves up and down; otherwise it moves sideways.
void SplitterMirror::SyncContent() {
    const vcl::TAlign A = Control.Align();
    const bool Vertical = A == vcl::TAlign::alTop || A == vcl::TAlign::alBottom;
    FWidget->setCursor(Vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

bool SplitterMirror::MouseEvent(QObject*, QMouseEvent* E) {
    // Global coordinates, because the splitter itself moves under the mouse during a drag and its
    // local ones would shift with it.
    const auto PosAlong = [E](bool Vertical) {
        return Vertical ? qRound(E->globalPosition().y()) : qRound(E->globalPosition().x());
    };
    switch (E->type()) {
        case QEvent::MouseButtonPress:
            if (E->button() != Qt::LeftButton) return false;
            FDrag = std::make_unique<vcl::TSplitterDrag>(static_cast<vcl::TSplitter&>(Control));
            // With no neighbour to resize there is no drag, yet the press still counts as taken.
            if (!FDrag->Neighbour()) FDrag.reset();
            if (FDrag) FStartPos = PosAlong(FDrag->Vertical());
            return true;
        case QEvent::MouseMove: {
            if (!FDrag || !(E->buttons() & Qt::LeftButton)) return false;
            // The distance is measured from the press, not from the last move: pressed at 400,
            // moves to 430 and 450 pass 30 and then 50.
            const int Delta = PosAlong(FDrag->Vertical()) - FStartPos;
            vcl::TSplitterDrag* Drag = FDrag.get();
            View.User([&] { Drag->MoveTo(Delta); });
            return true;
        }
        case QEvent::MouseButtonRelease:
            FDrag.reset();
            return true;
        default:
            return false;
    }
}

ImageMirror::ImageMirror(FormView& View, vcl::TImage& Image, QWidget* Parent)
    : ControlMirror(View, Image, new ModelImage(Parent)), FImage(Image) {}

void ImageMirror::SyncContent() {
    auto* I = static_cast<ModelImage*>(FWidget);
    // With no picture set, the component's own name selects the drawing.
    const std::string& Name = FImage.Picture.empty() ? FImage.Name : FImage.Picture;
    // A picture that is still null is asked for again at each sync; otherwise only a new name or
    // stretch mode redraws.
    if (I->Picture.isNull() || I->Name != Name || I->Stretch != FImage.Stretch) {
        I->Name = Name;
        I->Picture = DrawPicture(Name);
        I->Stretch = FImage.Stretch;
        I->update();
    }
}

GaugeMirror::GaugeMirror(FormView& View, vcl::TGauge& Gauge, QWidget* Parent)
    : ControlMirror(View, Gauge, new QProgressBar(Parent)), FGauge(Gauge) {
    static_cast<QProgressBar*>(FWidget)->setAlignment(Qt::AlignCenter);
}

// The range goes in before the value, as QProgressBar ignores a value outside its range: going
// from 0..10 to 0..200 with progress 150, the value would be dropped if it came first. An empty
// range of 5..5 becomes 5..6, which shows as an empty bar.
void GaugeMirror::SyncContent() {
    auto* P = static_cast<QProgressBar*>(FWidget);
    // Qt shows a busy bar for an empty range; the class library shows an empty one.
    const int Max = std::max(FGauge.MaxValue(), FGauge.MinValue() + 1);
    if (P->minimum() != FGauge.MinValue() || P->maximum() != Max) P->setRange(FGauge.MinValue(), Max);
    if (P->value() != FGauge.Progress()) P->setValue(FGauge.Progress());
    P->setTextVisible(FGauge.ShowText);
    QPalette Pal = P->palette();
    const QColor C = QtColor(FGauge.ForeColor, Pal);
    if (Pal.color(QPalette::Active, QPalette::Highlight) != C) {
        Pal.setColor(QPalette::Highlight, C);
        P->setPalette(Pal);
    }
}

}  // namespace qtfront
