// Ovra_MainUnit's sorted folder listings: the entries of one file search as text, folders first,
// each group in the order of a sorted list box, and the walk through that text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {
class TListBox;
}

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
