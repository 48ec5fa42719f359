/*
 * Builds one make-believe installation and one main form per process, puts them back into a known
 * state, and reads the form and the store back as plain text for comparison. FuzzForm is the way
 * in: its first call runs StartWorld, which lays out the prefix, starts the application over
 * FuzzHost and registers EndWorld for exit, and later calls return the same Form1. The functions
 * after it work on that one form and on the tool's global state, so what one input changes is
 * there for the next until ResetFuzzForm runs.
 */
#include "support/FuzzApp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/TextRoutines.h"
#include "app/UnitState.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_MainUnit.h"

// abort ends the process without running atexit handlers, so EndWorld does not run after a broken
// property.
void FuzzFailure(const char* File, int Line, const char* Condition, const std::string& Detail) {
    std::fprintf(stderr, "\n%s:%d: property broken: %s\n%s\n", File, Line, Condition, Detail.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Printable(const std::string& Text) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string Out;
    for (char C : Text) {
        // As an unsigned value 0xE9 gives Hex[14] and Hex[9], so \xE9; where char is signed, the
        // shift would give a negative index.
        const auto B = static_cast<unsigned char>(C);
        if (C == '\n') {
            // A real line break follows the escape, so a text of several lines still reads as
            // lines.
            Out += "\\n\n";
        } else if (C == '\t') {
            Out += "\\t";
        } else if (C == '\\') {
            // Doubled so that a backslash in the text cannot be taken for the start of an escape.
            Out += "\\\\";
        } else if (B < 0x20 || B > 0x7E) {
            Out += "\\x";
            Out += Hex[B >> 4];
            Out += Hex[B & 15];
        } else {
            Out += C;
        }
    }
    return Out;
}

void FuzzHost::Reset() {
    MessageBoxAnswers.clear();
    InputQueryAnswers.clear();
    MessageBoxes.clear();
    AnswerMessageBox = nullptr;
    InputQueries = 0;
    Clipboard.clear();
}

// The call is recorded before it is answered, because AnswerMessageBox is handed the stored
// record. While that function is set the queue is left untouched. The mask keeps the button set
// and drops icon and default-button flags, so a Yes/No box with an icon still gets No.
int FuzzHost::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
    MessageBoxes.push_back({Text, Caption, Flags});
    if (AnswerMessageBox) return AnswerMessageBox(MessageBoxes.back());
    if (MessageBoxAnswers.empty()) return (Flags & 0xF) == vcl::MB_YESNO ? vcl::IDNO : vcl::IDCANCEL;
    const int Answer = MessageBoxAnswers.front();
    MessageBoxAnswers.pop_front();
    return Answer;
}

// Value changes only for an answer that is neither Cancel nor KeepPreset. An empty queue and a
// queued empty optional both return false, and the call is counted in either case.
bool FuzzHost::InputQuery(const std::string&, const std::string&, std::string& Value) {
    ++InputQueries;
    if (InputQueryAnswers.empty()) return false;
    const std::optional<std::string> Answer = InputQueryAnswers.front();
    InputQueryAnswers.pop_front();
    if (!Answer) return false;
    if (*Answer != KeepPreset) Value = *Answer;
    return true;
}

bool FuzzHost::ExecuteFileDialog(vcl::TFileDialog&) {
    return false;
}

namespace {

// Escapes a text for a quoted value or key name in a registry file: C:\Program Files becomes
// C:\\Program Files.
std::string RegString(const std::string& S) {
    std::string Out;
    for (char C : S) {
        if (C == '\\' || C == '"') Out += '\\';
        Out += C;
    }
    return Out;
}

struct World {
    std::unique_ptr<TempPrefix> Prefix;
    FuzzHost Host;
    std::unique_ptr<vcl::TApplication> App;
};
World* TheWorld = nullptr;

// The application goes before the prefix, so its teardown still finds the folders in place. The
// World object itself stays, and with it the Host the application was built on.
void EndWorld() {
    // Nothing of this run is written at shut-down.
    GameHomeValid = false;
    TheWorld->App.reset();
    TheWorld->Prefix.reset();
}

// The order counts: the registry text is written before Install, and the folders and files stand
// before CreateForm, since start-up looks for the game home on disk. ProgramFilesDir names the
// folder that holds both FuzzGameHome and FuzzToolKitHome.
void StartWorld() {
    TheWorld = new World;
    World& W = *TheWorld;
    W.Prefix = std::make_unique<TempPrefix>();
    TempPrefix& P = *W.Prefix;
    P.WriteSystemReg("\n[" + RegString("Software\\Microsoft\\Windows\\CurrentVersion") +
                     "] 1700000000\n\"ProgramFilesDir\"=\"" + RegString("C:\\Program Files") + "\"\n");
    P.Install();
    ExeFolder = "C:\\Quorvel\\";
    P.MakeDir(ExeFolder);
    for (const char* Folder : {"Resources", "Maps", "DSLOA"}) P.MakeDir(FuzzGameHome + Folder);
    P.MakeFile(FuzzGameHome + "DungeonSiege.exe");
    P.MakeFile(FuzzGameHome + "DSLOA.exe");
    P.MakeFile(FuzzToolKitHome + "DSMod.exe");
    P.MakeFile(FuzzToolKitHome + "DSLOAMod.exe");
    for (const std::string& Name : FuzzResourceNames()) P.MakeFile(FuzzGameHome + "Resources\\" + Name);
    // On disk but not in FuzzResourceNames, so the Resources folder holds one file more than that
    // list.
    P.MakeFile(FuzzGameHome + "Resources\\Extra.dsres.off");
    for (const std::string& Name : FuzzMapNames()) P.MakeFile(FuzzGameHome + "Maps\\" + Name);
    for (const std::string& Name : FuzzDSLOANames()) P.MakeFile(FuzzGameHome + "DSLOA\\" + Name);
    for (const std::string& Folder : FuzzPackageFolders()) P.MakeFile(FuzzGameHome + Folder + "\\x.dsres");

    W.App = std::make_unique<vcl::TApplication>(W.Host);
    W.App->Initialize();
    // Start-up finds the game home, writes the built-in configuration file and fills the lists.
    W.App->CreateForm(Form1);
    FUZZ_CHECK(GameHomeValid, "the game home of the fuzz prefix is not valid");
    // Registered last, so EndWorld finds both the application and the prefix made.
    std::atexit(EndWorld);
}

}  // namespace

