// test_hunter.cpp -- the hunter's key passes, facings, outfits and limits, poses, sprites, hit animation.
#include <gtest/gtest.h>

#include <vector>

#include "hunter/hunter.h"
#include "platform/win.h"
#include "scenes/world_fixture.h"

namespace {

using testworld::WorldTest;

// Each test starts in scene 1 with the view at 400 and the hunter at (200, 200). From there one
// step sideways changes x by exactly one, to 199 or 201, because the hold at 311 is out of reach.
class HunterTest : public WorldTest {
protected:
    void SetUp() override {
        // The base fixture goes first, so that the scene and position set below are what the test
        // body finds.
        WorldTest::SetUp();
        Place('1', 400);
        game.hunterX = 200;
        game.hunterY = 200;
    }
    // One move in the facing, from (x, y) in the scene with its view at scrollX.
    void MoveFrom(char scene, int scrollX, int x, int y, char facing) {
        // The outfit flags, the pose, the tick and the sprite list are not set here. A test that
        // loops over cases has to set what it depends on before each call.
        Place(scene, scrollX);
        game.hunterX = x;
        game.hunterY = y;
        game.hunterFacing = facing;
        // Calling the move directly leaves the keys out of it: the facing alone gives the
        // direction.
        moveHunter();
    }
};

// ---- The sprite maker ----

TEST_F(HunterTest, TheMakerAppendsAKeyedSpriteAndKeepsItInNewSprite) {
    // Two sheets, two frames and two positions, so that newSprite following the latest call cannot
    // be confused with it keeping the first sprite.
    makeFigureSprite(game.boatSheet, 7, 12, 34);
    makeFigureSprite(game.diveSheet, 2, 56, 78);
    ASSERT_EQ(spriteList.GetCount(), 2);
    const engine::Sprite* last = spriteList.GetLast();
    EXPECT_EQ(game.newSprite, last);
    EXPECT_EQ(last->GetTileSheet(), game.diveSheet);
    EXPECT_EQ(last->GetFrame(), 2u);
    EXPECT_EQ(last->GetPosX(), 56);
    EXPECT_EQ(last->GetPosY(), 78);
    EXPECT_TRUE(game.diveSheet->HasColorKey());
    // The first sprite is still at the head, so new ones join at the tail and the list keeps the
    // order of the calls.
    EXPECT_EQ(spriteList.GetFirst()->GetTileSheet(), game.boatSheet);
}

TEST_F(HunterTest, NoSheetNoSprite) {
    // A missing sheet is accepted input: nothing joins the list and newSprite is null afterwards.
    makeFigureSprite(nullptr, 0, 1, 2);
    EXPECT_EQ(spriteList.GetCount(), 0);
    EXPECT_EQ(game.newSprite, nullptr);
}

TEST_F(HunterTest, EachOutfitDrawsOnItsOwnSheetAndTheSwimmerFiftyLower) {
    const struct {
        void (*maker)(int);
        // Pointers to members let the table name the sheets without reading them; game.*c.sheet
        // looks up the actual sheet only when the case is checked.
        engine::TileSheet* GameState::*sheet;
        int offsetY;
    } cases[] = {
        {walkSprite, &GameState::hunterSheet, 0}, {swimSprite, &GameState::swimSheet, 50},
        {boatSprite, &GameState::boatSheet, 0},   {gliderSprite, &GameState::gliderSheet, 0},
        {diveSprite, &GameState::diveSheet, 0},   {minerSprite, &GameState::minerSheet, 0},
    };
    for (const auto& c : cases) {
        c.maker(4);
        const engine::Sprite* s = spriteList.GetLast();
        EXPECT_EQ(s->GetTileSheet(), game.*c.sheet);
        EXPECT_EQ(s->GetFrame(), 4u);
        EXPECT_EQ(s->GetPosX(), 200);
        // The swimmer's sprite lands at 200 + 50 = 250, the other five at 200. The offset belongs
        // to the sprite; the hunter's own y is the input.
        EXPECT_EQ(s->GetPosY(), 200 + c.offsetY);
    }
}

// ---- Key passes and facings ----

TEST_F(HunterTest, StandingOnFootDrawsTwoIdenticalSpritesPosedByFacing) {
    const struct {
        char facing;
        int pose;
    } cases[] = {{'L', 17}, {'D', 0}, {'R', 10}, {'U', 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        // The list is emptied for each facing, otherwise the second one would count four sprites
        // instead of two.
        spriteList.Clear(true);
        game.hunterFacing = c.facing;
        hunterStep();
        EXPECT_EQ(game.arrowKeySeen, 'N');
        const auto sprites = Sprites();
        // Two is special to the walking outfit. With another outfit's flag set, a step without a
        // key leaves a single sprite, as the standing poses further down expect.
        ASSERT_EQ(sprites.size(), 2u);
        for (const engine::Sprite* s : sprites) {
            EXPECT_EQ(s->GetTileSheet(), game.hunterSheet);
            EXPECT_EQ(s->GetFrame(), static_cast<unsigned>(c.pose));
            EXPECT_EQ(s->GetPosX(), 200);
            EXPECT_EQ(s->GetPosY(), 200);
        }
    }
}

TEST_F(HunterTest, OneHeldKeyOneMoveOneSprite) {
    Hold(win::VK_UP);
    hunterStep();
    EXPECT_EQ(game.arrowKeySeen, 'Y');
    // A key that stays down is worth one pixel per step, 200 to 199, and its move also replaces
    // the standing sprite.
    EXPECT_EQ(game.hunterY, 199);
    EXPECT_EQ(game.hunterFacing, 'U');
    EXPECT_EQ(game.hunterPrevFacing, ' ') << "up from up leaves the previous facing alone";
    EXPECT_EQ(spriteList.GetCount(), 1);
}

TEST_F(HunterTest, TwoHeldKeysTwoMovesAndTwoSprites) {
    Hold(win::VK_UP);
    Hold(win::VK_LEFT);
    // The tick is pinned because it picks the walking frame; the frames 5 and 15 below hold for
    // tick 0.
    game.animTick = 0;
    hunterStep();
    EXPECT_EQ(game.hunterY, 199);
    EXPECT_EQ(game.hunterX, 199);
    EXPECT_EQ(game.hunterFacing, 'L');
    // The upward move is complete before the leftward one starts, so the facing it left behind,
    // 'U', becomes the previous one.
    EXPECT_EQ(game.hunterPrevFacing, 'U');
    const auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->GetFrame(), 5u) << "walking up, first band";
    // This sprite was made between the two moves, with y already 199 but x still 200. A sprite
    // keeps the position it was made at.
    EXPECT_EQ(sprites[0]->GetPosX(), 200);
    EXPECT_EQ(sprites[1]->GetFrame(), 15u) << "walking left, first band";
    EXPECT_EQ(sprites[1]->GetPosX(), 199);
}

TEST_F(HunterTest, UpAndDownKeepTheLastSidewaysFacing) {
    game.hunterFacing = 'R';
    Hold(win::VK_DOWN);
    hunterStep();
    // The previous facing is written only when the facing changes. It matters because the glider
    // and the diver have no up or down pose of their own and fall back on the last sideways
    // direction.
    EXPECT_EQ(game.hunterPrevFacing, 'R');
    hunterStep();  // down again, from 'D'
    EXPECT_EQ(game.hunterFacing, 'D');
    EXPECT_EQ(game.hunterPrevFacing, 'R');
}

TEST_F(HunterTest, AKeyReleasedBeforeTheSecondPassStillCounts) {
    // The latch: a press seen by neither the physical state nor a later query.
    Hold(win::VK_RIGHT);
    Release(win::VK_RIGHT);
    hunterStep();
    EXPECT_EQ(game.hunterX, 201);
    EXPECT_EQ(game.hunterFacing, 'R');
    // A key still down gives one sprite, a key already up gives two: the move is made from the
    // latch, and the step then also draws him standing.
    EXPECT_EQ(spriteList.GetCount(), 2) << "the move's sprite and the standing sprite";
}

TEST_F(HunterTest, TheHitAnimationReplacesTheKeysAndJumpsAndFallsDrawNothing) {
    Hold(win::VK_RIGHT);
    game.hitTimer = 300;
    hunterStep();
    EXPECT_EQ(game.hunterX, 200);
    EXPECT_EQ(game.hitTimer, 299);
    ASSERT_EQ(spriteList.GetCount(), 1);
    EXPECT_EQ(spriteList.GetLast()->GetTileSheet(), game.hunterDownSheet);
    // The hit timer is still at 299 and the right key still down, so this loop also shows that a
    // jump or a fall takes precedence over both: the timer does not count and x does not change.
    for (int* timer : {&game.jumpTimer, &game.fallTimer}) {
        spriteList.Clear(true);
        *timer = 20;
        hunterStep();
        EXPECT_EQ(game.hitTimer, 299);
        EXPECT_EQ(game.hunterX, 200);
        EXPECT_EQ(spriteList.GetCount(), 0);
        *timer = 0;
    }
}

// ---- Horizontal steps and the hold at 311 ----

struct StepCase {
    char scene;
    char facing;
    // The view position decides as much as x does: the same x of 311 moves or stays depending on
    // how far the map is scrolled.
    int x, scrollX;
    int xAfter;
};

TEST_F(HunterTest, TheHunterIsHeldAt311WhileTheMapCanScroll) {
    // Going left from 311 he moves to 310 with the view at 0 or 896, an end of the map, but stays
    // at 311 with it at 300. Going right in scenes 1 and 3, x 400 with the view at 500 is put back
    // to 311, while in scene F he stays at 400. Past the hold, at view 700, he walks on until 581;
    // on the left he stops at 0.
    const StepCase cases[] = {
        {'1', 'L', 311, 0, 310},   {'1', 'L', 311, 300, 311}, {'1', 'L', 311, 896, 310},
        {'1', 'L', 0, 0, 0},       {'1', 'L', 1, 0, 0},       {'1', 'R', 400, 500, 311},
        {'1', 'R', 400, 700, 401}, {'1', 'R', 581, 700, 581}, {'1', 'R', 310, 0, 311},
        {'1', 'R', 309, 640, 310}, {'1', 'R', 311, 641, 312}, {'9', 'L', 311, 300, 311},
        {'3', 'R', 400, 500, 311}, {'F', 'R', 400, 500, 400}, {'F', 'R', 311, 500, 311},
        {'F', 'R', 311, 700, 312}, {'F', 'R', 581, 896, 581}, {'F', 'R', 100, 0, 101},
        {'G', 'L', 311, 300, 311}, {'G', 'L', 311, 0, 310},   {'G', 'L', 0, 0, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << c.facing << " x " << c.x << " view " << c.scrollX);
        MoveFrom(c.scene, c.scrollX, c.x, 200, c.facing);
        EXPECT_EQ(game.hunterX, c.xAfter);
    }
}

TEST_F(HunterTest, WalkingRightAtTheMapsEndReachesTheExitEdge) {
    Place('2', 896);
    game.hunterX = 500;
    game.hunterFacing = 'R';
    // From 500 to 581 takes 81 moves; the other 119 push against the edge and must not carry him
    // past it.
    for (int frame = 0; frame < 200; ++frame) moveHunter();
    EXPECT_EQ(game.hunterX, 581);
    game.hunterFacing = 'L';
    // The view has to be at the map's start, or the hold would stop him at 311. The way from 581
    // to 0 then takes 581 of the 700 moves.
    Place('2', 0);
    for (int frame = 0; frame < 700; ++frame) moveHunter();
    EXPECT_EQ(game.hunterX, 0);
}

// ---- Vertical limits ----

struct LimitCase {
    char scene;
    // The x chooses the outfit where a scene has zones: in scene 3 he walks at 503 and swims at
    // 100, and both stop at 156 going up.
    int x;
    char facing;
    int yLimit;  // where a long run of moves ends
};

TEST_F(HunterTest, EachOutfitStopsAtItsVerticalLimits) {
    // Scene F going up and scene H going down have their limit at the starting y of 200, so there
    // he must not move at all.
    const LimitCase cases[] = {
        {'1', 200, 'U', 81},  {'1', 200, 'D', 387}, {'3', 503, 'U', 156}, {'6', 200, 'U', 94},
        {'3', 100, 'U', 156}, {'3', 100, 'D', 387}, {'4', 100, 'U', 81},  {'4', 100, 'D', 387},
        {'8', 100, 'U', 0},   {'8', 100, 'D', 387}, {'9', 100, 'U', 0},   {'B', 100, 'D', 500},
        {'F', 100, 'U', 200}, {'H', 100, 'D', 200},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " x " << c.x << " " << c.facing);
        MoveFrom(c.scene, 400, c.x, 200, c.facing);
        // The longest way is 300 pixels, from 200 to 500 in scene B, so 600 moves reach the limit
        // and keep pushing against it.
        for (int frame = 0; frame < 600; ++frame) moveHunter();
        EXPECT_EQ(game.hunterY, c.yLimit);
    }
}

