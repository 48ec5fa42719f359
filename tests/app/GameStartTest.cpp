// Starting the game: the warning about unchecked standard packages, the confirmation, the launch
// with its program, parameters and working folder, the unattended start and a start that fails.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "StartFixture.h"

#include "app/GameStart.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

namespace fs = std::filesystem;
using vcl::IDNO;
using vcl::IDOK;
using vcl::IDYES;
using vcl::MB_DEFBUTTON2;
using vcl::MB_OK;
using vcl::MB_YESNO;

// Drives the start button, the confirmation and the start-up timers, and looks at what reaches the
// recorded shell, which messages appear and what is left on disk. A start first goes through its
// questions, then stores the form's settings and renames the package files, asks again if a rename
// failed, and at last calls the shell. A No to an early question leaves the disk as it was, while
// a No after the renaming finds it already changed. With a /start= argument a timer takes the
// place of the click, and that path asks no questions. The application and the recorder live in
// the fixture, so loops over cases drop both and build them again.
const std::string GameFolder = "C:\\Program Files\\Dungeon Siege";
// Ends with a backslash because program names are appended to it. GameFolder has none, since it is
// compared as a whole with the working folder and the home value.
const std::string ToolKitFolder = "C:\\Program Files\\Dungeon Siege Tool Kit\\";

class GameStart : public StartFixture {
protected:
    // Starts the form on Alpha with a second entry beside it, and puts the recorder in place only
    // once the form is up. Anything a test wants to be found at start-up, such as a deleted file,
    // must be arranged before this call.
    TForm1& StartAlpha(bool AskAreYouSure = false) {
        TestEntry Alpha = Standard("Alpha");
        Alpha.Flags = "0001000000000000000000";  // NoIntro
        TForm1& F = StartWith({Alpha, Standard("beta")}, "Alpha", AskAreYouSure);
        Recorder.emplace();
        return F;
    }
    std::vector<RecordingShell::Call>& Calls() { return Recorder->Shell->Calls; }
    bool Terminated() const { return App->Terminated(); }

    // Empty until StartAlpha or a test calls emplace. Calls() dereferences it unchecked, so it
    // must not be used before that or after a reset.
    std::optional<ShellRecorder> Recorder;
};

// The four rows of the launch table, with the NoIntro option as the game's parameter string.
struct LaunchCase {
    // ToolKit chooses the folder of the program and adds the home prefix; Expansion chooses the
    // LOA program within either folder.
    bool ToolKit, Expansion;
    std::string Program, Parameters;
};

TEST_F(GameStart, LaunchTableChoosesProgramParametersAndWorkingFolder) {
    const LaunchCase Cases[] = {
        {false, false, DefaultGameHome + "DungeonSiege.exe", "nointro=true"},
        {false, true, DefaultGameHome + "DSLOA.exe", "nointro=true"},
        {true, false, ToolKitFolder + "DSMod.exe", "home=\"" + GameFolder + "\" nointro=true"},
        {true, true, ToolKitFolder + "DSLOAMod.exe", "home=\"" + GameFolder + "\" nointro=true"},
    };
    for (const LaunchCase& C : Cases) {
        SCOPED_TRACE(C.Program);
        TForm1& F = StartAlpha();
        F.LaunchLOA->SetChecked(C.Expansion);
        F.UseToolkit->SetChecked(C.ToolKit);
        F.StartDS->UserClick();
        // Comparing the whole list also proves that there was exactly one call. The working folder
        // is the game's in all four cases, even though the tool kit's programs lie in another
        // folder.
        EXPECT_EQ(Calls(),
                  (std::vector<RecordingShell::Call>{{"open", C.Program, C.Parameters, GameFolder, 1}}));
        EXPECT_TRUE(Terminated());
        EXPECT_TRUE(Host.MessageBoxes.empty());
        // The next case needs a new application and an empty call list.
        Recorder.reset();
        App.reset();
        EXPECT_EQ(vcl::ExitCode, 0);
    }
}

