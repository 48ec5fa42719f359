// A big player's game home, made at a scale: at 1x 1,000 configurations, 5,000 package files (2,500
// in Resources, 1,500 in Maps, 1,000 in DSLOA), 20,000 folders below the game folder and a
// configuration file of about 2.85 MB; at 10x ten times each. The world lies in a folder of its own
// (a Wine prefix whose C: holds the game), is made once and can be measured by any build.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "app/UnitState.h"
#include "platform/Platform.h"

namespace scale {

namespace fs = std::filesystem;

// What the world holds at scale 1; every count grows with the scale.
constexpr int Configurations = 1000;
constexpr int ResourcesFiles = 2500, MapsFiles = 1500, DSLOAFiles = 1000;
constexpr int TopFolders = 200, SubFolders = 100;  // below Mods: 20,000 folders, a tenth package folders
// The packages one configuration names: a big player's mix.
constexpr int ConfigResources = 95, ConfigMaps = 6, ConfigDSLOA = 3;
// The two files the reading is compared at, whatever the scale: a small one and a very large one.
constexpr int SmallConfigurations = 6, LargeConfigurations = 5930;

const std::string GameHome = "C:\\Games\\Dungeon Siege\\";
const std::string ToolFolder = "C:\\Quorvel\\";
const std::string ConfigFile = ToolFolder + "player.qvlcfg";
const std::string SmallConfigFile = ToolFolder + "small.qvlcfg";
const std::string LargeConfigFile = ToolFolder + "large.qvlcfg";

inline std::string Prefix(const std::string& World) {
    return World + "/prefix";
}
inline std::string DriveC(const std::string& World) {
    return World + "/prefix/drive_c";
}
// The host path of a path below C:.
inline std::string Host(const std::string& World, const std::string& WindowsPath) {
    std::string P = DriveC(World) + "/" + WindowsPath.substr(3);
    for (char& C : P)
        if (C == '\\') C = '/';
    while (P.size() > 1 && P.back() == '/') P.pop_back();
    return P;
}

inline std::string Numbered(const char* Stem, int N, const char* Extension) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%s%05d%s", Stem, N, Extension);
    return Buffer;
}

struct PackageFolder {
    const char* Name;
    const char* Stem;
    const char* Extension;
    int Count;
    int OffEvery;  // every n-th file is inactive
};
inline std::vector<PackageFolder> PackageFolders(int Scale) {
    return {{"Resources", "Resource", ".dsres", ResourcesFiles * Scale, 3},
            {"Maps", "Map", ".dsmap", MapsFiles * Scale, 4},
            {"DSLOA", "Expansion", ".dsres", DSLOAFiles * Scale, 5}};
}

inline bool Active(const PackageFolder& P, int I) {
    return I % P.OffEvery != 0;
}

inline std::string PackageFolderName(int Top, int Sub) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "Mods\\Pack%04d\\Sub%03d", Top, Sub);
    return Buffer;
}

inline std::string ConfigName(int C) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "Campaign %05d", C);
    return Buffer;
}

// One configuration as a player's file holds it: flags, the package folder and its paths, the
// resolution, then about a hundred packages in list order.
inline std::string EntryBlock(int Scale, int C) {
    const int Tops = TopFolders * Scale;
    const std::string Folder = PackageFolderName(C % Tops, (C / Tops) % (SubFolders / 10) * 10);
    std::string Text = "[";
    Text += ConfigName(C) + "]\n{\n";
    Text += "flags = 0001001000000000001000;\n";
    Text += "selected_package = " + Folder + ";\n";
    Text += "res_paths = " + Folder + ";\n";
    Text += "map_paths = " + Folder + ";\n";
    Text += "user_path = C:\\users\\player\\Documents\\Dungeon Siege\\" + ConfigName(C) + ";\n";
    Text += "resolution_width = 1920;\nresolution_height = 1080;\nresolution_depth = 32;\n";
    for (const PackageFolder& P : PackageFolders(Scale)) {
        const int Count = P.Name[0] == 'R' ? ConfigResources : P.Name[0] == 'M' ? ConfigMaps : ConfigDSLOA;
        const std::string Header = P.Name[0] == 'R' ? "[resources]" : P.Name[0] == 'M' ? "[maps]" : "[DSLOA]";
        Text += Header + "\n{\n";
        // Evenly spread and rising, so that the block is in the lists' order.
        const int Step = P.Count / Count;
        for (int K = 0; K < Count; ++K)
            Text += Numbered(P.Stem, K * Step + (C * 7) % Step, P.Extension) + ";\n";
        Text += "}\n";
    }
    return Text + "}\n";
}

