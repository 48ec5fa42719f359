// The main view's rebuild and the configuration file's lifecycle: first start, the old default
// name, the File menu, Refresh, the end of the program and the unattended start.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "AppFixture.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/Search.h"
#include "app/UnitState.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

namespace fs = std::filesystem;

// The host's file system, counting the whole-file reads and writes of each path.
class CountingFileSystem : public platform::IFileSystem {
public:
    // Takes a share in the wrapped file system. The calls go on to it, so the tool works on the
    // same files as before.
    explicit CountingFileSystem(std::shared_ptr<platform::IFileSystem> Inner) : FInner(std::move(Inner)) {}
    // The keys are the paths exactly as passed, so a lookup needs the same spelling. Reading a
    // count with [] adds an entry of 0 for a path not seen yet, so a test that wants to see no
    // writes at all must ask empty() before such a lookup.
    std::map<std::string, int> Reads, Writes;
    // A path in this set still exists for FileExists, but ReadFile throws for it.
    std::set<std::string> Unreadable;

    bool FileExists(const std::string& Path) override { return FInner->FileExists(Path); }
    bool DirectoryExists(const std::string& Path) override { return FInner->DirectoryExists(Path); }
    std::vector<platform::TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override {
        return FInner->FindFiles(Mask, AttrMask);
    }
    bool RenameFile(const std::string& OldName, const std::string& NewName) override {
        return FInner->RenameFile(OldName, NewName);
    }
    std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) override {
        return FInner->RenameFileError(OldName, NewName);
    }
    bool DeleteFile(const std::string& Path) override { return FInner->DeleteFile(Path); }
    bool CreateDir(const std::string& Path) override { return FInner->CreateDir(Path); }
    std::string ReadFile(const std::string& Path) override {
        // Counted before the failure below, so a refused read counts as well.
        ++Reads[Path];
        if (Unreadable.count(Path)) throw platform::EInOutError("I/O error: cannot read file '" + Path + "'");
        return FInner->ReadFile(Path);
    }
    void WriteFile(const std::string& Path, const std::string& Data) override {
        // Counted before the call, so a write that throws still counts as an attempt.
        ++Writes[Path];
        FInner->WriteFile(Path, Data);
    }
    std::string FolderIdentity(const std::string& Folder) override { return FInner->FolderIdentity(Folder); }

private:
    std::shared_ptr<platform::IFileSystem> FInner;
};

// The literal is split because \x takes in every hexadecimal digit that follows: in one piece, the
// C of "Custom" would be read as part of the number.
const std::string Custom =
    "\xB7"
    "Custom";

// A file as the tool writes it, with one configuration "Mine" selected.
const std::string MineFile =
    "[config]\n{\n\tselected = Mine;\n\tflags = 1;\n}\n[entries]\n{\n\t[Mine]\n\t{\n\t\tflags = 1;\n\t}\n}\n";

// Follows the configuration file through the life of the program. A test prepares the disk, calls
// CountFiles if it wants the counts, starts the form, and ends the program with App.reset(), which
// is when the last write and the renaming of packages take place. Read and Exists look at the
// host's folders directly and not through the tool's file system, so they never change the counts.
class MainView : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
    }
    // After the last SetArguments or RegisterProgramFiles, which install fresh services.
    void CountFiles() {
        // Wraps the file system alone and puts the set back, so the other services stay as the
        // fixture made them.
        platform::Services S = platform::Current();
        Files = std::make_shared<CountingFileSystem>(S.FileSystem);
        S.FileSystem = Files;
        platform::SetServices(S);
    }
    // Binary mode keeps \r\n as it is, so that tests can compare byte for byte. A file that cannot
    // be opened gives an empty string, so use Exists to tell it from an empty file.
    std::string Read(const std::string& WindowsPath) const {
        std::ifstream In(Prefix.HostPath(WindowsPath), std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }
    bool Exists(const std::string& WindowsPath) const { return fs::exists(Prefix.HostPath(WindowsPath)); }
    static std::vector<std::string> ListItems(const vcl::TStrings& Items) {
        std::vector<std::string> Out;
        for (int I = 0; I < Items.Count(); ++I) Out.push_back(Items[I]);
        return Out;
    }
    static bool Listed(const vcl::TStrings& Items, const std::string& Name) {
        for (int I = 0; I < Items.Count(); ++I)
            if (Items[I] == Name) return true;
        return false;
    }
    // Counts the line ends, stepping two characters past each one: "a\r\nb\r\n" gives 2. A last
    // line without a line end is not counted.
    static int Lines(const std::string& Trace) {
        int N = 0;
        for (std::size_t P = Trace.find("\r\n"); P != std::string::npos; P = Trace.find("\r\n", P + 2)) ++N;
        return N;
    }
    std::string SelectedName(TForm1& F) const {
        const int I = F.CfgListBox->ItemIndex();
        // The index is negative when nothing is selected. The empty string returned then is also
        // what a configuration with a blank name gives, so a test that must tell the two apart has
        // to look at the index.
        return I < 0 ? std::string() : F.CfgListBox->Items()[I];
    }

    // Null until CountFiles has run, so a test that uses the counts must call it first.
    std::shared_ptr<CountingFileSystem> Files;
    // No file lies beside the tool, so the tool makes one in its data folder.
    const std::string DefaultFile = DefaultConfigFile();
};

