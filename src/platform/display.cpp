// display.cpp -- full screen or a window, Alt+Enter between them, the picture's place and scaling,
// and when the pointer shows.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/bindings.h"
#include "platform/display_sdl.h"
#include "platform/window_sdl.h"

namespace kit {
namespace {

// The picture the kit shows, until a screen says otherwise; windows are sized in its multiples.
constexpr int kDefaultPictureW = 640;
constexpr int kDefaultPictureH = 480;
// A window is not made smaller than a quarter of the picture's sides.
constexpr int kMinimumWindowDivisor = 4;
constexpr int kPointerHideDelayMs = 2000;

// What was asked for, not the live state: switching between full screen and a window leaves it
// alone. CurrentDisplay lays the live state over a copy of it.
DisplaySettings g_settings;

// Null before AttachDisplay and after DetachDisplay. The window is borrowed: nothing here creates
// or destroys it.
SDL_Window* g_window = nullptr;
int g_pictureW = kDefaultPictureW;
int g_pictureH = kDefaultPictureH;
// Kept by hand at each switch rather than asked of SDL, so code that changes the window's mode has
// to change this too.
bool g_fullScreen = false;
// The window's place and size while full screen, to come back to.
bool g_haveWindowed = false;
// Means something only while g_haveWindowed is set.
SDL_Rect g_windowed{};

DisplayChanged g_changed = nullptr;
ScaleChanged g_scaleChanged = nullptr;
void* g_scaleContext = nullptr;
bool g_pointerWanted = false;

Repaint g_repaint = nullptr;
void* g_repaintContext = nullptr;
bool g_havePicture = false;
// Means something only while g_havePicture is set.
SDL_Rect g_picture{};  // in window coordinates

// The Enter key of an Alt+Enter, swallowed until it is let go.
SDL_Scancode g_swallowedEnter = SDL_SCANCODE_UNKNOWN;

// The pointer in a window: where it last moved, and whether it moved lately.
bool g_pointerKnown = false;
int g_pointerX = 0;
int g_pointerY = 0;
bool g_pointerMoving = false;
int g_pointerHideDelayMs = kPointerHideDelayMs;
SDL_TimerID g_hideTimer = 0;
// 0 means not registered yet; all bits set means SDL had no event number left, and then no timer
// is started.
Uint32 g_hideEventType = 0;   // an event of SDL's user range, registered once
Sint32 g_hideGeneration = 0;  // only the latest timer's event hides the pointer

// With a usable desktop of 1920 x 1040 and a 640 x 480 picture the multiple is min(3, 2) = 2, so
// 1280 x 960. Before SDL's video is up the area is the default picture's own size. x and y hold
// SDL's centring marker, not coordinates.
SDL_Rect defaultWindowSize() {
    SDL_Rect usable{0, 0, kDefaultPictureW, kDefaultPictureH};
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_GetDisplayUsableBounds(0, &usable);
    const int multiple = WholeMultiple(usable.w, usable.h, g_pictureW, g_pictureH);
    return SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g_pictureW * multiple,
                    g_pictureH * multiple};
}

// Both sides must be set for the settings to count; one alone gives the default size.
SDL_Rect requestedWindow() {
    if (g_settings.windowWidth > 0 && g_settings.windowHeight > 0)
        return SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g_settings.windowWidth,
                        g_settings.windowHeight};
    return defaultWindowSize();
}

void repaint() {
    if (g_repaint) g_repaint(g_repaintContext);
}

bool isFullScreenKey(SDL_Keycode key) { return win::VirtualKeyOf(key) == win::kFullScreenKey; }

// Either Alt key will do, and Shift or the lock keys do not matter; Ctrl or the system key rules
// it out.
bool onlyAlt(Uint16 mods) { return (mods & KMOD_ALT) != 0 && (mods & (KMOD_CTRL | KMOD_GUI)) == 0; }

