// durable_file_linux.cpp -- O_EXCL names, fsync, and rename, which replaces atomically on POSIX
// systems, then fsync of the folder that holds the new name. The web build uses it too: there a
// replaced file counts as written once the in-memory files are copied to IndexedDB.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/durable_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kit {
namespace {

#ifdef __EMSCRIPTEN__
// Copies the in-memory files of every IndexedDB mount (the per-user folder) to the database.
EM_ASYNC_JS(int, syncToDatabase, (), {
    return await new Promise(function(resolve) {
        FS.syncfs(
            false, function(error) { resolve(error ? 1 : 0); });
    });
});
#endif

// A taken name is tried again under the next one; a hostile folder cannot keep the loop going.
constexpr int kTempNameTries = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any file the game writes
std::atomic<unsigned> g_tempCounter{0};

#ifndef __EMSCRIPTEN__
std::string folderOf(const char* path) {
    const std::string p = path;
    const std::size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
#endif

}  // namespace

bool FlushToDisk(std::FILE* file) {
#ifdef __EMSCRIPTEN__
    // The copy to IndexedDB after the rename is the web's sync (fsync there is per mount).
    return std::fflush(file) == 0;
#else
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
#endif
}

bool RemoveFile(const char* path) { return ::unlink(path) == 0; }

bool RenameOver(const char* from, const char* to) {
    if (std::rename(from, to) != 0) return false;
        // The rename is done whatever the sync says; a folder that cannot be synced only loses the
        // guarantee across a power cut.
#ifdef __EMSCRIPTEN__
    syncToDatabase();
#else
    syncFolder(folderOf(to));
#endif
    return true;
}

std::FILE* CreateTempBeside(const std::string& target, std::string& tempPath) {
    const auto stamp =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        const std::string name = target + ".tmp." + std::to_string(::getpid()) + "." +
                                 std::to_string(g_tempCounter.fetch_add(1)) + "." +
                                 std::to_string(stamp % 1000000);
        // O_EXCL with O_CREAT refuses any existing name, a symbolic link included.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        std::FILE* file = ::fdopen(fd, "wb");
        if (file == nullptr) {
            ::close(fd);
            ::unlink(name.c_str());
            return nullptr;
        }
        tempPath = name;
        return file;
    }
    return nullptr;
}

}  // namespace kit
