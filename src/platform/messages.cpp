// messages.cpp -- the message queue, SDL events turned into window messages, and the key states.
#include <array>
#include <deque>

#include "platform/window_sdl.h"

namespace win {
namespace {

// One SDL key for one virtual key; both Ctrl keys are VK_CONTROL, as the desktop reports them.
struct KeyRow {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int virtualKey;
};

constexpr KeyRow kKeyTable[] = {
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
    {SDLK_RALT, SDL_SCANCODE_RALT, VK_MENU},
    {SDLK_PAUSE, SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDLK_END, SDL_SCANCODE_END, VK_END},
    {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
    {SDLK_UP, SDL_SCANCODE_UP, VK_UP},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
    {SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
    {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
    {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
    {SDLK_F2, SDL_SCANCODE_F2, VK_F2},
    {SDLK_F3, SDL_SCANCODE_F3, VK_F3},
    {SDLK_F4, SDL_SCANCODE_F4, VK_F4},
    {SDLK_F5, SDL_SCANCODE_F5, VK_F4 + 1},
    {SDLK_F6, SDL_SCANCODE_F6, VK_F4 + 2},
    {SDLK_F7, SDL_SCANCODE_F7, VK_F4 + 3},
    {SDLK_F8, SDL_SCANCODE_F8, VK_F4 + 4},
    {SDLK_F9, SDL_SCANCODE_F9, VK_F4 + 5},
    {SDLK_F10, SDL_SCANCODE_F10, VK_F4 + 6},
    {SDLK_F11, SDL_SCANCODE_F11, VK_F4 + 7},
    {SDLK_F12, SDL_SCANCODE_F12, VK_F12},
};
static_assert(sizeof kKeyTable / sizeof kKeyTable[0] == 36, "one row per mapped SDL key");

// Letters and digits are their own virtual keys (upper-case letters).
constexpr int kLetterCount = 26;
constexpr int kDigitCount = 10;
constexpr char kEscapeChar = 0x1B;

// Virtual keys that carry a character for TranslateMessage, beside the letters and digits.
struct CharRow {
    int virtualKey;
    char character;
};
constexpr CharRow kCharTable[] = {
    {VK_BACK, '\b'}, {VK_TAB, '\t'}, {VK_RETURN, '\r'}, {VK_ESCAPE, kEscapeChar}, {VK_SPACE, ' '},
};
static_assert(sizeof kCharTable / sizeof kCharTable[0] == 5, "one row per character key");

// How long one wait for OS events lasts before the queue is looked at again.
constexpr int kWaitSliceMs = 100;

std::deque<MSG> g_queue;
bool g_quitPosted = false;
int g_quitCode = 0;

std::array<bool, kVirtualKeyCount> g_latched{};    // pressed since the last query
std::array<bool, kVirtualKeyCount> g_simulated{};  // held down through SimulateKey
// The last activation posted: -1 none yet, else 0 or 1 (the desktop repeats focus events).
int g_lastActivation = -1;

bool validKey(int virtualKey) { return virtualKey > 0 && virtualKey < kVirtualKeyCount; }

int virtualKeyOf(SDL_Keycode key) {
    for (const KeyRow& row : kKeyTable)
        if (row.key == key) return row.virtualKey;
    if (key >= SDLK_a && key < SDLK_a + kLetterCount) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key < SDLK_0 + kDigitCount) return '0' + (key - SDLK_0);
    return 0;
}

// The keyboard as SDL last saw it: is any physical key of this virtual key down?
bool physicallyDown(int virtualKey) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode code) { return code > 0 && code < count && state[code] != 0; };
    for (const KeyRow& row : kKeyTable)
        if (row.virtualKey == virtualKey && down(row.scancode)) return true;
    const bool letterOrDigit = (virtualKey >= 'A' && virtualKey < 'A' + kLetterCount) ||
                               (virtualKey >= '0' && virtualKey < '0' + kDigitCount);
    if (!letterOrDigit) return false;
    const SDL_Keycode key = virtualKey >= 'A' ? SDLK_a + (virtualKey - 'A') : SDLK_0 + (virtualKey - '0');
    return down(SDL_GetScancodeFromKey(key));
}

bool matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
    if (window && m.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
}

bool anyWaiting() { return g_quitPosted || !g_queue.empty(); }

bool eventsRunning() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

// Input goes to the window the event names, else to the main window; none, and it is dropped.
HWND targetOf(Uint32 sdlWindowId) {
    HWND window = WindowFromSdlId(sdlWindowId);
    return window ? window : MainWindow();
}

// One message of this kind for this window is enough while it still waits.
bool waiting(HWND window, UINT message) {
    for (const MSG& m : g_queue)
        if (m.hwnd == window && m.message == message) return true;
    return false;
}

void postOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !waiting(window, message)) PostMessage(window, message, wParam, lParam);
}

void keyDown(HWND window, int virtualKey, bool repeat) {
    if (!validKey(virtualKey)) return;
    g_latched[virtualKey] = true;
    if (window) PostMessage(window, WM_KEYDOWN, virtualKey, kKeyRepeatOne | (repeat ? kKeyWasDown : 0));
}

void keyUp(HWND window, int virtualKey) {
    if (!validKey(virtualKey)) return;
    if (window) PostMessage(window, WM_KEYUP, virtualKey, kKeyRepeatOne | kKeyWasDown | kKeyReleased);
}

void activation(HWND window, int active) {
    if (!window || active == g_lastActivation) return;
    g_lastActivation = active;
    PostMessage(window, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
}

void cursorRequest(HWND window) {
    postOnce(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), kCursorOverWindow);
}

char characterOf(int virtualKey) {
    for (const CharRow& row : kCharTable)
        if (row.virtualKey == virtualKey) return row.character;
    if (virtualKey >= '0' && virtualKey < '0' + kDigitCount) {
        // A shifted digit's character depends on the layout; it gives none here.
        return (SDL_GetModState() & KMOD_SHIFT) ? 0 : static_cast<char>(virtualKey);
    }
    if (virtualKey >= 'A' && virtualKey < 'A' + kLetterCount) {
        const SDL_Keymod mods = SDL_GetModState();
        const bool upper = ((mods & KMOD_SHIFT) != 0) != ((mods & KMOD_CAPS) != 0);
        return static_cast<char>(upper ? virtualKey : virtualKey - 'A' + 'a');
    }
    return 0;
}

}  // namespace

