// The installation search of the Setup page: candidates, the game home's tree, the drive scan, and
// the window's other commands while it runs.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "AppFixture.h"

#include "app/QuorvelUnit1.h"
#include "app/Search.h"
#include "app/UnitState.h"

namespace {

namespace fs = std::filesystem;

// What the window showed each time the search let messages through.
struct Moment {
    std::string SearchPath;
    int Progress;
    // Joined by "or", so false proves that all three buttons were disabled at that pause.
    bool ButtonsEnabled;  // any of the three
    bool OKEnabled;
};

// The search lets messages through at each folder. This fixture uses that pause to record what the
// window shows and then to run the test's Hook, so a test can act in the middle of a search
// without a second thread.
class SearchTest : public AppFixture {
protected:
    SearchTest() : AppFixture("d") {}

    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
    }

    // The window with the test's drives (the prefix's z: is the whole host and stays out).
    TForm1& StartWindow(const std::string& Drives = "CD") {
        TForm1& F = Start();
        // Set after the start, so that the test's letters replace whatever the start has put
        // there. They must be in place before Search is clicked.
        FixedDrives = Drives;
        Host.OnProcessMessages = [this] {
            // Read from the global at each pause, so the handler follows the window that is alive;
            // several tests start one after another.
            TForm1& W = *Form1;
            // Recorded before the Hook runs. Inside a Hook, Moments.size() == 3 therefore means
            // the third pause, and the entry of that pause does not show what the Hook itself
            // changes.
            Moments.push_back(
                {W.SearchPath->Text(), W.SearchGauge2->Progress(),
                 W.Search->Enabled() || W.DSHomeDefaults->Enabled() || W.ToolkitHomeDefaults->Enabled(),
                 W.OK->Enabled()});
            if (Hook) Hook();
        };
        return F;
    }

    // The folders visited, in order: SearchPath at each pause, a drive's own pause not repeated.
    std::vector<std::string> Visited() const {
        std::vector<std::string> V;
        // Only neighbours are folded. The pause after a drive still shows the last folder and
        // drops out here, but a folder entered again later would appear twice, and the link test
        // depends on seeing that.
        for (const Moment& M : Moments)
            if (V.empty() || V.back() != M.SearchPath) V.push_back(M.SearchPath);
        return V;
    }

    void Link(const std::string& WindowsLink, const std::string& HostTarget) {
        // The parent folders must exist first, or creating the link fails. The target is a host
        // path, so it may lie outside the test's drives.
        fs::create_directories(fs::path(Prefix.HostPath(WindowsLink)).parent_path());
        fs::create_directory_symlink(HostTarget, Prefix.HostPath(WindowsLink));
    }

    std::string RealFolder(const std::string& WindowsPath) const {
        char Buffer[PATH_MAX];
        // Links are resolved, so two paths into one folder give the same text. A path that cannot
        // be resolved gives an empty string.
        const char* R = realpath(Prefix.HostPath(WindowsPath).c_str(), Buffer);
        return R ? R : "";
    }

    std::vector<Moment> Moments;
    // Runs inside the search's own pause; while it is empty, the pauses are only recorded.
    std::function<void()> Hook;
};

TEST_F(SearchTest, ToolInsideTheGameHomeThenItsTreeThenTheDrives) {
    const std::string Home = "D:\\Stuff\\Dungeon Siege\\";
    MakeGameHome(Home);
    Prefix.MakeDir(Home + "Bin\\Sub");
    MakeToolKitHome("C:\\Other\\Kit\\");
    // The tool's own folder is the first candidate for the game home, so the home is found here
    // without any scan.
    ExeFolder = Home;
    TForm1& F = StartWindow();
    F.Search->UserClick();

    EXPECT_EQ(F.DSPath->Text(), Home);
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Other\\Kit\\");
    const std::vector<std::string> Expected{
        Home,   Home + "Bin\\", Home + "Bin\\Sub\\", Home + "DSLOA\\", Home + "Maps\\", Home + "Resources\\",
        "C:\\", "C:\\Other\\",  "C:\\Other\\Kit\\"};
    EXPECT_EQ(Visited(), Expected);
    EXPECT_TRUE(ToolKitHomeValid);
    EXPECT_TRUE(GameHomeValid);
}

TEST_F(SearchTest, ToolOneFolderBelowTheGameHome) {
    MakeGameHome("C:\\Somewhere\\DS\\");
    // The folder above the tool's is a candidate as well.
    ExeFolder = "C:\\Somewhere\\DS\\Quorvel\\";
    Prefix.MakeDir(ExeFolder);
    MakeToolKitHome("C:\\Games\\Dungeon Siege Tool Kit\\");
    TForm1& F = StartWindow();
    F.Search->UserClick();
    EXPECT_EQ(F.DSPath->Text(), "C:\\Somewhere\\DS\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Games\\Dungeon Siege Tool Kit\\");
    // Both homes were at candidates. Candidates are tried without a pause, so an empty record
    // means that no folder was walked.
    EXPECT_TRUE(Moments.empty());
}

