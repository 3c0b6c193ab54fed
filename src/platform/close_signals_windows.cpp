// close_signals_windows.cpp -- the close signals through the C runtime's signal(), which also
// turns a console's Ctrl+C and Ctrl+Break into SIGINT and SIGBREAK.
#include <csignal>

#include "platform/close_signals.h"

namespace kit {
namespace {

constexpr int kCloseSignals[] = {SIGINT, SIGTERM, SIGBREAK};
constexpr int kCloseSignalCount = sizeof kCloseSignals / sizeof kCloseSignals[0];
using Handler = void (*)(int);
Handler g_previous[kCloseSignalCount];
void (*g_note)() = nullptr;

void onCloseSignal(int signal) {
    // The runtime puts the default handler back before each call; a second request must still
    // be noted, not end the program.
    std::signal(signal, onCloseSignal);
    g_note();
}

}  // namespace

void InstallCloseSignals(void (*note)()) {
    g_note = note;
    for (int i = 0; i < kCloseSignalCount; ++i) {
        g_previous[i] = std::signal(kCloseSignals[i], onCloseSignal);
        if (g_previous[i] == SIG_IGN) std::signal(kCloseSignals[i], SIG_IGN);
    }
}

void RestoreCloseSignals() {
    for (int i = 0; i < kCloseSignalCount; ++i) std::signal(kCloseSignals[i], g_previous[i]);
}

}  // namespace kit
