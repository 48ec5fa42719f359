// The installation search over a drive of 100,000 folders without any home in it, next to `find`
// over the same tree: the full walk, with window messages processed after every folder, should
// cost no more than a few times a plain walk of the tree.
//
// Usage: SearchBench [folders] [files per folder] [rounds] [steps: 1 to time each step alone, 0 not]
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchHost.h"
#include "app/QuorvelUnit1.h"
#include "platform/Platform.h"
#include "utility/Ovra_MainUnit.h"

namespace {

namespace fs = std::filesystem;

double Seconds(std::chrono::steady_clock::duration D) {
    return std::chrono::duration<double>(D).count();
}

// Processor time (user and system) of this process or of its finished children: on a busy machine
// a steadier measure than the clock on the wall.
double CpuSeconds(int Who) {
    rusage U{};
    getrusage(Who, &U);
    // Joins seconds and microseconds: 2 s and 500,000 us give 2.5.
    const auto Sum = [](const timeval& T) { return static_cast<double>(T.tv_sec) + T.tv_usec * 1e-6; };
    return Sum(U.ru_utime) + Sum(U.ru_stime);
}

// Breadth first, ten sub-folders a folder, until Count folders exist below Root.
long MakeTree(const std::string& Root, long Count, int FilesPerFolder) {
    // Level holds the folders made in the last pass, which become the parents of the next. For
    // 100,000 folders the passes make 10, 100, 1,000 and 10,000, and the fifth stops after the
    // remaining 88,890.
    std::vector<std::string> Level{Root};
    long Made = 0;
    while (Made < Count) {
        std::vector<std::string> Next;
        for (const std::string& Parent : Level) {
            for (int I = 0; I < 10 && Made < Count; ++I, ++Made) {
                // Gives data0, Folder1, data2 and so on, so that the names of a folder differ in
                // case and do not arrive in plain alphabetical order.
                const std::string Folder = Parent + "/" + (I % 2 ? "Folder" : "data") + std::to_string(I);
                mkdir(Folder.c_str(), 0755);
                // Each temporary stream creates an empty file and closes it at once; with the
                // default of 0 files the folders hold only folders.
                for (int F = 0; F < FilesPerFolder; ++F)
                    std::ofstream(Folder + "/file" + std::to_string(F) + ".txt");
                Next.push_back(Folder);
            }
            // Spares the pass over the remaining parents once the count is reached.
            if (Made >= Count) break;
        }
        Level = std::move(Next);
    }
    return Made;
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments: 100,000 folders, no files, three rounds, and the single steps timed as
    // well.
    const long Folders = argc > 1 ? std::atol(argv[1]) : 100000;
    const int FilesPerFolder = argc > 2 ? std::atoi(argv[2]) : 0;
    const int Rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    const bool Steps = argc > 4 ? std::atoi(argv[4]) != 0 : true;

    char Template[] = "/tmp/quorvel-searchbench-XXXXXX";
    const std::string PrefixPath = mkdtemp(Template);
    const std::string Tree = PrefixPath + "/drive_c";
    fs::create_directories(Tree);
    fs::create_directories(PrefixPath + "/dosdevices");
    fs::create_directory_symlink("../drive_c", PrefixPath + "/dosdevices/c:");
    const auto MadeAt = std::chrono::steady_clock::now();
    const long Made = MakeTree(Tree, Folders, FilesPerFolder);
    std::printf("tree: %ld folders below C:\\ (%d files each), made in %.2f s\n", Made, FilesPerFolder,
                Seconds(std::chrono::steady_clock::now() - MadeAt));

    setenv("WINEPREFIX", PrefixPath.c_str(), 1);
    platform::SetServices(platform::HostServices());
    // Declared before App, so that it is destroyed after it.
    BenchHost Host;
    vcl::TApplication App(Host);
    App.Initialize();
    App.CreateForm(Form1);
    // The stand-in z: (the whole host) stays out: the tree's drive is the only fixed drive.
    FixedDrives = "C";
    ExeFolder = "C:\\";

    const std::string FindCommand = "find '" + Tree + "' >/dev/null";
    std::vector<double> FindTimes, SearchTimes, FindCpu, SearchCpu;
    long Messages = 0;
    // Unmeasured: without it the first round of find would pay for reading the tree into the
    // caches, and the search would profit from that.
    if (std::system(FindCommand.c_str()) != 0) std::printf("find failed\n");  // warms the caches
    // find and the search take turns, so that a change in the machine's load touches both alike.
    for (int R = 0; R < Rounds; ++R) {
        double C0 = CpuSeconds(RUSAGE_CHILDREN);
        auto T0 = std::chrono::steady_clock::now();
        // The time includes starting the shell and find, which hardly counts on a large tree but
        // does on a small one.
        if (std::system(FindCommand.c_str()) != 0) std::printf("find failed\n");
        FindTimes.push_back(Seconds(std::chrono::steady_clock::now() - T0));
        FindCpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - C0);

        // Counted anew for each round; the report shows the last round's number.
        Host.ProcessMessagesCount = 0;
        C0 = CpuSeconds(RUSAGE_SELF);
        T0 = std::chrono::steady_clock::now();
        // Drives the search through its button, so the whole path a user sets off is measured.
        Form1->Search->UserClick();
        SearchTimes.push_back(Seconds(std::chrono::steady_clock::now() - T0));
        SearchCpu.push_back(CpuSeconds(RUSAGE_SELF) - C0);
        Messages = Host.ProcessMessagesCount;
    }
    // Takes a copy, so the recorded order stays as it was. Three rounds give the middle value;
    // with an even number it is the upper of the two middle ones, index 2 of 4.
    const auto Median = [](std::vector<double> V) {
        std::sort(V.begin(), V.end());
        return V[V.size() / 2];
    };
    const double Find = Median(FindTimes), Search = Median(SearchTimes);
    const double FindC = Median(FindCpu), SearchC = Median(SearchCpu);
    // The root of the drive is visited too, hence one more than the folders made. 0.5 s over
    // 100,001 folders is then printed as 5.00 us per folder.
    const double N = static_cast<double>(Made + 1);
    std::printf("rounds: %d, medians                  wall clock             processor time\n", Rounds);
    std::printf("find <tree> >/dev/null : %8.3f s %6.2f us/folder  %8.3f s %6.2f us/folder\n", Find,
                Find * 1e6 / N, FindC, FindC * 1e6 / N);
    std::printf("installation search    : %8.3f s %6.2f us/folder  %8.3f s %6.2f us/folder\n", Search,
                Search * 1e6 / N, SearchC, SearchC * 1e6 / N);
    std::printf("search / find          : %8.2f                    %8.2f\n", Search / Find, SearchC / FindC);
    // Prints the count beside its expected parts: 100,000 folders and the root give 100,001, and
    // the drive adds one.
    std::printf("messages processed     : %ld (%ld folders and 1 drive)\n", Messages, Made + 1);
    // The tree holds no home, so this line shows whether the search reported one all the same.
    std::printf("homes found            : game \"%s\" %s, tool kit \"%s\" %s\n",
                Form1->DSPath->Text().c_str(), GameHomeValid ? "valid" : "invalid",
                Form1->ToolkitPath->Text().c_str(), ToolKitHomeValid ? "valid" : "invalid");

