// The shortcut record and its reading and writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/ShellLink.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_ShortCut.h"

namespace fs = std::filesystem;

namespace {

// Gives each field a value other than its cleared one, so a field that clearing or reading forgets
// shows up. ShowCmd is 7 because 1 is what a cleared record holds.
TOvraShortCut Filled() {
    TOvraShortCut S;
    S.Path = "p";
    S.ShortPath = "sp";
    S.Arguments = "a";
    S.WorkingDirectory = "w";
    S.HotKey = 0x0241;
    S.ShowCmd = 7;
    S.Description = "d";
    S.IconLocation = {"i", 4};
    S.LinkFile = "l";
    return S;
}

// Cleared means empty texts and zeros except for ShowCmd, which is 1, the normal window; 0 would
// mean a hidden one. Context names the failing case when this runs in a loop.
void ExpectCleared(const TOvraShortCut& S, const std::string& Context = "") {
    for (const std::string* Text : {&S.Path, &S.ShortPath, &S.Arguments, &S.WorkingDirectory, &S.Description,
                                    &S.IconLocation.Path, &S.LinkFile})
        EXPECT_EQ(*Text, "") << Context;
    EXPECT_EQ(S.HotKey, 0) << Context;
    EXPECT_EQ(S.ShowCmd, 1) << Context;
    EXPECT_EQ(S.IconLocation.Index, 0) << Context;
}

class ShortCut : public ::testing::Test {
protected:
    TempPrefix Prefix;
};

TEST_F(ShortCut, ClearingLeavesANormalWindowNotZero) {
    TOvraShortCut S = Filled();
    ClearShortCut(S);
    ExpectCleared(S);
}

TEST_F(ShortCut, AMissingFileReadsAsTrueWithACleanRecord) {
    Prefix.MakeDir("C:\\Links\\Folder.lnk");
    // A folder is not a file, so it counts as missing.
    for (const char* Name : {"C:\\Links\\none.lnk", "C:\\Nowhere\\none.lnk", "C:\\Links\\Folder.lnk", ""}) {
        TOvraShortCut S = Filled();
        // True does not prove that a link exists. The empty LinkFile tells this apart from a
        // successful read, which stores the name there.
        EXPECT_TRUE(ReadShortCut(Name, S)) << Name;
        ExpectCleared(S, Name);
    }
}

TEST_F(ShortCut, AFileThatIsNotAShortcutReadsAsFalseAndForgetsItsName) {
    Prefix.MakeDir("C:\\Links");
    // A valid link is made first, so the broken variants differ from it only in the damage named.
    CreateShortCut("C:\\Links\\whole.lnk", "d", "\"C:\\x.exe\"", "a", "C:\\", "C:\\x.exe", 0);
    const std::string Whole = platform::FileSystem().ReadFile("C:\\Links\\whole.lnk");
    // 0x4C is the size of the fixed shell link header, so that case ends where the header does.
    // The class id takes bytes 4 to 19; overwriting it with 16 other bytes keeps the length and
    // every later offset.
    const std::pair<const char*, std::string> Files[] = {
        {"empty", ""},
        {"text", "[InternetShortcut]\r\nURL=http://example.com/\r\n"},
        {"header only", Whole.substr(0, 0x4C)},
        {"one byte short", Whole.substr(0, Whole.size() - 1)},
        {"wrong class id", Whole.substr(0, 4) + std::string(16, '\x01') + Whole.substr(20)},
    };
    for (const auto& [What, Data] : Files) {
        Prefix.MakeFile("C:\\Links\\bad.lnk", Data);
        // Filled anew each round, so data left from before the call would be noticed, LinkFile
        // included.
        TOvraShortCut S = Filled();
        EXPECT_FALSE(ReadShortCut("C:\\Links\\bad.lnk", S)) << What;
        ExpectCleared(S, What);
    }
}

TEST_F(ShortCut, WhatIsCreatedReadsBack) {
    Prefix.MakeDir("C:\\Users\\Public\\Desktop\\Games");
    // \xE9 is an accented e in one byte. It appears in the file name, description and arguments,
    // and has to survive the way to disk and back in all three.
    const std::string Link = "C:\\Users\\Public\\Desktop\\Games\\Dungeon Siege - Caf\xE9.lnk";
    CreateShortCut(Link, "Dungeon Siege - Caf\xE9", "\"C:\\Quorvel\\Quorvel.exe\"",
                   "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Caf\xE9\"", "C:\\Quorvel",
                   "C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe", 0);
    // Starts from a filled record, so a field that reading does not set keeps a wrong value and
    // fails below.
    TOvraShortCut S = Filled();
    ASSERT_TRUE(ReadShortCut(Link, S));
    EXPECT_EQ(S.LinkFile, Link);
    EXPECT_EQ(S.Description, "Dungeon Siege - Caf\xE9");
    EXPECT_EQ(S.Path, "C:\\Quorvel\\Quorvel.exe");  // the shell link keeps the target without quotes
    EXPECT_EQ(S.ShortPath, S.Path);
    EXPECT_EQ(S.Arguments, "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Caf\xE9\"");
    EXPECT_EQ(S.WorkingDirectory, "C:\\Quorvel");
    EXPECT_EQ(S.IconLocation.Path, "C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe");
    EXPECT_EQ(S.IconLocation.Index, 0);
    EXPECT_EQ(S.HotKey, 0);
    EXPECT_EQ(S.ShowCmd, 1);
    EXPECT_TRUE(fs::is_regular_file(Prefix.HostPath(Link)));
}

TEST_F(ShortCut, ASecondWriteReplacesTheFirst) {
    Prefix.MakeDir("C:\\Links");
    CreateShortCut("C:\\Links\\a.lnk", "first", "\"C:\\one.exe\"", "1", "C:\\One", "C:\\one.ico", 1);
    // Every argument but the file name differs from the first call, so any value kept from the old
    // link would be seen.
    CreateShortCut("C:\\Links\\a.lnk", "second", "\"C:\\two.exe\"", "2", "C:\\Two", "C:\\two.ico", 2);
    TOvraShortCut S;
    ASSERT_TRUE(ReadShortCut("C:\\Links\\a.lnk", S));
    EXPECT_EQ(S.Description, "second");
    EXPECT_EQ(S.Path, "C:\\two.exe");
    EXPECT_EQ(S.Arguments, "2");
    EXPECT_EQ(S.WorkingDirectory, "C:\\Two");
    EXPECT_EQ(S.IconLocation.Path, "C:\\two.ico");
    EXPECT_EQ(S.IconLocation.Index, 2);
    // Exactly one entry in the folder means that the second write left no extra file beside the
    // link.
    EXPECT_EQ(std::distance(fs::directory_iterator(Prefix.HostPath("C:\\Links")), fs::directory_iterator()),
              1);
}

TEST_F(ShortCut, AMissingFolderGetsNothingAndNothingIsReported) {
    // CreateShortCut returns normally when the link cannot be written, so callers learn nothing of
    // the failure; it does not create the folder either.
    EXPECT_NO_THROW(CreateShortCut("C:\\Missing\\a.lnk", "d", "\"C:\\x.exe\"", "", "", "", 0));
    EXPECT_FALSE(fs::exists(Prefix.HostPath("C:\\Missing")));
}

// A shell-link object that fails by throwing, or hands out texts longer than its buffers.
class FakeLinks : public platform::IShellLinks {
public:
    bool Throw = false;
    // Handed out by Load as it stands, whatever the file on disk contains.
    platform::ShellLinkFields Given;
    int Saves = 0;
    bool Save(const std::string&, const platform::ShellLinkFields&) override {
        // Counted before the throw, so a failed attempt is counted as well.
        ++Saves;
        if (Throw) throw std::runtime_error("shell link");
        return true;
    }
    bool Load(const std::string&, platform::ShellLinkFields& Fields) override {
        if (Throw) throw std::runtime_error("shell link");
        Fields = Given;
        return true;
    }
};

TEST_F(ShortCut, FailuresOfTheShellLinkStayInside) {
    // The file has to exist, since ReadShortCut answers true for a missing one without a failure
    // to report. Its content does not matter because the fake does not look at it.
    Prefix.MakeFile("C:\\Links\\a.lnk", "anything");
    auto Fake = std::make_shared<FakeLinks>();
    Fake->Throw = true;
    platform::Services S = platform::Current();
    S.ShellLinks = Fake;
    platform::SetServices(S);
    TOvraShortCut R = Filled();
    EXPECT_FALSE(ReadShortCut("C:\\Links\\a.lnk", R));
    ExpectCleared(R);
    EXPECT_NO_THROW(CreateShortCut("C:\\Links\\b.lnk", "d", "t", "a", "w", "i", 0));
    // One save shows that the call did reach the shell link and that the exception was caught on
    // the way back.
    EXPECT_EQ(Fake->Saves, 1);
}

TEST_F(ShortCut, TextsComeThroughBuffersOf260Characters) {
    Prefix.MakeFile("C:\\Links\\a.lnk", "anything");
    auto Fake = std::make_shared<FakeLinks>();
    // 300 characters are cut to 260. Only Path is given, yet ShortPath comes back with the same
    // 260 characters.
    Fake->Given.Path = std::string(300, 'p');
    // The length 12 keeps the zero byte and "after" in the string; reading stops at the zero byte,
    // as with a C string, and yields "before".
    Fake->Given.Arguments = std::string("before\0after", 12);
    // These two mark the limit: 260 characters come through whole, 261 lose the last one.
    Fake->Given.Description = std::string(260, 'd');
    Fake->Given.IconPath = std::string(261, 'i');
    platform::Services S = platform::Current();
    S.ShellLinks = Fake;
    platform::SetServices(S);
    TOvraShortCut R;
    ASSERT_TRUE(ReadShortCut("C:\\Links\\a.lnk", R));
    EXPECT_EQ(R.Path, std::string(260, 'p'));
    EXPECT_EQ(R.ShortPath, std::string(260, 'p'));
    EXPECT_EQ(R.Arguments, "before");
    EXPECT_EQ(R.Description, std::string(260, 'd'));
    EXPECT_EQ(R.IconLocation.Path, std::string(260, 'i'));
}

}  // namespace
