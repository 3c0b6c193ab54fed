// test_frame.cpp -- the frame order, the window procedure's message table and the HUD pass.
#include <gtest/gtest.h>

#include "app/app.h"
#include "game/game_state.h"
#include "platform/win.h"

namespace {

// The game state and the window layer outlive a test, so both are reset before and after each one;
// a leftover message would upset the tests that peek at the queue.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        win::ResetForTests();
    }
    void TearDown() override {
        resetGameState();
        win::ResetForTests();
    }
};

TEST_F(FrameTest, AnimTickRunsOneToSixteenThenZero) {
    std::vector<int> seen;
    // 35 frames are two cycles of 17 and one frame more, so the wrap is seen twice: index 15 gives
    // 16, index 16 gives 0, index 17 gives 1.
    for (int i = 0; i < 35; ++i) {
        runFrame();
        seen.push_back(game.animTick);
    }
    EXPECT_EQ(seen.front(), 1);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], static_cast<int>((i + 1) % 17)) << "frame " << i;
        EXPECT_LE(seen[i], 16);
    }
}

TEST_F(FrameTest, StartValuesOfTheFirstFrame) {
    EXPECT_EQ(game.sceneCode, '1');
    EXPECT_EQ(game.levelNumber, 1);
    EXPECT_EQ(game.score, 1000);
    EXPECT_EQ(game.hunterFacing, 'U');
    EXPECT_EQ(game.animTick, 0);
    EXPECT_EQ(game.appActive, 1);
    EXPECT_EQ(game.pauseFlag, 'N');
    for (char flag : {game.swimFlag, game.boatFlag, game.gliderFlag, game.diveFlag, game.caveFlag})
        EXPECT_EQ(flag, 'N');
    EXPECT_EQ(game.birdActive + game.lionActive + game.elephantActive, 0);
}

// Not a plain swap: whatever is not 'N' becomes 'N', so a zero or stray flag settles after one
// call.
TEST(FlagToggle, YesFromNoAndNoFromAnythingElse) {
    EXPECT_EQ(toggleFlag('N'), 'Y');
    EXPECT_EQ(toggleFlag('Y'), 'N');
    EXPECT_EQ(toggleFlag('x'), 'N');
    EXPECT_EQ(toggleFlag(0), 'N');
}

TEST_F(FrameTest, ActivationFollowsWmActivateApp) {
    windowProc(nullptr, win::WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(game.appActive, 0);
    windowProc(nullptr, win::WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(game.appActive, 1);
}

TEST_F(FrameTest, SetCursorAnswersTrueWithoutTheDefault) {
    // A nonzero answer to WM_SETCURSOR ends its handling, so the cursor is not set again by
    // default.
    EXPECT_EQ(windowProc(nullptr, win::WM_SETCURSOR, 0, 0), 1);
}

TEST_F(FrameTest, GameOverClosesTheWindowAtAnyMessage) {
    game.sceneCode = 'Z';
    windowProc(nullptr, win::WM_ACTIVATEAPP, 1, 0);
    win::MSG msg;
    // The close is posted, not carried out inside windowProc, so it has to be taken from the
    // queue.
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(msg.message, win::WM_CLOSE);
}

TEST_F(FrameTest, NoCloseWhileTheGameRuns) {
    windowProc(nullptr, win::WM_ACTIVATEAPP, 1, 0);
    win::MSG msg;
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
}

TEST_F(FrameTest, DestroyReleasesAndPostsQuit) {
    windowProc(nullptr, win::WM_DESTROY, 0, 0);
    win::MSG msg;
    // PM_NOREMOVE leaves the quit message for GetMessage, whose 0 return is what ends a message
    // loop.
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, win::WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(FrameTest, HudLinesAreFormattedWithATrailingBlank) {
    struct Case {
        int level, score;
        const char* levelText;
        const char* scoreText;
    };
    const Case cases[] = {
        {1, 1000, "Level Number: 1 ", "Hunters Score: 1000 "},
        {11, -250, "Level Number: 11 ", "Hunters Score: -250 "},
    };
    for (const Case& c : cases) {
        game.levelNumber = c.level;
        game.score = c.score;
        drawHud();
        EXPECT_EQ(game.levelText, c.levelText);
        EXPECT_EQ(game.scoreText, c.scoreText);
    }
}

TEST_F(FrameTest, FirstHudCallPlacesTheHunterOnce) {
    drawHud();
    EXPECT_EQ(game.hunterX, 251);
    EXPECT_EQ(game.hunterY, 81);
    EXPECT_EQ(game.hudCalls, 2);
    // A second placement would show, since it would put him back at 251.
    game.hunterX = 400;
    // Twenty further calls would take a plain count from 2 to 22; the counter has to stay within 2
    // to 10 and not return to the value that places the hunter.
    for (int i = 0; i < 20; ++i) {
        drawHud();
        EXPECT_GE(game.hudCalls, 2);
        EXPECT_LE(game.hudCalls, 10);
    }
    EXPECT_EQ(game.hunterX, 400);
}

}  // namespace
