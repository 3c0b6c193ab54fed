// test_options_screen.cpp -- the options screen in the real game, driven by keys and a controller:
// Left given to A (A walks left, Left does nothing), a swap, a controller button rebound, the game
// waiting while it is open, and a demo recorded under a rebinding played under the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/demo_session.h"
#include "app/options.h"
#include "app/options_screen.h"
#include "app/settings.h"
#include "game/game_state.h"
#include "platform/bindings.h"
#include "platform/win.h"
#include "scenes/scenes.h"
#include "support/game_harness.h"
#include "support/state_hash.h"
#include "support/virtual_pad.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameHarness;
using testsupport::VirtualPad;

// The function keys have consecutive codes, so five past F4 is F9.
constexpr int kF9 = win::VK_F4 + 5;
constexpr int kWalkFrames = 300;

// Sends both edges with no pass of the loop between them. While the options screen is open the
// tests read its row right after this call; in the running game the effect needs passes, hence
// passUntil after F9.
void press(int key) {
    win::SimulateKey(key, true);
    win::SimulateKey(key, false);
}

// The key stays down over all the frames and is released afterwards. The function returns void
// because ASSERT_EQ leaves it without a value.
void hold(GameHarness& harness, int key, int frames) {
    win::SimulateKey(key, true);
    ASSERT_EQ(harness.Frames(frames), frames);
    win::SimulateKey(key, false);
}

// Where the hunter stands in the scene: his place on the screen plus the map's scroll.
int placeInScene() { return game.hunterX + game.scrollX; }

// Passes until the screen is open or closed as wanted (it opens between passes of the loop).
bool passUntil(GameHarness& harness, bool open) {
    // The limit of ten passes turns a screen that does not change into a false result instead of
    // an endless loop.
    for (int pass = 0; pass < 10 && optionsScreenOpen() != open; ++pass) harness.Pass();
    return optionsScreenOpen() == open;
}

// Runs the real game with a settings file in a folder of its own, so rebinding a key cannot touch
// the player's settings.
class OptionsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempDir("ht-options");
        ASSERT_TRUE(harness_.Start(testsupport::DataDir()));
        std::ostringstream err;
        // Nothing has written settings.ini yet, so the tests begin with the default keys and
        // buttons.
        startSettings(dir_ + "/settings.ini", Options{}, err);
        ASSERT_EQ(harness_.Frames(1), 1);
    }
    void TearDown() override {
        // A failed test can leave the screen open, so it is closed first; the settings are ended
        // before the folder holding their file is removed.
        closeOptionsScreen();
        harness_.Stop();
        endSettingsForTests();
        fs::remove_all(dir_);
    }
    // Reads the file afresh at each call, so the tests see what has reached the disk and not what
    // the settings hold in memory.
    std::string fileText() const {
        std::ifstream in(dir_ + "/settings.ini");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    GameHarness harness_;
    std::string dir_;
};

TEST_F(OptionsScreen, LeftGivenToAWalksLeftWithAAndLeftDoesNothing) {
    hold(harness_, win::VK_RIGHT, kWalkFrames);  // room to walk back
    // A copy, because the pointer leads to the live back buffer, which is compared with this
    // picture after the screen has closed.
    const std::vector<kit::Pixel> picture(game.screen->GetBackBuffer()->Pixels(),
                                          game.screen->GetBackBuffer()->Pixels() + 640 * 480);
    press(kF9);
    ASSERT_TRUE(passUntil(harness_, true));
    // The game waits while the screen is open.
    const int frames = harness_.FramesRun();
    for (int pass = 0; pass < 20; ++pass) harness_.Pass();
    EXPECT_EQ(harness_.FramesRun(), frames);

    for (int i = 0; i < 4; ++i) press(win::VK_DOWN);
    EXPECT_EQ(optionsSelectedRow(), "Walk left: Left");
    // Return makes the row wait for a key, so the next key pressed becomes the binding instead of
    // moving the selection.
    press(win::VK_RETURN);
    press('A');
    EXPECT_EQ(optionsSelectedRow(), "Walk left: A");
    EXPECT_EQ(optionsStatusLine(), "Walk left: A");
    press(win::VK_ESCAPE);
    ASSERT_TRUE(passUntil(harness_, false));
    EXPECT_NE(fileText().find("key_left = A\n"), std::string::npos) << fileText();
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), game.screen->GetBackBuffer()->Pixels()))
        << "the game's picture is as it was";
    EXPECT_EQ(game.pauseFlag, 'N') << "Esc left the screen and did not reach the game";

    // Measured in the scene and not on the screen, since a walk can scroll the map while the
    // hunter keeps his screen position.
    const int before = placeInScene();
    hold(harness_, win::VK_LEFT, kWalkFrames);
    EXPECT_EQ(placeInScene(), before) << "Left does nothing";
    hold(harness_, 'A', kWalkFrames);
    EXPECT_LT(placeInScene(), before) << "A walks left";
}

