// virtual_pad.h -- a game controller without hardware: SDL's virtual joystick, mapped as a pad.
#pragma once

#include <SDL2/SDL.h>

namespace testsupport {

// Attached while it lives. Changes reach the game at the next pump of events.
class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Attached() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton button, bool down);
    void Axis(SDL_GameControllerAxis axis, Sint16 value);
    // Unplugs it now (the destructor then does nothing).
    void Detach();

private:
    int deviceIndex_ = -1;
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testsupport
