// Faults of the disk met by the whole program, from start-up to shut-down: a configuration file
// that cannot be written, a disk that fills up half-way through a write, files and folders that
// vanish between two steps, package files in use and shortcut folders that cannot be made. In
// each case no configuration may be lost: the file keeps what it held until a write succeeds.
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "StartFixture.h"

#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string Text) {
    for (char& C : Text)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 32);
    return Text;
}

#ifndef _WIN32
// Writes beyond Bytes fail with EFBIG, as on a full disk: a write that crosses the limit stops there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t Bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit Limited = FOld;
        Limited.rlim_cur = Bytes;
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &Limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};
#endif

// The host's file system with failure switches; paths are compared without regard to letter case.
class FaultyFileSystem : public platform::IFileSystem {
public:
    explicit FaultyFileSystem(std::shared_ptr<platform::IFileSystem> Real) : FReal(std::move(Real)) {}

    std::set<std::string> InUse;        // renaming these fails
    std::set<std::string> Uncreatable;  // creating these folders fails
    std::set<std::string> Unreadable;   // reading these fails
    std::size_t RoomLeft = 0;           // when set, a whole-file write finds only this many bytes free
    // Runs before the real call of every operation that names a path, with the operation's name
    // and the number of such calls for that path so far (1 for the first).
    std::function<void(const std::string& Operation, const std::string& Path, int Count)> Before;
    std::map<std::string, int> Writes;

    void ResetCounts() {
        Writes.clear();
        FCalls.clear();
    }

    bool FileExists(const std::string& Path) override {
        Note("FileExists", Path);
        return FReal->FileExists(Path);
    }
    bool DirectoryExists(const std::string& Path) override { return FReal->DirectoryExists(Path); }
    std::vector<platform::TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override {
        return FReal->FindFiles(Mask, AttrMask);
    }
    bool RenameFile(const std::string& OldName, const std::string& NewName) override {
        return RenameFileError(OldName, NewName) == 0;
    }
    std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) override {
        Note("RenameFile", OldName);
        if (InUse.count(Upper(OldName))) return platform::errSharingViolation;
        return FReal->RenameFileError(OldName, NewName);
    }
    bool DeleteFile(const std::string& Path) override { return FReal->DeleteFile(Path); }
    bool CreateDir(const std::string& Path) override {
        if (Uncreatable.count(Upper(Path))) return false;
        return FReal->CreateDir(Path);
    }
    std::string ReadFile(const std::string& Path) override {
        Note("ReadFile", Path);
        if (Unreadable.count(Upper(Path)))
            throw platform::EInOutError("I/O error: cannot read file '" + Path + "'");
        return FReal->ReadFile(Path);
    }
    void WriteFile(const std::string& Path, const std::string& Data) override {
        Note("WriteFile", Path);
        ++Writes[Upper(Path)];
#ifndef _WIN32
        if (RoomLeft > 0) {
            FileSizeLimit Full(RoomLeft);
            return FReal->WriteFile(Path, Data);
        }
#endif
        FReal->WriteFile(Path, Data);
    }
    std::string FolderIdentity(const std::string& Folder) override {
        return FReal->FolderIdentity(Folder);
    }

private:
    void Note(const std::string& Operation, const std::string& Path) {
        const int Count = ++FCalls[Operation + "|" + Upper(Path)];
        if (Before) Before(Operation, Path, Count);
    }
    std::shared_ptr<platform::IFileSystem> FReal;
    std::map<std::string, int> FCalls;
};

const std::string Desktop = "C:\\users\\me\\Desktop\\";

