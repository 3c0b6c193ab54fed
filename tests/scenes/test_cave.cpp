// test_cave.cpp -- the scroll keys, the cave floors and holes, jumps, falls with their cost, landings.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <numeric>

#include "hunter/hunter.h"
#include "platform/win.h"
#include "scenes/world_fixture.h"

namespace {

using testworld::WorldTest;

class CaveTest : public WorldTest {
protected:
    // Puts the hunter over floor cell `cell` of the cave, the view as far right as it allows.
    void OverCell(char cave, int cell) {
        // The cell under the hunter is the view position plus his screen x, and the split keeps
        // that sum. Cell 836 gives view 536 and x 300, cell 57 gives view 0 and x 57, and cell
        // 1300 gives view 896 and x 404.
        const int scroll = std::clamp(cell - 300, 0, 896);
        Place(cave, scroll);
        game.hunterX = cell - scroll;
    }
};

struct ScrollKeyCase {
    int key;
    int hunterX;
    int fromX, fromY;
    int toX, toY;
};

// The rows sit on both sides of each limit: the view stays within 80 to 96 vertically and 0 to 896
// sideways. The left key also depends on the hunter: at x 311 the map scrolls from 400 to 399, at
// x 312 it stays.
TEST_F(CaveTest, JungleScrollKeysMoveTheMapWithinItsLimits) {
    const ScrollKeyCase cases[] = {
        {win::VK_UP, 300, 400, 80, 400, 80},    {win::VK_UP, 300, 400, 81, 400, 80},
        {win::VK_DOWN, 300, 400, 80, 400, 81},  {win::VK_DOWN, 300, 400, 96, 400, 96},
        {win::VK_LEFT, 312, 400, 80, 400, 80},  {win::VK_LEFT, 311, 400, 80, 399, 80},
        {win::VK_LEFT, 100, 0, 80, 0, 80},      {win::VK_RIGHT, 581, 896, 80, 896, 80},
        {win::VK_RIGHT, 600, 400, 80, 401, 80},
    };
    for (const ScrollKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.fromX << "," << c.fromY);
        Place('4', c.fromX, c.fromY);
        game.hunterX = c.hunterX;
        Hold(c.key);
        jungleScrollKeys();
        EXPECT_EQ(Map('4')->GetPosX(), c.toX);
        EXPECT_EQ(Map('4')->GetPosY(), c.toY);
        // Each row needs only its own key down, so the key state must not carry over into the next
        // row.
        win::ResetForTests();
    }
}

struct CaveKeyCase {
    int key;
    int jumpTimer, fallTimer;
    int hunterX;
    int toX;
};

// A running jump or fall blocks the keys, down to the last frame: jump timer 1 still holds the
// view at 400. Timer -1 is what a finished jump leaves behind, so it has to count as idle just
// like 0.
TEST_F(CaveTest, CaveScrollKeysGoSidewaysOnlyAndNotWhileJumpingOrFalling) {
    const CaveKeyCase cases[] = {
        {win::VK_LEFT, 0, 0, 311, 399},  {win::VK_LEFT, 0, 0, 312, 400},  {win::VK_LEFT, 10, 0, 311, 400},
        {win::VK_LEFT, -1, 0, 311, 399}, {win::VK_RIGHT, 0, 0, 500, 401}, {win::VK_RIGHT, 0, 3, 500, 400},
        {win::VK_RIGHT, 1, 0, 500, 400}, {win::VK_UP, 0, 0, 300, 400},    {win::VK_DOWN, 0, 0, 300, 400},
    };
    for (const CaveKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " x " << c.hunterX);
        // Height 81 lies between the vertical limits 80 and 96. At 80 the up key would change
        // nothing anyway, so a cave that wrongly scrolled upwards would go unnoticed.
        Place('G', 400, 81);
        game.hunterX = c.hunterX;
        game.jumpTimer = c.jumpTimer;
        game.fallTimer = c.fallTimer;
        Hold(c.key);
        caveScrollKeys();
        EXPECT_EQ(Map('G')->GetPosX(), c.toX);
        EXPECT_EQ(Map('G')->GetPosY(), 81);
        win::ResetForTests();
    }
}

