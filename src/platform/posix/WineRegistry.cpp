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
        const auto Key = F.Resolve(Path);
        if (!Key || !F.HasKey(*Key)) return std::nullopt;
        const auto* V = F.Values(*Key);
        return V ? *V : std::vector<RegValue>{};
    };
    const std::vector<std::string> Parts = SplitKeyPath(KeyPath);
    const bool Redirected = Root == HKEY::LOCAL_MACHINE && !Parts.empty() && SameText(Parts[0], "Software") &&
                            F.HasKey("Software\\Wow6432Node") &&
                            !(Parts.size() > 1 && SameText(Parts[1], "Wow6432Node"));
    if (!Redirected) return Read(KeyPath);
    // A 32-bit program's view of a 64-bit prefix: each value where the 32-bit key has it, else from
    // the key both views share. A prefix without 32-bit Wine holds only sub-keys (or links) below
    // Software\Wow6432Node\Microsoft\Windows\CurrentVersion, so its values come from the shared key.
    std::string Path32 = "Software\\Wow6432Node";
    if (Parts.size() > 1) Path32 += "\\" + JoinKeyPath(Parts, 1);
    auto View = Read(Path32);
    return MergeRegistryViews(std::move(View), Read(KeyPath));
}

}  // namespace platform::posix
