// app.h -- the application shell: entry, frame, start-up, window procedure, commands, HUD, shutdown.
#pragma once

#include <cstdio>

#include "platform/win.h"

// Entry point: start-up, then the message loop; returns the quit message's code.
int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, const char* commandLine, int showCommand);
// One frame of the game, in the fixed order of steps.
void runFrame();
// Start-up: display, palette, sound, intro, sheets, maps, figures, font. Always 1; failures
// are shown in the error box and turned into a quit request.
int initGame(win::HINSTANCE instance, int showCommand);
// Creates the window and the display; returns the window (null on failure, reported).
win::HWND openDisplay(win::HINSTANCE instance, int showCommand);
win::LRESULT windowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The command keys: Ctrl, Esc, F1..F4.
void commandKey(int virtualKey);
void saveGame();
void restoreGame();
// Reads an open save file: the level (less its stored 100) and the score. False, and nothing
// written, when it does not begin with two numbers: a level field of at most three characters
// (decimal, 0x hexadecimal or 0 octal, with a sign), then a decimal score that fits an int.
bool readSave(std::FILE* file, int& levelNumber, int& score);
// The sprite pass and the two HUD lines.
void drawHud();
// Releases every kit object, each before what it was made on; a second call does nothing.
void releaseAll();
// True once start-up has reported a failure (the process then exits non-zero).
bool startupFailed();
