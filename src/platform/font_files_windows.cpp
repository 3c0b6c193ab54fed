// font_files_windows.cpp -- font files by face name on Windows: the fonts folder for the faces
// Windows ships, otherwise Comic Neue from the game's own fonts folder. No fontconfig here.
#include <SDL.h>
// <windows.h> before the headers that build on its types.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/font_files.h"
#include "platform/wide_text.h"

namespace kit {
namespace {

// The faces the game asks for that Windows has, by their file names in the fonts folder.
struct SystemFace {
    const char* face;
    const char* regularFile;
    const char* boldFile;
};
constexpr SystemFace kSystemFaces[] = {
    {"Comic Sans MS", "comic.ttf", "comicbd.ttf"},
};

// The stand-in shipped in <game folder>\fonts (OFL-licensed, drawn after Comic Sans).
constexpr const char* kBundledFolder = "fonts";
constexpr const char* kBundledRegular = "ComicNeue-Regular.otf";
constexpr const char* kBundledBold = "ComicNeue-Bold.otf";

bool IsFile(const std::string& utf8Path) {
    const DWORD attributes = GetFileAttributesW(WidenUtf8(utf8Path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string Join(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + '\\' + name;
}

std::string SystemFontsFolder() {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &path))) folder = NarrowToUtf8(path);
    CoTaskMemFree(path);
    return folder;
}

std::string BundledFontsFolder() {
    char* base = SDL_GetBasePath();  // the folder of the .exe, with a trailing separator
    const std::string folder = base ? Join(base, kBundledFolder) : std::string(kBundledFolder);
    SDL_free(base);
    return folder;
}

}  // namespace

FontFile FindFontFileIn(const char* face, bool bold, const std::string& systemFonts,
                        const std::string& bundledFonts) {
    for (const SystemFace& known : kSystemFaces) {
        if (SDL_strcasecmp(face, known.face) != 0 || systemFonts.empty()) continue;
        if (bold) {
            const std::string path = Join(systemFonts, known.boldFile);
            if (IsFile(path)) return {path, true};
        }
        const std::string path = Join(systemFonts, known.regularFile);
        if (IsFile(path)) return {path, false};
    }
    if (bold) {
        const std::string path = Join(bundledFonts, kBundledBold);
        if (IsFile(path)) return {path, true};
    }
    const std::string path = Join(bundledFonts, kBundledRegular);
    if (IsFile(path)) return {path, false};
    return {};
}

FontFile FindFontFile(const char* face, bool bold) {
    return FindFontFileIn(face, bold, SystemFontsFolder(), BundledFontsFolder());
}

}  // namespace kit
