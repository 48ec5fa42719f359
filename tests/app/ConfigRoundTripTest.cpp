// A save followed by a reading gives back every configuration with its name and settings, and the
// file's own settings, for generated form states and names full of what block text finds awkward.
// Only what the format cannot carry goes: TABs, line breaks, double quotes, the second "/" of "//",
// and in names and shortcut texts the characters ; < > [ ] { }.
#include "StoreFixture.h"

#include <array>
#include <random>

namespace {

std::string Barred(std::string S) {
    std::erase_if(S, [](char C) { return C == '\t' || C == '\r' || C == '\n' || C == '"'; });
    for (std::size_t At; (At = S.find("//")) != std::string::npos;) S.erase(At, 1);
    return S;
}

std::string AsWritten(const std::string& NameOrShortcutText) {
    return Barred(RemoveSyntaxChars(NameOrShortcutText));
}

struct EntrySettings {
    std::string Flags, PackageMarks, ResourceMarks, MapMarks, DsloaMarks;
    std::array<std::string, 8> Paths;
    std::array<std::string, 4> Numbers;  // width, height, depth, frame rate
    bool operator==(const EntrySettings&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const EntrySettings& S) {
    Out << S.Flags << " |" << S.PackageMarks << "|" << S.ResourceMarks << "|" << S.MapMarks << "|"
        << S.DsloaMarks;
    for (const std::string& P : S.Paths) Out << "|" << P;
    for (const std::string& N : S.Numbers) Out << "|" << N;
    return Out;
}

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
        for (const std::string& Home : Homes) MakeGameHome(Home);
        ArrangeMainView(true);
        ASSERT_TRUE(GameHomeValid);
        ConfigFileName = "C:\\Quorvel\\round trip.qvlcfg";
        SetItems(*F->Packages, {"Mods\\A", "Mod;1 {x}", " Lead", "[br]ack", "Yesterhaven"});
        SetItems(*F->Resources, {"Logic.dsres", "Mod;1.dsres", "[x]{y}.dsres", " lead.dsres", "a]b.dsres",
                                 "\xDCn\xEF.dsres"});
        SetItems(*F->Maps, {"World.dsmap", "MpWorld.dsmap", "{m}.dsmap"});
        SetItems(*F->DSLOA, {"Expansion.dsmap", "x;y.dsres"});
    }

    std::string Text(std::size_t MaxLength) {
        static const std::string Alphabet = "abcXYZ09 ;][{}<>\"//\\:=!.\t\r\n\xB7\xE9\xC9\x80\xFF";
        std::string S;
        for (std::size_t N = Rng() % (MaxLength + 1); N > 0; --N) S += Alphabet[Rng() % Alphabet.size()];
        return S;
    }
    std::string Name() {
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
        return ReadEntry();
    }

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
        const auto Controls = ShortcutControls(*F);
        for (vcl::TCustomCheck* C : Controls)
            if (auto* Radio = dynamic_cast<vcl::TRadioButton*>(C)) Radio->SetChecked(false);
        // The three radio groups by flag position; a group may be left with none checked.
        for (const std::vector<int>& Group : {std::vector<int>{0, 1, 2}, {4, 5, 6, 10, 11, 12}, {7, 8}}) {
            const std::size_t Pick = Rng() % (Group.size() + 1);
            if (Pick < Group.size()) static_cast<vcl::TRadioButton*>(Controls[Group[Pick]])->SetChecked(true);
        }
        F->LnkForManager->SetChecked(Rng() % 2);
        F->LnkIntoDeleteOld->SetChecked(Rng() % 2);
        F->AskAreYouSure->SetChecked(Rng() % 2);
        SetupEdits()[0]->SetText(GameHome);
        for (std::size_t I = 1; I < 6; ++I) SetupEdits()[I]->SetText(Text(12));
        F->LnkLocPath->SetText(Text(12));
        F->LnkIntoFolders->SetText(Text(12));
        F->LnkNamePrefix->SetText(Text(12));
        return ReadFile();
    }

    static FileSettings Expected(FileSettings S) {
        for (std::string& V : S.Setup) V = Barred(V);
        for (std::string& V : S.Texts) V = AsWritten(V);
        return S;
    }

    std::vector<vcl::TEdit*> PathEdits() const {
        return {F->ResPaths, F->MapPaths, F->ModPaths, F->DsdllPath,
                F->UserPath, F->KeysPath, F->SavePath, F->ShotsPath};
    }
    std::vector<vcl::TEdit*> SetupEdits() const {
        return {F->DSPath, F->DSExe, F->DSLOAExe, F->ToolkitPath, F->ToolkitDSExe, F->ToolkitDSLOAExe};
    }

    // Game homes whose folder names the file must carry whole.
    const std::vector<std::string> Homes = {DefaultGameHome, "C:\\Games;1 {x} [y]\\Dungeon Siege\\",
                                            "C:\\ Lead Space\\Si\xE8ge =!\\"};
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
            Settings.push_back(ReadEntry());
            AddConfigRow(Names.back(), EntryText);
        }
        RefreshConfigList();

        // The selected configuration takes what is on screen when the file is written.
        const std::uint32_t Position = Rng() % Count;
        ASSERT_TRUE(SelectConfiguration(Position, false));
        const std::uint32_t SelectedRow = ConfigRowOfListIndex(std::int32_t(Position));
        ASSERT_LT(SelectedRow, Count);
        Settings[SelectedRow] = RandomEntry();
        const FileSettings File = RandomFile(Homes[Rng() % Homes.size()]);
        SaveConfigFile();
        std::vector<std::uint32_t> RowAt;
        for (std::uint32_t P = 0; P < Count; ++P) RowAt.push_back(ConfigRowOfListIndex(std::int32_t(P)));

        // Another state on screen and a game home that is none: the file must bring all back.
        ClearConfigStore();
        RefreshConfigList();
        RandomFile("C:\\Elsewhere\\");
        RandomEntry();
        ASSERT_FALSE(GameHomeValid);
        const std::string Trace = LoadConfigFile();

        EXPECT_EQ(Lines(Trace).size(), 8u) << Trace;
        ASSERT_TRUE(GameHomeValid);
        EXPECT_EQ(ReadFile(), Expected(File));
        EXPECT_EQ(CurrentConfigName, AsWritten(Names[SelectedRow]));
        ASSERT_EQ(ConfigCount, Count);
        // A blank name selects nothing, not the configuration of that name.
        if (CurrentConfigName.find_first_not_of(' ') == std::string::npos) {
            EXPECT_EQ(F->CfgListBox->ItemIndex(), -1);
        } else {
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

}  // namespace
