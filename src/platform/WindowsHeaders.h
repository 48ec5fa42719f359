// The Windows headers as every Windows part of ours takes them (the host and the Win32 front end):
// without the min and max macros, which would rewrite std::min and std::max, and without the
// headers' seldom used parts. Windows builds only.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
