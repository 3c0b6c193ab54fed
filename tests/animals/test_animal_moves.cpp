// test_animal_moves.cpp -- the animal step: the first animal, poses, come-backs, passes and patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animals/animals.h"
#include "engine/sprite.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "support/game_harness.h"

namespace {

using Flag = int GameState::*;

// Checks the animal step against the one global game state. Most tests put rows in play by hand,
// run moveAnimals or drawAnimals and read the rows back; the first two go through the whole
// animalStep instead. The state is reset both before and after a test, so that kinds, counters and
// modes do not carry over.
class AnimalMoveTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override {
        // Frees what nameSounds allocated while the pointers are still in the table, so before the
        // reset. Setting each slot to null keeps a later teardown from deleting the same buffer
        // twice.
        for (auto& sound : game.sounds) {
            delete sound;
            sound = nullptr;
        }
        resetGameState();
    }

    // Silent sounds that still report their plays by file name.
    static void nameSounds() {
        for (int i = 0; i < kSoundCount; ++i) {
            game.sounds[i] = new kit::SoundBuffer;
            game.sounds[i]->Load(nullptr, kSoundTable[i].file, kSoundTable[i].copies);
        }
    }

    // The table built and the first step taken, as after the game's first frame.
    static void builtTable() {
        // setUpAnimalTable leaves setupJustDone at 'Y', so the 'N' has to be written after the
        // call. Both marks then read as they do after the second animalStep.
        game.setupPending = 'N';
        setUpAnimalTable();
        game.setupJustDone = 'N';
    }
    // Sets the kind's flag together with the row's mark, because a marked row whose kind is off is
    // not moved. Call it after builtTable, which clears the marks and puts the rows back at their
    // starting places.
    static void putInPlay(Flag flag, int row, int x, int y = 155) {
        game.*flag = 1;
        game.animalRowActive[row] = 1;
        game.animalRowX[row] = x;
        game.animalRowY[row] = y;
    }
};

// One animalStep builds the table, selects the kind, moves it and draws it: row 49 goes from 1100
// to 1098 and the remembered drawing position follows.
TEST_F(AnimalMoveTest, FirstStepBuildsTheTableAndStartsTheBird) {
    nameSounds();
    testsupport::TraceRecorder trace;
    animalStep();
    EXPECT_EQ(trace.Events(), std::vector<std::string>{"play Birds.wav 0"});
    EXPECT_EQ(game.setupPending, 'N');
    EXPECT_EQ(game.setupJustDone, 'Y');
    EXPECT_EQ(game.birdActive, 1);
    EXPECT_EQ(game.animalRowActive[49], 1);
    EXPECT_EQ(game.animalRowActive[50], 0);
    EXPECT_EQ(game.animalRowX[49], 1098);  // moved once, in this very step
    EXPECT_EQ(game.animalX, 1098);
    EXPECT_EQ(game.animalY, 155);
    EXPECT_EQ(game.cryCounter, 1);  // its cry played in the first frame
    trace.Clear();
    animalStep();
    EXPECT_TRUE(trace.Events().empty()) << "the cry plays once per pattern";
    EXPECT_EQ(game.setupJustDone, 'N');
    EXPECT_EQ(game.animalRowX[49], 1096);
    EXPECT_EQ(game.cryCounter, 2);
}

TEST_F(AnimalMoveTest, BirdCrossesInFiveHundredFiftyStepsThenTheCheetahTakesOver) {
    animalStep();
    // With the call before it this makes 549 steps of two pixels: 1100 - 2 * 549 = 2, one step
    // short of the edge.
    for (int step = 2; step < 550; ++step) animalStep();
    EXPECT_EQ(game.animalRowX[49], 2);
    EXPECT_EQ(game.passCount, 1);
    animalStep();  // step 550 reaches x 0
    EXPECT_EQ(game.animalRowX[49], 1200);
    EXPECT_EQ(game.passCount, 2);
    EXPECT_EQ(game.birdVariant, 'B');
    EXPECT_EQ(game.animalPattern, 1);
    // The come-back put the bird at 1200, not at its first start of 1100, so this pass takes 600
    // steps: after 599 it stands at 1200 - 1198 = 2.
    for (int step = 0; step < 599; ++step) animalStep();
    EXPECT_EQ(game.animalRowX[49], 2);
    animalStep();  // the second pass ends: pattern 2
    EXPECT_EQ(game.animalPattern, 2);
    EXPECT_EQ(game.passCount, 1);
    EXPECT_EQ(game.birdActive, 0);
    EXPECT_EQ(game.cheetahActive, 1);
    // The variant went to 'B' at the first come-back and flips back at the second, although the
    // bird leaves play in that same step.
    EXPECT_EQ(game.birdVariant, 'R');
    // The cheetah comes after the bird in the movement, so it already moved in this step, and
    // its first sprite played its cry.
    EXPECT_EQ(game.animalRowX[51], 1098);
    EXPECT_EQ(game.animalX, 1098);
    EXPECT_EQ(game.cryCounter, 1);
}

