// process_memory.cpp -- resident size and live heap: /proc and mallinfo2 on Linux, the process
// memory counters and a walk of the C runtime's heap on Windows.
#include "support/process_memory.h"

#include <cstddef>

#if defined(_WIN32)
#include <malloc.h>
// <windows.h> before the headers that build on its types.
#include <windows.h>

#include <psapi.h>
#elif defined(__SANITIZE_ADDRESS__)
#include <unistd.h>

#include <fstream>
// From the sanitizer runtime's allocator interface (its header is not installed with GCC here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#endif

namespace testsupport {

#if defined(_WIN32)

long ResidentKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

long LiveHeapKb() {
    _HEAPINFO entry{};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += entry._size;
    return static_cast<long>(used / 1024);
}

#else

long ResidentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long LiveHeapKb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

#endif

}  // namespace testsupport