// Every candidate in its place, the first in order winning; no tree is walked.
TEST_F(SearchTest, CandidatesInTheirOrderWithoutAWalk) {
    struct Case {
        std::vector<std::string> GameHomes, ToolKitHomes;
        std::string Game, Kit;
    };
    const std::string PF = "Program Files\\";
    // Each case sets an earlier candidate against a later one. First the tool's folder beats
    // Program Files, then the folder above it does. In the third case every candidate of C: goes
    // before those of D:, for even the last tool-kit name of C: wins over the first of D:. In the
    // fourth Games goes before Spil for the game, but for the kit "Tool Kit" under Spil goes
    // before "ToolKit" under Games, so the spelling counts before the parent folder.
    const std::vector<Case> Cases{
        {{"C:\\Quorvel\\", "C:\\" + PF + "Dungeon Siege\\"},
         {"C:\\" + PF + "Dungeon Siege Tool Kit\\"},
         "C:\\Quorvel\\",
         "C:\\" + PF + "Dungeon Siege Tool Kit\\"},
        {{"C:\\", "C:\\" + PF + "Dungeon Siege\\"},
         {"D:\\" + PF + "Dungeon Siege\\Tool Kit\\"},
         "C:\\",
         "D:\\" + PF + "Dungeon Siege\\Tool Kit\\"},
        {{"C:\\Spil\\Dungeon Siege\\", "D:\\" + PF + "Dungeon Siege\\"},
         {"C:\\Spil\\Dungeon Siege\\DSMod\\", "D:\\" + PF + "Dungeon Siege Tool Kit\\"},
         "C:\\Spil\\Dungeon Siege\\",
         "C:\\Spil\\Dungeon Siege\\DSMod\\"},
        {{"D:\\Games\\Dungeon Siege\\", "D:\\Spil\\Dungeon Siege\\"},
         {"C:\\Games\\Dungeon Siege\\ToolKit\\", "C:\\Spil\\Dungeon Siege\\Tool Kit\\"},
         "D:\\Games\\Dungeon Siege\\",
         "C:\\Spil\\Dungeon Siege\\Tool Kit\\"},
    };
    // The twelve tool-kit candidates of one drive, each alone.
    const std::vector<std::string> Twelve{
        PF + "Dungeon Siege Tool Kit\\",    PF + "Dungeon Siege\\Tool Kit\\",
        PF + "Dungeon Siege\\ToolKit\\",    PF + "Dungeon Siege\\DSMod\\",
        "Games\\Dungeon Siege Tool Kit\\",  "Spil\\Dungeon Siege Tool Kit\\",
        "Games\\Dungeon Siege\\Tool Kit\\", "Spil\\Dungeon Siege\\Tool Kit\\",
        "Games\\Dungeon Siege\\ToolKit\\",  "Spil\\Dungeon Siege\\ToolKit\\",
        "Games\\Dungeon Siege\\DSMod\\",    "Spil\\Dungeon Siege\\DSMod\\"};
    std::vector<Case> All = Cases;
    // With the four above this makes sixteen cases. The game home is the same in these twelve, so
    // a failure points to the tool-kit folder.
    for (const std::string& T : Twelve)
        All.push_back(
            {{"D:\\" + PF + "Dungeon Siege\\"}, {"D:\\" + T}, "D:\\" + PF + "Dungeon Siege\\", "D:\\" + T});

    for (const Case& C : All) {
        for (const std::string& G : C.GameHomes) MakeGameHome(G);
        for (const std::string& K : C.ToolKitHomes) MakeToolKitHome(K);
        Moments.clear();
        TForm1& F = StartWindow();
        // A valid home already in place does not shorten the search.
        MakeGameHome("C:\\Old\\");
        F.DSPath->UserSetText("C:\\Old\\");
        F.Search->UserClick();
        EXPECT_EQ(F.DSPath->Text(), C.Game) << C.Kit;
        EXPECT_EQ(F.ToolkitPath->Text(), C.Kit);
        EXPECT_TRUE(Moments.empty()) << C.Kit;
        EXPECT_EQ(F.SearchGauge2->MinValue(), 0);
        // The gauge runs from 0 to the number of drives less one, so two drives give 1.
        EXPECT_EQ(F.SearchGauge2->MaxValue(), 1);
        EXPECT_EQ(F.SearchGauge2->Progress(), 0);
        EXPECT_EQ(F.SearchPath->Text(), "");
        // The window goes before the folders it works on are removed.
        App.reset();
        // Both drives are emptied, or a home of this case could win in the next one. That also
        // removes the tool's folder, which is therefore made again below.
        for (char D : std::string("CD"))
            for (const fs::directory_entry& E : fs::directory_iterator(Prefix.DriveFolder(D)))
                fs::remove_all(E.path());
        Prefix.MakeDir(ExeFolder);
    }
}

