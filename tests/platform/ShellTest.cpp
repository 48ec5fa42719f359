/*
 * Checks how a Windows command line is split into arguments, and what ShellExecute does on a POSIX
 * host, with a small shell script standing where the real launcher would be. A test points WINE or
 * PATH at that script, calls Open, then polls for the record file the script leaves behind. The
 * program runs detached, so that record is the only evidence of what was started, with which
 * arguments and in which folder. Environment changes last as long as their EnvGuard, which must
 * therefore be alive when Open is called.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/posix/WineHost.h"
#include "support/TempPrefix.h"

namespace fs = std::filesystem;
using platform::posix::SplitCommandLine;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
    using Args = std::vector<std::string>;
    // In the "" case near the end, the first quote opens, the doubled quote gives one literal
    // quote and stays inside, and the third closes, so the space after it separates a" from b.
    const std::pair<std::string, Args> Cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"\ta\tb\t", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"home=\"C:\\Program Files\\Dungeon Siege\" nointro=true",
         {"home=C:\\Program Files\\Dungeon Siege", "nointro=true"}},
        {"x\"y z\"w", {"xy zw"}},
        {"C:\\dir\\ C:\\a\\\\b", {"C:\\dir\\", "C:\\a\\\\b"}},  // backslashes alone are literal
        {"a\\\"b", {"a\"b"}},                                   // 2n+1 before a quote: n and a quote
        {"a\\\\\"b c\"", {"a\\b c"}},                           // 2n before a quote: n, the quote counts
        {"\"C:\\dir\\\\\"", {"C:\\dir\\"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"a\"\"\" b", {"a\"", "b"}},  // "" inside quotes keeps the quotes open (2008 and later)
        {"\"open end", {"open end"}},
        {"caf\xE9", {"caf\xE9"}},
    };
    for (const auto& [Line, Expected] : Cases) EXPECT_EQ(Expected, SplitCommandLine(Line)) << Line;
}

namespace {

// A stand-in for wine or xdg-open: records its working folder and arguments, one per line.
std::string WriteRecorder(const std::string& Folder, const std::string& Name, const std::string& Out) {
    const std::string Path = Folder + "/" + Name;
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it can be run. The script writes to a .part file and renames it, so a reader that
    // polls for the final name never sees half a record.
    std::ofstream(Path) << "#!/bin/sh\n"
                        << "{ pwd -P; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" << Out
                        << ".part'\n"
                        << "mv '" << Out << ".part' '" << Out << "'\n";
    chmod(Path.c_str(), 0755);
    return Path;
}

// The stand-in runs on its own; wait for its record, giving up after a generous while.
std::vector<std::string> AwaitLines(const std::string& Path) {
    // 1000 rounds of 10 ms make about ten seconds at most. If the file never comes, the open below
    // fails and the result is empty, so the caller's check fails instead of hanging.
    for (int I = 0; I < 1000 && !fs::exists(Path); ++I)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> Lines;
    std::ifstream In(Path);
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    return Lines;
}

// Sets a variable for the length of a scope and puts back the earlier state. Old stays empty when
// the variable did not exist, so the destructor can tell unset from set to an empty value.
struct EnvGuard {
    std::string Name;
    std::optional<std::string> Old;
    EnvGuard(std::string N, const std::string& Value) : Name(std::move(N)) {
        // The value is copied before setenv runs, because setenv may invalidate the pointer from
        // getenv.
        if (const char* V = std::getenv(Name.c_str())) Old = V;
        setenv(Name.c_str(), Value.c_str(), 1);
    }
    ~EnvGuard() {
        if (Old)
            setenv(Name.c_str(), Old->c_str(), 1);
        else
            unsetenv(Name.c_str());
    }
};

struct ShellExecute : ::testing::Test {
    TempPrefix Prefix{"t"};
    // Tools is built from Prefix and Record from Tools, so these members must keep this order.
    std::string Tools = Prefix.DriveFolder('t');
    std::string Record = Tools + "/record.txt";
    void SetUp() override {
        Prefix.MakeFile("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "MZ");
        Prefix.MakeDir("C:\\Games\\Dungeon Siege\\Resources");
    }
    int Open(const std::string& File, const std::string& Params, const std::string& Dir) {
        return platform::Shell().ShellExecute("open", File, Params, Dir, 1);
    }
};

}  // namespace

TEST_F(ShellExecute, AProgramStartsUnderWineWithItsWindowsPathAndSplitArguments) {
    EnvGuard Wine("WINE", WriteRecorder(Tools, "fake-wine", Record));
    // The path is given in the wrong letter case; the record must show the spelling on disk. The
    // byte E9 must reach the program as the UTF-8 pair C3 A9.
    const int R =
        Open("c:\\games\\dungeon siege\\DUNGEONSIEGE.EXE",
             "home=\"C:\\Games\\Dungeon Siege\" nointro=true \"a b\" caf\xE9 ", "C:\\Games\\Dungeon Siege");
    EXPECT_GT(R, 32);
    const auto Lines = AwaitLines(Record);
    EXPECT_EQ((std::vector<std::string>{fs::canonical(Prefix.HostPath("C:\\Games\\Dungeon Siege")).string(),
                                        "[C:\\Games\\Dungeon Siege\\DungeonSiege.exe]",
                                        "[home=C:\\Games\\Dungeon Siege]", "[nointro=true]", "[a b]",
                                        "[caf\xC3\xA9]"}),
              Lines);
    // Detached: nothing of it is left for us to wait for.
    int Status;
    EXPECT_EQ(-1, waitpid(-1, &Status, WNOHANG));
    EXPECT_EQ(ECHILD, errno);
}

TEST_F(ShellExecute, AWorkingFolderWithoutAHostPathLeavesTheProgramInOurs) {
    EnvGuard Wine("WINE", WriteRecorder(Tools, "fake-wine", Record));
    // No drive Q: exists, so the folder cannot be mapped and is ignored. A folder that maps but is
    // missing fails with 3 in the next test.
    EXPECT_GT(Open("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "", "Q:\\nowhere"), 32);
    const auto Lines = AwaitLines(Record);
    ASSERT_EQ(2u, Lines.size());
    EXPECT_EQ(fs::canonical(fs::current_path()).string(), Lines[0]);
}

TEST_F(ShellExecute, FailuresToStartGiveTheShellsErrorNumbers) {
    const std::string Garbage = Tools + "/not-a-program";
    // Executable, but neither a binary nor a script, so the launcher is found and only the exec
    // fails.
    std::ofstream(Garbage) << "\x01\x02\x03 no interpreter line";
    chmod(Garbage.c_str(), 0755);
    struct Case {
        std::string Wine, File, Dir;
        int Result;
    };
    const std::string Exe = "C:\\Games\\Dungeon Siege\\DungeonSiege.exe";
    // The first three cases vary the launcher; the others use one that exists, so their result
    // depends on the file and folder alone. A missing file gives 2, a missing folder 3.
    const Case Cases[] = {
        {Tools + "/no-such-wine", Exe, "", 2},
        {"quorvel-no-such-launcher", Exe, "", 2},
        {Garbage, Exe, "", 11},  // the exec itself fails: reported through the pipe
        {"/bin/true", "C:\\Games\\Dungeon Siege\\Missing.exe", "", 2},
        {"/bin/true", "C:\\Games\\Nowhere\\DungeonSiege.exe", "", 3},
        {"/bin/true", Exe, "C:\\Games\\No Such Folder", 3},
        {"/bin/true", Exe, "", 42},
    };
    for (const Case& C : Cases) {
        EnvGuard Wine("WINE", C.Wine);
        EXPECT_EQ(C.Result, Open(C.File, "", C.Dir)) << C.Wine << " " << C.File << " " << C.Dir;
    }
    EXPECT_EQ(31, platform::Shell().ShellExecute("print", Exe, "", "", 1));
    EXPECT_EQ(2, Open("", "", ""));
}

TEST_F(ShellExecute, FoldersDocumentsAndAddressesGoToXdgOpen) {
    WriteRecorder(Tools, "xdg-open", Record);
    // Tools comes first so the recorder wins over an installed xdg-open, while the old PATH stays
    // behind it because the script needs mv.
    EnvGuard Path("PATH", Tools + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"));
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\games\\Dungeon Siege\\resources\\",
         Prefix.Path() + "/dosdevices/c:/Games/Dungeon Siege/Resources"},
        {"https://example.org/quorvel?x=1", "https://example.org/quorvel?x=1"},
        {"MAILTO:me@example.org", "MAILTO:me@example.org"},
    };
    for (const auto& [Target, Argument] : Cases) {
        // Without this, AwaitLines would return at once with the previous case's record.
        fs::remove(Record);
        EXPECT_GT(Open(Target, "", ""), 32) << Target;
        const auto Lines = AwaitLines(Record);
        ASSERT_EQ(2u, Lines.size()) << Target;
        EXPECT_EQ("[" + Argument + "]", Lines[1]);
    }
    EXPECT_EQ(2, Open("C:\\Games\\Dungeon Siege\\UserGuide.pdf", "", ""));
}

TEST_F(ShellExecute, WithoutXdgOpenNothingStarts) {
    // Nothing has written an xdg-open into this test's own Tools folder, so the search comes up
    // empty.
    EnvGuard Path("PATH", Tools);
    EXPECT_EQ(2, Open("C:\\Games\\Dungeon Siege\\", "", ""));
}
