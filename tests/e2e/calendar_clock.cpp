// calendar_clock.cpp -- preloaded into the game by the end-to-end tests: time() runs at the rate
// named in the file HT_TEST_CLOCK_FILE (1 = the real calendar; 60 = a minute a second), so a
// test that only needs to get past the intro or the farewell does not sit through them. The
// game itself reads no such setting; without this library its waits are the real ones.
#include <pthread.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
bool g_started = false;
double g_calendar = 0;  // the calendar the game sees, seconds since the epoch
double g_lastReal = 0;  // the steady clock at the previous call

double steadySeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The rate in the file, read at every call so that a test can change it while the game runs;
// 1 when the file is missing or holds no positive number.
double currentRate() {
    const char* path = std::getenv("HT_TEST_CLOCK_FILE");
    if (path == nullptr) return 1;
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) return 1;
    double rate = 1;
    if (std::fscanf(file, "%lf", &rate) != 1 || !(rate > 0)) rate = 1;
    std::fclose(file);
    return rate;
}

}  // namespace

extern "C" time_t time(time_t* out) {
    pthread_mutex_lock(&g_lock);
    const double real = steadySeconds();
    if (!g_started) {
        timespec wall{};
        clock_gettime(CLOCK_REALTIME, &wall);
        g_calendar = static_cast<double>(wall.tv_sec) + static_cast<double>(wall.tv_nsec) * 1e-9;
        g_started = true;
    } else {
        // The time since the previous call passes at the rate the test asks for now.
        g_calendar += (real - g_lastReal) * currentRate();
    }
    g_lastReal = real;
    const auto result = static_cast<time_t>(std::floor(g_calendar));
    pthread_mutex_unlock(&g_lock);
    if (out != nullptr) *out = result;
    return result;
}
