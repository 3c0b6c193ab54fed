// win.h -- the window shim and message queue that stand in for the desktop's window system.
// Game code sees only these names; SDL stays inside src/platform.
#pragma once

#include <cstdint>

namespace win {

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using HMENU = void*;

struct Window;  // one per created window; opaque to callers
using HWND = Window*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// Messages the game handles or sends.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_MOUSEMOVE = 0x0200;

// WM_SETCURSOR's lParam: the pointer is over the client area, moved by the mouse.
constexpr LPARAM HTCLIENT = 1;
constexpr LPARAM kCursorOverWindow = HTCLIENT | (LPARAM{WM_MOUSEMOVE} << 16);

// WM_SYSCOMMAND's wParam: the window is asked to close (the low four bits are the desktop's own).
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM kSysCommandMask = 0xFFF0;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A', '0').
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F12 = 0x7B;
constexpr int kVirtualKeyCount = 256;  // codes are 1 .. 255

// Key message lParam bits: the repeat count in the low word, Alt held (the context code, set on
// system key messages only), the key's previous state, the transition (set for a release).
constexpr LPARAM kKeyRepeatOne = 1;
constexpr LPARAM kKeyRepeatMask = 0xFFFF;
constexpr LPARAM kKeyAltDown = LPARAM{1} << 29;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr LPARAM kKeyReleased = LPARAM{1} << 31;

// Class and window styles (kept for the record; the shim honours only what the game needs).
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008u;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWDEFAULT = 10;

// Stock objects: non-null tokens, never dereferenced.
HICON LoadIconApplication();
HCURSOR LoadCursorArrow();
HBRUSH GetStockBlackBrush();
// The icon in an image file (PNG, with alpha), for a window class; windows of the class show it.
// The stock application icon when the file does not load. Icons live until the program ends.
HICON LoadIconFromFile(const char* fileName);

// Registers a class; its name becomes the X11 WM_CLASS of windows made from it. Returns false
// when the class has no name or procedure.
bool RegisterClass(const WNDCLASS& wc);

// Creates the one window (full-screen on the desktop when width and height are the desktop's).
// Returns null when the class is unknown or the video system cannot make a window.
HWND CreateWindowEx(std::uint32_t exStyle, const char* className, const char* title, std::uint32_t style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Showing sends the procedure WM_ACTIVATEAPP 1 and WM_SETCURSOR directly, as the desktop does.
// Returns whether the window was visible before.
bool ShowWindow(HWND window, int showCommand);
bool UpdateWindow(HWND window);
// Sends WM_DESTROY to the window procedure, then closes the window.
bool DestroyWindow(HWND window);
int GetSystemMetrics(int index);
// SetCursor(nullptr) hides the pointer over the window; returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);

// The queue. Posted messages come before input (keys, the pointer), each kind in its order, and
// WM_QUIT only once no other message waits. Auto-repeats of a key that pile up unread become one
// key message whose repeat count says how many. A key pressed while Alt is held is a
// WM_SYSKEYDOWN (Alt itself too), unless Ctrl is held as well (Ctrl+Alt, AltGr): then it is a
// WM_KEYDOWN. PeekMessage with PM_NOREMOVE leaves the message waiting.
// GetMessage blocks until a message waits and returns 0 for WM_QUIT.
bool PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
int GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
// For a key that carries a character, puts WM_CHAR (WM_SYSCHAR for a system key) next in the
// queue. True for key messages.
bool TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Sleeps (without spinning) until a message waits; false when no event source runs, since then
// nothing could ever arrive.
bool WaitMessage();
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once, past the queue; 0 for a window that does not exist.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window; Alt+F4 (a WM_SYSKEYDOWN) becomes WM_SYSCOMMAND SC_CLOSE, which
// sends WM_CLOSE.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Non-zero when the key is down now or was pressed since the last query of that key.
short GetAsyncKeyState(int virtualKey);

// Moves waiting OS events into the queue without dispatching anything (used by the long waits,
// so the desktop still sees a live window).
void PumpEvents();

// Close requests from outside the game: SIGINT, SIGTERM and SIGHUP (on Windows SIGBREAK, from
// Ctrl+Break, in its place) once CatchCloseSignals has run, the window manager's close of the
// main window, and the system's quit event. The first one posts WM_CLOSE to the main window, on
// the main thread, as soon as the queue is next looked at; later ones add nothing.
// Installs the signal handlers (each only sets a flag); the handlers found are kept for
// ReleaseCloseSignals.
void CatchCloseSignals();
void ReleaseCloseSignals();
// What a close from outside does; also for the main thread's own sources.
void RequestClose();
// True once a close has been requested from outside (the long waits end on it).
bool CloseRequested();
// While a modal box is up: a close signal ends the program at once with this status, as closing
// the box would have led to; -1 gives the signals back their usual handling.
void ExitOnCloseSignal(int status);

// The window the shim made, or null.
HWND MainWindow();

// Demo seams. The state a key would report, without clearing its latch: bit 0 down now, bit 1
// pressed since the last query.
int PeekKeyState(int virtualKey);
// Playback: GetAsyncKeyState answers from these states (one per virtual key, bits as above; the
// pressed bit is cleared by a query as usual) instead of the keyboard. Null: the keyboard again.
void SetPlaybackKeys(const std::uint8_t* states);
// Playback: key events from the keyboard go to this filter instead of the queue and the key
// states. Null: the keyboard again.
using KeyboardFilter = void (*)(int virtualKey, bool down);
void SetKeyboardFilter(KeyboardFilter filter);

// Test seam: behave as if the key went down (queues WM_KEYDOWN and latches it) or up.
void SimulateKey(int virtualKey, bool down);
// Test seam: forget the window, the class, the queue, every key state and any close request.
void ResetForTests();

}  // namespace win
