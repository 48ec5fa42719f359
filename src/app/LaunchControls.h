// The launch controls follow what the installation check found.
#pragma once

void UpdateLaunchControls();
