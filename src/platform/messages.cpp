// messages.cpp -- the message queue, SDL events turned into window messages, the key states and
// the close requests from outside the game.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/bindings.h"
#include "platform/close_signals.h"
#include "platform/controller_sdl.h"
#include "platform/display_sdl.h"
#include "platform/overlay_sdl.h"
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

// Posted messages are retrieved before input messages, as on the desktop, so a WM_CLOSE posted
// after a long wait is not held up by the keys that came in meanwhile.
std::deque<MSG> g_posted;
std::deque<MSG> g_input;
bool g_quitPosted = false;
int g_quitCode = 0;

std::array<bool, kVirtualKeyCount> g_latched{};    // pressed since the last query
std::array<bool, kVirtualKeyCount> g_simulated{};  // physical keys held down through SimulateKey
// The last activation posted: -1 none yet, else 0 or 1 (the desktop repeats focus events).
int g_lastActivation = -1;

// Close requests: a signal handler may only set a flag; the main thread turns the first request
// into one WM_CLOSE. The signal may land on any of the process's threads (audio, renderer), so the
// flag is a lock-free atomic rather than a plain sig_atomic_t.
std::atomic<bool> g_closeSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
bool g_closeRequested = false;
bool g_closePosted = false;
bool g_signalsCaught = false;

// While a modal box waits for an answer, a close request ends the program at once with this
// status (-1: none); the box's own loop would never let the request be seen.
std::atomic<int> g_exitOnClose{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void onCloseSignal() {
    g_closeSignalled.store(true);
    const int status = g_exitOnClose.load();
    if (status >= 0) std::_Exit(status);
}

bool validKey(int virtualKey) { return virtualKey > 0 && virtualKey < kVirtualKeyCount; }

}  // namespace

int VirtualKeyOf(SDL_Keycode key) {
    for (const KeyRow& row : kKeyTable)
        if (row.key == key) return row.virtualKey;
    if (key >= SDLK_a && key < SDLK_a + kLetterCount) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key < SDLK_0 + kDigitCount) return '0' + (key - SDLK_0);
    return 0;
}

namespace {

// The keyboard as SDL last saw it: is any key that types this physical key down?
bool keyboardDown(int physicalKey) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode code) { return code > 0 && code < count && state[code] != 0; };
    for (const KeyRow& row : kKeyTable)
        if (row.virtualKey == physicalKey && down(row.scancode)) return true;
    const bool letterOrDigit = (physicalKey >= 'A' && physicalKey < 'A' + kLetterCount) ||
                               (physicalKey >= '0' && physicalKey < '0' + kDigitCount);
    if (!letterOrDigit) return false;
    const SDL_Keycode key = physicalKey >= 'A' ? SDLK_a + (physicalKey - 'A') : SDLK_0 + (physicalKey - '0');
    return down(SDL_GetScancodeFromKey(key));
}

// Whether a physical key bound to this game key is held, on the keyboard or through SimulateKey.
bool physicallyDown(int gameKey) {
    int physical[2];
    PhysicalKeysOf(gameKey, physical);
    for (int p : physical)
        if (p != 0 && (g_simulated[p] || keyboardDown(p))) return true;
    return false;
}

bool matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
    if (window && m.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
}

bool anyWaiting() { return g_quitPosted || !g_posted.empty() || !g_input.empty(); }

bool eventsRunning() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

// Input goes to the window the event names, else to the main window; none, and it is dropped.
HWND targetOf(Uint32 sdlWindowId) {
    HWND window = WindowFromSdlId(sdlWindowId);
    return window ? window : MainWindow();
}

// One message of this kind for this window is enough while it still waits.
bool waiting(HWND window, UINT message) {
    for (const std::deque<MSG>* queue : {&g_posted, &g_input})
        for (const MSG& m : *queue)
            if (m.hwnd == window && m.message == message) return true;
    return false;
}

void postOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !waiting(window, message)) PostMessage(window, message, wParam, lParam);
}

void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && IsLiveWindow(window)) g_input.push_back(MSG{window, message, wParam, lParam});
}

void inputOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !waiting(window, message)) postInput(window, message, wParam, lParam);
}

