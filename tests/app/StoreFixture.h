// A main window with a valid game home whose store, lists and configuration file the test fills
// itself: the window starts without a game home, so start-up reads and writes nothing.
#pragma once

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ConfigStore.h"
#include "app/EntryText.h"
#include "app/InstallCheck.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "utility/Ovra_DungeonSiege.h"

class StoreFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterProgramFiles();
    }

    // The test's files are its own: shut-down writes nothing over them.
    void TearDown() override {
        GameHomeValid = false;
        AppFixture::TearDown();
    }

    TForm1& StartWithGameHome() {
        TForm1& F = Start();
        MakeGameHome(DefaultGameHome);
        ArrangeMainView(true);
        EXPECT_TRUE(GameHomeValid);
        ConfigFileName = "C:\\Quorvel\\test.qvlcfg";
        return F;
    }

    static void SetItems(vcl::TCheckListBox& List, const std::vector<std::string>& Names) {
        List.Items().Clear();
        for (const std::string& Name : Names) List.AddItem(Name, false);
    }

    // '1' for a checked item, '0' for the others, in list order.
    static std::string Marks(const vcl::TCheckListBox& List) {
        std::string M;
        for (int I = 0; I < List.Items().Count(); ++I) M += List.Checked(I) ? '1' : '0';
        return M;
    }

    static void SetMarks(vcl::TCheckListBox& List, const std::string& M) {
        for (int I = 0; I < List.Items().Count(); ++I) List.SetChecked(I, I < int(M.size()) && M[I] == '1');
    }

    static std::vector<vcl::TCheckBox*> FlagBoxes(TForm1& F) {
        const EntryFlags Boxes = EntryFlagBoxes(F);
        return {Boxes.begin(), Boxes.end()};
    }

    static std::string Flags(TForm1& F) {
        std::string M;
        for (vcl::TCheckBox* Box : FlagBoxes(F)) M += Box->Checked() ? '1' : '0';
        return M;
    }

    // Sets the 22 entry flags in position order, as a reader does.
    static void SetFlags(TForm1& F, const std::string& M) {
        const auto Boxes = FlagBoxes(F);
        for (std::size_t I = 0; I < Boxes.size(); ++I) Boxes[I]->SetChecked(I < M.size() && M[I] == '1');
    }

    static std::vector<vcl::TCustomCheck*> ShortcutControls(TForm1& F) {
        return {F.LnkAll,
                F.LnkSelectedOnly,
                F.LnkNone,
                F.LnkForManager,
                F.LnkLocDsktop,
                F.LnkLocStartMenu,
                F.LnkLocHere,
                F.LnkIntoNoFolders,
                F.LnkIntoFollowing,
                F.LnkIntoDeleteOld,
                F.LnkLocDsktopAll,
                F.LnkLocQuickLaunch,
                F.LnkLocStartMenuAll};
    }

    static std::string ShortcutFlags(TForm1& F) {
        std::string M;
        for (vcl::TCustomCheck* C : ShortcutControls(F)) M += C->Checked() ? '1' : '0';
        return M;
    }

    // Every entry control's state in one text, for comparing what two entry texts do to the form.
    static std::string EntryState(TForm1& F) {
        std::string S = Flags(F);
        for (vcl::TCheckListBox* L : {F.Packages, F.Resources, F.Maps, F.DSLOA}) S += "|" + Marks(*L);
        for (vcl::TEdit* E : {F.ResPaths, F.MapPaths, F.ModPaths, F.DsdllPath, F.UserPath, F.KeysPath,
                              F.SavePath, F.ShotsPath, F.ResWidth, F.ResHeight, F.MaxFPSValue})
            S += "|" + E->Text();
        return S + "|" + F.ResDepth->Text();
    }

    // The lines of a text, each without its LF.
    static std::vector<std::string> Lines(const std::string& Text) {
        std::vector<std::string> Result;
        std::string Rest = Text, Line;
        while (SplitFirst(Rest, "\n", Line)) Result.push_back(Line);
        return Result;
    }

    std::string ReadConfigFile() const { return LoadStringFromFile(ConfigFileName); }
    void WriteConfigFile(const std::string& Text) const { SaveStringToFile(Text, ConfigFileName); }

    // The store's rows as name and entry text, in row order.
    static std::vector<std::pair<std::string, std::string>> Rows(TForm1& F) {
        std::vector<std::pair<std::string, std::string>> R;
        for (std::uint32_t Row = 0; Row < ConfigCount; ++Row)
            R.emplace_back(F.CfgStringGrid->Cell(0, int(Row)), F.CfgStringGrid->Cell(1, int(Row)));
        return R;
    }

    static std::uint32_t PositionOfRow(std::uint32_t Row) {
        for (std::uint32_t P = 0; P < ConfigCount; ++P)
            if (ConfigRowOfListIndex(std::int32_t(P)) == Row) return P;
        return ConfigCount;
    }
};
