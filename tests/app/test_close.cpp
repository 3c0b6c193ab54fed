// test_close.cpp -- closes asked for from outside (a real SIGTERM) during the loading of the files,
// the intro, the farewell after Esc and the final score, and keys that come in during the
// farewell: each ends the wait at once and shuts the game down once, through WM_CLOSE.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "game/game_state.h"
#include "platform/trace.h"
#include "platform/win.h"
#include "scenes/scenes.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::TraceRecorder;

constexpr const char* kEarlierSave = "1045000";

// What the stepping clock's hook does at one of its reads.
std::int64_t g_signalAt = -1;  // raise SIGTERM
std::int64_t g_keysFrom = -1;  // from here on: Esc repeats, and F4, F2 and Ctrl pressed
int g_escRepeats = 0;

void tap(int key) {
    win::SimulateKey(key, true);
    win::SimulateKey(key, false);
}

void onClockRead(std::int64_t reads) {
    if (reads == g_signalAt) std::raise(SIGTERM);
    if (g_keysFrom >= 0 && reads >= g_keysFrom) {
        win::SimulateKey(win::VK_ESCAPE, true);  // still held: an auto-repeat
        ++g_escRepeats;
        if (reads == g_keysFrom) {
            tap(win::VK_F4);
            tap(win::VK_F2);
            tap(win::VK_CONTROL);
        }
    }
}

long count(const std::vector<std::string>& events, const std::string& event) {
    return std::count(events.begin(), events.end(), event);
}

class CloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_signalAt = -1;
        g_keysFrom = -1;
        g_escRepeats = 0;
        win::CatchCloseSignals();
    }
    void TearDown() override {
        g_keysFrom = -1;  // no more keys, whatever the test left
        harness_.Stop();
        win::ReleaseCloseSignals();
    }

    bool start() {
        if (!harness_.Start(testsupport::DataDir())) return false;
        std::ofstream(saveFile()) << kEarlierSave;
        testsupport::SetClockHook(&onClockRead);
        return true;
    }
    std::string saveFile() const { return (std::filesystem::path(harness_.Folder()) / "save.dat").string(); }
    std::string saveBytes() const {
        std::ifstream in(saveFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs the loop until the quit message; returns the frames it ran meanwhile.
    int runToQuit() {
        const int before = harness_.FramesRun();
        for (int pass = 0; pass < 1000 && harness_.Pass(); ++pass) {
        }
        return harness_.FramesRun() - before;
    }
    // The shutdown happened once, with status 0, and the save file is the one from before.
    void expectOneCleanShutdown(const TraceRecorder& trace) {
        EXPECT_TRUE(harness_.Quit());
        EXPECT_EQ(harness_.QuitCode(), 0);
        EXPECT_EQ(count(trace.Events(), "destroy window"), 1);
        EXPECT_EQ(game.screen, nullptr);
        EXPECT_EQ(game.soundDevice, nullptr);
        EXPECT_EQ(game.sceneSheets[0], nullptr);
        EXPECT_EQ(saveBytes(), kEarlierSave);
    }

    GameHarness harness_;
};

TEST_F(CloseTest, DuringTheIntroTheWaitsEndAndNoFrameRuns) {
    TraceRecorder trace;
    g_signalAt = 3;  // the title picture's wait has begun
    testsupport::SetClockHook(&onClockRead);
    ASSERT_TRUE(harness_.Start(testsupport::DataDir())) << "a close is no start-up failure";
    // Only the clock reads before the request: both intro waits (31 reads) ended at once.
    EXPECT_LE(testsupport::ClockReads(), 4);
    EXPECT_EQ(count(trace.Events(), "wait 10"), 1);
    EXPECT_EQ(count(trace.Events(), "wait 20"), 1);
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_EQ(msg.message, win::WM_CLOSE);
    std::ofstream(saveFile()) << kEarlierSave;
    EXPECT_EQ(runToQuit(), 0);
    expectOneCleanShutdown(trace);
}

TEST_F(CloseTest, DuringTheFarewellTheWaitEndsAndTheCloseComesBeforeTheKeys) {
    ASSERT_TRUE(start());
    ASSERT_EQ(harness_.Frames(2), 2);
    game.sceneCode = 'F';  // where Ctrl would jump
    TraceRecorder trace;
    const std::int64_t before = testsupport::ClockReads();
    g_keysFrom = before + 2;
    g_signalAt = before + 4;
    win::SimulateKey(win::VK_ESCAPE, true);
    EXPECT_EQ(runToQuit(), 0);
    win::SimulateKey(win::VK_ESCAPE, false);
    EXPECT_LE(testsupport::ClockReads() - before, 4) << "the farewell ended at the request";
    EXPECT_EQ(count(trace.Events(), "wait 10"), 1);
    EXPECT_EQ(game.pauseFlag, 'N') << "F2 was not handled";
    EXPECT_LE(game.jumpTimer, 0) << "Ctrl was not handled";
    expectOneCleanShutdown(trace);
}

TEST_F(CloseTest, DuringTheFinalScoreTheWaitEndsAndTheGameCloses) {
    ASSERT_TRUE(start());
    ASSERT_EQ(harness_.Frames(2), 2);
    // Level 11 ends at the right end of scene 'B'.
    game.levelNumber = 11;
    game.entryScrollX = 896;
    enterScene('B');
    game.hunterX = 581;
    game.hunterFacing = 'R';
    TraceRecorder trace;
    const std::int64_t before = testsupport::ClockReads();
    g_signalAt = before + 5;
    win::SimulateKey(win::VK_RIGHT, true);
    runToQuit();
    win::SimulateKey(win::VK_RIGHT, false);
    EXPECT_EQ(count(trace.Events(), "wait 60"), 1);
    EXPECT_LE(testsupport::ClockReads() - before, 5) << "the final score's wait ended at the request";
    expectOneCleanShutdown(trace);
}

TEST_F(CloseTest, EscHeldThroughTheFarewellClosesAfterOneWait) {
    ASSERT_TRUE(start());
    ASSERT_EQ(harness_.Frames(2), 2);
    game.sceneCode = 'F';
    TraceRecorder trace;
    g_keysFrom = testsupport::ClockReads() + 1;
    win::SimulateKey(win::VK_ESCAPE, true);
    // The press is handled; its wait runs its ten seconds while repeats and keys pile up.
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    ASSERT_TRUE(harness_.Pass());
    EXPECT_GE(g_escRepeats, 9);
    // Waiting now, after Esc's own character: the close first, then the keys in their order, with
    // the repeats that piled up behind the other keys as one message.
    std::vector<win::MSG> waiting;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        if (msg.message == win::WM_QUIT) break;
        waiting.push_back(msg);
    }
    ASSERT_GE(waiting.size(), 3u);
    EXPECT_EQ(waiting[0].message, win::WM_CHAR);
    EXPECT_EQ(waiting[1].message, win::WM_CLOSE);
    std::vector<int> escapeCounts;
    for (const win::MSG& m : waiting) {
        if (m.message != win::WM_KEYDOWN || m.wParam != static_cast<win::WPARAM>(win::VK_ESCAPE)) continue;
        EXPECT_NE(m.lParam & win::kKeyWasDown, 0);
        escapeCounts.push_back(static_cast<int>(m.lParam & win::kKeyRepeatMask));
    }
    EXPECT_EQ(escapeCounts, (std::vector<int>{1, g_escRepeats - 1}));
    // Put back in the same order, they go through the loop: the close ends the game and no key
    // acts after it.
    g_keysFrom = -1;
    for (const win::MSG& m : waiting) win::PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
    EXPECT_EQ(runToQuit(), 0);
    win::SimulateKey(win::VK_ESCAPE, false);
    EXPECT_EQ(count(trace.Events(), "wait 10"), 1);
    EXPECT_EQ(game.pauseFlag, 'N');
    EXPECT_LE(game.jumpTimer, 0);
    expectOneCleanShutdown(trace);
}