TEST_F(SearchTest, ToolKitInTheGameHomesTreeBeforeAnyDrive) {
    MakeGameHome(DefaultGameHome);
    // In a scan of C: this folder would come before the game home. It is absent from the visited
    // folders, which proves that the home's own tree goes first.
    Prefix.MakeDir("C:\\AAA\\First");
    MakeToolKitHome(DefaultGameHome + "Tools\\Kit\\");
    // Sorts after Kit, so it would be visited if the walk went on past the find.
    Prefix.MakeDir(DefaultGameHome + "Tools\\Later");
    TForm1& F = StartWindow();
    F.Search->UserClick();

    EXPECT_EQ(F.DSPath->Text(), DefaultGameHome);
    EXPECT_EQ(F.ToolkitPath->Text(), DefaultGameHome + "Tools\\Kit\\");
    const std::vector<std::string> Expected{DefaultGameHome,
                                            DefaultGameHome + "DSLOA\\",
                                            DefaultGameHome + "Maps\\",
                                            DefaultGameHome + "Resources\\",
                                            DefaultGameHome + "Tools\\",
                                            DefaultGameHome + "Tools\\Kit\\"};
    EXPECT_EQ(Visited(), Expected);
    for (const Moment& M : Moments) {
        EXPECT_FALSE(M.ButtonsEnabled) << M.SearchPath;
        EXPECT_FALSE(M.OKEnabled) << M.SearchPath;  // held although the game home is valid
        // No drive has been finished while the game home's tree is walked.
        EXPECT_EQ(M.Progress, 0);
    }
    EXPECT_TRUE(F.Search->Enabled());
    EXPECT_TRUE(F.DSHomeDefaults->Enabled());
    EXPECT_TRUE(F.ToolkitHomeDefaults->Enabled());
}

