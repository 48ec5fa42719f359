// Wine's registry text ("WINE REGISTRY Version 2"): escapes, str(N), dword, hex(N) with
// continuation lines; keys without regard to letter case.
#include "platform/WineRegistryText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/Cp1252.h"

namespace platform {

namespace {

// Turns Wine's registry text into a map of keys and answers lookups on it. Parse walks the lines,
// remembers the key of the latest section and hands each value line to ParseValue, which adds the
// value to that key; links are settled only after the last line. Lookups fold a path to the same
// upper-case form the map is keyed by. HasKey and Values do not follow links, so a caller that
// wants what lies behind one passes the path through Resolve first. Malformed lines are dropped
// without an error, and a text with another first line gives a file without keys.
constexpr std::u16string_view Header = u"WINE REGISTRY Version 2";

int HexDigit(char16_t C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

bool IsBlank(char16_t C) {
    return C == ' ' || C == '\t';
}

void SkipBlanks(const std::u16string& L, std::size_t& Pos) {
    while (Pos < L.size() && IsBlank(L[Pos])) ++Pos;
}

// Takes Pos by value, so the check does not move the caller's position. Callers use it to refuse a
// line with anything but blanks after its value.
bool OnlyBlanksFrom(const std::u16string& L, std::size_t Pos) {
    SkipBlanks(L, Pos);
    return Pos == L.size();
}

// Pos may equal the length of L but not exceed it, or compare throws. Near the end compare takes
// only what is left, so a word cut short simply does not match.
bool StartsWithAt(const std::u16string& L, std::size_t Pos, std::u16string_view Word) {
    return L.compare(Pos, Word.size(), Word) == 0;
}

// Reads Wine's escaped text up to the unescaped Terminator; Pos ends after it.
bool ReadEscaped(const std::u16string& L, std::size_t& Pos, char16_t Terminator, std::u16string& Out) {
    Out.clear();
    // The terminator is tested before the backslash, and an escaped one is consumed below, so only
    // a bare one ends the text. Running out of line returns false, with Out holding what was read
    // so far.
    while (Pos < L.size()) {
        char16_t C = L[Pos++];
        if (C == Terminator) return true;
        // A backslash that is the last character of the line has nothing to escape and is kept as
        // it is.
        if (C != '\\' || Pos == L.size()) {
            Out += C;
            continue;
        }
        C = L[Pos++];
        switch (C) {
            case 'a':
                Out += u'\a';
                break;
            case 'b':
                Out += u'\b';
                break;
            case 'e':
                Out += u'\x1B';
                break;
            case 'f':
                Out += u'\f';
                break;
            case 'n':
                Out += u'\n';
                break;
            case 'r':
                Out += u'\r';
                break;
            case 't':
                Out += u'\t';
                break;
            case 'v':
                Out += u'\v';
                break;
            case 'x': {
                // At most four hex digits belong to the escape: \x00e9a gives the character E9 and
                // then the letter a. With no digit after it, the x stands for itself.
                unsigned V = 0;
                int N = 0;
                while (N < 4 && Pos < L.size() && HexDigit(L[Pos]) >= 0) V = V * 16 + HexDigit(L[Pos++]), ++N;
                Out += N ? static_cast<char16_t>(V) : u'x';
                break;
            }
            default:
                if (C >= '0' && C <= '7') {
                    // Up to three octal digits, the first already in C: \101 gives 1*64 + 0*8 + 1
                    // = 65, the letter A.
                    unsigned V = C - '0';
                    for (int N = 1; N < 3 && Pos < L.size() && L[Pos] >= '0' && L[Pos] <= '7'; ++N)
                        V = V * 8 + (L[Pos++] - '0');
                    Out += static_cast<char16_t>(V);
                } else {
                    Out += C;  // \\, \", \[ and \] stand for themselves
                }
        }
    }
    return false;
}

// Reads at most MaxDigits digits and leaves Pos at the first character not taken; false when there
// is none. Callers pass at most 8, which just fills the 32 bits of V. A ninth digit stays unread
// and fails the caller's check of what follows.
bool ReadHexNumber(const std::u16string& L, std::size_t& Pos, std::uint32_t& V, int MaxDigits) {
    V = 0;
    int N = 0;
    while (N < MaxDigits && Pos < L.size() && HexDigit(L[Pos]) >= 0) V = V * 16 + HexDigit(L[Pos++]), ++N;
    return N > 0;
}

// "aa,bb,..." to the end of the (already joined) line.
bool ReadHexBytes(const std::u16string& L, std::size_t Pos, std::string& Out) {
    Out.clear();
    for (;;) {
        SkipBlanks(L, Pos);
        // The end is accepted here as well as after a byte, so empty data and a trailing comma are
        // both valid.
        if (Pos == L.size()) return true;
        std::uint32_t B;
        const std::size_t Start = Pos;
        // Each byte needs exactly two digits: "0a,ff" gives two bytes, while "a,ff" refuses the
        // whole value.
        if (!ReadHexNumber(L, Pos, B, 2) || Pos - Start != 2) return false;
        Out += static_cast<char>(B);
        SkipBlanks(L, Pos);
        if (Pos == L.size()) return true;
        if (L[Pos++] != ',') return false;
    }
}

constexpr std::u16string_view RootComment = u";; All keys relative to ";
constexpr RegType LinkType = static_cast<RegType>(6);  // REG_LINK

// Full key paths begin with "\Registry" (or "\REGISTRY"); the files' own root may leave it out.
std::vector<std::string> WithoutRegistryPart(std::vector<std::string> Parts) {
    if (!Parts.empty() && SameText(Parts[0], "Registry")) Parts.erase(Parts.begin());
    return Parts;
}

// The types whose hex form ParseValue turns into text. LinkType is not among them, so a link's
// target stays raw bytes until Parse decodes it.
bool IsStringType(std::uint32_t T) {
    return T == 1 || T == 2 || T == 7;
}

// Strings kept as UTF-16 bytes (hex(2) and the like) become text without their terminator.
std::string StringFromUtf16Bytes(const std::string& Bytes) {
    std::u16string U;
    // Pairs are low byte first, and an odd last byte is ignored: 41,00,00,00 becomes "A" and a
    // NUL, which is then dropped. Only one NUL goes, so the separators inside a multi-string
    // remain.
    for (std::size_t I = 0; I + 1 < Bytes.size(); I += 2)
        U += static_cast<char16_t>(static_cast<unsigned char>(Bytes[I]) |
                                   (static_cast<unsigned char>(Bytes[I + 1]) << 8));
    if (!U.empty() && U.back() == 0) U.pop_back();
    return Utf16ToCp1252(U);
}

}  // namespace

std::vector<std::string> SplitKeyPath(const std::string& KeyPath) {
    std::vector<std::string> Parts;
    std::size_t Pos = 0;
    while (Pos <= KeyPath.size()) {
        // The min turns "not found" into the end of the path, so the last part is taken like the
        // others and Pos then passes the size, which ends the loop. "\A\\B\" gives A and B.
        const std::size_t End = std::min(KeyPath.find('\\', Pos), KeyPath.size());
        if (End > Pos) Parts.push_back(KeyPath.substr(Pos, End - Pos));
        Pos = End + 1;
    }
    return Parts;
}

std::string JoinKeyPath(const std::vector<std::string>& Parts, std::size_t From) {
    std::string S;
    for (std::size_t I = From; I < Parts.size(); ++I) {
        if (!S.empty()) S += '\\';
        S += Parts[I];
    }
    return S;
}

class RegistryParser {
public:
    // L must not be empty and must start at its first non-blank character; Parse sees to both.
    // Each early return comes before the map is touched, so a line that does not parse leaves the
    // key as it was.
    static void ParseValue(RegistryFile& F, const std::string& Key, const std::u16string& L) {
        std::size_t Pos = 0;
        std::u16string Name;
        // The key's default value is written as @ and is stored under an empty name.
        if (L[0] == '@') {
            Pos = 1;
        } else if (L[0] != '"' || !ReadEscaped(L, ++Pos, '"', Name)) {
            return;
        }
        SkipBlanks(L, Pos);
        if (Pos == L.size() || L[Pos++] != '=') return;
        SkipBlanks(L, Pos);

        RegValue V;
        V.Name = Utf16ToCp1252(Name);
        std::u16string Text;
        std::uint32_t Type = 0;
        if (Pos < L.size() && L[Pos] == '"') {
            if (!ReadEscaped(L, ++Pos, '"', Text) || !OnlyBlanksFrom(L, Pos)) return;
            V.Type = RegType::String;
            V.Data = Utf16ToCp1252(Text);
        } else if (StartsWithAt(L, Pos, u"str(")) {
            Pos += 4;
            if (!ReadHexNumber(L, Pos, Type, 8) || !StartsWithAt(L, Pos, u"):\"")) return;
            Pos += 3;
            if (!ReadEscaped(L, Pos, '"', Text) || !OnlyBlanksFrom(L, Pos)) return;
            V.Type = static_cast<RegType>(Type);
            V.Data = Utf16ToCp1252(Text);
        } else if (StartsWithAt(L, Pos, u"dword:")) {
            Pos += 6;
            std::uint32_t D;
            if (!ReadHexNumber(L, Pos, D, 8) || !OnlyBlanksFrom(L, Pos)) return;
            V.Type = RegType::DWord;
            // Stored low byte first, as the registry holds it: dword:00000102 becomes the bytes 02
            // 01 00 00.
            for (int I = 0; I < 4; ++I) V.Data += static_cast<char>((D >> (8 * I)) & 0xFF);
        } else if (StartsWithAt(L, Pos, u"hex")) {
            Pos += 3;
            // Plain "hex:" is binary, type 3; "hex(N):" replaces it with N, itself written in hex.
            Type = 3;
            if (StartsWithAt(L, Pos, u"(")) {
                ++Pos;
                if (!ReadHexNumber(L, Pos, Type, 8) || !StartsWithAt(L, Pos, u")")) return;
                ++Pos;
            }
            if (!StartsWithAt(L, Pos, u":")) return;
            std::string Bytes;
            if (!ReadHexBytes(L, Pos + 1, Bytes)) return;
            V.Type = static_cast<RegType>(Type);
            V.Data = IsStringType(Type) ? StringFromUtf16Bytes(Bytes) : Bytes;
        } else {
            return;  // a deletion ("=-") or something we do not know
        }
        // A name seen before, in whatever letter case, is overwritten in its old place, so the
        // last one wins and the order stays that of first appearance.
        auto& Values = F.FKeys[Key].Values;
        for (RegValue& Old : Values) {
            if (SameText(Old.Name, V.Name)) {
                Old = std::move(V);
                return;
            }
        }
        Values.push_back(std::move(V));
    }
};

// The map's form of a path: single backslashes, none at the ends, letters in upper case. Paths
// stored and paths looked up must both have it, or they would not meet.
std::string RegistryFile::KeyId(const std::string& KeyPath) {
    std::string Id = JoinKeyPath(SplitKeyPath(KeyPath));
    for (char& C : Id) C = Cp1252Upper(C);
    return Id;
}

void RegistryFile::AddKey(const std::string& Id, const std::string& Path) {
    // A section that appears again keeps the first spelling and the values already read; its own
    // values are added to them.
    FKeys.try_emplace(Id, Entry{Path, {}, false, {}});
    // Records the key and each parent, cutting at the last backslash each time: A\B\C, A\B, A and
    // then the empty root path. This is how HasKey knows keys that have no section of their own.
    for (std::size_t Cut = Id.size();;) {
        FKnown.insert(Id.substr(0, Cut));
        if (Cut == 0) break;
        Cut = Id.rfind('\\', Cut - 1);
        if (Cut == std::string::npos) Cut = 0;
    }
}

RegistryFile RegistryFile::Parse(const std::string& Text) {
    RegistryFile F;
    F.FKnown.insert("");
    std::vector<std::u16string> Lines;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        std::size_t End = Text.find('\n', Pos);
        if (End == std::string::npos) End = Text.size();
        std::string Line = Text.substr(Pos, End - Pos);
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        Lines.push_back(Utf8ToUtf16(Line));
        Pos = End + 1;
    }
    if (Lines.empty()) return F;
    // A byte order mark would make the comparison with Header fail, so it goes first.
    if (Lines[0].starts_with(u"\uFEFF")) Lines[0].erase(0, 1);
    if (Lines[0] != Header) return F;

