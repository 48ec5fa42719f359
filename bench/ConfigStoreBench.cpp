// The configuration store and file at 1,000 and 10,000 configurations: writing the file, one
// selection click, reading the file and rebuilding the list. Ten times the store should cost
// about ten times as much, never a hundred.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "utility/Ovra_DungeonSiege.h"
#include "utility/Ovra_MainUnit.h"
#include "vcl/Forms.h"

#include "BenchHost.h"

namespace {

namespace fs = std::filesystem;

// Times saving, clicking, loading and relisting against a real main window whose package lists are
// filled in memory. main makes the temporary prefix, then runs the benchmarks while the window is
// up, and deletes the prefix once the window is gone. The benchmarks share one store, the file
// that ConfigFileName names and the record of what MakeStore last built. Whatever MakeStore does
// falls outside the timed loops.
std::string PrefixFolder;

BenchHost Host;

void MakeWorld() {
    PrefixFolder = MakeBenchPrefix("quorvel-store");
    MakeGameFolder(PrefixFolder + "/drive_c/DS");
    // Argv holds just the program's name, so the window starts with no configuration file named on
    // its command line.
    StartServices(PrefixFolder, {"config_store_bench"});
}

// Package lists of a well-stocked game home, filled directly: the store is measured, not the disk.
void FillLists() {
    TForm1& F = *Form1;
    const auto Fill = [](vcl::TCheckListBox& List, const std::string& Stem, const char* Ext, int Count) {
        List.Items().Clear();
        for (int I = 0; I < Count; ++I) List.AddItem(Stem + std::to_string(I) + Ext, false);
    };
    // The four lists come to 105 items. MakeStore marks about one in five, some 21 for a
    // configuration.
    Fill(*F.Resources, "Resource", ".dsres", 60);
    Fill(*F.Maps, "Map", ".dsmap", 20);
    Fill(*F.DSLOA, "Expansion", ".dsres", 5);
    Fill(*F.Packages, "Mods\\Pack", "", 20);
}

// What MakeStore last built. The starting 0 equals no registered size, so the first call builds.
int StoreSize = 0;
bool StoreHandEdited = false;

// N configurations, each with its own settings; a few names twice, as files may hold them. Edited
// by hand, each also holds a comment and a statement of its owner's that the reader passes over.
void MakeStore(int N, bool HandEdited = false) {
    // The library may call a benchmark several times while it settles the iteration count; the
    // store is then reused, not rebuilt. After BM_LoadConfigFile the reused rows are those read
    // back from the file.
    if (StoreSize == N && StoreHandEdited == HandEdited) return;
    TForm1& F = *Form1;
    // The fixed seed repeats the same order and marks, so runs compare like work.
    std::mt19937 Rng(5);
    std::vector<int> Order(static_cast<std::size_t>(N));
    for (int I = 0; I < N; ++I) Order[static_cast<std::size_t>(I)] = I;
    std::shuffle(Order.begin(), Order.end(), Rng);
    ClearConfigStore();
    for (int I : Order) {
        // EntryTextFromForm is handed no settings, so the controls must hold this configuration's
        // before it is called.
        for (vcl::TCheckListBox* List : {F.Resources, F.Maps, F.DSLOA, F.Packages})
            for (int Item = 0; Item < List->Items().Count(); ++Item) List->SetChecked(Item, Rng() % 5 == 0);
        F.NoIntro->SetChecked(I % 2 == 0);
        F.ModPaths->SetText("Mods\\Set" + std::to_string(I));
        F.ResWidth->SetText("1024");
        F.ResHeight->SetText("768");
        std::string EntryText = EntryTextFromForm("\n", "");
        if (HandEdited)
            EntryText = "// set up for the \"" + std::to_string(I) + "\" run\n" + EntryText + "owner = me;\n";
        // Every fiftieth takes its successor's name: 0 and 1 both become "Configuration 1", 50 and
        // 51 both "Configuration 51". A store of 1,000 thus has 20 names twice.
        AddConfigRow("Configuration " + std::to_string(I % 50 == 0 ? I + 1 : I), EntryText);
    }
    RefreshConfigList();
    SelectConfiguration(static_cast<std::uint32_t>(N / 2), false);
    // The name must be set before the save, which takes no argument. Plain and hand-edited stores
    // of one size use the same name, so the later build replaces the earlier file.
    ConfigFileName = "C:\\bench" + std::to_string(N) + ".qvlcfg";
    SaveConfigFile();
    StoreSize = N;
    StoreHandEdited = HandEdited;
}

void BM_SaveConfigFile(benchmark::State& State) {
    MakeStore(static_cast<int>(State.range(0)));
    for (auto _ : State) SaveConfigFile();
    State.counters["configurations"] = ConfigCount;
    State.counters["file_bytes"] = static_cast<double>(LoadStringFromFile(ConfigFileName).size());
}

void BM_SaveConfigFileEditedByHand(benchmark::State& State) {
    MakeStore(static_cast<int>(State.range(0)), true);
    for (auto _ : State) SaveConfigFile();
    State.counters["configurations"] = ConfigCount;
}

void BM_SelectionClick(benchmark::State& State) {
    MakeStore(static_cast<int>(State.range(0)));
    int Position = 0;
    for (auto _ : State) {
        // With 1,000 rows the clicks fall on 919, 838, 757 and so on. 7919 shares no factor with
        // 1,000 or 10,000, so a run visits every row before repeating one.
        Position = (Position + 7919) % static_cast<int>(ConfigCount);
        Form1->CfgListBox->UserSelect(Position);
    }
    State.counters["configurations"] = ConfigCount;
}

void BM_LoadConfigFile(benchmark::State& State) {
    MakeStore(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        // The emptying is timed together with the reading.
        ClearConfigStore();
        benchmark::DoNotOptimize(LoadConfigFile().size());
    }
    State.counters["configurations"] = ConfigCount;
}

void BM_RefreshConfigList(benchmark::State& State) {
    MakeStore(static_cast<int>(State.range(0)));
    for (auto _ : State) RefreshConfigList();
    State.counters["configurations"] = ConfigCount;
}

}  // namespace

BENCHMARK(BM_SaveConfigFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveConfigFileEditedByHand)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionClick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadConfigFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshConfigList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MakeWorld();
    const int Result = OverMainWindow(
        Host,
        [] {
            // OverMainWindow tests GameHomeValid after this callback, so the home made by
            // MakeWorld has to be recognised here. FillLists comes last because it replaces
            // whatever the lists hold by then.
            Form1->DSPath->SetText("C:\\DS\\");
            ArrangeMainView(true);
            FillLists();
        },
        [] { benchmark::RunSpecifiedBenchmarks(); });
    benchmark::Shutdown();
    fs::remove_all(PrefixFolder);
    return Result;
}
