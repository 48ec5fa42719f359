// FormCreate: position, hints, drives, shell folders, default folders, old file name and the
// command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "AppFixture.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "support/ForbiddenNames.h"

namespace {

// Starts the program's main window in prepared surroundings and checks what start-up leaves in the
// global state, in the controls and on disk. A test first sets up what start-up will look at, such
// as the screen size, registry text, files or arguments, then calls Start, and only then reads the
// globals and the form. Tests that loop over several cases drop App at the end of each pass, so
// that the next Start builds a new window instead of meeting the old one. The derived fixtures add
// extra drives, a registry writer or a prefix cloned from a real one, and the rest comes from the
// shared base fixture.
class StartUp : public AppFixture {};

// The three screens cover a roomy one, a large one and one smaller than the window. Horizontally
// the position is half the spare width: (1024 - 700) / 2 is 162. The expected tops lie ten pixels
// above the exact centre: (768 - 520) / 2 is 124, and 114 is expected. On the small screen both
// coordinates go negative and are not clamped to zero.
TEST_F(StartUp, CentresTheWindowWithIntegerDivisionTowardZero) {
    struct Case {
        int ScreenW, ScreenH, Left, Top;
    };
    // (639 - 700) / 2 is -30, not -31: the division truncates.
    for (const Case& C : {Case{1024, 768, 162, 114}, Case{1920, 1080, 610, 270}, Case{639, 479, -30, -30}}) {
        // The screen size has to be in place before Start, because the window computes its
        // position while it starts.
        Host.ScreenW = C.ScreenW;
        Host.ScreenH = C.ScreenH;
        TForm1& F = Start();
        EXPECT_EQ(F.Left(), C.Left) << C.ScreenW;
        EXPECT_EQ(F.Top(), C.Top) << C.ScreenH;
        EXPECT_EQ(F.Width(), 700);
        EXPECT_EQ(F.Height(), 520);
        App.reset();
    }
}

// The texts are compared in full, line breaks and double blanks included, so a change of wording
// in the program has to be repeated here.
TEST_F(StartUp, ReplacesSixHintsAndClearsTheTrace) {
    TForm1& F = Start();
    EXPECT_EQ(F.CfgListBox->Hint(), "Left-click to select.\r\nRight-click for options.");
    EXPECT_EQ(
        F.SimpleRenderingMode->Hint(),
        "Forces simple rendering mode. This turns off multitexturing. Use this parameter\r\nto get rid of "
        "rendering problems for some video adapter/driver combinations.");
    EXPECT_EQ(
        F.VerifyData->Hint(),
        "Instructs Dungeon Siege to verify the integrity of its executable and resource data when it starts "
        "up.\r\nThis process takes time to run and shows a dialog box after it verifies each file. If the "
        "test indicates\r\nthat a file is corrupted, try reinstalling the game. NOTE: Turn this option off "
        "after you use it.");
    EXPECT_EQ(
        F.NoTurtle->Hint(),
        "Turns on auto-disconnect from a multiplayer session when a computer times out (that is, when a "
        "computer\r\nis not heard from for a long time). By default, this feature is on.  NOTE: Using this "
        "option is not recommended.");
    EXPECT_EQ(
        F.AntiAliasScreenShots->Hint(),
        "Uses anti-aliasing when it renders a screen shot\r\n(may cause your computer to stop running with "
        "earlier drivers).\r\n\r\nBy default, anti-aliasing is off.");
    EXPECT_EQ(
        F.UseToolkit->Hint(),
        "Enables use of the DS Tool Kit (DSTK) if it is available.  NOTE: Check the setup if it is not.");
    EXPECT_TRUE(F.CfgListBox->ShowHint());
    EXPECT_TRUE(F.AntiAliasScreenShots->ShowHint());
    // Having a hint text and showing it are separate settings: this control's hint is replaced
    // like the others, yet it stays switched off.
    EXPECT_FALSE(F.VerifyData->ShowHint());
    EXPECT_EQ(F.Memo1->Text(), "");
    // An empty text alone could still go with a line list that holds an entry, so the line count
    // is checked as well.
    EXPECT_EQ(F.Memo1->Lines().Count(), 0);
}

class StartUpDrives : public AppFixture {
protected:
    // Adds the drives D and Q to those the fixture has anyway. With no types recorded, the
    // expected result is therefore "CDQZ".
    StartUpDrives() : AppFixture("dq") {}
};

// A drive without a recorded type counts as fixed, while cdrom, network, floppy and ramdisk drives
// are left out. In the second case D is a cdrom and Z a network drive, so "CQ" remains. In the
// last case each of the four has another type and the result is empty.
TEST_F(StartUpDrives, FixedDrivesInLetterOrder) {
    struct Case {
        const char* WineDrives;  // Wine's drive types, as winecfg records them
        const char* Expected;
    };
    for (const Case& C :
         {Case{"", "CDQZ"}, Case{"\"d:\"=\"cdrom\"\n\"z:\"=\"network\"\n", "CQ"},
          Case{"\"c:\"=\"cdrom\"\n\"d:\"=\"floppy\"\n\"q:\"=\"ramdisk\"\n\"z:\"=\"network\"\n", ""}}) {
        // The drive types are written before Install and Start, so that the start under test
        // already sees them.
        Prefix.WriteSystemReg(std::string("\n[Software\\\\Wine\\\\Drives] 1700000000\n") + C.WineDrives);
        Prefix.Install();
        Start();
        EXPECT_EQ(FixedDrives, C.Expected) << C.WineDrives;
        App.reset();
    }
}

class StartUpRegistry : public AppFixture {
protected:
    // Writes the user's shell folders to the user registry and both machine keys to the system
    // registry. The two machine keys are joined into one text because they belong to the same file
    // and are written in a single call. Call it before Start; an empty list stands for a key
    // without values.
    void WriteRegistry(const std::vector<std::pair<std::string, std::string>>& User,
                       const std::vector<std::pair<std::string, std::string>>& MachineShell,
                       const std::vector<std::pair<std::string, std::string>>& MachineVersion) {
        Prefix.WriteUserReg(RegKey(UserShellFolders, User));
        Prefix.WriteSystemReg(RegKey(MachineShellFolders, MachineShell) +
                              RegKey(MachineCurrentVersion, MachineVersion));
        Prefix.Install();
    }
};

// The stored values end in no, one, two or three backslashes, and each folder must come out with
// exactly one. The later code appends names straight to these folders, as in "D:\Programs\" +
// "Dungeon Siege\", so a missing or doubled separator would spoil the derived paths.
TEST_F(StartUpRegistry, AllValuesPresentEachWithOneTrailingBackslash) {
    WriteRegistry(
        {{"Desktop", "C:\\Users\\me\\Desktop"},
         {"Start Menu", "C:\\Users\\me\\Start Menu\\\\\\"},
         {"AppData", "C:\\Users\\me\\AppData\\"}},
        {{"Common Desktop", "C:\\Users\\Public\\Desktop\\\\"}, {"Common Start Menu", "C:\\All\\Start"}},
        {{"ProgramFilesDir", "D:\\Programs\\\\\\"}, {"ProgramFilesPath", "E:\\Other"}});
    TForm1& F = Start();
    EXPECT_EQ(DesktopDir, "C:\\Users\\me\\Desktop\\");
    EXPECT_EQ(StartMenuDir, "C:\\Users\\me\\Start Menu\\");
    // Quick Launch has no registry value of its own here: its path is built from AppData plus a
    // fixed tail.
    EXPECT_EQ(QuickLaunchDir, "C:\\Users\\me\\AppData\\Microsoft\\Internet Explorer\\Quick Launch\\");
    EXPECT_EQ(CommonDesktopDir, "C:\\Users\\Public\\Desktop\\");
    EXPECT_EQ(CommonStartMenuDir, "C:\\All\\Start\\");
    // Both program folder values are present and differ in their drive, which shows that
    // ProgramFilesDir takes precedence over ProgramFilesPath. The two homes below follow from it
    // and so lie on D:, not E:.
    EXPECT_EQ(ProgramFilesDir, "D:\\Programs\\");
    EXPECT_EQ(F.DSPath->Text(), "D:\\Programs\\Dungeon Siege\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "D:\\Programs\\Dungeon Siege Tool Kit\\");
    EXPECT_EQ(F.LnkLocPath->Text(), "C:\\Users\\me\\Desktop\\");
    EXPECT_TRUE(F.LnkLocDsktop->Enabled());
    EXPECT_TRUE(F.LnkLocStartMenu->Enabled());
    // The installation check ran on the new homes: neither exists.
    EXPECT_EQ(F.DSPath->Color(), clPathMissing);
    EXPECT_EQ(F.ToolkitPath->Color(), clPathMissing);
}

TEST_F(StartUpRegistry, PartlyMissingValuesTakeTheirFallbacks) {
    // "desktop" is not "Desktop": value names are matched exactly.
    WriteRegistry({{"desktop", "C:\\Users\\me\\Desktop"}, {"Start Menu", "C:\\Users\\me\\Start Menu"}},
                  {{"Common Start Menu", "C:\\All\\Start"}}, {{"ProgramFilesPath", "E:\\Other\\"}});
    TForm1& F = Start();
    // A missing desktop value leaves the folder empty, without a backslash. The path field is then
    // empty too and the desktop choice is disabled, while the start menu, whose value exists,
    // stays available.
    EXPECT_EQ(DesktopDir, "");
    EXPECT_EQ(F.LnkLocPath->Text(), "");
    EXPECT_FALSE(F.LnkLocDsktop->Enabled());
    EXPECT_TRUE(F.LnkLocStartMenu->Enabled());
    // The folders shared by all users get their closing backslash even when the value is absent,
    // so the result is a lone "\" and not an empty string as for the user's own folders.
    EXPECT_EQ(CommonDesktopDir, "\\");
    EXPECT_EQ(CommonStartMenuDir, "C:\\All\\Start\\");
    // Without AppData, Quick Launch falls back to the folder of the program itself.
    EXPECT_EQ(QuickLaunchDir, "C:\\Quorvel\\");
    // ProgramFilesDir is absent in this registry, so ProgramFilesPath is used in its place.
    EXPECT_EQ(ProgramFilesDir, "E:\\Other\\");
    EXPECT_EQ(F.DSPath->Text(), "E:\\Other\\Dungeon Siege\\");
}

// Nothing is written before Start, so each folder shows its last fallback. For the program files
// that is the fixed short path "C:\Progra~1\", and both default homes are built on it.
TEST_F(StartUpRegistry, NoRegistryAtAll) {
    TForm1& F = Start();
    EXPECT_EQ(DesktopDir, "");
    EXPECT_EQ(StartMenuDir, "");
    EXPECT_EQ(CommonDesktopDir, "\\");
    EXPECT_EQ(CommonStartMenuDir, "\\");
    EXPECT_EQ(QuickLaunchDir, "C:\\Quorvel\\");
    EXPECT_EQ(ProgramFilesDir, "C:\\Progra~1\\");
    EXPECT_EQ(F.DSPath->Text(), "C:\\Progra~1\\Dungeon Siege\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Progra~1\\Dungeon Siege Tool Kit\\");
    EXPECT_FALSE(F.LnkLocDsktop->Enabled());
    EXPECT_FALSE(F.LnkLocStartMenu->Enabled());
    // Unlike the choices for the user's own folders, the one for the common desktop stays enabled
    // when its registry value is missing.
    EXPECT_TRUE(F.LnkLocDsktopAll->Enabled());
}

// The program's folder is given here without its closing backslash, and the fallback has to add
// it. Together with the tests above, where the same result is expected, this shows that the
// backslash is neither lost nor doubled.
TEST_F(StartUpRegistry, QuickLaunchFallbackEnsuresOneBackslash) {
    ExeFolder = "C:\\Quorvel";
    Start();
    EXPECT_EQ(QuickLaunchDir, "C:\\Quorvel\\");
}

// The table fixes how arguments are recognised. Switches and the file extension match in any
// letter case, a later argument of the same kind replaces an earlier one, and a start name may
// contain blanks. The extension counts only at the very end, so "mine.qvlcfg.bak" and
// "D:\a.qvlcfg\b" are ignored, as are "/start" without "=" and "-start=X". The kinds may be mixed
// in any order, as the last case shows.
TEST_F(StartUp, CommandLine) {
    struct Case {
        std::vector<std::string> Args;
        std::string AutoStart, ConfigFile;
        bool ShortcutMode;
    };
    const std::string Default = DefaultConfigFile();
    const std::vector<Case> Cases = {
        {{}, "", Default, false},
        {{"/start="}, "", Default, false},
        {{"/start=Alpha", "/start=Beta Two"}, "Beta Two", Default, false},
        {{"/START=Alpha"}, "Alpha", Default, false},
        {{"D:\\Cfg\\Mine.QVLCFG"}, "", "D:\\Cfg\\Mine.QVLCFG", false},
        {{"mine.qvlcfg.bak"}, "", Default, false},
        {{"abc.qvlcfg"}, "", "abc.qvlcfg", false},
        {{"D:\\a.qvlcfg\\b"}, "", Default, false},
        {{"x.qvlcfg", "y.qvlcfg"}, "", "y.qvlcfg", false},
        {{"/start", "-start=X", "hello"}, "", Default, false},
        {{"<CreateShortcuts>"}, "", Default, true},
        {{"x.qvlcfg", "<CREATESHORTCUTS>", "/start=A"}, "A", "x.qvlcfg", true},
    };
    for (const Case& C : Cases) {
        SetArguments(C.Args);
        Start();
        // The first case has no arguments, and calling front() on an empty vector is undefined,
        // hence the substitute label.
        const std::string Label = C.Args.empty() ? "(none)" : C.Args.front();
        EXPECT_EQ(AutoStartName, C.AutoStart) << Label;
        EXPECT_EQ(ConfigFileName, C.ConfigFile) << Label;
        EXPECT_EQ(CreateShortcutsMode, C.ShortcutMode) << Label;
        // Shortcut mode is the only thing in this table that ends the program during start-up, so
        // the two flags must agree in each case.
        EXPECT_EQ(App->Terminated(), C.ShortcutMode) << Label;
        App.reset();
    }
}

// A valid game home is provided so that the early end can only come from the argument and not from
// a missing game.
TEST_F(StartUp, ShortcutModeEndsWithoutOpeningTheConfiguration) {
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    SetArguments({"<createshortcuts>"});
    TForm1& F = Start();
    EXPECT_TRUE(App->Terminated());
    EXPECT_EQ(Host.QuitCount, 1);
    // No view was arranged: the window still shows its description's layout.
    EXPECT_TRUE(F.OK->Visible());
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 0);
    // After termination Run must return without entering the host's message loop, so the run count
    // stays at zero.
    App->Run();
    EXPECT_EQ(Host.RunCount, 0);
}

// Only the name may change: the content must arrive untouched, and the new name is the one the
// program goes on with.
TEST_F(StartUp, RenamesTheOldConfigurationFile) {
    Prefix.MakeFile("C:\\Quorvel\\Quorvel.qvlcfg", "old text");
    Start();
    platform::IFileSystem& Files = platform::FileSystem();
    EXPECT_FALSE(Files.FileExists("C:\\Quorvel\\Quorvel.qvlcfg"));
    EXPECT_EQ(Files.ReadFile("C:\\Quorvel\\default.qvlcfg"), "old text");
    EXPECT_EQ(ConfigFileName, "C:\\Quorvel\\default.qvlcfg");
}

// The two contents differ, so an overwrite in either direction would show. The old file is left
// alone and the default one is used.
TEST_F(StartUp, KeepsBothFilesWhenTheDefaultExists) {
    Prefix.MakeFile("C:\\Quorvel\\Quorvel.qvlcfg", "old text");
    Prefix.MakeFile("C:\\Quorvel\\default.qvlcfg", "new text");
    Start();
    platform::IFileSystem& Files = platform::FileSystem();
    EXPECT_EQ(Files.ReadFile("C:\\Quorvel\\Quorvel.qvlcfg"), "old text");
    EXPECT_EQ(Files.ReadFile("C:\\Quorvel\\default.qvlcfg"), "new text");
    EXPECT_EQ(ConfigFileName, "C:\\Quorvel\\default.qvlcfg");
}

#ifndef _WIN32
// Where the default file lies: beside the tool when it is there (a portable install, also under its
// old name), otherwise in the user's data folder, renamed there too; the tool's folder stays the
// program's either way.
TEST_F(StartUp, TheDefaultFileLiesBesideTheToolOrInTheUsersDataFolder) {
    namespace fs = std::filesystem;
    // Both folders are taken before the first Start, so that the later check of ExeFolder compares
    // it with the value it had beforehand.
    const std::string Tool = ExeFolder, Data = Prefix.UserDataFolder();
    struct Case {
        const char* Label;
        std::vector<std::pair<std::string, std::string>> Files;  // folder, name
        std::string Folder;                                      // of the file in use
        std::vector<std::string> ToolFiles, DataFiles;           // afterwards
    };
    const Case Cases[] = {
        {"none anywhere", {}, Data, {}, {"default.qvlcfg"}},
        {"beside the tool", {{Tool, "default.qvlcfg"}}, Tool, {"default.qvlcfg"}, {}},
        {"the old name beside the tool", {{Tool, "Quorvel.qvlcfg"}}, Tool, {"default.qvlcfg"}, {}},
        {"both names beside the tool",
         {{Tool, "Quorvel.qvlcfg"}, {Tool, "default.qvlcfg"}},
         Tool,
         {"Quorvel.qvlcfg", "default.qvlcfg"},
         {}},
        {"beside the tool and in the data folder",
         {{Tool, "default.qvlcfg"}, {Data, "default.qvlcfg"}},
         Tool,
         {"default.qvlcfg"},
         {"default.qvlcfg"}},
        {"in the data folder", {{Data, "default.qvlcfg"}}, Data, {}, {"default.qvlcfg"}},
        {"the old name in the data folder", {{Data, "Quorvel.qvlcfg"}}, Data, {}, {"default.qvlcfg"}},
        {"both names in the data folder",
         {{Data, "Quorvel.qvlcfg"}, {Data, "default.qvlcfg"}},
         Data,
         {},
         {"Quorvel.qvlcfg", "default.qvlcfg"}},
    };
    // Lists a folder's file names for comparison with the table. A folder that does not exist
    // gives an empty list, because the error code overload yields an end iterator instead of
    // throwing. The sort is by byte value, which puts capitals first, so the table must name
    // "Quorvel.qvlcfg" before "default.qvlcfg".
    const auto Names = [this](const std::string& Folder) {
        std::vector<std::string> N;
        std::error_code Ec;
        for (const auto& E : fs::directory_iterator(Prefix.HostPath(Folder), Ec))
            N.push_back(E.path().filename());
        std::sort(N.begin(), N.end());
        return N;
    };
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    for (const Case& C : Cases) {
        // Both folders are emptied so that no file from the previous case influences the choice of
        // folder. Only the tool's folder is created again; the data folder stays absent unless the
        // case puts a file there.
        fs::remove_all(Prefix.HostPath(Tool));
        fs::remove_all(Prefix.UserDataHostFolder());
        Prefix.MakeDir(Tool);
        std::string Expected;
        for (const auto& [Folder, Name] : C.Files) {
            // Each file selects a configuration named after the file.
            const std::string Marker = Name.substr(0, Name.find('.'));
            Prefix.MakeFile(Folder + Name, "[config]\n{\n\tselected = " + Marker + ";\n}\n[entries]\n{\n\t[" +
                                               Marker + "]\n\t{\n\t\tflags = 1;\n\t}\n}\n");
            // Works out which marker the program should end up with. Files outside the folder in
            // use do not count, and the default name beats the old one: with both present,
            // Expected is first "Quorvel" and then "default". With the old name alone it stays
            // "Quorvel", since renaming a file does not alter the selection stored in it.
            if (Folder == C.Folder && (Expected.empty() || Name == "default.qvlcfg")) Expected = Marker;
        }
        Start();
        EXPECT_EQ(ExeFolder, Tool) << C.Label;
        EXPECT_EQ(DefaultConfigFolder, C.Folder) << C.Label;
        EXPECT_EQ(ConfigFileName, C.Folder + "default.qvlcfg") << C.Label;
        EXPECT_EQ(Names(Tool), C.ToolFiles) << C.Label;
        EXPECT_EQ(Names(Data), C.DataFiles) << C.Label;
        // The file in use is the one that was there (read, so its selection is the form's), or a new one.
        EXPECT_EQ(CurrentConfigName, Expected.empty() ? "\xB7"
                                                        "Custom"
                                                      : Expected)
            << C.Label;
        App.reset();
    }
}
#endif

// The old name is recognised on the command line in any letter case, but here no file is renamed.
// If a default file lies in the same folder it is used instead, otherwise the given path is kept
// exactly as typed. The default file made for the second pass would spoil the first, so the order
// of the cases matters.
TEST_F(StartUp, OldNameOnTheCommandLineFallsBackToTheDefaultBesideIt) {
    struct Case {
        bool DefaultExists;
        std::string Expected;
    };
    // Without the default first, then with it.
    for (const Case& C :
         {Case{false, "C:\\Games\\QUORVEL.qvlcfg"}, Case{true, "C:\\Games\\default.qvlcfg"}}) {
        if (C.DefaultExists) Prefix.MakeFile("C:\\Games\\default.qvlcfg");
        SetArguments({"C:\\Games\\QUORVEL.qvlcfg"});
        Start();
        EXPECT_EQ(ConfigFileName, C.Expected);
        App.reset();
    }
}

TEST_F(StartUp, ValidityFlagsComeFromTheRebuildsCheck) {
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    MakeToolKitHome(DefaultToolKitHome);
    Start();
    // The installation check of the rebuild sets them again from the homes on screen.
    EXPECT_TRUE(GameHomeValid);
    EXPECT_TRUE(ToolKitHomeValid);
    EXPECT_TRUE(ToolKitDSExeFound);
    EXPECT_FALSE(KeepSetupPaths);
    EXPECT_FALSE(HasSiegeEditorExtras);
}

// Starts with the closing quote of the file name, so a full message is "Unable to open \"" plus
// the path plus this text.
const std::string RefusedText =
    "\":\r\nthe file or a folder on its path has a name that Windows does not allow (a \"?\" marks a "
    "character it cannot hold).";

// A configuration file no Windows name can be is refused: the tool says so and ends before it reads
// or writes anything, so that an unattended start or a shortcut never takes another file's settings.
TEST_F(StartUp, AConfigurationFileWithANameWindowsForbidsIsRefused) {
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    // The folder exists, so a refusal cannot be put down to a missing directory, and the accepted
    // cases can write their file into it.
    Prefix.MakeDir("C:\\Cfg");
    struct Case {
        std::vector<std::string> Args;
        std::string Refused;  // empty: the file is taken
    };
    std::vector<Case> Cases;
    for (const char C : CharactersWindowsForbidsInNames()) {
        if (C == '\\') continue;  // a separator here: the path is C:\Cfg\a\b.qvlcfg
        const std::string Odd = "C:\\Cfg\\a" + std::string(1, C) + "b.qvlcfg";
        // The file goes last in each argument list because the loop takes the last argument as its
        // label and, for accepted files, as the expected ConfigFileName.
        Cases.push_back({{"/start=Alpha", Odd}, Odd});
    }
    // Shortcut mode does not get round the check: the name is refused there as well.
    Cases.push_back({{"<createshortcuts>", "C:\\a*.qvlcfg"}, "C:\\a*.qvlcfg"});
    Cases.push_back({{"C:\\Cfg\\ok.qvlcfg", "x?.qvlcfg"}, "x?.qvlcfg"});  // the last one counts
    // The reverse of the case before: a forbidden name that a later argument replaces does no
    // harm.
    Cases.push_back({{"C:\\a|b.qvlcfg", "C:\\Cfg\\ok.qvlcfg"}, ""});
#ifndef _WIN32
    // The Windows tests' drive C: is a folder of their own, which this form would pass by.
    Cases.push_back({{"\\\\?\\C:\\Cfg\\ok.qvlcfg"}, ""});
#endif
    Cases.push_back({{"C:\\Cfg\\ok.qvlcfg"}, ""});
    for (const Case& C : Cases) {
        const std::string Label = C.Args.back();
        SetArguments(C.Args);
        // The answer has to be queued before Start, because the message box opens during start-up.
        if (!C.Refused.empty()) Host.AnswerMessageBox(vcl::IDOK);
        Start();
        if (C.Refused.empty()) {
            EXPECT_TRUE(Host.MessageBoxes.empty()) << Label;
            EXPECT_FALSE(App->Terminated()) << Label;
            EXPECT_EQ(ConfigFileName, Label);
        } else {
            // An assertion that stops the test is needed here, since the next lines index the
            // first message box.
            ASSERT_EQ(Host.MessageBoxes.size(), 1u) << Label;
            EXPECT_EQ(Host.MessageBoxes[0].Text, "Unable to open \"" + C.Refused + RefusedText) << Label;
            EXPECT_EQ(Host.MessageBoxes[0].Caption, "Invalid File Name!") << Label;
            EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OK) << Label;
            EXPECT_TRUE(App->Terminated()) << Label;
            // The game home is valid on disk, so a false flag shows that start-up ended before the
            // installation check ran.
            EXPECT_FALSE(GameHomeValid) << Label;
        }
        App.reset();
        // Only a start that took its file wrote it; a refused one wrote nothing at all.
        EXPECT_EQ(platform::FileSystem().FileExists("C:\\Cfg\\ok.qvlcfg"), C.Refused.empty()) << Label;
        EXPECT_FALSE(platform::FileSystem().FileExists(ExeFolder + "default.qvlcfg")) << Label;
        // Accepted cases leave this file behind. It is removed so that the existence check of the
        // next case, which may be a refused one, starts from nothing.
        platform::FileSystem().DeleteFile("C:\\Cfg\\ok.qvlcfg");
        Host.MessageBoxes.clear();
    }
}

