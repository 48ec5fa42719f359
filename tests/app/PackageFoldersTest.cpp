// Package folders below the game home and the handlers of the Packages page.
#include <filesystem>

#include "AppFixture.h"

#include "app/PackageFolders.h"
#include "app/QuorvelUnit1.h"

namespace {

namespace fs = std::filesystem;

// Puts the form on a made-up game home; each test then adds its own files and links below it
// before calling FillPackagesList.
class PackageFolders : public AppFixture {
protected:
    // The trailing backslash matters, since tests append relative paths such as "Mods\\A\\a.dsres"
    // directly.
    const std::string Home = "C:\\Games\\Dungeon Siege\\";

    void SetUp() override {
        AppFixture::SetUp();
        MakeGameHome(Home);
        F = &Start();
        F->DSPath->SetText(Home);
    }
    // Target goes into the link unchanged, so a relative one resolves from the folder holding the
    // link, not from the game home. That folder must exist already, which is why files and folders
    // are made first.
    void Link(const std::string& WindowsPath, const std::string& Target) const {
        fs::create_directory_symlink(Target, Prefix.HostPath(WindowsPath));
    }

    // Points at the form that Start returns by reference; the fixture doesn't delete it.
    TForm1* F = nullptr;
};

TEST_F(PackageFolders, OfferedAreFoldersThatDirectlyHoldPackages) {
    Prefix.MakeFile(Home + "Mods\\A\\a.dsres");
    Prefix.MakeDir(Home + "Mods\\B");
    // Maps is offered here, under Mods, while Maps\\Sub directly below the home is not: the name
    // excludes a folder only at the top level.
    Prefix.MakeFile(Home + "Mods\\Maps\\m.dsmap");
    Prefix.MakeFile(Home + "RESOURCES\\Extra\\r.dsres");
    Prefix.MakeFile(Home + "RESOURCES\\r.dsres");
    Prefix.MakeFile(Home + "dsloa\\Sub\\d.dsres");
    Prefix.MakeFile(Home + "Maps\\Sub\\w.dsmap");
    Prefix.MakeFile(Home + "OnlyOff\\x.dsres.off");
    Prefix.MakeFile(Home + "NoPackage\\readme.txt");
    // A directory with a package's name is no package, so FolderNamed stays out.
    Prefix.MakeDir(Home + "FolderNamed\\n.dsres");
    // Covers both a deep path and an upper-case extension. Deep, L1 and L2 hold no package
    // themselves and aren't offered.
    Prefix.MakeFile(Home + "Deep\\L1\\L2\\L3\\deep.DSMAP");
    Prefix.MakeFile(Home + "Top\\t.dsx");
    Prefix.MakeFile(Home + "Top\\Sub\\.hidden.dsres");
    Prefix.MakeFile(Home + "home.dsres");
    // A checked leftover: filling must replace the old items, not append to them.
    F->Packages->AddItem("Stale", true);

    FillPackagesList();

    // Comparing the whole list also proves what is missing, such as the home itself despite its
    // home.dsres.
    EXPECT_EQ(ListNames(F->Packages->Items()),
              (std::vector<std::string>{"Deep\\L1\\L2\\L3", "Mods\\A", "Mods\\Maps", "Top", "Top\\Sub"}));
    for (int I = 0; I < F->Packages->Items().Count(); ++I) EXPECT_FALSE(F->Packages->Checked(I)) << I;
    EXPECT_TRUE(F->Packages->Sorted());
    EXPECT_EQ(F->ListBox1->Items().Count(), 0);
}

TEST_F(PackageFolders, LinksNeitherLoopNorOfferAFolderTwice) {
    Prefix.MakeFile(Home + "Mods\\A\\a.dsres");
    Link(Home + "Mods\\A\\Back", "../..");  // the game home itself
    Link(Home + "Mods\\A\\Self", ".");
    Prefix.MakeFile(Home + "Mods\\X\\x.dsres");
    Prefix.MakeDir(Home + "Mods\\Y");
    Link(Home + "Mods\\X\\ToY", "../Y");
    // With ToY this forms a cycle between X and Y. Mods\\Y\\ToX also reaches x.dsres, yet only
    // Mods\\X may be listed.
    Link(Home + "Mods\\Y\\ToX", "../X");
    Prefix.MakeFile("C:\\Elsewhere\\Pack\\p.dsres");
    // A package folder outside the home is offered under the link's name, whereas the dangling
    // link below is passed over.
    Link(Home + "Linked", Prefix.HostPath("C:\\Elsewhere\\Pack"));
    Link(Home + "Broken", Prefix.HostPath("C:\\Nowhere"));

    FillPackagesList();

    EXPECT_EQ(ListNames(F->Packages->Items()), (std::vector<std::string>{"Linked", "Mods\\A", "Mods\\X"}));
}

class PackagesPage : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
        MakeGameHome(DefaultGameHome);
        for (const char* Folder : {"Mods\\A", "Mods\\B", "Mods\\C"})
            Prefix.MakeFile(DefaultGameHome + Folder + "\\p.dsres");
        F = &Start();  // the full view: the Packages page takes input
        FillPackagesList();
        // Text that no folder yields, so a test can tell a rewritten edit from an untouched one.
        F->ResPaths->UserSetText("typed");
        F->MapPaths->UserSetText("typed too");
    }
    // Clears every mark first, so the order of Items has no effect and an empty list leaves
    // nothing checked.
    void CheckOnly(std::initializer_list<int> Items) {
        for (int I = 0; I < F->Packages->Items().Count(); ++I) F->Packages->SetChecked(I, false);
        for (int I : Items) F->Packages->SetChecked(I, true);
    }
    std::pair<std::string, std::string> Edits() const { return {F->ResPaths->Text(), F->MapPaths->Text()}; }

    TForm1* F = nullptr;
};

