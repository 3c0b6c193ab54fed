// test_exits.cpp -- scene exits along the level lists, music and placement, level ends, the final score.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>

#include "platform/screen.h"
#include "platform/win.h"
#include "scenes/world_fixture.h"
#include "support/test_support.h"

namespace {

using testworld::WorldTest;

// Every test here runs with traced sounds, because the order and number of stops and plays are
// part of what an exit must do.
class ExitTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeTracedSounds();
    }
    void TearDown() override {
        // The clock is removed after every test, also after those that never installed one, so a
        // stepping clock cannot reach the next test.
        testsupport::RemoveClock();
        WorldTest::TearDown();
    }
    // Puts the hunter at the right end of the scene, facing right, ready to leave.
    void AtRightEnd(char code) {
        Place(code, 896);
        game.hunterX = 581;
        game.hunterFacing = 'R';
    }
    void AtLeftEnd(char code) {
        Place(code, 0);
        game.hunterX = 0;
        game.hunterFacing = 'L';
    }
    // Adds up the stop events for the table entries from 0 to kSoundRestore inclusive. An exit
    // that silences the scene gives 23; save.wav is not among them and is checked separately.
    int StopsOfTheSceneSounds() const {
        int stops = 0;
        for (int index = 0; index <= kSoundRestore; ++index)
            stops += CountEvents(std::string("stop ") + kSoundTable[index].file);
        return stops;
    }
};

struct EdgeCase {
    int hunterX;
    char facing;
    int scrollX;
    bool exits;
};

// All three conditions must hold together. On the right, x 581 or more, facing 'R' and the view at
// 896; on the left, x 0, facing 'L' and the view at 0. One pixel short on either value, as with
// 580 or 895, keeps the scene.
TEST_F(ExitTest, AnExitNeedsTheEdgeTheFacingAndTheMapAtItsEnd) {
    const EdgeCase cases[] = {
        {581, 'R', 895, false}, {581, 'R', 896, true},  {580, 'R', 896, false},
        {600, 'R', 896, true},  {581, 'U', 896, false}, {0, 'L', 0, true},
        {0, 'U', 0, false},     {1, 'L', 0, false},     {0, 'L', 1, false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hunterX << " " << c.facing << " " << c.scrollX);
        Place('2', c.scrollX);
        game.hunterX = c.hunterX;
        game.hunterFacing = c.facing;
        sceneEdgeStep();
        // On the level the fixture starts with, the neighbours of '2' are '1' and '3'. A row that
        // must not exit expects the scene to stay '2'.
        const char expected = c.exits ? (c.facing == 'R' ? '3' : '1') : '2';
        EXPECT_EQ(game.sceneCode, expected);
    }
}

struct NeighbourCase {
    int level;
    char from;
    char facing;
    char to;
};

// The neighbour depends on the level as well as the scene: right of '2' comes '4' on level 2 but
// '6' on level 4, and right of 'C' comes '7', '3' or '6' on levels 2, 3 and 10. None of these
// exits leaves a level's final scene, so the level number must stay.
TEST_F(ExitTest, EachLevelWalksItsOwnList) {
    const NeighbourCase cases[] = {
        {1, '1', 'R', '2'},  {1, '2', 'L', '1'}, {2, '2', 'R', '4'}, {2, '5', 'R', 'C'},  {2, 'C', 'R', '7'},
        {2, '8', 'R', '3'},  {2, '3', 'L', '8'}, {3, 'C', 'R', '3'}, {3, '3', 'R', '9'},  {3, 'B', 'L', 'A'},
        {4, '2', 'R', '6'},  {4, '6', 'L', '2'}, {5, 'B', 'R', 'F'}, {5, 'G', 'R', 'H'},  {5, 'F', 'L', 'B'},
        {6, '8', 'R', '9'},  {7, '5', 'R', 'C'}, {8, '7', 'L', '6'}, {10, 'C', 'R', '6'}, {11, 'A', 'R', 'B'},
        {11, 'B', 'L', 'A'},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " from " << c.from);
        game.levelNumber = c.level;
        if (c.facing == 'R')
            AtRightEnd(c.from);
        else
            AtLeftEnd(c.from);
        sceneEdgeStep();
        EXPECT_EQ(game.sceneCode, c.to);
        EXPECT_EQ(game.levelNumber, c.level);
    }
}

