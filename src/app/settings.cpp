// settings.cpp -- settings.ini: its lines, their warnings, its atomic write, and the session that
// lays the command line over it and hands the result to the platform.
#include "app/settings.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/notes.h"
#include "platform/bindings.h"
#include "platform/durable_file.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/sound.h"
#include "platform/win.h"

namespace {

// Keeps the settings in two copies: what the file holds, and what is in use once the command line
// is laid over it. startSettings reads and parses the file, builds both copies and hands the
// result to the platform. After that, changeSettings and displayChanged alter both copies, but
// write saves the file's copy, so a volume given for one run is not stored by an unrelated change.
// Window sizes wait for settingsIdle or finishSettings to save them; other changes are written at
// once. startSettings comes first, because the rest works on g_session.
constexpr const char* kSettingsFile = "settings.ini";
// A window being dragged to a new size sends many sizes; the last one is written once it stands.
constexpr auto kResizeQuiet = std::chrono::milliseconds(500);
// The same bounds as --window=WxH.
constexpr int kMinWindowSide = 160;
// Both bounds are also spelled out in the window_size help and in its warning, which have to
// change with them.
constexpr int kMaxWindowSide = 16384;

// Keys kept for the platform and the shell: never an action's.
struct Reserved {
    int key;
    const char* why;
};
// The reasons have no closing stop because callers add to them: the file's warnings append ";
// keeping the default", the options screen "; press another key".
const Reserved kReservedKeys[] = {
    {win::VK_MENU, "Alt is kept for Alt+Enter and Alt+F4"},
    {kOptionsKey, "F9 opens the options screen"},
    {kScreenshotKey, "F12 takes a screenshot"},
};

// The buttons a command can be given: the face buttons, Back, Start and the stick clicks (the
// d-pad walks, the shoulders are the guard).
constexpr int kBindableButtons[] = {win::kPadA,    win::kPadB,     win::kPadX,         win::kPadY,
                                    win::kPadBack, win::kPadStart, win::kPadLeftStick, win::kPadRightStick};

// The cast to unsigned char matters: std::isspace is undefined for a negative char, which a byte
// above 127 can be.
std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes plain digits only, with no sign or space. The target is written on success alone, so
// readers can pass a setting directly and keep its old value on bad input.
bool parseInt(const std::string& text, int low, int high, int& value) {
    // Six digits are at most 999999, which keeps std::atoi clear of overflow. Leading zeros count,
    // so "0000100" is refused while "0100" reads as 100.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int v = std::atoi(text.c_str());
    if (v < low || v > high) return false;
    value = v;
    return true;
}

bool parseSwitch(const std::string& text, bool& value) {
    const std::string v = lower(text);
    if (v == "on" || v == "yes" || v == "true" || v == "1") {
        value = true;
    } else if (v == "off" || v == "no" || v == "false" || v == "0") {
        value = false;
    } else {
        return false;
    }
    return true;
}

// One setting read from one line: the reason when the value is not taken ("" when it is).
using Reader = std::string (*)(Settings& s, const std::string& value);

std::string readDisplay(Settings& s, const std::string& v) {
    const std::string mode = lower(v);
    if (mode == "fullscreen") {
        s.display.windowed = false;
    } else if (mode == "window") {
        s.display.windowed = true;
    } else {
        return "display is fullscreen or window, not '" + v + "'";
    }
    return "";
}

std::string readWindowSize(Settings& s, const std::string& v) {
    if (lower(v) == "auto") {
        // Zero sides stand for auto; settingsValue turns them back into the word.
        s.display.windowWidth = s.display.windowHeight = 0;
        return "";
    }
    // Lowering the text lets "800X600" through and leaves positions unchanged, so x also fits v.
    // For "800x" the second part is empty and parseInt refuses it.
    const std::size_t x = lower(v).find('x');
    int w = 0;
    int h = 0;
    if (x == std::string::npos || !parseInt(v.substr(0, x), kMinWindowSide, kMaxWindowSide, w) ||
        !parseInt(v.substr(x + 1), kMinWindowSide, kMaxWindowSide, h))
        return "window_size is auto or WxH with sides of 160 to 16384, not '" + v + "'";
    // Stored only after both sides have passed, so a bad height cannot leave a new width beside
    // the old height.
    s.display.windowWidth = w;
    s.display.windowHeight = h;
    return "";
}

std::string readScale(Settings& s, const std::string& v) {
    if (kit::ScaleModeFromName(lower(v).c_str(), s.display.scale)) return "";
    return "scale is linear, nearest or integer, not '" + v + "'";
}

std::string readVolume(int& volume, const std::string& v) {
    return parseInt(v, 0, kVolumeMax, volume) ? "" : "a volume is a number from 0 to 100, not '" + v + "'";
}
std::string readMusic(Settings& s, const std::string& v) { return readVolume(s.musicVolume, v); }
std::string readEffects(Settings& s, const std::string& v) { return readVolume(s.effectsVolume, v); }

std::string readSwitch(bool& flag, const std::string& v) {
    return parseSwitch(v, flag) ? "" : "a switch is on or off, not '" + v + "'";
}
std::string readSound(Settings& s, const std::string& v) { return readSwitch(s.sound, v); }
std::string readNotes(Settings& s, const std::string& v) { return readSwitch(s.notes, v); }

// One row serves both directions: parseSettings calls read, and settingsText writes name and help.
// The name must be lower case, because parseSettings lowers what it looks up.
struct SettingRow {
    const char* name;
    const char* help;  // the comment above its line in the file
    Reader read;
};
const SettingRow kSettingRows[] = {
    {"display", "fullscreen or window", readDisplay},
    {"window_size",
     "the window's inside, WxH (160 to 16384 a side), or auto: the largest whole multiple of "
     "640x480 that fits",
     readWindowSize},
    {"scale", "linear (smooth), nearest (crisp) or integer (whole multiples, crisp)", readScale},
    {"music_volume", "0 to 100", readMusic},
    {"effects_volume", "0 to 100", readEffects},
    {"sound", "on or off (off: no sound at all)", readSound},
    {"notes", "on or off: the short notes over the picture (Game saved, Paused)", readNotes},
};

const SettingRow* findSetting(const std::string& name) {
    for (const SettingRow& row : kSettingRows)
        if (name == row.name) return &row;
    return nullptr;
}

int findAction(const std::string& name) {
    for (int a = 0; a < kActionCount; ++a)
        if (name == kActions[a].name) return a;
    return -1;
}

bool bindable(int button) {
    for (int b : kBindableButtons)
        if (b == button) return true;
    return false;
}

// Must cover the names in kSettingRows. Whatever is not matched falls through to the notes switch
// on the last line, so a new row needs its own test above it.
std::string settingsValue(const Settings& s, const std::string& name) {
    if (name == "display") return s.display.windowed ? "window" : "fullscreen";
    if (name == "window_size") {
        if (s.display.windowWidth <= 0 || s.display.windowHeight <= 0) return "auto";
        return std::to_string(s.display.windowWidth) + "x" + std::to_string(s.display.windowHeight);
    }
    if (name == "scale") return kit::ScaleModeName(s.display.scale);
    if (name == "music_volume") return std::to_string(s.musicVolume);
    if (name == "effects_volume") return std::to_string(s.effectsVolume);
    if (name == "sound") return s.sound ? "on" : "off";
    return s.notes ? "on" : "off";
}

// The session.
struct Session {
    std::string path;
    // The copy that write saves. Command-line values are laid over current alone.
    Settings file;     // what the file holds
    Settings current;  // the file with the command line over it
    // Set when a new size has not been saved yet; write clears it whatever the reason for writing.
    bool sizePending = false;
    std::chrono::steady_clock::time_point sizeChanged;
};
Session g_session;

void write() {
    // Cleared before the attempt, so a failed write is reported once and not repeated on each idle
    // call.
    g_session.sizePending = false;
    // An empty path means a session without a file: settings still change, but nothing is saved.
    if (g_session.path.empty()) return;
    std::string error;
    if (!writeSettingsFile(g_session.path, g_session.file, error))
        std::cerr << "hunters-trail: could not write " << g_session.path << ": " << error << "\n";
}

// Alt+Enter and the window's size: a change of setting like any other.
void displayChanged(const kit::DisplaySettings& now) {
    Settings& cur = g_session.current;
    const bool modeChanged = now.windowed != cur.display.windowed;
    const bool sizeChanged =
        now.windowWidth != cur.display.windowWidth || now.windowHeight != cur.display.windowHeight;
    // Both copies are updated below before the platform is called, so a second report of the same
    // values ends here.
    if (!modeChanged && !sizeChanged) return;
    for (Settings* s : {&g_session.current, &g_session.file}) {
        s->display.windowed = now.windowed;
        s->display.windowWidth = now.windowWidth;
        s->display.windowHeight = now.windowHeight;
    }
    // Starts from the platform's own settings so that fields not reported here, such as the
    // scaling, keep their values.
    kit::DisplaySettings next = kit::GetDisplaySettings();
    next.windowed = now.windowed;
    next.windowWidth = now.windowWidth;
    next.windowHeight = now.windowHeight;
    kit::SetDisplaySettings(next);
    if (modeChanged) {
        // A mode change is a single event and is saved at once, together with any size still
        // waiting.
        write();
    } else {
        g_session.sizePending = true;
        // Each new size restarts the wait. With sizes at 0, 200 and 400 ms, the first idle call
        // from 900 ms on writes the last one. The steady clock keeps a change of system time from
        // disturbing this.
        g_session.sizeChanged = std::chrono::steady_clock::now();
    }
}

}  // namespace