TEST_F(PackagesPage, IgnoreBoxesPutTheirMarkBeforeTheCheckedFolder) {
    struct Case {
        bool IgnoreResources, IgnoreMaps;
        const char *Res, *Map;
    };
    for (const Case& C :
         {Case{true, false, "!Mods\\B", "Mods\\B"}, Case{false, true, "Mods\\B", "!Mods\\B"},
          Case{true, true, "!Mods\\B", "!Mods\\B"}, Case{false, false, "Mods\\B", "Mods\\B"}}) {
        // The click below toggles item 1, so a mark left from the previous round would be removed
        // instead of set.
        CheckOnly({});
        F->IgnoreResources->SetChecked(C.IgnoreResources);
        F->IgnoreMaps->SetChecked(C.IgnoreMaps);
        F->Packages->UserFocus();
        F->Packages->UserClickCheckBox(1);
        F->ResPaths->UserFocus();  // the list loses the focus
        EXPECT_EQ(Edits(), std::make_pair(std::string(C.Res), std::string(C.Map)));
    }
}

TEST_F(PackagesPage, IgnoreBoxClickRewritesTheEditsAtOnce) {
    CheckOnly({0});
    F->IgnoreMaps->UserClick();
    EXPECT_EQ(Edits(), std::make_pair(std::string("Mods\\A"), std::string("!Mods\\A")));
    F->IgnoreResources->UserClick();
    EXPECT_EQ(Edits(), std::make_pair(std::string("!Mods\\A"), std::string("!Mods\\A")));
    F->IgnoreMaps->UserClick();
    EXPECT_EQ(Edits(), std::make_pair(std::string("!Mods\\A"), std::string("Mods\\A")));
}

TEST_F(PackagesPage, NoCheckedFolderEmptiesBothEdits) {
    // Checking an Ignore box with no folder checked: both edits lose what was typed.
    F->IgnoreMaps->UserClick();
    EXPECT_EQ(Edits(), std::make_pair(std::string(), std::string()));

    // Unchecking the only checked folder with the space key.
    F->Packages->UserFocus();
    F->Packages->UserSelect(2);
    F->Packages->UserKeyPress(' ');
    ASSERT_TRUE(F->Packages->Checked(2));
    // The "!" comes from IgnoreMaps, still checked since the first click of this test.
    EXPECT_EQ(Edits(), std::make_pair(std::string("Mods\\C"), std::string("!Mods\\C")));
    F->ResPaths->UserSetText("typed again");
    F->Packages->UserKeyPress(' ');
    EXPECT_EQ(Edits(), std::make_pair(std::string(), std::string()));
}

TEST_F(PackagesPage, FirstCheckedFolderInListOrderCounts) {
    // Mods\\C is named first, but Mods\\B has the lower index and wins.
    CheckOnly({2, 1});
    F->Packages->UserFocus();
    F->Packages->UserKeyPress('x');
    EXPECT_EQ(Edits(), std::make_pair(std::string("Mods\\B"), std::string("Mods\\B")));
}

TEST_F(PackagesPage, ChoosingAnItemUnchecksAllOthers) {
    CheckOnly({0, 1, 2});
    // Item 1 keeps the mark it had; selecting doesn't set one, as the next step shows with item 2.
    F->Packages->UserSelect(1);
    EXPECT_FALSE(F->Packages->Checked(0));
    EXPECT_TRUE(F->Packages->Checked(1));
    EXPECT_FALSE(F->Packages->Checked(2));
    EXPECT_EQ(Edits(), std::make_pair(std::string("Mods\\B"), std::string("Mods\\B")));

    // Choosing an unchecked item leaves no folder checked at all.
    F->Packages->UserSelect(2);
    EXPECT_FALSE(F->Packages->Checked(1));
    EXPECT_FALSE(F->Packages->Checked(2));
    EXPECT_EQ(Edits(), std::make_pair(std::string(), std::string()));

    // Without a selection every item loses its mark.
    CheckOnly({0, 2});
    // Index -1 means no selection, so the handler has no item whose mark it could keep.
    F->Packages->SetItemIndex(-1);
    F->PackagesClick(F->Packages);
    EXPECT_FALSE(F->Packages->Checked(0));
    EXPECT_FALSE(F->Packages->Checked(2));
}

TEST_F(PackagesPage, EmptyListEmptiesTheEdits) {
    F->Packages->Clear();
    F->PackagesClick(F->Packages);
    EXPECT_EQ(Edits(), std::make_pair(std::string(), std::string()));
}

}  // namespace
