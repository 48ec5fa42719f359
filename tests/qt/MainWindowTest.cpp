// The real main window on the Qt front end, over a temporary prefix: its views and a picture of
// each page for a person to look at (written under <build>/screenshots).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <set>

#include "QtTestSupport.h"
#include "app/AppFixture.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_MainUnit.h"

namespace {

// Goes up from the folder of the running program rather than the current directory, so the
// pictures land in one place wherever the test is started from. mkpath also succeeds when the
// folder is already there.
QString ScreenshotFolder() {
    QDir Build(QCoreApplication::applicationDirPath());
    Build.cdUp();  // the test program lives in <build>/tests
    Build.mkpath("screenshots");
    return Build.filePath("screenshots");
}

// Controls whose text does not fit their box at the font the front end uses, and visible
// siblings that overlap; both are listed for the person reading the test's output.
std::vector<std::string> LayoutProblems(const qtfront::FormView& View) {
    std::vector<std::string> Problems;
    QWidget* Root = View.ClientWidget();
    // Only widgets that stand for a component of Form1 are judged. Children missing from this set
    // are skipped below, and so are components for which WidgetOf gives null.
    std::set<QWidget*> Mirrored;
    for (vcl::TComponent* C : Form1->Components())
        if (QWidget* W = View.WidgetOf(*C)) Mirrored.insert(W);
    for (QWidget* W : Mirrored) {
        // Asks whether W would show if Root did, so controls on tab pages that are not current are
        // passed over; each page gets its turn when it is the one being shot.
        if (!W->isVisibleTo(Root)) continue;
        const std::string Name = W->objectName().toStdString();
        // Stays 0 for kinds of widget not handled below, so the width test cannot fire for them.
        int Needed = 0;
        // Meant for check boxes and radio buttons, whose size hint includes the indicator. A push
        // button matches here too, so its own case must come after this one to replace the value.
        if (auto* B = qobject_cast<QAbstractButton*>(W)) Needed = B->sizeHint().width();
        // The ampersand marks the shortcut letter and is not drawn, so it is not measured. With 60
        // px of text, a button needs 68 px and is reported at a width of 66.
        if (auto* B = qobject_cast<QPushButton*>(W))
            Needed = B->fontMetrics().horizontalAdvance(B->text().remove('&')) + 8;
        if (auto* L = qobject_cast<QLabel*>(W)) Needed = L->sizeHint().width();
        if (auto* G = qobject_cast<QGroupBox*>(W))
            Needed = G->fontMetrics().horizontalAdvance(G->title()) + 16;
        if (Needed > W->width())
            Problems.push_back(Name + ": text needs " + std::to_string(Needed) + " px, has " +
                               std::to_string(W->width()));
        QWidget* P = W->parentWidget();
        // Geometry is in the parent's coordinates, so it compares directly with the parent's rect.
        // In a parent 200 px wide, a child at x 210 is outside, while one at x 180 and 40 px wide
        // is cut off. The tab pages themselves, whose grandparent is the QTabWidget, are exempt
        // from the cut-off test.
        if (P && !W->geometry().intersects(P->rect()))
            Problems.push_back(Name + ": outside its parent");
        else if (P && !P->rect().contains(W->geometry()) && !qobject_cast<QTabWidget*>(P->parentWidget()))
            Problems.push_back(Name + ": cut off by its parent");
        if (!P) continue;
        for (QObject* O : P->children()) {
            auto* S = qobject_cast<QWidget*>(O);
            if (!S || S == W || !Mirrored.count(S) || !S->isVisibleTo(Root)) continue;
            // Both siblings come up as W in turn; comparing names reports the pair once. Siblings
            // with equal names are not reported, and boxes that merely touch do not intersect.
            if (S->objectName() < W->objectName() && S->geometry().intersects(W->geometry()))
                Problems.push_back(S->objectName().toStdString() + " overlaps " + Name);
        }
    }
    return Problems;
}

class MainWindow : public HostedAppFixture<qtfront::QtHost> {
protected:
    void Start(bool WithGameHome) {
        RegisterProgramFiles();
        if (WithGameHome) {
            for (const char* F :
                 {"Resources\\Logic.dsres", "Resources\\Objects.dsres", "Resources\\Terrain.dsres",
                  "Resources\\Sound.dsres", "Resources\\Voices.dsres", "Maps\\World.dsmap",
                  "Maps\\Multiplayer_World.dsmap", "DungeonSiege.exe", "DSLOA.exe", "DSLOA\\Logic.dsres"})
                Prefix.MakeFile(DefaultGameHome + F);
            MakeToolKitHome(DefaultToolKitHome);
        }
        // Whatever start-up asks is answered with the default button and recorded.
        Answerer.setInterval(5);
        QObject::connect(&Answerer, &QTimer::timeout, [this] {
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                Asked.push_back(Box->text().toStdString());
                qttest::Key(Box, Qt::Key_Return);
            }
        });
        Answerer.start();
        HostedAppFixture::Start();
        View = std::make_unique<qtfront::FormView>(*Form1);
        View->ShowAsModel();
        QApplication::processEvents();
    }

