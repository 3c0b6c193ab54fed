// test_commands.cpp -- the command keys, pausing, the help picture, quitting and the save file.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/notes.h"
#include "app/shell_keys.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/overlay.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/win.h"
#include "support/game_harness.h"
#include "support/state_hash.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What a save left in a folder besides the names given: a temporary file that outlived it.
std::vector<std::string> leftovers(const std::string& folder, const std::vector<std::string>& expected) {
    std::vector<std::string> extra;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) extra.push_back(name);
    }
    return extra;
}

// Game state reset, the queue empty, and a fresh working folder for save files.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        win::ResetForTests();
        folder_ = testsupport::MakeTempDir("ht-commands");
        chdir_ = std::make_unique<testsupport::ScopedChdir>(folder_);
    }
    void TearDown() override {
        showPausedSign(false);
        kit::ClearOverlay();
        for (auto& sound : game.sounds) {
            delete sound;
            sound = nullptr;
        }
        chdir_.reset();
        paths::SetSaveFolder("");
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
        fs::remove_all(folder_, ec);
        testsupport::RemoveClock();
        resetGameState();
        win::ResetForTests();
    }
    // Silent sounds that still report their plays by file name.
    static void nameSounds() {
        for (int i = 0; i < kSoundCount; ++i) {
            game.sounds[i] = new kit::SoundBuffer;
            game.sounds[i]->Load(nullptr, kSoundTable[i].file, kSoundTable[i].copies);
        }
    }
    static bool closePosted() {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            if (msg.message == win::WM_CLOSE) return true;
        return false;
    }

    std::string folder_;
    std::unique_ptr<testsupport::ScopedChdir> chdir_;
};

TEST_F(CommandTest, SaveWritesLevelPlusHundredThenScore) {
    struct Case {
        int level, score;
        const char* bytes;
    };
    const Case cases[] = {
        {1, 1000, "1011000"},
        {2, 5000, "1025000"},
        {11, 0, "1110"},
        {3, -250, "103-250"},
        {0, 7, "1007"},
        // Levels below 0: three characters still, read back whole when the score's sign or the
        // field's own three characters end it.
        {-199, 1000, "-991000"},
        {-110, 1000, "-101000"},
        {-1, -5, " 99-5"},
        {-100, -7, "  0-7"},
    };
    for (const Case& c : cases) {
        game.levelNumber = c.level;
        game.score = c.score;
        commandKey(win::VK_F4);
        EXPECT_EQ(readFile("save.dat"), c.bytes);
        EXPECT_TRUE(leftovers(".", {"save.dat"}).empty());
        // Restoring over other values gives the saved ones back.
        game.levelNumber = 9;
        game.score = 123;
        commandKey(win::VK_F3);
        EXPECT_EQ(game.levelNumber, c.level) << c.bytes;
        EXPECT_EQ(game.score, c.score) << c.bytes;
    }
}

TEST_F(CommandTest, RestoreTakesTheWholeRangeTheGameCanSave) {
    const struct {
        const char* bytes;
        int level, score;
    } cases[] = {
        {"1002147483647", 0, INT_MAX},
        {"999-2147483648", 899, INT_MIN},
        {"1011000\n", 1, 1000},
        // The level field read as an integer of at most three characters: a sign, 0x hexadecimal,
        // a leading 0 octal, blanks before it.
        {"0x11000", -99, 1000},
        {"0771000", -37, 1000},
        {"+991000", -1, 1000},
        {"0101000", -92, 1000},
        {"\n 1011000", 1, 1000},
        // The score after blanks, with its sign, however many zeros lead it.
        {"101 \n+1000", 1, 1000},
        {"10100000000000000000000000000000001000", 1, 1000},
        {"101-000000000000000000000000002147483648", 1, INT_MIN},
        {"1010", 1, 0},
        {"101-0", 1, 0},
    };
    for (const auto& c : cases) {
        writeFile("save.dat", c.bytes);
        game.levelNumber = 9;
        game.score = 123;
        commandKey(win::VK_F3);
        EXPECT_EQ(game.levelNumber, c.level) << c.bytes;
        EXPECT_EQ(game.score, c.score) << c.bytes;
    }
}

TEST_F(CommandTest, SaveReplacesALongerEarlierFile) {
    writeFile("save.dat", "1119999999999");
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile("save.dat"), "1011000");
}