struct CellCase {
    char cave;
    int cell;
    int value;
};

// The edge rows fix where holes begin and end, and the sums fix their lengths. The first hole of
// 'G' runs from cell 57 to 229, which is 229 - 57 + 1 = 173 cells, the first term of its sum.
TEST_F(CaveTest, HoleMarkingSetsExactlyTheHoleCells) {
    for (char cave : {'F', 'G', 'H'}) markCaveHoles(cave);
    const CellCase edges[] = {
        {'F', 835, 0},  {'F', 836, 1},  {'F', 947, 1}, {'F', 948, 0},  {'G', 56, 0},
        {'G', 57, 1},   {'G', 229, 1},  {'G', 230, 0}, {'G', 354, 0},  {'G', 558, 1},
        {'G', 662, 1},  {'G', 845, 1},  {'G', 963, 0}, {'G', 1030, 1}, {'G', 1178, 1},
        {'G', 1328, 1}, {'G', 1329, 0}, {'H', 162, 0}, {'H', 163, 1},  {'H', 330, 1},
        {'H', 464, 1},  {'H', 610, 1},  {'H', 812, 1}, {'H', 976, 1},  {'H', 977, 0},
    };
    for (const CellCase& c : edges) EXPECT_EQ(caveGround(c.cave)[c.cell], c.value) << c.cave << c.cell;
    // A hole cell holds 1 and a floor cell 0, so the sum over the whole floor is the number of
    // hole cells. A stray mark anywhere in the array changes it, even far from the edges tested
    // above.
    const auto holes = [](char cave) {
        const int* ground = caveGround(cave);
        return std::accumulate(ground, ground + kCaveColumns, 0);
    };
    EXPECT_EQ(holes('F'), 112);
    EXPECT_EQ(holes('G'), 173 + 204 + 184 + 67 + 151);
    EXPECT_EQ(holes('H'), 168 + 147 + 165);
    // Codes that name no cave give a null floor, so a caller has to check the pointer before it
    // indexes a cell.
    EXPECT_EQ(caveGround('1'), nullptr);
    EXPECT_EQ(caveGround('Z'), nullptr);
}

struct HoleCase {
    char cave;
    int cell;
    int jumpTimer;
    int scoreBefore;
    bool falls;
    int scoreAfter;
};

// The price depends on the cave: 750 points in 'F', 250 in 'G' and 'H'. A score that cannot cover
// it ends at 0, so 600 in 'F' becomes 0 and not -150. A jump timer above 0 suspends the hole,
// while -1 does not.
TEST_F(CaveTest, AHoleStartsAFallThatCostsPoints) {
    MakeTracedSounds();
    const HoleCase cases[] = {
        {'F', 836, 0, 1000, true, 250},   {'F', 836, 0, 600, true, 0},
        {'F', 835, 0, 1000, false, 1000}, {'G', 57, 0, 1000, true, 750},
        {'H', 976, -1, 1000, true, 750},  {'G', 100, 5, 1000, false, 1000},
        {'G', 200, 0, 100, true, 0},      {'H', 500, 0, 0, true, 0},
        {'F', 836, 0, INT_MIN, true, 0},  // a restored lowest score does not wrap round
    };
    for (const HoleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cave << " cell " << c.cell);
        // The trace is emptied for each row, because the sound count below must cover this one
        // fall and not the falls of earlier rows.
        recorder_->Clear();
        // The table returns to the same cave several times, so marking must be repeatable: a
        // second call leaves hole cells at 1.
        markCaveHoles(c.cave);
        OverCell(c.cave, c.cell);
        game.jumpTimer = c.jumpTimer;
        game.fallTimer = 0;
        game.score = c.scoreBefore;
        checkCaveHole();
        EXPECT_EQ(game.fallTimer, c.falls ? 500 : 0);
        EXPECT_EQ(game.score, c.scoreAfter);
        EXPECT_EQ(CountEvents("play falling.wav 0"), c.falls ? 1 : 0);
    }
}