TEST_F(SearchTest, NeitherHomeVisitsEveryFolderOfEveryDrive) {
    Prefix.MakeDir("C:\\alpha\\beta");
    Prefix.MakeDir("C:\\alpha\\Beta2\\gamma");
    Prefix.MakeFile("C:\\alpha\\file.txt");
    Prefix.MakeDir("C:\\.hidden\\inner");
    Prefix.MakeDir("C:\\Zulu");
    Prefix.MakeFile("C:\\Zulu\\DSMod.exe");  // half a tool kit
    Prefix.MakeDir("D:\\Data\\Resources");
    Prefix.MakeDir("D:\\Data\\Maps");  // a game home without its program
    TForm1& F = StartWindow();
    const std::string GameBefore = F.DSPath->Text(), KitBefore = F.ToolkitPath->Text();
    F.Search->UserClick();

    // A folder comes before its subfolders, and folders beside each other are sorted without
    // regard to letter case: alpha stands before Quorvel, and beta before Beta2. By plain byte
    // order Quorvel and Zulu would come before alpha. The file in alpha is not entered, and a
    // leading dot hides nothing.
    const std::vector<std::string> Expected{"C:\\",
                                            "C:\\.hidden\\",
                                            "C:\\.hidden\\inner\\",
                                            "C:\\alpha\\",
                                            "C:\\alpha\\beta\\",
                                            "C:\\alpha\\Beta2\\",
                                            "C:\\alpha\\Beta2\\gamma\\",
                                            "C:\\Quorvel\\",
                                            "C:\\Zulu\\",
                                            "D:\\",
                                            "D:\\Data\\",
                                            "D:\\Data\\Maps\\",
                                            "D:\\Data\\Resources\\"};
    EXPECT_EQ(Visited(), Expected);
    // A search without a find leaves both paths as they were.
    EXPECT_EQ(F.DSPath->Text(), GameBefore);
    EXPECT_EQ(F.ToolkitPath->Text(), KitBefore);
    EXPECT_FALSE(GameHomeValid);
    EXPECT_FALSE(ToolKitHomeValid);
    // The gauge counts the drives: 0 once C: is done, 1 once D: is.
    ASSERT_FALSE(Moments.empty());
    EXPECT_EQ(Moments.back().Progress, 1);
    const auto DriveD =
        std::find_if(Moments.begin(), Moments.end(), [](const Moment& M) { return M.SearchPath == "D:\\"; });
    ASSERT_NE(DriveD, Moments.end());
    EXPECT_EQ(DriveD->Progress, 0);
    for (const Moment& M : Moments) EXPECT_FALSE(M.ButtonsEnabled);
    // Each folder's pause, and one after each drive.
    EXPECT_EQ(Host.ProcessMessagesCount, static_cast<int>(Expected.size()) + 2);
    EXPECT_EQ(F.SearchGauge2->Progress(), 0);
    EXPECT_EQ(F.SearchPath->Text(), "");
    EXPECT_TRUE(F.Search->Enabled());
    EXPECT_TRUE(F.DSHomeDefaults->Enabled());
    EXPECT_TRUE(F.ToolkitHomeDefaults->Enabled());
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

TEST_F(SearchTest, GameHomeOnlyOnTheSecondDrive) {
    // At a candidate of D: found before any walk.
    MakeGameHome("D:\\Games\\Dungeon Siege\\");
    MakeToolKitHome("C:\\Games\\Dungeon Siege Tool Kit\\");
    {
        TForm1& F = StartWindow();
        F.Search->UserClick();
        EXPECT_EQ(F.DSPath->Text(), "D:\\Games\\Dungeon Siege\\");
        EXPECT_TRUE(Moments.empty());
        // The window is closed inside the block, because F refers to it and must not be used
        // afterwards.
        App.reset();
    }
    // Otherwise the candidate would be found again and the scan below would never start.
    fs::remove_all(Prefix.HostPath("D:\\Games"));

    // Elsewhere on D: the scan finishes C: first.
    MakeGameHome("D:\\Deep\\DS\\");
    Prefix.MakeDir("D:\\Zeta");
    Prefix.MakeDir("C:\\Mid");
    TForm1& F = StartWindow();
    F.Search->UserClick();
    EXPECT_EQ(F.DSPath->Text(), "D:\\Deep\\DS\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Games\\Dungeon Siege Tool Kit\\");
    // The tool kit is known from its candidate before the scan, yet C: is walked to its end
    // because the game home is still wanted. Zeta is not entered, since the walk stops at the find
    // in Deep.
    const std::vector<std::string> Expected{
        "C:\\",       "C:\\Games\\",   "C:\\Games\\Dungeon Siege Tool Kit\\",
        "C:\\Mid\\",  "C:\\Quorvel\\", "D:\\",
        "D:\\Deep\\", "D:\\Deep\\DS\\"};
    EXPECT_EQ(Visited(), Expected);
    ASSERT_FALSE(Moments.empty());
    // A drive on which the scan ends early still gets its closing pause with the gauge moved on.
    EXPECT_EQ(Moments.back().Progress, 1);
    EXPECT_EQ(F.SearchGauge2->Progress(), 0);
}

TEST_F(SearchTest, OneFolderCanBeBothHomes) {
    // Both homes lie in one folder that is no candidate, so the walk must test it for each of them
    // at the same visit.
    MakeGameHome("C:\\Both\\");
    MakeToolKitHome("C:\\Both\\");
    Prefix.MakeDir("C:\\Zed");
    TForm1& F = StartWindow();
    F.Search->UserClick();
    EXPECT_EQ(F.DSPath->Text(), "C:\\Both\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Both\\");
    // Nothing is left to find after this folder, so Zed is not entered.
    EXPECT_EQ(Visited(), (std::vector<std::string>{"C:\\", "C:\\Both\\"}));
    EXPECT_TRUE(GameHomeValid);
    EXPECT_TRUE(ToolKitHomeValid);
    EXPECT_TRUE(F.OK->Enabled());  // allowed again at the end
}

// A file system that cannot list one folder (by whatever path), otherwise the host's.
class UnlistableFolder : public platform::IFileSystem {
public:
    // FReal must stay declared before FFolder. Members are initialised in that order, and the
    // identity has to be asked through FReal because Real has been moved from by then.
    UnlistableFolder(std::shared_ptr<platform::IFileSystem> Real, const std::string& Folder)
        : FReal(std::move(Real)), FFolder(FReal->FolderIdentity(Folder)) {}
    bool FileExists(const std::string& P) override { return FReal->FileExists(P); }
    bool DirectoryExists(const std::string& P) override { return FReal->DirectoryExists(P); }
    std::vector<platform::TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override {
        // The mask is cut after its last backslash to get the folder. Comparing identities and not
        // texts also catches the folder when it is reached through a link. An empty result stands
        // for the failed listing, while questions about single files are still answered.
        if (FReal->FolderIdentity(Mask.substr(0, Mask.rfind('\\') + 1)) == FFolder) return {};
        return FReal->FindFiles(Mask, AttrMask);
    }
    bool RenameFile(const std::string& A, const std::string& B) override { return FReal->RenameFile(A, B); }
    std::uint32_t RenameFileError(const std::string& A, const std::string& B) override {
        return FReal->RenameFileError(A, B);
    }
    bool DeleteFile(const std::string& P) override { return FReal->DeleteFile(P); }
    bool CreateDir(const std::string& P) override { return FReal->CreateDir(P); }
    std::string ReadFile(const std::string& P) override { return FReal->ReadFile(P); }
    void WriteFile(const std::string& P, const std::string& D) override { FReal->WriteFile(P, D); }
    std::string FolderIdentity(const std::string& P) override { return FReal->FolderIdentity(P); }

private:
    std::shared_ptr<platform::IFileSystem> FReal;
    std::string FFolder;
};

TEST_F(SearchTest, LinkLoopsAndOtherLettersEnterEachRealFolderOnce) {
    Prefix.MakeDir("C:\\Loop\\Sub");
    Link("C:\\Loop\\Back", Prefix.HostPath("C:\\Loop"));        // to its own folder
    Link("C:\\Loop\\Sub\\Root", Prefix.DriveFolder('C'));       // to the drive's root
    Link("D:\\ToC", Prefix.DriveFolder('C'));                   // the other drive into this one
    Link("C:\\Loop\\Sub\\Elsewhere", Prefix.DriveFolder('D'));  // and back
    // Inside can only be learned from the listing of Blocked, which fails, so the walk cannot know
    // of it.
    Prefix.MakeDir("D:\\Own\\Blocked\\Inside");
    Prefix.MakeDir("D:\\Own\\Next");
    TForm1& F = StartWindow();
    platform::Services S = platform::Current();
    // The wrapper goes around the file system in use and is put in place after the window has
    // started, so only the search meets it.
    S.FileSystem = std::make_shared<UnlistableFolder>(S.FileSystem, "D:\\Own\\Blocked\\");
    platform::SetServices(S);
    F.Search->UserClick();

    const std::vector<std::string> V = Visited();
    std::set<std::string> Real;
    // The insert fails when the same real folder was entered before under another path.
    for (const std::string& Folder : V) EXPECT_TRUE(Real.insert(RealFolder(Folder)).second) << Folder;
    // Every real folder of both drives, the unlistable one included, and nothing inside it.
    std::set<std::string> All;
    for (char D : std::string("CD")) {
        All.insert(RealFolder(std::string(1, D) + ":\\"));
        // The iterator does not follow links to folders. The links themselves still count as
        // folders in is_directory, so they are left out by hand and each real folder is taken
        // once.
        for (auto It = fs::recursive_directory_iterator(Prefix.DriveFolder(D));
             It != fs::recursive_directory_iterator(); ++It)
            if (It->is_directory() && !It->is_symlink()) All.insert(fs::canonical(It->path()).string());
    }
    All.erase(RealFolder("D:\\Own\\Blocked\\Inside\\"));
    EXPECT_EQ(Real, All);
    EXPECT_EQ(V.front(), "C:\\");
    // D: was entered from C: through the link, so its own scan has nothing left.
    EXPECT_TRUE(std::find(V.begin(), V.end(), "C:\\Loop\\Sub\\Elsewhere\\Own\\Next\\") != V.end());
    // Elsewhere is the root of D:, entered under its path on C:. When the turn of D: comes, its
    // root is known already and is not shown again.
    EXPECT_TRUE(std::find(V.begin(), V.end(), "D:\\") == V.end());
    EXPECT_TRUE(F.Search->Enabled());
}

// A home whose folder cannot be listed, or whose names are in other letter case, is found all the
// same: the listing settles only the names it shows plainly.
TEST_F(SearchTest, HomesTheListingCannotShowAreStillFound) {
    // Only DS itself cannot be listed. The listing of Hidden still shows its name, and that is how
    // the walk gets there.
    MakeGameHome("D:\\Hidden\\DS\\");
    // The program and folder names here differ from the usual ones in letter case alone, so a
    // comparison of exact names would pass this home over.
    Prefix.MakeDir("C:\\Odd\\RESOURCES");
    Prefix.MakeDir("C:\\Odd\\maps");
    Prefix.MakeFile("C:\\Odd\\dungeonsiege.EXE");
    Prefix.MakeFile("C:\\Odd\\Kit\\dsmod.exe");
    Prefix.MakeFile("C:\\Odd\\Kit\\DSLOAMOD.EXE");
    TForm1& F = StartWindow();
    platform::Services S = platform::Current();
    S.FileSystem = std::make_shared<UnlistableFolder>(S.FileSystem, "D:\\Hidden\\DS\\");
    platform::SetServices(S);
    F.Search->UserClick();
    // C: is scanned before D:, so the home with the odd letter case is found first.
    EXPECT_EQ(F.DSPath->Text(), "C:\\Odd\\");
    EXPECT_EQ(F.ToolkitPath->Text(), "C:\\Odd\\Kit\\");

    // With the first home gone, the second search has to go on to the folder that cannot be
    // listed.
    fs::remove_all(Prefix.HostPath("C:\\Odd"));
    Moments.clear();
    F.Search->UserClick();
    EXPECT_EQ(F.DSPath->Text(), "D:\\Hidden\\DS\\");
}

// The host's file system, counting the questions whether a file or folder exists; Unlisted cannot be
// listed.
class CountingFileSystem : public UnlistableFolder {
public:
    // Only the two questions about existence are counted. Listings go through uncounted, because
    // each folder needs one anyway.
    CountingFileSystem(std::shared_ptr<platform::IFileSystem> Real, const std::string& Unlisted)
        : UnlistableFolder(std::move(Real), Unlisted) {}
    bool FileExists(const std::string& P) override {
        ++Questions;
        return UnlistableFolder::FileExists(P);
    }
    bool DirectoryExists(const std::string& P) override {
        ++Questions;
        return UnlistableFolder::DirectoryExists(P);
    }
    int Questions = 0;
};

// A folder whose listing lacks what a home must hold, an empty one included, is passed over without a
// question to the host, and the installation check is not repeated while no edit changes; a folder
// that cannot be listed and one listing all the names are asked about.
TEST_F(SearchTest, FoldersWithoutTheHomesNamesAreNotAskedAbout) {
    // Near shows all three names of a game home, but its Resources is a file. The listing alone
    // cannot rule it out, so it is asked about and then refused. Half has one of the two tool-kit
    // programs, which is not enough for a question.
    for (const char* File : {"C:\\A\\a.txt", "C:\\A\\B\\b.txt", "C:\\Half\\DSMod.exe", "C:\\Maps\\Resources",
                             "C:\\Near\\DungeonSiege.exe", "C:\\Near\\Resources", "C:\\Near\\Maps\\m.txt"})
        Prefix.MakeFile(File);
    Prefix.MakeDir("C:\\Empty");
    Prefix.MakeFile("C:\\Locked\\l.txt");
    Prefix.MakeFile("C:\\Quorvel\\Quorvel.exe");
    TForm1& F = StartWindow("C");
    // Put in place after the start, so questions asked while the window was set up are not
    // counted.
    auto Counting = std::make_shared<CountingFileSystem>(platform::Current().FileSystem, "C:\\Locked\\");
    platform::Services S = platform::Current();
    S.FileSystem = Counting;
    platform::SetServices(S);
    std::vector<int> Asked;
    int Before = 0;
    Hook = [&] {
        // The questions since the previous pause. A folder is checked before its own pause, so
        // Asked[I] belongs to the folder V[I].
        Asked.push_back(Counting->Questions - Before);
        Before = Counting->Questions;
    };
    F.Search->UserClick();
    const std::vector<std::string> V = Visited();
    ASSERT_EQ(V, (std::vector<std::string>{"C:\\", "C:\\A\\", "C:\\A\\B\\", "C:\\Empty\\", "C:\\Half\\",
                                           "C:\\Locked\\", "C:\\Maps\\", "C:\\Near\\", "C:\\Near\\Maps\\",
                                           "C:\\Quorvel\\"}));
    // The pause after the drive adds an entry at the end, eleven for ten folders. It comes last
    // and so does not shift the entries before it.
    ASSERT_GE(Asked.size(), V.size());
    EXPECT_GT(Asked[0], 0);  // the installation check, at the first folder
    // Starts at 1 because the first entry also holds whatever was asked before the first folder,
    // such as the candidates.
    for (std::size_t I = 1; I < V.size(); ++I) {
        const bool Expected = V[I] == "C:\\Locked\\" || V[I] == "C:\\Near\\";
        EXPECT_EQ(Asked[I] > 0, Expected) << V[I];
    }
    // Near was asked about but is no home, since one of its two folders is a file.
    EXPECT_FALSE(GameHomeValid);
}

// Wine's Z: drive is the whole host: its views of processes, the kernel and devices are passed
// over, however they are reached, and the walk goes on behind them.
TEST_F(SearchTest, TheHostsSystemFoldersAreNeverEntered) {
    // Links on D: bring the host's folders into the scan under different names and depths, so a
    // check of the path's text alone would not recognise them.
    Link("D:\\dev", "/dev");
    Link("D:\\proc", "/proc");
    Link("D:\\sys", "/sys");
    Link("D:\\Games\\Kernel", "/proc");
    // Sorts after all the links, so finding it proves that the walk went on past them.
    MakeGameHome("D:\\Zeta\\DS\\");
    TForm1& F = StartWindow("D");
    bool Entered = false;
    Hook = [&] {
        // The shown path is compared by its beginning, so a folder deep inside one of these counts
        // as entered too.
        for (const char* System : {"D:\\dev\\", "D:\\proc\\", "D:\\sys\\", "D:\\Games\\Kernel\\"})
            if (F.SearchPath->Text().starts_with(System)) Entered = true;
        if (Entered) vcl::Application->Terminate();  // a failed test need not read the whole kernel
    };
    F.Search->UserClick();
    EXPECT_FALSE(Entered);
    EXPECT_EQ(F.DSPath->Text(), "D:\\Zeta\\DS\\");
    const std::vector<std::string> V = Visited();
    // The folder that holds the link is an ordinary one and must still be visited.
    EXPECT_TRUE(std::find(V.begin(), V.end(), "D:\\Games\\") != V.end());
    EXPECT_TRUE(F.Search->Enabled());
}

TEST_F(SearchTest, EmptyProgramNamesGetTheirDefaultsFirst) {
    MakeGameHome("C:\\Quorvel\\");
    MakeToolKitHome("C:\\Program Files\\Dungeon Siege Tool Kit\\");
    TForm1& F = StartWindow();
    F.DSExe->UserSetText("");
    // A name the user has given must be kept; only the three empty ones are filled.
    F.DSLOAExe->UserSetText("Custom.exe");
    F.ToolkitDSExe->UserSetText("");
    F.ToolkitDSLOAExe->UserSetText("");
    std::vector<std::string> NamesAtFirstFind;
    // The first change of the path during the search is the first find. The names are taken at
    // that moment, to show that they were filled before any home was tested with them. An empty
    // list means that nothing has been taken yet.
    F.DSPath->OnChange = [&](vcl::TObject*) {
        if (NamesAtFirstFind.empty())
            NamesAtFirstFind = {F.DSExe->Text(), F.DSLOAExe->Text(), F.ToolkitDSExe->Text(),
                                F.ToolkitDSLOAExe->Text()};
    };
    // Makes sure that the path differs from the home to be found, so the find really changes it.
    // This edit calls the handler as well, so its record is cleared before the search.
    F.DSPath->UserSetText("C:\\Nowhere\\");
    NamesAtFirstFind.clear();
    F.Search->UserClick();
    EXPECT_EQ(NamesAtFirstFind,
              (std::vector<std::string>{"DungeonSiege.exe", "Custom.exe", "DSMod.exe", "DSLOAMod.exe"}));
    EXPECT_EQ(F.DSPath->Text(), "C:\\Quorvel\\");
}

TEST_F(SearchTest, WithoutFixedDrivesOnlyTheToolsFolders) {
    MakeGameHome("C:\\Quorvel\\");
    TForm1& F = StartWindow("");
    // A value that the search would not set by itself. It is still there at the end, so without
    // drives the gauge's range is left alone.
    F.SearchGauge2->SetMaxValue(7);
    F.Search->UserClick();
    EXPECT_EQ(F.DSPath->Text(), "C:\\Quorvel\\");
    // The tool kit is still wanted, so the game home's tree is walked even without a drive to
    // scan.
    EXPECT_EQ(Visited(), (std::vector<std::string>{"C:\\Quorvel\\", "C:\\Quorvel\\DSLOA\\",
                                                   "C:\\Quorvel\\Maps\\", "C:\\Quorvel\\Resources\\"}));
    EXPECT_EQ(F.SearchGauge2->MaxValue(), 7);
    EXPECT_TRUE(F.Search->Enabled());
}

class SearchInterrupted : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        // Sixty folders on C:, so a Hook that acts at one of the first five pauses is well inside
        // the walk.
        for (int I = 0; I < 10; ++I)
            for (int J = 0; J < 5; ++J)
                Prefix.MakeDir("C:\\T" + std::to_string(I) + "\\U" + std::to_string(J));
    }
};