// An auto-repeat that finds the previous repeat of the same key still unread adds to its count
// instead of queueing another message (the first press stays a message of its own).
bool addToWaitingRepeat(HWND window, UINT message, int virtualKey) {
    if (g_input.empty()) return false;
    MSG& last = g_input.back();
    if (last.hwnd != window || last.message != message || last.wParam != static_cast<WPARAM>(virtualKey) ||
        (last.lParam & kKeyWasDown) == 0)
        return false;
    const LPARAM count = last.lParam & kKeyRepeatMask;
    if (count < kKeyRepeatMask) last.lParam = (last.lParam & ~kKeyRepeatMask) | (count + 1);
    return true;
}

// The modifiers held as a key goes down or up (the key itself counted while it is down).
struct Held {
    bool alt = false;
    bool ctrl = false;
};

// Alt, and any key pressed or let go while Alt is held, is a system key; but not while Ctrl is
// held too, as Ctrl+Alt is AltGr on many keyboards: those keys come as plain key messages.
bool systemKey(int virtualKey, Held held) { return (held.alt || virtualKey == VK_MENU) && !held.ctrl; }

// The context code: Alt held, on the system keys; a plain key message always has it 0.
LPARAM keyFlags(bool system, Held held) { return system && held.alt ? kKeyAltDown : 0; }

void keyDown(HWND window, int virtualKey, bool repeat, Held held) {
    if (!validKey(virtualKey)) return;
    g_latched[virtualKey] = true;
    if (!window) return;
    const bool system = systemKey(virtualKey, held);
    const UINT message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    if (repeat && addToWaitingRepeat(window, message, virtualKey)) return;
    postInput(window, message, virtualKey, kKeyRepeatOne | (repeat ? kKeyWasDown : 0) | keyFlags(system, held));
}

void keyUp(HWND window, int virtualKey, Held held) {
    if (!validKey(virtualKey)) return;
    const bool system = systemKey(virtualKey, held);
    const UINT message = system ? WM_SYSKEYUP : WM_KEYUP;
    postInput(window, message, virtualKey, kKeyRepeatOne | kKeyWasDown | kKeyReleased | keyFlags(system, held));
}

Held heldIn(Uint16 modifiers) { return Held{(modifiers & KMOD_ALT) != 0, (modifiers & KMOD_CTRL) != 0}; }

// The first close request from outside becomes one WM_CLOSE; it waits for the main window if
// there is none yet.
void takeCloseRequests() {
    if (g_closeSignalled.load()) g_closeRequested = true;
    if (!g_closeRequested || g_closePosted) return;
    HWND window = MainWindow();
    if (!window) return;
    g_closePosted = true;
    postOnce(window, WM_CLOSE, 0, 0);
}

// The window manager's close of the main window is a request from outside; another window is
// simply told to close.
void windowClose(HWND window) {
    if (window == MainWindow()) {
        RequestClose();
    } else {
        postOnce(window, WM_CLOSE, 0, 0);
    }
}

void activation(HWND window, int active) {
    if (!window || active == g_lastActivation) return;
    g_lastActivation = active;
    PostMessage(window, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
}

void cursorRequest(HWND window) {
    inputOnce(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), kCursorOverWindow);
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

// Skippable waits and the shell's own keys: the keys they took, whose repeats and release are
// theirs too.
unsigned g_skipArmed = 0;
bool g_skipped = false;
ShellKeyHandler g_shellKeys = nullptr;
std::vector<SDL_Keycode> g_keysTaken;

unsigned skipInputOf(SDL_Keycode key) {
    if (key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) return kSkipSpaceOrReturn;
    if (key == SDLK_ESCAPE) return kSkipEscape;
    return 0;
}

bool keyTaken(SDL_Keycode key) {
    return std::find(g_keysTaken.begin(), g_keysTaken.end(), key) != g_keysTaken.end();
}

// True when the wait or the shell takes this key event; the game then never hears of it.
bool takenKey(const SDL_KeyboardEvent& key, bool down) {
    const SDL_Keycode code = key.keysym.sym;
    if (keyTaken(code)) {
        if (!down) g_keysTaken.erase(std::find(g_keysTaken.begin(), g_keysTaken.end(), code));
        return true;
    }
    if (!down || key.repeat) return false;
    const bool taken = TakeWaitSkip(skipInputOf(code)) || (g_shellKeys && g_shellKeys(VirtualKeyOf(code)));
    if (taken) g_keysTaken.push_back(code);
    return taken;
}

// Demo playback: the recorded key states stand in for the keyboard, and the keyboard is filtered.
bool g_playbackKeys = false;
std::array<bool, kVirtualKeyCount> g_playbackDown{};
std::array<bool, kVirtualKeyCount> g_playbackPressed{};
KeyboardFilter g_keyboardFilter = nullptr;

// True when the filter took the event: it reaches neither the queue nor the key states.
bool filteredKey(int gameKey, bool down) {
    if (!g_keyboardFilter) return false;
    if (validKey(gameKey)) g_keyboardFilter(gameKey, down);
    return true;
}

// A physical key goes down or up: the shell's screens see it first, then the bindings say which
// game key it types.
void physicalKey(HWND window, int physical, bool down, bool repeat, Held held) {
    RawInput input;
    input.kind = down ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
    input.code = physical;
    input.repeat = repeat;
    input.alt = held.alt;
    if (validKey(physical) && OfferRawInput(input) && down) return;
    const int game = GameKeyOf(physical);
    if (filteredKey(game, down)) return;
    if (down) {
        keyDown(window, game, repeat, held);
    } else {
        keyUp(window, game, held);
    }
}

void pointerInput(RawInput::Kind kind, Sint32 windowX, Sint32 windowY, int wheel) {
    RawInput input;
    input.kind = kind;
    input.wheel = wheel;
    kit::PicturePoint(windowX, windowY, input.x, input.y);
    OfferRawInput(input);
}

short playbackKeyState(int virtualKey) {
    const bool pressed = g_playbackPressed[virtualKey];
    g_playbackPressed[virtualKey] = false;
    return static_cast<short>((g_playbackDown[virtualKey] ? 0x8000u : 0u) | (pressed ? 1u : 0u));
}

}  // namespace

