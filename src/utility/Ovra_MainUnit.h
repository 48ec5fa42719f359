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

// FoundAny, when given, tells whether the search found any entry at all, "." and ".." included:
// an empty listing then tells an empty folder from one that could not be read.
std::string ListFolderSorted(const std::string& SearchMask, std::int32_t AttrMask, vcl::TListBox& Sorter,
                             bool EmptyBefore, bool EmptyAfter, bool* FoundAny = nullptr);
// Takes the first entry off the listing. The view form lets a caller walk a long listing without
// copying the rest of it at every entry.
bool NextDirEntry(std::string_view& Listing, SortedDirEntry& Entry);
bool NextDirEntry(std::string& Listing, SortedDirEntry& Entry);

// The fields of one shortcut (".lnk" file).
struct TOvraShortCut {
    struct TIconLocation {
        std::string Path;
        std::int32_t Index = 0;
    };
    std::string Path;
    std::string ShortPath;  // the target's short (8.3) form; the target itself where the host has none
    std::string Arguments;
    std::string WorkingDirectory;
    std::uint16_t HotKey = 0;
    std::int32_t ShowCmd = 1;
    std::string Description;
    TIconLocation IconLocation;
    std::string LinkFile;
};

void ClearShortCut(TOvraShortCut& ShortCut);
// The fields a shortcut file is written from.
platform::ShellLinkFields ShellLinkFieldsOf(const TOvraShortCut& ShortCut);
// False, with the record cleared, when an existing file does not read as a shortcut; a missing
// file gives True and a cleared record.
bool ReadShortCut(const std::string& LinkFile, TOvraShortCut& ShortCut);
// Writes the shortcut, replacing a file of that name; its folder must exist. Failures are quiet.
void CreateShortCut(const std::string& LinkFile, const std::string& Description, const std::string& Target,
                    const std::string& Arguments, const std::string& WorkingDirectory,
                    const std::string& IconFile, std::int32_t IconIndex);
