#include "ListedNames.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

char Folded(char C) {
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

bool SameFolded(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Folded(A[I]) != Folded(B[I])) return false;
    return true;
}

// A name that a file system finds under no other spelling than its own in other letter case:
// printable ASCII, no character Windows refuses, no short-name tilde, no trailing point or space
// (Windows drops them) and no device name (NUL.dsres is the device, not a file).
bool Plain(std::string_view Name) {
    if (Name.empty() || Name.back() == '.' || Name.back() == ' ') return false;
    for (const char C : Name)
        if (C < 0x20 || C > 0x7E || std::string_view("\"*/:<>?\\|~").find(C) != std::string_view::npos)
            return false;
    const std::string_view Stem = Name.substr(0, Name.find('.'));
    static constexpr std::array<std::string_view, 6> Devices = {"CON", "PRN",    "AUX",
                                                                "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view Device : Devices)
        if (SameFolded(Stem, Device)) return false;
    const bool Port = SameFolded(Stem.substr(0, 3), "COM") || SameFolded(Stem.substr(0, 3), "LPT");
    return !(Stem.size() == 4 && Port && Stem[3] >= '0' && Stem[3] <= '9');
}

// Shown holds a "?" for each character the listing could not show.
bool FitsGaps(std::string_view Shown, std::string_view Name) {
    if (Shown.size() != Name.size()) return false;
    for (std::size_t I = 0; I < Name.size(); ++I)
        if (Shown[I] != '?' && Folded(Shown[I]) != Folded(Name[I])) return false;
    return true;
}

}  // namespace

std::size_t ListedNames::FoldedHash::operator()(std::string_view Name) const {
    std::uint64_t H = 0xCBF29CE484222325u;
    for (const char C : Name) H = (H ^ static_cast<unsigned char>(Folded(C))) * 0x100000001B3u;
    return static_cast<std::size_t>(H);
}

bool ListedNames::FoldedEqual::operator()(std::string_view A, std::string_view B) const {
    return SameFolded(A, B);
}

void ListedNames::Add(std::string_view Name) {
    FListed = true;
    if (Kept(Name)) Keep(std::string(Name));
}

void ListedNames::Add(std::string&& Name) {
    FListed = true;
    if (Kept(Name)) Keep(std::move(Name));
}

void ListedNames::Given(std::string Name) {
    if (Kept(Name)) Keep(std::move(Name));
}

// Folding keeps the length, and so does a "?" standing for one character.
bool ListedNames::Kept(std::string_view Name) const {
    return FAskedLengths.empty() ||
           std::find(FAskedLengths.begin(), FAskedLengths.end(), Name.size()) != FAskedLengths.end();
}

void ListedNames::Keep(std::string&& Name) {
    // The file system may fold a character the listing could not show to a letter of a name asked for.
    if (Name.find('?') != std::string::npos)
        FShownWithGaps.push_back(std::move(Name));
    else
        FNames.insert(std::move(Name));
}

bool ListedNames::MayHold(std::string_view Name) const {
    // A folder that cannot be listed tells nothing, and a name of other spellings is left to the host.
    if (!FListed || !Plain(Name)) return true;
    if (FNames.find(Name) != FNames.end()) return true;
    for (const std::string& Shown : FShownWithGaps)
        if (FitsGaps(Shown, Name)) return true;
    return false;
}
