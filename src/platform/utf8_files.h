// utf8_files.h -- file names are UTF-8 strings throughout the game; these hand them to the system
// in its own form (UTF-16 on Windows) and take its names back as UTF-8.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace kit {

// A path for std::filesystem from a UTF-8 name, and a path's name as UTF-8. (A plain
// std::string would go through the C runtime's code page on Windows, which mangles any letter
// outside it.)
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// std::fopen and std::remove for UTF-8 names.
std::FILE* OpenFile(const std::string& utf8Path, const char* mode);
bool RemoveFile(const std::string& utf8Path);

}  // namespace kit
