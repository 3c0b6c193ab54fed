// settings.h -- the player's settings: settings.ini read at start, written whenever one changes
// in the game; the command line overrides it for one run. The game rules never see any of it.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "app/controls.h"
#include "app/options.h"
#include "platform/display.h"

constexpr int kVolumeMax = 100;

struct Settings {
    kit::DisplaySettings display;
    int musicVolume = kVolumeMax;
    int effectsVolume = kVolumeMax;
    bool sound = true;
    bool notes = true;
    std::array<int, kActionCount> keys{};     // the physical key of each action
    std::array<int, kActionCount> buttons{};  // the controller button of each action, or kNoButton

    Settings();
    bool operator==(const Settings& other) const;
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// Why a key or button cannot be given to an action ("" when it can).
std::string keyRefusal(int physicalKey);
std::string buttonRefusal(int action, int button);
// Gives the key to the action; an action that had it takes the action's old key in exchange.
// Returns that action, or -1 when none had it.
int bindKey(Settings& settings, int action, int physicalKey);
int bindButton(Settings& settings, int action, int button);

// Reads settings text; each bad line gives one warning on err ("FILE:LINE: reason") and keeps that
// setting's default.
Settings parseSettings(const std::string& text, const std::string& fileName, std::ostream& err);
// The file's text, every setting with a line saying what it takes.
std::string settingsText(const Settings& settings);
// A missing file gives the defaults without a word; an unreadable one, one warning.
Settings readSettingsFile(const std::string& path, std::ostream& err);
// Written beside the old file and renamed over it, so a failed write never loses it.
bool writeSettingsFile(const std::string& path, const Settings& settings, std::string& error);

// settings.ini in the per-user settings folder ("" when the system names no home).
std::string userSettingsPath();

// The session: reads the file at path ("" for none: nothing read, nothing written), lays the
// command line's choices over it for this run, and hands the result to the platform (the display
// settings before the window is made, the key and button bindings).
void startSettings(const std::string& path, const Options& commandLine, std::ostream& err);
// What this run uses.
const Settings& currentSettings();
// A change made in the game: applied now and written to the file (at once, or for the window's
// size once it has stood still for a moment, see settingsIdle).
using SettingsChange = void (*)(Settings& settings, const void* context);
void changeSettings(SettingsChange change, const void* context);
// Writes a change that waits; call now and then (every pass of the loop), and at the end.
void settingsIdle();
void finishSettings();
// Hands the settings to the platform: bindings, scaling, display mode, sound.
void applySettings(const Settings& settings);
// Forgets the session (tests).
void endSettingsForTests();
