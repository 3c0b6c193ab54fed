// bench_game.cpp -- start-up loading beside reading the same bytes, and one frame's game work
// beside presenting it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/startup_report.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/win.h"
#include "ratios.h"

namespace {

constexpr std::size_t kReadBufferBytes = 128 * 1024;  // cat's buffer

// Moves on by one at each call and never reads the real time. startGame does not set it back, so a
// later start goes on from where the last one stopped.
std::int64_t g_now = 1000;
std::int64_t steppingClock() { return g_now++; }

// Every file start-up reads.
std::vector<std::string> startupFiles() {
    // The names are relative, so they open only while InDataDir is in force.
    std::vector<std::string> files = {kMapFile, kIntroPicture, kIntro2Picture};
    for (const SoundEntry& s : kSoundTable) files.push_back(s.file);
    for (const char* s : kSceneSheetFiles) files.push_back(s);
    for (const FigureEntry& f : kFigureTable) files.push_back(f.file);
    return files;
}

void startGame() {
    resetGameState();
    win::ResetForTests();
    // Must come before initGame, so that startupFailed afterwards speaks of this start and not an
    // earlier one.
    clearStartupFailure();
    kit::SetCalendarClock(&steppingClock);
    kit::SetFramePacing(false);
    initGame(nullptr, win::SW_SHOWDEFAULT);
}

void stopGame() {
    // Releases first, while the game state still refers to what start-up made. resetGameState
    // comes last.
    releaseAll();
    win::ResetForTests();
    resetGameState();
}

// The working directory belongs to the whole process, so the destructor puts it back on every way
// out, early returns included.
struct InDataDir {
    InDataDir() : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(bench::DataDir());
    }
    ~InDataDir() { std::filesystem::current_path(previous); }
    std::filesystem::path previous;
};

void BM_StartupLoad(benchmark::State& state) {
    InDataDir in;
    for (auto _ : state) {
        // The timed part covers stopGame as well, so releasing everything counts towards the
        // start-up figure.
        startGame();
        if (startupFailed()) state.SkipWithError("start-up failed");
        stopGame();
    }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupReadBytes(benchmark::State& state) {
    InDataDir in;
    const std::vector<std::string> files = startupFiles();
    // Read as cat reads: read() into one buffer used again and again.
    std::vector<char> buffer(kReadBufferBytes);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& f : files) {
            const int fd = open(f.c_str(), O_RDONLY);
            if (fd < 0) {
                state.SkipWithError(("cannot open " + f).c_str());
                return;
            }
            // read gives 0 at the end of a file, which ends the loop. A file larger than the
            // buffer takes several rounds.
            ssize_t got = 0;
            while ((got = read(fd, buffer.data(), buffer.size())) > 0) total += static_cast<std::size_t>(got);
            close(fd);
            benchmark::DoNotOptimize(buffer.data());
        }
        // Set anew on each pass, so it shows the bytes of one pass and not a sum over the
        // iterations.
        state.counters["bytes"] = static_cast<double>(total);
    }
}
// Same unit as BM_StartupLoad, which matters because the ratio divides the times as printed,
// without converting them.
BENCHMARK(BM_StartupReadBytes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A busy scene: the hunter walking right in scene '1' with the animal on screen; the frame's
// own work, without showing it.
void BM_FrameGameWork(benchmark::State& state) {
    InDataDir in;
    startGame();
    kit::SetFramePresenting(false);
    win::SimulateKey(win::VK_RIGHT, true);
    // These 300 frames run before the timed loop with the key held down, so they bring the scene
    // to its busy state without being measured.
    for (int i = 0; i < 300; ++i) runFrame();
    for (auto _ : state) runFrame();
    win::SimulateKey(win::VK_RIGHT, false);
    // startGame does not touch this setting, so it is switched back here for the benchmarks that
    // follow.
    kit::SetFramePresenting(true);
    stopGame();
}
BENCHMARK(BM_FrameGameWork)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PresentOnly(benchmark::State& state) {
    InDataDir in;
    // The game is started only to have a screen to flip; no frame is run, so the same picture is
    // shown each time.
    startGame();
    for (auto _ : state) game.screen->Flip(1, 1, 0);
    stopGame();
}
BENCHMARK(BM_PresentOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCH_RATIO("start-up: loading beside reading the same bytes as cat does", BM_StartupLoad, BM_StartupReadBytes);
BENCH_RATIO("frame's game work beside presenting one frame", BM_FrameGameWork, BM_PresentOnly);

}  // namespace