    // Where a folder's share goes: each step of the walk alone, over every folder of the tree.
    if (!Steps) {
        fs::remove_all(PrefixPath);
        return 0;
    }
    std::vector<std::string> All;
    // A std::function, because the lambda has to call itself by name. Each path ends in a
    // backslash, so that "*.*" or a name can be appended directly.
    const std::function<void(const std::string&)> Collect = [&](const std::string& Folder) {
        All.push_back(Folder);
        // The listing is kept as text in this call, because deeper calls use the same list box
        // again. Rest is only a view into it, so Listing has to live until the loop ends.
        const std::string Listing = ListFolderSorted(Folder + "*.*", 0x17, *Form1->ListBox1, true, true);
        std::string_view Rest(Listing);
        SortedDirEntry Entry;
        while (NextDirEntry(Rest, Entry))
            if (Entry.Attr & platform::faDirectory) Collect(Folder + Entry.Name + "\\");
    };
    Collect("C:\\");
    const auto PerFolder = [&](const char* What, const std::function<void(const std::string&)>& Step) {
        const auto T0 = std::chrono::steady_clock::now();
        for (const std::string& Folder : All) Step(Folder);
        const double S = Seconds(std::chrono::steady_clock::now() - T0);
        std::printf("  %-42s %6.2f us/folder\n", What, S * 1e6 / static_cast<double>(All.size()));
    };
    std::printf("per folder, each step alone over the %zu folders:\n", All.size());
    platform::IFileSystem& Files = platform::FileSystem();
    PerFolder("folder identity", [&](const std::string& F) { Files.FolderIdentity(F); });
    PerFolder("sorted listing (ListFolderSorted)",
              [&](const std::string& F) { ListFolderSorted(F + "*.*", 0x17, *Form1->ListBox1, true, true); });
    // A part of the line above it, not a further cost: the difference between the two is sorting
    // and building the text.
    PerFolder("  of it the file search (FindFiles)",
              [&](const std::string& F) { Files.FindFiles(F + "*.*", 0x17); });
    PerFolder("game-home check (IsGameHome)", [&](const std::string& F) { IsGameHome(F); });
    PerFolder("tool-kit check (IsToolKitHome)", [&](const std::string& F) { IsToolKitHome(F); });
    // Repeats the order of the walk, where a folder has just been listed when it is checked. The
    // search is included, so its own line has to be subtracted.
    PerFolder("both checks right after the listing", [&](const std::string& F) {
        Files.FindFiles(F + "*.*", 0x17);
        IsGameHome(F);
        IsToolKitHome(F);
    });
    // Does not depend on the folder; it is called once per folder only to give a figure on the
    // same scale.
    PerFolder("installation check (CheckInstallPaths)", [&](const std::string&) { CheckInstallPaths(true); });
    // The host only counts the call, so the drawing of a real window is not in this figure.
    PerFolder("showing the folder and processing messages", [&](const std::string& F) {
        Form1->SearchPath->SetText(F);
        vcl::Application->ProcessMessages();
    });

    fs::remove_all(PrefixPath);
    return 0;
}
