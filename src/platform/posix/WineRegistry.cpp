#include <fcntl.h>
#include <unistd.h>

#include "platform/Cp1252.h"
#include "platform/posix/WineHost.h"

namespace platform::posix {

namespace {

// A missing or unreadable file holds no key.
RegistryFile LoadRegistryFile(const std::string& HostPath) {
    std::string Text;
    const int Fd = open(HostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) return RegistryFile::Parse(Text);
    char Buffer[65536];
    for (;;) {
        const ssize_t N = read(Fd, Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Text.append(Buffer, static_cast<std::size_t>(N));
    }
    close(Fd);
    return RegistryFile::Parse(Text);
}

}  // namespace

WineRegistry::WineRegistry(std::string UserRegPath, std::string SystemRegPath)
    : FUserPath(std::move(UserRegPath)), FSystemPath(std::move(SystemRegPath)) {}

const RegistryFile& WineRegistry::File(HKEY Root) {
    // The tool only reads, so one parse per run is enough.
    auto& Slot = Root == HKEY::LOCAL_MACHINE ? FSystem : FUser;
    if (!Slot) Slot = LoadRegistryFile(Root == HKEY::LOCAL_MACHINE ? FSystemPath : FUserPath);
    return *Slot;
}

std::optional<std::vector<RegValue>> WineRegistry::ReadKey(HKEY Root, const std::string& KeyPath) {
    if (Root != HKEY::CURRENT_USER && Root != HKEY::LOCAL_MACHINE) return std::nullopt;
    const RegistryFile& F = File(Root);
    const auto Read = [&F](const std::string& Path) -> std::optional<std::vector<RegValue>> {
        if (!F.HasKey(Path)) return std::nullopt;
        const auto* V = F.Values(Path);
        return V ? *V : std::vector<RegValue>{};
    };
    const std::vector<std::string> Parts = SplitKeyPath(KeyPath);
    // A 32-bit program's view of a 64-bit prefix. Windows shares some keys between both views and a
    // prefix may hold those under the 64-bit path only, so that path stands in when the 32-bit one is
    // absent.
    if (Root == HKEY::LOCAL_MACHINE && !Parts.empty() && SameText(Parts[0], "Software") &&
        F.HasKey("Software\\Wow6432Node") && !(Parts.size() > 1 && SameText(Parts[1], "Wow6432Node"))) {
        std::string Redirected = "Software\\Wow6432Node";
        if (Parts.size() > 1) Redirected += "\\" + JoinKeyPath(Parts, 1);
        if (auto V = Read(Redirected)) return V;
    }
    return Read(KeyPath);
}

}  // namespace platform::posix
