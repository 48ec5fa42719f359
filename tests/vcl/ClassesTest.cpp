#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "vcl/Classes.h"

using vcl::TComponent;
using vcl::TStrings;

namespace {

// The log is held by reference, so it must be declared before the owner in each test: the owner's
// destructor still writes to it.
struct Tracked : TComponent {
    Tracked(TComponent* Owner, std::vector<std::string>& Log, std::string N) : TComponent(Owner), Log(Log) {
        Name = std::move(N);
    }
    ~Tracked() override { Log.push_back(Name); }
    std::vector<std::string>& Log;
};

std::vector<std::string> Contents(const TStrings& S) {
    std::vector<std::string> V;
    for (int I = 0; I < S.Count(); ++I) V.push_back(S[I]);
    return V;
}

// CompareText is relied on only for the sign of its result, so the value is reduced to -1, 0 or 1
// before comparing.
int Sign(int V) {
    return (V > 0) - (V < 0);
}

}  // namespace

TEST(Component, DestroysOwnedComponentsLastCreatedFirst) {
    std::vector<std::string> Log;
    {
        TComponent Owner(nullptr);
        auto* A = new Tracked(&Owner, Log, "A");
        new Tracked(A, Log, "A1");
        new Tracked(&Owner, Log, "B");
        new Tracked(&Owner, Log, "C");
        EXPECT_EQ(3u, Owner.Components().size());
    }
    // Siblings go in reverse order of creation. A1 comes after A because A's own destructor body
    // logs first, and the base class destructor then destroys what A owns.
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A", "A1"}), Log);
}

TEST(Component, DestroyedComponentLeavesItsOwner) {
    std::vector<std::string> Log;
    TComponent Owner(nullptr);
    auto* A = new Tracked(&Owner, Log, "A");
    auto* B = new Tracked(&Owner, Log, "B");
    // Deleting an owned component by hand must take it off the owner's list, or the owner would
    // delete it a second time at the end of the test.
    delete A;
    ASSERT_EQ(1u, Owner.Components().size());
    EXPECT_EQ(B, Owner.Components()[0]);
    EXPECT_EQ(&Owner, B->Owner());
}

TEST(Component, FindComponentIgnoresCase) {
    std::vector<std::string> Log;
    TComponent Owner(nullptr);
    auto* A = new Tracked(&Owner, Log, "CfgListBox");
    EXPECT_EQ(A, Owner.FindComponent("cfglistbox"));
    // The whole name has to match; a prefix is not enough, and an empty name finds nothing.
    EXPECT_EQ(nullptr, Owner.FindComponent("CfgList"));
    EXPECT_EQ(nullptr, Owner.FindComponent(""));
}

TEST(CompareText, FoldsCodePageLettersOnly) {
    // This folds more than ConvertCase does: the Z caron and Y diaeresis pairs are equal here,
    // while ConvertCase leaves those letters alone. "B" against "a" gives 1 because of the
    // folding; by raw bytes 0x42 would come before 0x61.
    const std::tuple<std::string, std::string, int> Cases[] = {
        {"abc", "ABC", 0},    {"Maps", "maps", 0}, {"\x8A", "\x9A", 0},  // S caron
        {"\x8C", "\x9C", 0},                                             // OE
        {"\x8E", "\x9E", 0},                                             // Z caron
        {"\x9F", "\xFF", 0},                                             // Y diaeresis
        {"\xC0", "\xE0", 0},                                             // A grave
        {"\xDE", "\xFE", 0},                                             // thorn
        {"\xD7", "\xF7", -1},  // multiplication and division signs are no letters
        {"\xDF", "\xFF", -1},  // sharp s has no capital here
        {"a", "b", -1},       {"B", "a", 1},       {"a", "ab", -1},
        {"", "", 0},          {"", "x", -1},       {"Fmaps", "DMaps", 1},
    };
    // Each pair is also compared the other way round, as sorting needs the two answers to be
    // opposite.
    for (const auto& [A, B, Expected] : Cases) {
        EXPECT_EQ(Expected, Sign(vcl::CompareText(A, B))) << A << " vs " << B;
        EXPECT_EQ(-Expected, Sign(vcl::CompareText(B, A))) << B << " vs " << A;
    }
}