TEST_F(CommandTest, RestoreChangesOnlyLevelAndScore) {
    writeFile("save.dat", "1045000");
    game.sceneCode = '5';
    game.hunterX = 333;
    game.animalPattern = 3;
    commandKey(win::VK_F3);
    EXPECT_EQ(game.levelNumber, 4);
    EXPECT_EQ(game.score, 5000);
    EXPECT_EQ(game.sceneCode, '5');
    EXPECT_EQ(game.hunterX, 333);
    EXPECT_EQ(game.animalPattern, 3);
}

TEST_F(CommandTest, RestoreIgnoresAMissingOrBrokenFile) {
    game.levelNumber = 3;
    game.score = 777;
    commandKey(win::VK_F3);  // no file at all
    EXPECT_EQ(game.levelNumber, 3);
    EXPECT_EQ(game.score, 777);

    const char* broken[] = {"", "abc", "101", "  ", "x1011000", "101-", "-\n", "0xg1000", "-0x1000", "-x1000",
                            "101+",
                            // a score beyond the int, however long
                            "1002147483648", "100-2147483649", "10199999999999999999999",
                            "1019223372036854775807", "1019223372036854775808",
                            "101-99999999999999999999999999999999999999"};
    for (const char* bytes : broken) {
        writeFile("save.dat", bytes);
        commandKey(win::VK_F3);
        EXPECT_EQ(game.levelNumber, 3) << '"' << bytes << '"';
        EXPECT_EQ(game.score, 777) << '"' << bytes << '"';
        EXPECT_EQ(readFile("save.dat"), bytes) << "a restore never writes";
    }

    fs::remove("save.dat");
    fs::create_directory("save.dat");
    commandKey(win::VK_F3);
    EXPECT_EQ(game.levelNumber, 3);
    EXPECT_EQ(game.score, 777);
}

TEST_F(CommandTest, AFailedSaveKeepsTheEarlierFile) {
    writeFile("save.dat", "1045000");
    fs::create_directory("save.dat.tmp");  // the old temporary name, taken: no hindrance now
    game.levelNumber = 7;
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile("save.dat"), "1071000");
    fs::remove("save.dat.tmp");

    fs::remove("save.dat");
    fs::create_directory("save.dat");  // nothing can be renamed over it
    commandKey(win::VK_F4);
    EXPECT_TRUE(fs::is_directory("save.dat"));
    EXPECT_TRUE(leftovers(".", {"save.dat"}).empty());
}

#ifndef _WIN32
// Whatever stands beside save.dat, a save writes only save.dat, as a plain file of its own.
TEST_F(CommandTest, ASaveNeverWritesThroughALink) {
    writeFile("victim", "precious");
    const std::vector<std::string> links = {"save.dat.tmp", "save.dat.tmp.1", "save.dat.new"};
    for (const std::string& link : links) fs::create_symlink(folder_ + "/victim", link);
    game.levelNumber = 2;
    game.score = 300;
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink("save.dat"));
    EXPECT_EQ(readFile("save.dat"), "102300");
    std::vector<std::string> expected = links;
    expected.push_back("victim");
    expected.push_back("save.dat");
    EXPECT_TRUE(leftovers(".", expected).empty());

    // save.dat itself a link: the save replaces the link, not the file it names.
    fs::remove("save.dat");
    fs::create_symlink(folder_ + "/victim", "save.dat");
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile("victim"), "precious");
    EXPECT_FALSE(fs::is_symlink("save.dat"));
    EXPECT_EQ(readFile("save.dat"), "102300");
}

// A FIFO, a folder or a device in save.dat's place: F3 changes nothing at once (a FIFO nobody
// writes to would hold an ordinary open for good), and F4 puts a real save in its place.
TEST_F(CommandTest, SpecialFilesAsTheSave) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"FIFO", [] { ASSERT_EQ(mkfifo("save.dat", 0600), 0); }},
        {"folder", [] { fs::create_directory("save.dat"); }},
        {"device", [] { fs::create_symlink("/dev/zero", "save.dat"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        game.levelNumber = 3;
        game.score = 777;
        c.make();
        commandKey(win::VK_F3);
        EXPECT_EQ(game.levelNumber, 3);
        EXPECT_EQ(game.score, 777);
        commandKey(win::VK_F4);
        if (!fs::is_directory("save.dat")) {
            EXPECT_EQ(readFile("save.dat"), "103777");
        }
        fs::remove_all("save.dat");
    }
}
#endif

TEST_F(CommandTest, ASaveInAReadOnlyFolderKeepsTheEarlierFile) {
    writeFile("save.dat", "1045000");
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // Asked by writing, since access() answers from the mode bits alone where the system lets
    // this user write anyway (root, and a web build's file system on the machine's files).
    const bool bind = !std::ofstream(folder_ + "/probe");
    if (!bind) {
        fs::remove(folder_ + "/probe");
        GTEST_SKIP() << "permissions do not bind this user";
    }
    game.levelNumber = 7;
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile("save.dat"), "1045000");
}

