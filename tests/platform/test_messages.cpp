// test_messages.cpp -- the window shim and its queue: order, quit, close, SDL events, key
// repeats, Alt keys, close requests from outside, key latch.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/errorbox.h"
#include "platform/trace.h"
#include "platform/win.h"

namespace {

using win::MSG;

// makeWindow registers and creates with this same name, and a later test compares it with
// SDL_VIDEO_X11_WMCLASS, so one constant keeps the three in step.
constexpr const char* kClass = "HuntersTrailTest";
constexpr win::UINT kAnswerMessage = 0x0400;  // the recording procedure answers it with kAnswer
constexpr win::LRESULT kAnswer = 42;

// What reached the window procedure, in call order. It is a global because a window procedure is a
// plain function pointer and has no fixture object to write to.
std::vector<MSG> g_seen;

// Records first and acts second. DefWindowProc can call back in here before it returns (a WM_CLOSE
// destroys the window, which sends WM_DESTROY), so recording afterwards would list the inner
// message before the outer one.
win::LRESULT recordingProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    g_seen.push_back(MSG{window, message, wParam, lParam});
    if (message == kAnswerMessage) return kAnswer;
    return win::DefWindowProc(window, message, wParam, lParam);
}

// Empties the queue without blocking: PeekMessage returns false when nothing waits, where
// GetMessage would wait. Events still sitting in SDL's queue are picked up too, so a test can push
// an SDL event and call this directly.
std::vector<MSG> drain() {
    std::vector<MSG> got;
    MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        got.push_back(msg);
        // The quit is kept as the last element, so callers can check for it and count it.
        if (msg.message == win::WM_QUIT) break;
    }
    return got;
}

// Declared ahead because the cursor test needs it before the event builders are defined.
SDL_Event windowEvent(Uint8 what);

class WindowTest : public ::testing::Test {
protected:
    // The reset comes before the new window because RegisterClass refuses a name it already knows.
    // Without it, a class left over from an earlier test would make the assertion in makeWindow
    // fail.
    void SetUp() override {
        win::ResetForTests();
        makeWindow();
    }
    void TearDown() override {
        // Signal handlers belong to the whole process, not to the fixture, so they are put back
        // after each test. Tests that never called CatchCloseSignals pass through here as well, so
        // releasing without catching has to be harmless.
        win::ReleaseCloseSignals();
        win::ResetForTests();
    }
    // Registers the class, creates the window and leaves the queue and g_seen empty, so a test
    // counts just what it causes itself. A test that resets the shim halfway can call it again to
    // get a fresh window.
    void makeWindow() {
        g_seen.clear();
        win::WNDCLASS wc;
        wc.lpfnWndProc = recordingProc;
        wc.hCursor = win::LoadCursorArrow();
        wc.lpszClassName = kClass;
        ASSERT_TRUE(win::RegisterClass(wc));
        window_ =
            win::CreateWindowEx(win::WS_EX_TOPMOST, kClass, "Test", win::WS_POPUP, 0, 0,
                                win::GetSystemMetrics(win::SM_CXSCREEN),
                                win::GetSystemMetrics(win::SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        // These messages are kept rather than thrown away because a close requested before the
        // window existed turns up here.
        madeWith_ = drain();  // whatever the new window itself caused
        g_seen.clear();
    }

    win::HWND window_ = nullptr;
    std::vector<MSG> madeWith_;
};

// The quit is posted second but read fourth: the queue yields 1, 2 and 3 with a return of 1 each,
// then GetMessage returns 0 with exit code 7 in wParam. A loop that ends on 0 therefore still
// handles what was posted after PostQuitMessage.
TEST_F(WindowTest, MessagesComeInOrderAndQuitOnlyAfterTheWaitingOnes) {
    win::PostMessage(window_, win::WM_KEYDOWN, 1, 0);
    win::PostQuitMessage(7);
    win::PostMessage(window_, win::WM_KEYDOWN, 2, 0);
    win::PostMessage(nullptr, win::WM_NULL, 3, 0);  // a message to the queue itself
    MSG msg;
    for (win::WPARAM expected : {1u, 2u, 3u}) {
        ASSERT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 1);
        EXPECT_EQ(msg.wParam, expected);
    }
    EXPECT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, win::WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));  // quit is taken once
}

// Two peeks in a row must see the same key, and after its removal two peeks must see the same
// quit. Looking at a pending quit does not use it up, so the GetMessage at the end still gets it
// and returns 0.
TEST_F(WindowTest, PeekWithoutRemoveLeavesTheMessage) {
    win::PostMessage(window_, win::WM_KEYDOWN, win::VK_F2, 0);
    win::PostQuitMessage(0);
    MSG msg;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
        EXPECT_EQ(msg.message, win::WM_KEYDOWN);
        EXPECT_EQ(msg.hwnd, window_);
    }
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<win::WPARAM>(win::VK_F2));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
        EXPECT_EQ(msg.message, win::WM_QUIT);
    }
    EXPECT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 0);
}

