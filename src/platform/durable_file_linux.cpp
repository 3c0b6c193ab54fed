// durable_file_linux.cpp -- fsync and rename, which replaces atomically on POSIX systems.
#include <unistd.h>

#include <cstdio>

#include "platform/durable_file.h"

namespace kit {

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool RenameOver(const char* from, const char* to) { return std::rename(from, to) == 0; }

}  // namespace kit
