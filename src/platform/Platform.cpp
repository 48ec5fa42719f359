/*
 * Keeps one process-wide set of host services and the command line, and gives the service
 * interfaces their shared default behaviour. Callers reach the services through Current, which
 * fills any gap from the host before handing them out.
 */
#include "platform/Platform.h"

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/HostArguments.h"
#include "platform/ShellLink.h"

namespace platform {

namespace {

Services& Slot() {
    static Services S;
    return S;
}

std::vector<std::string>& Arguments() {
    static std::vector<std::string> A;
    return A;
}

// A caller that replaces only some services keeps the host's own for the rest.
void FillMissing(Services& S) {
    // Current comes through here on each call; a complete set returns before the host's services
    // are built again.
    if (S.FileSystem && S.Registry && S.Shell && S.System && S.ShellLinks) return;
    Services Host = HostServices();
    if (!S.FileSystem) S.FileSystem = Host.FileSystem;
    if (!S.Registry) S.Registry = Host.Registry;
    if (!S.Shell) S.Shell = Host.Shell;
    if (!S.System) S.System = Host.System;
    if (!S.ShellLinks) S.ShellLinks = Host.ShellLinks ? Host.ShellLinks : MakeShellLinkFiles();
}

}  // namespace

Services& Current() {
    Services& S = Slot();
    FillMissing(S);
    return S;
}

// Gaps are filled before the assignment, so they take the host's services and not those installed
// earlier.
void SetServices(Services S) {
    FillMissing(S);
    Slot() = std::move(S);
}

void SetCommandLine(int argc, const char* const* argv) {
    auto& A = Arguments();
    A.clear();
    // A null entry becomes an empty text, which keeps the later arguments at their positions.
    for (int I = 0; I < argc; ++I) A.emplace_back(argv[I] ? argv[I] : "");
}

std::vector<FolderEntry> IFileSystem::FindNames(const std::string& Mask) {
    std::vector<FolderEntry> Names;
    for (TSearchRec& Rec : FindFiles(Mask, faAnyFile))
        if (Rec.Name != "." && Rec.Name != "..")
            Names.push_back({std::move(Rec.Name), (Rec.Attr & faDirectory) != 0});
    return Names;
}

bool IShellLinks::Delete(const std::string& LinkFile) {
    return FileSystem().DeleteFile(LinkFile);
}

std::string ISystem::ProgramFolder() {
    const std::string Path = ProgramPath();
    const std::size_t Cut = Path.find_last_of("\\:");
    return Cut == std::string::npos ? std::string() : Path.substr(0, Cut + 1);
}

const std::vector<std::string>& GivenArguments() {
    return Arguments();
}

// A missing value list means no such view. The 32-bit view wins on equal names, ignoring case:
// Path=A merged with shared PATH=B and Lang=C gives Path=A, Lang=C.
std::optional<std::vector<RegValue>> MergeRegistryViews(std::optional<std::vector<RegValue>> View32,
                                                        const std::optional<std::vector<RegValue>>& Shared) {
    if (!View32) return Shared;
    if (Shared) {
        for (const RegValue& V : *Shared) {
            // The search covers values already appended, so a name repeated in the shared view is
            // taken once.
            const bool Hidden = std::any_of(View32->begin(), View32->end(),
                                            [&V](const RegValue& Own) { return SameText(Own.Name, V.Name); });
            if (!Hidden) View32->push_back(V);
        }
    }
    return View32;
}

}  // namespace platform