inline std::string ConfigText(int Scale, int Count) {
    std::string Text = "[config]\n{\nselected = ";
    Text += ConfigName(Count / 2) + ";\n";
    Text += "dungeon_siege_path = " + GameHome + ";\n";
    Text += "dungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\n";
    Text += "tool_kit_path = C:\\Games\\Dungeon Siege Tool Kit\\;\n";
    Text += "tool_kit_ds_exe = DSMod.exe;\ntool_kit_loa_exe = DSLOAMod.exe;\nflags = 1;\n";
    Text +=
        "[shortcuts]\n{\nflags = 1000100100000;\nlococation_here = ;\ninto_folders = ;\n"
        "name_prefix = DS - ;\n}\n}\n[entries]\n{\n";
    for (int C = 0; C < Count; ++C) Text += EntryBlock(Scale, C);
    return Text + "}\n";
}

inline void WriteText(const std::string& HostPath, const std::string& Text) {
    std::ofstream Out(HostPath, std::ios::binary);
    Out << Text;
}

// Made fresh; a world made before under the same name is replaced.
inline void MakeWorld(const std::string& World, int Scale, bool WithLargeFile) {
    fs::remove_all(World);
    fs::create_directories(DriveC(World));
    LinkDriveC(Prefix(World));
    fs::create_directories(World + "/data");
    const std::string H = Host(World, GameHome);
    fs::create_directories(H);
    Touch(H + "/DungeonSiege.exe");
    Touch(H + "/DSLOA.exe");
    for (const PackageFolder& P : PackageFolders(Scale)) {
        fs::create_directories(H + "/" + P.Name);
        for (int I = 0; I < P.Count; ++I)
            Touch(H + "/" + P.Name + "/" + Numbered(P.Stem, I, P.Extension) + (Active(P, I) ? "" : ".off"));
    }
    for (int T = 0; T < TopFolders * Scale; ++T) {
        for (int S = 0; S < SubFolders; ++S) {
            const std::string Sub = Host(World, GameHome + PackageFolderName(T, S));
            fs::create_directories(Sub);
            if (S % 10 == 0) Touch(Sub + "/part.dsres");
        }
        Touch(Host(World, GameHome + PackageFolderName(T, 0)) + "/../readme.txt");
    }
    fs::create_directories(Host(World, ToolFolder));
    WriteText(Host(World, ConfigFile), ConfigText(Scale, Configurations * Scale));
    WriteText(Host(World, SmallConfigFile), ConfigText(Scale, SmallConfigurations));
    if (WithLargeFile) WriteText(Host(World, LargeConfigFile), ConfigText(Scale, LargeConfigurations));
}

// Puts back every package file that a measurement left renamed, so that each run starts alike.
inline void ResetPackages(const std::string& World, int Scale) {
    const std::string H = Host(World, GameHome);
    for (const PackageFolder& P : PackageFolders(Scale))
        for (int I = 0; I < P.Count; ++I) {
            const std::string Plain = H + "/" + P.Name + "/" + Numbered(P.Stem, I, P.Extension);
            const std::string Want = Active(P, I) ? Plain : Plain + ".off";
            const std::string Other = Active(P, I) ? Plain + ".off" : Plain;
            struct stat St;
            if (stat(Want.c_str(), &St) != 0 && stat(Other.c_str(), &St) == 0)
                std::rename(Other.c_str(), Want.c_str());
        }
}

inline long FileSize(const std::string& HostPath) {
    struct stat St;
    return stat(HostPath.c_str(), &St) == 0 ? static_cast<long>(St.st_size) : -1;
}

// The host of every measurement: the world's prefix, its data folder for the tool's own, and a
// command line that names the configuration file.
inline void UseWorld(const std::string& World, const std::string& ConfigFileName) {
    setenv("XDG_DATA_HOME", (World + "/data").c_str(), 1);
    StartServices(Prefix(World), {"scale_bench", ConfigFileName.c_str()});
}

// One line per figure, for bench/run-scale: FIGURE <key> <scale> <value>.
inline void Figure(const char* Key, int Scale, double Value) {
    std::printf("FIGURE %s %dx %.6g\n", Key, Scale, Value);
    std::fflush(stdout);
}

}  // namespace scale
