/*
 * Starts programs, folders, documents and addresses through platform::Shell() and checks both the
 * returned number and what the launched process received. Most tests put a small shell script in
 * the place of wine or xdg-open; it writes its folder and arguments to a record file, which the
 * test waits for and compares. Environment variables choose the launcher and the helper, so guards
 * set them for one scope and restore them afterwards. The last tests run real wine with a helper
 * program, and are skipped where that is not possible.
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

#include "platform/Cp1252.h"
#include "platform/posix/WineHost.h"
#include "support/TempPrefix.h"
#include "support/WineRun.h"

namespace fs = std::filesystem;
using platform::posix::SplitCommandLine;

// The first word gets no special treatment as a program name: backslashes and quotes count in it
// as in the others. A line of blanks gives no argument at all, while a pair of quotes gives one
// empty argument.
TEST(SplitCommandLine, FollowsTheWindowsRules) {
    using Args = std::vector<std::string>;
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
    // The script writes to a .part file and renames it when done, so a record that exists under
    // its final name is complete. pwd -P resolves symbolic links, which is why the tests compare
    // with fs::canonical. Out stands between single quotes in the script and must not contain one.
    const std::string Path = Folder + "/" + Name;
    // The stream is a temporary and closes at the end of this statement. That has to come before
    // the script is started, since Linux refuses to execute a file that is open for writing.
    std::ofstream(Path) << "#!/bin/sh\n"
                        << "{ pwd -P; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" << Out
                        << ".part'\n"
                        << "mv '" << Out << ".part' '" << Out << "'\n";
    chmod(Path.c_str(), 0755);
    return Path;
}

// The stand-in runs on its own; wait for its record, giving up after a generous while.
std::vector<std::string> AwaitLines(const std::string& Path) {
    // A thousand waits of 10 ms, so about ten seconds. After that the file cannot be opened and
    // the result is empty, which fails the caller's comparison instead of hanging the test.
    for (int I = 0; I < 1000 && !fs::exists(Path); ++I)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> Lines;
    std::ifstream In(Path);
    for (std::string L; std::getline(In, L);) Lines.push_back(L);
    return Lines;
}

// Sets a variable (or, given nothing, unsets it) for the guard's lifetime.
struct EnvGuard {
    std::string Name;
    std::optional<std::string> Old;
    EnvGuard(std::string N, const std::optional<std::string>& Value) : Name(std::move(N)) {
        // Keeps a copy, because the pointer from getenv may become invalid once the variable is
        // set. Old stays empty only if the variable was not set, so an empty value is restored as
        // empty and not removed.
        if (const char* V = std::getenv(Name.c_str())) Old = V;
        if (Value)
            setenv(Name.c_str(), Value->c_str(), 1);
        else
            unsetenv(Name.c_str());
    }
    // Guards in one scope are destroyed in reverse order, so two guards on the same name still end
    // at the first value.
    ~EnvGuard() {
        if (Old)
            setenv(Name.c_str(), Old->c_str(), 1);
        else
            unsetenv(Name.c_str());
    }
};

// Members are initialised in the order they are declared: Tools needs Prefix, and Record needs
// Tools. Reordering them would use a member before it is built.
struct ShellExecute : ::testing::Test {
    TempPrefix Prefix{"t"};
    // The tests binary has no start helper beside it; none is named either, unless a test does.
    EnvGuard NoHelper{"QUORVEL_WINSTART", std::nullopt};
    std::string Tools = Prefix.DriveFolder('t');
    std::string Record = Tools + "/record.txt";
    void SetUp() override {
        // Two bytes are enough: the scripts only record the program's name and never run it.
        Prefix.MakeFile("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "MZ");
        Prefix.MakeDir("C:\\Games\\Dungeon Siege\\Resources");
    }
    int Open(const std::string& File, const std::string& Params, const std::string& Dir) {
        return platform::Shell().ShellExecute("open", File, Params, Dir, 1);
    }
};

}  // namespace

TEST_F(ShellExecute, WithoutTheHelperAProgramStartsUnderWineWithSplitArguments) {
    // The guard lives to the end of the test, so the launcher is still named in WINE when Open
    // looks for it.
    EnvGuard Wine("WINE", WriteRecorder(Tools, "fake-wine", Record));
    const int R =
        Open("c:\\games\\dungeon siege\\DUNGEONSIEGE.EXE",
             "home=\"C:\\Games\\Dungeon Siege\" nointro=true \"a b\" caf\xE9 ", "C:\\Games\\Dungeon Siege");
    // By the convention of ShellExecute, values above 32 mean success and the others are error
    // numbers.
    EXPECT_GT(R, 32);
    const auto Lines = AwaitLines(Record);
    // The program was asked for in other letter case and arrives with the names as they are on
    // disk. The quotes are gone after splitting, the blank at the end adds no argument, and E9 has
    // become the UTF-8 pair C3 A9.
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
    EXPECT_GT(Open("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "", "Q:\\nowhere"), 32);
    const auto Lines = AwaitLines(Record);
    // The folder and the program; empty parameters must not add an empty argument.
    ASSERT_EQ(2u, Lines.size());
    EXPECT_EQ(fs::canonical(fs::current_path()).string(), Lines[0]);
}

TEST_F(ShellExecute, FailuresToStartGiveTheShellsErrorNumbers) {
    const std::string Garbage = Tools + "/not-a-program";
    // The file is executable but has neither a program format nor an interpreter line, so it is
    // found and the exec then fails. This separates result 11 from the 2 for a launcher that is
    // not there.
    std::ofstream(Garbage) << "\x01\x02\x03 no interpreter line";
    chmod(Garbage.c_str(), 0755);
    struct Case {
        std::string Wine, File, Dir;
        int Result;
    };
    const std::string Exe = "C:\\Games\\Dungeon Siege\\DungeonSiege.exe";
    // /bin/true always starts, so in its cases an error can only come from the check of the file
    // or folder: 2 for a missing file in an existing folder, 3 for a missing folder. The last case
    // shows 42 as the value for success.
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
    // The folder of the script goes first, so it wins over an installed xdg-open. The rest of PATH
    // is kept because the script itself needs mv.
    EnvGuard Path("PATH", Tools + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"));
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\games\\Dungeon Siege\\resources\\",
         Prefix.Path() + "/dosdevices/c:/Games/Dungeon Siege/Resources"},
        {"https://example.org/quorvel?x=1", "https://example.org/quorvel?x=1"},
        {"MAILTO:me@example.org", "MAILTO:me@example.org"},
    };
    for (const auto& [Target, Argument] : Cases) {
        // Without this AwaitLines would find the record of the case before and return at once.
        fs::remove(Record);
        EXPECT_GT(Open(Target, "", ""), 32) << Target;
        const auto Lines = AwaitLines(Record);
        ASSERT_EQ(2u, Lines.size()) << Target;
        // A folder is turned into its host path, with the letter case on disk and no separator at
        // the end; addresses pass unchanged.
        EXPECT_EQ("[" + Argument + "]", Lines[1]);
    }
    // The file does not exist, and this is noticed although xdg-open is available.
    EXPECT_EQ(2, Open("C:\\Games\\Dungeon Siege\\UserGuide.pdf", "", ""));
}

TEST_F(ShellExecute, WithoutXdgOpenFoldersDocumentsAndAddressesHaveNoAssociation) {
    Prefix.MakeFile("C:\\Games\\Dungeon Siege\\UserGuide.pdf", "%PDF");
    // Only the tools folder, where this test puts no xdg-open. The document was created above, so
    // 31 cannot be confused with a missing file.
    EnvGuard Path("PATH", Tools);
    for (const char* Target :
         {"C:\\Games\\Dungeon Siege\\", "C:\\Games\\Dungeon Siege\\UserGuide.pdf", "https://example.org/"})
        EXPECT_EQ(31, Open(Target, "", "")) << Target;
    // A program goes to wine, which is missing too: that is a missing file, not a missing association.
    EnvGuard Wine("WINE", "quorvel-no-such-wine");
    EXPECT_EQ(2, Open("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "", ""));
}

namespace {

std::string Hex(const std::string& Bytes) {
    std::string Out;
    // The unsigned type matters: a negative char would give a negative index after the shift. E9
    // becomes "e9".
    for (const unsigned char B : Bytes) {
        static const char Digits[] = "0123456789abcdef";
        Out += Digits[B >> 4];
        Out += Digits[B & 15];
    }
    return Out;
}

// A stand-in for wine in front of the helper: records its working folder, its arguments and the
// hand-over in the environment, then exits with $FAKE_EXIT ("kill": killed by a signal).
std::string WriteHelperWine(const std::string& Folder, const std::string& Out) {
    // The record is finished before the script looks at FAKE_EXIT, so it can be read whichever way
    // the script ends. With no FAKE_EXIT it exits with 0.
    const std::string Path = Folder + "/fake-wine";
    std::ofstream(Path)
        << "#!/bin/sh\n"
        << "{ pwd -P; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n"
        << "  printf 'file=%s\\nparameters=%s\\ndirectory=%s\\nshow=%s\\nprefix=%s\\n' "
           "\"$QUORVEL_START_FILE\" \"$QUORVEL_START_PARAMETERS\" \"$QUORVEL_START_DIRECTORY\" "
           "\"$QUORVEL_START_SHOW\" \"$WINEPREFIX\"\n"
        << "} > '" << Out << ".part'\n"
        << "mv '" << Out << ".part' '" << Out << "'\n"
        << "[ \"$FAKE_EXIT\" = kill ] && kill -9 $$\n"
        << "[ \"$FAKE_EXIT\" = hang ] && exec sleep 12 >/dev/null 2>&1\n"
        << "exit ${FAKE_EXIT:-0}\n";
    chmod(Path.c_str(), 0755);
    return Path;
}

}  // namespace

TEST_F(ShellExecute, AProgramGoesToTheHelperWithItsTextsAsHexUtf8) {
    const std::string Helper = Tools + "/quorvel-winstart.exe";
    // The script receives this path as an argument but does not run it, so the contents do not
    // matter.
    std::ofstream(Helper) << "MZ";
    EnvGuard Named("QUORVEL_WINSTART", Helper);
    EnvGuard Wine("WINE", WriteHelperWine(Tools, Record));
    // Inherited values of the hand-over never reach the helper.
    EnvGuard Stale("QUORVEL_START_DIRECTORY", "414243");
    Prefix.MakeFile("C:\\Jeux de r\xF4le\\Si\xE8ge.exe", "MZ");
    // HostFolder is where the launcher itself runs, DirectoryGiven is the text handed on to the
    // helper. They are separate because a folder without a host path is handed on as empty and the
    // launcher runs in the test's own folder.
    struct Case {
        std::string File, Parameters, Directory, HostFolder, DirectoryGiven;
    };
    const std::string GameFolder = fs::canonical(Prefix.HostPath("C:\\Games\\Dungeon Siege")).string();
    const Case Cases[] = {
        {"C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "user_path=\"C:\\My Saves\\DS\" nointro=true",
         "C:\\Games\\Dungeon Siege", GameFolder, "C:\\Games\\Dungeon Siege"},
        // Names go as given, letter case and all; Windows-1252 letters as UTF-8; a NUL ends a text.
        {"c:\\games\\dungeon siege\\dungeonsiege.EXE", std::string("caf\xE9 \x80\0rest", 11),
         "c:\\GAMES\\dungeon siege", GameFolder, "c:\\GAMES\\dungeon siege"},
        {"C:\\Jeux de r\xF4le\\Si\xE8ge.exe", "", "", fs::canonical(fs::current_path()).string(), ""},
        // A folder the host cannot name is left out: the program starts in ours.
        {"C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "a", "Q:\\nowhere",
         fs::canonical(fs::current_path()).string(), ""},
    };
    for (const Case& C : Cases) {
        fs::remove(Record);
        EXPECT_GT(Open(C.File, C.Parameters, C.Directory), 32) << C.File;
        // The helper is the only argument; the texts travel in the environment as hex. In the
        // second case the parameters end before the NUL and arrive as 636166c3a920e282ac. Where
        // there is no NUL, find gives npos and substr keeps the whole text.
        EXPECT_EQ(
            (std::vector<std::string>{
                C.HostFolder, "[" + Helper + "]", "file=" + Hex(platform::Cp1252ToUtf8(C.File)),
                "parameters=" + Hex(platform::Cp1252ToUtf8(C.Parameters.substr(0, C.Parameters.find('\0')))),
                "directory=" + Hex(platform::Cp1252ToUtf8(C.DirectoryGiven)), "show=1",
                "prefix=" + Prefix.Path()}),
            AwaitLines(Record))
            << C.File;
    }
}

TEST_F(ShellExecute, TheHelpersExitCodeIsTheShellsResult) {
    const std::string Helper = Tools + "/quorvel-winstart.exe";
    std::ofstream(Helper) << "MZ";
    EnvGuard Named("QUORVEL_WINSTART", Helper);
    EnvGuard Wine("WINE", WriteHelperWine(Tools, Record));
    // The tried codes between 100 and 132 come back less 100, so 105 gives 5. Zero is success and
    // gives 42, while other codes and death by a signal give 2.
    const std::pair<std::string, int> Cases[] = {
        {"0", 42},   {"100", 0},  {"102", 2}, {"103", 3}, {"105", 5}, {"111", 11},
        {"131", 31}, {"132", 32}, {"1", 2},   {"53", 2},  {"133", 2}, {"kill", 2},
    };
    for (const auto& [Exit, Result] : Cases) {
        // Lives for one pass of the loop; the script inherits the value when it is started.
        EnvGuard Code("FAKE_EXIT", Exit);
        EXPECT_EQ(Result, Open("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "", "")) << Exit;
    }
    // Neither the helper nor its watcher is left for us to wait for.
    int Status;
    // With no children at all waitpid returns -1 and ECHILD. A child still running would give 0,
    // and one that ended without being collected its process id.
    EXPECT_EQ(-1, waitpid(-1, &Status, WNOHANG));
    EXPECT_EQ(ECHILD, errno);
}

TEST_F(ShellExecute, AHelperThatDoesNotAnswerIsLeftToGoOn) {
    const std::string Helper = Tools + "/quorvel-winstart.exe";
    std::ofstream(Helper) << "MZ";
    EnvGuard Named("QUORVEL_WINSTART", Helper);
    EnvGuard Wine("WINE", WriteHelperWine(Tools, Record));
    // Makes the script sleep for 12 seconds after it has written its record, so no exit code
    // arrives in that time and the launch has to count as a success.
    EnvGuard Code("FAKE_EXIT", "hang");
    EXPECT_EQ(42, Open("C:\\Games\\Dungeon Siege\\DungeonSiege.exe", "", ""));
    // One line for the folder, one for the helper and five for the environment.
    EXPECT_EQ(7u, AwaitLines(Record).size());
}

namespace {

// The host's launching under real wine: our helper hands the program to Wine's own shell, and the
// stand-in game tells what it got. Headless: no display at all.
struct RealShellExecute : ::testing::Test {
    // Optional, so that nothing is set up until wine is known to be usable. A skipped test leaves
    // them all empty.
    std::optional<TempPrefix> Prefix;
    std::optional<EnvGuard> Helper, Display, Quiet;
    void SetUp() override {
        if (const std::string Why = winerun::WhyNot(); !Why.empty()) GTEST_SKIP() << Why;
        Prefix.emplace(TempPrefix::RealClone{});
        Helper.emplace("QUORVEL_WINSTART", winerun::StartHelper());
        Display.emplace("DISPLAY", "");
        Quiet.emplace("WINEDEBUG", "-all");
    }
    void TearDown() override {
        // TearDown also runs after a skip, hence the check. It runs before the members are
        // destroyed, so wine is ended while its prefix folder still exists.
        if (Prefix) winerun::EndWine(Prefix->Path());
    }
};

}  // namespace

TEST_F(RealShellExecute, TheProgramGetsWindowsCommandLineAndFolder) {
    const std::string Game = "C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe";
    const std::string GameFolder = "C:\\Program Files\\Dungeon Siege";
    const std::string ToolKit = "C:\\Program Files\\Siege Tool Kit\\DSMod.exe";
    const std::string Role = "C:\\Jeux de r\xF4le\\Si\xE8ge";
    for (const std::string& P : {Game, ToolKit, Role + "\\Si\xE8ge.exe"}) winerun::PlaceStandIn(*Prefix, P);
    struct Case {
        std::string Program, Parameters, Folder;
    };
    const Case Cases[] = {
        {Game, "user_path=\"C:\\My Saves\\DS\" nointro=true", GameFolder},
        {ToolKit, "home=\"C:\\Program Files\\Dungeon Siege\" ", GameFolder},
        {Game, "", GameFolder},
        // Backslashes before quotes, quotes inside quotes, runs of blanks: nothing is re-quoted.
        {Game, "res_paths=\"C:\\Mods\\\\\" map_paths=\"a\\\"b\" \\\\\\\"x \"\"  \t \"", GameFolder},
        {Game, "  lead and trail  ", GameFolder},
        // Windows-1252 letters, the undefined 0x81 included.
        {Game, "user_path=\"C:\\Sauvegardes\\\xC9t\xE9\" name=caf\xE9\x80\x9C\x81\xFF", GameFolder},
        {Role + "\\Si\xE8ge.exe", "save_path=\"" + Role + "\\Parties\"", Role},
        // Names go as given, in their letter case.
        {"c:\\program files\\dungeon siege\\DUNGEONSIEGE.EXE", "x", "c:\\PROGRAM FILES\\dungeon siege"},
    };
    int N = 0;
    for (const Case& C : Cases) {
        // A new name for each case, so that AwaitRecord cannot pick up the record of an earlier
        // one.
        const std::string Record = Prefix->Path() + "/record-" + std::to_string(++N);
        // The game runs as a Windows program, so it is told the host path of the record in its
        // form on drive Z.
        EnvGuard Name("QUORVEL_STANDIN_RECORD", winerun::OnDriveZ(Record));
        EXPECT_GT(platform::Shell().ShellExecute("open", C.Program, C.Parameters, C.Folder, 1), 32)
            << C.Parameters;
        const auto R = winerun::AwaitRecord(Record);
        // Has to stop the test here, as R is dereferenced below.
        ASSERT_TRUE(R) << "no record of " << C.Program << " " << C.Parameters;
        // The program in quotes, one blank, then the parameters exactly as given; without
        // parameters the blank is left out too. "  lead and trail  " therefore follows the closing
        // quote after three blanks, and keeps its two at the end.
        const std::string Expected = "\"" + platform::Cp1252ToUtf8(C.Program) + "\"" +
                                     (C.Parameters.empty() ? "" : " " + platform::Cp1252ToUtf8(C.Parameters));
        EXPECT_EQ(Expected, R->CommandLine);
        EXPECT_EQ(platform::Cp1252ToUtf8(C.Folder), R->Folder);
    }
    int Status;
    EXPECT_EQ(-1, waitpid(-1, &Status, WNOHANG));
    EXPECT_EQ(ECHILD, errno);
}

TEST_F(RealShellExecute, WhatTheShellCannotStartComesBackAsItsResult) {
    // A file that is no Windows program: only Wine's shell can tell.
    Prefix->MakeFile("C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe", "MZ");
    // The file exists, so the checks on the host let it through. The 11 for a bad program format
    // is found inside wine and has to come back through the helper.
    EXPECT_EQ(11, platform::Shell().ShellExecute("open", "C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe",
                                                 "", "C:\\Program Files\\Dungeon Siege", 1));
}
