/*
 * Checks, on a POSIX host with a temporary Wine prefix, which drives, command line arguments,
 * program path and user data folder the tool is shown, all in Windows form. Tests that need their
 * own arguments or prefix build separate services with MakeServices, while the others go through
 * System(), which works on process-wide state. That state, with the working directory, the
 * environment and the stored command line, outlives a test, so whichever test changes it puts it
 * back at its end. The last test swaps in a fake file system to check that the other services stay
 * in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "platform/posix/WineHost.h"
#include "support/ForbiddenNames.h"
#include "support/TempPrefix.h"

namespace fs = std::filesystem;
using namespace platform;

TEST(System, DrivesAreTheDosdevicesLettersAndFoldersAreFixedDisks) {
    TempPrefix Prefix("dg");
    const std::string Devices = Prefix.Path() + "/dosdevices/";
    fs::create_symlink(Prefix.Path() + "/no-such-folder", Devices + "e:");  // a drive without its folder
    fs::create_symlink("/dev/null", Devices + "d::");                       // the device of d:, no letter
    fs::create_symlink("/dev/null", Devices + "h::");
    // The link has a capital K and the registry value a small k, so the DRIVE_REMOTE expected
    // below holds only if both are matched without regard to letter case.
    fs::create_directory_symlink(Prefix.DriveFolder('d'), Devices + "K:");
    // Four backslashes in the source are two in the file, the escaped form in which Wine's
    // registry text writes one.
    Prefix.WriteSystemReg("[Software\\\\Wine\\\\Drives]\n\"g:\"=\"cdrom\"\n\"k:\"=\"network\"\n");
    Prefix.Install();
    const auto Bit = [](char L) { return 1u << (L - 'A'); };
    // Bit 0 stands for A, so C is 4, D 8, E 16, G 64, K 1024 and Z 1 << 25. E counts although its
    // folder is missing, while H, which has a device link alone, does not.
    EXPECT_EQ(Bit('C') | Bit('D') | Bit('E') | Bit('G') | Bit('K') | Bit('Z'), System().GetLogicalDrives());
    const std::pair<std::string, unsigned> Cases[] = {
        {"C:\\", DRIVE_FIXED},
        {"c:\\", DRIVE_FIXED},
        {"C:", DRIVE_FIXED},
        {"D:/", DRIVE_FIXED},
        {"Z:\\", DRIVE_FIXED},
        {"E:\\", DRIVE_NO_ROOT_DIR},
        {"G:\\", DRIVE_CDROM},
        {"K:\\", DRIVE_REMOTE},
        {"H:\\", DRIVE_NO_ROOT_DIR},
        {"Q:\\", DRIVE_NO_ROOT_DIR},
        {"C:\\Windows\\", DRIVE_NO_ROOT_DIR},
        {"1:\\", DRIVE_NO_ROOT_DIR},
    };
    for (const auto& [Root, Type] : Cases) EXPECT_EQ(Type, System().GetDriveType(Root)) << Root;
}

TEST(System, NoPrefixMeansZAlone) {
    posix::WinePrefix None("");
    auto S = posix::MakeServices("", {});
    // 'Z' - 'A' is 25, so this is the bit of Z and no other.
    EXPECT_EQ(1u << 25, S.System->GetLogicalDrives());
    EXPECT_EQ(DRIVE_FIXED, S.System->GetDriveType("Z:\\"));
    EXPECT_EQ(DRIVE_NO_ROOT_DIR, S.System->GetDriveType("C:\\"));
}

TEST(System, ConfigurationFilesGivenByUnixPathBecomeWindowsPaths) {
    // A path inside the folder of drive C must come out under C:, although Z: reaches the same
    // place. The test never creates m.qvlcfg, so the translation cannot depend on the file being
    // there.
    TempPrefix Prefix;
    const std::string InC = Prefix.DriveFolder('c') + "/Cfg/m.qvlcfg";
    auto S = posix::MakeServices(
        Prefix.Path(),
        {"/opt/quorvel/quorvel", "/home/me/a.qvlcfg", "/start=Alpha", "rel.qvlcfg", "<createshortcuts>",
         "/x/B.QVLCFG", "/x/a.qvlcfg.bak", "caf\xC3\xA9", "/x/caf\xC3\xA9.qvlcfg", InC, ""});
    // Eleven arguments go in and ten come out, as the program's own name is dropped. Only an
    // absolute path ending in .qvlcfg, in any letter case, is turned into a Windows path, so
    // /x/a.qvlcfg.bak stays. Every argument still changes from UTF-8 to the 8-bit code page: the
    // bytes C3 A9 become E9 even in a plain word. An empty argument keeps its place.
    EXPECT_EQ((std::vector<std::string>{"Z:\\home\\me\\a.qvlcfg", "/start=Alpha", "rel.qvlcfg",
                                        "<createshortcuts>", "Z:\\x\\B.QVLCFG", "/x/a.qvlcfg.bak", "caf\xE9",
                                        "Z:\\x\\caf\xE9.qvlcfg", "C:\\Cfg\\m.qvlcfg", ""}),
              S.System->CommandLineArgs());
}

// A "\" in a Unix file name is no separator: the file is handed over under its Windows name, "?" where
// Windows cannot hold the character, for the tool to refuse, never as another file's path. A relative
// argument is read the Windows way unless it names such a file as it stands.
TEST(System, ConfigurationFilesWithNamesWindowsCannotHoldKeepAQuestionMark) {
    TempPrefix Prefix;
    const std::string Cfg = Prefix.DriveFolder('c') + "/Cfg";
    fs::create_directories(Cfg + "/a");
    std::ofstream(Cfg + "/a/b.qvlcfg") << "the file a wrong reading would open";
    const fs::path Old = fs::current_path();
    // Relative arguments are looked up from the working directory, so it has to be the folder that
    // holds the odd files.
    fs::current_path(Cfg);
    for (const char C : CharactersWindowsForbidsInNames()) {
        const std::string Name = std::string("a") + C + "b.qvlcfg";
        const std::string Folder = std::string("x") + C + "y";
        std::ofstream(Cfg + "/" + Name) << "odd";
        // Four cases for each character: an absolute path to a file that exists, one whose folder
        // does not exist, a relative name without a file, and a relative name with one. Only the
        // third is passed on unchanged; the fourth becomes a full path under C:.
        auto S = posix::MakeServices(Prefix.Path(),
                                     {"quorvel", Cfg + "/" + Name, "/home/me/" + Folder + "/m.qvlcfg",
                                      "rel" + std::string(1, C) + "x.qvlcfg", Name});
        EXPECT_EQ((std::vector<std::string>{"C:\\Cfg\\a?b.qvlcfg", "Z:\\home\\me\\x?y\\m.qvlcfg",
                                            "rel" + std::string(1, C) + "x.qvlcfg", "C:\\Cfg\\a?b.qvlcfg"}),
                  S.System->CommandLineArgs())
            << Shown(C);
        // The file made for the backslash must be gone before the check after the loop, which
        // relies on no file having the literal name a\b.qvlcfg.
        fs::remove(Cfg + "/" + Name);
    }
    // Without such a file the relative path is Windows' own, and names a\b.qvlcfg.
    auto S = posix::MakeServices(Prefix.Path(), {"quorvel", "a\\b.qvlcfg", "a/b.qvlcfg", "\xCE\xA9.qvlcfg"});
    EXPECT_EQ((std::vector<std::string>{"a\\b.qvlcfg", "a/b.qvlcfg", "?.qvlcfg"}),
              S.System->CommandLineArgs());
    std::ofstream(Cfg + "/\xCE\xA9.qvlcfg") << "omega";
    // The same services object now gives a full path where it gave ?.qvlcfg before, so the
    // arguments are worked out at each call and not once in MakeServices.
    EXPECT_EQ("C:\\Cfg\\?.qvlcfg", S.System->CommandLineArgs()[2]);
    fs::current_path(Old);
}

TEST(System, TheCommandLineComesFromMainsArgv) {
    const char* const Argv[] = {"quorvel", "/START=Beta", "/tmp/x.qvlcfg", "/start=Mine.qvlcfg"};
    SetCommandLine(4, Argv);
    TempPrefix Prefix;
    // /start=Mine.qvlcfg begins with a slash and ends like a configuration file, yet it must stay
    // a switch and not turn into a path under Z:.
    EXPECT_EQ((std::vector<std::string>{"/START=Beta", "Z:\\tmp\\x.qvlcfg", "/start=Mine.qvlcfg"}),
              System().CommandLineArgs());
    // Clears the stored arguments, which later tests in this process would otherwise see.
    SetCommandLine(0, nullptr);
}

TEST(System, TheProgramPathIsOurExecutableAsWineNamesIt) {
    TempPrefix Prefix;
    std::string Expected = "Z:" + fs::canonical("/proc/self/exe").string();
    for (char& C : Expected)
        if (C == '/') C = '\\';
    EXPECT_EQ(Expected, System().ProgramPath());
    // The tool's folder is the program's, whether or not it can be written.
    EXPECT_EQ(Expected.substr(0, Expected.rfind('\\') + 1), System().ProgramFolder());
}

namespace {
// Sets an environment variable (nullptr: unsets it) for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* Name, const char* Value) : FName(Name) {
        // The old value is copied before setenv runs, as the pointer from getenv may not survive
        // the change. FHad tells a variable that was set to an empty text from one that was not
        // set at all.
        if (const char* Old = std::getenv(Name)) FOld = Old, FHad = true;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    ~ScopedEnv() {
        if (FHad)
            setenv(FName, FOld.c_str(), 1);
        else
            unsetenv(FName);
    }
    // A copy would restore the variable a second time, perhaps after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* FName;
    std::string FOld;
    bool FHad = false;
};
}  // namespace

TEST(System, TheUsersDataFolderFollowsXdgDataHomeAndIsMadeForTheUserAlone) {
    TempPrefix Prefix;
    const std::string Root = Prefix.Path() + "/homes";
    fs::create_directory(Root);
    const std::string Xdg = Root + "/xdg/data", Home = Root + "/me";
    struct Case {
        const char* XdgDataHome;  // nullptr: not set
        const char* HomeValue;
        std::string Folder;  // the host folder, "" for none (the file stays beside the program)
    };
    const Case Cases[] = {
        {Xdg.c_str(), Home.c_str(), Xdg + "/quorvel"},
        {nullptr, Home.c_str(), Home + "/.local/share/quorvel"},
        {"", Home.c_str(), Home + "/.local/share/quorvel"},
        {"relative/data", Home.c_str(), Home + "/.local/share/quorvel"},  // not absolute: ignored
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& C : Cases) {
        const std::string Label = std::string(C.XdgDataHome ? C.XdgDataHome : "(unset)") + " " +
                                  (C.HomeValue ? C.HomeValue : "(unset)");
        // Each case starts without these folders, so the permissions checked below are those of
        // folders made by this very call.
        fs::remove_all(Root + "/xdg");
        fs::remove_all(Home);
        std::string Got;
        {
            // Both variables are back to their old values at the end of this block, before any
            // expectation runs.
            ScopedEnv X("XDG_DATA_HOME", C.XdgDataHome), H("HOME", C.HomeValue);
            Got = System().UserDataFolder();
        }
        if (C.Folder.empty()) {
            EXPECT_EQ("", Got) << Label;
            continue;
        }
        std::string Windows = "Z:" + C.Folder + "\\";
        for (char& Ch : Windows)
            if (Ch == '/') Ch = '\\';
        EXPECT_EQ(Windows, Got) << Label;
        EXPECT_TRUE(fs::is_directory(C.Folder)) << Label;
        // Every folder made on the way is the user's alone.
        for (fs::path P = C.Folder; P.string().size() > Root.size(); P = P.parent_path()) {
            struct stat St;
            ASSERT_EQ(0, stat(P.c_str(), &St)) << P;
            // The mask drops the file type bits and leaves the permissions.
            EXPECT_EQ(0700u, St.st_mode & 0777) << P;
        }
    }
}

namespace {
struct FakeFileSystem : IFileSystem {
    bool FileExists(const std::string&) override { return true; }
    bool DirectoryExists(const std::string&) override { return false; }
    std::vector<TSearchRec> FindFiles(const std::string&, std::uint32_t) override { return {}; }
    bool RenameFile(const std::string&, const std::string&) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }
    bool CreateDir(const std::string&) override { return false; }
    // The text by which the test below recognises that a call reached this fake.
    std::string ReadFile(const std::string&) override { return "fake"; }
    void WriteFile(const std::string&, const std::string&) override {}
};
}  // namespace

TEST(Services, ReplacingSomeServicesKeepsTheHostsForTheRest) {
    TempPrefix Prefix;
    const Services Before = Current();
    // Every service but the file system is left null, which SetServices has to read as "keep the
    // present one".
    Services S;
    S.FileSystem = std::make_shared<FakeFileSystem>();
    SetServices(S);
    EXPECT_EQ("fake", FileSystem().ReadFile("C:\\anything"));
    ASSERT_TRUE(Current().Registry && Current().Shell && Current().System);
    EXPECT_EQ(DRIVE_FIXED, System().GetDriveType("C:\\"));
    SetServices(Before);
}
