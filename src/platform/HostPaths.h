// Paths as the host's own file dialogs speak them. Everything above this layer speaks Windows
// paths; a front end whose dialogs show the host's files maps them here and nowhere else.
#pragma once

#include <string>

namespace platform {

// The host's path (UTF-8) of a Windows path: on Linux the file that Wine's prefix ($WINEPREFIX, as
// it is now) maps it to, through a drive's link to the folder itself; on Windows the path itself.
// Empty for an empty path or one that no drive holds.
std::string HostPathOf(const std::string& WindowsPath);
// The Windows path (Windows-1252) of a host path (UTF-8), as the file system shows it.
std::string WindowsPathOfHost(const std::string& HostPath);

}  // namespace platform