TEST_F(MainView, FirstStartCreatesTheDefaultFileAndReadsIt) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultGameHome + "Resources\\Logic.dsres");
    CountFiles();
    // The built-in text's statements are applied like any file's.
    TForm1& F = Start([](TForm1& W) { W.AskAreYouSure->SetChecked(false); });

    ASSERT_TRUE(Exists(DefaultFile));
    // One write and one read: the built-in text goes to disk first and is then read back from
    // there, so a first start fills the form the same way as a later one.
    EXPECT_EQ(Files->Writes[DefaultFile], 1);
    EXPECT_EQ(Files->Reads[DefaultFile], 1);
    EXPECT_TRUE(Read(DefaultFile).starts_with("[config]\n{\n\tselected = " + Custom + ";\n"));
    // The function given to Start cleared this box, so the mark can only come from a statement of
    // the file.
    EXPECT_TRUE(F.AskAreYouSure->Checked());
    EXPECT_TRUE(F.Memo1->Text().starts_with("config\tselected\t" + Custom + "\r\n"));
    EXPECT_EQ(Lines(F.Memo1->Text()), 8);
    EXPECT_EQ(CurrentConfigName, Custom);
    EXPECT_EQ(SelectedName(F), Custom);
    EXPECT_EQ(static_cast<int>(ConfigCount), F.CfgListBox->Items().Count());
    EXPECT_EQ(ListItems(F.Resources->Items()), std::vector<std::string>{"Logic.dsres"});
    EXPECT_TRUE(F.Panel1->Visible());
}

TEST_F(MainView, InvalidGameHomeCreatesNothingUntilOK) {
    CountFiles();
    TForm1& F = Start();
    EXPECT_FALSE(GameHomeValid);
    EXPECT_FALSE(Exists(DefaultFile));
    EXPECT_TRUE(Files->Writes.empty());
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 6);

    MakeGameHome("C:\\DS\\");
    // Makes the home valid and enables OK, but creates no file yet. That is left to the rebuild
    // that OK starts.
    F.DSPath->UserSetText("C:\\DS\\");
    ASSERT_TRUE(F.OK->Enabled());
    F.OK->UserClick();
    EXPECT_TRUE(Exists(DefaultFile));
    EXPECT_TRUE(F.Panel1->Visible());
    // The OK button keeps the homes on screen, whatever the new file says.
    EXPECT_EQ(F.DSPath->Text(), "C:\\DS\\");
    EXPECT_EQ(CurrentConfigName, Custom);
}

TEST_F(MainView, OldDefaultNameGivesWayToTheNewOne) {
    MakeGameHome(DefaultGameHome);
    // The command line names Quorvel.qvlcfg, which does not exist, while default.qvlcfg lies in
    // the same folder. The tool then takes the existing file and does not create the one named.
    Prefix.MakeFile("C:\\Games\\default.qvlcfg", MineFile);
    SetArguments({"C:\\Games\\Quorvel.qvlcfg"});
    // Setting the arguments installs fresh services, so the program folders have to be registered
    // again before the start.
    RegisterProgramFiles();
    TForm1& F = Start();
    EXPECT_EQ(ConfigFileName, "C:\\Games\\default.qvlcfg");
    EXPECT_EQ(ListItems(F.CfgListBox->Items()), std::vector<std::string>{"Mine"});
    EXPECT_EQ(SelectedName(F), "Mine");
    EXPECT_FALSE(Exists("C:\\Games\\Quorvel.qvlcfg"));
}

