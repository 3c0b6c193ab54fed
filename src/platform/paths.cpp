// paths.cpp -- finding the data folder and choosing the save folder, for Linux and Windows.
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <direct.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace paths {
namespace {

#ifdef _WIN32
constexpr const char* kUserFolderName = "Hunter's Trail";
#else
constexpr const char* kUserFolderName = "hunters-trail";
// Where an install keeps the data, seen from its bin folder; relative, so a moved tree works.
constexpr const char* kInstalledDataFromBin = "../share/hunters-trail";
#endif

std::string g_saveFolder;

std::string absoluteNormal(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    std::string out = p.lexically_normal().string();
    // "dir/" and "dir" are the same place; keep the root itself as it is.
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\') && out[out.size() - 2] != ':')
        out.pop_back();
    return out;
}

bool holdsAny(const std::string& folder, const std::vector<std::string>& markers) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    for (const std::string& name : markers)
        if (fs::is_regular_file(fs::path(folder) / name, ec)) return true;
    return false;
}

bool samePlace(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

bool writable(const std::string& folder) {
#ifdef _WIN32
    // _access on a folder only sees the read-only attribute, not the permissions: try a file.
    const std::string probe = folder + "\\.write-test";
    std::FILE* file = std::fopen(probe.c_str(), "w");
    if (!file) return false;
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
#else
    return access(folder.c_str(), W_OK) == 0;
#endif
}

bool makeFolder(const std::string& path) {
#ifdef _WIN32
    return _mkdir(path.c_str()) == 0 || errno == EEXIST;
#else
    // Private from the start: the XDG rule for folders an application creates.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
#endif
}

}  // namespace

DataFolder FindDataFolder(const DataSearch& search, const std::vector<std::string>& markers) {
    DataFolder found;
    std::vector<std::string> candidates;
    if (!search.given.empty()) {
        candidates.push_back(search.given);
    } else {
        if (!search.current.empty()) candidates.push_back(search.current);
        if (!search.programDir.empty()) {
#ifdef _WIN32
            // A Windows install keeps the data beside the program.
            candidates.push_back(search.programDir);
#else
            candidates.push_back((fs::path(search.programDir) / kInstalledDataFromBin).string());
#endif
        }
    }
    for (const std::string& candidate : candidates) {
        const std::string place = absoluteNormal(candidate);
        found.looked.push_back(place);
        if (holdsAny(place, markers)) {
            found.path = place;
            found.isCurrent = samePlace(place, search.current);
            break;
        }
    }
    return found;
}

std::string FromCurrentFolder(const std::string& name) { return name.empty() ? name : absoluteNormal(name); }

std::string CurrentFolder() {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    return ec ? std::string() : current.string();
}

std::string ProgramFolder() {
#ifdef _WIN32
    char buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    return fs::path(std::string(buffer, length)).parent_path().string();
#else
    // The link names the real file, so a program started through a symbolic link still finds
    // the tree it was installed in.
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
#endif
}

std::string UserSaveFolder() {
#ifdef _WIN32
    const char* appData = std::getenv("APPDATA");
    if (!appData || !*appData) return std::string();
    return (fs::path(appData) / kUserFolderName).string();
#else
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / kUserFolderName).string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::string();
    return (fs::path(home) / ".local" / "share" / kUserFolderName).string();
#endif
}

std::string UserSettingsFolder() {
#ifdef _WIN32
    // Settings and saves share the one per-user folder on Windows.
    return UserSaveFolder();
#else
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') return (fs::path(configHome) / kUserFolderName).string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::string();
    return (fs::path(home) / ".config" / kUserFolderName).string();
#endif
}

std::string SaveFolderFor(const DataFolder& data) {
#ifdef _WIN32
    const bool beside = writable(data.path);
#else
    const bool beside = data.isCurrent && writable(data.path);
#endif
    return beside ? std::string() : UserSaveFolder();
}

bool UseDataFolder(const DataFolder& data, std::string& error) {
    std::error_code ec;
    fs::current_path(data.path, ec);
    if (ec) {
        error = "cannot enter " + data.path + ": " + ec.message();
        return false;
    }
    g_saveFolder = SaveFolderFor(data);
    return true;
}

const std::string& SaveFolder() { return g_saveFolder; }
void SetSaveFolder(const std::string& folder) { g_saveFolder = folder; }

std::string SavePath(const char* fileName) {
    if (g_saveFolder.empty()) return fileName;
    return (fs::path(g_saveFolder) / fileName).string();
}

bool MakeSaveFolder() { return g_saveFolder.empty() || MakeFolders(g_saveFolder); }

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    // Each missing folder on the way is made in turn, so each gets the private mode.
    fs::path partial;
    for (const fs::path& part : fs::path(folder)) {
        partial /= part;
        if (partial == partial.root_path() || partial.empty()) continue;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        if (!makeFolder(partial.string())) return false;
    }
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

}  // namespace paths
