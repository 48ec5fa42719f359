// The real main window on the Win32 front end, over a temporary game home: its views, the keys and
// mouse on its lists, the dialogs of its commands answered while they are up, and a picture of each
// page copied from the screen for a person to look at (under <build>/screenshots/win32ui-<dpi>).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

// The core's headers before the Windows headers, whose macros share names with its constants.
#include "app/AppFixture.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_MainUnit.h"
#include "vcl/FrontEnd.h"

#include "Win32TestSupport.h"
#include "win32ui/Mirrors.h"
#include "win32ui/Text.h"

namespace {

using wintest::Click;
using wintest::Key;
using wintest::Pump;

const std::string GameHome = "C:\\Program Files\\Dungeon Siege\\";
const std::string ToolKitHome = "C:\\Program Files\\Dungeon Siege Tool Kit\\";

std::string Entry(const std::string& Name) {
    return "[" + Name + "]\n{\nflags = 0000000000000000000000;\nsave_path = C:\\My Saves\\" + Name +
           ";\n[resources]\n{\nLogic.dsres;\nObjects.dsres;\nSound.dsres;\nTerrain.dsres;\nVoices.dsres;\n}\n"
           "[maps]\n{\nWorld.dsmap;\nMpWorld.dsmap;\n}\n}\n";
}

std::string ConfigText(const std::vector<std::string>& Names, const std::string& Selected) {
    std::string T =
        "[config]\n{\nselected = " + Selected + ";\ndungeon_siege_path = " + GameHome +
        ";\ndungeon_siege_exe = DungeonSiege.exe;\nlegends_of_aranna_exe = DSLOA.exe;\ntool_kit_path = " +
        ToolKitHome +
        ";\ntool_kit_ds_exe = DSMod.exe;\ntool_kit_loa_exe = DSLOAMod.exe;\nflags = 0;\n}\n[entries]\n{\n";
    for (const std::string& N : Names) T += Entry(N);
    return T + "}\n";
}

// Controls whose text does not fit their window at the font the front end uses, windowed
// siblings that overlap and windows cut off by their parent: listed for the person reading the
// test's output.
std::vector<std::string> LayoutProblems(win32ui::FormWindow& View) {
    std::vector<std::string> Problems;
    for (vcl::TComponent* C : Form1->Components()) {
        auto* Control = dynamic_cast<vcl::TControl*>(C);
        const HWND W = View.HandleOf(*C);
        if (!Control || !W || !IsWindowVisible(W)) continue;
        RECT Client;
        GetClientRect(W, &Client);
        const bool Check = dynamic_cast<vcl::TCustomCheck*>(Control) != nullptr;
        const bool Text = Check || dynamic_cast<vcl::TButton*>(Control) ||
                          dynamic_cast<vcl::TLabel*>(Control) || dynamic_cast<vcl::TGroupBox*>(Control);
        if (Text && !Control->Caption().empty()) {
            HDC Dc = GetDC(W);
            const HGDIOBJ Old = SelectObject(Dc, View.FontFor(Control->Font()));
            const std::wstring Shown = win32ui::Wide(vcl::StripHotKey(Control->Caption()));
            SIZE Size{};
            GetTextExtentPoint32W(Dc, Shown.c_str(), static_cast<int>(Shown.size()), &Size);
            SelectObject(Dc, Old);
            ReleaseDC(W, Dc);
            int Needed = Size.cx;
            if (Check) Needed += View.Scaling().Px(17);  // the box and its gap
            if (dynamic_cast<vcl::TButton*>(Control)) Needed += View.Scaling().Px(8);
            if (dynamic_cast<vcl::TGroupBox*>(Control)) Needed += View.Scaling().Px(16);
            if (Needed > Client.right)
                Problems.push_back(Control->Name + ": text needs " + std::to_string(Needed) + " px, has " +
                                   std::to_string(Client.right));
        }
        const HWND P = GetParent(W);
        RECT Place, Room;
        GetWindowRect(W, &Place);
        MapWindowPoints(nullptr, P, reinterpret_cast<POINT*>(&Place), 2);
        GetClientRect(P, &Room);
        RECT Inside;
        if (!IntersectRect(&Inside, &Place, &Room) || !EqualRect(&Inside, &Place))
            Problems.push_back(Control->Name + ": cut off by its parent");
        for (HWND S = GetWindow(W, GW_HWNDNEXT); S; S = GetWindow(S, GW_HWNDNEXT)) {
            win32ui::ControlMirror* M = View.MirrorOfWindow(S);
            if (!M || !IsWindowVisible(S) || M->Graphic() || Control->Name == "Splitter1") continue;
            RECT Other;
            GetWindowRect(S, &Other);
            MapWindowPoints(nullptr, P, reinterpret_cast<POINT*>(&Other), 2);
            RECT Both;
            if (IntersectRect(&Both, &Place, &Other))
                Problems.push_back(Control->Name + " overlaps " + M->Control.Name);
        }
    }
    return Problems;
}

class MainWindow : public ::testing::Test {
protected:
    void Start(bool WithGameHome, const std::vector<std::string>& Configurations = {}) {
        RegisterProgramFiles(Prefix);
        if (WithGameHome) {
            for (const char* F :
                 {"Resources\\Logic.dsres", "Resources\\Objects.dsres", "Resources\\Terrain.dsres",
                  "Resources\\Sound.dsres", "Resources\\Voices.dsres", "Resources\\Extra.dsres.off",
                  "Maps\\World.dsmap", "Maps\\MpWorld.dsmap", "Maps\\Yesterhaven.dsmap", "DungeonSiege.exe",
                  "DSLOA.exe", "DSLOA\\Expansion.dsmap"})
                Prefix.MakeFile(GameHome + F, F);
            Prefix.MakeFile(ToolKitHome + "DSMod.exe");
            Prefix.MakeFile(ToolKitHome + "DSLOAMod.exe");
        }
        ExeFolder = "C:\\Quorvel\\";
        Prefix.MakeDir(ExeFolder);
        if (!Configurations.empty())
            Prefix.MakeFile(ExeFolder + "default.qvlcfg", ConfigText(Configurations, Configurations.front()));
        App = std::make_unique<vcl::TApplication>(Host);
        App->Initialize();
        App->CreateForm(Form1);
        View = std::make_unique<win32ui::FormWindow>(*Form1);
        View->ShowAsModel();
        Pump(50);
    }

