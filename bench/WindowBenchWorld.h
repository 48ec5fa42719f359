// The large game home both windows' benchmarks measure over: 5,000 package files in Resources, Maps
// and DSLOA, 200 package folders and a configuration file of 1,000 configurations; and the figures
// they print, in the same words, so that tools/run-window-bench can set the two side by side.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHost.h"

namespace windowbench {

constexpr int PackageFiles = 5000;
constexpr int Configurations = 1000;

inline std::string ConfigText(const std::string& Home) {
    std::string Text = "[config]\n{\n\tselected = Config" + std::to_string(Configurations / 2) +
                       ";\n\tdungeon_siege_path = " + Home + ";\n\tflags = 0;\n}\n[entries]\n{\n";
    for (int C = 0; C < Configurations; ++C) {
        Text += "\t[Config" + std::to_string(C) + "]\n\t{\n\t\tflags = 0001000000000000000000;\n";
        Text += "\t\tsave_path = C:\\Saves\\Config " + std::to_string(C) + ";\n\t\t[resources]\n\t\t{\n";
        for (int P = 0; P < 12; ++P) Text += "\t\t\tRes" + std::to_string((C * 7 + P) % 2500) + ".dsres;\n";
        Text += "\t\t}\n\t\t[maps]\n\t\t{\n\t\t\tMap" + std::to_string(C % 1500) + ".dsmap;\n\t\t}\n\t}\n";
    }
    return Text + "}\n";
}

// The game home in HomeFolder, and beside it the configuration file ConfigFile whose configurations
// name it as Home (the tool's path of HomeFolder).
inline void MakeWorld(const std::filesystem::path& HomeFolder, const std::string& Home,
                      const std::filesystem::path& ConfigFile) {
    namespace fs = std::filesystem;
    MakeGameFolder(HomeFolder);
    for (int I = 0; I < PackageFiles; ++I) {
        if (I < 2500)
            Touch(HomeFolder / "Resources" / ("Res" + std::to_string(I) + (I % 3 ? ".dsres" : ".dsres.off")));
        else if (I < 4000)
            Touch(HomeFolder / "Maps" /
                  ("Map" + std::to_string(I - 2500) + (I % 4 ? ".dsmap" : ".dsmap.off")));
        else
            Touch(HomeFolder / "DSLOA" / ("Exp" + std::to_string(I - 4000) + ".dsres"));
    }
    for (int T = 0; T < 200; ++T) {
        fs::create_directories(HomeFolder / "Mods" / ("Pack" + std::to_string(T)));
        Touch(HomeFolder / "Mods" / ("Pack" + std::to_string(T)) / "part.dsres");
    }
    std::ofstream(ConfigFile, std::ios::binary) << ConfigText(Home);
}

struct Figures {
    std::vector<double> Runs;
    void Print(const char* What) {
        std::sort(Runs.begin(), Runs.end());
        std::printf("%-46s median %7.2f ms, slowest %7.2f ms (%zu runs)\n", What, Runs[Runs.size() / 2],
                    Runs.back(), Runs.size());
    }
};

}  // namespace windowbench
