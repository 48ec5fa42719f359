// The Win32 window over a large game home: 5,000 package files in Resources, Maps and DSLOA and a
// configuration file of 1,000 configurations. Measured, each from the user's message to the
// window drawn anew: start-up to the shown window, selecting another configuration with the mouse,
// and switching a package on its check box. Prints the median and the slowest of the runs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QuorvelUnit1.h"
#include "app/UnitState.h"
#include "platform/Platform.h"
#include "utility/Ovra_MainUnit.h"

#include "BenchHost.h"
#include "WindowBenchWorld.h"

#include "win32ui/Dpi.h"
#include "win32ui/FormWindow.h"
#include "win32ui/Text.h"
#include "win32ui/Win32Host.h"

namespace {

namespace fs = std::filesystem;

double Now() {
    static const double Frequency = [] {
        LARGE_INTEGER F;
        QueryPerformanceFrequency(&F);
        return static_cast<double>(F.QuadPart);
    }();
    LARGE_INTEGER C;
    QueryPerformanceCounter(&C);
    return static_cast<double>(C.QuadPart) * 1000.0 / Frequency;
}

double Drawing = 0;  // of the last Settle

// Everything the message loop has, then every window drawn.
void Settle(HWND Window) {
    while (win32ui::Win32Host::HandleOneMessage()) {
    }
    win32ui::FormWindow::FlushAll();
    const double Handled = Now();
    RedrawWindow(Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    while (win32ui::Win32Host::HandleOneMessage()) {
    }
    Drawing = Now() - Handled;
}

}  // namespace

int main() {
    win32ui::DeclareDpiAwareness();
    wchar_t Temp[MAX_PATH];
    GetTempPathW(MAX_PATH, Temp);
    const fs::path Root = fs::path(Temp) / ("quorvel-window-bench-" + std::to_string(GetCurrentProcessId()));
    const fs::path HomeFolder = Root / "DS";
    const std::string Home = win32ui::Narrow(HomeFolder.wstring()) + "\\";
    const std::string Config = win32ui::Narrow((Root / "bench.qvlcfg").wstring());
    windowbench::MakeWorld(HomeFolder, Home, Root / "bench.qvlcfg");
    StartServices("", {"quorvel", Config.c_str()});
    const std::string ToolFolder = win32ui::Narrow(Root.wstring()) + "\\";

    win32ui::Win32Host Host;
    windowbench::Figures Built, Shown, Start, Model, Select, SelectDraw, Switch, SwitchDraw;
    int Selections = 0;
    for (int Run = 0; Run < 5; ++Run) {
        InitOvraMainUnit();
        const double T0 = Now();
        auto App = StartMainWindow(Host, ToolFolder);
        const double T1 = Now();
        auto View = std::make_unique<win32ui::FormWindow>(*Form1);
        const double TB = Now();
        View->ShowAsModel();
        const double TS = Now();
        Settle(View->Handle());
        const double T2 = Now();
        Built.Runs.push_back(TB - T1);
        Shown.Runs.push_back(TS - TB);
        Start.Runs.push_back(T2 - T0);
        Model.Runs.push_back(T1 - T0);
        if (Run == 0) {
            std::printf("%d configurations, %d package files; screen at %d dots per inch\n",
                        Form1->CfgListBox->Items().Count(),
                        Form1->Resources->Items().Count() + Form1->Maps->Items().Count() +
                            Form1->DSLOA->Items().Count(),
                        View->Scaling().Dpi);

            // Selecting another configuration: a press on an item of the list, alternately two.
            const HWND List = View->HandleOf(*Form1->CfgListBox);
            const int Top = static_cast<int>(SendMessageW(List, LB_GETTOPINDEX, 0, 0));
            for (int I = 0; I < 40; ++I) {
                RECT Item;
                SendMessageW(List, LB_GETITEMRECT, static_cast<WPARAM>(Top + I % 2),
                             reinterpret_cast<LPARAM>(&Item));
                const LPARAM At = MAKELPARAM(Item.left + 10, (Item.top + Item.bottom) / 2);
                const double S = Now();
                const std::string Before = CurrentConfigName;
                PostMessageW(List, WM_LBUTTONDOWN, MK_LBUTTON, At);
                PostMessageW(List, WM_LBUTTONUP, 0, At);
                Settle(View->Handle());
                Select.Runs.push_back(Now() - S);
                SelectDraw.Runs.push_back(Drawing);
                Selections += CurrentConfigName != Before;
            }

            // Switching a package: a press on the check box of an item of the Resources page.
            Form1->PageControl1->SetActivePageIndex(1);
            Settle(View->Handle());
            const HWND Packages = View->HandleOf(*Form1->Resources);
            for (int I = 0; I < 40; ++I) {
                RECT Item;
                SendMessageW(Packages, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&Item));
                const LPARAM At = MAKELPARAM(Item.left + View->Scaling().Px(8), (Item.top + Item.bottom) / 2);
                const double S = Now();
                PostMessageW(Packages, WM_LBUTTONDOWN, MK_LBUTTON, At);
                PostMessageW(Packages, WM_LBUTTONUP, 0, At);
                Settle(View->Handle());
                Switch.Runs.push_back(Now() - S);
                SwitchDraw.Runs.push_back(Drawing);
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
    std::error_code Ec;
    fs::remove_all(Root, Ec);
    return 0;
}
