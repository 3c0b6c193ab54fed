// errorbox.cpp -- the start-up error report: desktop back, standard error, the modal box, quit.
#include "platform/errorbox.h"

#include <cstdio>

#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/window_sdl.h"

namespace kit {
namespace {

constexpr const char* kCaption = "Error";
// A failed start must not look like success to whoever started the game.
constexpr int kFailureExitCode = 1;
// SDL drivers that draw nowhere: a box there would wait for an answer nobody can give.
constexpr const char* kHeadlessDrivers[] = {"dummy", "offscreen"};
constexpr const char* kVideoDriverVariable = "SDL_VIDEODRIVER";

bool headless(const char* driver) {
    if (!driver) return false;
    for (const char* name : kHeadlessDrivers)
        if (SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}

// A box can be seen only on a real display; without video running SDL opens its own connection.
bool displayExists() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return !headless(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
    return !headless(SDL_getenv(kVideoDriverVariable));
}

}  // namespace

void ErrorBox(KitScreen* screen, const char* message) {
    const char* text = message ? message : "";
    if (screen) screen->RestoreDesktop();
    std::fprintf(stderr, "%s: %s\n", kCaption, text);
    std::fflush(stderr);
    // Whoever asked the program to close has no one to read the box for them.
    if (displayExists() && !win::CloseRequested()) {
        SDL_Window* owner = screen ? win::SdlWindowOf(screen->Window()) : nullptr;
        // A box that cannot be shown leaves the report on standard error alone. SIGTERM and
        // SIGINT close the box the way its button does: the program ends with the same status.
        win::ExitOnCloseSignal(kFailureExitCode);
        ShowErrorMessageBox(owner, kCaption, text);
        win::ExitOnCloseSignal(-1);
    }
    win::PostQuitMessage(kFailureExitCode);
}

}  // namespace kit