TEST_F(ExitTest, RightExitStopsTheSoundsPlaysTheNewMusicAndStartsAtTheLeftEnd) {
    game.levelNumber = 2;
    AtRightEnd('5');
    // The map of 'C' is moved away first, so that the 0 and 80 checked below can only come from
    // the exit.
    Map('C')->MoveTo(500, 40);
    sceneEdgeStep();
    EXPECT_EQ(game.nextScene, 'C');
    EXPECT_EQ(game.sceneCode, 'C');
    EXPECT_EQ(StopsOfTheSceneSounds(), 23);
    EXPECT_EQ(CountEvents("stop save.wav"), 0) << "save.wav is left alone";
    EXPECT_EQ(CountEvents("play RIVER.wav 1"), 1);
    EXPECT_EQ(game.hunterX, 5);
    EXPECT_EQ(game.entryScrollX, 0);
    EXPECT_EQ(Map('C')->GetPosX(), 0);
    EXPECT_EQ(Map('C')->GetPosY(), 80);
    // The old music stops before the new one starts, so shared music starts from its beginning.
    const auto events = Events();
    // Gives the index of the first matching event, or the size of the list if there is none. A
    // missing stop would thus sort behind the play and fail the comparison.
    const auto at = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    EXPECT_LT(at("stop RIVER.wav"), at("play RIVER.wav 1"));
}

// The arrival point, x 580 and view 890, is just short of the right exit's 581 and 896. Turning
// round on arrival therefore does not send the hunter straight back.
TEST_F(ExitTest, LeftExitStartsShortOfTheRightEnd) {
    game.levelNumber = 2;
    AtLeftEnd('C');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, '5');
    EXPECT_EQ(game.hunterX, 580);
    EXPECT_EQ(game.entryScrollX, 890);
    EXPECT_EQ(Map('5')->GetPosX(), 890);
    EXPECT_EQ(Map('5')->GetPosY(), 80);
    EXPECT_EQ(CountEvents("play RIVER.wav 1"), 1);
}

// No sound is stopped and the position is kept, yet the scene's music is still requested once.
// That play is the only event.
TEST_F(ExitTest, TheFirstSceneIsItsOwnLeftNeighbour) {
    AtLeftEnd('1');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, '1');
    EXPECT_EQ(game.nextScene, ' ');
    EXPECT_EQ(game.hunterX, 0);
    EXPECT_EQ(Map('1')->GetPosX(), 0);
    EXPECT_EQ(StopsOfTheSceneSounds(), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"play JUNGLE0.wav 1"});
}

// Level 1 does not list '9', so no neighbour is found. The sounds are stopped all the same, which
// shows that the stop does not depend on the search, and no new music follows.
TEST_F(ExitTest, ASceneOutsideTheLevelsListStaysButItsSoundsStop) {
    game.levelNumber = 1;
    AtRightEnd('9');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, '9');
    EXPECT_EQ(game.nextScene, ' ');
    EXPECT_EQ(game.hunterX, 581);
    EXPECT_EQ(StopsOfTheSceneSounds(), 23);
    EXPECT_EQ(CountEvents("play"), 0);
}

// The values lie just outside both ends of 1 to 11, plus a negative one. Without a list there is
// no exit, no bonus and no change of level.
TEST_F(ExitTest, ALevelOutsideOneToElevenHasNoList) {
    for (int level : {0, 12, -3}) {
        SCOPED_TRACE(level);
        game.levelNumber = level;
        game.score = 1000;
        AtRightEnd('2');
        sceneEdgeStep();
        EXPECT_EQ(game.sceneCode, '2');
        EXPECT_EQ(game.levelNumber, level);
        EXPECT_EQ(game.score, 1000);
    }
}

struct LevelEndCase {
    int level;
    char finalScene;
    int scoreAfter;  // from 1000
};

// Finishing a level adds 15000 points, except level 1, which adds nothing. The hunter then starts
// the next level at the left end of scene '1', whatever scene the old level ended in.
TEST_F(ExitTest, TheFinalSceneEndsTheLevelWithTheBonusAndTheNextLevelBegins) {
    const LevelEndCase cases[] = {
        {1, '3', 1000},  {2, '3', 16000}, {3, 'B', 16000}, {4, '8', 16000},  {5, 'H', 16000}, {6, 'B', 16000},
        {7, '8', 16000}, {8, '6', 16000}, {9, 'B', 16000}, {10, 'H', 16000},  // level 10 ends at the end of its list
    };
    for (const LevelEndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // The stop and play counts are per level end, so the events of the previous row have to go
        // first.
        recorder_->Clear();
        game.levelNumber = c.level;
        game.score = 1000;
        AtRightEnd(c.finalScene);
        Map('1')->MoveTo(300, 20);
        sceneEdgeStep();
        EXPECT_EQ(game.sceneCode, '1');
        EXPECT_EQ(game.levelNumber, c.level + 1);
        EXPECT_EQ(game.score, c.scoreAfter);
        EXPECT_EQ(game.hunterX, 5);
        EXPECT_EQ(Map('1')->GetPosX(), 0);
        EXPECT_EQ(Map('1')->GetPosY(), 80);
        EXPECT_EQ(StopsOfTheSceneSounds(), 23);
        EXPECT_EQ(CountEvents("play JUNGLE0.wav 1"), 1);
    }
}

