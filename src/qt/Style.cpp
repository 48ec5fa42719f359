/*
 * Turns the model's fonts into Qt fonts and supplies a widget style built on Fusion. QtFont starts
 * from DefaultFont and then overrides family, size and weight, so a change to the default's hint
 * or stretch also reaches model fonts outside the fixed-width list. The style changes a few
 * spacings and the focus rectangle and leaves the rest to Fusion.
 */
#include "qt/Style.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <cmath>

#include "qt/QtText.h"

namespace qtfront {

namespace {

bool OneOf(const std::string& Name, std::initializer_list<const char*> Names) {
    for (const char* N : Names)
        if (vcl::CompareText(Name, N) == 0) return true;
    return false;
}

class CompactStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style passed to it.
    CompactStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override {
        switch (Metric) {
            case PM_TabBarTabHSpace:
                return 10;
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return 4;
            default:
                return QProxyStyle::pixelMetric(Metric, Option, Widget);
        }
    }

    // The platform's dotted focus rectangle, shown wherever a control has the focus: Fusion draws
    // its faint one only after the focus moved by keyboard, and it does not show on a selected item.
    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        if (Element != PE_FrameFocusRect) return QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
        const auto* Focus = qstyleoption_cast<const QStyleOptionFocusRect*>(Option);
        const QColor Back = Focus && Focus->backgroundColor.isValid()
                                ? Focus->backgroundColor
                                : Option->palette.color(QPalette::Window);
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing, false);
        // The dots contrast with what lies behind them: a dark blue of (0, 0, 128) has a grey
        // value of 20 and gets white dots, a white background black ones.
        Painter->setPen(QPen(qGray(Back.rgb()) < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
        Painter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both
        // shrink by one to stay inside.
        Painter->drawRect(Option->rect.adjusted(0, 0, -1, -1));
        Painter->restore();
    }
};

}  // namespace

QFont DefaultFont() {
    QFont F(QStringLiteral("DejaVu Sans"));
    F.setStyleHint(QFont::SansSerif);
    F.setStretch(QFont::SemiCondensed);
    F.setPixelSize(11);
    return F;
}

QFont QtFont(const vcl::TFont& Font) {
    QFont F = DefaultFont();
    if (OneOf(Font.Name, {"Lucida Console", "Courier New", "Courier", "Fixedsys", "Terminal"})) {
        F.setFamily(QStringLiteral("DejaVu Sans Mono"));
        F.setStyleHint(QFont::Monospace);
        F.setStretch(QFont::Unstretched);
    } else if (!OneOf(Font.Name, {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Verdana"})) {
        // An unlisted family keeps its own name, with the default's semi-condensed stretch and
        // sans-serif hint still applied.
        F.setFamily(ToQt(Font.Name));
    }
    // 8 points give 10.67, rounded to the 11 pixels of DefaultFont; the floor of 1 is there
    // because Qt rejects a pixel size of zero or less.
    F.setPixelSize(std::max(1, static_cast<int>(std::lround(Font.Size * 96.0 / 72.0))));
    F.setBold(Font.Bold);
    return F;
}

QStyle* CreateStyle() {
    return new CompactStyle;
}

}  // namespace qtfront
