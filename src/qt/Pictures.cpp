#include "qt/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <string>

namespace qtfront {

namespace {

constexpr int Size = 32;

QPixmap Blank(int S = Size) {
    QPixmap P(S, S);
    // A new QPixmap holds undefined pixels; without the fill they would show around the shapes.
    P.fill(Qt::transparent);
    return P;
}

// A picture of the usual size drawn by Draw, edges smoothed.
template <class FDraw>
QPixmap Drawn(FDraw&& Draw) {
    QPixmap P = Blank();
    QPainter G(&P);
    G.setRenderHint(QPainter::Antialiasing);
    Draw(G);
    return P;
}

// Turns what is drawn next about the picture's centre, until G.restore().
void TurnAboutCentre(QPainter& G, qreal Degrees) {
    G.save();
    G.translate(Size / 2, Size / 2);
    G.rotate(Degrees);
}

// A heater shield with a cross over a sword laid across it, point to the top right.
void DrawSwordAndShield(QPainter& G) {
    TurnAboutCentre(G, 45);
    G.setPen(QPen(QColor(60, 60, 70), 1));
    G.setBrush(QColor(210, 215, 225));
    QPainterPath Blade;
    Blade.moveTo(0, -19);
    Blade.lineTo(2.2, -15);
    Blade.lineTo(2.2, 8);
    Blade.lineTo(-2.2, 8);
    Blade.lineTo(-2.2, -15);
    Blade.closeSubpath();
    G.drawPath(Blade);
    G.setBrush(QColor(170, 120, 40));
    G.drawRect(QRectF(-6.5, 8, 13, 2.5));  // cross guard
    G.setBrush(QColor(95, 60, 25));
    G.drawRect(QRectF(-1.4, 10.5, 2.8, 5));  // grip
    G.setBrush(QColor(220, 180, 60));
    G.drawEllipse(QPointF(0, 16.6), 1.8, 1.8);  // pommel
    G.restore();

    QPainterPath Shield;
    Shield.moveTo(9, 8);
    Shield.lineTo(23, 8);
    Shield.lineTo(23, 15);
    Shield.cubicTo(23, 20, 20, 23, 16, 25);
    Shield.cubicTo(12, 23, 9, 20, 9, 15);
    Shield.closeSubpath();
    G.setPen(QPen(QColor(110, 80, 20), 1.4));
    G.setBrush(QColor(165, 25, 30));
    G.drawPath(Shield);
    G.setPen(QPen(QColor(240, 200, 70), 2.2, Qt::SolidLine, Qt::FlatCap));
    G.drawLine(QPointF(16, 9.5), QPointF(16, 23));
    G.drawLine(QPointF(10.2, 14), QPointF(21.8, 14));
}

// A wrench and a hammer crossed.
void DrawWrenchAndHammer(QPainter& G) {
    // The hammer: handle from bottom left to top right, head across its top.
    TurnAboutCentre(G, 45);
    G.setPen(QPen(QColor(80, 50, 20), 1));
    G.setBrush(QColor(170, 115, 55));
    G.drawRoundedRect(QRectF(-1.8, -9, 3.6, 23), 1.2, 1.2);
    G.setPen(QPen(QColor(40, 40, 50), 1));
    G.setBrush(QColor(120, 125, 140));
    G.drawRect(QRectF(-7.5, -14, 15, 6));
    G.setBrush(QColor(90, 95, 110));
    G.drawRect(QRectF(-9.5, -13, 2, 4));
    G.restore();

    // The wrench: shaft from bottom right to top left, open jaw at its top.
    TurnAboutCentre(G, -45);
    QPainterPath Wrench;
    Wrench.addRoundedRect(QRectF(-2.2, -8, 4.4, 22), 2, 2);
    QPainterPath Head;
    Head.addEllipse(QPointF(0, -10), 6, 6);
    QPainterPath Jaw;
    Jaw.addRect(QRectF(-2.3, -17, 4.6, 7.5));
    Wrench = Wrench.united(Head).subtracted(Jaw);
    G.setPen(QPen(QColor(40, 45, 60), 1));
    G.setBrush(QColor(185, 195, 210));
    G.drawPath(Wrench);
    G.setBrush(QColor(40, 45, 60));
    G.drawEllipse(QPointF(0, 11), 1.2, 1.2);
    G.restore();
}

QPixmap DrawIcon(int S) {
    QPixmap P = Blank(S);
    QPainter G(&P);
    PaintProgramIcon(G, S);
    return P;
}

}  // namespace

void PaintProgramIcon(QPainter& G, int S) {
    G.setRenderHint(QPainter::Antialiasing);
    G.scale(S / 32.0, S / 32.0);
    // A dark blue tile carrying a golden Q, its tail a sword's blade.
    G.setPen(QPen(QColor(20, 30, 70), 1));
    G.setBrush(QColor(35, 55, 120));
    G.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    G.setPen(QPen(QColor(240, 200, 80), 4));
    G.setBrush(Qt::NoBrush);
    G.drawEllipse(QPointF(15, 14.5), 8.5, 8.5);
    G.setPen(QPen(QColor(240, 200, 80), 3.5, Qt::SolidLine, Qt::RoundCap));
    G.drawLine(QPointF(18, 18.5), QPointF(27, 28));
}

QPixmap DrawPicture(vcl::TPictureKind Kind) {
    return Drawn(Kind == vcl::TPictureKind::pkStartToolKit ? DrawWrenchAndHammer : DrawSwordAndShield);
}

QPixmap DrawPicture(const std::string& Name) {
    return DrawPicture(vcl::PictureKindOf(Name));
}

QIcon ProgramIcon() {
    QIcon Icon;
    for (int S : {16, 24, 32, 48, 64}) Icon.addPixmap(DrawIcon(S));
    return Icon;
}

}  // namespace qtfront
