/*
 * Checks a folder listing that is handed around as text, from its writing to its reading back.
 * ListFolderSorted searches a mask, sorts the finds in a borrowed list box and returns one line
 * for each: name, TAB, time, size between "<" and ">", attributes, CR LF. NextDirEntry then takes
 * such lines off the front one at a time. One fixture puts a table in place of the file system,
 * through the platform services, which it must put back afterwards; the other searches real files
 * in a temporary prefix.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <ctime>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/ForbiddenNames.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_FolderListing.h"
#include "vcl/Forms.h"
#include "vcl/ListControls.h"

namespace {

// A file search that answers from a table, so that every attribute bit and odd number can be met.
class TableFileSystem : public platform::IFileSystem {
public:
    // An entry is name, size, attributes, time; the listing writes the time before the size.
    // FindFiles hands the whole table out whatever the mask, so what is left out of a result was
    // left out by the listing.
    std::vector<platform::TSearchRec> Entries;
    std::string LastMask;
    std::uint32_t LastAttrMask = 0;

    bool FileExists(const std::string&) override { return false; }
    bool DirectoryExists(const std::string&) override { return false; }
    std::vector<platform::TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override {
        LastMask = Mask;
        LastAttrMask = AttrMask;
        return Entries;
    }
    bool RenameFile(const std::string&, const std::string&) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }
    bool CreateDir(const std::string&) override { return false; }
    std::string ReadFile(const std::string& Path) override { throw platform::EInOutError(Path); }
    void WriteFile(const std::string& Path, const std::string&) override {
        throw platform::EInOutError(Path);
    }
};

struct TableListing : ::testing::Test {
    // Taken when the fixture is built, before SetUp swaps the file system; TearDown puts it back
    // so that the tests on real folders do not meet the table.
    platform::Services Saved = platform::Current();
    std::shared_ptr<TableFileSystem> Files = std::make_shared<TableFileSystem>();
    vcl::TForm Owner{nullptr};
    vcl::TListBox Sorter{&Owner};

    void SetUp() override {
        platform::Services S = Saved;
        S.FileSystem = Files;
        platform::SetServices(S);
    }
    void TearDown() override { platform::SetServices(Saved); }
};

}  // namespace

TEST_F(TableListing, FoldersFirstThenFilesEachByNameWithoutDotEntries) {
    Files->Entries = {
        {".", 0, 0x10, 1},          {"b.dsres", 10, 0x20, 100}, {"..", 0, 0x10, 1},
        {"A.dsres", 20, 0x21, 200}, {"maps", 0, 0x10, 300},     {"Docs", 0, 0x12, 400},
    };
    // 0x10 marks a folder, 0x02 hidden, 0x20 archive, 0x01 read-only: Docs with 0x12 shows 18,
    // A.dsres with 0x21 shows 33.
    EXPECT_EQ(
        "Docs\t400<0>18\r\n"
        "maps\t300<0>16\r\n"
        "A.dsres\t200<20>33\r\n"
        "b.dsres\t100<10>32\r\n",
        ListFolderSorted("C:\\Game\\*.*", 0x3F, Sorter, true, true));
    EXPECT_EQ("C:\\Game\\*.*", Files->LastMask);
    EXPECT_EQ(0x3Fu, Files->LastAttrMask);
}

TEST_F(TableListing, LineFieldsAreSignedAndAttributesMaskedToSixBits) {
    // The size is 3000000000 as a signed 32-bit number holds it: 3000000000 - 4294967296 =
    // -1294967296. Of 0x1A1 the low six bits are 0x21, which is 33. The lowest time is written as
    // a subtraction because 2147483648 does not fit an int.
    Files->Entries = {{"big.dsmap", -1294967296, 0x1A1, -2147483647 - 1}};
    EXPECT_EQ("big.dsmap\t-2147483648<-1294967296>33\r\n",
              ListFolderSorted("X\\*.*", 0x17, Sorter, true, true));
    EXPECT_EQ(0x17u, Files->LastAttrMask);
}

TEST_F(TableListing, NothingFoundGivesTheEmptyListing) {
    Files->Entries = {{".", 0, 0x10, 0}, {"..", 0, 0x10, 0}};
    EXPECT_EQ("", ListFolderSorted("X\\*.*", 0x3F, Sorter, true, true));
}

TEST_F(TableListing, SorterIsBorrowedEmptiedAndHandedBackAsItWas) {
    Files->Entries = {{"z", 1, 0x20, 0}, {"a", 2, 0x20, 0}};
    for (const bool WasSorted : {false, true}) {
        Sorter.SetSorted(WasSorted);
        // The "F" is the mark that files carry in the sorter and that the returned text leaves
        // off. The first pass ends with an empty list, so the second also starts with just this
        // item.
        Sorter.Items().Add("Fleftover\t0<0>0");
        ListFolderSorted("X\\*.*", 0x3F, Sorter, true, true);
        EXPECT_EQ(0, Sorter.Items().Count());
        EXPECT_EQ(WasSorted, Sorter.Sorted());
    }
}

TEST_F(TableListing, WithoutTheFlagsTheSorterKeepsItsItems) {
    Files->Entries = {{"z", 1, 0x20, 0}, {"a", 2, 0x20, 0}};
    // With both flags false an item already there is kept, sorted in among the new ones and
    // returned with them: it comes out as the line of m, between a and z.
    Sorter.Items().Add("Fm\t0<0>0");
    EXPECT_EQ("a\t0<2>32\r\nm\t0<0>0\r\nz\t0<1>32\r\n",
              ListFolderSorted("X\\*.*", 0x3F, Sorter, false, false));
    ASSERT_EQ(3, Sorter.Items().Count());
    EXPECT_EQ("Fa\t0<2>32", Sorter.Items()[0]);
    EXPECT_EQ("Fz\t0<1>32", Sorter.Items()[2]);
    EXPECT_FALSE(Sorter.Sorted());
}

TEST(NextDirEntry, TakesTheFirstLineAndLeavesTheSecond) {
    const std::string Listing = "Maps\t1234<0>16\r\nA.dsres\t-5<3>33\r\n";
    std::string Str = Listing;
    std::string_view View = Listing;
    // Form 0 takes lines off a string, form 1 moves a view forward; both must give the same
    // entries and the same rest.
    for (int Form = 0; Form < 2; ++Form) {
        const auto Next = [&](SortedDirEntry& E) {
            return Form == 0 ? NextDirEntry(Str, E) : NextDirEntry(View, E);
        };
        const auto Rest = [&] { return Form == 0 ? std::string(Str) : std::string(View); };
        SortedDirEntry Entry;
        ASSERT_TRUE(Next(Entry));
        EXPECT_EQ("Maps", Entry.Name);
        EXPECT_EQ(1234, Entry.Time);
        EXPECT_EQ(0, Entry.Size);
        EXPECT_EQ(16, Entry.Attr);
        EXPECT_EQ("A.dsres\t-5<3>33\r\n", Rest());
        ASSERT_TRUE(Next(Entry));
        EXPECT_EQ("A.dsres", Entry.Name);
        EXPECT_EQ(-5, Entry.Time);
        EXPECT_EQ(3, Entry.Size);
        EXPECT_EQ(33, Entry.Attr);
        EXPECT_EQ("", Rest());
        EXPECT_FALSE(Next(Entry));
        EXPECT_EQ("A.dsres", Entry.Name);  // untouched by the failed call
    }
}

TEST(NextDirEntry, LineWithoutLineEndIsNoEntry) {
    std::string Listing = "x\t1<2>3";
    SortedDirEntry Entry;
    Entry.Name = "kept";
    // CR LF is what completes a line. Without it neither the entry nor the listing is touched, so
    // a reading loop ends with the remainder still in place.
    EXPECT_FALSE(NextDirEntry(Listing, Entry));
    EXPECT_EQ("kept", Entry.Name);
    EXPECT_EQ("x\t1<2>3", Listing);
}

// A field is read as std::from_chars reads it, whatever text a damaged listing holds there.
TEST(NextDirEntry, FieldsReadAsTheStandardConversionReadsThem) {
    for (const std::string Field :
         {"0", "-0", "42", "007", "-2147483648", "2147483647", "2147483648", "-2147483649",
          "99999999999999999999", "", "-", "--1", "+5", " 5", "12ab", "-7x", "4294967296"}) {
        // from_chars leaves its target alone on failure, so the 0 set here is what "", "+5", " 5"
        // and the out-of-range "2147483648" must read as. "12ab" stops at the letter and gives 12.
        std::int32_t Want = 0;
        std::from_chars(Field.data(), Field.data() + Field.size(), Want);
        std::string Listing = "n\t" + Field + "<" + Field + ">" + Field + "\r\n";
        SortedDirEntry Entry;
        // A damaged number does not make the line invalid.
        ASSERT_TRUE(NextDirEntry(Listing, Entry)) << Field;
        EXPECT_EQ(Want, Entry.Time) << Field;
        EXPECT_EQ(Want, Entry.Size) << Field;
        EXPECT_EQ(Want, Entry.Attr) << Field;
    }
}

TEST_F(TableListing, ListingReadsBackIntoTheSameRecords) {
    Files->Entries = {{"b c.dsres", 2147483647, 0x21, -7}, {"Sub", 0, 0x10, 42}};
    std::string Listing = ListFolderSorted("X\\*.*", 0x3F, Sorter, true, true);
    std::vector<std::tuple<std::string, int, int, int>> Read;
    SortedDirEntry Entry;
    while (NextDirEntry(Listing, Entry)) Read.emplace_back(Entry.Name, Entry.Size, Entry.Attr, Entry.Time);
    const std::vector<std::tuple<std::string, int, int, int>> Want = {{"Sub", 0, 16, 42},
                                                                      {"b c.dsres", 2147483647, 33, -7}};
    EXPECT_EQ(Want, Read);
}

namespace {

struct FolderListing : ::testing::Test {
    TempPrefix Prefix;
    vcl::TForm Owner{nullptr};
    vcl::TListBox Sorter{&Owner};
};

// Takes a copy, since reading uses the listing up and a caller may still look at its own.
std::vector<std::string> ListedNames(std::string Listing) {
    std::vector<std::string> Names;
    SortedDirEntry Entry;
    while (NextDirEntry(Listing, Entry)) Names.push_back(Entry.Name);
    return Names;
}

}  // namespace

TEST_F(FolderListing, RealFolderFoldersFirstThenFilesByName) {
    Prefix.MakeFile("C:\\Game\\b.dsres", "bb");
    Prefix.MakeFile("C:\\Game\\A.dsres", "abc");
    Prefix.MakeDir("C:\\Game\\Maps");
    Prefix.MakeDir("C:\\Game\\docs");
    // Without write permission the file shows the read-only bit: 0x20 + 0x01 = 33.
    chmod(Prefix.HostPath("C:\\Game\\A.dsres").c_str(), 0444);

    const std::string Listing = ListFolderSorted("C:\\Game\\*.*", 0x3F, Sorter, true, true);
    // Case does not count in the order: byte by byte "Maps" would come before "docs".
    EXPECT_EQ((std::vector<std::string>{"docs", "Maps", "A.dsres", "b.dsres"}), ListedNames(Listing));
    const std::size_t Line = Listing.find("A.dsres\t");
    ASSERT_NE(std::string::npos, Line) << Listing;
    // Only the end of the line is compared, as the time differs from run to run. "<3>33" is five
    // characters before the CR LF, seven with it.
    EXPECT_EQ("<3>33\r\n", Listing.substr(Listing.find("\r\n", Line) - 5, 7)) << Listing;
    EXPECT_EQ(0, Sorter.Items().Count());
    EXPECT_FALSE(Sorter.Sorted());
}

TEST_F(FolderListing, MaskAndMissingOrEmptyFolders) {
    Prefix.MakeFile("C:\\Game\\b.dsres");
    Prefix.MakeFile("C:\\Game\\c.qvlcfg");
    // A folder whose name fits the mask is listed too, ahead of the files.
    Prefix.MakeDir("C:\\Game\\x.dsres");
    Prefix.MakeDir("C:\\Empty");
    const std::pair<std::string, std::vector<std::string>> Cases[] = {
        {"C:\\Game\\*.qvlcfg", {"c.qvlcfg"}},
        {"C:\\Game\\*.dsres", {"x.dsres", "b.dsres"}},
        {"C:\\Empty\\*.*", {}},
        {"C:\\Missing\\*.*", {}},
    };
    for (const auto& [Mask, Names] : Cases) {
        const std::string Listing = ListFolderSorted(Mask, 0x3F, Sorter, true, true);
        EXPECT_EQ(Names, ListedNames(Listing)) << Mask;
        if (Names.empty()) {
            // ListedNames also gives nothing for text without a line end, so the listing itself is
            // checked.
            EXPECT_EQ("", Listing) << Mask;
        }
    }
}

// A Linux name may hold a TAB, a line end, "<" or ">", which would cut a line of the listing apart
// and hand out a piece of it as a name; like every character no Windows name may hold, they show
// as "?", and each line stays whole.
TEST_F(FolderListing, HostNamesWindowsCannotHoldKeepEveryLineWhole) {
    Prefix.MakeFile("C:\\Game\\Logic.dsres", "logic");
    const std::string Host = Prefix.HostPath("C:\\Game");
    const std::vector<char> Odd = CharactersWindowsForbidsInNames();
    // Made through the host path, as no Windows path can spell these names. The stream is a
    // temporary that closes at the end of its statement, so the contents are written before the
    // search.
    for (const char C : Odd) std::ofstream(Host + "/Logic.dsres" + std::string(1, C) + "b.dsres") << "odd";
    std::string Listing = ListFolderSorted("C:\\Game\\*.*", 0x3F, Sorter, true, true);
    SortedDirEntry Entry;
    ASSERT_TRUE(NextDirEntry(Listing, Entry));
    EXPECT_EQ("Logic.dsres", Entry.Name);
    EXPECT_EQ(5, Entry.Size);
    // The files differ on disk but show one and the same name; the size 3 of "odd" tells them from
    // Logic.dsres with its 5. A line cut apart would bring further entries and fail the last
    // check.
    for (std::size_t I = 0; I < Odd.size(); ++I) {
        ASSERT_TRUE(NextDirEntry(Listing, Entry)) << I;
        EXPECT_EQ("Logic.dsres?b.dsres", Entry.Name);
        EXPECT_EQ(3, Entry.Size);
        EXPECT_EQ(0x20, Entry.Attr);
    }
    EXPECT_FALSE(NextDirEntry(Listing, Entry));
}

TEST_F(FolderListing, TimeIsThePackedLocalWriteTime) {
    Prefix.MakeFile("C:\\Game\\t.dsmap", "12345");
    std::tm Local{};
    Local.tm_year = 2004 - 1900;
    Local.tm_mon = 4;
    Local.tm_mday = 6;
    Local.tm_hour = 7;
    Local.tm_min = 8;
    Local.tm_sec = 10;
    ASSERT_TRUE(Prefix.SetWriteTime("C:\\Game\\t.dsmap", Local));
    // Years since 1980 stand at the top, then month, day, hour, minute and the seconds halved: 10
    // seconds are stored as 5, and an odd second would be lost. tm_mon counts from 0, hence 4
    // above and 5 here. The result is 816199941.
    const std::int32_t Packed = ((2004 - 1980) << 25) | (5 << 21) | (6 << 16) | (7 << 11) | (8 << 5) | 5;
    std::string Listing = ListFolderSorted("C:\\Game\\*.*", 0x3F, Sorter, true, true);
    SortedDirEntry Entry;
    ASSERT_TRUE(NextDirEntry(Listing, Entry));
    EXPECT_EQ("t.dsmap", Entry.Name);
    EXPECT_EQ(Packed, Entry.Time);
    EXPECT_EQ(5, Entry.Size);
    EXPECT_EQ(0x20, Entry.Attr);
    EXPECT_FALSE(NextDirEntry(Listing, Entry));
}