    void TearDown() override {
        Answerer.stop();
        View.reset();
        HostedAppFixture::TearDown();
    }

    // The client area as it shows, the menu bar above it.
    void Shoot(const QString& Name) {
        // Model changes reach the widgets and pending layout and paint events run before the
        // picture is taken.
        View->Flush();
        QApplication::processEvents();
        const QString File = ScreenshotFolder() + "/" + Name + ".png";
        EXPECT_TRUE(View->grab().save(File)) << File.toStdString();
        // Layout problems are only printed; of all this, just a failed save fails the test.
        for (const std::string& P : LayoutProblems(*View))
            std::printf("  layout (%s): %s\n", Name.toUtf8().constData(), P.c_str());
    }

    QTimer Answerer;
    std::vector<std::string> Asked;
    std::unique_ptr<qtfront::FormView> View;
};

TEST_F(MainWindow, FullViewShowsTheConfigurationPanelAndSevenPages) {
    Start(true);
    ASSERT_TRUE(GameHomeValid);
    EXPECT_EQ(View->windowTitle(), "Quorvel v1.9 (Jan-2018) for Dungeon Siege");
    EXPECT_EQ(View->ClientWidget()->size(), QSize(Form1->ClientRect().Width, Form1->ClientRect().Height));
    EXPECT_TRUE(View->WidgetOf(*Form1->Panel1)->isVisible());
    EXPECT_TRUE(View->WidgetOf(*Form1->StartDS)->isVisible());
    EXPECT_FALSE(View->WidgetOf(*Form1->OK)->isVisible());
    for (vcl::TComponent* Hidden :
         std::initializer_list<vcl::TComponent*>{Form1->ListBox1, Form1->Memo1, Form1->ClipboardCollector})
        EXPECT_FALSE(View->WidgetOf(*Hidden)->isVisible()) << Hidden->Name;
    EXPECT_TRUE(View->ActionOf(*Form1->Edit1)->isEnabled());
    auto* Tabs = qobject_cast<QTabWidget*>(View->WidgetOf(*Form1->PageControl1));
    ASSERT_NE(Tabs, nullptr);
    ASSERT_EQ(Tabs->count(), 7);
    // Sample entries where start-up left the lists empty, to see how items sit in them.
    if (Form1->CfgListBox->Items().Count() == 0)
        for (const char* Name : {"Default", "Multiplayer", "Yesterday's \xB7 mods"})
            Form1->CfgListBox->Items().Add(Name);
    // The second entry, "Multiplayer" when the samples were added.
    Form1->CfgListBox->SetItemIndex(1);
    if (Form1->Resources->Items().Count() == 0) {
        Form1->Resources->AddItem("Logic.dsres", true);
        Form1->Resources->AddItem("Objects.dsres", true);
        Form1->Resources->AddItem("siegeeditorextras.dsres", false);
    }
    // Here the change starts in the model, and the tab widget must follow after Flush.
    for (int I = 0; I < 7; ++I) {
        Form1->PageControl1->SetActivePageIndex(I);
        View->Flush();
        EXPECT_EQ(Tabs->currentIndex(), I);
        Shoot(QString("page-%1-%2").arg(I).arg(Tabs->tabText(I).remove('&')));
    }
    for (const std::string& A : Asked) std::printf("  asked: %s\n", A.c_str());

    // Enlarged, the model lays the window out anew: the pages keep their width at the right.
    Form1->PageControl1->SetActivePageIndex(6);
    // The menu bar takes its height from the view, so adding it leaves 640 px for the client area.
    View->resize(900, 640 + View->menuBar()->height());
    QApplication::processEvents();
    EXPECT_EQ(Form1->ClientWidth(), View->ClientWidget()->width());
    EXPECT_EQ(Form1->ClientHeight(), View->ClientWidget()->height());
    EXPECT_EQ(Form1->PageControl1->Width(), 380);
    // QRect::right() is x + width - 1: in a client 900 px wide, a flush control 380 px wide starts
    // at 520 and ends at 899.
    EXPECT_EQ(View->WidgetOf(*Form1->PageControl1)->geometry().right(), View->ClientWidget()->width() - 1);
    Shoot("resized");
}

