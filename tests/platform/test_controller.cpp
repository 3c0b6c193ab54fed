// test_controller.cpp -- game controllers as virtual keys: the button table, the shoulder
// combinations, the stick's dead zone, plugging in and out, and the focus.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win.h"
#include "support/virtual_pad.h"

namespace {

using testsupport::VirtualPad;

constexpr const char* kClass = "HuntersTrailPadTest";

win::LRESULT plainProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return win::DefWindowProc(window, message, wParam, lParam);
}

// The key messages waiting, as "down:VK" / "up:VK", and any activation as "active:N".
std::string keyMessages() {
    std::string text;
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        if (msg.message == win::WM_QUIT) break;
        std::string item;
        if (msg.message == win::WM_KEYDOWN) item = "down:" + std::to_string(msg.wParam);
        if (msg.message == win::WM_KEYUP) item = "up:" + std::to_string(msg.wParam);
        if (msg.message == win::WM_ACTIVATEAPP) item = "active:" + std::to_string(msg.wParam);
        if (item.empty()) continue;
        text += (text.empty() ? "" : " ") + item;
    }
    return text;
}

std::string down(int vk) { return "down:" + std::to_string(vk); }
std::string up(int vk) { return "up:" + std::to_string(vk); }

bool held(int vk) { return (win::GetAsyncKeyState(vk) & 0x8000) != 0; }

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ResetForTests();
        win::WNDCLASS wc;
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = kClass;
        ASSERT_TRUE(win::RegisterClass(wc));
        window_ = win::CreateWindowEx(0, kClass, "Pad", win::WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                                      nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        pad_ = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad_->Attached()) << SDL_GetError();
        Settle();
    }
    void TearDown() override {
        pad_.reset();
        win::ResetForTests();
    }

    // Lets SDL read the pad and the shim translate what changed.
    std::string Settle() {
        win::PumpEvents();
        return keyMessages();
    }
    std::string Press(SDL_GameControllerButton b) {
        pad_->Button(b, true);
        return Settle();
    }
    std::string Release(SDL_GameControllerButton b) {
        pad_->Button(b, false);
        return Settle();
    }
    std::string Tilt(SDL_GameControllerAxis axis, Sint16 value) {
        pad_->Axis(axis, value);
        return Settle();
    }

    win::HWND window_ = nullptr;
    std::unique_ptr<VirtualPad> pad_;
};

TEST_F(ControllerTest, ButtonsTypeTheCommandKeysWhileTheyAreHeld) {
    struct Case {
        SDL_GameControllerButton button;
        int key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, win::VK_CONTROL},        {SDL_CONTROLLER_BUTTON_START, win::VK_F2},
        {SDL_CONTROLLER_BUTTON_BACK, win::VK_F1},          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, win::VK_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, win::VK_RIGHT}, {SDL_CONTROLLER_BUTTON_DPAD_UP, win::VK_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, win::VK_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Press(c.button), down(c.key));
        EXPECT_TRUE(held(c.key));
        EXPECT_EQ(Release(c.button), up(c.key));
        EXPECT_FALSE(held(c.key));
    }
}

TEST_F(ControllerTest, SaveRestoreAndQuitNeedAShoulderHeldFirst) {
    // On their own, Y and X type nothing and Back is only the help picture.
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y), "");
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_Y), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_X), "");
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_X), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "");  // a shoulder alone types nothing
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_Y), down(win::VK_F4));
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_Y), up(win::VK_F4));
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_X), down(win::VK_F3));
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_X), up(win::VK_F3));
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_BACK), down(win::VK_ESCAPE));
    // Letting go of the shoulder first still ends the key Back typed, not another one.
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "");
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_BACK), up(win::VK_ESCAPE));
    // Back first and a shoulder after is the help picture, not a quit by a slip.
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_BACK), down(win::VK_F1));
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "");
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_BACK), up(win::VK_F1));
}

