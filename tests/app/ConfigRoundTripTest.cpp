// A save followed by a reading gives back every configuration with its name and settings, and the
// file's own settings, for generated form states and names full of what block text finds awkward.
// Only what the format cannot carry goes: TABs, line breaks, double quotes, the second "/" of "//",
// and in names and shortcut texts the characters ; < > [ ] { }.
#include "StoreFixture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/ConfigFile.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/TextRoutines.h"
#include "app/UnitState.h"

namespace {

// The double quotes must go before the slashes are looked for, because taking out a character can
// bring two slashes together: `a/"/b` first becomes `a//b` and then `a/b`. The loop searches again
// after each erased slash, so a longer run shrinks to one: `///` goes to `//` and then to `/`.
std::string Barred(std::string S) {
    std::erase_if(S, [](char C) { return C == '\t' || C == '\r' || C == '\n' || C == '"'; });
    for (std::size_t At; (At = S.find("//")) != std::string::npos;) S.erase(At, 1);
    return S;
}

// The syntax characters are taken out first, since they too can stand between two slashes: `a/;/b`
// turns into `a//b`, which Barred then cuts to `a/b`. In the other order the pair would stay in
// the expected text. A name such as `[]` ends up empty.
std::string AsWritten(const std::string& NameOrShortcutText) {
    return Barred(RemoveSyntaxChars(NameOrShortcutText));
}

// One configuration as the entry controls show it. The flags and marks are strings of '0' and '1'
// in which the position tells the control or list item, and the defaulted comparison covers every
// member.
struct EntrySettings {
    std::string Flags, PackageMarks, ResourceMarks, MapMarks, DsloaMarks;
    std::array<std::string, 8> Paths;
    std::array<std::string, 4> Numbers;  // width, height, depth, frame rate
    bool operator==(const EntrySettings&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator.
std::ostream& operator<<(std::ostream& Out, const EntrySettings& S) {
    Out << S.Flags << " |" << S.PackageMarks << "|" << S.ResourceMarks << "|" << S.MapMarks << "|"
        << S.DsloaMarks;
    for (const std::string& P : S.Paths) Out << "|" << P;
    for (const std::string& N : S.Numbers) Out << "|" << N;
    return Out;
}

// Settings that belong to the file as a whole and not to one configuration. Setup follows the
// order of SetupEdits, so index 0 is the game home.
struct FileSettings {
    std::array<std::string, 6> Setup;
    bool Ask = false;
    std::string Shortcuts;
    std::array<std::string, 3> Texts;  // location, sub-folders, name prefix
    bool operator==(const FileSettings&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const FileSettings& S) {
    for (const std::string& V : S.Setup) Out << V << "|";
    Out << S.Ask << "|" << S.Shortcuts;
    for (const std::string& V : S.Texts) Out << "|" << V;
    return Out;
}

class ConfigRoundTrip : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        F = &Start();
        // The directories must exist before a test puts one of them into the form or a file,
        // because GameHomeValid depends on it. A home added to the list must hold nothing that
        // Barred removes, or the path read back would name another directory.
        for (const std::string& Home : Homes) MakeGameHome(Home);
        ArrangeMainView(true);
        ASSERT_TRUE(GameHomeValid);
        ConfigFileName = "C:\\Quorvel\\round trip.qvlcfg";
        // The lengths of these four lists, 5, 6, 3 and 2, are the bit counts that RandomEntry
        // hands to SetMarks, so a list changed here needs its count changed there.
        SetItems(*F->Packages, {"Mods\\A", "Mod;1 {x}", " Lead", "[br]ack", "Yesterhaven"});
        SetItems(*F->Resources, {"Logic.dsres", "Mod;1.dsres", "[x]{y}.dsres", " lead.dsres", "a]b.dsres",
                                 "\xDCn\xEF.dsres"});
        SetItems(*F->Maps, {"World.dsmap", "MpWorld.dsmap", "{m}.dsmap"});
        SetItems(*F->DSLOA, {"Expansion.dsmap", "x;y.dsres"});
    }

    // The length runs from 0 to MaxLength, both included. The slash stands twice in the alphabet
    // and is drawn twice as often as the other characters, which makes a `//` more frequent.
    std::string Text(std::size_t MaxLength) {
        static const std::string Alphabet = "abcXYZ09 ;][{}<>\"//\\:=!.\t\r\n\xB7\xE9\xC9\x80\xFF";
        std::string S;
        for (std::size_t N = Rng() % (MaxLength + 1); N > 0; --N) S += Alphabet[Rng() % Alphabet.size()];
        return S;
    }
    std::string Name() {
        // The literal before "Custom" is split because C is a hexadecimal digit and would
        // otherwise be read as part of the escape.
        static const std::vector<std::string> Awkward = {"",
                                                         "[]",
                                                         "Dup",
                                                         "dUP",
                                                         "x ",
                                                         " x",
                                                         "\xB7"
                                                         "Custom",
                                                         "Same",
                                                         "Same",
                                                         "a//b",
                                                         "q\"t\"",
                                                         "T\tab"};
        // About one name in three comes from the list, where "Same" stands twice, so
        // configurations of one round can share a name. The others are random and may be empty
        // too.
        return Rng() % 3 == 0 ? Awkward[Rng() % Awkward.size()] : Text(10);
    }
    std::string Bits(std::size_t Count) {
        std::string S;
        for (std::size_t I = 0; I < Count; ++I) S += Rng() % 2 ? '1' : '0';
        return S;
    }
    std::string Number() {
        static const std::string Alphabet = "0123456789 x,.";
        std::string S;
        for (std::size_t N = Rng() % 6; N > 0; --N) S += Alphabet[Rng() % Alphabet.size()];
        return S;
    }

    // The two empty braces stand for Paths and Numbers, which are filled from the edits below.
    // Paths follows the order of PathEdits.
    EntrySettings ReadEntry() {
        EntrySettings S{
            Flags(*F), Marks(*F->Packages), Marks(*F->Resources), Marks(*F->Maps), Marks(*F->DSLOA), {}, {}};
        for (std::size_t I = 0; I < 8; ++I) S.Paths[I] = PathEdits()[I]->Text();
        S.Numbers = {F->ResWidth->Text(), F->ResHeight->Text(), F->ResDepth->Text(), F->MaxFPSValue->Text()};
        return S;
    }

    // Sets a random state the way a user could leave it; returns what the form then shows.
    EntrySettings RandomEntry() {
        std::string FlagBits = Bits(22);
        // Flags 3 and 4 are never both set in a generated state. When both bits come up as 1, one
        // of them, picked at random, is cleared.
        if (FlagBits[3] == '1' && FlagBits[4] == '1') FlagBits[Rng() % 2 ? 3 : 4] = '0';
        SetFlags(*F, FlagBits);
        SetMarks(*F->Packages, Rng() % 2 ? Bits(5) : "");
        SetMarks(*F->Resources, Bits(6));
        SetMarks(*F->Maps, Bits(3));
        SetMarks(*F->DSLOA, Bits(2));
        for (vcl::TEdit* Edit : PathEdits()) Edit->SetText(Text(12));
        F->ResWidth->SetText(Number());
        F->ResHeight->SetText(Number());
        F->ResDepth->SetText(Number());
        F->MaxFPSValue->SetText(Number());
        // The state is read back from the controls and not put together from the random values, so
        // a control that changes what it is given does not upset the later comparison.
        return ReadEntry();
    }

    // What a configuration should show after a save and a load. A single package survives, the
    // first one marked: "01011" becomes "01000", and "00000" stays as it is. Paths lose what
    // Barred removes but keep their semicolons, and the numbers go through KeepChars. The flags
    // and the other marks must come back unchanged.
    static EntrySettings Expected(EntrySettings S) {
        const std::size_t First = S.PackageMarks.find('1');
        S.PackageMarks = std::string(S.PackageMarks.size(), '0');
        if (First != std::string::npos) S.PackageMarks[First] = '1';
        for (std::string& P : S.Paths) P = Barred(P);
        for (std::string& N : S.Numbers) N = KeepChars(N);
        return S;
    }

    FileSettings ReadFile() {
        FileSettings S;
        for (std::size_t I = 0; I < 6; ++I) S.Setup[I] = SetupEdits()[I]->Text();
        S.Ask = F->AskAreYouSure->Checked();
        S.Shortcuts = ShortcutFlags(*F);
        S.Texts = {F->LnkLocPath->Text(), F->LnkIntoFolders->Text(), F->LnkNamePrefix->Text()};
        return S;
    }

    FileSettings RandomFile(const std::string& GameHome) {
        // All radio buttons are cleared first, because a group for which nothing is picked below
        // would otherwise keep its button from the round before.
        const auto Controls = ShortcutControls(*F);
        for (vcl::TCustomCheck* C : Controls)
            if (auto* Radio = dynamic_cast<vcl::TRadioButton*>(C)) Radio->SetChecked(false);
        // The three radio groups by flag position; a group may be left with none checked.
        for (const std::vector<int>& Group : {std::vector<int>{0, 1, 2}, {4, 5, 6, 10, 11, 12}, {7, 8}}) {
            // One value more than the group has buttons: for the group {7, 8} a Pick of 0 or 1
            // checks a button and 2 leaves both off. The cast below relies on every listed
            // position being a radio button.
            const std::size_t Pick = Rng() % (Group.size() + 1);
            if (Pick < Group.size()) static_cast<vcl::TRadioButton*>(Controls[Group[Pick]])->SetChecked(true);
        }
        F->LnkForManager->SetChecked(Rng() % 2);
        F->LnkIntoDeleteOld->SetChecked(Rng() % 2);
        F->AskAreYouSure->SetChecked(Rng() % 2);
        SetupEdits()[0]->SetText(GameHome);
        // Index 0 is left out, as it holds the game home set just above, and random text there
        // would not name an existing directory.
        for (std::size_t I = 1; I < 6; ++I) SetupEdits()[I]->SetText(Text(12));
        F->LnkLocPath->SetText(Text(12));
        F->LnkIntoFolders->SetText(Text(12));
        F->LnkNamePrefix->SetText(Text(12));
        return ReadFile();
    }

    // The two kinds of text are written differently: `a;b` comes back whole in a setup path but as
    // `ab` in the location, sub-folder or prefix text.
    static FileSettings Expected(FileSettings S) {
        for (std::string& V : S.Setup) V = Barred(V);
        for (std::string& V : S.Texts) V = AsWritten(V);
        return S;
    }

    // EntrySettings::Paths is indexed by this order, both when it is read and when it is compared.
    std::vector<vcl::TEdit*> PathEdits() const {
        return {F->ResPaths, F->MapPaths, F->ModPaths, F->DsdllPath,
                F->UserPath, F->KeysPath, F->SavePath, F->ShotsPath};
    }
    std::vector<vcl::TEdit*> SetupEdits() const {
        return {F->DSPath, F->DSExe, F->DSLOAExe, F->ToolkitPath, F->ToolkitDSExe, F->ToolkitDSLOAExe};
    }

    // What a configuration means: the entry controls after a full load of its text. The launch
    // flags are the only entry controls a full load does not reset.
    std::string Meaning(const std::string& EntryText) {
        for (vcl::TCheckBox* Box : {F->LaunchLOA, F->UseToolkit, F->DefaultFilesWarning})
            Box->SetChecked(false);
        // This overwrites the entry controls, so after a call the form shows the configuration
        // that was asked about last.
        LoadEntryIntoForm(EntryText, "");
        return EntryState(*F);
    }

    // Reads the file as the main view does and saves it, storing nothing from the form: read again,
    // every configuration comes back under its name as the file carries it and means what it
    // meant; and the file that the tool wrote, read and saved, comes out the same byte for byte.
    void ExpectTheSameAfterSaving(const std::string& File) {
        WriteConfigFile(File);
        ClearConfigStore();
        RefreshConfigList();
        LoadConfigFile();
        ASSERT_TRUE(GameHomeValid);
        std::vector<std::pair<std::string, std::string>> Before;
        for (std::uint32_t P = 0; P < ConfigCount; ++P) {
            const std::uint32_t Row = ConfigRowOfListIndex(std::int32_t(P));
            ASSERT_LT(Row, ConfigCount);
            Before.emplace_back(AsWritten(F->CfgStringGrid->Cell(0, int(Row))),
                                Meaning(F->CfgStringGrid->Cell(1, int(Row))));
        }
        // No configuration is expected to bear this name, so the save finds none to store the form
        // into. Without it, the state that Meaning left on the form could replace the text of a
        // configuration.
        const std::string NoConfiguration = "\x01none";
        CurrentConfigName = NoConfiguration;
        SaveConfigFile();
        const std::string Written = ReadConfigFile();

        ClearConfigStore();
        RefreshConfigList();
        LoadConfigFile();
        ASSERT_TRUE(GameHomeValid) << Written;
        // This ends the helper on a mismatch, since the loop below indexes After with the size of
        // Before.
        ASSERT_EQ(ConfigCount, Before.size()) << Written;
        const auto After = Rows(*F);  // in file order, which is the list order it was written in
        for (std::size_t I = 0; I < Before.size(); ++I) {
            EXPECT_EQ(After[I].first, Before[I].first) << Written;
            EXPECT_EQ(Meaning(After[I].second), Before[I].second) << Before[I].first << " reads back as\n"
                                                                  << After[I].second << "\nfrom\n"
                                                                  << Written;
        }
        // Its names are now as the file carries them, and so is the order they are written in.
        CurrentConfigName = NoConfiguration;
        SaveConfigFile();
        // The bytes are compared from this second save on and not from the first. Dropping
        // characters from a name can move it in the sorted list, so the first file may still be in
        // the order of the old names.
        const std::string Again = ReadConfigFile();
        ClearConfigStore();
        RefreshConfigList();
        LoadConfigFile();
        // Loading has set the current name from the file, so it must be put out of the way again
        // before the save.
        CurrentConfigName = NoConfiguration;
        SaveConfigFile();
        EXPECT_EQ(ReadConfigFile(), Again);
    }

    // Game homes whose folder names the file must carry whole.
    const std::vector<std::string> Homes = {DefaultGameHome, "C:\\Games;1 {x} [y]\\Dungeon Siege\\",
                                            "C:\\ Lead Space\\Si\xE8ge =!\\"};
    // The seed is fixed and each test gets its own fixture, so every run repeats the same
    // sequence. An added or removed draw changes all the data generated after it.
    std::mt19937 Rng{2024};
    TForm1* F = nullptr;
};

TEST_F(ConfigRoundTrip, EveryConfigurationComesBackWithItsNameAndSettings) {
    for (int Round = 0; Round < 60; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        ClearConfigStore();
        RefreshConfigList();
        const std::size_t Count = 1 + Rng() % 8;
        std::vector<std::string> Names;
        std::vector<EntrySettings> Settings;
        for (std::size_t I = 0; I < Count; ++I) {
            RandomEntry();
            const std::string EntryText = EntryTextFromForm("\n", "");
            Names.push_back(Name());
            // Names and Settings are filled in the order of the AddConfigRow calls, so both are
            // indexed by grid row and not by list position.
            Settings.push_back(ReadEntry());
            AddConfigRow(Names.back(), EntryText);
        }
        RefreshConfigList();

        // The selected configuration takes what is on screen when the file is written.
        const std::uint32_t Position = Rng() % Count;
        // The selection has to come before the new random state, because it loads the
        // configuration into the form and would overwrite that state.
        ASSERT_TRUE(SelectConfiguration(Position, false));
        const std::uint32_t SelectedRow = ConfigRowOfListIndex(std::int32_t(Position));
        ASSERT_LT(SelectedRow, Count);
        Settings[SelectedRow] = RandomEntry();
        const FileSettings File = RandomFile(Homes[Rng() % Homes.size()]);
        SaveConfigFile();
        // The file holds the configurations in list order, so row N after reading is the one that
        // stood at list position N. With rows zeta, Alpha, beta the list is Alpha, beta, zeta and
        // RowAt is {1, 2, 0}: the new row 0 is checked against Names[1]. The map must be taken
        // before the store is cleared.
        std::vector<std::uint32_t> RowAt;
        for (std::uint32_t P = 0; P < Count; ++P) RowAt.push_back(ConfigRowOfListIndex(std::int32_t(P)));

        // Another state on screen and a game home that is none: the file must bring all back.
        ClearConfigStore();
        RefreshConfigList();
        // The returned states are not needed. The calls only change the controls, so that a
        // setting which the load fails to restore shows up as a difference.
        RandomFile("C:\\Elsewhere\\");
        RandomEntry();
        ASSERT_FALSE(GameHomeValid);
        const std::string Trace = LoadConfigFile();

        // The load reports eight lines however many configurations the file holds.
        EXPECT_EQ(Lines(Trace).size(), 8u) << Trace;
        ASSERT_TRUE(GameHomeValid);
        EXPECT_EQ(ReadFile(), Expected(File));
        EXPECT_EQ(CurrentConfigName, AsWritten(Names[SelectedRow]));
        ASSERT_EQ(ConfigCount, Count);
        // A blank name selects nothing, not the configuration of that name.
        if (CurrentConfigName.find_first_not_of(' ') == std::string::npos) {
            EXPECT_EQ(F->CfgListBox->ItemIndex(), -1);
        } else {
            // With two configurations called "Same" the highlighted one need not be the one
            // selected at the save, so the names are compared and not the rows.
            const std::uint32_t Highlighted = ConfigRowOfListIndex(F->CfgListBox->ItemIndex());
            ASSERT_LT(Highlighted, Count);
            EXPECT_EQ(F->CfgStringGrid->Cell(0, int(Highlighted)), CurrentConfigName);
        }
        for (std::uint32_t Row = 0; Row < Count; ++Row) {
            SCOPED_TRACE("row " + std::to_string(Row));
            EXPECT_EQ(F->CfgStringGrid->Cell(0, int(Row)), AsWritten(Names[RowAt[Row]]));
            ASSERT_TRUE(SelectConfiguration(PositionOfRow(Row), false));
            EXPECT_EQ(ReadEntry(), Expected(Settings[RowAt[Row]]));
        }
    }
}

// The inputs that the configuration file's fuzz target once broke the round trip with.
TEST_F(ConfigRoundTrip, TheFuzzFindingsReadBackAsTheSameConfigurations) {
    // These lists replace those from SetUp. RandomEntry, whose bit counts fit the old lists, must
    // not be used in this test.
    SetItems(*F->Packages, {"Mods\\Alpha", "Beta"});
    SetItems(*F->Resources, {"Logic.dsres", "Objects.dsres", "Sound.dsres", "Copperhead - Retaliation.dsres",
                             "SiegeEditorExtras.dsres"});
    SetItems(*F->Maps, {"World.dsmap", "MpWorld.dsmap", "Yesterhaven.dsmap"});
    SetItems(*F->DSLOA, {"Expansion.dsres", "Expansion.dsmap"});
    int Files = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(QUORVEL_CONFIG_FILE_FINDINGS)) {
        SCOPED_TRACE(Entry.path().filename().string());
        // Binary mode keeps CR LF and every other byte as it is in the file.
        std::ifstream In(Entry.path(), std::ios::binary);
        std::ostringstream Text;
        Text << In.rdbuf();
        // A failed assertion inside the helper returns from the helper alone, so the remaining
        // files are still tried. Their order does not matter, since each call starts from a
        // cleared store.
        ExpectTheSameAfterSaving(Text.str());
        ++Files;
    }
    // An empty directory would otherwise let the test pass without having checked anything.
    EXPECT_GE(Files, 1);
}

// Files edited by hand with all that block text finds awkward: comments with double quotes, stray
// braces and headers, values and package names with quotes, semicolons and spaces, CR LF.
TEST_F(ConfigRoundTrip, HandEditedFilesReadBackAsTheSameConfigurations) {
    // The pieces are joined without a separator, so they act on each other: a lone double quote or
    // `//` also affects the pieces after it, and a stray brace can close the block early.
    static const std::vector<std::string> Pieces = {"flags = 1;",
                                                    "flags=0101;",
                                                    "flags = 0000011;",
                                                    "mod_paths = x;",
                                                    "save_path = D:\\Saves ;",
                                                    "user_path = \" lead\";",
                                                    "res_paths = \"a;b\";",
                                                    "key_path = k",
                                                    "shots_path = \"//\";",
                                                    "selected_package = Yesterhaven;",
                                                    "selected_package = \"[br]ack\";",
                                                    "[resources]{Logic.dsres;}",
                                                    "[maps]",
                                                    "[DSLOA]",
                                                    "[resources]",
                                                    "[extra]",
                                                    "[config]",
                                                    "{",
                                                    "}",
                                                    "World.dsmap;",
                                                    "MpWorld.ds\"\"map;",
                                                    "MpWorld.ds\"map;",
                                                    "\"Logic.dsres\";",
                                                    " Logic.dsres ;",
                                                    "a]b.dsres;",
                                                    "\"a]b.dsres\";",
                                                    "{m}.dsmap;",
                                                    "\"{m}.dsmap\";",
                                                    "\"",
                                                    "//",
                                                    "// note ",
                                                    "/",
                                                    ";",
                                                    " ",
                                                    "\t",
                                                    "\r\n",
                                                    "\n",
                                                    "=",
                                                    "x",
                                                    "\xB7"};
    for (int Round = 0; Round < 300; ++Round) {
        // The part with the game home is always well formed, as the helper requires a valid home
        // after loading.
        std::string File = "[config]\n{\ndungeon_siege_path = " + DefaultGameHome + ";\n}\n[entries]\n{\n";
        for (std::size_t N = 1 + Rng() % 4; N > 0; --N) {
            // The name goes in raw, so one that holds a bracket or a line break damages the header
            // itself.
            File += "[" + Name() + "]\n{\n";
            for (std::size_t P = Rng() % 12; P > 0; --P) File += Pieces[Rng() % Pieces.size()];
            File += "\n}\n";
        }
        File += "}\n";
        if (Rng() % 3 == 0) {
            std::string WithCR;
            // A piece that already holds CR LF ends up as CR CR LF. Both branches are strings
            // because the conditional needs a common type.
            for (char C : File) WithCR += C == '\n' ? std::string("\r\n") : std::string(1, C);
            File = WithCR;
        }
        SCOPED_TRACE("round " + std::to_string(Round) + ":\n" + File);
        ExpectTheSameAfterSaving(File);
        // The trace carries the whole generated file, so the first failing round is enough. The
        // assertions in the helper do not leave this loop by themselves.
        if (HasFailure()) break;
    }
}

}  // namespace