// The queue holds WM_NULL for no window, then WM_CLOSE and WM_KEYDOWN for the window. A window
// filter skips the first, and a key range reaches past two messages to take the third. A range of
// 0 to 0 means no range filter.
TEST_F(WindowTest, PeekFiltersByWindowAndRangeButQuitPassesEveryFilter) {
    win::PostMessage(nullptr, win::WM_NULL, 0, 0);
    win::PostMessage(window_, win::WM_CLOSE, 0, 0);
    win::PostMessage(window_, win::WM_KEYDOWN, 0, 0);
    MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg, window_, 0, 0, win::PM_NOREMOVE));
    EXPECT_EQ(msg.message, win::WM_CLOSE);
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_KEYDOWN, win::WM_KEYUP, win::PM_REMOVE));
    EXPECT_EQ(msg.message, win::WM_KEYDOWN);
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, win::WM_KEYDOWN, win::WM_KEYUP, win::PM_NOREMOVE));
    // The same key range found nothing a moment ago. Now it reports the quit, so a loop that reads
    // just key messages still learns that it has to end.
    win::PostQuitMessage(3);
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, win::WM_KEYDOWN, win::WM_KEYUP, win::PM_NOREMOVE));
    EXPECT_EQ(msg.message, win::WM_QUIT);
    EXPECT_EQ(drain().size(), 3u);  // WM_NULL, WM_CLOSE, then the quit
}

// Dispatch calls the procedure directly and hands back its result, 42 here. A message without a
// window, or a null pointer, gives 0, and g_seen staying at one entry shows that the procedure was
// not called.
TEST_F(WindowTest, DispatchGivesTheProcedureResultAndSkipsMessagesWithoutWindow) {
    const MSG answered{window_, kAnswerMessage, 5, 6};
    EXPECT_EQ(win::DispatchMessage(&answered), kAnswer);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].wParam, 5u);
    EXPECT_EQ(g_seen[0].lParam, 6);
    const MSG toQueue{nullptr, kAnswerMessage, 0, 0};
    EXPECT_EQ(win::DispatchMessage(&toQueue), 0);
    EXPECT_EQ(win::DispatchMessage(nullptr), 0);
    EXPECT_EQ(g_seen.size(), 1u);
}

// One dispatch runs the whole chain before it returns: the recording procedure passes WM_CLOSE to
// DefWindowProc, which destroys the window, which sends WM_DESTROY. The key posted beforehand is
// gone afterwards, so no message for a dead window is left to read.
TEST_F(WindowTest, CloseThroughTheDefaultProcedureDestroysTheWindow) {
    win::PostMessage(window_, win::WM_KEYDOWN, 1, 0);  // dropped with the window
    const MSG close{window_, win::WM_CLOSE, 0, 0};
    win::DispatchMessage(&close);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, win::WM_CLOSE);
    EXPECT_EQ(g_seen[1].message, win::WM_DESTROY);
    EXPECT_EQ(g_seen[1].hwnd, window_);
    EXPECT_EQ(win::MainWindow(), nullptr);
    EXPECT_TRUE(drain().empty());
    // The window is gone for every later call.
    EXPECT_FALSE(win::PostMessage(window_, win::WM_CLOSE, 0, 0));
    // window_ still holds the old, non-null handle, so these calls show that a stale handle is
    // refused rather than used.
    EXPECT_EQ(win::DispatchMessage(&close), 0);
    EXPECT_FALSE(win::DestroyWindow(window_));
    EXPECT_FALSE(win::ShowWindow(window_, win::SW_SHOWDEFAULT));
    MSG msg;
    // -1 is the error result, apart from 0 for quit. It is non-zero, so a loop that tests just for
    // non-zero would carry on with it.
    EXPECT_EQ(win::GetMessage(&msg, window_, 0, 0), -1);
    EXPECT_EQ(g_seen.size(), 2u);
}

