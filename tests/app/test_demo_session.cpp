// test_demo_session.cpp -- a recorded game plays back frame for frame: seeded keys with taps,
// pauses, saves and restores are recorded in one folder and replayed in a fresh one, and the
// state hash matches after every frame.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <sstream>
#include <vector>

#include "app/demo_session.h"
#include "platform/demo.h"
#include "platform/win.h"
#include "support/game_harness.h"
#include "support/input_script.h"
#include "support/state_hash.h"

namespace {

using testsupport::GameHarness;

// The pair decides what the script does, so another seed or a much shorter run can trip the checks
// below that want at least one pause and one save or restore.
constexpr std::uint64_t kSeed = 17;
constexpr int kFrames = 20000;

// One hash for each recorded frame, in order, so entry 0 belongs to the first frame. It sits at
// file scope because the frame callback is a plain function with nowhere else to keep it.
std::vector<std::uint64_t> g_hashes;
void keepHash(int /*frame*/) { g_hashes.push_back(testsupport::HashGameState()); }

TEST(DemoSession, ARecordedGamePlaysBackFrameForFrame) {
    const std::string dir = testsupport::MakeTempDir("ht-session");
    const std::string file = dir + "/script.demo";
    std::string error;
    g_hashes.clear();
    // Recording has to be on before the harness starts the game, since the first level start is
    // expected among the checkpoints.
    ASSERT_TRUE(beginDemo(DemoMode::Record, file, error)) << error;
    testsupport::ScriptStats stats;
    {
        // The inner scope ends the recorded game before finishDemo closes the session and before a
        // second harness starts for the playback.
        GameHarness harness;
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        stats = testsupport::PlayScript(harness, kSeed, kFrames, true, &keepHash);
    }
    std::ostringstream out, err;
    ASSERT_EQ(finishDemo(out, err), 0) << err.str();
    ASSERT_EQ(stats.frames, kFrames);
    // Without a pause and a save or restore in the run, a matching playback would prove nothing
    // about them.
    ASSERT_GT(stats.pauses, 0);
    ASSERT_GT(stats.saves + stats.restores, 0);

    kit::Demo demo;
    ASSERT_TRUE(kit::ReadDemoFile(file, demo, error)) << error;
    EXPECT_EQ(demo.frames, static_cast<std::uint32_t>(kFrames));
    EXPECT_FALSE(demo.messages.empty());
    EXPECT_GE(demo.checkpoints.size(), 2u) << "the first level start and the end";

    ASSERT_TRUE(beginDemo(DemoMode::Play, file, error)) << error;
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    std::size_t compared = 0;
    int seen = 0;
    while (harness.Pass()) {
        // A pass may handle messages without running a frame, as during a pause. Comparing then
        // would set an old state against the next hash: with 7 frames done, compared is 7 and
        // g_hashes[7] belongs to frame 8.
        if (harness.FramesRun() == seen) continue;
        seen = harness.FramesRun();
        // Stops a playback that runs longer than the recording before it reads past the end; the
        // size check after the loop catches one that ends early.
        ASSERT_LT(compared, g_hashes.size());
        ASSERT_EQ(testsupport::HashGameState(), g_hashes[compared]) << "out of step after frame " << seen;
        ++compared;
    }
    EXPECT_TRUE(harness.Quit()) << "the playback closes the game at its end";
    EXPECT_EQ(compared, g_hashes.size());
    const DemoReport report = demoReport();
    EXPECT_EQ(report.checkpointsMissed, 0);
    // No misses alone would also hold if no checkpoint had been looked at, so the matches must add
    // up to the whole list.
    EXPECT_EQ(report.checkpointsMatched, static_cast<int>(demo.checkpoints.size()));
    harness.Stop();
    EXPECT_EQ(finishDemo(out, err), 0);
    std::filesystem::remove_all(dir);
}

TEST(DemoSession, AFileThatCannotBeWrittenOrReadStopsBeforeTheGame) {
    std::string error;
    EXPECT_FALSE(beginDemo(DemoMode::Record, "/nonexistent-folder/x.demo", error));
    EXPECT_EQ(error, "cannot write the file");
    EXPECT_FALSE(beginDemo(DemoMode::Time, "/nonexistent-folder/x.demo", error));
    EXPECT_EQ(error, "cannot open the file");
    // A refused start leaves no mode behind, so the calls that follow begin from Off.
    EXPECT_EQ(demoMode(), DemoMode::Off);
    // A folder under the name, to record into or to play: refused at once, nothing written.
    const std::string dir = testsupport::MakeTempDir("ht-session-special");
    for (DemoMode mode : {DemoMode::Record, DemoMode::Play, DemoMode::Time}) {
        EXPECT_FALSE(beginDemo(mode, dir, error));
        EXPECT_EQ(error, "not a regular file");
    }
#ifndef _WIN32
    const std::string fifo = dir + "/fifo.demo";
    // An ordinary open of a FIFO waits for its other end, so a start that opened it before looking
    // at its type would hang here instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (DemoMode mode : {DemoMode::Record, DemoMode::Play, DemoMode::Time}) {
        EXPECT_FALSE(beginDemo(mode, fifo, error));
        EXPECT_EQ(error, "not a regular file");
    }
#endif
    EXPECT_EQ(demoMode(), DemoMode::Off);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Plays a demo made by hand to its end (or to the quit the playback asks for) in the given mode.
struct HandPlay {
    // What finishDemo returned; err joins the standard error of the game's run with the text
    // finishDemo wrote to its error stream.
    int status = 0;
    bool quit = false;
    DemoReport report;
    std::string err;
};

HandPlay playHandMade(const kit::Demo& demo, DemoMode mode) {
    const std::string dir = testsupport::MakeTempDir("ht-handmade");
    const std::string file = dir + "/hand.demo";
    std::string error;
    HandPlay result;
    // EXPECT rather than ASSERT throughout, because gtest's ASSERT macros return without a value
    // and this function must return one. A failure is noted and the run goes on.
    EXPECT_TRUE(kit::WriteDemoFile(file, demo, error)) << error;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(beginDemo(mode, file, error)) << error;
    {
        GameHarness harness;
        EXPECT_TRUE(harness.Start(testsupport::DataDir()));
        // The bound turns a playback that never asks to quit into a failed check on quit instead
        // of an endless loop.
        for (int pass = 0; pass < 100000 && harness.Pass(); ++pass) {
        }
        result.err = ::testing::internal::GetCapturedStderr();
        result.quit = harness.Quit();
        result.report = demoReport();
        harness.Stop();
    }
    std::ostringstream out, err;
    result.status = finishDemo(out, err);
    result.err += err.str();
    std::filesystem::remove_all(dir);
    return result;
}

kit::DemoMessage keyDown(std::uint32_t frame, std::uint8_t key) { return {frame, win::WM_KEYDOWN, key, 1}; }

std::size_t lines(const std::string& text, const std::string& start) {
    std::size_t n = 0;
    std::istringstream in(text);
    // Searching backwards from position 0 can match only at the start of the line, so the text
    // further along a line does not count.
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}

TEST(DemoSession, HandMadeDemosPlayToTheirEnd) {
    struct Case {
        const char* what;
        std::vector<kit::DemoMessage> messages;
        std::uint32_t checkpoints;  // wrong ones, all at frame 0
        std::uint32_t framesRun;    // what the playback reaches
        int status;
    };
    const Case cases[] = {
        // What no recording can hold: while paused no frame runs, so the resume is due at once.
        {"paused at 10, resumed two frames later", {keyDown(10, win::VK_F2), keyDown(12, win::VK_F2)}, 0, 60, 0},
        {"paused at 10 for good", {keyDown(10, win::VK_F2)}, 0, 10, 1},
        {"a flood of checkpoints at frame 0", {}, 20000, 60, 1},
    };
    for (DemoMode mode : {DemoMode::Play, DemoMode::Time}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == DemoMode::Play ? ", playdemo" : ", timedemo"));
            kit::Demo demo;
            demo.gameVersion = "hand";
            demo.frames = 60;
            demo.messages = c.messages;
            demo.checkpoints.assign(c.checkpoints, kit::DemoCheckpoint{0, 1, 0x1234});
            const HandPlay play = playHandMade(demo, mode);
            EXPECT_TRUE(play.quit) << "the playback closes the game";
            // A pause with no resume holds the count at 10 of the 60 frames, yet the playback must
            // still quit.
            EXPECT_EQ(play.report.frames, c.framesRun);
            if (mode == DemoMode::Time) {
                // The status is checked for timedemo only; for playdemo the report and the
                // messages carry the test.
                EXPECT_EQ(play.status, c.status) << play.err;
            }
            EXPECT_EQ(play.report.checkpointsMissed, static_cast<int>(c.checkpoints));
            // Only the first mismatch is told, and how many more there were.
            EXPECT_EQ(lines(play.err, "demo: out of step"), c.checkpoints > 0 ? 1u : 0u) << play.err;
            if (c.checkpoints > 1) {
                // The flood has 20000 wrong checkpoints and one is told in full, which leaves
                // 19999. The number is fixed in the text, so a new case with another count above 1
                // needs its own.
                EXPECT_NE(play.err.find("19999 more checkpoints out of step"), std::string::npos);
            }
        }
    }
}

}  // namespace
