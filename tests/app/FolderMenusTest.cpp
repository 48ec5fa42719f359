// The Folders and Help menus hand their targets to the shell, which a recording shell stands in for.
#include <optional>

#include "StartFixture.h"

#include "app/FolderMenus.h"
#include "app/QuorvelUnit1.h"

namespace {

// Clicks menu items on a started window and compares the calls that reach the recorded shell with
// the targets expected. SetUp puts the recorder in place after the window has started, so start-up
// calls are not in the list, and TearDown takes it away before the base fixture goes. The call
// list is shared state: a test that clicks more than once clears it in between or expects all
// calls in order.
class FolderMenus : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        F = &StartWith({Standard("Alpha")}, "Alpha");
        Recorder.emplace();
    }
    void TearDown() override {
        Recorder.reset();
        StartFixture::TearDown();
    }
    std::vector<RecordingShell::Call>& Calls() { return Recorder->Shell->Calls; }
    // The call expected for a target; apart from the target, its parts are the same for folders,
    // files and web addresses.
    static RecordingShell::Call Open(const std::string& Target) { return {"open", Target, "", "", 1}; }

    TForm1* F = nullptr;
    std::optional<ShellRecorder> Recorder;
};

TEST_F(FolderMenus, FolderItemsOpenTheirFolders) {
    const std::pair<vcl::TMenuItem*, std::string> Items[] = {
        {F->OpenDSHomepath1, DefaultGameHome},      {F->OpenResources1, DefaultGameHome + "Resources\\"},
        {F->OpenMaps1, DefaultGameHome + "Maps\\"}, {F->OpenDSLOA1, DefaultGameHome + "DSLOA\\"},
        {F->OpenQuorvelhomepath1, "C:\\Quorvel\\"},
    };
    for (const auto& [Item, Target] : Items) {
        Calls().clear();
        Item->UserClick();
        EXPECT_EQ(Calls(), (std::vector<RecordingShell::Call>{Open(Target)})) << Item->Name;
    }
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

// No separator is added or tidied: a home that ends in two backslashes keeps both in front of
// Resources.
TEST_F(FolderMenus, FoldersAreJoinedToTheTextAsItStands) {
    // A home whose folder was deleted after the check still goes to the shell, unchecked.
    F->DSPath->SetText("C:\\Program Files\\Dungeon Siege\\\\");
    F->OpenResources1Click(nullptr);
    F->OpenDSHomepath1Click(nullptr);
    EXPECT_EQ(Calls(),
              (std::vector<RecordingShell::Call>{Open("C:\\Program Files\\Dungeon Siege\\\\Resources\\"),
                                                 Open("C:\\Program Files\\Dungeon Siege\\\\")}));
}

TEST_F(FolderMenus, MissingExpansionFolderOpensNothing) {
    // Makes sure that there is a folder to remove, whatever the start left behind.
    Prefix.MakeFile(Home + "DSLOA\\keep");
    std::filesystem::remove_all(Prefix.HostPath(Home + "DSLOA"));
    F->OpenDSLOA1Click(nullptr);
    // Unlike the Resources item, this one looks for its folder first.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(FolderMenus, UserGuideOpensTheLocalFileWhileItExists) {
    Prefix.MakeFile("C:\\Quorvel\\UserGuide.pdf", "%PDF");
    F->UserGuide1->UserClick();
    EXPECT_EQ(Calls(), (std::vector<RecordingShell::Call>{Open("C:\\Quorvel\\UserGuide.pdf")}));

    // Removed while the tool runs: the web address stands in, and a build without one opens nothing.
    std::filesystem::remove(Prefix.HostPath("C:\\Quorvel\\UserGuide.pdf"));
    Calls().clear();
    F->UserGuide1->UserClick();
    // The address depends on the build, so the test asks for it and accepts either outcome.
    const std::string Address = UserGuideWebAddress();
    if (Address.empty())
        EXPECT_TRUE(Calls().empty());
    else
        EXPECT_EQ(Calls(), (std::vector<RecordingShell::Call>{Open(Address)}));
}

TEST_F(FolderMenus, HomepageOpensTheBuildsAddress) {
    F->Homepage1->UserClick();
    const std::string Address = HomepageWebAddress();
    if (Address.empty())
        EXPECT_TRUE(Calls().empty());
    else
        EXPECT_EQ(Calls(), (std::vector<RecordingShell::Call>{Open(Address)}));
    // Even without an address the click stays silent.
    EXPECT_TRUE(Host.MessageBoxes.empty());
}

}  // namespace
