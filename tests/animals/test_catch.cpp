// test_catch.cpp -- the catch check: light and heavy kinds, the blocked cases, the score floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animals/animals.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "support/game_harness.h"

namespace {

using Flag = int GameState::*;

class CatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        // The table is built, as in every frame after the first.
        game.setupPending = 'N';
        setUpAnimalTable();
        game.setupJustDone = 'N';
    }
    void TearDown() override {
        for (auto& sound : game.sounds) {
            delete sound;
            sound = nullptr;
        }
        game.hunterDownSheet = nullptr;
        game.lionSheet = nullptr;
        resetGameState();
    }

    // Silent sounds that still report their plays by file name.
    static void nameSounds() {
        for (int i = 0; i < kSoundCount; ++i) {
            game.sounds[i] = new kit::SoundBuffer;
            game.sounds[i]->Load(nullptr, kSoundTable[i].file, kSoundTable[i].copies);
        }
    }
    // Empty sheets, enough for sprites that are only counted and told apart.
    void giveSheets() {
        game.hunterDownSheet = &downSheet_;
        game.lionSheet = &lionSheet_;
    }

    engine::TileSheet downSheet_;
    engine::TileSheet lionSheet_;

    // The animal drawn last at (x, y), its row in play; the hunter at (hx, hy).
    static void place(Flag kind, int row, int x, int y, int hx, int hy, char facing = 'R') {
        game.*kind = 1;
        game.animalRowActive[row] = 1;
        game.animalRowX[row] = x;
        game.animalRowY[row] = y;
        game.animalX = x;
        game.animalY = y;
        game.hunterX = hx;
        game.hunterY = hy;
        game.hunterFacing = facing;
    }
    // A catch sets 550 and the hit animation of the same frame takes one step of it.
    static bool caught() { return game.hitTimer >= 549; }
};

TEST_F(CatchTest, LightKindCatchesWithinSeventyFiveAndTwelve) {
    struct Case {
        int hunterX, hunterY;
        bool caught;
    };
    // The lion at (250, 160); its scanned span is 250..350.
    const Case cases[] = {
        {300, 150, true}, {425, 150, true},  {426, 150, false}, {175, 150, true},  {174, 150, false},
        {300, 148, true}, {300, 147, false}, {300, 172, true},  {300, 173, false},
    };
    for (const Case& c : cases) {
        SetUp();
        place(&GameState::lionActive, 5, 250, 160, c.hunterX, c.hunterY);
        checkCollision();
        EXPECT_EQ(caught(), c.caught) << c.hunterX << "," << c.hunterY;
        EXPECT_EQ(game.score, c.caught ? 950 : 1000) << c.hunterX << "," << c.hunterY;
    }
}

TEST_F(CatchTest, ACatchMoansOnceAndRedrawsTheLowerFigureLast) {
    struct Case {
        int animalY, hunterY;
        bool hunterFirst;
    };
    // The animal lower on the screen is drawn in front; at equal heights the hunter is.
    const Case cases[] = {{160, 150, true}, {150, 160, false}, {155, 155, false}};
    for (const Case& c : cases) {
        SetUp();
        nameSounds();
        giveSheets();
        for (int i = 0; i < 5; ++i) spriteList.AddSprite(new engine::Sprite);  // the frame so far
        place(&GameState::lionActive, 5, 250, c.animalY, 300, c.hunterY);
        game.cryCounter = 3;  // the lion's cry is not due
        testsupport::TraceRecorder trace;
        checkCollision();
        EXPECT_EQ(trace.Events(), std::vector<std::string>{"play deadmoan.wav 0"});
        ASSERT_EQ(spriteList.GetCount(), 2) << "the frame's sprites are made again";
        engine::TileSheet* first = spriteList.GetFirst()->GetTileSheet();
        engine::TileSheet* last = spriteList.GetLast()->GetTileSheet();
        EXPECT_EQ(first, c.hunterFirst ? &downSheet_ : &lionSheet_) << c.animalY << " " << c.hunterY;
        EXPECT_EQ(last, c.hunterFirst ? &lionSheet_ : &downSheet_) << c.animalY << " " << c.hunterY;
        EXPECT_EQ(game.hitTimer, 549);
        TearDown();
    }
}

TEST_F(CatchTest, ACatchPushesTheAnimalDownAndMovesItASecondTime) {
    place(&GameState::lionActive, 5, 250, 160, 300, 150);
    checkCollision();
    ASSERT_TRUE(caught());
    // The second animal step of the frame moved the lion two pixels and ten down.
    EXPECT_EQ(game.animalRowX[5], 248);
    EXPECT_EQ(game.animalRowY[5], 170);
    EXPECT_EQ(game.animalX, 248);
    EXPECT_EQ(game.animalY, 170);
    EXPECT_EQ(game.animalPushDown, 'N');
}

