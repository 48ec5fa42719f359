// The Shortcuts page on a temporary prefix: the cleaning of names and chains, the locations, the
// folders made and emptied, the shortcut files left on disk, and the shortcut mode of start-up.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AppFixture.h"
#include "app/ConfigStore.h"
#include "app/QuorvelUnit1.h"
#include "app/Shortcuts.h"
#include "app/UnitState.h"
#include "platform/Cp1252.h"
#include "platform/posix/WineHost.h"
#include "support/DesktopEntry.h"
#include "support/ForbiddenNames.h"
#include "support/LnkInfo.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

namespace fs = std::filesystem;

// These folder constants end in a backslash, so a file name can be appended directly; AppData is
// the exception, and QuickLaunch supplies the joining backslash itself. QuickLaunch and
// DefaultFolder are built from constants above them, so those must stay defined first.
const std::string Desktop = "C:\\users\\me\\Desktop\\";
const std::string StartMenu = "C:\\users\\me\\Start Menu\\";
const std::string AppData = "C:\\users\\me\\AppData\\Roaming";
const std::string QuickLaunch = AppData + "\\Microsoft\\Internet Explorer\\Quick Launch\\";
const std::string PublicDesktop = "C:\\users\\Public\\Desktop\\";
const std::string PublicStartMenu = "C:\\ProgramData\\Start Menu\\";
const std::string DefaultFolder = Desktop + "Games\\Dungeon Siege\\";

// Stands in for the shell that opens a folder after the click. It opens nothing and keeps the
// arguments of each call in order, so a test can check both what was opened and that nothing was.
class RecordingShell : public platform::IShell {
public:
    struct Call {
        std::string Verb, File, Parameters, Directory;
        int ShowCmd;
    };
    std::vector<Call> Calls;
    int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                     const std::string& Directory, int ShowCmd) override {
        Calls.push_back({Verb, File, Parameters, Directory, ShowCmd});
        // ShellExecute on Windows reports success with a value above 32, so 42 reads as a success.
        return 42;
    }
};

// Runs the page on a temporary prefix whose registry and folders are set up by hand. Tests that
// loop over cases start a new window in each round and drop it with App.reset(), so a round must
// also remove the files and recorded calls it leaves behind.
class Shortcuts : public AppFixture {
protected:
    // A valid game home, so that the store takes configurations; the built-in ones are replaced
    // by each test's own.
    void SetUp() override {
        AppFixture::SetUp();
        // Desktop is registered without its trailing backslash and Start Menu with it, so both
        // spellings of a registry folder are exercised. Tests such as
        // TheHereFieldShowsWhetherItsFolderExists still expect the desktop to come back with the
        // backslash.
        Prefix.WriteUserReg(RegKey(
            UserShellFolders,
            {{"Desktop", StripChar(1, '\\', Desktop)}, {"Start Menu", StartMenu}, {"AppData", AppData}}));
        Prefix.WriteSystemReg(RegKey(MachineCurrentVersion, {{"ProgramFilesDir", "C:\\Program Files"}}) +
                              RegKey(MachineShellFolders, {{"Common Desktop", PublicDesktop},
                                                           {"Common Start Menu", PublicStartMenu}}));
        // A location that does not exist is refused with a message, so each folder that a location
        // button can name has to be on disk before a click.
        for (const std::string& D : {Desktop, StartMenu, QuickLaunch, PublicDesktop, PublicStartMenu})
            Prefix.MakeDir(D);
        MakeGameHome(DefaultGameHome);
        // A portable install: the configuration file lies beside the tool.
        Prefix.MakeFile(ExeFolder + "default.qvlcfg");
        // InstallShell copies the services that are current at that moment and swaps only the
        // shell, so it comes after Install.
        Prefix.Install();
        InstallShell();
    }

    // Makes a new recorder with an empty call list and puts it into the current services. Tests
    // that change the arguments call this again before Start, so that Shell is the recorder the
    // new window really uses.
    void InstallShell() {
        Shell = std::make_shared<RecordingShell>();
        platform::Services S = platform::Current();
        S.Shell = Shell;
        platform::SetServices(S);
    }

    // The window with these configurations in its store.
    TForm1& StartWith(const std::vector<std::string>& Configurations) {
        // Starts the window first and then fills the store by hand: the store is emptied, one row
        // with an empty second value is added per name, and the list is refreshed. The count check
        // catches a row that was not taken, for example after a game home that did not validate.
        TForm1& F = Start();
        EXPECT_TRUE(GameHomeValid);
        ClearConfigStore();
        for (const std::string& Name : Configurations) AddConfigRow(Name, "");
        RefreshConfigList();
        EXPECT_EQ(ConfigCount, Configurations.size());
        return F;
    }

