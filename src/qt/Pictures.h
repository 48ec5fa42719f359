// The start panel's pictures and the program's icon, drawn here rather than loaded, so that the
// program carries no image files.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

#include "vcl/FrontEnd.h"

class QPainter;

namespace qtfront {

// A 32 x 32 picture of either kind.
QPixmap DrawPicture(vcl::TPictureKind Kind);
// The picture named by TImage::Picture (see vcl::PictureKindOf for the names understood).
QPixmap DrawPicture(const std::string& Name);

QIcon ProgramIcon();
// The icon's drawing on a square of Size pixels from the painter's origin (also for the icon
// files the installation carries).
void PaintProgramIcon(QPainter& Painter, int Size);

}  // namespace qtfront
