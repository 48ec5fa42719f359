// Any configuration file, read from a real file, then written with only the Setup values on screen
// as the end of the program writes it after the Setup-only view: read again, it applies those
// values and means all else as before.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

// All that the file means but its Setup values, read over the valid game home; Setup takes the
// value of each Setup key that the reading applies last, from its trace.
std::string MeaningButSetup(std::map<std::string, std::string>& Setup) {
    TForm1& F = FuzzForm();
    KeepSetupPaths = true;
    ClearConfigStore();
    RefreshConfigList();
    std::string_view Trace;
    const std::string Text = LoadConfigFile();
    Trace = Text;
    KeepSetupPaths = false;
    for (std::string Line; SplitFirst(Trace, "\r\n", Line);) {
        const std::size_t Key = Line.find('\t'), Value = Line.find('\t', Key + 1);
        if (Line.starts_with("config\t") && Key == 6 && Value != std::string::npos)
            Setup[Line.substr(Key + 1, Value - Key - 1)] = Line.substr(Value + 1);
    }
    std::string M = Printable(CurrentConfigName) + "|" + (F.AskAreYouSure->Checked() ? "1" : "0") + "|";
    for (vcl::TCustomCheck* C : std::initializer_list<vcl::TCustomCheck*>{
             F.LnkAll, F.LnkSelectedOnly, F.LnkNone, F.LnkForManager, F.LnkLocDsktop, F.LnkLocStartMenu,
             F.LnkLocHere, F.LnkIntoNoFolders, F.LnkIntoFollowing, F.LnkIntoDeleteOld, F.LnkLocDsktopAll,
             F.LnkLocQuickLaunch, F.LnkLocStartMenuAll})
        M += C->Checked() ? '1' : '0';
    M += "|" + Printable(F.LnkLocPath->Text()) + "|" + Printable(F.LnkIntoFolders->Text()) + "|" +
         Printable(F.LnkNamePrefix->Text());
    for (const auto& Row : StoreRows()) M += "\n[" + Printable(Row.first) + "]\n" + Printable(Row.second);
    return M;
}

void CheckSetupValues(const std::string& Input) {
    TForm1& F = FuzzForm();
    std::map<std::string, std::string> Read;
    const std::string Before = MeaningButSetup(Read);
    const std::vector<std::pair<vcl::TEdit*, std::string>> Setup = {
        {F.DSPath, FuzzGameHome},      {F.DSExe, "Dungeon Siege.exe "}, {F.DSLOAExe, "a;b}"},
        {F.ToolkitPath, " C:\\Kit\\"}, {F.ToolkitDSExe, "x\"y//z"},     {F.ToolkitDSLOAExe, ""}};
    for (const auto& [Edit, Value] : Setup) Edit->SetText(Value);
    SaveSetupValues();
    const std::string Written = LoadStringFromFile(ConfigFileName);
    if (Written == Input) return;  // nothing to change, or no place to write at that reads so
    const std::string Detail = "input:\n" + Printable(Input) + "\nwritten:\n" + Printable(Written);
    Read.clear();
    FUZZ_CHECK(MeaningButSetup(Read) == Before,
               "the Setup values changed what else the file means\n" + Detail);
    const char* Keys[] = {"dungeon_siege_path", "dungeon_siege_exe", "legends_of_aranna_exe",
                          "tool_kit_path",      "tool_kit_ds_exe",   "tool_kit_loa_exe"};
    for (std::size_t K = 0; K < Setup.size(); ++K)
        FUZZ_CHECK(Read[Keys[K]] == BarBlockText(Setup[K].second),
                   std::string(Keys[K]) + " reads back as " + Printable(Read[Keys[K]]) + "\n" + Detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Input = AsString(Data, Size);
    ResetFuzzForm();
    platform::FileSystem().WriteFile(ConfigFileName, Input);
    CheckSetupValues(Input);
    return 0;
}