// The default physical key is the game's own key, so fresh settings map each action's key to
// itself.
Settings::Settings() {
    for (int a = 0; a < kActionCount; ++a) {
        keys[a] = kActions[a].gameKey;
        buttons[a] = kActions[a].defaultButton;
    }
}

// Fields are compared by name, so a new setting has to be added here or two differing settings
// will count as equal.
bool Settings::operator==(const Settings& o) const {
    return display.windowed == o.display.windowed && display.windowWidth == o.display.windowWidth &&
           display.windowHeight == o.display.windowHeight && display.scale == o.display.scale &&
           musicVolume == o.musicVolume && effectsVolume == o.effectsVolume && sound == o.sound &&
           notes == o.notes && keys == o.keys && buttons == o.buttons;
}

std::string keyRefusal(int physicalKey) {
    for (const Reserved& r : kReservedKeys)
        if (r.key == physicalKey) return r.why;
    // Keys are stored in the file by name, so one without a name could not be written and read
    // back.
    if (win::KeyName(physicalKey).empty()) return "that key cannot be bound";
    return "";
}

std::string buttonRefusal(int action, int button) {
    // The range is tested first, which keeps a bad index from reaching kActions.
    if (action < 0 || action >= kActionCount || kActions[action].defaultButton == kNoButton)
        return "the d-pad and the left stick walk";
    if (!bindable(button)) return "the d-pad walks and the shoulder buttons guard save, restore and quit";
    // Start on its own may still be given to an unguarded action; only the guarded layer would
    // clash with opening the screen.
    if (kActions[action].guarded && button == kOptionsButton)
        return "a shoulder button and Start open the options screen";
    return "";
}

