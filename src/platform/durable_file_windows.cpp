// durable_file_windows.cpp -- _commit and MoveFileEx, which replaces an existing file in one step.
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/durable_file.h"
#include "platform/wide_text.h"

namespace kit {

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool RenameOver(const char* from, const char* to) {
    return MoveFileExW(WidenUtf8(from).c_str(), WidenUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace kit
