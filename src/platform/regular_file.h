// regular_file.h -- opening the game's files only when they are regular files: a FIFO, a device, a
// socket or a folder in a data file's place is refused at once instead of blocking the game.
#pragma once

#include <cstdio>
#include <string>

namespace kit {

// Opens an existing file for reading ("rb", or "r" for text) when it is a regular file, without
// ever waiting on whatever else may stand under that name. Null otherwise; the reason in *why.
std::FILE* OpenRegularFile(const char* path, const char* mode, std::string* why = nullptr);

enum class PathKind { Missing, Regular, Other };
// What the name stands for now, following symbolic links as an open would.
PathKind KindOfPath(const char* path);

}  // namespace kit
