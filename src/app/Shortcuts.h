// The Shortcuts page: shortcuts that start the game with a configuration, under names Windows allows.
#pragma once

#include <string>

// Shortcuts page: a shortcut's file name, and the sub-folder chain (backslashes kept), cleaned.
std::string MakeValidFileName(const std::string& Name);
std::string MakeValidFolderPath(const std::string& Path);
