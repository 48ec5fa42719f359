// The real quorvel.exe, started as a player starts it, in folders of its own on this (Wine) system:
// an unattended start hands the stand-in game exactly the command line the platform's shell builds,
// and the shortcut mode writes the tool's desktop shortcut, which an outside reader (lnkinfo)
// reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win32ui/Text.h"
#include "win32ui/Win32Api.h"

namespace {

std::wstring ModuleFolder() {
    wchar_t Path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, Path, MAX_PATH);
    std::wstring P(Path);
    return P.substr(0, P.find_last_of(L'\\') + 1);
}

// The build's programs: the tests live in <build>\tests, the program in <build>\src\win32ui.
std::wstring ProgramFile() {
    return ModuleFolder() + L"..\\src\\win32ui\\quorvel.exe";
}
std::wstring StandInFile() {
    return ModuleFolder() + L"standin_game.exe";
}

bool Exists(const std::wstring& Path) {
    return GetFileAttributesW(Path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeFolders(const std::wstring& Path) {
    for (std::size_t At = Path.find(L'\\', 3); At != std::wstring::npos; At = Path.find(L'\\', At + 1))
        CreateDirectoryW(Path.substr(0, At).c_str(), nullptr);
    CreateDirectoryW(Path.c_str(), nullptr);
}

void WriteBytes(const std::wstring& Path, const std::string& Data) {
    std::ofstream(Path.c_str(), std::ios::binary | std::ios::trunc) << Data;
}

// The stand-in game's record: UTF-8 lines.
std::wstring ReadUtf8(const std::wstring& Path) {
    std::ifstream In(Path.c_str(), std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    std::wstring Text(Bytes.size(), L'\0');
    const int N = MultiByteToWideChar(CP_UTF8, 0, Bytes.data(), static_cast<int>(Bytes.size()), Text.data(),
                                      static_cast<int>(Text.size()));
    Text.resize(static_cast<std::size_t>(N > 0 ? N : 0));
    return Text;
}

void RemoveTree(const std::wstring& Path) {
    std::error_code Ec;
    std::filesystem::remove_all(std::filesystem::path(Path), Ec);
}

// Starts a program with that command line and waits for it to end; its exit code, or -1 when it
// did not end in time (it is ended then), or -3 when the system gives no process to wait for.
// Output goes to the file given, if any.
int RunProgram(const std::wstring& Program, std::wstring CommandLine, const std::wstring& Output = L"") {
    STARTUPINFOW Start{};
    Start.cb = sizeof Start;
    HANDLE Out = INVALID_HANDLE_VALUE;
    if (!Output.empty()) {
        SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
        Out =
            CreateFileW(Output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &Inherit, CREATE_ALWAYS, 0, nullptr);
        Start.dwFlags = STARTF_USESTDHANDLES;
        Start.hStdOutput = Start.hStdError = Out;
    }
    PROCESS_INFORMATION Process{};
    const BOOL Started = CreateProcessW(Program.c_str(), CommandLine.data(), nullptr, nullptr,
                                        !Output.empty(), 0, nullptr, nullptr, &Start, &Process);
    if (Out != INVALID_HANDLE_VALUE) CloseHandle(Out);
    if (!Started) return -2;
    // Not a measure of speed: the wait only ends a program that hangs.
    DWORD Code = static_cast<DWORD>(-1);
    const DWORD Waited = WaitForSingleObject(Process.hProcess, 120000);
    if (Waited == WAIT_OBJECT_0)
        GetExitCodeProcess(Process.hProcess, &Code);
    else if (Waited == WAIT_FAILED)
        Code = static_cast<DWORD>(-3);
    else
        TerminateProcess(Process.hProcess, 1);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
    return static_cast<int>(Code);
}

// The host's own path of a file, where the system is Wine; empty elsewhere.
std::string UnixPath(const std::wstring& Path) {
    using Fn = char*(CDECL*)(const wchar_t*);
    const auto ToUnix = reinterpret_cast<Fn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!ToUnix) return {};
    char* P = ToUnix(Path.c_str());
    if (!P) return {};
    std::string S(P);
    HeapFree(GetProcessHeap(), 0, P);
    return S;
}

std::string LnkInfoValue(const std::string& Out, const std::string& Label) {
    const std::size_t At = Out.find("\t" + Label + "\t");
    if (At == std::string::npos) return "<missing " + Label + ">";
    const std::size_t Colon = Out.find(": ", At);
    const std::size_t End = Out.find_first_of("\r\n", Colon);
    return Out.substr(Colon + 2, End - Colon - 2);
}

std::wstring Quoted(const std::wstring& S) {
    return L"\"" + S + L"\"";
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Exists(ProgramFile())) << win32ui::Narrow(ProgramFile());
        ASSERT_TRUE(Exists(StandInFile())) << win32ui::Narrow(StandInFile());
        wchar_t Temp[MAX_PATH];
        GetTempPathW(MAX_PATH, Temp);
        Root = std::wstring(Temp) + L"quorvel e2e " + std::to_wstring(GetCurrentProcessId());
        Home = Root + L"\\Games\\Dungeon Siege\\";
        Tool = Root + L"\\Quorvel\\";
        MakeFolders(Tool);
        MakeGameHome(Home);
        ASSERT_TRUE(CopyFileW(ProgramFile().c_str(), (Tool + L"quorvel.exe").c_str(), FALSE));
        Record = Root + L"\\game.record";
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_RECORD", Record.c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_RECORD", nullptr);
        RemoveTree(Root);
    }

    // The game's standard packages and the stand-in as its program.
    static void MakeGameHome(const std::wstring& Folder) {
        for (const wchar_t* Sub : {L"Resources", L"Maps", L"DSLOA"}) MakeFolders(Folder + Sub);
        for (const wchar_t* File :
             {L"Resources\\Logic.dsres", L"Resources\\Objects.dsres", L"Resources\\Sound.dsres",
              L"Resources\\Terrain.dsres", L"Resources\\Voices.dsres", L"Maps\\World.dsmap",
              L"Maps\\MpWorld.dsmap", L"DSLOA\\Expansion.dsmap", L"DSLOA\\Expansion.dsres",
              L"DSLOA\\ExpVoices.dsres", L"DSLOA.exe"})
            WriteBytes(Folder + File, "package");
        ASSERT_TRUE(CopyFileW(StandInFile().c_str(), (Folder + L"DungeonSiege.exe").c_str(), FALSE));
    }

    void WriteConfigFile(const std::wstring& Path, const std::string& Name, const std::string& SavePath) {
        const std::string H = win32ui::Narrow(Home);
        WriteBytes(Path, "[config]\n{\nselected = " + Name + ";\ndungeon_siege_path = " + H +
                             ";\ndungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\n"
                             "flags = 0;\n}\n[entries]\n{\n[" +
                             Name + "]\n{\nflags = 0000000000000000000000;\nsave_path = " + SavePath +
                             ";\n[resources]\n{\nLogic.dsres;\nObjects.dsres;\nSound.dsres;\nTerrain.dsres;\n"
                             "Voices.dsres;\n}\n[maps]\n{\nWorld.dsmap;\nMpWorld.dsmap;\n}\n[DSLOA]\n{\n"
                             "Expansion.dsmap;\nExpansion.dsres;\nExpVoices.dsres;\n}\n}\n}\n");
    }

    std::wstring Root, Home, Tool, Record;
};

