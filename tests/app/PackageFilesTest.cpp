// Package files of Resources, Maps and DSLOA on a real game home: which files the lists show, and
// how applying the marks renames them.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "support/ForbiddenNames.h"

#ifdef _WIN32
// After the tool's headers, whose names some of its macros would take.
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// The names in a host folder, sorted, as the host spells them.
std::vector<std::string> HostEntries(const std::string& Folder) {
    std::vector<std::string> Names;
    for (const auto& E : fs::directory_iterator(Folder)) Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

class PackageFiles : public AppFixture {
protected:
    const std::string Home = "C:\\Games\\Dungeon Siege\\";

    void SetUp() override {
        AppFixture::SetUp();
        MakeGameHome(Home);
        // The default homes do not exist, so the window starts in the Setup-only view and scans
        // nothing until the test points it at its game home.
        F = &Start();
        F->DSPath->SetText(Home);
    }

    std::string HostFile(const std::string& Folder, const std::string& Name) const {
        return Prefix.HostPath(Home + Folder + "\\" + Name);
    }
    void Put(const std::string& Folder, const std::string& Name, const std::string& Data = "") const {
        Prefix.MakeFile(Home + Folder + "\\" + Name, Data.empty() ? Name : Data);
    }
    // Exact names only: the host would otherwise find a file under another letter case.
    bool Has(const std::string& Folder, const std::string& Name) const {
        std::error_code Ec;
        for (const auto& E : fs::directory_iterator(Prefix.HostPath(Home + Folder), Ec))
            if (E.path().filename().string() == Name) return true;
        return false;
    }
    std::string Contents(const std::string& Folder, const std::string& Name) const {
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
    Prefix.MakeDir(Home + "Resources\\w.dsres");
    Prefix.MakeFile(Home + "Resources\\w.dsres\\inner.dsres");
    chmod(HostFile("Resources", "ro.dsres").c_str(), 0444);

    FillPackageFileList("Resources", *F->Resources);

    EXPECT_EQ(Marked(*F->Resources), (std::vector<std::string>{"+.hidden.dsres", "+any.dsfoo", "+Logic.dsres",
                                                               "-Objects.dsres", "+ro.dsres", "-Sound.DSRES",
                                                               "-v.DSres", "+World.DsMap", "-x.dsres"}));
    EXPECT_TRUE(F->Resources->Sorted());
    EXPECT_EQ(F->ListBox1->Items().Count(), 0);
    EXPECT_FALSE(F->ListBox1->Sorted());
}

TEST_F(PackageFiles, AccentedNamesSortBesideTheirBaseLetters) {
    for (const char* Name :
         {"Voices.dsres", "\xC9lan Mod.dsres", "Elan.dsres", "elan mod.dsres.off", "Logic.dsres",
          "_Patch.dsres", "Zebra.dsres", "\xC6ther.dsres", "Aftermath.dsres"})
        Put("Resources", Name);
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_EQ(Marked(*F->Resources),
              (std::vector<std::string>{"+_Patch.dsres", "+\xC6ther.dsres", "+Aftermath.dsres",
                                        "-elan mod.dsres", "+\xC9lan Mod.dsres", "+Elan.dsres",
                                        "+Logic.dsres", "+Voices.dsres", "+Zebra.dsres"}));
}

TEST_F(PackageFiles, RefillReplacesTheItemsAndAMissingFolderGivesNone) {
    Put("Maps", "World.dsmap");
    FillPackageFileList("Maps", *F->Maps);
    ASSERT_EQ(Marked(*F->Maps), std::vector<std::string>{"+World.dsmap"});
    fs::remove(HostFile("Maps", "World.dsmap"));
    Put("Maps", "MpWorld.dsmap.off");
    FillPackageFileList("Maps", *F->Maps);
    EXPECT_EQ(Marked(*F->Maps), std::vector<std::string>{"-MpWorld.dsmap"});

    fs::remove_all(Prefix.HostPath(Home + "DSLOA"));
    F->DSLOA->AddItem("Stale.dsres", true);
    FillPackageFileList("DSLOA", *F->DSLOA);
    EXPECT_EQ(F->DSLOA->Items().Count(), 0);
}

TEST_F(PackageFiles, MarksDecideTheNames) {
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
    chmod(HostFile("Resources", "readonly.dsres").c_str(), 0444);
    FillPackageFileList("Resources", *F->Resources);
    for (const Case& C : Cases) {
        std::string Name = C.File;
        if (ConvertCase(true, Name).ends_with(".off")) Name.resize(Name.size() - 4);
        Mark(*F->Resources, Name, C.Checked);
    }
    const std::vector<std::string> Before = Marked(*F->Resources);

    ApplyPackageStates("Resources", *F->Resources);

    for (const Case& C : Cases) {
        EXPECT_TRUE(Has("Resources", C.After)) << C.File;
        if (std::string(C.After) != C.File) {
            EXPECT_FALSE(Has("Resources", C.File)) << C.File;
        }
        EXPECT_EQ(Contents("Resources", C.After), C.File);
    }
    EXPECT_EQ(Marked(*F->Resources), Before);
    EXPECT_EQ(F->Memo1->Text(), "Resources\r\n");
}

TEST_F(PackageFiles, ActiveAndInactiveTwinsAreNeverRenamed) {
    Put("Resources", "Logic.dsres", "active");
    Put("Resources", "Logic.dsres.off", "inactive");
    FillPackageFileList("Resources", *F->Resources);
    ASSERT_EQ(F->Resources->Items().Count(), 2);
    EXPECT_EQ(F->Resources->Items()[0], "Logic.dsres");
    EXPECT_EQ(F->Resources->Items()[1], "Logic.dsres");
    EXPECT_NE(F->Resources->Checked(0), F->Resources->Checked(1));

    for (int Marks = 0; Marks < 4; ++Marks) {
        F->Resources->SetChecked(0, Marks & 1);
        F->Resources->SetChecked(1, Marks & 2);
        ApplyPackageStates("Resources", *F->Resources);
        EXPECT_EQ(Contents("Resources", "Logic.dsres"), "active") << Marks;
        EXPECT_EQ(Contents("Resources", "Logic.dsres.off"), "inactive") << Marks;
    }
}

TEST_F(PackageFiles, OfflineSuffixIsListedButNeverRenamed) {
    Put("Maps", "x.dsmap.offline");
    FillPackageFileList("Maps", *F->Maps);
    ASSERT_EQ(Marked(*F->Maps), std::vector<std::string>{"-x.dsmap"});
    for (bool Checked : {true, false}) {
        F->Maps->SetChecked(0, Checked);
        ApplyPackageStates("Maps", *F->Maps);
        EXPECT_TRUE(Has("Maps", "x.dsmap.offline"));
        EXPECT_FALSE(Has("Maps", "x.dsmap"));
        EXPECT_FALSE(Has("Maps", "x.dsmap.off"));
    }
}

TEST_F(PackageFiles, FailedRenameLeavesThatFileAndTheRestFollowTheirMarks) {
    Put("Resources", "A.dsres", "a active");
    Put("Resources", "A.dsres.off", "a inactive");
    Put("Resources", "B.dsres.off");
    Put("Resources", "C.dsres");
    Put("Resources", "D.dsres");
    FillPackageFileList("Resources", *F->Resources);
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
    EXPECT_TRUE(fs::is_directory(HostFile("Resources", "D.dsres.off")));
}

// What a start must know: the files left so that the game would see their package other than
// marked, each named once with the reason. A package listed twice keeps one active and one inactive
// file whatever the marks, which is what they ask while one of its items is checked.
struct UnswitchedCase {
    const char* What;
    std::vector<std::string> Files, Folders;  // in Resources
    std::vector<bool> Marks;                  // by list position
    std::string Report;
};

TEST_F(PackageFiles, FilesLeftOtherThanMarkedAreNamedWithTheReason) {
    const std::string Taken = ": A file or folder of the new name exists already.\r\n";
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
        fs::remove_all(Prefix.HostPath(Home + "Resources"));
        for (const std::string& Name : C.Files) Put("Resources", Name);
        for (const std::string& Name : C.Folders) Prefix.MakeDir(Home + "Resources\\" + Name);
        FillPackageFileList("Resources", *F->Resources);
        ASSERT_EQ(F->Resources->Items().Count(), static_cast<int>(C.Marks.size()));
        for (std::size_t I = 0; I < C.Marks.size(); ++I)
            F->Resources->SetChecked(static_cast<int>(I), C.Marks[I]);

        EXPECT_EQ(ApplyPackageStates("Resources", *F->Resources), C.Report);
        for (const std::string& Name : C.Folders) EXPECT_TRUE(fs::is_directory(HostFile("Resources", Name)));
    }
    EXPECT_TRUE(Has("Resources", "C.dsres.off"));
    EXPECT_TRUE(Has("Resources", "E.dsres"));
}

#ifndef _WIN32
TEST_F(PackageFiles, AReadOnlyFolderLeavesEveryFileAndSaysSo) {
    Put("Resources", "E.dsres.off");
    Put("Resources", "F.dsres");
    FillPackageFileList("Resources", *F->Resources);
    Mark(*F->Resources, "E.dsres", true);
    Mark(*F->Resources, "F.dsres", false);
    const ReadOnlyFolder Locked(Prefix.HostPath(Home + "Resources"));
    if (!Locked.Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
    EXPECT_EQ(
        ApplyPackageStates("Resources", *F->Resources),
        "   E.dsres.off -> E.dsres: Access was denied.\r\n   F.dsres -> F.dsres.off: Access was denied.\r\n");
    EXPECT_TRUE(Has("Resources", "E.dsres.off"));
    EXPECT_TRUE(Has("Resources", "F.dsres"));
}
#else
// Windows keeps a file that another program holds open without leave to delete it.
TEST_F(PackageFiles, AFileInUseLeavesItsNameAndSaysSo) {
    Put("Resources", "E.dsres");
    FillPackageFileList("Resources", *F->Resources);
    Mark(*F->Resources, "E.dsres", false);
    const HANDLE Open = CreateFileA(HostFile("Resources", "E.dsres").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(Open, INVALID_HANDLE_VALUE);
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
    fs::remove(HostFile("Maps", "b.dsmap"));
    fs::remove(HostFile("Maps", "c.dsmap.off"));
    // A folder now stands where an inactive file was: a folder is never renamed.
    Prefix.MakeDir(Home + "Maps\\c.dsmap.off");
    MarkAll(*F->Maps, false);
    Mark(*F->Maps, "c.dsmap", true);
    // A package that is gone is no file left unswitched.
    EXPECT_EQ(ApplyPackageStates("Maps", *F->Maps), "");
    EXPECT_TRUE(Has("Maps", "a.dsmap.off"));
    EXPECT_FALSE(Has("Maps", "b.dsmap.off"));
    EXPECT_FALSE(Has("Maps", "c.dsmap"));

    fs::remove_all(Prefix.HostPath(Home + "Maps"));
    EXPECT_NO_THROW(ApplyPackageStates("Maps", *F->Maps));
    EXPECT_EQ(F->Memo1->Text(), "Maps\r\nMaps\r\n");
    EXPECT_FALSE(fs::exists(Prefix.HostPath(Home + "Maps")));
}

TEST_F(PackageFiles, EmptyListLeavesTheTraceAlone) {
    F->Memo1->SetText("Reading\r\n");
    FillPackageFileList("DSLOA", *F->DSLOA);
    ASSERT_EQ(F->DSLOA->Items().Count(), 0);
    ApplyPackageStates("DSLOA", *F->DSLOA);
    EXPECT_EQ(F->Memo1->Text(), "Reading\r\n");

    Put("DSLOA", "Expansion.dsres");
    FillPackageFileList("DSLOA", *F->DSLOA);
    ApplyPackageStates("DSLOA", *F->DSLOA);
    EXPECT_EQ(F->Memo1->Text(), "Reading\r\nDSLOA\r\n");
}

TEST_F(PackageFiles, EditorExtrasAndCopperheadAreNotedOnlyInResourcesAndNeverForgotten) {
    Put("Maps", "SiegeEditorExtras.dsres");
    Put("Maps", "Copperhead - Retaliation.dsres");
    FillPackageFileList("Maps", *F->Maps);
    EXPECT_FALSE(HasSiegeEditorExtras);
    EXPECT_FALSE(HasCopperhead);

    Put("Resources", "SiegeEditorExtras.dsres.off");
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_TRUE(HasSiegeEditorExtras);
    EXPECT_FALSE(HasCopperhead);

    Put("Resources", "COPPERHEAD - RETALIATION.DSRES");
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_TRUE(HasCopperhead);

    const std::string Other = "C:\\Games\\Plain\\";
    MakeGameHome(Other);
    F->DSPath->SetText(Other);
    FillPackageFileList("Resources", *F->Resources);
    EXPECT_EQ(F->Resources->Items().Count(), 0);
    EXPECT_TRUE(HasSiegeEditorExtras);
    EXPECT_TRUE(HasCopperhead);
}

// The whole run on a valid game home: the lists filled at start-up, marks changed by the user, the
// packages switched when the window closes. A file in Resources whose Linux name holds
// "..\..\..\users\me\" is listed under a name that opens nothing, so nothing outside the game moves.
class PackageFilesOfARun : public AppFixture {};

TEST_F(PackageFilesOfARun, AHostNameHoldingSeparatorsNeverSwitchesAFileOutsideTheGame) {
    RegisterProgramFiles();
    MakeGameHome(DefaultGameHome);
    Prefix.MakeFile(DefaultGameHome + "Resources\\Logic.dsres", "logic");
    Prefix.MakeFile("C:\\users\\me\\thesis.dsx", "thesis");
    Prefix.MakeFile("C:\\users\\me\\notes.dsx.off", "notes");
    const std::string Resources = Prefix.HostPath(DefaultGameHome + "Resources");
    for (const char C : CharactersWindowsForbidsInNames()) {
        const std::string Up = std::string("..") + C + ".." + C + ".." + C + "users" + C + "me" + C;
        std::ofstream(Resources + "/" + Up + "thesis.dsx") << "odd thesis";
        std::ofstream(Resources + "/" + Up + "notes.dsx.off") << "odd notes";
        // Logic.dsres is switched off as well: that part of the run did happen.
        std::vector<std::string> After = HostEntries(Resources);
        std::replace(After.begin(), After.end(), std::string("Logic.dsres"), std::string("Logic.dsres.off"));

        TForm1& F = Start();
        ASSERT_TRUE(GameHomeValid) << Shown(C);
        const std::vector<std::string> Listed = ListNames(F.Resources->Items());
        EXPECT_EQ(Listed, (std::vector<std::string>{"..?..?..?users?me?notes.dsx",
                                                    "..?..?..?users?me?thesis.dsx", "Logic.dsres"}))
            << Shown(C);
        // Ask for the opposite of what each file is now.
        for (int I = 0; I < F.Resources->Items().Count(); ++I)
            if (F.Resources->Checked(I) != (Listed[I] == "..?..?..?users?me?notes.dsx"))
                F.Resources->UserClickCheckBox(I);
        App.reset();

        EXPECT_EQ(HostEntries(Resources), After) << Shown(C);
        EXPECT_EQ(platform::FileSystem().ReadFile("C:\\users\\me\\thesis.dsx"), "thesis") << Shown(C);
        EXPECT_EQ(platform::FileSystem().ReadFile("C:\\users\\me\\notes.dsx.off"), "notes") << Shown(C);
        EXPECT_FALSE(platform::FileSystem().FileExists("C:\\users\\me\\thesis.dsx.off")) << Shown(C);
        EXPECT_FALSE(platform::FileSystem().FileExists("C:\\users\\me\\notes.dsx")) << Shown(C);
        std::remove((Resources + "/" + Up + "thesis.dsx").c_str());
        std::remove((Resources + "/" + Up + "notes.dsx.off").c_str());
        fs::rename(Resources + "/Logic.dsres.off", Resources + "/Logic.dsres");
    }
}

}  // namespace
