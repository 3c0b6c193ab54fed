// shell_keys.h -- keys of the shell's own, taken before the game's queue (F12: a screenshot).
// The game never sees them, so they act in the intro, in a pause and in a demo alike.
#pragma once

#include <string>

// Hands the shell's keys to the platform; called once before start-up.
void installShellKeys();

// Writes the presented picture (640 x 480) as a PNG into the screenshot folder, under a name of
// the date and time, and notes where. Returns the file's path, or "" when it could not be
// written (the reason then goes to standard error and the note says so).
std::string takeScreenshot();