// Swaps instead of leaving two actions on one key: the previous holder gets this action's old key
// and its index is returned, or -1 if nobody held it. If no two actions shared a key before, none
// do afterwards. The action index is not checked.
int bindKey(Settings& s, int action, int key) {
    const int old = s.keys[action];
    for (int a = 0; a < kActionCount; ++a) {
        if (a != action && s.keys[a] == key) {
            s.keys[a] = old;
            s.keys[action] = key;
            return a;
        }
    }
    s.keys[action] = key;
    return -1;
}

// Commands guarded by a shoulder button and the others are two layers: a button may carry one
// of each, and a swap stays within its layer.
int bindButton(Settings& s, int action, int button) {
    const int old = s.buttons[action];
    for (int a = 0; a < kActionCount; ++a) {
        if (a != action && s.buttons[a] == button && kActions[a].guarded == kActions[action].guarded) {
            s.buttons[a] = old;
            s.buttons[action] = button;
            return a;
        }
    }
    s.buttons[action] = button;
    return -1;
}

// Starts from the defaults and lets each good line replace one value, so a bad line costs only
// itself. A repeated line for the same setting is accepted and the later one wins.
Settings parseSettings(const std::string& text, const std::string& fileName, std::ostream& err) {
    Settings s;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The line that bound each action, so a second line for the same key is caught.
    std::array<int, kActionCount> keyLine{};
    std::array<int, kActionCount> buttonLine{};
    auto warn = [&](const std::string& why) {
        err << fileName << ":" << number << ": " << why << "; keeping the default\n";
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string content = trim(line);
        // Comment marks count only at the start of a line. In "sound = on # loud" the whole of "on
        // # loud" is the value, and it is refused.
        if (content.empty() || content[0] == '#' || content[0] == ';') continue;
        const std::size_t eq = content.find('=');
        if (eq == std::string::npos) {
            warn("not a 'name = value' line");
            continue;
        }
        const std::string name = lower(trim(content.substr(0, eq)));
        const std::string value = trim(content.substr(eq + 1));
        if (const SettingRow* row = findSetting(name)) {
            const std::string why = row->read(s, value);
            if (!why.empty()) warn(why);
            continue;
        }
        const bool isKey = name.rfind("key_", 0) == 0;
        const bool isPad = name.rfind("pad_", 0) == 0;
        const int action = isKey || isPad ? findAction(name.substr(4)) : -1;
        // Actions without a default button get no pad_ line from settingsText, and one found in
        // the file is reported as unknown.
        if (action < 0 || (isPad && kActions[action].defaultButton == kNoButton)) {
            warn("unknown setting '" + name + "'");
            continue;
        }
        if (isKey) {
            const int key = win::KeyFromName(value);
            std::string why = key == 0 ? "no key is called '" + value + "'" : keyRefusal(key);
            // Only a key given by an earlier line is a conflict. If the other action still has a
            // key no line asked for, bindKey swaps it away, so the file can exchange two defaults
            // in two lines.
            for (int a = 0; why.empty() && a < kActionCount; ++a)
                if (a != action && keyLine[a] != 0 && s.keys[a] == key)
                    why = value + " is bound to " + kActions[a].name + " on line " + std::to_string(keyLine[a]);
            if (!why.empty()) {
                warn(why);
                continue;
            }
            bindKey(s, action, key);
            // Recorded only after the binding is accepted; a refused line must not block a later
            // one.
            keyLine[action] = number;
        } else {
            const int button = win::PadButtonFromName(value);
            // Unknown names are negative here, unlike the 0 used for keys. The conflict test below
            // also compares the layer, so a guarded and an unguarded action can name the same
            // button.
            std::string why =
                button < 0 ? "no controller button is called '" + value + "'" : buttonRefusal(action, button);
            for (int a = 0; why.empty() && a < kActionCount; ++a)
                if (a != action && buttonLine[a] != 0 && s.buttons[a] == button &&
                    kActions[a].guarded == kActions[action].guarded)
                    why = value + " is bound to " + kActions[a].name + " on line " +
                          std::to_string(buttonLine[a]);
            if (!why.empty()) {
                warn(why);
                continue;
            }
            bindButton(s, action, button);
            buttonLine[action] = number;
        }
    }
    return s;
}