TEST_F(AnimalMoveTest, PosesFollowTheTickBands) {
    // One row per kind and mode: the pose at each tick 0 .. 16; '-' keeps the pose it had.
    struct Style {
        Flag flag;
        int row;
        char gatorMode;
        char birdVariant;
        // One digit per tick, so a pose above 9 could not be written here. The lion's string reads
        // as pose 0 at ticks 0 to 10 and pose 2 at ticks 11 to 16.
        const char* poses;
    };
    const Style styles[] = {
        // kind                               row  modes     tick 0 .. 16
        {&GameState::lionActive, 5, 'A', 'R', "00000000000222222"},
        {&GameState::gazelleActive, 6, 'A', 'R', "00000011112223444"},
        {&GameState::rhinoActive, 27, 'A', 'R', "00000011112222222"},
        {&GameState::gatorActive, 33, 'A', 'R', "11111133335555555"},
        {&GameState::gatorActive, 33, 'B', 'R', "6666666668888888-"},
        {&GameState::elephantActive, 30, 'A', 'R', "0000001112222233-"},
        {&GameState::trexActive, 40, 'A', 'R', "0000000111223333-"},
        {&GameState::triceratopsActive, 42, 'A', 'R', "0000000001113333-"},
        {&GameState::warriorActive, 46, 'A', 'R', "0000000001112222-"},
        {&GameState::birdActive, 49, 'A', 'R', "2222222222233333-"},
        {&GameState::birdActive, 49, 'A', 'B', "0000000000011111-"},
        {&GameState::cheetahActive, 51, 'A', 'R', "0000111222334444-"},
        {&GameState::octopusActive, 53, 'A', 'R', "0000000001111111-"},
        {&GameState::fishActive, 44, 'A', 'R', "0000000000000000-"},
    };
    constexpr int kTicks = 17;
    // No digit in the strings can name this pose, so a kept pose cannot be confused with one the
    // movement set.
    constexpr int kEarlierPose = 77;
    for (const Style& style : styles) {
        // Stops the test before poses[tick] could read past the end of a string that is too short.
        ASSERT_EQ(std::string(style.poses).size(), static_cast<size_t>(kTicks)) << style.poses;
        for (int tick = 0; tick < kTicks; ++tick) {
            // Starts afresh for each tick, since the kind put in play for an earlier style would
            // otherwise still be moving and setting the pose.
            resetGameState();
            builtTable();
            putInPlay(style.flag, style.row, 600);
            game.gatorMode = style.gatorMode;
            game.birdVariant = style.birdVariant;
            game.animTick = tick;
            game.animalPose = kEarlierPose;
            moveAnimals();
            const char expected = style.poses[tick];
            EXPECT_EQ(game.animalPose, expected == '-' ? kEarlierPose : expected - '0')
                << "row " << style.row << " tick " << tick << " modes " << style.gatorMode
                << style.birdVariant;
            // 600 is far from the edge, so this is the plain two-pixel move, the same at each tick
            // and in each mode, with no come-back mixed in.
            EXPECT_EQ(game.animalRowX[style.row], 598) << "row " << style.row;
        }
    }
}

// The edge is tested after the move: from 2 a row reaches 0 and comes back, from 3 it reaches 1
// and stays. The alligator in mode 'B' carries on past the edge, so its 2 becomes 0 without a
// come-back; only on reaching -200, from -198, does it return, and then to 250.
TEST_F(AnimalMoveTest, ComeBackBoundsAndNewPositions) {
    struct Case {
        Flag flag;
        int row;
        char gatorMode;
        int startX;
        int endX;
    };
    const Case cases[] = {
        {&GameState::lionActive, 5, 'A', 2, 1200},      {&GameState::lionActive, 5, 'A', 3, 1},
        {&GameState::gazelleActive, 6, 'A', 2, 1100},   {&GameState::rhinoActive, 27, 'A', 1, 1200},
        {&GameState::gatorActive, 33, 'A', 2, 1200},    {&GameState::gatorActive, 33, 'B', 2, 0},
        {&GameState::gatorActive, 33, 'B', -197, -199}, {&GameState::gatorActive, 33, 'B', -198, 250},
        {&GameState::elephantActive, 30, 'A', 2, 1200}, {&GameState::fishActive, 44, 'A', 2, 1200},
        {&GameState::octopusActive, 53, 'A', 2, 1200},  {&GameState::warriorActive, 46, 'A', 2, 1200},
    };
    for (const Case& c : cases) {
        resetGameState();
        builtTable();
        game.sceneCode = '7';  // a pattern advance selects nothing here
        putInPlay(c.flag, c.row, c.startX);
        game.gatorMode = c.gatorMode;
        moveAnimals();
        EXPECT_EQ(game.animalRowX[c.row], c.endX) << "row " << c.row << " from " << c.startX;
        // Rows move only to the left, so a position that grew means a come-back, which takes the
        // pass count from its initial 1 to 2.
        EXPECT_EQ(game.passCount, c.endX > c.startX ? 2 : 1) << "row " << c.row;
    }
}