    // The names directly in a folder, sorted, "/" marking folders.
    std::vector<std::string> Entries(const std::string& Folder) const {
        // Names are converted to code page 1252 so that they compare with the literals of the
        // tests, such as "Caf\xE9". The sort is by bytes: capitals come before small letters, and
        // a blank before a dot, so "Quorvel - Other.lnk" precedes "Quorvel.lnk". Expected lists
        // must be written in that order.
        std::vector<std::string> Names;
        // With an error code a folder that does not exist gives an empty list instead of an
        // exception. An empty result therefore does not tell a missing folder from an empty one.
        std::error_code Ec;
        for (const auto& E : fs::directory_iterator(Prefix.HostPath(Folder), Ec))
            Names.push_back(platform::Utf8ToCp1252(E.path().filename().string()) +
                            (E.is_directory() ? "/" : ""));
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    // Every name below a folder, relative to it, sorted, "/" marking folders.
    std::vector<std::string> Tree(const std::string& Folder) const {
        // Works like Entries but descends into subfolders. The paths are relative and use "/", and
        // the byte order puts a folder before its contents: "Games/", then "Games/x/", then the
        // file in it.
        std::vector<std::string> Names;
        const fs::path Root = Prefix.HostPath(Folder);
        std::error_code Ec;
        // The loop is written out because a range-for would advance with the throwing increment;
        // increment(Ec) ends the walk on an error instead.
        for (auto It = fs::recursive_directory_iterator(Root, Ec);
             !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec))
            Names.push_back(platform::Utf8ToCp1252(fs::relative(It->path(), Root).string()) +
                            (It->is_directory() ? "/" : ""));
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    // Reads a shortcut back from disk. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value; after a failed read the caller goes on with whatever S holds.
    TOvraShortCut Link(const std::string& File) const {
        TOvraShortCut S;
        EXPECT_TRUE(ReadShortCut(File, S)) << File;
        EXPECT_EQ(S.LinkFile, File);
        return S;
    }

    // The page with only the chain to watch: no configuration or tool shortcuts.
    static void OnlyFolders(TForm1& F) {
        // Both switches are needed: LnkNone drops the shortcuts of the configurations,
        // LnkForManager the ones of the tool itself. The folder is still made, emptied and opened.
        F.LnkNone->SetChecked(true);
        F.LnkForManager->SetChecked(false);
    }

    // Shared with the installed services, so the calls the window makes can be read here, also
    // after App.reset().
    std::shared_ptr<RecordingShell> Shell;
};

using Names = std::vector<std::string>;

// Compares the two cleaners on the same text. They differ in the backslash: a file name loses it,
// a folder path keeps it as the separator. These are plain functions, so no prefix or window is
// needed.
TEST(ShortcutNames, CleaningNamesAndChains) {
    struct Case {
        const char* Text;
        const char* FileName;
        const char* FolderPath;
    };
    // Forbidden characters go first and outer blanks after them: " ? inner  blanks * " loses "?"
    // and "*", and only then are the blanks that stood beside them at the ends. Trimming first
    // would leave "inner  blanks" with a blank on both sides. Inner blanks, tabs, double quotes
    // and a final dot stay.
    const Case Cases[] = {
        {"Dungeon Siege - Mod: test/2", "Dungeon Siege - Mod test2", "Dungeon Siege - Mod test2"},
        {"Games\\DS: Mods?", "GamesDS Mods", "Games\\DS Mods"},
        {"  a;b<c>d[e]f{g}h  ", "abcdefgh", "abcdefgh"},
        {"a?b*c:d\\e/f", "abcdef", "abcd\\ef"},
        {" ? inner  blanks * ", "inner  blanks", "inner  blanks"},
        {"\tTabs stay\t", "\tTabs stay\t", "\tTabs stay\t"},
        {"Caf\xE9 \x80 & \"quoted\" .", "Caf\xE9 \x80 & \"quoted\" .", "Caf\xE9 \x80 & \"quoted\" ."},
        {"\\\\", "", "\\\\"},
        {"", "", ""},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(MakeValidFileName(C.Text), C.FileName) << C.Text;
        EXPECT_EQ(MakeValidFolderPath(C.Text), C.FolderPath) << C.Text;
    }
}

// Follows one click with the default settings from start to end: old shortcuts are deleted, one
// shortcut is made per configuration and per configuration file of the tool, and the folder is
// opened. The files laid out first cover what the deletion must take, whatever the case of the
// extension, and what it must leave.
TEST_F(Shortcuts, TheDefaultsFillGamesDungeonSiegeOnTheDesktop) {
    TForm1& F = StartWith({"Yesterhaven", "Mod: test/2"});
    Prefix.MakeFile(ExeFolder + "default.qvlcfg");
    Prefix.MakeFile(ExeFolder + "Other.qvlcfg");
    Prefix.MakeFile(ExeFolder + "notes.txt");
    Prefix.MakeDir(ExeFolder + "Folder.qvlcfg");  // folders are not filtered out
    Prefix.MakeFile(DefaultFolder + "old.lnk");
    Prefix.MakeFile(DefaultFolder + "OLDER.LNK");
    Prefix.MakeFile(DefaultFolder + "readme.txt");
    Prefix.MakeDir(DefaultFolder + "kept.lnk");              // a folder is not a shortcut to delete
    Prefix.MakeFile(DefaultFolder + "kept.lnk\\inner.lnk");  // and is not entered
    Prefix.MakeFile(Desktop + "stray.lnk");

    F.CreateShortcuts->UserClick();

    EXPECT_TRUE(Host.MessageBoxes.empty());
    // Each configuration gives "Dungeon Siege - " plus its cleaned name. The default file gives
    // plain "Quorvel", the other .qvlcfg entries "Quorvel - " plus their base name, and notes.txt
    // gives nothing. Of the earlier content only readme.txt and the folder kept.lnk remain.
    EXPECT_EQ(
        Entries(DefaultFolder),
        (Names{"Dungeon Siege - Mod test2.lnk", "Dungeon Siege - Yesterhaven.lnk", "Quorvel - Folder.lnk",
               "Quorvel - Other.lnk", "Quorvel.lnk", "kept.lnk/", "readme.txt"}));
    EXPECT_EQ(Entries(DefaultFolder + "kept.lnk"), Names{"inner.lnk"});
    // The deletion is confined to the folder at the end of the chain, so a shortcut directly on
    // the desktop stays.
    EXPECT_EQ(Entries(Desktop), (Names{"Games/", "stray.lnk"}));
    // An ASSERT, because the lines below index the first call and would read past the end of an
    // empty list.
    ASSERT_EQ(Shell->Calls.size(), 1u);
    EXPECT_EQ(Shell->Calls[0].Verb, "open");
    // The folder is opened by its path without the final backslash, and the same path serves as
    // the working directory of the call.
    EXPECT_EQ(Shell->Calls[0].File, StripChar(1, '\\', DefaultFolder));
    EXPECT_EQ(Shell->Calls[0].Parameters, "");
    EXPECT_EQ(Shell->Calls[0].Directory, StripChar(1, '\\', DefaultFolder));
    EXPECT_EQ(Shell->Calls[0].ShowCmd, 1);

    const std::string Program = platform::System().ProgramPath();
    const TOvraShortCut Config = Link(DefaultFolder + "Dungeon Siege - Mod test2.lnk");
    EXPECT_EQ(Config.Description, "Dungeon Siege - Mod test2");
    EXPECT_EQ(Config.Path, Program);
    // The file name holds the cleaned name, but the argument keeps the stored one, "Mod: test/2",
    // because the start has to find the configuration by that name. The quotes enclose the whole
    // "/start=..." so that blanks in a name do not split it.
    EXPECT_EQ(Config.Arguments, "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Mod: test/2\"");
    EXPECT_EQ(Config.WorkingDirectory, "C:\\Quorvel");
    // A configuration's shortcut shows the icon of the game's program, while the tool's own
    // shortcuts below show that of the tool.
    EXPECT_EQ(Config.IconLocation.Path, F.DSPath->Text() + F.DSExe->Text());
    EXPECT_EQ(Config.IconLocation.Index, 0);
    EXPECT_EQ(Config.HotKey, 0);
    EXPECT_EQ(Config.ShowCmd, 1);

    // Pairs each shortcut with the file it must pass on. The description is "Quorvel" for all
    // three, so only the file name and the arguments tell them apart.
    const std::pair<std::string, std::string> Tools[] = {{"Quorvel.lnk", "default.qvlcfg"},
                                                         {"Quorvel - Other.lnk", "Other.qvlcfg"},
                                                         {"Quorvel - Folder.lnk", "Folder.qvlcfg"}};
    for (const auto& [File, ConfigFile] : Tools) {
        const TOvraShortCut Tool = Link(DefaultFolder + File);
        EXPECT_EQ(Tool.Description, "Quorvel") << File;
        EXPECT_EQ(Tool.Path, Program) << File;
        EXPECT_EQ(Tool.Arguments, "\"C:\\Quorvel\\" + ConfigFile + "\"") << File;
        EXPECT_EQ(Tool.WorkingDirectory, "C:\\Quorvel") << File;
        EXPECT_EQ(Tool.IconLocation.Path, Program) << File;
        EXPECT_EQ(Tool.IconLocation.Index, 0) << File;
    }
}

// Linux names that hold what no Windows name may hold: "..\..\..\sentinel.lnk" in the shortcut folder
// would make the old-shortcut deletion reach C:\users\me\sentinel.lnk, and a configuration file
// "x\..\..\..\..\evil.qvlcfg" beside the tool would make its own shortcut C:\users\me\evil.lnk. The
// listing gives names that open nothing instead: the sentinel stays, no evil link is written.
TEST_F(Shortcuts, HostNamesWindowsCannotHoldNeverLeadOutOfTheirFolder) {
    Prefix.MakeFile("C:\\users\\me\\sentinel.lnk", "sentinel");
    // The host paths are needed because the odd files are written with plain streams, past the
    // prefix's own handling of Windows paths.
    const std::string Links = Prefix.HostPath(DefaultFolder), Tool = Prefix.HostPath(ExeFolder);
    for (const char C : CharactersWindowsForbidsInNames()) {
        TForm1& F = StartWith({"Alpha"});
        const std::string S(1, C);
        const std::string Sentinel = ".." + S + ".." + S + ".." + S + "sentinel.lnk";
        const std::string Evil = "x" + S + ".." + S + ".." + S + ".." + S + ".." + S + "evil.qvlcfg";
        // Besides giving the deletion something real to remove, this makes the shortcut folder,
        // which the stream below cannot do: it would fail silently if the folder were missing. The
        // folder is removed at the end of each round.
        Prefix.MakeFile(DefaultFolder + "old.lnk");
        std::ofstream(Links + "/" + Sentinel) << "odd";
        std::ofstream(Tool + "/" + Evil) << "odd";

        F.CreateShortcuts->UserClick();

        EXPECT_EQ(Entries("C:\\users\\me"), (Names{"AppData/", "Desktop/", "Start Menu/", "sentinel.lnk"}))
            << Shown(C);
        EXPECT_EQ(platform::FileSystem().ReadFile("C:\\users\\me\\sentinel.lnk"), "sentinel") << Shown(C);
        EXPECT_EQ(Entries("C:\\users"), (Names{"Public/", "me/"})) << Shown(C);
        // The real old shortcut went, the odd one stays; the tool's own shortcut for the default file
        // is there, none for the odd file.
        Names Expected{"Dungeon Siege - Alpha.lnk", "Quorvel.lnk", platform::Utf8ToCp1252(Sentinel)};
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(Entries(DefaultFolder), Expected) << Shown(C);
        EXPECT_EQ(Link(DefaultFolder + "Quorvel.lnk").Arguments, "\"C:\\Quorvel\\default.qvlcfg\"")
            << Shown(C);
        EXPECT_TRUE(Host.MessageBoxes.empty()) << Shown(C);

        // The window is closed before its files are removed, and the leftovers have to go: the
        // next round expects exactly one odd name in the folder, the one with its own character.
        App.reset();
        fs::remove_all(Links);
        fs::remove(Tool + "/" + Evil);
    }
}

#ifndef _WIN32
// Without a file beside the tool the default file lies in the user's data folder: the tool's own
// shortcuts list that folder, the default one under the plain name, and still start in the tool's.
TEST_F(Shortcuts, TheToolsOwnShortcutsListTheFolderOfTheDefaultFile) {
    // SetUp put this file beside the tool, and its presence decides where the start looks for the
    // default file. It must therefore be gone before StartWith.
    fs::remove(Prefix.HostPath(ExeFolder + "default.qvlcfg"));
    TForm1& F = StartWith({"Yesterhaven"});
    const std::string Data = Prefix.UserDataFolder();
    ASSERT_EQ(ConfigFileName, Data + "default.qvlcfg");
    Prefix.MakeFile(Data + "Extra.qvlcfg");
    // This file must not get a shortcut: the folder that is listed is the one of the current
    // configuration file, not the tool's.
    Prefix.MakeFile(ExeFolder + "Beside.qvlcfg");
    F.LnkNone->SetChecked(true);

    F.CreateShortcuts->UserClick();

    EXPECT_EQ(Entries(DefaultFolder), (Names{"Quorvel - Extra.lnk", "Quorvel.lnk"}));
    for (const auto& [File, ConfigFile] :
         {std::pair<std::string, std::string>{"Quorvel.lnk", "default.qvlcfg"},
          {"Quorvel - Extra.lnk", "Extra.qvlcfg"}}) {
        const TOvraShortCut Tool = Link(DefaultFolder + File);
        EXPECT_EQ(Tool.Arguments, "\"" + Data + ConfigFile + "\"") << File;
        // The working directory does not follow the configuration file; it stays the folder of the
        // tool.
        EXPECT_EQ(Tool.WorkingDirectory, "C:\\Quorvel") << File;
    }
}
#endif

// Takes the round trip from a made shortcut to a start with its arguments. The names and the path
// hold blanks, an ampersand, brackets and a character outside ASCII, so quoting and conversion are
// both put to use.
TEST_F(Shortcuts, AConfigurationShortcutStartsThatConfigurationOfThatFile) {
    TForm1& F = StartWith({"Lands of Hyperborea", "Caf\xE9 & Mods (v2)"});
    Prefix.MakeDir("C:\\My Tools");
    // Set after the start, which chooses a file of its own. The click then writes this path into
    // the arguments of the shortcuts.
    ConfigFileName = "C:\\My Tools\\Caf\xE9 Config.qvlcfg";
    F.LnkForManager->SetChecked(false);
    F.CreateShortcuts->UserClick();

    // Both shortcuts come from the single click above. The loop only reads them and starts the
    // program anew for each, so no round may delete them.
    for (const std::string Name : {"Lands of Hyperborea", "Caf\xE9 & Mods (v2)"}) {
        const TOvraShortCut S = Link(DefaultFolder + MakeValidFileName("Dungeon Siege - " + Name) + ".lnk");
        App.reset();
        // Without a game home the unattended start stays a name.
        fs::remove_all(Prefix.HostPath(DefaultGameHome));
        // The host hands the program its arguments in UTF-8.
        std::vector<std::string> Args = platform::posix::SplitCommandLine(S.Arguments);
        for (std::string& A : Args) A = platform::Cp1252ToUtf8(A);
        SetArguments(Args);
        InstallShell();
        Start();
        EXPECT_EQ(ConfigFileName, "C:\\My Tools\\Caf\xE9 Config.qvlcfg") << S.Arguments;
        // The name arrives as stored, not as cleaned for the file: the shortcut's file name has
        // lost nothing the start needs.
        EXPECT_EQ(AutoStartName, Name) << S.Arguments;
    }
}

// Checks which folders are searched when the configuration file lies elsewhere: the files of its
// folder get shortcuts, and the default file beside the tool keeps its own under the plain name.
// C:\Other\DEFAULT.qvlcfg has the same name but is another file, so it becomes "Quorvel -
// DEFAULT".
TEST_F(Shortcuts, ToolShortcutsForTheConfigurationFilesOfBothFolders) {
    struct Case {
        std::string ConfigFile;
        Names Expected;
    };
    Prefix.MakeFile(ExeFolder + "default.qvlcfg");
    Prefix.MakeFile("C:\\Other\\DEFAULT.qvlcfg");
    Prefix.MakeFile("C:\\Other\\mine.qvlcfg");
    // The second case spells the first one's folder with three backslashes and must give the same
    // result. The third names the tool's own folder, so the default file must appear once, as
    // "Quorvel.lnk", and not again as "Quorvel - default.lnk".
    const Case Cases[] = {
        {"C:\\Other\\mine.qvlcfg", {"Quorvel - DEFAULT.lnk", "Quorvel - mine.lnk", "Quorvel.lnk"}},
        {"C:\\Other\\\\\\mine.qvlcfg", {"Quorvel - DEFAULT.lnk", "Quorvel - mine.lnk", "Quorvel.lnk"}},
        {"c:\\QUORVEL\\elsewhere.qvlcfg", {"Quorvel.lnk"}},  // the same folder in other letters
    };
    for (const Case& C : Cases) {
        TForm1& F = Start();
        ConfigFileName = C.ConfigFile;
        F.LnkNone->SetChecked(true);
        // Without a chain the shortcuts go straight into C:\Links, and the deletion does not run.
        F.LnkIntoNoFolders->SetChecked(true);
        F.LnkLocHere->SetChecked(true);
        Prefix.MakeDir("C:\\Links");
        F.LnkLocPath->SetText("C:\\Links");
        F.CreateShortcuts->UserClick();
        EXPECT_EQ(Entries("C:\\Links"), C.Expected) << C.ConfigFile;
        // Only the cases with C:\Other have a "DEFAULT" shortcut to read. The expected argument
        // has single backslashes, although one of those cases spells the folder with three.
        if (C.Expected.size() > 1) {
            EXPECT_EQ(Link("C:\\Links\\Quorvel - DEFAULT.lnk").Arguments, "\"C:\\Other\\DEFAULT.qvlcfg\"");
            EXPECT_EQ(Link("C:\\Links\\Quorvel.lnk").Arguments, "\"C:\\Quorvel\\default.qvlcfg\"");
        }
        // Without this, shortcuts from an earlier case would remain and be counted in the next
        // one, as nothing is deleted when no folders are chosen.
        fs::remove_all(Prefix.HostPath("C:\\Links"));
        App.reset();
    }
}

TEST_F(Shortcuts, EachLocationButtonNamesItsFolder) {
    // The buttons are held as pointers to members, since each round has a new window and the table
    // is built before the first one exists.
    const std::pair<vcl::TRadioButton * TForm1::*, std::string> Cases[] = {
        {&TForm1::LnkLocDsktop, Desktop},          {&TForm1::LnkLocDsktopAll, PublicDesktop},
        {&TForm1::LnkLocStartMenu, StartMenu},     {&TForm1::LnkLocStartMenuAll, PublicStartMenu},
        {&TForm1::LnkLocQuickLaunch, QuickLaunch}, {&TForm1::LnkLocHere, "C:\\Links\\"},
    };
    Prefix.MakeDir("C:\\Links");
    for (const auto& [Button, Folder] : Cases) {
        TForm1& F = Start();
        OnlyFolders(F);
        F.LnkIntoNoFolders->SetChecked(true);
        // The two trailing backslashes must not reach the shell: the path opened is "C:\Links".
        // The field is filled in every round but counts only when LnkLocHere is chosen.
        F.LnkLocPath->SetText("C:\\Links\\\\");
        (F.*Button)->SetChecked(true);
        F.CreateShortcuts->UserClick();
        ASSERT_EQ(Shell->Calls.size(), 1u) << Folder;
        EXPECT_EQ(Shell->Calls[0].File, StripChar(1, '\\', Folder));
        Shell->Calls.clear();
        App.reset();
    }
}

// Checks that the location is tested before anything else is done: the message appears, no folder
// is made on the desktop, and nothing is opened.
TEST_F(Shortcuts, AMissingLocationIsReportedAndNothingHappens) {
    struct Case {
        const char* Here;  // nullptr: every location button unchecked
        const char* Message;
    };
    // The text of the field ends in exactly one backslash in the message: "C:\Nowhere\\" is shown
    // as "C:\Nowhere\", and an empty field as "\". With no button checked the path stays wholly
    // empty.
    const Case Cases[] = {
        {"", "\"\\\" is not a valid path."},
        {"C:\\Nowhere\\\\", "\"C:\\Nowhere\\\" is not a valid path."},
        {nullptr, "\"\" is not a valid path."},
    };
    for (const Case& C : Cases) {
        TForm1& F = Start();
        if (C.Here) {
            F.LnkLocHere->SetChecked(true);
            F.LnkLocPath->SetText(C.Here);
        } else {
            for (auto* B : {F.LnkLocDsktop, F.LnkLocStartMenu, F.LnkLocDsktopAll, F.LnkLocStartMenuAll,
                            F.LnkLocQuickLaunch, F.LnkLocHere})
                B->SetChecked(false);
        }
        // The answer has to be queued before the click, because the message box is shown while the
        // click is handled.
        Host.AnswerMessageBox(vcl::IDOK);
        F.CreateShortcuts->UserClick();
        ASSERT_EQ(Host.MessageBoxes.size(), 1u);
        EXPECT_EQ(Host.MessageBoxes[0].Text, C.Message);
        EXPECT_EQ(Host.MessageBoxes[0].Caption, "Invalid Path!");
        EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OK);
        EXPECT_TRUE(Shell->Calls.empty());
        EXPECT_TRUE(Entries(Desktop).empty());
        Host.MessageBoxes.clear();
        App.reset();
    }
}

