// png.h -- a surface written as a PNG file (screenshots).
#pragma once

#include <string>

#include "platform/surface.h"

namespace kit {

// Writes the surface's pixels (24-bit colour, no alpha) to path, a UTF-8 name. False, with the
// reason in why, when it cannot; a file that could not be written whole is removed.
bool WritePng(const KitSurface& surface, const std::string& path, std::string& why);

}  // namespace kit
