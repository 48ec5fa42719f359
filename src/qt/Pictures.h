// The start panel's pictures and the program's icon, drawn here rather than loaded, so that the
// program carries no image files.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

class QPainter;

namespace qtfront {

// A 32 x 32 picture named by TImage::Picture (see PictureKind for the names understood).
QPixmap DrawPicture(const std::string& Name);

enum class PictureKind { StartGame, StartToolKit };
// "ToolKit"-like names (containing "tool", "kit" or "mod", any case) show the tool kit's picture;
// every other name the game's.
PictureKind PictureKindOf(const std::string& Name);

QIcon ProgramIcon();
// The icon's drawing on a square of Size pixels from the painter's origin (also for the icon
// files the installation carries).
void PaintProgramIcon(QPainter& Painter, int Size);

}  // namespace qtfront
