// The Folders and Help menus; the web addresses are the build's.
#pragma once

#include <string>

// The Help menu's web addresses, as the build set them; empty when it set none.
std::string UserGuideWebAddress();
std::string HomepageWebAddress();