// ---- Outfit zones ----

struct ZoneCase {
    char scene;
    // These are the values before the one move down that the test makes, so the borders in the
    // table are those of the starting position.
    int x, y, scrollX;
    char GameState::*flag;  // the one flag that is 'Y', or null for walking
};

TEST_F(HunterTest, TheOutfitFollowsTheSceneAndThePosition) {
    // Most rows come in pairs on either side of a border. In scene 3 he swims up to x 502 and
    // walks from 503. In scene 4 the boat needs x from 54 to 640 and y from 81 with the view at
    // 400, but at view 896 it is there even at y 20, and at 895 it is not.
    const ZoneCase cases[] = {
        {'1', 200, 200, 400, nullptr},
        {'3', 502, 200, 400, &GameState::swimFlag},
        {'3', 503, 200, 400, nullptr},
        {'4', 53, 100, 400, nullptr},
        {'4', 54, 81, 400, &GameState::boatFlag},
        {'4', 54, 80, 400, nullptr},
        {'4', 640, 81, 400, &GameState::boatFlag},
        {'4', 641, 81, 400, nullptr},
        {'4', 351, 20, 896, &GameState::boatFlag},
        {'4', 351, 20, 895, nullptr},
        {'5', 10, 141, 400, &GameState::boatFlag},
        {'5', 10, 140, 400, nullptr},
        {'C', 506, 100, 0, &GameState::boatFlag},
        {'C', 507, 100, 0, nullptr},
        {'C', 400, 20, 841, &GameState::boatFlag},
        {'C', 400, 20, 840, nullptr},
        {'8', 503, 5, 400, nullptr},
        {'8', 503, 6, 400, &GameState::gliderFlag},
        {'8', 502, 0, 400, &GameState::gliderFlag},
        {'9', 200, 200, 400, &GameState::diveFlag},
        {'A', 200, 200, 400, &GameState::diveFlag},
        {'B', 200, 200, 400, &GameState::diveFlag},
        {'F', 200, 150, 400, &GameState::caveFlag},
        {'G', 200, 150, 400, &GameState::caveFlag},
        {'H', 200, 150, 400, &GameState::caveFlag},
        {'2', 200, 200, 400, nullptr},
    };
    char GameState::*const flags[] = {&GameState::swimFlag, &GameState::boatFlag, &GameState::gliderFlag,
                                      &GameState::diveFlag, &GameState::caveFlag};
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.x << "," << c.y << " view " << c.scrollX);
        // All five flags start as 'Y', so a move that sets the right one but forgets to clear
        // another fails the case.
        for (char GameState::*flag : flags) game.*flag = 'Y';
        MoveFrom(c.scene, c.scrollX, c.x, c.y, 'D');
        // A null c.flag equals none of the five pointers, so the walking rows expect 'N'
        // everywhere.
        for (char GameState::*flag : flags) EXPECT_EQ(game.*flag, flag == c.flag ? 'Y' : 'N');
    }
}

