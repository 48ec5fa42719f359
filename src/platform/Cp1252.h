// The one conversion table between Windows-1252 and Unicode. Used only at the edges: host file
// names (UTF-8), the Qt front end and shortcut files (UTF-16).
#pragma once

#include <string>

namespace platform {

std::string Cp1252ToUtf8(const std::string& Text);
// A character that Windows-1252 cannot hold, and every byte of invalid UTF-8, becomes one "?",
// as the Windows 8-bit functions show such names.
std::string Utf8ToCp1252(const std::string& Text);
std::u16string Cp1252ToUtf16(const std::string& Text);
std::string Utf16ToCp1252(const std::u16string& Text);

}  // namespace platform
