// test_controller_play.cpp -- the real game with a game controller and no hardware: the d-pad
// scrolls the scene, A jumps in a cave, Start pauses.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/win.h"
#include "scenes/scenes.h"
#include "support/game_harness.h"
#include "support/virtual_pad.h"

namespace {

using testsupport::GameHarness;
using testsupport::VirtualPad;

constexpr int kWalkFrames = 600;  // enough to reach the hold at x 311 and scroll on

TEST(ControllerPlay, HoldingTheDpadRightScrollsTheScene) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    ASSERT_EQ(harness.Frames(1), 1);
    const int startScroll = game.scrollX;
    const int startX = game.hunterX;

    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_EQ(harness.Frames(kWalkFrames), kWalkFrames);
    EXPECT_GT(game.hunterX, startX);
    EXPECT_GT(game.scrollX, startScroll) << "the scene did not scroll";

    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    ASSERT_EQ(harness.Frames(1), 1);
    const int stopped = game.scrollX;
    ASSERT_EQ(harness.Frames(60), 60);
    EXPECT_EQ(game.scrollX, stopped) << "the d-pad let go, the scene stands";
}

TEST(ControllerPlay, AInACaveStartsAJumpAndStartPauses) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    ASSERT_EQ(harness.Frames(1), 1);
    game.levelNumber = 5;
    game.hunterX = 250;
    game.entryScrollX = 500;
    enterScene('F');
    syncScroll();
    ASSERT_EQ(harness.Frames(1), 1);
    EXPECT_LE(game.jumpTimer, 0);

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_EQ(harness.Frames(1), 1);
    EXPECT_GE(game.jumpTimer, 499) << "A is Ctrl: the cave jump of 500 frames";
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);

    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    // A few passes: the key up of A, the key down of F2 (a frame may run between them).
    for (int pass = 0; pass < 5 && game.pauseFlag == 'N'; ++pass) harness.Pass();
    EXPECT_EQ(game.pauseFlag, 'Y') << "Start is F2";
}

}  // namespace