// On Linux a "\" in a file's name is no separator: "a\b.qvlcfg" is refused, not read as a\b.qvlcfg.
TEST_F(StartUp, AUnixFileWhoseNameWindowsCannotHoldIsRefusedNotReadAsAnotherPath) {
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    const std::string Wrong = "[config]\n{\nselected = Wrong;\n}\n[Wrong]\n{\nflags = 1;\n}\n";
    // A decoy at the path that results if the "\" in the odd name is taken for a separator. It
    // selects "Wrong", and the arguments ask for the same name, so that reading it would have
    // something to find.
    Prefix.MakeFile("C:\\Cfg\\a\\b.qvlcfg", Wrong);
    const std::string Cfg = Prefix.HostPath("C:\\Cfg");
    for (const char C : CharactersWindowsForbidsInNames()) {
        // Built as a host path, since a name with such a character cannot be written as a Windows
        // path. The message shows "?" in its place, which is why one expected text serves for each
        // character.
        const std::string Odd = Cfg + "/a" + std::string(1, C) + "b.qvlcfg";
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before Start looks at the file.
        std::ofstream(Odd) << "odd";
        SetArguments({Odd, "/start=Wrong"});
        Host.AnswerMessageBox(vcl::IDOK);
        Start();
        ASSERT_EQ(Host.MessageBoxes.size(), 1u) << Shown(C);
        EXPECT_EQ(Host.MessageBoxes[0].Text, "Unable to open \"C:\\Cfg\\a?b.qvlcfg" + RefusedText)
            << Shown(C);
        EXPECT_TRUE(App->Terminated()) << Shown(C);
        App.reset();
        // Both the decoy and the odd file must keep their content: a refused start may not write
        // to either of them.
        EXPECT_EQ(platform::FileSystem().ReadFile("C:\\Cfg\\a\\b.qvlcfg"), Wrong) << Shown(C);
        std::ifstream In(Odd, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "odd") << Shown(C);
        EXPECT_FALSE(platform::FileSystem().FileExists(ExeFolder + "default.qvlcfg")) << Shown(C);
        // Removed by its host name, the form in which it was created.
        std::remove(Odd.c_str());
        Host.MessageBoxes.clear();
    }
}

