// Names matched without regard to letter case stay right while folders change: the host remembers
// what it read of folders, and every change must show at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/posix/PosixServices.h"
#include "support/TempPrefix.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

struct FolderNames : ::testing::Test {
    TempPrefix Prefix{"d"};
    std::shared_ptr<posix::WinePrefix> Wine = std::make_shared<posix::WinePrefix>(Prefix.Path());
    posix::PosixFileSystem Fs{Wine};
    std::string C = Prefix.Path() + "/dosdevices/c:";

    void Touch(const std::string& WindowsPath) { Prefix.MakeFile(WindowsPath); }
    // Past the moment within which a change could leave the folder's change time as it was.
    static void LetSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
    void List(const std::string& Folder) { Fs.FindFiles(Folder + "*.*", faAnyFile); }
    // A prefix that remembers nothing.
    posix::WinePrefix Fresh() const { return posix::WinePrefix(Prefix.Path()); }
    // The host path as a prefix that remembers nothing finds it.
    std::string FreshHostName(const std::string& WindowsPath) {
        const auto H = posix::WinePrefix(Prefix.Path()).ToHost(WindowsPath);
        return H ? *H : "";
    }
};

TEST_F(FolderNames, ChangesAfterAListingShowAtOnce) {
    Touch("C:\\Game\\Alpha.txt");
    Prefix.MakeDir("C:\\Game\\Sub");
    LetSettle();
    List("C:\\Game\\");
    EXPECT_TRUE(Fs.FileExists("C:\\Game\\ALPHA.TXT"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\game\\sub"));
    EXPECT_FALSE(Fs.FileExists("C:\\Game\\beta.txt"));

    // Added, renamed and removed behind the tool's back.
    Touch("C:\\Game\\Beta.TXT");
    EXPECT_TRUE(Fs.FileExists("C:\\Game\\beta.txt"));
    fs::rename(Prefix.HostPath("C:\\Game\\Alpha.txt"), Prefix.HostPath("C:\\Game\\Gamma.txt"));
    EXPECT_FALSE(Fs.FileExists("C:\\Game\\alpha.txt"));
    EXPECT_TRUE(Fs.FileExists("C:\\Game\\GAMMA.txt"));
    fs::remove(Prefix.HostPath("C:\\Game\\Sub"));
    EXPECT_FALSE(Fs.DirectoryExists("C:\\Game\\SUB"));
    EXPECT_FALSE(Fs.FileExists("C:\\Game\\Sub\\x"));

    // And by the tool itself.
    ASSERT_TRUE(Fs.RenameFile("C:\\Game\\gamma.txt", "C:\\Game\\Delta.txt"));
    EXPECT_FALSE(Fs.FileExists("C:\\Game\\GAMMA.TXT"));
    EXPECT_TRUE(Fs.FileExists("C:\\Game\\delta.TXT"));
}

// A folder just written may change again within the same tick of the change time; what was read of
// it then must not be trusted.
TEST_F(FolderNames, AFreshFolderIsReadAgain) {
    for (int I = 0; I < 20; ++I) {
        const std::string Folder = "C:\\Fresh" + std::to_string(I) + "\\";
        Prefix.MakeDir(Folder);
        List(Folder);
        EXPECT_FALSE(Fs.FileExists(Folder + "new.txt"));
        Touch(Folder + "New.TXT");
        EXPECT_TRUE(Fs.FileExists(Folder + "new.txt")) << Folder;
    }
}

TEST_F(FolderNames, AnotherFolderUnderTheSameNameIsReadAnew) {
    Touch("C:\\Swap\\One.txt");
    Touch("C:\\Other\\Two.txt");
    LetSettle();
    List("C:\\Swap\\");
    EXPECT_TRUE(Fs.FileExists("C:\\Swap\\ONE.TXT"));
    fs::rename(Prefix.HostPath("C:\\Swap"), Prefix.HostPath("C:\\Gone"));
    fs::rename(Prefix.HostPath("C:\\Other"), Prefix.HostPath("C:\\Swap"));
    EXPECT_FALSE(Fs.FileExists("C:\\Swap\\ONE.TXT"));
    EXPECT_TRUE(Fs.FileExists("C:\\Swap\\two.TXT"));

    // Through a link that comes to name another folder.
    Touch("D:\\A\\InA.txt");
    Touch("D:\\B\\InB.txt");
    fs::create_directory_symlink(Prefix.HostPath("D:\\A"), Prefix.HostPath("C:\\Link"));
    LetSettle();
    List("C:\\Link\\");
    EXPECT_TRUE(Fs.FileExists("C:\\Link\\ina.TXT"));
    fs::remove(Prefix.HostPath("C:\\Link"));
    fs::create_directory_symlink(Prefix.HostPath("D:\\B"), Prefix.HostPath("C:\\Link"));
    EXPECT_FALSE(Fs.FileExists("C:\\Link\\ina.TXT"));
    EXPECT_TRUE(Fs.FileExists("C:\\Link\\INB.txt"));
}

TEST_F(FolderNames, MappingOfRememberedFoldersMatchesAFreshLookup) {
    Touch("C:\\Games\\Dungeon Siege\\Resources\\Logic.DSRES.off");
    Prefix.MakeDir("C:\\Games\\abc");
    Prefix.MakeDir("C:\\Games\\ABC");
    LetSettle();
    for (const std::string Folder : {"C:\\", "C:\\Games\\", "C:\\Games\\Dungeon Siege\\"}) List(Folder);
    for (const std::string Path : {"C:\\games\\DUNGEON SIEGE\\resources\\logic.dsres.OFF", "C:\\Games\\abc",
                                   "C:\\Games\\ABC", "C:\\Games\\Abc", "C:\\GAMES\\New\\x.txt",
                                   "C:\\Games\\Dungeon Siege\\Maps", "C:\\", "C:\\games\\dungeon siege"})
        EXPECT_EQ(Wine->ToHost(Path), FreshHostName(Path)) << Path;
    EXPECT_EQ(Wine->ToHost("C:\\games\\dungeon siege"), C + "/Games/Dungeon Siege");
    EXPECT_EQ(Wine->ToHost("C:\\GAMES\\New\\x.txt"), C + "/Games/New/x.txt");
    // What cannot exist says so, down to the names below it.
    bool Missing = false;
    const auto Below = Wine->Resolve("C:\\Games\\Nothing\\Deeper\\x");
    ASSERT_TRUE(Below);
    EXPECT_EQ(Wine->ToHost(*Below, Missing), C + "/Games/Nothing/Deeper/x");
    EXPECT_TRUE(Missing);
    const auto There = Wine->Resolve("C:\\games\\ABC");
    ASSERT_TRUE(There);
    EXPECT_EQ(Wine->ToHost(*There, Missing), C + "/Games/ABC");
    EXPECT_FALSE(Missing);
}

// A folder of thousands of names, as a big player's Resources folder: remembered whole, it answers
// each name in any letter case as a fresh lookup does, the first of two that differ in case only
// included, and follows its changes at once.
TEST_F(FolderNames, ALargeFolderAnswersAsAFreshLookupAndFollowsItsChanges) {
    const std::string Big = Prefix.HostPath("C:\\Big");
    fs::create_directories(Big);
    for (int I = 0; I < 3000; ++I)
        std::ofstream(Big + "/Pack" + std::to_string(I) + (I % 3 ? ".dsres" : ".DSRES.OFF"));
    std::ofstream(Big + "/twin.dsres");
    std::ofstream(Big + "/TWIN.dsres");
    std::ofstream(Big + "/\xC3\x89lan.dsres");  // \xC9 in Windows-1252
    std::ofstream(Big + "/Odd\\Name.dsres");    // shown with a "?" that opens nothing
    fs::create_directory(Big + "/Folder.dsres");
    LetSettle();
    List("C:\\Big\\");
    const std::vector<std::string> Paths = {
        "C:\\Big\\Pack1.dsres",    "C:\\big\\pack1.DSRES",    "C:\\Big\\PACK3.dsres.off",
        "C:\\Big\\pack3.dsres",    "C:\\Big\\Pack2999.dsres", "C:\\Big\\Pack3000.dsres",
        "C:\\Big\\Twin.dsres",     "C:\\Big\\TWIN.DSRES",     "C:\\Big\\\xE9LAN.DSRES",
        "C:\\Big\\Odd?Name.dsres", "C:\\Big\\folder.DSRES",   "C:\\Big\\FOLDER.dsres\\x"};
    for (const std::string& Path : Paths) EXPECT_EQ(Wine->ToHost(Path), Fresh().ToHost(Path)) << Path;
    EXPECT_TRUE(Fs.FileExists("C:\\Big\\pack1.DSRES"));
    EXPECT_TRUE(Fs.FileExists("C:\\Big\\Pack3.dsres.off"));
    EXPECT_FALSE(Fs.FileExists("C:\\Big\\Pack3.dsres"));
    EXPECT_FALSE(Fs.FileExists("C:\\Big\\Odd?Name.dsres"));
    EXPECT_FALSE(Fs.FileExists("C:\\Big\\folder.dsres"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\Big\\FOLDER.DSRES"));
    EXPECT_TRUE(Fs.FileExists("C:\\Big\\\xE9lan.dsres"));

    // Switched by the tool, added and removed behind its back.
    ASSERT_TRUE(Fs.RenameFile("C:\\Big\\pack3.dsres.off", "C:\\Big\\Pack3.dsres"));
    EXPECT_TRUE(Fs.FileExists("C:\\Big\\PACK3.DSRES"));
    EXPECT_FALSE(Fs.FileExists("C:\\Big\\pack3.dsres.off"));
    std::ofstream(Big + "/New.DSMAP");
    EXPECT_TRUE(Fs.FileExists("C:\\Big\\new.dsmap"));
    fs::remove(Big + "/Pack2.dsres");
    EXPECT_FALSE(Fs.FileExists("C:\\Big\\pack2.dsres"));
    LetSettle();
    List("C:\\Big\\");
    for (const std::string& Path : Paths) EXPECT_EQ(Wine->ToHost(Path), Fresh().ToHost(Path)) << Path;
    fs::remove(Big + "/Pack4.dsres");
    EXPECT_FALSE(Fs.FileExists("C:\\Big\\PACK4.DSRES"));
    EXPECT_EQ(Wine->ToHost("C:\\Big\\PACK5.DSRES"), C + "/Big/Pack5.dsres");
}

}  // namespace