const std::vector<std::string>& FuzzResourceNames() {
    static const std::vector<std::string> Names = {"Logic.dsres", "Objects.dsres", "Sound.dsres",
                                                   "Copperhead - Retaliation.dsres",
                                                   "SiegeEditorExtras.dsres"};
    return Names;
}

const std::vector<std::string>& FuzzMapNames() {
    static const std::vector<std::string> Names = {"World.dsmap", "MpWorld.dsmap", "Yesterhaven.dsmap"};
    return Names;
}

const std::vector<std::string>& FuzzDSLOANames() {
    static const std::vector<std::string> Names = {"Expansion.dsres", "Expansion.dsmap"};
    return Names;
}

const std::vector<std::string>& FuzzPackageFolders() {
    static const std::vector<std::string> Names = {"Mods\\Alpha", "Beta"};
    return Names;
}

TForm1& FuzzForm() {
    if (!TheWorld) StartWorld();
    return *Form1;
}

// FuzzForm is called for its effect: after it TheWorld is set, even when this is the first call of
// the process.
FuzzHost& FuzzAppHost() {
    FuzzForm();
    return TheWorld->Host;
}

void ResetFuzzForm() {
    TForm1& F = FuzzForm();
    TheWorld->Host.Reset();
    KeepSetupPaths = false;
    F.DSPath->SetText(FuzzGameHome);
    F.DSExe->SetText("DungeonSiege.exe");
    F.DSLOAExe->SetText("DSLOA.exe");
    F.ToolkitPath->SetText(FuzzToolKitHome);
    F.ToolkitDSExe->SetText("DSMod.exe");
    F.ToolkitDSLOAExe->SetText("DSLOAMod.exe");
    // An earlier input may have left other homes in the Setup fields; this stops the run at once
    // if the ones just set do not count as valid.
    FUZZ_CHECK(GameHomeValid, "the game home is not valid after the reset");
    ConfigFileName = FuzzConfigFile;
    ClearConfigStore();
    RefreshConfigList();
    // The full load of an empty entry below leaves the launch flags as they are, so they are
    // cleared here by hand.
    for (vcl::TCheckBox* Box : {F.LaunchLOA, F.UseToolkit, F.DefaultFilesWarning, F.AskAreYouSure})
        Box->SetChecked(false);
    LoadEntryIntoForm("", "");
    F.LnkAll->SetChecked(true);
    F.LnkForManager->SetChecked(true);
    F.LnkIntoFollowing->SetChecked(true);
    F.LnkIntoDeleteOld->SetChecked(true);
    F.LnkLocDsktop->SetChecked(true);
    F.LnkIntoFolders->SetText("Games\\Dungeon Siege");
    F.LnkNamePrefix->SetText("Dungeon Siege - ");
    F.LnkLocPath->SetText("");
}

std::vector<std::pair<std::string, std::string>> StoreRows() {
    const vcl::TStringGrid& Grid = *FuzzForm().CfgStringGrid;
    std::vector<std::pair<std::string, std::string>> Rows;
    for (std::uint32_t Row = 0; Row < ConfigCount; ++Row)
        Rows.emplace_back(Grid.Cell(0, static_cast<int>(Row)), Grid.Cell(1, static_cast<int>(Row)));
    return Rows;
}

