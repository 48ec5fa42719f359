// The package folders of the game home and the path edits that name them.
#pragma once

void FillPackagesList();
void UpdatePackagePaths();