TEST_F(ControllerTest, AEndsAnArmedWaitAndTypesNothing) {
    win::ArmWaitSkip(win::kSkipSpaceOrReturn | win::kSkipControllerA);
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_START), down(win::VK_F2)) << "other buttons type as always";
    EXPECT_FALSE(win::WaitSkipped());
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), "");
    EXPECT_TRUE(win::WaitSkipped());
    EXPECT_FALSE(held(win::VK_CONTROL));
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_A), "");
    win::ArmWaitSkip(0);
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), down(win::VK_CONTROL))
        << "the jump again once the wait is over";
    win::ArmWaitSkip(win::kSkipEscape);
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_A), up(win::VK_CONTROL));
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), down(win::VK_CONTROL)) << "A is no farewell skip";
    EXPECT_FALSE(win::WaitSkipped());
}

TEST_F(ControllerTest, TheLeftStickActsBeyondItsDeadZone) {
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, 6000), "");  // inside the dead zone
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, 20000), down(win::VK_RIGHT));
    EXPECT_TRUE(held(win::VK_RIGHT));
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, 10000), "");  // easing back a little keeps it
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0), up(win::VK_RIGHT));
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTX, -32768), down(win::VK_LEFT));
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768), down(win::VK_UP));  // a diagonal: both
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTY, 32767), up(win::VK_UP) + " " + down(win::VK_DOWN));
    // The d-pad and the stick together hold one key; it goes up once both have let go.
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "");
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_LEFTY, 0), "");
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), up(win::VK_DOWN));
    EXPECT_EQ(Tilt(SDL_CONTROLLER_AXIS_RIGHTX, 32767), "");  // the right stick is not used
}

TEST_F(ControllerTest, UnpluggingLetsGoOfItsKeysAndANewPadWorksAtOnce) {
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), down(win::VK_RIGHT));
    pad_->Detach();
    EXPECT_EQ(Settle(), up(win::VK_RIGHT));
    EXPECT_FALSE(held(win::VK_RIGHT));

    pad_ = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad_->Attached());
    Settle();
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), down(win::VK_CONTROL));
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_A), up(win::VK_CONTROL));
}

SDL_Event focusEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(ControllerTest, LosingTheFocusLetsGoAndTheBackgroundTypesNothing) {
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), down(win::VK_RIGHT));
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), down(win::VK_CONTROL));
    SDL_Event lost = focusEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    const std::string released = Settle();
    EXPECT_NE(released.find(up(win::VK_RIGHT)), std::string::npos) << released;
    EXPECT_NE(released.find(up(win::VK_CONTROL)), std::string::npos) << released;
    EXPECT_NE(released.find("active:0"), std::string::npos) << released;
    EXPECT_FALSE(held(win::VK_RIGHT));
    EXPECT_FALSE(held(win::VK_CONTROL));
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_A), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_START), "");  // in the background

    // Back in front: the d-pad still held acts again; the buttons wait for a fresh press.
    SDL_Event gained = focusEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    EXPECT_EQ(Settle(), "active:1 " + down(win::VK_RIGHT));  // posted messages come before input
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_START), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_START), down(win::VK_F2));
}

}  // namespace

namespace {

std::vector<std::pair<int, bool>> g_filtered;
void recordFiltered(int virtualKey, bool down) { g_filtered.emplace_back(virtualKey, down); }

TEST_F(ControllerTest, DemosRecordItsKeysAndAPlayingDemoFiltersThemAsTypedKeys) {
    // Recording reads the key states without their latch: a held d-pad is a held arrow.
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT), down(win::VK_LEFT));
    EXPECT_EQ(win::PeekKeyState(win::VK_LEFT) & 1, 1);
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_DPAD_LEFT), up(win::VK_LEFT));

    g_filtered.clear();
    win::SetKeyboardFilter(&recordFiltered);
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "");
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_BACK), "");  // the quit combination: to the filter
    EXPECT_EQ(Release(SDL_CONTROLLER_BUTTON_BACK), "");
    win::SetKeyboardFilter(nullptr);
    const std::vector<std::pair<int, bool>> want = {{win::VK_ESCAPE, true}, {win::VK_ESCAPE, false}};
    EXPECT_EQ(g_filtered, want);
}

}  // namespace