TEST_F(OptionsScreen, AKeyOfAnotherActionIsSwappedAndTheScreenSaysSo) {
    press(kF9);
    ASSERT_TRUE(passUntil(harness_, true));
    for (int i = 0; i < 8; ++i) press(win::VK_DOWN);
    ASSERT_EQ(optionsSelectedRow(), "Jump (caves): Ctrl");
    press(win::VK_RETURN);
    press(kF9);  // kept for the screen itself
    EXPECT_EQ(optionsStatusLine(), "F9 opens the options screen; press another key");
    EXPECT_TRUE(optionsScreenOpen()) << "still waiting for a key";
    // F9 was refused without ending the wait, so this key is still taken for the jump. Left
    // belongs to walking left, which gets the jump's old Ctrl in exchange: no action is left
    // without a key and no key serves both.
    press(win::VK_LEFT);
    EXPECT_EQ(optionsStatusLine(), "Jump (caves): Left; Walk left swapped to Ctrl");
    EXPECT_EQ(currentSettings().keys[kActJump], win::VK_LEFT);
    EXPECT_EQ(currentSettings().keys[kActLeft], win::VK_CONTROL);
    // GameKeyOf turns the key pressed into the key the game receives: Left now arrives as Ctrl,
    // the game's own key for the jump.
    EXPECT_EQ(win::GameKeyOf(win::VK_LEFT), win::VK_CONTROL);

    // Back to the defaults: every key as it was.
    for (int i = 0; i < 6; ++i) press(win::VK_DOWN);
    ASSERT_EQ(optionsSelectedRow(), "Back to the defaults");
    press(win::VK_RETURN);
    EXPECT_TRUE(currentSettings() == Settings{});
    EXPECT_EQ(win::GameKeyOf(win::VK_LEFT), win::VK_LEFT);
    press(win::VK_DOWN);
    press(win::VK_RETURN);  // Leave
    EXPECT_FALSE(optionsScreenOpen());
}

TEST_F(OptionsScreen, AControllerButtonIsRebound) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    // A pass after each edge lets the loop see press and release apart.
    auto tap = [&](SDL_GameControllerButton button) {
        pad.Button(button, true);
        harness_.Pass();
        pad.Button(button, false);
        harness_.Pass();
    };
    ASSERT_EQ(harness_.Frames(1), 1);
    // A shoulder button held, then Start.
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    // This pass delivers the shoulder button before Start is pressed, so Start arrives with it
    // already held.
    harness_.Pass();
    tap(SDL_CONTROLLER_BUTTON_START);
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    ASSERT_TRUE(passUntil(harness_, true));
    EXPECT_EQ(game.pauseFlag, 'N') << "Start with a shoulder opens the screen and does not pause";

    for (int i = 0; i < 8; ++i) tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Moves from the key to the controller button of the same action, so the row reads A where it
    // would read Ctrl.
    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(optionsSelectedRow(), "Jump (caves): A");
    tap(SDL_CONTROLLER_BUTTON_A);
    // While the row waits, B is taken as the new button; once it is bound, the next B leaves the
    // screen.
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(optionsSelectedRow(), "Jump (caves): B");
    EXPECT_EQ(currentSettings().buttons[kActJump], win::kPadB);
    EXPECT_NE(fileText().find("pad_jump = B\n"), std::string::npos) << fileText();
    tap(SDL_CONTROLLER_BUTTON_B);  // B leaves the screen
    ASSERT_TRUE(passUntil(harness_, false));

    // In a cave B jumps, A does nothing.
    game.levelNumber = 5;
    game.hunterX = 250;
    game.entryScrollX = 500;
    enterScene('F');
    syncScroll();
    ASSERT_EQ(harness_.Frames(1), 1);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_EQ(harness_.Frames(2), 2);
    // Not compared with 0, because a finished jump leaves the timer at -1.
    EXPECT_LE(game.jumpTimer, 0) << "A is no jump any more";
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_EQ(harness_.Frames(2), 2);
    // The timer counts down, so a value this high after two frames means the jump has only just
    // begun.
    EXPECT_GE(game.jumpTimer, 498) << "B is Ctrl: the cave jump";
    pad.Button(SDL_CONTROLLER_BUTTON_B, false);
}

