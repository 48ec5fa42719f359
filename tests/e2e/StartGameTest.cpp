// The built quorvel program, headless, starting a configuration unattended: WINE points at a
// stand-in that records how it was started, in place of the game. Linux hosts only.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Cp1252.h"
#include "support/TempPrefix.h"
#include "support/WineRun.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

void WriteText(const fs::path& File, const std::string& Text) {
    fs::create_directories(File.parent_path());
    std::ofstream(File, std::ios::binary | std::ios::trunc) << Text;
}

// Runs a program headless with the environment changed: the variables of Set ("NAME=value")
// replaced, those named in Drop removed, its standard error into ErrorFile when one is given. Its
// exit status, or -1 when it had to be stopped because it
// did not end by itself.
int RunProgram(const std::string& Program, const std::vector<std::string>& Args,
               const std::vector<std::string>& Set, const std::vector<std::string>& Drop,
               const fs::path* ErrorFile = nullptr) {
    std::vector<std::string> Env;
    for (char** E = environ; *E; ++E) {
        const std::string V = *E;
        const std::string Name = V.substr(0, V.find('='));
        bool Keep = std::find(Drop.begin(), Drop.end(), Name) == Drop.end();
        for (const std::string& S : Set)
            if (S.substr(0, S.find('=')) == Name) Keep = false;
        if (Keep) Env.push_back(V);
    }
    Env.insert(Env.end(), Set.begin(), Set.end());

    std::vector<std::string> Argv{Program};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    std::vector<char*> ArgvPtrs, EnvPtrs;
    for (std::string& A : Argv) ArgvPtrs.push_back(A.data());
    ArgvPtrs.push_back(nullptr);
    for (std::string& E : Env) EnvPtrs.push_back(E.data());
    EnvPtrs.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (ErrorFile)
        posix_spawn_file_actions_addopen(&Actions, 2, ErrorFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t Pid = 0;
    const int Spawned =
        posix_spawn(&Pid, Argv[0].c_str(), &Actions, nullptr, ArgvPtrs.data(), EnvPtrs.data());
    posix_spawn_file_actions_destroy(&Actions);
    if (Spawned != 0) {
        ADD_FAILURE() << "cannot start " << Argv[0];
        return -1;
    }
    // A program that waits for an answer nobody gives would never end; a generous deadline
    // turns that into a failure instead of a hanging test.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int Status = 0;
    while (waitpid(Pid, &Status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > Deadline) {
            kill(Pid, SIGKILL);
            waitpid(Pid, &Status, 0);
            ADD_FAILURE() << "quorvel did not end by itself";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Out;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) Out.push_back(Line);
    return Out;
}

// The stand-in records its working folder, its arguments, one per line, and what the start helper
// would be handed, and publishes the record whole under a name of its own, so that every start
// leaves exactly one record.
const char* const StandIn =
    "#!/bin/sh\n"
    "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
    "  printf 'file=%s\\nparameters=%s\\ndirectory=%s\\n' \"$QUORVEL_START_FILE\" "
    "\"$QUORVEL_START_PARAMETERS\" \"$QUORVEL_START_DIRECTORY\"; } > \"$STANDIN_RECORDS/part-$$\"\n"
    "mv \"$STANDIN_RECORDS/part-$$\" \"$STANDIN_RECORDS/run-$$\"\n";

[[maybe_unused]] std::string Hex(const std::string& Bytes) {
    static const char Digits[] = "0123456789abcdef";
    std::string Out;
    for (const unsigned char B : Bytes) Out += Digits[B >> 4], Out += Digits[B & 15];
    return Out;
}

std::vector<fs::path> Records(const fs::path& Folder) {
    std::vector<fs::path> Out;
    for (const auto& E : fs::directory_iterator(Folder))
        if (E.path().filename().string().starts_with("run-")) Out.push_back(E.path());
    return Out;
}

class StartGame : public ::testing::Test {
protected:
    TempPrefix Prefix;
    const std::string Home = "C:\\Games\\Dungeon Siege\\";
    const std::string ConfigFile = "C:\\Quorvel\\e2e.qvlcfg";
    fs::path Work;

    void SetUp() override {
        Work = fs::path(Prefix.Path()) / "e2e";
        fs::create_directories(Work / "records");
        WriteText(Work / "wine", StandIn);
        fs::permissions(Work / "wine", fs::perms::owner_all);

        Prefix.MakeFile(Home + "DungeonSiege.exe", "MZ");
        for (const char* Name :
             {"Logic.dsres", "Objects.dsres", "Sound.dsres", "Terrain.dsres", "Voices.dsres", "Extra.dsres"})
            Prefix.MakeFile(Home + "Resources\\" + Name, Name);
        Prefix.MakeFile(Home + "Maps\\World.dsmap", "w");
        Prefix.MakeFile(Home + "Maps\\MpWorld.dsmap", "m");
        Prefix.MakeFile(Home + "Maps\\Yesterhaven.dsmap.off", "y");
    }

    std::string ConfigText(const std::string& GameHome = "",
                           const std::string& GameProgram = "DungeonSiege.exe") const {
        return "[config]\n{\n"
               "// written by hand\n"
               "selected = Other;\n"
               "dungeon_siege_path = " +
               (GameHome.empty() ? Home : GameHome) +
               ";\n"
               "dungeon_siege_exe = " +
               GameProgram +
               ";\nlegends_of_aranna_exe = DSLOA.exe;\n"
               "tool_kit_path = C:\\Nowhere\\;\ntool_kit_ds_exe = DSMod.exe;\ntool_kit_loa_exe = "
               "DSLOAMod.exe;\n"
               "flags = 1;\n"
               "[shortcuts]\n{\nflags = 1001100011000;\nlococation_here = ;\ninto_folders = ;\nname_prefix = "
               ";\n}\n"
               "}\n"
               "[entries]\n{\n"
               "[Other]\n{\nflags = 0000000000000000000000;\n}\n"
               "[Run]\n{\nflags = 0001001100000000000000;\nmod_paths = My Mods;\n"
               "resolution_width = 1024;\nresolution_height = 768;\n"
               "[resources]\n{\nLogic.dsres;\nObjects.dsres;\nSound.dsres;\nTerrain.dsres;\nVoices.dsres;\n}"
               "\n"
               "[maps]\n{\nWorld.dsmap;\nMpWorld.dsmap;\nYesterhaven.dsmap;\n}\n"
               "}\n"
               "}\n";
    }

    // Runs quorvel with the arguments and the environment of a headless start; its exit status, or
    // -1 when it had to be stopped because it did not end by itself.
    int RunQuorvel(const std::vector<std::string>& Args) const { return RunHeadless(Args).Status; }

    struct Ended {
        int Status;
        std::string Errors;  // its standard error
    };
    // Headless on Qt's offscreen platform, or with no display at all (no platform asked for).
    Ended RunHeadless(const std::vector<std::string>& Args, bool NoDisplay = false) const {
        std::vector<std::string> Set{"WINEPREFIX=" + Prefix.Path(), "WINE=" + (Work / "wine").string(),
                                     "STANDIN_RECORDS=" + (Work / "records").string()};
        std::vector<std::string> Drop;
        if (NoDisplay)
            Drop = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
        else
            Set.push_back("QT_QPA_PLATFORM=offscreen");
        const fs::path ErrorFile = Work / "stderr";
        const int Status = RunProgram(QUORVEL_EXECUTABLE, Args, Set, Drop, &ErrorFile);
        return {Status, ReadText(ErrorFile)};
    }

    // The stand-in runs detached and may still be writing when quorvel has ended.
    std::vector<fs::path> AwaitRecords() const {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<fs::path> Found;
        while ((Found = Records(Work / "records")).empty() && std::chrono::steady_clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Found;
    }

    bool OnDisk(const std::string& Folder, const std::string& Name) const {
        for (const auto& E : fs::directory_iterator(Prefix.HostPath(Home + Folder)))
            if (E.path().filename().string() == Name) return true;
        return false;
    }
};

TEST_F(StartGame, UnattendedStartLaunchesTheGameAndEnds) {
    Prefix.MakeFile(ConfigFile, ConfigText());

    EXPECT_EQ(RunQuorvel({ConfigFile, "/start=run"}), 0);

    const std::vector<fs::path> Runs = AwaitRecords();
    ASSERT_EQ(Runs.size(), 1u);
    const std::string GameFolder = fs::canonical(Prefix.HostPath("C:\\Games\\Dungeon Siege")).string();
#ifdef QUORVEL_WINSTART_EXE
    // Wine is to run the helper beside the program, which hands the game, the parameter string and
    // the working folder, untouched, to Wine's own shell.
    EXPECT_EQ(
        Lines(ReadText(Runs[0])),
        (std::vector<std::string>{
            GameFolder, fs::canonical(QUORVEL_WINSTART_EXE).string(),
            "file=" + Hex(Home + "DungeonSiege.exe"),
            "parameters=" + Hex("mod_paths=\"My Mods\" nointro=true fullscreen=false width=1024 height=768"),
            "directory=" + Hex("C:\\Games\\Dungeon Siege")}));
#else
    EXPECT_EQ(Lines(ReadText(Runs[0])),
              (std::vector<std::string>{GameFolder, Home + "DungeonSiege.exe", "mod_paths=My Mods",
                                        "nointro=true", "fullscreen=false", "width=1024", "height=768",
                                        "file=", "parameters=", "directory="}));
#endif

    // The disk follows the configuration's packages.
    for (const char* Name : {"Logic.dsres", "Objects.dsres", "Sound.dsres", "Terrain.dsres", "Voices.dsres"})
        EXPECT_TRUE(OnDisk("Resources", Name)) << Name;
    EXPECT_TRUE(OnDisk("Resources", "Extra.dsres.off"));
    EXPECT_FALSE(OnDisk("Resources", "Extra.dsres"));
    EXPECT_TRUE(OnDisk("Maps", "Yesterhaven.dsmap"));
    EXPECT_FALSE(OnDisk("Maps", "Yesterhaven.dsmap.off"));

    // The file was written anew by the tool: the comment is gone, the started configuration selected.
    const std::string File = ReadText(Prefix.HostPath(ConfigFile));
    EXPECT_EQ(File.find("// written by hand"), std::string::npos) << File;
    EXPECT_NE(File.find("selected = Run;"), std::string::npos) << File;
    EXPECT_NE(File.find("[Run]"), std::string::npos) << File;
    EXPECT_NE(File.find("[Other]"), std::string::npos) << File;
}

// The built program under real wine, on a clone of a prefix made by `wineboot -i`, with no display:
// the stand-in game records the command line and the working folder that Wine's shell gave it.
class StartUnderWine : public ::testing::Test {
protected:
    std::optional<TempPrefix> Prefix;
    const std::string Home = "C:\\Program Files\\Dungeon Siege\\";
    const std::string ToolKit = "C:\\Program Files\\Dungeon Siege Tool Kit\\";
    fs::path Work;
    int Starts = 0;

    void SetUp() override {
        if (const std::string Why = winerun::WhyNot(); !Why.empty()) GTEST_SKIP() << Why;
        Prefix.emplace(TempPrefix::RealClone{});
        Work = fs::path(Prefix->Path()) / "e2e";
        fs::create_directories(Work);
        for (const char* Name : {"DungeonSiege.exe", "DSLOA.exe"})
            winerun::PlaceStandIn(*Prefix, Home + Name);
        for (const char* Name : {"DSMod.exe", "DSLOAMod.exe"}) winerun::PlaceStandIn(*Prefix, ToolKit + Name);
        for (const char* Name :
             {"Logic.dsres", "Objects.dsres", "Sound.dsres", "Terrain.dsres", "Voices.dsres"})
            Prefix->MakeFile(Home + "Resources\\" + Name, Name);
        for (const char* Name : {"World.dsmap", "MpWorld.dsmap"})
            Prefix->MakeFile(Home + "Maps\\" + Name, Name);
        for (const char* Name : {"Expansion.dsmap", "Expansion.dsres", "ExpVoices.dsres"})
            Prefix->MakeFile(Home + "DSLOA\\" + Name, Name);
    }
    void TearDown() override {
        if (Prefix) winerun::EndWine(Prefix->Path());
    }

    // Runs the program headless with real wine (the start helper found beside the program) and
    // returns what the stand-in recorded.
    std::optional<winerun::Record> Start(const std::vector<std::string>& Args,
                                         const std::string& Program = QUORVEL_EXECUTABLE,
                                         std::vector<std::string> Set = {}) {
        const fs::path Record = Work / ("record-" + std::to_string(++Starts));
        Set.insert(Set.end(),
                   {"WINEPREFIX=" + Prefix->Path(), "QT_QPA_PLATFORM=offscreen", "DISPLAY=", "WINEDEBUG=-all",
                    "QUORVEL_STANDIN_RECORD=" + winerun::OnDriveZ(Record.string())});
        const int Status = RunProgram(Program, Args, Set, {"WINE", "QUORVEL_WINSTART"});
        EXPECT_EQ(0, Status);
        // A program that had to be stopped has had all the time there was.
        return winerun::AwaitRecord(Record.string(), std::chrono::seconds(Status < 0 ? 1 : 60));
    }
};

// The expansion and the tool kit chosen by the entry flags 18 and 19; "Skip intro" (flag 3) in all.
std::string Entry(const std::string& Name, bool Expansion, bool ToolKit) {
    std::string Flags(22, '0');
    Flags[3] = '1';
    Flags[18] = Expansion ? '1' : '0';
    Flags[19] = ToolKit ? '1' : '0';
    return "[" + Name + "]\n{\nflags = " + Flags +
           ";\n"
           "mod_paths = Mods \xE9t\xE9;\nsave_path = C:\\My Saves\\Dungeon Siege;\n"
           "[resources]\n{\nLogic.dsres;\nObjects.dsres;\nSound.dsres;\nTerrain.dsres;\nVoices.dsres;\n}\n"
           "[maps]\n{\nWorld.dsmap;\nMpWorld.dsmap;\n}\n"
           "[DSLOA]\n{\nExpansion.dsmap;\nExpansion.dsres;\nExpVoices.dsres;\n}\n"
           "}\n";
}

TEST_F(StartUnderWine, EachProgramGetsWindowsCommandLineInTheGameFolder) {
    const std::string ConfigFile = "C:\\Quorvel\\wine.qvlcfg";
    Prefix->MakeFile(ConfigFile,
                     "[config]\n{\nselected = Game;\n"
                     "dungeon_siege_path = " +
                         Home +
                         ";\n"
                         "dungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\n"
                         "tool_kit_path = " +
                         ToolKit +
                         ";\n"
                         "tool_kit_ds_exe = DSMod.exe;\ntool_kit_loa_exe = DSLOAMod.exe;\nflags = 0;\n"
                         "}\n[entries]\n{\n" +
                         Entry("Game", false, false) + Entry("Expansion", true, false) +
                         Entry("Tool Kit", false, true) + Entry("Tool Kit Expansion", true, true) + "}\n");
    const std::string Parameters =
        "mod_paths=\"Mods \xE9t\xE9\" save_path=\"C:\\My Saves\\Dungeon Siege\" nointro=true";
    const std::string HomeArg = "home=\"C:\\Program Files\\Dungeon Siege\" ";
    struct Row {
        std::string Name, Program, Parameters;
    };
    const Row Rows[] = {
        {"Game", Home + "DungeonSiege.exe", Parameters},
        {"Expansion", Home + "DSLOA.exe", Parameters},
        {"Tool Kit", ToolKit + "DSMod.exe", HomeArg + Parameters},
        {"Tool Kit Expansion", ToolKit + "DSLOAMod.exe", HomeArg + Parameters},
    };
    for (const Row& R : Rows) {
        const auto Got = Start({ConfigFile, "/start=" + R.Name});
        ASSERT_TRUE(Got) << R.Name << ": the stand-in wrote no record";
        EXPECT_EQ("\"" + platform::Cp1252ToUtf8(R.Program) + "\" " + platform::Cp1252ToUtf8(R.Parameters),
                  Got->CommandLine)
            << R.Name;
        EXPECT_EQ("C:\\Program Files\\Dungeon Siege", Got->Folder) << R.Name;
    }
}

TEST_F(StartUnderWine, FirstStartOfTheCustomConfigurationStartsTheGameAndEnds) {
    // A copy of the program in a folder of the test's own, with the start helper beside it, so that
    // the configuration file it makes stays inside the test.
    const fs::path Own = Work / "program";
    fs::create_directories(Own);
    const fs::path Built = fs::canonical(QUORVEL_EXECUTABLE);
    fs::copy_file(Built, Own / "quorvel");
    fs::copy_file(Built.parent_path() / "quorvel-winstart.exe", Own / "quorvel-winstart.exe");
    fs::create_directories(Work / "home");

    // "·Custom": the name begins with a middle dot, UTF-8 on the command line.
    const auto Got =
        Start({"/start=\xC2\xB7"
               "Custom"},
              (Own / "quorvel").string(),
              {"HOME=" + (Work / "home").string(), "XDG_DATA_HOME=" + (Work / "home" / "data").string(),
               "XDG_CONFIG_HOME=" + (Work / "home" / "config").string()});
    ASSERT_TRUE(Got) << "the stand-in wrote no record";
    // A new configuration sets no option: no parameters at all.
    EXPECT_EQ("\"C:\\Program Files\\Dungeon Siege\\DungeonSiege.exe\"", Got->CommandLine);
    EXPECT_EQ("C:\\Program Files\\Dungeon Siege", Got->Folder);
}

// Where the program finds its start helper: beside itself (the build, a copy), or, installed as
// <prefix>/bin/quorvel, in <prefix>/lib/quorvel/. Elsewhere it is not found, and the game gets the
// parameters the older way, quoted anew by Wine.
TEST_F(StartUnderWine, TheProgramFindsItsHelperBesideItOrInItsInstalledPlace) {
    const std::string ConfigFile = "C:\\Quorvel\\placed.qvlcfg";
    Prefix->MakeFile(ConfigFile,
                     "[config]\n{\nselected = Game;\ndungeon_siege_path = " + Home +
                         ";\ndungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\n"
                         "flags = 0;\n}\n[entries]\n{\n" +
                         Entry("Game", false, false) + "}\n");
    const std::string Exact = "\"" + platform::Cp1252ToUtf8(Home) + "DungeonSiege.exe\" " +
                              platform::Cp1252ToUtf8(
                                  "mod_paths=\"Mods \xE9t\xE9\" save_path=\"C:\\My Saves\\Dungeon "
                                  "Siege\" nointro=true");
    struct Placing {
        const char* Name;
        const char* Helper;  // below the prefix
        bool Found;
    };
    const Placing Placings[] = {
        {"beside", "bin/quorvel-winstart.exe", true},
        {"installed", "lib/quorvel/quorvel-winstart.exe", true},
        {"elsewhere", "share/quorvel/quorvel-winstart.exe", false},
    };
    const fs::path Built = fs::canonical(QUORVEL_EXECUTABLE);
    for (const Placing& P : Placings) {
        const fs::path Root = Work / P.Name;
        fs::create_directories(Root / "bin");
        fs::create_directories((Root / P.Helper).parent_path());
        fs::copy_file(Built, Root / "bin" / "quorvel");
        fs::copy_file(Built.parent_path() / "quorvel-winstart.exe", Root / P.Helper);
        const auto Got = Start({ConfigFile, "/start=Game"}, (Root / "bin" / "quorvel").string());
        ASSERT_TRUE(Got) << P.Name << ": the stand-in wrote no record";
        if (P.Found)
            EXPECT_EQ(Exact, Got->CommandLine) << P.Name;
        else
            EXPECT_NE(Exact, Got->CommandLine) << P.Name;
        EXPECT_EQ("C:\\Program Files\\Dungeon Siege", Got->Folder) << P.Name;
    }
}

// Nobody at the screen: the tool shows no dialog and never waits for an answer. Whatever it has to
// say goes to standard error under its caption; an unattended start that cannot start ends it with
// a failure status; a start that succeeds ends it with 0.
struct HeadlessCase {
    const char* Name;
    std::string Argument;               // the /start= argument
    std::string GameHome, GameProgram;  // as the file names them; empty: the test's own
    bool ReadOnlyFile = false, NoDisplay = false;
    int Status;
    std::string Report;  // the line on standard error; empty: none under a caption
};

void PrintTo(const HeadlessCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class NobodyAtTheScreen : public StartGame, public ::testing::WithParamInterface<HeadlessCase> {};

TEST_P(NobodyAtTheScreen, EndsWithItsReportOnStandardError) {
    const HeadlessCase& C = GetParam();
    const std::string Text =
        ConfigText(C.GameHome, C.GameProgram.empty() ? "DungeonSiege.exe" : C.GameProgram);
    Prefix.MakeFile(ConfigFile, Text);
    if (C.ReadOnlyFile)
        fs::permissions(Prefix.HostPath(ConfigFile), fs::perms::owner_read | fs::perms::group_read);

    const Ended Run = RunHeadless({ConfigFile, C.Argument}, C.NoDisplay);

    EXPECT_EQ(Run.Status, C.Status) << Run.Errors;
    std::vector<std::string> Reports;
    for (const std::string& Line : Lines(Run.Errors))
        if (Line.starts_with("[")) Reports.push_back(Line);
    if (C.Report.empty()) {
        EXPECT_TRUE(Reports.empty()) << Run.Errors;
    } else {
        ASSERT_FALSE(Reports.empty()) << Run.Errors;
        EXPECT_EQ(Reports[0].substr(0, C.Report.size()), C.Report) << Run.Errors;
    }
    if (C.Status == 0) {
        EXPECT_EQ(AwaitRecords().size(), 1u);
    } else {
        EXPECT_TRUE(Records(Work / "records").empty());
    }
    if (C.ReadOnlyFile) {
        EXPECT_EQ(ReadText(Prefix.HostPath(ConfigFile)), Text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    UnattendedStart, NobodyAtTheScreen,
    ::testing::Values(
        HeadlessCase{"Started", "/start=Run", "", "", false, false, 0, ""},
        HeadlessCase{"UnknownName", "/start=Nope", "", "", false, false, 1,
                     "[Configuration not found!] Unable to auto-start, \"Nope\" was not found"},
        HeadlessCase{"UnknownNameWithoutADisplay", "/start=Nope", "", "", false, true, 1,
                     "[Configuration not found!] Unable to auto-start, \"Nope\" was not found"},
        HeadlessCase{
            "ProgramThatWillNotStart", "/start=Run", "", "Missing.exe", false, false, 1,
            "[Unable to start Dungeon Siege !] Unable to start C:\\Games\\Dungeon Siege\\Missing.exe:"},
        HeadlessCase{"FileThatCannotBeWritten", "/start=Run", "", "", true, false, 1, "[Quorvel] "},
        HeadlessCase{"NoGameWhereTheFileSays", "/start=Run", "C:\\Nowhere\\", "", false, false, 1,
                     "[Unable to start Dungeon Siege !] Dungeon Siege was not found, unable to start game."}),
    [](const ::testing::TestParamInfo<HeadlessCase>& Info) { return std::string(Info.param.Name); });

}  // namespace

#endif  // _WIN32