TEST_F(GameStart, ToolKitPrefixEndsWithASpaceAndDropsEveryTrailingBackslash) {
    TForm1& F = StartAlpha();
    // Without NoIntro the game's own string is empty, so the prefix stands alone and its closing
    // space becomes visible.
    F.NoIntro->SetChecked(false);
    F.UseToolkit->SetChecked(true);
    F.StartDS->UserClick();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Parameters, "home=\"" + GameFolder + "\" ");

    // Unescaped, this path ends in three backslashes. If one stayed, it would stand right before
    // the closing quote, and the usual Windows argument parsing reads a backslash and a quote as a
    // literal quote. The backslashes inside the path are kept.
    F.DSPath->SetText("D:\\Games\\DS\\\\\\");
    EXPECT_EQ(ToolKitHomeArg(), "home=\"D:\\Games\\DS\" ");
}

TEST_F(GameStart, PicturesStartLikeTheButton) {
    TForm1& F = StartAlpha();
    F.Image1->UserDblClick();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].File, DefaultGameHome + "DungeonSiege.exe");

    F.UseToolkit->SetChecked(true);
    // The second picture has to be on view with the tool kit chosen. The same form starts twice
    // here and the recorder keeps adding, so the second start is found at index 1.
    ASSERT_TRUE(F.Image2->Visible());
    F.Image2->UserDblClick();
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[1].File, ToolKitFolder + "DSMod.exe");
}

TEST_F(GameStart, LaunchWritesTheFileAndSwitchesThePackagesFirst) {
    TForm1& F = StartAlpha();
    // A mark states only what is wanted; the file is renamed when the game is started. A checked
    // package loses its .off ending and an unchecked one gains it.
    Mark(*F.Resources, "Extra.dsres", true);
    Mark(*F.Maps, "Yesterhaven.dsmap", true);
    Mark(*F.DSLOA, "ExpVoices.dsres", false);
    F.Windowed->SetChecked(true);
    // ExpVoices.dsres brings no warning: the expansion is not chosen.

    F.StartDS->UserClick();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Parameters, "nointro=true fullscreen=false");
    EXPECT_TRUE(OnDisk("Resources", "Extra.dsres"));
    EXPECT_FALSE(OnDisk("Resources", "Extra.dsres.off"));
    EXPECT_TRUE(OnDisk("Maps", "Yesterhaven.dsmap"));
    // The expansion is not chosen, yet its package is switched. What counts is that the list is
    // enabled, as the disabled list in the next test shows.
    EXPECT_TRUE(OnDisk("DSLOA", "ExpVoices.dsres.off"));
    // The file holds the form's settings, stored into the selected configuration first.
    const std::string File = ConfigFileOnDisk();
    // The fourth flag is NoIntro from the entry and the seventh is Windowed, checked on the form
    // above. Finding both proves that the form was stored before the file was written.
    EXPECT_NE(File.find("flags = 0001001"), std::string::npos) << File;
    EXPECT_NE(File.find("Extra.dsres;"), std::string::npos) << File;
}

TEST_F(GameStart, DisabledExpansionListLeavesItsFilesAlone) {
    TForm1& F = StartAlpha();
    platform::FileSystem().DeleteFile(Home + "DSLOA.exe");
    // The file was deleted while the form was already open, so the check has to run again before
    // the list becomes disabled.
    CheckInstallPaths(false);
    ASSERT_FALSE(F.DSLOA->Enabled());
    // With the list enabled, this mark would rename the file to Expansion.dsres.off.
    Mark(*F.DSLOA, "Expansion.dsres", false);
    F.StartDS->UserClick();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(OnDisk("DSLOA", "Expansion.dsres"));
    EXPECT_FALSE(OnDisk("DSLOA", "Expansion.dsres.off"));
}

TEST_F(GameStart, WarningListsTheUncheckedStandardPackages) {
    TForm1& F = StartAlpha();
    // Read after start-up and before the click, so that any later difference can come only from
    // the start.
    const std::string FileBefore = ConfigFileOnDisk();
    Mark(*F.Resources, "Logic.dsres", false);
    Mark(*F.Maps, "World.dsmap", false);
    // The answer must be given before the click, because the click runs the whole start, dialog
    // included, before it returns.
    Host.AnswerMessageBox(IDNO);
    F.StartDS->UserClick();

    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text,
              "The following default game files are not selected:\r\n"
              "\r\n"
              "Resources\r\n"
              "   Logic.dsres\r\n"
              "\r\n"
              "Maps\r\n"
              "   World.dsmap\r\n"
              "\r\n"
              "This may cause errors when starting Dungeon Siege.\r\n"
              "\r\n"
              "Do you want to continue anyway?");
    EXPECT_EQ(Host.MessageBoxes[0].Caption, "WARNING !");
    // The second button of a Yes/No box is No, so pressing Enter at once does not start the game.
    EXPECT_EQ(Host.MessageBoxes[0].Flags, MB_YESNO | MB_DEFBUTTON2);
    // No: nothing is written, switched or started.
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Terminated());
    EXPECT_EQ(ConfigFileOnDisk(), FileBefore);
    EXPECT_TRUE(OnDisk("Resources", "Logic.dsres"));

    // The marks are still as they were, so the same warning comes again. With Yes the start goes
    // on and the unchecked package is renamed.
    Host.AnswerMessageBox(IDYES);
    F.StartDS->UserClick();
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(OnDisk("Resources", "Logic.dsres.off"));
}