// Its output has to be readable by parseSettings: names come from the same tables, and keys and
// buttons are written under the names the parser looks up.
std::string settingsText(const Settings& s) {
    std::ostringstream out;
    out << "# Hunter's Trail settings: \"name = value\" lines; '#' begins a comment.\n"
        << "# The game writes this file whenever a setting changes (the options screen, F9; Alt+Enter;\n"
        << "# resizing the window). A line it cannot use is named on standard error and keeps its default.\n";
    for (const SettingRow& row : kSettingRows)
        out << "\n# " << row.help << "\n" << row.name << " = " << settingsValue(s, row.name) << "\n";
    out << "\n# Keys: Left, Right, Up, Down, Ctrl, Shift, Space, Return, Tab, Backspace, Esc, Insert, "
           "Delete,\n"
        << "# Home, End, PageUp, PageDown, Pause, CapsLock, F1 to F11 but F9, letters A to Z, digits 0 to "
           "9.\n";
    for (int a = 0; a < kActionCount; ++a)
        out << "key_" << kActions[a].name << " = " << win::KeyName(s.keys[a]) << "\n";
    out << "\n# Controller buttons: A, B, X, Y, Back, Start, LeftStick, RightStick. Restore, save and quit\n"
        << "# need a shoulder button held first; a shoulder button and Start open the options screen.\n";
    for (int a = 0; a < kActionCount; ++a)
        if (kActions[a].defaultButton != kNoButton)
            out << "pad_" << kActions[a].name << " = " << win::PadButtonName(s.buttons[a]) << "\n";
    return out.str();
}

Settings readSettingsFile(const std::string& path, std::ostream& err) {
    const kit::PathKind kind = kit::KindOfPath(path.c_str());
    // No file is an ordinary case and gives the defaults without a message; the failures below are
    // reported.
    if (kind == kit::PathKind::Missing) return Settings{};
    // A folder or a FIFO in its place would block or mislead the reader: not a settings file.
    if (kind != kit::PathKind::Regular) {
        err << path << ": not a regular file; using the default settings\n";
        return Settings{};
    }
    std::string why;
    std::FILE* file = kit::OpenRegularFile(path.c_str(), "rb", &why);
    if (!file) {
        err << path << ": cannot be read (" << why << "); using the default settings\n";
        return Settings{};
    }
    // A settings file is a few hundred bytes; anything far beyond is not one.
    constexpr std::size_t kLargestFile = 64 * 1024;
    // The extra byte shows when a file is too large: 65536 bytes are accepted, while reading 65537
    // proves there is more than the limit.
    std::string text(kLargestFile + 1, '\0');
    const std::size_t got = std::fread(&text[0], 1, text.size(), file);
    std::fclose(file);
    if (got > kLargestFile) {
        err << path << ": larger than 64 KB, not a settings file; using the default settings\n";
        return Settings{};
    }
    text.resize(got);
    return parseSettings(text, path, err);
}

