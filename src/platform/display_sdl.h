// display_sdl.h -- the SDL side of the display mode, shared by the platform files only.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/display.h"

namespace kit {

// The SDL window a CreateWindowEx call asks for, after the settings have had their say.
struct WindowPlan {
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
    Uint32 flags = 0;
};
WindowPlan PlanWindow(int x, int y, int width, int height, bool popup, bool topmost);
// What the window must be made with for the renderer the screen will ask for: an OpenGL
// renderer on a window made without SDL_WINDOW_OPENGL makes SDL destroy the window and make it
// again, which costs a fifth of a second of start-up.
Uint32 RendererWindowFlags();

// The display takes the window over: full screen or windowed, as planned.
void AttachDisplay(SDL_Window* window, int pictureW, int pictureH);
// The screen says how to show its last picture again (after a resize or a mode switch) and
// where that picture lies on the window; both end with DetachDisplay.
using Repaint = void (*)(void* context);
void SetRepaint(Repaint repaint, void* context);
void DetachDisplay(void* context);
void NotePicture(const PictureRect& inOutputPixels, int outW, int outH);
// Shows the last picture again, as after a resize (nothing when no screen presents).
void RepaintPicture();

// A point of the window in picture pixels; -1, -1 when it is off the picture.
void PicturePoint(int windowX, int windowY, int& pictureX, int& pictureY);
// The scaling changed: the screen sets it on its texture.
using ScaleChanged = void (*)(void* context);
void SetScaleChanged(ScaleChanged changed, void* context);

// The texture scaling the settings ask for.
SDL_ScaleMode TextureScaleMode();

// Alt+Enter, size changes and the pointer. True when the event was the display's own and must
// not become a window message.
bool HandleDisplayEvent(const SDL_Event& event);
// Whether the pointer shows now, given that the game asked for it to be hidden or not.
bool PointerShows(bool gameWantsItHidden);
// The display left full screen for an error box.
void NoteDesktopRestored();
void ResetDisplayForTests();

}  // namespace kit
