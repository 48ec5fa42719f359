/*
 * Checks that InitOvraMainUnit sets the global ExeFolder to the program path up to and including
 * its last backslash, with a fake ISystem supplying the path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "utility/Ovra_MainUnit.h"

namespace {

class FixedProgramPath : public platform::ISystem {
public:
    std::string Path;
    std::uint32_t GetLogicalDrives() override { return 0; }
    unsigned GetDriveType(const std::string&) override { return platform::DRIVE_NO_ROOT_DIR; }
    std::string ProgramPath() override { return Path; }
    std::vector<std::string> CommandLineArgs() override { return {}; }
};

}  // namespace

TEST(ExeFolder, IsTheProgramPathCutAfterItsLastBackslash) {
    const platform::Services Saved = platform::Current();
    // ExeFolder is global and outlives the test, so it is restored at the end together with the
    // services.
    const std::string SavedFolder = ExeFolder;
    auto System = std::make_shared<FixedProgramPath>();
    platform::Services S = Saved;
    S.System = System;
    platform::SetServices(S);
    const std::pair<std::string, std::string> Cases[] = {
        {"C:\\Program Files\\Quorvel\\Quorvel.exe", "C:\\Program Files\\Quorvel\\"},
        {"Z:\\opt\\q.v\\quorvel", "Z:\\opt\\q.v\\"},
        {"C:\\quorvel.exe", "C:\\"},
        {"quorvel.exe", ""},
    };
    for (const auto& [Path, Folder] : Cases) {
        // The installed services share this object, so a new path takes effect without another
        // SetServices.
        System->Path = Path;
        InitOvraMainUnit();
        EXPECT_EQ(Folder, ExeFolder) << Path;
    }
    platform::SetServices(Saved);
    ExeFolder = SavedFolder;
}
