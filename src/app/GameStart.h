// Starting the game, the expansion or a tool-kit program, with the warnings a player may want first.
#pragma once

#include <string>

#include "vcl/ListControls.h"

void StartGame();
std::string UnselectedDefaultFileLine(const vcl::TCheckListBox& List, const std::string& Name);
void ConfirmAndLaunchGame();
// Unattended: the start named on the command line, which asks nothing.
void LaunchGame(bool Unattended = false);
std::string ToolKitHomeArg();