TEST_F(GameStart, WarningGroupsAndOrder) {
    TForm1& F = StartAlpha();
    // Marked in the opposite order to the message, which shows that the lines do not follow the
    // order of marking.
    Mark(*F.Maps, "World.dsmap", false);
    Mark(*F.Maps, "MpWorld.dsmap", false);
    Mark(*F.DSLOA, "Expansion.dsres", false);
    Host.AnswerMessageBox(IDNO);
    F.StartDS->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    // The expansion's packages count only while it is chosen; MpWorld comes first.
    EXPECT_EQ(Host.MessageBoxes[0].Text,
              "The following default game files are not selected:\r\n\r\nMaps\r\n   MpWorld.dsmap\r\n"
              "   World.dsmap\r\n\r\nThis may cause errors when starting Dungeon Siege.\r\n\r\n"
              "Do you want to continue anyway?");

    // The mark on Expansion.dsres made above counts from now on, and the closing sentence names
    // the expansion in place of the game. Groups come in the order Resources, Maps, DSLOA; one
    // with nothing to report is left out together with its heading, as Resources was in the first
    // message.
    F.LaunchLOA->SetChecked(true);
    Mark(*F.Resources, "Voices.dsres", false);
    Host.AnswerMessageBox(IDNO);
    F.StartDS->UserClick();
    ASSERT_EQ(Host.MessageBoxes.size(), 2u);
    EXPECT_EQ(
        Host.MessageBoxes[1].Text,
        "The following default game files are not selected:\r\n\r\nResources\r\n   Voices.dsres\r\n\r\n"
        "Maps\r\n   MpWorld.dsmap\r\n   World.dsmap\r\n\r\nDSLOA\r\n   Expansion.dsres\r\n\r\n"
        "This may cause errors when starting Legends of Aranna.\r\n\r\nDo you want to continue anyway?");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GameStart, MissingStandardPackagesAreNotReported) {
    platform::FileSystem().DeleteFile(Home + "Resources\\Logic.dsres");
    TForm1& F = StartAlpha();
    // Confirms that the deleted package has no item in the list. The user could not check it, so
    // it must not raise the warning.
    ASSERT_EQ(F.Resources->Items().Count(), 5);
    F.StartDS->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(GameStart, UnselectedDefaultFileLineNamesThePackageAsAsked) {
    TForm1& F = StartAlpha();
    Mark(*F.Resources, "Logic.dsres", false);
    // The list is searched without regard to case, but the line repeats the name as the caller
    // wrote it.
    EXPECT_EQ(UnselectedDefaultFileLine(*F.Resources, "LOGIC.dsres"), "   LOGIC.dsres\r\n");
    // The empty text has two causes here: Sound.dsres is in the list and checked, while
    // Missing.dsres has no item.
    EXPECT_EQ(UnselectedDefaultFileLine(*F.Resources, "Sound.dsres"), "");
    EXPECT_EQ(UnselectedDefaultFileLine(*F.Resources, "Missing.dsres"), "");
}

// The confirmation step, from the start button.
struct ConfirmCase {
    const char* What;
    bool Expansion, ExpansionAvailable, Ask;
    std::optional<int> Answer;  // the question's answer, when one is shown
    std::string Text, Caption;
    unsigned Flags;
    bool Launched;
};

TEST_F(GameStart, ConfirmationStep) {
    const ConfirmCase Cases[] = {
        {"game, asked, Yes", false, true, true, IDYES, "Are You Sure?", "Start Dungeon Siege ?", MB_YESNO,
         true},
        {"game, asked, No", false, true, true, IDNO, "Are You Sure?", "Start Dungeon Siege ?", MB_YESNO,
         false},
        {"game, not asked", false, true, false, std::nullopt, "", "", 0, true},
        {"expansion, asked, Yes", true, true, true, IDYES, "Are You Sure?",
         "Start Dungeon Siege - Legends of Aranna ?", MB_YESNO, true},
        {"expansion, asked, No", true, true, true, IDNO, "Are You Sure?",
         "Start Dungeon Siege - Legends of Aranna ?", MB_YESNO, false},
        {"expansion, not asked", true, true, false, std::nullopt, "", "", 0, true},
        {"expansion missing", true, false, true, IDOK,
         "Legends of Aranna was not found, unable to start game.", "Unable to start Legends of Aranna !",
         MB_OK, false},
    };
    for (const ConfirmCase& C : Cases) {
        SCOPED_TRACE(C.What);
        // Restores the file in case an earlier round deleted it. Both steps come before
        // StartAlpha, because the form decides at start-up whether LaunchLOA is enabled.
        Prefix.MakeFile(Home + "DSLOA.exe");
        if (!C.ExpansionAvailable) platform::FileSystem().DeleteFile(Home + "DSLOA.exe");
        TForm1& F = StartAlpha(C.Ask);
        ASSERT_EQ(F.AskAreYouSure->Checked(), C.Ask);
        ASSERT_EQ(F.LaunchLOA->Enabled(), C.ExpansionAvailable);
        // Setting the box from code works while it is disabled, and the last case needs that: the
        // expansion is chosen but cannot be started. Its notice then replaces the question,
        // although Ask is true.
        F.LaunchLOA->SetChecked(C.Expansion);
        if (C.Answer) Host.AnswerMessageBox(*C.Answer);
        const std::string FileBefore = ConfigFileOnDisk();

        F.StartDS->UserClick();

        if (C.Answer) {
            ASSERT_EQ(Host.MessageBoxes.size(), 1u);
            EXPECT_EQ(Host.MessageBoxes[0].Text, C.Text);
            EXPECT_EQ(Host.MessageBoxes[0].Caption, C.Caption);
            EXPECT_EQ(Host.MessageBoxes[0].Flags, C.Flags);
        } else {
            EXPECT_TRUE(Host.MessageBoxes.empty());
        }
        EXPECT_EQ(Calls().size(), C.Launched ? 1u : 0u);
        EXPECT_EQ(Terminated(), C.Launched);
        // A launched game has stored the form's settings, so the file is compared only when the
        // start was refused.
        if (!C.Launched) {
            EXPECT_EQ(ConfigFileOnDisk(), FileBefore);
        }
        Recorder.reset();
        App.reset();
        // The host outlives the application, and the next round counts its messages from zero.
        Host.MessageBoxes.clear();
    }
}

TEST_F(GameStart, InvalidGameHomeEndsTheConfirmationSilently) {
    TForm1& F = StartAlpha(true);
    F.DSPath->UserSetText("C:\\Nowhere\\");
    ASSERT_FALSE(GameHomeValid);
    // Called directly, without the button. The question is switched on in this test, so the empty
    // message list proves that the function returns before asking.
    ConfirmAndLaunchGame();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(Terminated());
}

// The shell cannot start the program: the tool says so and ends all the same, with the file written
// and the packages switched as for any start, and an exit status that tells of the failure.
struct FailureCase {
    // ShellExecute reports success with a value above 32, so 32 is the highest code that must
    // still count as a failure. Codes 8 and 32 have no sentence of their own and are reported by
    // number.
    int Code;
    std::string Reason;
};

TEST_F(GameStart, FailedLaunchIsReportedAndTheToolEnds) {
    const FailureCase Cases[] = {
        {2, "The program file, or the program that runs it, was not found."},
        {3, "The path was not found."},
        {5, "Access was denied."},
        {31, "No program is associated with it, or the launcher is missing."},
        {8, "The shell reported error 8."},
        {32, "The shell reported error 32."},
    };
    for (const FailureCase& C : Cases) {
        SCOPED_TRACE(C.Code);
        TForm1& F = StartAlpha();
        // Has to follow StartAlpha, which creates the recorder.
        Recorder->Shell->Result = C.Code;
        // Gives the start a package to switch, so that the checks on disk can tell that the file
        // work was done although the shell refused.
        Mark(*F.Maps, "Yesterhaven.dsmap", true);
        Host.AnswerMessageBox(IDOK);
        F.StartDS->UserClick();
        ASSERT_EQ(Calls().size(), 1u);
        ASSERT_EQ(Host.MessageBoxes.size(), 1u);
        EXPECT_EQ(Host.MessageBoxes[0].Text,
                  "Unable to start " + DefaultGameHome + "DungeonSiege.exe:\r\n" + C.Reason);
        EXPECT_EQ(Host.MessageBoxes[0].Caption, "Unable to start Dungeon Siege !");
        EXPECT_EQ(Host.MessageBoxes[0].Flags, MB_OK);
        EXPECT_TRUE(Terminated());
        EXPECT_EQ(vcl::ExitCode, 1);
        EXPECT_TRUE(OnDisk("Maps", "Yesterhaven.dsmap"));
        EXPECT_NE(ConfigFileOnDisk().find("Yesterhaven.dsmap;"), std::string::npos);
        Recorder.reset();
        App.reset();
        Host.MessageBoxes.clear();
    }
}

// Package files that could not be switched: before anything is started the start names them with
// the reason and asks; No starts nothing and the tool stays open, Yes starts.
struct UnswitchedStartCase {
    const char* What;
    // Runs after the form has filled its lists and the marks are set, so the obstacle is met only
    // by the renaming and does not change what the lists show.
    std::function<void()> Arrange;
    std::string Reason;
};

TEST_F(GameStart, UnswitchedPackagesAreNamedAndTheStartAsks) {
    std::vector<UnswitchedStartCase> Cases = {
        // Wanted active, but its name is taken: a name collision fails for every user, root too.
        {"a folder holds the wanted name", [this] { Prefix.MakeDir(Home + "Resources\\Extra.dsres"); },
         "A file or folder of the new name exists already."},
    };
#ifndef _WIN32
    // Declared outside the lambda that fills it, so the folder stays read-only after Arrange
    // returns and until the loop releases it.
    std::unique_ptr<ReadOnlyFolder> Locked;
    Cases.push_back({"a read-only Resources folder",
                     [this, &Locked] {
                         Locked = std::make_unique<ReadOnlyFolder>(Prefix.HostPath(Home + "Resources"));
                         // Permissions do not stop every user; root can write all the same, and
                         // then there would be no failure to observe.
                         if (!Locked->Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
                     },
                     "Access was denied."});
#endif
    for (const UnswitchedStartCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TForm1& F = StartAlpha();
        Mark(*F.Resources, "Extra.dsres", true);
        Mark(*F.Maps, "Yesterhaven.dsmap", true);
        C.Arrange();
        // GTEST_SKIP returns only from the lambda it stands in. The test body has to leave by
        // itself, or it would go on to expect a message that cannot come.
        if (IsSkipped()) return;
        const std::string Text =
            "The following package files could not be switched:\r\n\r\nResources\r\n   Extra.dsres.off -> "
            "Extra.dsres: " +
            C.Reason +
            "\r\n\r\nDungeon Siege would start with other packages than the ones selected.\r\n\r\n"
            "Do you want to continue anyway?";

        Host.AnswerMessageBox(IDNO);
        F.StartDS->UserClick();
        ASSERT_EQ(Host.MessageBoxes.size(), 1u);
        EXPECT_EQ(Host.MessageBoxes[0].Text, Text);
        EXPECT_EQ(Host.MessageBoxes[0].Caption, "WARNING !");
        EXPECT_EQ(Host.MessageBoxes[0].Flags, MB_YESNO | MB_DEFBUTTON2);
        EXPECT_TRUE(Calls().empty());
        EXPECT_FALSE(Terminated());
        EXPECT_TRUE(OnDisk("Resources", "Extra.dsres.off"));
        // The rest followed the marks as for any start.
        EXPECT_TRUE(OnDisk("Maps", "Yesterhaven.dsmap"));

        // The obstacle is still there, so the same text is shown again. Yesterhaven.dsmap was
        // switched in the first attempt and is not mentioned.
        Host.AnswerMessageBox(IDYES);
        F.StartDS->UserClick();
        ASSERT_EQ(Host.MessageBoxes.size(), 2u);
        EXPECT_EQ(Host.MessageBoxes[1].Text, Text);
        // The single call belongs to the second click, as No made none.
        EXPECT_EQ(Calls().size(), 1u);
        EXPECT_TRUE(Terminated());
        EXPECT_EQ(vcl::ExitCode, 0);
        EXPECT_TRUE(Host.ErrorOutput.empty());
#ifndef _WIN32
        // Releases the folder before the clean-up below, which removes and creates entries in it.
        Locked.reset();
#endif
        Recorder.reset();
        App.reset();
        Host.MessageBoxes.clear();
        // Removes either the blocking folder or nothing at all, which remove_all accepts. Writing
        // the .off file again gives the next case the same starting point.
        fs::remove_all(Prefix.HostPath(Home + "Resources\\Extra.dsres"));
        Prefix.MakeFile(Home + "Resources\\Extra.dsres.off", "Extra.dsres");
    }
}

// A package listed twice keeps its two files whatever the marks; while one of its items is checked
// that is what the marks ask, and nothing is reported.
TEST_F(GameStart, APackageListedTwiceStartsWithoutAQuestion) {
    // Extra.dsres now stands beside Extra.dsres.off, and the list shows both under the one name.
    Prefix.MakeFile(Home + "Resources\\Extra.dsres", "Extra.dsres");
    TForm1& F = StartAlpha();
    // Each text from Marked carries one character in front of the name, which substr drops; only
    // the names matter here.
    ASSERT_EQ(Marked(*F.Resources)[0].substr(1), "Extra.dsres");
    ASSERT_EQ(Marked(*F.Resources)[1].substr(1), "Extra.dsres");
    // One item checked and the other not is the contradictory case. The checked one asks for
    // Extra.dsres, which is there, so there is nothing to report.
    F.Resources->SetChecked(0, true);
    F.Resources->SetChecked(1, false);
    F.StartDS->UserClick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(OnDisk("Resources", "Extra.dsres"));
    EXPECT_TRUE(OnDisk("Resources", "Extra.dsres.off"));
}

#ifndef _WIN32
// The real Linux host, with no launcher where WINE points.
TEST_F(GameStart, MissingLauncherOnTheHostIsReported) {
    const char* Old = std::getenv("WINE");
    // The text is copied at once, because a later setenv may change what getenv returned. The
    // optional keeps an unset variable apart from an empty one.
    const std::optional<std::string> Saved = Old ? std::optional<std::string>(Old) : std::nullopt;
    setenv("WINE", (Prefix.Path() + "/no-such-wine").c_str(), 1);
    // StartWith is used in place of StartAlpha, because the recorder would catch the call before
    // it reached the host.
    TForm1& F = StartWith({Standard("Alpha")}, "Alpha");
    Host.AnswerMessageBox(IDOK);
    F.StartDS->UserClick();
    // Restored before the assertions: a failing ASSERT leaves the test at once and would pass the
    // changed variable on to later tests in the same process.
    if (Saved)
        setenv("WINE", Saved->c_str(), 1);
    else
        unsetenv("WINE");
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text,
              "Unable to start " + DefaultGameHome +
                  "DungeonSiege.exe:\r\nThe program file, or the program that runs it, "
                  "was not found.");
    EXPECT_TRUE(Terminated());
    EXPECT_EQ(vcl::ExitCode, 1);
}
#endif

// Adds nothing to the fixture and only gives these tests a suite of their own. They need their own
// entries and arguments, so they call StartWith and create the recorder themselves.
class UnattendedStart : public GameStart {};

TEST_F(UnattendedStart, FoundConfigurationStartsWithoutQuestions) {
    // Must come before StartWith, which reads the arguments while starting. The capitals show that
    // the name is found without regard to case.
    SetArguments({"/start=BETA"});
    Prefix.MakeFile(Home + "DSLOA.exe");
    TestEntry Beta = Standard("beta");
    Beta.Resources = {"Logic.dsres"};  // the warning would name four packages
    Beta.Flags = "0000001000000000000000";
    // The file names Alpha as the current entry and asks for the confirmation; the argument has to
    // override both.
    TForm1& F = StartWith({Standard("Alpha"), Beta}, "Alpha", true);
    Recorder.emplace();
    EXPECT_EQ(CurrentConfigName, "beta");
    // Start-up only arms the timer. The launch happens in its tick, which the test triggers by
    // hand.
    ASSERT_TRUE(F.AutoStartTimer->Enabled());
    EXPECT_FALSE(F.AutoStartError->Enabled());
    EXPECT_EQ(F.WindowState(), vcl::TWindowState::wsMinimized);

    F.AutoStartTimer->Tick();
    // The timer must switch itself off, or the next tick would start the game again.
    EXPECT_FALSE(F.AutoStartTimer->Enabled());
    EXPECT_TRUE(Host.MessageBoxes.empty());
    EXPECT_EQ(Calls(), (std::vector<RecordingShell::Call>{{"open", DefaultGameHome + "DungeonSiege.exe",
                                                           "fullscreen=false", GameFolder, 1}}));
    EXPECT_TRUE(Terminated());
    // Sound.dsres is not among beta's packages, so it is renamed without the warning that a click
    // would have brought.
    EXPECT_TRUE(OnDisk("Resources", "Sound.dsres.off"));
}

TEST_F(UnattendedStart, UnavailableExpansionStartsTheGameSilently) {
    SetArguments({"/start=Alpha"});
    platform::FileSystem().DeleteFile(Home + "DSLOA.exe");
    TestEntry Alpha = Standard("Alpha");
    Alpha.Flags = "0000000000000000001000";  // LaunchLOA
    TForm1& F = StartWith({Alpha}, "Alpha");
    Recorder.emplace();
    // The choice comes from the entry's flags while the missing program disables the box. The
    // start button answers this combination with a notice and no launch; the unattended start
    // falls back to the game itself.
    ASSERT_TRUE(F.LaunchLOA->Checked());
    ASSERT_FALSE(F.LaunchLOA->Enabled());
    F.AutoStartTimer->Tick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].File, DefaultGameHome + "DungeonSiege.exe");
}

