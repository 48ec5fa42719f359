// The Linux desktop's launchers for the links we write, on a prefix that wine made: where they go,
// what they hold, that nothing in a name reaches a command, which ones the delete step removes, and
// that a launcher starts its link through real wine.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/Cp1252.h"
#include "platform/Platform.h"
#include "platform/posix/WineHost.h"
#include "support/DesktopEntry.h"
#include "support/TempPrefix.h"

namespace {

namespace fs = std::filesystem;
using platform::HKEY;
using platform::ShellLinkFields;
using Names = std::vector<std::string>;

// Folds ASCII letters by the distance of 32 between the cases, so 'a' (97) becomes 'A' (65).
// Windows-1252 letters above 0x7F stay as they are.
std::string Upper(std::string S) {
    for (char& C : S)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 32);
    return S;
}

// Turns a host path into the part of a Windows path that follows the drive: "/tmp/x" becomes
// "\tmp\x", and the callers put "Z:" before it.
std::string Backslashed(std::string S) {
    for (char& C : S)
        if (C == '/') C = '\\';
    return S;
}

// The same key path is read below the current user for his own folders and below the local machine
// for the common ones.
const char* const ShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Checks the quoting in both directions: the text must be exactly as listed, and the test's own
// parser must get the one original argument back from it. A percent sign is doubled whether or not
// quotes are needed, so "100%" gives 100%% without quotes.
TEST(DesktopLauncherExec, ArgumentsAreQuotedWhereTheyMustBe) {
    const std::pair<std::string, std::string> Cases[] = {
        {"wine", "wine"},
        {"/unix", "/unix"},
        {"WINEPREFIX=/home/me/.wine", "WINEPREFIX=/home/me/.wine"},
        {"", "\"\""},
        {"a b", "\"a b\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"`id`", "\"\\`id\\`\""},
        {"$(rm -rf ~)", "\"\\$(rm -rf ~)\""},
        {"a\\b", "\"a\\\\b\""},
        {"it's", "\"it's\""},
        {"~/x", "\"~/x\""},
        {"a;b&c|d", "\"a;b&c|d\""},
        {"<in>out", "\"<in>out\""},
        {"*?#", "\"*?#\""},
        {"100%", "100%%"},
        {"%f %U", "\"%%f %%U\""},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"line\nbreak", "\"line\nbreak\""},
        {"tab\there", "\"tab\there\""},
    };
    Names All;
    std::string Line;
    for (const auto& [Arg, Quoted] : Cases) {
        EXPECT_EQ(platform::posix::QuoteExecArgument(Arg), Quoted) << Arg;
        EXPECT_EQ(ExecArguments(Quoted), Names{Arg}) << Quoted;
        All.push_back(Arg);
        // The quoted forms are also joined with single spaces and parsed as one line. This shows
        // that the borders between arguments hold, the empty argument among them, which would
        // vanish if it were not written as a pair of quotes.
        Line += (Line.empty() ? "" : " ") + Quoted;
    }
    EXPECT_EQ(ExecArguments(Line), All);
}

// Gives each test its own clone of a real wine prefix and the Windows paths of the shell folders
// as that clone's registry names them. Tests are skipped where there is no wine to take a template
// from.
class DesktopLaunchers : public ::testing::Test {
protected:
    void SetUp() override {
        if (TempPrefix::RealTemplate().empty())
            GTEST_SKIP() << "wine is not installed: no real prefix to clone";
        Clone();
    }

