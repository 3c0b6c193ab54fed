// pictures_windows.cpp -- the screenshot folder inside the Pictures known folder.
// <windows.h> before the headers that build on its types.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/paths.h"
#include "platform/wide_text.h"

namespace paths {

// Windows names its pictures folder itself; user-dirs.dirs is a Linux desktop's file.
std::string PicturesFromUserDirs(const std::string& /*userDirs*/, const std::string& /*home*/) { return ""; }

// A user without a Pictures folder gets one, as Windows' own programs make it.
std::string ScreenshotFolder() {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &path)))
        folder = kit::NarrowToUtf8(path) + "\\Hunter's Trail";
    CoTaskMemFree(path);
    return folder;
}

}  // namespace paths
