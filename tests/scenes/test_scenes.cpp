// test_scenes.cpp -- scene entry, the view read-back, scene music, the glider's sink, drift and updrafts.
#include <gtest/gtest.h>

#include "scenes/world_fixture.h"

namespace {

using testworld::WorldTest;

class SceneTest : public WorldTest {};

struct EntryCase {
    char code;
    int hunterY;  // after entry from y 123
};

// Only '3', '6', '7' and the three caves set a height of their own; elsewhere the hunter keeps the
// one he had. The start value 123 equals none of the fixed heights, so a kept height cannot be
// mistaken for a set one.
TEST_F(SceneTest, EntrySetsTheSceneHeightAndPutsTheMapAtTheEntryPosition) {
    constexpr int kKept = 123;
    const EntryCase cases[] = {
        {'1', kKept}, {'2', kKept}, {'3', 159},   {'4', kKept}, {'5', kKept},
        {'6', 96},    {'7', 54},    {'8', kKept}, {'9', kKept}, {'A', kKept},
        {'B', kKept}, {'C', kKept}, {'F', 150},   {'G', 150},   {'H', 150},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.code);
        game.hunterY = kKept;
        // The entry position 17, the old map position 300 and the old copy 555 all differ, so each
        // check below can tell which value was used.
        game.entryScrollX = 17;
        game.scrollX = 555;
        Map(c.code)->MoveTo(300, 10);
        enterScene(c.code);
        EXPECT_EQ(game.sceneCode, c.code);
        EXPECT_EQ(game.hunterY, c.hunterY);
        EXPECT_EQ(Map(c.code)->GetPosX(), 17);
        EXPECT_EQ(Map(c.code)->GetPosY(), 80);
        EXPECT_EQ(game.scrollX, 555) << "the copy waits for the next syncScroll";
    }
}

// Cells 836 of 'F' and 163 of 'H' are the first hole cells of those caves. They stay 0, since a
// cave's holes are marked when that cave itself is entered.
TEST_F(SceneTest, EnteringACaveMarksOnlyItsOwnHoles) {
    enterScene('G');
    EXPECT_EQ(game.caveGroundG[57], 1);
    EXPECT_EQ(game.caveGroundF[836], 0);
    EXPECT_EQ(game.caveGroundH[163], 0);
}

// 'Z' has no map and no height of its own, so entry leaves the hunter and the map of the previous
// scene where they were.
TEST_F(SceneTest, GameOverOnlySetsTheCode) {
    game.hunterY = 200;
    Place('B', 400);
    enterScene('Z');
    EXPECT_EQ(game.sceneCode, 'Z');
    EXPECT_EQ(game.hunterY, 200);
    EXPECT_EQ(Map('B')->GetPosX(), 400);
}

TEST_F(SceneTest, SyncScrollCopiesTheCurrentMapAndIgnoresCodesWithoutOne) {
    for (char code : {'1', 'C', 'E', 'H'}) {
        SCOPED_TRACE(code);
        game.sceneCode = code;
        Map(code)->MoveTo(321, 90);
        // A view position is never negative, so -1 in both copies proves that the sync wrote them.
        game.scrollX = game.scrollY = -1;
        syncScroll();
        EXPECT_EQ(game.scrollX, 321);
        EXPECT_EQ(game.scrollY, 90);
        EXPECT_EQ(currentSceneMap(), Map(code));
    }
    // Without a map there is nothing to copy: the old values 7 and 8 stay, and currentSceneMap
    // returns null, which callers have to allow for.
    for (char code : {'Z', ' '}) {
        game.sceneCode = code;
        game.scrollX = 7;
        game.scrollY = 8;
        syncScroll();
        EXPECT_EQ(game.scrollX, 7);
        EXPECT_EQ(game.scrollY, 8);
        EXPECT_EQ(currentSceneMap(), nullptr);
    }
}