// These globals outlive a window, so values left by one test could leak into the next. Each is
// given a value that differs from its initial one, and building a window must reset it.
TEST_F(StartUp, EveryNewWindowStartsWithCleanGlobals) {
    FixedDrives = "CD";
    DesktopDir = ProgramFilesDir = ConfigFileName = DefaultConfigFolder = AutoStartName = CurrentConfigName =
        "x";
    GameHomeValid = KeepSetupPaths = ToolKitHomeValid = ToolKitDSExeFound = ToolKitLOAExeFound = true;
    CreateShortcutsMode = HasSiegeEditorExtras = HasCopperhead = true;
    ConfigCount = 7;
    // The window is constructed directly and not through Start, so the values checked are the ones
    // construction leaves, before start-up fills them in.
    TForm1 Window(nullptr);
    EXPECT_EQ(FixedDrives, "");
    EXPECT_EQ(DesktopDir, "");
    EXPECT_EQ(ProgramFilesDir, "");
    EXPECT_EQ(ConfigFileName, "");
    EXPECT_EQ(DefaultConfigFolder, "");
    EXPECT_EQ(AutoStartName, "");
    EXPECT_EQ(CurrentConfigName, "");
    EXPECT_FALSE(GameHomeValid || KeepSetupPaths || ToolKitHomeValid || ToolKitDSExeFound ||
                 ToolKitLOAExeFound);
    EXPECT_FALSE(CreateShortcutsMode || HasSiegeEditorExtras || HasCopperhead);
    EXPECT_EQ(ConfigCount, 0u);
}

