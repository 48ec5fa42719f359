/*
 * Checks the text helpers and the two list lookups through fixed tables of inputs and expected
 * results, then through random lists. The lookups answer twice, with a return value and with an
 * index written to the caller's variable, so the tests check both. A failed lookup leaves the item
 * count in the index. The last test compares the check list lookup with a plain scan written here,
 * while the lists keep changing between lookups.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/TextRoutines.h"
#include "utility/Ovra_MainUnit.h"
#include "vcl/Forms.h"

TEST(TextRoutines, BoolToFlagChar) {
    EXPECT_EQ('1', BoolToFlagChar(true));
    EXPECT_EQ('0', BoolToFlagChar(false));
}

TEST(TextRoutines, RemoveSyntaxCharsDropsTheSevenAndNothingElse) {
    // Literals are split after \xB7 because a hex escape takes in every hex digit that follows,
    // and the C of Custom is one.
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
// Members are built in this order and destroyed in reverse, so Owner outlives the two lists that
// hold its address.
struct ListFixture : ::testing::Test {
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

// Only the wanted name loses its trailing space: "Gamma" is compared with the stored "Gamma " and
// differs, which leaves the count, 1.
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

// A long list is looked up through an index of its names: it finds what looking at every item in
// turn finds, the first of equal names, and follows every change of the names, sorted lists and
// marks included.
TEST_F(ListFixture, LongListsFindWhatLookingAtEveryItemFinds) {
    // A fixed seed with plain remainders gives the same sequence on every run and platform; the
    // standard's distributions may differ between libraries.
    std::mt19937 Rng(23);
    // Nine characters and at most three per name make duplicates, case variants and empty names
    // frequent.
    const std::string Letters = "aAbB \xC0\xE0\x8E\x9E";
    const auto Name = [&] {
        std::string S;
        for (std::size_t N = Rng() % 4; N > 0; --N) S += Letters[Rng() % Letters.size()];
        return S;
    };
    // The reference result: an empty key fails at once, even if the list holds an empty name.
    const auto Linear = [](const vcl::TStrings& Items, const std::string& Wanted, std::int32_t& Index) {
        Index = Items.Count();
        const std::string Key = ConvertCase(true, StripChar(1, ' ', Wanted));
        if (Key.empty()) return false;
        for (int I = 0; I < Items.Count(); ++I)
            if (ConvertCase(true, Items[I]) == Key) return (Index = I), true;
        return false;
    };
    // Rounds alternate between two lists, so names remembered for one must not answer for the
    // other.
    vcl::TCheckListBox Other{&Owner};
    for (int Round = 0; Round < 200; ++Round) {
        vcl::TCheckListBox& L = Round % 2 ? Checks : Other;
        switch (Rng() % 6) {
            case 0:
                L.Clear();
                // The bound is drawn anew on each pass, so the list ends with 40 to 99 items.
                for (int I = 0; I < 40 + static_cast<int>(Rng() % 60); ++I) L.AddItem(Name(), false);
                break;
            case 1:
                L.AddItem(Name(), true);
                break;
            case 2:
                // An empty list would make the remainder divide by zero.
                if (L.Items().Count() > 0)
                    L.Items().Delete(static_cast<int>(Rng() % static_cast<unsigned>(L.Items().Count())));
                break;
            case 3:
                L.SetSorted(!L.Items().Sorted());
                break;
            case 4:
                // Replacing a name in place could break a sorted list's order, so sorted lists are
                // left alone.
                if (L.Items().Count() > 0 && !L.Items().Sorted())
                    L.Items().Put(static_cast<int>(Rng() % static_cast<unsigned>(L.Items().Count())), Name());
                break;
            default:
                if (L.Items().Count() > 0)
                    L.SetChecked(static_cast<int>(Rng() % static_cast<unsigned>(L.Items().Count())), true);
        }
        for (int K = 0; K < 20; ++K) {
            const std::string Wanted = Name() + (Rng() % 3 ? "" : " ");
            std::int32_t Index = -7, Expected = -7;
            const bool Found = FindCheckListItem(L, Wanted, Index);
            // Linear fills Expected here, so this check has to precede the comparison of the
            // indexes.
            ASSERT_EQ(Found, Linear(L.Items(), Wanted, Expected)) << Wanted;
            ASSERT_EQ(Index, Expected) << Wanted;
        }
    }
}
