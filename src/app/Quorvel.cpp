// The program entry: the units initialise, the main window is made and the message loop runs.
#include "Quorvel.h"

#include "QuorvelUnit1.h"
#include "utility/Ovra_MainUnit.h"

int ProgramMain(vcl::IApplicationHost& Host) {
    InitOvraMainUnit();
    {
        // The application's destruction runs FormDestroy while the window is still whole; what
        // fails there counts for the exit status too.
        vcl::TApplication App(Host);
        App.Initialize();
        App.CreateForm(Form1);
        App.Run();
    }
    return vcl::ExitCode;
}