    std::optional<std::string> Key;
    std::set<std::string> Links;
    for (std::size_t I = 1; I < Lines.size(); ++I) {
        std::u16string L = Lines[I];
        std::size_t Start = 0;
        SkipBlanks(L, Start);
        L.erase(0, Start);
        // This and the #link test must come before the line that skips comments, since both begin
        // with a comment character.
        if (L.starts_with(RootComment)) {
            F.FRoot = WithoutRegistryPart(SplitKeyPath(Utf16ToCp1252(L.substr(RootComment.size()))));
            continue;
        }
        if (Key && L.starts_with(u"#link") && OnlyBlanksFrom(L, 5)) {
            Links.insert(*Key);
            continue;
        }
        if (L.empty() || L[0] == ';' || L[0] == '#') continue;
        if (L[0] == '[') {
            std::size_t Pos = 1;
            std::u16string Name;
            Key.reset();
            if (!ReadEscaped(L, Pos, ']', Name)) continue;  // what follows is skipped up to the next key
            // Backslashes are doubled in the file and ReadEscaped has made them single. Whatever
            // follows the closing bracket is not looked at.
            const std::string Path = JoinKeyPath(SplitKeyPath(Utf16ToCp1252(Name)));
            Key = KeyId(Path);
            F.AddKey(*Key, Path);
            continue;
        }
        if (!Key || (L[0] != '"' && L[0] != '@')) continue;
        // Long binary data goes on over several lines, each but the last ending in a backslash.
        while (L.back() == '\\' && L.find(u"=hex") != std::u16string::npos && I + 1 < Lines.size()) {
            L.pop_back();
            std::u16string Next = Lines[++I];
            std::size_t Skip = 0;
            SkipBlanks(Next, Skip);
            L += Next.substr(Skip);
            if (L.empty()) break;
        }
        if (!L.empty()) RegistryParser::ParseValue(F, *Key, L);
    }
    // A link's one value names its target; opened through the link, the key shows the target's values.
    for (const std::string& Id : Links) {
        // Done after all lines because the target's value follows the #link line. A link without
        // that value keeps an empty LinkTarget, and Resolve then finds nothing.
        Entry& E = F.FKeys[Id];
        E.IsLink = true;
        const auto Target = std::find_if(E.Values.begin(), E.Values.end(), [](const RegValue& V) {
            return V.Type == LinkType && SameText(V.Name, "SymbolicLinkValue");
        });
        if (Target != E.Values.end()) E.LinkTarget = StringFromUtf16Bytes(Target->Data);
        E.Values.clear();
    }
    return F;
}

bool RegistryFile::HasKey(const std::string& KeyPath) const {
    return FKnown.count(KeyId(KeyPath)) > 0;
}

// The pointer goes into this object's map, so it is good only while the file lives. A link key
// gives an empty list, not nullptr.
const std::vector<RegValue>* RegistryFile::Values(const std::string& KeyPath) const {
    const auto It = FKeys.find(KeyId(KeyPath));
    return It == FKeys.end() ? nullptr : &It->second.Values;
}

// Turns a link's full path into one relative to this file's root: with the root Machine,
// \Registry\Machine\Software\X gives Software and X. A file that named no root can place no
// target, so its links lead nowhere.
std::optional<std::vector<std::string>> RegistryFile::KeyOfTarget(const std::string& Target) const {
    std::vector<std::string> Parts = WithoutRegistryPart(SplitKeyPath(Target));
    if (FRoot.empty() || Parts.size() < FRoot.size()) return std::nullopt;
    for (std::size_t I = 0; I < FRoot.size(); ++I)
        if (!SameText(Parts[I], FRoot[I])) return std::nullopt;
    Parts.erase(Parts.begin(), Parts.begin() + static_cast<std::ptrdiff_t>(FRoot.size()));
    return Parts;
}

std::optional<std::string> RegistryFile::Resolve(const std::string& KeyPath) const {
    // Wine's own links go one or two steps (a 32-bit key to a shared one); more is a loop.
    constexpr int MostLinks = 16;
    std::vector<std::string> Parts = SplitKeyPath(KeyPath);
    // Each pass follows the first link on the path and starts over, since the target's path may
    // itself lead through a link.
    for (int Links = 0; Links <= MostLinks; ++Links) {
        std::size_t Through = 0;
        const Entry* Link = nullptr;
        std::string Id;
        // Id grows by one part per step in the form KeyId gives. The loop counts Through past the
        // link before it stops, so Parts from Through on are what lies below the link.
        for (; Through < Parts.size() && !Link; ++Through) {
            if (Through) Id += '\\';
            for (char C : Parts[Through]) Id += Cp1252Upper(C);
            const auto It = FKeys.find(Id);
            if (It != FKeys.end() && It->second.IsLink) Link = &It->second;
        }
        if (!Link) return JoinKeyPath(Parts);
        auto Target = KeyOfTarget(Link->LinkTarget);
        if (!Target) return std::nullopt;
        // The rest of the path is hung below the target: if Software\View links to
        // Software\Shared, then Software\View\App becomes Software\Shared\App.
        Target->insert(Target->end(), Parts.begin() + static_cast<std::ptrdiff_t>(Through), Parts.end());
        Parts = std::move(*Target);
    }
    return std::nullopt;
}

}  // namespace platform
