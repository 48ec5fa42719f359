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
// Invalid UTF-8 becomes U+FFFD, one per byte; for host texts that are not names (Wine's registry).
std::u16string Utf8ToUtf16(const std::string& Text);
// The upper-case partner of a letter of the code page as the file system folds names (every
// Unicode pair within the code page, 0xFF with 0x9F and 0x9E with 0x8E included); other bytes unchanged.
char Cp1252Upper(char Ch);
// Two texts equal but for letter case, by that folding.
bool SameText(const std::string& A, const std::string& B);

}  // namespace platform
