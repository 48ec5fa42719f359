// The installation search over a drive of 100,000 folders without any home in it, next to `find`
// over the same tree: the full walk, with window messages processed after every folder, should
// cost no more than a few times a plain walk of the tree.
//
// Usage: SearchBench [folders] [files per folder] [rounds] [steps: 1 to time each step alone, 0 not]
//        SearchBench make <folder> <scale>           the drive of bench/run-scale (see SearchTree.h)
//        SearchBench run <folder> <scale> [rounds]   the search over it, as FIGURE lines
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchHost.h"
#include "SearchTree.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "utility/Ovra_MainUnit.h"

namespace {

namespace fs = std::filesystem;
using searchtree::Seconds;

// The window over the prefix, with no screen: the drive's folders are its only fixed drive.
struct HeadlessWindow {
    BenchHost Host;
    vcl::TApplication App{Host};
    explicit HeadlessWindow(const std::string& PrefixPath) {
        StartServices(PrefixPath);
        App.Initialize();
        App.CreateForm(Form1);
        // The stand-in z: (the whole host) stays out.
        FixedDrives = "C";
        ExeFolder = "C:\\";
    }
};

int Run(const std::string& Dir, int Scale, int Rounds) {
    if (!searchtree::DriveReady(Dir, Scale)) return 1;
    HeadlessWindow W(searchtree::PrefixOf(Dir, Scale));
    const searchtree::Comparison C = searchtree::CompareWithFind(searchtree::DriveOf(Dir, Scale), Rounds,
                                                                 [] { Form1->Search->UserClick(); });
    searchtree::PrintFigures("search_headless", Scale, C);
    std::printf("FIGURE search_headless_messages %dx %ld\n", Scale, W.Host.ProcessMessagesCount / Rounds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string_view(argv[1]) == "make") {
        searchtree::MakeDrive(argv[2], std::atoi(argv[3]));
        return 0;
    }
    if (argc >= 4 && std::string_view(argv[1]) == "run")
        return Run(argv[2], std::atoi(argv[3]), argc > 4 ? std::max(1, std::atoi(argv[4])) : 3);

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
    const long Made = searchtree::MakeTree(Tree, Folders, FilesPerFolder);
    std::printf("tree: %ld folders below C:\\ (%d files each), made in %.2f s\n", Made, FilesPerFolder,
                Seconds(std::chrono::steady_clock::now() - MadeAt));

    HeadlessWindow W(PrefixPath);
    const searchtree::Comparison C =
        searchtree::CompareWithFind(Tree, Rounds, [] { Form1->Search->UserClick(); });
    const double N = static_cast<double>(Made + 1);
    std::printf("rounds: %d, medians                  wall clock             processor time\n", Rounds);
    std::printf("find <tree> >/dev/null : %8.3f s %6.2f us/folder  %8.3f s %6.2f us/folder\n", C.Find,
                C.Find * 1e6 / N, C.FindCpu, C.FindCpu * 1e6 / N);
    std::printf("installation search    : %8.3f s %6.2f us/folder  %8.3f s %6.2f us/folder\n", C.Search,
                C.Search * 1e6 / N, C.SearchCpu, C.SearchCpu * 1e6 / N);
    std::printf("search / find          : %8.2f                    %8.2f\n", C.Search / C.Find,
                C.SearchCpu / C.FindCpu);
    std::printf("messages processed     : %ld (%ld folders and 1 drive)\n",
                W.Host.ProcessMessagesCount / Rounds, Made + 1);
    std::printf("homes found            : game \"%s\" %s, tool kit \"%s\" %s\n",
                Form1->DSPath->Text().c_str(), GameHomeValid ? "valid" : "invalid",
                Form1->ToolkitPath->Text().c_str(), ToolKitHomeValid ? "valid" : "invalid");

    // Where a folder's share goes: each step of the walk alone, over every folder of the tree.
    if (!Steps) {
        fs::remove_all(PrefixPath);
        return 0;
    }
    std::vector<std::string> All;
    const std::function<void(const std::string&)> Collect = [&](const std::string& Folder) {
        All.push_back(Folder);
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
    PerFolder("  of it the file search (FindFiles)",
              [&](const std::string& F) { Files.FindFiles(F + "*.*", 0x17); });
    PerFolder("game-home check (IsGameHome)", [&](const std::string& F) { IsGameHome(F); });
    PerFolder("tool-kit check (IsToolKitHome)", [&](const std::string& F) { IsToolKitHome(F); });
    PerFolder("both checks right after the listing", [&](const std::string& F) {
        Files.FindFiles(F + "*.*", 0x17);
        IsGameHome(F);
        IsToolKitHome(F);
    });
    PerFolder("installation check (CheckInstallPaths)", [&](const std::string&) { CheckInstallPaths(true); });
    PerFolder("showing the folder and processing messages", [&](const std::string& F) {
        Form1->SearchPath->SetText(F);
        vcl::Application->ProcessMessages();
    });

    fs::remove_all(PrefixPath);
    return 0;
}
