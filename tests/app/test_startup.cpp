// test_startup.cpp -- start-up from the default data set: the order of the intro, what gets
// loaded, and the failures that end the program before any frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/sound.h"
#include "platform/win.h"
#include "support/game_harness.h"

namespace {

using kit::KitRect;
using testsupport::GameHarness;
using testsupport::TraceRecorder;

// The top-left corner that holds the two HUD lines, and their colour on the back buffer.
constexpr int kHudCornerWidth = 320;
constexpr int kHudCornerHeight = 70;
constexpr kit::Pixel kPureRed = 0x00FF0000;

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void writeBmp24(const std::string& path, int w, int h) {
    const std::uint32_t row = (w * 3 + 3) & ~3u;
    std::string s = "BM";
    put32(s, 54 + row * h);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, w);
    put32(s, h);
    s += std::string("\x01\x00\x18\x00", 4);
    put32(s, 0);
    put32(s, row * h);
    for (int i = 0; i < 4; ++i) put32(s, 0);
    s += std::string(row * h, '\x40');
    std::ofstream(path, std::ios::binary) << s;
}

TEST(Startup, IntroOrderOfMusicPicturesAndWaits) {
    TraceRecorder trace;
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    // Only the intro's own events, in order; loading the sounds traces nothing of interest.
    std::vector<std::string> intro;
    for (const std::string& e : trace.Events())
        if (e.rfind("play", 0) == 0 || e.rfind("stop", 0) == 0 || e.rfind("bitmap", 0) == 0 || e == "flip" ||
            e.rfind("wait", 0) == 0)
            intro.push_back(e);
    const std::vector<std::string> expected = {
        "play Africa00.wav 1",
        "bitmap intro.tzb",
        "flip",
        "wait 10",
        "bitmap intro02.tzb",
        "flip",
        "wait 20",
        "stop Africa00.wav",
        "play JUNGLE0.wav 1",
    };
    EXPECT_EQ(intro, expected);
}

TEST(Startup, EverythingIsLoadedAndPlaced) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_NE(game.screen, nullptr);
    ASSERT_NE(game.soundDevice, nullptr);
    for (int i = 0; i < kSoundCount; ++i) {
        ASSERT_NE(game.sounds[i], nullptr) << i;
        EXPECT_TRUE(game.sounds[i]->IsLoaded()) << kSoundTable[i].file;
    }
    EXPECT_EQ(game.sounds[kSoundSpring]->Volume(), -1000);
    EXPECT_EQ(game.sounds[kSoundTimeTravel]->Copies(), 2);
    for (int slot = 0; slot < kSceneSlots; ++slot) {
        ASSERT_NE(game.sceneMaps[slot], nullptr);
        EXPECT_EQ(game.sceneMaps[slot]->GetPosX(), 44) << slot;
        EXPECT_EQ(game.sceneMaps[slot]->GetPosY(), 80) << slot;
        EXPECT_EQ(game.sceneMaps[slot]->GetTileSheet(), game.sceneSheets[slot]);
        EXPECT_EQ(game.sceneSheets[slot]->GetTileCount(), kSceneTileCount);
    }
    for (const FigureEntry& figure : kFigureTable) {
        engine::TileSheet* sheet = game.*figure.field;
        ASSERT_NE(sheet, nullptr) << figure.file;
        EXPECT_EQ(sheet->GetTileWidth(), figure.tileWidth) << figure.file;
        EXPECT_EQ(sheet->GetTileHeight(), figure.tileHeight) << figure.file;
        EXPECT_GT(sheet->GetTileCount(), 0) << figure.file;
        EXPECT_EQ(sheet->GetColorKey(), static_cast<kit::Pixel>(kFigureColorKey)) << figure.file;
    }
    EXPECT_TRUE(game.screen->GetBackBuffer()->HasTextFont());
    EXPECT_TRUE(game.sounds[kSoundJungle]->IsPlaying());
}

