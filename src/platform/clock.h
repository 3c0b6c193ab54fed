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

}  // namespace kit
