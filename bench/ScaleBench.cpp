// The big player's actions at a scale (see ScaleWorld.h), each timed over a few rounds and given
// as its median, one FIGURE line each for bench/run-scale:
//   ScaleBench make   <world> <scale>           makes the world, its files written by the tool itself
//   ScaleBench rows   <world> <scale>           start-up beside the package-folder walk and one reading,
//                                               selecting, saving, reading, renaming
//   ScaleBench memory <world> <scale> [small]   the actions once in this fresh process, then its peak
//                                               memory; "small" does them with the 17 KB file
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "ScaleWorld.h"
#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/PackageFiles.h"
#include "app/PackageFolders.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "utility/Ovra_MainUnit.h"
#include "vcl/Forms.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration D) {
    return std::chrono::duration<double>(D).count();
}

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V.empty() ? 0 : V[V.size() / 2];
}

// Rounds of Step, at least MinRounds, then more while the budget lasts; the median of their times.
double Timed(int MinRounds, int MaxRounds, double Budget, const std::function<void()>& Step) {
    std::vector<double> Times;
    const auto Start = Clock::now();
    while (static_cast<int>(Times.size()) < MaxRounds &&
           (static_cast<int>(Times.size()) < MinRounds || Seconds(Clock::now() - Start) < Budget)) {
        const auto T0 = Clock::now();
        Step();
        Times.push_back(Seconds(Clock::now() - T0));
    }
    return Median(Times);
}

BenchHost Host;

// The program's start as main() makes it, up to the model being ready for the user.
struct Session {
    std::unique_ptr<vcl::TApplication> App = StartMainWindow(Host, scale::ToolFolder);
    // Nothing is written or renamed as the window goes: the measurements leave the world as it is.
    ~Session() { GameHomeValid = false; }
};

bool Ready() {
    if (GameHomeValid && ConfigCount > 0) return true;
    std::fprintf(stderr, "the world's game home or configurations were not found\n");
    return false;
}

void PackageFolderWalk() {
    FillPackageFileList("Maps", *Form1->Maps);
    FillPackageFileList("Resources", *Form1->Resources);
    FillPackageFileList("DSLOA", *Form1->DSLOA);
    FillPackagesList();
}

void ReadOnce() {
    ClearConfigStore();
    RefreshConfigList();
    Form1->Memo1->SetText(LoadConfigFile());
}

// The reading alone, the store emptied untimed before each; the file named ConfigFileName.
double ReadOnceSeconds(const std::string& File) {
    const std::string Kept = ConfigFileName;
    ConfigFileName = File;
    ClearConfigStore();
    RefreshConfigList();
    const auto T0 = Clock::now();
    const std::string Trace = LoadConfigFile();
    const double S = Seconds(Clock::now() - T0);
    ConfigFileName = Kept;
    return S;
}

// Bytes per second of reading each file, in rounds that take each file in turn, so that whatever
// else the machine does weighs on all of them alike. A small file is read often enough a round to
// take about as long as the first one.
std::vector<double> ReadRates(const std::vector<std::pair<std::string, long>>& Files, double Budget) {
    std::vector<std::vector<double>> Rates(Files.size());
    const double First = ReadOnceSeconds(Files[0].first);
    const auto Start = Clock::now();
    while (Rates[0].size() < 5 || (Rates[0].size() < 25 && Seconds(Clock::now() - Start) < Budget)) {
        for (std::size_t I = 0; I < Files.size(); ++I) {
            double S = 0;
            long Bytes = 0;
            do {
                S += ReadOnceSeconds(Files[I].first);
                Bytes += Files[I].second;
            } while (S < First / 2);
            Rates[I].push_back(static_cast<double>(Bytes) / S);
        }
    }
    ReadOnce();
    std::vector<double> Medians;
    for (const auto& R : Rates) Medians.push_back(Median(R));
    return Medians;
}

// The lists as the disk has them, with a few marks turned each round: a start or close where nearly
// every package is as wanted already.
double RenameSeconds(int& Renamed) {
    TForm1& F = *Form1;
    PackageFolderWalk();
    const std::vector<std::pair<const char*, vcl::TCheckListBox*>> Folders = {
        {"Resources", F.Resources}, {"Maps", F.Maps}, {"DSLOA", F.DSLOA}};
    constexpr int Turned = 4;  // in each folder
    Renamed = 0;
    const double S = Timed(1, 7, 10.0, [&] {
        for (const auto& [Name, List] : Folders) {
            const int Count = List->Items().Count();
            for (int K = 0; K < Turned; ++K) {
                const int I = (2 * K + 1) * Count / (2 * Turned);
                List->SetChecked(I, !List->Checked(I));
            }
        }
        ApplyPackageStates("Resources", *F.Resources);
        ApplyPackageStates("Maps", *F.Maps);
        if (F.DSLOA->Enabled()) ApplyPackageStates("DSLOA", *F.DSLOA);
        Renamed = 3 * Turned;
    });
    return S;
}

