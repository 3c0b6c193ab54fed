// test_display.cpp -- full screen or a window: the picture's place, the window's size, Alt+Enter
// kept from the game, and when the pointer shows.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/screen.h"
#include "platform/win.h"

namespace {

using kit::PictureRect;
using kit::ScaleMode;

constexpr const char* kClass = "HuntersTrailDisplayTest";

TEST(PlacePicture, KeepsTheAspectWithBarsAndWholeMultiplesWhenAsked) {
    struct Case {
        int outW, outH;
        ScaleMode scale;
        PictureRect want;
    };
    const Case cases[] = {
        {1920, 1080, ScaleMode::Linear, {240, 0, 1440, 1080}},   // bars left and right
        {1920, 1080, ScaleMode::Nearest, {240, 0, 1440, 1080}},  // the same area, crisp
        {1920, 1080, ScaleMode::Integer, {320, 60, 1280, 960}},  // 2x, bars all round
        {1280, 960, ScaleMode::Linear, {0, 0, 1280, 960}},       // a whole multiple fills it
        {640, 960, ScaleMode::Linear, {0, 240, 640, 480}},       // a tall window: bars above and below
        {800, 600, ScaleMode::Integer, {80, 60, 640, 480}},
        {3840, 2160, ScaleMode::Integer, {640, 120, 2560, 1920}},
        {320, 240, ScaleMode::Integer, {0, 0, 320, 240}},  // smaller than the picture: fitted
        {0, 480, ScaleMode::Linear, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        const PictureRect got = kit::PlacePicture(c.outW, c.outH, 640, 480, c.scale);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
    }
}

TEST(WholeMultiple, IsTheLargestThatFitsAndAtLeastOne) {
    EXPECT_EQ(kit::WholeMultiple(1920, 1080, 640, 480), 2);
    EXPECT_EQ(kit::WholeMultiple(1920, 1040, 640, 480), 2);  // a panel takes some height
    EXPECT_EQ(kit::WholeMultiple(3840, 2160, 640, 480), 4);
    EXPECT_EQ(kit::WholeMultiple(1280, 959, 640, 480), 1);
    EXPECT_EQ(kit::WholeMultiple(800, 400, 640, 480), 1);
}

win::LRESULT plainProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode code, Uint16 mods, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mods;
    return e;
}

SDL_Event motionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

void push(SDL_Event e) { SDL_PushEvent(&e); }

// The game's window with its screen, as the game makes them, under the given settings.
class DisplayTest : public ::testing::Test {
protected:
    void Open(const kit::DisplaySettings& settings) {
        kit::SetDisplaySettings(settings);
        win::ResetForTests();
        kit::SetFramePacing(false);
        win::WNDCLASS wc;
        wc.lpfnWndProc = plainProc;
        wc.hCursor = win::LoadCursorArrow();
        wc.lpszClassName = kClass;
        ASSERT_TRUE(win::RegisterClass(wc));
        window_ =
            win::CreateWindowEx(win::WS_EX_TOPMOST, kClass, "Display", win::WS_POPUP, 0, 0,
                                win::GetSystemMetrics(win::SM_CXSCREEN),
                                win::GetSystemMetrics(win::SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        win::ShowWindow(window_, win::SW_SHOWDEFAULT);
        screen_ = std::make_unique<kit::KitScreen>();
        ASSERT_EQ(screen_->CreateFullScreen(window_, 640, 480, 24, false), 0);
        ASSERT_EQ(screen_->Flip(1, 1, 0), 0);
        Drain();
    }
    void TearDown() override {
        screen_.reset();
        win::ResetForTests();
        kit::SetDisplaySettings(kit::DisplaySettings{});
        kit::SetPointerHideDelayForTests(0);
    }

    // The waiting messages as "key:VK", "sys:VK" (with Alt) and "char:C"; the rest is left out.
    std::string Drain() {
        std::string text;
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
            if (msg.message == win::WM_QUIT) break;
            win::TranslateMessage(&msg);
            if (msg.message == win::WM_KEYDOWN) text += "key:" + std::to_string(msg.wParam) + " ";
            if (msg.message == win::WM_SYSKEYDOWN) text += "sys:" + std::to_string(msg.wParam) + " ";
            if (msg.message == win::WM_CHAR) text += "char:" + std::to_string(msg.wParam) + " ";
        }
        return text;
    }
    SDL_Window* sdlWindow() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    bool SdlFullScreen() { return (SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    bool PointerShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

    win::HWND window_ = nullptr;
    std::unique_ptr<kit::KitScreen> screen_;
};

TEST_F(DisplayTest, FullScreenIsTheDefaultAndAWindowGetsItsSize) {
    Open(kit::DisplaySettings{});
    EXPECT_TRUE(kit::IsFullScreen());
    EXPECT_TRUE(SdlFullScreen());

    kit::DisplaySettings windowed;
    windowed.windowed = true;
    windowed.windowWidth = 800;
    windowed.windowHeight = 500;
    Open(windowed);
    EXPECT_FALSE(kit::IsFullScreen());
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow());
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_BORDERLESS);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdlWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 500);

