// controls.h -- every key and controller button the game answers, as data: the actions the player
// can bind with their default keys and buttons, and the shell's own keys. No SDL here, so the
// data generator draws the help pictures from the same tables.
#pragma once

#include "platform/bindings.h"
#include "platform/win.h"

// What the player can bind: the game's keys, each typed by one key and (the commands) one
// controller button.
enum Action {
    kActLeft,
    kActRight,
    kActUp,
    kActDown,
    kActJump,
    kActHelp,
    kActPause,
    kActRestore,
    kActSave,
    kActQuit,
    kActionCount
};

constexpr int kNoButton = -1;

struct ActionRow {
    const char* name;   // in the settings file: key_<name>, pad_<name>
    const char* label;  // on the options screen
    int gameKey;        // the virtual key the game reads; also its default key
    int defaultButton;  // kNoButton: not on the controller's buttons (the d-pad and stick walk)
    bool guarded;       // on the controller only with a shoulder button held
};

inline constexpr ActionRow kActions[kActionCount] = {
    // name, label, game key, default button, guarded
    {"left", "Walk left", win::VK_LEFT, kNoButton, false},
    {"right", "Walk right", win::VK_RIGHT, kNoButton, false},
    {"up", "Up", win::VK_UP, kNoButton, false},
    {"down", "Down", win::VK_DOWN, kNoButton, false},
    {"jump", "Jump (caves)", win::VK_CONTROL, win::kPadA, false},
    {"help", "Help", win::VK_F1, win::kPadBack, false},
    {"pause", "Pause", win::VK_F2, win::kPadStart, false},
    {"restore", "Restore", win::VK_F3, win::kPadX, true},
    {"save", "Save", win::VK_F4, win::kPadY, true},
    {"quit", "Quit", win::VK_ESCAPE, win::kPadBack, true},
};

// The shell's keys, which no binding moves: F9 opens and closes the options screen (so does a
// shoulder button with the options button), F12 takes a screenshot.
constexpr int kOptionsKey = win::VK_F4 + 5;  // F9
constexpr int kOptionsButton = win::kPadStart;
constexpr int kScreenshotKey = win::VK_F12;
