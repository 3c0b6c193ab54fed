// process_memory.h -- what the test program holds in memory now: its resident size and the bytes
// in use on its heap, per system.
#pragma once

#include <cstdint>

namespace testsupport {

long ResidentKb();
// Under AddressSanitizer the resident size keeps growing while freed blocks fill its quarantine,
// so this is the allocator's own count there.
long LiveHeapKb();

// A peak of the resident size: gives what the allocator holds free back to the system (under
// ASan its quarantine too), starts the measure and returns the resident size now. Linux resets
// the kernel's peak (VmHWM) to it; Windows cannot reset its peak working set, so there the peak
// read later is that of the whole run so far, an upper bound of the peak since the start.
std::int64_t StartPeakMeasure();
std::int64_t PeakResidentKb();

}  // namespace testsupport