TEST_F(SearchInterrupted, ClosingTheWindowEndsTheSearch) {
    TForm1& F = StartWindow();
    Hook = [&] {
        // Closes from within the search's own pause, so the search must notice it on its return
        // from the messages.
        if (Moments.size() == 5) Form1->Close();
    };
    F.Search->UserClick();
    EXPECT_TRUE(App->Terminated());
    EXPECT_EQ(Host.QuitCount, 1);
    // One pause for each folder up to the close. The pause after a drive is left out as well.
    EXPECT_EQ(Host.ProcessMessagesCount, 5);  // no folder after the close
    // The state has to be put back on this early way out too, or later commands would wait for a
    // search that no longer runs.
    EXPECT_FALSE(InstallationSearchRunning());
    EXPECT_EQ(F.SearchPath->Text(), "");
    EXPECT_EQ(F.SearchGauge2->Progress(), 0);
    EXPECT_TRUE(F.Search->Enabled());
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

TEST_F(SearchInterrupted, CommandsWaitUntilTheSearchHasEnded) {
    TForm1& F = StartWindow();
    struct Seen {
        bool Running;
        std::string SearchPath;
        bool SearchEnabled;
    };
    std::vector<Seen> Runs;
    bool DeferredNow = false;
    Hook = [&] {
        if (Moments.size() == 3) {
            // Two requests at one pause show that both are kept and that they run in the order
            // given.
            for (int I = 0; I < 2; ++I)
                DeferredNow = DeferWhileSearching([&, I] {
                    Runs.push_back({InstallationSearchRunning(), F.SearchPath->Text() + std::to_string(I),
                                    F.Search->Enabled()});
                });
        }
    };
    F.Search->UserClick();
    EXPECT_TRUE(DeferredNow);
    EXPECT_EQ(Host.ProcessMessagesCount, 3);  // the request ended the walk
    ASSERT_EQ(Runs.size(), 2u);
    for (int I = 0; I < 2; ++I) {
        EXPECT_FALSE(Runs[I].Running);
        EXPECT_EQ(Runs[I].SearchPath, std::to_string(I));  // in order, after the end
        EXPECT_TRUE(Runs[I].SearchEnabled);
    }
    // Outside a search a command runs at once.
    bool Ran = false;
    // The result false tells the caller to go on with the command itself. The function passed in
    // is not run here, as Ran shows.
    EXPECT_FALSE(DeferWhileSearching([&] { Ran = true; }));
    EXPECT_FALSE(Ran);

    // A failing command is shown like any other and does not keep the next one from running.
    Moments.clear();
    Runs.clear();
    Hook = [&] {
        if (Moments.size() == 2) {
            // The exception is thrown after the walk, while the waiting commands are run one by
            // one. It must be caught for each command, or the second would be lost.
            DeferWhileSearching([] { throw std::runtime_error("deferred failure"); });
            DeferWhileSearching([&] { Runs.push_back({InstallationSearchRunning(), "", true}); });
        }
    };
    // The answer is set up beforehand, because the message appears within the click below.
    Host.AnswerMessageBox(vcl::IDOK);
    F.Search->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "deferred failure");
    EXPECT_EQ(Runs.size(), 1u);
}