// The value -1 means no music. Scene 'E' gets it although it has a map, so having a map does not
// imply having music.
TEST_F(SceneTest, SceneMusicFollowsTheTable) {
    const struct {
        char code;
        int music;
    } cases[] = {
        {'1', kSoundJungle},
        {'2', kSoundJungle},
        {'6', kSoundJungle},
        {'3', kSoundRiver},
        {'4', kSoundRiver},
        {'5', kSoundRiver},
        {'C', kSoundRiver},
        {'7', kSoundColdWind},
        {'8', kSoundColdWind},
        {'9', kSoundBubbling},
        {'A', kSoundBubbling},
        {'B', kSoundBubbling},
        {'F', kSoundCaveWater},
        {'G', kSoundCaveWater},
        {'H', kSoundCaveWater},
        {'E', -1},
        {'Z', -1},
        {' ', -1},
    };
    for (const auto& c : cases) EXPECT_EQ(sceneMusic(c.code), c.music) << c.code;
}

// ---- The glider ----

class GliderTest : public SceneTest {
protected:
    // Facing 'U' rules out sideways drift and view 600 rules out a lift, so a test sees plain
    // sinking unless it changes one of them.
    void SetUp() override {
        SceneTest::SetUp();
        game.gliderFlag = 'Y';
        game.hunterFacing = 'U';
        Place('7', 600);  // no updraft zone of '7' covers x 600
    }
};

TEST_F(GliderTest, SinksOnePixelAFrameWithoutAnUpdraft) {
    game.hunterY = 100;
    sceneStep();
    EXPECT_EQ(game.hunterY, 101);
    EXPECT_EQ(game.updraftFlag, 'N');
}

// The limit is tested on the height at the start of the frame: from 387 he still sinks to 388, and
// only the next step touches down. That step sets the height to 20 without sinking further, costs
// no points and leaves his screen x alone.
TEST_F(GliderTest, TouchesDownBelow387AndStartsAgainFromTheLeftWhileDriftingOn) {
    game.hunterFacing = 'R';
    game.hunterX = 300;
    game.score = 1234;
    game.hunterY = 387;
    sceneStep();
    EXPECT_EQ(game.hunterY, 388);
    EXPECT_EQ(game.scrollX, 601);
    sceneStep();
    EXPECT_EQ(game.hunterY, 20);
    EXPECT_EQ(game.entryScrollX, 5);
    EXPECT_EQ(Map('7')->GetPosX(), 6) << "reset to 5, then the same frame's drift";
    EXPECT_EQ(game.scrollX, 6);
    EXPECT_EQ(game.hunterX, 300);
    EXPECT_EQ(game.score, 1234);
}

TEST_F(GliderTest, RisesInAnUpdraftButNotAboveTheTop) {
    game.updraftFlag = 'Y';
    // A running lift timer keeps the zones from being tested. At 0 the test would clear the flag
    // here, as no zone lies at this position, and the glider would sink.
    game.updraftTimer = 50;
    game.hunterY = 10;
    sceneStep();
    EXPECT_EQ(game.hunterY, 9);
    game.hunterY = 0;
    sceneStep();
    EXPECT_EQ(game.hunterY, 0);
}

