// font_files.h -- which font file stands for a face name on this system (fontconfig on Linux;
// the Windows fonts folder, else the Comic Neue shipped beside the game, on Windows).
#pragma once

#include <string>

namespace kit {

// A font file for a face and weight, and whether that file is itself bold (when it is not, the
// text is emboldened by the renderer). An empty path when the system has nothing for the face.
struct FontFile {
    std::string path;
    bool bold = false;
};

FontFile FindFontFile(const char* face, bool bold);

#if defined(_WIN32)
// The Windows lookup with its two folders given: a face the table knows is taken from
// systemFonts when its file is there, anything else is the bundled face in bundledFonts.
FontFile FindFontFileIn(const char* face, bool bold, const std::string& systemFonts,
                        const std::string& bundledFonts);
#endif

}  // namespace kit