// The unattended start asks nothing: what could not be switched goes to the error output, and the
// game starts.
TEST_F(UnattendedStart, UnswitchedPackagesGoToTheErrorOutputAndTheGameStarts) {
    SetArguments({"/start=Alpha"});
    TestEntry Alpha = Standard("Alpha");
    Alpha.Resources.push_back("Extra.dsres");
    // A folder that already has the wanted name makes the renaming of Extra.dsres.off fail.
    Prefix.MakeDir(Home + "Resources\\Extra.dsres");
    TForm1& F = StartWith({Alpha}, "Alpha", true);
    Recorder.emplace();
    ASSERT_TRUE(F.AutoStartTimer->Enabled());
    F.AutoStartTimer->Tick();
    EXPECT_TRUE(Host.MessageBoxes.empty());
    // The same text as in the dialog, with the caption in brackets in front and without the
    // closing question, as nobody is asked.
    EXPECT_EQ(Host.ErrorOutput,
              "[WARNING !] The following package files could not be switched:\r\n\r\nResources\r\n"
              "   Extra.dsres.off -> Extra.dsres: A file or folder of the new name exists already.\r\n\r\n"
              "Dungeon Siege would start with other packages than the ones selected.\r\n");
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_TRUE(Terminated());
    // A package that could not be switched does not count as a failed start.
    EXPECT_EQ(vcl::ExitCode, 0);
}