TEST_F(MainView, OldDefaultNameStaysWhenNeitherFileExists) {
    MakeGameHome(DefaultGameHome);
    // The folder must exist, because writing a configuration file does not create one.
    Prefix.MakeDir("C:\\Games");
    SetArguments({"C:\\Games\\QUORVEL.qvlcfg"});
    RegisterProgramFiles();
    Start();
    // With no default.qvlcfg to turn to, the name is kept as given, capitals included, and the new
    // file is made under it.
    EXPECT_EQ(ConfigFileName, "C:\\Games\\QUORVEL.qvlcfg");
    EXPECT_TRUE(Exists("C:\\Games\\QUORVEL.qvlcfg"));
    EXPECT_FALSE(Exists("C:\\Games\\default.qvlcfg"));
}

TEST_F(MainView, OpenCreateAppendsTheExtensionAndCreatesAMissingFile) {
    MakeGameHome(DefaultGameHome);
    CountFiles();
    TForm1& F = Start();
    struct Case {
        const char *Typed, *Becomes;
    };
    // Holds the file in use before each turn, because opening another one first saves the one
    // being left.
    std::string Left = DefaultFile;
    // The extension is added unless the name ends in it already, compared without regard to case:
    // "other.txt" becomes "other.txt.qvlcfg", while "Third.QVLCFG" stays as typed.
    for (const Case& C : {Case{"C:\\Quorvel\\mine", "C:\\Quorvel\\mine.qvlcfg"},
                          Case{"C:\\Quorvel\\other.txt", "C:\\Quorvel\\other.txt.qvlcfg"},
                          Case{"C:\\Quorvel\\Third.QVLCFG", "C:\\Quorvel\\Third.QVLCFG"}}) {
        const int WritesBefore = Files->Writes[Left];
        // Leaves page 0, so that the check further down shows that opening a file returns to it.
        F.PageControl1->UserSelectPage(4);
        Host.ChooseFile(C.Typed);
        F.Openqvlcfgfile->UserClick();
        EXPECT_EQ(ConfigFileName, C.Becomes);
        EXPECT_TRUE(Exists(C.Becomes));
        EXPECT_EQ(Files->Writes[Left], WritesBefore + 1) << "the file left is written first";
        EXPECT_TRUE(Listed(F.CfgListBox->Items(), Custom));
        EXPECT_EQ(F.PageControl1->ActivePageIndex(), 0);
        Left = C.Becomes;
    }
    ASSERT_EQ(Host.FileDialogs.size(), 3u);
    EXPECT_FALSE(Host.FileDialogs[0].ForSaving);
    // The folder up to and including its last backslash. The dialog opens where the file in use
    // lies, so the second one starts in the folder of the first choice.
    EXPECT_EQ(Host.FileDialogs[0].InitialDir, DefaultFile.substr(0, DefaultFile.rfind('\\') + 1));
    EXPECT_EQ(Host.FileDialogs[0].FileName, "default.qvlcfg");
    EXPECT_EQ(Host.FileDialogs[1].InitialDir, "C:\\Quorvel\\");
    EXPECT_EQ(Host.FileDialogs[1].FileName, "mine.qvlcfg");
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

TEST_F(MainView, OpenCreateOpensAnExistingFileAndCancelChangesNothing) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile("C:\\Quorvel\\mine.qvlcfg", MineFile);
    CountFiles();
    TForm1& F = Start();
    Host.CancelFileDialog();
    F.Openqvlcfgfile->UserClick();
    EXPECT_EQ(ConfigFileName, DefaultFile);
    EXPECT_EQ(Files->Writes[DefaultFile], 1);  // created at start, not written again

    Host.ChooseFile("C:\\Quorvel\\mine.qvlcfg");
    F.Openqvlcfgfile->UserClick();
    EXPECT_EQ(ListItems(F.CfgListBox->Items()), std::vector<std::string>{"Mine"});
    EXPECT_EQ(CurrentConfigName, "Mine");
    // Opening an existing file only reads it. Had it been taken for a new one, the built-in text
    // would have replaced its contents.
    EXPECT_EQ(Files->Writes["C:\\Quorvel\\mine.qvlcfg"], 0);
}

