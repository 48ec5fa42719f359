// The installation search of the Setup page: likely folders first, then the folder trees.
#include "Search.h"

#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "InstallCheck.h"
#include "ListedNames.h"
#include "QuorvelUnit1.h"
#include "UnitState.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Read-only, hidden, system and folder: everything but volume labels.
constexpr std::int32_t SearchAttrMask = 0x17;

// The window's other commands run between two folders of the search. Those that would rebuild or
// replace what the search works on (or end the program's view of it) do not run in the middle:
// they stop the search and wait in this queue until it has unwound.
struct SearchGuardState {
    bool Running = false;
    bool StopRequested = false;
    std::vector<std::function<void()>> Deferred;
};
SearchGuardState Guard;

// Leaves the guard clean and the window usable however the search ends.
class RunningSearch {
public:
    explicit RunningSearch(TForm1& Form) : F(Form) {
        Guard.Running = true;
        Guard.StopRequested = false;
        Guard.Deferred.clear();
        F.Search->SetEnabled(false);
        F.DSHomeDefaults->SetEnabled(false);
        F.ToolkitHomeDefaults->SetEnabled(false);
    }
    ~RunningSearch() {
        F.SearchGauge2->SetProgress(0);
        F.Search->SetEnabled(true);
        F.DSHomeDefaults->SetEnabled(true);
        F.ToolkitHomeDefaults->SetEnabled(true);
        Guard.Running = false;
        Guard.StopRequested = false;
    }
    RunningSearch(const RunningSearch&) = delete;
    RunningSearch& operator=(const RunningSearch&) = delete;

private:
    TForm1& F;
};

bool Terminated() {
    return vcl::Application && vcl::Application->Terminated();
}

// Up to and including the last backslash or colon.
std::string FolderPart(const std::string& Path) {
    const std::size_t Cut = Path.find_last_of("\\:");
    return Cut == std::string::npos ? std::string() : Path.substr(0, Cut + 1);
}

class InstallationSearch {
public:
    explicit InstallationSearch(TForm1& Form) : F(Form) {}

    bool FoundGameHome = false;
    bool FoundToolKitHome = false;

    bool BothFound() const { return FoundGameHome && FoundToolKitHome; }
    // Closing the window or a deferred command ends the walk at the next folder.
    bool Abandoned() const { return Guard.StopRequested || Terminated(); }
    bool Done() const { return BothFound() || Abandoned(); }

    void ProcessMessages() {
        if (vcl::Application) vcl::Application->ProcessMessages();
    }

    void SearchFolderTree(const std::string& Folder) {
        // Wine's Z: drive reaches the host's views of processes, devices and the kernel; nobody
        // installs a game there, and walking them could take for ever.
        if (platform::FileSystem().IsHostSystemFolder(Folder)) return;
        // A folder met again (through a link, another drive letter, or the game home's tree
        // walked before the drives) has nothing new to offer, and entering it again could loop.
        if (std::string Id = platform::FileSystem().FolderIdentity(Folder); !Id.empty())
            if (!FEntered.insert(std::move(Id)).second) return;

        F.SearchPath->SetText(Folder);
        // Listed before the two checks rather than after them: the checks look for names in this
        // folder, and one that the listing lacks needs no asking. The whole listing is taken before
        // the first sub-folder is entered, which frees the sorter for the next level.
        ListedNames Names;
        for (const char* Name : GameHomeNames) Names.WillAsk(Name);
        for (const char* Name : ToolKitHomeNames) Names.WillAsk(Name);
        std::vector<std::string> SubFolders;
        {
            bool Read = false;
            const std::string Listing =
                ListFolderSorted(Folder + "*.*", SearchAttrMask, *F.ListBox1, true, true, &Read);
            if (Read) Names.Listed();
            std::string_view Rest(Listing);
            SortedDirEntry Entry;
            while (NextDirEntry(Rest, Entry)) {
                Names.Add(Entry.Name);
                if (Entry.Attr & platform::faDirectory) SubFolders.push_back(std::move(Entry.Name));
            }
        }
        if (!FoundGameHome && MayHoldAll(Names, GameHomeNames)) FoundGameHome = TrySetGameHome(Folder);
        if (!FoundToolKitHome && MayHoldAll(Names, ToolKitHomeNames))
            FoundToolKitHome = TrySetToolKitHome(Folder);
        // The check follows the edits, and every change of an edit runs a check of its own, which may
        // enable OK: only after one has OK to be held disabled again.
        if (InstallChecksRun() != FChecksSeen) {
            CheckInstallPaths(true);
            FChecksSeen = InstallChecksRun();
        }
        ProcessMessages();
        if (Done()) return;

        for (const std::string& Name : SubFolders) {
            if (Done()) break;
            SearchFolderTree(Folder + Name + "\\");
        }
    }

private:
    // What IsGameHome and IsToolKitHome look for in a folder.
    static constexpr std::array<const char*, 3> GameHomeNames = {"Resources", "Maps", "DungeonSiege.exe"};
    static constexpr std::array<const char*, 2> ToolKitHomeNames = {"DSMod.exe", "DSLOAMod.exe"};
    template <std::size_t N>
    static bool MayHoldAll(const ListedNames& Names, const std::array<const char*, N>& Wanted) {
        for (const char* Name : Wanted)
            if (!Names.MayHold(Name)) return false;
        return true;
    }