// Each refused registration has one thing wrong: no name, an empty name, a name already taken, no
// procedure. Creation then fails for a name that was never registered and for a null name, with
// nullptr rather than a half-made window.
TEST_F(WindowTest, ClassesNeedANameAndAProcedureAndAreRegisteredOnce) {
    win::WNDCLASS wc;
    wc.lpfnWndProc = recordingProc;
    EXPECT_FALSE(win::RegisterClass(wc));
    wc.lpszClassName = "";
    EXPECT_FALSE(win::RegisterClass(wc));
    wc.lpszClassName = kClass;
    EXPECT_FALSE(win::RegisterClass(wc));  // already there
    wc.lpszClassName = "Other";
    wc.lpfnWndProc = nullptr;
    EXPECT_FALSE(win::RegisterClass(wc));
    EXPECT_EQ(win::CreateWindowEx(0, "Unknown", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(win::CreateWindowEx(0, nullptr, "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // The class name is what the X11 window manager will see as WM_CLASS.
    const char* wmClass = SDL_getenv("SDL_VIDEO_X11_WMCLASS");
    // SetUp has already registered the class and created the window, so the variable must be set
    // by now. The null check comes first because EXPECT_STREQ on a missing value would give a less
    // clear failure.
    ASSERT_NE(wmClass, nullptr);
    EXPECT_STREQ(wmClass, kClass);
}

// ShowWindow returns whether the window was visible before the call, hence false the first time
// and true the second. The first show calls the procedure with WM_ACTIVATEAPP and WM_SETCURSOR.
// The count of two is taken after UpdateWindow, so that call must add nothing.
TEST_F(WindowTest, ShowingTheWindowAsksForItsCursorAndSetCursorHidesThePointer) {
    EXPECT_GT(win::GetSystemMetrics(win::SM_CXSCREEN), 0);
    EXPECT_GT(win::GetSystemMetrics(win::SM_CYSCREEN), 0);
    // An index the shim does not know gives 0 rather than an error.
    EXPECT_EQ(win::GetSystemMetrics(99), 0);
    EXPECT_FALSE(win::ShowWindow(window_, win::SW_SHOWDEFAULT));  // was hidden
    EXPECT_TRUE(win::UpdateWindow(window_));
    // Sent straight to the procedure, so nothing of it waits in front of later input.
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, win::WM_ACTIVATEAPP);
    EXPECT_EQ(g_seen[0].wParam, 1u);
    EXPECT_EQ(g_seen[1].message, win::WM_SETCURSOR);
    EXPECT_TRUE(win::ShowWindow(window_, win::SW_SHOWDEFAULT));
    // The show has already reported the window as active, so SDL's own focus event brings no
    // change and must not produce a second WM_ACTIVATEAPP.
    SDL_Event gained = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already told: not queued
    SDL_PushEvent(&gained);
    EXPECT_TRUE(drain().empty());

    // SetCursor returns the cursor it replaces: first the arrow, then nullptr. SDL's pointer
    // visibility is checked after each call, because a null cursor has to hide the real pointer
    // and not just change a stored handle.
    EXPECT_EQ(win::SetCursor(nullptr), win::LoadCursorArrow());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(win::SetCursor(win::LoadCursorArrow()), nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// SDL events as the desktop would deliver them (window id 0: the shim's own window).
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode code, bool repeat, Uint16 mod = KMOD_NONE) {
    // Value-initialised, so the window id, which nothing below sets, stays 0.
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    // The modifiers travel inside the event instead of being read from the keyboard. A test can
    // thus state a combination such as KMOD_RALT with KMOD_LCTRL without any key being held.
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// For events where the type alone decides the outcome, such as SDL_QUIT or pointer motion; the
// other fields stay zero.
SDL_Event plainEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// One row pairs an SDL event with the single message it should become.
struct TranslationCase {
    const char* name;
    SDL_Event event;
    win::UINT message;  // WM_NULL: nothing is queued
    win::WPARAM wParam;
    win::LPARAM lParamBits;  // bits that must be set in lParam (of a key: Alt's bit exactly)
};

// Each row is pushed alone and drained before the next one. Without that, waiting messages could
// merge, for example the cursor requests from "pointer enters" and "pointer motion", and a row
// could no longer be judged by itself.
TEST_F(WindowTest, SdlEventsBecomeWindowMessagesOnArrival) {
    const TranslationCase cases[] = {
        {"left ctrl", keyEvent(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, false), win::WM_KEYDOWN,
         win::VK_CONTROL, 0},
        {"right ctrl", keyEvent(SDL_KEYDOWN, SDLK_RCTRL, SDL_SCANCODE_RCTRL, false), win::WM_KEYDOWN,
         win::VK_CONTROL, 0},
        {"ctrl repeat", keyEvent(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, true), win::WM_KEYDOWN,
         win::VK_CONTROL, win::kKeyWasDown},
        {"escape", keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false), win::WM_KEYDOWN,
         win::VK_ESCAPE, 0},
        {"F1", keyEvent(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1, false), win::WM_KEYDOWN, win::VK_F1, 0},
        {"F4", keyEvent(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, false), win::WM_KEYDOWN, win::VK_F4, 0},
        {"left", keyEvent(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, false), win::WM_KEYDOWN, win::VK_LEFT, 0},
        {"down", keyEvent(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN, false), win::WM_KEYDOWN, win::VK_DOWN, 0},
        {"letter", keyEvent(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, false), win::WM_KEYDOWN, 'Q', 0},
        {"digit", keyEvent(SDL_KEYDOWN, SDLK_7, SDL_SCANCODE_7, false), win::WM_KEYDOWN, '7', 0},
        {"release", keyEvent(SDL_KEYUP, SDLK_F2, SDL_SCANCODE_F2, false), win::WM_KEYUP, win::VK_F2,
         win::kKeyReleased},
        {"unmapped key", keyEvent(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, false), win::WM_NULL,
         0, 0},
        // Alt and every key pressed with it are system keys; F4 then is no command key.
        {"alt", keyEvent(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, false, KMOD_LALT), win::WM_SYSKEYDOWN,
         win::VK_MENU, win::kKeyAltDown},
        {"alt+F4", keyEvent(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, false, KMOD_LALT), win::WM_SYSKEYDOWN,
         win::VK_F4, win::kKeyAltDown},
        {"right alt+F2", keyEvent(SDL_KEYDOWN, SDLK_F2, SDL_SCANCODE_F2, false, KMOD_RALT),
         win::WM_SYSKEYDOWN, win::VK_F2, win::kKeyAltDown},
        // With Ctrl held as well (Ctrl+Alt, AltGr) they are plain keys again, the context code 0.
        {"ctrl+alt+F4", keyEvent(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, false, KMOD_LALT | KMOD_LCTRL),
         win::WM_KEYDOWN, win::VK_F4, 0},
        {"ctrl with alt held",
         keyEvent(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, KMOD_LALT | KMOD_LCTRL),
         win::WM_KEYDOWN, win::VK_CONTROL, 0},
        {"altgr", keyEvent(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, false, KMOD_RALT | KMOD_LCTRL),
         win::WM_KEYDOWN, win::VK_MENU, 0},
        {"altgr+q", keyEvent(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, false, KMOD_RALT | KMOD_LCTRL),
         win::WM_KEYDOWN, 'Q', 0},
        {"ctrl release, alt held", keyEvent(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, false, KMOD_LALT),
         win::WM_SYSKEYUP, win::VK_CONTROL, win::kKeyAltDown | win::kKeyReleased},
        {"alt release, ctrl held", keyEvent(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, false, KMOD_LCTRL),
         win::WM_KEYUP, win::VK_MENU, win::kKeyReleased},
        // Alt+Enter is the display's own (full screen and window): it never becomes a message.
        {"alt+enter", keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, false, KMOD_LALT), win::WM_NULL,
         0, 0},
        {"alt+F4 release", keyEvent(SDL_KEYUP, SDLK_F4, SDL_SCANCODE_F4, false, KMOD_LALT), win::WM_SYSKEYUP,
         win::VK_F4, win::kKeyAltDown | win::kKeyReleased},
        {"alt release", keyEvent(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, false), win::WM_SYSKEYUP,
         win::VK_MENU, win::kKeyReleased},
        {"shift+F4", keyEvent(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, false, KMOD_LSHIFT), win::WM_KEYDOWN,
         win::VK_F4, 0},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), win::WM_ACTIVATEAPP, 1, 0},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), win::WM_ACTIVATEAPP, 0, 0},
        {"pointer enters", windowEvent(SDL_WINDOWEVENT_ENTER), win::WM_SETCURSOR, 0, win::HTCLIENT},
        {"window moved", windowEvent(SDL_WINDOWEVENT_MOVED), win::WM_NULL, 0, 0},
        {"pointer motion", plainEvent(SDL_MOUSEMOTION), win::WM_SETCURSOR, 0, win::HTCLIENT},
        {"mouse button", plainEvent(SDL_MOUSEBUTTONDOWN), win::WM_NULL, 0, 0},
    };
    for (const TranslationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL_PushEvent takes a non-const pointer and the table is const, so it gets a copy.
        SDL_Event event = c.event;
        // 1 means SDL accepted the event. Rows that expect no message need this too, or an event
        // that was never queued would pass as one the shim had dropped.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        const std::vector<MSG> got = drain();
        if (c.message == win::WM_NULL) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].hwnd, window_);
        EXPECT_EQ(got[0].message, c.message);
        // On Win32 the wParam of WM_SETCURSOR is the window handle, so the 0 in those rows is a
        // filler and is not compared.
        if (c.message != win::WM_SETCURSOR) {
            EXPECT_EQ(got[0].wParam, c.wParam);
        }
        // Other bits may be set as well: a key message also carries its repeat count in lParam,
        // which the table does not list.
        EXPECT_EQ(got[0].lParam & c.lParamBits, c.lParamBits);
        // The check above cannot see an unwanted bit. For "ctrl+alt+F4" the expected bits are 0,
        // so it compares 0 with 0 whatever lParam holds. For key messages Alt's bit is therefore
        // compared in both directions, which catches a plain key that is still marked as pressed
        // with Alt.
        if (c.message >= win::WM_KEYDOWN && c.message <= win::WM_SYSKEYUP) {
            EXPECT_EQ(got[0].lParam & win::kKeyAltDown, c.lParamBits & win::kKeyAltDown);
        }
    }
}

