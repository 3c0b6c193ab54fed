// test_settings.cpp -- settings.ini: a round trip of every setting, one warning per bad line with
// the rest still read, hostile files, and the command line over the file without rewriting it.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/settings.h"
#include "platform/bindings.h"
#include "platform/sound.h"
#include "platform/win.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Checks settings.ini from both ends: text or a file becomes a Settings value, and a Settings
// value becomes a file that must read back equal. Most tests compare whole Settings values, so a
// setting that changes by accident fails too, and they collect warnings in a string stream to
// check their wording and line numbers. File tests work in their own temporary folder and remove
// it at the end. The command-line test also goes through the process-wide current settings and the
// kit's display and sound state, so it must put those back before it ends.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// caller's next line reads it. Binary mode keeps line ends and junk bytes exactly as given.
void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Keys and buttons are set through bindKey and bindButton, not by assignment, because binding one
// that is already in use swaps the two actions. The result is therefore a set of bindings that the
// reader accepts without a conflict.
Settings changedSettings() {
    Settings s;
    s.display.windowed = true;
    s.display.windowWidth = 960;
    s.display.windowHeight = 720;
    s.display.scale = kit::ScaleMode::Integer;
    s.musicVolume = 30;
    s.effectsVolume = 0;
    s.sound = false;
    s.notes = false;
    bindKey(s, kActLeft, 'A');
    bindKey(s, kActJump, win::VK_SPACE);
    bindKey(s, kActQuit, 'Q');
    bindButton(s, kActJump, win::kPadB);
    bindButton(s, kActSave, win::kPadRightStick);
    return s;
}

