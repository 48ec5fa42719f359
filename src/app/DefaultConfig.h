// The text of a configuration file for a game home that has none yet.
#pragma once

#include <string>

std::string BuildDefaultConfigText();