TEST_F(HunterTest, InSceneSevenTheGliderIsTakenUpInItsZoneAndKept) {
    const struct {
        int x, y;
        // Both values are needed because the result in this scene depends on the flag's old value,
        // unlike in the table above.
        char before, after;
    } cases[] = {
        {39, 100, 'N', 'N'}, {40, 100, 'N', 'Y'},  {502, 5, 'N', 'Y'}, {503, 100, 'N', 'N'},
        {40, 4, 'N', 'N'},   {600, 100, 'Y', 'Y'}, {10, 2, 'Y', 'Y'},
    };
    // Inside the zone, from x 40 to 502 and from y 5 down, the flag turns to 'Y'. Outside it is
    // left as it was: (600, 100) keeps a 'Y', and (503, 100) keeps an 'N'.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        game.gliderFlag = c.before;
        MoveFrom('7', 400, c.x, c.y, 'D');
        EXPECT_EQ(game.gliderFlag, c.after);
    }
    game.gliderFlag = 'Y';
    MoveFrom('6', 400, 200, 200, 'D');
    EXPECT_EQ(game.gliderFlag, 'N') << "the glider stays behind in other scenes";
}

TEST_F(HunterTest, EnteringTheRiverAnyKeyMakesHimSwimFiftyPixelsLower) {
    Place('3', 0);
    game.hunterX = 5;
    game.hunterY = 159;
    Hold(win::VK_RIGHT);
    hunterStep();
    EXPECT_EQ(game.swimFlag, 'Y');
    // The outfit is chosen before the move draws, so the very first sprite in the water is already
    // the swimmer's, at 159 + 50 = 209.
    ASSERT_EQ(spriteList.GetCount(), 1);
    EXPECT_EQ(spriteList.GetLast()->GetTileSheet(), game.swimSheet);
    EXPECT_EQ(spriteList.GetLast()->GetPosY(), 209);
}

