// durable_file.h -- the two steps that make a file replacement safe on every system: the bytes
// reach the disk, then the new file takes the old one's name in one step.
#pragma once

#include <cstdio>

namespace kit {

// Flushes the stream and asks the system to put its bytes on the disk; false on failure.
bool FlushToDisk(std::FILE* file);
// Renames from over to, replacing an existing file of that name (which a plain rename does not
// do on Windows); false when the rename failed and both files are as they were.
bool RenameOver(const char* from, const char* to);

}  // namespace kit
