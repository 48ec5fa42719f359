// The order of sorted lists: Windows' CompareString with NORM_IGNORECASE for a Western locale
// (English, United States), over Windows-1252 text. The same table serves every host, so that a list
// sorts alike on Windows and on Linux, whatever locale the user runs.
//
// What Windows does, and so what is built here (its default sorting table, "word sort"):
// - Every character has up to three weights, compared level by level over the whole text: first the
//   primary weights (the base letter, so "Élan" sorts beside "Elan"), then, where all of those are
//   equal, the marks (no mark, then acute, grave, circumflex, diaeresis, caron, tilde, ring,
//   cedilla, stroke, hook, eth; ª and º come between the plain letter and the acute), then the
//   raised forms (1 before ¹). Letter case is ignored altogether: texts that differ only in case
//   are equal, and a sorted list keeps them in the order they were added.
// - Punctuation and symbols come before digits, digits before letters, in the order of the table
//   below (space, no-break space, the control blanks, then ! " # ... ~, then the other symbols).
//   Fractions come between 0 and 1, superscripts with their digits. Digits are single characters,
//   not numbers: "10" before "9".
// - Æ, æ, Œ, œ, ß, Þ and þ weigh as the two letters ae, oe, ss and th ("Straße" equals "Strasse").
// - The hyphen, the apostrophe, the en and em dashes and the control characters weigh nothing at
//   the three levels: they only decide between texts that are equal otherwise, so that "coop" and
//   "co-op" stay together ("coop" first). Such texts are compared by these characters one after
//   another: of two, the one standing later in its text sorts first, at the same place the order of
//   the list below; a text that runs out of them first sorts first.
// - NUL and the soft hyphen weigh nothing at all.
// Checked character by character against CompareStringW in the Windows test run. Not modelled: the
// other locales (Danish Æ after Z, Swedish Å, Czech "ch", Turkish i, French accents from the end)
// and the flags the tool never passes (string sort, digits as numbers).
#include "vcl/SortOrder.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "vcl/Classes.h"