// Run from an install, F4 and F3 use the per-user folder, made on the first save, and nothing
// lands in the current folder.
TEST_F(CommandTest, SaveAndRestoreUseThePerUserFolder) {
    const std::string user = folder_ + "/home/.local/share/hunters-trail";
    paths::SetSaveFolder(user);
    writeFile("save.dat", "1099999");  // a save beside the data is not the one in use
    game.levelNumber = 4;
    game.score = 2500;
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile(user + "/save.dat"), "1042500");
    EXPECT_TRUE(leftovers(user, {"save.dat"}).empty());
    EXPECT_EQ(readFile("save.dat"), "1099999");
    resetGameState();
    commandKey(win::VK_F3);
    EXPECT_EQ(game.levelNumber, 4);
    EXPECT_EQ(game.score, 2500);

    // A save folder that cannot be made: no file anywhere, and the game goes on.
    writeFile(folder_ + "/blocker", "");
    paths::SetSaveFolder(folder_ + "/blocker/hunters-trail");
    commandKey(win::VK_F4);
    EXPECT_FALSE(fs::exists(folder_ + "/blocker/hunters-trail"));
    EXPECT_EQ(readFile("save.dat"), "1099999");
}

// What F3 and F4 say on the screen, and why a save failed on standard error.
TEST_F(CommandTest, SaveAndRestoreNoteWhatHappened) {
    struct Case {
        const char* name;
        void (*arrange)();
        int key;
        const char* note;
        const char* error;  // in standard error ("" for none)
    };
    const Case cases[] = {
        {"saved", [] {}, win::VK_F4, "Game saved", ""},
        {"restored", [] { writeFile("save.dat", "1045000"); }, win::VK_F3, "Game restored", ""},
        {"no file", [] { fs::remove("save.dat"); }, win::VK_F3, "No saved game", ""},
        {"a broken file", [] { writeFile("save.dat", "abc"); }, win::VK_F3, "No saved game", ""},
        // The fresh file is written, but a folder in the save's place cannot be replaced.
        {"a folder in the save's place",
         [] {
             fs::remove("save.dat");
             fs::create_directory("save.dat");
         },
         win::VK_F4, "Could not save", "could not save the game: cannot replace save.dat: "},
        {"no folder to make",
         [] {
             writeFile("blocker", "");
             paths::SetSaveFolder("blocker/hunters-trail");
         },
         win::VK_F4, "Could not save",
         "could not save the game: cannot make the folder blocker/hunters-trail: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::ClearOverlay();
        c.arrange();
        ::testing::internal::CaptureStderr();
        commandKey(c.key);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(noteShowing(), c.note);
        if (*c.error) {
            EXPECT_NE(err.find(c.error), std::string::npos) << err;
            EXPECT_GT(err.size(), std::string(c.error).size() + 2) << "a reason follows: " << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
    kit::ClearOverlay();
}

std::uint64_t g_overlayNow = 0;
std::uint64_t overlayClock() { return g_overlayNow; }

TEST_F(CommandTest, PausedShowsForTheWholePauseAndNotesGoAfterAMoment) {
    kit::SetOverlayClockForTests(overlayClock);
    kit::ClearOverlay();
    struct Step {
        int key;
        bool sign;
    };
    // F1's help picture is sign enough; F1 during an F2 pause ends the pause.
    const Step steps[] = {{win::VK_F2, true},  {win::VK_F4, true},  {win::VK_F3, true}, {win::VK_F2, false},
                          {win::VK_F1, false}, {win::VK_F2, false}, {win::VK_F2, true}, {win::VK_F1, false}};
    for (const Step& s : steps) {
        commandKey(s.key);
        EXPECT_EQ(pausedSignShowing(), s.sign) << s.key;
    }
    EXPECT_EQ(game.pauseFlag, 'N');

    commandKey(win::VK_F2);
    commandKey(win::VK_F4);
    EXPECT_EQ(noteShowing(), "Game saved");
    g_overlayNow += kNoteMs - 1;
    win::PumpEvents();
    EXPECT_EQ(noteShowing(), "Game saved");
    g_overlayNow += 1;
    win::PumpEvents();  // also while paused: the queue's look for events clears it
    EXPECT_EQ(noteShowing(), "");
    EXPECT_TRUE(pausedSignShowing()) << "the pause is not over";

    // Turned off, nothing shows, and what showed goes; turned on again mid-pause, the sign is back.
    commandKey(win::VK_F4);
    setNotesEnabled(false);
    EXPECT_FALSE(kit::OverlayShows());
    commandKey(win::VK_F3);
    commandKey(win::VK_F2);
    commandKey(win::VK_F2);
    EXPECT_FALSE(kit::OverlayShows());
    setNotesEnabled(true);
    EXPECT_TRUE(pausedSignShowing());
    EXPECT_EQ(noteShowing(), "");
    kit::ClearOverlay();
    showPausedSign(false);
    kit::SetOverlayClockForTests(nullptr);
}

TEST_F(CommandTest, CtrlJumpsOnlyInCavesAndNotDuringAFall) {
    struct Case {
        char scene;
        int fallTimer;
        int jumpBefore;
        int jumpAfter;
    };
    const Case cases[] = {
        {'F', 0, 0, 500}, {'G', -3, 0, 500},  {'H', 0, 120, 500},  // a running jump starts again
        {'F', 1, 0, 0},   {'H', 500, -1, -1}, {'1', 0, 0, 0},     {'C', 0, 0, 0}, {'Z', 0, 0, 0},
    };
    for (const Case& c : cases) {
        resetGameState();
        game.sceneCode = c.scene;
        game.fallTimer = c.fallTimer;
        game.jumpTimer = c.jumpBefore;
        commandKey(win::VK_CONTROL);
        EXPECT_EQ(game.jumpTimer, c.jumpAfter) << c.scene << " fall " << c.fallTimer;
        EXPECT_EQ(game.fallTimer, c.fallTimer);
    }
}

TEST_F(CommandTest, HeldCtrlKeepsTheJumpAtItsStart) {
    game.sceneCode = 'G';
    commandKey(win::VK_CONTROL);
    game.jumpTimer = 470;         // frames went by
    commandKey(win::VK_CONTROL);  // key repeat
    EXPECT_EQ(game.jumpTimer, 500);
}

TEST_F(CommandTest, PauseKeysToggle) {
    struct Step {
        int key;
        char pause;
    };
    // F1 during an F2 pause unpauses, and the other way round.
    const Step steps[] = {{win::VK_F2, 'Y'}, {win::VK_F2, 'N'}, {win::VK_F2, 'Y'},
                          {win::VK_F1, 'N'}, {win::VK_F1, 'Y'}, {win::VK_F2, 'N'}};
    for (const Step& s : steps) {
        commandKey(s.key);
        EXPECT_EQ(game.pauseFlag, s.pause) << s.key;
    }
}

TEST_F(CommandTest, SaveAndRestoreWorkWhilePaused) {
    commandKey(win::VK_F2);
    game.levelNumber = 6;
    game.score = 40;
    commandKey(win::VK_F4);
    EXPECT_EQ(readFile("save.dat"), "10640");
    game.levelNumber = 1;
    commandKey(win::VK_F3);
    EXPECT_EQ(game.levelNumber, 6);
    EXPECT_EQ(game.pauseFlag, 'Y');
}

TEST_F(CommandTest, EscWaitsTenSecondsThenClosesTheWindow) {
    testsupport::InstallSteppingClock();
    commandKey(win::VK_ESCAPE);
    EXPECT_GE(testsupport::ClockReads(), 10);
    EXPECT_TRUE(closePosted());
}

TEST_F(CommandTest, EachKeyPlaysItsSoundOnce) {
    struct Case {
        int key;
        char scene;
        const char* sound;
    };
    const Case cases[] = {
        {win::VK_CONTROL, 'F', "play bong.wav 0"}, {win::VK_F2, '1', "play pause.wav 0"},
        {win::VK_F1, '1', "play pause.wav 0"},     {win::VK_F4, '1', "play save.wav 0"},
        {win::VK_F3, '1', "play restore.wav 0"},
    };
    nameSounds();
    for (const Case& c : cases) {
        game.sceneCode = c.scene;
        testsupport::TraceRecorder trace;
        commandKey(c.key);
        EXPECT_EQ(trace.Events(), std::vector<std::string>{c.sound}) << c.sound;
    }
    // The restore sound plays also when there is no file to read.
    fs::remove("save.dat");
    testsupport::TraceRecorder trace;
    commandKey(win::VK_F3);
    EXPECT_EQ(trace.Events(), std::vector<std::string>{"play restore.wav 0"});
    // Ctrl outside a cave is silent.
    trace.Clear();
    game.sceneCode = '2';
    commandKey(win::VK_CONTROL);
    EXPECT_TRUE(trace.Events().empty());
}

TEST_F(CommandTest, EscPlaysItsSoundBeforeTheWait) {
    nameSounds();
    testsupport::InstallSteppingClock();
    testsupport::TraceRecorder trace;
    commandKey(win::VK_ESCAPE);
    const std::vector<std::string> expected = {"play exit.wav 0", "wait 10"};
    EXPECT_EQ(trace.Events(), expected);
}

TEST_F(CommandTest, OtherKeysDoNothing) {
    constexpr int kF5 = 0x74;
    const GameState before = game;
    for (int key : {win::VK_LEFT, win::VK_UP, win::VK_RIGHT, win::VK_DOWN, int{'A'}, kF5, 0}) commandKey(key);
    EXPECT_EQ(game.pauseFlag, before.pauseFlag);
    EXPECT_EQ(game.jumpTimer, before.jumpTimer);
    EXPECT_EQ(game.levelNumber, before.levelNumber);
    EXPECT_EQ(game.score, before.score);
    EXPECT_FALSE(fs::exists("save.dat"));
    EXPECT_FALSE(closePosted());
}

// The real game, started headless, so that the sounds and the screen are there to be watched.
class CommandGameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness_.Start(testsupport::DataDir())); }
    void TearDown() override { harness_.Stop(); }

    static long indexOf(const std::vector<std::string>& events, const std::string& event) {
        auto found = std::find(events.begin(), events.end(), event);
        return found == events.end() ? -1 : found - events.begin();
    }

    testsupport::GameHarness harness_;
};