// The floor of 'F' is marked and cell 836 is a hole there, but the scene is '5'. The step must go
// by the current scene and not by whatever floor happens to be marked.
TEST_F(CaveTest, NoHoleOutsideTheCaves) {
    markCaveHoles('F');
    OverCell('5', 836);
    caveStep();
    EXPECT_EQ(game.fallTimer, 0);
}

struct JumpHeightCase {
    int timer;  // after the frame's decrease
    int hunterY;
    int timerAfter;
};

// The height changes by 10 pixels between bands of 25 timer values: 140 at 475, 130 at 474, up to
// 100 at 375, then down again. At 274 the hunter is back at 150 and the timer becomes -1, so the
// rest of the 500 is never counted down.
TEST_F(CaveTest, TheJumpIsASteppedArc) {
    const JumpHeightCase cases[] = {
        {500, 140, 500}, {499, 140, 499}, {475, 140, 475}, {474, 130, 474}, {449, 120, 449},
        {424, 110, 424}, {375, 100, 375}, {374, 110, 374}, {349, 120, 349}, {300, 130, 300},
        {275, 140, 275}, {274, 150, -1},  {0, 150, -1},
    };
    Place('G', 400);
    game.hunterX = 300;
    game.hunterFacing = 'U';
    for (const JumpHeightCase& c : cases) {
        SCOPED_TRACE(c.timer);
        game.jumpTimer = c.timer;
        // Pose 3 is a marker: the jump poses checked elsewhere are 5 and 10, so an unwanted pose
        // change would show.
        game.hunterPose = 3;
        caveJumpStep();
        EXPECT_EQ(game.hunterY, c.hunterY);
        EXPECT_EQ(game.jumpTimer, c.timerAfter);
        EXPECT_EQ(game.hunterPose, 3) << "facing up: no pose change, no motion";
        EXPECT_EQ(game.hunterX, 300);
        EXPECT_EQ(Map('G')->GetPosX(), 400);
    }
}

// In 'F' a jump stops scrolling at 730, not at 896 as in the other caves. The first step uses up
// the last pixel of view, from 729 to 730, and only later steps move the hunter, who stops at x
// 581.
TEST_F(CaveTest, AJumpRightInTheFirstCaveScrollsTo730ThenMovesTheHunter) {
    Place('F', 729);
    game.hunterX = 579;
    game.hunterFacing = 'R';
    game.jumpTimer = 450;
    caveJumpStep();
    EXPECT_EQ(game.scrollX, 730);
    EXPECT_EQ(game.hunterX, 579);
    EXPECT_EQ(game.hunterPose, 5);
    // Calling the jump step directly leaves the timer at 450, since the countdown belongs to
    // caveStep. The height therefore stays in the 130 band for all six steps, and each step adds
    // one sprite, which gives the count of 6.
    for (int frame = 0; frame < 5; ++frame) caveJumpStep();
    EXPECT_EQ(game.scrollX, 730);
    EXPECT_EQ(game.hunterX, 581);
    ASSERT_EQ(spriteList.GetCount(), 6);
    const engine::Sprite* last = spriteList.GetLast();
    EXPECT_EQ(last->GetTileSheet(), game.minerSheet);
    EXPECT_EQ(last->GetFrame(), 5u);
    EXPECT_EQ(last->GetPosX(), 581);
    EXPECT_EQ(last->GetPosY(), 130);
}

struct JumpMoveCase {
    char cave;
    char facing;
    int scrollX, hunterX;
    int scrollAfter, hunterAfter;
    int pose;
};

