// wait.h -- the game's waits in whole calendar seconds (intro, farewell, final score).
#pragma once

// Waits n whole seconds of the calendar clock without dispatching messages; a close requested
// from outside the game, or a skip input armed by the caller (win::ArmWaitSkip), ends it at once.
void waitSeconds(int n);