TEST_F(CatchTest, NoAnimalInPlayCatchesNothing) {
    // In a cave no kind is in play; the animal drawn last in the scene before is not on screen
    // and must not catch: caught, he would be caught again in every frame for good.
    game.sceneCode = 'F';
    game.animalX = 250;
    game.animalY = 155;
    game.hunterX = 300;
    game.hunterY = 150;
    game.animalPushDown = 'Y';
    for (int frame = 0; frame < 3; ++frame) {
        checkCollision();
        EXPECT_EQ(game.hitTimer, 0);
        EXPECT_EQ(game.score, 1000);
        EXPECT_EQ(game.animalPushDown, 'N') << "each check still starts by clearing the push-down";
    }
    // The same place with the kind in play is a catch.
    place(&GameState::lionActive, 5, 250, 155, 300, 150);
    checkCollision();
    EXPECT_TRUE(caught());
}

TEST_F(CatchTest, ScoreNeverFallsBelowZero) {
    struct Case {
        int before, after;
    };
    const Case cases[] = {{1000, 950}, {51, 1}, {50, 0}, {30, 0}, {0, 0}, {-400, 0}};
    for (const Case& c : cases) {
        SetUp();
        place(&GameState::gazelleActive, 6, 250, 160, 300, 150);
        game.score = c.before;
        checkCollision();
        EXPECT_TRUE(caught());
        EXPECT_EQ(game.score, c.after) << c.before;
    }
}

TEST_F(CatchTest, HeavyKindsCatchByFacingWithoutCost) {
    struct Case {
        Flag kind;
        int row;
        char facing;
        int hunterX, hunterY;
        bool caught;
    };
    // The animal at (250, 160): span 250..350, the elephant's 250..450.
    const Case cases[] = {
        {&GameState::elephantActive, 30, 'L', 470, 150, true},
        {&GameState::elephantActive, 30, 'L', 471, 150, false},
        {&GameState::elephantActive, 30, 'L', 230, 140, true},
        {&GameState::elephantActive, 30, 'L', 229, 160, false},
        {&GameState::elephantActive, 30, 'L', 300, 139, false},
        {&GameState::rhinoActive, 27, 'R', 370, 180, true},
        {&GameState::rhinoActive, 27, 'R', 371, 160, false},
        {&GameState::rhinoActive, 27, 'R', 300, 181, false},
        {&GameState::warriorActive, 46, 'U', 570, 10, true},
        {&GameState::warriorActive, 46, 'U', 571, 10, false},
        {&GameState::warriorActive, 46, 'U', 30, 310, true},
        {&GameState::warriorActive, 46, 'U', 300, 311, false},
        {&GameState::rhinoActive, 27, 'D', 570, 145, true},
        {&GameState::rhinoActive, 27, 'D', 300, 144, false},
        {&GameState::elephantActive, 30, 'D', 670, 175, true},
    };
    for (const Case& c : cases) {
        SetUp();
        place(c.kind, c.row, 250, 160, c.hunterX, c.hunterY, c.facing);
        checkCollision();
        EXPECT_EQ(caught(), c.caught) << c.facing << " " << c.hunterX << "," << c.hunterY;
        EXPECT_EQ(game.score, 1000) << c.facing << " " << c.hunterX << "," << c.hunterY;
    }
}

TEST_F(CatchTest, NoCatchWhileGlidingJumpingOrFalling) {
    struct Case {
        char scene;
        int jumpTimer, fallTimer;
        bool caught;
    };
    const Case cases[] = {
        {'7', 0, 0, false}, {'8', 0, 0, false}, {'F', 1, 0, false}, {'G', 0, 30, false},
        {'F', -1, 0, true}, {'1', 0, 0, true},  {'9', 0, -5, true},
    };
    for (const Case& c : cases) {
        SetUp();
        place(&GameState::lionActive, 5, 250, 160, 300, 150);
        game.sceneCode = c.scene;
        game.jumpTimer = c.jumpTimer;
        game.fallTimer = c.fallTimer;
        checkCollision();
        EXPECT_EQ(caught(), c.caught) << c.scene << " jump " << c.jumpTimer << " fall " << c.fallTimer;
    }
}

TEST_F(CatchTest, AtTheBottomTheCatchRepeatsEveryFrame) {
    place(&GameState::lionActive, 5, 320, 387, 300, 387);
    int expectedScore = 1000;
    for (int frame = 0; frame < 4; ++frame) {
        game.hitTimer = 100;
        checkCollision();
        expectedScore -= 50;
        EXPECT_TRUE(caught()) << frame;
        EXPECT_EQ(game.score, expectedScore) << frame;
        EXPECT_EQ(game.animalRowY[5], 387) << frame;
        EXPECT_EQ(game.animalY, 387) << frame;
    }
}

TEST_F(CatchTest, PushedDownOutOfReachEndsTheCatches) {
    // Each catch pushes the lion 10 down: from 12 above the line it takes three catches to
    // leave the twelve-pixel window.
    place(&GameState::lionActive, 5, 320, 150, 300, 162);
    int catches = 0;
    for (int frame = 0; frame < 6; ++frame) {
        game.hitTimer = 0;
        checkCollision();
        if (caught()) ++catches;
    }
    EXPECT_EQ(catches, 3);
    EXPECT_EQ(game.animalRowY[5], 180);
}

}  // namespace