TEST_F(MainWindow, SetupOnlyViewWithoutAGameHome) {
    Start(false);
    ASSERT_FALSE(GameHomeValid);
    auto* Tabs = qobject_cast<QTabWidget*>(View->WidgetOf(*Form1->PageControl1));
    ASSERT_NE(Tabs, nullptr);
    EXPECT_EQ(Tabs->currentIndex(), 6);
    EXPECT_FALSE(View->WidgetOf(*Form1->Panel1)->isVisible());
    EXPECT_TRUE(View->WidgetOf(*Form1->OK)->isVisible());
    EXPECT_FALSE(View->ActionOf(*Form1->Edit1)->isEnabled());
    EXPECT_FALSE(View->ActionOf(*Form1->Folders1)->isEnabled());
    EXPECT_TRUE(View->ActionOf(*Form1->File1)->isEnabled());
    EXPECT_EQ(View->WidgetOf(*Form1->PageControl1)->width(), View->ClientWidget()->width());
    Shoot("setup-only");
    // The user's tab change snaps back to the Setup page while the game home is invalid.
    Tabs->setCurrentIndex(0);
    // No events are processed in between, so the snap back has to happen within setCurrentIndex
    // itself.
    EXPECT_EQ(Tabs->currentIndex(), 6);

    // The user types the last character of a game home that now exists: the edit turns to the
    // window colour and OK is enabled; OK brings up the full view.
    for (const char* F : {"Resources\\Logic.dsres", "Maps\\World.dsmap", "DungeonSiege.exe"})
        Prefix.MakeFile("C:\\Games\\DS\\" + std::string(F));
    auto* Path = qobject_cast<QLineEdit*>(View->WidgetOf(*Form1->DSPath));
    auto* Ok = qobject_cast<QPushButton*>(View->WidgetOf(*Form1->OK));
    ASSERT_NE(Path, nullptr);
    // Taken while the path is still invalid, for comparison after the edit.
    const QColor Missing = Path->palette().color(QPalette::Base);
    EXPECT_EQ(Missing, QColor(255, 192, 192));
    Path->setText("C:\\Games\\DS");
    qttest::Key(Path, Qt::Key_End);
    // The last character arrives as a key press, not through setText, so the line edit reports it
    // as the user's own edit.
    qttest::Key(Path, Qt::Key_Backslash, Qt::NoModifier, "\\");
    EXPECT_EQ(Form1->DSPath->Text(), "C:\\Games\\DS\\");
    EXPECT_TRUE(GameHomeValid);
    EXPECT_NE(Path->palette().color(QPalette::Base), Missing);
    EXPECT_TRUE(Ok->isEnabled());
    // click() does nothing on a disabled button, so the checks below also depend on OK having been
    // enabled.
    Ok->click();
    EXPECT_TRUE(View->WidgetOf(*Form1->Panel1)->isVisible());
    EXPECT_FALSE(Ok->isVisible());
    EXPECT_EQ(Tabs->currentIndex(), 0);
    EXPECT_TRUE(View->ActionOf(*Form1->Edit1)->isEnabled());
    Shoot("after-ok");
}

}  // namespace

