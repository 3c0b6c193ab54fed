// options_screen.cpp -- the options screen: its rows, the keys, buttons and pointer that move
// through it, the capture of a new key or button, and its picture over the dimmed game.
#include "app/options_screen.h"

#include <algorithm>
#include <vector>

#include "app/controls.h"
#include "app/notes.h"
#include "app/settings.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/bindings.h"
#include "platform/display.h"
#include "platform/overlay.h"
#include "platform/win.h"

namespace {

// Runs the options screen from one shared record, g_screen. While the screen is closed, inputHook
// looks for the opening combination and leaves a request, which optionsBeforePass turns into
// open() between passes of the message loop. While it is open, key, button and pointer move the
// selection, change a value or start a capture, and each event they take ends in a full redraw.
// Bindings, volumes and scaling go through changeSettings, which applies and saves them at once,
// so leaving has nothing to confirm. startOptionsScreen has to run first, because it installs the
// hook.
constexpr int kVolumeStep = 10;
constexpr int kPlayOnce = 0;

// The screen's rows: four values, one row per action (keyboard and controller columns), the
// reset and the way out.
enum Row {
    kRowDisplay,
    kRowScale,
    kRowMusic,
    kRowEffects,
    // Action rows follow the order of kActions, so row minus kRowFirstAction is the action's
    // index. With n actions the reset is row 4 + n, the way out 5 + n and kRowCount 6 + n.
    kRowFirstAction,
    kRowDefaults = kRowFirstAction + kActionCount,
    kRowLeave,
    kRowCount
};
enum Column { kColKeyboard, kColController };

// The screen, on the overlay's panel layer (640 x 480, the game's own face).
constexpr int kTitleCell = 26;
constexpr int kCell = 18;
constexpr int kTitleX = 40;
constexpr int kTitleY = 8;
constexpr int kHeaderY = 46;
constexpr int kFirstRowY = 70;
// Seventeen rows fit above the status line: the last starts at 70 + 16 * 21 = 406 and its step
// ends at 427, short of kStatusY.
constexpr int kRowStep = 21;
constexpr int kLabelX = 40;
constexpr int kKeyboardX = 300;
constexpr int kControllerX = 450;
constexpr int kRowRight = 600;
constexpr int kStatusY = 430;
constexpr int kHintY = 452;
constexpr kit::Argb kDim = 0xD0000000;         // the game's picture, dimmed under the screen
constexpr kit::Argb kBarColour = 0xE0403418;   // behind the selected row
constexpr kit::Argb kCellColour = 0xF0806420;  // behind its selected cell
constexpr kit::Argb kTitleInk = 0xFFFFD040;
constexpr kit::Argb kTextInk = 0xFFFFF4D0;
constexpr kit::Argb kValueInk = 0xFFFFE080;
constexpr kit::Argb kQuietInk = 0xFFB8B0A0;
constexpr kit::Argb kStatusInk = 0xFF90FF90;

// While a capture is on, the selected row is an action row and stays selected: hovering and the
// wheel are ignored, and a click ends the capture before it selects. captureKey and captureButton
// rely on this when they turn the row into an action index unchecked.
enum class Capture { None, Key, Button };

struct Screen {
    bool open = false;
    bool requested = false;
    // Row and column outlive a close, so the screen reopens where it was left; startOptionsScreen
    // resets them.
    int row = kRowDisplay;
    int column = kColKeyboard;
    Capture capture = Capture::None;
    std::string status;
    bool signHidden = false;  // the paused sign showed when the screen opened
};
Screen g_screen;

const char* scaleLabel(kit::ScaleMode mode) {
    switch (mode) {
        case kit::ScaleMode::Nearest:
            return "Crisp (nearest)";
        case kit::ScaleMode::Integer:
            return "Whole multiples";
        default:
            return "Smooth (linear)";
    }
}

// Guarded actions show the shoulder in front, which tells them from an unguarded action on the
// same button: "LB/RB + A" beside "A".
std::string buttonLabel(int action, int button) {
    if (button == kNoButton) return "d-pad, left stick";
    const std::string name = win::PadButtonName(button);
    return kActions[action].guarded ? "LB/RB + " + name : name;
}

bool isActionRow(int row) { return row >= kRowFirstAction && row < kRowFirstAction + kActionCount; }
int actionOf(int row) { return row - kRowFirstAction; }
bool hasController(int action) { return kActions[action].defaultButton != kNoButton; }

// The text of a row: its label and, for action rows, both columns.
struct RowText {
    std::string label, first, second;
};
// Values come from the settings in use, so a volume given on the command line shows here even when
// the file holds another. Action rows fall out of the switch to the lookup below it.
RowText rowText(int row) {
    const Settings& s = currentSettings();
    switch (row) {
        case kRowDisplay:
            // Asks the platform for the live state, since this row is switched by ToggleFullScreen
            // and not by changeSettings.
            return {"Display", kit::IsFullScreen() ? "Full screen" : "Window", ""};
        case kRowScale:
            return {"Scaling", scaleLabel(s.display.scale), ""};
        case kRowMusic:
            return {"Music volume", std::to_string(s.musicVolume), ""};
        case kRowEffects:
            return {"Effects volume", std::to_string(s.effectsVolume), ""};
        case kRowDefaults:
            return {"Back to the defaults", "", ""};
        case kRowLeave:
            return {"Leave", "", ""};
        default:
            break;
    }
    const int a = actionOf(row);
    return {kActions[a].label, win::KeyName(s.keys[a]), buttonLabel(a, s.buttons[a])};
}

int rowY(int row) { return kFirstRowY + row * kRowStep; }

// Draws the screen as it stands onto the panel layer and shows it at once (the game waits, so
// no frame would show it).
void refresh() {
    // Drawing for a closed screen would put back the panel that closeOptionsScreen cleared.
    if (!g_screen.open) return;
    kit::OverlayCanvas& panel = kit::Overlay(kit::OverlayLayer::Panel);
    panel.Clear();
    panel.Fill(0, 0, kit::kOverlayWidth, kit::kOverlayHeight, kDim);
    const int barY = rowY(g_screen.row) - 1;
    panel.Fill(kLabelX - 8, barY, kRowRight - kLabelX + 16, kRowStep, kBarColour);
    if (isActionRow(g_screen.row)) {
        const int x = g_screen.column == kColKeyboard ? kKeyboardX : kControllerX;
        const int w =
            g_screen.column == kColKeyboard ? kControllerX - kKeyboardX : kRowRight - kControllerX + 8;
        // The keyboard cell covers x 294 to 444 and the controller cell 444 to 602. hit splits the
        // columns at the same 444, so the two must change together.
        panel.Fill(x - 6, barY, w, kRowStep, kCellColour);
    }
    panel.Text(kTitleX, kTitleY, "Options", kTitleInk, kTitleCell);
    panel.Text(kLabelX, kHeaderY, "Action", kQuietInk, kCell);
    panel.Text(kKeyboardX, kHeaderY, "Keyboard", kQuietInk, kCell);
    panel.Text(kControllerX, kHeaderY, "Controller", kQuietInk, kCell);
    for (int row = 0; row < kRowCount; ++row) {
        const RowText text = rowText(row);
        panel.Text(kLabelX, rowY(row), text.label, kTextInk, kCell);
        const bool capturing = row == g_screen.row && g_screen.capture != Capture::None;
        // An action without a controller button cannot be rebound in that column, so its text is
        // drawn in the quiet colour.
        const bool fixed = isActionRow(row) && !hasController(actionOf(row));
        const std::string first = capturing && g_screen.column == kColKeyboard ? "press a key" : text.first;
        const std::string second =
            capturing && g_screen.column == kColController ? "press a button" : text.second;
        panel.Text(kKeyboardX, rowY(row), first, kValueInk, kCell);
        panel.Text(kControllerX, rowY(row), second, fixed ? kQuietInk : kValueInk, kCell);
    }
    panel.Text(kLabelX, kStatusY, g_screen.status, kStatusInk, kCell);
    panel.Text(kLabelX, kHintY, "Arrows, Return, Esc  /  d-pad, A, B  /  the mouse", kQuietInk, kCell);
    kit::ShowOverlayNow();
}

void open() {
    // The paused sign would lie over the rows; it comes back when the screen closes.
    g_screen.signHidden = !kit::Overlay(kit::OverlayLayer::Pause).Empty();
    if (g_screen.signHidden) showPausedSign(false);
    g_screen.open = true;
    // Without this the next pass after a close would open the screen again.
    g_screen.requested = false;
    g_screen.capture = Capture::None;
    g_screen.status.clear();
    kit::SetPointerWanted(true);
    refresh();
}

void moveRow(int step) {
    // Adding kRowCount first keeps the remainder from going negative: from row 0 a step of -1
    // lands on the last row, the way out.
    g_screen.row = (g_screen.row + step + kRowCount) % kRowCount;
    // The controller column is kept while passing over value rows, but it must not stay selected
    // on an action that has no button.
    if (isActionRow(g_screen.row) && !hasController(actionOf(g_screen.row))) g_screen.column = kColKeyboard;
}

void moveColumn(int step) {
    if (!isActionRow(g_screen.row)) return;
    // Columns stop at the ends where rows wrap. The int{} conversions give std::clamp three
    // arguments of one type.
    const int column = std::clamp(g_screen.column + step, int{kColKeyboard}, int{kColController});
    if (column == kColController && !hasController(actionOf(g_screen.row))) return;
    g_screen.column = column;
}

// Runs once on the file's settings and once on those in use, so the step is relative to each. With
// 80 in the file and 30 from the command line, one step up leaves 90 in the file and 40 in use.
void setVolume(Settings& s, const void* context) {
    const int* change = static_cast<const int*>(context);  // row, step
    int& volume = change[0] == kRowMusic ? s.musicVolume : s.effectsVolume;
    volume = std::clamp(volume + change[1], 0, kVolumeMax);
}

void setScale(Settings& s, const void* context) {
    s.display.scale = *static_cast<const kit::ScaleMode*>(context);
}

void resetToDefaults(Settings& s, const void*) {
    const kit::DisplaySettings display = s.display;
    // Fresh settings take keys and buttons from kActions and also reset sound and notes, which
    // have no row here. The display is copied beforehand because this assignment overwrites it.
    s = Settings{};
    // The window stays as it is: "defaults" is about what this screen binds and sets.
    s.display.windowed = display.windowed;
    s.display.windowWidth = display.windowWidth;
    s.display.windowHeight = display.windowHeight;
}

// Context for setKey and setButton; code is a key for the first and a controller button for the
// second. It can live on the caller's stack because changeSettings runs its callback before it
// returns.
struct Binding {
    int action;
    int code;
};
void setKey(Settings& s, const void* context) {
    const auto* b = static_cast<const Binding*>(context);
    // The swapped action that bindKey returns is dropped: captureKey has already looked it up for
    // the status line.
    bindKey(s, b->action, b->code);
}
void setButton(Settings& s, const void* context) {
    const auto* b = static_cast<const Binding*>(context);
    bindButton(s, b->action, b->code);
}

// Left and Right on a value row, or a click on it: the next value that way.
void changeValue(int step) {
    switch (g_screen.row) {
        case kRowDisplay:
            // The new mode is not stored here; the settings session records it when its display
            // listener is told of the change.
            kit::ToggleFullScreen();
            break;
        case kRowScale: {
            constexpr kit::ScaleMode kOrder[] = {kit::ScaleMode::Linear, kit::ScaleMode::Nearest,
                                                 kit::ScaleMode::Integer};
            int at = 0;
            while (at < 2 && kOrder[at] != currentSettings().display.scale) ++at;
            // The added 3 keeps a step of -1 in range: from Linear, (0 - 1 + 3) % 3 = 2 gives
            // Integer, and from Integer a step of 1 gives (2 + 1 + 3) % 3 = 0, Linear again.
            const kit::ScaleMode next = kOrder[(at + step + 3) % 3];
            changeSettings(setScale, &next);
            break;
        }
        case kRowMusic:
        case kRowEffects: {
            const int change[2] = {g_screen.row, step * kVolumeStep};
            changeSettings(setVolume, change);
            // A sample at the new volume: the music plays on by itself; an effect is played.
            if (g_screen.row == kRowEffects) playSound(kSoundBong, kPlayOnce);
            break;
        }
        default:
            break;
    }
}

void activate() {
    // Cleared before the row is handled, so a message from an earlier action does not stand beside
    // the new one.
    g_screen.status.clear();
    if (g_screen.row == kRowLeave) {
        closeOptionsScreen();
        return;
    }
    if (g_screen.row == kRowDefaults) {
        changeSettings(resetToDefaults, nullptr);
        g_screen.status = "Every key, button, volume and the scaling are back to the defaults";
    } else if (isActionRow(g_screen.row)) {
        g_screen.capture = g_screen.column == kColKeyboard ? Capture::Key : Capture::Button;
        g_screen.status = g_screen.capture == Capture::Key ? "Press the new key (Esc: keep it)"
                                                           : "Press the new button (d-pad: keep it)";
    } else {
        // Return, A or a click on a value row acts like Right. The scaling wraps round, while a
        // volume stops at its maximum.
        changeValue(1);
    }
}

// Called after the change, so the replaced key or button comes in as text that the caller saved
// earlier. A negative other means that nothing was swapped.
void swapNote(int action, int other, const std::string& given, const std::string& back) {
    g_screen.status = std::string(kActions[action].label) + ": " + given;
    if (other >= 0) g_screen.status += "; " + std::string(kActions[other].label) + " swapped to " + back;
}

void captureKey(int key) {
    const int action = actionOf(g_screen.row);
    // Esc cancels unless the action is already on Esc. In that case it goes on as an ordinary
    // choice and binds the same key again, which changes nothing.
    if (key == win::VK_ESCAPE && currentSettings().keys[action] != win::VK_ESCAPE) {
        g_screen.capture = Capture::None;
        g_screen.status.clear();
        return;
    }
    const std::string why = keyRefusal(key);
    if (!why.empty()) {
        // The capture stays on after a refusal, so the next key is tried without activating the
        // row again.
        g_screen.status = why + "; press another key";
        return;
    }
    const std::string old = win::KeyName(currentSettings().keys[action]);
    const Binding b{action, key};
    // The action now holding the key has to be found before changeSettings, because the swap moves
    // the key away from it.
    int other = -1;
    for (int a = 0; a < kActionCount; ++a)
        if (a != action && currentSettings().keys[a] == key) other = a;
    changeSettings(setKey, &b);
    g_screen.capture = Capture::None;
    swapNote(action, other, win::KeyName(key), old);
}

void captureButton(int button) {
    const int action = actionOf(g_screen.row);
    // The d-pad cannot be bound, which leaves it free to cancel. The range test needs the four
    // d-pad codes to be consecutive, from Up to Right.
    if (button >= win::kPadDpadUp && button <= win::kPadDpadRight) {
        g_screen.capture = Capture::None;
        g_screen.status.clear();
        return;
    }
    const std::string why = buttonRefusal(action, button);
    if (!why.empty()) {
        g_screen.status = why + "; press another button";
        return;
    }
    const std::string old = buttonLabel(action, currentSettings().buttons[action]);
    // Only an action in the same layer counts as a swap. A guarded and an unguarded action may
    // share a button, just as bindButton allows.
    int other = -1;
    for (int a = 0; a < kActionCount; ++a)
        if (a != action && currentSettings().buttons[a] == button &&
            kActions[a].guarded == kActions[action].guarded)
            other = a;
    const Binding b{action, button};
    changeSettings(setButton, &b);
    g_screen.capture = Capture::None;
    swapNote(action, other, buttonLabel(action, button), old);
}

// A key while the screen is open.
void key(int code) {
    // Captures come before navigation, so that arrows, Return and F9 reach captureKey instead of
    // moving or closing the screen.
    if (g_screen.capture == Capture::Key) {
        captureKey(code);
        return;
    }
    if (g_screen.capture == Capture::Button) {
        if (code == win::VK_ESCAPE) g_screen.capture = Capture::None;
        // Other keys are swallowed, since an arrow would move the row away from the action waiting
        // for its button.
        return;
    }
    switch (code) {
        case win::VK_UP:
            moveRow(-1);
            break;
        case win::VK_DOWN:
            moveRow(1);
            break;
        case win::VK_LEFT:
            isActionRow(g_screen.row) ? moveColumn(-1) : changeValue(-1);
            break;
        case win::VK_RIGHT:
            isActionRow(g_screen.row) ? moveColumn(1) : changeValue(1);
            break;
        case win::VK_RETURN:
        case win::VK_SPACE:
            activate();
            break;
        case win::VK_ESCAPE:
        case kOptionsKey:
            closeOptionsScreen();
            break;
        default:
            break;
    }
}

void button(int code) {
    if (g_screen.capture == Capture::Button) {
        captureButton(code);
        return;
    }
    if (g_screen.capture == Capture::Key) {
        g_screen.capture = Capture::None;  // a button is no key: keep the key
        g_screen.status.clear();
        return;
    }
    // Outside a capture, buttons are replayed as keys, so both devices share the navigation in
    // key(). B and Start both act as Esc; a button missing from the table does nothing.
    constexpr struct {
        int button;
        int key;
    } kPadKeys[] = {
        {win::kPadDpadUp, win::VK_UP},     {win::kPadDpadDown, win::VK_DOWN},
        {win::kPadDpadLeft, win::VK_LEFT}, {win::kPadDpadRight, win::VK_RIGHT},
        {win::kPadA, win::VK_RETURN},      {win::kPadB, win::VK_ESCAPE},
        {win::kPadStart, win::VK_ESCAPE},
    };
    for (const auto& p : kPadKeys)
        if (p.button == code) key(p.key);
}

// The row and column under a point of the picture; false off the rows.
bool hit(int x, int y, int& row, int& column) {
    if (x < 0 || y < 0) return false;
    // The 2 starts each band just above its text: y from 131 to 151 gives row 3, whose text is at
    // 133. The next test is needed as well, because division rounds toward zero and a point
    // slightly above the rows would also give row 0.
    row = (y - kFirstRowY + 2) / kRowStep;
    if (y < kFirstRowY - 2 || row >= kRowCount) return false;
    column = x >= kControllerX - 6 ? kColController : kColKeyboard;
    if (isActionRow(row) && column == kColController && !hasController(actionOf(row))) column = kColKeyboard;
    return true;
}

void pointer(const win::RawInput& in) {
    int row = 0;
    int column = 0;
    if (in.kind == win::RawInput::Kind::Wheel) {
        if (g_screen.capture == Capture::None) moveRow(in.wheel > 0 ? -1 : 1);
        return;
    }
    if (!hit(in.x, in.y, row, column)) return;
    if (in.kind == win::RawInput::Kind::PointerMove) {
        // A pointer that is merely moved must not take the selection away from a running capture.
        if (g_screen.capture != Capture::None || (row == g_screen.row && column == g_screen.column)) return;
        g_screen.row = row;
        g_screen.column = isActionRow(row) ? column : kColKeyboard;
        return;
    }
    // A click drops a running capture without changing its binding, then activates the row under
    // the pointer.
    g_screen.capture = Capture::None;
    g_screen.row = row;
    g_screen.column = isActionRow(row) ? column : kColKeyboard;
    activate();
}

bool isOpenCombination(const win::RawInput& in) {
    // Auto-repeat is left out so that holding F9 does not count as a new request.
    if (in.kind == win::RawInput::Kind::KeyDown) return in.code == kOptionsKey && !in.repeat && !in.alt;
    return in.kind == win::RawInput::Kind::ButtonDown && in.code == kOptionsButton && in.shoulder;
}

bool inputHook(const win::RawInput& in) {
    using Kind = win::RawInput::Kind;
    if (!g_screen.open) {
        if (!isOpenCombination(in)) return false;
        // Opened between passes of the loop, never inside a wait of the game's.
        g_screen.requested = true;
        // An empty message wakes a loop that is waiting for input, so optionsBeforePass gets to
        // see the request.
        if (win::MainWindow()) win::PostMessage(win::MainWindow(), win::WM_NULL, 0, 0);
        return true;
    }
    switch (in.kind) {
        case Kind::KeyDown:
            if (in.alt) return false;  // Alt+F4 still closes the game
            key(in.code);
            break;
        case Kind::ButtonDown:
            button(in.code);
            break;
        case Kind::PointerMove:
        case Kind::PointerClick:
        case Kind::Wheel:
            pointer(in);
            break;
        default:
            // Other kinds of event are left to the caller even while the screen is open.
            return false;
    }
    // The event may just have closed the screen, which has then already shown its cleared panel.
    if (g_screen.open) refresh();
    return true;
}

}  // namespace