// The drift is one pixel a frame for 'R' and 'L' and none for 'U' and 'D'. It stops at 0 and 896,
// the ends of the map, while the sinking continues.
TEST_F(GliderTest, DriftsTowardsItsFacingWithinTheMap) {
    const struct {
        char facing;
        int from, to;
    } cases[] = {{'R', 600, 601}, {'L', 600, 599}, {'U', 600, 600},
                 {'D', 600, 600}, {'R', 896, 896}, {'L', 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        // Every step sinks the glider by one, so the height is set again for each row; otherwise
        // the check for 101 would hold only in the first.
        game.hunterY = 100;
        game.hunterFacing = c.facing;
        Map('7')->MoveTo(c.from, 80);
        sceneStep();
        EXPECT_EQ(Map('7')->GetPosX(), c.to);
        // The copy must already include this frame's drift, not wait for the next sync.
        EXPECT_EQ(game.scrollX, c.to);
        EXPECT_EQ(game.hunterY, 101) << "the sink goes on whatever the facing";
    }
}

// Both conditions are needed: the glider flag and one of the glider scenes. Scene '7' without the
// glider and scene '6' with it each leave height and view unchanged.
TEST_F(GliderTest, NothingMovesOnFootOrOutsideTheGliderScenes) {
    game.hunterY = 100;
    game.hunterFacing = 'R';
    game.gliderFlag = 'N';
    sceneStep();
    EXPECT_EQ(game.hunterY, 100);
    EXPECT_EQ(Map('7')->GetPosX(), 600);
    game.gliderFlag = 'Y';
    Place('6', 600);
    sceneStep();
    EXPECT_EQ(game.hunterY, 100);
    EXPECT_EQ(Map('6')->GetPosX(), 600);
}

// ---- Updrafts ----

struct UpdraftCase {
    char scene;
    int scrollX, hunterY;
    char flag;
    int timer;
};

// A zone depends on height and view together, and each has its own lift duration. In '7' height
// 230 fires at view 0 but not at view 1; in '8' height 147 fires at view 790 but not at 791.
TEST_F(SceneTest, UpdraftZonesFireByHeightAndViewPosition) {
    const UpdraftCase cases[] = {
        {'7', 0, 230, 'Y', 100},   {'7', 470, 170, 'N', 0}, {'7', 896, 180, 'Y', 200},
        {'7', 0, 209, 'N', 0},     {'7', 1, 230, 'N', 0},   {'7', 160, 251, 'Y', 300},
        {'8', 39, 216, 'Y', 100},  {'8', 80, 79, 'N', 0},   {'8', 575, 171, 'Y', 200},
        {'8', 790, 147, 'Y', 200}, {'8', 791, 147, 'N', 0},
    };
    for (const UpdraftCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.scrollX << " " << c.hunterY);
        game.sceneCode = c.scene;
        game.scrollX = c.scrollX;
        game.hunterY = c.hunterY;
        // The flag starts at 'Y', so the rows that expect 'N' prove that a test outside every zone
        // clears it. The timer must be 0, or no zone would be tested.
        game.updraftFlag = 'Y';
        game.updraftTimer = 0;
        updraftZones();
        EXPECT_EQ(game.updraftFlag, c.flag);
        EXPECT_EQ(game.updraftTimer, c.timer);
    }
}

TEST_F(SceneTest, ALiftLastsItsDurationAndNoZoneIsTestedMeanwhile) {
    game.sceneCode = '7';
    game.scrollX = 0;
    game.hunterY = 230;
    updraftZones();
    ASSERT_EQ(game.updraftTimer, 100);
    game.scrollX = 896;  // inside the last zone, which would give 200
    game.hunterY = 180;
    // Each call only counts the timer down by one, so 100 calls bring it from 100 to 0 with the
    // flag still 'Y'. Had a zone been tested on the way, the timer would have jumped to 200.
    for (int frame = 0; frame < 100; ++frame) updraftZones();
    EXPECT_EQ(game.updraftFlag, 'Y');
    EXPECT_EQ(game.updraftTimer, 0);
    game.hunterY = 10;  // out of every zone: the next test ends the lift
    updraftZones();
    EXPECT_EQ(game.updraftFlag, 'N');
}

// View 0 and height 230 would start a lift in '7'. In '6' nothing fires, and a timer left at 5 is
// not even counted down, so it keeps its value outside the glider scenes.
TEST_F(SceneTest, UpdraftsAreTestedOnlyInTheGliderScenes) {
    game.sceneCode = '6';
    game.scrollX = 0;
    game.hunterY = 230;
    game.updraftTimer = 5;
    updraftZones();
    EXPECT_EQ(game.updraftTimer, 5);
    game.updraftTimer = 0;
    updraftZones();
    EXPECT_EQ(game.updraftFlag, 'N');
    EXPECT_EQ(game.updraftTimer, 0);
}

}  // namespace
