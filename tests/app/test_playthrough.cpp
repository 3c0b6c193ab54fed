// test_playthrough.cpp -- the real frame loop with held keys: through level 1 into level 2, and
// over or into the hole of cave 'F'.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "platform/win.h"
#include "scenes/scenes.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

constexpr int kFrameCap = 40000;
constexpr int kHoleStart = 836;
constexpr int kHoleEnd = 947;

int cellUnderHunter() { return game.hunterX + game.scrollX; }

TEST(PlayThrough, HoldingRightCrossesLevelOneIntoLevelTwo) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    win::SimulateKey(win::VK_RIGHT, true);
    std::string scenes(1, game.sceneCode);
    int frames = 0;
    while (frames < kFrameCap && !(game.levelNumber == 2 && game.sceneCode == '1')) {
        ASSERT_EQ(harness.Frames(1), 1);
        ++frames;
        if (game.sceneCode != scenes.back()) scenes.push_back(game.sceneCode);
    }
    win::SimulateKey(win::VK_RIGHT, false);
    EXPECT_EQ(scenes, "1231");
    EXPECT_EQ(game.levelNumber, 2);
    EXPECT_EQ(game.sceneCode, '1');
    EXPECT_EQ(game.hunterX, 5);
    // Scene '1' starts at its left end, and the held key has scrolled it one pixel since.
    EXPECT_EQ(game.scrollX, 1);
    // The level just finished was the first: no bonus; animals may have cost points.
    EXPECT_LE(game.score, 1000);
}

class CaveF : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        ASSERT_EQ(harness.Frames(1), 1);  // the first frame places the hunter and builds the animals
        game.levelNumber = 5;
        game.hunterX = 250;
        game.entryScrollX = 500;
        game.hunterFacing = 'R';
        enterScene('F');
        syncScroll();
        win::SimulateKey(win::VK_RIGHT, true);
    }
    void TearDown() override { win::SimulateKey(win::VK_RIGHT, false); }

    GameHarness harness;
};

TEST_F(CaveF, WalkingRightFallsIntoTheHoleAndLandsBehindIt) {
    int frames = 0;
    while (game.fallTimer <= 0 && frames++ < kFrameCap) ASSERT_EQ(harness.Frames(1), 1);
    ASSERT_GT(game.fallTimer, 0) << "never fell";
    EXPECT_GE(cellUnderHunter(), kHoleStart);
    EXPECT_LE(cellUnderHunter(), kHoleEnd);
    win::SimulateKey(win::VK_RIGHT, false);
    EXPECT_EQ(game.score, 250) << "a fall into the hole of 'F' costs 750";
    while (game.fallTimer > 0 && frames++ < kFrameCap) ASSERT_EQ(harness.Frames(1), 1);
    EXPECT_EQ(game.fallTimer, 0);
    EXPECT_EQ(game.hunterY, 150);
    EXPECT_LT(cellUnderHunter(), kHoleStart) << "he lands on the floor before the hole";
    EXPECT_EQ(game.score, 250);
    EXPECT_EQ(game.sceneCode, 'F');
}

TEST_F(CaveF, AJumpCarriesHimOverTheHole) {
    int frames = 0;
    while (cellUnderHunter() < kHoleStart - 30 && frames++ < kFrameCap) ASSERT_EQ(harness.Frames(1), 1);
    // Ctrl, as the player presses it: the jump runs for its frames.
    win::SimulateKey(win::VK_CONTROL, true);
    win::SimulateKey(win::VK_CONTROL, false);
    ASSERT_EQ(harness.Frames(1), 1);
    EXPECT_GT(game.jumpTimer, 0);
    int highest = game.hunterY;
    while (game.jumpTimer > 0 && frames++ < kFrameCap) {
        ASSERT_EQ(harness.Frames(1), 1);
        EXPECT_LE(game.fallTimer, 0) << "fell during the jump at cell " << cellUnderHunter();
        highest = std::min(highest, game.hunterY);
    }
    EXPECT_EQ(game.jumpTimer, -1);
    EXPECT_EQ(highest, 100) << "the jump's arc tops out 50 above the floor";
    EXPECT_GT(cellUnderHunter(), kHoleEnd) << "the jump ends beyond the hole";
    EXPECT_EQ(game.fallTimer, 0);
    EXPECT_EQ(game.score, 1000);
}

}  // namespace

// Level 5 leads left from cave 'H' into cave 'G', where he enters at x 580 near the right end.
// One jump left from there ends over a hole; the landing steps him back right, past x 581 but
// still on the screen, and his next step right brings him back to 581.
TEST(PlayThrough, ALeftExitIntoCaveGAndOneJumpLandOnTheScreen) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_EQ(harness.Frames(1), 1);
    game.levelNumber = 5;
    game.entryScrollX = 0;
    enterScene('H');
    game.hunterX = 0;
    game.hunterFacing = 'L';
    syncScroll();
    win::SimulateKey(win::VK_LEFT, true);
    ASSERT_EQ(harness.Frames(1), 1);
    win::SimulateKey(win::VK_LEFT, false);
    ASSERT_EQ(game.sceneCode, 'G');
    ASSERT_EQ(game.hunterX, 580);
    win::SimulateKey(win::VK_CONTROL, true);
    win::SimulateKey(win::VK_CONTROL, false);
    int frames = 0;
    bool fell = false;
    do {
        ASSERT_EQ(harness.Frames(1), 1);
        fell = fell || game.fallTimer > 0;
        ASSERT_GE(game.hunterX, 0);
        ASSERT_LT(game.hunterX, 640) << "frame " << frames;
    } while ((game.jumpTimer > 0 || game.fallTimer > 0 || !fell) && ++frames < kFrameCap);
    EXPECT_TRUE(fell);
    EXPECT_EQ(game.sceneCode, 'G');
    EXPECT_EQ(game.hunterX, 620);
    EXPECT_EQ(game.scrollX, 728);
    EXPECT_EQ(cellUnderHunter(), 1348) << "the floor just past the hole 1178 .. 1328";
    win::SimulateKey(win::VK_RIGHT, true);
    ASSERT_EQ(harness.Frames(1), 1);
    win::SimulateKey(win::VK_RIGHT, false);
    EXPECT_EQ(game.hunterX, 581);
}