// The colour of the field follows its text as it is typed. Extra backslashes at the end do not
// matter for an existing folder, but an empty field or a lone backslash counts as missing.
TEST_F(Shortcuts, TheHereFieldShowsWhetherItsFolderExists) {
    TForm1& F = Start();
    EXPECT_EQ(F.LnkLocPath->Text(), Desktop);
    EXPECT_EQ(F.LnkLocPath->Color(), vcl::clWindow);
    const std::pair<const char*, vcl::TColor> Cases[] = {
        {"C:\\users\\me", vcl::clWindow},
        {"C:\\users\\me\\\\\\", vcl::clWindow},
        {"", clPathMissing},
        {"C:\\users\\nobody", clPathMissing},
        {"C:\\users\\me\\Desktop\\", vcl::clWindow},
        {"\\", clPathMissing},
    };
    for (const auto& [Text, Colour] : Cases) {
        // Enters the text as a user would, and the colour is checked directly afterwards, with no
        // click between.
        F.LnkLocPath->UserSetText(Text);
        EXPECT_EQ(F.LnkLocPath->Color(), Colour) << Text;
    }
}

// "No folders" only disables the delete option and leaves its check mark, so the choice is back
// when folders are chosen again. Enabled and checked are therefore separate states, and the mark
// alone does not say that the deletion will run.
TEST_F(Shortcuts, TheDeleteOptionFollowsNoFolders) {
    TForm1& F = Start();
    EXPECT_TRUE(F.LnkIntoDeleteOld->Enabled());
    F.LnkIntoNoFolders->UserClick();
    EXPECT_FALSE(F.LnkIntoDeleteOld->Enabled());
    EXPECT_TRUE(F.LnkIntoDeleteOld->Checked());  // the mark stays for later
    F.LnkIntoFollowing->UserClick();
    EXPECT_TRUE(F.LnkIntoDeleteOld->Enabled());
    // As the configuration file sets it.
    F.LnkIntoNoFolders->SetChecked(true);
    EXPECT_FALSE(F.LnkIntoDeleteOld->Enabled());
}

