// The characters no Windows name may hold, for the tests of host names that hold them.
#pragma once

#include <string>
#include <vector>

// "\" and ":" would make separators and drives of them, "*" and "?" wildcards; the control bytes 1
// to 31 last. "/" is left out: no Linux name holds it either.
inline std::vector<char> CharactersWindowsForbidsInNames() {
    std::vector<char> All{'\\', ':', '*', '?', '"', '<', '>', '|'};
    for (char C = 1; C < 0x20; ++C) All.push_back(C);
    return All;
}

// How a test message names one of them.
inline std::string Shown(char C) {
    return C < 0x20 ? "byte " + std::to_string(int(C)) : std::string("'") + C + "'";
}
