/*
 * Checks the small text helpers and the two list lookups behind names and numbers typed by the
 * user, mostly as tables of input and expected output. The lookups return whether a name was found
 * and write an index: the first match, or the item count when there is none. Text is in
 * single-byte code page form, so letters beyond ASCII appear as hex escapes.
 */
#include <gtest/gtest.h>

#include "app/QuorvelUnit1.h"

TEST(TextRoutines, BoolToFlagChar) {
    EXPECT_EQ('1', BoolToFlagChar(true));
    EXPECT_EQ('0', BoolToFlagChar(false));
}

// The seven are [ ] { } < > and the semicolon; quotes, slashes and spaces survive. The \xB7
// literal is split because C is a hex digit and would join the escape.
TEST(TextRoutines, RemoveSyntaxCharsDropsTheSevenAndNothingElse) {
    const std::pair<std::string, std::string> Cases[] = {
        {"[My;Game]", "MyGame"},
        {"a<b>{c}", "abc"},
        {" x ", " x "},
        {"\"q\" // r", "\"q\" // r"},
        {"", ""},
        {"[[a]]", "a"},
        {"\xB7"
         "Custom",
         "\xB7"
         "Custom"},
    };
    for (const auto& [In, Out] : Cases) EXPECT_EQ(Out, RemoveSyntaxChars(In)) << In;
}

// Signs and points are dropped without a trace, so -5 becomes 5 and 1.5 becomes 15.
TEST(TextRoutines, KeepCharsKeepsAsciiDigitsOnly) {
    const std::pair<std::string, std::string> Cases[] = {
        {"1024 px", "1024"},
        {"-5", "5"},
        {"1.5", "15"},
        {"x", ""},
        {"", ""},
        {"\xB2\xB3\xB9"
         "7",
         "7"},  // superscript digits of the code page are no digits
    };
    for (const auto& [In, Out] : Cases) EXPECT_EQ(Out, KeepChars(In)) << In;
}

namespace {
struct ListFixture : ::testing::Test {
    // Declared first so that it is built before the lists that take its address and destroyed
    // after them.
    vcl::TForm Owner{nullptr};
    vcl::TListBox List{&Owner};
    vcl::TCheckListBox Checks{&Owner};
};
}  // namespace

TEST_F(ListFixture, LookupFoldsCaseAndTrailingSpacesOfTheNameOnly) {
    List.Items().Add("Alpha");
    List.Items().Add("beta");
    const std::tuple<std::string, bool, int> Cases[] = {
        {"BETA", true, 1}, {"beta   ", true, 1}, {"  beta", false, 2},
        {"", false, 2},    {"   ", false, 2},    {"alpha", true, 0},
    };
    for (const auto& [Name, Found, Index] : Cases) {
        // Starts at a value no lookup yields, which proves the index is written on failure too.
        std::int32_t I = -7;
        EXPECT_EQ(Found, FindListBoxItem(List, Name, I)) << Name;
        EXPECT_EQ(Index, I) << Name;
    }
}

TEST_F(ListFixture, EmptyListFindsNothingAtZero) {
    std::int32_t I = -7;
    EXPECT_FALSE(FindListBoxItem(List, "x", I));
    EXPECT_EQ(0, I);
}

// The sought name loses its trailing space but the item keeps its own, so the two never match.
TEST_F(ListFixture, ItemWithTrailingSpaceIsNeverFound) {
    List.Items().Add("Gamma ");
    std::int32_t I = -7;
    EXPECT_FALSE(FindListBoxItem(List, "Gamma ", I));
    EXPECT_EQ(1, I);
}

TEST_F(ListFixture, FirstEqualItemWins) {
    Checks.Items().Add("abc");
    Checks.Items().Add("ABC");
    std::int32_t I = -7;
    EXPECT_TRUE(FindCheckListItem(Checks, "Abc", I));
    EXPECT_EQ(0, I);
}

// \xC0 and \xE0 are one letter in two cases and match, while \x8E and \x9E are not folded, giving
// the count of 2.
TEST_F(ListFixture, CodePageLettersFoldButOthersDoNot) {
    Checks.Items().Add(
        "\xC0"
        "b");                    // Àb
    Checks.Items().Add("\x9E");  // ž has no partner in the tool's table
    std::int32_t I = -7;
    EXPECT_TRUE(FindCheckListItem(Checks,
                                  "\xE0"
                                  "B",
                                  I));
    EXPECT_EQ(0, I);
    EXPECT_FALSE(FindCheckListItem(Checks, "\x8E", I));
    EXPECT_EQ(2, I);
}
