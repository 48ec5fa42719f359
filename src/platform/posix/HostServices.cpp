#include "platform/HostArguments.h"
#include "platform/ShellLink.h"
#include "platform/posix/PosixServices.h"

namespace platform::posix {

Services MakeServices(const std::string& PrefixPath, const std::vector<std::string>& Argv) {
    auto Prefix = std::make_shared<const WinePrefix>(PrefixPath);
    const std::string Reg = PrefixPath.empty() ? std::string() : Prefix->Path() + "/";
    auto Registry = std::make_shared<WineRegistry>(Reg.empty() ? "" : Reg + "user.reg",
                                                   Reg.empty() ? "" : Reg + "system.reg");
    Services S;
    S.FileSystem = std::make_shared<PosixFileSystem>(Prefix);
    S.Registry = Registry;
    S.Shell = std::make_shared<PosixShell>(Prefix);
    S.System = std::make_shared<PosixSystem>(Prefix, Registry, Argv);
    S.ShellLinks = MakeWineShellLinks(Prefix, Registry, MakeShellLinkFiles());
    return S;
}

}  // namespace platform::posix

namespace platform {

Services HostServices() {
    return posix::MakeServices(posix::WinePrefix::PathFromEnvironment(), GivenArguments());
}

}  // namespace platform