std::vector<std::pair<std::string, std::string>> StoreRowsInListOrder() {
    const vcl::TStringGrid& Grid = *FuzzForm().CfgStringGrid;
    std::vector<std::pair<std::string, std::string>> Rows;
    for (std::uint32_t Position = 0; Position < ConfigCount; ++Position) {
        const std::uint32_t Row = ConfigRowOfListIndex(static_cast<std::int32_t>(Position));
        // A position without a valid row is left out, so the result can be shorter than StoreRows;
        // StoreInconsistency reports that case.
        if (Row >= ConfigCount) continue;
        Rows.emplace_back(Grid.Cell(0, static_cast<int>(Row)), Grid.Cell(1, static_cast<int>(Row)));
    }
    return Rows;
}

// Returns the first broken rule it meets. Equal counts, rows in range and no row seen twice
// together make the position map one-to-one: for three configurations the rows 2, 0, 1 pass, while
// 2, 0, 2 stop at the last position.
std::string StoreInconsistency() {
    TForm1& F = FuzzForm();
    const vcl::TStringGrid& Grid = *F.CfgStringGrid;
    const vcl::TStrings& Items = F.CfgListBox->Items();
    // Checked first, because the cells of every row below ConfigCount are read further down.
    if (static_cast<int>(ConfigCount) > Grid.RowCount()) return "fewer grid rows than configurations";
    if (Items.Count() != static_cast<int>(ConfigCount))
        return "the list holds " + std::to_string(Items.Count()) + " items for " +
               std::to_string(ConfigCount) + " configurations";
    std::set<std::uint32_t> Seen;
    for (int Position = 0; Position < Items.Count(); ++Position) {
        const std::uint32_t Row = ConfigRowOfListIndex(Position);
        if (Row >= ConfigCount) return "list position " + std::to_string(Position) + " has no row";
        if (!Seen.insert(Row).second) return "row " + std::to_string(Row) + " stands at two list positions";
        if (Items[Position] != Grid.Cell(0, static_cast<int>(Row)))
            return "list position " + std::to_string(Position) + " shows " + Printable(Items[Position]) +
                   " for the row named " + Printable(Grid.Cell(0, static_cast<int>(Row)));
        // Only a descending pair is an error; neighbours that compare equal may stand in either
        // order.
        if (Position > 0 && vcl::AnsiCompareText(Items[Position - 1], Items[Position]) > 0)
            return "the list is not sorted at position " + std::to_string(Position);
    }
    for (vcl::TComboBox* Combo : {F.ResAddComboBox, F.MapsAddComboBox, F.DSLOAAddComboBox}) {
        // The combo boxes are compared only when the store has rows. Item 0 is not a
        // configuration, so row 0 stands at item 1 and three configurations need four items, in
        // row order and not in list order.
        if (ConfigCount == 0) continue;
        if (Combo->Items().Count() != static_cast<int>(ConfigCount) + 1)
            return "an Add combo box holds " + std::to_string(Combo->Items().Count()) + " items";
        for (std::uint32_t Row = 0; Row < ConfigCount; ++Row)
            if (Combo->Items()[static_cast<int>(Row) + 1] != Grid.Cell(0, static_cast<int>(Row)))
                return "an Add combo box does not show the row " + std::to_string(Row);
    }
    return {};
}

// The flags come first, then one group of marks per list, then the texts, with a bar before each.
// A list of three items with the first one checked gives |100.
std::string EntryState(const vcl::TCheckListBox* Skip) {
    TForm1& F = FuzzForm();
    std::string S;
    for (vcl::TCheckBox* Box : EntryFlagBoxes(F)) S += Box->Checked() ? '1' : '0';
    for (vcl::TCheckListBox* List : {F.Packages, F.Resources, F.Maps, F.DSLOA}) {
        S += '|';
        // The bar is already written, so a skipped list leaves an empty group and the later parts
        // keep their places.
        if (List == Skip) continue;
        for (int I = 0; I < List->Items().Count(); ++I) S += List->Checked(I) ? '1' : '0';
    }
    for (vcl::TEdit* Edit : {F.ResPaths, F.MapPaths, F.ModPaths, F.DsdllPath, F.UserPath, F.KeysPath,
                             F.SavePath, F.ShotsPath, F.ResWidth, F.ResHeight, F.MaxFPSValue})
        S += '|' + Edit->Text();
    return S + '|' + F.ResDepth->Text() + '|' + F.ResComboBox->Text();
}

// Works on the shared form and overwrites what it showed, so a state needed for comparison has to
// be taken with EntryState beforehand.
std::string EntryStateOf(const std::string& EntryText) {
    TForm1& F = FuzzForm();
    // The three launch flags are the only entry controls a full load does not reset.
    const auto FullLoad = [&F](const std::string& Text) {
        for (vcl::TCheckBox* Box : {F.LaunchLOA, F.UseToolkit, F.DefaultFilesWarning}) Box->SetChecked(false);
        LoadEntryIntoForm(Text, "");
    };
    FullLoad(EntryText);
    // The argument is evaluated before the lambda's body runs, so the text is taken from the form
    // as the first load left it, before the launch flags are cleared again.
    FullLoad(EntryTextFromForm("\n", ""));
    return EntryState();
}

std::string NameInFile(const std::string& Name) {
    return BarBlockText(RemoveSyntaxChars(Name));
}
