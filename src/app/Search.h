// The search of the drives for the game and the tool kit, which keeps the window answering while it runs.
#pragma once

#include <functional>
#include <string>

bool TrySetGameHome(const std::string& Folder);
bool TrySetToolKitHome(const std::string& Folder);
bool InstallationSearchRunning();
// The search processes window messages after every folder. A command that would rebuild the window,
// replace the configuration or start the game calls this first: while a search runs, the search
// is asked to stop and Action runs once it has ended (True: deferred, the caller returns at once).
bool DeferWhileSearching(std::function<void()> Action);