TEST_F(HunterTest, WithoutAKeyTheOutfitOfThePreviousSceneStays) {
    game.boatFlag = 'Y';
    game.hunterFacing = 'L';
    Place('6', 0);
    // The outfit is chosen in a move, and without a key there is none. The boat flag therefore
    // survives into scene 6, where a move would have cleared it if he had no boat there.
    hunterStep();
    EXPECT_EQ(game.boatFlag, 'Y');
    ASSERT_EQ(spriteList.GetCount(), 1) << "no walking fallback out of the walking outfit";
    EXPECT_EQ(spriteList.GetLast()->GetTileSheet(), game.boatSheet);
    EXPECT_EQ(spriteList.GetLast()->GetFrame(), 6u);
}

// ---- Poses ----

struct MovePoseCase {
    char scene;
    char facing;
    char prevFacing;
    int tick;
    int pose;  // after one move; 99 stands for "unchanged"
};
// No row expects 99 as a real pose, so finding it after a move proves that the move wrote no pose.
constexpr int kUnchanged = 99;

TEST_F(HunterTest, MovingPosesFollowTheTickBands) {
    // On foot, tick 11 gives pose 13 going right, while ticks 4 and 16 lie outside the bands and
    // keep the old pose. The glider ignores the tick: 0 for right and 1 for left, even at 16.
    // Going up, the diver needs a sideways previous facing: with ' ' the pose stays, with 'R' at
    // tick 7 it is 1.
    const MovePoseCase cases[] = {
        {'1', 'U', ' ', 0, 5},           {'1', 'D', ' ', 6, 1},           {'1', 'L', 'U', 15, 19},
        {'1', 'R', 'U', 11, 13},         {'1', 'R', 'U', 4, kUnchanged},  {'1', 'R', 'U', 16, kUnchanged},
        {'3', 'U', 'L', 8, 2},           {'3', 'R', 'U', 9, 5},           {'3', 'L', 'U', 16, kUnchanged},
        {'4', 'D', 'R', 10, 1},          {'4', 'L', 'U', 11, 8},          {'4', 'R', 'U', 0, 9},
        {'9', 'U', ' ', 3, kUnchanged},  {'9', 'U', 'R', 7, 1},           {'9', 'D', 'L', 12, 5},
        {'9', 'L', 'U', 0, 3},           {'9', 'R', 'U', 16, kUnchanged}, {'8', 'U', 'R', 3, 0},
        {'8', 'D', 'L', 3, 1},           {'8', 'L', 'U', 16, 1},          {'8', 'R', 'U', 16, 0},
        {'F', 'L', 'U', 13, 11},         {'F', 'R', 'U', 7, 1},           {'F', 'U', 'R', 0, kUnchanged},
        {'F', 'R', 'U', 16, kUnchanged},
    };
    for (const MovePoseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << c.facing << " tick " << c.tick);
        game.hunterPose = kUnchanged;
        game.hunterPrevFacing = c.prevFacing;
        game.animTick = c.tick;
        // At (200, 200) with the view at 400 the scene alone settles the outfit: 3 swims, 4 has
        // the boat, 8 the glider, 9 dives and F is the cave.
        MoveFrom(c.scene, 400, 200, 200, c.facing);
        EXPECT_EQ(game.hunterPose, c.pose);
        // The sprite is drawn even when no band matches, with whatever pose was left, here frame
        // 99. The list grows over the cases, so the last sprite is the one to look at.
        EXPECT_EQ(static_cast<int>(spriteList.GetLast()->GetFrame()), c.pose);
    }
}