bool pointerOverPicture() {
    if (!g_havePicture || !g_pointerKnown) return true;  // nothing known: the picture's rule holds
    // The right and bottom edges are outside: a picture at x 160 with width 960 covers 160 to
    // 1119.
    return g_pointerX >= g_picture.x && g_pointerX < g_picture.x + g_picture.w && g_pointerY >= g_picture.y &&
           g_pointerY < g_picture.y + g_picture.h;
}

// Runs on SDL's timer thread: only posts an event, which the event loop handles.
Uint32 hideTimerFired(Uint32 /*interval*/, void* param) {
    SDL_Event event{};
    event.type = g_hideEventType;
    // The generation travels as a number inside the pointer, so there is no memory to keep alive
    // for the timer's thread.
    event.user.code = static_cast<Sint32>(reinterpret_cast<std::intptr_t>(param));
    SDL_PushEvent(&event);
    // Zero tells SDL not to run the timer again.
    return 0;
}

void stopHideTimer() {
    // Removing the timer does not take back an event it has already posted; the generation number
    // deals with that one.
    if (g_hideTimer) SDL_RemoveTimer(g_hideTimer);
    g_hideTimer = 0;
}

void pointerMoved(int x, int y) {
    g_pointerKnown = true;
    g_pointerX = x;
    g_pointerY = y;
    // Full screen needs no timer, since PointerShows ignores movement there.
    if (g_fullScreen) return;
    g_pointerMoving = true;
    // Each move starts the delay afresh, so it counts from the last movement.
    stopHideTimer();
    if (g_hideEventType == 0) g_hideEventType = SDL_RegisterEvents(1);
    if (g_hideEventType != static_cast<Uint32>(-1)) {
        // Raised before the timer takes its copy. If timer 7 has posted its event and the pointer
        // moves again, the count is 8 and the handler drops event 7.
        ++g_hideGeneration;
        g_hideTimer = SDL_AddTimer(static_cast<Uint32>(g_pointerHideDelayMs), hideTimerFired,
                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(g_hideGeneration)));
    }
    win::RefreshCursor();
}

void tellChanged() {
    if (g_changed && g_window) g_changed(CurrentDisplay());
}

void windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A full-screen size is not the window size the player chose, so it is not told; the
            // picture is redrawn in both modes.
            if (!g_fullScreen) tellChanged();
            repaint();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            repaint();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // With no known position pointerOverPicture answers true, so an old place over the
            // bars cannot keep the pointer showing.
            g_pointerKnown = false;
            break;
        default:
            break;
    }
}

struct ScaleName {
    const char* name;
    ScaleMode mode;
};
// The first entry is also the name given for a mode missing from the table, so a new mode needs
// its own line here.
constexpr ScaleName kScaleNames[] = {
    {"linear", ScaleMode::Linear},
    {"nearest", ScaleMode::Nearest},
    {"integer", ScaleMode::Integer},
};

}  // namespace

const char* ScaleModeName(ScaleMode mode) {
    for (const ScaleName& s : kScaleNames)
        if (s.mode == mode) return s.name;
    return kScaleNames[0].name;
}

bool ScaleModeFromName(const char* name, ScaleMode& mode) {
    for (const ScaleName& s : kScaleNames) {
        if (std::strcmp(name, s.name) == 0) {
            mode = s.mode;
            return true;
        }
    }
    return false;
}

void SetDisplaySettings(const DisplaySettings& settings) { g_settings = settings; }

void SetDisplayChangedListener(DisplayChanged listener) { g_changed = listener; }

