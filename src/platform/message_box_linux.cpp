// message_box_linux.cpp -- the error box through SDL (X11 or Wayland).
#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/message_box.h"

namespace kit {
namespace {

// SDL shows its X11 box from a child process. When a close signal ends the game while the box
// is up (see win::ExitOnCloseSignal), the box must go with it, so the child is made to die with
// the game: set up right after the fork, while the box is being shown.
std::atomic<pid_t> g_boxOwner{0};

void boxChildAfterFork() {
    const pid_t owner = g_boxOwner.load();
    if (owner == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != owner) _exit(1);  // the game ended before the line above
}

}  // namespace

bool ShowErrorMessageBox(SDL_Window* owner, const char* caption, const char* text) {
    static const bool childHandlerSet = pthread_atfork(nullptr, nullptr, boxChildAfterFork) == 0;
    (void)childHandlerSet;
    g_boxOwner.store(getpid());
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, owner) == 0;
    g_boxOwner.store(0);
    return shown;
}

}  // namespace kit