// Each step moves exactly one thing by one pixel: the view while it has room, otherwise the
// hunter. With the view at 0 and the hunter at x 0 nothing is left to move, but the left jump pose
// 10 is still set.
TEST_F(CaveTest, AJumpCarriesTheViewFirstAndTheHunterAtTheEnds) {
    const JumpMoveCase cases[] = {
        {'G', 'R', 800, 300, 801, 300, 5}, {'G', 'R', 896, 300, 896, 301, 5},
        {'H', 'R', 895, 300, 896, 300, 5}, {'G', 'L', 5, 300, 4, 300, 10},
        {'F', 'L', 0, 10, 0, 9, 10},       {'H', 'L', 0, 0, 0, 0, 10},
    };
    for (const JumpMoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cave << c.facing << c.scrollX);
        Place(c.cave, c.scrollX);
        game.hunterX = c.hunterX;
        game.hunterFacing = c.facing;
        game.jumpTimer = 400;
        caveJumpStep();
        EXPECT_EQ(Map(c.cave)->GetPosX(), c.scrollAfter);
        // The scrollX copy has to match the map within the same step, because the cell under the
        // hunter is worked out from it.
        EXPECT_EQ(game.scrollX, c.scrollAfter);
        EXPECT_EQ(game.hunterX, c.hunterAfter);
        EXPECT_EQ(game.hunterPose, c.pose);
    }
}

TEST_F(CaveTest, AJumpFromFiveHundredRuns226FramesAndClearsTheHole) {
    markCaveHoles('F');
    OverCell('F', 800);  // view at 500: a right jump scrolls it on to 726
    game.hunterFacing = 'R';
    game.hunterY = 150;
    game.jumpTimer = 500;
    int frames = 0;
    // After frame n the hunter is over cell 800 + n, so he crosses the hole, cells 836 to 947, in
    // frames 36 to 147. The timer reads 500 - n, and frame 226 brings it to 274, where the jump
    // ends. That last frame still scrolls, hence 726.
    while (game.jumpTimer > 0) {
        caveStep();
        ++frames;
        ASSERT_EQ(game.fallTimer, 0) << "holes are ignored while jumping";
    }
    EXPECT_EQ(frames, 226);
    EXPECT_EQ(game.jumpTimer, -1);
    EXPECT_EQ(game.hunterY, 150);
    EXPECT_EQ(game.scrollX, 726);
    // This is the first step that begins with the jump over, so it is the first one in which the
    // hole check counts.
    caveStep();
    EXPECT_EQ(game.fallTimer, 0) << "landed beyond the hole at cell 1026";
}

// The hunter sinks one pixel a step and stops at 500. Only the sprite is shifted, 200 + 50 = 250;
// hunterX keeps its value, because the landing later works out the cell from it.
TEST_F(CaveTest, TheFallSinksAndIsDrawnFiftyPixelsRight) {
    Place('H', 100);
    game.hunterX = 200;
    const struct { int from, to; } cases[] = {{150, 151}, {499, 500}, {500, 500}};
    for (const auto& c : cases) {
        game.hunterY = c.from;
        caveFallStep();
        EXPECT_EQ(game.hunterY, c.to);
        EXPECT_EQ(game.hunterPose, 12);
        EXPECT_EQ(game.hunterX, 200);
        EXPECT_EQ(spriteList.GetLast()->GetPosX(), 250);
        EXPECT_EQ(spriteList.GetLast()->GetPosY(), c.to);
        EXPECT_EQ(spriteList.GetLast()->GetFrame(), 12u);
    }
}

struct LandingCase {
    char cave;
    char facing;
    int hunterX, scrollX;
    int landX, landScroll;
};