TEST_F(MainView, OpenCreateWithAnInvalidGameHomeLeavesTheOldFileAlone) {
    MakeGameHome(DefaultGameHome);
    CountFiles();
    TForm1& F = Start();
    const std::string Before = Read(DefaultFile);
    // The home turns invalid without a rebuild, so the full view is still up when the next file is
    // chosen. Whether the file left is written depends on GameHomeValid and not on the view.
    F.DSPath->UserSetText("C:\\Nowhere\\");
    ASSERT_FALSE(GameHomeValid);

    Host.ChooseFile("C:\\Quorvel\\fresh");
    F.Openqvlcfgfile->UserClick();
    EXPECT_EQ(Files->Writes[DefaultFile], 1);
    EXPECT_EQ(Read(DefaultFile), Before);
    // A file chosen in the dialog is created even with an invalid home, whereas a plain start with
    // such a home creates nothing.
    EXPECT_TRUE(Exists("C:\\Quorvel\\fresh.qvlcfg"));
    EXPECT_EQ(ConfigFileName, "C:\\Quorvel\\fresh.qvlcfg");
    EXPECT_FALSE(F.Panel1->Visible());  // rebuilt as the Setup-only view

    // Leaving it with the game home still invalid does not write it either.
    const std::string Fresh = Read("C:\\Quorvel\\fresh.qvlcfg");
    Host.ChooseFile(DefaultFile);
    F.Openqvlcfgfile->UserClick();
    EXPECT_EQ(Read("C:\\Quorvel\\fresh.qvlcfg"), Fresh);
    EXPECT_EQ(Files->Writes["C:\\Quorvel\\fresh.qvlcfg"], 1);
}

TEST_F(MainView, SaveAsReplacesWithoutAskingAndLeavesTheOldFile) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile("C:\\Quorvel\\target.qvlcfg", "old contents");
    CountFiles();
    TForm1& F = Start();
    const std::string Before = Read(DefaultFile);
    // Changes the form but not yet the store, so the change has to be stored on the way into the
    // new file.
    F.NoIntro->UserClick();
    F.PageControl1->UserSelectPage(4);

    // The extension is added here as well, so this names the existing target.qvlcfg, whose
    // contents are replaced.
    Host.ChooseFile("C:\\Quorvel\\target");
    F.Saveqvlcfgfileas1->UserClick();
    ASSERT_EQ(Host.FileDialogs.size(), 1u);
    EXPECT_TRUE(Host.FileDialogs[0].ForSaving);
    EXPECT_EQ(Host.FileDialogs[0].FileName, "default.qvlcfg");
    EXPECT_EQ(ConfigFileName, "C:\\Quorvel\\target.qvlcfg");
    EXPECT_TRUE(Read("C:\\Quorvel\\target.qvlcfg").starts_with("[config]\n"));
    EXPECT_EQ(Read(DefaultFile), Before);
    // Still the one write of the first start. Saving under another name does not store into the
    // file left, unlike opening another one.
    EXPECT_EQ(Files->Writes[DefaultFile], 1);
    EXPECT_TRUE(Host.MessageBoxes.empty());
    // Stored with the configuration, read back, shown again; the page stays.
    EXPECT_TRUE(F.NoIntro->Checked());
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 4);
    EXPECT_EQ(CurrentConfigName, Custom);
}

TEST_F(MainView, FailedWriteIsShownAndKeepsTheFileInUse) {
    MakeGameHome(DefaultGameHome);
    TForm1& F = Start();
    const std::string Before = Read(DefaultFile);
    // The folder does not exist, so the write fails. ConfigFileName may change only once the new
    // file is written, otherwise every later save would go to a name that cannot be written.
    Host.ChooseFile("C:\\Missing Folder\\target");
    Host.AnswerMessageBox(vcl::IDOK);
    F.Saveqvlcfgfileas1->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_NE(Host.MessageBoxes[0].Text.find("target.qvlcfg"), std::string::npos);
    EXPECT_EQ(ConfigFileName, DefaultFile);
    EXPECT_EQ(Read(DefaultFile), Before);
    EXPECT_FALSE(Exists("C:\\Missing Folder"));

    // A chosen file that cannot be created leaves the tool on its file too.
    Host.ChooseFile("C:\\Missing Folder\\new");
    Host.AnswerMessageBox(vcl::IDOK);
    F.Openqvlcfgfile->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 2u);
    EXPECT_NE(Host.MessageBoxes[1].Text.find("new.qvlcfg"), std::string::npos);
    EXPECT_EQ(ConfigFileName, DefaultFile);
    EXPECT_TRUE(Listed(F.CfgListBox->Items(), Custom));
}

