// game_harness.h -- runs the real game in-process and headless: start-up, frames, keys, shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace testsupport {

// Starts the game from a data folder with the stepping clock (the intro takes no time) and the
// frame pacing off; the message loop is driven one pass at a time, as WinMain drives it.
class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Copies dataDir into a fresh folder (when copy is true) and starts the game there.
    // Returns false when start-up reported a failure.
    bool Start(const std::string& dataDir, bool copy = true);
    // One pass of the message loop: a waiting message is handled, else a frame runs (when active
    // and not paused). Returns false once the quit message has been retrieved.
    bool Pass();
    // Runs passes until n frames have run or the game has quit; returns the frames run.
    int Frames(int n);
    // Closes the window the way the system would, then releases what is left.
    void Stop();

    bool Quit() const { return quit_; }
    int QuitCode() const { return quitCode_; }
    int FramesRun() const { return framesRun_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::unique_ptr<ScopedChdir> chdir_;
    bool ownsFolder_ = false;  // the copy made by Start, removed by Stop
    bool started_ = false;
    bool quit_ = false;
    int quitCode_ = 0;
    int framesRun_ = 0;
};

// A playback run against the state hashes a recording kept after each of its frames.
struct HashRun {
    int frames = 0;     // frames the playback ran
    int matched = 0;    // frames in step before the first that was not
    bool quit = false;  // the playback closed the game
};
// Runs passes until the game quits, comparing the state hash after every frame with hashes.
HashRun RunAgainstHashes(GameHarness& harness, const std::vector<std::uint64_t>& hashes);

// Collects the kit's trace events while it lives.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    const std::vector<std::string>& Events() const;
    void Clear();
};

}  // namespace testsupport