TEST(Startup, FirstFrameShowsSceneOneWithTheStandingHunter) {
    GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    ASSERT_EQ(harness.Frames(1), 1);
    EXPECT_EQ(game.sceneCode, '1');
    EXPECT_EQ(game.scrollX, 44);
    EXPECT_EQ(game.scrollY, 80);
    EXPECT_EQ(game.hunterX, 251);
    EXPECT_EQ(game.hunterY, 81);
    EXPECT_EQ(game.levelText, "Level Number: 1 ");
    EXPECT_EQ(game.scoreText, "Hunters Score: 1000 ");
    // Each HUD line in its place and size: drawn alone in the same font on a blank picture, a
    // line's fully covered pixels are pure red; exactly those pixels of the corner are pure red
    // in the frame, so a swapped, moved or resized line shows.
    const kit::KitSurface* back = game.screen->GetBackBuffer();
    struct Line {
        int y;
        const char* text;
    };
    const Line lines[] = {{5, "Level Number: 1 "}, {35, "Hunters Score: 1000 "}};
    kit::KitSurface reference;
    ASSERT_EQ(reference.Create(kHudCornerWidth, kHudCornerHeight), kit::kOk);
    ASSERT_EQ(reference.CreateTextFont("Comic Sans MS", 0, 18, 400), kit::kOk);
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        reference.Fill(0);
        ASSERT_EQ(reference.PrintText(5, line.y, 255, line.text), kit::kOk);
        KitRect ink{kHudCornerWidth, kHudCornerHeight, 0, 0};
        int red = 0;
        for (int y = 0; y < kHudCornerHeight; ++y)
            for (int x = 0; x < kHudCornerWidth; ++x)
                if (reference.GetPixel(x, y) == kPureRed) {
                    ++red;
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
        EXPECT_GT(red, 50);
        EXPECT_GE(ink.left, 5);
        EXPECT_GE(ink.top, line.y);
        EXPECT_LE(ink.bottom, line.y + 20) << "an 18-pixel line";
        EXPECT_GE(ink.bottom - ink.top, 10);
    }
    // Both lines together, against the frame.
    reference.Fill(0);
    for (const Line& line : lines) reference.PrintText(5, line.y, 255, line.text);
    int mismatches = 0;
    for (int y = 0; y < kHudCornerHeight; ++y)
        for (int x = 0; x < kHudCornerWidth; ++x)
            if ((reference.GetPixel(x, y) == kPureRed) != (back->GetPixel(x, y) == kPureRed)) ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

// F2 goes down while the title picture waits: it is queued, not handled.
void pressF2DuringTheIntro(std::int64_t reads) {
    if (reads == 3) {
        EXPECT_EQ(game.pauseFlag, 'N');
        win::SimulateKey(win::VK_F2, true);
        win::SimulateKey(win::VK_F2, false);
    }
}

TEST(Startup, KeysPressedDuringTheIntroActAfterIt) {
    GameHarness harness;
    testsupport::SetClockHook(&pressF2DuringTheIntro);
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    EXPECT_EQ(game.pauseFlag, 'N') << "nothing is dispatched during start-up";
    // Every waiting message, the key among them, is handled before any frame runs.
    win::MSG msg;
    while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) ASSERT_TRUE(harness.Pass());
    EXPECT_EQ(harness.FramesRun(), 0);
    EXPECT_EQ(game.pauseFlag, 'Y');
}

// A key or click from SDL, as the player gives it while a picture of the intro waits.
void pushInput(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = code;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
    }
    SDL_PushEvent(&e);
}

