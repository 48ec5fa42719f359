// The configuration file read and written whole, so that what a player kept years ago reads back the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

void SaveConfigFile();
std::string LoadConfigFile();
// While one lasts, the configuration file is taken apart once: a reading of the same file again,
// as OpenConfigFile's first reading and the rebuild's second, reads its bytes and, while they are
// as before, applies what the first found.
class ConfigFileReadOnce {
public:
    ConfigFileReadOnce();
    ~ConfigFileReadOnce();
    ConfigFileReadOnce(const ConfigFileReadOnce&) = delete;
    ConfigFileReadOnce& operator=(const ConfigFileReadOnce&) = delete;
};
// Into a file whose configurations the store does not hold, as after the Setup-only view: its
// Setup statements take the values on screen and every other byte of it stays.
void SaveSetupValues();
// The lines of FormatBlockText(Text, LF, "") and where each comes from in Text: its first
// character written, the end of the character that ended it, and whether it begins and ends
// between double quotes.
struct SourceLine {
    std::string Text;
    std::size_t First = 0, End = 0;
    bool StartsQuoted = false, EndsQuoted = false;
};
std::vector<SourceLine> NormalFormLines(const std::string& Text);