int Rows(const std::string& World, int Scale) {
    const std::string File = scale::ConfigFile;
    scale::UseWorld(World, File);
    scale::ResetPackages(World, Scale);
    const long Bytes = scale::FileSize(scale::Host(World, File));
    scale::Figure("file_bytes", Scale, static_cast<double>(Bytes));

    // Start-up, and beside it in the same rounds what it cannot do without.
    std::vector<double> StartUp, Walk, Read;
    const auto Start = Clock::now();
    while (StartUp.size() < 7 && (StartUp.size() < 3 || Seconds(Clock::now() - Start) < 20.0)) {
        const auto T0 = Clock::now();
        Session S;
        StartUp.push_back(Seconds(Clock::now() - T0));
        if (!Ready()) return 1;
        auto T1 = Clock::now();
        PackageFolderWalk();
        Walk.push_back(Seconds(Clock::now() - T1));
        T1 = Clock::now();
        ReadOnce();
        Read.push_back(Seconds(Clock::now() - T1));
    }
    scale::Figure("startup_ms", Scale, Median(StartUp) * 1e3);
    scale::Figure("walk_ms", Scale, Median(Walk) * 1e3);
    scale::Figure("readonce_ms", Scale, Median(Read) * 1e3);
    scale::Figure("startup_ratio", Scale, Median(StartUp) / (Median(Walk) + Median(Read)));

    Session S;
    if (!Ready()) return 1;
    TForm1& F = *Form1;
    scale::Figure("configurations", Scale, ConfigCount);
    scale::Figure("package_files", Scale,
                  F.Resources->Items().Count() + F.Maps->Items().Count() + F.DSLOA->Items().Count());
    scale::Figure("package_folders", Scale, F.Packages->Items().Count());

    // The reading first, before any writing can keep the disk busy.
    std::vector<std::pair<std::string, long>> Files = {
        {File, Bytes}, {scale::SmallConfigFile, scale::FileSize(scale::Host(World, scale::SmallConfigFile))}};
    const long LargeBytes = scale::FileSize(scale::Host(World, scale::LargeConfigFile));
    if (LargeBytes > 0) Files.emplace_back(scale::LargeConfigFile, LargeBytes);
    const std::vector<double> Rates = ReadRates(Files, 10.0);
    scale::Figure("read_ms", Scale, static_cast<double>(Bytes) / Rates[0] * 1e3);
    scale::Figure("read_mb_per_s", Scale, Rates[0] / 1e6);
    scale::Figure("read_small_mb_per_s", Scale, Rates[1] / 1e6);
    scale::Figure("read_pct", Scale, 100.0 * Rates[0] / Rates[1]);
    if (LargeBytes > 0) {
        scale::Figure("read_large_bytes", Scale, static_cast<double>(LargeBytes));
        scale::Figure("read_large_mb_per_s", Scale, Rates[2] / 1e6);
        scale::Figure("read_large_pct", Scale, 100.0 * Rates[2] / Rates[1]);
    }

    int Position = 0;
    const double Select = Timed(10, 60, 5.0, [&] {
        Position = (Position + 7919) % static_cast<int>(ConfigCount);
        F.CfgListBox->UserSelect(Position);
    });
    scale::Figure("select_ms", Scale, Select * 1e3);

    scale::Figure("save_ms", Scale, Timed(3, 15, 8.0, [] { SaveConfigFile(); }) * 1e3);

    int Renamed = 0;
    const double Rename = RenameSeconds(Renamed);
    scale::ResetPackages(World, Scale);
    scale::Figure("rename_ms", Scale, Rename * 1e3);
    scale::Figure("renamed_files", Scale, Renamed);
    return 0;
}

long PeakKiB() {
    rusage U{};
    getrusage(RUSAGE_SELF, &U);
    return U.ru_maxrss;
}

// Start-up, another configuration selected, the file saved, the packages made to follow the lists:
// what a session does, once, in a process that did nothing before.
int Memory(const std::string& World, int Scale, bool Small) {
    const std::string File = Small ? scale::SmallConfigFile : scale::ConfigFile;
    scale::UseWorld(World, File);
    scale::ResetPackages(World, Scale);
    {
        Session S;
        if (!Ready()) return 1;
        Form1->CfgListBox->UserSelect(static_cast<int>(ConfigCount / 3));
        SaveConfigFile();
        PackageFolderWalk();
        ApplyPackageStates("Resources", *Form1->Resources);
        ApplyPackageStates("Maps", *Form1->Maps);
        if (Form1->DSLOA->Enabled()) ApplyPackageStates("DSLOA", *Form1->DSLOA);
        scale::Figure(Small ? "baseline_kib" : "peak_kib", Scale, static_cast<double>(PeakKiB()));
        scale::Figure(Small ? "baseline_file_bytes" : "peak_file_bytes", Scale,
                      static_cast<double>(scale::FileSize(scale::Host(World, File))));
    }
    return 0;
}

int Make(const std::string& World, int Scale) {
    const auto T0 = Clock::now();
    scale::MakeWorld(World, Scale, Scale == 1);
    // Every file in the tool's own layout, as it writes them: read by the tool and written back.
    for (const std::string& File : {scale::ConfigFile, scale::SmallConfigFile, scale::LargeConfigFile}) {
        if (scale::FileSize(scale::Host(World, File)) < 0) continue;
        scale::UseWorld(World, File);
        Session S;
        if (!Ready()) return 1;
        SaveConfigFile();
        std::printf("%s: %d configurations, %ld bytes\n", File.c_str(), static_cast<int>(ConfigCount),
                    scale::FileSize(scale::Host(World, File)));
    }
    std::printf("world %dx made in %.1f s\n", Scale, Seconds(Clock::now() - T0));
    scale::WriteText(World + "/made", "scale " + std::to_string(Scale) + "\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s make|rows|memory <world folder> <scale> [small]\n", argv[0]);
        return 2;
    }
    const std::string What = argv[1], World = argv[2];
    const int Scale = std::atoi(argv[3]);
    if (Scale < 1) return 2;
    if (What == "make") return Make(World, Scale);
    if (What == "rows") return Rows(World, Scale);
    if (What == "memory") return Memory(World, Scale, argc > 4 && std::string(argv[4]) == "small");
    return 2;
}
