// paths.cpp -- finding the data folder and choosing the save folder, for Linux and Windows.
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/utf8_files.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <windows.h> before the headers that build on its types.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/wide_text.h"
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

#ifdef _WIN32
// GetModuleFileNameW's buffer: a first size, and the most a Windows path can hold.
constexpr std::size_t kFirstNameBuffer = 512;
constexpr std::size_t kLongestName = 32768;
#endif

std::string g_saveFolder;

// Every name here is UTF-8; it meets the system only as a path (wide on Windows).
fs::path native(const std::string& utf8) { return kit::PathFromUtf8(utf8); }

std::string absoluteNormal(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(native(path), ec);
    if (ec) p = native(path);
    std::string out = kit::Utf8FromPath(p.lexically_normal());
    // "dir/" and "dir" are the same place; keep the root itself as it is.
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\') && out[out.size() - 2] != ':')
        out.pop_back();
    return out;
}

bool holdsAny(const std::string& folder, const std::vector<std::string>& markers) {
    std::error_code ec;
    if (!fs::is_directory(native(folder), ec)) return false;
    for (const std::string& name : markers)
        if (fs::is_regular_file(native(folder) / native(name), ec)) return true;
    return false;
}

bool samePlace(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(native(a), native(b), ec) && !ec;
}

bool writable(const std::string& folder) {
#ifdef _WIN32
    // _access on a folder only sees the read-only attribute, not the permissions: try a file.
    const std::string probe = folder + "\\.write-test";
    std::FILE* file = kit::OpenFile(probe, "w");
    if (!file) return false;
    std::fclose(file);
    kit::RemoveFile(probe);
    return true;
#else
    return access(folder.c_str(), W_OK) == 0;
#endif
}

bool makeFolder(const std::string& path) {
#ifdef _WIN32
    return CreateDirectoryW(kit::WidenUtf8(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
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
            candidates.push_back(kit::Utf8FromPath(native(search.programDir) / kInstalledDataFromBin));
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
    return ec ? std::string() : kit::Utf8FromPath(current);
}

std::string ProgramFolder() {
#ifdef _WIN32
    // The name may be longer than MAX_PATH: the buffer grows until the whole name fits.
    std::wstring buffer(kFirstNameBuffer, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return std::string();
        if (length < size) {
            buffer.resize(length);
            return kit::Utf8FromPath(fs::path(buffer).parent_path());
        }
        if (buffer.size() >= kLongestName) return std::string();
        buffer.resize(buffer.size() * 2);
    }
#else
    // The link names the real file, so a program started through a symbolic link still finds
    // the tree it was installed in.
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : kit::Utf8FromPath(program.parent_path());
#endif
}

std::string UserSaveFolder() {
#ifdef _WIN32
    // The known folder, not %APPDATA%: the variable may be unset or stale, and getenv would
    // hand it over in the code page.
    PWSTR appData = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &appData)) &&
        appData && *appData)
        folder = kit::Utf8FromPath(fs::path(appData) / native(kUserFolderName));
    CoTaskMemFree(appData);
    return folder;
#else
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return kit::Utf8FromPath(fs::path(dataHome) / kUserFolderName);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::string();
    return kit::Utf8FromPath(fs::path(home) / ".local" / "share" / kUserFolderName);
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

std::string ShownPath(const std::string& path) {
#ifdef _WIN32
    return path;
#else
    const char* home = std::getenv("HOME");
    if (!home || !*home) return path;
    const std::string prefix = std::string(home) + "/";
    return path.compare(0, prefix.size(), prefix) == 0 ? "~/" + path.substr(prefix.size()) : path;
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
    fs::current_path(native(data.path), ec);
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
    return kit::Utf8FromPath(native(g_saveFolder) / native(fileName));
}

bool MakeSaveFolder() { return g_saveFolder.empty() || MakeFolders(g_saveFolder); }

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    // Each missing folder on the way is made in turn, so each gets the private mode.
    fs::path partial;
    for (const fs::path& part : native(folder)) {
        partial /= part;
        if (partial == partial.root_path() || partial.empty()) continue;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        if (!makeFolder(kit::Utf8FromPath(partial))) return false;
    }
    std::error_code ec;
    return fs::is_directory(native(folder), ec);
}

}  // namespace paths
