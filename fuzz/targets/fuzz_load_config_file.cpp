// Any configuration file, read from a real file: the store stays consistent, and once the tool has
// read it, what it writes reads back as the same configurations, and is then written the same.
#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "support/FuzzApp.h"
#include "utility/Ovra_DungeonSiege.h"

namespace {

// As the rebuild of the main view leaves it: the configuration named under "selected" on the form.
void SelectAsRebuilt() {
    TForm1& F = FuzzForm();
    for (vcl::TCheckBox* Box : {F.LaunchLOA, F.UseToolkit, F.DefaultFilesWarning}) Box->SetChecked(false);
    SelectConfiguration(ConfigListIndexOf(CurrentConfigName), false);
}

void Reload() {
    ClearConfigStore();
    RefreshConfigList();
    const std::string Trace = LoadConfigFile();
    FUZZ_CHECK(Trace.empty() || EndsWith(Trace, "\r\n"), "a trace line without CR LF: " + Printable(Trace));
    const std::string Inconsistency = StoreInconsistency();
    FUZZ_CHECK(Inconsistency.empty(), Inconsistency);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    ResetFuzzForm();
    const std::string Input = AsString(Data, Size);
    platform::FileSystem().WriteFile(ConfigFileName, Input);
    Reload();
    if (!GameHomeValid) return 0;  // the file named another game home: its configurations are not read

    SelectAsRebuilt();
    const auto First = StoreRowsInListOrder();
    std::vector<std::string> States;
    for (const auto& Row : First) States.push_back(EntryStateOf(Row.second));
    SelectAsRebuilt();
    const std::string Selected = CurrentConfigName;

    SaveConfigFile();
    const std::string Written = LoadStringFromFile(ConfigFileName);
    Reload();
    const std::string Detail = "input:\n" + Printable(Input) + "\nwritten:\n" + Printable(Written);
    FUZZ_CHECK(GameHomeValid, "the written file does not keep the game home\n" + Detail);
    FUZZ_CHECK(ConfigCount == First.size(), "the written file reads back as " + std::to_string(ConfigCount) +
                                                " configurations, not " + std::to_string(First.size()) +
                                                "\n" + Detail);
    FUZZ_CHECK(ConfigCount == 0 || CurrentConfigName == NameInFile(Selected),
               "the selected name reads back as " + Printable(CurrentConfigName) + "\n" + Detail);
    const auto Second = StoreRows();  // in file order, which is the list order it was written in
    for (std::size_t I = 0; I < First.size(); ++I) {
        FUZZ_CHECK(Second[I].first == NameInFile(First[I].first),
                   "configuration " + std::to_string(I) + " reads back as " + Printable(Second[I].first) +
                       ", not " + Printable(First[I].first) + "\n" + Detail);
        FUZZ_CHECK(EntryStateOf(Second[I].second) == States[I],
                   "configuration " + Printable(First[I].first) + " reads back with other settings:\n" +
                       Printable(First[I].second) + "\n---\n" + Printable(Second[I].second) + "\n" + Detail);
    }

    // Written by the tool, read and written again: the same bytes.
    SelectAsRebuilt();
    SaveConfigFile();
    const std::string Again = LoadStringFromFile(ConfigFileName);
    Reload();
    SelectAsRebuilt();
    SaveConfigFile();
    const std::string Third = LoadStringFromFile(ConfigFileName);
    FUZZ_CHECK(Third == Again, "a file of the tool's own is written differently after reading it:\n" +
                                   Printable(Again) + "\n---\n" + Printable(Third) + "\n" + Detail);
    return 0;
}
