// The class library's name dialog: a caption, one prompt line, a one-line edit of at most 255
// characters preset with the value and wholly selected, OK and Cancel.
#pragma once

#include <string>

#include "win32ui/Win32Api.h"

namespace win32ui {

// Control numbers of the dialog's edit and prompt; OK and Cancel are IDOK and IDCANCEL.
constexpr int NameDialogEdit = 100, NameDialogPrompt = 101;

// True on OK, with Value the edit's text.
bool ShowNameDialog(HWND Owner, const std::string& Caption, const std::string& Prompt, std::string& Value);

}  // namespace win32ui
