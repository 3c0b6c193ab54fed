// test_support.cpp -- shared helpers for the tests.
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "platform/clock.h"

namespace testsupport {
namespace {
std::int64_t g_clockNow = 1'000'000;
std::int64_t g_clockReads = 0;
ClockHook g_clockHook = nullptr;
std::int64_t SteppingClock() {
    ++g_clockReads;
    if (g_clockHook) g_clockHook(g_clockReads);
    return g_clockNow++;
}
}  // namespace

std::string DataDir() {
    const char* env = std::getenv("HT_DATA_DIR");
    return env && *env ? env : HT_DATA_DIR;
}

std::string SourceDir() {
    const char* env = std::getenv("HT_SOURCE_DIR");
    return env && *env ? env : HT_SOURCE_DIR;
}

// create_directory makes the folder only when no other has that name, as mkdtemp does; the
// names come from a random source so that test programs running side by side do not meet.
std::string MakeTempDir(const std::string& prefix) {
    static std::mt19937_64 names{std::random_device{}()};
    constexpr int kAttempts = 100;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::filesystem::path folder = base / (prefix + "-" + std::to_string(names() % 1000000000u));
        if (std::filesystem::create_directory(folder)) return folder.string();
    }
    throw std::runtime_error("no fresh temporary folder under " + base.string());
}

void CopyDir(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), std::filesystem::path(to) / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

void SetEnvDefault(const char* name, const char* value) {
    if (std::getenv(name) != nullptr) return;
#if defined(_WIN32)
    _putenv_s(name, value);  // also sets the process environment that SDL reads
#else
    setenv(name, value, 0);
#endif
}

void SetEnv(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value ? value : "");  // an empty value removes the variable there
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

void InstallSteppingClock() {
    g_clockReads = 0;
    kit::SetCalendarClock(&SteppingClock);
}

void RemoveClock() {
    kit::SetCalendarClock(nullptr);
    g_clockHook = nullptr;
}

void SetClockHook(ClockHook hook) { g_clockHook = hook; }

std::int64_t ClockReads() { return g_clockReads; }

ScopedChdir::ScopedChdir(const std::string& dir) {
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir);
}

ScopedChdir::~ScopedChdir() { std::filesystem::current_path(previous_); }

}  // namespace testsupport
