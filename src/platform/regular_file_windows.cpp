// regular_file_windows.cpp -- CreateFileW with the name widened, then GetFileType: only a disk
// file is read (a device such as CON or a pipe is refused), and a folder does not open at all.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/regular_file.h"
#include "platform/wide_text.h"

namespace kit {

std::FILE* OpenRegularFile(const char* path, const char* mode, std::string* why) {
    auto refuse = [why](const char* reason) -> std::FILE* {
        if (why) *why = reason;
        return nullptr;
    };
    if (path == nullptr || mode == nullptr) return refuse("no file name");
    HANDLE handle = CreateFileW(WidenUtf8(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return refuse(GetLastError() == ERROR_ACCESS_DENIED ? "not a regular file" : "cannot be opened");
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return refuse("not a regular file");
    }
    const bool text = std::strchr(mode, 'b') == nullptr;
    const int fd =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | (text ? _O_TEXT : _O_BINARY));
    if (fd < 0) {
        CloseHandle(handle);
        return refuse("cannot be opened");
    }
    std::FILE* file = _fdopen(fd, mode);
    if (file == nullptr) {
        _close(fd);
        return refuse("cannot be opened");
    }
    return file;
}

PathKind KindOfPath(const char* path) {
    if (path == nullptr) return PathKind::Missing;
    const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PathKind::Other;
    // Device names (CON, NUL, COM1) answer as files; only a disk file counts.
    HANDLE handle =
        CreateFileW(WidenUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return PathKind::Other;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return disk ? PathKind::Regular : PathKind::Other;
}

}  // namespace kit