TEST(Strings, SortedListOrdersWithoutCaseAndKeepsEqualItemsInAddedOrder) {
    TStrings S;
    S.SetSorted(true);
    for (const char* I : {"b", "A", "a", "B", "c", "Ab"}) S.Add(I);
    EXPECT_EQ((std::vector<std::string>{"A", "a", "Ab", "b", "B", "c"}), Contents(S));
    S.Add("AB");  // after the sort: lands behind its equal
    S.Add("0");
    EXPECT_EQ((std::vector<std::string>{"0", "A", "a", "Ab", "AB", "b", "B", "c"}), Contents(S));
}

TEST(Strings, DataTravelsWithItsItem) {
    TStrings S;
    S.Add("zeta", 3);
    S.Add("Alpha", 1);
    S.Add("beta", 2);
    S.SetSorted(true);
    for (int I = 0; I < S.Count(); ++I) EXPECT_EQ(I + 1, S.Data(I)) << S[I];
    S.Add("aardvark", 7);
    EXPECT_EQ(7, S.Data(0));
}

// Many rounds of additions and reads in between, against a plain stable sort of everything. Texts
// share prefixes of seven, eight, fifteen and sixteen weights and may hold characters that weigh
// nothing (NUL, the soft hyphen), weigh only last (the hyphen) or weigh as two (ae, ss), so that
// ties of any length and differences right at and after those lengths all occur.
TEST(Strings, DeferredSortingMatchesStableSortOfAllAdditions) {
    std::mt19937 Random(7);
    const std::string Letters("aAbB_\xE0\xC0\0-\xAD\xE6\xDF\xB9", 13);
    const std::string Prefixes[] = {"",
                                    "Folder\xC0",
                                    "FOLDER\xE0\x61",
                                    "Flogic12345.dsr",
                                    "FLOGIC12345.DSRE",
                                    "Fl-ogic12345.dsr",
                                    "Flogic12345.ds\xE6",
                                    "Fa\xDF"};
    TStrings S;
    S.SetSorted(true);
    std::vector<std::pair<std::string, int>> Reference;
    for (int Round = 0; Round < 60; ++Round) {
        const int Batch = Round % 3 == 0 ? 1 : static_cast<int>(Random() % 40);
        for (int I = 0; I < Batch; ++I) {
            std::string Text = Prefixes[Random() % std::size(Prefixes)];
            for (int L = Random() % 4; L > 0; --L) Text += Letters[Random() % Letters.size()];
            const int Id = static_cast<int>(Reference.size());
            S.Add(Text, Id);
            Reference.emplace_back(Text, Id);
        }
        auto Expected = Reference;
        std::stable_sort(Expected.begin(), Expected.end(), [](const auto& A, const auto& B) {
            return vcl::AnsiCompareText(A.first, B.first) < 0;
        });
        ASSERT_EQ(static_cast<int>(Expected.size()), S.Count());
        for (int I = 0; I < S.Count(); ++I) {
            ASSERT_EQ(Expected[I].first, S[I]) << "round " << Round << " position " << I;
            ASSERT_EQ(Expected[I].second, S.Data(I)) << "round " << Round << " position " << I;
        }
    }
}

TEST(Strings, UnsortingKeepsOrderAndAppendsAgain) {
    TStrings S;
    S.SetSorted(true);
    S.Add("b");
    S.Add("a");
    S.SetSorted(false);
    S.Add("0");
    // Switching sorting off does not bring back the order of addition: "a" stays before "b". The
    // new "0" goes to the end although it would sort first.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "0"}), Contents(S));
}

