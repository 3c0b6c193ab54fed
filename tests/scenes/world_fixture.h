// world_fixture.h -- a small test world: 16 blank scene maps, blank figure sheets, traced sounds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/tile_sheet.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "platform/sound.h"
#include "platform/win.h"
#include "scenes/scenes.h"
#include "support/game_harness.h"

namespace testworld {

// The game's map: 48 x 18 tiles of 32 pixels, so the view runs 0..896 across and 0..96 down.
constexpr int kMapColumns = 48;
constexpr int kMapRows = 18;
constexpr int kTile = 32;

// Every case starts from the start values with fresh maps and no key held, and leaves nothing.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        win::ResetForTests();
        sceneSheet_ = std::make_unique<engine::TileSheet>();
        ASSERT_EQ(sceneSheet_->CreateBlank(kTile, kTile, kTile, kTile, 0), 1);
        for (int slot = 0; slot < kSceneSlots; ++slot) {
            auto map = std::make_unique<engine::TileMap>(sceneSheet_.get(), nullptr);
            ASSERT_EQ(map->Create(kMapColumns, kMapRows, 0), 1);
            game.sceneMaps[slot] = map.get();
            maps_.push_back(std::move(map));
        }
        // One sheet per figure, so a test can tell which outfit drew a sprite.
        for (const FigureEntry& figure : kFigureTable) {
            auto sheet = std::make_unique<engine::TileSheet>();
            ASSERT_EQ(sheet->CreateBlank(figure.tileWidth * 2, figure.tileHeight * 2, figure.tileWidth,
                                         figure.tileHeight, 0),
                      1);
            game.*figure.field = sheet.get();
            figureSheets_.push_back(std::move(sheet));
        }
    }

    void TearDown() override {
        recorder_.reset();
        resetGameState();  // empties the sprite list before the sheets go
        game.sceneMaps.fill(nullptr);
        game.sounds.fill(nullptr);
        game.screen = nullptr;
        for (const FigureEntry& figure : kFigureTable) game.*figure.field = nullptr;
        maps_.clear();
        figureSheets_.clear();
        sounds_.clear();
        win::ResetForTests();
    }

    // Sounds that never loaded: silent, but their play and stop calls show in the trace.
    void MakeTracedSounds() {
        for (int index = 0; index < kSoundCount; ++index) {
            auto sound = std::make_unique<kit::SoundBuffer>();
            sound->Load(nullptr, kSoundTable[index].file, kSoundTable[index].copies);
            game.sounds[index] = sound.get();
            sounds_.push_back(std::move(sound));
        }
        recorder_ = std::make_unique<testsupport::TraceRecorder>();
    }
    std::vector<std::string> Events() const {
        return recorder_ ? recorder_->Events() : std::vector<std::string>{};
    }
    int CountEvents(const std::string& prefix) const {
        int count = 0;
        for (const std::string& event : Events())
            if (event.rfind(prefix, 0) == 0) ++count;
        return count;
    }

    engine::TileMap* Map(char code) const { return game.sceneMaps[sceneSlot(code)]; }
    // Makes code the current scene with its view at (x, y), and the copy up to date.
    void Place(char code, int x, int y = GameState::entryScrollY) {
        game.sceneCode = code;
        Map(code)->MoveTo(x, y);
        game.scrollX = x;
        game.scrollY = y;
    }

    static void Hold(int key) { win::SimulateKey(key, true); }
    static void Release(int key) { win::SimulateKey(key, false); }

    static std::vector<const engine::Sprite*> Sprites() {
        std::vector<const engine::Sprite*> all;
        for (const engine::Sprite* s = spriteList.GetFirst(); s; s = s->GetNext()) all.push_back(s);
        return all;
    }

    std::unique_ptr<engine::TileSheet> sceneSheet_;
    std::vector<std::unique_ptr<engine::TileMap>> maps_;
    std::vector<std::unique_ptr<engine::TileSheet>> figureSheets_;
    std::vector<std::unique_ptr<kit::SoundBuffer>> sounds_;
    std::unique_ptr<testsupport::TraceRecorder> recorder_;
};

}  // namespace testworld