    // No size given: the largest whole multiple of the picture that fits the usable area.
    windowed.windowWidth = windowed.windowHeight = 0;
    Open(windowed);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const int multiple = kit::WholeMultiple(usable.w, usable.h, 640, 480);
    SDL_GetWindowSize(sdlWindow(), &w, &h);
    EXPECT_EQ(w, 640 * multiple);
    EXPECT_EQ(h, 480 * multiple);
}

TEST_F(DisplayTest, AltEnterSwitchesAndNeverReachesTheGame) {
    Open(kit::DisplaySettings{});
    push(keyEvent(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT));
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true));  // its repeat
    push(keyEvent(SDL_KEYDOWN, SDLK_F2, SDL_SCANCODE_F2, KMOD_LALT));  // a key typed right after
    const std::uint64_t frames = screen_->FramesPresented();
    // Waits move events without dispatching; the switch happens there too.
    win::PumpEvents();
    EXPECT_FALSE(kit::IsFullScreen());
    EXPECT_FALSE(SdlFullScreen());
    EXPECT_EQ(screen_->FramesPresented(), frames) << "the switch shows the picture again, it is no frame";
    push(keyEvent(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, 0));  // Alt let go first
    EXPECT_EQ(Drain(), "sys:" + std::to_string(win::VK_MENU) + " sys:" + std::to_string(win::VK_F2) + " ");
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_RETURN) & 1, 0);

    push(keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT));
    push(keyEvent(SDL_KEYUP, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT));
    EXPECT_EQ(Drain(), "");
    EXPECT_TRUE(kit::IsFullScreen());
    EXPECT_TRUE(SdlFullScreen());

    // Enter alone, and Ctrl+Alt+Enter (plain keys, since Ctrl is held too), are keys of the game.
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, 0));
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_LCTRL));
    const std::string enter = std::to_string(win::VK_RETURN);
    EXPECT_EQ(Drain(), "key:" + enter + " char:13 key:" + enter + " char:13 ");
    EXPECT_TRUE(kit::IsFullScreen());
}

// Pumps events until the pointer shows as wanted or a second has gone by.
bool pointerBecomes(bool shown) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        win::PumpEvents();
        if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) == shown) return true;
        SDL_Delay(1);
    }
    return false;
}

TEST_F(DisplayTest, InAWindowThePointerShowsOverTheBarsAndWhileItMoves) {
    kit::DisplaySettings windowed;
    windowed.windowed = true;
    windowed.windowWidth = 1000;  // the picture is 640 x 480 in the middle, bars of 180 px
    windowed.windowHeight = 480;
    Open(windowed);
    kit::SetPointerHideDelayForTests(20);
    win::SetCursor(nullptr);  // what the game does at every WM_SETCURSOR
    EXPECT_FALSE(PointerShown());

    push(motionEvent(500, 240));  // over the picture
    win::PumpEvents();
    win::SetCursor(nullptr);
    EXPECT_TRUE(PointerShown()) << "a moving pointer shows";
    EXPECT_TRUE(pointerBecomes(false)) << "a still pointer over the picture hides";

    push(motionEvent(50, 240));  // over the left bar
    win::PumpEvents();
    win::SetCursor(nullptr);
    EXPECT_TRUE(PointerShown());
    SDL_Delay(60);
    EXPECT_FALSE(pointerBecomes(false)) << "over the bars it stays";

    // Full screen, the pointer is hidden wherever it is.
    kit::ToggleFullScreen();
    EXPECT_FALSE(PointerShown());
    push(motionEvent(500, 240));
    win::PumpEvents();
    win::SetCursor(nullptr);
    EXPECT_FALSE(PointerShown());

    // A cursor the game sets shows everywhere.
    win::SetCursor(win::LoadCursorArrow());
    EXPECT_TRUE(PointerShown());
}

}  // namespace