// Keys from SDL, as a held key sends them: the first press, then auto-repeats.
void pushKey(SDL_Keycode key, SDL_Scancode code, bool repeat, int times = 1, Uint32 type = SDL_KEYDOWN) {
    for (int i = 0; i < times; ++i) {
        SDL_Event e = keyEvent(type, key, code, repeat);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

// The repeat count is the low part of lParam; the flag bits above it are masked off.
win::LPARAM repeatCount(const MSG& m) { return m.lParam & win::kKeyRepeatMask; }

// 27 events become 6 messages. The 20 repeats do not join the first press, which has the was-down
// bit clear, but they do join one another. The 3 later repeats stay apart because F4 was pressed
// in between: merging them backwards would change the order of the keys. Releases carry a count of
// 1 and the was-down bit.
TEST_F(WindowTest, AutoRepeatsThatPileUpBecomeOneMessageWithTheirCount) {
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, 20);
    pushKey(SDLK_F4, SDL_SCANCODE_F4, false);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, 3);  // after another key: a message of its own
    pushKey(SDLK_F4, SDL_SCANCODE_F4, false, 1, SDL_KEYUP);
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, 1, SDL_KEYUP);
    struct Expected {
        win::UINT message;
        int virtualKey;
        win::LPARAM count;
        bool wasDown;
    };
    const Expected expected[] = {
        {win::WM_KEYDOWN, win::VK_ESCAPE, 1, false}, {win::WM_KEYDOWN, win::VK_ESCAPE, 20, true},
        {win::WM_KEYDOWN, win::VK_F4, 1, false},     {win::WM_KEYDOWN, win::VK_ESCAPE, 3, true},
        {win::WM_KEYUP, win::VK_F4, 1, true},        {win::WM_KEYUP, win::VK_ESCAPE, 1, true},
    };
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, static_cast<win::WPARAM>(expected[i].virtualKey));
        EXPECT_EQ(repeatCount(got[i]), expected[i].count);
        EXPECT_EQ((got[i].lParam & win::kKeyWasDown) != 0, expected[i].wasDown);
    }
}

// Two repeats merge into a count of 2 and are removed. The next repeat starts again at 1, because
// a message that was handed out can no longer be changed.
TEST_F(WindowTest, ARepeatReadAlreadyIsNotAddedTo) {
    pushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, 2);
    MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(repeatCount(msg), 2);
    pushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(repeatCount(msg), 1);
    // The count stops at the top of its 16 bits.
    win::SimulateKey(win::VK_UP, true);
    // The first press keeps its own message, and these 70000 repeats share the second. A count
    // that wrapped at 65536 would end at 4464, and one that overflowed would spill into the flag
    // bits above it, so it has to stay at 65535.
    for (int i = 0; i < 70000; ++i) win::SimulateKey(win::VK_UP, true);
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(repeatCount(got[1]), win::kKeyRepeatMask);
    EXPECT_NE(got[1].lParam & win::kKeyWasDown, 0);
}

