// The file system on the Windows calls, over a real temporary folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowsTestSupport.h"

#include <winioctl.h>
#include "platform/win32/Win32Services.h"

using platform::TSearchRec;

namespace {

// Sorts the names by byte, since the file system decides the order of a search. Capitals come
// before small letters, so "Sub" stands before "all.txt" in the expected lists, and "." before
// both.
std::vector<std::string> Names(const std::vector<TSearchRec>& Found) {
    std::vector<std::string> N;
    for (const auto& R : Found) N.push_back(R.Name);
    std::sort(N.begin(), N.end());
    return N;
}

// Matches the exact letter case, so it also checks how a name is spelled. The result points into
// Found and is valid only as long as that vector; nullptr means no such name.
const TSearchRec* Find(const std::vector<TSearchRec>& Found, const std::string& Name) {
    for (const auto& R : Found)
        if (R.Name == Name) return &R;
    return nullptr;
}

// The system's own words for an error, as a message shows them.
std::string SystemText(DWORD Error) {
    // A failed lookup leaves N at 0 and gives an empty string. Otherwise the line break and spaces
    // that end a system message are cut off, so that the text can be compared with the end of an
    // exception's message.
    char Text[512] = {};
    DWORD N = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, Error, 0,
                             Text, sizeof Text, nullptr);
    while (N > 0 && (Text[N - 1] == '\r' || Text[N - 1] == '\n' || Text[N - 1] == ' ')) --N;
    return std::string(Text, N);
}

// Replaces the whole set of attributes, so a caller that wants to keep the archive bit has to name
// it.
void Mark(const std::string& Path, DWORD Attributes) {
    ASSERT_TRUE(SetFileAttributesA(Path.c_str(), Attributes)) << Path;
}

// The file's last write time from a local time, as Explorer would show it.
void SetLocalWriteTime(const std::string& Path, WORD Y, WORD Mo, WORD D, WORD H, WORD Mi, WORD S) {
    // The 0 after the month is the day of the week, which the conversion ignores. The null time
    // zone below means the one now set on the machine, so the result fits wherever the test runs.
    SYSTEMTIME Local{Y, Mo, 0, D, H, Mi, S, 0}, Utc;
    FILETIME F;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &Local, &Utc) && SystemTimeToFileTime(&Utc, &F));
    const HANDLE File =
        CreateFileA(Path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, File);
    // An expectation and not an assertion, so that a failure still reaches CloseHandle.
    EXPECT_TRUE(SetFileTime(File, nullptr, nullptr, &F));
    CloseHandle(File);
}

// Google Test builds a new fixture for each test, so each one starts with a folder of its own.
struct Win32Files : ::testing::Test {
    TempFolder Dir;
    platform::win32::Win32FileSystem Fs;
};

}  // namespace