TEST_F(MainView, UnreadableFileIsShownAndTheToolGoesOn) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile("C:\\Quorvel\\locked.qvlcfg", MineFile);
    CountFiles();
    Files->Unreadable.insert("C:\\Quorvel\\locked.qvlcfg");
    TForm1& F = Start();
    Host.ChooseFile("C:\\Quorvel\\locked.qvlcfg");
    // Queued for the error message. A failed read has to end there and must not stop the program.
    Host.AnswerMessageBox(vcl::IDOK);
    F.Openqvlcfgfile->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_NE(Host.MessageBoxes[0].Text.find("locked.qvlcfg"), std::string::npos);
    EXPECT_FALSE(App->Terminated());
    EXPECT_EQ(Read("C:\\Quorvel\\locked.qvlcfg"), MineFile);
    // The tool stays on its own file: neither file is written now or at the end.
    EXPECT_EQ(ConfigFileName, DefaultFile);
    // A successful opening writes the file left once more. The count stays at the one write of the
    // start, so a failed read must be noticed before the tool leaves its file.
    EXPECT_EQ(Files->Writes[DefaultFile], 1);
    EXPECT_TRUE(Listed(F.CfgListBox->Items(), Custom));
    App.reset();
    EXPECT_EQ(Read("C:\\Quorvel\\locked.qvlcfg"), MineFile);
    EXPECT_EQ(Files->Writes["C:\\Quorvel\\locked.qvlcfg"], 0);
}

TEST_F(MainView, RefreshRescansAndKeepsTheSettings) {
    MakeGameHome(DefaultGameHome);
    CountFiles();
    TForm1& F = Start();
    F.NoIntro->UserClick();
    F.PageControl1->UserSelectPage(2);
    // Made while the program runs, so the lists can show this map and the package below only after
    // a new scan.
    Prefix.MakeFile(DefaultGameHome + "Maps\\New.dsmap");
    Prefix.MakeFile(DefaultGameHome + "Mods\\A\\a.dsres");

    F.Refresh->UserClick();
    // The start wrote once and Refresh once more: it saves the form before reading the file again.
    // Without that write NoIntro would fall back to its stored state.
    EXPECT_EQ(Files->Writes[DefaultFile], 2);
    EXPECT_TRUE(Listed(F.Maps->Items(), "New.dsmap"));
    EXPECT_TRUE(Listed(F.Packages->Items(), "Mods\\A"));
    EXPECT_TRUE(F.NoIntro->Checked());
    EXPECT_EQ(CurrentConfigName, Custom);
    EXPECT_EQ(F.PageControl1->ActivePageIndex(), 2);
}

// The drive search lets messages through; a rebuild asked for meanwhile waits for its end.
TEST_F(MainView, RefreshDuringTheSearchRunsAfterIt) {
    MakeGameHome(DefaultGameHome);
    CountFiles();
    TForm1& F = Start();
    FixedDrives = "C";
    // The value -1 means that the hook has not run yet. Messages may be let through many times in
    // one search, and the test at the top of the hook keeps it from clicking again each time.
    int WritesDuringSearch = -1;
    bool RunningAfterClick = false;
    Host.OnProcessMessages = [&] {
        if (WritesDuringSearch >= 0) return;
        Form1->Refresh->UserClick();
        WritesDuringSearch = Files->Writes[DefaultFile];
        RunningAfterClick = InstallationSearchRunning();
    };
    // Returns when the search has ended, so the hook above runs inside this call.
    F.Search->UserClick();
    // Read inside the search, right after the click on Refresh: only the write of the start is
    // there, so the rebuild was put off. The count of 2 after the search shows that it ran then,
    // and once.
    ASSERT_EQ(WritesDuringSearch, 1);
    EXPECT_TRUE(RunningAfterClick);
    EXPECT_FALSE(InstallationSearchRunning());
    EXPECT_EQ(Files->Writes[DefaultFile], 2);
}

TEST_F(MainView, EndOfProgramWritesTheFileAndRenamesThePackages) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultGameHome + "Resources\\A.dsres");
    // The ending .off marks a package that is switched off. The end of the program renames the
    // files to match their marks: A.dsres loses its mark and becomes A.dsres.off, M.dsmap.off
    // gains one and becomes M.dsmap.
    Prefix.MakeFile(DefaultGameHome + "Maps\\M.dsmap.off");
    Prefix.MakeFile(DefaultGameHome + "DSLOA\\E.dsres");
    CountFiles();
    TForm1& F = Start();
    F.Resources->SetChecked(0, false);
    F.Maps->SetChecked(0, true);
    F.DSLOA->SetChecked(0, false);
    // Taken just before the end, so that only the write made by App.reset() is measured.
    const int Writes = Files->Writes[DefaultFile];
    App.reset();
    EXPECT_EQ(Files->Writes[DefaultFile], Writes + 1);
    EXPECT_TRUE(Exists(DefaultGameHome + "Resources\\A.dsres.off"));
    EXPECT_TRUE(Exists(DefaultGameHome + "Maps\\M.dsmap"));
    EXPECT_TRUE(Exists(DefaultGameHome + "DSLOA\\E.dsres.off"));
}

