// Drives, the program's own path and arguments, and the shell's "open", on the Windows calls.
#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "platform/win32/Win32Services.h"

using platform::win32::Win32System;

// Bit 0 of the drive mask stands for A:, so C: is bit 2 and Z: is bit 25.
TEST(Win32System, DrivesAreTheSystemsAndWinesDrivesAreFixedDisks) {
    Win32System Sys;
    const std::uint32_t Drives = Sys.GetLogicalDrives();
    EXPECT_EQ(::GetLogicalDrives(), Drives);
    // A fresh Wine prefix has C: (drive_c) and Z: (the whole host), both hard disks.
    EXPECT_TRUE(Drives & (1u << 2));
    EXPECT_TRUE(Drives & (1u << 25));
    // The drive type must not depend on the letter's case or on a closing backslash. A path to a
    // folder that does not exist counts as no root, even on a drive that does.
    const std::pair<std::string, unsigned> Cases[] = {
        {"C:\\", platform::DRIVE_FIXED},
        {"c:\\", platform::DRIVE_FIXED},
        {"C:", platform::DRIVE_FIXED},
        {"Z:\\", platform::DRIVE_FIXED},
        {"C:\\no such folder\\", platform::DRIVE_NO_ROOT_DIR},
    };
    for (const auto& [Root, Type] : Cases) EXPECT_EQ(Type, Sys.GetDriveType(Root)) << Root;
    // Looks for the first letter whose bit is clear. If all 26 are taken, nothing is checked.
    for (int D = 0; D < 26; ++D) {
        if (Drives & (1u << D)) continue;
        const std::string Root = std::string(1, char('A' + D)) + ":\\";
        EXPECT_EQ(platform::DRIVE_NO_ROOT_DIR, Sys.GetDriveType(Root)) << Root;
        break;  // one letter without a drive is enough
    }
}

TEST(Win32System, TheProgramPathIsOurOwnExecutable) {
    Win32System Sys;
    const std::string Path = Sys.ProgramPath();
    char Own[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, Own, MAX_PATH), 0u);
    EXPECT_EQ(std::string(Own), Path);
    // Ties the test to the name of the test program: renaming the executable breaks it.
    EXPECT_TRUE(Path.ends_with("\\platform_tests.exe")) << Path;
    // The folder keeps its closing backslash, hence the + 1.
    EXPECT_EQ(Path.substr(0, Path.rfind('\\') + 1), Sys.ProgramFolder());
}

TEST(Win32System, TheCommandLineIsMainsArgvWithoutTheProgram) {
    const char* const Argv[] = {"quorvel.exe", "/START=Beta", "C:\\Cfg\\x.qvlcfg", "caf\xE9", ""};
    // The count includes the program's name, which is left out of the result. The empty last
    // argument must survive as an argument.
    platform::SetCommandLine(5, Argv);
    Win32System Sys;
    EXPECT_EQ((std::vector<std::string>{"/START=Beta", "C:\\Cfg\\x.qvlcfg", "caf\xE9", ""}),
              Sys.CommandLineArgs());
    // The command line is shared state, so it is emptied again for the tests that follow.
    platform::SetCommandLine(0, nullptr);
    EXPECT_TRUE(Sys.CommandLineArgs().empty());
}

TEST(Win32Shell, OpenGivesTheShellsResult) {
    TempFolder Dir;
    platform::win32::Win32Shell Shell;
    // The shell reports errors as numbers up to 32, and a larger result means success.
    EXPECT_EQ(SE_ERR_FNF, Shell.ShellExecute("open", Dir / "missing.exe", "", "", SW_SHOWNORMAL));
    // A program of the system itself starts, with its parameters, in the folder given.
    EXPECT_GT(
        Shell.ShellExecute("open", "cmd.exe", "/c echo started> started.txt", Dir.Path(), SW_SHOWNORMAL), 32);
    // The program runs on its own after the call returns, so the file is polled for up to 200
    // times 50 ms, ten seconds. The whole text is compared because the file may exist before its
    // line is complete.
    for (int I = 0; I < 200 && Dir.Text("started.txt") != "started\r\n"; ++I) Sleep(50);
    EXPECT_EQ("started\r\n", Dir.Text("started.txt"));
}

// Each cast gives null for a service of another class, and for one that is not set at all.
TEST(Win32Services, TheHostsServicesAreTheWindowsOnes) {
    const platform::Services S = platform::HostServices();
    EXPECT_TRUE(dynamic_cast<platform::win32::Win32FileSystem*>(S.FileSystem.get()));
    EXPECT_TRUE(dynamic_cast<platform::win32::Win32Registry*>(S.Registry.get()));
    EXPECT_TRUE(dynamic_cast<platform::win32::Win32Shell*>(S.Shell.get()));
    EXPECT_TRUE(dynamic_cast<Win32System*>(S.System.get()));
    EXPECT_TRUE(dynamic_cast<platform::win32::Win32ShellLinks*>(S.ShellLinks.get()));
}