TEST_F(CommandGameTest, HelpShowsThePictureThenPauses) {
    harness_.Frames(2);
    testsupport::TraceRecorder trace;
    commandKey(win::VK_F1);
    const auto& events = trace.Events();
    const long bitmap = indexOf(events, "bitmap help.tzb");
    const long flip = indexOf(events, "flip");
    const long sound = indexOf(events, "play pause.wav 0");
    ASSERT_GE(bitmap, 0);
    EXPECT_GT(flip, bitmap);
    EXPECT_GT(sound, flip);
    EXPECT_EQ(game.pauseFlag, 'Y');
    // Paused: passes handle messages but run no frame.
    const int frames = harness_.FramesRun();
    harness_.Pass();
    EXPECT_EQ(harness_.FramesRun(), frames);
}

TEST_F(CommandGameTest, EscPlaysWaitsFadesAndEndsTheGame) {
    harness_.Frames(1);
    const kit::Pixel* palette = game.screen->Palette();
    const auto litEntries = [palette] {
        return std::count_if(palette + 1, palette + 256, [](kit::Pixel p) { return p != 0; });
    };
    ASSERT_GT(litEntries(), 0) << "the scene palette is loaded";
    // 83 steps of 3 (below 6 straight to 0) take every component up to 251 to 0; a brighter one
    // keeps a glimmer of 3.
    constexpr int kBrightestFaded = 251;
    const auto brightEntries = std::count_if(palette + 1, palette + 256, [](kit::Pixel p) {
        return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) > kBrightestFaded;
    });
    testsupport::TraceRecorder trace;
    commandKey(win::VK_ESCAPE);
    const auto& events = trace.Events();
    const long sound = indexOf(events, "play exit.wav 0");
    const long wait = indexOf(events, "wait 10");
    ASSERT_GE(sound, 0);
    EXPECT_GT(wait, sound);
    EXPECT_EQ(litEntries(), brightEntries)
        << "the fade took every entry but the first, and the brightest, to black";
    // The close goes through the window procedure: the window is destroyed, everything is
    // released and the loop ends.
    while (harness_.Pass()) {
    }
    EXPECT_TRUE(harness_.Quit());
    EXPECT_EQ(harness_.QuitCode(), 0);
    EXPECT_EQ(game.screen, nullptr);
    EXPECT_EQ(game.sounds[0], nullptr);
}