// Starts from the settings, so the scaling comes along, then replaces the mode and the size with
// what the window has now.
DisplaySettings CurrentDisplay() {
    DisplaySettings now = g_settings;
    if (!g_window) return now;
    now.windowed = !g_fullScreen;
    SDL_Rect size{0, 0, now.windowWidth, now.windowHeight};
    if (now.windowed) {
        SDL_GetWindowSize(g_window, &size.w, &size.h);
    } else if (g_haveWindowed) {
        // In full screen the size told is the one Alt+Enter would return to; a game that started
        // full screen has none yet and keeps the requested size.
        size = g_windowed;
    } else {
        return now;
    }
    // A window of the size that fits the desktop stays "that size", whatever the desktop.
    const SDL_Rect fitting = defaultWindowSize();
    // With no width set and a fitting size of 1280 x 960, a window of that size is told as 0 x 0,
    // while one dragged to 1300 x 960 is told as it is.
    const bool automatic = g_settings.windowWidth <= 0 && size.w == fitting.w && size.h == fitting.h;
    now.windowWidth = automatic ? 0 : size.w;
    now.windowHeight = automatic ? 0 : size.h;
    return now;
}

void SetScaleMode(ScaleMode scale) {
    g_settings.scale = scale;
    // The setting is stored before this call because TextureScaleMode reads it, and the repaint
    // comes last so that it draws with the new scaling.
    if (g_scaleChanged) g_scaleChanged(g_scaleContext);
    repaint();
}

void SetScaleChanged(ScaleChanged changed, void* context) {
    g_scaleChanged = changed;
    g_scaleContext = context;
}

void SetPointerWanted(bool wanted) {
    g_pointerWanted = wanted;
    win::RefreshCursor();
}

void PicturePoint(int windowX, int windowY, int& pictureX, int& pictureY) {
    pictureX = pictureY = -1;
    if (!g_havePicture || g_picture.w <= 0 || g_picture.h <= 0) return;
    const int dx = windowX - g_picture.x;
    const int dy = windowY - g_picture.y;
    if (dx < 0 || dy < 0 || dx >= g_picture.w || dy >= g_picture.h) return;
    // A picture 640 wide shown 960 wide maps dx 480 to 320, and the last column, dx 959, to 639.
    // The product is taken in 64 bits so it cannot overflow.
    pictureX = static_cast<int>(std::int64_t{dx} * g_pictureW / g_picture.w);
    pictureY = static_cast<int>(std::int64_t{dy} * g_pictureH / g_picture.h);
}

const DisplaySettings& GetDisplaySettings() { return g_settings; }

// On 1920 x 1080 a 640 x 480 picture becomes 1440 x 1080 at x 240; in Integer mode it becomes 1280
// x 960 at 320, 60.
PictureRect PlacePicture(int outW, int outH, int pictureW, int pictureH, ScaleMode scale) {
    if (outW <= 0 || outH <= 0 || pictureW <= 0 || pictureH <= 0) return PictureRect{};
    std::int64_t w = 0;
    std::int64_t h = 0;
    const int multiple = std::min(outW / pictureW, outH / pictureH);
    // An output smaller than the picture gives multiple 0; Integer then falls through to the
    // fitted size instead of an empty one.
    if (scale == ScaleMode::Integer && multiple >= 1) {
        w = std::int64_t{pictureW} * multiple;
        h = std::int64_t{pictureH} * multiple;
    } else if (std::int64_t{outW} * pictureH <= std::int64_t{outH} * pictureW) {
        w = outW;  // narrower than the picture: bars above and below
        h = std::int64_t{outW} * pictureH / pictureW;
    } else {
        h = outH;  // wider: bars left and right
        w = std::int64_t{outH} * pictureW / pictureH;
    }
    // Halving rounds down, so an odd spare pixel goes to the right or bottom bar.
    return PictureRect{static_cast<int>((outW - w) / 2), static_cast<int>((outH - h) / 2),
                       static_cast<int>(w), static_cast<int>(h)};
}

// Returns 1 even when the picture is larger than the area, so the result can overhang it.
int WholeMultiple(int areaW, int areaH, int pictureW, int pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return 1;
    return std::max(1, std::min(areaW / pictureW, areaH / pictureH));
}

Uint32 RendererWindowFlags() {
    // The renderer SDL picks first: the one the hint names, else the first of its list.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info;
    const char* name = wanted && *wanted                                                         ? wanted
                       : SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0 ? info.name
                                                                                                 : "";
    // Comparing six letters, whatever their case, takes in the OpenGL ES renderers as well, whose
    // names begin the same way.
    return SDL_strncasecmp(name, "opengl", 6) == 0 ? SDL_WINDOW_OPENGL : 0;
}

