// regular_file_linux.cpp -- open with O_NONBLOCK (a FIFO without a writer opens at once), then
// fstat on the open file, so the check and the read are of the same file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"

namespace kit {

std::FILE* OpenRegularFile(const char* path, const char* mode, std::string* why) {
    auto refuse = [why](const char* reason) -> std::FILE* {
        if (why) *why = reason;
        return nullptr;
    };
    if (path == nullptr || mode == nullptr) return refuse("no file name");
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENXIO ? "not a regular file" : "cannot be opened");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    // Reads of a regular file never wait; the flag goes only so that nothing is surprised by it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, mode);
    if (file == nullptr) {
        ::close(fd);
        return refuse("cannot be opened");
    }
    return file;
}

PathKind KindOfPath(const char* path) {
    struct stat info {};
    if (path == nullptr || ::stat(path, &info) != 0) return PathKind::Missing;
    return S_ISREG(info.st_mode) ? PathKind::Regular : PathKind::Other;
}

}  // namespace kit
