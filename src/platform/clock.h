// clock.h -- the calendar clock and short sleeps, behind one seam that tests replace.
#pragma once

#include <cstdint>

namespace kit {

using CalendarClock = std::int64_t (*)();

// Whole seconds since the epoch, from the installed clock (time() unless replaced).
std::int64_t CalendarSeconds();
// Replaces the clock; null restores time().
void SetCalendarClock(CalendarClock clock);
// Sleeps a few milliseconds; does nothing while a test clock is installed.
void SleepMilliseconds(int ms);
// Sleeps that long, test clock or not (the frame beat). In a web page it yields to the browser,
// where a thread sleep would spin and freeze the page.
void SleepNanoseconds(std::int64_t ns);
// Waits that long for the next frame of the beat. In a web page it waits on the browser's
// animation frames, which come in step with the display, rather than on its coarse timers.
void WaitForFrame(std::int64_t ns);

}  // namespace kit
