// durable_file.h -- replacing a file safely on every system: the new bytes go into a fresh file
// beside the old one, reach the disk, and then take the old one's name in one step.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace kit {

// Flushes the stream and asks the system to put its bytes on the disk; false on failure.
bool FlushToDisk(std::FILE* file);
// Renames from over to, replacing an existing file of that name (which a plain rename does not
// do on Windows), and on Linux syncs the folder so the new name survives a power cut; false when
// the rename failed and both files are as they were.
bool RenameOver(const char* from, const char* to);
// Creates a new, empty file for binary writing beside target, under a name no file had: never an
// existing file, never through a symbolic link. Its name goes into tempPath; null on failure.
std::FILE* CreateTempBeside(const std::string& target, std::string& tempPath);
// Removes a file by name; false when it could not be removed.
bool RemoveFile(const char* path);
// The whole replacement: write() fills the fresh file, which then takes target's name. On any
// failure the fresh file is removed and target is as it was.
bool ReplaceFile(const std::string& target, const std::function<bool(std::FILE*)>& write);

}  // namespace kit
