// On Windows a file dialog's path is the Windows path itself, only in the host's UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/HostPaths.h"

TEST(Win32HostPaths, AreTheWindowsPathsInUtf8) {
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\Quorvel\\Caf\xE9.qvlcfg", "C:\\Quorvel\\Caf\xC3\xA9.qvlcfg"},
        {"\\\\server\\share\\a b", "\\\\server\\share\\a b"},
        {"", ""},
    };
    for (const auto& [Windows, Host] : Cases) {
        EXPECT_EQ(platform::HostPathOf(Windows), Host) << Windows;
        EXPECT_EQ(platform::WindowsPathOfHost(Host), Windows) << Host;
    }
    // The dialog's forward slashes are the file system's backslashes; what the code page cannot
    // hold shows as "?", as the 8-bit calls show it.
    EXPECT_EQ(platform::WindowsPathOfHost("C:/Quorvel/snow\xE2\x98\x83.qvlcfg"), "C:\\Quorvel\\snow?.qvlcfg");
}
