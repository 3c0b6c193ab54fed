// test_replay.cpp -- a fixed, seeded input script through the real frame loop ends in the same
// game state on every run and build; the hash is kept in replay.hash beside this file.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game/game_state.h"
#include "support/game_harness.h"
#include "support/input_script.h"
#include "support/state_hash.h"

namespace {

constexpr std::uint64_t kReplaySeed = 20261221;
constexpr int kReplayFrames = 100000;

std::string hashFile() { return testsupport::SourceDir() + "/tests/app/replay.hash"; }

TEST(Replay, SeededScriptEndsInTheRecordedState) {
    testsupport::GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    const testsupport::ScriptStats stats = testsupport::PlayScript(harness, kReplaySeed, kReplayFrames, true);
    ASSERT_EQ(stats.frames, kReplayFrames);
    char actual[32];
    std::snprintf(actual, sizeof actual, "%016" PRIx64, testsupport::HashGameState());
    std::printf("replay: %d frames, level %d, scene %c, score %d, hash %s\n", stats.frames, game.levelNumber,
                game.sceneCode, game.score, actual);
    if (std::getenv("HT_UPDATE_REPLAY")) {
        std::ofstream(hashFile()) << actual << "\n";
        GTEST_SKIP() << "replay hash written: " << actual;
    }
    std::string expected;
    std::ifstream(hashFile()) >> expected;
    EXPECT_EQ(expected, actual) << "the game's behaviour changed; if on purpose, rerun with "
                                   "HT_UPDATE_REPLAY=1 and commit tests/app/replay.hash";
}

}  // namespace
