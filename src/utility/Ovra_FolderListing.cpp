// Sorted folder listings: one file search turned into text, folders first, each group by name.
#include "utility/Ovra_FolderListing.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "vcl/ListControls.h"

namespace {

// Hands the borrowed list box back with the sorted setting it came with, however the listing ends.
class SortedRestorer {
public:
    explicit SortedRestorer(vcl::TListBox& Sorter) : FSorter(Sorter), FWasSorted(Sorter.Sorted()) {}
    ~SortedRestorer() { FSorter.SetSorted(FWasSorted); }
    SortedRestorer(const SortedRestorer&) = delete;
    SortedRestorer& operator=(const SortedRestorer&) = delete;

private:
    vcl::TListBox& FSorter;
    bool FWasSorted;
};

void AppendNumber(std::string& Line, std::int32_t Value) {
    char Digits[12];
    Line.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, Value).ptr);
}

// Into Line, whose room serves every entry of the listing in turn.
void EntryLine(const platform::TSearchRec& Rec, std::string& Line) {
    Line.clear();
    Line += (Rec.Attr & platform::faDirectory) ? 'D' : 'F';
    Line += Rec.Name;
    Line += '\t';
    AppendNumber(Line, Rec.Time);
    Line += '<';
    AppendNumber(Line, Rec.Size);
    Line += '>';
    AppendNumber(Line, Rec.Attr & 0x3F);
}

std::int32_t ToInt32(std::string_view Digits) {
    std::int32_t Value = 0;
    std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    return Value;
}

// The characters strictly between two positions; empty when either is missing or out of order.
std::string_view Between(std::string_view Text, std::size_t After, std::size_t Before) {
    if (After == std::string_view::npos || Before == std::string_view::npos || Before <= After) return {};
    return Text.substr(After + 1, Before - After - 1);
}

}  // namespace

std::string ListFolderSorted(const std::string& SearchMask, std::int32_t AttrMask, vcl::TListBox& Sorter,
                             bool EmptyBefore, bool EmptyAfter, bool* FoundAny) {
    SortedRestorer Restorer(Sorter);
    // The leading "D" or "F" makes the list box's own order put every folder before every file.
    Sorter.SetSorted(true);
    if (EmptyBefore) Sorter.Clear();

    const std::vector<platform::TSearchRec> Found =
        platform::FileSystem().FindFiles(SearchMask, static_cast<std::uint32_t>(AttrMask));
    if (FoundAny) *FoundAny = !Found.empty();
    vcl::TStrings& Items = Sorter.Items();
    std::string Line;
    for (const platform::TSearchRec& Rec : Found) {
        if (Rec.Name == "." || Rec.Name == "..") continue;
        EntryLine(Rec, Line);
        Items.Add(Line);
    }

    std::string Listing;
    const int Count = Items.Count();
    std::size_t Total = 0;
    for (int I = 0; I < Count; ++I) Total += Items[I].size() + 1;
    Listing.reserve(Total);
    for (int I = 0; I < Count; ++I) {
        Listing.append(Items[I], 1);
        Listing += "\r\n";
    }

    if (EmptyAfter) Sorter.Clear();
    return Listing;
}

bool NextDirEntry(std::string_view& Listing, SortedDirEntry& Entry) {
    const std::size_t LineEnd = Listing.find("\r\n");
    if (LineEnd == std::string_view::npos) return false;
    // Names hold no TAB, "<" or ">", so the first of each lies in the first line.
    const std::size_t Tab = Listing.find('\t');
    const std::size_t Open = Listing.find('<');
    const std::size_t Close = Listing.find('>');
    Entry.Name.assign(Listing.substr(0, Tab == std::string_view::npos ? LineEnd : Tab));
    Entry.Time = ToInt32(Between(Listing, Tab, Open));
    Entry.Size = ToInt32(Between(Listing, Open, Close));
    Entry.Attr = ToInt32(Between(Listing, Close, LineEnd));
    Listing.remove_prefix(LineEnd + 2);
    return true;
}

bool NextDirEntry(std::string& Listing, SortedDirEntry& Entry) {
    std::string_view Rest(Listing);
    if (!NextDirEntry(Rest, Entry)) return false;
    Listing.erase(0, Listing.size() - Rest.size());
    return true;
}