bool writeSettingsFile(const std::string& path, const Settings& s, std::string& error) {
    const std::size_t slash = path.find_last_of("/\\");
    // A path without a slash has no folder to make and is used as it stands.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!folder.empty() && !paths::MakeFolders(folder)) {
        error = "cannot make the folder " + folder;
        return false;
    }
    const std::string text = settingsText(s);
    // The callback reports success only when the whole text was written, so a short write counts
    // as a failure.
    return kit::ReplaceFile(
        path,
        [&text](std::FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); },
        &error);
}

std::string userSettingsPath() {
    const std::string folder = paths::UserSettingsFolder();
    // With no folder for the user the path is empty, and the session then neither reads nor writes
    // a file.
    return folder.empty() ? std::string() : folder + "/" + kSettingsFile;
}

void startSettings(const std::string& path, const Options& commandLine, std::ostream& err) {
    g_session = Session{};
    g_session.path = path;
    if (!path.empty()) g_session.file = readSettingsFile(path, err);
    // Copied before the command line is applied, which leaves the file's copy as it was read.
    g_session.current = g_session.file;
    kit::DisplaySettings& display = g_session.current.display;
    if (commandLine.displayGiven) {
        display.windowed = commandLine.display.windowed;
        display.windowWidth = commandLine.display.windowWidth;
        display.windowHeight = commandLine.display.windowHeight;
    }
    if (commandLine.scaleGiven) display.scale = commandLine.display.scale;
    // A negative volume means that none was given, so 0 is a real choice and silences the music.
    if (commandLine.musicVolume >= 0) g_session.current.musicVolume = commandLine.musicVolume;
    if (commandLine.effectsVolume >= 0) g_session.current.effectsVolume = commandLine.effectsVolume;
    kit::SetDisplaySettings(display);
    // Installed after the first SetDisplaySettings, so the starting values cannot be taken for a
    // change to be saved.
    kit::SetDisplayChangedListener(&displayChanged);
    applySettings(g_session.current);
}

const Settings& currentSettings() { return g_session.current; }

// The callback runs twice, on different settings, so it must work from its arguments and leave the
// context unchanged. Both runs end before this returns.
void changeSettings(SettingsChange change, const void* context) {
    change(g_session.file, context);
    change(g_session.current, context);
    applySettings(g_session.current);
    write();
}

void settingsIdle() {
    if (g_session.sizePending && std::chrono::steady_clock::now() - g_session.sizeChanged >= kResizeQuiet)
        write();
}

void finishSettings() {
    // Saves a last resize without the quiet time, as no later idle call would do it.
    if (g_session.sizePending) write();
}

void applySettings(const Settings& s) {
    std::vector<win::KeyBinding> keys;
    for (int a = 0; a < kActionCount; ++a) keys.push_back({kActions[a].gameKey, s.keys[a]});
    win::SetKeyBindings(keys);
    std::vector<win::PadBinding> pad;
    // Gathers the actions by button, because the platform takes one row per button with an action
    // for each layer.
    for (int button : kBindableButtons) {
        win::PadBinding row{button, 0, 0};
        for (int a = 0; a < kActionCount; ++a) {
            if (s.buttons[a] != button) continue;
            if (kActions[a].guarded) {
                row.withShoulder = kActions[a].gameKey;
            } else {
                row.alone = kActions[a].gameKey;
            }
        }
        // A button with no guarded action does the same with a shoulder held as without. If it has
        // just a guarded action, alone stays 0 and the button needs the shoulder.
        if (row.withShoulder == 0) row.withShoulder = row.alone;
        if (row.alone != 0 || row.withShoulder != 0) pad.push_back(row);
    }
    win::SetPadBindings(pad);
    kit::SoundLevels levels;
    levels.on = s.sound;
    levels.music = s.musicVolume;
    levels.effects = s.effectsVolume;
    kit::SetSoundLevels(levels);
    setNotesEnabled(s.notes);
    // Compared first so that a change of key or volume does not set the same scaling again.
    if (s.display.scale != kit::GetDisplaySettings().scale) kit::SetScaleMode(s.display.scale);
}

void endSettingsForTests() {
    // The listener goes first, so no display report can reach the emptied session.
    kit::SetDisplayChangedListener(nullptr);
    g_session = Session{};
}
