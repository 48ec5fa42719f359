// Package files of Resources, Maps and DSLOA on a real game home: which files the lists show, and
// how applying the marks renames them.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "app/PackageFiles.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "support/ForbiddenNames.h"

#ifdef _WIN32
// After the tool's headers, whose names some of its macros would take.
#include <windows.h>
// The file systems below are the tool's, with its DeleteFile.
#undef DeleteFile
#endif

namespace {

namespace fs = std::filesystem;

// The names in a host folder, sorted, as the host spells them.
std::vector<std::string> HostEntries(const std::string& Folder) {
    // A directory iterator gives no fixed order, so the names are sorted to make two results
    // comparable. A missing folder throws here.
    std::vector<std::string> Names;
    for (const auto& E : fs::directory_iterator(Folder)) Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

// Fills check lists from package folders in a game home on the host's disk, applies the marks and
// reads back the lists, the files, the returned report and the trace in Memo1. An item shows the
// package name without its inactive suffix, and its check mark says whether the package is active.
// A list therefore has to be filled before marks can be set and applied. Files are changed between
// these steps where a test needs the list to be out of date.
class PackageFiles : public AppFixture {
protected:
    // The closing backslash is needed, as folder names are appended directly.
    const std::string Home = "C:\\Games\\Dungeon Siege\\";

    void SetUp() override {
        AppFixture::SetUp();
        MakeGameHome(Home);
        // The default homes do not exist, so the window starts in the Setup-only view and scans
        // nothing until the test points it at its game home.
        F = &Start();
        // The functions under test get only a folder name such as "Maps". The game home comes from
        // this field.
        F->DSPath->SetText(Home);
    }

    std::string HostFile(const std::string& Folder, const std::string& Name) const {
        return Prefix.HostPath(Home + Folder + "\\" + Name);
    }
    // Without data a file holds its own name, so its contents still tell which file it was after a
    // rename.
    void Put(const std::string& Folder, const std::string& Name, const std::string& Data = "") const {
        Prefix.MakeFile(Home + Folder + "\\" + Name, Data.empty() ? Name : Data);
    }
    // Exact names only: the host would otherwise find a file under another letter case.
    bool Has(const std::string& Folder, const std::string& Name) const {
        // With the error code, a missing folder gives an empty range instead of an exception, and
        // the answer is false.
        std::error_code Ec;
        for (const auto& E : fs::directory_iterator(Prefix.HostPath(Home + Folder), Ec))
            if (E.path().filename().string() == Name) return true;
        return false;
    }
    std::string Contents(const std::string& Folder, const std::string& Name) const {
        // A file that cannot be opened reads as an empty text, which differs from whatever Put
        // writes.
        std::ifstream In(HostFile(Folder, Name), std::ios::binary);
        std::ostringstream Out;
        Out << In.rdbuf();
        return Out.str();
    }

    static void MarkAll(vcl::TCheckListBox& List, bool Value) {
        for (int I = 0; I < List.Items().Count(); ++I) List.SetChecked(I, Value);
    }

    TForm1* F = nullptr;
};

TEST_F(PackageFiles, ListShowsPackageNamesSortedWithTheirState) {
    for (const char* Name : {"Logic.dsres", "Objects.dsres.off", "Sound.DSRES.OFF", "x.dsres.offline",
                             "y.dsres.off.off", "readme.txt", "z.off", ".off", "World.DsMap", "any.dsfoo",
                             "nodot", "ds", "Terrain.d", ".hidden.dsres", "ro.dsres", "v.DSres.Off"})
        Put("Resources", Name);
    // A folder with a package name must not be listed, nor the package file inside it.
    Prefix.MakeDir(Home + "Resources\\w.dsres");
    Prefix.MakeFile(Home + "Resources\\w.dsres\\inner.dsres");
    // A read-only file is listed like the others.
    chmod(HostFile("Resources", "ro.dsres").c_str(), 0444);

    FillPackageFileList("Resources", *F->Resources);

    // "+" stands for checked and "-" for unchecked. "x.dsres.offline" is cut before ".off" and
    // appears as an inactive "x.dsres", while "y.dsres.off.off" does not appear at all. Letter
    // case plays no part in the order: "any.dsfoo" comes before "Logic.dsres".
    EXPECT_EQ(Marked(*F->Resources), (std::vector<std::string>{"+.hidden.dsres", "+any.dsfoo", "+Logic.dsres",
                                                               "-Objects.dsres", "+ro.dsres", "-Sound.DSRES",
                                                               "-v.DSres", "+World.DsMap", "-x.dsres"}));
    EXPECT_TRUE(F->Resources->Sorted());
    // Filling one list leaves this other one empty and unsorted.
    EXPECT_EQ(F->ListBox1->Items().Count(), 0);
    EXPECT_FALSE(F->ListBox1->Sorted());
}

TEST_F(PackageFiles, AccentedNamesSortBesideTheirBaseLetters) {
    for (const char* Name :
         {"Voices.dsres", "\xC9lan Mod.dsres", "Elan.dsres", "elan mod.dsres.off", "Logic.dsres",
          "_Patch.dsres", "Zebra.dsres", "\xC6ther.dsres", "Aftermath.dsres"})
        Put("Resources", Name);
    FillPackageFileList("Resources", *F->Resources);
    // Sorting by byte value would put the two accented names after "Zebra.dsres". Instead \xC6
    // sorts like "AE", before "Aftermath", and \xC9 like "E", between the two plain spellings of
    // Elan.
    EXPECT_EQ(Marked(*F->Resources),
              (std::vector<std::string>{"+_Patch.dsres", "+\xC6ther.dsres", "+Aftermath.dsres",
                                        "-elan mod.dsres", "+\xC9lan Mod.dsres", "+Elan.dsres",
                                        "+Logic.dsres", "+Voices.dsres", "+Zebra.dsres"}));
}

TEST_F(PackageFiles, RefillReplacesTheItemsAndAMissingFolderGivesNone) {
    Put("Maps", "World.dsmap");
    FillPackageFileList("Maps", *F->Maps);
    ASSERT_EQ(Marked(*F->Maps), std::vector<std::string>{"+World.dsmap"});
    // The first file goes and another comes, so a fill that only added items would show both.
    fs::remove(HostFile("Maps", "World.dsmap"));
    Put("Maps", "MpWorld.dsmap.off");
    FillPackageFileList("Maps", *F->Maps);
    EXPECT_EQ(Marked(*F->Maps), std::vector<std::string>{"-MpWorld.dsmap"});

    fs::remove_all(Prefix.HostPath(Home + "DSLOA"));
    // The item is put in by hand so that the empty list below proves that old items are cleared
    // even when there is no folder to read.
    F->DSLOA->AddItem("Stale.dsres", true);
    FillPackageFileList("DSLOA", *F->DSLOA);
    EXPECT_EQ(F->DSLOA->Items().Count(), 0);
}

TEST_F(PackageFiles, MarksDecideTheNames) {
    // File is the name on disk before, Checked the mark given to its item, After the name expected
    // on disk.
    struct Case {
        const char* File;
        bool Checked;
        const char* After;
    };
    const Case Cases[] = {
        {"Deactivate.dsres", false, "Deactivate.dsres.off"},
        {"Activate.dsres.off", true, "Activate.dsres"},
        {"StaysActive.dsres", true, "StaysActive.dsres"},
        {"StaysInactive.dsres.off", false, "StaysInactive.dsres.off"},
        {"Upper.DSRES.OFF", true, "Upper.DSRES"},
        {".hidden.dsres", false, ".hidden.dsres.off"},
        {"readonly.dsres", false, "readonly.dsres.off"},
    };
    for (const Case& C : Cases) Put("Resources", C.File);
    // Read-only applies to the file's contents and must not hinder its renaming.
    chmod(HostFile("Resources", "readonly.dsres").c_str(), 0444);
    FillPackageFileList("Resources", *F->Resources);
    for (const Case& C : Cases) {
        // Items carry no suffix, so the item's name is worked out from the file's:
        // "Upper.DSRES.OFF" loses its last four characters and becomes "Upper.DSRES". The
        // comparison is made on a converted copy, which keeps the letter case of the name itself.
        std::string Name = C.File;
        if (ConvertCase(true, Name).ends_with(".off")) Name.resize(Name.size() - 4);
        Mark(*F->Resources, Name, C.Checked);
    }
    // Taken before the renaming, to show below that applying the marks leaves the list as it was.
    const std::vector<std::string> Before = Marked(*F->Resources);

    ApplyPackageStates("Resources", *F->Resources);

    for (const Case& C : Cases) {
        EXPECT_TRUE(Has("Resources", C.After)) << C.File;
        // Where the name stays the same, the old name must of course still be there.
        if (std::string(C.After) != C.File) {
            EXPECT_FALSE(Has("Resources", C.File)) << C.File;
        }
        // Put wrote the original name into the file, so this proves that the right file moved and
        // none was overwritten.
        EXPECT_EQ(Contents("Resources", C.After), C.File);
    }
    EXPECT_EQ(Marked(*F->Resources), Before);
    // One line with the folder's name is added to the trace for the whole list, not one for each
    // file.
    EXPECT_EQ(F->Memo1->Text(), "Resources\r\n");
}

TEST_F(PackageFiles, ActiveAndInactiveTwinsAreNeverRenamed) {
    Put("Resources", "Logic.dsres", "active");
    Put("Resources", "Logic.dsres.off", "inactive");
    FillPackageFileList("Resources", *F->Resources);
    ASSERT_EQ(F->Resources->Items().Count(), 2);
    // Both items show the same text. Only their check marks tell the active file from the inactive
    // one.
    EXPECT_EQ(F->Resources->Items()[0], "Logic.dsres");
    EXPECT_EQ(F->Resources->Items()[1], "Logic.dsres");
    EXPECT_NE(F->Resources->Checked(0), F->Resources->Checked(1));

    // Bit 0 marks the first item and bit 1 the second, so 2 means off and on. The files are not
    // made anew between passes, because no pass may change them.
    for (int Marks = 0; Marks < 4; ++Marks) {
        F->Resources->SetChecked(0, Marks & 1);
        F->Resources->SetChecked(1, Marks & 2);
        ApplyPackageStates("Resources", *F->Resources);
        // The contents matter more than the names here: a swap or an overwrite would leave the
        // names looking right.
        EXPECT_EQ(Contents("Resources", "Logic.dsres"), "active") << Marks;
        EXPECT_EQ(Contents("Resources", "Logic.dsres.off"), "inactive") << Marks;
    }
}

TEST_F(PackageFiles, OfflineSuffixIsListedButNeverRenamed) {
    Put("Maps", "x.dsmap.offline");
    FillPackageFileList("Maps", *F->Maps);
    // The item's name ends before ".off", so the file's real ending cannot be told from the list.
    ASSERT_EQ(Marked(*F->Maps), std::vector<std::string>{"-x.dsmap"});
    // Checked asks for "x.dsmap" and unchecked for "x.dsmap.off". Neither may come of this file.
    for (bool Checked : {true, false}) {
        F->Maps->SetChecked(0, Checked);
        ApplyPackageStates("Maps", *F->Maps);
        EXPECT_TRUE(Has("Maps", "x.dsmap.offline"));
        EXPECT_FALSE(Has("Maps", "x.dsmap"));
        EXPECT_FALSE(Has("Maps", "x.dsmap.off"));
    }
}

TEST_F(PackageFiles, FailedRenameLeavesThatFileAndTheRestFollowTheirMarks) {
    // Different contents show afterwards that neither twin replaced the other.
    Put("Resources", "A.dsres", "a active");
    Put("Resources", "A.dsres.off", "a inactive");
    Put("Resources", "B.dsres.off");
    Put("Resources", "C.dsres");
    Put("Resources", "D.dsres");
    FillPackageFileList("Resources", *F->Resources);
    // Both A items ask to be active, but the inactive one finds its name taken. A stands first in
    // the list, so B and C show that the work goes on after a failure.
    MarkAll(*F->Resources, true);
    Mark(*F->Resources, "C.dsres", false);
    Mark(*F->Resources, "D.dsres", false);
    // D's wanted name is taken by a folder, so its rename fails too.
    Prefix.MakeDir(Home + "Resources\\D.dsres.off");

    ApplyPackageStates("Resources", *F->Resources);

    EXPECT_EQ(Contents("Resources", "A.dsres"), "a active");
    EXPECT_EQ(Contents("Resources", "A.dsres.off"), "a inactive");
    EXPECT_TRUE(Has("Resources", "B.dsres"));
    EXPECT_FALSE(Has("Resources", "B.dsres.off"));
    EXPECT_TRUE(Has("Resources", "C.dsres.off"));
    EXPECT_FALSE(Has("Resources", "C.dsres"));
    EXPECT_TRUE(Has("Resources", "D.dsres"));
    // The folder in the way is neither replaced nor moved.
    EXPECT_TRUE(fs::is_directory(HostFile("Resources", "D.dsres.off")));
}

// What a start must know: the files left so that the game would see their package other than
// marked, each named once with the reason. A package listed twice keeps one active and one inactive
// file whatever the marks, which is what they ask while one of its items is checked.
struct UnswitchedCase {
    const char* What;
    std::vector<std::string> Files, Folders;  // in Resources
    std::vector<bool> Marks;                  // by list position
    // The whole expected text: for each file left behind, three blanks, the old and new names and
    // the reason, ended by a line break. It is empty when nothing is left other than marked.
    std::string Report;
};

TEST_F(PackageFiles, FilesLeftOtherThanMarkedAreNamedWithTheReason) {
    // The end shared by the lines about a name that is taken.
    const std::string Taken = ": A file or folder of the new name exists already.\r\n";
    // With both twins unchecked only the active one is reported, since the inactive one has the
    // right name already. With one or both checked, one active file is what was asked for and the
    // report is empty. The spelling "a.DSRES.off" shows that twins are matched whatever their
    // letter case.
    const UnswitchedCase Cases[] = {
        {"checked, a folder holds its name",
         {"B.dsres.off"},
         {"B.dsres"},
         {true},
         "   B.dsres.off -> B.dsres" + Taken},
        {"unchecked, a folder holds its inactive name",
         {"D.dsres"},
         {"D.dsres.off"},
         {false},
         "   D.dsres -> D.dsres.off" + Taken},
        {"both, in list order",
         {"B.dsres.off", "D.dsres"},
         {"B.dsres", "D.dsres.off"},
         {true, false},
         "   B.dsres.off -> B.dsres" + Taken + "   D.dsres -> D.dsres.off" + Taken},
        {"twins, both unchecked",
         {"A.dsres", "A.dsres.off"},
         {},
         {false, false},
         "   A.dsres -> A.dsres.off" + Taken},
        {"twins, both checked", {"A.dsres", "A.dsres.off"}, {}, {true, true}, ""},
        {"twins, the first checked", {"A.dsres", "a.DSRES.off"}, {}, {true, false}, ""},
        {"twins, the second checked", {"A.dsres", "a.DSRES.off"}, {}, {false, true}, ""},
        {"switched as marked", {"C.dsres", "E.dsres.off"}, {}, {false, true}, ""},
    };
    for (const UnswitchedCase& C : Cases) {
        SCOPED_TRACE(C.What);
        // The cases reuse names such as "B.dsres" for files and folders, so each starts without
        // the leftovers of the last.
        fs::remove_all(Prefix.HostPath(Home + "Resources"));
        for (const std::string& Name : C.Files) Put("Resources", Name);
        for (const std::string& Name : C.Folders) Prefix.MakeDir(Home + "Resources\\" + Name);
        FillPackageFileList("Resources", *F->Resources);
        // Marks go by list position, so a different number of items would put them on the wrong
        // files or past the end.
        ASSERT_EQ(F->Resources->Items().Count(), static_cast<int>(C.Marks.size()));
        for (std::size_t I = 0; I < C.Marks.size(); ++I)
            F->Resources->SetChecked(static_cast<int>(I), C.Marks[I]);

        EXPECT_EQ(ApplyPackageStates("Resources", *F->Resources), C.Report);
        // The folder that blocked a name must still stand after the attempt.
        for (const std::string& Name : C.Folders) EXPECT_TRUE(fs::is_directory(HostFile("Resources", Name)));
    }
    // These look at what the last case left on disk, so that case has to stay last.
    EXPECT_TRUE(Has("Resources", "C.dsres.off"));
    EXPECT_TRUE(Has("Resources", "E.dsres"));
}

#ifndef _WIN32
TEST_F(PackageFiles, AReadOnlyFolderLeavesEveryFileAndSaysSo) {
    Put("Resources", "E.dsres.off");
    Put("Resources", "F.dsres");
    FillPackageFileList("Resources", *F->Resources);
    // Both directions are asked for, one file to be switched on and one off.
    Mark(*F->Resources, "E.dsres", true);
    Mark(*F->Resources, "F.dsres", false);
    // The list is filled and marked before the folder is locked, so only the renaming meets the
    // lock. The lock object lives until the test ends.
    const ReadOnlyFolder Locked(Prefix.HostPath(Home + "Resources"));
    // Some accounts, such as root on Linux, may write in spite of the folder's permissions. The
    // test could prove nothing there.
    if (!Locked.Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_EQ(
        ApplyPackageStates("Resources", *F->Resources),
        "   E.dsres.off -> E.dsres: Access was denied.\r\n   F.dsres -> F.dsres.off: Access was denied.\r\n");
    // Both files keep their names, and the report has a line for each: the first refusal does not
    // end the work.
    EXPECT_TRUE(Has("Resources", "E.dsres.off"));
    EXPECT_TRUE(Has("Resources", "F.dsres"));
}
#else
// Windows keeps a file that another program holds open without leave to delete it.
TEST_F(PackageFiles, AFileInUseLeavesItsNameAndSaysSo) {
    Put("Resources", "E.dsres");
    FillPackageFileList("Resources", *F->Resources);
    Mark(*F->Resources, "E.dsres", false);
    // Sharing for reading only is the point: renaming needs delete access, which this open handle
    // does not share.
    const HANDLE Open = CreateFileA(HostFile("Resources", "E.dsres").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(Open, INVALID_HANDLE_VALUE);
    // The report is kept so that the handle can be closed right after the call, before anything is
    // checked.
    const std::string Report = ApplyPackageStates("Resources", *F->Resources);
    CloseHandle(Open);
    EXPECT_EQ(Report, "   E.dsres -> E.dsres.off: The file is in use by another program.\r\n");
    EXPECT_TRUE(Has("Resources", "E.dsres"));
}
#endif

TEST_F(PackageFiles, VanishedFilesAndFoldersAreSkippedQuietly) {
    Put("Maps", "a.dsmap");
    Put("Maps", "b.dsmap");
    Put("Maps", "c.dsmap.off");
    FillPackageFileList("Maps", *F->Maps);
    // The files go after the fill, so the list still has items for them.
    fs::remove(HostFile("Maps", "b.dsmap"));
    fs::remove(HostFile("Maps", "c.dsmap.off"));
    // A folder now stands where an inactive file was: a folder is never renamed.
    Prefix.MakeDir(Home + "Maps\\c.dsmap.off");
    // The marks ask for a change of each of the three packages, so none is skipped merely because
    // its name is right already.
    MarkAll(*F->Maps, false);
    Mark(*F->Maps, "c.dsmap", true);
    // A package that is gone is no file left unswitched.
    EXPECT_EQ(ApplyPackageStates("Maps", *F->Maps), "");
    // The file that is still there is switched although its neighbours are gone.
    EXPECT_TRUE(Has("Maps", "a.dsmap.off"));
    EXPECT_FALSE(Has("Maps", "b.dsmap.off"));
    EXPECT_FALSE(Has("Maps", "c.dsmap"));

    fs::remove_all(Prefix.HostPath(Home + "Maps"));
    // The list still holds its items, but now the folder itself is missing.
    EXPECT_NO_THROW(ApplyPackageStates("Maps", *F->Maps));
    // The trace gets its line on both runs, even without a folder, because the list was not empty.
    EXPECT_EQ(F->Memo1->Text(), "Maps\r\nMaps\r\n");
    // Applying the marks must not create the folder again.
    EXPECT_FALSE(fs::exists(Prefix.HostPath(Home + "Maps")));
}

TEST_F(PackageFiles, EmptyListLeavesTheTraceAlone) {
    // Text is already there, to show that the trace is added to and not replaced.
    F->Memo1->SetText("Reading\r\n");
    FillPackageFileList("DSLOA", *F->DSLOA);
    ASSERT_EQ(F->DSLOA->Items().Count(), 0);
    ApplyPackageStates("DSLOA", *F->DSLOA);
    EXPECT_EQ(F->Memo1->Text(), "Reading\r\n");

    Put("DSLOA", "Expansion.dsres");
    FillPackageFileList("DSLOA", *F->DSLOA);
    ApplyPackageStates("DSLOA", *F->DSLOA);
    // One item is enough to bring the folder's name into the trace, after the text already there.
    EXPECT_EQ(F->Memo1->Text(), "Reading\r\nDSLOA\r\n");
}

TEST_F(PackageFiles, EditorExtrasAndCopperheadAreNotedOnlyInResourcesAndNeverForgotten) {
    // Both names are placed in Maps first, where they must not count.
    Put("Maps", "SiegeEditorExtras.dsres");
    Put("Maps", "Copperhead - Retaliation.dsres");
    FillPackageFileList("Maps", *F->Maps);
    // These flags are not members of the form, and they have to be false when the test begins for
    // this check to mean anything.
    EXPECT_FALSE(HasSiegeEditorExtras);
    EXPECT_FALSE(HasCopperhead);

    // An inactive file counts as well as an active one.
    Put("Resources", "SiegeEditorExtras.dsres.off");
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_TRUE(HasSiegeEditorExtras);
    EXPECT_FALSE(HasCopperhead);

    // The name is recognised in capitals too.
    Put("Resources", "COPPERHEAD - RETALIATION.DSRES");
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_TRUE(HasCopperhead);

    // A second game home without packages: its empty list must not reset what was noted in the
    // first.
    const std::string Other = "C:\\Games\\Plain\\";
    MakeGameHome(Other);
    F->DSPath->SetText(Other);
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_EQ(F->Resources->Items().Count(), 0);
    EXPECT_TRUE(HasSiegeEditorExtras);
    EXPECT_TRUE(HasCopperhead);
}

// The host's file system, counting the existence questions and recording every rename by the
// names in the folder. Blind hides the folders' listings: ApplyPackageStates then has to ask about
// each name on its own, the way renaming was decided before it took one listing of the folder.
class WatchedFileSystem : public platform::IFileSystem {
public:
    // Wraps the file system in use until now and shares its ownership, so the real one lives at
    // least as long as this object.
    explicit WatchedFileSystem(std::shared_ptr<platform::IFileSystem> Real) : FReal(std::move(Real)) {}

    // Filling a list needs the listing too, so this may be true only while marks are being
    // applied.
    bool Blind = false;
    // Counts calls of FileExists alone. Questions about folders pass through uncounted.
    int ExistsQuestions = 0;
    // One text for each attempt, such as "A.dsres -> A.dsres.off: 0". The number is the error,
    // with 0 for success.
    std::vector<std::string> Renames;

    bool FileExists(const std::string& Path) override {
        ++ExistsQuestions;
        return FReal->FileExists(Path);
    }
    bool DirectoryExists(const std::string& Path) override { return FReal->DirectoryExists(Path); }
    std::vector<platform::TSearchRec> FindFiles(const std::string& Mask, std::uint32_t AttrMask) override {
        if (Blind) return {};
        return FReal->FindFiles(Mask, AttrMask);
    }
    std::vector<platform::FolderEntry> FindNames(const std::string& Mask) override {
        if (Blind) return {};
        return FReal->FindNames(Mask);
    }
    // Goes through the recording method below, so a rename is noted once whichever of the two is
    // called.
    bool RenameFile(const std::string& OldName, const std::string& NewName) override {
        return RenameFileError(OldName, NewName) == 0;
    }
    std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) override {
        // The rename is tried first and noted with its result, so failed attempts are in the
        // record too.
        const std::uint32_t Error = FReal->RenameFileError(OldName, NewName);
        // Takes what follows the last backslash. Records without folders can be compared between
        // two game homes.
        const auto Name = [](const std::string& Path) { return Path.substr(Path.find_last_of('\\') + 1); };
        Renames.push_back(Name(OldName) + " -> " + Name(NewName) + ": " + std::to_string(Error));
        return Error;
    }
    bool DeleteFile(const std::string& Path) override { return FReal->DeleteFile(Path); }
    bool CreateDir(const std::string& Path) override { return FReal->CreateDir(Path); }
    std::string ReadFile(const std::string& Path) override { return FReal->ReadFile(Path); }
    void WriteFile(const std::string& Path, const std::string& Data) override {
        FReal->WriteFile(Path, Data);
    }

private:
    std::shared_ptr<platform::IFileSystem> FReal;
};

// A Resources folder: its entries by their Windows names (a name ending in "/" a folder), what goes
// from it between the scan and the switching (a name ending in "/" comes back as a folder), and files
// made under host names exactly as given.
struct SwitchingCase {
    const char* What;
    std::vector<std::string> Entries, Vanish, HostNames;
};

class PackageSwitching : public PackageFiles {
protected:
    void SetUp() override {
        // The base class starts the form with the real file system. The watcher is put in front of
        // it only afterwards.
        PackageFiles::SetUp();
        // Only the file system in this set of services is exchanged. The others go back as they
        // were.
        platform::Services S = platform::Current();
        Watched = std::make_shared<WatchedFileSystem>(S.FileSystem);
        S.FileSystem = Watched;
        platform::SetServices(S);
    }

    // The folder made anew in a game home of its own; the lists filled from it.
    void MakeFolder(const std::string& GameHome, const SwitchingCase& C) {
        MakeGameHome(GameHome);
        const std::string Resources = Prefix.HostPath(GameHome + "Resources");
        // Clears what an earlier case left in this game home, so the folder holds just the entries
        // of this case.
        fs::remove_all(Resources);
        fs::create_directories(Resources);
        for (const std::string& Entry : C.Entries) {
            // "D.dsres/" becomes a folder named "D.dsres". Without the slash the entry becomes a
            // file that holds its own name.
            if (Entry.ends_with('/'))
                Prefix.MakeDir(GameHome + "Resources\\" + Entry.substr(0, Entry.size() - 1));
            else
                Prefix.MakeFile(GameHome + "Resources\\" + Entry, Entry);
        }
        // Written straight to the host's path, past the translation of Windows names, so that
        // bytes and letter case stay exactly as given.
        for (const std::string& Name : C.HostNames) std::ofstream(Resources + "/" + Name) << Name;
        // The path has to be set before the fill, which reads it to find the folder.
        F->DSPath->SetText(GameHome);
        FillPackageFileList("Resources", *F->Resources);
    }

    // To be called between MakeFolder and Switch: the list then still holds items for files that
    // are gone. It works on the game home that MakeFolder set last.
    void Vanish(const SwitchingCase& C) {
        const std::string Resources = Prefix.HostPath(F->DSPath->Text() + "Resources");
        for (const std::string& Entry : C.Vanish) {
            const bool AsFolder = Entry.ends_with('/');
            const std::string Name = AsFolder ? Entry.substr(0, Entry.size() - 1) : Entry;
            fs::remove(Prefix.HostPath(F->DSPath->Text() + "Resources\\" + Name));
            // The file had to go first, as a folder cannot be made under a name still in use.
            if (AsFolder) Prefix.MakeDir(F->DSPath->Text() + "Resources\\" + Name);
        }
    }

    // What one run did, in a form that can be compared with another run.
    struct Outcome {
        std::string Report;
        std::vector<std::string> Renames, Entries;
        int ExistsQuestions = 0;
    };
    // Sets the marks by position, applies them and gathers the result. With Blind the listings
    // come back empty during that one call.
    Outcome Switch(const std::vector<bool>& Marks, bool Blind) {
        for (std::size_t I = 0; I < Marks.size(); ++I)
            F->Resources->SetChecked(static_cast<int>(I), Marks[I]);
        Watched->Blind = Blind;
        // Emptied just before the call, so that nothing done while filling the list is counted.
        Watched->Renames.clear();
        Watched->ExistsQuestions = 0;
        Outcome O;
        O.Report = ApplyPackageStates("Resources", *F->Resources);
        // Switched back at once, since the next MakeFolder needs a listing to fill the list.
        Watched->Blind = false;
        O.Renames = Watched->Renames;
        O.ExistsQuestions = Watched->ExistsQuestions;
        // Read from the host directly, not through the watcher, so this is what is really on disk.
        O.Entries = HostEntries(Prefix.HostPath(F->DSPath->Text() + "Resources"));
        return O;
    }

    // The same object that is installed as the file system, kept to set Blind and read the
    // records.
    std::shared_ptr<WatchedFileSystem> Watched;
};

// Switching from one listing of the folder renames exactly what asking about every name renamed,
// reports the same and leaves the same folder, whatever the names, their letter case and the marks.
TEST_F(PackageSwitching, OneListingDecidesAsAskingAboutEveryName) {
    std::vector<SwitchingCase> Cases = {
        {"letter case of the names and of the suffix",
         {"Logic.dsres", "Objects.dsres.off", "Sound.DSRES.OFF", "Terrain.dsres.Off", "Voices.DsRes",
          "World.dsmap.oFF"},
         {},
         {}},
        {"active and inactive twins",
         {"A.dsres", "A.dsres.off", "B.dsres", "B.DSRES.OFF", "C.dsres.off"},
         {},
         {}},
        {"suffixes that begin with off",
         {"x.dsres.offline", "y.dsres.offline", "y.dsres", "z.dsres.off", "z.dsres.offline", "v.dsres.OFFSET",
          "v.dsres.off", "u.dsres.off", "u.dsres.offline"},
         {},
         {}},
        {"folders where a file would go",
         {"D.dsres.off", "D.dsres/", "E.dsres", "E.dsres.off/", "F.dsres.off/"},
         {},
         {}},
        {"names that vanish or become folders",
         {"G.dsres", "H.dsres.off", "I.dsres", "J.dsres.off", "K.dsres"},
         {"G.dsres", "H.dsres.off", "I.dsres/", "J.dsres.off/"},
         {}},
        {"names with more than one spelling",
         {"\xC9lan.dsres", "\xE9LAN.dsres.off", "\xC6ther.dsres", "\xE6THER.DSRES.OFF", "LOGIC~1.DSR",
          "Two  Spaces.dsres.off", "a.b.c.dsmap", "Com1.dsres.off", "AUXILIARY.dsres"},
         {},
         {}},
    };
#ifndef _WIN32
    // Names only a Linux folder can hold: letter case alone setting two files apart, characters Windows
    // refuses or that Windows-1252 lacks (shown as "?"), device names, a trailing space or point.
    Cases.push_back({"Linux names",
                     {},
                     {},
                     {"same.dsres", "SAME.dsres", "Same.dsres.off", "back\\slash.dsres.off", "star*.dsres",
                      "\xC4\x80pple.dsres.off", "apple.dsres", "NUL.dsres", "nul.dsres.off", "trail.ds ",
                      "dot.ds.", "con.dsmap", "\xC3\xA9lan.dsres", "\xC3\x89LAN.dsres.off",
                      "invalid\xC9.dsres.off", "invalid\xC9.dsres"}});
#endif
    // More names than the host keeps of a folder it has read only once.
    SwitchingCase Large{"three hundred packages", {}, {"Pack00150.dsres", "pack00151.dsres.off"}, {}};
    // Numbers divisible by 7 get the other letter case and those divisible by 3 the inactive
    // suffix: 0 gives "pack00000.DSRES.off", 1 gives "Pack00001.dsres" and 3 gives
    // "Pack00003.dsres.off".
    for (int I = 0; I < 300; ++I) {
        char Name[32];
        std::snprintf(Name, sizeof Name, I % 7 ? "Pack%05d.dsres%s" : "pack%05d.DSRES%s", I,
                      I % 3 ? "" : ".off");
        Large.Entries.push_back(Name);
    }
    Cases.push_back(Large);

    for (const SwitchingCase& C : Cases) {
        // This first folder is never switched. It only tells how many items the case gives and
        // which are active, from which the marks are built.
        MakeFolder("C:\\Games\\Probe\\", C);
        const int Count = F->Resources->Items().Count();
        // A case without items would compare nothing and pass.
        ASSERT_GT(Count, 0) << C.What;
        std::vector<bool> Scanned;
        for (int I = 0; I < Count; ++I) Scanned.push_back(F->Resources->Checked(I));
        // Five sets of marks: as found, all on, all off, every second one on, and each the
        // opposite of what was found.
        std::vector<std::vector<bool>> MarkSets = {Scanned, {}, {}, {}, {}};
        for (int I = 0; I < Count; ++I) {
            MarkSets[1].push_back(true);
            MarkSets[2].push_back(false);
            MarkSets[3].push_back(I % 2 == 0);
            MarkSets[4].push_back(!Scanned[static_cast<std::size_t>(I)]);
        }
        for (std::size_t M = 0; M < MarkSets.size(); ++M) {
            SCOPED_TRACE(std::string(C.What) + ", marks " + std::to_string(M));
            // Each run gets a fresh folder in its own game home, as the first run's renames would
            // otherwise change what the second one finds.
            MakeFolder("C:\\Games\\Asked\\", C);
            // Must follow MakeFolder, so that both runs start from the same outdated list.
            Vanish(C);
            // The run without a listing sets the standard for the other.
            const Outcome Asked = Switch(MarkSets[M], true);
            MakeFolder("C:\\Games\\Listed\\", C);
            Vanish(C);
            const Outcome Listed = Switch(MarkSets[M], false);
            // Compares the order of the attempts and their error numbers as well as the names.
            EXPECT_EQ(Listed.Renames, Asked.Renames);
            EXPECT_EQ(Listed.Report, Asked.Report);
            EXPECT_EQ(Listed.Entries, Asked.Entries);
            // The listing may leave some names to be asked about, but never more than without it.
            EXPECT_LE(Listed.ExistsQuestions, Asked.ExistsQuestions);
        }
    }
}

// With the folder's listing in hand, only the files to be renamed are looked up: switching a large
// folder where little is to change costs one listing and a question for each of those few.
TEST_F(PackageSwitching, OnlyTheFilesToRenameAreLookedUp) {
    SwitchingCase C{"two thousand packages", {}, {}, {}};
    // Every third file is inactive, beginning with "Res0.DSRES.OFF", and the rest are active.
    for (int I = 0; I < 2000; ++I)
        C.Entries.push_back("Res" + std::to_string(I) + (I % 3 ? ".dsres" : ".DSRES.OFF"));
    MakeFolder("C:\\Games\\Dungeon Siege\\", C);
    const int Count = F->Resources->Items().Count();
    ASSERT_EQ(Count, 2000);
    std::vector<bool> Marks;
    // The marks repeat the state found, so the first run has nothing to rename.
    for (int I = 0; I < Count; ++I) Marks.push_back(F->Resources->Checked(I));

    const Outcome Same = Switch(Marks, false);
    // Even one question here would mean that files already as marked are still looked up.
    EXPECT_EQ(Same.ExistsQuestions, 0);
    EXPECT_TRUE(Same.Renames.empty());

    // These are positions in the sorted list, not the numbers in the file names. Turning four
    // marks round asks for four renames.
    for (const int I : {10, 500, 1001, 1999})
        Marks[static_cast<std::size_t>(I)] = !Marks[static_cast<std::size_t>(I)];
    const Outcome Few = Switch(Marks, false);
    // One question for each file to be renamed and none for the other 1996.
    EXPECT_EQ(Few.ExistsQuestions, 4);
    ASSERT_EQ(Few.Renames.size(), 4u);
    // The record ends with the error number, so ": 0" means that the rename succeeded.
    for (const std::string& Rename : Few.Renames) EXPECT_TRUE(Rename.ends_with(": 0")) << Rename;
    EXPECT_EQ(Few.Report, "");
    // Fills the list from disk again. The names shown carry no suffix, so the order is unchanged
    // and the positions still match the marks.
    FillPackageFileList("Resources", *F->Resources);
    for (int I = 0; I < Count; ++I)
        EXPECT_EQ(F->Resources->Checked(I), Marks[static_cast<std::size_t>(I)]) << I;
}

// A host whose 8-bit listing cannot show a character that its lookup folds to a Latin letter, as
// NTFS folds the dotless i to I; that also drops a trailing space and takes NUL.x for the device.
// It holds one Resources folder, of any game home; byte 01 stands for the character, shown as "?".
class FoldingHost : public platform::IFileSystem {
public:
    // The folder's contents in their true spelling. Tests set it before a run and read the result
    // from it.
    std::vector<std::string> Files;
    // Empties the listing, while questions about single names are still answered.
    bool Blind = false;
    std::vector<std::string> Renames;

    bool FileExists(const std::string& Path) override {
        if (Path.find("\\Resources\\") == std::string::npos) return true;  // the game's programs
        // A device name exists without any file: "NUL.dsres" is found in an empty folder.
        return Device(NameOf(Path)) || Find(NameOf(Path)) >= 0;
    }
    bool DirectoryExists(const std::string&) override { return true; }
    std::vector<platform::TSearchRec> FindFiles(const std::string& Mask, std::uint32_t) override {
        std::vector<platform::TSearchRec> Found;
        // Only the listing of the whole Resources folder is answered. Other masks find nothing.
        if (Blind || !Mask.ends_with("\\Resources\\*.*")) return Found;
        // The two dot entries come first, as in a Windows listing, so the caller has to pass over
        // them.
        for (const char* Dot : {".", ".."}) Found.push_back({Dot, 0, platform::faDirectory, 0});
        // Works on a copy of each name, since the true spelling in Files must stay.
        for (std::string Name : Files) {
            // The shown name cannot be used to reach the file: "?" does not fold to I, so Find
            // does not match it.
            std::replace(Name.begin(), Name.end(), '\x01', '?');
            Found.push_back({Name, 0, platform::faArchive, 0});
        }
        return Found;
    }
    bool RenameFile(const std::string& OldName, const std::string& NewName) override {
        return RenameFileError(OldName, NewName) == 0;
    }
    std::uint32_t RenameFileError(const std::string& OldName, const std::string& NewName) override {
        const std::string From = NameOf(OldName), To = NameOf(NewName);
        std::uint32_t Error = 0;
        // Both names are looked up as the host would see them, so they may match a file spelled
        // differently.
        const int I = Find(From), J = Find(To);
        if (Device(From) || Device(To))
            Error = platform::errAccessDenied;
        else if (I < 0)
            Error = platform::errFileNotFound;
        else if (J >= 0 && J != I)
            Error = platform::errAlreadyExists;
        else
            Files[static_cast<std::size_t>(I)] = To;
        // Refused attempts are noted too, in the form the other recording file system uses.
        Renames.push_back(From + " -> " + To + ": " + std::to_string(Error));
        return Error;
    }
    bool DeleteFile(const std::string&) override { return false; }
    bool CreateDir(const std::string&) override { return false; }
    // Nothing here has contents to read or write, so a call ends the test with an exception
    // instead of a made-up answer.
    std::string ReadFile(const std::string& Path) override { throw platform::EInOutError(Path); }
    void WriteFile(const std::string& Path, const std::string&) override {
        throw platform::EInOutError(Path);
    }

private:
    static std::string NameOf(const std::string& Path) { return Path.substr(Path.find_last_of('\\') + 1); }
    // Brings a name to the form under which the host compares it: "space.ds " and "Space.ds" both
    // become "SPACE.DS", and "Log\x01" becomes "LOGI". Only the letters a to z change case.
    static std::string Fold(std::string Name) {
        while (!Name.empty() && (Name.back() == '.' || Name.back() == ' ')) Name.pop_back();
        for (char& C : Name) {
            if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
            if (C == '\x01') C = 'I';
        }
        return Name;
    }
    // Only the part before the first point counts, so "nul.dsmap" is the device as well.
    static bool Device(const std::string& Name) { return Fold(Name.substr(0, Name.find('.'))) == "NUL"; }
    // Gives the position of the first file whose folded name matches, or -1. Of "space.ds " and
    // "space.ds" it finds whichever comes first in Files.
    int Find(const std::string& Name) const {
        for (std::size_t I = 0; I < Files.size(); ++I)
            if (Fold(Files[I]) == Fold(Name)) return static_cast<int>(I);
        return -1;
    }
};

// Where a listing shows a name other than the host finds it, the host is asked.
TEST_F(PackageFiles, NamesTheListingCannotShowAreLeftToTheHost) {
    // In the first folder "Logic.dsres.off" is found by lookup, because \x01 folds to I, although
    // no listing shows that name. Deciding by the listing alone would miss the file.
    const std::vector<std::vector<std::string>> Folders = {
        {"Log\x01"
         "c.dsres.off",
         "Logic.dsres.offline", "Sound.dsres"},
        {"\x01tem.dsres", "Item.dsres.offline"},
        {"space.ds ", "space.ds", "Space.ds.off"},
        {"NUL.dsres.offline", "nul.dsmap", "Plain.dsres.off"},
    };
    // Kept so that the real file system can be put back at the end.
    const platform::Services Real = platform::Current();
    auto Host = std::make_shared<FoldingHost>();
    platform::Services S = Real;
    S.FileSystem = Host;
    platform::SetServices(S);
    F->DSPath->SetText("C:\\Stub\\");
    for (const std::vector<std::string>& Folder : Folders) {
        Host->Files = Folder;
        FillPackageFileList("Resources", *F->Resources);
        const int Count = F->Resources->Items().Count();
        // Every file must give an item, or the patterns below would not cover them all.
        ASSERT_EQ(Count, static_cast<int>(Folder.size()));
        for (int Pattern = 0; Pattern < (1 << Count); ++Pattern) {
            SCOPED_TRACE(Folder.front() + ", marks " + std::to_string(Pattern));
            // Indexed by Blind: element 1 holds the run without a listing, element 0 the run with
            // it.
            std::string Reports[2];
            std::vector<std::string> Renames[2], After[2];
            for (const bool Blind : {true, false}) {
                // The run before may have renamed files, so each begins with the same folder.
                Host->Files = Folder;
                for (int I = 0; I < Count; ++I) F->Resources->SetChecked(I, (Pattern >> I) & 1);
                Host->Renames.clear();
                // Set only now, because the list had to be filled with the listing visible.
                Host->Blind = Blind;
                Reports[Blind] = ApplyPackageStates("Resources", *F->Resources);
                Host->Blind = false;
                Renames[Blind] = Host->Renames;
                After[Blind] = Host->Files;
            }
            // Both ways must try the same renames in the same order, with the same errors.
            EXPECT_EQ(Renames[false], Renames[true]);
            EXPECT_EQ(Reports[false], Reports[true]);
            EXPECT_EQ(After[false], After[true]);
        }
    }
    // The stand-in's game home goes with it; nothing is left to switch when the window closes.
    for (vcl::TCheckListBox* List : {F->Resources, F->Maps, F->DSLOA}) List->Clear();
    // Comes after the lists are emptied, and before the window closes and uses the file system
    // again.
    platform::SetServices(Real);
}

// The whole run on a valid game home: the lists filled at start-up, marks changed by the user, the
// packages switched when the window closes. A file in Resources whose Linux name holds
// "..\..\..\users\me\" is listed under a name that opens nothing, so nothing outside the game moves.
class PackageFilesOfARun : public AppFixture {};

TEST_F(PackageFilesOfARun, AHostNameHoldingSeparatorsNeverSwitchesAFileOutsideTheGame) {
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultGameHome + "Resources\\Logic.dsres", "logic");
    // One active and one inactive name outside the game, so that a wrong switch in either
    // direction would show.
    Prefix.MakeFile("C:\\users\\me\\thesis.dsx", "thesis");
    Prefix.MakeFile("C:\\users\\me\\notes.dsx.off", "notes");
    const std::string Resources = Prefix.HostPath(DefaultGameHome + "Resources");
    for (const char C : CharactersWindowsForbidsInNames()) {
        // With a backslash for C this would spell a path out of Resources to the two files above.
        // On the host it is just the beginning of one long file name.
        const std::string Up = std::string("..") + C + ".." + C + ".." + C + "users" + C + "me" + C;
        // The contents differ from those of the outside files, so a mix-up would be seen below.
        std::ofstream(Resources + "/" + Up + "thesis.dsx") << "odd thesis";
        std::ofstream(Resources + "/" + Up + "notes.dsx.off") << "odd notes";
        // Logic.dsres is switched off as well: that part of the run did happen.
        std::vector<std::string> After = HostEntries(Resources);
        // Taken before the run, with the one expected change written in. The odd files are to stay
        // exactly as they are.
        std::replace(After.begin(), After.end(), std::string("Logic.dsres"), std::string("Logic.dsres.off"));

        // Every character gets a run of its own, with lists filled from the folder as it is now.
        TForm1& F = Start();
        ASSERT_TRUE(GameHomeValid) << Shown(C);
        const std::vector<std::string> Listed = ListNames(F.Resources->Items());
        // Whatever the character is, the list shows "?" in its place, and such a name does not
        // lead back to the file.
        EXPECT_EQ(Listed, (std::vector<std::string>{"..?..?..?users?me?notes.dsx",
                                                    "..?..?..?users?me?thesis.dsx", "Logic.dsres"}))
            << Shown(C);
        // Ask for the opposite of what each file is now.
        for (int I = 0; I < F.Resources->Items().Count(); ++I)
            if (F.Resources->Checked(I) != (Listed[I] == "..?..?..?users?me?notes.dsx"))
                F.Resources->UserClickCheckBox(I);
        // Closing the window is what applies the marks, so it has to come before the checks. F
        // must not be used after this.
        App.reset();

        EXPECT_EQ(HostEntries(Resources), After) << Shown(C);
        // The outside files keep their names and contents, and below, their switched names must
        // not have appeared.
        EXPECT_EQ(platform::FileSystem().ReadFile("C:\\users\\me\\thesis.dsx"), "thesis") << Shown(C);
        EXPECT_EQ(platform::FileSystem().ReadFile("C:\\users\\me\\notes.dsx.off"), "notes") << Shown(C);
        EXPECT_FALSE(platform::FileSystem().FileExists("C:\\users\\me\\thesis.dsx.off")) << Shown(C);
        EXPECT_FALSE(platform::FileSystem().FileExists("C:\\users\\me\\notes.dsx")) << Shown(C);
        // The odd files are removed and Logic.dsres is switched back, so the next character starts
        // from the same folder.
        std::remove((Resources + "/" + Up + "thesis.dsx").c_str());
        std::remove((Resources + "/" + Up + "notes.dsx.off").c_str());
        fs::rename(Resources + "/Logic.dsres.off", Resources + "/Logic.dsres");
    }
}

}  // namespace
