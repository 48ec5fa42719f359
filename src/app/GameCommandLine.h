// The game's parameter string, built from the Options page at every start.
#pragma once

#include <string>

std::string BuildGameCommandLine();
