// The start panel's pictures and the program's icon, drawn here rather than loaded, so that the
// program carries no image files.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <string>

#include "vcl/FrontEnd.h"

namespace qtfront {

// A 32 x 32 picture of either kind.
QPixmap DrawPicture(vcl::TPictureKind Kind);
// The picture named by TImage::Picture (see vcl::PictureKindOf for the names understood).
QPixmap DrawPicture(const std::string& Name);

QIcon ProgramIcon();

}  // namespace qtfront
