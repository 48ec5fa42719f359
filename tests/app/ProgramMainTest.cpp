// The program entry: the window is made, the loop runs, the window is gone afterwards.
#include "AppFixture.h"
#include "app/Quorvel.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"

namespace {

class ProgramEntry : public AppFixture {};

TEST_F(ProgramEntry, RunsTheLoopOnTheMainWindowAndDestroysIt) {
    TForm1* Shown = nullptr;
    struct Recorder : ScriptedHost {
        TForm1** Seen;
        void Run(vcl::TForm& MainForm) override {
            ScriptedHost::Run(MainForm);
            *Seen = Form1;
            // The window is whole and started while the loop runs.
            EXPECT_EQ(&MainForm, Form1);
            EXPECT_EQ(Form1->Memo1->Text(), "");
            EXPECT_FALSE(ConfigFileName.empty());
        }
    } Recording;
    Recording.Seen = &Shown;
    EXPECT_EQ(ProgramMain(Recording), 0);
    EXPECT_EQ(Recording.RunCount, 1);
    EXPECT_NE(Shown, nullptr);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(vcl::Application, nullptr);
    // The units initialised first: the tool's folder is the program's. No configuration file lies
    // beside it, so the one in use is the user's (on Windows: beside the program).
    const std::string Program = platform::System().ProgramPath();
    EXPECT_EQ(ExeFolder, Program.substr(0, Program.rfind('\\') + 1));
    EXPECT_EQ(ConfigFileName, DefaultConfigFile());
}

TEST_F(ProgramEntry, ShortcutModeNeverEntersTheLoop) {
    SetArguments({"<createshortcuts>"});
    EXPECT_EQ(ProgramMain(Host), 0);
    EXPECT_EQ(Host.RunCount, 0);
    EXPECT_EQ(Host.QuitCount, 1);
    EXPECT_TRUE(CreateShortcutsMode);
}

}  // namespace
