// One folder's package files listed and switched on or off by their ".off" names.
#pragma once

#include <string>

#include "vcl/ListControls.h"

void FillPackageFileList(const std::string& FolderName, vcl::TCheckListBox& List);
// The lines of the files left so that the game would see their package other than marked, each
// with the reason; empty when the disk follows the marks.
std::string ApplyPackageStates(const std::string& FolderName, vcl::TCheckListBox& List);
