// A main window started the way the program starts it: a game home with its standard packages, a
// tool-kit home and a configuration file of the test's own, read at start-up. A recording shell
// stands in for the platform's, so that nothing is really opened or started.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "utility/Ovra_DungeonSiege.h"

// Records every "open" it is asked for and answers with Result.
class RecordingShell : public platform::IShell {
public:
    struct Call {
        std::string Verb, File, Parameters, Directory;
        int ShowCmd;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> Calls;
    int Result = 42;

    int ShellExecute(const std::string& Verb, const std::string& File, const std::string& Parameters,
                     const std::string& Directory, int ShowCmd) override {
        Calls.push_back({Verb, File, Parameters, Directory, ShowCmd});
        return Result;
    }
};

inline std::ostream& operator<<(std::ostream& Out, const RecordingShell::Call& C) {
    return Out << "{" << C.Verb << ", " << C.File << ", [" << C.Parameters << "], " << C.Directory << ", "
               << C.ShowCmd << "}";
}

// Puts a recording shell in place of the platform's for its lifetime.
class ShellRecorder {
public:
    ShellRecorder() : Shell(std::make_shared<RecordingShell>()), Saved(platform::Current()) {
        platform::Services S = Saved;
        S.Shell = Shell;
        platform::SetServices(S);
    }
    ~ShellRecorder() { platform::SetServices(Saved); }
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    std::shared_ptr<RecordingShell> Shell;

private:
    platform::Services Saved;
};

// One configuration of the test's file.
struct TestEntry {
    std::string Name;
    std::string Flags = "0000000000000000000000";
    std::vector<std::string> Resources, Maps, DSLOA;
    std::string Statements;  // further "key = value;" lines
};

inline const std::vector<std::string> StandardResources = {"Logic.dsres", "Objects.dsres", "Sound.dsres",
                                                           "Terrain.dsres", "Voices.dsres"};
inline const std::vector<std::string> StandardMaps = {"MpWorld.dsmap", "World.dsmap"};
inline const std::vector<std::string> StandardDSLOA = {"Expansion.dsmap", "Expansion.dsres",
                                                       "ExpVoices.dsres"};

class StartFixture : public AppFixture {
protected:
    using AppFixture::AppFixture;

    const std::string Home = DefaultGameHome;
    const std::string ConfigFile = "C:\\Quorvel\\default.qvlcfg";

    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
        MakeGameHome(Home);
        MakeToolKitHome(DefaultToolKitHome);
        for (const std::string& Name : StandardResources) Prefix.MakeFile(Home + "Resources\\" + Name, Name);
        Prefix.MakeFile(Home + "Resources\\Extra.dsres.off", "Extra.dsres");
        for (const std::string& Name : StandardMaps) Prefix.MakeFile(Home + "Maps\\" + Name, Name);
        Prefix.MakeFile(Home + "Maps\\Yesterhaven.dsmap", "Yesterhaven.dsmap");
        for (const std::string& Name : StandardDSLOA) Prefix.MakeFile(Home + "DSLOA\\" + Name, Name);
    }

    // Every standard package checked, the expansion's too.
    static TestEntry Standard(const std::string& Name) {
        return {Name, "0000000000000000000000", StandardResources, StandardMaps, StandardDSLOA, ""};
    }

    static std::string EntryBlock(const TestEntry& E) {
        std::string T = "[" + E.Name + "]\n{\nflags = " + E.Flags + ";\n" + E.Statements;
        const auto Block = [&T](const std::string& Header, const std::vector<std::string>& Names) {
            if (Names.empty()) return;
            T += Header + "\n{\n";
            for (const std::string& N : Names) T += N + ";\n";
            T += "}\n";
        };
        Block("[resources]", E.Resources);
        Block("[maps]", E.Maps);
        Block("[DSLOA]", E.DSLOA);
        return T + "}\n";
    }

    std::string ConfigText(const std::vector<TestEntry>& Entries, const std::string& Selected,
                           bool AskAreYouSure) const {
        std::string T = "[config]\n{\nselected = " + Selected + ";\ndungeon_siege_path = " + Home +
                        ";\ndungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\n"
                        "tool_kit_path = " +
                        DefaultToolKitHome +
                        ";\ntool_kit_ds_exe = DSMod.exe;\ntool_kit_loa_exe = DSLOAMod.exe;\nflags = " +
                        (AskAreYouSure ? "1" : "0") +
                        ";\n[shortcuts]\n{\nflags = 1001100011000;\nlococation_here = ;\ninto_folders = ;\n"
                        "name_prefix = ;\n}\n}\n[entries]\n{\n";
        for (const TestEntry& E : Entries) T += EntryBlock(E);
        return T + "}\n";
    }

    TForm1& StartWith(const std::vector<TestEntry>& Entries, const std::string& Selected,
                      bool AskAreYouSure = false) {
        Prefix.MakeFile(ConfigFile, ConfigText(Entries, Selected, AskAreYouSure));
        TForm1& F = Start();
        EXPECT_TRUE(GameHomeValid);
        return F;
    }

    std::string ConfigFileOnDisk() const { return LoadStringFromFile(ConfigFile); }

    // Exact names only: the host would otherwise find a file under another letter case.
    bool OnDisk(const std::string& Folder, const std::string& Name) const {
        std::error_code Ec;
        for (const auto& E : std::filesystem::directory_iterator(Prefix.HostPath(Home + Folder), Ec))
            if (E.path().filename().string() == Name) return true;
        return false;
    }

    // The stored entry text of the configuration of that name, or "<none>".
    static std::string StoredEntry(TForm1& F, const std::string& Name) {
        for (std::uint32_t Row = 0; Row < ConfigCount; ++Row)
            if (F.CfgStringGrid->Cell(0, int(Row)) == Name) return F.CfgStringGrid->Cell(1, int(Row));
        return "<none>";
    }
};
