// Host paths on Windows: the Windows paths themselves, in the host's UTF-8.
#include "platform/HostPaths.h"

#include <algorithm>
#include <string>

#include "platform/Cp1252.h"

namespace platform {

std::string HostPathOf(const std::string& WindowsPath) {
    return Cp1252ToUtf8(WindowsPath);
}

std::string WindowsPathOfHost(const std::string& HostPath) {
    std::string Path = Utf8ToCp1252(HostPath);
    std::replace(Path.begin(), Path.end(), '/', '\\');
    return Path;
}

}  // namespace platform
