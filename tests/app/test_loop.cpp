// test_loop.cpp -- the message loop around the frames: inactive and paused loops run no frame
// but still handle keys, and the frame orders the hunter and the animal by their heights.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/app.h"
#include "game/game_state.h"
#include "platform/win.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

void tap(int key) {
    win::SimulateKey(key, true);
    win::SimulateKey(key, false);
}

// Handles every waiting message; the real loop would then sleep or run a frame.
void handleMessages(GameHarness& harness) {
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) ASSERT_TRUE(harness.Pass());
}

TEST(Loop, SwitchingAwayStopsTheFramesAndComingBackResumesThem) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_EQ(harness.Frames(3), 3);
    const auto presented = game.screen->FramesPresented();
    win::PostMessage(win::MainWindow(), win::WM_ACTIVATEAPP, 0, 0);
    handleMessages(harness);
    EXPECT_EQ(game.appActive, 0);
    EXPECT_FALSE(harness.Pass()) << "an inactive game waits for a message";
    EXPECT_EQ(game.screen->FramesPresented(), presented);
    win::PostMessage(win::MainWindow(), win::WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(harness.Frames(2), 2);
    EXPECT_EQ(game.screen->FramesPresented(), presented + 2);
}

TEST(Loop, KeysActWhileThePauseHoldsTheFrames) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_EQ(harness.Frames(2), 2);
    tap(win::VK_F2);
    handleMessages(harness);
    ASSERT_EQ(game.pauseFlag, 'Y');
    const int frames = harness.FramesRun();
    const int tick = game.animTick;
    EXPECT_FALSE(harness.Pass());
    tap(win::VK_F4);
    handleMessages(harness);
    EXPECT_FALSE(harness.Pass());
    EXPECT_EQ(harness.FramesRun(), frames);
    EXPECT_EQ(game.animTick, tick);
    std::ifstream save(std::filesystem::path(harness.Folder()) / "save.dat");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), {}), "1011000");
    tap(win::VK_F2);
    EXPECT_EQ(harness.Frames(1), 1);
    EXPECT_EQ(game.animTick, (tick + 1) % 17);
}

// The figure whose step runs later is appended later and drawn on top.
struct OrderCase {
    int hunterY, animalY;
    bool hunterLast;
};

class FrameOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FrameOrder, TheLowerFigureIsDrawnInFront) {
    const OrderCase c = GetParam();
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_EQ(harness.Frames(2), 2);
    // A cheetah on screen, out of catching reach, and the hunter standing still.
    game.birdActive = 0;
    game.cheetahActive = 1;
    game.hunterX = 100;
    game.hunterY = c.hunterY;
    game.animalRowX[51] = 400;
    game.animalRowY[51] = c.animalY;
    game.animalY = c.animalY;
    game.animalRowActive[51] = 1;
    runFrame();
    const engine::Sprite* last = spriteList.GetLast();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetTileSheet(), c.hunterLast ? game.hunterSheet : game.cheetahSheet);
}

INSTANTIATE_TEST_SUITE_P(Heights, FrameOrder,
                         ::testing::Values(OrderCase{100, 200, false},   // hunter higher: behind
                                           OrderCase{200, 200, true},    // equal: hunter in front
                                           OrderCase{300, 200, true}));  // hunter lower: in front

}  // namespace