TEST_F(MainView, EndOfProgramLeavesDSLOAAloneWithoutTheExpansion) {
    MakeGameHome(DefaultGameHome, false);
    Prefix.MakeFile(DefaultGameHome + "DSLOA\\E.dsres");  // the folder, but not the program
    Prefix.MakeFile(DefaultGameHome + "Resources\\A.dsres");
    TForm1& F = Start();
    ASSERT_FALSE(F.DSLOA->Enabled());
    // The list is filled from the folder even while it is disabled. The change of mark below
    // therefore asks for a renaming, which has to be skipped because the expansion is not
    // available.
    ASSERT_EQ(F.DSLOA->Items().Count(), 1);
    F.DSLOA->SetChecked(0, false);
    F.Resources->SetChecked(0, false);
    App.reset();
    EXPECT_TRUE(Exists(DefaultGameHome + "DSLOA\\E.dsres"));
    EXPECT_FALSE(Exists(DefaultGameHome + "DSLOA\\E.dsres.off"));
    EXPECT_TRUE(Exists(DefaultGameHome + "Resources\\A.dsres.off"));
}

TEST_F(MainView, EndOfProgramWithAnInvalidGameHomeTouchesNothing) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultGameHome + "Resources\\A.dsres");
    CountFiles();
    TForm1& F = Start();
    F.Resources->SetChecked(0, false);
    // Leaves the cleared mark of A.dsres pending. With GameHomeValid false the end of the program
    // neither writes the file nor carries out the renaming.
    F.DSPath->UserSetText("C:\\Nowhere\\");
    const int Writes = Files->Writes[DefaultFile];
    App.reset();
    EXPECT_EQ(Files->Writes[DefaultFile], Writes);
    EXPECT_TRUE(Exists(DefaultGameHome + "Resources\\A.dsres"));
}

// A file that could not be read leaves the store empty; writing that store at the end would drop
// every configuration of the file.
TEST_F(MainView, AFileThatCouldNotBeReadIsNeverOverwrittenByAnEmptyStore) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultFile, MineFile);
    CountFiles();
    Files->Unreadable.insert(DefaultFile);
    // Queued before Start(), because the message appears while the form is still starting.
    Host.AnswerMessageBox(vcl::IDOK);
    TForm1& F = Start();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_NE(Host.MessageBoxes[0].Text.find("default.qvlcfg"), std::string::npos);
    EXPECT_EQ(ConfigCount, 0u);
    // Runs the check once more, to show that a valid home must not be enough to allow the write:
    // the store is empty because of the failed read, not because the file is.
    CheckInstallPaths(false);  // as any edit of a set-up value does
    ASSERT_TRUE(GameHomeValid);
    Host.AnswerMessageBox(vcl::IDOK);
    F.Refresh->UserClick();  // reads again, and fails again
    EXPECT_EQ(Host.MessageBoxes.size(), 2u);
    App.reset();
    // Covers the start, the Refresh and the end of the program together, none of which may write.
    EXPECT_EQ(Files->Writes[DefaultFile], 0);
    EXPECT_EQ(Read(DefaultFile), MineFile);
}

