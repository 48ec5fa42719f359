// Starting the game, the expansion or a tool-kit program: warning, confirmation and launch, and the
// unattended start named on the command line.
#include "GameStart.h"

#include "GameCommandLine.h"
#include "MainView.h"
#include "PackageFiles.h"
#include "QuorvelUnit1.h"
#include "Search.h"
#include "TextRoutines.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

constexpr int SW_SHOWNORMAL = 1;

// A disabled box keeps its mark but chooses nothing.
bool ExpansionChosen() {
    return Form1->LaunchLOA->Enabled() && Form1->LaunchLOA->Checked();
}
bool ToolKitInUse() {
    return Form1->UseToolkit->Enabled() && Form1->UseToolkit->Checked();
}

int ShowMessage(const std::string& Text, const std::string& Caption, unsigned Flags) {
    return vcl::Application->MessageBox(Text, Caption, Flags);
}

// The shell's reasons, as far as a player can act on them.
std::string StartFailureReason(int Code) {
    switch (Code) {
        case 2:
            return "The program file, or the program that runs it, was not found.";
        case 3:
            return "The path was not found.";
        case 5:
            return "Access was denied.";
        case 31:
            return "No program is associated with it, or the launcher is missing.";
        default:
            return "The shell reported error " + std::to_string(Code) + ".";
    }
}

// A heading and its lines, after a blank line when the report holds a group already.
void AddReportGroup(std::string& Report, const std::string& Heading, const std::string& Lines) {
    if (Lines.empty()) return;
    if (!Report.empty()) Report += "\r\n";
    Report += Heading + "\r\n" + Lines;
}

}  // namespace

std::string UnselectedDefaultFileLine(const vcl::TCheckListBox& List, const std::string& Name) {
    std::int32_t Index = 0;
    if (FindCheckListItem(List, Name, Index) && !List.Checked(Index)) return "   " + Name + "\r\n";
    return "";
}

void StartGame() {
    if (DeferWhileSearching(StartGame)) return;
    TForm1& F = *Form1;
    std::string Report;

    std::string Lines;
    for (const char* Name : {"Logic.dsres", "Objects.dsres", "Sound.dsres", "Terrain.dsres", "Voices.dsres"})
        Lines += UnselectedDefaultFileLine(*F.Resources, Name);
    AddReportGroup(Report, "Resources", Lines);

    Lines = UnselectedDefaultFileLine(*F.Maps, "MpWorld.dsmap") +
            UnselectedDefaultFileLine(*F.Maps, "World.dsmap");
    AddReportGroup(Report, "Maps", Lines);

    if (ExpansionChosen()) {
        Lines.clear();
        for (const char* Name : {"Expansion.dsmap", "Expansion.dsres", "ExpVoices.dsres"})
            Lines += UnselectedDefaultFileLine(*F.DSLOA, Name);
        AddReportGroup(Report, "DSLOA", Lines);
    }

    if (Report.empty()) return ConfirmAndLaunchGame();
    const std::string Text = "The following default game files are not selected:\r\n\r\n" + Report +
                             "\r\nThis may cause errors when starting " + F.StartDS->Caption() +
                             ".\r\n\r\nDo you want to continue anyway?";
    if (ShowMessage(Text, "WARNING !", vcl::MB_YESNO | vcl::MB_DEFBUTTON2) == vcl::IDYES)
        ConfirmAndLaunchGame();
}

void ConfirmAndLaunchGame() {
    if (!GameHomeValid) return;
    TForm1& F = *Form1;
    if (F.LaunchLOA->Checked()) {
        if (!F.LaunchLOA->Enabled()) {
            ShowMessage("Legends of Aranna was not found, unable to start game.",
                        "Unable to start Legends of Aranna !", vcl::MB_OK);
            return;
        }
        if (F.AskAreYouSure->Checked() &&
            ShowMessage("Are You Sure?", "Start Dungeon Siege - Legends of Aranna ?",
                        vcl::MB_YESNO | vcl::MB_DEFBUTTON1) != vcl::IDYES)
            return;
        return LaunchGame();
    }
    if (F.AskAreYouSure->Checked() && ShowMessage("Are You Sure?", "Start Dungeon Siege ?",
                                                  vcl::MB_YESNO | vcl::MB_DEFBUTTON1) != vcl::IDYES)
        return;
    LaunchGame();
}

std::string ToolKitHomeArg() {
    return "home=\"" + StripChar(1, '\\', Form1->DSPath->Text()) + "\" ";
}

void LaunchGame(bool Unattended) {
    TForm1& F = *Form1;
    // Written first: whatever the program does with the packages, the settings are safe.
    SaveLoadedConfigFile();
    std::string Unswitched;
    AddReportGroup(Unswitched, "Resources", ApplyPackageStates("Resources", *F.Resources));
    AddReportGroup(Unswitched, "Maps", ApplyPackageStates("Maps", *F.Maps));
    if (F.DSLOA->Enabled()) AddReportGroup(Unswitched, "DSLOA", ApplyPackageStates("DSLOA", *F.DSLOA));
    // The game would load other packages than the ones checked; a player must know before it runs.
    if (!Unswitched.empty()) {
        const std::string Text = "The following package files could not be switched:\r\n\r\n" + Unswitched +
                                 "\r\n" + F.StartDS->Caption() +
                                 " would start with other packages than the ones selected.";
        if (Unattended)
            vcl::Application->WriteErrorOutput(Text, "WARNING !");
        else if (ShowMessage(Text + "\r\n\r\nDo you want to continue anyway?", "WARNING !",
                             vcl::MB_YESNO | vcl::MB_DEFBUTTON2) != vcl::IDYES)
            return;
    }

    const bool ToolKit = ToolKitInUse();
    const bool Expansion = ExpansionChosen();
    const std::string Folder = ToolKit ? F.ToolkitPath->Text() : F.DSPath->Text();
    const std::string Name = ToolKit ? (Expansion ? F.ToolkitDSLOAExe : F.ToolkitDSExe)->Text()
                                     : (Expansion ? F.DSLOAExe : F.DSExe)->Text();
    const std::string Program = Folder + Name;
    // The tool-kit programs run in the game's folder too: they find the game's data from there.
    const std::string WorkingFolder = StripChar(1, '\\', F.DSPath->Text());
    const std::string Parameters = (ToolKit ? ToolKitHomeArg() : std::string()) + BuildGameCommandLine();

    const int Result =
        platform::Shell().ShellExecute("open", Program, Parameters, WorkingFolder, SW_SHOWNORMAL);
    // Nothing started: said so, lest it pass for a start that went wrong inside the game. The tool
    // ends all the same, the file and the packages as the start left them.
    if (Result <= 32) {
        ShowMessage("Unable to start " + Program + ":\r\n" + StartFailureReason(Result),
                    "Unable to start " + F.StartDS->Caption() + " !", vcl::MB_OK);
        vcl::ExitCode = 1;
    }
    vcl::Application->Terminate();
}

void TForm1::StartDSClick(vcl::TObject*) {
    StartGame();
}

void TForm1::Image1DblClick(vcl::TObject*) {
    StartGame();
}

void TForm1::AutoStartTimerTimer(vcl::TObject*) {
    AutoStartTimer->SetEnabled(false);
    if (DeferWhileSearching([] { LaunchGame(true); })) return;
    LaunchGame(true);
}

void TForm1::AutoStartErrorTimer(vcl::TObject*) {
    AutoStartError->SetEnabled(false);
    ShowMessage("Unable to auto-start, \"" + AutoStartName + "\" was not found", "Configuration not found!",
                vcl::MB_OK);
}