void startOptionsScreen() {
    g_screen.open = false;
    g_screen.requested = false;
    g_screen.row = kRowDisplay;
    g_screen.column = kColKeyboard;
    g_screen.capture = Capture::None;
    win::SetInputHook(&inputHook);
}

void optionsBeforePass() {
    // A request made before game.screen exists stays set and is met on a later pass.
    if (g_screen.requested && !g_screen.open && game.screen) open();
}

bool optionsScreenOpen() { return g_screen.open; }

void closeOptionsScreen() {
    if (!g_screen.open) return;
    g_screen.open = false;
    g_screen.capture = Capture::None;
    kit::Overlay(kit::OverlayLayer::Panel).Clear();
    // The sign follows the pause flag as it is now, not as it was when the screen opened.
    if (g_screen.signHidden) showPausedSign(game.pauseFlag == 'Y');
    g_screen.signHidden = false;
    kit::SetPointerWanted(false);
    kit::ShowOverlayNow();
    // The loop may be waiting for a message (a paused game): this one lets the frames go on.
    if (win::MainWindow()) win::PostMessage(win::MainWindow(), win::WM_NULL, 0, 0);
}

// Gives label and value, such as "Music volume: 70", with the selected column's binding on an
// action row. A row without a value gives its label alone.
std::string optionsSelectedRow() {
    const RowText text = rowText(g_screen.row);
    std::string out = text.label;
    if (isActionRow(g_screen.row))
        return out + ": " + (g_screen.column == kColKeyboard ? text.first : text.second);
    return text.first.empty() ? out : out + ": " + text.first;
}

std::string optionsStatusLine() { return g_screen.status; }
