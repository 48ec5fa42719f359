// The Qt window over the large game home of the Win32 window's benchmark (bench/win32ui): 5,000
// package files in Resources, Maps and DSLOA, 200 package folders and a configuration file of
// 1,000 configurations. Measured the same way, each from the user's input to the window drawn
// anew: start-up to the shown window, selecting another configuration with the mouse, and
// switching a package on its check box. Prints the median and the slowest of the runs in the
// Win32 benchmark's words, so that tools/run-window-bench can set the two side by side.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "qt/Style.h"
#include "utility/Ovra_MainUnit.h"

#include "BenchHost.h"
#include "WindowBenchWorld.h"

namespace {

namespace fs = std::filesystem;

double Now() {
    static QElapsedTimer Clock = [] {
        QElapsedTimer T;
        T.start();
        return T;
    }();
    return static_cast<double>(Clock.nsecsElapsed()) / 1e6;
}

// Counts what the application handles, and times the drawing: a widget window draws what needs
// drawing on its update request.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    long Handled = 0;
    double Drawing = 0;
    bool notify(QObject* Receiver, QEvent* E) override {
        ++Handled;
        if (E->type() != QEvent::UpdateRequest || FInUpdate) return QApplication::notify(Receiver, E);
        FInUpdate = true;
        const double S = Now();
        const bool Done = QApplication::notify(Receiver, E);
        Drawing += Now() - S;
        FInUpdate = false;
        return Done;
    }

private:
    bool FInUpdate = false;
};

double Drawing = 0;  // of the last Settle
int Passes = 0;      // of the event loop in the last Settle

// Everything the event loop has, the drawing included, until a turn of the loop finds nothing.
void Settle(BenchApplication& App) {
    App.Drawing = 0;
    for (Passes = 1; Passes < 100; ++Passes) {
        const long Before = App.Handled;
        QCoreApplication::processEvents();
        qtfront::FormView::FlushAll();
        QCoreApplication::sendPostedEvents();
        if (App.Handled == Before) break;
    }
    Drawing = App.Drawing;
}

// A press and a release of the left button, as the window system delivers them.
void Click(QWidget* W, QPoint P) {
    for (QEvent::Type T : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent E(T, QPointF(P), W->mapToGlobal(QPointF(P)), Qt::LeftButton,
                      T == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(W, &E);
    }
}

// The middle of an item's check box, where the style draws it.
QPoint CheckBoxOf(QListWidget* List, int Row) {
    QStyleOptionViewItem Opt;
    Opt.initFrom(List->viewport());
    Opt.rect = List->visualItemRect(List->item(Row));
    Opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    Opt.index = List->model()->index(Row, 0);
    return List->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Opt, List).center();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication QtApp(argc, argv);
    QApplication::setStyle(qtfront::CreateStyle());
    QApplication::setFont(qtfront::DefaultFont());

    const fs::path Prefix = MakeBenchPrefix("quorvel-window-bench");
    windowbench::MakeWorld(Prefix / "drive_c" / "DS", "C:\\DS\\", Prefix / "drive_c" / "bench.qvlcfg");
    StartServices(Prefix, {"quorvel", "C:\\bench.qvlcfg"});

    qtfront::QtHost Host(false);
    windowbench::Figures Built, Shown, Start, Model, Select, SelectDraw, Switch, SwitchDraw;
    int Selections = 0, Switches = 0;
    for (int Run = 0; Run < 5; ++Run) {
        InitOvraMainUnit();
        const double T0 = Now();
        auto App = StartMainWindow(Host, "C:\\");
        const double T1 = Now();
        auto View = std::make_unique<qtfront::FormView>(*Form1);
        const double TB = Now();
        View->ShowAsModel();
        const double TS = Now();
        Settle(QtApp);
        const double T2 = Now();
        Built.Runs.push_back(TB - T1);
        Shown.Runs.push_back(TS - TB);
        Start.Runs.push_back(T2 - T0);
        Model.Runs.push_back(T1 - T0);
        if (Run == 0) {
            std::printf("%d configurations, %d package files; %s at %d dots per inch\n",
                        Form1->CfgListBox->Items().Count(),
                        Form1->Resources->Items().Count() + Form1->Maps->Items().Count() +
                            Form1->DSLOA->Items().Count(),
                        qPrintable(QGuiApplication::platformName()), View->logicalDpiX());

            // Selecting another configuration: a press on an item of the list, alternately two.
            auto* List = static_cast<QListWidget*>(View->WidgetOf(*Form1->CfgListBox));
            const int Top = std::max(0, List->indexAt(QPoint(2, 2)).row());
            for (int I = 0; I < 40; ++I) {
                const QRect Item = List->visualItemRect(List->item(Top + I % 2));
                const QPoint At(Item.left() + 10, Item.center().y());
                const double S = Now();
                const std::string Before = CurrentConfigName;
                Click(List->viewport(), At);
                Settle(QtApp);
                Select.Runs.push_back(Now() - S);
                SelectDraw.Runs.push_back(Drawing);
                Selections += CurrentConfigName != Before;
            }

            // Switching a package: a press on the check box of an item of the Resources page.
            Form1->PageControl1->SetActivePageIndex(1);
            Settle(QtApp);
            auto* Packages = static_cast<QListWidget*>(View->WidgetOf(*Form1->Resources));
            for (int I = 0; I < 40; ++I) {
                const QPoint At = CheckBoxOf(Packages, 3);
                const bool Before = Form1->Resources->Checked(3);
                const double S = Now();
                Click(Packages->viewport(), At);
                Settle(QtApp);
                Switch.Runs.push_back(Now() - S);
                SwitchDraw.Runs.push_back(Drawing);
                Switches += Form1->Resources->Checked(3) != Before;
            }
        }
        View.reset();
        App.reset();
    }
    Start.Print("start-up to the shown window");
    Model.Print("  of which the model (reading, rebuilding)");
    Built.Print("  of which making the windows");
    Shown.Print("  of which showing them");
    Select.Print("selecting another configuration");
    SelectDraw.Print("  of which drawing");
    std::printf("  (%d of %zu presses selected another configuration)\n", Selections, Select.Runs.size());
    Switch.Print("switching a package");
    SwitchDraw.Print("  of which drawing");
    std::printf("  (%d of %zu presses switched the package)\n", Switches, Switch.Runs.size());
    std::error_code Ec;
    fs::remove_all(Prefix, Ec);
    return Selections == static_cast<int>(Select.Runs.size()) &&
                   Switches == static_cast<int>(Switch.Runs.size())
               ? 0
               : 1;
}
