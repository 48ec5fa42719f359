/*
 * Runs the platform's file system calls on a temporary wine prefix and checks them against what
 * the host itself shows. A typical test prepares files through the prefix or with plain host
 * calls, uses a Windows path that is often spelled in another letter case, and then looks at the
 * host folder directly, so that a mistake in the path mapping cannot hide itself. Names passed to
 * the interface are in Windows-1252, while names on the host are raw bytes, normally UTF-8. The
 * first tests cover lookup and searching, the later ones renaming, deleting and above all writing,
 * where a failed or killed write must leave the old file whole. Tests that change permissions or
 * process limits for a call put them back before their final checks.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/posix/WineHost.h"
#include "support/ForbiddenNames.h"
#include "support/TempPrefix.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// The names found, in byte order: the search gives them in the host's order, which no caller relies on.
std::vector<std::string> Names(const std::vector<TSearchRec>& Found) {
    std::vector<std::string> N;
    for (const auto& R : Found) N.push_back(R.Name);
    std::sort(N.begin(), N.end());
    return N;
}

// Matches the stored spelling exactly. The pointer leads into the given vector and is valid no
// longer than that vector; null means that the name was not found.
const TSearchRec* Find(const std::vector<TSearchRec>& Found, const std::string& Name) {
    for (const auto& R : Found)
        if (R.Name == Name) return &R;
    return nullptr;
}

// Reads through the host and not through the interface under test. A missing file gives an empty
// string.
std::string HostText(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

// Lists hidden names too, but not "." and "..", which the iterator leaves out. Sorting makes whole
// folders comparable with one expected list.
std::vector<std::string> HostEntries(const std::string& Folder) {
    std::vector<std::string> N;
    for (const auto& E : fs::directory_iterator(Folder)) N.push_back(E.path().filename().string());
    std::sort(N.begin(), N.end());
    return N;
}

// Every test gets a new object and so a prefix of its own. Prefix is declared before Fs, so it is
// set up by the time the file system is asked for. The call is qualified because the fixture has
// the same name as the function.
struct FileSystem : ::testing::Test {
    TempPrefix Prefix;
    IFileSystem& Fs = platform::FileSystem();
};

}  // namespace

TEST_F(FileSystem, ExistenceTestsTellFilesFromFolders) {
    Prefix.MakeFile("C:\\DS\\Resources\\Logic.DSRES.off");
    fs::create_directory_symlink(Prefix.HostPath("C:\\DS\\Resources"), Prefix.HostPath("C:\\DS\\Linked"));
    EXPECT_TRUE(Fs.FileExists("C:\\DS\\Resources\\Logic.DSRES.OFF"));
    EXPECT_FALSE(Fs.FileExists("C:\\DS\\Resources"));
    // A backslash at the end asks for a folder, so the name of a file no longer counts as one,
    // while the folder tests below accept even two of them.
    EXPECT_FALSE(Fs.FileExists("C:\\DS\\Resources\\Logic.DSRES.off\\"));
    EXPECT_FALSE(Fs.FileExists("C:\\DS\\Resources\\Logic.DSRES"));
    EXPECT_TRUE(Fs.DirectoryExists("c:\\ds\\resources"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\DS\\Resources\\\\"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\DS\\linked"));
    EXPECT_TRUE(Fs.FileExists("C:\\DS\\Linked\\logic.dsres.off"));
    EXPECT_FALSE(Fs.DirectoryExists("C:\\DS\\Resources\\Logic.DSRES.off"));
    // The prefix has no drive Q:.
    EXPECT_FALSE(Fs.DirectoryExists("Q:\\"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\"));
}

TEST_F(FileSystem, SearchRecordsCarryWinesAttributesSizeAndLocalDosTime) {
    Prefix.MakeFile("C:\\D\\three.txt", "abc");
    Prefix.MakeFile("C:\\D\\.hidden", "x");
    Prefix.MakeDir("C:\\D\\Sub");
    fs::create_directory_symlink(Prefix.HostPath("C:\\D\\Sub"), Prefix.HostPath("C:\\D\\LinkToSub"));
    // Without write permission on the host, the file has to show up as read-only.
    chmod(Prefix.HostPath("C:\\D\\three.txt").c_str(), 0444);

    tm Local{};
    Local.tm_year = 2004 - 1900, Local.tm_mon = 4, Local.tm_mday = 6;
    // Months count from 0, so 4 is May. The -1 lets mktime work out whether daylight saving time
    // applies, which keeps the expected local time right in any time zone.
    Local.tm_hour = 7, Local.tm_min = 8, Local.tm_sec = 11, Local.tm_isdst = -1;
    const timespec Times[2] = {{mktime(&Local), 0}, {mktime(&Local), 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, Prefix.HostPath("C:\\D\\three.txt").c_str(), Times, 0));

    const auto Found = Fs.FindFiles("C:\\D\\*.*", faAnyFile);
    // Byte order puts the dot first, then capitals, then small letters, hence "Sub" before
    // "three.txt".
    EXPECT_EQ((std::vector<std::string>{".", "..", ".hidden", "LinkToSub", "Sub", "three.txt"}),
              Names(Found));
    const TSearchRec* Three = Find(Found, "three.txt");
    ASSERT_TRUE(Three);
    EXPECT_EQ(3, Three->Size);
    EXPECT_EQ(int(faReadOnly | faArchive), Three->Attr);
    // The packed DOS form: the date is (24 << 9) | (5 << 5) | 6 = 12454, the time (7 << 11) | (8
    // << 5) | 5 = 14597. Seconds are kept in steps of two, so 11 is stored as 5 and stands for 10.
    const std::int32_t Date = ((2004 - 1980) << 9) | (5 << 5) | 6, Time = (7 << 11) | (8 << 5) | (11 / 2);
    EXPECT_EQ((Date << 16) | Time, Three->Time);
    // A leading dot in the host's name is what makes a file hidden.
    EXPECT_EQ(int(faHidden | faArchive), Find(Found, ".hidden")->Attr);
    EXPECT_EQ(int(faDirectory), Find(Found, "Sub")->Attr);
    EXPECT_EQ(0, Find(Found, "Sub")->Size);
    EXPECT_EQ(int(faDirectory), Find(Found, "LinkToSub")->Attr);
    EXPECT_EQ(int(faDirectory), Find(Found, ".")->Attr);
    EXPECT_EQ(int(faDirectory), Find(Found, "..")->Attr);
}

// The lighter search finds what the full one finds, in the same order and with the same folder
// bits, though it asks most entries nothing: links to folders count as folders, broken links as
// files, names the code page cannot hold are shown alike.
TEST_F(FileSystem, NameSearchAgreesWithTheFullSearch) {
    Prefix.MakeFile("C:\\D\\a.dsres");
    Prefix.MakeFile("C:\\D\\.hidden.dsmap");
    Prefix.MakeFile("C:\\D\\ro.txt");
    chmod(Prefix.HostPath("C:\\D\\ro.txt").c_str(), 0444);
    Prefix.MakeDir("C:\\D\\Sub.dsres");
    Prefix.MakeDir("C:\\D\\.git");
    const std::string D = Prefix.HostPath("C:\\D");
    fs::create_directory_symlink(D + "/Sub.dsres", D + "/LinkToSub");
    fs::create_symlink(D + "/a.dsres", D + "/LinkToFile.dsres");
    fs::create_symlink(D + "/gone", D + "/Broken");
    std::ofstream(D + "/\xE6\x97\xA5.dsres").put('x');  // not in Windows-1252

    // The masks cover everything, an extension in another letter case, a first letter, and a
    // single character. No name made here is one character long, so for the last one both lists
    // must be empty.
    for (const std::string Mask : {"C:\\D\\*.*", "c:\\d\\*.DSRES", "C:\\D\\L*", "C:\\D\\?"}) {
        std::vector<FolderEntry> Expected;
        // The full search also reports the two dot entries, which the lighter one does not, so
        // they are dropped before comparing.
        for (const TSearchRec& R : Fs.FindFiles(Mask, faAnyFile))
            if (R.Name != "." && R.Name != "..") Expected.push_back({R.Name, (R.Attr & faDirectory) != 0});
        const std::vector<FolderEntry> Got = Fs.FindNames(Mask);
        // Has to stop the test on a difference, as the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(Expected.size(), Got.size()) << Mask;
        for (std::size_t I = 0; I < Got.size(); ++I) {
            EXPECT_EQ(Expected[I].Name, Got[I].Name) << Mask;
            EXPECT_EQ(Expected[I].Folder, Got[I].Folder) << Mask << " " << Got[I].Name;
        }
    }
    // Gives 1 for a folder, 0 for a file and -1 for a name not listed, so a missing entry cannot
    // pass as a file.
    const auto Folder = [&](const std::string& Name) {
        for (const FolderEntry& E : Fs.FindNames("C:\\D\\*.*"))
            if (E.Name == Name) return int(E.Folder);
        return -1;
    };
    EXPECT_EQ(1, Folder("LinkToSub"));
    EXPECT_EQ(1, Folder(".git"));
    EXPECT_EQ(0, Folder("LinkToFile.dsres"));
    EXPECT_EQ(0, Folder("Broken"));
    EXPECT_EQ(0, Folder("?.dsres"));
    EXPECT_TRUE(Fs.FindNames("C:\\Missing\\*.*").empty());
    EXPECT_TRUE(Fs.FindNames("C:\\D\\a.dsres\\*.*").empty());
}

// The identity follows the folder a path names now: through a link or another spelling it is the
// same, and a rename made by the tool moves it.
TEST_F(FileSystem, FolderIdentityIsThatOfTheFolderThePathNamesNow) {
    Prefix.MakeDir("C:\\Home\\Mods\\A");
    Prefix.MakeDir("C:\\Home\\Mods\\B");
    fs::create_directory_symlink(Prefix.HostPath("C:\\Home\\Mods\\A"), Prefix.HostPath("C:\\Home\\Link"));
    struct stat A, B;
    ASSERT_EQ(0, stat(Prefix.HostPath("C:\\Home\\Mods\\A").c_str(), &A));
    ASSERT_EQ(0, stat(Prefix.HostPath("C:\\Home\\Mods\\B").c_str(), &B));
    // The identity is the device number and the inode number with a colon between them. Both stay
    // with a folder when it is renamed.
    const std::string IdA = std::to_string(A.st_dev) + ":" + std::to_string(A.st_ino);
    const std::string IdB = std::to_string(B.st_dev) + ":" + std::to_string(B.st_ino);

    for (const std::string Folder : {"C:\\Home\\Mods\\A", "C:\\Home\\Link", "c:\\home\\mods\\a\\"})
        EXPECT_EQ(IdA, Fs.FolderIdentity(Folder)) << Folder;
    EXPECT_EQ(IdB, Fs.FolderIdentity("C:\\Home\\Mods\\B"));
    // After these two renames the path of A names the folder that was B. The same path was already
    // asked above, so an answer remembered from then would show up here as IdA.
    ASSERT_TRUE(Fs.RenameFile("C:\\Home\\Mods\\A", "C:\\Home\\Mods\\Old"));
    ASSERT_TRUE(Fs.RenameFile("C:\\Home\\Mods\\B", "C:\\Home\\Mods\\A"));
    EXPECT_EQ(IdB, Fs.FolderIdentity("C:\\Home\\Mods\\A"));
    ASSERT_TRUE(Fs.RenameFile("C:\\Home\\Mods\\A", "C:\\Home\\Mods\\B"));
    // Nothing has this name any more, and the answer for that is an empty string.
    EXPECT_EQ("", Fs.FolderIdentity("C:\\Home\\Mods\\A"));
}

// The host's views of its running system, reached through Z: or a link, are told apart from the
// folders that hold files, their neighbours and sub-folders included.
TEST_F(FileSystem, HostSystemFoldersAreProcSysAndDevWhateverThePath) {
    Prefix.MakeDir("C:\\Home\\Mods");
    fs::create_directory_symlink("/proc", Prefix.HostPath("C:\\Home\\Proc"));
    fs::create_directory_symlink("/dev", Prefix.HostPath("C:\\Home\\dev"));
    // Only the three folders themselves count: "/proc/self" and "/dev/shm" lie below them and do
    // not, nor does a file such as "/proc/version" or a path that does not exist.
    const struct {
        const char* Folder;
        bool System;
    } Cases[] = {
        {"Z:\\proc\\", true},      {"Z:\\proc", true},       {"Z:\\sys\\", true},
        {"Z:\\dev\\", true},       {"z:\\DEV\\", true},      {"C:\\Home\\Proc\\", true},
        {"C:\\Home\\dev", true},   {"Z:\\", false},          {"Z:\\proc\\self\\", false},
        {"Z:\\dev\\shm\\", false}, {"Z:\\tmp\\", false},     {"C:\\Home\\Mods\\", false},
        {"C:\\", false},           {"C:\\Missing\\", false}, {"Z:\\proc\\version", false},
    };
    for (const auto& C : Cases) EXPECT_EQ(Fs.IsHostSystemFolder(C.Folder), C.System) << C.Folder;
}

// "." shows the listed folder itself; ".." is a folder entry too; a mask that excludes them leaves them out.
TEST_F(FileSystem, DotEntriesAreFoldersOfTheListedFolder) {
    Prefix.MakeFile("C:\\Ro\\Inner\\x.txt");
    // Taking away the write permission gives the listed folder an attribute by which its "." entry
    // can be recognised.
    chmod(Prefix.HostPath("C:\\Ro\\Inner").c_str(), 0555);
    const auto Found = Fs.FindFiles("C:\\Ro\\Inner\\*", faAnyFile);
    // Put back before the assertions, one of which can leave the test, so that the folder is not
    // left read-only for the clean-up.
    chmod(Prefix.HostPath("C:\\Ro\\Inner").c_str(), 0755);
    ASSERT_TRUE(Find(Found, ".") && Find(Found, ".."));
    EXPECT_EQ(int(faDirectory | faReadOnly), Find(Found, ".")->Attr);
    EXPECT_EQ(0, Find(Found, ".")->Size);
    EXPECT_TRUE(Find(Found, "..")->Attr & faDirectory);
    EXPECT_EQ(0, Find(Found, "..")->Size);
    EXPECT_EQ(std::vector<std::string>{"x.txt"}, Names(Fs.FindFiles("C:\\Ro\\Inner\\*.txt", faAnyFile)));
}

TEST_F(FileSystem, SizeKeepsTheLow32Bits) {
    Prefix.MakeDir("C:\\Big");
    const int Fd = open(Prefix.HostPath("C:\\Big\\huge.dsres").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(Fd, 0);
    // The length is 4294967301 bytes, of which the low 32 bits are 5. No data is written, so the
    // file takes up hardly any space. The cast comes before the shift because 1 << 32 does not fit
    // an int.
    const bool Sized = ftruncate(Fd, (off_t(1) << 32) + 5) == 0;
    close(Fd);
    if (!Sized) GTEST_SKIP() << "no sparse files of 4 GiB here";
    // The searched vector is a temporary that lives until the end of the statement, so the pointer
    // from Find is still valid where it is used.
    EXPECT_EQ(5, Find(Fs.FindFiles("C:\\Big\\*", faAnyFile), "huge.dsres")->Size);
}

TEST_F(FileSystem, TheDriveRootHasNoDotEntries) {
    Prefix.MakeFile("C:\\a.txt");
    // The exact list also relies on the prefix starting with an empty C: drive.
    EXPECT_EQ(std::vector<std::string>{"a.txt"}, Names(Fs.FindFiles("C:\\*", faAnyFile)));
}

TEST_F(FileSystem, MasksMatchAsWindowsMatchesThem) {
    using platform::posix::MatchesMask;
    struct Case {
        const char* Mask;
        const char* Name;
        bool Match;
    };
    const Case Cases[] = {
        {"*.*", "abc", true},
        {"*.*", "a.b", true},
        {"*", ".hidden", true},
        {"*.dsres", "Logic.DSRES", true},
        {"*.dsres", "logic.dsres.off", false},
        {"*.qvlcfg", "a.qvlcfg.bak", false},
        {"*.qvlcfg", "a.b.qvlcfg", true},
        {"*.", "abc", true},
        {"*.", "a.b", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"abc?", "abc", true},
        {"???.txt", "ab.txt", true},
        {"???.txt", "abcd.txt", false},
        {"x.*", "x", true},
        {"x.*", "x.y", true},
        {"x.*", "xy", false},
        {"ABC", "abc", true},
        {"\xC9T\xC9", "\xE9t\xE9", true},
        {"*.ds*", "a.dsmap", true},
        {"*s", "dsres", true},
        {"*.lnk", "a.lnk", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
    };
    for (const Case& C : Cases) EXPECT_EQ(C.Match, MatchesMask(C.Mask, C.Name)) << C.Mask << " / " << C.Name;
}

TEST_F(FileSystem, SpecialEntriesAreFoundOnlyWhenTheMaskAsksForThem) {
    Prefix.MakeFile("C:\\D\\plain.txt");
    Prefix.MakeFile("C:\\D\\.secret");
    Prefix.MakeFile("C:\\D\\ro.txt");
    chmod(Prefix.HostPath("C:\\D\\ro.txt").c_str(), 0444);
    Prefix.MakeDir("C:\\D\\Folder");
    Prefix.MakeDir("C:\\D\\.git");
    struct Case {
        std::uint32_t Mask;
        std::vector<std::string> Names;
    };
    // Ordinary, read-only and archive files are found with any mask; hidden entries and folders
    // need their own bit. ".git" is both, so neither faHidden nor faDirectory alone brings it up.
    const Case Cases[] = {
        {0, {"plain.txt", "ro.txt"}},
        {faReadOnly | faArchive, {"plain.txt", "ro.txt"}},
        {faHidden, {".secret", "plain.txt", "ro.txt"}},
        {faDirectory, {".", "..", "Folder", "plain.txt", "ro.txt"}},
        {0x17, {".", "..", ".git", ".secret", "Folder", "plain.txt", "ro.txt"}},
        {faAnyFile, {".", "..", ".git", ".secret", "Folder", "plain.txt", "ro.txt"}},
    };
    for (const Case& C : Cases) EXPECT_EQ(C.Names, Names(Fs.FindFiles("C:\\D\\*.*", C.Mask))) << C.Mask;
    // A mask without wildcards finds the file in any letter case, and the result carries the
    // spelling stored on the host.
    EXPECT_EQ(std::vector<std::string>{"plain.txt"}, Names(Fs.FindFiles("c:\\d\\PLAIN.TXT", faAnyFile)));
}

TEST_F(FileSystem, BadMasksAndMissingFoldersFindNothing) {
    Prefix.MakeFile("C:\\D\\a.txt");
    // In order: nothing after the last backslash, a wildcard in the folder part, two characters
    // not allowed in a mask, a missing folder, a missing drive, and a file used as a folder.
    for (const char* Mask : {"C:\\D\\", "C:\\D*\\a.txt", "C:\\D\\a|b", "C:\\D\\a<", "C:\\Nowhere\\*.*",
                             "Q:\\*.*", "C:\\D\\a.txt\\*"})
        EXPECT_TRUE(Fs.FindFiles(Mask, faAnyFile).empty()) << Mask;
}

TEST_F(FileSystem, HostNamesOutsideTheCodePageShowAsQuestionMarksAndCannotBeOpened) {
    Prefix.MakeDir("C:\\Odd");
    const std::string Folder = Prefix.HostPath("C:\\Odd");
    std::ofstream(Folder + "/caf\xE9.dsres") << "latin1";              // not UTF-8 at all
    std::ofstream(Folder + "/\xE6\x97\xA5\xE6\x9C\xAC.dsres") << "x";  // CJK
    std::ofstream(Folder + "/ok\xC3\xA9.dsres") << "fine";             // representable
    EXPECT_EQ((std::vector<std::string>{"??.dsres", "caf?.dsres", "ok\xE9.dsres"}),
              Names(Fs.FindFiles("C:\\Odd\\*.dsres", faAnyFile)));
    EXPECT_FALSE(Fs.FileExists("C:\\Odd\\caf?.dsres"));
    // The byte on the host happens to equal the Windows-1252 code of the letter, but host names
    // are read as UTF-8, so this path must not reach the file either.
    EXPECT_FALSE(Fs.FileExists("C:\\Odd\\caf\xE9.dsres"));
    EXPECT_FALSE(Fs.FileExists("C:\\Odd\\CAF\xC9.DSRES"));
    EXPECT_TRUE(Fs.FileExists("C:\\Odd\\OK\xC9.dsres"));
    EXPECT_EQ("fine", Fs.ReadFile("C:\\Odd\\ok\xE9.DSRES"));
}

// A host name holding a character no Windows name may hold is listed with "?" there and is never a
// path: not a way out of its folder ("..\..\victim"), not a wildcard matching its neighbour, not a
// name found without regard to case, not a folder to list.
TEST_F(FileSystem, HostNamesWithCharactersWindowsForbidsCanNeverBeOpened) {
    Prefix.MakeFile("C:\\victim.txt", "outside");
    // Numbers a separate folder tree for each character, so that leftovers of one round cannot
    // affect the next.
    int Case = 0;
    for (const char C : CharactersWindowsForbidsInNames()) {
        const std::string Dir = "C:\\T" + std::to_string(++Case) + "\\Sub";
        // This file and the folder below are the neighbours that "a?b.dsres" and "a?b" would match
        // if a question mark in a path were taken as a wildcard.
        Prefix.MakeFile(Dir + "\\axb.dsres", "neighbour");
        Prefix.MakeFile(Dir + "\\AXB\\inner.dsres");
        const std::string Host = Prefix.HostPath(Dir);
        // With a backslash for C this is "..\..\victim.txt". On the host it is one plain file
        // name, but read as a Windows path from C:\T1\Sub it would lead up to C:\victim.txt.
        const std::string Odd = std::string("..") + C + ".." + C + "victim.txt";
        std::ofstream(Host + "/" + Odd) << "odd";
        std::ofstream(Host + "/a" + C + "B.dsres") << "odd";
        fs::create_directory(Host + "/a" + C + "b");
        std::ofstream(Host + "/a" + C + "b/inner.dsres") << "inside";
        const std::vector<std::string> HostBefore = HostEntries(Host);

        // Sorted by bytes: the capital B in "a?B.dsres" puts it before "a?b", and "?" comes before
        // "x".
        const std::vector<std::string> Listed = {"..?..?victim.txt", "AXB", "a?B.dsres", "a?b", "axb.dsres"};
        std::vector<std::string> Found;
        for (const TSearchRec& R : Fs.FindFiles(Dir + "\\*.*", faAnyFile))
            if (R.Name != "." && R.Name != "..") Found.push_back(R.Name);
        std::sort(Found.begin(), Found.end());
        EXPECT_EQ(Listed, Found) << Shown(C);
        std::vector<std::string> Named;
        for (const FolderEntry& E : Fs.FindNames(Dir + "\\*.*")) Named.push_back(E.Name);
        std::sort(Named.begin(), Named.end());
        EXPECT_EQ(Listed, Named) << Shown(C);

        for (const std::string& Name : {std::string("..?..?victim.txt"), std::string("a?B.dsres"),
                                        std::string("A?B.DSRES"), std::string("a?b.dsres")}) {
            const std::string Path = Dir + "\\" + Name;
            EXPECT_FALSE(Fs.FileExists(Path)) << Shown(C) << " " << Name;
            EXPECT_FALSE(Fs.RenameFile(Path, Path + ".off")) << Shown(C) << " " << Name;
            // The new name here is a valid one, so the refusal has to come from the old name
            // alone.
            EXPECT_FALSE(Fs.RenameFile(Path, Dir + "\\renamed.dsres")) << Shown(C) << " " << Name;
            EXPECT_FALSE(Fs.DeleteFile(Path)) << Shown(C) << " " << Name;
            EXPECT_THROW(Fs.ReadFile(Path), EInOutError) << Shown(C) << " " << Name;
            EXPECT_THROW(Fs.WriteFile(Path, "new"), EInOutError) << Shown(C) << " " << Name;
        }
        EXPECT_FALSE(Fs.DirectoryExists(Dir + "\\a?b")) << Shown(C);
        EXPECT_FALSE(Fs.CreateDir(Dir + "\\a?c")) << Shown(C);
        EXPECT_TRUE(Fs.FindFiles(Dir + "\\a?b\\*.*", faAnyFile).empty()) << Shown(C);
        EXPECT_TRUE(Fs.FindNames(Dir + "\\A?B\\*.*").empty()) << Shown(C);
        EXPECT_EQ("", Fs.FolderIdentity(Dir + "\\a?b")) << Shown(C);

        // The refused calls must not have created, renamed or removed anything, and the next check
        // shows that the write did not land in the neighbour.
        EXPECT_EQ(HostBefore, HostEntries(Host)) << Shown(C);
        EXPECT_EQ("neighbour", HostText(Host + "/axb.dsres")) << Shown(C);
    }
    EXPECT_EQ("outside", HostText(Prefix.HostPath("C:\\victim.txt")));
    // The numbers sort as text, so T10 comes before T2. The list also fixes how many characters
    // the loop tries: 39, one folder for each. A change to that set needs a change here.
    EXPECT_EQ((std::vector<std::string>{"T1",  "T10", "T11", "T12", "T13", "T14", "T15", "T16",
                                        "T17", "T18", "T19", "T2",  "T20", "T21", "T22", "T23",
                                        "T24", "T25", "T26", "T27", "T28", "T29", "T3",  "T30",
                                        "T31", "T32", "T33", "T34", "T35", "T36", "T37", "T38",
                                        "T39", "T4",  "T5",  "T6",  "T7",  "T8",  "T9",  "victim.txt"}),
              HostEntries(Prefix.HostPath("C:\\")));
}

TEST_F(FileSystem, RenameMovesWithoutEverReplacing) {
    Prefix.MakeFile("C:\\R\\Logic.DSRES", "logic");
    Prefix.MakeFile("C:\\R\\taken.dsres", "taken");
    EXPECT_TRUE(Fs.RenameFile("C:\\R\\logic.dsres", "C:\\R\\Logic.DSRES.off"));
    EXPECT_EQ("logic", HostText(Prefix.HostPath("C:\\R\\Logic.DSRES.off")));
    // The target is given in another letter case than the existing file. To Windows it is the same
    // name, so the rename must be refused, although a host that tells the cases apart would see a
    // free name.
    EXPECT_FALSE(Fs.RenameFile("C:\\R\\Logic.DSRES.off", "C:\\R\\TAKEN.dsres"));
    EXPECT_EQ("logic", HostText(Prefix.HostPath("C:\\R\\Logic.DSRES.off")));
    EXPECT_EQ("taken", HostText(Prefix.HostPath("C:\\R\\taken.dsres")));
    EXPECT_FALSE(Fs.RenameFile("C:\\R\\missing", "C:\\R\\other"));
    EXPECT_FALSE(Fs.RenameFile("C:\\R\\taken.dsres", "C:\\NoFolder\\taken.dsres"));
    // Only the letter case changes: the file keeps its content under the new spelling.
    EXPECT_TRUE(Fs.RenameFile("C:\\R\\taken.dsres", "C:\\R\\Taken.DSRES"));
    // Two entries show that the change of case did not leave a second copy under the old spelling.
    EXPECT_EQ((std::vector<std::string>{"Logic.DSRES.off", "Taken.DSRES"}),
              HostEntries(Prefix.HostPath("C:\\R")));
    Prefix.MakeDir("C:\\R\\Sub");
    EXPECT_TRUE(Fs.RenameFile("C:\\R\\Sub", "C:\\R\\Sub.off"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\R\\Sub.off"));
}

TEST_F(FileSystem, DeleteRemovesFilesOnly) {
    Prefix.MakeFile("C:\\X\\a.lnk");
    Prefix.MakeFile("C:\\X\\ro.lnk");
    // The host would let this file go, since removing depends on the permissions of the folder.
    // The refusal has to come from the interface's own check.
    chmod(Prefix.HostPath("C:\\X\\ro.lnk").c_str(), 0444);
    Prefix.MakeDir("C:\\X\\Sub");
    EXPECT_TRUE(Fs.DeleteFile("c:\\x\\A.LNK"));
    EXPECT_FALSE(fs::exists(Prefix.HostPath("C:\\X\\a.lnk")));
    EXPECT_FALSE(Fs.DeleteFile("C:\\X\\a.lnk"));
    EXPECT_FALSE(Fs.DeleteFile("C:\\X\\Sub"));
    EXPECT_TRUE(fs::is_directory(Prefix.HostPath("C:\\X\\Sub")));
    EXPECT_FALSE(Fs.DeleteFile("C:\\X\\ro.lnk"));  // Windows keeps read-only files
    EXPECT_TRUE(fs::exists(Prefix.HostPath("C:\\X\\ro.lnk")));
}

TEST_F(FileSystem, CreateDirMakesOneLevel) {
    Prefix.MakeDir("C:\\Games");
    // The parent is found in any letter case, and the new folder gets the spelling given here.
    EXPECT_TRUE(Fs.CreateDir("c:\\GAMES\\Quorvel"));
    EXPECT_TRUE(fs::is_directory(Prefix.HostPath("C:\\Games\\Quorvel")));
    EXPECT_FALSE(Fs.CreateDir("C:\\Games\\quorvel"));
    // The missing parent is not made along the way, as the next check confirms.
    EXPECT_FALSE(Fs.CreateDir("C:\\Games\\Missing\\Child"));
    EXPECT_FALSE(fs::exists(Prefix.HostPath("C:\\Games\\Missing")));
}

TEST_F(FileSystem, ReadFileGivesTheBytesOrAnErrorNamingTheFile) {
    // The length is given because the text contains a zero byte, at which the constructor would
    // otherwise stop after "a". Line ends and a byte above 0x7F must come through unchanged too.
    const std::string Data("a\0b\r\n\xFF", 6);
    Prefix.MakeFile("C:\\x\\y.qvlcfg", Data);
    EXPECT_EQ(Data, Fs.ReadFile("C:\\X\\Y.QVLCFG"));
    // The comma operator makes the file first and then reads it. An empty file is a valid result
    // and not an error.
    EXPECT_EQ("", (Prefix.MakeFile("C:\\x\\empty.qvlcfg"), Fs.ReadFile("C:\\x\\empty.qvlcfg")));
    for (const std::string Bad : {"C:\\x\\missing.qvlcfg", "C:\\x", "Q:\\a.qvlcfg"}) {
        try {
            Fs.ReadFile(Bad);
            ADD_FAILURE() << Bad;
        } catch (const EInOutError& E) {
            // The message repeats the path as the caller wrote it, not the host's path.
            EXPECT_EQ("I/O error: cannot read file '" + Bad + "'", std::string(E.what()));
        }
    }
}

TEST_F(FileSystem, WriteFileReplacesTheFileKeepingItsMode) {
    Prefix.MakeFile("C:\\Cfg\\default.qvlcfg", "old");
    const std::string Host = Prefix.HostPath("C:\\Cfg\\default.qvlcfg");
    chmod(Host.c_str(), 0640);
    // The four bytes include the zero at the end, so data cut at a zero byte would be noticed.
    Fs.WriteFile("C:\\CFG\\DEFAULT.QVLCFG", std::string("new\0", 4));
    EXPECT_EQ(std::string("new\0", 4), HostText(Host));
    struct stat St;
    ASSERT_EQ(0, stat(Host.c_str(), &St));
    // If the old file is replaced by a new one, the mode has to be carried over to it; 0640 is
    // chosen by the test and checked with the special bits included.
    EXPECT_EQ(0640u, St.st_mode & 07777);
    Fs.WriteFile("C:\\Cfg\\fresh.qvlcfg", "");
    EXPECT_EQ("", HostText(Prefix.HostPath("C:\\Cfg\\fresh.qvlcfg")));
    // Shows that no temporary file stayed behind and that the upper-case path did not create a
    // second file.
    EXPECT_EQ((std::vector<std::string>{"default.qvlcfg", "fresh.qvlcfg"}),
              HostEntries(Prefix.HostPath("C:\\Cfg")));
}

TEST_F(FileSystem, WriteFileThroughALinkReplacesTheFileLinkedTo) {
    Prefix.MakeFile("C:\\Real\\a.qvlcfg", "old");
    Prefix.MakeDir("C:\\Cfg");
    fs::create_symlink(Prefix.HostPath("C:\\Real\\a.qvlcfg"), Prefix.HostPath("C:\\Cfg\\a.qvlcfg"));
    Fs.WriteFile("C:\\Cfg\\a.qvlcfg", "new");
    // Replacing by the name given would have put a plain file where the link was and left the real
    // file old.
    EXPECT_TRUE(fs::is_symlink(Prefix.HostPath("C:\\Cfg\\a.qvlcfg")));
    EXPECT_EQ("new", HostText(Prefix.HostPath("C:\\Real\\a.qvlcfg")));
}

TEST_F(FileSystem, AFailedWriteNamesTheReasonAndLeavesTheOldFileWholeAndNoTemporaryFile) {
    Prefix.MakeFile("C:\\Cfg\\default.qvlcfg", "old contents");
    Prefix.MakeFile("C:\\Cfg\\locked.qvlcfg", "locked");
    chmod(Prefix.HostPath("C:\\Cfg\\locked.qvlcfg").c_str(), 0444);
    Prefix.MakeDir("C:\\Cfg\\AFolder");
    const auto Before = HostEntries(Prefix.HostPath("C:\\Cfg"));

    // The reasons are the host's error texts. A backslash after an existing file's name asks for a
    // folder and is refused like one, and a character that Windows forbids counts as an invalid
    // argument.
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\Cfg\\locked.qvlcfg", "Permission denied"},  // Windows keeps read-only files
        {"C:\\Cfg\\AFolder", "Is a directory"},
        {"C:\\Cfg\\default.qvlcfg\\", "Is a directory"},
        {"C:\\NoFolder\\x.qvlcfg", "No such file or directory"},
        {"Q:\\x.qvlcfg", "No such file or directory"},
        {"C:\\Cfg\\bad|name", "Invalid argument"},
    };
    for (const auto& [Target, Why] : Cases) {
        try {
            Fs.WriteFile(Target, "new contents");
            ADD_FAILURE() << Target;
        } catch (const EInOutError& E) {
            EXPECT_EQ("I/O error: cannot write file '" + Target + "': " + Why, std::string(E.what()));
        }
    }
    EXPECT_EQ("old contents", HostText(Prefix.HostPath("C:\\Cfg\\default.qvlcfg")));
    EXPECT_EQ("locked", HostText(Prefix.HostPath("C:\\Cfg\\locked.qvlcfg")));
    // The list taken before the failures must be unchanged: no new file, no temporary one, nothing
    // missing.
    EXPECT_EQ(Before, HostEntries(Prefix.HostPath("C:\\Cfg")));
}

TEST_F(FileSystem, AWriteThatBreaksOffHalfwayLeavesTheOldFileWhole) {
    Prefix.MakeFile("C:\\Cfg\\default.qvlcfg", "old");
    // A file size limit makes the writing itself fail, after the new file was begun.
    struct sigaction Ignore {
    }, OldAction{};
    // By default this signal ends the process when a write passes the limit. With it ignored, the
    // write returns an error that the code under test can report.
    Ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &Ignore, &OldAction);
    rlimit Old{};
    getrlimit(RLIMIT_FSIZE, &Old);
    rlimit Small = Old;
    // Only the soft limit is lowered, to 16 bytes, far below the 1000 to be written. The hard
    // limit stays, so the old value can be set again.
    Small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &Small);
    // The outcome is noted and checked later, because the limit applies to the whole process and
    // has to be lifted before anything else writes a file.
    bool Threw = false;
    try {
        Fs.WriteFile("C:\\Cfg\\default.qvlcfg", std::string(1000, 'x'));
    } catch (const EInOutError& E) {
        Threw = true;
        EXPECT_EQ("I/O error: cannot write file 'C:\\Cfg\\default.qvlcfg': File too large",
                  std::string(E.what()));
    }
    setrlimit(RLIMIT_FSIZE, &Old);
    sigaction(SIGXFSZ, &OldAction, nullptr);
    EXPECT_TRUE(Threw);
    EXPECT_EQ("old", HostText(Prefix.HostPath("C:\\Cfg\\default.qvlcfg")));
    EXPECT_EQ(std::vector<std::string>{"default.qvlcfg"}, HostEntries(Prefix.HostPath("C:\\Cfg")));
}

TEST_F(FileSystem, AWriteIntoAReadOnlyFolderFailsCleanly) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Prefix.MakeFile("C:\\Cfg\\default.qvlcfg", "old");
    // The file itself may still be written, but no new file can be made beside it, so a write that
    // works through a temporary file must fail.
    chmod(Prefix.HostPath("C:\\Cfg").c_str(), 0555);
    EXPECT_THROW(Fs.WriteFile("C:\\Cfg\\default.qvlcfg", "new"), EInOutError);
    chmod(Prefix.HostPath("C:\\Cfg").c_str(), 0755);
    EXPECT_EQ("old", HostText(Prefix.HostPath("C:\\Cfg\\default.qvlcfg")));
    EXPECT_EQ(std::vector<std::string>{"default.qvlcfg"}, HostEntries(Prefix.HostPath("C:\\Cfg")));
}

// What each name beside the file is to the next write: a writer's leftover to remove, or something
// to keep (a live writer's file, a look-alike, a folder, a link, another's file).
TEST_F(FileSystem, TheNextWriteRemovesWhatDeadWritersLeftAndNothingElse) {
    Prefix.MakeFile("C:\\Cfg\\default.qvlcfg", "old");
    const std::string Folder = Prefix.HostPath("C:\\Cfg");
    // Yields the number of a process that has certainly ended. The child leaves by _exit, so it
    // does not run the parent's exit handlers or the rest of the test, and waitpid clears it away
    // so that it does not linger as a zombie.
    const pid_t Dead = fork();
    if (Dead == 0) _exit(0);
    waitpid(Dead, nullptr, 0);
    const std::string Ours = std::to_string(getpid()), Gone = std::to_string(Dead);
    struct Case {
        std::string Name;
        enum { File, LockedFile, Folder, Link } Kind;
        bool Removed;
    };
    // A leftover's name is ".qvtmp" and exactly twelve lower-case hex digits; the rows with a
    // capital, eleven digits, thirteen digits or no leading dot miss that by one detail. The
    // earlier form is a dot, the target's name, ".qvtmp" and a process number, and is removed only
    // if that process is gone. Folders and links stay even when their name fits.
    const Case Cases[] = {
        {".qvtmp0123456789ab", Case::File, true},            // a writer that died
        {".qvtmpfedcba987654", Case::LockedFile, false},     // a live writer's
        {".default.qvlcfg.qvtmp" + Gone, Case::File, true},  // the earlier naming, its process gone
        {".Shortcut name.lnk.qvtmp" + Gone, Case::File, true},
        {".default.qvlcfg.qvtmp" + Ours, Case::File, false},  // ... its process alive
        {".qvtmp0123456789aB", Case::File, false},
        {".qvtmp0123456789a", Case::File, false},
        {".qvtmp0123456789abc", Case::File, false},
        {"qvtmp0123456789abc", Case::File, false},
        {".qvtmp" + Gone, Case::File, false},
        {".x.qvtmp12ab", Case::File, false},
        {".x.qvtmp", Case::File, false},
        {".qvtmpaaaaaaaaaaaa", Case::Folder, false},
        {".qvtmpbbbbbbbbbbbb", Case::Link, false},
        {".x.qvtmp" + Gone + ".d", Case::Folder, false},
        {"notes.txt", Case::File, false},
    };
    // Keeps the locked file open across the write, since closing it would release the lock.
    int Held = -1;
    for (const Case& C : Cases) {
        const std::string Path = Folder + "/" + C.Name;
        if (C.Kind == Case::Folder) {
            fs::create_directory(Path);
            std::ofstream(Path + "/inside") << "keep";
        } else if (C.Kind == Case::Link) {
            fs::create_symlink(Folder + "/notes.txt", Path);
        } else {
            std::ofstream(Path) << "partial";
        }
        if (C.Kind == Case::LockedFile) {
            Held = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
            // The lock belongs to this opening of the file. Another open of the same file
            // conflicts with it even within one process, so the test can play the live writer
            // itself.
            ASSERT_EQ(0, flock(Held, LOCK_EX));
        }
    }
    Fs.WriteFile("C:\\Cfg\\default.qvlcfg", "new");
    EXPECT_EQ("new", HostText(Folder + "/default.qvlcfg"));
    for (const Case& C : Cases)
        EXPECT_EQ(!C.Removed, fs::exists(fs::symlink_status(Folder + "/" + C.Name))) << C.Name;
    EXPECT_EQ("keep", HostText(Folder + "/.qvtmpaaaaaaaaaaaa/inside"));
    // Once its writer lets go, the next write takes that one away too.
    close(Held);
    // Another target in the same folder is enough: the cleaning goes by the folder, not by the
    // file being written.
    Fs.WriteFile("C:\\Cfg\\other.qvlcfg", "x");
    EXPECT_FALSE(fs::exists(Folder + "/.qvtmpfedcba987654"));
}

// The temporary file has a short name of its own, so every name the target itself can have is written.
TEST_F(FileSystem, EveryNameTheHostTakesIsWrittenWhateverItsLength) {
    Prefix.MakeDir("C:\\Links");
    const std::string Folder = Prefix.HostPath("C:\\Links");
    struct Case {
        std::string Name;  // Windows-1252
        bool Fits;         // in the host's 255 bytes
    };
    // Length counts the whole name with its four characters of ".lnk", so Named(5) is "a.lnk".
    const auto Named = [](std::size_t Length, char C = 'a') { return std::string(Length - 4, C) + ".lnk"; };
    // The limit is on bytes in UTF-8, not on characters. Of the accented names, 129 characters
    // take 125 * 2 + 4 = 254 bytes and fit, while 130 take 126 * 2 + 4 = 256 and do not. Plain
    // letters take one byte each, so there the border lies between 255 and 256.
    const Case Cases[] = {
        {Named(5), true},
        {Named(100), true},
        {Named(200), true},
        {Named(238), true},
        {Named(244), true},
        {Named(255), true},
        {Named(256), false},
        {Named(129, '\xE9'), true},
        {Named(130, '\xE9'), false},  // two bytes each in UTF-8: 125 and ".lnk" fit, 126 do not
    };
    for (const Case& C : Cases) {
        // Each name starts with an empty folder, so that one entry afterwards means the target and
        // nothing else.
        fs::remove_all(Folder);
        fs::create_directory(Folder);
        const std::string Target = "C:\\Links\\" + C.Name;
        const std::string Label = std::to_string(C.Name.size()) + " characters";
        try {
            Fs.WriteFile(Target, "link");
            EXPECT_TRUE(C.Fits) << Label;
            EXPECT_EQ("link", Fs.ReadFile(Target)) << Label;
            EXPECT_EQ(1u, HostEntries(Folder).size()) << Label;
        } catch (const EInOutError& E) {
            EXPECT_FALSE(C.Fits) << Label;
            EXPECT_EQ("I/O error: cannot write file '" + Target + "': File name too long",
                      std::string(E.what()))
                << Label;
            EXPECT_TRUE(HostEntries(Folder).empty()) << Label;
        }
    }
}

// A writer killed at any moment, many times over: no more than one leftover at any time, the file
// always one whole version, and after the next write no leftover at all.
TEST_F(FileSystem, KilledWritersLeaveAtMostOneTemporaryFileAndTheFileWhole) {
    // Makes a text that proves its own completeness: 262144 copies of a letter chosen by the
    // number, then the number. Version(27) is that many "b" followed by "27".
    const auto Version = [](unsigned N) {
        return std::string(256 * 1024, char('a' + N % 26)) + std::to_string(N);
    };
    // Takes the number from the end and builds the expected text from it, so a short file or a mix
    // of two versions fails. The position is compared first, which keeps substr from being called
    // when there is no digit at all.
    const auto Whole = [&Version](const std::string& Text) {
        const std::size_t Digits = Text.find_first_of("0123456789");
        return Digits == 256 * 1024 &&
               Text == Version(static_cast<unsigned>(std::stoul(Text.substr(Digits))));
    };
    // The starting text is a version too, so the check also holds when a writer is killed before
    // its first write is done.
    Prefix.MakeFile("C:\\Cfg\\default.qvlcfg", Version(0));
    Prefix.MakeFile("C:\\Cfg\\notes.txt", "notes");
    const std::string Folder = Prefix.HostPath("C:\\Cfg");
    const auto Leftovers = [&Folder] {
        std::size_t N = 0;
        for (const auto& E : fs::directory_iterator(Folder))
            N += posix::IsTempFileName(E.path().filename().string());
        return N;
    };
    // A fixed start gives the same row of delays in every run, though where each kill lands still
    // depends on the machine.
    unsigned Seed = 12345;
    std::size_t KilledMidWrite = 0;
    for (int Kill = 0; Kill < 200; ++Kill) {
        const pid_t Writer = fork();
        ASSERT_GE(Writer, 0);
        if (Writer == 0) {
            try {
                // Writes without end, so the child can leave this loop only through an exception.
                // It then exits with 1, which the parent tells apart from being killed.
                for (unsigned N = 1;; ++N) Fs.WriteFile("C:\\Cfg\\default.qvlcfg", Version(N));
            } catch (...) {
            }
            // Keeps the child from returning into the test framework and running the parent's
            // remaining tests.
            _exit(1);
        }
        Seed = Seed * 1103515245u + 12345u;
        // Waits between 0 and 3999 microseconds. The unsigned product wraps around by design: the
        // first step gives 3554416254, shifted right by 8 that is 13884438, and the remainder is
        // 438.
        usleep((Seed >> 8) % 4000);
        kill(Writer, SIGKILL);
        int Status = 0;
        ASSERT_EQ(Writer, waitpid(Writer, &Status, 0));
        ASSERT_TRUE(WIFSIGNALED(Status)) << "the writer ended by itself: " << Status;
        const std::size_t Left = Leftovers();
        // A writer starts in the folder the last one left. To stay at one, it has to remove the
        // old leftover before it makes its own temporary file; the other order could leave two
        // when killed in between.
        ASSERT_LE(Left, 1u) << "after kill " << Kill;
        // Adds 0 or 1. A leftover that survives into the next round is counted again, so the sum
        // tells that some write was interrupted, not how many were.
        KilledMidWrite += Left;
        ASSERT_TRUE(Whole(HostText(Folder + "/default.qvlcfg"))) << "after kill " << Kill;
    }
    // Not a measure of speed: the loop must really have stopped writers in the middle of a write.
    EXPECT_GT(KilledMidWrite, 0u);
    Fs.WriteFile("C:\\Cfg\\default.qvlcfg", "final");
    EXPECT_EQ("final", HostText(Folder + "/default.qvlcfg"));
    // One undisturbed write clears what the last kill may have left, and the unrelated file beside
    // it is still there.
    EXPECT_EQ((std::vector<std::string>{"default.qvlcfg", "notes.txt"}), HostEntries(Folder));
}
