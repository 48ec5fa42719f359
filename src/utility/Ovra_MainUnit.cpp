// Text routines, the program folder and the registry lookup.
#include "utility/Ovra_MainUnit.h"

#include <array>
#include <vector>

#include "platform/Registry.h"

std::string ExeFolder;

void InitOvraMainUnit() {
    ExeFolder = platform::System().ProgramFolder();
}

const std::string LowerCaseTable =
    "abcdefghijklmnopqrstuvwxyz"
    "\x9A\x9C"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6"
    "\xF8\xF9\xFA\xFB\xFC\xFD"
    "\xFE";
const std::string UpperCaseTable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\x8A\x8C"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6"
    "\xD8\xD9\xDA\xDB\xDC\xDD"
    "\xDE";

int LastPos(const std::string& Part, const std::string& Text) {
    const int TextLength = static_cast<int>(Text.size());
    const int PartLength = static_cast<int>(Part.size());
    for (int Start = TextLength - PartLength + 1; Start >= 1; --Start) {
        if (Text.compare(static_cast<std::size_t>(Start - 1), Part.size(), Part) == 0) return Start;
    }
    // Callers take the text after this position as the extension: nothing when there is no point.
    return TextLength;
}

std::string ReplaceAll(std::string Text, const std::string& SearchText, const std::string& Replacement) {
    if (SearchText.empty()) return Text;
    // Every search starts again at the beginning, so runs collapse. Text before the last hit
    // minus the search length had no match and is unchanged, so looking again from there finds
    // the same first occurrence.
    std::size_t From = 0;
    for (;;) {
        const std::size_t At = Text.find(SearchText, From);
        if (At == std::string::npos) return Text;
        Text.replace(At, SearchText.size(), Replacement);
        From = At >= SearchText.size() - 1 ? At - (SearchText.size() - 1) : 0;
    }
}

std::string StripChar(std::uint8_t Mode, char C, std::string Text) {
    if (Mode >= 3) {
        std::erase(Text, C);
        return Text;
    }
    if (Mode == 0 || Mode == 2) {
        const std::size_t First = Text.find_first_not_of(C);
        Text.erase(0, First == std::string::npos ? Text.size() : First);
    }
    if (Mode == 1 || Mode == 2) {
        const std::size_t Last = Text.find_last_not_of(C);
        Text.erase(Last == std::string::npos ? 0 : Last + 1);
    }
    return Text;
}

namespace {

using CaseMap = std::array<unsigned char, 256>;

CaseMap MakeCaseMap(const std::string& From, const std::string& To) {
    CaseMap Map{};
    for (int B = 0; B < 256; ++B) Map[B] = static_cast<unsigned char>(B);
    for (std::size_t I = 0; I < From.size(); ++I)
        Map[static_cast<unsigned char>(From[I])] = static_cast<unsigned char>(To[I]);
    return Map;
}

}  // namespace

std::string ConvertCase(bool ToLower, std::string Text) {
    static const CaseMap ToLowerMap = MakeCaseMap(UpperCaseTable, LowerCaseTable);
    static const CaseMap ToUpperMap = MakeCaseMap(LowerCaseTable, UpperCaseTable);
    const CaseMap& Map = ToLower ? ToLowerMap : ToUpperMap;
    for (char& C : Text) C = static_cast<char>(Map[static_cast<unsigned char>(C)]);
    return Text;
}

std::string AdjustTrailingBackslash(bool Remove, std::string Text) {
    const bool HasBackslash = !Text.empty() && Text.back() == '\\';
    if (Remove && HasBackslash) Text.pop_back();
    if (!Remove && !HasBackslash) Text.push_back('\\');
    return Text;
}

namespace {

bool EqualAsciiIgnoreCase(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    const auto Fold = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Fold(A[I]) != Fold(B[I])) return false;
    return true;
}

// Closes the key however the lookup ends, also when reading the value raises.
class KeyCloser {
public:
    explicit KeyCloser(platform::TRegistry& Registry) : FRegistry(Registry) {}
    ~KeyCloser() { FRegistry.CloseKey(); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    platform::TRegistry& FRegistry;
};

}  // namespace

// The names are walked rather than read directly so that exact mode really is exact: the
// registry itself would match a name that differs only in letter case.
bool ReadRegistryString(platform::HKEY Root, const std::string& KeyPath, const std::string& ValueName,
                        std::string& Value, bool IgnoreCase) {
    Value.clear();
    bool Found = false;
    platform::TRegistry Registry;
    std::vector<std::string> Names;
    KeyCloser Closer(Registry);
    Registry.RootKey = Root;
    if (!Registry.OpenKeyReadOnly(KeyPath)) return Found;
    Registry.GetValueNames(Names);
    for (const std::string& Name : Names) {
        if (IgnoreCase ? EqualAsciiIgnoreCase(Name, ValueName) : Name == ValueName) {
            Found = true;
            Value = Registry.ReadString(Name);
            break;
        }
    }
    return Found;
}