int PeekKeyState(int virtualKey) {
    if (!validKey(virtualKey)) return 0;
    int state = 0;
    if (ControllerHolds(virtualKey) || physicallyDown(virtualKey)) state |= 1;
    if (g_latched[virtualKey]) state |= 2;
    return state;
}

void SetPlaybackKeys(const std::uint8_t* states) {
    g_playbackKeys = states != nullptr;
    for (int k = 0; k < kVirtualKeyCount; ++k) {
        g_playbackDown[k] = states && (states[k] & 1) != 0;
        g_playbackPressed[k] = states && (states[k] & 2) != 0;
    }
}

void SetKeyboardFilter(KeyboardFilter filter) { g_keyboardFilter = filter; }

void NoteActivationSent(int active) { g_lastActivation = active; }

void TranslateSdlEvent(const SDL_Event& event) {
    // Alt+Enter, the pointer's timer and the controllers are the platform's own business.
    if (kit::HandleDisplayEvent(event) || HandleControllerEvent(event)) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (takenKey(event.key, down)) break;
            physicalKey(targetOf(event.key.windowID), VirtualKeyOf(event.key.keysym.sym), down,
                        event.key.repeat != 0, heldIn(event.key.keysym.mod));
            break;
        }
        case SDL_MOUSEMOTION:
            pointerInput(RawInput::Kind::PointerMove, event.motion.x, event.motion.y, 0);
            cursorRequest(targetOf(event.motion.windowID));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The game has no use for the mouse's buttons: a click ends a wait, or is for the shell.
            if (TakeWaitSkip(kSkipMouseClick)) break;
            if (event.button.button == SDL_BUTTON_LEFT)
                pointerInput(RawInput::Kind::PointerClick, event.button.x, event.button.y, 0);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (steps != 0) pointerInput(RawInput::Kind::Wheel, x, y, steps);
            break;
        }
        case SDL_QUIT:
            // The system asks the game to close (also what SDL's own signal handlers send).
            RequestClose();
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
                    windowClose(window);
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
    if (eventsRunning()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) TranslateSdlEvent(event);
    }
    takeCloseRequests();
    kit::TickOverlay();
}

