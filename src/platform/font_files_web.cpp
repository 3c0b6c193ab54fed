// font_files_web.cpp -- in a page every face is Comic Neue, preloaded with the game's data where
// Debian keeps it (the browser gives a page no font files of its own; under node, where the
// tests run on the machine's own files, it is the installed one).
#include "platform/font_files.h"

namespace kit {
namespace {

constexpr const char* kBundledRegular = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
constexpr const char* kBundledBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";

}  // namespace

FontFile FindFontFile(const char* /*face*/, bool bold) {
    FontFile found;
    found.path = bold ? kBundledBold : kBundledRegular;
    found.bold = bold;
    return found;
}

}  // namespace kit
