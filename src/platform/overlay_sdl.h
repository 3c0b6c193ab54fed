// overlay_sdl.h -- the overlay's SDL side: laid over each presented picture; for the platform files only.
#pragma once

#include <SDL.h>

namespace kit {

// Copies the layers over the picture just drawn at `place` on the renderer, through `texture`
// (made on first use; its owner destroys it with the renderer). The screen's present calls it.
void DrawOverlay(SDL_Renderer* renderer, SDL_Texture*& texture, const SDL_Rect& place);
// Clears the layers whose time is up, and presents the picture again when the overlay changed
// while no frame presents (a pause, a wait). The queue calls it whenever it looks for events.
void TickOverlay();

}  // namespace kit
