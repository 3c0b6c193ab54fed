// font_files_linux.cpp -- font files by face name through fontconfig.
#include <fontconfig/fontconfig.h>

#include "platform/font_files.h"

namespace kit {

// Takes fontconfig's nearest match, so an unknown face usually still yields a substitute's path.
FontFile FindFontFile(const char* face, bool bold) {
    FontFile found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face));
    if (pattern == nullptr) return found;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // FcFontMatch expects a pattern already completed by both substitutions, so they come first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            // The string belongs to match, so it is copied before the pattern is destroyed.
            found.path = reinterpret_cast<const char*>(file);
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            // Judges the file found, not the request: semibold (180) is below FC_WEIGHT_BOLD (200)
            // and gives false.
            found.bold = weight >= FC_WEIGHT_BOLD;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace kit
