// The names of the folders last listed, kept so that a name asked for again needs no reading.
#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/WineHost.h"

namespace platform::posix {

// Everything that changes when an entry is added, removed or renamed, or the path names another
// folder. The change time cannot be set back, unlike the modification time.
struct FolderStamp {
    dev_t Dev;
    ino_t Ino;
    std::int64_t MTime, CTime;
    bool operator==(const FolderStamp&) const = default;
};

// A folder's names in one block of text: a folder of thousands of names costs little more than
// their letters.
class NameBlock {
public:
    NameBlock() = default;
    explicit NameBlock(const std::vector<std::string>& Names) {
        std::size_t Length = 0;
        for (const std::string& N : Names) Length += N.size();
        FText.reserve(Length);
        FEnds.reserve(Names.size());
        for (const std::string& N : Names) {
            FText += N;
            FEnds.push_back(static_cast<std::uint32_t>(FText.size()));
        }
    }
    std::size_t size() const { return FEnds.size(); }
    std::string_view operator[](std::size_t I) const {
        const std::uint32_t Start = I ? FEnds[I - 1] : 0;
        return std::string_view(FText).substr(Start, FEnds[I] - Start);
    }

private:
    std::string FText;
    std::vector<std::uint32_t> FEnds;  // where each name ends
};

// The names of the folders last listed, as their listing found them. The installation search asks
// for the same missing names in every folder it visits, and a package folder is asked about each of
// its thousands of packages; this spares a reading of the folder each time.
class FolderNames {
public:
    void Remember(const std::string& HostFolder, const struct stat& St, const timespec& ReadStart,
                  std::vector<std::string>&& HostNames);

    // The name under which Folder holds Name: the first entry that equals it without regard to
    // letter case (the caller has found no entry of exactly that name), else nothing. The whole
    // folder is read, and remembered, so that the next name asked for there needs no reading.
    std::optional<std::string> Match(const std::string& HostFolder, const std::string& Name);

    enum class Known { NotRemembered, Changed, Absent, Present };
    struct Answer {
        Known What;
        std::string Host;  // when Present
    };

    // What the remembered names of HostFolder say of Name, once the folder's stamp proves them
    // current: the exact name first, then the first that differs in case only.
    Answer Lookup(std::string_view HostFolder, std::string_view ExactHost, const std::string& Name);

private:
    // A folder of a hundred thousand names is still remembered; larger ones are read each time.
    static constexpr std::size_t MaxNames = WinePrefix::RememberedNamesMax, MaxFolders = 32;
    // Up to this many names a look through them all costs less than building a hashed index.
    static constexpr std::size_t LinearMax = 64;
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // A change made after ReadStart gets a change time of at least ReadStart less one tick of the
    // kernel's coarse clock; a file system that keeps whole seconds only (or two, like FAT) needs a
    // wider margin. A folder changed later than that may have changed unseen during the reading.
    static bool Settled(const struct stat& St, const timespec& ReadStart);

    // Whether the host name is shown as an openable name that is Upper in capitals. Most names
    // are plain ASCII, shown as they are, and most differ from Upper in length.
    static bool ShownAs(const char* HostName, const std::string& Upper);

    struct ShownName {
        std::string Upper;  // the name as shown, in capitals
        bool Openable;
    };
    struct Slot {
        std::string Folder;  // empty: a free slot
        FolderStamp Stamp{};
        NameBlock Hosts;    // the host names
        bool Used = false;  // looked up since the hand last passed
        // Made when first needed: most remembered folders are never asked about in other letter
        // case. A small folder keeps each name as shown in capitals; a large one indexes its names
        // by host name and by the name shown in capitals (the first openable one of each).
        std::vector<ShownName> Shown;
        std::unordered_map<std::string_view, std::size_t> ByHost;
        std::unordered_map<std::string, std::size_t> ByUpper;
        bool HostsIndexed = false, UppersIndexed = false;

        void Forget();
        std::size_t LinearFind(std::string_view ExactHost, const std::string& Name);
        std::size_t HashedFind(std::string_view ExactHost, const std::string& Name);
    };
    // Folders met in a walk share long beginnings and differ near the end: the length and the last
    // sixteen bytes tell them apart well enough, and every match is checked in full.
    static std::size_t HashOf(std::string_view Folder);
    std::size_t Find(std::string_view Folder, std::size_t Hash) const;
    std::mutex FLock;
    std::array<std::size_t, MaxFolders> FHashes{};  // of each slot's folder, side by side for the search
    std::array<Slot, MaxFolders> FSlots;
    std::size_t FHand = 0;
};

}  // namespace platform::posix
