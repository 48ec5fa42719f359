// The order of sorted lists: Windows' CompareString for a Western locale, letter case ignored. The
// same tables run on both hosts; on Windows they are also held against the system's own function.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vcl/Classes.h"

#ifdef _WIN32
#include "platform/Cp1252.h"
#include "platform/WindowsHeaders.h"
#endif

namespace {

int Sign(int V) {
    return (V > 0) - (V < 0);
}

struct Pair {
    std::string A, B;
    int Expected;  // the sign of comparing A with B
};

// One or two cases for each rule.
const Pair Rules[] = {
    // Accented letters beside their base letters: the base letters decide first, then the marks.
    {"Elan", "\xC9lan", -1},
    {"\xC9lan Mod", "Elan Mod", 1},
    {"\xE9lan", "Elba", -1},
    {"r\xE9sum\xE9", "resume", 1},
    {"resum\xE9", "r\xE9sume", -1},  // marks count from the left
    {"a", "\xE1", -1},
    {"\xE1", "\xE0", -1},
    {"\xE0", "\xE2", -1},
    {"\xE4", "\xE3", -1},
    {"\xE3", "\xE5", -1},
    {"o", "\xF8", -1},
    {"\xF8", "p", -1},
    {"n", "\xF1", -1},
    {"d", "\xF0", -1},
    {"s", "\x9A", -1},
    {"z\x9E", "\x9Ez", -1},
    {"y", "\xFF", -1},
    {"\xDD", "\xFF", -1},
    {"f", "\x83", -1},
    {"a", "\xAA", -1},  // the feminine ordinal between a and the accents
    {"\xAA", "\xE1", -1},
    // Letter case counts for nothing: a sorted list keeps such texts in the order they came.
    {"Elan", "ELAN", 0},
    {"\xC9LAN", "\xE9lan", 0},
    {"\x8A\x8C\xDE", "\x9A\x9C\xFE", 0},
    {"\x9F", "\xFF", 0},
    // Letters that weigh as two.
    {"Stra\xDF"
     "e",
     "Strasse", 0},
    {"\xC6sir", "AEsir", 0},
    {"\x9Cuvre", "OEUVRE", 0},
    {"\xFEing", "Thing", 0},
    {"\xC6sir", "Aerial", 1},
    {"\xDF", "st", -1},
    // Punctuation, then digits, then letters; digits one by one.
    {" ", "!", -1},
    {"!", "_", -1},
    {"_", "~", -1},
    {"~", "+", -1},
    {"+", "0", -1},
    {"\xA7", "0", -1},
    {"9", "a", -1},
    {"10", "9", -1},
    {"0", "\xBD", -1},  // the fractions between 0 and 1
    {"\xBD", "1", -1},
    {"1", "\xB9", -1},  // superscripts after their digits, before the next
    {"\xB9", "2", -1},
    {"\xB2", "2", 1},
    {"t", "\x99", -1},  // the trade mark sign between t and u
    {"\x99", "u", -1},
    {"Logic.dsres", "Logic2.dsres", -1},
    {"Elan Mod", "Elan.dsres", -1},
    // Hyphens and apostrophes decide only between texts equal otherwise.
    {"coop", "co-op", -1},
    {"co-op", "cooper", -1},
    {"co-op", "coo-p", 1},  // the later one sorts first
    {"co'op", "co-op", -1},
    {"co-op", "co\x96op", -1},
    {"co\x96op", "co\x97op", -1},
    {"-", "", 1},
    {"-b", "a", 1},
    {"a-b", "a--b", -1},
    {"x", "x\x01", -1},
    {"x\x01", "x\x1F", -1},
    {"x\x7F", "x'", -1},
    // What weighs nothing at all.
    {"a\xAD"
     "b",
     "ab", 0},
    {std::string("a\0b", 3), "ab", 0},
    {std::string("a\0b", 3), "ac", -1},
    {"\xAD", "", 0},
    {"", "", 0},
    {"", "a", -1},
};

// A package folder as Windows lists it.
const std::vector<std::string> SortedNames = {
    "_Extras.dsres",
    "~Test.dsres",
    "10 Maps.dsmap",
    "1st.dsres",
    "2nd.dsres",
    "Aerial.dsres",
    "\xC6sir.dsres",
    "Coop.dsres",
    "Co-op.dsres",
    "Cooper.dsres",
    "Elan Mod.dsres",
    "\xC9lan Mod.dsres",
    "Elan.dsres",
    "Logic.dsres",
    "Logic2.dsres",
    "Objects.dsres",
    "\x8Cuvre.dsres",
    "Stra\xDF"
    "e.dsmap",
    "Strasser.dsmap",
    "Terrain.dsres",
    "\xDEing.dsres",
    "Tiny.dsres",
    "Voices.dsres",
    "Zebra.dsres",
    "\x8Eiga.dsres",
};

}  // namespace

TEST(SortOrder, EachRuleOfTheWesternOrder) {
    for (const Pair& P : Rules) {
        EXPECT_EQ(P.Expected, Sign(vcl::AnsiCompareText(P.A, P.B))) << P.A << " vs " << P.B;
        EXPECT_EQ(-P.Expected, Sign(vcl::AnsiCompareText(P.B, P.A))) << P.B << " vs " << P.A;
    }
}

