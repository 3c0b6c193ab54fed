// options_screen.h -- the options screen over the game (F9, or a shoulder button and Start): the
// display, the scaling, the volumes and every binding. The game waits while it is open.
#pragma once

#include <string>

// Installs the screen's key, button and pointer handling (once the window exists).
void startOptionsScreen();
// Called before every pass of the message loop: opens the screen when it was asked for.
void optionsBeforePass();
bool optionsScreenOpen();
// Closes it, leaving the game's picture as it was.
void closeOptionsScreen();

// What the screen shows now, for tests: the selected row's text and the line under the rows.
std::string optionsSelectedRow();
std::string optionsStatusLine();