WindowPlan PlanWindow(int x, int y, int width, int height, bool popup, bool topmost) {
    WindowPlan plan;
    plan.flags = SDL_WINDOW_HIDDEN | RendererWindowFlags();  // hidden until ShowWindow, as a new window is
    // In windowed mode the caller's place, size, popup and topmost wishes are all dropped.
    if (g_settings.windowed) {
        const SDL_Rect size = requestedWindow();
        plan.x = size.x;
        plan.y = size.y;
        plan.w = size.w;
        plan.h = size.h;
        plan.flags |= SDL_WINDOW_RESIZABLE;
        return plan;
    }
    if (popup) plan.flags |= SDL_WINDOW_BORDERLESS;
    if (topmost) plan.flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_DisplayMode mode;
    // Only a request that covers the first display exactly, from 0, 0, is planned as desktop full
    // screen.
    if (x == 0 && y == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0 && width == mode.w && height == mode.h)
        plan.flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    plan.x = x;
    plan.y = y;
    plan.w = std::max(width, 1);
    plan.h = std::max(height, 1);
    return plan;
}

void AttachDisplay(SDL_Window* window, int pictureW, int pictureH) {
    g_window = window;
    g_pictureW = pictureW;
    g_pictureH = pictureH;
    // The noted picture and the remembered window place belonged to the window before, so both are
    // forgotten.
    g_havePicture = false;
    g_haveWindowed = false;
    g_fullScreen = !g_settings.windowed;
    SDL_SetWindowMinimumSize(window, pictureW / kMinimumWindowDivisor, pictureH / kMinimumWindowDivisor);
    // Follows the settings even when PlanWindow did not set the full-screen flag, so g_fullScreen
    // and the window agree.
    if (g_fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    win::RefreshCursor();
}

void RepaintPicture() { repaint(); }

void SetRepaint(Repaint repaintFn, void* context) {
    g_repaint = repaintFn;
    g_repaintContext = context;
}

void DetachDisplay(void* context) {
    // The context says who is leaving: a screen that detaches after another has called SetRepaint
    // must not take away the newer one's callbacks and window.
    if (context != g_repaintContext) return;
    g_repaint = nullptr;
    g_repaintContext = nullptr;
    g_scaleChanged = nullptr;
    g_scaleContext = nullptr;
    g_window = nullptr;
    g_havePicture = false;
}

void NotePicture(const PictureRect& inOutput, int outW, int outH) {
    // Also keeps the divisions below from dividing by zero.
    if (!g_window || outW <= 0 || outH <= 0) return;
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(g_window, &windowW, &windowH);
    // Output pixels and window coordinates differ on high-density displays.
    g_picture = SDL_Rect{inOutput.x * windowW / outW, inOutput.y * windowH / outH,
                         inOutput.w * windowW / outW, inOutput.h * windowH / outH};
    g_havePicture = true;
}

SDL_ScaleMode TextureScaleMode() {
    return g_settings.scale == ScaleMode::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

bool IsFullScreen() { return g_window != nullptr && g_fullScreen; }

void ToggleFullScreen() {
    if (!g_window) return;
    if (g_fullScreen) {
        // Full screen has to end first, because SDL does not change the border or resizability of
        // a full-screen window. The calls after it undo the borderless and topmost flags
        // PlanWindow may have set.
        SDL_SetWindowFullscreen(g_window, 0);
        SDL_SetWindowAlwaysOnTop(g_window, SDL_FALSE);
        SDL_SetWindowBordered(g_window, SDL_TRUE);
        SDL_SetWindowResizable(g_window, SDL_TRUE);
        // A game that started full screen has no place to return to and gets the requested size,
        // centred.
        const SDL_Rect back = g_haveWindowed ? g_windowed : requestedWindow();
        SDL_SetWindowSize(g_window, back.w, back.h);
        SDL_SetWindowPosition(g_window, back.x, back.y);
        g_fullScreen = false;
    } else {
        // Read before the switch; afterwards SDL could report the full-screen size.
        SDL_GetWindowPosition(g_window, &g_windowed.x, &g_windowed.y);
        SDL_GetWindowSize(g_window, &g_windowed.w, &g_windowed.h);
        g_haveWindowed = true;
        SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        g_fullScreen = true;
        // Back in a window, the pointer stays hidden over the picture until it moves again.
        g_pointerMoving = false;
        stopHideTimer();
    }
    // These three read g_fullScreen, directly or through their callbacks, so they come after it is
    // set.
    win::RefreshCursor();
    repaint();
    tellChanged();
}

bool HandleDisplayEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Checked before the modifiers, so the repeats stay swallowed when Alt is let go
            // first. The test for an unknown scancode matters because that value also stands for
            // no swallowed key.
            if (event.key.keysym.scancode != SDL_SCANCODE_UNKNOWN &&
                event.key.keysym.scancode == g_swallowedEnter)
                return true;  // its auto-repeat
            if (!isFullScreenKey(event.key.keysym.sym) || !onlyAlt(event.key.keysym.mod)) return false;
            g_swallowedEnter = event.key.keysym.scancode;
            // If Enter was already held when Alt went down, its repeats are swallowed without
            // switching.
            if (!event.key.repeat) ToggleFullScreen();
            return true;
        case SDL_KEYUP:
            if (g_swallowedEnter == SDL_SCANCODE_UNKNOWN || event.key.keysym.scancode != g_swallowedEnter)
                return false;
            g_swallowedEnter = SDL_SCANCODE_UNKNOWN;
            return true;
        case SDL_MOUSEMOTION:
            pointerMoved(event.motion.x, event.motion.y);
            // The game still gets the movement; the display only takes note of it.
            return false;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            return false;
        default:
            break;
    }
    // The number is known only at run time, so it cannot be a case above.
    if (g_hideEventType != 0 && event.type == g_hideEventType) {
        if (event.user.code == g_hideGeneration) {
            g_pointerMoving = false;
            // The timer has ended by itself, so its id is dropped and not removed later.
            g_hideTimer = 0;
            win::RefreshCursor();
        }
        // A stale event is swallowed too, as no other code knows its type.
        return true;
    }
    return false;
}