TEST_F(CloseTest, AltF4ClosesAndNoKeyWithAltIsACommand) {
    ASSERT_TRUE(start());
    ASSERT_EQ(harness_.Frames(2), 2);
    game.sceneCode = 'F';
    TraceRecorder trace;
    win::SimulateKey(win::VK_MENU, true);
    for (int key : {win::VK_F1, win::VK_F2, win::VK_F3, win::VK_ESCAPE}) tap(key);
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) ASSERT_TRUE(harness_.Pass());
    EXPECT_EQ(game.pauseFlag, 'N');
    EXPECT_LE(game.jumpTimer, 0);
    for (const std::string& event : trace.Events()) {
        EXPECT_EQ(event.rfind("play", 0), std::string::npos) << event;
        EXPECT_EQ(event.rfind("wait", 0), std::string::npos) << event;
    }
    ASSERT_NE(win::MainWindow(), nullptr);
    tap(win::VK_F4);
    win::SimulateKey(win::VK_MENU, false);
    EXPECT_EQ(runToQuit(), 0);
    expectOneCleanShutdown(trace);
}

// Ctrl with Alt (AltGr on many keyboards) gives plain key messages: Ctrl pressed while Alt is
// held still jumps in a cave, and Ctrl+Alt+F4 is the save key, no close.
TEST_F(CloseTest, KeysWithCtrlAndAltAreCommandsAndNoClose) {
    ASSERT_TRUE(start());
    ASSERT_EQ(harness_.Frames(2), 2);
    game.sceneCode = 'F';
    TraceRecorder trace;
    win::SimulateKey(win::VK_MENU, true);
    win::SimulateKey(win::VK_CONTROL, true);
    tap(win::VK_F4);
    win::SimulateKey(win::VK_CONTROL, false);
    win::SimulateKey(win::VK_MENU, false);
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) ASSERT_TRUE(harness_.Pass());
    EXPECT_GT(game.jumpTimer, 0);
    EXPECT_EQ(count(trace.Events(), "play bong.wav 0"), 1);
    EXPECT_EQ(count(trace.Events(), "play save.wav 0"), 1);
    EXPECT_EQ(saveBytes(), "1011000");
    EXPECT_NE(win::MainWindow(), nullptr);
}

}  // namespace

namespace {

// Start-up asked to close while it loads the files: at the refusal of one sound (the sixth of
// the catalogue), by each way a close comes from outside. Start-up ends after that file, loads
// nothing more, and the loop closes without a frame.
void (*g_closeAtMessage)() = nullptr;

void closeOnMessage(const std::string& message) {
    if (g_closeAtMessage && message.rfind("Sound ColdWind.wav not loaded", 0) == 0) g_closeAtMessage();
}

TEST_F(CloseTest, DuringLoadingStartUpEndsBetweenTwoFiles) {
    struct Case {
        const char* what;
        void (*close)();
    };
    const Case cases[] = {
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"the window's close", [] { win::RequestClose(); }},
    };
    const std::string folder = testsupport::MakeTempDir("ht-close-loading");
    testsupport::CopyDir(testsupport::DataDir(), folder);
    std::ofstream(folder + "/ColdWind.wav", std::ios::binary | std::ios::trunc) << "not a sound";
    kit::SetMessageSink(&closeOnMessage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_closeAtMessage = c.close;
        TraceRecorder trace;
        ASSERT_TRUE(harness_.Start(folder, false)) << "a close is no start-up failure";
        EXPECT_TRUE(game.sounds[4]->IsLoaded());
        EXPECT_FALSE(game.sounds[6]->IsLoaded()) << "no file is read after the close request";
        EXPECT_EQ(game.sceneSheets[0], nullptr);
        EXPECT_EQ(count(trace.Events(), "wait 10"), 0) << "nor is the intro shown";
        EXPECT_EQ(runToQuit(), 0);
        EXPECT_TRUE(harness_.Quit());
        EXPECT_EQ(harness_.QuitCode(), 0);
        EXPECT_EQ(count(trace.Events(), "destroy window"), 1);
        harness_.Stop();
    }
    g_closeAtMessage = nullptr;
    kit::SetMessageSink(nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace
