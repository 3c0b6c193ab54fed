// message_box_linux.cpp -- the error box through SDL (X11 or Wayland).
#include <SDL.h>

#include "platform/message_box.h"

namespace kit {

bool ShowErrorMessageBox(SDL_Window* owner, const char* caption, const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, owner) == 0;
}

}  // namespace kit
