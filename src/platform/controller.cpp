// controller.cpp -- game controllers through SDL's GameController API, turned into the game's
// virtual keys: the d-pad and left stick are the arrows, the buttons the command keys.
#include <array>
#include <vector>

#include "platform/bindings.h"
#include "platform/controller_sdl.h"
#include "platform/win.h"

namespace win {
namespace {

// The left stick acts beyond a dead zone, with some hysteresis so that a stick resting near the
// edge of the zone does not chatter (of a travel of 32767).
constexpr Sint16 kStickPress = 12000;
constexpr Sint16 kStickRelease = 8000;

// The stick's directions in the order of kPadArrows.
enum Arrow { kLeft, kRight, kUp, kDown, kArrowCount };
static_assert(sizeof kPadArrows / sizeof kPadArrows[0] == kArrowCount,
              "one d-pad button per stick direction");
static_assert(kPadArrows[kLeft].key == VK_LEFT && kPadArrows[kRight].key == VK_RIGHT &&
                  kPadArrows[kUp].key == VK_UP && kPadArrows[kDown].key == VK_DOWN,
              "the stick's directions type the arrows as the d-pad does");

int arrowKey(int arrow) { return kPadArrows[arrow].key; }
SDL_GameControllerButton arrowButton(int arrow) {
    return static_cast<SDL_GameControllerButton>(kPadArrows[arrow].button);
}

static_assert(int{kPadA} == int{SDL_CONTROLLER_BUTTON_A} && int{kPadStart} == int{SDL_CONTROLLER_BUTTON_START} &&
                  int{kPadDpadRight} == int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT} &&
                  int{kPadButtonCount} == int{SDL_CONTROLLER_BUTTON_MISC1},
              "the platform's button numbers are SDL's");

// What a button press types unless the player bound it otherwise. Save, restore and quit are
// never one slip away: they need a shoulder button held first, and on their own those buttons
// type nothing (or the harmless F1).
const std::vector<PadBinding> kDefaultPadTable = {
    {kPadA, VK_CONTROL, VK_CONTROL},  // jump
    {kPadStart, VK_F2, VK_F2},        // pause
    {kPadBack, VK_F1, VK_ESCAPE},     // help and pause; quit
    {kPadX, 0, VK_F3},                // restore
    {kPadY, 0, VK_F4},                // save
};

std::vector<PadBinding> g_padTable = kDefaultPadTable;

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::array<int, SDL_CONTROLLER_BUTTON_MAX> typed{};  // the key each held button typed
    std::array<bool, kArrowCount> arrows{};              // arrow keys this pad holds
    std::array<bool, kArrowCount> stick{};               // stick beyond the dead zone, per direction
};

std::vector<Pad> g_pads;
std::array<int, kVirtualKeyCount> g_holds{};  // how many pads hold each key
bool g_started = false;
bool g_focused = true;  // the game's window has the focus: without it, controllers type nothing

void hold(int virtualKey) {
    if (g_holds[virtualKey]++ == 0) PressVirtualKey(virtualKey);
}

void letGo(int virtualKey) {
    if (g_holds[virtualKey] > 0 && --g_holds[virtualKey] == 0) ReleaseVirtualKey(virtualKey);
}

Pad* findPad(SDL_JoystickID id) {
    for (Pad& pad : g_pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

const PadBinding* rowOf(Uint8 button) {
    for (const PadBinding& row : g_padTable)
        if (row.button == button) return &row;
    return nullptr;
}

bool pressed(const Pad& pad, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad.controller, button) != 0;
}

// Past the press threshold to engage, back under the release threshold to let go.
bool beyond(bool was, Sint16 value, int sign) {
    const int along = sign * static_cast<int>(value);
    return was ? along > kStickRelease : along > kStickPress;
}

void updateArrows(Pad& pad) {
    const Sint16 x = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
    pad.stick[kLeft] = beyond(pad.stick[kLeft], x, -1);
    pad.stick[kRight] = beyond(pad.stick[kRight], x, 1);
    pad.stick[kUp] = beyond(pad.stick[kUp], y, -1);
    pad.stick[kDown] = beyond(pad.stick[kDown], y, 1);
    for (int a = 0; a < kArrowCount; ++a) {
        const bool want = pad.stick[a] || pressed(pad, arrowButton(a));
        if (want == pad.arrows[a]) continue;
        pad.arrows[a] = want;
        if (want) {
            hold(arrowKey(a));
        } else {
            letGo(arrowKey(a));
        }
    }
}

void releasePad(Pad& pad) {
    for (int& key : pad.typed) {
        if (key) letGo(key);
        key = 0;
    }
    for (int a = 0; a < kArrowCount; ++a) {
        if (pad.arrows[a]) letGo(arrowKey(a));
        pad.arrows[a] = false;
        pad.stick[a] = false;
    }
}

void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (findPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;  // opened already
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    Pad pad;
    pad.controller = controller;
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    g_pads.push_back(pad);
}

void openAttached() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
}

