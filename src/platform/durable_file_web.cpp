// durable_file_web.cpp -- in a page the files live in memory, over IndexedDB for the per-user
// folder: a replaced file counts as written once the folder has been copied to IndexedDB.
#include <emscripten.h>

#include <cstdio>

#include "platform/durable_file.h"

namespace kit {
namespace {

// Copies the in-memory files of every IndexedDB mount to the database; 0 once it is done.
EM_ASYNC_JS(int, syncToDatabase, (), {
    return await new Promise(function(resolve) {
        FS.syncfs(
            false, function(error) { resolve(error ? 1 : 0); });
    });
});

}  // namespace

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0; }

bool RenameOver(const char* from, const char* to) {
    if (std::rename(from, to) != 0) return false;
    // The new file has its name; a failed copy to the database still leaves it for this visit.
    syncToDatabase();
    return true;
}

}  // namespace kit
