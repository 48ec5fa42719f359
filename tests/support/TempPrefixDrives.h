// The drive letters of the test prefix, alike on the Linux host and on Windows.
#pragma once

#include <string>
#include <vector>

// 0 for A: up to 25 for Z:, either case; anything else throws std::invalid_argument.
int DriveIndex(char Letter);

// The letters that get a folder of their own, each once and in the order given: C: and Z: are the
// prefix's own and never among them.
std::vector<int> ExtraDrives(const std::string& MoreLetters);