TEST_F(UnattendedStart, MissingConfigurationIsReportedAndTheToolStaysOpen) {
    SetArguments({"/start=Nope"});
    TForm1& F = StartWith({Standard("Alpha")}, "Alpha");
    Recorder.emplace();
    EXPECT_FALSE(F.AutoStartTimer->Enabled());
    ASSERT_TRUE(F.AutoStartError->Enabled());
    // An unknown name leaves the file's own selection in place.
    EXPECT_EQ(CurrentConfigName, "Alpha");

    Host.AnswerMessageBox(IDOK);
    F.AutoStartError->Tick();
    EXPECT_FALSE(F.AutoStartError->Enabled());
    ASSERT_EQ(Host.MessageBoxes.size(), 1u);
    EXPECT_EQ(Host.MessageBoxes[0].Text, "Unable to auto-start, \"Nope\" was not found");
    EXPECT_EQ(Host.MessageBoxes[0].Caption, "Configuration not found!");
    EXPECT_EQ(Host.MessageBoxes[0].Flags, MB_OK);
    EXPECT_TRUE(Calls().empty());
    // With a person present the tool stays open after the notice; the cases for nobody at the
    // screen below expect it to end.
    EXPECT_FALSE(Terminated());
}

// Nobody at the screen: no dialog at all. Each message goes to the error output with its caption,
// an unattended start that cannot start ends the tool, and the exit status tells how it ended.
struct NobodyCase {
    const char* What;
    std::vector<std::string> Arguments;
    std::function<void()> Arrange;  // before start-up
    bool Ticks;                     // a timer is armed at start-up and ticks
    std::string Output;
    int ExitCode;
    bool Started;
};

