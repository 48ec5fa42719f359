// Rebuilding the main view over a large game home: 5,000 package files in Resources, Maps and
// DSLOA, 20,000 further folders (a tenth of them package folders) and a configuration file of
// 1,000 or 10,000 configurations. The whole rebuild is measured, and its parts beside it, to show
// where the time goes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/MainView.h"
#include "app/PackageFiles.h"
#include "app/PackageFolders.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "utility/Ovra_MainUnit.h"
#include "vcl/Forms.h"

#include "BenchHost.h"

namespace {

namespace fs = std::filesystem;

// Writes a game home and two configuration files to disk, opens the main window over them and
// times the full rebuild, its parts, and single steps on one folder. UseFile chooses the
// configuration file through the global ConfigFileName, and the reading and rebuilding calls take
// it from there. The benchmarks share one window with its lists and store, so each finds what the
// last one left. MakeWorld must finish before the window is created, because the start already
// needs the files and services.
constexpr int PackageFiles = 5000;
constexpr int TopFolders = 200, SubFolders = 100;  // 20,200 folders below the game home

// The closing backslash is relied on: OneFolder appends "Mods" directly. Home must also stay above
// OneFolder, as constants in one file are initialised in order of declaration.
const std::string Home = "C:\\DS\\";
std::string PrefixFolder;

// Writes the file's text directly, without the store. For 1,000 configurations the selected one is
// Config500, which exists among the entries; so does the chosen name for any count from 1 up.
std::string ConfigText(int Configurations) {
    std::string Text = "[config]\n{\n\tselected = Config" + std::to_string(Configurations / 2) +
                       ";\n\tdungeon_siege_path = " + Home + ";\n\tflags = 1;\n}\n[entries]\n{\n";
    for (int C = 0; C < Configurations; ++C) {
        Text += "\t[Config" + std::to_string(C) + "]\n\t{\n\t\tflags = 0001000000000000000000;\n";
        Text += "\t\tselected_package = Mods\\Pack" + std::to_string(C % TopFolders) + ";\n";
        Text += "\t\t[resources]\n\t\t{\n";
        // Twelve neighbouring resources, shifted by seven for each configuration: Config0 has Res0
        // to Res11, Config1 has Res7 to Res18, and Config357 starts at Res2499 and wraps to Res0.
        // The 2500 here and the 1500 for maps match the numbers of files MakeWorld creates, so the
        // names refer to real packages.
        for (int P = 0; P < 12; ++P) Text += "\t\t\tRes" + std::to_string((C * 7 + P) % 2500) + ".dsres;\n";
        Text += "\t\t}\n\t\t[maps]\n\t\t{\n\t\t\tMap" + std::to_string(C % 1500) + ".dsmap;\n\t\t}\n\t}\n";
    }
    return Text + "}\n";
}

void MakeWorld() {
    PrefixFolder = MakeBenchPrefix("quorvel-rebuild");
    const std::string C = PrefixFolder + "/drive_c";
    const std::string H = C + "/DS";
    MakeGameFolder(H);
    for (int I = 0; I < PackageFiles; ++I) {
        // The ranges give 2,500 resources, 1,500 maps and 1,000 expansions. Every third resource
        // and every fourth map carries ".off", such as Res0.dsres.off and Map0.dsmap.off, 834 and
        // 375 files in all. The configurations use the names without that ending.
        if (I < 2500)
            Touch(H + "/Resources/Res" + std::to_string(I) + (I % 3 ? ".dsres" : ".dsres.off"));
        else if (I < 4000)
            Touch(H + "/Maps/Map" + std::to_string(I - 2500) + (I % 4 ? ".dsmap" : ".dsmap.off"));
        else
            Touch(H + "/DSLOA/Exp" + std::to_string(I - 4000) + ".dsres");
    }
    for (int T = 0; T < TopFolders; ++T) {
        const std::string Top = H + "/Mods/Pack" + std::to_string(T);
        for (int S = 0; S < SubFolders; ++S) {
            const std::string Sub = Top + "/Sub" + std::to_string(S);
            // Creates the missing parents too, so the first subfolder brings Mods and its Pack
            // folder into being. The readme below can therefore be written only after this loop.
            fs::create_directories(Sub);
            // Subfolders 0, 10, 20 up to 90 get a package, ten in each Pack folder and 2,000
            // altogether.
            if (S % 10 == 0) Touch(Sub + "/part.dsres");
        }
        Touch(Top + "/readme.txt");
    }
    for (int N : {1000, 10000}) {
        // Binary mode keeps the line ends as written. The names must agree with those UseFile puts
        // together.
        std::ofstream Out(C + "/bench" + std::to_string(N) + ".qvlcfg", std::ios::binary);
        Out << ConfigText(N);
    }
    // The command line names the smaller file, whose dungeon_siege_path leads to the game home.
    // main passes no Prepare step, so the start itself has to find that home.
    StartServices(PrefixFolder, {"rebuild_bench", "C:\\bench1000.qvlcfg"});
}

BenchHost Host;

// Sets the name and reads nothing. MakeWorld wrote files for 1,000 and 10,000, so other counts
// have no file behind them.
void UseFile(int Configurations) {
    ConfigFileName = "C:\\bench" + std::to_string(Configurations) + ".qvlcfg";
}

void BM_RebuildMainView(benchmark::State& State) {
    UseFile(static_cast<int>(State.range(0)));
    for (auto _ : State) RebuildMainView(false);
    State.counters["configurations"] = ConfigCount;
    // Read after the loop, so it tells what the last pass left in the list.
    State.counters["package_folders"] = Form1->Packages->Items().Count();
}

void BM_FillPackageFileLists(benchmark::State& State) {
    for (auto _ : State) {
        FillPackageFileList("Maps", *Form1->Maps);
        FillPackageFileList("Resources", *Form1->Resources);
        FillPackageFileList("DSLOA", *Form1->DSLOA);
    }
    // Comes to 5,000 when each package file gives one item, which makes a change in what is listed
    // show up beside the times.
    State.counters["items"] =
        Form1->Maps->Items().Count() + Form1->Resources->Items().Count() + Form1->DSLOA->Items().Count();
}

void BM_FillPackagesList(benchmark::State& State) {
    for (auto _ : State) FillPackagesList();
    State.counters["package_folders"] = Form1->Packages->Items().Count();
}

// The store's part: emptied, read from the file, the selected configuration loaded.
void BM_ReadConfigFile(benchmark::State& State) {
    UseFile(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        ClearConfigStore();
        RefreshConfigList();
        Form1->Memo1->SetText(LoadConfigFile());
        // The index is looked up after the reading because it has to refer to the rows just
        // loaded.
        SelectConfiguration(ConfigListIndexOf(CurrentConfigName), false);
    }
    State.counters["configurations"] = ConfigCount;
}

// One folder of the package-folder walk, step by step, beside the full search and listing the
// walk does without.
const std::string OneFolder = Home + "Mods\\Pack7\\Sub30";

void BM_OneFolderNames(benchmark::State& State) {
    for (auto _ : State) {
        // Sub30 is one of the subfolders with a package, so it holds a single file, part.dsres.
        // Joining the path is timed in every pass, here and in the next two.
        auto Found = platform::FileSystem().FindNames(OneFolder + "\\*.*");
        benchmark::DoNotOptimize(Found.data());
    }
}

void BM_OneFolderListing(benchmark::State& State) {
    for (auto _ : State) {
        // Borrows the form's own list box as the sorter, so the window must be up.
        const std::string Listing = ListFolderSorted(OneFolder + "\\*.*", 0x3F, *Form1->ListBox1, true, true);
        benchmark::DoNotOptimize(Listing.data());
    }
}

void BM_OneFolderSearch(benchmark::State& State) {
    for (auto _ : State) {
        auto Found = platform::FileSystem().FindFiles(OneFolder + "\\*.*", 0x3F);
        benchmark::DoNotOptimize(Found.data());
    }
}

void BM_OneFolderIdentity(benchmark::State& State) {
    for (auto _ : State) {
        std::string Id = platform::FileSystem().FolderIdentity(OneFolder);
        benchmark::DoNotOptimize(Id.data());
    }
}

void BM_OneFolderExists(benchmark::State& State) {
    for (auto _ : State) benchmark::DoNotOptimize(platform::FileSystem().DirectoryExists(OneFolder));
}

}  // namespace

BENCHMARK(BM_RebuildMainView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPackageFileLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPackagesList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadConfigFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// A single folder is timed in microseconds: 10 of them for a step would make about 0.2 seconds
// over the 20,200 folders.
BENCHMARK(BM_OneFolderNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneFolderListing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneFolderSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneFolderIdentity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneFolderExists)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MakeWorld();
    // The result is kept until the prefix is deleted, so a home that was not recognised still ends
    // in exit code 1 with the temporary folder removed.
    const int Result = OverMainWindow(Host, {}, [] { benchmark::RunSpecifiedBenchmarks(); });
    benchmark::Shutdown();
    fs::remove_all(PrefixFolder);
    return Result;
}