bool PointerShows(bool gameWantsItHidden) {
    if (!gameWantsItHidden || g_pointerWanted) return true;
    if (!g_window || g_fullScreen) return false;
    // In a window: over the bars it is a desktop pointer; over the picture only while it moves.
    return !pointerOverPicture() || g_pointerMoving;
}

// An error box took the display back to the desktop: that was no choice of the player's, so it is
// not told as a change (the game ends after the box anyway).
void NoteDesktopRestored() {
    g_fullScreen = false;
    g_changed = nullptr;
}

void SetPointerHideDelayForTests(int milliseconds) {
    g_pointerHideDelayMs = milliseconds > 0 ? milliseconds : kPointerHideDelayMs;
}

void ResetDisplayForTests() {
    stopHideTimer();
    // A hide event still in the queue then matches no timer. The settings, the hide delay and the
    // registered event type are kept.
    ++g_hideGeneration;
    g_window = nullptr;
    g_repaint = nullptr;
    g_repaintContext = nullptr;
    g_havePicture = false;
    g_haveWindowed = false;
    g_fullScreen = false;
    g_swallowedEnter = SDL_SCANCODE_UNKNOWN;
    g_pointerKnown = false;
    g_pointerMoving = false;
    g_pointerWanted = false;
    g_changed = nullptr;
    g_scaleChanged = nullptr;
    g_scaleContext = nullptr;
    g_pictureW = kDefaultPictureW;
    g_pictureH = kDefaultPictureH;
}

}  // namespace kit
