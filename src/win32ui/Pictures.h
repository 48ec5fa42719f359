// The pictures a TImage names, drawn here (see vcl::PictureKindOf for the names understood).
#pragma once

#include <string>

#include "win32ui/Win32Api.h"

namespace win32ui {

// The picture at Width x Height pixels on a background of that colour; the caller owns it.
HBITMAP RenderPicture(const std::string& Name, int Width, int Height, COLORREF Background);

}  // namespace win32ui
