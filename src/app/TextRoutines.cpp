// Small text and list routines shared by the unit's procedures.
#include "TextRoutines.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "utility/Ovra_MainUnit.h"

char BoolToFlagChar(bool B) {
    return B ? '1' : '0';
}

std::string RemoveSyntaxChars(std::string Text) {
    for (const char* C : {";", "<", ">", "[", "]", "{", "}"}) Text = ReplaceAll(std::move(Text), C, "");
    return Text;
}

std::string KeepChars(const std::string& Text) {
    std::string Digits;
    for (char C : Text)
        if (C >= '0' && C <= '9') Digits += C;
    return Digits;
}

namespace {

// A long list is looked up through an index of its lower-cased texts, each with the first position
// that holds it: loading a configuration looks up a hundred packages in lists of thousands. An
// index serves while the list holds the same texts at the same positions; the few last made are
// kept, one for each list looked up in turn.
struct ListIndex {
    std::uint64_t Version = 0;
    std::unordered_map<std::string, int> First;
};
constexpr int ShortList = 32;

const ListIndex& IndexOf(const vcl::TStrings& Items) {
    static std::array<ListIndex, 6> Indexes;  // the latest used first
    const std::uint64_t Version = Items.NamesVersion();
    auto It = std::find_if(Indexes.begin(), Indexes.end(),
                           [Version](const ListIndex& I) { return I.Version == Version; });
    if (It == Indexes.end()) {
        It = Indexes.end() - 1;
        It->Version = Version;
        It->First.clear();
        It->First.reserve(static_cast<std::size_t>(Items.Count()));
        for (int I = 0; I < Items.Count(); ++I) It->First.emplace(ConvertCase(true, Items[I]), I);
    }
    std::rotate(Indexes.begin(), It, It + 1);
    return Indexes.front();
}

// One lookup for both list classes: the searched name loses its trailing spaces, the items keep
// theirs, and the first item equal after lower-casing wins.
bool FindItem(const vcl::TStrings& Items, const std::string& Name, std::int32_t& Index) {
    Index = Items.Count();
    if (Items.Count() == 0) return false;
    const std::string Wanted = ConvertCase(true, StripChar(1, ' ', Name));
    if (Wanted.empty()) return false;
    if (Items.Count() > ShortList) {
        const ListIndex& Found = IndexOf(Items);
        const auto It = Found.First.find(Wanted);
        if (It == Found.First.end()) return false;
        Index = It->second;
        return true;
    }
    for (int I = 0; I < Items.Count(); ++I) {
        if (ConvertCase(true, Items[I]) == Wanted) {
            Index = I;
            return true;
        }
    }
    return false;
}

}  // namespace

bool FindListBoxItem(const vcl::TListBox& List, const std::string& Name, std::int32_t& Index) {
    return FindItem(List.Items(), Name, Index);
}

bool FindCheckListItem(const vcl::TCheckListBox& List, const std::string& Name, std::int32_t& Index) {
    return FindItem(List.Items(), Name, Index);
}
