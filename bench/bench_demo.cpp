// bench_demo.cpp -- the whole-game demo as a timedemo, in-process: one frame's cost (game work
// and drawing, nothing presented), beside copying one 640 x 480 frame with memcpy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/demo_session.h"
#include "app/startup_report.h"
#include "game/game_state.h"
#include "platform/win.h"
#include "ratios.h"

namespace {

std::string wholeGameDemo() { return bench::SourceDir() + "/tests/demos/whole-game.demo"; }

// The message loop as WinMain runs it, until the demo closes the window.
void playToTheEnd() {
    win::MSG msg;
    for (;;) {
        demoBeforePass();
        if (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) {
            if (win::GetMessage(&msg, nullptr, 0, 0) == 0) return;
            win::TranslateMessage(&msg);
            win::DispatchMessage(&msg);
        } else if (game.appActive != 0 && game.pauseFlag == 'N') {
            runFrame();
        } else {
            return;
        }
    }
}

// One iteration is the whole game; its time is the mean time of one of its frames.
void BM_WholeGameTimedemo(benchmark::State& state) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(bench::DataDir());
    for (auto _ : state) {
        std::string error;
        if (!beginDemo(DemoMode::Time, wholeGameDemo(), error)) {
            state.SkipWithError(("demo: " + error).c_str());
            break;
        }
        resetGameState();
        win::ResetForTests();
        clearStartupFailure();
        initGame(nullptr, win::SW_SHOWDEFAULT);
        if (startupFailed()) {
            state.SkipWithError("start-up failed");
            break;
        }
        playToTheEnd();
        const DemoReport report = demoReport();
        releaseAll();
        endDemoForTests();
        win::ResetForTests();
        if (report.frames == 0 || report.checkpointsMissed > 0 || report.frames != report.demoFrames) {
            state.SkipWithError("the demo did not play to its end in step");
            break;
        }
        state.SetIterationTime(report.seconds / report.frames);
        state.counters["frames"] = report.frames;
    }
    resetGameState();
    std::filesystem::current_path(previous);
}
// In nanoseconds, like the memcpy it is compared with: the ratio is taken of the printed times.
BENCHMARK(BM_WholeGameTimedemo)->UseManualTime()->Iterations(3);

}  // namespace

BENCH_RATIO("whole-game frame (timedemo) / memcpy of a frame (aim <= 2)", BM_WholeGameTimedemo,
            BM_Peer_MemcpyFrame);