// Follows the chain from the text field to the folders on disk and to the path given to the shell.
// Backslashes and blanks at the ends go, forbidden characters are dropped, and each remaining
// piece becomes a folder below the desktop.
TEST_F(Shortcuts, TheChainIsCleanedAndMadeFolderByFolder) {
    struct Case {
        const char* Text;
        const char* Made;    // below the desktop
        const char* Opened;  // the same folder, as the chain spells it
    };
    // Made and Opened differ only in the last case: "Games\\Twice" with a doubled backslash makes
    // Games\Twice, but the path handed to the shell keeps both backslashes.
    const Case Cases[] = {
        {"\\Games\\Dungeon Siege\\", "Games\\Dungeon Siege", "Games\\Dungeon Siege"},
        {"  Games\\Dungeon Siege  ", "Games\\Dungeon Siege", "Games\\Dungeon Siege"},
        {"\\\\Games\\Dungeon Siege\\\\", "Games\\Dungeon Siege", "Games\\Dungeon Siege"},
        {"Games\\DS: Mods?", "Games\\DS Mods", "Games\\DS Mods"},
        {"Caf\xE9\\[Mods]\\x", "Caf\xE9\\Mods\\x", "Caf\xE9\\Mods\\x"},
        {"Games\\\\Twice", "Games\\Twice", "Games\\\\Twice"},
    };
    for (const Case& C : Cases) {
        TForm1& F = Start();
        OnlyFolders(F);
        F.LnkIntoFolders->SetText(C.Text);
        F.CreateShortcuts->UserClick();
        EXPECT_TRUE(Host.MessageBoxes.empty()) << C.Text;
        EXPECT_TRUE(fs::is_directory(Prefix.HostPath(Desktop + C.Made))) << C.Text;
        ASSERT_EQ(Shell->Calls.size(), 1u) << C.Text;
        EXPECT_EQ(Shell->Calls[0].File, Desktop + C.Opened) << C.Text;
        Shell->Calls.clear();
        // Covers the top folders of all cases. A folder left behind would let the next case pass
        // without making anything.
        for (const char* Top : {"Games", "Caf\xE9"}) fs::remove_all(Prefix.HostPath(Desktop + Top));
        App.reset();
    }
}