void DropMessagesFor(HWND window) {
    if (!window) return;
    for (std::deque<MSG>* queue : {&g_posted, &g_input}) {
        for (auto it = queue->begin(); it != queue->end();) {
            if (it->hwnd == window) {
                it = queue->erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    PumpEvents();
    for (std::deque<MSG>* queue : {&g_posted, &g_input}) {
        for (auto it = queue->begin(); it != queue->end(); ++it) {
            if (!matches(*it, window, filterMin, filterMax)) continue;
            if (msg) *msg = *it;
            if (removeFlags & PM_REMOVE) queue->erase(it);
            return true;
        }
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
    if (!msg) return false;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP) return false;
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        const char character = characterOf(static_cast<int>(msg->wParam));
        // The character is the very next message, ahead of later input.
        if (character != 0) {
            const UINT charMessage = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
            g_posted.push_front(MSG{msg->hwnd, charMessage, static_cast<WPARAM>(character), msg->lParam});
        }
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
        // A signal cuts the sleep short; at the latest, the slice's end looks at the request.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kWaitSliceMs)) TranslateSdlEvent(event);
        takeCloseRequests();
        kit::TickOverlay();
    }
    return true;
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts to the queue itself; a window that does not exist takes nothing.
    if (window && !IsLiveWindow(window)) return false;
    g_posted.push_back(MSG{window, message, wParam, lParam});
    return true;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC procedure = ProcedureOf(window);
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode) {
    g_quitPosted = true;
    g_quitCode = exitCode;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            break;
        case WM_SYSKEYDOWN:
            if (wParam == static_cast<WPARAM>(kCloseKey) && (lParam & kKeyAltDown) != 0)
                SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case WM_SYSCOMMAND:
            if ((wParam & kSysCommandMask) == SC_CLOSE) SendMessage(window, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
    return 0;
}

short GetAsyncKeyState(int virtualKey) {
    constexpr unsigned kDownNow = 0x8000;
    constexpr unsigned kPressedSince = 0x0001;
    if (!validKey(virtualKey)) return 0;
    if (g_playbackKeys) return playbackKeyState(virtualKey);
    unsigned result = 0;
    if (ControllerHolds(virtualKey) || physicallyDown(virtualKey)) result |= kDownNow;
    if (g_latched[virtualKey]) result |= kPressedSince;
    g_latched[virtualKey] = false;
    return static_cast<short>(result);
}

void CatchCloseSignals() {
    if (g_signalsCaught) return;
    kit::InstallCloseSignals(onCloseSignal);
    g_signalsCaught = true;
}

void ReleaseCloseSignals() {
    if (!g_signalsCaught) return;
    kit::RestoreCloseSignals();
    g_signalsCaught = false;
}

void RequestClose() {
    g_closeRequested = true;
    takeCloseRequests();
}

bool CloseRequested() { return g_closeRequested || g_closeSignalled.load(); }

void ExitOnCloseSignal(int status) { g_exitOnClose.store(status); }

bool TakeWaitSkip(unsigned input) {
    if ((g_skipArmed & input) == 0) return false;
    g_skipped = true;
    return true;
}

void ArmWaitSkip(unsigned inputs) {
    g_skipArmed = inputs;
    g_skipped = false;
}

bool WaitSkipped() { return g_skipped; }

void SetShellKeyHandler(ShellKeyHandler handler) { g_shellKeys = handler; }

void SimulateKey(int virtualKey, bool down) {
    if (!validKey(virtualKey)) return;
    const bool wasDown = g_simulated[virtualKey];
    g_simulated[virtualKey] = down;
    const Held held{g_simulated[VK_MENU], g_simulated[VK_CONTROL]};
    if (down || wasDown) physicalKey(MainWindow(), virtualKey, down, down && wasDown, held);
}

// A controller's keys pass the keyboard filter as typed keys do (a demo playing takes them).
void PressVirtualKey(int virtualKey) {
    if (g_keyboardFilter) {
        if (validKey(virtualKey)) g_keyboardFilter(virtualKey, true);
        return;
    }
    keyDown(MainWindow(), virtualKey, false, Held{});  // a controller has no Alt key
}

void ReleaseVirtualKey(int virtualKey) {
    if (g_keyboardFilter) {
        if (validKey(virtualKey)) g_keyboardFilter(virtualKey, false);
        return;
    }
    keyUp(MainWindow(), virtualKey, Held{});
}

void ResetQueueForTests() {
    g_posted.clear();
    g_input.clear();
    g_closeSignalled.store(false);
    g_closeRequested = false;
    g_closePosted = false;
    g_quitPosted = false;
    g_quitCode = 0;
    g_latched.fill(false);
    g_simulated.fill(false);
    g_lastActivation = -1;
    SetPlaybackKeys(nullptr);
    g_keyboardFilter = nullptr;
    SetKeyBindings({});
    SetInputHook(nullptr);
    g_skipArmed = 0;
    g_skipped = false;
    g_shellKeys = nullptr;
    g_keysTaken.clear();
    if (eventsRunning()) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace win
