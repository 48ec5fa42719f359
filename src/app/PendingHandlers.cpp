// Handlers that the window binds but that are not built yet.
#include "QuorvelUnit1.h"

