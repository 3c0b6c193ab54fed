// game_state.h -- GameState: every field of the game, with its start value, in one global instance.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/tile_sheet.h"
#include "game/scene_geometry.h"
#include "platform/screen.h"
#include "platform/sound.h"

constexpr int kSoundCount = 24;
constexpr int kSceneSlots = 16;
constexpr int kCaveColumns = kMapWidth;  // one floor cell per pixel column
constexpr int kAnimalRows = 101;

struct GameState {
    // Scene and view.
    char sceneCode = '1';  // '1'..'9','A','B','C' jungle, 'F','G','H' caves, 'Z' over
    char nextScene = 0;    // scene chosen for the current exit, ' ' for none
    int scrollX = 0;       // copy of the current map's view position (map pixels)
    int scrollY = 0;
    int entryScrollX = 0;                         // x a map is moved to when its scene is entered
    static constexpr int startScrollX = 44;       // x of every map at start-up
    static constexpr int entryScrollY = 80;       // y of every map at start-up and every entry
    static constexpr int landingScrollBack = 32;  // step back of a cave landing left of the screen
    char updraftFlag = 'N';                       // 'Y' while an updraft lifts the glider ('7', '8')
    int updraftTimer = 0;                         // frames before the updraft zones are tested again
    std::array<int, kCaveColumns> caveGroundF{};  // cave floors, one cell per pixel column, 1 = hole
    std::array<int, kCaveColumns> caveGroundG{};
    std::array<int, kCaveColumns> caveGroundH{};

    // Hunter.
    int hunterX = 0;  // screen position of the hunter's sprite
    int hunterY = 0;
    char hunterFacing = 'U';      // 'U', 'D', 'L' or 'R'
    char hunterPrevFacing = ' ';  // facing before the last change
    int hunterPose = 1;           // frame on the current outfit's sheet
    char swimFlag = 'N';          // outfit flags; all 'N' means walking
    char boatFlag = 'N';
    char gliderFlag = 'N';
    char diveFlag = 'N';
    char caveFlag = 'N';
    char arrowKeySeen = 'N';  // the hunter step's first key pass saw an arrow key
    int hitTimer = 0;         // frames left of the hit animation (550 at a catch)
    int jumpTimer = 0;        // frames left of a cave jump (500 at Ctrl, -1 when ended)
    int fallTimer = 0;        // frames left of a cave fall (500 at a hole)

    // Level and score.
    int levelNumber = 1;  // current level; the level tables cover 1 to 11
    int score = 1000;     // the hunter's score

    // Animals. The twelve kind flags: 1 for the current kind.
    int lionActive = 0;
    int gazelleActive = 0;
    int rhinoActive = 0;
    int gatorActive = 0;
    int elephantActive = 0;
    int trexActive = 0;
    int triceratopsActive = 0;
    int fishActive = 0;
    int warriorActive = 0;
    int birdActive = 0;
    int cheetahActive = 0;
    int octopusActive = 0;
    std::array<int, kAnimalRows> animalRowX{};       // the animal table: x of each row
    std::array<int, kAnimalRows> animalRowY{};       // y of each row
    std::array<int, kAnimalRows> animalRowActive{};  // 1 while the row is in play
    int animalX = 0;                                 // position of the animal drawn last
    int animalY = 0;
    int animalPattern = 1;      // 1..5: column of the selection table
    int passCount = 1;          // passes of the current animal, plus one
    int cryCounter = 0;         // 0: the next sprite of a kind with a cry plays it
    int animalPose = 0;         // frame of every animal drawn
    char animalPushDown = 'N';  // 'Y' after a catch: the next moved animal goes 10 down
    char gatorMode = 'A';       // alligator on land 'A' or in water 'B'
    char birdVariant = 'R';     // which frame pair the bird uses
    char setupPending = 'Y';    // the animal table is still to be built
    char setupJustDone = 'N';   // the table was just built: run the activation pass

    // Frame, display and input.
    int appActive = 1;                    // non-zero while the program is the active one
    char pauseFlag = 'N';                 // 'Y' while paused (F1, F2)
    int animTick = 0;                     // frame tick 0..16
    int hudCalls = 0;                     // calls of the HUD step; 1 only on the first
    std::string levelText;                // the formatted HUD lines
    std::string scoreText;                // also the final-score line
    engine::Sprite* newSprite = nullptr;  // the sprite made last (scratch, not owning)

    // Kit objects, created by start-up and released by shutdown. Every pointer owns its object.
    kit::KitScreen* screen = nullptr;
    kit::KitSound* soundDevice = nullptr;
    std::array<kit::SoundBuffer*, kSoundCount> sounds{};
    std::array<engine::TileSheet*, kSceneSlots> sceneSheets{};
    std::array<engine::TileMap*, kSceneSlots> sceneMaps{};
    engine::TileSheet* hunterSheet = nullptr;
    engine::TileSheet* hunterDownSheet = nullptr;
    engine::TileSheet* swimSheet = nullptr;
    engine::TileSheet* boatSheet = nullptr;
    engine::TileSheet* gliderSheet = nullptr;
    engine::TileSheet* diveSheet = nullptr;
    engine::TileSheet* minerSheet = nullptr;
    engine::TileSheet* lionSheet = nullptr;
    engine::TileSheet* gazelleSheet = nullptr;
    engine::TileSheet* rhinoSheet = nullptr;
    engine::TileSheet* gatorSheet = nullptr;
    engine::TileSheet* elephantSheet = nullptr;
    engine::TileSheet* trexSheet = nullptr;
    engine::TileSheet* triceratopsSheet = nullptr;
    engine::TileSheet* fishSheet = nullptr;
    engine::TileSheet* warriorSheet = nullptr;
    engine::TileSheet* birdSheet = nullptr;
    engine::TileSheet* cheetahSheet = nullptr;
    engine::TileSheet* octopusSheet = nullptr;

    static constexpr int springVolume = -1000;  // volume of sound 1, set at start-up
};

// The one game state.
extern GameState game;
// The one sprite list: static, constructed before WinMain and destroyed at program exit.
extern engine::SpriteList spriteList;

// Restores every field except the kit objects to its start value and empties the sprite list
// (tests and replays; the game itself never resets).
void resetGameState();

// 'Y' from 'N', 'N' from anything else.
inline char toggleFlag(char flag) { return flag == 'N' ? 'Y' : 'N'; }
