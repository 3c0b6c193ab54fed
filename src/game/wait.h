// wait.h -- the game's waits in whole calendar seconds (intro, farewell, final score).
#pragma once

// Waits n whole seconds of the calendar clock without dispatching messages.
void waitSeconds(int n);