// The title's wait reads the clock first at read 1; the skip comes at read 3, after F2 and Esc.
int g_skipCase = 0;
void skipDuringTheTitle(std::int64_t reads) {
    if (reads != 3) return;
    pushInput(SDL_KEYDOWN, SDLK_F2, SDL_SCANCODE_F2);
    pushInput(SDL_KEYUP, SDLK_F2, SDL_SCANCODE_F2);
    switch (g_skipCase) {
        case 0:
            pushInput(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
            pushInput(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE);
            break;
        case 1:
            pushInput(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
            break;
        case 2:
            pushInput(SDL_MOUSEBUTTONDOWN);
            break;
        default:
            break;  // no skip: the whole intro
    }
}

TEST(Startup, SpaceReturnOrAClickEndsTheIntroAndOtherKeysWaitForTheGame) {
    struct Case {
        const char* name;
        bool skips;
    };
    const Case cases[] = {{"space", true}, {"return", true}, {"click", true}, {"no skip", false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].name);
        g_skipCase = i;
        TraceRecorder trace;
        GameHarness harness;
        testsupport::SetClockHook(&skipDuringTheTitle);
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        testsupport::SetClockHook(nullptr);
        // The two waits take 32 reads of the stepping clock in full; a skip ends both at once.
        if (cases[i].skips) {
            EXPECT_LE(testsupport::ClockReads(), 6);
        } else {
            EXPECT_GE(testsupport::ClockReads(), 30);
        }
        EXPECT_FALSE(win::WaitSkipped()) << "the intro disarms its skip";
        // The rest of the intro still happens in its order: the story picture, the music's change.
        std::vector<std::string> intro;
        for (const std::string& e : trace.Events())
            if (e.rfind("bitmap", 0) == 0 || e.rfind("stop", 0) == 0 || e == "play JUNGLE0.wav 1")
                intro.push_back(e);
        const std::vector<std::string> expected = {"bitmap intro.tzb", "bitmap intro02.tzb",
                                                   "stop Africa00.wav", "play JUNGLE0.wav 1"};
        EXPECT_EQ(intro, expected);
        // F2 waited in the queue and pauses once the loop runs; the skip never reached the game.
        std::vector<int> keys;
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE)) {
            if (msg.message == win::WM_KEYDOWN) keys.push_back(static_cast<int>(msg.wParam));
            ASSERT_TRUE(harness.Pass());
        }
        EXPECT_EQ(keys, std::vector<int>{win::VK_F2});
        EXPECT_EQ(game.pauseFlag, 'Y');
        EXPECT_EQ(harness.FramesRun(), 0);
        harness.Stop();
    }
}

TEST(Startup, WithoutASoundDeviceTheBoxNamesNoWayOutButStandardErrorDoes) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "dummy";
    testsupport::SetEnv("SDL_AUDIODRIVER", "no-such-driver");  // no device opens, on any machine
    {
        GameHarness harness;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(harness.Start(testsupport::DataDir()));
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::size_t box = err.find("Error: Error setting up the sound device\n");
        ASSERT_NE(box, std::string::npos) << err;
        EXPECT_NE(err.find("--nosound", box), std::string::npos) << "the line after the message: " << err;
        while (harness.Pass()) {
        }
        EXPECT_NE(harness.QuitCode(), 0);
        EXPECT_EQ(harness.FramesRun(), 0);
        harness.Stop();
    }
    // --nosound: the same machine starts and plays, every sound call silently successful.
    ASSERT_TRUE(kit::UseSilentSound(true));
    {
        GameHarness harness;
        ASSERT_TRUE(harness.Start(testsupport::DataDir()));
        EXPECT_EQ(harness.Frames(30), 30);
        EXPECT_EQ(game.sceneCode, '1');
        EXPECT_TRUE(game.sounds[kSoundJungle]->IsLoaded());
        EXPECT_EQ(game.sounds[kSoundBong]->Play(0), 0);
        commandKey(win::VK_F4);
        harness.Stop();
    }
    EXPECT_TRUE(kit::UseSilentSound(false));
    testsupport::SetEnv("SDL_AUDIODRIVER", saved.c_str());
}

struct MissingCase {
    const char* file;
    const char* message;
};

class StartupFailure : public ::testing::TestWithParam<MissingCase> {};

TEST_P(StartupFailure, EndsWithTheMessageBeforeAnyFrame) {
    const MissingCase& c = GetParam();
    const std::string folder = testsupport::MakeTempDir("ht-missing");
    testsupport::CopyDir(testsupport::DataDir(), folder);
    std::filesystem::remove(std::filesystem::path(folder) / c.file);

    GameHarness harness;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(harness.Start(folder, false));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_TRUE(startupFailed());
    while (harness.Pass()) {
    }
    EXPECT_TRUE(harness.Quit());
    EXPECT_NE(harness.QuitCode(), 0);
    EXPECT_EQ(harness.FramesRun(), 0);
    harness.Stop();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    MissingFiles, StartupFailure,
    ::testing::Values(MissingCase{"JUNGLE00.MAP", "Could not load map JUNGLE00.MAP"},
                      MissingCase{"JUNGLEA.tzb", "Could not load palette from file JUNGLEA.tzb"},
                      MissingCase{"CAVE02.tzb", "could not load tiles from file CAVE02.tzb"},
                      MissingCase{"JUNGLEZ.tzb", "could not load tiles from file JUNGLEZ.tzb"},
                      MissingCase{"OCTODON.tzb", "could not load tiles from file OCTODON.tzb"},
                      MissingCase{"HUNTERDWN.tzb", "could not load tiles from file HUNTERDWN.tzb"}));