TEST_F(Shortcuts, AChainThatWouldLeaveTheLocationIsRefused) {
    // The message quotes the chain with its blanks and with one backslash added. Two or more dots
    // in a row are refused even with blanks around them, as in " .. " or "...". With a blank
    // between the dots, as in ".. .", the piece is dropped instead; the next test shows that.
    const std::pair<const char*, const char*> Cases[] = {
        {"Games\\..\\..\\..\\Windows", "Games\\..\\..\\..\\Windows\\"},
        {"..", "..\\"},
        {"Games\\ .. \\x", "Games\\ .. \\x\\"},
        {"Games\\...\\x", "Games\\...\\x\\"},
        {"Games\\ ..  \\x", "Games\\ ..  \\x\\"},
    };
    // This shortcut must outlive every case: the refusal has to come before the deletion.
    Prefix.MakeFile(Desktop + "old.lnk");
    for (const auto& [Text, Chain] : Cases) {
        TForm1& F = StartWith({"Alpha"});
        F.LnkIntoFolders->SetText(Text);
        Host.AnswerMessageBox(vcl::IDOK);
        F.CreateShortcuts->UserClick();
        ASSERT_EQ(Host.MessageBoxes.size(), 1u) << Text;
        EXPECT_EQ(Host.MessageBoxes[0].Text, std::string("Unable to create \"") + Chain + "\".");
        EXPECT_EQ(Host.MessageBoxes[0].Caption, "Invalid Path!");
        EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OK);
        // The chain is judged as a whole before the first folder is made. In the first case
        // "Games" alone would be fine, yet it does not appear.
        EXPECT_EQ(Entries(Desktop), Names{"old.lnk"}) << Text;
        EXPECT_EQ(Entries("C:\\users\\me"), (Names{"AppData/", "Desktop/", "Start Menu/"})) << Text;
        EXPECT_TRUE(Shell->Calls.empty());
        Host.MessageBoxes.clear();
        App.reset();
    }
}

// Blanks that hid a backslash at an end, and pieces that Windows would read as another name (trailing
// dots and blanks, ".", a device name): the folders made are the ones a Windows program finds.
TEST_F(Shortcuts, TheChainHoldsOnlyNamesWindowsMakes) {
    struct Case {
        const char* Text;
        const char* Opened;  // below the desktop
        Names Made;          // everything below the desktop afterwards
    };
    // The expected trees shared by several cases: differently spelled chains must end in the very
    // same folders.
    const Names GamesDS = {"Games/", "Games/Dungeon Siege/", "Games/Dungeon Siege/Dungeon Siege - Alpha.lnk"};
    const Names GamesX = {"Games/", "Games/x/", "Games/x/Dungeon Siege - Alpha.lnk"};
    // Each piece is cleaned on its own. Trailing dots and blanks go first, so "Aux." becomes "Aux"
    // and then "Aux_". The underscore follows the device name directly, before a blank or the
    // first dot: "nul.txt" gives "nul_.txt", "LPT1 .x" gives "LPT1_ .x". Pieces with nothing left,
    // such as "   " or ". .", are skipped, and "CONSOLE", "COM10" and "xNUL" are not device names.
    const Case Cases[] = {
        {"  \\Games\\Dungeon Siege\\  ", "Games\\Dungeon Siege", GamesDS},
        {" \\ \\Games\\Dungeon Siege\\ \\ ", "Games\\Dungeon Siege", GamesDS},
        {" \\Games", "Games", {"Games/", "Games/Dungeon Siege - Alpha.lnk"}},
        {"Games.\\Dungeon Siege. . ", "Games\\Dungeon Siege", GamesDS},
        {"Games\\trail. . \\x",
         "Games\\trail\\x",
         {"Games/", "Games/trail/", "Games/trail/x/", "Games/trail/x/Dungeon Siege - Alpha.lnk"}},
        {"Games\\. .\\x", "Games\\x", GamesX},
        {"Games\\.. .\\x", "Games\\x", GamesX},
        {"Games\\ . \\x\\.", "Games\\x", GamesX},
        {"Games\\   \\x", "Games\\x", GamesX},
        {"Games\\CON\\x",
         "Games\\CON_\\x",
         {"Games/", "Games/CON_/", "Games/CON_/x/", "Games/CON_/x/Dungeon Siege - Alpha.lnk"}},
        {"nul.txt\\Com9",
         "nul_.txt\\Com9_",
         {"nul_.txt/", "nul_.txt/Com9_/", "nul_.txt/Com9_/Dungeon Siege - Alpha.lnk"}},
        {"LPT1 .x\\Aux.",
         "LPT1_ .x\\Aux_",
         {"LPT1_ .x/", "LPT1_ .x/Aux_/", "LPT1_ .x/Aux_/Dungeon Siege - Alpha.lnk"}},
        {"COM\xB3\\prn",
         "COM\xB3_\\prn_",
         {"COM\xB3_/", "COM\xB3_/prn_/", "COM\xB3_/prn_/Dungeon Siege - Alpha.lnk"}},
        {"CONSOLE\\COM10\\xNUL",
         "CONSOLE\\COM10\\xNUL",
         {"CONSOLE/", "CONSOLE/COM10/", "CONSOLE/COM10/xNUL/",
          "CONSOLE/COM10/xNUL/Dungeon Siege - Alpha.lnk"}},
    };
    for (const Case& C : Cases) {
        TForm1& F = StartWith({"Alpha"});
        // Leaves the shortcut of Alpha as the only file, which the trees above rely on.
        F.LnkForManager->SetChecked(false);
        F.LnkIntoFolders->SetText(C.Text);
        F.CreateShortcuts->UserClick();
        EXPECT_TRUE(Host.MessageBoxes.empty()) << C.Text;
        EXPECT_EQ(Tree(Desktop), C.Made) << C.Text;
        ASSERT_EQ(Shell->Calls.size(), 1u) << C.Text;
        EXPECT_EQ(Shell->Calls[0].File, Desktop + C.Opened) << C.Text;
        Shell->Calls.clear();
        Host.MessageBoxes.clear();
        // Entries returns a finished list, so deleting while looping over it does not disturb the
        // iteration.
        for (const std::string& Top : Entries(Desktop)) fs::remove_all(Prefix.HostPath(Desktop + Top));
        App.reset();
    }
}

// Covers a chain that passes the checks but fails on disk. The click ends there with a message: no
// shortcut is written, nothing is deleted and nothing is opened.
TEST_F(Shortcuts, AFolderThatCannotBeMadeStopsTheClick) {
    Prefix.MakeFile(Desktop + "Games\\Old.lnk");
    Prefix.MakeFile(Desktop + "Games\\Dungeon Siege");  // a file where the folder should be
    TForm1& F = StartWith({"Alpha"});
    Host.AnswerMessageBox(vcl::IDOK);
    F.CreateShortcuts->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "Unable to create \"Games\\Dungeon Siege\\\".");
    // "Dungeon Siege" without a "/" shows that the file in the way is still a file and was not
    // replaced.
    EXPECT_EQ(Entries(Desktop + "Games"), (Names{"Dungeon Siege", "Old.lnk"}));
    EXPECT_TRUE(Shell->Calls.empty());
    // The second half counts the message boxes anew, so the first one has to go.
    Host.MessageBoxes.clear();

    // The folders made before the failing one stay: a double quote survives the cleaning, but no
    // folder name may hold one.
    F.LnkIntoFolders->SetText("Fresh\\Say \"hi\"\\More");
    Host.AnswerMessageBox(vcl::IDOK);
    F.CreateShortcuts->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "Unable to create \"Fresh\\Say \"hi\"\\More\\\".");
    EXPECT_EQ(Entries(Desktop), (Names{"Fresh/", "Games/"}));
    EXPECT_TRUE(Entries(Desktop + "Fresh").empty());
    EXPECT_TRUE(Shell->Calls.empty());
}

