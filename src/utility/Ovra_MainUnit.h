// General text, folder-listing, registry and shortcut routines of the tool. Every text is
// Windows-1252; character positions count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace vcl {
class TListBox;
}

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

struct SortedDirEntry {
    std::string Name;
    std::int32_t Size = 0;
    std::int32_t Attr = 0;
    std::int32_t Time = 0;
};

std::string ListFolderSorted(const std::string& SearchMask, std::int32_t AttrMask, vcl::TListBox& Sorter,
                             bool EmptyBefore, bool EmptyAfter);
// Takes the first entry off the listing. The view form lets a caller walk a long listing without
// copying the rest of it at every entry.
bool NextDirEntry(std::string_view& Listing, SortedDirEntry& Entry);
bool NextDirEntry(std::string& Listing, SortedDirEntry& Entry);
