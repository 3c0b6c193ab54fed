// window_proc.cpp -- the game's one window: its creation with the display, and its procedure.
#include "animals/animals.h"
#include "app/app.h"
#include "app/options_screen.h"
#include "app/startup_report.h"
#include "game/game_state.h"
#include "platform/errorbox.h"

namespace {
constexpr const char* kClassName = "HuntersTrail";
constexpr const char* kWindowTitle = "Hunter's Trail";
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kScreenBits = 24;
// Drawn by the data generator into the data set; without it the window has the stock icon.
constexpr const char* kWindowIconFile = "hunters-trail.png";
}  // namespace

win::HWND openDisplay(win::HINSTANCE instance, int showCommand) {
    win::WNDCLASS wc;
    wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = win::LoadIconFromFile(kWindowIconFile);
    wc.hCursor = win::LoadCursorArrow();
    wc.hbrBackground = win::GetStockBlackBrush();
    wc.lpszClassName = kClassName;
    win::RegisterClass(wc);

    win::HWND window =
        win::CreateWindowEx(win::WS_EX_TOPMOST, kClassName, kWindowTitle, win::WS_POPUP, 0, 0,
                            win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN),
                            nullptr, nullptr, instance, nullptr);
    if (!window) {
        reportStartupFailure(nullptr, "could not create the main window");
        return nullptr;
    }
    // F9 and a shoulder button with Start open the options screen over this window.
    startOptionsScreen();
    win::ShowWindow(window, showCommand);
    win::UpdateWindow(window);

    game.screen = new kit::KitScreen;
    if (game.screen->CreateFullScreen(window, kScreenWidth, kScreenHeight, kScreenBits, false) < 0) {
        // The message names 8 bits although the mode asked for is 24; players know it so.
        reportStartupFailure(game.screen, "could not set video mode 640x480x8");
    }
    return window;
}

win::LRESULT windowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    // Once the game is over, whatever arrives next closes the window.
    if (game.sceneCode == 'Z') win::PostMessage(window, win::WM_CLOSE, 0, 0);
    switch (message) {
        case win::WM_DESTROY:
            releaseAll();
            win::PostQuitMessage(0);
            break;
        case win::WM_ACTIVATEAPP:
            game.appActive = static_cast<int>(wParam);
            break;
        case win::WM_SETCURSOR:
            win::SetCursor(nullptr);
            return 1;
        case win::WM_KEYDOWN:
            commandKey(static_cast<int>(wParam));
            break;
        default:
            break;
    }
    return win::DefWindowProc(window, message, wParam, lParam);
}
