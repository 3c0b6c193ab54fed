// bench_memory.cpp -- peak memory under a real X server: the game playing the whole-game demo as
// a timedemo beside a bare SDL program's full-screen window, each its own process on one Xvfb.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ratios.h"

namespace {

constexpr double kBytesPerMegabyte = 1e6;
constexpr double kBytesPerMaxRssUnit = 1024;  // ru_maxrss counts KiB on Linux
constexpr double kAimMegabytes = 45;
constexpr int kRunsEach = 2;
constexpr const char* kScreen = "1024x768x24";

// An Xvfb of our own on a free display; its number, or -1 when none could be started.
struct OwnXServer {
    pid_t pid = -1;
    int display = -1;

    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            display = std::stoi(number);
    }
    ~OwnXServer() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// Runs the program in folder with the display and the dummy sound driver; its peak resident
// memory in MB, or -1 when it did not end well.
double peakOf(const char* program, const char* const* args, const std::string& folder, int display,
              const char* role) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string name = ":" + std::to_string(display);
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (role != nullptr) setenv(bench::kChildRoleVariable, role, 1);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(program, const_cast<char* const*>(args));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) * kBytesPerMaxRssUnit / kBytesPerMegabyte;
}

// The lowest of a few runs: the other work of a loaded machine never lowers a process's peak.
double lowestPeak(const char* program, const char* const* args, const std::string& folder, int display,
                  const char* role) {
    double lowest = -1;
    for (int i = 0; i < kRunsEach; ++i) {
        const double peak = peakOf(program, args, folder, display, role);
        if (peak < 0) return -1;
        lowest = lowest < 0 ? peak : std::min(lowest, peak);
    }
    return lowest;
}

void BM_PeakMemoryOverBareWindow(benchmark::State& state) {
    const OwnXServer server;
    if (server.display < 0) {
        state.SkipWithError("no Xvfb could be started");
        return;
    }
    const std::string demo = bench::SourceDir() + "/tests/demos/whole-game.demo";
    const char* gameArgs[] = {HT_GAME_BINARY, "--timedemo", demo.c_str(), nullptr};
    const char* bareArgs[] = {"bench", nullptr};
    for (auto _ : state) {
        const double game = lowestPeak(HT_GAME_BINARY, gameArgs, bench::DataDir(), server.display, nullptr);
        const double bare = lowestPeak("/proc/self/exe", bareArgs, bench::DataDir(), server.display, "bare");
        if (game < 0 || bare < 0) {
            state.SkipWithError("a child failed");
            return;
        }
        state.counters["game_MB"] = game;
        state.counters["bare_MB"] = bare;
        bench::ReportFigure("peak memory under Xvfb, game - bare SDL window", game - bare, "MB",
                            "aim <= " + std::to_string(static_cast<int>(kAimMegabytes)));
    }
}
BENCHMARK(BM_PeakMemoryOverBareWindow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