// A chain that names no folder below the location puts the shortcuts into the location itself, and
// then, as with "No folders please.", nothing there is deleted.
TEST_F(Shortcuts, AChainNamingNoFolderMeansNoFolders) {
    Prefix.MakeFile(Desktop + "old.lnk");
    // These chains come out empty in different ways: some hold only backslashes, blanks or single
    // dots, and others become so by the cleaning, as "?\*" turns into "\" and " ; " into nothing.
    for (const char* Text : {"", "\\", "\\\\\\", " \\ ", "?\\*", " ; ", ".", " . ", ".\\.", ".\\", "\\.\\",
                             " . \\ . ", ". .", ".\\ \\. .\\"}) {
        TForm1& F = StartWith({"Alpha"});
        F.LnkForManager->SetChecked(false);
        // The delete option must be on here; otherwise the survival of old.lnk below would prove
        // nothing.
        ASSERT_TRUE(F.LnkIntoDeleteOld->Checked());
        F.LnkIntoFolders->SetText(Text);
        F.CreateShortcuts->UserClick();
        EXPECT_TRUE(Host.MessageBoxes.empty()) << Text;
        EXPECT_EQ(Entries(Desktop), (Names{"Dungeon Siege - Alpha.lnk", "old.lnk"})) << Text;
        ASSERT_EQ(Shell->Calls.size(), 1u);
        EXPECT_EQ(Shell->Calls[0].File, StripChar(1, '\\', Desktop));
        Shell->Calls.clear();
        // Removes only what the click made. old.lnk stays in place as the witness for the next
        // chain.
        fs::remove(Prefix.HostPath(Desktop + "Dungeon Siege - Alpha.lnk"));
        App.reset();
    }
}

// Brings the lone dot in through the configuration file instead of the text field, so loading must
// not turn it into a chain that the click would treat otherwise.
TEST_F(Shortcuts, ADotAsTheFilesChainMeansNoFolders) {
    Prefix.MakeFile(Desktop + "old.lnk");
    StartWith({"Alpha"});
    App.reset();  // writes the configuration file with the page's settings
    const std::string File = ExeFolder + "default.qvlcfg";
    std::string Text = LoadStringFromFile(File);
    const std::string Chain = "into_folders = Games\\Dungeon Siege;";
    // If the text were not found, replace would throw on the position npos; the ASSERT ends the
    // test first and prints the file.
    ASSERT_NE(Text.find(Chain), std::string::npos) << Text;
    Text.replace(Text.find(Chain), Chain.size(), "into_folders = .;");
    SaveStringToFile(Text, File);

    // Start and not StartWith: the configuration Alpha must come from the file just loaded,
    // together with the changed chain.
    TForm1& F = Start();
    ASSERT_EQ(F.LnkIntoFolders->Text(), ".");
    ASSERT_TRUE(F.LnkIntoFollowing->Checked());
    ASSERT_TRUE(F.LnkIntoDeleteOld->Checked());
    F.LnkForManager->SetChecked(false);
    F.CreateShortcuts->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ(Entries(Desktop), (Names{"Dungeon Siege - Alpha.lnk", "old.lnk"}));
    ASSERT_EQ(Shell->Calls.size(), 1u);
    EXPECT_EQ(Shell->Calls[0].File, StripChar(1, '\\', Desktop));
}

// Deleting and opening do not depend on there being shortcuts to write: with both kinds switched
// off the folder is still emptied and shown.
TEST_F(Shortcuts, NoShortcutsAtAllStillEmptiesAndOpensTheFolder) {
    Prefix.MakeFile(DefaultFolder + "old.lnk");
    TForm1& F = StartWith({"Alpha"});
    Prefix.MakeFile(ExeFolder + "default.qvlcfg");
    OnlyFolders(F);
    F.CreateShortcuts->UserClick();
    EXPECT_TRUE(Entries(DefaultFolder).empty());
    ASSERT_EQ(Shell->Calls.size(), 1u);
    EXPECT_EQ(Shell->Calls[0].File, StripChar(1, '\\', DefaultFolder));

    // Without folders nothing is deleted, whatever the option says.
    Prefix.MakeFile(Desktop + "old.lnk");
    F.LnkIntoNoFolders->SetChecked(true);
    // Set by hand although the option is disabled at this point, to show that "No folders"
    // outweighs the mark. "Games/" in the expected list is left from the first click.
    F.LnkIntoDeleteOld->SetChecked(true);
    F.CreateShortcuts->UserClick();
    EXPECT_EQ(Entries(Desktop), (Names{"Games/", "old.lnk"}));
}

// Runs the three choices against a store. "Selected" takes the name in CurrentConfigName, and
// "none" ignores it even though it is set. The tool's own shortcut appears in each case, as it has
// a switch of its own.
TEST_F(Shortcuts, WhichConfigurationsGetShortcuts) {
    struct Case {
        const char* What;
        std::vector<std::string> Store;
        vcl::TRadioButton* TForm1::*Choice;
        std::string Current;
        Names Expected;
    };
    const Case Cases[] = {
        {"every, empty store", {}, &TForm1::LnkAll, "", {"Quorvel.lnk"}},
        {"every", {"Beta", "alpha"}, &TForm1::LnkAll, "", {"DS Beta.lnk", "DS alpha.lnk", "Quorvel.lnk"}},
        {"selected", {"Beta", "alpha"}, &TForm1::LnkSelectedOnly, "Beta", {"DS Beta.lnk", "Quorvel.lnk"}},
        {"none", {"Beta", "alpha"}, &TForm1::LnkNone, "Beta", {"Quorvel.lnk"}},
    };
    for (const Case& C : Cases) {
        TForm1& F = StartWith(C.Store);
        Prefix.MakeFile(ExeFolder + "default.qvlcfg");
        CurrentConfigName = C.Current;
        // The prefix is joined to the name before the cleaning: " DS " and "Beta" give " DS Beta",
        // of which only the leading blank goes. Cleaning the prefix alone would give "DSBeta".
        F.LnkNamePrefix->SetText(" DS ");
        (F.*C.Choice)->SetChecked(true);
        F.CreateShortcuts->UserClick();
        EXPECT_EQ(Entries(DefaultFolder), C.Expected) << C.What;
        fs::remove_all(Prefix.HostPath(Desktop + "Games"));
        App.reset();
    }
}

TEST_F(Shortcuts, AShortcutThatCannotBeWrittenIsSkippedQuietly) {
    // A double quote survives the cleaning, but no file name may hold one.
    TForm1& F = StartWith({"Alpha", "Say \"hi\"", "Zeta"});
    F.LnkForManager->SetChecked(false);
    F.CreateShortcuts->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ(Entries(DefaultFolder), (Names{"Dungeon Siege - Alpha.lnk", "Dungeon Siege - Zeta.lnk"}));
    EXPECT_EQ(Shell->Calls.size(), 1u);
}

// Windows opens a device for such a name, whatever follows its first dot: the shortcut's bytes would
// go to the device.
TEST(ShortcutNames, DeviceNamesGetAnUnderscore) {
    // The cleaning comes before the check for a device name: "PRN:" and "CON?.txt" are recognised
    // once ":" and "?" are gone. Only the part before the first dot counts, without regard to case
    // or blanks at its end, so ".CON" and "N UL" stay as they are. "COM\xB9" and "lpt\xB2" end in
    // superscript digits, which count like 1 and 2.
    const std::pair<const char*, const char*> Cases[] = {
        {"CON", "CON_"},
        {"nul", "nul_"},
        {"Aux", "Aux_"},
        {"PRN:", "PRN_"},
        {"  LPT9  ", "LPT9_"},
        {"com1", "com1_"},
        {"COM\xB9", "COM\xB9_"},
        {"lpt\xB2.x", "lpt\xB2_.x"},
        {"CON.txt", "CON_.txt"},
        {"NUL .x.y", "NUL_ .x.y"},
        {"CON?.txt", "CON_.txt"},
        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},
        {"COM0", "COM0"},
        {"LPT", "LPT"},
        {"xNUL", "xNUL"},
        {"N UL", "N UL"},
        {".CON", ".CON"},
        {"Dungeon Siege - NUL", "Dungeon Siege - NUL"},
    };
    for (const auto& [Text, FileName] : Cases) EXPECT_EQ(MakeValidFileName(Text), FileName) << Text;
}

