// wait.cpp -- waitSeconds: whole calendar seconds, sleeping between clock reads.
#include "game/wait.h"

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/trace.h"
#include "platform/win.h"

namespace {
constexpr int kWaitPollMs = 5;
}  // namespace

void waitSeconds(int n) {
    kit::Trace("wait " + std::to_string(n));
    const std::int64_t target = kit::CalendarSeconds() + n;
    // Sleeps between reads instead of spinning; waiting OS events are queued, not dispatched. A
    // close asked for from outside ends the wait at once: the player or the session wants the
    // game gone, and its WM_CLOSE already waits in the queue. So does a skip the player pressed.
    while (!win::CloseRequested() && !win::WaitSkipped() && kit::CalendarSeconds() < target) {
        win::PumpEvents();
        if (win::CloseRequested() || win::WaitSkipped()) break;
        kit::SleepMilliseconds(kWaitPollMs);
    }
}
