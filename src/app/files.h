// files.h -- start-up's choice of folders: the data folder to run in and the save folder.
#pragma once

#include <string>

// Finds the data folder (givenDir when set, else the current folder, else the install's), makes
// it the current folder and chooses where saves go. On failure reports every place it looked
// and returns false; the process then ends with kNoDataExitStatus.
bool enterDataFolder(const std::string& givenDir);

constexpr int kNoDataExitStatus = 1;
