// errorbox.h -- the start-up error report: a modal box, then a quit request.
#pragma once

namespace kit {

class KitScreen;

// Shows the message with the caption "Error" (standard error when no box can be shown), then
// posts the quit request. The exit code is 1: this box reports only failures.
void ErrorBox(KitScreen* screen, const char* message);

}  // namespace kit