TEST_F(EndToEnd, AnUnattendedStartGivesTheGameExactlyTheShellsCommandLine) {
    WriteConfigFile(Tool + L"default.qvlcfg", "My Game", "C:\\My Saved Games\\Run 1");
    const std::wstring Program = Tool + L"quorvel.exe";
    EXPECT_EQ(RunProgram(Program, Quoted(Program) + L" \"/start=My Game\""), 0);
    // The game is started, not waited for: its record may come a moment after the tool has ended.
    for (int Waited = 0; !Exists(Record) && Waited < 30000; Waited += 50) Sleep(50);
    ASSERT_TRUE(Exists(Record)) << "the game was not started";
    const std::wstring Got = ReadUtf8(Record);
    const std::size_t Break = Got.find(L'\n');
    ASSERT_NE(Break, std::wstring::npos);
    EXPECT_EQ(
        win32ui::Narrow(Got.substr(0, Break)),
        win32ui::Narrow(Quoted(Home + L"DungeonSiege.exe") + L" save_path=\"C:\\My Saved Games\\Run 1\""));
    // In the game's folder, without its trailing backslash.
    EXPECT_EQ(win32ui::Narrow(Got.substr(Break + 1)),
              win32ui::Narrow(Home.substr(0, Home.size() - 1)) + "\n");
}

// A string value of HKEY_LOCAL_MACHINE's 32-bit view; empty when it is not there.
std::wstring Machine32BitValue(const wchar_t* Key, const wchar_t* Name) {
    wchar_t Data[MAX_PATH] = {};
    DWORD Size = sizeof Data;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, Key, Name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6432KEY, nullptr, Data,
                     &Size) != ERROR_SUCCESS)
        return {};
    return Data;
}