TEST(Settings, EverySettingSurvivesTheFileInAFolderOfAnyName) {
    const std::string dir = testsupport::MakeTempDir("ht-settings");
    // Folders that are made on the way, with accented and Japanese letters (on Windows the
    // narrow file calls take the ANSI code page, so there the name stays plain).
#ifdef _WIN32
    const std::string folder = dir + "/Settings here";
#else
    const std::string folder = dir + "/Réglages 設定";
#endif
    // Neither the named folder nor hunters-trail below it exists yet, so the write has to make
    // both levels.
    const std::string path = folder + "/hunters-trail/settings.ini";
    const Settings wanted = changedSettings();
    std::string error;
    ASSERT_TRUE(writeSettingsFile(path, wanted, error)) << error;
    std::ostringstream err;
    const Settings read = readSettingsFile(path, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(read == wanted) << readAll(path);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder + "/hunters-trail"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left beside it";
    // Every default, too, is what a missing file gives.
    ASSERT_TRUE(writeSettingsFile(path, Settings{}, error)) << error;
    // The same err stream serves all three reads and is never cleared, so the one check after them
    // covers the defaults file as well as the missing one.
    EXPECT_TRUE(readSettingsFile(path, err) == Settings{});
    EXPECT_TRUE(readSettingsFile(dir + "/none.ini", err) == Settings{});
    EXPECT_EQ(err.str(), "") << "a missing file is no fault";
    fs::remove_all(dir);
}

TEST(Settings, TheFileReadsAsAPlayerWritesIt) {
    // Spaces, case, comments, CRLF line ends and a key bound by another action's key.
    std::ostringstream err;
    // The carriage returns matter: left on a value, "7\r" or "no\r" would not match. In "key_jump
    // = left" the word left names the arrow key, not the action; jump gets that key and the
    // walk-left action receives Control in exchange.
    const Settings s = parseSettings(
        "# my settings\r\n  ; older style comment\r\n\r\nDisplay=Window\r\nwindow_size = 800X600\r\n"
        "scale =NEAREST\r\nmusic_volume= 7\r\nsound = no\r\nkey_jump = left\r\npad_pause = b\r\n",
        "settings.ini", err);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(s.display.windowed);
    EXPECT_EQ(s.display.windowWidth, 800);
    EXPECT_EQ(s.display.windowHeight, 600);
    EXPECT_EQ(s.display.scale, kit::ScaleMode::Nearest);
    EXPECT_EQ(s.musicVolume, 7);
    EXPECT_FALSE(s.sound);
    EXPECT_EQ(s.keys[kActJump], win::VK_LEFT);
    EXPECT_EQ(s.keys[kActLeft], win::VK_CONTROL) << "walking left takes the jump's old key";
    EXPECT_EQ(s.buttons[kActPause], win::kPadB);
}

TEST(Settings, ABadLineGivesOneWarningAndKeepsThatDefault) {
    struct Case {
        const char* line;
        const char* reason;  // a part of the warning
    };
    // Each reason is only a fragment of the warning. The volumes fail below the range, above it,
    // as a word, and as 99999999999, which does not fit a 32-bit int and must not wrap into range.
    // For the window size, 100x100 has numbers below 160 and 800x has no height, yet both get the
    // same reason.
    const Case cases[] = {
        {"music_volume = 101", "from 0 to 100"},
        {"effects_volume = -5", "from 0 to 100"},
        {"music_volume = loud", "from 0 to 100"},
        {"music_volume = 99999999999", "from 0 to 100"},
        {"display = tv", "fullscreen or window"},
        {"window_size = 100x100", "160 to 16384"},
        {"window_size = 800x", "160 to 16384"},
        {"scale = blurry", "linear, nearest or integer"},
        {"notes = maybe", "on or off"},
        {"key_left = Banana", "no key is called 'Banana'"},
        {"key_left = F9", "F9 opens the options screen"},
        {"key_left = Alt", "Alt is kept"},
        {"key_left =", "no key is called ''"},
        {"pad_restore = Start", "open the options screen"},
        {"pad_jump = DPadUp", "the d-pad walks"},
        {"pad_jump = LeftShoulder", "shoulder buttons guard"},
        {"pad_left = A", "unknown setting 'pad_left'"},
        {"colour = red", "unknown setting 'colour'"},
        {"just some words", "not a 'name = value' line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line sits between two good ones, which are still read.
        const std::string text = std::string("effects_volume = 40\n") + c.line + "\nkey_save = S\n";
        std::ostringstream err;
        const Settings s = parseSettings(text, "/home/p/.config/hunters-trail/settings.ini", err);
        EXPECT_EQ(lines(err.str()), 1) << err.str();
        // rfind with start position 0 can match only at the very beginning, so this is a "starts
        // with" test.
        EXPECT_EQ(err.str().rfind("/home/p/.config/hunters-trail/settings.ini:2: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("keeping the default"), std::string::npos);
        Settings expected;
        expected.effectsVolume = 40;
        // Binding through bindKey gives the expected value the same side effects on other actions
        // as the parsed line key_save = S.
        bindKey(expected, kActSave, 'S');
        EXPECT_TRUE(s == expected) << settingsText(s);
    }
}

TEST(Settings, TwoLinesThatBindOneKeyKeepTheFirst) {
    std::ostringstream err;
    const Settings s = parseSettings("key_left = A\nkey_right = A\npad_save = B\npad_quit = B\n", "s.ini", err);
    EXPECT_EQ(s.keys[kActLeft], 'A');
    EXPECT_EQ(s.keys[kActRight], win::VK_RIGHT) << "the second line keeps its default";
    EXPECT_EQ(s.buttons[kActSave], win::kPadB);
    EXPECT_EQ(s.buttons[kActQuit], win::kPadBack);
    EXPECT_EQ(err.str(),
              "s.ini:2: A is bound to left on line 1; keeping the default\n"
              "s.ini:4: B is bound to save on line 3; keeping the default\n");
}

TEST(Settings, AButtonCarriesOneCommandAloneAndOneWithAShoulder) {
    Settings s;
    // Back: help alone, quit with a shoulder. Quit moved to Y swaps save to Back, help stays.
    EXPECT_EQ(bindButton(s, kActQuit, win::kPadY), kActSave);
    // Save was on Y, the button quit asked for, so it gets Back, which quit gave up. The return
    // value names the action that had to move.
    EXPECT_EQ(s.buttons[kActSave], win::kPadBack);
    // Back now serves help alone and save with a shoulder; the two do not clash, because a swap
    // looks only at commands used in the same way.
    EXPECT_EQ(s.buttons[kActHelp], win::kPadBack);
    // Jump moved to Back swaps help to A.
    EXPECT_EQ(bindButton(s, kActJump, win::kPadBack), kActHelp);
    // Jump is pressed without a shoulder, so of the two commands on Back it displaces help and not
    // save. Help receives A, the button jump had before.
    EXPECT_EQ(s.buttons[kActHelp], win::kPadA);
}

TEST(Settings, HostileFilesGiveTheDefaultsAndOneWarning) {
    const std::string dir = testsupport::MakeTempDir("ht-settings");
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing and get the path
        // as an argument. They return void, as ASSERT_EQ requires; a failed assertion leaves only
        // the lambda, not the test.
        void (*make)(const std::string& path);
        const char* reason;
    };
    // Opening a FIFO for reading waits for a writer, so the reader must refuse it first or this
    // test hangs. The huge file ends in a valid setting that must not take effect. The junk string
    // is given its length, 8, because it starts with a zero byte and would otherwise be empty.
    const Case cases[] = {
#ifndef _WIN32
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
#endif
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"a huge file",
         [](const std::string& p) { writeAll(p, std::string(1 << 20, '#') + "\nmusic_volume = 3\n"); },
         "larger than 64 KB"},
        {"binary junk",
         [](const std::string& p) { writeAll(p, std::string("\x00\xff\x01=\x02\n\x7f\x80", 8)); },
         "not a 'name = value' line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name + ".ini";
        c.make(path);
        std::ostringstream err;
        const Settings s = readSettingsFile(path, err);
        EXPECT_TRUE(s == Settings{});
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
#ifndef _WIN32
    // A symbolic link to a good file is read through.
    const std::string target = dir + "/real.ini";
    writeAll(target, "music_volume = 12\n");
    // The regular-file check has to judge the link's target. Judged as itself, the link would be
    // refused like the folder above.
    fs::create_symlink(target, dir + "/link.ini");
    std::ostringstream err;
    EXPECT_EQ(readSettingsFile(dir + "/link.ini", err).musicVolume, 12);
    EXPECT_EQ(err.str(), "");
#endif
    fs::remove_all(dir);
}

// The context must point to an int that lives through the call. Passing an edit rather than a
// complete Settings matters: the file holds music 40 and the run 90, and the new effects volume
// has to reach both without mixing them.
void setEffects(Settings& s, const void* context) { s.effectsVolume = *static_cast<const int*>(context); }

TEST(Settings, TheCommandLineOverridesTheFileForOneRunAndNeverRewritesIt) {
    const std::string dir = testsupport::MakeTempDir("ht-settings");
    const std::string path = dir + "/settings.ini";
    const std::string original =
        "display = window\nwindow_size = 800x600\nscale = nearest\nmusic_volume = 40\n";
    writeAll(path, original);
    Options options;
    const char* argv[] = {"hunters-trail", "--fullscreen", "--scale", "integer", "--music-volume", "90"};
    std::ostringstream out, parseErr, err;
    // The 6 must match the entries of argv, the program name included.
    ASSERT_EQ(parseCommandLine(6, argv, options, out, parseErr), ParseOutcome::Run) << parseErr.str();
    // Lays the options over the file and hands the result to the kit: window becomes full screen,
    // nearest becomes integer and music goes from 40 to 90.
    startSettings(path, options, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(currentSettings().display.windowed);
    EXPECT_FALSE(kit::GetDisplaySettings().windowed) << "the window is made full screen";
    EXPECT_EQ(kit::GetDisplaySettings().scale, kit::ScaleMode::Integer);
    EXPECT_EQ(kit::GetSoundLevels().music, 90);
    finishSettings();
    EXPECT_EQ(readAll(path), original) << "starting and ending a run writes nothing";

    // A change in the game writes that change; the command line's choices stay out of the file.
    const int effects = 25;
    // The settings of the run are still held after finishSettings, until endSettingsForTests, so a
    // change can be made here.
    changeSettings(setEffects, &effects);
    std::ostringstream again;
    // Reading the file afresh shows what was really written. Had the merged settings been saved,
    // full screen, integer and 90 would turn up below.
    const Settings file = readSettingsFile(path, again);
    EXPECT_EQ(again.str(), "");
    EXPECT_EQ(file.effectsVolume, 25);
    EXPECT_TRUE(file.display.windowed);
    EXPECT_EQ(file.display.windowWidth, 800);
    EXPECT_EQ(file.display.scale, kit::ScaleMode::Nearest);
    EXPECT_EQ(file.musicVolume, 40);
    EXPECT_EQ(kit::GetSoundLevels().effects, 25);
    EXPECT_EQ(kit::GetSoundLevels().music, 90) << "the run keeps its command-line volume";
    // The current settings, display, sound levels and key bindings outlive this test, so each is
    // put back for those that run later in the same process.
    endSettingsForTests();
    kit::SetDisplaySettings(kit::DisplaySettings{});
    kit::SetSoundLevels(kit::SoundLevels{});
    win::SetKeyBindings({});
    fs::remove_all(dir);
}

TEST(Settings, AFailedWriteSaysWhyAndLeavesWhatWasThere) {
    const std::string dir = testsupport::MakeTempDir("ht-settings");
    // A folder stands where the file would go: it cannot be replaced, and stays as it was.
    const std::string path = dir + "/settings.ini";
    fs::create_directory(path);
    // A file inside makes the folder non-empty, and losing it would show that the failed write had
    // removed or replaced the folder.
    writeAll(path + "/kept", "x");
    std::string error;
    EXPECT_FALSE(writeSettingsFile(path, changedSettings(), error));
    EXPECT_NE(error, "");
    EXPECT_EQ(readAll(path + "/kept"), "x");
    int left = 0;
    // Counts everything but the blocking folder, so it must run before the next step puts its own
    // file here.
    for (const auto& entry : fs::directory_iterator(dir)) left += entry.path() != fs::path(path);
    EXPECT_EQ(left, 0) << "no temporary file is left beside it";
    // A folder that cannot be made: a file is in the way.
    writeAll(dir + "/file", "");
    // "file" is a regular file, so no folder can be made below it. The error string still holds
    // the first failure's text, hence the check for this one's own words.
    EXPECT_FALSE(writeSettingsFile(dir + "/file/hunters-trail/settings.ini", Settings{}, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
