// Host paths on Linux: through the Wine prefix the environment names when asked.
#include "platform/HostPaths.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/posix/WineHost.h"

namespace platform {

namespace {

posix::WinePrefix CurrentPrefix() {
    return posix::WinePrefix(posix::WinePrefix::PathFromEnvironment());
}

}  // namespace

std::string HostPathOf(const std::string& WindowsPath) {
    if (WindowsPath.empty()) return {};
    const std::optional<std::string> Host = CurrentPrefix().ToHost(WindowsPath);
    if (!Host) return {};
    // Through the drive's link to the folder itself ("drive_c/...", not "dosdevices/c:/...").
    const std::unique_ptr<char, void (*)(void*)> Real(realpath(Host->c_str(), nullptr), std::free);
    return Real ? std::string(Real.get()) : *Host;
}

std::string WindowsPathOfHost(const std::string& HostPath) {
    return CurrentPrefix().ToWindows(HostPath);
}

}  // namespace platform
