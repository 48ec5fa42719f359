// The program entry, shared by every front end.
#pragma once

#include "vcl/Forms.h"

int ProgramMain(vcl::IApplicationHost& Host);
