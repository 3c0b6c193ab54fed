// test_whole_game.cpp -- the autoplayer plays a fresh game from the intro to the final score
// through every level and scene, and its keys are the demo tests/demos/whole-game.demo; a demo
// plays the same game again, and one that is out of step says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/demo_session.h"
#include "game/game_state.h"
#include "platform/demo.h"
#include "support/autoplayer.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

constexpr int kFrameCap = 200000;

std::string demoFile() { return testsupport::SourceDir() + "/tests/demos/whole-game.demo"; }

// Each level from scene '1' along its exit list to its final scene; level 11 ends in the final
// score, 'Z'.
const std::map<int, std::string> kLevelScenes = {
    {1, "123"},
    {2, "1245C783"},
    {3, "1245C39AB"},
    {4, "12678"},
    {5, "12345C6789ABFGH"},
    {6, "12345C6789AB"},
    {7, "12345C678"},
    {8, "126"},
    {9, "1245C39AB"},
    {10, "12345C6789ABFGH"},
    {11, "12345C6789ABZ"},
};

// A pit needs a jump: 'F' has one, 'G' five, 'H' three; levels 5 and 10 go through the caves.
constexpr int kPitsCrossed = 2 * (1 + 5 + 3);

bool sameInput(const kit::Demo& a, const kit::Demo& b) {
    if (a.frames != b.frames || a.keys.size() != b.keys.size() || a.messages.size() != b.messages.size() ||
        a.checkpoints.size() != b.checkpoints.size())
        return false;
    for (std::size_t i = 0; i < a.keys.size(); ++i)
        if (a.keys[i].frame != b.keys[i].frame || a.keys[i].key != b.keys[i].key ||
            a.keys[i].state != b.keys[i].state)
            return false;
    for (std::size_t i = 0; i < a.messages.size(); ++i)
        if (a.messages[i].frame != b.messages[i].frame || a.messages[i].message != b.messages[i].message ||
            a.messages[i].key != b.messages[i].key)
            return false;
    for (std::size_t i = 0; i < a.checkpoints.size(); ++i)
        if (a.checkpoints[i].frame != b.checkpoints[i].frame || a.checkpoints[i].hash != b.checkpoints[i].hash)
            return false;
    return true;
}

TEST(WholeGame, TheAutoplayerFinishesEveryLevelAndItsDemoIsTheCheckedInOne) {
    const std::string dir = testsupport::MakeTempDir("ht-whole");
    const std::string recorded = dir + "/whole-game.demo";
    std::string error;
    ASSERT_TRUE(beginDemo(DemoMode::Record, recorded, error)) << error;
    testsupport::AutoPlayer player;
    {
        GameHarness harness;
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        while (!harness.Quit() && player.Log().frames < kFrameCap) {
            player.Decide();
            if (harness.Frames(1) == 1) player.Observe();
        }
        player.ReleaseAll();
        ASSERT_TRUE(harness.Quit()) << "the game did not end within " << kFrameCap << " frames; at level "
                                    << game.levelNumber << " scene " << game.sceneCode << " at ("
                                    << game.hunterX << ", " << game.hunterY << "), view x " << game.scrollX
                                    << ", hit timer " << game.hitTimer << ", animal at (" << game.animalX
                                    << ", " << game.animalY << ")";
        EXPECT_EQ(game.sceneCode, 'Z');
        EXPECT_EQ(game.levelNumber, 11);
        std::printf("whole game: %d frames, final score %d, %d catches, %d jumps\n", player.Log().frames,
                    game.score, player.Log().catches, player.Log().jumps);
    }
    std::ostringstream out, err;
    ASSERT_EQ(finishDemo(out, err), 0) << err.str();

    const testsupport::AutoplayLog& log = player.Log();
    EXPECT_EQ(log.scenesByLevel, kLevelScenes);
    EXPECT_EQ(log.falls, 0);
    EXPECT_EQ(log.jumps, kPitsCrossed) << "one jump over each pit, no more";
    EXPECT_EQ(log.gliderRestarts, 0);
    EXPECT_GT(log.dodgeFrames, 0) << "it steps out of the animals' way";
    EXPECT_EQ(log.outfitsWorn.size(), 5u) << log.outfitsWorn;
    // Every crossing of the sky rides updrafts: scenes '7' and '8' wherever a level has them.
    for (const auto& [level, scenes] : kLevelScenes) {
        for (char glider : {'7', '8'}) {
            if (scenes.find(glider) == std::string::npos) continue;
            EXPECT_EQ(log.updraftsBySceneVisit.count("L" + std::to_string(level) + ":" + glider), 1u)
                << "no updraft in level " << level << " scene " << glider;
        }
    }

    kit::Demo fresh, kept;
    ASSERT_TRUE(kit::ReadDemoFile(recorded, fresh, error)) << error;
    EXPECT_EQ(fresh.checkpoints.size(), 12u) << "eleven level starts and the end";
    if (std::getenv("HT_UPDATE_DEMO")) {
        std::filesystem::copy_file(recorded, demoFile(), std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "tests/demos/whole-game.demo written";
    }
    ASSERT_TRUE(kit::ReadDemoFile(demoFile(), kept, error)) << error;
    EXPECT_TRUE(sameInput(fresh, kept)) << "the whole game plays differently now; if on purpose, rerun with "
                                           "HT_UPDATE_DEMO=1 and commit tests/demos/whole-game.demo (and its "
                                           "figures in tests/demos/whole-game.expect and the README)";
    std::filesystem::remove_all(dir);
}

// In-process, the same as --timedemo (which make test runs on the checked-in demo itself): a
// demo with one changed checkpoint plays to its end, matches every other checkpoint, and reports
// the changed one as out of step.
TEST(WholeGame, ATamperedCheckpointIsReportedOutOfStep) {
    kit::Demo demo;
    std::string error;
    ASSERT_TRUE(kit::ReadDemoFile(demoFile(), demo, error)) << error;
    ASSERT_GE(demo.checkpoints.size(), 3u);
    const std::string dir = testsupport::MakeTempDir("ht-tamper");
    demo.checkpoints[2].hash ^= 1;
    const std::string tampered = dir + "/tampered.demo";
    ASSERT_TRUE(kit::WriteDemoFile(tampered, demo, error)) << error;

    ASSERT_TRUE(beginDemo(DemoMode::Time, tampered, error)) << error;
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    while (harness.Pass()) {
    }
    EXPECT_TRUE(harness.Quit());
    const DemoReport report = demoReport();
    EXPECT_EQ(report.frames, demo.frames);
    EXPECT_EQ(report.checkpointsMissed, 1);
    EXPECT_EQ(report.checkpointsMatched, static_cast<int>(demo.checkpoints.size()) - 1);
    EXPECT_EQ(game.sceneCode, 'Z');
    harness.Stop();
    std::ostringstream out, err;
    EXPECT_EQ(finishDemo(out, err), 1);
    EXPECT_EQ(out.str().rfind("timedemo: " + std::to_string(demo.frames) + " frames in ", 0), 0u) << out.str();
    std::filesystem::remove_all(dir);
}

}  // namespace