// Typing a valid game home in the Setup-only view makes it valid, but the store was never filled:
// the end of the program writes what was typed on the Setup page into the file and keeps every
// other byte of it, the configurations above all.
TEST_F(MainView, AGameHomeMadeValidWithoutOKIsKeptAndTheConfigurationsWithIt) {
    // Uneven spacing, comments, a quoted value and \r\n line ends: a file that was parsed and
    // printed anew would lose some of them, so only a replacement of single values passes.
    const std::string Entries =
        "[entries] // mine\r\n{\r\n  [Mine]\r\n  {\r\n    flags = 1;  // odd \"note\"\r\n  "
        "mod_paths = \"C:\\Mods; old\";\r\n    who = me;\r\n    [resources]{A.dsres;}\r\n  }\r\n}\r\n";
    // Of the Setup statements this block has dungeon_siege_path twice and tool_kit_ds_exe once.
    // Both copies of the path must take the new value, or the file would contradict itself, and
    // the four absent statements have to be added.
    const std::string Head =
        "// my settings\r\n[config]\r\n{\r\n  selected = Mine;\r\n  "
        "dungeon_siege_path = C:\\Old\\;  // gone\r\n  flags = 1;\r\n  "
        "tool_kit_ds_exe = Old.exe;\r\n  [shortcuts]\r\n  {\r\n    name_prefix = DS - ;\r\n  "
        "}\r\n  dungeon_siege_path = C:\\Older\\;\r\n}\r\n";
    Prefix.MakeFile(DefaultFile, Head + Entries);
    MakeToolKitHome("C:\\Kit\\");
    TForm1& F = Start();
    ASSERT_FALSE(GameHomeValid);
    MakeGameHome("C:\\DS\\");
    Prefix.MakeFile("C:\\DS\\Resources\\A.dsres");
    F.DSPath->UserSetText("C:\\DS\\");
    F.ToolkitPath->UserSetText("C:\\Kit\\");
    // The space at the end must reach the file and come back from it, so values may not be trimmed
    // on the way.
    F.ToolkitDSExe->UserSetText("DSMod.exe ");
    ASSERT_TRUE(GameHomeValid);
    // Ends the program without OK, so no rebuild has read the configurations in between. Writing
    // the store in the usual way would drop Mine.
    App.reset();
    // Each Setup statement takes the value on screen where it stands; those the file lacked open
    // the block.
    EXPECT_EQ(
        Read(DefaultFile),
        "// my settings\r\n[config]\r\n{\r\n\tdungeon_siege_exe = DungeonSiege.exe;\r\n"
        "\tlegends_of_aranna_exe = DSLOA.exe;\r\n\ttool_kit_path = C:\\Kit\\;\r\n"
        "\ttool_kit_loa_exe = DSLOAMod.exe;\r\n  selected = Mine;\r\n  "
        "dungeon_siege_path = C:\\DS\\;  // gone\r\n  flags = 1;\r\n  tool_kit_ds_exe = DSMod.exe ;\r\n"
        "  [shortcuts]\r\n  {\r\n    name_prefix = DS - ;\r\n  }\r\n  dungeon_siege_path = C:\\DS\\;\r\n"
        "}\r\n" +
            Entries);

    // The next start finds the homes valid and reads the configurations, untouched.
    TForm1& Again = Start();
    ASSERT_TRUE(GameHomeValid);
    EXPECT_EQ(Again.DSPath->Text(), "C:\\DS\\");
    EXPECT_EQ(Again.ToolkitPath->Text(), "C:\\Kit\\");
    EXPECT_EQ(Again.ToolkitDSExe->Text(), "DSMod.exe ");
    EXPECT_EQ(Again.LnkNamePrefix->Text(), "DS - ");
    EXPECT_TRUE(Again.AskAreYouSure->Checked());
    ASSERT_EQ(ConfigCount, 1u);
    EXPECT_EQ(CurrentConfigName, "Mine");
    // The semicolon belongs to the value because the file has it in quotes. Without them it would
    // end the statement.
    EXPECT_EQ(Again.ModPaths->Text(), "C:\\Mods; old");
    EXPECT_EQ(Marked(*Again.Resources), std::vector<std::string>{"+A.dsres"});
}

// Without a file there is nothing to keep the typed homes in: a new file is made only with the
// full view, from the packages found.
TEST_F(MainView, AGameHomeMadeValidWithoutOKAndWithoutAFileWritesNothing) {
    CountFiles();
    TForm1& F = Start();
    ASSERT_FALSE(GameHomeValid);
    MakeGameHome("C:\\DS\\");
    F.DSPath->UserSetText("C:\\DS\\");
    ASSERT_TRUE(GameHomeValid);
    App.reset();
    // A valid home is not enough to make a file when the program ends, since no file was there to
    // take the typed values.
    EXPECT_TRUE(Files->Writes.empty());
    EXPECT_FALSE(Exists(DefaultFile));
}

// A file without a "selected" statement selects nothing, also when one of its configurations has
// a blank name: the form keeps the disk's state, and neither a save nor the end of the program
// writes it over that configuration or renames the packages to its lists.
TEST_F(MainView, AFileWithoutASelectionSelectsNoBlankNamedConfiguration) {
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultGameHome + "Resources\\A.dsres");
    // Kept as a string of its own, so that the exact text can be searched for in the file later.
    const std::string Blank = "\t[]\n\t{\n\t\tflags = 0000010000000000000000;\n\t}\n";
    Prefix.MakeFile(
        DefaultFile,
        "[config]\n{\n\tflags = 1;\n}\n[entries]\n{\n" + Blank +
            "\t[Mine]\n\t{\n\t\tflags = 1;\n\t\t[resources]\n\t\t{\n\t\t\tA.dsres;\n\t\t}\n\t}\n}\n");
    TForm1& F = Start();
    ASSERT_EQ(ConfigCount, 2u);
    // CurrentConfigName is empty both for no selection and for a blank name, so the index of -1 is
    // what tells the two apart.
    EXPECT_EQ(F.CfgListBox->ItemIndex(), -1);
    EXPECT_EQ(CurrentConfigName, "");
    EXPECT_EQ(Marked(*F.Resources), std::vector<std::string>{"+A.dsres"});
    // A change on the form that belongs to no configuration. If the empty name were taken for the
    // blank entry, Refresh would store it there and the search for Blank below would fail.
    F.Windowed->SetChecked(true);
    F.Refresh->UserClick();
    EXPECT_NE(Read(DefaultFile).find(Blank), std::string::npos) << Read(DefaultFile);
    App.reset();
    EXPECT_NE(Read(DefaultFile).find(Blank), std::string::npos) << Read(DefaultFile);
    // The blank entry lists no resources. Taking it for the selected one would switch A.dsres off
    // and rename it to A.dsres.off at the end.
    EXPECT_TRUE(Exists(DefaultGameHome + "Resources\\A.dsres"));
}