// The window's own commands, given while the search runs: none runs in the middle of it, each runs
// once it has ended.
TEST_F(SearchInterrupted, MenuCommandsRunOnceTheSearchHasEnded) {
    // The game home is valid but there is no tool kit, so the search still has a tree to walk and
    // reaches its third pause.
    MakeGameHome(DefaultGameHome);
    const std::string ConfigFile = Prefix.HostPath(DefaultConfigFile());
    const std::string SavedAs = Prefix.HostPath("C:\\Quorvel\\other.qvlcfg");
    // A file that does not exist reads as an empty text, which is the case for the Save as target
    // before the command has run.
    const auto Text = [](const std::string& HostPath) {
        std::ifstream In(HostPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    };
    struct Case {
        const char* Name;
        vcl::TMenuItem* TForm1::*Item;
        std::string WrittenTo;
    };
    for (const Case& C : {Case{"Refresh", &TForm1::Refresh, ConfigFile},
                          Case{"Save as", &TForm1::Saveqvlcfgfileas1, SavedAs}}) {
        Moments.clear();
        // The host outlives the windows of the loop, so its count has to start again for each
        // case.
        Host.ProcessMessagesCount = 0;
        TForm1& F = StartWindow();
        ASSERT_TRUE(GameHomeValid) << C.Name;
        // Typed before the search, so the word reaches the file only when the command writes it.
        F.LnkNamePrefix->UserSetText("Marker");
        if (C.WrittenTo == SavedAs) Host.ChooseFile("C:\\Quorvel\\other.qvlcfg");
        const std::string Before = Text(C.WrittenTo);
        bool HeldBack = false;
        Hook = [&] {
            // Pauses after the third would repeat the command and overwrite HeldBack.
            if (Moments.size() != 3) return;
            (F.*C.Item)->UserClick();
            // Checked straight after the click: the search still runs, the file is unchanged and
            // no dialog has been opened.
            HeldBack = InstallationSearchRunning() && Text(C.WrittenTo) == Before && Host.FileDialogs.empty();
        };
        F.Search->UserClick();
        EXPECT_TRUE(HeldBack) << C.Name;
        EXPECT_EQ(Host.ProcessMessagesCount, 3) << C.Name;  // the command ended the walk
        EXPECT_NE(Text(C.WrittenTo).find("Marker"), std::string::npos) << C.Name;
        EXPECT_TRUE(Host.AllAnswersUsed()) << C.Name;
        EXPECT_TRUE(F.Search->Enabled());
        // The Hook refers to variables of this turn of the loop and must not be called once they
        // are gone.
        Hook = nullptr;
        App.reset();
        Host.FileDialogs.clear();
    }
}

// An edit made while the search runs checks the homes anew, which may enable OK; the search holds it
// disabled again from its next folder on.
TEST_F(SearchInterrupted, AnEditMeanwhileHasOKHeldAgainFromTheNextFolder) {
    // No candidate, so the home is not yet known when the edit names it at the third pause.
    MakeGameHome("D:\\Elsewhere\\DS\\");
    TForm1& F = StartWindow();
    ASSERT_FALSE(GameHomeValid);
    bool EnabledByTheEdit = false;
    Hook = [&] {
        if (Moments.size() != 3) return;
        F.DSPath->UserSetText("D:\\Elsewhere\\DS\\");
        // The edit checks the homes at once, so the button can be read right after it.
        EnabledByTheEdit = F.OK->Enabled();
    };
    F.Search->UserClick();
    EXPECT_TRUE(EnabledByTheEdit);
    // Makes sure that there were pauses after the edit; without them the loop below would prove
    // nothing.
    ASSERT_GT(Moments.size(), 4u);
    // The third entry was recorded before the edit. From the fourth on, the button is seen
    // disabled again, which the search must do at each folder and not just at its start.
    for (std::size_t I = 0; I < Moments.size(); ++I) EXPECT_FALSE(Moments[I].OKEnabled) << I;
    EXPECT_TRUE(GameHomeValid);
    EXPECT_EQ(F.DSPath->Color(), clPathFound);
    EXPECT_TRUE(F.OK->Enabled());  // allowed again at the end
}

TEST_F(SearchInterrupted, OKEnabledByAnEditMeanwhileWaitsToo) {
    MakeGameHome("C:\\Elsewhere\\DS\\");
    TForm1& F = StartWindow();
    ASSERT_FALSE(GameHomeValid);
    // Both start with the value that fails the test, so a Hook that never ran cannot pass.
    bool EnabledMeanwhile = false, KeptMeanwhile = true;
    Hook = [&] {
        if (Moments.size() != 2) return;
        F.DSPath->UserSetText("C:\\Elsewhere\\DS\\");
        EnabledMeanwhile = F.OK->Enabled();
        // The click comes while the button is enabled in the middle of the search, so disabling it
        // alone would not hold OK back. The command itself has to wait.
        F.OK->UserClick();
        KeptMeanwhile = KeepSetupPaths;
    };
    F.Search->UserClick();
    EXPECT_TRUE(EnabledMeanwhile);
    EXPECT_FALSE(KeptMeanwhile);
    EXPECT_TRUE(KeepSetupPaths);  // OK ran after the search
    EXPECT_TRUE(F.Panel1->Visible());
}

}  // namespace