namespace vcl {

namespace {

// Primary weights in ascending order; each text holds the characters of one weight.
constexpr std::string_view Primaries[] = {
    // Blanks, then ASCII punctuation.
    " ", "\xA0", "\t", "\n", "\v", "\f", "\r", "!", "\"", "#", "$", "%", "&", "(", ")", "*", ",", ".", "/",
    ":", ";", "?", "@", "[", "\\", "]", "^\x88", "_", "`", "{", "|", "}", "~",
    // Other punctuation, spacing accents, quotation marks and currency signs.
    "\xA1", "\xA6", "\xA8", "\xAF", "\xB4", "\xB8", "\xBF", "\x98", "\x91", "\x92", "\x82", "\x93", "\x94",
    "\x84", "\x8B", "\x9B", "\xA2", "\xA3", "\xA4", "\xA5", "\x80",
    // Mathematical signs and guillemets.
    "+", "<", "=", ">", "\xB1", "\xAB", "\xBB", "\xD7", "\xF7",
    // Other symbols; the five bytes the code page leaves undefined share one weight.
    "\xA7", "\xA9", "\xAC", "\xAE", "\xB0", "\xB5", "\xB6", "\xB7", "\x85", "\x86", "\x87", "\x95", "\x89",
    "\x81\x8D\x8F\x90\x9D",
    // Digits, with the fractions and superscripts.
    "0", "\xBC", "\xBD", "\xBE", "1\xB9", "2\xB2", "3\xB3", "4", "5", "6", "7", "8", "9",
    // Letters with their accented forms; the trade mark sign between t and u.
    "aA\xAA\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", "bB", "cC\xC7\xE7", "dD\xD0\xF0",
    "eE\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", "fF\x83", "gG", "hH", "iI\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", "jJ",
    "kK", "lL", "mM", "nN\xD1\xF1", "oO\xBA\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", "pP", "qQ",
    "rR", "sS\x8A\x9A", "tT", "\x99", "uU\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", "vV", "wW", "xX",
    "yY\x9F\xDD\xFD\xFF", "zZ\x8E\x9E"};

// Letters that weigh as two.
struct Expansion {
    char Letter, First, Second;
};
constexpr Expansion Expansions[] = {{'\xC6', 'a', 'e'}, {'\xE6', 'a', 'e'}, {'\x8C', 'o', 'e'},
                                    {'\x9C', 'o', 'e'}, {'\xDF', 's', 's'}, {'\xDE', 't', 'h'},
                                    {'\xFE', 't', 'h'}};

// The second level, ascending after "no mark"; each text holds the characters of one mark.
constexpr std::string_view Marks[] = {
    "\xAA\xBA",                                          // feminine and masculine ordinals
    "\xC1\xE1\xC9\xE9\xCD\xED\xD3\xF3\xDA\xFA\xDD\xFD",  // acute
    "\xC0\xE0\xC8\xE8\xCC\xEC\xD2\xF2\xD9\xF9",          // grave
    "\xC2\xE2\xCA\xEA\xCE\xEE\xD4\xF4\xDB\xFB",          // circumflex
    "\xC4\xE4\xCB\xEB\xCF\xEF\xD6\xF6\xDC\xFC\x9F\xFF",  // diaeresis
    "\x8A\x9A\x8E\x9E",                                  // caron
    "\xC3\xE3\xD1\xF1\xD5\xF5",                          // tilde
    "\xC5\xE5",                                          // ring
    "\xC7\xE7",                                          // cedilla
    "\xD8\xF8",                                          // stroke
    "\x83",                                              // hook
    "\xD0\xF0",                                          // eth
    "\x8D",
    "\x8F",
    "\x90",
    "\x9D",  // the undefined bytes after 0x81
};

// The third level: what ignoring case leaves of it, the raised forms after the plain ones.
constexpr std::string_view Raised = "\xAA\xBA\xB9\xB2\xB3";

// Weighed last, in this order.
constexpr std::string_view Specials =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"
    "\x7F"
    "'-\x96\x97";

constexpr std::string_view Weightless("\0\xAD", 2);

struct Weight {
    std::uint8_t Primary[2];  // 0: none (a character with no primary weight has no others either)
    std::uint8_t Mark;
    std::uint8_t Raised;
    std::uint8_t Special;
};

constexpr unsigned char Byte(char C) {
    return static_cast<unsigned char>(C);
}

constexpr std::array<Weight, 256> MakeTable() {
    std::array<Weight, 256> T{};
    std::array<int, 256> Placed{};
    int Rank = 0;
    for (std::string_view Group : Primaries) {
        ++Rank;
        for (char C : Group) {
            T[Byte(C)].Primary[0] = static_cast<std::uint8_t>(Rank);
            ++Placed[Byte(C)];
        }
    }
    if (Rank > 255) throw "a primary weight must fit in a byte of the packed prefix";
    for (const Expansion& E : Expansions) {
        T[Byte(E.Letter)].Primary[0] = T[Byte(E.First)].Primary[0];
        T[Byte(E.Letter)].Primary[1] = T[Byte(E.Second)].Primary[0];
        ++Placed[Byte(E.Letter)];
    }
    Rank = 0;
    for (char C : Specials) {
        T[Byte(C)].Special = static_cast<std::uint8_t>(++Rank);
        ++Placed[Byte(C)];
    }
    for (char C : Weightless) ++Placed[Byte(C)];
    for (int Count : Placed)
        if (Count != 1) throw "every byte has exactly one place in the tables";
    Rank = 0;
    for (std::string_view Group : Marks) {
        ++Rank;
        for (char C : Group) T[Byte(C)].Mark = static_cast<std::uint8_t>(Rank);
    }
    for (char C : Raised) T[Byte(C)].Raised = 1;
    return T;
}
constexpr std::array<Weight, 256> Table = MakeTable();

struct Element {
    std::uint8_t Primary, Mark, Raised;
};

// The weighed elements of a text in turn: one per character, two for the letters that weigh as
// two, none for the rest.
class Elements {
public:
    Elements(const char* From, const char* End) : FAt(From), FEnd(End) {}
    bool Next(Element& E) {
        if (FPending) {
            E = {FPending, 0, 0};
            FPending = 0;
            return true;
        }
        while (FAt != FEnd) {
            const Weight& W = Table[Byte(*FAt++)];
            if (!W.Primary[0]) continue;
            E = {W.Primary[0], W.Mark, W.Raised};
            FPending = W.Primary[1];
            return true;
        }
        return false;
    }

private:
    const char* FAt;
    const char* FEnd;
    std::uint8_t FPending = 0;
};

// The characters weighed last, in turn, each with the number of elements before it.
class SpecialsOf {
public:
    SpecialsOf(const char* From, const char* End) : FAt(From), FEnd(End) {}
    bool Next(std::size_t& Place, std::uint8_t& Rank) {
        while (FAt != FEnd) {
            const Weight& W = Table[Byte(*FAt++)];
            if (W.Special) {
                Place = FElements;
                Rank = W.Special;
                return true;
            }
            FElements += (W.Primary[0] != 0) + (W.Primary[1] != 0);
        }
        return false;
    }

private:
    const char* FAt;
    const char* FEnd;
    std::size_t FElements = 0;
};

int Sign(bool Less) {
    return Less ? -1 : 1;
}

}  // namespace

int AnsiCompareText(const std::string& A, const std::string& B) {
    // A shared beginning weighs the same in both; the places counted below all shift by its
    // elements alike, so they still compare the same.
    std::size_t Same = 0;
    const std::size_t Shorter = std::min(A.size(), B.size());
    while (Same < Shorter && A[Same] == B[Same]) ++Same;
    const char* const AFrom = A.data() + Same;
    const char* const BFrom = B.data() + Same;
    const char* const AEnd = A.data() + A.size();
    const char* const BEnd = B.data() + B.size();

    Elements X(AFrom, AEnd), Y(BFrom, BEnd);
    int ByMark = 0, ByRaised = 0;
    for (;;) {
        Element E, F;
        const bool HasE = X.Next(E), HasF = Y.Next(F);
        if (!HasE || !HasF) {
            if (HasE != HasF) return HasE ? 1 : -1;
            break;
        }
        if (E.Primary != F.Primary) return Sign(E.Primary < F.Primary);
        if (!ByMark && E.Mark != F.Mark) ByMark = Sign(E.Mark < F.Mark);
        if (!ByRaised && E.Raised != F.Raised) ByRaised = Sign(E.Raised < F.Raised);
    }
    if (ByMark) return ByMark;
    if (ByRaised) return ByRaised;

    SpecialsOf P(AFrom, AEnd), Q(BFrom, BEnd);
    for (;;) {
        std::size_t PlaceP = 0, PlaceQ = 0;
        std::uint8_t RankP = 0, RankQ = 0;
        const bool HasP = P.Next(PlaceP, RankP), HasQ = Q.Next(PlaceQ, RankQ);
        if (!HasP || !HasQ) return HasP == HasQ ? 0 : (HasP ? 1 : -1);
        if (PlaceP != PlaceQ) return Sign(PlaceP > PlaceQ);
        if (RankP != RankQ) return Sign(RankP < RankQ);
    }
}

namespace sortorder {

void PrimaryPrefix(const std::string& S, std::uint64_t& High, std::uint64_t& Low) {
    std::uint64_t Key[2] = {0, 0};
    int Count = 0;
    for (std::size_t I = 0; I < S.size() && Count < 16; ++I) {
        const Weight& W = Table[Byte(S[I])];
        for (int K = 0; K < 2 && W.Primary[K] && Count < 16; ++K, ++Count)
            Key[Count / 8] |= std::uint64_t{W.Primary[K]} << (56 - 8 * (Count % 8));
    }
    High = Key[0];
    Low = Key[1];
}

}  // namespace sortorder

}  // namespace vcl
