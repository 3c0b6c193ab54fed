// pictures_linux.cpp -- the screenshot folder by the XDG user-dirs rules.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/paths.h"

namespace paths {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "Hunter's Trail";
constexpr const char* kPicturesKey = "XDG_PICTURES_DIR";
constexpr const char* kHomePrefix = "$HOME";
constexpr const char* kDefaultPictures = "Pictures";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Lines are KEY="VALUE", the value absolute or starting with $HOME; the last line for the key
// counts, as the shell that sources the file would have it.
std::string PicturesFromUserDirs(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line;
    std::string found;
    const std::string key = std::string(kPicturesKey) + "=";
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        const std::string prefix = kHomePrefix;
        if (value.compare(0, prefix.size(), prefix) == 0 &&
            (value.size() == prefix.size() || value[prefix.size()] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(prefix.size());
        } else if (value.empty() || value.front() != '/') {
            continue;  // neither absolute nor under $HOME: not a folder the rules allow
        }
        found = value;
    }
    return found;
}

std::string ScreenshotFolder() {
    const std::string home = environment("HOME");
    std::string pictures = environment(kPicturesKey);
    if (pictures.empty() || pictures.front() != '/') {
        // A relative XDG_CONFIG_HOME is invalid and is ignored, as the XDG rules say.
        std::string config = environment("XDG_CONFIG_HOME");
        if (config.empty() || config.front() != '/') config = home.empty() ? "" : home + "/.config";
        pictures =
            config.empty() ? "" : PicturesFromUserDirs(readText(fs::path(config) / "user-dirs.dirs"), home);
    }
    if (pictures.empty() && !home.empty()) pictures = (fs::path(home) / kDefaultPictures).string();
    if (pictures.empty()) return "";
    return (fs::path(pictures) / kGameFolder).string();
}

}  // namespace paths