void NoteActivationSent(int active) { g_lastActivation = active; }

void TranslateSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            keyDown(targetOf(event.key.windowID), virtualKeyOf(event.key.keysym.sym), event.key.repeat != 0);
            break;
        case SDL_KEYUP:
            keyUp(targetOf(event.key.windowID), virtualKeyOf(event.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            cursorRequest(targetOf(event.motion.windowID));
            break;
        case SDL_QUIT:
            // Also what SDL's SIGINT and SIGTERM handlers send: the system asks the game to close.
            postOnce(MainWindow(), WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT: {
            HWND window = targetOf(event.window.windowID);
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    activation(window, 1);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    activation(window, 0);
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    cursorRequest(window);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    postOnce(window, WM_CLOSE, 0, 0);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

void PumpEvents() {
    if (!eventsRunning()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) TranslateSdlEvent(event);
}

void DropMessagesFor(HWND window) {
    if (!window) return;
    for (auto it = g_queue.begin(); it != g_queue.end();) {
        if (it->hwnd == window) {
            it = g_queue.erase(it);
        } else {
            ++it;
        }
    }
}

bool PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    PumpEvents();
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
        if (!matches(*it, window, filterMin, filterMax)) continue;
        if (msg) *msg = *it;
        if (removeFlags & PM_REMOVE) g_queue.erase(it);
        return true;
    }
    // The quit request comes only once nothing else waits, whatever the filters say.
    if (!g_quitPosted) return false;
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0};
    if (removeFlags & PM_REMOVE) g_quitPosted = false;
    return true;
}

int GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    if (window && !IsLiveWindow(window)) return -1;
    MSG got;
    for (;;) {
        if (PeekMessage(&got, window, filterMin, filterMax, PM_REMOVE)) break;
        // With no event source nothing can ever arrive: fail instead of blocking for good.
        if (!WaitMessage()) return -1;
    }
    if (msg) *msg = got;
    return got.message == WM_QUIT ? 0 : 1;
}

bool TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)) return false;
    if (msg->message == WM_KEYDOWN) {
        const char character = characterOf(static_cast<int>(msg->wParam));
        // The character is the very next message, ahead of later input.
        if (character != 0)
            g_queue.push_front(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(character), msg->lParam});
    }
    return true;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    WNDPROC procedure = ProcedureOf(msg->hwnd);
    return procedure ? procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

bool WaitMessage() {
    PumpEvents();
    while (!anyWaiting()) {
        if (!eventsRunning()) return false;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWaitSliceMs)) TranslateSdlEvent(event);
    }
    return true;
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts to the queue itself; a window that does not exist takes nothing.
    if (window && !IsLiveWindow(window)) return false;
    g_queue.push_back(MSG{window, message, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) {
    g_quitPosted = true;
    g_quitCode = exitCode;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

short GetAsyncKeyState(int virtualKey) {
    constexpr unsigned kDownNow = 0x8000;
    constexpr unsigned kPressedSince = 0x0001;
    if (!validKey(virtualKey)) return 0;
    unsigned result = 0;
    if (g_simulated[virtualKey] || physicallyDown(virtualKey)) result |= kDownNow;
    if (g_latched[virtualKey]) result |= kPressedSince;
    g_latched[virtualKey] = false;
    return static_cast<short>(result);
}

void SimulateKey(int virtualKey, bool down) {
    if (!validKey(virtualKey)) return;
    const bool wasDown = g_simulated[virtualKey];
    g_simulated[virtualKey] = down;
    if (down) {
        keyDown(MainWindow(), virtualKey, wasDown);
    } else if (wasDown) {
        keyUp(MainWindow(), virtualKey);
    }
}

void ResetQueueForTests() {
    g_queue.clear();
    g_quitPosted = false;
    g_quitCode = 0;
    g_latched.fill(false);
    g_simulated.fill(false);
    g_lastActivation = -1;
    if (eventsRunning()) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace win
