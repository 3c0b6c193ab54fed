// catalogue.h -- the asset catalogue: every data file, the object it becomes and its parameters.
#pragma once

#include "game/game_state.h"

// Sound indices into game.sounds.
enum SoundIndex : int {
    kSoundJungle = 0,      // JUNGLE0.wav: scenes '1', '2', '6', and after the intro
    kSoundSpring = 1,      // SPRINGFI.wav: given springVolume, never played
    kSoundDeadMoan = 2,    // hunter hit by an animal
    kSoundRiver = 3,       // scenes '3', '4', '5', 'C'
    kSoundTimeTravel = 4,  // loaded in two copies, never played
    kSoundColdWind = 5,    // scenes '7', '8'
    kSoundBubbling = 6,    // scenes '9', 'A', 'B'
    kSoundAfrica = 7,      // intro and final screen
    kSoundCaveWater = 8,   // caves
    kSoundBong = 9,        // cave jump
    kSoundFalling = 10,    // fall into a cave hole
    kSoundLevelOk = 11,    // never played
    kSoundBirds = 12,
    kSoundLion = 13,
    kSoundRhino = 14,
    kSoundGator = 15,
    kSoundElephant = 16,
    kSoundDino = 17,  // T-rex and triceratops
    kSoundWarrior = 18,
    kSoundCheetah = 19,
    kSoundPause = 20,    // F1, F2
    kSoundExit = 21,     // Esc
    kSoundRestore = 22,  // F3
    kSoundSave = 23,     // F4
};

struct SoundEntry {
    const char* file;
    int copies;
};

inline constexpr SoundEntry kSoundTable[kSoundCount] = {
    {"JUNGLE0.wav", 1},     // 0
    {"SPRINGFI.wav", 1},    // 1
    {"deadmoan.wav", 1},    // 2
    {"RIVER.wav", 1},       // 3
    {"timetravel.wav", 2},  // 4
    {"ColdWind.wav", 2},    // 5
    {"Bubbling.wav", 1},    // 6
    {"Africa00.wav", 1},    // 7
    {"cavewater1.wav", 1},  // 8
    {"bong.wav", 1},        // 9
    {"falling.wav", 1},     // 10
    {"LevelOk.wav", 1},     // 11
    {"Birds.wav", 1},       // 12
    {"lion.wav", 1},        // 13
    {"rhino.wav", 1},       // 14
    {"gator3.wav", 1},      // 15
    {"elephant.wav", 1},    // 16
    {"dino.wav", 1},        // 17
    {"warrior.wav", 1},     // 18
    {"cheetah1.wav", 1},    // 19
    {"pause.wav", 1},       // 20
    {"exit.wav", 1},        // 21
    {"restore.wav", 1},     // 22
    {"save.wav", 1},        // 23
};

// Scene sheets: 32 x 32 tiles, 864 of them, memory type 2, keyed by the top-left pixel.
constexpr int kSceneTileSize = 32;
constexpr int kSceneTileCount = 864;
constexpr int kMemoryType = 2;
constexpr int kFigureColorKey = 8;

inline constexpr const char* kSceneSheetFiles[kSceneSlots] = {
    "JUNGLEA.tzb",  // 0  '1' (also the palette source)
    "JUNGLEB.tzb",  // 1  '2'
    "JUNGLEC.tzb",  // 2  '3'
    "JUNGLED.tzb",  // 3  '4'
    "JUNGLEE.tzb",  // 4  '5'
    "JUNGLEF.tzb",  // 5  '6'
    "JUNGLEG.tzb",  // 6  '7'
    "JUNGLEH.tzb",  // 7  '8'
    "JUNGLEI.tzb",  // 8  '9'
    "JUNGLEJ.tzb",  // 9  'A'
    "JUNGLEK.tzb",  // 10 'B'
    "JUNGLEM.tzb",  // 11 'C'
    "JUNGLEZ.tzb",  // 12 'E' (never drawn; also the final picture)
    "CAVE01.tzb",   // 13 'F'
    "CAVE02.tzb",   // 14 'G'
    "CAVE03.tzb",   // 15 'H'
};

inline constexpr const char* kPaletteFile = "JUNGLEA.tzb";
inline constexpr const char* kMapFile = "JUNGLE00.MAP";
inline constexpr const char* kIntroPicture = "intro.tzb";
inline constexpr const char* kIntro2Picture = "intro02.tzb";
inline constexpr const char* kHelpPicture = "help.tzb";
inline constexpr const char* kFinalPicture = "JUNGLEZ.tzb";
inline constexpr const char* kSaveFile = "save.dat";

// Figure sheets in loading order: tile count 0, memory type 2, colour key 8.
struct FigureEntry {
    const char* file;
    int tileWidth;
    int tileHeight;
    engine::TileSheet* GameState::*field;
};

inline constexpr int kFigureCount = 19;
inline constexpr FigureEntry kFigureTable[kFigureCount] = {
    {"HUNTERDWN.tzb", 104, 87, &GameState::hunterDownSheet},     // 1
    {"MINER.tzb", 114, 103, &GameState::minerSheet},             // 2
    {"HUNTERSW.tzb", 83, 26, &GameState::swimSheet},             // 3
    {"HUNTERBT.tzb", 140, 144, &GameState::boatSheet},           // 4
    {"HUNTERGL.tzb", 314, 157, &GameState::gliderSheet},         // 5
    {"HUNTERDV.tzb", 162, 66, &GameState::diveSheet},            // 6
    {"HUNTER.tzb", 77, 91, &GameState::hunterSheet},             // 7
    {"LIONSM.tzb", 111, 76, &GameState::lionSheet},              // 8
    {"GAZELLE.tzb", 125, 106, &GameState::gazelleSheet},         // 9
    {"RHINO.tzb", 315, 197, &GameState::rhinoSheet},             // 10
    {"GATOR.tzb", 304, 99, &GameState::gatorSheet},              // 11
    {"ELEPHANT.tzb", 315, 228, &GameState::elephantSheet},       // 12
    {"TREXADON.tzb", 340, 143, &GameState::trexSheet},           // 13
    {"TRYCERADON.tzb", 222, 132, &GameState::triceratopsSheet},  // 14
    {"FISH.tzb", 142, 113, &GameState::fishSheet},               // 15
    {"WARRIORS.tzb", 250, 168, &GameState::warriorSheet},        // 16
    {"BIRD.tzb", 58, 32, &GameState::birdSheet},                 // 17
    {"CHEETAH0.tzb", 157, 96, &GameState::cheetahSheet},         // 18
    {"OCTODON.tzb", 75, 92, &GameState::octopusSheet},           // 19
};

// Play and Stop on a catalogue sound; nothing for an index outside the table or a sound that
// was never made (the game's rules are tested without a sound device).
void playSound(int index, int loop);
void stopSound(int index);

// The sceneMaps slot of a scene code; -1 for codes without a map ('Z', ' ', ...).
constexpr int sceneSlot(char code) {
    if (code >= '1' && code <= '9') return code - '1';
    switch (code) {
        case 'A':
            return 9;
        case 'B':
            return 10;
        case 'C':
            return 11;
        case 'E':
            return 12;
        case 'F':
            return 13;
        case 'G':
            return 14;
        case 'H':
            return 15;
        default:
            return -1;
    }
}
