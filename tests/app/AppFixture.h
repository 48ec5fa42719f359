// A main window over a temporary Wine prefix and a scripted host, as the program builds it.
#pragma once

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QuorvelUnit1.h"
#include "support/ScriptedHost.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_MainUnit.h"

// The registry's text for one key and its string values, in Wine's escaped form.
inline std::string RegKey(const std::string& Key,
                          const std::vector<std::pair<std::string, std::string>>& Values) {
    const auto Escape = [](const std::string& S) {
        std::string Out;
        for (char C : S) {
            if (C == '\\' || C == '"') Out += '\\';
            Out += C;
        }
        return Out;
    };
    std::string Text = "\n[" + Escape(Key) + "] 1700000000\n";
    for (const auto& [Name, Data] : Values) Text += "\"" + Escape(Name) + "\"=\"" + Escape(Data) + "\"\n";
    return Text;
}

inline const std::string UserShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline const std::string MachineShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline const std::string MachineCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";

// The texts of a list, in order.
inline std::vector<std::string> ListNames(const vcl::TStrings& Items) {
    std::vector<std::string> Out;
    for (int I = 0; I < Items.Count(); ++I) Out.push_back(Items[I]);
    return Out;
}

// "+name" for a checked item, "-name" for an unchecked one, in list order.
inline std::vector<std::string> Marked(const vcl::TCheckListBox& List) {
    std::vector<std::string> Out;
    for (int I = 0; I < List.Items().Count(); ++I)
        Out.push_back((List.Checked(I) ? "+" : "-") + List.Items()[I]);
    return Out;
}

// Sets the mark of every item of exactly that name.
inline void Mark(vcl::TCheckListBox& List, const std::string& Name, bool Value) {
    for (int I = 0; I < List.Items().Count(); ++I)
        if (List.Items()[I] == Name) List.SetChecked(I, Value);
}

#ifndef _WIN32
// A folder in which no entry can be made, removed or renamed, as on a read-only share: its write
// permission taken away and, for root, whom permissions do not stop, the file system's immutable
// flag as well. Undone when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string HostPath) : FPath(std::move(HostPath)) {
        chmod(FPath.c_str(), 0555);
        if (Holds()) return;
        const int Fd = open(FPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int Flags = 0;
        if (Fd >= 0 && ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0) {
            Flags |= FS_IMMUTABLE_FL;
            FImmutable = ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
        }
        if (Fd >= 0) close(Fd);
    }
    ~ReadOnlyFolder() {
        if (FImmutable) {
            const int Fd = open(FPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int Flags = 0;
            if (Fd >= 0 && ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0) {
                Flags &= ~FS_IMMUTABLE_FL;
                ioctl(Fd, FS_IOC_SETFLAGS, &Flags);
            }
            if (Fd >= 0) close(Fd);
        }
        chmod(FPath.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Tried, not assumed: False where neither way holds here (root on a file system without the flag).
    bool Holds() const {
        const std::string Probe = FPath + "/.probe";
        const int Fd = open(Probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (Fd < 0) return true;
        close(Fd);
        unlink(Probe.c_str());
        return false;
    }

private:
    std::string FPath;
    bool FImmutable = false;
};
#endif

// Program Files at C:\Program Files, so that the default homes lie there; the services are made
// anew so that the host reads it.
inline void RegisterProgramFiles(const TempPrefix& Prefix) {
    Prefix.WriteSystemReg(RegKey(MachineCurrentVersion, {{"ProgramFilesDir", "C:\\Program Files"}}));
    Prefix.Install();
}

// A game home of a few packages, one of them switched off, each file holding a text of its own, so
// that a package renamed shows where its text went.
inline void MakeSmallGameHome(const TempPrefix& Prefix, const std::string& Home) {
    Prefix.MakeFile(Home + "Resources\\Logic.dsres", "logic");
    Prefix.MakeFile(Home + "Resources\\Objects.dsres", "objects");
    Prefix.MakeFile(Home + "Resources\\Sound.dsres.off", "sound");
    Prefix.MakeFile(Home + "Maps\\World.dsmap", "world");
    Prefix.MakeFile(Home + "DungeonSiege.exe", "MZ");
}

// The application host is the test's: the scripted one here, the front end's own for the tests of a
// front end.
template <class THost>
class HostedAppFixture : public ::testing::Test {
protected:
    explicit HostedAppFixture(const std::string& MoreDrives = "") : Prefix(MoreDrives) {}
#ifndef _WIN32
    // Over a clone of the prefix `wineboot -i` made; a subclass's SetUp skips its tests when wine is
    // not installed (the small prefix then stands in, unused).
    struct RealPrefix {};
    explicit HostedAppFixture(RealPrefix) : Prefix(RealCloneOrNone()) {}
    static TempPrefix RealCloneOrNone() {
        if (TempPrefix::RealTemplate().empty()) return TempPrefix();
        return TempPrefix(TempPrefix::RealClone{});
    }
#endif

    void SetUp() override {
        SetArguments({});
        ExeFolder = "C:\\Quorvel\\";
        Prefix.MakeDir(ExeFolder);
    }

    void TearDown() override {
        App.reset();
        platform::SetCommandLine(0, nullptr);
    }

    // The tool's arguments; the services are made anew so that the host reads them.
    void SetArguments(const std::vector<std::string>& Args) {
        std::vector<const char*> Argv{"quorvel"};
        for (const std::string& A : Args) Argv.push_back(A.c_str());
        platform::SetCommandLine(static_cast<int>(Argv.size()), Argv.data());
        Prefix.Install();
    }

    void RegisterProgramFiles() {
        ::RegisterProgramFiles(Prefix);
    }

    void MakeGameHome(const std::string& Home, bool WithExpansion = true) {
        Prefix.MakeDir(Home + "Resources");
        Prefix.MakeDir(Home + "Maps");
        Prefix.MakeFile(Home + "DungeonSiege.exe");
        if (WithExpansion) {
            Prefix.MakeFile(Home + "DSLOA.exe");
            Prefix.MakeDir(Home + "DSLOA");
        }
    }

    // The file start-up takes when none lies beside the tool: in the user's data folder on the Linux
    // host, beside the tool on Windows.
    std::string DefaultConfigFile() const {
#ifdef _WIN32
        return ExeFolder + "default.qvlcfg";
#else
        return Prefix.UserDataFolder() + "default.qvlcfg";
#endif
    }

    void MakeToolKitHome(const std::string& Home) {
        Prefix.MakeFile(Home + "DSMod.exe");
        Prefix.MakeFile(Home + "DSLOAMod.exe");
    }

    // As the application creates its main window; BeforeCreate runs between the description and
    // FormCreate, where a configuration file would have left its values.
    TForm1& Start(const std::function<void(TForm1&)>& BeforeCreate = {}) {
        App = std::make_unique<vcl::TApplication>(Host);
        App->Initialize();
        if (!BeforeCreate) {
            App->CreateForm(Form1);
        } else {
            Form1 = new TForm1(App.get());
            Form1->DisableAlign();
            Form1->ReadDescription();
            Form1->EnableAlign();
            BeforeCreate(*Form1);
            Form1->DoCreate();
        }
        return *Form1;
    }

    TempPrefix Prefix;
    THost Host;
    std::unique_ptr<vcl::TApplication> App;
};

using AppFixture = HostedAppFixture<ScriptedHost>;

inline const std::string DefaultGameHome = "C:\\Program Files\\Dungeon Siege\\";
inline const std::string DefaultToolKitHome = "C:\\Program Files\\Dungeon Siege Tool Kit\\";
