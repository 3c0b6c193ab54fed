// durable_file_windows.cpp -- CREATE_NEW names, _commit and MoveFileEx, which replaces an
// existing file in one step.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/durable_file.h"
#include "platform/wide_text.h"

namespace kit {
namespace {

// A taken name is tried again under the next one; a hostile folder cannot keep the loop going.
constexpr int kTempNameTries = 100;
std::atomic<unsigned> g_tempCounter{0};

}  // namespace

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool RemoveFile(const char* path) { return DeleteFileW(WidenUtf8(path).c_str()) != 0; }

bool RenameOver(const char* from, const char* to) {
    return MoveFileExW(WidenUtf8(from).c_str(), WidenUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::FILE* CreateTempBeside(const std::string& target, std::string& tempPath) {
    const unsigned long long stamp = GetTickCount64();
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        const std::string name = target + ".tmp." + std::to_string(GetCurrentProcessId()) + "." +
                                 std::to_string(g_tempCounter.fetch_add(1)) + "." +
                                 std::to_string(stamp % 1000000);
        // CREATE_NEW fails on any existing name, a link or a folder included.
        HANDLE handle = CreateFileW(WidenUtf8(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return nullptr;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            CloseHandle(handle);
            DeleteFileW(WidenUtf8(name).c_str());
            return nullptr;
        }
        std::FILE* file = _fdopen(fd, "wb");
        if (file == nullptr) {
            _close(fd);
            DeleteFileW(WidenUtf8(name).c_str());
            return nullptr;
        }
        tempPath = name;
        return file;
    }
    return nullptr;
}

}  // namespace kit
