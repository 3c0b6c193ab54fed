// message_box.h -- the modal message box with an error icon, in the system's own kind: SDL's on
// Linux, the native MessageBox on Windows. Inside the platform layer only.
#pragma once

struct SDL_Window;

namespace kit {

// Shows the box over owner (may be null) and waits until it is closed; false when no box
// could be shown.
bool ShowErrorMessageBox(SDL_Window* owner, const char* caption, const char* text);

}  // namespace kit
