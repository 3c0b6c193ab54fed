// font_files_web.cpp -- in a page every face is Comic Neue, preloaded with the game's data (the
// browser gives a page no font files of its own).
#include "platform/font_files.h"

namespace kit {
namespace {

constexpr const char* kBundledRegular = "/fonts/ComicNeue-Regular.otf";
constexpr const char* kBundledBold = "/fonts/ComicNeue-Bold.otf";

}  // namespace

FontFile FindFontFile(const char* /*face*/, bool bold) {
    FontFile found;
    found.path = bold ? kBundledBold : kBundledRegular;
    found.bold = bold;
    return found;
}

}  // namespace kit