TEST(Strings, RangeErrorsNameTheIndex) {
    TStrings S;
    S.Add("x");
    try {
        (void)S[5];
        FAIL() << "no exception";
    } catch (const vcl::EListError& E) {
        EXPECT_STREQ("List index out of bounds (5)", E.what());
    }
    EXPECT_THROW((void)S[-1], vcl::EListError);
    EXPECT_THROW(S.Delete(1), vcl::EListError);
    EXPECT_THROW(S.SetData(1, 0), vcl::EListError);
    // With one item, index 1 is the end and a valid place to insert, while 2 is already beyond it.
    EXPECT_THROW(S.Insert(2, "y"), vcl::EListError);
    S.Insert(1, "y");  // the end is a valid place
    EXPECT_EQ("y", S[1]);
}

TEST(Strings, SortedListRefusesPlacedItems) {
    TStrings S;
    S.SetSorted(true);
    S.Add("a");
    EXPECT_THROW(S.Insert(0, "b"), vcl::EListError);
    EXPECT_THROW(S.Put(0, "b"), vcl::EListError);
    // A refused insertion must leave the list as it was.
    EXPECT_EQ(1, S.Count());
}

TEST(Strings, TextJoinsWithCrLfAndSplitsAtAnyLineEnd) {
    // CR, LF and CR LF each count as one line end. A line end closes its line and does not open
    // another, so "a\n\n" is "a" and one empty line, and "\r\n" alone is one empty line. Text()
    // ends the last line too: "a" reads back as "a\r\n".
    const std::pair<std::string, std::vector<std::string>> Cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\r\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    for (const auto& [Text, Lines] : Cases) {
        TStrings S;
        S.SetText(Text);
        EXPECT_EQ(Lines, Contents(S)) << Text;
        std::string Joined;
        for (const auto& L : Lines) Joined += L + "\r\n";
        EXPECT_EQ(Joined, S.Text());
    }
}

TEST(Strings, ChangesReportHowPositionsMoved) {
    TStrings S;
    std::vector<std::vector<int>> Maps;
    S.OnChange = [&](const std::vector<int>& Map) { Maps.push_back(Map); };
    S.Add("a");
    S.Add("b");
    S.Add("c");
    S.Delete(1);
    S.Insert(0, "z");
    S.SetData(0, 5);
    S.SetData(0, 5);  // no change, no report
    S.Clear();
    // Entry N of a map is the new position of the item that was at N, or -1 if it is gone.
    // Deleting the middle of three gives {0, -1, 1}, and inserting in front of two gives {1, 2}.
    // An empty map means that no existing item moved, as after appending or changing data.
    const std::vector<std::vector<int>> Expected = {{}, {}, {}, {0, -1, 1}, {1, 2}, {}, {-1, -1, -1}};
    EXPECT_EQ(Expected, Maps);
}

// The names version stays while the texts and their places stay, and no other state of any list
// ever has it.
TEST(Strings, NamesVersionChangesWithTheTextsOnly) {
    TStrings S, T;
    S.Add("b", 1);
    S.Add("a", 2);
    std::vector<std::uint64_t> Seen = {S.NamesVersion()};
    EXPECT_EQ(S.NamesVersion(), Seen.back());
    S.SetData(0, 5);
    EXPECT_EQ(S.NamesVersion(), Seen.back()) << "data is no name";
    S.Put(0, "b");
    EXPECT_EQ(S.NamesVersion(), Seen.back()) << "the same text again";
    const std::vector<std::function<void()>> Changes = {
        [&] { S.Add("c"); },        [&] { S.Put(1, "A"); },     [&] { S.Insert(0, "z"); },
        [&] { S.Delete(1); },       [&] { S.SetSorted(true); }, [&] { S.Add("0"); },
        [&] { S.SetText("x\ny"); }, [&] { S.Clear(); },         [&] { T.Add("x"); }};
    for (const auto& Change : Changes) {
        Change();
        for (const TStrings* L : {&S, &T}) {
            const std::uint64_t Now = L->NamesVersion();
            if (std::find(Seen.begin(), Seen.end(), Now) == Seen.end()) Seen.push_back(Now);
        }
    }
    // Each change gave the list it changed a version of its own; T's first and S's after it differ.
    EXPECT_EQ(Seen.size(), Changes.size() + 2);
}