struct StandCase {
    char GameState::*flag;
    char facing;
    char prevFacing;
    int tick;
    int pose;
    engine::TileSheet* GameState::*sheet;
};

TEST_F(HunterTest, StandingPosesOfEveryOutfit) {
    // The standing glider goes by the previous facing: facing 'R' after 'L' gives 1, the pose for
    // left. The boat has one pose per facing, whatever the tick. The diver facing up keeps his old
    // pose even after 'R', unlike when he moves.
    const StandCase cases[] = {
        {&GameState::swimFlag, 'L', ' ', 8, 0, &GameState::swimSheet},
        {&GameState::swimFlag, 'R', ' ', 9, 1, &GameState::swimSheet},
        {&GameState::swimFlag, 'R', ' ', 16, kUnchanged, &GameState::swimSheet},
        {&GameState::boatFlag, 'U', ' ', 0, 3, &GameState::boatSheet},
        {&GameState::boatFlag, 'D', ' ', 0, 0, &GameState::boatSheet},
        {&GameState::boatFlag, 'R', ' ', 0, 9, &GameState::boatSheet},
        {&GameState::gliderFlag, 'U', 'R', 0, 0, &GameState::gliderSheet},
        {&GameState::gliderFlag, 'R', 'L', 0, 1, &GameState::gliderSheet},
        {&GameState::diveFlag, 'R', ' ', 6, 1, &GameState::diveSheet},
        {&GameState::diveFlag, 'L', ' ', 11, 5, &GameState::diveSheet},
        {&GameState::diveFlag, 'L', ' ', 16, kUnchanged, &GameState::diveSheet},
        {&GameState::diveFlag, 'U', 'R', 0, kUnchanged, &GameState::diveSheet},
        {&GameState::caveFlag, 'L', ' ', 0, 7, &GameState::minerSheet},
        {&GameState::caveFlag, 'R', ' ', 0, 0, &GameState::minerSheet},
        {&GameState::caveFlag, 'D', ' ', 0, kUnchanged, &GameState::minerSheet},
    };
    for (const StandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " tick " << c.tick);
        spriteList.Clear(true);
        // Clearing comes first, so that exactly one outfit is on. No key is down, so the step does
        // not choose again and the flag set by hand decides the sheet.
        game.swimFlag = game.boatFlag = game.gliderFlag = game.diveFlag = game.caveFlag = 'N';
        game.*c.flag = 'Y';
        game.hunterFacing = c.facing;
        game.hunterPrevFacing = c.prevFacing;
        game.animTick = c.tick;
        game.hunterPose = kUnchanged;
        hunterStep();
        EXPECT_EQ(game.hunterPose, c.pose);
        ASSERT_EQ(spriteList.GetCount(), 1);
        EXPECT_EQ(spriteList.GetLast()->GetTileSheet(), game.*c.sheet);
        EXPECT_EQ(static_cast<int>(spriteList.GetLast()->GetFrame()), c.pose);
    }
}

