// Ovra_MainUnit's shortcut files (".lnk"): the record of one shortcut, read and written through the
// platform's shell-link object.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

// The fields of one shortcut (".lnk" file).
struct TOvraShortCut {
    struct TIconLocation {
        std::string Path;
        std::int32_t Index = 0;
    };
    std::string Path;
    std::string ShortPath;  // the target's short (8.3) form; the target itself where the host has none
    std::string Arguments;
    std::string WorkingDirectory;
    std::uint16_t HotKey = 0;
    std::int32_t ShowCmd = 1;
    std::string Description;
    TIconLocation IconLocation;
    std::string LinkFile;
};

void ClearShortCut(TOvraShortCut& ShortCut);
// The fields a shortcut file is written from.
platform::ShellLinkFields ShellLinkFieldsOf(const TOvraShortCut& ShortCut);
// False, with the record cleared, when an existing file does not read as a shortcut; a missing
// file gives True and a cleared record.
bool ReadShortCut(const std::string& LinkFile, TOvraShortCut& ShortCut);
// Writes the shortcut, replacing a file of that name; its folder must exist. Failures are quiet.
void CreateShortCut(const std::string& LinkFile, const std::string& Description, const std::string& Target,
                    const std::string& Arguments, const std::string& WorkingDirectory,
                    const std::string& IconFile, std::int32_t IconIndex);
