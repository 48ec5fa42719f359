// Writes the program's icon for the desktop's icon theme, from the drawing the window itself uses:
// one PNG picture per size given and, when built with Qt's SVG module, the scalable drawing.
//   quorvel-icon <theme folder> <size>...
// gives <theme folder>/<size>x<size>/apps/quorvel.png and <theme folder>/scalable/apps/quorvel.svg.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#ifdef QUORVEL_WITH_SVG
#include <QSvgGenerator>
#endif

#include "qt/Pictures.h"

namespace {

bool MakeFolder(const QString& Folder) {
    if (QDir().mkpath(Folder)) return true;
    std::fprintf(stderr, "quorvel-icon: cannot make %s\n", qPrintable(Folder));
    return false;
}

bool WritePicture(const QString& Theme, int Size) {
    const QString Folder = QString("%1/%2x%2/apps").arg(Theme).arg(Size);
    if (!MakeFolder(Folder)) return false;
    QImage Picture(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::transparent);
    {
        QPainter Painter(&Picture);
        qtfront::PaintProgramIcon(Painter, Size);
    }
    if (Picture.save(Folder + "/quorvel.png", "PNG")) return true;
    std::fprintf(stderr, "quorvel-icon: cannot write %s/quorvel.png\n", qPrintable(Folder));
    return false;
}

#ifdef QUORVEL_WITH_SVG
bool WriteDrawing(const QString& Theme) {
    const QString Folder = Theme + "/scalable/apps";
    if (!MakeFolder(Folder)) return false;
    // Drawn at the size the icon is designed at; the view box makes it scale.
    constexpr int Design = 32;
    QSvgGenerator Drawing;
    Drawing.setFileName(Folder + "/quorvel.svg");
    Drawing.setSize(QSize(Design, Design));
    Drawing.setViewBox(QRect(0, 0, Design, Design));
    Drawing.setTitle("Quorvel");
    QPainter Painter;
    if (!Painter.begin(&Drawing)) {
        std::fprintf(stderr, "quorvel-icon: cannot write %s/quorvel.svg\n", qPrintable(Folder));
        return false;
    }
    qtfront::PaintProgramIcon(Painter, Design);
    return Painter.end();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorvel-icon <theme folder> <size>...\n");
        return 2;
    }
    // Pictures are drawn without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    const QString Theme = QString::fromLocal8Bit(argv[1]);
    for (int I = 2; I < argc; ++I) {
        const int Size = std::atoi(argv[I]);
        if (Size < 1 || Size > 1024) {
            std::fprintf(stderr, "quorvel-icon: not a size: %s\n", argv[I]);
            return 2;
        }
        if (!WritePicture(Theme, Size)) return 1;
    }
#ifdef QUORVEL_WITH_SVG
    if (!WriteDrawing(Theme)) return 1;
#endif
    return 0;
}
