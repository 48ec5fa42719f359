// The whole window rebuilt from the disk, and the configuration file taken up and put down with it.
#pragma once

void RebuildMainView(bool GoToFirstPage);
void OpenConfigFile(bool GoToFirstPage);
// SaveConfigFile, but only while the store holds the file's configurations: before the first
// reading, or after one that failed, a write would drop every configuration from the file.
void SaveLoadedConfigFile();
