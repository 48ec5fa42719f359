// A throw-away Wine prefix for tests: dosdevices/c: -> drive_c, z: -> "/", optionally more letters
// with folders of their own. While it lives, the platform's services are the host's over it.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "platform/Platform.h"

class TempPrefix {
public:
    // MoreLetters: further drive letters ("dq"), each linked to a temporary folder of its own.
    explicit TempPrefix(const std::string& MoreLetters = "");
#ifndef _WIN32
    // A clone of the prefix that `wineboot -i` made for this test run: its registry files as wine
    // wrote them, drive_c linked file by file (folders are the clone's own, so files may be added).
    struct RealClone {};
    explicit TempPrefix(RealClone);
    // That prefix, or empty when wine is not installed (the tests needing it then skip).
    static std::string RealTemplate();
    // Where a 32-bit installer puts programs on that prefix, read off its system.reg as text:
    // "C:\Program Files (x86)\" when 32-bit Wine gave it a 32-bit CurrentVersion key of its own,
    // else "C:\Program Files\" (a prefix of wine64 alone, as Debian 12 installs it).
    static std::string RealProgramFiles();
    // The test's own home: HOME names it while the prefix lives, XDG_DATA_HOME its .local/share, and
    // on a real clone the user's folders that wine linked to a real home (the desktop among them)
    // lead to it instead.
    const std::string& Home() const {
        return FHome;
    }
    // The user's data folder that the host offers while the prefix lives ($XDG_DATA_HOME/quorvel/),
    // as the tool names it; not made until the tool asks for it.
    std::string UserDataFolder() const;
    std::string UserDataHostFolder() const {
        return FHome + "/.local/share/quorvel";
    }
#endif
    ~TempPrefix();
    TempPrefix(const TempPrefix&) = delete;
    TempPrefix& operator=(const TempPrefix&) = delete;

    const std::string& Path() const {
        return FPath;
    }
    // The host folder behind a drive letter made here.
    std::string DriveFolder(char Letter) const;
    // The host path of a Windows path on such a drive, names taken exactly as written (Windows-1252).
    std::string HostPath(const std::string& WindowsPath) const;
    void MakeDir(const std::string& WindowsPath) const;                                 // with its parents
    void MakeFile(const std::string& WindowsPath, const std::string& Data = "") const;  // parents made
    // The last write time of a file on such a drive, given as local time; false when it cannot be set.
    bool SetWriteTime(const std::string& WindowsPath, std::tm Local) const;
    // The registry files; the "WINE REGISTRY Version 2" line goes first unless WithHeader is false.
    void WriteUserReg(const std::string& Body, bool WithHeader = true) const;
    void WriteSystemReg(const std::string& Body, bool WithHeader = true) const;
    // Fresh services over the prefix (the registry is read anew); the constructor calls it.
    void Install() const;

private:
    std::string FPath;
    std::string FExtraFolders[26];
    std::string FHome;
    std::optional<std::string> FOldPrefix, FOldHome, FOldDataHome;
    void TakeEnvironment();
    platform::Services FOldServices;
};
