// The Options page's hints.
#pragma once

#include <string>

void ShowOptionHint(const std::string& Hint);