// INT_MAX - 14999 is the smallest score that the 15000 bonus would push past the largest int, by
// exactly one. The sum must stop at INT_MAX, since signed overflow is undefined.
TEST_F(ExitTest, TheBonusOnARestoredScoreAtTheTopStaysAtTheTop) {
    for (int before : {INT_MAX - 14999, INT_MAX - 1, INT_MAX}) {
        game.levelNumber = 2;
        game.score = before;
        AtRightEnd('3');
        sceneEdgeStep();
        EXPECT_EQ(game.levelNumber, 3);
        EXPECT_EQ(game.score, INT_MAX) << before;
    }
}

// Scene '8' is the final scene of level 4, but leaving it to the left is an ordinary exit to '7'
// without bonus or level change.
TEST_F(ExitTest, OnlyARightExitEndsALevel) {
    game.levelNumber = 4;
    AtLeftEnd('8');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, '7');
    EXPECT_EQ(game.levelNumber, 4);
    EXPECT_EQ(game.score, 1000);
}

// On level 7 the exit from '7' leads to '8' as usual, and the exit from '8' ends the level instead
// of going on along the list.
TEST_F(ExitTest, LevelsSixToEightEndBeforeTheEndOfTheirList) {
    game.levelNumber = 7;
    AtRightEnd('7');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, '8');
    AtRightEnd('8');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, '1');
    EXPECT_EQ(game.levelNumber, 8);
}

TEST_F(ExitTest, LevelElevenEndsTheGameWithTheFinalScore) {
    // The stepping clock lets the 60-unit wait run on counted clock reads, which is why at least
    // 60 reads are expected below.
    testsupport::InstallSteppingClock();
    kit::KitScreen screen;  // no display: the picture call shows in the trace, nothing is shown
    game.screen = &screen;
    game.levelNumber = 11;
    game.score = 20000;
    AtRightEnd('B');
    sceneEdgeStep();
    EXPECT_EQ(game.sceneCode, 'Z');
    EXPECT_EQ(game.nextScene, ' ') << "'Z' equals 'Z': the exit step clears the choice";
    EXPECT_EQ(game.scoreText, "Hunters Final Score: 20000 ");
    EXPECT_EQ(game.levelNumber, 11);
    EXPECT_EQ(game.score, 20000);
    EXPECT_GE(testsupport::ClockReads(), 60);
    // The order matters: the music of scene 'B' stops before the end music starts, and that in
    // turn stops only after the picture and the wait. Only this one scene sound is stopped here,
    // not all 23.
    const std::vector<std::string> expected = {"stop Bubbling.wav", "play Africa00.wav 1",
                                               "bitmap JUNGLEZ.tzb", "wait 60", "stop Africa00.wav"};
    EXPECT_EQ(Events(), expected);
    // The screen is a local object, so the game's pointer is cleared before the object goes out of
    // scope and leaves it dangling.
    game.screen = nullptr;
    // A message waits, so the window procedure closes the window without a key press.
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(msg.message, win::WM_NULL);
}

// Called directly, the function leaves nextScene at 'Z'. The blank seen after a level 11 exit
// comes from the exit step that runs around it. The text keeps its trailing space for a zero score
// too.
TEST_F(ExitTest, TheFinalScoreScreenLeavesBothCodesAtGameOver) {
    testsupport::InstallSteppingClock();
    game.score = 0;
    finalScoreScreen();
    EXPECT_EQ(game.sceneCode, 'Z');
    EXPECT_EQ(game.nextScene, 'Z');
    EXPECT_EQ(game.scoreText, "Hunters Final Score: 0 ");
}

// At x 300 the hunter is not at an edge, so the step passes on to the scroll keys: the jungle ones
// in '2', the cave ones in 'F'. The key stays held through both steps, and each moves the view
// from 400 to 401 without any sound.
TEST_F(ExitTest, NoExitRunsTheScrollKeysOfTheCurrentScene) {
    Place('2', 400);
    game.hunterX = 300;
    game.hunterFacing = 'R';
    Hold(win::VK_RIGHT);
    sceneEdgeStep();
    EXPECT_EQ(Map('2')->GetPosX(), 401);
    Place('F', 400);
    sceneEdgeStep();
    EXPECT_EQ(Map('F')->GetPosX(), 401);
    EXPECT_EQ(Events().size(), 0u);
}

}  // namespace
