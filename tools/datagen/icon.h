// icon.h -- the game's icon drawn into a cairo surface, for the writers of each icon format.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace datagen {

// The icon at size x size pixels (premultiplied ARGB32); the caller destroys the surface.
cairo_surface_t* DrawIcon(int size);

// The sizes a Windows icon carries: the small ones for lists and title bars, 256 for Explorer's
// large views.
inline const std::vector<int> kWindowsIconSizes = {16, 24, 32, 48, 256};

// A Windows .ico holding the icon at each of sizes: 32-bit images with an AND mask up to 255
// px, PNG from 256 px (as Windows itself stores large icons). False, after saying why, on failure.
bool WriteIco(const std::string& path, const std::vector<int>& sizes);

}  // namespace datagen
