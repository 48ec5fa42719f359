// The program entry, shared by every front end.
#pragma once

#include "vcl/Forms.h"

// Runs the program on that host; its exit status: 0 unless the run ended on an error.
int ProgramMain(vcl::IApplicationHost& Host);
