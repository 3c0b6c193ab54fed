// durable_file.cpp -- the replacement of a file through a fresh file beside it, on every system.
#include "platform/durable_file.h"

namespace kit {

bool ReplaceFile(const std::string& target, const std::function<bool(std::FILE*)>& write) {
    std::string temp;
    std::FILE* file = CreateTempBeside(target, temp);
    if (file == nullptr) return false;
    const bool written = write(file) && FlushToDisk(file);
    const bool closed = std::fclose(file) == 0;
    if (written && closed && RenameOver(temp.c_str(), target.c_str())) return true;
    RemoveFile(temp.c_str());
    return false;
}

}  // namespace kit
