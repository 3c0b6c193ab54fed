// ttf_sdl.h -- SDL_ttf shared by the kit's text and the overlay; for the platform files only.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace kit {

// SDL_ttf runs while any font of the program is open: each open font holds one use.
bool AcquireTtf();
void ReleaseTtf();
// Opens the file at the point size whose line height comes closest to cellHeight pixels, the
// way GDI reads a positive height as the whole character cell; null when it does not open.
TTF_Font* OpenFontForCell(const std::string& path, int cellHeight);

}  // namespace kit
