/*
 * Renders the program's drawn pictures and its icon to images and checks their sizes, how much of
 * them is covered, and which name leads to which picture. Pictures are compared pixel by pixel as
 * QImage, so no reference files are needed. One test writes a sheet to disk for the eye and checks
 * only that the save succeeded.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "qt/Pictures.h"
#include "vcl/FrontEnd.h"

namespace {

// Adds one for a pixel with any alpha above zero, so half-transparent edges count in full and a
// blank picture gives 0.
int OpaquePixels(const QImage& I) {
    int N = 0;
    for (int Y = 0; Y < I.height(); ++Y)
        for (int X = 0; X < I.width(); ++X) N += qAlpha(I.pixel(X, Y)) > 0;
    return N;
}

TEST(Pictures, TheTwoStartPicturesAre32PixelsAndDiffer) {
    const QImage Game = qtfront::DrawPicture("DungeonSiege").toImage();
    const QImage Kit = qtfront::DrawPicture("ToolKit").toImage();
    EXPECT_EQ(Game.size(), QSize(32, 32));
    EXPECT_EQ(Kit.size(), QSize(32, 32));
    // Of 32 * 32 = 1024 pixels, over 200 must be covered: enough to catch an empty picture without
    // fixing its exact drawing.
    EXPECT_GT(OpaquePixels(Game), 200);
    EXPECT_GT(OpaquePixels(Kit), 150);
    EXPECT_NE(Game, Kit);
}

// Both pictures as the start panel shows them and magnified, for a person to look at.
TEST(Pictures, SheetForReview) {
    // Two columns of 200 pixels: the first holds the small picture at 4..52 and the magnified one
    // at 60..188, the second starts at 204.
    QImage Sheet(2 * (48 + 128 + 24), 136, QImage::Format_ARGB32);
    Sheet.fill(QColor(240, 240, 240));
    QPainter P(&Sheet);
    int X = 4;
    for (const char* Name : {"DungeonSiege", "ToolKit"}) {
        const QPixmap Pic = qtfront::DrawPicture(Name);
        P.drawPixmap(QRect(X, 4, 48, 48), Pic);
        P.drawPixmap(QRect(X + 56, 4, 128, 128), Pic);
        X += 200;
    }
    P.drawPixmap(QRect(4, 80, 32, 32), qtfront::ProgramIcon().pixmap(32, 32));
    P.end();
    QDir Build(QCoreApplication::applicationDirPath());
    Build.cdUp();
    Build.mkpath("screenshots");
    EXPECT_TRUE(Sheet.save(Build.filePath("screenshots/pictures.png")));
}

TEST(Pictures, NamesChooseThePicture) {
    using vcl::TPictureKind;
    const struct {
        const char* Name;
        TPictureKind Kind;
    } Cases[] = {{"DungeonSiege", TPictureKind::pkStartGame},
                 {"ToolKit", TPictureKind::pkStartToolKit},
                 {"DSMOD", TPictureKind::pkStartToolKit},
                 {"", TPictureKind::pkStartGame}};
    for (const auto& C : Cases)
        EXPECT_EQ(qtfront::DrawPicture(C.Name).toImage(), qtfront::DrawPicture(C.Kind).toImage()) << C.Name;
    // Without this the loop above would also pass if both kinds drew the same picture.
    EXPECT_NE(qtfront::DrawPicture(TPictureKind::pkStartGame).toImage(),
              qtfront::DrawPicture(TPictureKind::pkStartToolKit).toImage());
}

TEST(Pictures, TheIconHasThePlatformsSizes) {
    const QIcon Icon = qtfront::ProgramIcon();
    EXPECT_FALSE(Icon.isNull());
    EXPECT_TRUE(Icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(Icon.availableSizes().contains(QSize(16, 16)));
}

}  // namespace
