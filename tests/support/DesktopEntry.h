// Desktop entries (".desktop" files) read as a Linux desktop reads them, strictly, for the tests: an
// outside check of the launchers we write, independent of our writer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct DesktopEntry {
    // The keys of the "[Desktop Entry]" group, the escapes of string values undone.
    std::map<std::string, std::string> Keys;
    // What broke the rules; empty for a well-formed file.
    std::string Error;

    static DesktopEntry Parse(const std::string& Text);
    static DesktopEntry ReadFile(const std::string& HostPath);
    std::string Value(const std::string& Key) const;  // "<missing Key>" when absent
};

// The program and its arguments that an Exec value names, as a desktop runs them (quotes and escapes
// undone, "%%" a percent sign); nothing when the value breaks the rules: a reserved character outside
// double quotes, an escape other than the four allowed inside them, a field code, an open quote.
std::optional<std::vector<std::string>> ExecArguments(const std::string& Exec);

#ifndef _WIN32
// A program run without a shell, its standard output and error together, and its exit status (-1
// when it could not be run: see ProgramInstalled).
struct ProgramRun {
    int Status = -1;
    std::string Output;
};
ProgramRun RunProgram(const std::vector<std::string>& Argv);
bool ProgramInstalled(const std::string& Name);
#endif