TEST_F(Win32Files, SearchRecordsCarryTheLowSixAttributeBitsSizeAndLocalDosTime) {
    Dir.MakeFile("three.txt", "abc");
    Dir.MakeFile("hidden.txt", "x");
    Dir.MakeFile("system.txt", "xy");
    Dir.MakeFile("all.txt");
    Dir.MakeDir("Sub");
    SetLocalWriteTime(Dir / "three.txt", 2004, 5, 6, 7, 8, 11);
    // Each with the archive bit, which Windows sets on every new file and Wine shows on every file.
    Mark(Dir / "three.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    Mark(Dir / "hidden.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    Mark(Dir / "system.txt", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    // Bits above the six (here: not indexed, temporary) stay out of the record.
    Mark(Dir / "all.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                              FILE_ATTRIBUTE_TEMPORARY);

    // In Windows masks *.* also matches names without a dot, which is why Sub is in the list.
    const auto Found = Fs.FindFiles(Dir / "*.*", platform::faAnyFile);
    EXPECT_EQ(
        (std::vector<std::string>{".", "..", "Sub", "all.txt", "hidden.txt", "system.txt", "three.txt"}),
        Names(Found));
    const TSearchRec* Three = Find(Found, "three.txt");
    ASSERT_TRUE(Three);
    EXPECT_EQ(3, Three->Size);
    EXPECT_EQ(int(platform::faReadOnly | platform::faArchive), Three->Attr);
    // The DOS format counts years from 1980 and stores seconds in steps of two. The date is 24 <<
    // 9 | 5 << 5 | 6 = 12454 and the time 7 << 11 | 8 << 5 | 5 = 14597; the odd second of 11 is
    // lost. The date fills the upper 16 bits of the record's time.
    const std::int32_t Date = ((2004 - 1980) << 9) | (5 << 5) | 6, Time = (7 << 11) | (8 << 5) | (11 / 2);
    EXPECT_EQ((Date << 16) | Time, Three->Time);
    EXPECT_EQ(int(platform::faHidden | platform::faArchive), Find(Found, "hidden.txt")->Attr);
    EXPECT_EQ(int(platform::faSysFile | platform::faArchive), Find(Found, "system.txt")->Attr);
    // Read-only 1, hidden 2, system 4 and archive 32 add up to 0x27; the two higher bits set above
    // must not show.
    EXPECT_EQ(0x27, Find(Found, "all.txt")->Attr);
    // The archive bit is masked out, so a folder passes with or without it.
    EXPECT_EQ(int(platform::faDirectory), Find(Found, "Sub")->Attr & ~int(platform::faArchive));
    EXPECT_EQ(0, Find(Found, "Sub")->Size);
}

TEST_F(Win32Files, SpecialEntriesAreFoundOnlyWhenTheMaskAsksForThem) {
    Dir.MakeDir("D");
    for (const char* N : {"plain.txt", "ro.txt", "hid.txt", "sys.txt", "both.txt"})
        Dir.MakeFile(std::string("D\\") + N);
    Dir.MakeDir("D\\Folder");
    Mark(Dir / "D\\ro.txt", FILE_ATTRIBUTE_READONLY);
    Mark(Dir / "D\\hid.txt", FILE_ATTRIBUTE_HIDDEN);
    Mark(Dir / "D\\sys.txt", FILE_ATTRIBUTE_SYSTEM);
    Mark(Dir / "D\\both.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    using namespace platform;
    // Hidden, system and folder entries appear only if the mask names each such bit they carry.
    // both.txt has two of them, so faHidden alone leaves its system bit unasked for and the file
    // out. Read-only and archive never keep an entry out: ro.txt is found even with mask 0, and
    // plain files are found with every mask.
    const std::pair<std::uint32_t, std::vector<std::string>> Cases[] = {
        {0, {"plain.txt", "ro.txt"}},
        {faReadOnly | faArchive, {"plain.txt", "ro.txt"}},
        {faHidden, {"hid.txt", "plain.txt", "ro.txt"}},
        {faSysFile, {"plain.txt", "ro.txt", "sys.txt"}},
        {faHidden | faSysFile, {"both.txt", "hid.txt", "plain.txt", "ro.txt", "sys.txt"}},
        {faDirectory, {".", "..", "Folder", "plain.txt", "ro.txt"}},
        {faAnyFile, {".", "..", "Folder", "both.txt", "hid.txt", "plain.txt", "ro.txt", "sys.txt"}},
    };
    for (const auto& [Mask, Expected] : Cases)
        EXPECT_EQ(Expected, Names(Fs.FindFiles(Dir / "D\\*", Mask))) << Mask;
}

TEST_F(Win32Files, MasksMatchAsTheSystemMatchesThem) {
    for (const char* N : {"Logic.DSRES", "logic.dsres.off", "a.qvlcfg", "a.qvlcfg.bak", "abc", "x"})
        Dir.MakeFile(N);
    // Letter case does not count, and a mask must cover the whole name: *.dsres leaves out
    // logic.dsres.off. x.* finds x although it has no dot, and ? stands for one character in a?c.
    const std::pair<std::string, std::vector<std::string>> Cases[] = {
        {"*.dsres", {"Logic.DSRES"}},
        {"*.QVLCFG", {"a.qvlcfg"}},
        {"LOGIC.*", {"Logic.DSRES", "logic.dsres.off"}},
        {"x.*", {"x"}},
        {"a?c", {"abc"}},
        {"missing*", {}},
    };
    for (const auto& [Mask, Expected] : Cases)
        EXPECT_EQ(Expected, Names(Fs.FindFiles(Dir / Mask, platform::faAnyFile))) << Mask;
}

TEST_F(Win32Files, BadMasksAndMissingFoldersFindNothing) {
    Dir.MakeFile("a.txt");
    // These are a path without a mask, a wildcard in the folder part, characters no name may hold,
    // a missing folder, a file used as a folder and a drive expected to be absent. Windows' own
    // matching treats <, > and the double quote as wildcards, so a mask such as a< could find
    // a.txt if it were simply passed on.
    for (const std::string& Mask :
         {Dir.Path() + "\\", Dir.Path() + "*\\a.txt", Dir / "a|b", Dir / "a<", Dir / "a>", Dir / "a\"",
          Dir / "Nowhere\\*.*", Dir / "a.txt\\*", std::string("Q:\\*.*")})
        EXPECT_TRUE(Fs.FindFiles(Mask, platform::faAnyFile).empty()) << Mask;
}

TEST_F(Win32Files, ExistenceTestsTellFilesFromFolders) {
    Dir.MakeDir("Res");
    Dir.MakeFile("Res\\Logic.DSRES.off");
    EXPECT_TRUE(Fs.FileExists(Dir / "res\\logic.dsres.OFF"));
    EXPECT_FALSE(Fs.FileExists(Dir / "Res"));
    // A closing backslash asks for a folder, so it rules out a file, while the same ending is
    // accepted for a real folder below.
    EXPECT_FALSE(Fs.FileExists(Dir / "Res\\Logic.DSRES.off\\"));
    EXPECT_FALSE(Fs.FileExists(Dir / "Res\\Logic.DSRES"));
    EXPECT_FALSE(Fs.FileExists(""));
    EXPECT_TRUE(Fs.DirectoryExists(Dir / "RES"));
    EXPECT_TRUE(Fs.DirectoryExists(Dir / "Res\\"));
    EXPECT_FALSE(Fs.DirectoryExists(Dir / "Res\\Logic.DSRES.off"));
    EXPECT_TRUE(Fs.DirectoryExists("C:\\"));
    EXPECT_FALSE(Fs.DirectoryExists(""));
}

TEST_F(Win32Files, RenameMovesWithoutEverReplacing) {
    Dir.MakeFile("Logic.DSRES", "logic");
    Dir.MakeFile("taken.dsres", "taken");
    EXPECT_TRUE(Fs.RenameFile(Dir / "logic.dsres", Dir / "Logic.DSRES.off"));
    EXPECT_EQ("logic", Dir.Text("Logic.DSRES.off"));
    // The target is taken under another letter case, which counts as the same name. Both files
    // must keep their contents, so a refused rename may neither replace nor remove anything.
    EXPECT_FALSE(Fs.RenameFile(Dir / "Logic.DSRES.off", Dir / "TAKEN.dsres"));
    EXPECT_EQ("logic", Dir.Text("Logic.DSRES.off"));
    EXPECT_EQ("taken", Dir.Text("taken.dsres"));
    EXPECT_FALSE(Fs.RenameFile(Dir / "missing", Dir / "other"));
    EXPECT_FALSE(Fs.RenameFile(Dir / "taken.dsres", Dir / "NoFolder\\taken.dsres"));
    // Here the name found at the target is the source itself, so the ban on replacing must not
    // stop the rename. The entries checked next show that the new spelling really reached the
    // disk.
    EXPECT_TRUE(Fs.RenameFile(Dir / "taken.dsres", Dir / "Taken.DSRES"));  // only the letter case
    EXPECT_EQ((std::vector<std::string>{"Logic.DSRES.off", "Taken.DSRES"}), Dir.Entries());
    Dir.MakeDir("Sub");
    EXPECT_TRUE(Fs.RenameFile(Dir / "Sub", Dir / "Sub.off"));
    EXPECT_TRUE(Fs.DirectoryExists(Dir / "Sub.off"));
}

TEST_F(Win32Files, DeleteRemovesFilesButNotReadOnlyOnesOrFolders) {
    Dir.MakeFile("a.lnk");
    Dir.MakeFile("ro.lnk");
    Mark(Dir / "ro.lnk", FILE_ATTRIBUTE_READONLY);
    Dir.MakeDir("Sub");
    EXPECT_TRUE(Fs.DeleteFile(Dir / "A.LNK"));
    // The file went with the call before, so deleting a missing file reports false and does not
    // throw.
    EXPECT_FALSE(Fs.DeleteFile(Dir / "a.lnk"));
    EXPECT_FALSE(Fs.DeleteFile(Dir / "Sub"));
    EXPECT_FALSE(Fs.DeleteFile(Dir / "ro.lnk"));
    EXPECT_EQ((std::vector<std::string>{"Sub", "ro.lnk"}), Dir.Entries());
}

TEST_F(Win32Files, CreateDirMakesOneLevel) {
    EXPECT_TRUE(Fs.CreateDir(Dir / "Quorvel"));
    // A folder that already exists gives false, even when spelled in other letter case, and a
    // missing parent is not made on the way.
    EXPECT_FALSE(Fs.CreateDir(Dir / "QUORVEL"));
    EXPECT_FALSE(Fs.CreateDir(Dir / "Missing\\Child"));
    EXPECT_EQ(std::vector<std::string>{"Quorvel"}, Dir.Entries());
}

TEST_F(Win32Files, ReadFileGivesTheBytesOrAnErrorNamingTheFile) {
    // The length is given because the data holds a zero byte, at which the string would otherwise
    // end. With the line break and the FF byte it shows that nothing is translated or cut.
    const std::string Data("a\0b\r\n\xFF", 6);
    Dir.MakeFile("y.qvlcfg", Data);
    Dir.MakeFile("empty.qvlcfg");
    Dir.MakeFile("big.qvlcfg", std::string(200000, '\xE9'));
    EXPECT_EQ(Data, Fs.ReadFile(Dir / "Y.QVLCFG"));
    EXPECT_EQ("", Fs.ReadFile(Dir / "empty.qvlcfg"));
    EXPECT_EQ(std::string(200000, '\xE9'), Fs.ReadFile(Dir / "big.qvlcfg"));
    // A missing file, a folder and an absent drive must all fail with the same message, which
    // repeats the path just as the caller passed it.
    for (const std::string& Bad : {Dir / "missing.qvlcfg", Dir.Path(), std::string("Q:\\a.qvlcfg")}) {
        try {
            Fs.ReadFile(Bad);
            ADD_FAILURE() << Bad;
        } catch (const platform::EInOutError& E) {
            EXPECT_EQ("I/O error: cannot read file '" + Bad + "'", std::string(E.what()));
        }
    }
}

TEST_F(Win32Files, WriteFileReplacesTheFileKeepingItsAttributes) {
    Dir.MakeFile("default.qvlcfg", "old");
    Mark(Dir / "default.qvlcfg", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    // The name is given in capitals, but the listing at the end still shows default.qvlcfg, so the
    // existing spelling stays. The explicit length keeps the zero byte as a fourth byte of data.
    Fs.WriteFile(Dir / "DEFAULT.QVLCFG", std::string("new\0", 4));
    EXPECT_EQ(std::string("new\0", 4), Dir.Text("default.qvlcfg"));
    EXPECT_TRUE(GetFileAttributesA((Dir / "default.qvlcfg").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    Fs.WriteFile(Dir / "fresh.qvlcfg", "");
    EXPECT_EQ("", Dir.Text("fresh.qvlcfg"));
    Fs.WriteFile(Dir / "fresh.qvlcfg", std::string(300000, 'q'));
    EXPECT_EQ(std::string(300000, 'q'), Dir.Text("fresh.qvlcfg"));
    // Also proves that no temporary file remains after a successful write.
    EXPECT_EQ((std::vector<std::string>{"default.qvlcfg", "fresh.qvlcfg"}), Dir.Entries());
}

TEST_F(Win32Files, AFailedWriteNamesTheReasonAndLeavesTheOldFileWholeAndNoTemporaryFile) {
    Dir.MakeFile("default.qvlcfg", "old contents");
    Dir.MakeFile("locked.qvlcfg", "locked");
    Mark(Dir / "locked.qvlcfg", FILE_ATTRIBUTE_READONLY);
    Dir.MakeDir("AFolder");
    // Something that is not ours stands where the new file would be written first.
    const std::string Blocker = platform::win32::TempFileName(Dir / "default.qvlcfg");
    ASSERT_TRUE(CreateDirectoryA(Blocker.c_str(), nullptr));
    // Taken after the blocking folder is made, so the comparison at the end also requires that
    // folder to survive: the writer may not clear away what it did not create.
    const auto Before = Dir.Entries();
    // The message names the file and the system's reason; where the tool itself refuses, the reason
    // is the one Windows gives for such a write.
    const std::pair<std::string, DWORD> Cases[] = {
        {Dir / "default.qvlcfg", 0},
        {Dir / "locked.qvlcfg", ERROR_ACCESS_DENIED},
        {Dir / "AFolder", ERROR_ACCESS_DENIED},
        {Dir / "NoFolder\\x.qvlcfg", 0},
        {std::string("Q:\\x.qvlcfg"), 0},
        {Dir / "bad|name", 0},
        {Dir / "trailing\\", ERROR_INVALID_NAME},
    };
    // An Error of 0 means that the exact reason is left open, and only its presence in words is
    // checked.
    for (const auto& [Target, Error] : Cases) {
        try {
            Fs.WriteFile(Target, "new contents");
            ADD_FAILURE() << Target;
        } catch (const platform::EInOutError& E) {
            const std::string Named = "I/O error: cannot write file '" + Target + "': ", Text = E.what();
            ASSERT_TRUE(Text.starts_with(Named)) << Text;
            const std::string Why = Text.substr(Named.size());
            // The reason has to be a text, not a bare code introduced by "error ".
            EXPECT_FALSE(Why.empty() || Why.starts_with("error ")) << Text;
            if (Error) {
                EXPECT_EQ(SystemText(Error), Why) << Target;
            }
        }
    }
    // The contents and the listing are compared after all the failed writes, so damage or a
    // leftover from any one of them shows here.
    EXPECT_EQ("old contents", Dir.Text("default.qvlcfg"));
    EXPECT_EQ("locked", Dir.Text("locked.qvlcfg"));
    EXPECT_EQ(Before, Dir.Entries());
}

TEST_F(Win32Files, AWriteOverAnOpenFileFailsAndLeavesItWhole) {
    Dir.MakeFile("default.qvlcfg", "old");
    // Another program holds the file open and lets nobody else in.
    const HANDLE Held = CreateFileA((Dir / "default.qvlcfg").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, Held);
    EXPECT_THROW(Fs.WriteFile(Dir / "default.qvlcfg", "new"), platform::EInOutError);
    // Has to come before the contents are read, as the share mode of 0 would refuse that open too.
    CloseHandle(Held);
    EXPECT_EQ("old", Dir.Text("default.qvlcfg"));
    EXPECT_EQ(std::vector<std::string>{"default.qvlcfg"}, Dir.Entries());
}

TEST_F(Win32Files, AStaleTemporaryFileOfOursDoesNotBlockTheWrite) {
    Dir.MakeFile("default.qvlcfg", "old");
    const std::string Stale = platform::win32::TempFileName(Dir / "default.qvlcfg");
    // The writer will use this very name, since TempFileName gives the same result for the same
    // target. MakeFile expects a name inside the test folder, so only the part after the last
    // backslash is passed.
    Dir.MakeFile(Stale.substr(Stale.rfind('\\') + 1), "left over");
    Fs.WriteFile(Dir / "default.qvlcfg", "new");
    EXPECT_EQ("new", Dir.Text("default.qvlcfg"));
    // The leftover must be gone as well, not merely worked around.
    EXPECT_EQ(std::vector<std::string>{"default.qvlcfg"}, Dir.Entries());
}

TEST_F(Win32Files, SizeKeepsTheLow32Bits) {
    const HANDLE F = CreateFileA((Dir / "huge.dsres").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, F);
    DWORD Ignored = 0;
    // A sparse file takes up almost no disk space at this size. The result is ignored because a
    // file system without sparse files may still manage the full size, and the check of Sized
    // covers the rest.
    DeviceIoControl(F, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &Ignored, nullptr);
    LARGE_INTEGER Size;
    // 2^32 + 5 is 4294967301, whose low 32 bits are 5, the size the record must show.
    Size.QuadPart = (LONGLONG(1) << 32) + 5;
    const bool Sized = SetFilePointerEx(F, Size, nullptr, FILE_BEGIN) && SetEndOfFile(F);
    // Closed before a possible skip, so that no open handle stands in the way when the test folder
    // is cleaned up.
    CloseHandle(F);
    if (!Sized) GTEST_SKIP() << "no file of 4 GiB here";
    // Find points into the temporary result of FindFiles, which lives until the end of this
    // statement, so the pointer must not be stored for later use.
    EXPECT_EQ(5, Find(Fs.FindFiles(Dir / "*", platform::faAnyFile), "huge.dsres")->Size);
}

TEST_F(Win32Files, FolderIdentityIsTheSameForEverySpellingOfAFolder) {
    Dir.MakeDir("Game");
    Dir.MakeDir("Other");
    const std::string Id = Fs.FolderIdentity(Dir / "Game");
    ASSERT_FALSE(Id.empty());
    // Letter case, a closing backslash and a detour through .. must not change the identity, so
    // callers can compare two folders by comparing these strings.
    EXPECT_EQ(Id, Fs.FolderIdentity(Dir / "GAME\\"));
    EXPECT_EQ(Id, Fs.FolderIdentity(Dir / "Other\\..\\Game"));
    char Short[MAX_PATH];
    // The call returns 0 if it gets no short path, and this spelling is then left out.
    if (GetShortPathNameA((Dir / "Game").c_str(), Short, MAX_PATH)) {
        EXPECT_EQ(Id, Fs.FolderIdentity(Short));
    }
    EXPECT_NE(Id, Fs.FolderIdentity(Dir / "Other"));
    Dir.MakeFile("file.txt");
    // An empty identity stands for "not a folder", whether a file has the name or nothing does.
    // Two empty results therefore do not mean the same folder.
    EXPECT_EQ("", Fs.FolderIdentity(Dir / "file.txt"));
    EXPECT_EQ("", Fs.FolderIdentity(Dir / "Missing"));
}
