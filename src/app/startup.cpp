// startup.cpp -- initGame: display, palette, sound, intro, scene sheets and maps, figures, font.
#include <string>

#include "app/app.h"
#include "app/startup_report.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "game/wait.h"
#include "platform/errorbox.h"
#include "platform/trace.h"

namespace {

bool g_startupFailed = false;

constexpr const char* kNoSoundHint =
    "hunters-trail: no sound device could be opened; start the game with --nosound to play without sound";
constexpr int kTitleSeconds = 10;
constexpr int kStorySeconds = 20;
constexpr const char* kHudFace = "Comic Sans MS";
constexpr int kHudFontWidth = 0;
constexpr int kHudFontHeight = 18;
constexpr int kHudFontWeight = 400;

// The looping music of the title and the scenes; the player's music volume governs these, the
// effects volume every other sound.
constexpr SoundIndex kMusicSounds[] = {kSoundJungle,   kSoundRiver,  kSoundColdWind,
                                       kSoundBubbling, kSoundAfrica, kSoundCaveWater};

void showPicture(const char* file) {
    game.screen->LoadBitmap(file);
    game.screen->Flip(1, 1, 0);
}

// A close asked for while the files load (a signal, the window's close) ends start-up between
// two files: the loop then takes the WM_CLOSE it posted before any frame runs.
bool closeAsked() {
    win::PumpEvents();
    return win::CloseRequested();
}

// Each step returns false after reporting its failure, or when a close was asked for; start-up
// then stops, so no later step uses an object whose creation failed.
bool loadPalette() {
    if (game.screen->LoadPalette(kPaletteFile) < 0) {
        reportStartupFailure(game.screen, std::string("Could not load palette from file ") + kPaletteFile);
        return false;
    }
    return true;
}

bool openSound(win::HWND window) {
    game.soundDevice = new kit::KitSound;
    if (game.soundDevice->Create(window, 0) < 0) {
        reportStartupFailure(game.screen, "Error setting up the sound device");
        // The box names no way out; a player on a machine without sound has one.
        std::fprintf(stderr, "%s\n", kNoSoundHint);
        std::fflush(stderr);
        return false;
    }
    // Every buffer exists before any is loaded; a sound that does not load stays silent.
    for (auto& sound : game.sounds) sound = new kit::SoundBuffer;
    for (int i = 0; i < kSoundCount; ++i) {
        game.sounds[i]->Load(game.soundDevice, kSoundTable[i].file, kSoundTable[i].copies);
        if (closeAsked()) return false;
    }
    for (SoundIndex music : kMusicSounds) game.sounds[music]->SetKind(kit::SoundKind::Music);
    game.sounds[kSoundSpring]->SetVolume(GameState::springVolume);
    return true;
}

// Space, Return, a click or the controller's A ends the rest of the intro at once (the game
// never sees that press); any other key waits in the queue for the game.
constexpr unsigned kIntroSkips = win::kSkipSpaceOrReturn | win::kSkipMouseClick | win::kSkipControllerA;

void playIntro() {
    game.sounds[kSoundAfrica]->Play(1);
    win::ArmWaitSkip(kIntroSkips);
    showPicture(kIntroPicture);
    waitSeconds(kTitleSeconds);
    showPicture(kIntro2Picture);
    waitSeconds(kStorySeconds);
    win::ArmWaitSkip(0);
    game.sounds[kSoundAfrica]->Stop();
    game.sounds[kSoundJungle]->Play(1);
}

bool loadSceneSheetsAndMaps() {
    for (int slot = 0; slot < kSceneSlots; ++slot) {
        auto* sheet = new engine::TileSheet;
        game.sceneSheets[slot] = sheet;
        if (sheet->Create(game.screen, kSceneSheetFiles[slot], kSceneTileSize, kSceneTileSize,
                          kSceneTileCount, kMemoryType) == 0) {
            reportStartupFailure(game.screen,
                                 std::string("could not load tiles from file ") + kSceneSheetFiles[slot]);
            return false;
        }
        sheet->SetColorKey();
        if (closeAsked()) return false;
    }
    for (int slot = 0; slot < kSceneSlots; ++slot) {
        auto* map = new engine::TileMap(game.sceneSheets[slot], game.screen);
        game.sceneMaps[slot] = map;
        if (map->Load(kMapFile) == 0) {
            reportStartupFailure(game.screen, std::string("Could not load map ") + kMapFile);
            return false;
        }
        if (closeAsked()) return false;
    }
    for (auto* map : game.sceneMaps) map->MoveTo(GameState::startScrollX, GameState::entryScrollY);
    return true;
}

bool loadFigureSheets() {
    for (const FigureEntry& figure : kFigureTable) {
        auto* sheet = new engine::TileSheet;
        game.*figure.field = sheet;
        if (sheet->Create(game.screen, figure.file, figure.tileWidth, figure.tileHeight, 0, kMemoryType) == 0) {
            reportStartupFailure(game.screen, std::string("could not load tiles from file ") + figure.file);
            return false;
        }
        sheet->SetColorKey(kFigureColorKey);
        if (closeAsked()) return false;
    }
    return true;
}

}  // namespace

void reportStartupFailure(kit::KitScreen* screen, const std::string& message, const char* hint) {
    g_startupFailed = true;
    kit::ErrorBox(screen, message.c_str(), hint);
}

void clearStartupFailure() { g_startupFailed = false; }

bool startupFailed() { return g_startupFailed; }

int initGame(win::HINSTANCE instance, int showCommand) {
    win::HWND window = openDisplay(instance, showCommand);
    if (g_startupFailed) return 1;
    if (!loadPalette() || !openSound(window)) return 1;
    playIntro();
    if (closeAsked() || !loadSceneSheetsAndMaps() || !loadFigureSheets()) return 1;
    game.screen->GetBackBuffer()->CreateTextFont(kHudFace, kHudFontWidth, kHudFontHeight, kHudFontWeight);
    return 1;
}
