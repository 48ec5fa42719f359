// Runs of real wine in the tests: the stand-in game (a Windows program that records the command line
// and working folder it was started with) placed in a prefix, its record read back, and the prefix's
// wine server ended when a test is done with it. Linux hosts only.
#pragma once

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempPrefix.h"

extern char** environ;

namespace winerun {

// Empty when real wine runs can be made here, otherwise why not (for the skip message).
inline std::string WhyNot() {
#if defined(QUORVEL_STANDIN_GAME) && defined(QUORVEL_WINSTART_EXE)
    if (TempPrefix::RealTemplate().empty()) return "wine is not installed: no real prefix to run it on";
    return "";
#else
    return "built without MinGW-w64: neither quorvel-winstart.exe nor the stand-in game exists";
#endif
}

inline std::string StandInGame() {
#ifdef QUORVEL_STANDIN_GAME
    return QUORVEL_STANDIN_GAME;
#else
    return "";
#endif
}

inline std::string StartHelper() {
#ifdef QUORVEL_WINSTART_EXE
    return QUORVEL_WINSTART_EXE;
#else
    return "";
#endif
}

// Puts a copy of the stand-in at the Windows path of the prefix.
inline void PlaceStandIn(const TempPrefix& Prefix, const std::string& WindowsPath) {
    Prefix.MakeFile(WindowsPath);
    std::filesystem::copy_file(StandInGame(), Prefix.HostPath(WindowsPath),
                               std::filesystem::copy_options::overwrite_existing);
}

// The Windows name of a host path, through the z: drive every test prefix has.
inline std::string OnDriveZ(const std::string& HostPath) {
    std::string W = "Z:" + HostPath;
    for (char& C : W)
        if (C == '/') C = '\\';
    return W;
}

struct Record {
    std::string CommandLine, Folder;  // UTF-8
};

// The stand-in's record at HostPath, once it is there; it runs detached, so it is waited for a
// generous while.
inline std::optional<Record> AwaitRecord(const std::string& HostPath,
                                         std::chrono::seconds Patience = std::chrono::seconds(60)) {
    const auto Deadline = std::chrono::steady_clock::now() + Patience;
    while (!std::filesystem::exists(HostPath)) {
        if (std::chrono::steady_clock::now() > Deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream In(HostPath, std::ios::binary);
    Record R;
    if (!std::getline(In, R.CommandLine) || !std::getline(In, R.Folder)) return std::nullopt;
    return R;
}

// Ends the wine server of the prefix (and whatever still runs in it), so that nothing of a test
// outlives it.
inline void EndWine(const std::string& Prefix) {
    std::vector<std::string> Env;
    for (char** E = environ; *E; ++E)
        if (!std::string(*E).starts_with("WINEPREFIX=")) Env.emplace_back(*E);
    Env.push_back("WINEPREFIX=" + Prefix);
    std::vector<char*> EnvPtrs;
    for (std::string& E : Env) EnvPtrs.push_back(E.data());
    EnvPtrs.push_back(nullptr);
    char Program[] = "wineserver", Kill[] = "-k";
    char* Argv[] = {Program, Kill, nullptr};
    pid_t Pid;
    if (posix_spawnp(&Pid, Program, nullptr, nullptr, Argv, EnvPtrs.data()) != 0) return;
    int Status;
    waitpid(Pid, &Status, 0);
}

}  // namespace winerun

#endif  // _WIN32