TEST(SortOrder, SortedListPutsEveryNameWhereWindowsDoes) {
    std::vector<std::string> Shuffled = SortedNames;
    std::mt19937 Random(3);
    for (int Round = 0; Round < 20; ++Round) {
        std::shuffle(Shuffled.begin(), Shuffled.end(), Random);
        vcl::TStrings S;
        S.SetSorted(true);
        for (const std::string& Name : Shuffled) S.Add(Name);
        std::vector<std::string> Listed;
        for (int I = 0; I < S.Count(); ++I) Listed.push_back(S[I]);
        ASSERT_EQ(SortedNames, Listed) << "round " << Round;
    }
}

TEST(SortOrder, LookupsStillFoldOnlyTheToolsLetters) {
    // The order changed, the identity of names did not: "Elan" is no "\xC9lan".
    EXPECT_NE(0, vcl::CompareText("Elan", "\xC9lan"));
    EXPECT_EQ(0, vcl::CompareText("\xC9LAN", "\xE9lan"));
    EXPECT_NE(0, vcl::CompareText("Stra\xDF"
                                  "e",
                                  "Strasse"));
    EXPECT_NE(0, vcl::CompareText("coop", "co-op"));
}

#ifdef _WIN32

namespace {

// The system's order for a Western locale, whatever the user's own.
int WindowsOrder(const std::string& A, const std::string& B) {
    const std::u16string WA = platform::Cp1252ToUtf16(A), WB = platform::Cp1252ToUtf16(B);
    const LCID EnglishUS = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    const int Result = CompareStringW(EnglishUS, NORM_IGNORECASE, reinterpret_cast<LPCWSTR>(WA.data()),
                                      static_cast<int>(WA.size()), reinterpret_cast<LPCWSTR>(WB.data()),
                                      static_cast<int>(WB.size()));
    EXPECT_NE(0, Result) << "CompareStringW failed: " << GetLastError();
    return Result - CSTR_EQUAL;
}

}  // namespace

TEST(SortOrderOnWindows, TheTablesAreTheSystemsOrder) {
    for (const Pair& P : Rules) EXPECT_EQ(P.Expected, WindowsOrder(P.A, P.B)) << P.A << " vs " << P.B;
    for (std::size_t I = 1; I < SortedNames.size(); ++I)
        EXPECT_EQ(-1, WindowsOrder(SortedNames[I - 1], SortedNames[I])) << SortedNames[I - 1];
}

TEST(SortOrderOnWindows, EveryPairOfCharactersAsTheSystemOrdersThem) {
    int Differences = 0;
    for (int C = 0; C < 256; ++C)
        for (int D = 0; D < 256; ++D) {
            const std::string A(1, static_cast<char>(C)), B(1, static_cast<char>(D));
            const int Expected = WindowsOrder(A, B);
            if (Sign(vcl::AnsiCompareText(A, B)) != Expected && ++Differences <= 20)
                ADD_FAILURE() << std::hex << C << " vs " << D << ": the system says " << std::dec << Expected;
        }
    EXPECT_EQ(0, Differences);
}

// Short texts drawn mostly from the characters that meet at some level (letters with and without
// marks, the ones weighing as two, hyphens, controls, superscripts), often one edit apart.
TEST(SortOrderOnWindows, ManyTextsAsTheSystemOrdersThem) {
    const std::string Common("aAeE-' .1_\xE9\xC9\xE6\xDF\xAD\x01\x09\xB9\xAA\x96\x81\x8D\0", 23);
    std::mt19937 Random(11);
    const auto Pick = [&](bool FromAll) {
        return FromAll ? static_cast<char>(Random() % 256) : Common[Random() % Common.size()];
    };
    int Differences = 0;
    for (int Round = 0; Round < 20000; ++Round) {
        const bool FromAll = Random() % 10 < 3;
        std::string A, B;
        for (int L = Random() % 7; L > 0; --L) A += Pick(FromAll);
        if (Random() % 2) {
            B = A;
            for (int Edits = 1 + Random() % 2; Edits > 0; --Edits) {
                const std::size_t At = B.empty() ? 0 : Random() % (B.size() + 1);
                switch (Random() % 3) {
                    case 0:
                        if (At < B.size()) B[At] = Pick(FromAll);
                        break;
                    case 1:
                        B.insert(B.begin() + static_cast<std::ptrdiff_t>(At), Pick(FromAll));
                        break;
                    default:
                        if (At < B.size()) B.erase(At, 1);
                }
            }
        } else {
            for (int L = Random() % 7; L > 0; --L) B += Pick(FromAll);
        }
        const int Expected = WindowsOrder(A, B);
        if (Sign(vcl::AnsiCompareText(A, B)) != Expected && ++Differences <= 20)
            ADD_FAILURE() << "'" << A << "' vs '" << B << "': the system says " << Expected;
    }
    EXPECT_EQ(0, Differences);
}

#endif
