// game_harness.cpp -- the in-process headless game used by start-up, play-through and replay tests.
#include "support/game_harness.h"

#include <filesystem>

#include "app/app.h"
#include "app/demo_session.h"
#include "app/notes.h"
#include "app/options_screen.h"
#include "app/startup_report.h"
#include "app/state_hash.h"
#include "game/game_state.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "platform/win.h"

namespace testsupport {
namespace {
// Shared by all recorders, since the trace sink is a plain function with no object to carry:
// constructing another TraceRecorder empties the list for both, and destroying either one ends the
// recording.
std::vector<std::string> g_events;
void recordEvent(const std::string& event) { g_events.push_back(event); }
}  // namespace

GameHarness::GameHarness() = default;

GameHarness::~GameHarness() { Stop(); }

bool GameHarness::Start(const std::string& dataDir, bool copy) {
    Stop();
    resetGameState();
    win::ResetForTests();
    clearStartupFailure();
    // The notes of an earlier game in this process are not this one's.
    showPausedSign(false);
    setNotesEnabled(true);
    kit::ClearOverlay();
    ownsFolder_ = copy;
    if (copy) {
        folder_ = MakeTempDir("ht-game");
        // Copied before the change of directory below, so a relative dataDir still resolves
        // against the caller's directory.
        CopyDir(dataDir, folder_);
    } else {
        folder_ = dataDir;
    }
    chdir_ = std::make_unique<ScopedChdir>(folder_);
    InstallSteppingClock();
    kit::SetFramePacing(false);
    kit::SetFramePresenting(false);
    // Set before initGame so that Stop also cleans up after a start-up that failed.
    started_ = true;
    quit_ = false;
    framesRun_ = 0;
    initGame(nullptr, win::SW_SHOWDEFAULT);
    return !startupFailed();
}

bool GameHarness::Pass() {
    if (!started_ || quit_) return false;
    win::MSG msg;
    demoBeforePass();
    optionsBeforePass();
    // Peeking leaves the message queued; GetMessage then takes it and returns 0 for the quit
    // message, which ends the loop for good.
    if (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) {
        if (win::GetMessage(&msg, nullptr, 0, 0) == 0) {
            quit_ = true;
            quitCode_ = static_cast<int>(msg.wParam);
            return false;
        }
        demoMessageTaken(msg);
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    } else if (framesMayRun()) {
        runFrame();
        ++framesRun_;
    } else {
        return false;  // the real loop would sleep here until a message arrives
    }
    return true;
}

int GameHarness::Frames(int n) {
    const int start = framesRun_;
    // Passes that only handle a message add nothing to the count, and a paused game ends the loop
    // early, so the result can be less than n.
    while (framesRun_ - start < n && Pass()) {
    }
    return framesRun_ - start;
}

void GameHarness::Stop() {
    if (!started_) return;
    if (!quit_ && win::MainWindow()) {
        win::PostMessage(win::MainWindow(), win::WM_CLOSE, 0, 0);
        // Runs until the quit message is retrieved or nothing is left to do.
        while (Pass()) {
        }
    }
    releaseAll();
    win::ResetForTests();
    resetGameState();
    clearStartupFailure();
    RemoveClock();
    kit::SetFramePresenting(true);
    // Leaves the folder before it is deleted; Windows refuses to remove a process's current
    // directory.
    chdir_.reset();
    if (ownsFolder_) {
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters because the
        // destructor calls Stop.
        std::filesystem::remove_all(folder_, ec);
    }
    started_ = false;
}

HashRun RunAgainstHashes(GameHarness& harness, const std::vector<std::uint64_t>& hashes) {
    HashRun run;
    bool inStep = true;
    while (harness.Pass()) {
        // This pass handled a message and ran no frame, so there is no new state to compare.
        if (harness.FramesRun() == run.frames) continue;
        run.frames = harness.FramesRun();
        const std::size_t at = static_cast<std::size_t>(run.frames) - 1;
        // Frame 1 is checked against hashes[0]. Once false, inStep stays false: if frame 2
        // differs, matched stays 1 even when frame 3 agrees. A frame beyond the recorded hashes
        // also counts as out of step.
        inStep = inStep && at < hashes.size() && hashGameState() == hashes[at];
        if (inStep) ++run.matched;
    }
    run.quit = harness.Quit();
    return run;
}

TraceRecorder::TraceRecorder() {
    g_events.clear();
    kit::SetTraceSink(&recordEvent);
}

TraceRecorder::~TraceRecorder() { kit::SetTraceSink(nullptr); }

const std::vector<std::string>& TraceRecorder::Events() const { return g_events; }

void TraceRecorder::Clear() { g_events.clear(); }

}  // namespace testsupport
