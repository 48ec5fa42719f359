/*
 * Maps paths between Windows form and host form through a temporary Wine prefix and compares the
 * results with literal expectations. The fixture builds the prefix and one WinePrefix over it;
 * tests add files, folders or links, then ask for drives, host paths or Windows paths. A test that
 * changes the dosdevices links builds another WinePrefix after the change and asks that one.
 * Relative paths hang on the current folder of the whole process, so a test that moves it must put
 * it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/WineHost.h"
#include "support/ForbiddenNames.h"
#include "support/TempPrefix.h"

namespace fs = std::filesystem;
using platform::posix::WinePrefix;

namespace {

// Members are built in the order they are declared, and both Wine and C take Prefix.Path(), so
// Prefix has to stay first.
struct PathMapping : ::testing::Test {
    TempPrefix Prefix{"d"};
    WinePrefix Wine{Prefix.Path()};
    std::string C = Prefix.Path() + "/dosdevices/c:";

    // Runs with the current folder at Host, restoring ours afterwards.
    template <class F>
    void InFolder(const std::string& Host, F Body) {
        // A failed ASSERT inside Body returns from the lambda only, so the old folder is still
        // restored below.
        const fs::path Old = fs::current_path();
        fs::current_path(Host);
        Body();
        fs::current_path(Old);
    }
};

}  // namespace

TEST_F(PathMapping, DriveLettersFollowTheDosdevicesLinks) {
    // Drives are numbered from A as 0, so C is 2 and D is 3; 4 is E, which has no link here and so
    // no root.
    EXPECT_EQ(C, Wine.DriveRoot(2));
    EXPECT_EQ(Prefix.Path() + "/dosdevices/d:", Wine.DriveRoot(3));
    EXPECT_EQ(std::nullopt, Wine.DriveRoot(4));
    // Bit n stands for drive n: C, D and Z give 0x4 + 0x8 + 0x2000000 = 0x200000C.
    EXPECT_EQ((1u << 2) | (1u << 3) | (1u << 25), Wine.DriveMask());
}

TEST_F(PathMapping, ComponentsAreFoundWithoutRegardToLetterCase) {
    Prefix.MakeFile("C:\\Games\\Resources\\Logic.DSRES.off");
    // The host column has the spelling on disk, not the one asked for. "x\.." cancels out although
    // this test makes no x, surplus ".." stops at the drive's root, and a trailing separator is
    // dropped.
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\Games\\Resources\\Logic.DSRES.OFF", C + "/Games/Resources/Logic.DSRES.off"},
        {"c:\\GAMES\\resources\\logic.dsres.off", C + "/Games/Resources/Logic.DSRES.off"},
        {"C:/Games/Resources/", C + "/Games/Resources"},
        {"C:\\Games\\.\\x\\..\\Resources", C + "/Games/Resources"},
        {"C:\\..\\..\\Games", C + "/Games"},
        // A part that does not exist keeps the name given, for whatever creates it.
        {"C:\\games\\New Folder\\a.txt", C + "/Games/New Folder/a.txt"},
        {"C:\\", C},
        {"Z:\\usr\\bin", Prefix.Path() + "/dosdevices/z:/usr/bin"},
        {"\\\\?\\unix\\usr\\bin", "/usr/bin"},
        {"\\\\?\\C:\\Games", C + "/Games"},
    };
    for (const auto& [Windows, Host] : Cases) EXPECT_EQ(Host, Wine.ToHost(Windows)) << Windows;
}

TEST_F(PathMapping, AnExactNameWinsOverOneThatDiffersInCase) {
    // Two folders whose names differ only in case need a host file system that tells them apart.
    Prefix.MakeDir("C:\\abc");
    Prefix.MakeDir("C:\\ABC");
    EXPECT_EQ(C + "/abc", Wine.ToHost("C:\\abc"));
    EXPECT_EQ(C + "/ABC", Wine.ToHost("C:\\ABC"));
    // Neither folder matches "Abc" exactly, so either one is a right answer; the test must not
    // depend on which is met first.
    const auto Other = Wine.ToHost("C:\\Abc");
    ASSERT_TRUE(Other);
    EXPECT_TRUE(*Other == C + "/abc" || *Other == C + "/ABC");
}

TEST_F(PathMapping, NamesAreWindows1252OnTheToolsSideAndUtf8OnTheHost) {
    // One byte on the Windows side becomes two on the host: C9 turns into C3 89 and E9 into C3 A9.
    Prefix.MakeFile("C:\\\xC9t\xE9\\caf\xE9.txt");  // "Été\café.txt"
    EXPECT_EQ(C + "/\xC3\x89t\xC3\xA9/caf\xC3\xA9.txt", Wine.ToHost("C:\\\xC9t\xE9\\caf\xE9.txt"));
    // Folded through the whole code page, not only A to Z.
    EXPECT_EQ(C + "/\xC3\x89t\xC3\xA9/caf\xC3\xA9.txt", Wine.ToHost("C:\\\xE9T\xC9\\CAF\xC9.TXT"));
}

TEST_F(PathMapping, NamesWindowsForbidsAndUnknownDrivesHaveNoHostPath) {
    // The tab stands for the control characters, and the second colon shows that one is allowed
    // only after the drive letter. The last three fail on their root: no such link, a network
    // share, and a drive that is not a letter.
    for (const char* P : {"C:\\a?b", "C:\\a*", "C:\\a|b", "C:\\a<b", "C:\\a\"b", "C:\\a:b", "C:\\a\tb",
                          "Q:\\x", "\\\\server\\share\\x", "1:\\x"})
        EXPECT_EQ(std::nullopt, Wine.ToHost(P)) << P;
}

TEST_F(PathMapping, RelativePathsResolveAgainstTheCurrentFolder) {
    Prefix.MakeFile("C:\\Games\\DS\\Resources\\objects.dsres");
    // The lookups run inside the lambda because the answers depend on the current folder; "..\ds"
    // climbs out of DS and comes back in with the spelling on disk.
    InFolder(Prefix.HostPath("C:\\Games\\DS"), [&] {
        EXPECT_EQ(C + "/Games/DS/Resources/objects.dsres", Wine.ToHost("resources\\OBJECTS.dsres"));
        EXPECT_EQ(C + "/Games/DS", Wine.ToHost("..\\ds"));
        EXPECT_EQ(C + "/Games", Wine.ToHost("\\games"));                    // the root of the current drive
        EXPECT_EQ(C + "/Games/DS/Resources", Wine.ToHost("C:Resources"));   // drive-relative
        EXPECT_EQ(Prefix.Path() + "/dosdevices/d:/x", Wine.ToHost("D:x"));  // another drive: its root
        EXPECT_EQ("C:\\Games\\DS", Wine.ToWindows("."));
    });
}

TEST_F(PathMapping, HostPathsGetTheDriveWhoseRootHoldsThem) {
    Prefix.MakeDir("C:\\Games\\DS");
    // The root of Z: holds every host path, so a path inside drive C's folder fits two drives and
    // must get the deeper one. The three bytes E6 97 A5 are one character and give one "?".
    const std::pair<std::string, std::string> Cases[] = {
        {Prefix.DriveFolder('c') + "/Games/DS/a.qvlcfg", "C:\\Games\\DS\\a.qvlcfg"},
        {C + "/Games/DS", "C:\\Games\\DS"},  // through the link itself
        {Prefix.DriveFolder('c'), "C:\\"},
        {Prefix.DriveFolder('d') + "/x/../y", "D:\\y"},
        {"/usr/bin/../lib", "Z:\\usr\\lib"},
        {"/", "Z:\\"},
        {"/no/such/place/caf\xC3\xA9", "Z:\\no\\such\\place\\caf\xE9"},
        {"/tmp/\xE6\x97\xA5", "Z:\\tmp\\?"},
    };
    for (const auto& [Host, Windows] : Cases) EXPECT_EQ(Windows, Wine.ToWindows(Host)) << Host;
}

TEST_F(PathMapping, WithoutALinkForZTheWholeHostIsZ) {
    fs::remove(Prefix.Path() + "/dosdevices/z:");
    // Wine was built while the z: link still stood; Fresh sees the prefix without it.
    WinePrefix Fresh(Prefix.Path());
    EXPECT_EQ("/", Fresh.DriveRoot(25));
    EXPECT_EQ("Z:\\usr", Fresh.ToWindows("/usr"));

    // With no prefix at all only Z: is left, rooted at "/"; a prefix folder that does not exist
    // gives the same mask.
    WinePrefix None("");
    EXPECT_EQ(1u << 25, None.DriveMask());
    EXPECT_EQ("/tmp/x", None.ToHost("z:\\TMP\\x"));
    WinePrefix Missing(Prefix.Path() + "/no-such-prefix");
    EXPECT_EQ(1u << 25, Missing.DriveMask());
}

TEST_F(PathMapping, OutsideEveryDriveAPathTakesWinesUnixForm) {
    fs::remove(Prefix.Path() + "/dosdevices/z:");
    // Now z: leads to drive D's folder, so no drive reaches "/" and /usr/bin has no letter to go
    // by.
    fs::create_directory_symlink(Prefix.DriveFolder('d'), Prefix.Path() + "/dosdevices/z:");
    WinePrefix Fresh(Prefix.Path());
    EXPECT_EQ("\\\\?\\unix\\usr\\bin", Fresh.ToWindows("/usr/bin"));
    EXPECT_EQ("/usr/bin", Fresh.ToHost("\\\\?\\unix\\usr\\bin"));
    // Two letters for one folder: the first letter names it.
    EXPECT_EQ("D:\\x", Fresh.ToWindows(Prefix.DriveFolder('d') + "/x"));
}

TEST_F(PathMapping, UppercaseDriveEntriesCount) {
    // F is drive 5. The root keeps the entry's own spelling "F:", since "f:" would be another name
    // on the host.
    fs::create_directory_symlink(Prefix.DriveFolder('d'), Prefix.Path() + "/dosdevices/F:");
    WinePrefix Fresh(Prefix.Path());
    EXPECT_EQ(Prefix.Path() + "/dosdevices/F:", Fresh.DriveRoot(5));
    EXPECT_EQ(Prefix.Path() + "/dosdevices/F:/x", Fresh.ToHost("f:\\x"));
}

TEST_F(PathMapping, HostNamesThatAreNotWindows1252AreShownWithQuestionMarks) {
    // Starts as true so that the first call has to write false; the call with valid UTF-8 further
    // down has to turn it back. A lone E9 is not valid UTF-8.
    bool Openable = true;
    EXPECT_EQ("caf?", platform::posix::HostNameToWindows("caf\xE9", &Openable));
    EXPECT_FALSE(Openable);
    EXPECT_EQ("?.dsres", platform::posix::HostNameToWindows("\xE6\x97\xA5.dsres", &Openable));
    EXPECT_FALSE(Openable);
    EXPECT_EQ("caf\xE9", platform::posix::HostNameToWindows("caf\xC3\xA9", &Openable));
    EXPECT_TRUE(Openable);
}

// A character no Windows name may hold would, as a separator, a drive or a wildcard, turn the name
// into another path: it shows as "?" like a character the code page lacks.
TEST_F(PathMapping, HostNamesWithCharactersWindowsForbidsShowThemAsQuestionMarks) {
    for (const char C : CharactersWindowsForbidsInNames()) {
        const std::string Name = std::string("..") + C + ".." + C + "users" + C + "thesis.dsx";
        bool Openable = true;
        EXPECT_EQ("..?..?users?thesis.dsx", platform::posix::HostNameToWindows(Name, &Openable)) << Shown(C);
        EXPECT_FALSE(Openable) << Shown(C);
        // With a character outside the code page as well: one "?" for each.
        EXPECT_EQ("??x",
                  platform::posix::HostNameToWindows(std::string("\xE6\x97\xA5") + C + "x", &Openable));
        EXPECT_FALSE(Openable) << Shown(C);
        // A path holding such a name keeps it one name, below the folder it lies in.
        const std::string Folder = Prefix.HostPath("C:\\Games");
        // A "/" among the characters would break this expectation, since on the host it splits the
        // name in two.
        EXPECT_EQ("C:\\Games\\a?b\\c.qvlcfg", Wine.ToWindows(Folder + "/a" + C + "b/c.qvlcfg")) << Shown(C);
        EXPECT_EQ("C:\\Games\\a?b.qvlcfg", Wine.ToWindows(Folder + "/a" + C + "b.qvlcfg")) << Shown(C);
    }
    bool Openable = false;
    EXPECT_EQ("a\x7F b~.dsres", platform::posix::HostNameToWindows("a\x7F b~.dsres", &Openable));
    EXPECT_TRUE(Openable);
}

// The shortcut for plain paths must give what the full resolution gives, and leave every other path
// to it.
TEST_F(PathMapping, PlainPathsMapAsTheFullResolutionMapsThem) {
    // Dots inside or at the ends of a longer name, as in "a..b", ".c" and "d.", leave a path
    // plain; only parts that are "." or ".." do not.
    const std::string Plain[] = {
        "C:\\",         "c:\\",      "C:\\Games",       "C:\\Games\\", "C:\\Games\\Dungeon Siege\\Maps",
        "d:\\x.y\\z~1", "Z:\\tmp\\", "C:\\a..b\\.c\\d."};
    for (const std::string& Path : Plain) {
        bool AtRoot = false;
        const auto Host = Wine.PlainHostPath(Path, AtRoot);
        const auto Where = Wine.Resolve(Path);
        ASSERT_TRUE(Host && Where) << Path;
        EXPECT_EQ(Wine.ExactHostPath(*Where), Host) << Path;
        // AtRoot must agree with a resolution that has no parts: true for "C:\", false for
        // "C:\Games".
        EXPECT_EQ(Where->Parts.empty(), AtRoot) << Path;
    }
    // No result here means "not plain", not "no such path": "C:/Games" still has a host path
    // through ToHost.
    const std::string Other[] = {"C:",
                                 "C:Games",
                                 "\\Games",
                                 "C:/Games",
                                 "C:\\Games\\\\Maps",
                                 "C:\\Games\\.\\Maps",
                                 "C:\\Games\\..\\Maps",
                                 "C:\\a\\.",
                                 "C:\\Caf\xE9",
                                 "\\\\?\\unix\\tmp",
                                 "1:\\x",
                                 "C:\\a|b"};
    for (const std::string& Path : Other) {
        bool AtRoot = false;
        EXPECT_EQ(std::nullopt, Wine.PlainHostPath(Path, AtRoot)) << Path;
    }
    bool AtRoot = false;
    // Without a prefix C: has no root, so even a plain path on it gets nothing. Z: is rooted at
    // "/", and joining must not double that slash.
    EXPECT_EQ(std::nullopt, WinePrefix("").PlainHostPath("C:\\x", AtRoot));
    EXPECT_EQ("/tmp/x", WinePrefix("").PlainHostPath("Z:\\tmp\\x", AtRoot));
    EXPECT_EQ("/", WinePrefix("").PlainHostPath("Z:\\", AtRoot));
    EXPECT_TRUE(AtRoot);
}