    // A clone made below TmpDir when one is given.
    void Clone(const std::string& TmpDir = "") {
        // Assigning the new clone directly would build it first and destroy the old one
        // afterwards. The reset makes sure that the old one is gone before the new one is set up.
        Prefix.reset();
        const char* Old = std::getenv("TMPDIR");
        // The value is copied because setenv may invalidate the text that getenv points to. Old
        // itself is later tested for null and not read again.
        const std::string Saved = Old ? Old : "";
        if (!TmpDir.empty()) setenv("TMPDIR", TmpDir.c_str(), 1);
        Prefix = std::make_unique<TempPrefix>(TempPrefix::RealClone{});
        // A variable that was not set is removed again instead of being left empty, so later tests
        // see the environment they started with.
        if (Old)
            setenv("TMPDIR", Saved.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // The folders are looked up once the clone exists, since their places come from its
        // registry and are not fixed here.
        Desktop = ShellFolder(HKEY::CURRENT_USER, "Desktop");
        StartMenu = ShellFolder(HKEY::CURRENT_USER, "Start Menu");
        QuickLaunch =
            ShellFolder(HKEY::CURRENT_USER, "AppData") + "\\Microsoft\\Internet Explorer\\Quick Launch";
        CommonStartMenu = ShellFolder(HKEY::LOCAL_MACHINE, "Common Start Menu");
        CommonDesktop = ShellFolder(HKEY::LOCAL_MACHINE, "Common Desktop");
        // The links made by Fields name this folder as their working directory, so it has to exist
        // for the path comparisons and for starting a program in it.
        Prefix->MakeDir("C:\\Quorvel");
    }

    // Looks a folder up by its value name, with the letter case as given. A missing value is
    // recorded as a failure, but the function still has to return a string, so it gives a path
    // that is not a shell folder and the test goes on.
    static std::string ShellFolder(HKEY Root, const std::string& Name) {
        const auto Values = platform::Registry().ReadKey(Root, ShellFolders);
        if (Values)
            for (const platform::RegValue& V : *Values)
                if (V.Name == Name) return V.Data;
        ADD_FAILURE() << "the prefix has no shell folder " << Name;
        return "C:\\nowhere";
    }

    // Builds a link in which the program and both arguments carry their own quotes. Only the
    // description differs between calls, which lets a test tell from the launcher's Comment which
    // save wrote it.
    static ShellLinkFields Fields(const std::string& Description) {
        ShellLinkFields F;
        F.Path = "\"C:\\Quorvel\\Quorvel.exe\"";
        F.Arguments = "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Alpha\"";
        F.WorkingDirectory = "C:\\Quorvel";
        F.Description = Description;
        F.IconPath = "C:\\Quorvel\\Quorvel.exe";
        return F;
    }

    // Every launcher in the clone's home, relative to it.
    Names Launchers() const {
        Names Found;
        std::error_code Ec;
        // The error code forms end the walk on a failure instead of throwing, so a home that
        // cannot be read gives an empty list. Links to folders are not followed, which is the
        // iterator's default.
        for (auto It = fs::recursive_directory_iterator(Prefix->Home(), Ec);
             !Ec && It != fs::recursive_directory_iterator(); It.increment(Ec))
            if (It->path().extension() == ".desktop")
                Found.push_back(fs::relative(It->path(), Prefix->Home()).string());
        // The iterator promises no order, so the names are sorted before tests compare whole
        // lists.
        std::sort(Found.begin(), Found.end());
        return Found;
    }

    // Gives the bytes unchanged. A file that is missing gives an empty string, which the wine test
    // below relies on to tell that its program did not run.
    static std::string Text(const std::string& HostPath) {
        std::ifstream In(HostPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }

    static void Write(const std::string& HostPath, const std::string& Data) {
        fs::create_directories(fs::path(HostPath).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the data can be
        // read by others once this returns.
        std::ofstream(HostPath, std::ios::binary) << Data;
    }

    // The command expected in the launcher: the WINE variable when it holds something, otherwise
    // "wine". A variable set to nothing counts as not set.
    static std::string Wine() {
        const char* W = std::getenv("WINE");
        return W && *W ? W : "wine";
    }

    // The link's host path as the launcher names it: through the prefix's drive letter.
    std::string LinkHost(const std::string& WindowsPath) const {
        // Takes paths on C: only, because the first two characters are dropped and replaced by the
        // prefix's own drive link. "C:\a\b" becomes the prefix path followed by
        // "/dosdevices/c:/a/b", with the name in UTF-8.
        std::string Host = Prefix->Path() + "/dosdevices/c:";
        for (const char C : platform::Cp1252ToUtf8(WindowsPath.substr(2))) Host += C == '\\' ? '/' : C;
        return Host;
    }

    // Held by pointer so that Clone can replace it in the middle of a test.
    std::unique_ptr<TempPrefix> Prefix;
    // Windows paths in the current clone; Clone fills them anew each time.
    std::string Desktop, StartMenu, QuickLaunch, CommonStartMenu, CommonDesktop;
};

TEST_F(DesktopLaunchers, ALinkGetsOneWhereTheLinuxDesktopOrMenuShowsItsFolder) {
    const std::string Menu = ".local/share/applications/wine/";
    struct Case {
        std::string Folder;    // where the link is written
        std::string Made;      // the same folder, as the test makes it
        std::string Launcher;  // below the home; empty for none
    };
    // Both start menus lead to the same menu folder, and the part of the path below them is kept.
    // The upper-case row writes through another spelling of the desktop and must still be
    // recognised as being below it.
    const Case Cases[] = {
        {Desktop, Desktop, "Alpha.desktop"},
        {Desktop + "\\Games\\Dungeon Siege", Desktop + "\\Games\\Dungeon Siege",
         "Games/Dungeon Siege/Alpha.desktop"},
        {Upper(Desktop) + "\\Mixed", Desktop + "\\Mixed", "Mixed/Alpha.desktop"},
        {StartMenu, StartMenu, Menu + "Alpha.desktop"},
        {StartMenu + "\\Programs\\Games", StartMenu + "\\Programs\\Games",
         Menu + "Programs/Games/Alpha.desktop"},
        {CommonStartMenu + "\\Games", CommonStartMenu + "\\Games", Menu + "Games/Alpha.desktop"},
        {CommonDesktop, CommonDesktop, ""},
        {QuickLaunch, QuickLaunch, ""},
        {"C:\\Links", "C:\\Links", ""},
        // The home itself, but not through a folder of the prefix.
        {"Z:" + Backslashed(Prefix->Home()) + "\\ViaZ", "", ""},
    };
    // This folder is made on the host directly, which is why its row leaves Made empty.
    fs::create_directories(Prefix->Home() + "/ViaZ");
    for (const Case& C : Cases) {
        if (!C.Made.empty()) Prefix->MakeDir(C.Made);
        const std::string Link = C.Folder + "\\Alpha.lnk";
        ASSERT_TRUE(platform::ShellLinks().Save(Link, Fields("Dungeon Siege - Alpha"))) << Link;
        // Compares the whole list of launchers in the home, so one in a wrong place fails as well
        // as a missing one.
        EXPECT_EQ(Launchers(), C.Launcher.empty() ? Names{} : Names{C.Launcher}) << Link;
        EXPECT_TRUE(platform::ShellLinks().Delete(Link)) << Link;
        EXPECT_FALSE(platform::FileSystem().FileExists(Link)) << Link;
        // The home has to be free of launchers again before the next row, whose list would
        // otherwise hold this one too.
        EXPECT_EQ(Launchers(), Names{}) << Link;
    }
}

// Names may hold what a shell or a desktop would read as commands, and so may the prefix's own path:
// none of it may do more than name the file.
TEST_F(DesktopLaunchers, TheLauncherNamesItsLinkAndNothingElse) {
    // mkdtemp replaces the six X characters inside the string itself, so afterwards Root names the
    // folder that was made.
    std::string Root = (fs::temp_directory_path() / "quorvel-odd-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(Root.data()));
    // The clone lies inside Root, so it has to be destroyed before Root is removed. Being a
    // destructor, this also runs when an ASSERT leaves the test early; the fixture's own member
    // would outlive Root.
    struct Cleanup {
        std::unique_ptr<TempPrefix>& Prefix;
        std::string Root;
        ~Cleanup() {
            Prefix.reset();
            std::error_code Ec;
            fs::remove_all(Root, Ec);
        }
    } Done{Prefix, Root};
    const fs::path Odd = fs::path(Root) / "odd \"quote\" back\\slash $HOME `id` 100% 'x' ~;&|";
    fs::create_directories(Odd);
    Clone(Odd.string());
    // Without this check a clone made elsewhere would let the test pass with a harmless path.
    ASSERT_TRUE(Prefix->Path().starts_with(Odd.string())) << Prefix->Path();
    // Holds odd characters that a Windows name may contain. The double quote and the backslash
    // cannot be in one, so the prefix's path above brings those in.
    const std::string Name = "Caf\xE9 $HOME `id` 'q' ~ 100% #1 (a;b&c) ^!=+,@";
    const std::string Link = Desktop + "\\" + Name + ".lnk";
    ShellLinkFields F = Fields("Dungeon Siege - Caf\xE9 \\ \"x\" $y");
    ASSERT_TRUE(platform::ShellLinks().Save(Link, F));
    const std::string Utf8Name = platform::Cp1252ToUtf8(Name);
    ASSERT_EQ(Launchers(), Names{Utf8Name + ".desktop"});
    const std::string File = Prefix->Home() + "/" + Utf8Name + ".desktop";
    const DesktopEntry E = DesktopEntry::ReadFile(File);
    ASSERT_EQ(E.Error, "") << Text(File);
    EXPECT_EQ(E.Value("Type"), "Application");
    EXPECT_EQ(E.Value("Name"), Utf8Name);
    EXPECT_EQ(E.Value("Comment"), platform::Cp1252ToUtf8(F.Description));
    EXPECT_EQ(E.Value("Icon"), "wine");
    const std::string Host = LinkHost(Link);
    // The launcher names the link through the drive letter, while the home shows it directly. Both
    // spellings must lead to the same file.
    EXPECT_TRUE(fs::equivalent(Host, Prefix->Home() + "/" + Utf8Name + ".lnk"));
    const auto Exec = ExecArguments(E.Value("Exec"));
    ASSERT_TRUE(Exec) << E.Value("Exec");
    // Exactly six arguments are expected. A space or quote that got through unescaped would split
    // or join some of them and change the list.
    EXPECT_EQ(*Exec, (Names{"env", "WINEPREFIX=" + Prefix->Path(), Wine(), "start", "/unix", Host}));
    EXPECT_EQ(E.Value("Path"), Prefix->Path() + "/dosdevices/c:/Quorvel");
    EXPECT_TRUE(fs::equivalent(E.Value("Path"), Prefix->HostPath("C:\\Quorvel")));
    EXPECT_EQ(E.Value("X-Quorvel-Link"), Host);
    if (ProgramInstalled("desktop-file-validate")) {
        const ProgramRun Check = RunProgram({"desktop-file-validate", File});
        EXPECT_EQ(Check.Status, 0) << Check.Output;
        // Warnings count too: the validator must print nothing at all.
        EXPECT_EQ(Check.Output, "");
    }
    // A file manager starts a launcher from a folder only when it may be executed.
    struct stat St;
    ASSERT_EQ(stat(File.c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0755u);
}

TEST_F(DesktopLaunchers, OnlyOurOwnAreReplacedOrDeleted) {
    const std::string Home = Prefix->Home() + "/";
    const std::string Mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n";
    // Differs from Mine by the key that ties a launcher to a link, here a link at another place.
    const std::string Other = Mine + "X-Quorvel-Link=/elsewhere/Other.lnk\n";
    Write(Home + "Mine.desktop", Mine);
    Write(Home + "target", "kept");
    fs::create_symlink(Home + "target", Home + "Linked.desktop");
    Write(Home + "Other.desktop", Other);
    // Made directly and not through Save, so that the launcher of the same name is still the one
    // written above when Delete meets it.
    Prefix->MakeFile(Desktop + "\\Other.lnk", "not even a link");

    // Save has to succeed even where the launcher's name is already taken by something that must
    // stay.
    for (const char* Name : {"Mine", "Linked", "Again"})
        ASSERT_TRUE(platform::ShellLinks().Save(Desktop + "\\" + Name + ".lnk", Fields("first")));
    EXPECT_EQ(Text(Home + "Mine.desktop"), Mine);
    EXPECT_TRUE(fs::is_symlink(Home + "Linked.desktop"));
    // Writing through the symbolic link would have changed this file while leaving the link in
    // place.
    EXPECT_EQ(Text(Home + "target"), "kept");
    EXPECT_EQ(DesktopEntry::ReadFile(Home + "Again.desktop").Value("Comment"), "first");
    // Ours is written anew with the link.
    ASSERT_TRUE(platform::ShellLinks().Save(Desktop + "\\Again.lnk", Fields("second")));
    EXPECT_EQ(DesktopEntry::ReadFile(Home + "Again.desktop").Value("Comment"), "second");

    for (const char* Name : {"Mine", "Linked", "Again", "Other"})
        EXPECT_TRUE(platform::ShellLinks().Delete(Desktop + "\\" + Name + ".lnk")) << Name;
    EXPECT_EQ(Text(Home + "Mine.desktop"), Mine);
    EXPECT_TRUE(fs::is_symlink(Home + "Linked.desktop"));
    EXPECT_FALSE(fs::exists(Home + "Again.desktop"));
    EXPECT_EQ(Text(Home + "Other.desktop"), Other);  // made by us, but for another link
    EXPECT_FALSE(fs::exists(Home + "Other.lnk"));
}

// What a double-click on the launcher runs, as the desktop runs it: the link's program, with the
// link's arguments, in the link's working folder.
TEST_F(DesktopLaunchers, TheLauncherStartsItsLinkThroughRealWine) {
    const std::string Record = Prefix->Home() + "/record.out";
    const std::string Program = Prefix->Home() + "/bin/record";
    // The script prints its working folder and then one argument per line. It writes under another
    // name and renames at the end, so the record appears complete or not at all.
    Write(Program, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"" + Record +
                       ".part\"\nmv \"" + Record + ".part\" \"" + Record + "\"\n");
    fs::permissions(Program, fs::perms::owner_all);
    const std::string Link = Desktop + "\\Start Alpha.lnk";
    ShellLinkFields F = Fields("Dungeon Siege - Alpha");
    F.Path = "\"Z:" + Backslashed(Program) + "\"";
    // The second argument contains spaces and characters special to a shell, and must still arrive
    // as one line.
    F.Arguments = "\"C:\\Quorvel\\default.qvlcfg\" \"/start=Alpha $HOME `id` 100%\"";
    ASSERT_TRUE(platform::ShellLinks().Save(Link, F));
    const std::string File = Prefix->Home() + "/Start Alpha.desktop";
    const DesktopEntry E = DesktopEntry::ReadFile(File);
    ASSERT_EQ(E.Error, "");
    const auto Exec = ExecArguments(E.Value("Exec"));
    ASSERT_TRUE(Exec && !Exec->empty());

    setenv("WINEDEBUG", "-all", 1);
    // GLib's own launcher, as a GNOME desktop runs it; without it, the arguments as read here.
    const bool Gio = ProgramInstalled("gio");
    const ProgramRun Started = RunProgram(Gio ? Names{"gio", "launch", File} : *Exec);
    EXPECT_EQ(Started.Status, 0) << (Gio ? "gio launch: " : "") << Started.Output;
    // The command may return before the program has run, so the record is waited for, checked
    // every 50 milliseconds for up to 60 seconds.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(Record) && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string Out = Text(Record);
    // Stops this prefix's wine server before the checks that may leave the test, so that it does
    // not go on using a clone about to be removed.
    RunProgram({"env", "WINEPREFIX=" + Prefix->Path(), "wineserver", "-k"});
    ASSERT_FALSE(Out.empty()) << "the program was not started";
    const std::size_t Eol = Out.find('\n');
    // The first line is the folder as pwd spells it, which may differ from HostPath's spelling, so
    // the folders themselves are compared. The remaining lines must match as text.
    EXPECT_TRUE(fs::equivalent(Out.substr(0, Eol), Prefix->HostPath("C:\\Quorvel"))) << Out;
    EXPECT_EQ(Out.substr(Eol + 1), "C:\\Quorvel\\default.qvlcfg\n/start=Alpha $HOME `id` 100%\n");
}

}  // namespace
