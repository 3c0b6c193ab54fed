// bindings.h -- which physical key or controller button types which of the game's virtual keys,
// and the raw input the shell sees before any of it becomes a key. No SDL here.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace win {

// One game key typed by one physical key of the keyboard. Physical keys are named by the virtual
// key they type by default (both Ctrl keys are VK_CONTROL, both Enter keys VK_RETURN).
struct KeyBinding {
    int gameKey;
    int physicalKey;
};

// From here on a physical key bound to a game key types that game key; a physical key that is
// itself a bound game key but was given to another key types nothing; every other key types
// itself. Empty: every key types itself.
void SetKeyBindings(const std::vector<KeyBinding>& bindings);
// The game key a physical key types now (0: none).
int GameKeyOf(int physicalKey);
// The physical keys that type a game key now (a bound key never has more than two); returns how
// many, the rest of the array is 0.
int PhysicalKeysOf(int gameKey, int (&physical)[2]);

// Controller buttons, numbered as SDL's game controller API numbers them.
enum PadButton {
    kPadA = 0,
    kPadB = 1,
    kPadX = 2,
    kPadY = 3,
    kPadBack = 4,
    kPadGuide = 5,
    kPadStart = 6,
    kPadLeftStick = 7,
    kPadRightStick = 8,
    kPadLeftShoulder = 9,
    kPadRightShoulder = 10,
    kPadDpadUp = 11,
    kPadDpadDown = 12,
    kPadDpadLeft = 13,
    kPadDpadRight = 14,
    kPadButtonCount = 15
};

// The controls the platform acts on itself, before any binding: the help pictures list them from
// here. Alt with the first key toggles the window and full screen (either Enter key), Alt with
// the second closes the window.
constexpr int kFullScreenKey = VK_RETURN;
constexpr int kCloseKey = VK_F4;
// The d-pad's buttons, and the left stick's directions in the same order, type the arrow keys.
struct PadArrow {
    int button;
    int key;
};
constexpr PadArrow kPadArrows[] = {
    {kPadDpadLeft, VK_LEFT},
    {kPadDpadRight, VK_RIGHT},
    {kPadDpadUp, VK_UP},
    {kPadDpadDown, VK_DOWN},
};
// Either shoulder button held turns a button into its guarded command.
constexpr int kGuardButtons[] = {kPadLeftShoulder, kPadRightShoulder};

// What a controller button types: on its own, and while a shoulder button is held (0: nothing).
struct PadBinding {
    int button;
    int alone;
    int withShoulder;
};
// Replaces the buttons' table (the d-pad and the left stick stay the arrow keys); buttons not in
// it type nothing. Keys held through the old table are let go.
void SetPadBindings(const std::vector<PadBinding>& bindings);
// The table the controllers type by when nobody has set one.
const std::vector<PadBinding>& DefaultPadBindings();

// Names as a player writes them in the settings file and reads them on the options screen:
// "Left", "Ctrl", "F5", "A", "7"; "" for a key that has no name. KeyFromName is 0 for a name it
// does not know (case is not significant).
std::string KeyName(int physicalKey);
int KeyFromName(const std::string& name);
// "A", "Back", "Start", "LeftStick"; -1 for an unknown name.
std::string PadButtonName(int button);
int PadButtonFromName(const std::string& name);

// Input as it arrives, before bindings turn it into keys: for the shell's own screens.
struct RawInput {
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp, PointerMove, PointerClick, Wheel };
    Kind kind = Kind::KeyDown;
    int code = 0;           // the physical key, or the controller button
    bool repeat = false;    // a key's auto-repeat
    bool alt = false;       // Alt held with the key
    bool shoulder = false;  // a shoulder button held on that controller
    int x = -1;             // the pointer in picture pixels; -1 off the picture
    int y = -1;
    int wheel = 0;  // wheel steps, positive away from the player
};
// Sees every raw input first. True takes a press, a click or a wheel step away from the game;
// releases and pointer moves go on to the game whatever it answers, so nothing stays held.
using InputHook = bool (*)(const RawInput& input);
void SetInputHook(InputHook hook);
// The platform's side: hands the input to the hook; true when the hook took it.
bool OfferRawInput(const RawInput& input);

}  // namespace win