// Each step goes 26 cells against the facing: 10 from the hunter's x and 16 from the view. In the
// first row cell 900 leads to 874 and 848, both holes, then 822, so x is 311 - 30 = 281 and the
// view 589 - 48 = 541.
TEST_F(CaveTest, TheLandingStepsBackToTheNearestFloor) {
    const LandingCase cases[] = {
        {'F', 'R', 311, 589, 281, 541},  // probes 874, 848, 822
        {'G', 'L', 200, 800, 220, 832},  // probes 1026, 1052
        {'G', 'R', 15, 100, 5, 20},      // off the left of the screen: back 32, x 5
        {'F', 'R', 300, 100, 290, 84},   // on floor already: one step
        {'G', 'R', 100, 0, 48, 0},       // the view stays at the map's left end, over cell 48
        {'G', 'L', 400, 896, 452, 896},  // and at its right end, over cell 1348
        // Entered from the right (580, 890), one jump left: four steps, to x 620 over cell 1348.
        {'G', 'L', 580, 664, 620, 728},
        {'H', 'L', 560, 300, 610, 380},  // from cell 860 five steps over cell 990
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cave << c.facing << " " << c.hunterX << "," << c.scrollX);
        // Each landing draws one standing sprite, so the list is emptied per row for the count of
        // 1 to hold.
        spriteList.Clear(true);
        markCaveHoles(c.cave);
        Place(c.cave, c.scrollX, 90);
        game.hunterX = c.hunterX;
        game.hunterFacing = c.facing;
        game.hunterY = 500;
        landHunter();
        EXPECT_EQ(game.hunterX, c.landX);
        EXPECT_EQ(game.scrollX, c.landScroll);
        EXPECT_EQ(Map(c.cave)->GetPosX(), c.landScroll);
        EXPECT_EQ(Map(c.cave)->GetPosY(), 90);
        // The entry position follows the landing, because entering a scene places the map from
        // entryScrollX.
        EXPECT_EQ(game.entryScrollX, c.landScroll);
        // landHunter alone leaves the height at 149; a whole fall run through caveStep ends at
        // 150.
        EXPECT_EQ(game.hunterY, 149);
        ASSERT_EQ(spriteList.GetCount(), 1);
        const engine::Sprite* stand = spriteList.GetLast();
        EXPECT_EQ(stand->GetTileSheet(), game.minerSheet);
        EXPECT_EQ(stand->GetFrame(), c.facing == 'L' ? 7u : 0u);
        EXPECT_EQ(stand->GetPosX(), c.landX);
        EXPECT_EQ(game.hunterPose, c.facing == 'L' ? 7 : 0);
    }
}

// Every hole cell of every cave, reached with the view at either end of what the cell allows
// and in between, facing either way: the landing leaves the view inside the map and the cell
// under the hunter inside the floor. His x is not bounded on the right: walking left into the
// long hole of 'G' from the screen's right edge, he lands at x 661, and the next step right puts
// him back at 581.
TEST_F(CaveTest, EveryLandingStaysWithinTheMapAndTheFloor) {
    int landings = 0;
    for (char cave : {'F', 'G', 'H'}) {
        markCaveHoles(cave);
        const int* ground = caveGround(cave);
        for (int cell = 0; cell < kCaveColumns; ++cell) {
            if (ground[cell] != 1) continue;
            // The view range keeps the hunter on screen over the cell, with x between 0 and 581.
            // For cell 836 it runs from 255 to 836, with 545 as the middle value.
            const int lowest = std::max(0, cell - 581);
            const int highest = std::min(896, cell);
            for (int scroll : {lowest, (lowest + highest) / 2, highest}) {
                for (char facing : {'L', 'R'}) {
                    Place(cave, scroll);
                    game.hunterX = cell - scroll;
                    game.hunterFacing = facing;
                    landHunter();
                    ++landings;
                    const int under = game.hunterX + game.scrollX;
                    ASSERT_GE(game.hunterX, 0) << cave << cell << facing << scroll;
                    ASSERT_GE(game.scrollX, 0) << cave << cell << facing << scroll;
                    ASSERT_LE(game.scrollX, 896) << cave << cell << facing << scroll;
                    ASSERT_EQ(Map(cave)->GetPosX(), game.scrollX);
                    ASSERT_GE(under, 0);
                    ASSERT_LT(under, kCaveColumns);
                }
            }
        }
        // Every landing adds a sprite, so the list is emptied after each cave to keep it from
        // growing through thousands of landings.
        spriteList.Clear(true);
    }
    // This guards against loops that find no holes and so check nothing. The caves have 112 + 779
    // + 480 = 1371 hole cells, and three views times two facings make 8226 landings.
    EXPECT_GT(landings, 6000);
}

