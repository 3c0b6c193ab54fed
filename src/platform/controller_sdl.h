// controller_sdl.h -- game controllers as the game's virtual keys; for the platform files only.
#pragma once

#include <SDL.h>

namespace win {

// Starts SDL's game controller support once (its mapping database, SDL_GAMECONTROLLERCONFIG);
// a machine without it simply has no controllers.
void StartControllers();
// Controllers coming and going, their buttons and sticks, and the focus they follow. True when
// the event was a controller's and must not be looked at further.
bool HandleControllerEvent(const SDL_Event& event);
// Whether a controller holds this virtual key down now.
bool ControllerHolds(int virtualKey);
// Lets go of every key quietly and opens the controllers attached now.
void ResetControllersForTests();

// The queue's side (messages.cpp): true when a press of this skip input ends an armed wait (the
// press is then the wait's, not the game's).
bool TakeWaitSkip(unsigned input);
// A virtual key goes down or up as if typed.
void PressVirtualKey(int virtualKey);
void ReleaseVirtualKey(int virtualKey);

}  // namespace win
