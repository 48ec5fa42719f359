/*
 * Pins down the byte-level text routines with tables of inputs and exact results: case mapping,
 * searching, replacing, stripping, repeating and splitting. Most tests loop over a local table and
 * stream the input into the failure message, so a broken row can be identified. Two tests compare
 * against a second calculation instead: case conversion is checked byte by byte against the letter
 * tables, and replacement against a plain search loop on random text. The two forms of the
 * splitting routine share one table, so a change of behaviour has to be made in both.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Both ends are included. The counter is an int and is narrowed only when appended, so ranges
// above 0x7F work whether or not char is signed.
std::string Range(int From, int To) {
    std::string S;
    for (int B = From; B <= To; ++B) S += static_cast<char>(B);
    return S;
}

}  // namespace

// The count is 26 + 2 + 23 + 6 + 1 = 58. The ranges break off around 0xD7 and 0xF7, which are the
// multiplication and division signs and not a letter pair.
TEST(LetterTables, HoldExactlyTheFiftyEightPairs) {
    const std::string Lower = Range(0x61, 0x7A) + "\x9A\x9C" + Range(0xE0, 0xF6) + Range(0xF8, 0xFD) + "\xFE";
    const std::string Upper = Range(0x41, 0x5A) + "\x8A\x8C" + Range(0xC0, 0xD6) + Range(0xD8, 0xDD) + "\xDE";
    ASSERT_EQ(58u, Lower.size());
    EXPECT_EQ(Lower, LowerCaseTable);
    EXPECT_EQ(Upper, UpperCaseTable);
}

// The two tables are paired by position: a byte found at index N of one maps to index N of the
// other. 'A' is at index 0 of the upper table, so its lower form is index 0 of the lower table,
// 'a'. A byte missing from the source table must come back as it was, including NUL.
TEST(ConvertCase, MapsEveryByteByTheTablesAndNoOther) {
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        const std::size_t InUpper = UpperCaseTable.find(C);
        const std::size_t InLower = LowerCaseTable.find(C);
        const char WantLower = InUpper == std::string::npos ? C : LowerCaseTable[InUpper];
        const char WantUpper = InLower == std::string::npos ? C : UpperCaseTable[InLower];
        EXPECT_EQ(std::string(1, WantLower), ConvertCase(true, std::string(1, C))) << "byte " << B;
        EXPECT_EQ(std::string(1, WantUpper), ConvertCase(false, std::string(1, C))) << "byte " << B;
    }
}

TEST(ConvertCase, LeavesTheLettersOutsideTheTables) {
    // Z and z with caron, Y with diaeresis, sharp s, micro, multiplication and division signs.
    for (const char C : {'\x8E', '\x9E', '\x9F', '\xFF', '\xDF', '\xB5', '\xD7', '\xF7'}) {
        EXPECT_EQ(std::string(1, C), ConvertCase(true, std::string(1, C)))
            << int(static_cast<unsigned char>(C));
        EXPECT_EQ(std::string(1, C), ConvertCase(false, std::string(1, C)))
            << int(static_cast<unsigned char>(C));
    }
}

TEST(ConvertCase, Examples) {
    // Some literals are broken into pieces because a hex escape swallows each hex digit that
    // follows: "\xC0B" would be read as one escape, not as a byte and a 'B'. The NUL row passes an
    // explicit length, since a plain literal would end at the NUL.
    const std::tuple<bool, std::string, std::string> Cases[] = {
        {true,
         "\xC0"
         "B\xC7"
         "1",
         "\xE0"
         "b\xE7"
         "1"},
        {true, "\xDE", "\xFE"},
        {false, "\xFE", "\xDE"},
        {false, "Logic.dsres", "LOGIC.DSRES"},
        {true, "\x8A\x8C\xD8\xDD", "\x9A\x9C\xF8\xFD"},
        {true, "", ""},
        {true, std::string("a\0B", 3), std::string("a\0b", 3)},
    };
    for (const auto& [ToLower, In, Out] : Cases) EXPECT_EQ(Out, ConvertCase(ToLower, In)) << In;
}

TEST(LastPos, FindsTheLastOccurrenceOrAnswersTheLength) {
    // Results count from 1 and give the start of the last occurrence. In "xabyab" the last "ab"
    // starts at index 4, so the answer is 5. Occurrences may overlap: "aa" in "aaa" is found at 2.
    const std::tuple<std::string, std::string, int> Cases[] = {
        {".", "a.b.c", 4},   {".", "abc", 3},   // no point: the length
        {".", "", 0},        {".", "abc.", 4},  // last character: the same number as no point
        {".", ".abc", 1},    {"\\", "C:\\Games\\DS", 9},
        {"ab", "xabyab", 5}, {"abcd", "abc", 3},  // longer than the text
        {"aa", "aaa", 2},
    };
    for (const auto& [Part, Text, Want] : Cases)
        EXPECT_EQ(Want, LastPos(Part, Text)) << Part << " in " << Text;
}

// A position counted from 1 is also the zero-based index just after a one-character match. In
// "World.dsmap" the point is at position 6, and substr(6) gives "dsmap". Without a point the
// length comes back, so substr yields an empty string and does not throw.
TEST(LastPos, TextAfterTheResultIsTheExtension) {
    const std::pair<std::string, std::string> Cases[] = {
        {"World.dsmap", "dsmap"}, {"README", ""}, {"a.", ""}, {"x.tar.gz", "gz"}};
    for (const auto& [Name, Ext] : Cases) EXPECT_EQ(Ext, Name.substr(LastPos(".", Name))) << Name;
}

TEST(ReplaceAll, RescansFromTheStart) {
    // After each replacement the search begins again at the front, so text joined by a replacement
    // can match too: "aaab" becomes "aab", "ab" and then "b", where one pass from left to right
    // would stop at "aab". An empty search string leaves the text as it is.
    const std::tuple<std::string, std::string, std::string, std::string> Cases[] = {
        {"a    b", "  ", " ", "a b"},
        {"   ", "  ", " ", " "},
        {"[[a", "[", "", "a"},
        {"a(())c", "()", "", "ac"},  // the removal makes a new occurrence to its left
        {"aaab", "ab", "b", "b"},
        {"x NOTE: y", " NOTE:", "\r\n\r\nNOTE:", "x\r\n\r\nNOTE: y"},
        {"abc", "", "X", "abc"},
        {"", "a", "b", ""},
        {"abc", "abcd", "", "abc"},
        {"a;b;c", ";", "", "abc"},
    };
    for (const auto& [Text, Search, Replacement, Want] : Cases)
        EXPECT_EQ(Want, ReplaceAll(Text, Search, Replacement)) << Text << " / " << Search;
}

TEST(ReplaceAll, MatchesSearchingAgainFromTheStartEveryTime) {
    // Serves as the reference result. It ends only if the replacements run out, so each pair below
    // either shortens the text or, for "b" to "aa", removes a 'b' without adding one. An empty
    // search string would loop forever here.
    const auto Naive = [](std::string Text, const std::string& Search, const std::string& Replacement) {
        for (std::size_t At; (At = Text.find(Search)) != std::string::npos;)
            Text.replace(At, Search.size(), Replacement);
        return Text;
    };
    const std::pair<std::string, std::string> Pairs[] = {
        {"ab", ""}, {"ab", "b"}, {"aa", "a"}, {"aba", "b"}, {"aab", "ba"}, {"b", "aa"}, {"abab", "a"}};
    // A fixed seed makes a failing case come up again on the next run. The texts have 0 to 15
    // letters from a two-letter alphabet, which makes overlaps and newly formed matches frequent.
    std::mt19937 Random(5);
    for (int Case = 0; Case < 3000; ++Case) {
        std::string Text;
        for (int I = static_cast<int>(Random() % 16); I > 0; --I) Text += "ab"[Random() % 2];
        for (const auto& [Search, Replacement] : Pairs)
            ASSERT_EQ(Naive(Text, Search, Replacement), ReplaceAll(Text, Search, Replacement))
                << Text << " / " << Search << " -> " << Replacement;
    }
}

TEST(StripChar, ByMode) {
    // Mode 0 strips the front, 1 the end and 2 both, and in these modes inner occurrences stay.
    // Mode 3 removes the character everywhere, and so do the larger values tried here, 7 and 255.
    // The mode is kept as an int so that a failure message prints a number and not a character.
    const std::tuple<int, char, std::string, std::string> Cases[] = {
        {1, '\\', "C:\\Games\\\\", "C:\\Games"},
        {0, ' ', "  a b  ", "a b  "},
        {1, ' ', "  a b  ", "  a b"},
        {2, ' ', "  a b  ", "a b"},
        {2, '"', "\"C:\\x\"", "C:\\x"},
        {1, ';', "value;;", "value"},
        {3, 'b', "abcb", "ac"},
        {7, 'b', "abcb", "ac"},
        {255, 'b', "bbb", ""},
        {0, ';', "", ""},
        {0, 'x', "xxx", ""},
        {1, 'x', "xxx", ""},
        {2, 'x', "xxx", ""},
        {3, 'x', "xxx", ""},
        {2, ' ', "abc", "abc"},
    };
    for (const auto& [Mode, C, Text, Want] : Cases)
        EXPECT_EQ(Want, StripChar(static_cast<std::uint8_t>(Mode), C, Text))
            << Mode << " " << C << " " << Text;
}

TEST(AdjustTrailingBackslash, RemovesOneOrEnsuresOne) {
    // Removing takes off a single backslash, so a doubled one leaves one behind. Ensuring adds one
    // only when it is missing, and turns empty text into a lone backslash.
    const std::tuple<bool, std::string, std::string> Cases[] = {
        {false, "", "\\"},
        {false, "C:\\a", "C:\\a\\"},
        {false, "C:\\a\\", "C:\\a\\"},
        {true, "C:\\a\\\\", "C:\\a\\"},
        {true, "C:\\a", "C:\\a"},
        {true, "", ""},
        {true, "\\", ""},
    };
    for (const auto& [Remove, Text, Want] : Cases)
        EXPECT_EQ(Want, AdjustTrailingBackslash(Remove, Text)) << Text;
}

TEST(RepeatString, Counts) {
    const std::tuple<int, std::string, std::string> Cases[] = {
        {-2, "ab", ""}, {0, "ab", ""}, {1, "ab", "ab"}, {3, "ab", "ababab"}, {5, "", ""}, {2, "\t", "\t\t"},
    };
    for (const auto& [Count, Text, Want] : Cases) EXPECT_EQ(Want, RepeatString(Count, Text)) << Count;
}

TEST(EndsWith, Cases) {
    // An empty suffix is answered with false, even for empty text, unlike the usual ends-with
    // convention.
    const std::tuple<std::string, std::string, bool> Cases[] = {
        {"abc", "bc", true}, {"abc", "abc", true}, {"abc", "xabc", false}, {"abc", "", false},
        {"", "", false},     {"", "a", false},     {"abc", "b", false},    {"a\n", "\n", true},
    };
    for (const auto& [Text, Suffix, Want] : Cases)
        EXPECT_EQ(Want, EndsWith(Text, Suffix)) << Text << "/" << Suffix;
}

namespace {

struct SplitCase {
    std::string Text, Delimiter;
    bool Result;
    std::string Head, Rest;
};

// A text without the delimiter is handed out whole as the head, with true. False means empty text
// or an empty delimiter, and then neither the head nor the text is touched, which the preset
// "unchanged" makes visible. "x;" leaves an empty rest, so a trailing delimiter produces no extra
// empty piece on the next call.
const SplitCase SplitCases[] = {
    {"a;b;c", ";", true, "a", "b;c"},   {"abc", ";", true, "abc", ""},
    {";x", ";", true, "", "x"},         {"x;", ";", true, "x", ""},
    {"", ";", false, "unchanged", ""},  {"abc", "", false, "unchanged", "abc"},
    {"a\r\nb", "\r\n", true, "a", "b"}, {"line1\nline2\n", "\n", true, "line1", "line2\n"},
};

}  // namespace

TEST(SplitFirst, StringForm) {
    for (const SplitCase& C : SplitCases) {
        std::string Text = C.Text;
        std::string Head = "unchanged";
        EXPECT_EQ(C.Result, SplitFirst(Text, C.Delimiter, Head)) << C.Text;
        EXPECT_EQ(C.Head, Head) << C.Text;
        EXPECT_EQ(C.Rest, Text) << C.Text;
    }
}

TEST(SplitFirst, ViewForm) {
    for (const SplitCase& C : SplitCases) {
        // The view is advanced over the characters of the table's string, which outlives it, so
        // the table entry itself stays intact.
        std::string_view Text = C.Text;
        std::string Head = "unchanged";
        EXPECT_EQ(C.Result, SplitFirst(Text, C.Delimiter, Head)) << C.Text;
        EXPECT_EQ(C.Head, Head) << C.Text;
        EXPECT_EQ(C.Rest, Text) << C.Text;
    }
}

// Callers can loop on the result without handling the tail separately: the first call gives "a"
// and leaves "b", the second gives "b" and leaves nothing, the third answers false.
TEST(SplitFirst, LastPieceWithoutDelimiterComesBeforeFalse) {
    std::string_view Text = "a\nb";
    std::string Head;
    std::vector<std::string> Pieces;
    while (SplitFirst(Text, "\n", Head)) Pieces.push_back(Head);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Pieces);
    EXPECT_TRUE(Text.empty());
}
