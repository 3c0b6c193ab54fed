// help_controls.h -- the help picture's and the keys page's two tables: each row's cap and text,
// and the keys or buttons it stands for, which a test holds to the game's own control tables.
#pragma once

#include "platform/bindings.h"
#include "platform/win.h"

namespace datagen {

// One input a row stands for: a key alone or with Alt, a controller button alone or with a
// shoulder button held, or a direction of the left stick; and the game key it types.
enum class Via { None, Key, AltKey, Button, GuardedButton, Stick };
struct Input {
    Via via = Via::None;
    int code = 0;   // the key or the button; for the stick, the arrow key of its direction
    int types = 0;  // the game key typed
};
constexpr Input Key(int key) { return {Via::Key, key, key}; }
constexpr Input AltKey(int key) { return {Via::AltKey, key, key}; }
constexpr Input Button(int button, int types) { return {Via::Button, button, types}; }
constexpr Input Guarded(int button, int types) { return {Via::GuardedButton, button, types}; }
constexpr Input Stick(int arrow) { return {Via::Stick, arrow, arrow}; }

constexpr int kMostInputsPerRow = 8;
struct Control {
    const char* cap;
    const char* action;
    Input inputs[kMostInputsPerRow];  // the unused ones are Via::None
};

constexpr int kF9 = win::VK_F4 + 5;

constexpr Control kKeyboardControls[] = {
    {"Arrows",
     "walk, swim, paddle, glide, dive",
     {Key(win::VK_LEFT), Key(win::VK_RIGHT), Key(win::VK_UP), Key(win::VK_DOWN)}},
    {"Ctrl", "jump over a pit (in the caves)", {Key(win::VK_CONTROL)}},
    {"F1", "the help picture, and pause", {Key(win::VK_F1)}},
    {"F2", "pause / go on", {Key(win::VK_F2)}},
    {"F3", "restore the saved game", {Key(win::VK_F3)}},
    {"F4", "save level and score", {Key(win::VK_F4)}},
    {"F9", "options", {Key(kF9)}},
    {"F12", "take a screenshot", {Key(win::VK_F12)}},
    {"Esc", "quit", {Key(win::VK_ESCAPE)}},
    {"Alt+Enter", "window / full screen", {AltKey(win::VK_RETURN)}},
    {"Alt+F4", "close at once", {AltKey(win::VK_F4)}},
};

constexpr Control kControllerControls[] = {
    {"D-pad, stick",
     "move (the arrows)",
     {Button(win::kPadDpadLeft, win::VK_LEFT), Button(win::kPadDpadRight, win::VK_RIGHT),
      Button(win::kPadDpadUp, win::VK_UP), Button(win::kPadDpadDown, win::VK_DOWN), Stick(win::VK_LEFT),
      Stick(win::VK_RIGHT), Stick(win::VK_UP), Stick(win::VK_DOWN)}},
    {"A", "jump (Ctrl)", {Button(win::kPadA, win::VK_CONTROL)}},
    {"Start", "pause (F2)", {Button(win::kPadStart, win::VK_F2)}},
    {"Back", "help (F1)", {Button(win::kPadBack, win::VK_F1)}},
    {"LB/RB + Y", "save (F4)", {Guarded(win::kPadY, win::VK_F4)}},
    {"LB/RB + X", "restore (F3)", {Guarded(win::kPadX, win::VK_F3)}},
    {"LB/RB + Back", "quit (Esc)", {Guarded(win::kPadBack, win::VK_ESCAPE)}},
    {"LB/RB + Start", "options (F9)", {Guarded(win::kPadStart, kF9)}},
};

}  // namespace datagen