TEST_F(MainView, UnattendedStartFindsTheNameWhateverItsCase) {
    MakeGameHome(DefaultGameHome);
    // The bytes C2 B7 are the UTF-8 form of the single byte B7 that Custom begins with, so the
    // argument has to be converted before the names are compared, which is done without regard to
    // case.
    SetArguments(
        {"/start=\xC2\xB7"
         "CUSTOM"});  // the host hands arguments over in UTF-8
    RegisterProgramFiles();
    TForm1& F = Start();
    // A name that was found minimizes the window and arms AutoStartTimer. A name that was not
    // found leaves the window normal and arms AutoStartError.
    EXPECT_EQ(F.WindowState(), vcl::TWindowState::wsMinimized);
    EXPECT_TRUE(F.AutoStartTimer->Enabled());
    EXPECT_FALSE(F.AutoStartError->Enabled());
    EXPECT_GE(Host.ProcessMessagesCount, 1);
    EXPECT_EQ(CurrentConfigName, Custom);
}

TEST_F(MainView, UnattendedStartOfAMissingNameRestoresTheSelectionAfterEveryRebuild) {
    MakeGameHome(DefaultGameHome);
    SetArguments({"/start=Nowhere"});
    RegisterProgramFiles();
    TForm1& F = Start();
    EXPECT_EQ(F.WindowState(), vcl::TWindowState::wsNormal);
    EXPECT_FALSE(F.AutoStartTimer->Enabled());
    EXPECT_TRUE(F.AutoStartError->Enabled());
    // The name that was not found must not stay as the selection, which goes back to the one the
    // file names.
    EXPECT_EQ(SelectedName(F), Custom);
    EXPECT_EQ(CurrentConfigName, Custom);

    // Switched off by hand, to see that the rebuild behind Refresh looks for the name again and
    // arms the timer anew. The argument is not used up by the first attempt.
    F.AutoStartError->SetEnabled(false);
    F.Refresh->UserClick();
    EXPECT_TRUE(F.AutoStartError->Enabled());
    EXPECT_EQ(SelectedName(F), Custom);
}

TEST_F(MainView, UnattendedStartWaitsForAValidGameHome) {
    SetArguments({"/start=Nowhere"});
    RegisterProgramFiles();
    TForm1& F = Start();
    // No configurations have been read without a valid home, so it cannot be known yet that the
    // name is absent. The rebuild started by OK makes the first attempt.
    EXPECT_FALSE(F.AutoStartError->Enabled());
    MakeGameHome("C:\\DS\\");
    F.DSPath->UserSetText("C:\\DS\\");
    F.OK->UserClick();
    EXPECT_TRUE(F.AutoStartError->Enabled());
}

// A "selected" name that is in no list is no configuration to start.
TEST_F(MainView, UnattendedStartNeedsTheConfigurationInTheList) {
    MakeGameHome(DefaultGameHome);
    // The selected name equals the argument apart from case, but the entries hold only Mine.
    // Comparing the argument with the selected name alone would arm the start of a configuration
    // that does not exist.
    Prefix.MakeFile(DefaultFile,
                    "[config]\n{\n\tselected = Ghost;\n}\n[entries]\n{\n\t[Mine]\n\t{\n\t}\n}\n");
    SetArguments({"/start=ghost"});
    RegisterProgramFiles();
    TForm1& F = Start();
    EXPECT_FALSE(F.AutoStartTimer->Enabled());
    EXPECT_TRUE(F.AutoStartError->Enabled());
    EXPECT_EQ(F.WindowState(), vcl::TWindowState::wsNormal);
}

}  // namespace
