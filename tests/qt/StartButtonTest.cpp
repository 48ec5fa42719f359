// The start button on the Qt front end: the warning about unchecked standard packages, then the
// "Are You Sure?" question, then the launch of the game (a stand-in that records how it was started)
// and the program's end; a No to the warning starts nothing. Linux hosts only (WINE names the
// stand-in).
#include <gtest/gtest.h>

#ifndef _WIN32
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramSession.h"
#include "QtTestSupport.h"
#include "app/AppFixture.h"
#include "app/QuorvelUnit1.h"
#include "support/TempPrefix.h"

namespace {

namespace fs = std::filesystem;

// File names are appended to these folders as they stand ("DungeonSiege.exe", "default.qvlcfg"),
// so both have to end in a backslash.
const std::string GameHome = DefaultGameHome;
const std::string ToolFolder = "C:\\Quorvel\\";

// "Run" leaves Logic.dsres and World.dsmap unchecked and turns Sound.dsres on; "Ask "Are You
// Sure?"." is on ("flags = 1" of [config]).
const std::string ConfigText =
    "[config]\n{\n"
    "// written by hand\n"
    "selected = Run;\n"
    "dungeon_siege_path = " +
    GameHome +
    ";\n"
    "dungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\n"
    "tool_kit_path = C:\\Program Files\\Dungeon Siege Tool Kit\\;\n"
    "tool_kit_ds_exe = DSMod.exe;\ntool_kit_loa_exe = DSLOAMod.exe;\n"
    "flags = 1;\n"
    "}\n"
    "[entries]\n{\n"
    "[Other]\n{\nflags = 0000000000000000000000;\n"
    "[resources]\n{\nLogic.dsres;\nObjects.dsres;\n}\n[maps]\n{\nWorld.dsmap;\n}\n}\n"
    "[Run]\n{\nflags = 0001001100000000000000;\nmod_paths = My Mods;\n"
    "resolution_width = 1024;\nresolution_height = 768;\n"
    "[resources]\n{\nObjects.dsres;\nSound.dsres;\n}\n"
    "}\n"
    "}\n";

// Compared whole with the dialog's text, so blank lines and the three-space indents count.
// Objects.dsres has no line here because [Run] lists it.
const QString WarningText =
    "The following default game files are not selected:\n"
    "\n"
    "Resources\n"
    "   Logic.dsres\n"
    "\n"
    "Maps\n"
    "   World.dsmap\n"
    "\n"
    "This may cause errors when starting Dungeon Siege.\n"
    "\n"
    "Do you want to continue anyway?";

// A line end closes a line and opens no new one: "a\nb\n" gives two elements, not three.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Out;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) Out.push_back(Line);
    return Out;
}

// A directory iterator promises no order, so the names are sorted to be comparable with a fixed
// list.
std::vector<std::string> Names(const fs::path& Folder) {
    std::vector<std::string> Out;
    for (const auto& E : fs::directory_iterator(Folder)) Out.push_back(E.path().filename().string());
    std::sort(Out.begin(), Out.end());
    return Out;
}