class DiskFault : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Prefix.WriteUserReg(RegKey(UserShellFolders, {{"Desktop", StripChar(1, '\\', Desktop)}}));
        Prefix.MakeDir(Desktop);
        Prefix.Install();
        platform::Services S = platform::Current();
        Files = std::make_shared<FaultyFileSystem>(S.FileSystem);
        S.FileSystem = Files;
        platform::SetServices(S);
    }

    // Two configurations, "Alpha" selected, read at start-up.
    TForm1& StartTwo() {
        TForm1& F = StartWith({Standard("Alpha"), Standard("Beta")}, "Alpha");
        Original = DiskText();
        EXPECT_EQ(ConfigCount, 2u);
        return F;
    }

    // The configuration file as the disk holds it, read past the faults and their counts.
    std::string DiskText() const {
        std::ifstream In(Prefix.HostPath(ConfigFile), std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }

    bool ConfigFileExists() const { return fs::exists(Prefix.HostPath(ConfigFile)); }
    void DeleteConfigFile() const { fs::remove(Prefix.HostPath(ConfigFile)); }
    int ConfigWrites() const {
        const auto It = Files->Writes.find(Upper(ConfigFile));
        return It == Files->Writes.end() ? 0 : It->second;
    }
    // The names in the configuration file's folder; a write leaves no temporary file behind.
    std::set<std::string> ToolFolder() const {
        std::set<std::string> Names;
        for (const auto& E : fs::directory_iterator(Prefix.HostPath("C:\\Quorvel")))
            Names.insert(E.path().filename().string());
        return Names;
    }
    // The one message the last action showed, through the application-level handler.
    void ExpectOneMessage(const std::string& Text, const std::string& Caption = "Quorvel") {
        ASSERT_EQ(Host.MessageBoxes.size(), 1u);
        EXPECT_EQ(Host.MessageBoxes[0].Text, Text);
        EXPECT_EQ(Host.MessageBoxes[0].Caption, Caption);
        EXPECT_EQ(Host.MessageBoxes[0].Flags, vcl::MB_OK);
        Host.MessageBoxes.clear();
    }

    std::shared_ptr<FaultyFileSystem> Files;
    std::string Original;
    // The one message of a refused save: the file, then the system's reason (on Windows in its own
    // words, whatever the reason says on Linux).
    void ExpectWriteRefused(const std::string& LinuxReason) {
        const std::string Named = "I/O error: cannot write file '" + ConfigFile + "': ";
#ifdef _WIN32
        static_cast<void>(LinuxReason);
        ASSERT_EQ(Host.MessageBoxes.size(), 1u);
        EXPECT_TRUE(Host.MessageBoxes[0].Text.starts_with(Named)) << Host.MessageBoxes[0].Text;
        EXPECT_GT(Host.MessageBoxes[0].Text.size(), Named.size()) << Host.MessageBoxes[0].Text;
        ExpectOneMessage(Host.MessageBoxes[0].Text);
#else
        ExpectOneMessage(Named + LinuxReason);
#endif
    }
    const std::string CannotRead = "I/O error: cannot read file '" + ConfigFile + "'";
};

