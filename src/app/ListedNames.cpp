#include "ListedNames.h"

#include <algorithm>
#include <array>

namespace {

// Letters of ASCII folded as every file system folds them; a plain name holds no others.
std::string Key(std::string Name) {
    for (char& C : Name)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return Name;
}

// A name that a file system finds under no other spelling than its own in other letter case:
// printable ASCII, no character Windows refuses, no short-name tilde, no trailing point or space
// (Windows drops them) and no device name (NUL.dsres is the device, not a file).
bool Plain(const std::string& Name) {
    if (Name.empty() || Name.back() == '.' || Name.back() == ' ') return false;
    for (const char C : Name)
        if (C < 0x20 || C > 0x7E || std::string_view("\"*/:<>?\\|~").find(C) != std::string_view::npos)
            return false;
    const std::string Stem = Key(Name.substr(0, Name.find('.')));
    static constexpr std::array<std::string_view, 6> Devices = {"CON", "PRN",    "AUX",
                                                                "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view Device : Devices)
        if (Stem == Device) return false;
    return !(Stem.size() == 4 && (Stem.starts_with("COM") || Stem.starts_with("LPT")) && Stem[3] >= '0' &&
             Stem[3] <= '9');
}

bool FitsGaps(const std::string& Shown, const std::string& K) {
    if (Shown.size() != K.size()) return false;
    for (std::size_t I = 0; I < K.size(); ++I)
        if (Shown[I] != '?' && Shown[I] != K[I]) return false;
    return true;
}

}  // namespace

void ListedNames::Add(const std::string& Name) {
    FListed = true;
    Given(Name);
}

void ListedNames::Given(const std::string& Name) {
    // Folding keeps the length, and so does a "?" standing for one character.
    if (!FAskedLengths.empty() &&
        std::find(FAskedLengths.begin(), FAskedLengths.end(), Name.size()) == FAskedLengths.end())
        return;
    // A "?" stands for a character the listing could not show; the file system may still fold it
    // to a letter of a name asked for.
    if (Name.find('?') != std::string::npos)
        FShownWithGaps.push_back(Key(Name));
    else
        FNames.insert(Key(Name));
}

bool ListedNames::MayHold(const std::string& Name) const {
    // A folder that cannot be listed tells nothing, and a name of other spellings is left to the host.
    if (!FListed || !Plain(Name)) return true;
    const std::string K = Key(Name);
    if (FNames.count(K)) return true;
    for (const std::string& Shown : FShownWithGaps)
        if (FitsGaps(Shown, K)) return true;
    return false;
}