// Reading order goes by kind before arrival: posted messages, then input, then the quit. Here the
// input arrives first, the quit is requested next and the posts come last, yet the posts are read
// first. Within one kind the order of arrival holds.
TEST_F(WindowTest, PostedMessagesComeBeforeInputAndQuitLast) {
    win::SimulateKey(win::VK_F4, true);
    win::SimulateKey(win::VK_F4, false);
    SDL_Event motion = plainEvent(SDL_MOUSEMOTION);
    SDL_PushEvent(&motion);
    // Brings the motion event in before anything is posted, so its later place in the result
    // cannot come from late arrival.
    win::PumpEvents();
    win::PostQuitMessage(0);
    win::PostMessage(window_, win::WM_CLOSE, 0, 0);
    win::PostMessage(nullptr, win::WM_NULL, 0, 0);
    const win::UINT expected[] = {win::WM_CLOSE, win::WM_NULL,      win::WM_KEYDOWN,
                                  win::WM_KEYUP, win::WM_SETCURSOR, win::WM_QUIT};
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].message, expected[i]) << i;
}

// The messages go straight to DefWindowProc, so what g_seen records is what the default handling
// sent back to the procedure. An lParam of 1 is a repeat count of one; Alt's bit is added where
// Alt is held.
TEST_F(WindowTest, AltF4ClosesTheWindowThroughTheDefaultProcedure) {
    struct Case {
        const char* name;
        win::WPARAM key;
        win::LPARAM lParam;
        bool closes;
    };
    // The closing case has to stay last, since it destroys the window that the others need.
    const Case cases[] = {
        {"F4 without alt", win::VK_F4, 1, false},
        {"alt+enter", win::VK_RETURN, 1 | win::kKeyAltDown, false},
        {"alt+F1", win::VK_F1, 1 | win::kKeyAltDown, false},
        {"alt+F4", win::VK_F4, 1 | win::kKeyAltDown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        win::DefWindowProc(window_, win::WM_SYSKEYDOWN, c.key, c.lParam);
        if (!c.closes) {
            EXPECT_TRUE(g_seen.empty());
            EXPECT_EQ(win::MainWindow(), window_);
            continue;
        }
        // Three nested steps: Alt+F4 becomes WM_SYSCOMMAND with SC_CLOSE, its default handling
        // sends WM_CLOSE, and that one's default handling destroys the window. Each passes through
        // the procedure, so a program could step in at any of them.
        const win::UINT expected[] = {win::WM_SYSCOMMAND, win::WM_CLOSE, win::WM_DESTROY};
        ASSERT_EQ(g_seen.size(), std::size(expected));
        for (size_t i = 0; i < g_seen.size(); ++i) EXPECT_EQ(g_seen[i].message, expected[i]) << i;
        EXPECT_EQ(g_seen[0].wParam, win::SC_CLOSE);
        EXPECT_EQ(win::MainWindow(), nullptr);
    }
    // With a live window this would return 42.
    EXPECT_EQ(win::SendMessage(window_, kAnswerMessage, 0, 0), 0) << "no window, no procedure";
}

// Every way the world outside asks the game to close: one WM_CLOSE to the main window, and the
// same or any other request after it adds nothing.
enum class CloseSource { WindowManager, SystemQuit, Terminate, Interrupt, HangUp };
#if defined(_WIN32)
constexpr int kHangUpSignal = SIGBREAK;  // Ctrl+Break: Windows has no hang-up
#else
constexpr int kHangUpSignal = SIGHUP;
#endif

// The signal cases need CatchCloseSignals to have run first, because the default action of SIGTERM
// or SIGINT would end the test process. std::raise returns after the handler has run, while the
// SDL cases just queue an event that still has to be pumped.
void requestCloseFrom(CloseSource source) {
    switch (source) {
        case CloseSource::WindowManager: {
            SDL_Event e = windowEvent(SDL_WINDOWEVENT_CLOSE);
            SDL_PushEvent(&e);
            break;
        }
        case CloseSource::SystemQuit: {
            SDL_Event e = plainEvent(SDL_QUIT);
            SDL_PushEvent(&e);
            break;
        }
        case CloseSource::Terminate:
            std::raise(SIGTERM);
            break;
        case CloseSource::Interrupt:
            std::raise(SIGINT);
            break;
        case CloseSource::HangUp:
            std::raise(kHangUpSignal);
            break;
    }
}

// Serves both as the list of test parameters and as the round of repeated requests inside the
// test. A new source has to be added here as well as to the switch.
constexpr CloseSource kCloseSources[] = {CloseSource::WindowManager, CloseSource::SystemQuit,
                                         CloseSource::Terminate, CloseSource::Interrupt, CloseSource::HangUp};

class CloseRequest : public WindowTest, public ::testing::WithParamInterface<CloseSource> {};

// The F4 press is queued before the request, yet WM_CLOSE is read first, so a close does not wait
// behind input that piled up. The close is merely queued: g_seen stays empty because the program
// has to dispatch it.
TEST_P(CloseRequest, BecomesOneCloseAheadOfWaitingKeys) {
    win::CatchCloseSignals();
    win::SimulateKey(win::VK_F4, true);
    EXPECT_FALSE(win::CloseRequested());
    requestCloseFrom(GetParam());
    const bool signal = GetParam() == CloseSource::Terminate || GetParam() == CloseSource::Interrupt ||
                        GetParam() == CloseSource::HangUp;
    if (signal) {
        EXPECT_TRUE(win::CloseRequested()) << "noted by the handler itself, before any pumping";
    }
    win::PumpEvents();
    EXPECT_TRUE(win::CloseRequested());
    // Five more requests arrive while the first close still waits, one of them from the same
    // source. The count of two below shows that none of them added a message.
    for (CloseSource again : kCloseSources) requestCloseFrom(again);
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, win::WM_CLOSE);
    EXPECT_EQ(got[0].hwnd, window_);
    EXPECT_EQ(got[1].message, win::WM_KEYDOWN);
    EXPECT_TRUE(g_seen.empty()) << "nothing is dispatched by the request itself";
}

