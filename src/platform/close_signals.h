// close_signals.h -- the system's requests to end the program, as signals: SIGINT, SIGTERM and
// SIGHUP on Linux; SIGINT (Ctrl+C), SIGTERM and SIGBREAK (Ctrl+Break) on Windows, which has no
// hang-up. Inside the platform layer only.
#pragma once

namespace kit {

// Makes each of those signals call note() (which may only set a flag). A signal ignored when the
// program started stays ignored, so nohup and background jobs keep working. The handlers found
// are kept for RestoreCloseSignals.
void InstallCloseSignals(void (*note)());
void RestoreCloseSignals();

}  // namespace kit