// ---- Hit animation ----

struct HitCase {
    int hitTimer;
    char GameState::*flag;  // null for on foot
    engine::TileSheet* GameState::*sheet;
    int frame;
};

TEST_F(HunterTest, TheHitAnimationPicksBandAndColumn) {
    // On foot the frame rises as the timer falls: 501 gives 0, 500 gives 1, 450 gives 2, 201 gives
    // 7. The diver stays on the same sheet with frames 10 and 11, the swimmer changes to
    // gatorSheet, and the boat uses frames 12 and 13 of its own sheet. Glider and cave look the
    // same as on foot.
    const HitCase cases[] = {
        {550, nullptr, &GameState::hunterDownSheet, 0},
        {501, nullptr, &GameState::hunterDownSheet, 0},
        {500, nullptr, &GameState::hunterDownSheet, 1},
        {451, nullptr, &GameState::hunterDownSheet, 1},
        {450, nullptr, &GameState::hunterDownSheet, 2},
        {202, nullptr, &GameState::hunterDownSheet, 6},
        {201, nullptr, &GameState::hunterDownSheet, 7},
        {101, nullptr, &GameState::hunterDownSheet, 7},
        {0, nullptr, &GameState::hunterDownSheet, 9},
        {451, &GameState::diveFlag, &GameState::hunterDownSheet, 11},
        {450, &GameState::diveFlag, &GameState::hunterDownSheet, 10},
        {202, &GameState::swimFlag, &GameState::gatorSheet, 7},
        {201, &GameState::swimFlag, &GameState::gatorSheet, 9},
        {451, &GameState::boatFlag, &GameState::boatSheet, 13},
        {450, &GameState::boatFlag, &GameState::boatSheet, 12},
        {201, &GameState::gliderFlag, &GameState::hunterDownSheet, 7},
        {201, &GameState::caveFlag, &GameState::hunterDownSheet, 7},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hitTimer " << c.hitTimer);
        spriteList.Clear(true);
        game.swimFlag = game.boatFlag = game.gliderFlag = game.diveFlag = game.caveFlag = 'N';
        // A null pointer to member must not be applied to game; for those rows all flags stay 'N',
        // which means on foot.
        if (c.flag) game.*c.flag = 'Y';
        game.hitTimer = c.hitTimer;
        hitAnimationStep();
        // The function counts down without stopping at zero: the row that starts at 0 ends at -1.
        // Whether the animation is still running is for the caller to check.
        EXPECT_EQ(game.hitTimer, c.hitTimer - 1);
        ASSERT_EQ(spriteList.GetCount(), 1);
        const engine::Sprite* s = spriteList.GetLast();
        EXPECT_EQ(s->GetTileSheet(), game.*c.sheet);
        EXPECT_EQ(static_cast<int>(s->GetFrame()), c.frame);
        EXPECT_EQ(s->GetPosX(), 200);
        EXPECT_EQ(s->GetPosY(), 200) << "no swimming offset while knocked down";
    }
}

}  // namespace