// A first start, no configuration file yet, finds the game where a 32-bit game installs: in the
// 32-bit Program Files folder, or, on a prefix made by 64-bit Wine alone, whose 32-bit view has no
// Program Files value, in C:\Program Files.
TEST_F(EndToEnd, AFirstStartFindsTheGameInTheProgramFilesFolder) {
    std::wstring ProgramFiles =
        Machine32BitValue(L"Software\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir");
    if (ProgramFiles.empty()) ProgramFiles = L"C:\\Program Files";
    const std::wstring Game = ProgramFiles + L"\\Dungeon Siege\\";
    // Never over a player's own game.
    if (Exists(Game)) GTEST_SKIP() << win32ui::Narrow(Game) << " exists already";
    struct Remove {
        const std::wstring& Folder;
        ~Remove() { RemoveTree(Folder); }
    } RemoveGame{Game};
    MakeGameHome(Game);
    ASSERT_FALSE(Exists(Tool + L"default.qvlcfg"));

    // The configuration a new file selects: "Custom" after a middle dot.
    const std::wstring Program = Tool + L"quorvel.exe";
    EXPECT_EQ(RunProgram(Program, Quoted(Program) + L" \"/start=\u00B7Custom\""), 0);
    for (int Waited = 0; !Exists(Record) && Waited < 30000; Waited += 50) Sleep(50);
    ASSERT_TRUE(Exists(Record)) << "the game was not started";
    // A new configuration sets no option: no parameters, in the game's folder.
    EXPECT_EQ(win32ui::Narrow(ReadUtf8(Record)), win32ui::Narrow(Quoted(Game + L"DungeonSiege.exe") + L"\n" +
                                                                 Game.substr(0, Game.size() - 1) + L"\n"));
    EXPECT_TRUE(Exists(Tool + L"default.qvlcfg"));
}

TEST_F(EndToEnd, TheShortcutModeWritesTheToolsDesktopShortcut) {
    wchar_t Desktop[MAX_PATH] = {};
    DWORD Size = sizeof Desktop;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER,
                           L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                           L"Desktop", RRF_RT_REG_SZ, nullptr, Desktop, &Size),
              ERROR_SUCCESS);
    const std::wstring Link = std::wstring(Desktop) + L"\\Quorvel.lnk";
    // Never over a player's own shortcut.
    if (Exists(Link)) GTEST_SKIP() << "the desktop holds a Quorvel.lnk already";
    const std::wstring Config = Root + L"\\My Configs\\mine.qvlcfg";
    MakeFolders(Root + L"\\My Configs");
    WriteConfigFile(Config, "Alpha", "C:\\Saves");
    const std::wstring Program = Tool + L"quorvel.exe";
    EXPECT_EQ(RunProgram(Program, Quoted(Program) + L" " + Quoted(Config) + L" <createshortcuts>"), 0);
    ASSERT_TRUE(Exists(Link));
    struct Remove {
        const std::wstring& Link;
        ~Remove() { DeleteFileW(Link.c_str()); }
    } RemoveLink{Link};

    const std::string Host = UnixPath(Link);
    if (Host.empty()) GTEST_SKIP() << "lnkinfo runs on the Wine host only";
    const std::wstring Output = Root + L"\\lnkinfo.txt";
    const std::wstring LnkInfo = L"Z:\\usr\\bin\\lnkinfo";
    if (!Exists(LnkInfo)) GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    // Wine starts a program of the host but cannot wait for it: its output is complete once it
    // has stopped growing.
    RunProgram(LnkInfo, L"lnkinfo " + Quoted(win32ui::Wide(Host)), Output);
    std::string Out;
    for (int Waited = 0, Still = 0; Waited < 30000 && Still < 10; Waited += 50) {
        Sleep(50);
        std::ifstream In(Output.c_str(), std::ios::binary);
        const std::string Now((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        Still = Now == Out && !Now.empty() ? Still + 1 : 0;
        Out = Now;
    }
    ASSERT_NE(Out.find("Windows Shortcut information"), std::string::npos) << Out;
    EXPECT_EQ(LnkInfoValue(Out, "Local path"), win32ui::Narrow(Program)) << Out;
    EXPECT_EQ(LnkInfoValue(Out, "Command line arguments"), win32ui::Narrow(Quoted(Config))) << Out;
    EXPECT_EQ(LnkInfoValue(Out, "Working directory"), win32ui::Narrow(Tool.substr(0, Tool.size() - 1)))
        << Out;
    EXPECT_EQ(LnkInfoValue(Out, "Description"), "Quorvel") << Out;
}

}  // namespace