class NobodyAtTheScreen : public GameStart {};

TEST_F(NobodyAtTheScreen, AnUnattendedStartEndsTheToolWhateverBecomesOfIt) {
    const std::string Missing = "The program file, or the program that runs it, was not found.";
    const NobodyCase Cases[] = {
        {"started", {"/start=Alpha"}, {}, true, "", 0, true},
        {"an unknown name",
         {"/start=Nope"},
         {},
         true,
         "[Configuration not found!] Unable to auto-start, \"Nope\" was not found\r\n",
         1,
         false},
        {"a program that would not start",
         {"/start=Alpha"},
         [this] { Recorder->Shell->Result = 2; },
         true,
         "[Unable to start Dungeon Siege !] Unable to start " + DefaultGameHome + "DungeonSiege.exe:\r\n" +
             Missing + "\r\n",
         1,
         true},
        {"a configuration file that cannot be written",
         {"/start=Alpha"},
         [this] {
             // Without write permission the settings cannot be stored, and that ends the start
             // before the shell is called.
             fs::permissions(Prefix.HostPath(ConfigFile),
                             fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         true,
         "[Quorvel] ",
         1,
         false},
        {"no game where the file says",
         {"/start=Alpha"},
         [this] { fs::remove(Prefix.HostPath(Home + "DungeonSiege.exe")); },
         false,
         "[Unable to start Dungeon Siege !] Dungeon Siege was not found, unable to start game.\r\n",
         1,
         false},
    };
    for (const NobodyCase& C : Cases) {
        SCOPED_TRACE(C.What);
        // A new host drops the messages and error output of the previous case, so Person has to be
        // cleared again each time.
        Host = ScriptedHost();
        Host.Person = false;
        SetArguments(C.Arguments);
        // The program and the configuration file are written anew before Arrange, so each case
        // spoils a complete set of files.
        Prefix.MakeFile(Home + "DungeonSiege.exe");
        Prefix.MakeFile(ConfigFile, ConfigText({Standard("Alpha")}, "Alpha", true));
        // Created before Arrange, which may set the shell's result through it, and before Start,
        // because in the last case the tool is finished without a tick.
        Recorder.emplace();
        if (C.Arrange) C.Arrange();
        TForm1& F = Start();
        if (C.Ticks) {
            // Two booleans that differ mean that exactly one timer is armed: AutoStartTimer for a
            // name that was found, AutoStartError for an unknown one. The next line ticks that
            // one.
            ASSERT_NE(F.AutoStartTimer->Enabled(), F.AutoStartError->Enabled());
            (F.AutoStartTimer->Enabled() ? F.AutoStartTimer : F.AutoStartError)->Tick();
        }
        EXPECT_TRUE(Host.MessageBoxes.empty());
        EXPECT_TRUE(Host.InputQueries.empty());
        // A write error's text is the file system's; the caption is the application's.
        if (C.Output.empty()) {
            EXPECT_EQ(Host.ErrorOutput, "");
        } else {
            // Compared only up to the length of the expected text: for "[Quorvel] " these are the
            // first ten characters.
            EXPECT_EQ(Host.ErrorOutput.substr(0, C.Output.size()), C.Output);
        }
        EXPECT_TRUE(Terminated());
        EXPECT_EQ(Calls().size(), C.Started ? 1u : 0u);
        App.reset();
        EXPECT_EQ(vcl::ExitCode, C.ExitCode);
        // Gives the write permission back, so that the next round can write the configuration file
        // again.
        fs::permissions(Prefix.HostPath(ConfigFile), fs::perms::owner_write, fs::perm_options::add);
        Recorder.reset();
    }
}

}  // namespace