// A gazelle returns to 1100 less 100 for each one already back in this step. Row 8 does not come
// back and leaves no gap, so row 9 counts as the third and gets 1100 - 200 = 900.
TEST_F(AnimalMoveTest, GazellesComingBackInOneStepLineUpAHundredApart) {
    builtTable();
    game.sceneCode = '7';
    // A pattern advance would run a selection, and scene '7' would take the gazelles out of play
    // halfway. Even if each of the four come-backs here adds one, the count ends at -1, below the
    // 2 from which the next come-back advances the pattern.
    game.passCount = -5;  // keep the pattern where it is
    for (int row : {6, 7, 9}) putInPlay(&GameState::gazelleActive, row, 2);
    putInPlay(&GameState::gazelleActive, 8, 500);
    moveAnimals();
    EXPECT_EQ(game.animalRowX[6], 1100);
    EXPECT_EQ(game.animalRowX[7], 1000);
    EXPECT_EQ(game.animalRowX[8], 498);
    EXPECT_EQ(game.animalRowX[9], 900);
    // The next step starts counting again.
    game.animalRowX[6] = 2;
    // A count carried over from the step before would give 800 here.
    moveAnimals();
    EXPECT_EQ(game.animalRowX[6], 1100);
}

// With the pass count at 2 the next come-back advances the pattern: 5 becomes 6, which wraps to 1,
// and the count starts again at 1. The new selection runs inside the same moveAnimals call.
TEST_F(AnimalMoveTest, PatternAdvancesAfterTwoPassesAndSixBecomesOne) {
    builtTable();
    putInPlay(&GameState::gazelleActive, 6, 2);
    game.animalPattern = 5;
    game.passCount = 2;
    game.cryCounter = 4;
    moveAnimals();
    EXPECT_EQ(game.animalPattern, 1);
    EXPECT_EQ(game.passCount, 1);
    // Zero, not the 1 seen after a whole animalStep: drawing advances the counter, and moveAnimals
    // does not draw.
    EXPECT_EQ(game.cryCounter, 0);
    EXPECT_EQ(game.gazelleActive, 0);  // reselected at once: level 1, pattern 1 is the bird
    EXPECT_EQ(game.birdActive, 1);
    EXPECT_EQ(game.animalRowX[49], 1098);  // the bird comes later in the movement
}

TEST_F(AnimalMoveTest, BirdVariantFlipsAtEveryPass) {
    builtTable();
    game.sceneCode = '7';
    // From the usual 1, the second pass would advance the pattern, scene '7' would select nothing
    // and the third pass would not happen.
    game.passCount = -5;
    putInPlay(&GameState::birdActive, 49, 2);
    const char expected[] = {'B', 'R', 'B'};
    for (char variant : expected) {
        // Puts the bird back beside the edge, so that each single step ends a pass.
        game.animalRowX[49] = 2;
        moveAnimals();
        EXPECT_EQ(game.birdVariant, variant);
        EXPECT_EQ(game.animalRowX[49], 1200);
    }
}

// A pattern advance changes the kind flags in the middle of the movement, so the result depends on
// whether the new kind's turn has already gone by. The octopus has its turn before the fish;
// swapping them would break both halves of this test.
TEST_F(AnimalMoveTest, SelectionInsideTheMovementFollowsTheVisitingOrder) {
    // Under water the fish moves last: the octopus it selects waits for the next step.
    builtTable();
    game.sceneCode = '9';
    game.animalPattern = 2;
    game.passCount = 2;
    putInPlay(&GameState::fishActive, 44, 2);
    // The row is marked and placed but its kind is still off, so the octopus is passed over at its
    // turn. The fish's come-back then takes pattern 2 to 3 and switches it on too late for this
    // step.
    game.animalRowActive[53] = 1;
    game.animalRowX[53] = 500;
    moveAnimals();
    EXPECT_EQ(game.octopusActive, 1);
    EXPECT_EQ(game.animalRowX[53], 500);

    // The other way round the fish, selected by the octopus, moves in the same step.
    resetGameState();
    builtTable();
    game.sceneCode = '9';
    // The advance wraps 5 round to 1, which is the fish in scene '9'.
    game.animalPattern = 5;
    game.passCount = 2;
    putInPlay(&GameState::octopusActive, 53, 2);
    game.animalRowActive[44] = 1;
    game.animalRowX[44] = 500;
    moveAnimals();
    EXPECT_EQ(game.fishActive, 1);
    EXPECT_EQ(game.animalRowX[44], 498);
}

