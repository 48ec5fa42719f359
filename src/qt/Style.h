// The look that fits the window's fixed pixel layout, which was drawn for the platform's
// 8-point sans-serif font and its compact controls.
#pragma once

#include <QFont>

#include "vcl/Classes.h"

class QStyle;

namespace qtfront {

// The stand-in for "MS Sans Serif" 8 points: DejaVu Sans, semi-condensed (its condensed face where
// installed), 11 pixels, which sets text as wide as the original font did.
QFont DefaultFont();
// The model's font at the screen: the stand-in family for the platform's fonts, the size in
// pixels as the original's 96 dots per inch give it.
QFont QtFont(const vcl::TFont& Font);
// Fusion with the platform's tighter spacing of tabs and check-box captions.
QStyle* CreateStyle();

}  // namespace qtfront