// One state hash per recorded frame, in order; the playback is checked against this list.
std::vector<std::uint64_t> g_hashes;

// Walks right and back and pauses, with the keys the player bound.
void playBoundKeys(GameHarness& harness) {
    // Each round hashes 200 frames to the right and 80 to the left, so three rounds give 840
    // hashes and leave him to the right of his start.
    for (int round = 0; round < 3; ++round) {
        win::SimulateKey('D', true);
        for (int f = 0; f < 200; ++f) {
            ASSERT_EQ(harness.Frames(1), 1);
            g_hashes.push_back(testsupport::HashGameState());
        }
        win::SimulateKey('D', false);
        press('P');  // pause ...
        // Paused passes run no frame and so add no hash, yet the playback must still line up with
        // the list afterwards.
        for (int pass = 0; pass < 5; ++pass) harness.Pass();
        press('P');  // ... and go on
        win::SimulateKey('A', true);
        for (int f = 0; f < 80; ++f) {
            ASSERT_EQ(harness.Frames(1), 1);
            g_hashes.push_back(testsupport::HashGameState());
        }
        win::SimulateKey('A', false);
    }
}

// The playback can match only if the demo holds what the game received and not the keys pressed:
// under the defaults D is merely D and does not walk right.
TEST(OptionsDemo, ADemoRecordedUnderARebindingPlaysTheSameUnderTheDefaults) {
    const std::string dir = testsupport::MakeTempDir("ht-options-demo");
    const std::string file = dir + "/bound.demo";
    std::string error;
    g_hashes.clear();
    ASSERT_TRUE(beginDemo(DemoMode::Record, file, error)) << error;
    {
        // The block ends the recorded game before finishDemo is called.
        GameHarness harness;
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        Settings bound;
        // bindKey changes only this local Settings; the game follows the new keys once
        // applySettings has run.
        bindKey(bound, kActLeft, 'A');
        bindKey(bound, kActRight, 'D');
        bindKey(bound, kActPause, 'P');
        applySettings(bound);
        playBoundKeys(harness);
        // Without this, two runs in which the hunter merely stood still would also agree.
        ASSERT_GT(game.scrollX, 0) << "the bound keys moved the hunter";
    }
    std::ostringstream out, err;
    ASSERT_EQ(finishDemo(out, err), 0) << err.str();

    ASSERT_TRUE(beginDemo(DemoMode::Play, file, error)) << error;
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_EQ(win::GameKeyOf('D'), 'D') << "the defaults";
    const testsupport::HashRun run = testsupport::RunAgainstHashes(harness, g_hashes);
    // The frame count is checked apart from the matches, so a playback that ends early cannot pass
    // on a short matching run.
    EXPECT_EQ(run.frames, static_cast<int>(g_hashes.size()));
    EXPECT_EQ(run.matched, run.frames) << "out of step after frame " << run.matched + 1;
    EXPECT_EQ(demoReport().checkpointsMissed, 0);
    harness.Stop();
    EXPECT_EQ(finishDemo(out, err), 0);
    fs::remove_all(dir);
}

}  // namespace
