// clock.cpp -- the calendar clock behind its seam, and short sleeps that a test clock turns off.
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace kit {
namespace {

CalendarClock g_clock = nullptr;

}  // namespace

std::int64_t CalendarSeconds() { return g_clock ? g_clock() : static_cast<std::int64_t>(std::time(nullptr)); }

void SetCalendarClock(CalendarClock clock) { g_clock = clock; }

void SleepMilliseconds(int ms) {
    // Under a test clock time is made up, so real sleeping would only slow the tests.
    if (g_clock || ms <= 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kit
