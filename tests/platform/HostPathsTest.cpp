// The paths a front end's file dialogs speak, mapped through the prefix the environment names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/HostPaths.h"
#include "support/TempPrefix.h"

namespace fs = std::filesystem;

TEST(HostPaths, AWindowsPathIsTheFileItsDriveLinksTo) {
    TempPrefix Prefix;
    Prefix.MakeFile("C:\\Quorvel\\Caf\xE9.qvlcfg");
    // The folder itself, not its way through dosdevices/c:.
    const std::string Folder = fs::canonical(Prefix.Path() + "/drive_c/Quorvel").string();
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\Quorvel\\Caf\xE9.qvlcfg", Folder + "/Caf\xC3\xA9.qvlcfg"},
        {"c:\\QUORVEL\\caf\xC9.QVLCFG", Folder + "/Caf\xC3\xA9.qvlcfg"},
        {"C:\\Quorvel\\", Folder},
        // A file still to be made keeps its name, below the drive's link.
        {"C:\\Quorvel\\new.qvlcfg", Prefix.Path() + "/dosdevices/c:/Quorvel/new.qvlcfg"},
        {"", ""},
        {"Q:\\no drive", ""},
    };
    for (const auto& [Windows, Host] : Cases) EXPECT_EQ(platform::HostPathOf(Windows), Host) << Windows;
}

TEST(HostPaths, AHostPathIsTheWindowsPathTheToolShows) {
    TempPrefix Prefix;
    Prefix.MakeFile("C:\\Quorvel\\Caf\xE9.qvlcfg");
    const std::string Folder = fs::canonical(Prefix.Path() + "/drive_c/Quorvel").string();
    EXPECT_EQ(platform::WindowsPathOfHost(Folder + "/Caf\xC3\xA9.qvlcfg"), "C:\\Quorvel\\Caf\xE9.qvlcfg");
    EXPECT_EQ(platform::WindowsPathOfHost(Prefix.Path() + "/dosdevices/c:/Quorvel/new.qvlcfg"),
              "C:\\Quorvel\\new.qvlcfg");
    // Outside every drive of its own, a path is the whole host's, on Z:.
    EXPECT_EQ(platform::WindowsPathOfHost("/usr/share"), "Z:\\usr\\share");
    for (const char* Windows : {"C:\\Quorvel\\Caf\xE9.qvlcfg", "C:\\Quorvel\\new.qvlcfg"})
        EXPECT_EQ(platform::WindowsPathOfHost(platform::HostPathOf(Windows)), Windows);
}