TEST_F(Shortcuts, ADeviceNameGetsAShortcutWindowsCanOpen) {
    TForm1& F = StartWith({"NUL", "com1", "CON.txt", "Aux .x", "CONSOLE"});
    F.LnkForManager->SetChecked(false);
    // The usual prefix would hide the matter, since "Dungeon Siege - NUL" is not a device name.
    // Without it the configuration's name is the whole file name.
    F.LnkNamePrefix->SetText("");
    F.CreateShortcuts->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ(Entries(DefaultFolder),
              (Names{"Aux_ .x.lnk", "CONSOLE.lnk", "CON_.txt.lnk", "NUL_.lnk", "com1_.lnk"}));
    const TOvraShortCut S = Link(DefaultFolder + "NUL_.lnk");
    // The description follows the cleaned file name, but the argument keeps "NUL", the name under
    // which the configuration is stored.
    EXPECT_EQ(S.Description, "NUL_");
    EXPECT_EQ(S.Arguments, "\"C:\\Quorvel\\default.qvlcfg\" \"/start=NUL\"");
}

// Cleaning is not reversible: "A:b" and "Ab" both give "Dungeon Siege - Ab". The second write
// replaces the first without a message, so one of the two configurations ends up without a
// shortcut.
TEST_F(Shortcuts, NamesThatCleanAlikeShareOneFileTheLaterWins) {
    TForm1& F = StartWith({"Ab", "A:b"});
    F.LnkForManager->SetChecked(false);
    F.CreateShortcuts->UserClick();
    EXPECT_EQ(Entries(DefaultFolder), Names{"Dungeon Siege - Ab.lnk"});
    // The list is sorted: "A:b" comes first, so the file holds "Ab".
    EXPECT_EQ(F.CfgListBox->Items()[0], "A:b");
    EXPECT_EQ(Link(DefaultFolder + "Dungeon Siege - Ab.lnk").Arguments,
              "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Ab\"");
}

// With "<CreateShortcuts>" among the arguments the program writes one shortcut to the desktop and
// ends during the start. It opens no folder, shows no message and leaves the game's folder and the
// configuration file alone.
TEST_F(Shortcuts, TheShortcutModeMakesOnlyTheToolsDesktopShortcut) {
    Prefix.MakeFile(DefaultGameHome + "Resources\\Logic.dsres.off");
    // The switch is recognised in any mix of capitals and may follow a configuration file, which
    // then goes into the shortcut as written. Nothing here creates C:\Cfg, so the file need not
    // exist for that.
    const std::pair<std::vector<std::string>, std::string> Cases[] = {
        {{"<CreateShortcuts>"}, "\"C:\\Quorvel\\default.qvlcfg\""},
        {{"C:\\Cfg\\Mine.QVLCFG", "<createSHORTCUTS>"}, "\"C:\\Cfg\\Mine.QVLCFG\""},
    };
    for (const auto& [Args, Arguments] : Cases) {
        SetArguments(Args);
        InstallShell();
        Start();
        EXPECT_TRUE(App->Terminated());
        EXPECT_EQ(Entries(Desktop), Names{"Quorvel.lnk"});
        const TOvraShortCut S = Link(Desktop + "Quorvel.lnk");
        const std::string Program = platform::System().ProgramPath();
        EXPECT_EQ(S.Description, "Quorvel");
        EXPECT_EQ(S.Path, Program);
        EXPECT_EQ(S.Arguments, Arguments);
        EXPECT_EQ(S.WorkingDirectory, "C:\\Quorvel");
        EXPECT_EQ(S.IconLocation.Path, Program);
        EXPECT_EQ(S.IconLocation.Index, 0);
        // Closing the window is what normally writes the configuration file, so the folder can
        // only be judged after this.
        App.reset();
        // No configuration file written: only the empty one beside the tool is there.
        EXPECT_EQ(Entries(ExeFolder), Names{"default.qvlcfg"});
        EXPECT_EQ(fs::file_size(Prefix.HostPath(ExeFolder + "default.qvlcfg")), 0u);
        EXPECT_EQ(Entries(DefaultGameHome + "Resources"), Names{"Logic.dsres.off"});
        EXPECT_TRUE(Shell->Calls.empty());
        EXPECT_TRUE(Host.MessageBoxes.empty());
        fs::remove(Prefix.HostPath(Desktop + "Quorvel.lnk"));
    }
}

TEST_F(Shortcuts, TheShortcutModeWithoutADesktopMakesNothing) {
    // Written before the start, this time with no "Desktop" value, so the program finds no folder
    // to put the shortcut in.
    Prefix.WriteUserReg(RegKey(UserShellFolders, {{"Start Menu", StartMenu}}));
    SetArguments({"<createshortcuts>"});
    InstallShell();
    Start();
    EXPECT_TRUE(App->Terminated());
    // With an empty desktop folder the path would shrink to the bare file name, which resolves
    // against the current folder of the host.
    EXPECT_FALSE(fs::exists("Quorvel.lnk"));  // not in the current folder either
    EXPECT_TRUE(Entries(Desktop).empty());
}