TEST(Startup, PaletteSourceWithoutAColourTableIsReported) {
    const std::string folder = testsupport::MakeTempDir("ht-palette");
    testsupport::CopyDir(testsupport::DataDir(), folder);
    // A 24-bit bitmap in its place: a valid picture, but without a colour table.
    writeBmp24((std::filesystem::path(folder) / "JUNGLEA.tzb").string(), 64, 64);
    GameHarness harness;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(harness.Start(folder, false));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not load palette from file JUNGLEA.tzb"), std::string::npos) << err;
    harness.Stop();
    std::filesystem::remove_all(folder);
}

TEST(Startup, APalettisedPcxAsThePaletteSourceStarts) {
#if defined(_WIN32)
    // ImageMagick lives on the Linux side (and Windows' own convert.exe converts disks); the PCX
    // reader itself meets ImageMagick's files in the platform tests here too.
    GTEST_SKIP() << "ImageMagick is not run from a Windows program";
#endif
    const std::string folder = testsupport::MakeTempDir("ht-pcx-palette");
    testsupport::CopyDir(testsupport::DataDir(), folder);
    // The same picture, written by ImageMagick as an 8-bit PCX (a sheet may be any kit type).
    const std::string sheet = (std::filesystem::path(folder) / "JUNGLEA.tzb").string();
    const std::string command = "convert 'BMP:" + sheet + "' -type Palette 'PCX:" + sheet + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(sheet, std::ios::binary);
    char magic[3] = {};
    in.read(magic, 3);
    ASSERT_EQ(std::string(magic, 3), std::string("\x0A\x05\x01", 3)) << "an RLE PCX of version 5";
    GameHarness harness;
    ASSERT_TRUE(harness.Start(folder, false));
    EXPECT_EQ(harness.Frames(2), 2);
    const kit::Pixel* palette = game.screen->Palette();
    EXPECT_GT(std::count_if(palette + 1, palette + 256, [](kit::Pixel p) { return p != 0; }), 16);
    harness.Stop();
    std::filesystem::remove_all(folder);
}

TEST(Startup, AMissingSoundOrIntroPictureStillStarts) {
    const std::string folder = testsupport::MakeTempDir("ht-silent");
    testsupport::CopyDir(testsupport::DataDir(), folder);
    for (const char* file : {"lion.wav", "JUNGLE0.wav", "intro.tzb", "intro02.tzb"})
        std::filesystem::remove(std::filesystem::path(folder) / file);
    GameHarness harness;
    ASSERT_TRUE(harness.Start(folder, false));
    EXPECT_FALSE(game.sounds[kSoundLion]->IsLoaded());
    EXPECT_FALSE(game.sounds[kSoundJungle]->IsPlaying());
    EXPECT_EQ(harness.Frames(3), 3);
    harness.Stop();
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST(Startup, EveryFullScreenPictureLoadsOverTheWholeBackBuffer) {
    testsupport::GameHarness harness;
    ASSERT_TRUE(harness.Start(testsupport::DataDir()));
    kit::KitSurface* back = game.screen->GetBackBuffer();
    for (const char* picture : {kIntroPicture, kIntro2Picture, kHelpPicture, kFinalPicture}) {
        back->Fill(0x00123456);
        ASSERT_EQ(game.screen->LoadBitmap(picture), 0) << picture;
        // Every corner and the middle come from the picture now.
        int untouched = 0;
        for (int y : {0, 240, 479})
            for (int x : {0, 320, 639})
                if (back->GetPixel(x, y) == 0x00123456u) ++untouched;
        EXPECT_EQ(untouched, 0) << picture;
    }
}

}  // namespace
