// durable_file.cpp -- the replacement of a file through a fresh file beside it, on every system.
#include "platform/durable_file.h"

#include <cerrno>
#include <cstring>

namespace kit {

bool ReplaceFile(const std::string& target, const std::function<bool(std::FILE*)>& write, std::string* why) {
    // errno of the step that failed; the Windows calls that set none say less.
    auto fail = [why](const std::string& what, int error) {
        if (why) *why = what + ": " + (error ? std::strerror(error) : "failed");
        return false;
    };
    std::string temp;
    errno = 0;
    std::FILE* file = CreateTempBeside(target, temp);
    if (file == nullptr) return fail("cannot create a fresh file beside " + target, errno);
    errno = 0;
    const bool written = write(file) && FlushToDisk(file);
    int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!closed && error == 0) error = errno;
    if (written && closed) {
        errno = 0;
        if (RenameOver(temp.c_str(), target.c_str())) return true;
        error = errno;
        RemoveFile(temp.c_str());
        return fail("cannot replace " + target, error);
    }
    RemoveFile(temp.c_str());
    return fail("cannot write " + temp, error);
}

}  // namespace kit
