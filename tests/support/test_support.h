// test_support.h -- shared helpers for the tests: paths, a stepping calendar clock, headless SDL.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// The folder the build wrote the default data set into.
std::string DataDir();
// The source tree (for fixtures kept in the repository).
std::string SourceDir();
// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);
// Copies every file of one folder into another.
void CopyDir(const std::string& from, const std::string& to);
// Sets an environment variable unless it is set already (where SDL reads it too).
void SetEnvDefault(const char* name, const char* value);
// Sets (or, given null, removes) an environment variable, on every system.
void SetEnv(const char* name, const char* value);

// A calendar clock that advances one second at every read, so waits finish at once.
void InstallSteppingClock();
void RemoveClock();
// Called at every read of the stepping clock with the number of reads so far (null: none).
using ClockHook = void (*)(std::int64_t reads);
void SetClockHook(ClockHook hook);
std::int64_t ClockReads();

// Changes the working directory for the life of the object.
class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& dir);
    ~ScopedChdir();
    ScopedChdir(const ScopedChdir&) = delete;
    ScopedChdir& operator=(const ScopedChdir&) = delete;

private:
    std::string previous_;
};

}  // namespace testsupport
