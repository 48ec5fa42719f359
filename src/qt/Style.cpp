/*
 * Maps the model's fonts to fonts for the screen and supplies the widget style. Font mapping
 * starts from the default font and overrides only what differs, so a change to the default also
 * reaches mapped fonts.
 */
#include "qt/Style.h"

#include <QProxyStyle>
#include <QStyleFactory>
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
    // The proxy takes ownership of the Fusion style it wraps.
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
        // Undoes the semi-condensed stretch inherited from DefaultFont.
        F.setStretch(QFont::Unstretched);
    } else if (!OneOf(Font.Name, {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Arial", "Verdana"})) {
        // Only names in neither list are passed on; the listed sans-serif names keep the default
        // family.
        F.setFamily(ToQt(Font.Name));
    }
    // Size 8 gives 10.67, rounded to 11 pixels. Qt rejects pixel sizes of zero or less, hence the
    // floor of 1.
    F.setPixelSize(std::max(1, static_cast<int>(std::lround(Font.Size * 96.0 / 72.0))));
    F.setBold(Font.Bold);
    return F;
}

// The caller owns the result; QApplication::setStyle takes it over.
QStyle* CreateStyle() {
    return new CompactStyle;
}

}  // namespace qtfront
