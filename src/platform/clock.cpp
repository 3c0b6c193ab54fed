// clock.cpp -- the calendar clock behind its seam, and short sleeps that a test clock turns off.
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kit {
namespace {

CalendarClock g_clock = nullptr;

#ifdef __EMSCRIPTEN__
// A wait this close to its end is over: one more animation frame would be a whole frame late.
constexpr double kFrameSlackMs = 2.0;

// Resolves at the next animation frame, or after ms when none comes (a hidden tab has none,
// nor has node, which runs the tests).
EM_ASYNC_JS(void, waitAnimationFrame, (double ms), {
    await new Promise(function(resolve) {
        const timer = setTimeout(resolve, ms);
        if (typeof requestAnimationFrame == 'function')
            requestAnimationFrame(function() {
                clearTimeout(timer);
                resolve();
            });
    });
});
#endif

}  // namespace

std::int64_t CalendarSeconds() { return g_clock ? g_clock() : static_cast<std::int64_t>(std::time(nullptr)); }

void SetCalendarClock(CalendarClock clock) { g_clock = clock; }

void SleepMilliseconds(int ms) {
    // Under a test clock time is made up, so real sleeping would only slow the tests.
    if (g_clock || ms <= 0) return;
    SleepNanoseconds(static_cast<std::int64_t>(ms) * 1'000'000);
}

void SleepNanoseconds(std::int64_t ns) {
    if (ns <= 0) return;
#ifdef __EMSCRIPTEN__
    // Whole milliseconds, rounded to the nearest: the browser's timers have no finer grain.
    emscripten_sleep(static_cast<unsigned>((ns + 500'000) / 1'000'000));
#else
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
#endif
}

void WaitForFrame(std::int64_t ns) {
#ifdef __EMSCRIPTEN__
    const double end = emscripten_get_now() + static_cast<double>(ns) / 1e6;
    for (double left = end - emscripten_get_now(); left > kFrameSlackMs; left = end - emscripten_get_now())
        waitAnimationFrame(left);
#else
    SleepNanoseconds(ns);
#endif
}

}  // namespace kit
