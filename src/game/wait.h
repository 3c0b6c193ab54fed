// wait.h -- the game's waits in whole calendar seconds (intro, farewell, final score).
#pragma once

// Waits n whole seconds of the calendar clock without dispatching messages; a close requested
// from outside the game ends it at once.
void waitSeconds(int n);