// Sets up a small game home and a configuration file, and puts a shell script in the place of
// WINE. A test queues its answers in Session, runs the program through it, then compares what the
// session noted with what the script recorded on disk.
class StartButton : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProgramFiles(Prefix);
        MakeSmallGameHome(Prefix, GameHome);
        Prefix.MakeFile(ToolFolder + "default.qvlcfg", ConfigText);

        // The stand-in records its working folder and arguments, one per line, and publishes the
        // record whole under a name of its own.
        Records = fs::path(Prefix.Path()) / "records";
        // The folder has to exist before any launch: the script redirects into it, and
        // RecordsFound would throw on a missing one.
        fs::create_directories(Records);
        const fs::path StandIn = fs::path(Prefix.Path()) / "wine";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it gets its execute permission. The script writes to "part-" and then
        // renames within the same folder, so a "run-" file is seen with its full content or not at
        // all.
        std::ofstream(StandIn, std::ios::binary)
            << "#!/bin/sh\n"
               "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
            << Records.string() << "/part-$$'\nmv '" << Records.string() << "/part-$$' '" << Records.string()
            << "/run-$$'\n";
        fs::permissions(StandIn, fs::perms::owner_all);
        // The old value is copied before setenv, which may invalidate the pointer getenv gave.
        // HadWine tells a variable that was unset from one that was empty.
        if (const char* Old = std::getenv("WINE")) OldWine = Old, HadWine = true;
        setenv("WINE", StandIn.c_str(), 1);

        // Built last, when the files and the WINE variable it will run with are in place.
        Session = std::make_unique<qttest::ProgramSession>(Prefix, ToolFolder);
    }

    void TearDown() override {
        // The session ends first, while WINE still names the script and the prefix still exists.
        Session.reset();
        if (HadWine)
            setenv("WINE", OldWine.c_str(), 1);
        else
            unsetenv("WINE");
    }

    // Finished records alone: a "part-" file still being written is passed over.
    std::vector<fs::path> RecordsFound() const {
        std::vector<fs::path> Out;
        for (const auto& E : fs::directory_iterator(Records))
            if (E.path().filename().string().starts_with("run-")) Out.push_back(E.path());
        return Out;
    }

    // The stand-in runs detached and may still be writing when the program has ended.
    std::vector<fs::path> AwaitRecords() const {
        // A steady clock keeps the limit at 30 seconds even if the system time is changed
        // meanwhile.
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::vector<fs::path> Found;
        // Looks before it checks the time, so a record already there costs no wait. When time runs
        // out the result is empty, and the caller's check of the count reports it.
        while ((Found = RecordsFound()).empty() && std::chrono::steady_clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Found;
    }

    std::vector<std::string> Packages(const std::string& Folder) const {
        return Names(Prefix.HostPath(GameHome + Folder));
    }

    std::string ConfigFile() const {
        return qttest::ReadHostFile(Prefix.HostPath(ToolFolder + "default.qvlcfg"));
    }

    // The configuration the file selects is on the form: its marks are the lists' marks.
    static void ExpectRunShown(qtfront::FormView& View) {
        auto* Configs = qobject_cast<QListWidget*>(View.WidgetOf(*Form1->CfgListBox));
        // A failed ASSERT returns from this function alone; the calling test goes on with its next
        // line.
        ASSERT_NE(Configs, nullptr);
        ASSERT_NE(Configs->currentItem(), nullptr);
        EXPECT_EQ(Configs->currentItem()->text(), "Run");
        auto* Resources = qobject_cast<QListWidget*>(View.WidgetOf(*Form1->Resources));
        ASSERT_NE(Resources, nullptr);
        // Stops here on any other count, since the items 0 to 2 are dereferenced below.
        ASSERT_EQ(Resources->count(), 3);
        EXPECT_EQ(Resources->item(0)->text(), "Logic.dsres");
        EXPECT_EQ(Resources->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(Resources->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(Resources->item(2)->checkState(), Qt::Checked);
        EXPECT_TRUE(Form1->AskAreYouSure->Checked());
    }

    // Returns null when the form has no such widget. ASSERT needs a function returning void, so
    // the callers make that check themselves.
    static QPushButton* StartButtonOf(qtfront::FormView& View) {
        auto* Button = qobject_cast<QPushButton*>(View.WidgetOf(*Form1->StartDS));
        if (Button) {
            EXPECT_TRUE(Button->isVisible());
            EXPECT_TRUE(Button->isEnabled());
            // Qt marks a button's shortcut letter with '&' in its text; it is taken out of a copy
            // before comparing.
            EXPECT_EQ(Button->text().remove('&'), "Dungeon Siege");
        }
        return Button;
    }

    // Declared first and so destroyed last, after everything that lies in it or was built from it.
    TempPrefix Prefix;
    fs::path Records;
    std::string OldWine;
    bool HadWine = false;
    std::unique_ptr<qttest::ProgramSession> Session;
};

TEST_F(StartButton, WarningThenQuestionThenTheGameStartsAndTheToolEnds) {
    // One answer for each dialog, used in the order asked: the warning, then the question.
    Session->Answer({QMessageBox::Yes, QMessageBox::Yes});
    std::vector<std::string> ResourcesAtLaunch, MapsAtLaunch;
    std::string FileAtLaunch;
    // Takes the state of the disk at the moment of the launch. Looking only after the run could
    // not tell work done before the launch from work done at the program's end.
    Session->OnShellCall([&] {
        ResourcesAtLaunch = Packages("Resources");
        MapsAtLaunch = Packages("Maps");
        FileAtLaunch = ConfigFile();
    });

    const int Result = Session->Run([&](qtfront::FormView& View) {
        ExpectRunShown(View);
        QPushButton* Start = StartButtonOf(View);
        ASSERT_NE(Start, nullptr);
        // Both dialogs are answered and the launch is made inside this click, which is why the
        // program is expected to be ending on the next line.
        qttest::Click(Start, Start->rect().center());
        EXPECT_TRUE(vcl::Application->Terminated());
    });

    EXPECT_EQ(Result, 0);
    EXPECT_FALSE(Session->ClosedForScript()) << "the start left the tool open";
    EXPECT_EQ(Session->Host.MainView(), nullptr);

    // Warning first, question second, both before anything is started.
    const auto& Asked = Session->Asked();
    ASSERT_EQ(Asked.size(), 2u);
    EXPECT_EQ(Asked[0].Title, "WARNING !");
    EXPECT_EQ(Asked[0].Text, WarningText);
    EXPECT_EQ(Asked[0].Buttons, QMessageBox::Yes | QMessageBox::No);
    // The two dialogs differ in their default button: No for the warning, Yes for the question.
    EXPECT_EQ(Asked[0].Default, QMessageBox::No);
    EXPECT_EQ(Asked[0].ShellCallsBefore, 0u);
    EXPECT_EQ(Asked[1].Title, "Start Dungeon Siege ?");
    EXPECT_EQ(Asked[1].Text, "Are You Sure?");
    EXPECT_EQ(Asked[1].Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Asked[1].Default, QMessageBox::Yes);
    EXPECT_EQ(Asked[1].ShellCallsBefore, 0u);

    // One start of the game's program, in the game's folder, with the configuration's options.
    ASSERT_EQ(Session->ShellCalls().size(), 1u);
    const qttest::ShellCall& Call = Session->ShellCalls()[0];
    EXPECT_EQ(Call.Verb, "open");
    EXPECT_EQ(Call.File, GameHome + "DungeonSiege.exe");
    // Just the value with a space in it is quoted. Width and height come from the resolution lines
    // of [Run].
    EXPECT_EQ(Call.Parameters, "mod_paths=\"My Mods\" nointro=true fullscreen=false width=1024 height=768");
    EXPECT_EQ(Call.Directory, "C:\\Program Files\\Dungeon Siege");
    // ShellExecute's convention: a value above 32 means success, 32 or less is an error code.
    EXPECT_GT(Call.Result, 32);

    const std::vector<fs::path> Runs = AwaitRecords();
    ASSERT_EQ(Runs.size(), 1u);
    // Links are resolved because the script reports its folder with "pwd -P", which resolves them
    // too.
    const std::string GameFolder =
        fs::canonical(Prefix.HostPath("C:\\Program Files\\Dungeon Siege")).string();
    // The folder comes first, then the arguments. The quotes around My Mods are gone by now, and
    // the option has arrived as a single argument in spite of its space.
    EXPECT_EQ(Lines(qttest::ReadHostFile(Runs[0].string())),
              (std::vector<std::string>{GameFolder, GameHome + "DungeonSiege.exe", "mod_paths=My Mods",
                                        "nointro=true", "fullscreen=false", "width=1024", "height=768"}));

    // Before the start the file was written and the disk made to follow the marks; the tool's end
    // found nothing more to rename.
    const std::vector<std::string> WantResources{"Logic.dsres.off", "Objects.dsres", "Sound.dsres"};
    const std::vector<std::string> WantMaps{"World.dsmap.off"};
    EXPECT_EQ(ResourcesAtLaunch, WantResources);
    EXPECT_EQ(MapsAtLaunch, WantMaps);
    // The hand-written line tells the two files apart: its absence shows that the program had
    // written its own before the launch. "selected = Run;" alone would be found in either.
    EXPECT_EQ(FileAtLaunch.find("// written by hand"), std::string::npos) << FileAtLaunch;
    EXPECT_NE(FileAtLaunch.find("selected = Run;"), std::string::npos) << FileAtLaunch;
    EXPECT_EQ(Packages("Resources"), WantResources);
    EXPECT_EQ(Packages("Maps"), WantMaps);
    const std::string File = ConfigFile();
    EXPECT_NE(File.find("selected = Run;"), std::string::npos) << File;
    EXPECT_NE(File.find("[Run]"), std::string::npos) << File;
    // Saving keeps the configuration that was not selected.
    EXPECT_NE(File.find("[Other]"), std::string::npos) << File;
}

TEST_F(StartButton, NoToTheWarningStartsNothingAndTheToolStaysOpen) {
    Session->Answer({QMessageBox::No});
    // Taken before the run, to be compared with the folders after the click.
    const std::vector<std::string> ResourcesBefore = Packages("Resources");
    const std::vector<std::string> MapsBefore = Packages("Maps");

    const int Result = Session->Run([&](qtfront::FormView& View) {
        ExpectRunShown(View);
        QPushButton* Start = StartButtonOf(View);
        ASSERT_NE(Start, nullptr);
        qttest::Click(Start, Start->rect().center());

        // A failure here leaves the lambda at once, before the close at its end.
        ASSERT_EQ(Session->Asked().size(), 1u);
        EXPECT_EQ(Session->Asked()[0].Title, "WARNING !");
        EXPECT_EQ(Session->Asked()[0].Text, WarningText);
        EXPECT_TRUE(Session->ShellCalls().empty());
        EXPECT_FALSE(vcl::Application->Terminated());
        EXPECT_TRUE(View.isVisible());
        EXPECT_TRUE(Start->isEnabled());
        // Nothing written, nothing renamed.
        EXPECT_EQ(ConfigFile(), ConfigText);
        EXPECT_EQ(Packages("Resources"), ResourcesBefore);
        EXPECT_EQ(Packages("Maps"), MapsBefore);

        // The user leaves by closing the window.
        View.close();
    });

    EXPECT_EQ(Result, 0);
    EXPECT_FALSE(Session->ClosedForScript());
    // Still one dialog: closing the window asked nothing more.
    EXPECT_EQ(Session->Asked().size(), 1u);
    EXPECT_TRUE(Session->ShellCalls().empty());
    // Looks once instead of calling AwaitRecords, which would spend its full 30 seconds when no
    // record comes.
    EXPECT_TRUE(RecordsFound().empty());
}

}  // namespace

#endif  // _WIN32
