// The unit Ovra_MainUnit, the tool's general routines: texts, the program's folder and the registry
// lookup (here), sorted folder listings (Ovra_FolderListing.h) and shortcut files (Ovra_ShortCut.h).
// Every text is Windows-1252; character positions count from 1. A file that needs one part alone
// includes that part's header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"
#include "utility/Ovra_FolderListing.h"
#include "utility/Ovra_ShortCut.h"

// The program's own folder with its trailing backslash; set once by InitOvraMainUnit().
extern std::string ExeFolder;
// Runs the unit's initialisation: records ExeFolder from the program's path.
void InitOvraMainUnit();

// 58 letter pairs of code page 1252, partners at equal positions.
extern const std::string LowerCaseTable;
extern const std::string UpperCaseTable;

int LastPos(const std::string& Part, const std::string& Text);
std::string ReplaceAll(std::string Text, const std::string& SearchText, const std::string& Replacement);
std::string StripChar(std::uint8_t Mode, char C, std::string Text);
std::string ConvertCase(bool ToLower, std::string Text);
std::string AdjustTrailingBackslash(bool Remove, std::string Text);
bool ReadRegistryString(platform::HKEY Root, const std::string& KeyPath, const std::string& ValueName,
                        std::string& Value, bool IgnoreCase);
