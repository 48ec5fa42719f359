// The Windows headers for the front end: wide calls only, and without the A/W macros that would
// rename the model's own members (MessageBox is a method of the application host).
#pragma once

// The model's names first: its key and message-box constants share their names with the macros
// of the Windows headers (same values), which would otherwise rewrite the model's declarations.
#include "vcl/Forms.h"

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#include "platform/WindowsHeaders.h"

#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#undef MessageBox
#undef DrawText
#undef GetObject

// Newer than the headers' default target; the calls themselves are looked up at run time so that
// the program still starts where they are missing.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