#ifndef _WIN32
// Start-up on the prefix wine made, with the game where its installer puts it and no configuration
// file anywhere: Wine's own folders, the game found, the full view, and a new file in the user's
// data folder; also with the 32-bit key a prefix of 32-bit Wine (WoW64) adds.
class StartUpOnARealPrefix : public AppFixture {
protected:
    StartUpOnARealPrefix() : AppFixture(RealPrefix{}) {}
    // The skip returns from SetUp before the base fixture's own set-up runs, and GoogleTest then
    // leaves out the test body.
    void SetUp() override {
        if (TempPrefix::RealTemplate().empty())
            GTEST_SKIP() << "wine is not installed: no real prefix to clone";
        AppFixture::SetUp();
    }
    // Reads the prefix's system registry file whole and in binary, so that it can be written back
    // unchanged with text added. A file that cannot be opened gives an empty string.
    std::string SystemReg() const {
        std::ifstream In(Prefix.Path() + "/system.reg", std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }
};

TEST_F(StartUpOnARealPrefix, FindsTheGameInProgramFilesAtFirstStart) {
    namespace fs = std::filesystem;
    // Read once before the loop, so that each case adds its text to the original registry and not
    // to that of the case before.
    const std::string AsMade = SystemReg();
    struct Case {
        const char* Label;
        std::string Added;  // to the prefix's system.reg
        std::string ProgramFiles;
    };
    // In the second case the registry holds two program folders, the one Wine made and the one
    // under the 32-bit key. The expected result shows that the 32-bit key is preferred.
    const Case Cases[] = {
        {"as wine made it", "", TempPrefix::RealProgramFiles()},
        {"with the 32-bit key of WoW64",
         "\n[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1700000000\n"
         "\"ProgramFilesDir\"=\"C:\\\\Program Files (x86)\"\n",
         "C:\\Program Files (x86)\\"},
    };
    for (const Case& C : Cases) {
        Prefix.WriteSystemReg(AsMade + C.Added, false);
        Prefix.Install();
        // Start-up leaves a new configuration file in this folder. Removing the folder makes the
        // second case a first start too.
        fs::remove_all(Prefix.UserDataHostFolder());
        const std::string Home = C.ProgramFiles + "Dungeon Siege\\";
        MakeGameHome(Home);
        // One package in each folder is enough to show that both lists were filled from the home
        // that was found.
        Prefix.MakeFile(Home + "Resources\\Logic.dsres", "logic");
        Prefix.MakeFile(Home + "Maps\\World.dsmap", "world");

        TForm1& F = Start();
        EXPECT_EQ(ProgramFilesDir, C.ProgramFiles) << C.Label;
        EXPECT_EQ(F.DSPath->Text(), Home) << C.Label;
        EXPECT_EQ(F.ToolkitPath->Text(), C.ProgramFiles + "Dungeon Siege Tool Kit\\") << C.Label;
        EXPECT_TRUE(GameHomeValid) << C.Label;
        EXPECT_EQ(F.DSPath->Color(), clPathFound) << C.Label;
        EXPECT_TRUE(F.Panel1->Visible()) << C.Label;  // the full view
        EXPECT_EQ(ListNames(F.Resources->Items()), std::vector<std::string>{"Logic.dsres"}) << C.Label;
        EXPECT_EQ(ListNames(F.Maps->Items()), std::vector<std::string>{"World.dsmap"}) << C.Label;
        // The literal is split because a hexadecimal escape takes in as many hex digits as follow:
        // unsplit, the "C" of "Custom" would become part of the escape.
        EXPECT_EQ(CurrentConfigName,
                  "\xB7"
                  "Custom")
            << C.Label;

        // Wine's own shell folders and drives.
        EXPECT_TRUE(DesktopDir.starts_with("C:\\users\\") && DesktopDir.ends_with("\\Desktop\\"))
            << DesktopDir;
        // The front part depends on the user who made the prefix, so only the end of the path is
        // compared. The folders common to all users have fixed paths and are compared in full.
        EXPECT_TRUE(StartMenuDir.ends_with("\\Microsoft\\Windows\\Start Menu\\")) << StartMenuDir;
        EXPECT_TRUE(
            QuickLaunchDir.ends_with("\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\"))
            << QuickLaunchDir;
        EXPECT_EQ(CommonDesktopDir, "C:\\users\\Public\\Desktop\\");
        EXPECT_EQ(CommonStartMenuDir, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\");
        EXPECT_TRUE(F.LnkLocDsktop->Enabled());
        EXPECT_TRUE(F.LnkLocStartMenu->Enabled());
        EXPECT_EQ(F.LnkLocPath->Text(), DesktopDir);
        EXPECT_EQ(FixedDrives, "CZ");

        // The new file went to the user's data folder, none beside the tool.
        EXPECT_EQ(ConfigFileName, Prefix.UserDataFolder() + "default.qvlcfg") << C.Label;
        std::ifstream In(Prefix.UserDataHostFolder() + "/default.qvlcfg", std::ios::binary);
        std::ostringstream Written;
        Written << In.rdbuf();
        // The path found at start-up must also have been saved, so that the new file describes
        // this home. Only this one entry is looked for, not the whole text.
        EXPECT_NE(Written.str().find("dungeon_siege_path = " + Home + ";"), std::string::npos)
            << Written.str();
        EXPECT_FALSE(fs::exists(Prefix.HostPath(ExeFolder + "default.qvlcfg"))) << C.Label;
        App.reset();
    }
}
#endif

}  // namespace