    TForm1& F;
    std::unordered_set<std::string> FEntered;
    std::uint64_t FChecksSeen = ~std::uint64_t{0};
};

void RunSearch(TForm1& F) {
    if (F.DSExe->Text().empty()) F.DSExe->SetText("DungeonSiege.exe");
    if (F.DSLOAExe->Text().empty()) F.DSLOAExe->SetText("DSLOA.exe");
    if (F.ToolkitDSExe->Text().empty()) F.ToolkitDSExe->SetText("DSMod.exe");
    if (F.ToolkitDSLOAExe->Text().empty()) F.ToolkitDSLOAExe->SetText("DSLOAMod.exe");

    InstallationSearch S(F);
    const auto TryGameHome = [&S](const std::string& Folder) {
        if (!S.FoundGameHome) S.FoundGameHome = TrySetGameHome(Folder);
    };
    const auto TryToolKitHome = [&S](const std::string& Folder) {
        if (!S.FoundToolKitHome) S.FoundToolKitHome = TrySetToolKitHome(Folder);
    };

    TryGameHome(ExeFolder);
    // A tool kept in a drive's root has no parent; the root stands in for it.
    std::string Parent = FolderPart(AdjustTrailingBackslash(true, ExeFolder));
    if (!Parent.ends_with('\\')) Parent += '\\';
    TryGameHome(Parent);
    // The Program Files folder on each drive: its path without the drive letter.
    const std::string P = ProgramFilesDir.empty() ? std::string() : ProgramFilesDir.substr(1);
    for (const char L : FixedDrives) {
        const std::string Drive(1, L);
        TryGameHome(Drive + P + "Dungeon Siege\\");
        TryGameHome(Drive + ":\\Games\\Dungeon Siege\\");
        TryGameHome(Drive + ":\\Spil\\Dungeon Siege\\");
    }

    for (const char L : FixedDrives) {
        const std::string Drive(1, L);
        for (const std::string& Candidate :
             {Drive + P + "Dungeon Siege Tool Kit\\", Drive + P + "Dungeon Siege\\Tool Kit\\",
              Drive + P + "Dungeon Siege\\ToolKit\\", Drive + P + "Dungeon Siege\\DSMod\\",
              Drive + ":\\Games\\Dungeon Siege Tool Kit\\", Drive + ":\\Spil\\Dungeon Siege Tool Kit\\",
              Drive + ":\\Games\\Dungeon Siege\\Tool Kit\\", Drive + ":\\Spil\\Dungeon Siege\\Tool Kit\\",
              Drive + ":\\Games\\Dungeon Siege\\ToolKit\\", Drive + ":\\Spil\\Dungeon Siege\\ToolKit\\",
              Drive + ":\\Games\\Dungeon Siege\\DSMod\\", Drive + ":\\Spil\\Dungeon Siege\\DSMod\\"})
            TryToolKitHome(Candidate);
    }

    const int DriveCount = static_cast<int>(FixedDrives.size());
    if (DriveCount > 0) {
        F.SearchGauge2->SetMinValue(0);
        F.SearchGauge2->SetMaxValue(DriveCount - 1);
    }

    // The tool kit is most likely inside the game's own folder.
    if (S.FoundGameHome && !S.FoundToolKitHome) S.SearchFolderTree(F.DSPath->Text());

    if (!S.BothFound() && DriveCount > 0) {
        for (int I = 0; I < DriveCount && !S.Done(); ++I) {
            S.SearchFolderTree(std::string(1, FixedDrives[I]) + ":\\");
            if (S.Abandoned()) break;
            F.SearchGauge2->SetProgress(I);
            S.ProcessMessages();
        }
        F.SearchGauge2->SetProgress(0);
    }
}

}  // namespace

bool TrySetGameHome(const std::string& Folder) {
    if (!IsGameHome(Folder)) return false;
    Form1->DSPath->SetText(Folder);
    return true;
}

bool TrySetToolKitHome(const std::string& Folder) {
    if (!IsToolKitHome(Folder)) return false;
    Form1->ToolkitPath->SetText(Folder);
    return true;
}

bool InstallationSearchRunning() {
    return Guard.Running;
}

bool DeferWhileSearching(std::function<void()> Action) {
    if (!Guard.Running) return false;
    Guard.StopRequested = true;
    Guard.Deferred.push_back(std::move(Action));
    return true;
}

void TForm1::SearchClick(vcl::TObject*) {
    if (Guard.Running) return;
    std::vector<std::function<void()>> Deferred;
    {
        RunningSearch Running(*this);
        // A failure ends the search like a stop: shown, then the usual end, then what waited.
        vcl::DispatchUserAction([this] { RunSearch(*this); });
        SearchPath->SetText("");
        CheckInstallPaths(false);
        Deferred = std::exchange(Guard.Deferred, {});
    }
    // A program that is closing has no use for the commands it was given meanwhile.
    if (Terminated()) return;
    for (const std::function<void()>& Action : Deferred) vcl::DispatchUserAction(Action);
}