// stepAnimalRow works on a row directly, without its kind in play, and moves it one pixel where
// moveAnimals moves it two. The push-down adds 10 but stops at 387, so 380 gives 387 and not 390,
// and it uses up the request by setting it to 'N'.
TEST_F(AnimalMoveTest, PushDownMovesOneRowTenDownAtMostTo387) {
    struct Case {
        int y, expected;
    };
    const Case cases[] = {{155, 165}, {376, 386}, {380, 387}, {387, 387}};
    for (const Case& c : cases) {
        game.animalRowX[10] = 300;
        game.animalRowY[10] = c.y;
        game.animalPushDown = 'Y';
        stepAnimalRow(10);
        EXPECT_EQ(game.animalRowX[10], 299);
        EXPECT_EQ(game.animalRowY[10], c.expected) << c.y;
        EXPECT_EQ(game.animalPushDown, 'N');
        stepAnimalRow(10);
        EXPECT_EQ(game.animalRowY[10], c.expected) << "only once";
    }
}

// Row 6 has its turn first and uses up the request, going from 200 to 210, so row 7 moves only
// sideways. Row 6 goes two pixels left but is lowered just once.
TEST_F(AnimalMoveTest, OnlyTheFirstMovedRowIsPushedDown) {
    builtTable();
    putInPlay(&GameState::gazelleActive, 6, 400, 200);
    putInPlay(&GameState::gazelleActive, 7, 500, 200);
    game.animalPushDown = 'Y';
    moveAnimals();
    EXPECT_EQ(game.animalRowY[6], 210);
    EXPECT_EQ(game.animalRowY[7], 200);
    EXPECT_EQ(game.animalRowX[6], 398);
    EXPECT_EQ(game.animalRowX[7], 498);
}

// animalX and animalY hold a single position for all kinds, so the kind drawn later overwrites the
// earlier one. Drawing order is not movement order: the octopus is drawn after the fish but moved
// before it.
TEST_F(AnimalMoveTest, DrawingRemembersTheLastAnimalDrawnInDrawingOrder) {
    builtTable();
    // Fish are drawn before warriors, and the octopus last of all.
    putInPlay(&GameState::warriorActive, 46, 300, 170);
    putInPlay(&GameState::fishActive, 44, 200, 120);
    drawAnimals();
    EXPECT_EQ(game.animalX, 300);
    EXPECT_EQ(game.animalY, 170);
    putInPlay(&GameState::octopusActive, 53, 100, 90);
    drawAnimals();
    EXPECT_EQ(game.animalX, 100);
    EXPECT_EQ(game.animalY, 90);
    // With no kind in play the last position stays.
    game.warriorActive = game.fishActive = game.octopusActive = 0;
    // The catch check reads this position, so it also has to ask whether a kind is in play; the
    // numbers alone do not show that the animal is gone.
    drawAnimals();
    EXPECT_EQ(game.animalX, 100);
    EXPECT_EQ(game.animalY, 90);
}

// The cry plays when the count is 1. Looping back to 2 keeps it from sounding again until a
// pattern advance sets the counter to 0 and the next drawing makes it 1.
TEST_F(AnimalMoveTest, CryCounterRunsOneToFiveThenLoopsFromTwo) {
    builtTable();
    putInPlay(&GameState::lionActive, 5, 300);
    const int expected[] = {1, 2, 3, 4, 5, 2, 3, 4, 5, 2};
    for (int value : expected) {
        drawAnimals();
        EXPECT_EQ(game.cryCounter, value);
    }
    // Gazelles have no cry and leave the counter alone.
    game.lionActive = 0;
    putInPlay(&GameState::gazelleActive, 6, 300);
    game.cryCounter = 0;
    drawAnimals();
    EXPECT_EQ(game.cryCounter, 0);
}

// Pruning takes up to five sprites from the front: seven leave two, with the sixth one made now
// first, and the second call empties the list although fewer than five remain. The pruned sprites
// are deleted, so their pointers in made dangle and must not be followed. The counts assume a list
// that is empty at the start.
TEST_F(AnimalMoveTest, PruneDeletesTheFiveOldestSprites) {
    engine::Sprite* made[7];
    for (auto& sprite : made) {
        sprite = new engine::Sprite;
        spriteList.AddSprite(sprite);
    }
    pruneSprites();
    EXPECT_EQ(spriteList.GetCount(), 2);
    EXPECT_EQ(spriteList.GetFirst(), made[5]);
    pruneSprites();
    EXPECT_EQ(spriteList.GetCount(), 0);
    pruneSprites();  // an empty list stays empty
    EXPECT_EQ(spriteList.GetFirst(), nullptr);
}

}  // namespace
