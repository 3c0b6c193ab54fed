// window.cpp -- window classes, the one SDL window, showing it, desktop metrics and the pointer.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "platform/controller_sdl.h"
#include "platform/display_sdl.h"
#include "platform/image.h"
#include "platform/trace.h"
#include "platform/window_sdl.h"

struct win::Window {
    SDL_Window* sdl = nullptr;
    WNDPROC procedure = nullptr;
    bool destroying = false;            // DestroyWindow is under way (WM_DESTROY being handled)
    WindowTeardown teardown = nullptr;  // the screen's renderer, released before the window
    void* teardownContext = nullptr;
};

namespace win {
namespace {

struct RegisteredClass {
    std::string name;
    WNDPROC procedure = nullptr;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
};

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// X11 takes WM_CLASS from this variable when SDL video starts, so it is set at registration.
constexpr const char* kWmClassVariable = "SDL_VIDEO_X11_WMCLASS";

// Stock objects are distinct addresses; nobody looks inside them.
char g_applicationIcon;
char g_arrowCursor;
char g_blackBrush;

std::vector<RegisteredClass> g_classes;
// Icons loaded from files; an HICON is the surface itself.
std::vector<std::unique_ptr<SDL_Surface, SurfaceFree>> g_icons;
std::vector<std::unique_ptr<Window>> g_windows;
HWND g_mainWindow = nullptr;
HCURSOR g_cursor = &g_arrowCursor;

const RegisteredClass* findClass(const char* name) {
    if (!name) return nullptr;
    for (const RegisteredClass& c : g_classes)
        if (c.name == name) return &c;
    return nullptr;
}

Window* findLive(HWND window) {
    if (!window) return nullptr;
    for (const auto& w : g_windows)
        if (w.get() == window) return w.get();
    return nullptr;
}

// The game asks for no cursor; the display decides where that holds (see PointerShows).
void applyCursor() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(kit::PointerShows(g_cursor == nullptr) ? SDL_ENABLE : SDL_DISABLE);
}

// Runs the drawer's teardown, then closes the SDL window and forgets the window.
void closeWindow(Window* window) {
    if (window->teardown) {
        WindowTeardown teardown = window->teardown;
        window->teardown = nullptr;
        teardown(window->teardownContext);
    }
    if (window->sdl) SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    DropMessagesFor(window);
    if (g_mainWindow == window) g_mainWindow = nullptr;
    for (auto it = g_windows.begin(); it != g_windows.end(); ++it) {
        if (it->get() == window) {
            g_windows.erase(it);
            break;
        }
    }
}

bool desktopSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

}  // namespace

bool EnsureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The game reads keys, not text; no input method needs to run.
    SDL_StopTextInput();
    applyCursor();
    StartControllers();
    return true;
}

void RefreshCursor() { applyCursor(); }

SDL_Window* SdlWindowOf(HWND window) {
    Window* w = findLive(window);
    return w ? w->sdl : nullptr;
}

HWND WindowFromSdlId(Uint32 id) {
    if (id == 0) return nullptr;
    for (const auto& w : g_windows)
        if (w->sdl && SDL_GetWindowID(w->sdl) == id) return w.get();
    return nullptr;
}

bool IsLiveWindow(HWND window) { return findLive(window) != nullptr; }

WNDPROC ProcedureOf(HWND window) {
    Window* w = findLive(window);
    return w ? w->procedure : nullptr;
}

void SetWindowTeardown(HWND window, WindowTeardown teardown, void* context) {
    if (Window* w = findLive(window)) {
        w->teardown = teardown;
        w->teardownContext = context;
    }
}

void ClearWindowTeardown(HWND window, void* context) {
    Window* w = findLive(window);
    if (w && w->teardownContext == context) {
        w->teardown = nullptr;
        w->teardownContext = nullptr;
    }
}

HICON LoadIconApplication() { return &g_applicationIcon; }

HICON LoadIconFromFile(const char* fileName) {
    // Read through the kit's own reader, so a FIFO in the icon's place cannot hold start-up.
    std::vector<std::uint8_t> bytes;
    SDL_Surface* surface = nullptr;
    if (fileName && kit::ReadWholeFile(fileName, bytes) && !bytes.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) surface = IMG_Load_RW(rw, 1);
    }
    if (!surface) return &g_applicationIcon;
    g_icons.emplace_back(surface);
    return surface;
}
HCURSOR LoadCursorArrow() { return &g_arrowCursor; }
HBRUSH GetStockBlackBrush() { return &g_blackBrush; }