    ~MainWindow() override {
        View.reset();
        App.reset();
        Pump();
    }

    HWND H(const vcl::TComponent* C) const { return View->HandleOf(*C); }
    int Px(int V) const { return View->Scaling().Px(V); }

    void Shoot(const std::string& Name) {
        View->Flush();
        RedrawWindow(View->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        UpdateWindow(View->Handle());
        Pump(300);  // the screen is drawn from the window's surface a moment later
        const std::string Folder =
            wintest::ScreenshotFolder("win32ui-" + std::to_string(wintest::SystemDpi()));
        EXPECT_TRUE(wintest::SaveScreenshot(View->Handle(), Folder + "\\" + Name + ".bmp")) << Name;
        for (const std::string& P : LayoutProblems(*View))
            std::printf("  layout (%s): %s\n", Name.c_str(), P.c_str());
    }

    TempPrefix Prefix;
    win32ui::Win32Host Host;
    wintest::DialogAnswerer Answers;
    std::unique_ptr<vcl::TApplication> App;
    std::unique_ptr<win32ui::FormWindow> View;
};

TEST_F(MainWindow, FullViewShowsTheConfigurationPanelAndSevenPages) {
    Start(true, {"Default", "Multiplayer", "Yesterday's \xB7 mods"});
    ASSERT_TRUE(GameHomeValid);
    EXPECT_EQ(wintest::TextOf(View->Handle()), L"Quorvel v1.9 (Jan-2018) for Dungeon Siege");
    RECT Outer;
    GetWindowRect(View->Handle(), &Outer);
    EXPECT_NEAR(Outer.right - Outer.left, Px(700), 2);
    EXPECT_NEAR(Outer.bottom - Outer.top, Px(520), 2);
    EXPECT_TRUE(IsWindowVisible(H(Form1->Panel1)));
    EXPECT_TRUE(IsWindowVisible(H(Form1->StartDS)));
    EXPECT_FALSE(IsWindowVisible(H(Form1->OK)));
    for (vcl::TComponent* Hidden :
         std::initializer_list<vcl::TComponent*>{Form1->ListBox1, Form1->Memo1, Form1->ClipboardCollector})
        EXPECT_FALSE(IsWindowVisible(H(Hidden))) << Hidden->Name;
    EXPECT_FALSE(GetMenuState(View->MenuBar(), 1, MF_BYPOSITION) & MF_GRAYED);  // Edit
    EXPECT_EQ(SendMessageW(H(Form1->CfgListBox), LB_GETCOUNT, 0, 0), 3);
    // The description memo has neither border nor bevel; the edits have theirs.
    EXPECT_FALSE(GetWindowLongW(H(Form1->Hints), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongW(H(Form1->DSPath), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(wintest::TextOf(H(Form1->StartDS)), L"Dungeon Siege");
    // The start button's bold 10 points.
    LOGFONTW Font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(Form1->StartDS), WM_GETFONT, 0, 0)), sizeof Font,
               &Font);
    EXPECT_EQ(Font.lfWeight, FW_BOLD);
    EXPECT_EQ(Font.lfHeight, -MulDiv(10, View->Scaling().Dpi, 72));
    std::printf("  start button: %ls %ld\n", Font.lfFaceName, Font.lfHeight);
    const HWND Tabs = H(Form1->PageControl1);
    ASSERT_EQ(SendMessageW(Tabs, TCM_GETITEMCOUNT, 0, 0), 7);
    for (int I = 0; I < 7; ++I) {
        Form1->PageControl1->SetActivePageIndex(I);
        View->Flush();
        EXPECT_EQ(SendMessageW(Tabs, TCM_GETCURSEL, 0, 0), I);
        Shoot("page-" + std::to_string(I) + "-" + vcl::StripHotKey(Form1->PageControl1->Pages(I)->Caption()));
    }
    for (const wintest::AskedDialog& A : Answers.Asked())
        std::printf("  asked: %s\n", win32ui::Narrow(A.Text).c_str());
    EXPECT_TRUE(Answers.Asked().empty());

    // Enlarged, the model lays the window out anew: the pages keep their width at the right.
    Form1->PageControl1->SetActivePageIndex(6);
    SetWindowPos(View->Handle(), nullptr, 0, 0, Px(900), Px(640), SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT Client;
    GetClientRect(View->Handle(), &Client);
    EXPECT_NEAR(Px(Form1->ClientWidth()), Client.right, 1);
    EXPECT_NEAR(Px(Form1->ClientHeight()), Client.bottom, 1);
    EXPECT_EQ(Form1->PageControl1->Width(), 380);
    RECT Pages;
    GetWindowRect(Tabs, &Pages);
    MapWindowPoints(nullptr, View->Handle(), reinterpret_cast<POINT*>(&Pages), 2);
    EXPECT_NEAR(Pages.right, Client.right, 1);
    Shoot("resized");
}

TEST_F(MainWindow, SetupOnlyViewWithoutAGameHomeAndOkOnceOneIsTyped) {
    Start(false);
    ASSERT_FALSE(GameHomeValid);
    const HWND Tabs = H(Form1->PageControl1);
    EXPECT_EQ(SendMessageW(Tabs, TCM_GETCURSEL, 0, 0), 6);
    EXPECT_FALSE(IsWindowVisible(H(Form1->Panel1)));
    EXPECT_TRUE(IsWindowVisible(H(Form1->OK)));
    EXPECT_TRUE(GetMenuState(View->MenuBar(), 1, MF_BYPOSITION) & MF_GRAYED);   // Edit
    EXPECT_TRUE(GetMenuState(View->MenuBar(), 2, MF_BYPOSITION) & MF_GRAYED);   // Folders
    EXPECT_FALSE(GetMenuState(View->MenuBar(), 0, MF_BYPOSITION) & MF_GRAYED);  // File
    RECT Client, Pages;
    GetClientRect(View->Handle(), &Client);
    GetWindowRect(Tabs, &Pages);
    EXPECT_NEAR(Pages.right - Pages.left, Client.right, 1);
    // The first control of the view has the focus: the page control, the configuration panel hidden.
    EXPECT_EQ(Form1->ActiveControl(), Form1->PageControl1);
    Shoot("setup-only");
    // The user's tab change snaps back to the Setup page while the game home is invalid.
    RECT Tab0;
    SendMessageW(Tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&Tab0));
    Click(Tabs, wintest::Center(Tab0));
    EXPECT_EQ(SendMessageW(Tabs, TCM_GETCURSEL, 0, 0), 6);

    // The user types the last character of a game home that now exists: the edit turns to the
    // window colour and OK is enabled; OK brings up the full view.
    for (const char* F : {"Resources\\Logic.dsres", "Maps\\World.dsmap", "DungeonSiege.exe"})
        Prefix.MakeFile("C:\\Games\\DS\\" + std::string(F));
    const HWND Path = H(Form1->DSPath);
    const auto BackOf = [&](HWND E) {
        HDC Dc = CreateCompatibleDC(nullptr);
        SendMessageW(GetParent(E), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(Dc),
                     reinterpret_cast<LPARAM>(E));
        const COLORREF C = GetBkColor(Dc);
        DeleteDC(Dc);
        return C;
    };
    EXPECT_EQ(BackOf(Path), RGB(255, 192, 192));
    SetWindowTextW(Path, L"C:\\Games\\DS");
    Pump();
    SetFocus(Path);
    SendMessageW(Path, EM_SETSEL, 11, 11);
    wintest::Type(Path, L"\\");
    EXPECT_EQ(Form1->DSPath->Text(), "C:\\Games\\DS\\");
    EXPECT_TRUE(GameHomeValid);
    EXPECT_EQ(BackOf(Path), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(IsWindowEnabled(H(Form1->OK)));
    PostMessageW(H(Form1->OK), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(H(Form1->Panel1)));
    EXPECT_FALSE(IsWindowVisible(H(Form1->OK)));
    EXPECT_EQ(SendMessageW(Tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(GetMenuState(View->MenuBar(), 1, MF_BYPOSITION) & MF_GRAYED);
    Shoot("after-ok");
}

TEST_F(MainWindow, TheConfigurationListTakesItsKeysMouseAndPopup) {
    Start(true, {"Alpha", "Beta"});
    const HWND List = H(Form1->CfgListBox);
    ASSERT_EQ(SendMessageW(List, LB_GETCOUNT, 0, 0), 2);
    RECT Beta;
    SendMessageW(List, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&Beta));
    Click(List, wintest::Center(Beta));
    EXPECT_EQ(CurrentConfigName, "Beta");
    EXPECT_EQ(GetFocus(), List);
    EXPECT_EQ(Form1->SavePath->Text(), "C:\\My Saves\\Beta");
    EXPECT_EQ(wintest::TextOf(H(Form1->SavePath)), L"C:\\My Saves\\Beta");

    // Ctrl+C: the configuration reaches the clipboard as text with CR LF.
    {
        wintest::Held Ctrl({VK_CONTROL, VK_LCONTROL});
        Key(List, 'C');
    }
    std::string Clip = Host.ClipboardText();
    EXPECT_NE(Clip.find("Beta\r\n"), std::string::npos) << Clip;
    EXPECT_NE(Clip.find("save_path = C:\\My Saves\\Beta;"), std::string::npos) << Clip;

    // Ctrl+V of a configuration that exists: the question, answered No, then the name dialog.
    Answers.Plan(IDNO);
    Answers.PlanText(L"Gamma");
    {
        wintest::Held Ctrl({VK_CONTROL, VK_LCONTROL});
        Key(List, 'V');
    }
    ASSERT_EQ(Answers.Asked().size(), 2u);
    EXPECT_EQ(Answers.Asked()[0].Caption, L"Configuration already exists!");
    EXPECT_EQ(Answers.Asked()[0].Default, IDNO);
    EXPECT_EQ(Answers.Asked()[1].EditText, L"Beta");
    EXPECT_EQ(SendMessageW(List, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(CurrentConfigName, "Gamma");

    // Del asks first; No keeps it, Yes deletes it.
    Answers.Plan(IDNO);
    Key(List, VK_DELETE);
    EXPECT_EQ(SendMessageW(List, LB_GETCOUNT, 0, 0), 3);
    Answers.Plan(IDYES);
    Key(List, VK_DELETE);
    EXPECT_EQ(SendMessageW(List, LB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(Answers.Asked().size(), 4u);
    EXPECT_EQ(Answers.Asked()[3].Text, L"Delete \"Gamma\", are you sure ?");

    // F2 renames through the name dialog, preset with the name and wholly selected. After each
    // dialog the list has the focus again.
    EXPECT_EQ(GetFocus(), List) << win32ui::Narrow(wintest::ClassOf(GetFocus()));
    Answers.PlanText(L"Delta");
    Key(GetFocus(), VK_F2);
    ASSERT_EQ(Answers.Asked().size(), 5u);
    EXPECT_EQ(Answers.Asked()[4].Caption, L"Rename configuration.");
    EXPECT_EQ(Answers.Asked()[4].EditText, L"Alpha");  // the deletion selected the first
    EXPECT_EQ(Answers.Asked()[4].EditSelection, static_cast<DWORD>(MAKELONG(0, 5)));
    EXPECT_EQ(CurrentConfigName, "Delta");

    // The popup chosen by key: the Menu key, then "R" for "&Rename", cancelled.
    PostMessageW(List, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(List, WM_CHAR, 'r', 1);
    Pump(200);
    ASSERT_EQ(Answers.Asked().size(), 6u);
    EXPECT_EQ(Answers.Asked()[5].Caption, L"Rename configuration.");
    EXPECT_EQ(CurrentConfigName, "Delta");
    // Ins adds, from the popup's shortcut while the list has the focus.
    Answers.PlanText(L"Epsilon");
    Key(GetFocus(), VK_INSERT);
    EXPECT_EQ(SendMessageW(List, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(CurrentConfigName, "Epsilon");
}

TEST_F(MainWindow, APackageListTogglesOnItsBoxAndSelectsOnItsText) {
    Start(true, {"Alpha"});
    Form1->PageControl1->SetActivePageIndex(1);
    View->Flush();
    const HWND List = H(Form1->Resources);
    int Extra = -1;
    for (int I = 0; I < Form1->Resources->Items().Count(); ++I)
        if (Form1->Resources->Items()[I] == "Extra.dsres") Extra = I;
    ASSERT_GE(Extra, 0);
    ASSERT_FALSE(Form1->Resources->Checked(Extra));
    RECT Row;
    SendMessageW(List, LB_GETITEMRECT, static_cast<WPARAM>(Extra), reinterpret_cast<LPARAM>(&Row));
    Click(List, {Row.left + Px(8), (Row.top + Row.bottom) / 2});  // the box
    EXPECT_TRUE(Form1->Resources->Checked(Extra));
    EXPECT_EQ(Form1->Resources->ItemIndex(), Extra);
    Click(List, {Row.left + Px(60), (Row.top + Row.bottom) / 2});  // the text
    EXPECT_TRUE(Form1->Resources->Checked(Extra));
    Key(List, VK_SPACE);
    EXPECT_FALSE(Form1->Resources->Checked(Extra));
    Key(List, VK_SPACE);
    EXPECT_TRUE(Form1->Resources->Checked(Extra));
    Shoot("resources-extra-checked");
}

}  // namespace
