// The installation search in the real window, next to `find` over the same drive: the Qt front end
// on the headless platform (its widgets painted all the same), the program's main loop running, and
// the search started by a click on its button as the user starts it.
//
// Usage: WindowSearchBench <folder> <scale> [rounds]   over the drive SearchBench make made there
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchHost.h"
#include "SearchTree.h"
#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "qt/FormView.h"
#include "qt/QtHost.h"
#include "qt/Style.h"
#include "utility/Ovra_MainUnit.h"

namespace {

void Press(QWidget* W, QEvent::Type Type) {
    const QPointF At = QRectF(W->rect()).center();
    QMouseEvent E(Type, At, W->mapToGlobal(At), Qt::LeftButton,
                  Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(W, &E);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <scale> [rounds]\n", argv[0]);
        return 2;
    }
    const std::string Dir = argv[1];
    const int Scale = std::atoi(argv[2]);
    const int Rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    if (!searchtree::DriveReady(Dir, Scale)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    StartServices(searchtree::PrefixOf(Dir, Scale), {"window_search_bench"});

    int QtArgc = 1;
    QApplication Qt(QtArgc, argv);
    QApplication::setStyle(qtfront::CreateStyle());
    QApplication::setFont(qtfront::DefaultFont());
    qtfront::QtHost Host(qtfront::PlatformShowsWindows());
    int Result = 1;
    {
        const auto App = StartMainWindow(Host, "C:\\");
        // The stand-in z: (the whole host) stays out.
        FixedDrives = "C";
        QTimer::singleShot(0, [&] {
            qtfront::FormView* View = Host.MainView();
            auto* Button = View ? qobject_cast<QPushButton*>(View->WidgetOf(*Form1->Search)) : nullptr;
            if (Button && Button->isVisible() && Button->isEnabled()) {
                const searchtree::Comparison C =
                    searchtree::CompareWithFind(searchtree::DriveOf(Dir, Scale), Rounds, [Button] {
                        Press(Button, QEvent::MouseButtonPress);
                        Press(Button, QEvent::MouseButtonRelease);
                    });
                searchtree::PrintFigures("search_window", Scale, C);
                Result = 0;
            } else {
                std::fprintf(stderr, "the Search button is not on the screen\n");
            }
            vcl::Application->Terminate();
        });
        App->Run();
    }
    return Result;
}
