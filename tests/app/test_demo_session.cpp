// test_demo_session.cpp -- a recorded game plays back frame for frame: seeded keys with taps,
// pauses, saves and restores are recorded in one folder and replayed in a fresh one, and the
// state hash matches after every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "app/demo_session.h"
#include "platform/demo.h"
#include "support/game_harness.h"
#include "support/input_script.h"
#include "support/state_hash.h"

namespace {

using testsupport::GameHarness;

constexpr std::uint64_t kSeed = 17;
constexpr int kFrames = 20000;

std::vector<std::uint64_t> g_hashes;
void keepHash(int /*frame*/) { g_hashes.push_back(testsupport::HashGameState()); }

TEST(DemoSession, ARecordedGamePlaysBackFrameForFrame) {
    const std::string dir = testsupport::MakeTempDir("ht-session");
    const std::string file = dir + "/script.demo";
    std::string error;
    g_hashes.clear();
    ASSERT_TRUE(beginDemo(DemoMode::Record, file, error)) << error;
    testsupport::ScriptStats stats;
    {
        GameHarness harness;
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        stats = testsupport::PlayScript(harness, kSeed, kFrames, true, &keepHash);
    }
    std::ostringstream out, err;
    ASSERT_EQ(finishDemo(out, err), 0) << err.str();
    ASSERT_EQ(stats.frames, kFrames);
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
    const testsupport::HashRun run = testsupport::RunAgainstHashes(harness, g_hashes);
    EXPECT_TRUE(run.quit) << "the playback closes the game at its end";
    EXPECT_EQ(run.frames, static_cast<int>(g_hashes.size()));
    EXPECT_EQ(run.matched, run.frames) << "out of step after frame " << run.matched + 1;
    const DemoReport report = demoReport();
    EXPECT_EQ(report.checkpointsMissed, 0);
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
    EXPECT_EQ(demoMode(), DemoMode::Off);
}

}  // namespace
