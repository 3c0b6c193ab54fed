// test_demo_keys.cpp -- the key seams demos use: a key state read without clearing its latch,
// recorded key states standing in for the keyboard, and the keyboard filter of a playback.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "platform/win.h"

namespace {

// Drives the keyboard layer through simulated keys, recorded states and real SDL events, and
// checks what the game's key query and the peek then report. A peeked state has bit 1 for held and
// bit 2 for pressed since the last query, which the query clears. The key state and the filter
// belong to the whole process, so the fixture resets them around each test. Filter calls are
// gathered in this global list, because the filter is a plain function with no object of its own.
std::vector<std::pair<int, bool>> g_filtered;
void recordFiltered(int virtualKey, bool down) { g_filtered.emplace_back(virtualKey, down); }

class DemoKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests push events into SDL's queue, which needs the events subsystem running.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        win::ResetForTests();
        g_filtered.clear();
    }
    void TearDown() override {
        win::ResetForTests();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void push(Uint32 type, SDL_Keycode key, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
        // SDL_PushEvent gives 1 when the event was queued, 0 when an SDL filter dropped it. A
        // failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
};

TEST_F(DemoKeys, PeekingAtAKeyLeavesItsLatchForTheGame) {
    EXPECT_EQ(win::PeekKeyState(win::VK_CONTROL), 0);
    win::SimulateKey(win::VK_CONTROL, true);
    win::SimulateKey(win::VK_CONTROL, false);
    EXPECT_EQ(win::PeekKeyState(win::VK_CONTROL), 2) << "pressed since, not down";
    EXPECT_EQ(win::PeekKeyState(win::VK_CONTROL), 2) << "peeking does not clear it";
    EXPECT_NE(win::GetAsyncKeyState(win::VK_CONTROL), 0);
    EXPECT_EQ(win::PeekKeyState(win::VK_CONTROL), 0) << "the game's query does";
    win::SimulateKey(win::VK_RIGHT, true);
    // Held and pressed since together: 1 + 2 = 3.
    EXPECT_EQ(win::PeekKeyState(win::VK_RIGHT), 3);
    EXPECT_EQ(win::PeekKeyState(0), 0);
    // Codes on either side of 1 to 255 read as no key instead of reaching outside the table.
    EXPECT_EQ(win::PeekKeyState(256), 0);
}

TEST_F(DemoKeys, RecordedStatesAnswerInsteadOfTheKeyboard) {
    std::array<std::uint8_t, win::kVirtualKeyCount> states{};
    states[win::VK_RIGHT] = 1;             // held
    states[win::VK_UP] = 2;                // tapped before the frame
    win::SimulateKey(win::VK_LEFT, true);  // the keyboard plays no part
    win::SetPlaybackKeys(states.data());
    // The query puts held in the top bit, which makes a signed 16-bit result negative; the cast
    // lets it compare with 0x8000. Asking twice shows that a held key, unlike a latch, is not used
    // up.
    EXPECT_EQ(static_cast<unsigned short>(win::GetAsyncKeyState(win::VK_RIGHT)), 0x8000u);
    EXPECT_EQ(static_cast<unsigned short>(win::GetAsyncKeyState(win::VK_RIGHT)), 0x8000u);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_UP), 1);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_UP), 0) << "pressed since is reported once, as usual";
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_LEFT), 0);
    // The next frame's states replace them, latches included.
    win::SetPlaybackKeys(states.data());
    // The query above used up this latch, and handing over the same states sets it again.
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_UP), 1);
    win::SetPlaybackKeys(nullptr);
    // The press simulated before the playback began was kept aside, not lost.
    EXPECT_NE(win::GetAsyncKeyState(win::VK_LEFT), 0) << "the keyboard again";
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_RIGHT), 0);
}

TEST_F(DemoKeys, TheFilterTakesTheKeyboardsEventsBeforeTheQueueAndTheLatch) {
    win::SetKeyboardFilter(&recordFiltered);
    push(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    push(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    push(SDL_KEYDOWN, SDLK_F13, SDL_SCANCODE_F13);  // no virtual key: not passed on
    win::PumpEvents();
    // Three events went in and two came out. The size is asserted because the next lines index the
    // list.
    ASSERT_EQ(g_filtered.size(), 2u);
    EXPECT_EQ(g_filtered[0], std::make_pair(win::VK_ESCAPE, true));
    EXPECT_EQ(g_filtered[1], std::make_pair(win::VK_ESCAPE, false));
    win::MSG msg;
    // Nothing was queued for the game, though both keys were pumped.
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_EQ(win::PeekKeyState(win::VK_ESCAPE) & 2, 0);
    win::SetKeyboardFilter(nullptr);
    push(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    win::PumpEvents();
    // Still the two calls from before, so the removed filter was not called again.
    EXPECT_EQ(g_filtered.size(), 2u);
    EXPECT_EQ(win::PeekKeyState(win::VK_ESCAPE) & 2, 2) << "without the filter the press latches again";
}

}  // namespace