INSTANTIATE_TEST_SUITE_P(Sources, CloseRequest, ::testing::ValuesIn(kCloseSources));

// Without a window there is nothing to address a WM_CLOSE to, so the peek finds no message, but
// the request itself must outlast that pumping. Creating the window then releases it, and it lands
// in madeWith_ because makeWindow drains the queue.
TEST_F(WindowTest, ACloseRequestedBeforeTheWindowExistsWaitsForIt) {
    win::ResetForTests();
    win::CatchCloseSignals();
    std::raise(SIGTERM);
    MSG msg;
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_TRUE(win::CloseRequested());
    makeWindow();
    const std::vector<MSG>& got = madeWith_;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, win::WM_CLOSE);
    EXPECT_EQ(got[0].hwnd, window_);
}

// The signal comes before the wait, so WaitMessage has to notice a request that is already noted.
// If it looked just for new SDL events it would block, and the test would hang instead of failing.
TEST_F(WindowTest, ASignalWakesAWaitForMessages) {
    win::CatchCloseSignals();
    std::raise(SIGTERM);
    EXPECT_TRUE(win::WaitMessage());
    MSG msg;
    ASSERT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, win::WM_CLOSE);
}

// The handler now in place for a signal (found by setting it back at once).
using SignalHandler = void (*)(int);
SignalHandler handlerOf(int signal) {
    // std::signal has no form that merely reads; it returns the handler it replaces. For the
    // moment between the two calls the default action is in force.
    const SignalHandler now = std::signal(signal, SIG_DFL);
    std::signal(signal, now);
    return now;
}

// Catching must respect a signal that is already ignored, while SIGTERM in the same call is still
// caught. After the release the hang-up is still SIG_IGN, so the earlier setting was neither
// replaced nor lost.
TEST_F(WindowTest, AnIgnoredSignalStaysIgnoredAndReleaseRestoresTheEarlierHandlers) {
    // As under nohup: the hang-up is ignored before the game starts, and stays so.
    std::signal(kHangUpSignal, SIG_IGN);
    win::CatchCloseSignals();
    std::raise(kHangUpSignal);
    EXPECT_FALSE(win::CloseRequested());
    std::raise(SIGTERM);
    EXPECT_TRUE(win::CloseRequested());
    win::ReleaseCloseSignals();
    EXPECT_EQ(handlerOf(kHangUpSignal), SIG_IGN);
    // The second round starts from the default action, where catching must install a handler and
    // releasing must take it away again. It also leaves the process with the default for later
    // tests.
    std::signal(kHangUpSignal, SIG_DFL);
    win::CatchCloseSignals();
    EXPECT_NE(handlerOf(kHangUpSignal), SIG_DFL);
    win::ReleaseCloseSignals();
    EXPECT_EQ(handlerOf(kHangUpSignal), SIG_DFL);
}

// Seven events give four messages. The first focus loss is reported although no gain came before
// it, the second is dropped as no change, and the gain is reported. The window close and SDL_QUIT
// share one WM_CLOSE, and the two motions share one WM_SETCURSOR.
TEST_F(WindowTest, RepeatedEventsOfOneKindQueueOnce) {
    // Focus is reported again without a change; a waiting close or cursor request is enough.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_CLOSE}) {
        SDL_Event e = windowEvent(what);
        SDL_PushEvent(&e);
    }
    for (Uint32 type : {SDL_QUIT, SDL_MOUSEMOTION, SDL_MOUSEMOTION}) {
        SDL_Event e = plainEvent(type);
        SDL_PushEvent(&e);
    }
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, win::WM_ACTIVATEAPP);
    EXPECT_EQ(got[0].wParam, 0u);
    EXPECT_EQ(got[1].message, win::WM_ACTIVATEAPP);
    EXPECT_EQ(got[1].wParam, 1u);
    EXPECT_EQ(got[2].message, win::WM_CLOSE);
    EXPECT_EQ(got[3].message, win::WM_SETCURSOR);
}

// SDL_QUIT is a request to close, so it arrives as WM_CLOSE and GetMessage returns 1. WM_QUIT
// comes from PostQuitMessage instead.
TEST_F(WindowTest, WaitMessageReturnsOnceAnEventArrives) {
    SDL_Event quit = plainEvent(SDL_QUIT);
    SDL_PushEvent(&quit);
    EXPECT_TRUE(win::WaitMessage());
    MSG msg;
    ASSERT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, win::WM_CLOSE);
    win::PostQuitMessage(0);
    // The queue is empty apart from the quit, so a WaitMessage that ignored it would block here.
    EXPECT_TRUE(win::WaitMessage());  // the quit request counts as waiting
}

// The character goes to the front of the queue, so it is read right after its key, ahead of the
// WM_CLOSE posted earlier. Letter keys carry the capital as their code, and without Shift 'A'
// gives 'a'. The result is true for a key message even when the key has no character, as with F1.
TEST_F(WindowTest, TranslateMessagePutsTheCharacterNext) {
    struct Case {
        int virtualKey;
        win::WPARAM character;  // 0: none
    };
    const Case cases[] = {
        {'A', 'a'},           {'5', '5'},      {win::VK_ESCAPE, 0x1B}, {win::VK_RETURN, '\r'},
        {win::VK_SPACE, ' '}, {win::VK_F1, 0}, {win::VK_LEFT, 0},      {win::VK_CONTROL, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        win::PostMessage(window_, win::WM_CLOSE, 0, 0);  // queued earlier, yet after the character
        const MSG key{window_, win::WM_KEYDOWN, static_cast<win::WPARAM>(c.virtualKey), 1};
        EXPECT_TRUE(win::TranslateMessage(&key));
        const std::vector<MSG> got = drain();
        if (c.character == 0) {
            ASSERT_EQ(got.size(), 1u);
            continue;
        }
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].message, win::WM_CHAR);
        EXPECT_EQ(got[0].wParam, c.character);
        EXPECT_EQ(got[1].message, win::WM_CLOSE);
    }
    // A system key's character is a WM_SYSCHAR.
    const MSG altKey{window_, win::WM_SYSKEYDOWN, 'A', 1 | win::kKeyAltDown};
    EXPECT_TRUE(win::TranslateMessage(&altKey));
    const std::vector<MSG> sys = drain();
    ASSERT_EQ(sys.size(), 1u);
    EXPECT_EQ(sys[0].message, win::WM_SYSCHAR);
    EXPECT_EQ(sys[0].wParam, static_cast<win::WPARAM>('a'));
    // A message that is not a key press, or a null pointer, gives false and leaves the queue as it
    // was.
    const MSG other{window_, win::WM_CLOSE, 0, 0};
    EXPECT_FALSE(win::TranslateMessage(&other));
    EXPECT_FALSE(win::TranslateMessage(nullptr));
    EXPECT_TRUE(drain().empty());
}

// A key counts as down if it is held now or was pressed since the last query, and a query clears
// that second part. This lets a program that polls now and then still notice a short tap.
TEST_F(WindowTest, AsyncKeyStateIsDownNowOrPressedSinceTheLastQuery) {
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_LEFT), 0);
    // Held: reported at every query.
    win::SimulateKey(win::VK_LEFT, true);
    EXPECT_NE(win::GetAsyncKeyState(win::VK_LEFT), 0);
    EXPECT_NE(win::GetAsyncKeyState(win::VK_LEFT), 0);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_RIGHT), 0);  // one latch per key
    // Tapped between two queries: reported once.
    win::SimulateKey(win::VK_LEFT, false);
    win::SimulateKey(win::VK_RIGHT, true);
    win::SimulateKey(win::VK_RIGHT, false);
    // Left was released after two queries had already cleared its latch, so it reads 0. Right went
    // down and up with no query in between, so its latch gives one more hit and then 0.
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_LEFT), 0);
    EXPECT_NE(win::GetAsyncKeyState(win::VK_RIGHT), 0);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_RIGHT), 0);
    // A key press from the desktop latches too, though SDL saw no key held.
    SDL_Event e = keyEvent(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP, false);
    SDL_PushEvent(&e);
    win::PumpEvents();
    EXPECT_NE(win::GetAsyncKeyState(win::VK_UP), 0);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_UP), 0);
    // Codes outside the table are never down and never crash.
    for (int bad : {-1, 0, 256, 100000}) {
        win::SimulateKey(bad, true);
        EXPECT_EQ(win::GetAsyncKeyState(bad), 0) << bad;
    }
}

