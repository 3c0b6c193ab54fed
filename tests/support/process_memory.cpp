// process_memory.cpp -- resident size, its peak and the live heap: /proc and mallinfo2 on Linux, the
// process memory counters and a walk of the C runtime's heap on Windows, the WebAssembly memory
// and mallinfo on the web.
#include "support/process_memory.h"

#include <cstddef>

#if defined(_WIN32)
#include <malloc.h>
// <windows.h> before the headers that build on its types.
#include <windows.h>

#include <psapi.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#include <malloc.h>
#else
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (its header is not installed with GCC here).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
#endif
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

std::int64_t StartPeakMeasure() {
    _heapmin();
    return ResidentKb();
}

std::int64_t PeakResidentKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<std::int64_t>(counters.PeakWorkingSetSize / 1024);
}

#elif defined(__EMSCRIPTEN__)

// A WebAssembly memory only grows, so its size is both the resident size and its peak so far.
long ResidentKb() { return static_cast<long>(emscripten_get_heap_size() / 1024); }

long LiveHeapKb() {
    const struct mallinfo info = mallinfo();
    return static_cast<long>(static_cast<unsigned long>(info.uordblks) / 1024);
}

std::int64_t StartPeakMeasure() { return ResidentKb(); }

std::int64_t PeakResidentKb() { return ResidentKb(); }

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

namespace {
// A field of /proc/self/status in kB, -1 when it is not there.
std::int64_t statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
    return -1;
}
}  // namespace

std::int64_t StartPeakMeasure() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the present size
    return statusKb("VmRSS:");
}

std::int64_t PeakResidentKb() { return statusKb("VmHWM:"); }

#endif

}  // namespace testsupport