// The notes are the shell's: a game with them shown plays, draws and hashes exactly as one without.
TEST_F(CommandGameTest, NotesNeverReachTheGamesSurfaces) {
    const auto play = [](bool notes) {
        testsupport::GameHarness harness;
        EXPECT_TRUE(harness.Start(testsupport::DataDir()));
        kit::SetFramePresenting(true);  // the overlay is laid over each presented frame
        win::SimulateKey(win::VK_RIGHT, true);
        for (int i = 0; i < 6; ++i) {
            if (notes) {
                showNote("Game saved", "~/Pictures/Hunter's Trail/a.png");
                showPausedSign(i % 2 == 0);
            }
            harness.Frames(20);
        }
        win::SimulateKey(win::VK_RIGHT, false);
        const kit::KitSurface& back = *game.screen->GetBackBuffer();
        const std::vector<kit::Pixel> pixels(back.Pixels(), back.Pixels() + back.Width() * back.Height());
        const std::uint64_t hash = testsupport::HashGameState();
        EXPECT_EQ(kit::OverlayShows(), notes);
        showPausedSign(false);
        kit::ClearOverlay();
        kit::SetFramePresenting(false);
        harness.Stop();
        return std::make_pair(hash, pixels);
    };
    harness_.Stop();
    const auto plain = play(false);
    const auto noted = play(true);
    EXPECT_EQ(plain.first, noted.first);
    EXPECT_TRUE(plain.second == noted.second) << "the back buffer holds no note";
}