bool RegisterClass(const WNDCLASS& wc) {
    if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc) return false;
    if (findClass(wc.lpszClassName)) return false;  // a name is registered once
    g_classes.push_back({wc.lpszClassName, wc.lpfnWndProc, wc.hCursor, wc.hIcon});
    // Only takes effect if video has not started yet, which is the order the game keeps.
    SDL_setenv(kWmClassVariable, wc.lpszClassName, 1);
    return true;
}

HWND CreateWindowEx(std::uint32_t exStyle, const char* className, const char* title, std::uint32_t style,
                    int x, int y, int width, int height, HWND /*parent*/, HMENU /*menu*/,
                    HINSTANCE /*instance*/, void* /*param*/) {
    const RegisteredClass* wndClass = findClass(className);
    if (!wndClass) return nullptr;
    if (!EnsureVideo()) {
        // No display to open: the window still exists for its messages, and the display step
        // that follows is what fails and says so.
        auto window = std::make_unique<Window>();
        window->procedure = wndClass->procedure;
        HWND handle = window.get();
        g_windows.push_back(std::move(window));
        if (!g_mainWindow) g_mainWindow = handle;
        return handle;
    }

    const kit::WindowPlan plan =
        kit::PlanWindow(x, y, width, height, (style & WS_POPUP) != 0, (exStyle & WS_EX_TOPMOST) != 0);
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", plan.x, plan.y, plan.w, plan.h, plan.flags);
    if (!sdl) return nullptr;
    for (const auto& icon : g_icons)
        if (icon.get() == wndClass->icon) SDL_SetWindowIcon(sdl, icon.get());
    auto window = std::make_unique<Window>();
    window->sdl = sdl;
    window->procedure = wndClass->procedure;
    HWND handle = window.get();
    g_windows.push_back(std::move(window));
    if (!g_mainWindow) g_mainWindow = handle;
    g_cursor = wndClass->cursor;
    applyCursor();
    return handle;
}

bool ShowWindow(HWND window, int showCommand) {
    Window* w = findLive(window);
    if (!w || !w->sdl) return false;
    const bool wasVisible = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN) != 0;
    switch (showCommand) {
        case SW_HIDE:
            SDL_HideWindow(w->sdl);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            SDL_ShowWindow(w->sdl);
            SDL_MinimizeWindow(w->sdl);
            break;
        default:
            SDL_ShowWindow(w->sdl);
            SDL_RaiseWindow(w->sdl);
            // As the desktop does while showing a window, the procedure hears at once (not through
            // the queue) that the program is active and that the pointer is over the window.
            NoteActivationSent(1);
            if (w->procedure) {
                w->procedure(window, WM_ACTIVATEAPP, 1, 0);
                w->procedure(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), kCursorOverWindow);
            }
            break;
    }
    return wasVisible;
}

bool UpdateWindow(HWND window) {
    // Nothing to paint: the screen presents every frame itself.
    return IsLiveWindow(window);
}

bool DestroyWindow(HWND window) {
    Window* w = findLive(window);
    if (!w || w->destroying) return false;
    w->destroying = true;
    kit::Trace("destroy window");
    if (w->procedure) w->procedure(window, WM_DESTROY, 0, 0);
    // The procedure may have destroyed the screen (or even reset the shim) meanwhile.
    if (Window* still = findLive(window)) closeWindow(still);
    return true;
}

int GetSystemMetrics(int index) {
    int width = 0;
    int height = 0;
    if ((index != SM_CXSCREEN && index != SM_CYSCREEN) || !desktopSize(width, height)) return 0;
    return index == SM_CXSCREEN ? width : height;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    applyCursor();
    return previous;
}

HWND MainWindow() { return g_mainWindow; }

void ResetForTests() {
    while (!g_windows.empty()) closeWindow(g_windows.back().get());
    g_classes.clear();
    g_icons.clear();
    g_mainWindow = nullptr;
    g_cursor = &g_arrowCursor;
    kit::ResetDisplayForTests();
    applyCursor();
    ResetQueueForTests();
    ResetControllersForTests();
}

}  // namespace win
