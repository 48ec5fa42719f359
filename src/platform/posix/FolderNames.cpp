// The names of the folders last listed, as their listing found them.
#include "platform/posix/FolderNames.h"

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Cp1252.h"

namespace platform::posix {

namespace {

std::string UpperName(const std::string& Name) {
    std::string U = Name;
    for (char& Ch : U) Ch = Cp1252Upper(Ch);
    return U;
}

std::int64_t Nanoseconds(const timespec& T) {
    return static_cast<std::int64_t>(T.tv_sec) * 1000000000 + T.tv_nsec;
}

FolderStamp StampOf(const struct stat& St) {
    return {St.st_dev, St.st_ino, Nanoseconds(St.st_mtim), Nanoseconds(St.st_ctim)};
}

}  // namespace

void FolderNames::Remember(const std::string& HostFolder, const struct stat& St, const timespec& ReadStart,
                           std::vector<std::string>&& HostNames) {
    if (HostNames.size() > MaxNames || !S_ISDIR(St.st_mode) || !Settled(St, ReadStart)) return;
    const std::size_t Hash = HashOf(HostFolder);
    std::lock_guard<std::mutex> Hold(FLock);
    std::size_t I = Find(HostFolder, Hash);
    if (I == None) {
        // A tree walk remembers a folder at every step; the hand passes over those looked up
        // since it last came by, and takes the first other.
        while (FSlots[FHand].Used) {
            FSlots[FHand].Used = false;
            FHand = (FHand + 1) % MaxFolders;
        }
        I = FHand;
        FHand = (FHand + 1) % MaxFolders;
        FSlots[I].Folder.assign(HostFolder);
        FHashes[I] = Hash;
    }
    Slot& F = FSlots[I];
    F.Stamp = StampOf(St);
    F.Hosts = NameBlock(HostNames);
    F.Forget();
    F.Used = false;
}

std::optional<std::string> FolderNames::Match(const std::string& HostFolder, const std::string& Name) {
    timespec ReadStart{};
    clock_gettime(CLOCK_REALTIME, &ReadStart);
    std::unique_ptr<DIR, int (*)(DIR*)> Dir(opendir(HostFolder.c_str()), closedir);
    if (!Dir) return std::nullopt;
    // A folder changed a moment ago cannot be remembered: its names are not even gathered.
    struct stat Before;
    bool Keep = fstat(dirfd(Dir.get()), &Before) == 0 && Settled(Before, ReadStart);
    std::vector<std::string> HostNames;
    std::optional<std::string> Found;
    const std::string Upper = UpperName(Name);
    while (const dirent* E = readdir(Dir.get())) {
        if (!std::strcmp(E->d_name, ".") || !std::strcmp(E->d_name, "..")) continue;
        if (!Found && ShownAs(E->d_name, Upper)) Found = E->d_name;
        if (Keep && HostNames.size() < MaxNames + 1) HostNames.emplace_back(E->d_name);
    }
    struct stat St;
    if (Keep && HostNames.size() <= MaxNames && fstat(dirfd(Dir.get()), &St) == 0)
        Remember(HostFolder, St, ReadStart, std::move(HostNames));
    return Found;
}

FolderNames::Answer FolderNames::Lookup(std::string_view HostFolder, std::string_view ExactHost,
                                        const std::string& Name) {
    const std::size_t Hash = HashOf(HostFolder);
    std::lock_guard<std::mutex> Hold(FLock);
    const std::size_t I = Find(HostFolder, Hash);
    if (I == None) return {Known::NotRemembered, {}};
    Slot& F = FSlots[I];
    struct stat St;
    if (stat(F.Folder.c_str(), &St) != 0 || !(StampOf(St) == F.Stamp)) {
        F.Folder.clear();
        F.Hosts = NameBlock();
        F.Forget();
        return {Known::Changed, {}};
    }
    F.Used = true;
    const std::size_t J =
        F.Hosts.size() <= LinearMax ? F.LinearFind(ExactHost, Name) : F.HashedFind(ExactHost, Name);
    if (J == None) return {Known::Absent, {}};
    return {Known::Present, std::string(F.Hosts[J])};
}

bool FolderNames::Settled(const struct stat& St, const timespec& ReadStart) {
    const std::int64_t Margin = St.st_ctim.tv_nsec || St.st_mtim.tv_nsec ? 100'000'000 : 2'500'000'000;
    const std::int64_t Limit = Nanoseconds(ReadStart) - Margin;
    return Nanoseconds(St.st_ctim) < Limit && Nanoseconds(St.st_mtim) < Limit;
}

bool FolderNames::ShownAs(const char* HostName, const std::string& Upper) {
    std::size_t Length = 0;
    bool Ascii = true;
    for (; HostName[Length]; ++Length) Ascii = Ascii && static_cast<unsigned char>(HostName[Length]) < 0x80;
    if (Ascii) {
        if (Length != Upper.size()) return false;
        for (std::size_t I = 0; I < Length; ++I)
            if (Refused[static_cast<unsigned char>(HostName[I])] || Cp1252Upper(HostName[I]) != Upper[I])
                return false;
        return true;
    }
    bool Openable;
    const std::string Shown = HostNameToWindows(HostName, &Openable);
    return Openable && UpperName(Shown) == Upper;
}

void FolderNames::Slot::Forget() {
    Shown.clear();
    ByHost.clear();
    ByUpper.clear();
    HostsIndexed = UppersIndexed = false;
}

std::size_t FolderNames::Slot::LinearFind(std::string_view ExactHost, const std::string& Name) {
    for (std::size_t J = 0; J < Hosts.size(); ++J)
        if (Hosts[J] == ExactHost) return J;
    if (Shown.size() != Hosts.size()) {
        Shown.clear();
        Shown.reserve(Hosts.size());
        for (std::size_t J = 0; J < Hosts.size(); ++J) {
            bool Openable;
            const std::string S = HostNameToWindows(std::string(Hosts[J]), &Openable);
            Shown.push_back({UpperName(S), Openable});
        }
    }
    const std::string Upper = UpperName(Name);
    for (std::size_t J = 0; J < Hosts.size(); ++J)
        if (Shown[J].Openable && Shown[J].Upper == Upper) return J;
    return None;
}

std::size_t FolderNames::Slot::HashedFind(std::string_view ExactHost, const std::string& Name) {
    if (!HostsIndexed) {
        ByHost.reserve(Hosts.size());
        for (std::size_t J = 0; J < Hosts.size(); ++J) ByHost.emplace(Hosts[J], J);
        HostsIndexed = true;
    }
    if (const auto It = ByHost.find(ExactHost); It != ByHost.end()) return It->second;
    if (!UppersIndexed) {
        ByUpper.reserve(Hosts.size());
        for (std::size_t J = 0; J < Hosts.size(); ++J) {
            bool Openable;
            const std::string S = HostNameToWindows(std::string(Hosts[J]), &Openable);
            if (Openable) ByUpper.emplace(UpperName(S), J);
        }
        UppersIndexed = true;
    }
    const auto It = ByUpper.find(UpperName(Name));
    return It == ByUpper.end() ? None : It->second;
}

std::size_t FolderNames::HashOf(std::string_view Folder) {
    std::uint64_t Tail[2] = {0, 0};
    const std::size_t N = std::min<std::size_t>(Folder.size(), sizeof Tail);
    if (N) std::memcpy(Tail, Folder.data() + Folder.size() - N, N);
    std::uint64_t H = (Folder.size() + 1) * 0x9E3779B97F4A7C15u;
    H = (H ^ Tail[0]) * 0xBF58476D1CE4E5B9u;
    H = (H ^ Tail[1]) * 0x94D049BB133111EBu;
    return static_cast<std::size_t>(H ^ (H >> 31));
}

std::size_t FolderNames::Find(std::string_view Folder, std::size_t Hash) const {
    for (std::size_t I = 0; I < MaxFolders; ++I)
        if (FHashes[I] == Hash && !FSlots[I].Folder.empty() && FSlots[I].Folder == Folder) return I;
    return None;
}
}  // namespace platform::posix