// SimulateKey keeps track of which keys are down, so the same call can mean a press, a repeat or
// nothing. Four calls for Ctrl give three messages, because releasing a key that is already up
// queues none.
TEST_F(WindowTest, SimulatedKeysQueueTheirMessages) {
    win::SimulateKey(win::VK_CONTROL, true);
    win::SimulateKey(win::VK_CONTROL, true);  // held on: a repeat
    win::SimulateKey(win::VK_CONTROL, false);
    win::SimulateKey(win::VK_CONTROL, false);  // not down any more: nothing
    const std::vector<MSG> got = drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, win::WM_KEYDOWN);
    EXPECT_EQ(got[0].lParam & win::kKeyWasDown, 0);
    EXPECT_EQ(got[1].message, win::WM_KEYDOWN);
    EXPECT_NE(got[1].lParam & win::kKeyWasDown, 0);
    EXPECT_EQ(got[2].message, win::WM_KEYUP);
    for (const MSG& m : got) {
        EXPECT_EQ(m.hwnd, window_);
        EXPECT_EQ(m.wParam, static_cast<win::WPARAM>(win::VK_CONTROL));
    }
    // With Alt held the keys are system keys.
    win::SimulateKey(win::VK_MENU, true);
    win::SimulateKey(win::VK_F4, true);
    win::SimulateKey(win::VK_F4, false);
    win::SimulateKey(win::VK_MENU, false);
    // Alt's own press and release count as system keys too, not just the F4 between them.
    const win::UINT expected[] = {win::WM_SYSKEYDOWN, win::WM_SYSKEYDOWN, win::WM_SYSKEYUP, win::WM_SYSKEYUP};
    const std::vector<MSG> alt = drain();
    ASSERT_EQ(alt.size(), std::size(expected));
    for (size_t i = 0; i < alt.size(); ++i) EXPECT_EQ(alt[i].message, expected[i]) << i;
    EXPECT_NE(alt[1].lParam & win::kKeyAltDown, 0);
    // Ctrl pressed while Alt is held, and F4 with both: plain keys, so no Alt+F4.
    win::SimulateKey(win::VK_MENU, true);
    win::SimulateKey(win::VK_CONTROL, true);
    win::SimulateKey(win::VK_F4, true);
    win::SimulateKey(win::VK_F4, false);
    win::SimulateKey(win::VK_CONTROL, false);
    win::SimulateKey(win::VK_MENU, false);
    // Ctrl counts as held at its own press, so that is already a plain WM_KEYDOWN, and so are both
    // F4 messages. At its release Ctrl no longer counts while Alt is still down, so that one is a
    // WM_SYSKEYUP again.
    const win::UINT both[] = {win::WM_SYSKEYDOWN, win::WM_KEYDOWN,  win::WM_KEYDOWN,
                              win::WM_KEYUP,      win::WM_SYSKEYUP, win::WM_SYSKEYUP};
    const std::vector<MSG> ctrlAlt = drain();
    ASSERT_EQ(ctrlAlt.size(), std::size(both));
    for (size_t i = 0; i < ctrlAlt.size(); ++i) EXPECT_EQ(ctrlAlt[i].message, both[i]) << i;
    // Entry 2 is the F4 press. With Alt's bit set, code that looks at lParam could still take it
    // for Alt+F4.
    EXPECT_EQ(ctrlAlt[2].lParam & win::kKeyAltDown, 0);
}

// Reset drops the window, the held key with its latch, and the pending quit. An unfiltered peek
// would have shown that quit, so false here proves it is gone.
TEST_F(WindowTest, ResetForgetsWindowQueueAndKeys) {
    win::SimulateKey(win::VK_F3, true);
    win::PostQuitMessage(0);
    win::ResetForTests();
    EXPECT_EQ(win::MainWindow(), nullptr);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_F3), 0);
    MSG msg;
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_TRUE(g_seen.empty());  // forgotten, not destroyed: no WM_DESTROY
}

// ErrorBox writes its text to standard error and then asks for a quit with exit code 1. It does
// not end the program itself: the key that was already waiting is read first, and the message loop
// ends in the normal way.
TEST_F(WindowTest, ErrorBoxReportsOnStandardErrorThenQuitsWithFailure) {
    win::PostMessage(window_, win::WM_KEYDOWN, win::VK_F2, 0);
    ::testing::internal::CaptureStderr();
    kit::ErrorBox(nullptr, "could not create the main window");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not create the main window"), std::string::npos) << err;
    MSG msg;
    ASSERT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 1);  // the waiting key first
    EXPECT_EQ(msg.message, win::WM_KEYDOWN);
    EXPECT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 1u);
    ::testing::internal::CaptureStderr();
    kit::ErrorBox(nullptr, nullptr);  // no message is still a report, not a crash
    ::testing::internal::GetCapturedStderr();
    // The earlier quit has been consumed, so this 0 comes from the second ErrorBox call: a null
    // text still asks the program to quit.
    EXPECT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 0);
}

// The clock seam takes a plain function pointer, so the time it reports has to live in a global.
std::int64_t g_fakeNow = 0;
std::int64_t fakeClock() { return g_fakeNow; }

// While a replacement clock is installed, SleepMilliseconds returns at once. That is measured with
// steady_clock, which the seam does not touch, and the limit of 5 seconds lies well below the 10
// asked for yet leaves room for a slow machine.
TEST(CalendarClock, TheSeamReplacesTimeAndSilencesSleeps) {
    g_fakeNow = 12345;
    kit::SetCalendarClock(&fakeClock);
    EXPECT_EQ(kit::CalendarSeconds(), 12345);
    const auto start = std::chrono::steady_clock::now();
    kit::SleepMilliseconds(10000);  // would hold the test for ten seconds
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Null brings the system time back. The clock is shared by the whole process, so leaving the
    // fake in place would freeze time for later tests.
    kit::SetCalendarClock(nullptr);
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = kit::CalendarSeconds();
    EXPECT_GE(now, before);
    // The extra second allows for the clock ticking over between the two reads.
    EXPECT_LE(now, before + 1);
}

// The sink is also a plain function pointer, so what it receives is collected in a global.
std::vector<std::string> g_traced;
void traceSink(const std::string& event) { g_traced.push_back(event); }

// Three events are sent and just the middle one arrives. Tracing without a sink is allowed and
// drops the event; nothing is stored for a sink installed later, or "lost" would show up here as
// well.
TEST(Trace, EventsReachTheSinkOnlyWhileItIsInstalled) {
    g_traced.clear();
    EXPECT_FALSE(kit::TraceEnabled());
    kit::Trace("lost");
    kit::SetTraceSink(&traceSink);
    EXPECT_TRUE(kit::TraceEnabled());
    kit::Trace("flip");
    kit::SetTraceSink(nullptr);
    kit::Trace("lost too");
    EXPECT_EQ(g_traced, std::vector<std::string>{"flip"});
}

}  // namespace
