// The first start of the program on the Qt front end: no configuration file yet, so one is made
// from what is installed; a package unchecked by the user is written to the file and to the disk
// when the user closes the window.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramSession.h"
#include "QtTestSupport.h"
#include "app/AppFixture.h"
#include "app/EntryText.h"
#include "app/QuorvelUnit1.h"
#include "support/TempPrefix.h"

namespace {

const std::string ToolFolder = "C:\\Quorvel\\";
const QString Dot(QChar(0xB7));
// The names of the built-in configurations begin with a middle dot (0xB7 in Windows-1252).
const std::string CustomName = std::string(1, '\xB7') + "Custom";
const std::string DefaultsName = std::string(1, '\xB7') + "Dungeon Siege Defaults";

struct ListRow {
    QString Text;
    bool Checked;
    bool operator==(const ListRow&) const = default;
};

void PrintTo(const ListRow& R, std::ostream* Out) {
    *Out << R.Text.toStdString() << (R.Checked ? " [x]" : " [ ]");
}

std::vector<ListRow> RowsOf(const QListWidget& List) {
    std::vector<ListRow> Rows;
    for (int I = 0; I < List.count(); ++I)
        Rows.push_back({List.item(I)->text(), List.item(I)->checkState() == Qt::Checked});
    return Rows;
}

// Where the list draws the item's check box, as the style lays the item out.
QPoint CheckBoxCentre(const QListWidget& List, int Row) {
    QStyleOptionViewItem Opt;
    Opt.initFrom(List.viewport());
    Opt.rect = List.visualItemRect(List.item(Row));
    Opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    Opt.text = List.item(Row)->text();
    return List.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Opt, &List).center();
}

// The lines of the block that starts with the header line, spaces and TABs trimmed, down to its
// closing brace.
std::vector<std::string> BlockLines(const std::string& File, const std::string& Header) {
    std::vector<std::string> Lines;
    std::istringstream In(File);
    int Depth = 0;
    bool Inside = false;
    for (std::string Line; std::getline(In, Line);) {
        const std::size_t First = Line.find_first_not_of(" \t\r");
        const std::size_t Last = Line.find_last_not_of(" \t\r");
        Line = First == std::string::npos ? "" : Line.substr(First, Last - First + 1);
        if (!Inside && Line != "[" + Header + "]") continue;
        Inside = true;
        Lines.push_back(Line);
        if (Line == "{") ++Depth;
        if (Line == "}" && --Depth == 0) break;
    }
    return Lines;
}

std::vector<std::string> Without(std::vector<std::string> Lines, const std::string& Line) {
    std::erase(Lines, Line);
    return Lines;
}

// On a small prefix of the test's own with Program Files registered, and on a clone of the prefix
// `wineboot -i` made, whose registry is Wine's own.
class FirstStart : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            if (TempPrefix::RealTemplate().empty())
                GTEST_SKIP() << "wine is not installed: no real prefix to clone";
            Made = std::make_unique<TempPrefix>(TempPrefix::RealClone{});
            GameHome = TempPrefix::RealProgramFiles() + "Dungeon Siege\\";
        } else {
            Made = std::make_unique<TempPrefix>();
            RegisterProgramFiles(*Made);
        }
        MakeSmallGameHome(*Made, GameHome);
        Session = std::make_unique<qttest::ProgramSession>(*Made, ToolFolder);
    }

    void TearDown() override { Session.reset(); }

    bool OnDisk(const std::string& WindowsPath) const {
        return std::filesystem::exists(Made->HostPath(WindowsPath));
    }

    std::unique_ptr<TempPrefix> Made;
    std::string GameHome = DefaultGameHome;
    std::unique_ptr<qttest::ProgramSession> Session;
};

INSTANTIATE_TEST_SUITE_P(Prefixes, FirstStart, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& P) {
                             return std::string(P.param ? "MadeByWineboot" : "OfTheTest");
                         });