// Every frame this test presents; F12 writes what it showed, named by the time, into the pictures folder.
TEST_F(CommandGameTest, AScreenshotIsThePictureAsAPngInThePicturesFolder) {
#if defined(_WIN32)
    // Windows names its Pictures folder itself (no variable moves it; the player's own would
    // fill up): its lookup is tested in the platform tests.
    GTEST_SKIP() << "the pictures folder cannot be moved for a test on Windows";
#endif
    harness_.Frames(3);
    const std::string pictures = harness_.Folder() + "/Pictures é";
    testsupport::SetEnv("XDG_PICTURES_DIR", pictures.c_str());
    const std::string first = takeScreenshot();
    const std::string second = takeScreenshot();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(pictures) / "Hunter's Trail");
    EXPECT_NE(first, second) << "two shots never share a name";
    EXPECT_EQ(fs::path(first).extension(), ".png");
    const std::string png = readFile(first);
    ASSERT_GT(png.size(), 24u);
    const auto be32 = [&png](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<unsigned char>(png[at + 1]) << 16 | static_cast<unsigned char>(png[at + 2]) << 8 |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
    EXPECT_EQ(noteShowing().rfind("Screenshot saved\n", 0), 0u) << noteShowing();
    EXPECT_NE(noteShowing().find(fs::path(second).filename().string()), std::string::npos);

    // A file where the folder should be: no picture, a note and the reason.
    writeFile(harness_.Folder() + "/blocker", "x");
    testsupport::SetEnv("XDG_PICTURES_DIR", (harness_.Folder() + "/blocker").c_str());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(takeScreenshot(), "");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not save the screenshot: cannot make the folder"), std::string::npos) << err;
    EXPECT_EQ(noteShowing(), "Could not save the screenshot");
    testsupport::SetEnv("XDG_PICTURES_DIR", nullptr);
    kit::ClearOverlay();
}

// A second Esc ends the farewell's wait at once; the game then closes as after the whole wait.
void pressEscInTheFarewell(std::int64_t reads) {
    static std::int64_t first = 0;
    if (first == 0) first = reads;
    if (reads == first + 2) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}

TEST_F(CommandGameTest, ASecondEscEndsTheFarewellAtOnce) {
    harness_.Frames(2);
    const std::int64_t before = testsupport::ClockReads();
    testsupport::SetClockHook(pressEscInTheFarewell);
    commandKey(win::VK_ESCAPE);
    testsupport::SetClockHook(nullptr);
    EXPECT_LE(testsupport::ClockReads() - before, 4) << "the ten seconds were not waited out";
    EXPECT_FALSE(win::WaitSkipped()) << "the farewell disarms its skip";
    EXPECT_EQ(win::PeekKeyState(win::VK_ESCAPE) & 2, 0)
        << "the second Esc was the farewell's, not the game's";
    while (harness_.Pass()) {
    }
    EXPECT_TRUE(harness_.Quit());
    EXPECT_EQ(harness_.QuitCode(), 0);
}

}  // namespace
