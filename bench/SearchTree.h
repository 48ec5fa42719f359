// The drive the installation-search benchmarks walk: folders without any home in them, ten
// sub-folders a folder, and `find` over the same tree to compare with. At scale N the drive holds
// N trees of 100,000 folders; the 1x drive is the first of them, so both share it.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace searchtree {

namespace fs = std::filesystem;

constexpr long FoldersPerScale = 100000;

inline double Seconds(std::chrono::steady_clock::duration D) {
    return std::chrono::duration<double>(D).count();
}

// Processor time (user and system) of this process or of its finished children: on a busy machine
// a steadier measure than the clock on the wall.
inline double CpuSeconds(int Who) {
    rusage U{};
    getrusage(Who, &U);
    const auto Sum = [](const timeval& T) { return static_cast<double>(T.tv_sec) + T.tv_usec * 1e-6; };
    return Sum(U.ru_utime) + Sum(U.ru_stime);
}

inline double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V.empty() ? 0 : V[V.size() / 2];
}

// Breadth first, ten sub-folders a folder, until Count folders exist below Root.
inline long MakeTree(const std::string& Root, long Count, int FilesPerFolder) {
    std::vector<std::string> Level{Root};
    long Made = 0;
    while (Made < Count) {
        std::vector<std::string> Next;
        for (const std::string& Parent : Level) {
            for (int I = 0; I < 10 && Made < Count; ++I, ++Made) {
                const std::string Folder = Parent + "/" + (I % 2 ? "Folder" : "data") + std::to_string(I);
                mkdir(Folder.c_str(), 0755);
                for (int F = 0; F < FilesPerFolder; ++F)
                    std::ofstream(Folder + "/file" + std::to_string(F) + ".txt");
                Next.push_back(Folder);
            }
            if (Made >= Count) break;
        }
        Level = std::move(Next);
    }
    return Made;
}

// The Wine prefix whose C: is the drive of the scale, and the host folder of that drive.
inline std::string PrefixOf(const std::string& Dir, int Scale) {
    return Dir + "/prefix-" + std::to_string(Scale) + "x";
}
inline std::string DriveOf(const std::string& Dir, int Scale) {
    return Scale == 1 ? Dir + "/tree/T0" : Dir + "/tree";
}
// Whether the prefix's C: leads to the drive: a search over a C: that leads nowhere ends at once
// and would pass for a fast one.
inline bool DriveReachable(const std::string& Dir, int Scale) {
    std::error_code Error;
    return fs::equivalent(PrefixOf(Dir, Scale) + "/dosdevices/c:", DriveOf(Dir, Scale), Error);
}
// DriveReachable, and a word on standard error where it is not.
inline bool DriveReady(const std::string& Dir, int Scale) {
    if (DriveReachable(Dir, Scale)) return true;
    std::fprintf(stderr, "the prefix's C: does not lead to the drive: run SearchBench make again\n");
    return false;
}
// Folders on the drive below its root.
inline long FoldersOf(int Scale) {
    return Scale == 1 ? FoldersPerScale : Scale * (FoldersPerScale + 1);
}

// Makes what the scale needs and is not there yet; each tree is marked done once whole.
inline void MakeDrive(const std::string& Dir, int Scale) {
    fs::create_directories(Dir + "/tree");
    for (int T = 0; T < Scale; ++T) {
        const std::string Done = Dir + "/T" + std::to_string(T) + ".done";
        if (fs::exists(Done)) continue;
        const std::string Root = Dir + "/tree/T" + std::to_string(T);
        fs::remove_all(Root);
        fs::create_directories(Root);
        const auto T0 = std::chrono::steady_clock::now();
        MakeTree(Root, FoldersPerScale, 0);
        std::ofstream{Done};
        std::printf("tree T%d: %ld folders, made in %.1f s\n", T, FoldersPerScale,
                    Seconds(std::chrono::steady_clock::now() - T0));
    }
    const std::string Prefix = PrefixOf(Dir, Scale);
    fs::create_directories(Prefix + "/dosdevices");
    const std::string Link = Prefix + "/dosdevices/c:";
    // Relative, so that the data keeps working when its folder is moved.
    if (!DriveReachable(Dir, Scale)) {
        fs::remove(Link);
        fs::create_directory_symlink(fs::relative(DriveOf(Dir, Scale), Prefix + "/dosdevices"), Link);
    }
}

// `find <folder>` with its output thrown away, started without a shell; wall clock and processor time.
struct FindTime {
    double Wall = 0, Cpu = 0;
};
inline FindTime RunFind(const std::string& Folder) {
    const double C0 = CpuSeconds(RUSAGE_CHILDREN);
    const auto T0 = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        const int Null = open("/dev/null", O_WRONLY);
        if (Null >= 0) dup2(Null, 1);
        execlp("find", "find", Folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int Status = 0;
    if (Child > 0) waitpid(Child, &Status, 0);
    if (Child < 0 || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) std::fprintf(stderr, "find failed\n");
    return {Seconds(std::chrono::steady_clock::now() - T0), CpuSeconds(RUSAGE_CHILDREN) - C0};
}

// Rounds of `find` over the drive's folder and of the search, one after the other, warmed by one
// `find` first; the medians of each.
struct Comparison {
    double Find = 0, Search = 0, FindCpu = 0, SearchCpu = 0;
};
template <class SearchOnce>
Comparison CompareWithFind(const std::string& Folder, int Rounds, SearchOnce&& Search) {
    RunFind(Folder);
    std::vector<double> F, S, FC, SC;
    for (int R = 0; R < Rounds; ++R) {
        const FindTime Find = RunFind(Folder);
        F.push_back(Find.Wall);
        FC.push_back(Find.Cpu);
        const double C0 = CpuSeconds(RUSAGE_SELF);
        const auto T0 = std::chrono::steady_clock::now();
        Search();
        S.push_back(Seconds(std::chrono::steady_clock::now() - T0));
        SC.push_back(CpuSeconds(RUSAGE_SELF) - C0);
    }
    return {Median(F), Median(S), Median(FC), Median(SC)};
}

// The FIGURE lines of bench/run-scale for one comparison: Key_s, Key_find_s, Key_ratio (wall clock)
// and Key_cpu_ratio (processor time).
inline void PrintFigures(const std::string& Key, int Scale, const Comparison& C) {
    const auto Line = [&](const char* What, double Value) {
        std::printf("FIGURE %s%s %dx %.6g\n", Key.c_str(), What, Scale, Value);
    };
    Line("_s", C.Search);
    Line("_find_s", C.Find);
    Line("_ratio", C.Search / C.Find);
    Line("_cpu_ratio", C.SearchCpu / C.FindCpu);
    std::fflush(stdout);
}

}  // namespace searchtree
