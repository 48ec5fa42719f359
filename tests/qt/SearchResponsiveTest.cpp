// The installation search on the real window: while it walks a large tree, the window goes on
// working (timers fire, the folder being visited shows), and closing the window ends the search.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "QtTestSupport.h"
#include "app/AppFixture.h"
#include "app/QuorvelUnit1.h"
#include "app/Search.h"
#include "app/UnitState.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "support/TempPrefix.h"
#include "utility/Ovra_MainUnit.h"

namespace {

class SearchWindow : public HostedAppFixture<qtfront::QtHost> {
protected:
    void SetUp() override {
        HostedAppFixture::SetUp();
        // About 3,000 folders, none of them a home.
        for (int A = 0; A < 15; ++A)
            for (int B = 0; B < 15; ++B)
                for (int C = 0; C < 12; ++C)
                    std::filesystem::create_directories(Prefix.HostPath("C:\\Tree" + std::to_string(A) +
                                                                        "\\Sub" + std::to_string(B) +
                                                                        "\\Leaf" + std::to_string(C)));
        Start();
        // The prefix's z: is the whole host; the test's drive is C: alone.
        FixedDrives = "C";
        View = std::make_unique<qtfront::FormView>(*Form1);
        View->ShowAsModel();
        QApplication::processEvents();
        Form1->PageControl1->SetActivePageIndex(Form1->TabSheet7->PageIndex());
        View->Flush();
        Shown = qobject_cast<QLineEdit*>(View->WidgetOf(*Form1->SearchPath));
        Button = qobject_cast<QPushButton*>(View->WidgetOf(*Form1->Search));
        ASSERT_NE(Shown, nullptr);
        ASSERT_NE(Button, nullptr);
    }

    void TearDown() override {
        View.reset();
        HostedAppFixture::TearDown();
        // A close asks Qt's main loop to end, and Qt keeps that request until a main loop has run:
        // one turn of a loop that ends at once lets the dialogs of later tests run their own.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    std::unique_ptr<qtfront::FormView> View;
    QLineEdit* Shown = nullptr;
    QPushButton* Button = nullptr;
};

TEST_F(SearchWindow, TimersFireAndTheVisitedFolderShowsDuringTheSearch) {
    std::set<std::string> Seen;
    int Ticks = 0;
    bool ButtonDisabled = true;
    QTimer Probe;
    Probe.setInterval(1);
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        if (!InstallationSearchRunning()) return;
        ++Ticks;
        Seen.insert(Shown->text().toStdString());
        ButtonDisabled = ButtonDisabled && !Button->isEnabled();
    });
    Probe.start();
    qttest::Click(Button, Button->rect().center());
    Probe.stop();

    EXPECT_GT(Ticks, 1);
    EXPECT_GT(Seen.size(), 1u);  // the folder shown moved on between two ticks
    for (const std::string& Folder : Seen) EXPECT_TRUE(Folder.starts_with("C:\\")) << Folder;
    EXPECT_TRUE(ButtonDisabled);
    EXPECT_FALSE(InstallationSearchRunning());
    EXPECT_EQ(Shown->text(), "");
    EXPECT_TRUE(Button->isEnabled());
}

TEST_F(SearchWindow, ClosingTheWindowEndsTheSearch) {
    std::string ShownAtClose;
    std::set<std::string> ShownAfter;
    QTimer Closer;
    Closer.setInterval(1);
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (!InstallationSearchRunning()) return;
        if (!App->Terminated()) {
            ShownAtClose = Shown->text().toStdString();
            View->close();
        } else {
            ShownAfter.insert(Shown->text().toStdString());
        }
    });
    Closer.start();
    qttest::Click(Button, Button->rect().center());
    Closer.stop();

    EXPECT_TRUE(App->Terminated());
    ASSERT_FALSE(ShownAtClose.empty());
    EXPECT_NE(ShownAtClose, "C:\\Tree9\\Sub9\\Leaf9\\");  // the last folder of the walk
    // No folder visited after the close.
    for (const std::string& Folder : ShownAfter) EXPECT_EQ(Folder, ShownAtClose);
    EXPECT_FALSE(InstallationSearchRunning());
    EXPECT_EQ(Shown->text(), "");
    EXPECT_TRUE(Button->isEnabled());
}

// The folder shown is painted at most once a frame however fast the walk goes: far fewer times than
// folders are visited, and every text shown is one the model held.
TEST_F(SearchWindow, TheShownFolderIsPaintedFarLessOftenThanFoldersAreVisited) {
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* E) override {
            if (E->type() == QEvent::Paint) ++Paints;
            return false;
        }
    } Counter;
    // The edit begins with the first folder's text, "C:\\".
    std::set<std::string> Held{Form1->SearchPath->Text()}, ShownMeanwhile;
    int Folders = 1;
    Form1->SearchPath->OnChange = [&](vcl::TObject*) {
        if (Form1->SearchPath->Text().empty()) return;  // the search's end
        ++Folders;
        Held.insert(Form1->SearchPath->Text());
    };
    QTimer Probe;
    Probe.setInterval(1);
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        if (InstallationSearchRunning()) ShownMeanwhile.insert(Shown->text().toStdString());
    });
    Probe.start();
    Shown->installEventFilter(&Counter);
    qttest::Click(Button, Button->rect().center());
    Shown->removeEventFilter(&Counter);
    Probe.stop();

    EXPECT_EQ(Folders, 2942);  // the drive's folders, the tool's own and the root
    EXPECT_GT(Counter.Paints, 0);
    EXPECT_LT(Counter.Paints * 10, Folders);
    for (const std::string& Text : ShownMeanwhile) EXPECT_TRUE(Held.count(Text)) << Text;
    EXPECT_EQ(Shown->text(), "");
}

// A change the window holds back while a handler processes messages shows by itself once the frame
// is over, with nothing else asking for it.
TEST_F(SearchWindow, TheShownFolderCatchesUpWithTheModel) {
    Form1->SearchPath->SetText("C:\\One\\");
    App->ProcessMessages();
    Form1->SearchPath->SetText("C:\\Two\\");
    App->ProcessMessages();
    QElapsedTimer Waited;
    Waited.start();
    while (Shown->text() != "C:\\Two\\" && !Waited.hasExpired(10000))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(Shown->text(), "C:\\Two\\");
}

}  // namespace