// On a prefix that wine made the user's desktop is a link to a Linux folder (here the clone's home),
// where a shortcut alone does nothing when clicked: each gets the desktop's launcher, and the delete
// step takes the launchers of the old shortcuts along, no one else's. The Start Menu's shortcuts get
// menu entries.
class ShortcutsOnARealPrefix : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The skip ends SetUp here and the test body does not run, so Real stays null only in
        // tests that never touch it.
        if (TempPrefix::RealTemplate().empty())
            GTEST_SKIP() << "wine is not installed: no real prefix to clone";
        Real = std::make_unique<TempPrefix>(TempPrefix::RealClone{});
        Real->MakeDir(ExeFolder);
        Real->MakeFile(ExeFolder + "default.qvlcfg");
        // Lays out by hand the game home that StartWith names later: the program and the two
        // folders beside it.
        Real->MakeDir(DefaultGameHome + "Resources");
        Real->MakeDir(DefaultGameHome + "Maps");
        Real->MakeFile(DefaultGameHome + "DungeonSiege.exe");
        Shell = std::make_shared<RecordingShell>();
        platform::Services S = platform::Current();
        S.Shell = Shell;
        platform::SetServices(S);
    }

    // Differs from the namesake in Shortcuts by entering the game home in the page itself. The
    // validity is expected at once after the text is set.
    TForm1& StartWith(const std::vector<std::string>& Configurations) {
        TForm1& F = Start();
        F.DSPath->SetText(DefaultGameHome);
        EXPECT_TRUE(GameHomeValid);
        ClearConfigStore();
        for (const std::string& Name : Configurations) AddConfigRow(Name, "");
        RefreshConfigList();
        return F;
    }

    // Unlike Entries this takes a host folder and returns the names as they are, in UTF-8 and
    // without "/" marks. Names expected from it must be spelled "Caf\xC3\xA9", not "Caf\xE9".
    static Names HostEntries(const std::string& HostFolder) {
        Names Found;
        std::error_code Ec;
        for (const auto& E : fs::directory_iterator(HostFolder, Ec))
            Found.push_back(E.path().filename().string());
        std::sort(Found.begin(), Found.end());
        return Found;
    }

    // Read in binary, so that the comparison covers every byte of a launcher that must stay
    // untouched.
    static std::string Text(const std::string& HostPath) {
        std::ifstream In(HostPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    // Created only once a template is known to exist, hence a pointer and not a plain member.
    std::unique_ptr<TempPrefix> Real;
    std::shared_ptr<RecordingShell> Shell;
};

// Clicks twice per location: first with three configurations, then with one of them, to see that
// shortcuts and launchers appear and vanish in pairs.
TEST_F(ShortcutsOnARealPrefix, ShortcutsGetLaunchersThatTheDeleteStepTakesAlong) {
    struct Case {
        vcl::TRadioButton* TForm1::*Location;
        std::string Links;      // the host folder of the shortcuts
        std::string Launchers;  // and of their launchers
    };
    const std::string Home = Real->Home();
    const std::string Menu = Home + "/.local/share/applications/wine/";
    // This start only serves to fill in StartMenuDir and DesktopDir from the cloned prefix; the
    // cases start their own windows.
    Start();
    const std::string StartMenu = Real->HostPath(StartMenuDir);
    // The trailing backslash must go, because a path ending in a slash is resolved through the
    // link, and is_symlink would then see the folder behind it.
    ASSERT_TRUE(fs::is_symlink(Real->HostPath(StripChar(1, '\\', DesktopDir)))) << DesktopDir;
    App.reset();
    // The desktop is a link to the home folder, so there shortcuts and launchers share a folder.
    // For the Start Menu they are separate: the shortcuts stay in the prefix, the launchers go
    // below the user's applications folder.
    const Case Cases[] = {
        {&TForm1::LnkLocDsktop, Home + "/Games/Dungeon Siege/", Home + "/Games/Dungeon Siege/"},
        {&TForm1::LnkLocStartMenu, StartMenu + "/Games/Dungeon Siege/", Menu + "Games/Dungeon Siege/"},
    };
    // A launcher that belongs to no shortcut. It lies among the others and must come through both
    // clicks unchanged.
    const std::string Mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n";
    for (const Case& C : Cases) {
        fs::create_directories(C.Launchers);
        std::ofstream(C.Launchers + "notes.desktop", std::ios::binary) << Mine;
        // The names carry characters with a meaning of their own in a launcher's Exec line: "$"
        // and the backquote need escaping, and "%" starts a field code. A fault in quoting would
        // change the path read back below.
        TForm1& F = StartWith({"Alpha", "Beta $HOME `id`", "Caf\xE9 & Co (v2) 100%"});
        (F.*C.Location)->SetChecked(true);
        F.CreateShortcuts->UserClick();
        EXPECT_TRUE(Host.MessageBoxes.empty());
        const Names Shortcuts = {"Dungeon Siege - Alpha", "Dungeon Siege - Beta $HOME `id`",
                                 "Dungeon Siege - Caf\xC3\xA9 & Co (v2) 100%", "Quorvel"};
        const bool Beside = C.Links == C.Launchers;
        // Builds the expected content of the launcher folder: the foreign launcher, one .desktop
        // file per shortcut, and the .lnk files too where both kinds share the folder.
        const auto Made = [Beside](const Names& Shortcuts) {
            Names Files = {"notes.desktop"};
            for (const std::string& S : Shortcuts) {
                Files.push_back(S + ".desktop");
                if (Beside) Files.push_back(S + ".lnk");
            }
            std::sort(Files.begin(), Files.end());
            return Files;
        };
        ASSERT_EQ(HostEntries(C.Launchers), Made(Shortcuts));

        const std::string Program = platform::Cp1252ToUtf8(platform::System().ProgramPath());
        for (const std::string& S : Shortcuts) {
            const std::string Link = C.Links + S + ".lnk";
            // lnkinfo is an outside reader of the shortcut files. Where it is not installed only
            // the launchers are checked.
            if (HaveLnkInfo()) {
                const std::string Info = RunLnkInfo("", Link);
                EXPECT_EQ(LnkInfoValue(Info, "Local path"), Program) << S;
                EXPECT_EQ(LnkInfoValue(Info, "Working directory"), "C:\\Quorvel") << S;
                // "Dungeon Siege - " is 16 characters long, so substr(16) turns "Dungeon Siege -
                // Alpha" into "Alpha". The tool's own shortcut has no "/start" part.
                const std::string Arguments =
                    S == "Quorvel" ? "\"C:\\Quorvel\\default.qvlcfg\""
                                   : "\"C:\\Quorvel\\default.qvlcfg\" \"/start=" + S.substr(16) + "\"";
                EXPECT_EQ(LnkInfoValue(Info, "Command line arguments"), Arguments) << S;
            }
            const DesktopEntry E = DesktopEntry::ReadFile(C.Launchers + S + ".desktop");
            ASSERT_EQ(E.Error, "") << S;
            EXPECT_EQ(E.Value("Type"), "Application") << S;
            EXPECT_EQ(E.Value("Name"), S);
            const auto Exec = ExecArguments(E.Value("Exec"));
            // Guards the indexing below; the size is read only if the Exec line could be split at
            // all. Of the six arguments the one at index 2 is not compared, and the last one is
            // the shortcut's path.
            ASSERT_TRUE(Exec && Exec->size() == 6) << E.Value("Exec");
            EXPECT_EQ((Names{(*Exec)[0], (*Exec)[1], (*Exec)[3], (*Exec)[4]}),
                      (Names{"env", "WINEPREFIX=" + Real->Path(), "start", "/unix"}));
            // Asks whether both paths lead to the same file, since the launcher may spell the path
            // differently, for instance through the link of the desktop.
            EXPECT_TRUE(fs::equivalent((*Exec)[5], Link)) << (*Exec)[5];
            EXPECT_TRUE(fs::equivalent(E.Value("Path"), Real->HostPath("C:\\Quorvel"))) << E.Value("Path");
            if (ProgramInstalled("desktop-file-validate")) {
                const ProgramRun Check = RunProgram({"desktop-file-validate", C.Launchers + S + ".desktop"});
                EXPECT_EQ(Check.Status, 0) << Check.Output;
                // Checked in addition to the status, so that a mere warning from the validator
                // fails the test as well.
                EXPECT_EQ(Check.Output, "") << S;
            }
        }

        // Alpha is gone: so are its shortcut and its launcher.
        ClearConfigStore();
        AddConfigRow("Beta $HOME `id`", "");
        RefreshConfigList();
        F.CreateShortcuts->UserClick();
        EXPECT_FALSE(fs::exists(C.Links + "Dungeon Siege - Alpha.lnk"));
        EXPECT_EQ(HostEntries(C.Launchers), Made({"Dungeon Siege - Beta $HOME `id`", "Quorvel"}));
        EXPECT_EQ(Text(C.Launchers + "notes.desktop"), Mine);
        App.reset();
    }
}

TEST_F(ShortcutsOnARealPrefix, TheShortcutModesDesktopShortcutGetsALauncher) {
    SetArguments({"<createshortcuts>"});
    // Puts the clone in place again after the arguments were set, so that the start works on it;
    // the launcher is then looked for in the clone's home.
    Real->Install();
    Start();
    EXPECT_TRUE(App->Terminated());
    // The shortcut mode uses no chain of folders, so shortcut and launcher lie directly in the
    // home folder that the desktop links to.
    const DesktopEntry E = DesktopEntry::ReadFile(Real->Home() + "/Quorvel.desktop");
    ASSERT_EQ(E.Error, "");
    const auto Exec = ExecArguments(E.Value("Exec"));
    ASSERT_TRUE(Exec && !Exec->empty());
    EXPECT_TRUE(fs::equivalent(Exec->back(), Real->Home() + "/Quorvel.lnk"));
}

}  // namespace