TEST_F(CaveTest, AWholeFallLandsOnFloorAndTheCaveGoesOn) {
    MakeTracedSounds();
    markCaveHoles('F');
    OverCell('F', 836);
    game.hunterFacing = 'R';
    game.hunterY = 150;
    int frames = 0;
    // The fall timer is still 0 before the first step, so the body must run once before the test.
    // That first step both starts the fall and counts as one of its 500 frames.
    do {
        caveStep();
        ++frames;
    } while (game.fallTimer > 0);
    EXPECT_EQ(frames, 500);
    EXPECT_EQ(game.hunterY, 150);
    EXPECT_EQ(game.score, 250);
    // The first probe is cell 836 - 26 = 810, already floor. If he landed on a hole cell, the
    // extra step below would start a second fall and play the sound again.
    EXPECT_EQ(caveGround('F')[game.hunterX + game.scrollX], 0);
    caveStep();
    EXPECT_EQ(game.fallTimer, 0);
    EXPECT_EQ(CountEvents("play falling.wav 0"), 1);
}

// From the right end of cave 'G', facing left, one tap of Ctrl: the jump carries the view 226
// pixels left, the hunter comes down over the hole at cell 1251 and lands three steps right.
TEST_F(CaveTest, AJumpLeftIntoAHoleLandsWhereTheStepsEnd) {
    MakeTracedSounds();
    markCaveHoles('G');
    Place('G', 896);
    game.hunterX = 581;
    game.hunterY = 150;
    game.hunterFacing = 'L';
    game.jumpTimer = 500;  // what Ctrl sets in a cave
    for (int frame = 0; frame < 226; ++frame) caveStep();
    ASSERT_EQ(game.jumpTimer, -1);
    ASSERT_EQ(game.scrollX, 670);
    caveStep();  // the jump is over, and he is over the hole
    // Without a started fall the loop below would end at once, and the checks after it would fail
    // for a misleading reason.
    ASSERT_GT(game.fallTimer, 0);
    while (game.fallTimer > 0) caveStep();
    EXPECT_EQ(CountEvents("play falling.wav 0"), 1);
    // From cell 1251 the probes are 1277, 1303 and 1329, the first floor cell after the hole.
    // Three steps give x 581 + 30 = 611 and view 670 + 48 = 718.
    EXPECT_EQ(game.hunterX, 611);
    EXPECT_EQ(game.scrollX, 718);
    EXPECT_EQ(Map('G')->GetPosX(), 718);
    EXPECT_EQ(game.hunterY, 150);
}

// The countdown and the arc do not depend on the scene: 380 drops to 379, which lies in the top
// band, height 100. Only the sideways motion needs a cave, so a jump begun in one can finish after
// an exit.
TEST_F(CaveTest, AJumpUnderWayGoesOnInTheNextScene) {
    Place('1', 0);
    game.hunterFacing = 'R';
    game.hunterX = 5;
    game.jumpTimer = 380;
    caveStep();
    EXPECT_EQ(game.jumpTimer, 379);
    EXPECT_EQ(game.hunterY, 100);
    EXPECT_EQ(game.hunterX, 5) << "no cave, no sideways motion";
    EXPECT_EQ(Map('1')->GetPosX(), 0);
}

}  // namespace
