// Small text and list routines shared by the unit's procedures.
#include "QuorvelUnit1.h"

#include "utility/Ovra_MainUnit.h"

char BoolToFlagChar(bool B) { return B ? '1' : '0'; }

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

// One lookup for both list classes: the searched name loses its trailing spaces, the items keep
// theirs, and the first item equal after lower-casing wins.
bool FindItem(const vcl::TStrings& Items, const std::string& Name, std::int32_t& Index) {
    Index = Items.Count();
    if (Items.Count() == 0) return false;
    const std::string Wanted = ConvertCase(true, StripChar(1, ' ', Name));
    if (Wanted.empty()) return false;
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
