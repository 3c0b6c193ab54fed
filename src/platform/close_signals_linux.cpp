// close_signals_linux.cpp -- the close signals through sigaction.
#include <csignal>

#include "platform/close_signals.h"

namespace kit {
namespace {

constexpr int kCloseSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCloseSignalCount = sizeof kCloseSignals / sizeof kCloseSignals[0];
struct sigaction g_previousActions[kCloseSignalCount];
void (*g_note)() = nullptr;

void onCloseSignal(int /*signal*/) { g_note(); }

}  // namespace

void InstallCloseSignals(void (*note)()) {
    g_note = note;
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes go on after the handler; sleeps and event waits still wake up.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kCloseSignalCount; ++i) {
        sigaction(kCloseSignals[i], nullptr, &g_previousActions[i]);
        if (g_previousActions[i].sa_handler != SIG_IGN) sigaction(kCloseSignals[i], &action, nullptr);
    }
}

void RestoreCloseSignals() {
    for (int i = 0; i < kCloseSignalCount; ++i) sigaction(kCloseSignals[i], &g_previousActions[i], nullptr);
}

}  // namespace kit