TEST_P(FirstStart, MakesTheFileAndTheUsersUncheckReachesFileAndDiskOnClose) {
    TempPrefix& Prefix = *Made;
    // No file beside the tool: the new one goes to the user's data folder.
    const std::string ConfigFile = Prefix.UserDataHostFolder() + "/default.qvlcfg";
    ASSERT_FALSE(std::filesystem::exists(ConfigFile));
    std::string Written;

    const int Result = Session->Run([&](qtfront::FormView& View) {
        // The file is made at start-up, the form's own configuration selected in it.
        ASSERT_TRUE(std::filesystem::exists(ConfigFile));
        Written = qttest::ReadHostFile(ConfigFile);
        EXPECT_NE(Written.find("selected = " + CustomName + ";"), std::string::npos) << Written;
        EXPECT_NE(Written.find("dungeon_siege_path = " + GameHome + ";"), std::string::npos) << Written;

        auto* Configs = qobject_cast<QListWidget*>(View.WidgetOf(*Form1->CfgListBox));
        ASSERT_NE(Configs, nullptr);
        EXPECT_TRUE(Configs->isVisible());
        std::vector<QString> Names;
        for (int I = 0; I < Configs->count(); ++I) Names.push_back(Configs->item(I)->text());
        EXPECT_EQ(Names, (std::vector<QString>{Dot + "Custom", Dot + "Dungeon Siege Defaults"}));
        ASSERT_NE(Configs->currentItem(), nullptr);
        EXPECT_EQ(Configs->currentItem()->text(), Dot + "Custom");
        EXPECT_EQ(Configs->selectedItems().size(), 1);
        EXPECT_TRUE(Configs->currentItem()->isSelected());

        // The user opens the Resources page by its tab.
        auto* Pages = qobject_cast<QTabWidget*>(View.WidgetOf(*Form1->PageControl1));
        ASSERT_NE(Pages, nullptr);
        int ResourcesTab = -1;
        for (int I = 0; I < Pages->count(); ++I)
            if (Pages->tabText(I).remove('&') == "Resources") ResourcesTab = I;
        ASSERT_GE(ResourcesTab, 0);
        QTabBar* Bar = Pages->tabBar();
        qttest::Click(Bar, Bar->tabRect(ResourcesTab).center());
        EXPECT_EQ(Pages->currentIndex(), ResourcesTab);
        EXPECT_EQ(Form1->PageControl1->ActivePageIndex(), ResourcesTab);

        auto* Resources = qobject_cast<QListWidget*>(View.WidgetOf(*Form1->Resources));
        ASSERT_NE(Resources, nullptr);
        ASSERT_TRUE(Resources->isVisible());
        EXPECT_EQ(
            RowsOf(*Resources),
            (std::vector<ListRow>{{"Logic.dsres", true}, {"Objects.dsres", true}, {"Sound.dsres", false}}));
        auto* Maps = qobject_cast<QListWidget*>(View.WidgetOf(*Form1->Maps));
        ASSERT_NE(Maps, nullptr);
        EXPECT_EQ(RowsOf(*Maps), (std::vector<ListRow>{{"World.dsmap", true}}));

        // A click on the check box of Objects.dsres takes its mark away; the disk waits.
        qttest::Click(Resources->viewport(), CheckBoxCentre(*Resources, 1));
        EXPECT_EQ(
            RowsOf(*Resources),
            (std::vector<ListRow>{{"Logic.dsres", true}, {"Objects.dsres", false}, {"Sound.dsres", false}}));
        EXPECT_FALSE(Form1->Resources->Checked(1));
        EXPECT_TRUE(OnDisk(GameHome + "Resources\\Objects.dsres"));
        EXPECT_EQ(qttest::ReadHostFile(ConfigFile), Written);

        View.close();
        EXPECT_TRUE(vcl::Application->Terminated());
    });

    EXPECT_EQ(Result, 0);
    EXPECT_FALSE(Session->ClosedForScript());
    EXPECT_TRUE(Session->Asked().empty()) << Session->Asked().front().Title.toStdString();
    EXPECT_TRUE(Session->ShellCalls().empty());
    EXPECT_EQ(Session->Host.MainView(), nullptr);
    EXPECT_EQ(Form1, nullptr);

    // The window's end wrote the file again: the form's configuration lost Objects.dsres, the game's
    // defaults kept it.
    const std::string Rewritten = qttest::ReadHostFile(ConfigFile);
    ASSERT_FALSE(Written.empty());
    EXPECT_NE(Rewritten, Written);
    EXPECT_NE(Rewritten.find("selected = " + CustomName + ";"), std::string::npos) << Rewritten;
    const std::vector<std::string> Custom = BlockLines(Written, CustomName);
    ASSERT_FALSE(Custom.empty()) << Written;
    ASSERT_NE(std::find(Custom.begin(), Custom.end(), "Objects.dsres;"), Custom.end()) << Written;
    EXPECT_EQ(BlockLines(Rewritten, CustomName), Without(Custom, "Objects.dsres;")) << Rewritten;
    const std::vector<std::string> Defaults = BlockLines(Written, DefaultsName);
    ASSERT_FALSE(Defaults.empty()) << Written;
    EXPECT_EQ(BlockLines(Rewritten, DefaultsName), Defaults);

    // ... and the disk followed the marks: only Objects.dsres was renamed.
    EXPECT_FALSE(OnDisk(GameHome + "Resources\\Objects.dsres"));
    EXPECT_EQ(qttest::ReadHostFile(Prefix.HostPath(GameHome + "Resources\\Objects.dsres.off")), "objects");
    EXPECT_TRUE(OnDisk(GameHome + "Resources\\Logic.dsres"));
    EXPECT_TRUE(OnDisk(GameHome + "Resources\\Sound.dsres.off"));
    EXPECT_FALSE(OnDisk(GameHome + "Resources\\Sound.dsres"));
    EXPECT_FALSE(OnDisk(GameHome + "Resources\\Logic.dsres.off"));
    EXPECT_TRUE(OnDisk(GameHome + "Maps\\World.dsmap"));
    EXPECT_FALSE(OnDisk(GameHome + "Maps\\World.dsmap.off"));
    // Nothing was written beside the tool.
    EXPECT_TRUE(std::filesystem::is_empty(Prefix.HostPath(ToolFolder)));
}

}  // namespace
