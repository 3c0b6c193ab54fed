// process_memory.h -- what the test program holds in memory now: its resident size and the bytes
// in use on its heap, per system.
#pragma once

namespace testsupport {

long ResidentKb();
// Under AddressSanitizer the resident size keeps growing while freed blocks fill its quarantine,
// so this is the allocator's own count there.
long LiveHeapKb();

}  // namespace testsupport
