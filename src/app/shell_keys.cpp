// shell_keys.cpp -- the shell's key table and the screenshot it takes.
#include "app/shell_keys.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/controls.h"
#include "app/notes.h"
#include "game/game_state.h"
#include "platform/paths.h"
#include "platform/png.h"
#include "platform/win.h"

namespace {

namespace fs = std::filesystem;

// A shot is named by this prefix, the local date and time, and .png.
constexpr const char* kShotPrefix = "hunters-trail-";
// Gives 15 characters for a four-digit year, which with the terminator fits kStampSize. Digits and
// a hyphen alone keep the name valid on any file system.
constexpr const char* kShotStamp = "%Y%m%d-%H%M%S";
constexpr int kStampSize = 32;
constexpr int kMaxSameSecond = 100;  // shots within one second get -2, -3, ...

struct ShellKey {
    int virtualKey;
    void (*action)();
};

void screenshotKey() { takeScreenshot(); }

constexpr ShellKey kShellKeys[] = {
    {kScreenshotKey, screenshotKey},  // screenshot
};

// Runs the first entry that matches and returns true; false means the key is not one of the
// shell's.
bool shellKey(int virtualKey) {
    for (const ShellKey& key : kShellKeys) {
        if (key.virtualKey == virtualKey) {
            key.action();
            return true;
        }
    }
    return false;
}

// A free name of the date and time in the folder.
fs::path freeName(const fs::path& folder) {
    char stamp[kStampSize] = "";
    const std::time_t now = std::time(nullptr);
    // Without a local time the stamp stays empty, and the name is built from the prefix alone.
    if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, kShotStamp, local);
    const std::string base = std::string(kShotPrefix) + stamp;
    std::error_code ec;
    fs::path name = folder / fs::u8path(base + ".png");
    // The first shot of a second has no number. If the plain name and -2 are both taken, n reaches
    // 3 and -3 is used. A failed exists check counts as free and ends the search.
    for (int n = 2; fs::exists(name, ec) && n <= kMaxSameSecond; ++n)
        name = folder / fs::u8path(base + "-" + std::to_string(n) + ".png");
    return name;
}

void failed(const std::string& why) {
    std::fprintf(stderr, "hunters-trail: could not save the screenshot: %s\n", why.c_str());
    std::fflush(stderr);
    showNote("Could not save the screenshot");
}

}  // namespace

void installShellKeys() { win::SetShellKeyHandler(shellKey); }

std::string takeScreenshot() {
    // Before the display exists there is no picture to save, so this returns without a message or
    // a note.
    if (!game.screen) return "";
    const std::string folder = paths::ScreenshotFolder();
    if (folder.empty()) {
        failed("no pictures folder (HOME is not set)");
        return "";
    }
    std::error_code ec;
    const fs::path where = fs::u8path(folder);
    // The result is not tested here, since the is_directory check below decides whether the folder
    // can be used.
    fs::create_directories(where, ec);
    if (!fs::is_directory(where, ec)) {
        failed("cannot make the folder " + folder + (ec ? ": " + ec.message() : ""));
        return "";
    }
    const std::string path = freeName(where).u8string();
    std::string why;
    if (!kit::WritePng(*game.screen->GetBackBuffer(), path, why)) {
        failed(path + ": " + why);
        return "";
    }
    std::printf("Screenshot saved: %s\n", path.c_str());
    std::fflush(stdout);
    showNote("Screenshot saved", paths::ShownPath(path));
    return path;
}
