// utf8_files.cpp -- UTF-8 file names for std::filesystem and the C runtime on every system.
#include "platform/utf8_files.h"

#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace kit {

std::filesystem::path PathFromUtf8(const std::string& utf8) { return std::filesystem::u8path(utf8); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.u8string(); }

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
#ifdef _WIN32
    return _wfopen(WidenUtf8(utf8Path).c_str(), WidenUtf8(mode).c_str());
#else
    return std::fopen(utf8Path.c_str(), mode);
#endif
}

bool RemoveFile(const std::string& utf8Path) {
#ifdef _WIN32
    return _wremove(WidenUtf8(utf8Path).c_str()) == 0;
#else
    return std::remove(utf8Path.c_str()) == 0;
#endif
}

}  // namespace kit