namespace {

// The Options page by keyboard alone: a preset chosen in the combo under the resolution fields
// fills them and nothing of the combo's text shows between them; the combo's focus shows on its
// button; the description memo shows without a frame and with a focus mark.
TEST_F(MainWindow, ResolutionPresetsByKeyboardBehindThePanel) {
    Start(true);
    ASSERT_TRUE(GameHomeValid);
    Form1->PageControl1->SetActivePageIndex(4);
    qttest::Activate(View.get());
    View->Flush();
    QWidget* Group = View->WidgetOf(*Form1->StartingDS);
    const vcl::TRect P = Form1->ResPanel->BoundsRect();
    const QRect Strip(P.Left + 65, P.Top, 20, P.Height);  // between width and height
    const QImage Empty = Group->grab(Strip).toImage();

    Form1->ResComboBox->SetFocus();
    View->Flush();
    QWidget* Focus = QApplication::focusWidget();
    ASSERT_NE(Focus, nullptr);
    QWidget* Combo = View->WidgetOf(*Form1->ResComboBox);
    EXPECT_TRUE(Focus == Combo || Combo->isAncestorOf(Focus));
    for (int I = 0; I < 10; ++I) qttest::Key(Focus, Qt::Key_Down);  // "1280x1024 (5:4 - SXGA)"
    EXPECT_EQ(Form1->ResComboBox->Text(), "1280x1024 (5:4 - SXGA)");
    EXPECT_EQ(Form1->ResWidth->Text(), "1280");
    EXPECT_EQ(Form1->ResHeight->Text(), "1024");
    EXPECT_EQ(Form1->ActiveControl(), Form1->ResComboBox);
    View->Flush();
    EXPECT_EQ(Group->grab(Strip).toImage(), Empty);
    Shoot("options-preset-by-keyboard");

    // Only the combo's button shows; it carries the focus mark.
    const vcl::TRect C = Form1->ResComboBox->BoundsRect();
    const QRect Button(P.Left + P.Width, C.Top, C.Width - P.Width, C.Height);
    const QImage Focused = Group->grab(Button).toImage();
    Form1->ResWidth->SetFocus();
    View->Flush();
    EXPECT_NE(Group->grab(Button).toImage(), Focused);

    auto* Hints = qobject_cast<QPlainTextEdit*>(View->WidgetOf(*Form1->Hints));
    ASSERT_NE(Hints, nullptr);
    EXPECT_EQ(Hints->frameWidth(), 0);
    qttest::MoveMouse(View->WidgetOf(*Form1->NoAltTab), QPoint(5, 5));
    Form1->Hints->SetFocus();
    View->Flush();
    EXPECT_EQ(QApplication::focusWidget(), Hints);
    Shoot("options-description-focused");
}

TEST_F(MainWindow, TheConfigurationListShowsItsFocus) {
    Start(true);
    ASSERT_TRUE(GameHomeValid);
    if (Form1->CfgListBox->Items().Count() == 0)
        for (const char* Name : {"Default", "Multiplayer"}) Form1->CfgListBox->Items().Add(Name);
    if (Form1->CfgListBox->ItemIndex() < 0) Form1->CfgListBox->SetItemIndex(0);
    qttest::Activate(View.get());
    Form1->PageControl1->SetActivePageIndex(1);  // the Resources list, empty or not
    Form1->StartDS->SetFocus();
    View->Flush();
    QWidget* List = View->WidgetOf(*Form1->CfgListBox);
    const QImage Unfocused = List->grab().toImage();
    Form1->CfgListBox->SetFocus();
    View->Flush();
    EXPECT_NE(List->grab().toImage(), Unfocused);
    Shoot("configuration-list-focused");
    Form1->Resources->Items().Clear();
    Form1->Resources->SetFocus();
    View->Flush();
    Shoot("empty-resources-focused");
}

}  // namespace
