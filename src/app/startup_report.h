// startup_report.h -- start-up failures: shown once in the error box and remembered.
#pragma once

#include <string>

namespace kit {
class KitScreen;
}

// Shows the error box (which posts the quit request) and marks start-up as failed. A hint goes to
// standard error beside the message; the box shows the message alone.
void reportStartupFailure(kit::KitScreen* screen, const std::string& message, const char* hint = nullptr);
// Forgets an earlier failure (tests start the game more than once per process).
void clearStartupFailure();