// A read-only file: every save is refused with the file's name, and it keeps its bytes. At
// shut-down the refused save ends the handler before the packages are switched.
TEST_F(DiskFault, AReadOnlyConfigurationFileIsNeverChanged) {
    TForm1& F = StartTwo();
    const std::set<std::string> Folder = ToolFolder();
    fs::permissions(Prefix.HostPath(ConfigFile),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    F.NoSound->SetChecked(true);
    Mark(*F.Resources, "Sound.dsres", false);

    Host.AnswerMessageBox(vcl::IDOK);
    F.Refresh->UserClick();
    ExpectWriteRefused("Permission denied");
    EXPECT_EQ(DiskText(), Original);
    EXPECT_EQ(ConfigCount, 2u);
    EXPECT_EQ(CurrentConfigName, "Alpha");
    EXPECT_TRUE(F.NoSound->Checked()) << "the failed save must not reload the file over the form";

    Host.AnswerMessageBox(vcl::IDOK);
    App.reset();
    ExpectWriteRefused("Permission denied");
    EXPECT_EQ(DiskText(), Original);
    EXPECT_TRUE(OnDisk("Resources", "Sound.dsres"));
    EXPECT_EQ(ToolFolder(), Folder);
}

// The start writes the file first; when it cannot, nothing is switched and nothing started.
TEST_F(DiskFault, AStartThatCannotSaveStartsNothing) {
    TForm1& F = StartTwo();
    ShellRecorder Recorder;
    fs::permissions(Prefix.HostPath(ConfigFile), fs::perms::owner_read);
    Mark(*F.Resources, "Extra.dsres", true);
    Host.AnswerMessageBox(vcl::IDOK);
    F.StartDS->UserClick();
    ExpectWriteRefused("Permission denied");
    EXPECT_TRUE(Recorder.Shell->Calls.empty());
    EXPECT_TRUE(OnDisk("Resources", "Extra.dsres.off"));
    EXPECT_FALSE(App->Terminated());
    EXPECT_EQ(DiskText(), Original);
    fs::permissions(Prefix.HostPath(ConfigFile), fs::perms::owner_all);
}

// A full disk stops the write half-way: the old file stays whole, no temporary file is left, and
// the store is kept, so that the next save, with room again, writes every configuration.
TEST_F(DiskFault, AFullDiskLeavesTheOldFileWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "a full disk is made with a file size limit of the Linux host";
#else
    TForm1& F = StartTwo();
    const std::set<std::string> Folder = ToolFolder();
    Files->RoomLeft = Original.size() / 2;
    F.NoSound->SetChecked(true);

    Host.AnswerMessageBox(vcl::IDOK);
    F.Refresh->UserClick();
    ExpectWriteRefused("File too large");  // the file size limit that stands in for a full disk
    EXPECT_EQ(DiskText(), Original);
    EXPECT_EQ(ToolFolder(), Folder);
    EXPECT_EQ(ConfigCount, 2u);

    Files->RoomLeft = 0;
    App.reset();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    const std::string Written = DiskText();
    EXPECT_NE(Written.find("\t[Alpha]\n"), std::string::npos);
    EXPECT_NE(Written.find("\t[Beta]\n"), std::string::npos);
    EXPECT_NE(Written.find("flags = 0000010000000000000000;"), std::string::npos) << "NoSound of Alpha";
    EXPECT_EQ(ToolFolder(), Folder);
#endif
}

// The file disappears, or cannot be read, between the test for its existence and its reading. The
// program's readings of the file are: 1 and 2 at start-up (the homes, then the rebuild), 3 and 4 at
// Refresh. A reading that fails before the store is cleared keeps it, and shut-down writes it back;
// one that fails after leaves an empty store, which is never written.
TEST_F(DiskFault, AFileThatVanishesOrCannotBeReadBetweenTwoStepsLosesNothing) {
    struct Case {
        int Reading;
        bool Deleted;  // else unreadable
        std::uint32_t Configurations;
        bool WrittenAtShutDown;
    };
    const Case Cases[] = {
        {1, true, 0, false},  {2, true, 0, false},  {3, true, 2, true},  {4, true, 0, false},
        {1, false, 0, false}, {2, false, 0, false}, {3, false, 2, true}, {4, false, 0, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE("reading " + std::to_string(C.Reading) + (C.Deleted ? ", deleted" : ", unreadable"));
        Prefix.MakeFile(ConfigFile, ConfigText({Standard("Alpha"), Standard("Beta")}, "Alpha", false));
        Files->ResetCounts();
        Files->Unreadable.clear();
        Files->Before = [&](const std::string& Operation, const std::string& Path, int Count) {
            if (Operation != "ReadFile" || Upper(Path) != Upper(ConfigFile) || Count != C.Reading) return;
            if (C.Deleted)
                DeleteConfigFile();
            else
                Files->Unreadable.insert(Upper(ConfigFile));
        };
        if (C.Reading <= 2) Host.AnswerMessageBox(vcl::IDOK);
        TForm1& F = Start();
        if (C.Reading > 2) {
            EXPECT_TRUE(Host.MessageBoxes.empty());
            Host.AnswerMessageBox(vcl::IDOK);
            F.Refresh->UserClick();
        }
        ExpectOneMessage(CannotRead);
        EXPECT_EQ(ConfigCount, C.Configurations);
        const bool Existed = ConfigFileExists();
        const std::string Left = DiskText();
        const int WritesBefore = ConfigWrites();
        App.reset();
        EXPECT_TRUE(Host.MessageBoxes.empty());
        EXPECT_EQ(ConfigWrites(), WritesBefore + (C.WrittenAtShutDown ? 1 : 0));
        EXPECT_EQ(ConfigFileExists(), Existed || C.WrittenAtShutDown);
        if (C.WrittenAtShutDown) {
            const std::string Written = DiskText();
            EXPECT_NE(Written.find("\t[Alpha]\n"), std::string::npos);
            EXPECT_NE(Written.find("\t[Beta]\n"), std::string::npos);
        } else {
            EXPECT_EQ(DiskText(), Left);
        }
        Files->Before = nullptr;
        Files->Unreadable.clear();
        GameHomeValid = false;
        DeleteConfigFile();
    }
}

// The file is changed between the two readings of the start (the homes, then the rebuild): the
// rebuild takes the file as it is then, whether or not its length changed.
TEST_F(DiskFault, AFileChangedBetweenTheTwoReadingsOfTheStartIsReadAsItIsThen) {
    const std::string First = ConfigText({Standard("Alpha"), Standard("Beta")}, "Alpha", false);
    const std::vector<std::pair<std::string, std::vector<std::string>>> Cases = {
        {ConfigText({Standard("Gamma")}, "Gamma", false), {"Gamma"}},
        {ConfigText({Standard("Alphb"), Standard("Betb")}, "Alphb", false), {"Alphb", "Betb"}},
        {First, {"Alpha", "Beta"}}};
    for (const auto& [Then, Names] : Cases) {
        SCOPED_TRACE(Then);
        Prefix.MakeFile(ConfigFile, First);
        Files->ResetCounts();
        Files->Before = [&, &Then = Then](const std::string& Operation, const std::string& Path, int Count) {
            if (Operation == "ReadFile" && Upper(Path) == Upper(ConfigFile) && Count == 2)
                Prefix.MakeFile(ConfigFile, Then);
        };
        TForm1& F = Start();
        EXPECT_TRUE(Host.MessageBoxes.empty());
        ASSERT_EQ(ConfigCount, Names.size());
        for (std::size_t Row = 0; Row < Names.size(); ++Row)
            EXPECT_EQ(F.CfgStringGrid->Cell(0, int(Row)), Names[Row]);
        EXPECT_EQ(CurrentConfigName, Names[0]);
        EXPECT_NE(F.Memo1->Text().find("config\tselected\t" + Names[0] + "\r\n"), std::string::npos);
        Files->Before = nullptr;
        GameHomeValid = false;
        App.reset();
        DeleteConfigFile();
    }
}

// Once the file can be read again, Refresh takes the store up again and shut-down writes it.
TEST_F(DiskFault, AfterAFailedRebuildRefreshReadsTheFileAgain) {
    Prefix.MakeFile(ConfigFile, ConfigText({Standard("Alpha"), Standard("Beta")}, "Beta", false));
    Original = DiskText();
    Files->ResetCounts();
    Files->Before = [this](const std::string& Operation, const std::string& Path, int Count) {
        if (Operation == "ReadFile" && Upper(Path) == Upper(ConfigFile) && Count == 2)
            Files->Unreadable.insert(Upper(ConfigFile));
    };
    Host.AnswerMessageBox(vcl::IDOK);
    TForm1& F = Start();
    ExpectOneMessage(CannotRead);
    ASSERT_EQ(ConfigCount, 0u);
    Files->Unreadable.clear();
    F.Refresh->UserClick();
    EXPECT_EQ(DiskText(), Original) << "Refresh reads before it writes what it has not read";
    EXPECT_EQ(ConfigCount, 2u);
    EXPECT_EQ(CurrentConfigName, "Beta");
    App.reset();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_NE(DiskText().find("\t[Alpha]\n"), std::string::npos);
}

// Save as offers the file in use. After a reading that failed the store holds none of its
// configurations, so taking the offer must read the file again, not write the empty store over it.
TEST_F(DiskFault, SaveAsOverAFileThatCouldNotBeReadKeepsIt) {
    Prefix.MakeFile(ConfigFile, ConfigText({Standard("Alpha"), Standard("Beta")}, "Beta", false));
    Original = DiskText();
    Files->ResetCounts();
    Files->Before = [this](const std::string& Operation, const std::string& Path, int Count) {
        if (Operation == "ReadFile" && Upper(Path) == Upper(ConfigFile) && Count == 2)
            Files->Unreadable.insert(Upper(ConfigFile));
    };
    Host.AnswerMessageBox(vcl::IDOK);
    TForm1& F = Start();
    ExpectOneMessage(CannotRead);
    ASSERT_EQ(ConfigCount, 0u);
    Files->Unreadable.clear();

    Host.ChooseFile(ConfigFile);
    F.Saveqvlcfgfileas1->UserClick();
    ASSERT_EQ(Host.FileDialogs.size(), 1u);
    EXPECT_EQ(Host.FileDialogs[0].FileName, "default.qvlcfg");
    EXPECT_EQ(DiskText(), Original);
    EXPECT_EQ(ConfigCount, 2u);
    EXPECT_EQ(CurrentConfigName, "Beta");
    App.reset();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_NE(DiskText().find("\t[Alpha]\n"), std::string::npos);
}

// A package file in use cannot be renamed: it stays as it is, the others follow their marks, and
// nothing is reported.
TEST_F(DiskFault, APackageFileInUseKeepsItsNameAndTheRestAreSwitched) {
    TForm1& F = StartTwo();
    // Yesterhaven.dsmap is active on disk but in no block of Alpha: shut-down would deactivate it.
    Files->InUse = {Upper(Home + "Resources\\Sound.dsres"), Upper(Home + "Maps\\Yesterhaven.dsmap")};
    for (const char* Name : {"Sound.dsres", "Objects.dsres"}) Mark(*F.Resources, Name, false);
    Mark(*F.Resources, "Extra.dsres", true);
    Mark(*F.Maps, "World.dsmap", false);

    App.reset();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_TRUE(OnDisk("Resources", "Sound.dsres"));
    EXPECT_FALSE(OnDisk("Resources", "Sound.dsres.off"));
    EXPECT_TRUE(OnDisk("Resources", "Objects.dsres.off"));
    EXPECT_TRUE(OnDisk("Resources", "Extra.dsres"));
    EXPECT_TRUE(OnDisk("Maps", "Yesterhaven.dsmap"));
    EXPECT_FALSE(OnDisk("Maps", "Yesterhaven.dsmap.off"));
    EXPECT_TRUE(OnDisk("Maps", "World.dsmap.off"));
    EXPECT_TRUE(OnDisk("Maps", "MpWorld.dsmap"));
}

// A package folder that vanishes while its files are being switched: its remaining items are
// skipped, the other folders are switched and the game still starts.
TEST_F(DiskFault, APackageFolderThatVanishesIsSkippedAndTheStartGoesOn) {
    TForm1& F = StartTwo();
    ShellRecorder Recorder;
    // Extra.dsres comes first in its list; Yesterhaven.dsmap is in no block of Alpha.
    Mark(*F.Resources, "Extra.dsres", true);
    Files->Before = [this](const std::string& Operation, const std::string& Path, int) {
        if (Operation == "RenameFile" && Upper(Path).starts_with(Upper(Home + "Resources\\")))
            fs::remove_all(Prefix.HostPath(Home + "Resources"));
    };
    F.StartDS->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_FALSE(fs::exists(Prefix.HostPath(Home + "Resources")));
    EXPECT_TRUE(OnDisk("Maps", "Yesterhaven.dsmap.off"));
    ASSERT_EQ(Recorder.Shell->Calls.size(), 1u);
    EXPECT_TRUE(App->Terminated());
    EXPECT_NE(F.Memo1->Text().find("Resources\r\nMaps\r\nDSLOA"), std::string::npos);
    Files->Before = nullptr;
}

// A sub-folder of the shortcut location that cannot be made: the message names the chain, the
// folders before it stay, no old shortcut is deleted, none is made and no folder is opened.
TEST_F(DiskFault, AShortcutFolderThatCannotBeMadeStopsTheClick) {
    Prefix.MakeFile(Desktop + "Old.lnk");
    TForm1& F = StartTwo();
    ShellRecorder Recorder;
    Files->Uncreatable = {Upper(Desktop + "Games\\Dungeon Siege")};
    ASSERT_TRUE(F.LnkIntoFollowing->Checked());
    ASSERT_TRUE(F.LnkIntoDeleteOld->Checked());
    F.LnkLocDsktop->SetChecked(true);
    F.LnkIntoFolders->SetText("Games\\Dungeon Siege");
    Host.AnswerMessageBox(vcl::IDOK);
    F.CreateShortcuts->UserClick();
    ExpectOneMessage("Unable to create \"Games\\Dungeon Siege\\\".", "Invalid Path!");
    EXPECT_TRUE(fs::is_directory(Prefix.HostPath(Desktop + "Games")));
    EXPECT_TRUE(fs::is_empty(Prefix.HostPath(Desktop + "Games")));
    EXPECT_TRUE(fs::exists(Prefix.HostPath(Desktop + "Old.lnk")));
    EXPECT_TRUE(Recorder.Shell->Calls.empty());
    EXPECT_EQ(DiskText(), Original);
}

}  // namespace
