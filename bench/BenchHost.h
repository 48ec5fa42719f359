// What the benchmarks need of a screen: nothing but a count of the message processing, and any
// message box printed, since none is expected. Beside it, the start every benchmark shares: a prefix
// and a game folder of its own, the host's services over them, the main window as the program makes
// it.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "utility/Ovra_MainUnit.h"
#include "vcl/Forms.h"

class BenchHost : public vcl::IApplicationHost {
public:
    long ProcessMessagesCount = 0;
    int MessageBox(const std::string& Text, const std::string&, unsigned) override {
        std::fprintf(stderr, "message: %s\n", Text.c_str());
        return vcl::IDOK;
    }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool ExecuteFileDialog(vcl::TFileDialog&) override { return false; }
    void ProcessMessages() override { ++ProcessMessagesCount; }
    void Run(vcl::TForm&) override {}
    void Quit() override {}
    int ScreenWidth() override { return 1024; }
    int ScreenHeight() override { return 768; }
    std::string ClipboardText() override { return {}; }
    void SetClipboardText(const std::string&) override {}
};

// An empty file on this host.
inline void Touch(const std::filesystem::path& HostPath) {
#ifdef _WIN32
    std::ofstream(HostPath, std::ios::binary);
#else
    const int Fd = open(HostPath.c_str(), O_CREAT | O_WRONLY, 0644);
    if (Fd >= 0) close(Fd);
#endif
}

// The folders and programs that make a game home, no package in it yet.
inline void MakeGameFolder(const std::filesystem::path& HostFolder) {
    for (const char* F : {"Resources", "Maps", "DSLOA"}) std::filesystem::create_directories(HostFolder / F);
    Touch(HostFolder / "DungeonSiege.exe");
    Touch(HostFolder / "DSLOA.exe");
}

#ifndef _WIN32
// The prefix's C: is its drive_c, as Wine links it.
inline void LinkDriveC(const std::filesystem::path& Prefix) {
    std::filesystem::create_directories(Prefix / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", Prefix / "dosdevices" / "c:");
}

// A Wine prefix of the benchmark's own under $TMPDIR (else /tmp), C: its only drive.
inline std::string MakeBenchPrefix(const std::string& Stem) {
    const char* Temp = std::getenv("TMPDIR");
    std::string Template = std::string(Temp && *Temp ? Temp : "/tmp") + "/" + Stem + "-XXXXXX";
    if (!mkdtemp(Template.data())) throw std::runtime_error("cannot make a temporary folder");
    LinkDriveC(Template);
    return Template;
}
#endif

// The host's services, over the Wine prefix where one is given, for the tool started with Argv (its
// program's name first); no Argv keeps the command line as it is.
inline void StartServices([[maybe_unused]] const std::string& Prefix,
                          std::initializer_list<const char*> Argv = {}) {
#ifndef _WIN32
    if (!Prefix.empty()) setenv("WINEPREFIX", Prefix.c_str(), 1);
#endif
    if (Argv.size() > 0) platform::SetCommandLine(static_cast<int>(Argv.size()), Argv.begin());
    platform::SetServices(platform::HostServices());
}

// The main window as the application creates it, from the tool's folder given.
inline std::unique_ptr<vcl::TApplication> StartMainWindow(vcl::IApplicationHost& Host,
                                                          const std::string& ToolFolder) {
    ExeFolder = ToolFolder;
    auto App = std::make_unique<vcl::TApplication>(Host);
    App->Initialize();
    App->CreateForm(Form1);
    return App;
}

// The main window over a recognised game home while Measure runs; Prepare runs first, once the
// window is up. Nothing is renamed as the window goes: the game home stays as it was made.
inline int OverMainWindow(BenchHost& Host, const std::function<void()>& Prepare,
                          const std::function<void()>& Measure) {
    const auto App = StartMainWindow(Host, "C:\\");
    if (Prepare) Prepare();
    if (!GameHomeValid) {
        std::fprintf(stderr, "the game home was not recognised\n");
        return 1;
    }
    Measure();
    GameHomeValid = false;
    return 0;
}
