// A sorted listing of a real folder of 100,000 files, next to plainly listing and sorting the
// same names: the list box used as the sorter should cost no more than an ordinary sort.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "utility/Ovra_FolderListing.h"
#include "vcl/ListControls.h"

namespace {

// Fills one real folder under /tmp and times five ways of listing it. Three go through the tool's
// own file layer with Mask, two read HostFolder straight from the system. Comparing them separates
// the cost of searching, of sorting and of fetching each entry's details. MakeFolder must run
// before the benchmarks, since it sets both names, and main deletes the folder after the last one.
constexpr int FileCount = 100000;
std::string HostFolder;  // the folder on this host
std::string Mask;        // the same folder as the tool names it, with "*.*"

void MakeFolder() {
    char Template[] = "/tmp/quorvel-listing-XXXXXX";
    HostFolder = mkdtemp(Template);
    std::vector<int> Order(FileCount);
    for (int I = 0; I < FileCount; ++I) Order[I] = I;
    // Files are created in shuffled order, so the order of creation gives the sorts no help. The
    // seed is fixed, to repeat the same folder contents.
    std::shuffle(Order.begin(), Order.end(), std::mt19937(3));
    const char* const Stems[] = {"Logic", "objects", "SOUND", "Terrain", "voices", "World"};
    for (int N : Order) {
        // 7 gives objects7.dsres and 8 gives SOUND8.dsmap; the number keeps the names unique. The
        // stems mix upper and lower case, so a plain byte comparison would put "objects" after
        // "World", unlike the case-blind comparisons below.
        const std::string Name =
            HostFolder + "/" + Stems[N % 6] + std::to_string(N) + (N % 2 ? ".dsres" : ".dsmap");
        const int Fd = open(Name.c_str(), O_CREAT | O_WRONLY, 0644);
        if (Fd >= 0) close(Fd);
    }
    // A few folders among the files, so that a listing meets both kinds of entry.
    for (int I = 0; I < 20; ++I)
        std::filesystem::create_directory(HostFolder + "/Folder" + std::to_string(I));
    // Z: stands for the host's root, as Wine has it by default. /tmp/quorvel-listing-ab12cd
    // becomes Z:\tmp\quorvel-listing-ab12cd\*.*.
    Mask = "Z:" + HostFolder + "/*.*";
    std::replace(Mask.begin(), Mask.end(), '/', '\\');
}

void BM_ListFolderSorted(benchmark::State& State) {
    // Made once before the loop, so the passes share it and its construction is not timed.
    vcl::TListBox Sorter(nullptr);
    std::size_t Bytes = 0;
    for (auto _ : State) {
        // The mask and 0x3F are the same as in the two FindFiles benchmarks, which keeps the three
        // comparable.
        const std::string Listing = ListFolderSorted(Mask, 0x3F, Sorter, true, true);
        Bytes = Listing.size();
        benchmark::DoNotOptimize(Listing.data());
    }
    State.counters["listing_bytes"] = static_cast<double>(Bytes);
}

void BM_FindFilesOnly(benchmark::State& State) {
    for (auto _ : State) {
        // The search without any sorting; what BM_FindFilesThenSort takes beyond this is the price
        // of its names and their sort.
        std::vector<platform::TSearchRec> Found = platform::FileSystem().FindFiles(Mask, 0x3F);
        benchmark::DoNotOptimize(Found.data());
    }
}

void BM_FindFilesThenSort(benchmark::State& State) {
    for (auto _ : State) {
        std::vector<platform::TSearchRec> Found = platform::FileSystem().FindFiles(Mask, 0x3F);
        std::vector<std::string> Names;
        Names.reserve(Found.size());
        // The names are moved out, not copied, so Found's records must not be read for them
        // afterwards.
        for (auto& Rec : Found) Names.push_back(std::move(Rec.Name));
        // The test has to be "less than 0": std::sort needs equal names to compare false both
        // ways.
        std::sort(Names.begin(), Names.end(),
                  [](const std::string& A, const std::string& B) { return vcl::AnsiCompareText(A, B) < 0; });
        benchmark::DoNotOptimize(Names.data());
    }
}

void BM_ReaddirThenSort(benchmark::State& State) {
    for (auto _ : State) {
        std::vector<std::string> Names;
        // readdir also yields "." and "..", so 100,022 names are sorted when every file and folder
        // was made.
        if (DIR* Dir = opendir(HostFolder.c_str())) {
            while (const dirent* Entry = readdir(Dir)) Names.emplace_back(Entry->d_name);
            closedir(Dir);
        }
        std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
            return strcasecmp(A.c_str(), B.c_str()) < 0;
        });
        benchmark::DoNotOptimize(Names.data());
    }
}

// What a plain listing costs when, like the platform's file search, it must also give each entry's
// attributes, size and time: one stat per name.
void BM_ReaddirStatThenSort(benchmark::State& State) {
    for (auto _ : State) {
        std::vector<std::pair<std::string, struct stat>> Entries;
        if (DIR* Dir = opendir(HostFolder.c_str())) {
            while (const dirent* Entry = readdir(Dir)) {
                struct stat St;
                // Looking the name up relative to the open folder saves resolving the whole path
                // each time. An entry whose stat fails is left out.
                if (fstatat(dirfd(Dir), Entry->d_name, &St, 0) == 0) Entries.emplace_back(Entry->d_name, St);
            }
            closedir(Dir);
        }
        // The sort moves the stat records along with the names, which adds to its time over the
        // plain version.
        std::sort(Entries.begin(), Entries.end(), [](const auto& A, const auto& B) {
            return strcasecmp(A.first.c_str(), B.first.c_str()) < 0;
        });
        benchmark::DoNotOptimize(Entries.data());
    }
}

}  // namespace

BENCHMARK(BM_ListFolderSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFilesThenSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirThenSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirStatThenSort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MakeFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(HostFolder);
    return 0;
}
