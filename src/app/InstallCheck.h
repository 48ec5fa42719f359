// Whether the folders on the Setup page hold the game and the tool kit, and the view that follows.
#pragma once

#include <cstdint>
#include <string>

bool IsGameHome(const std::string& Folder);
bool IsToolKitHome(const std::string& Folder);
void CheckInstallPaths(bool DisableOK);
// How many installation checks have run so far: whoever ran one can tell whether another ran since.
std::uint64_t InstallChecksRun();
void ArrangeMainView(bool GoToFirstPage);
