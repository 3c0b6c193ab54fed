// errorbox.h -- the start-up error report: a modal box, then a quit request.
#pragma once

namespace kit {

class KitScreen;

// Shows the message with the caption "Error" (standard error when no box can be shown), then
// posts the quit request. The exit code is 1: this box reports only failures.
void ErrorBox(KitScreen* screen, const char* message);
// The same box; standard error also gets the hint, a line of its own after the message, before
// the box waits for its answer.
void ErrorBox(KitScreen* screen, const char* message, const char* hint);

}  // namespace kit