void closePad(SDL_JoystickID id) {
    for (auto it = g_pads.begin(); it != g_pads.end(); ++it) {
        if (it->id != id) continue;
        releasePad(*it);
        SDL_GameControllerClose(it->controller);
        g_pads.erase(it);
        return;
    }
}

bool shoulderHeld(const Pad& pad) {
    for (int button : kGuardButtons)
        if (pressed(pad, static_cast<SDL_GameControllerButton>(button))) return true;
    return false;
}

// The shell's screens see a button first; true when one of them took the press.
bool offered(const Pad& pad, Uint8 button, bool down) {
    RawInput input;
    input.kind = down ? RawInput::Kind::ButtonDown : RawInput::Kind::ButtonUp;
    input.code = button;
    input.shoulder = shoulderHeld(pad);
    return OfferRawInput(input) && down;
}

void buttonDown(Pad& pad, Uint8 button) {
    if (button >= SDL_CONTROLLER_BUTTON_MAX) return;
    const PadBinding* row = rowOf(button);
    if (!row || pad.typed[button]) return;
    const int key = shoulderHeld(pad) ? row->withShoulder : row->alone;
    if (!key) return;
    pad.typed[button] = key;
    hold(key);
}

void buttonUp(Pad& pad, Uint8 button) {
    if (button >= SDL_CONTROLLER_BUTTON_MAX || !pad.typed[button]) return;
    letGo(pad.typed[button]);
    pad.typed[button] = 0;
}

void focusChanged(bool focused) {
    if (focused == g_focused) return;
    g_focused = focused;
    for (Pad& pad : g_pads) {
        if (focused) {
            updateArrows(pad);  // a d-pad still held acts again
        } else {
            releasePad(pad);
        }
    }
}

bool isArrowButton(Uint8 button) {
    for (const PadArrow& arrow : kPadArrows)
        if (arrow.button == button) return true;
    return false;
}

}  // namespace

void StartControllers() {
    if (g_started) return;
    // The game follows its window's focus itself (focusChanged), so SDL need not drop events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    g_started = true;
    openAttached();
}

bool HandleControllerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            openPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = findPad(event.cbutton.which);
            if (!pad || !g_focused) return true;
            if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_A &&
                TakeWaitSkip(kSkipControllerA))
                return true;  // never typed, so its release types nothing either
            if (offered(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN)) return true;
            if (isArrowButton(event.cbutton.button)) {
                updateArrows(*pad);
            } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                buttonDown(*pad, event.cbutton.button);
            } else {
                buttonUp(*pad, event.cbutton.button);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = findPad(event.caxis.which);
            if (pad && g_focused) updateArrows(*pad);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChanged(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged(true);
            return false;  // the window still hears of its focus
        default:
            return false;
    }
}

void SetPadBindings(const std::vector<PadBinding>& bindings) {
    for (Pad& pad : g_pads) {
        for (int& key : pad.typed) {
            if (key) letGo(key);
            key = 0;
        }
    }
    g_padTable = bindings;
}

const std::vector<PadBinding>& DefaultPadBindings() { return kDefaultPadTable; }

bool ControllerHolds(int virtualKey) {
    return virtualKey > 0 && virtualKey < kVirtualKeyCount && g_holds[virtualKey] > 0;
}

void ResetControllersForTests() {
    for (Pad& pad : g_pads) SDL_GameControllerClose(pad.controller);
    g_pads.clear();
    g_holds.fill(0);
    g_focused = true;
    g_padTable = kDefaultPadTable;
    if (g_started) openAttached();
}

}  // namespace win
