// animal_table.cpp -- the animal table, its one-time set-up, the choice of the kind and activation.
#include <algorithm>
#include <cstring>

#include "animals/animal_kinds.h"
#include "animals/animals.h"
#include "game/game_state.h"

namespace {

constexpr int kLionStartX = 1200;
constexpr int kLionStartY = 150;
constexpr int kStartX = 1100;
constexpr int kStartY = 155;
constexpr int kGatorStartX = 250;  // alligators start on screen

// Rows 38 and 39 belong to no kind and stay 0.
constexpr KindRows kKindTable[kKindCount] = {
    {1, 5, &GameState::lionActive, kLionStartX, kLionStartY},   // lion
    {6, 26, &GameState::gazelleActive, kStartX, kStartY},       // gazelle
    {27, 29, &GameState::rhinoActive, kStartX, kStartY},        // rhino
    {30, 32, &GameState::elephantActive, kStartX, kStartY},     // elephant
    {33, 37, &GameState::gatorActive, kGatorStartX, kStartY},   // alligator
    {40, 41, &GameState::trexActive, kStartX, kStartY},         // T-rex
    {42, 43, &GameState::triceratopsActive, kStartX, kStartY},  // triceratops
    {44, 45, &GameState::fishActive, kStartX, kStartY},         // fish
    {46, 48, &GameState::warriorActive, kStartX, kStartY},      // warriors
    {49, 50, &GameState::birdActive, kStartX, kStartY},         // bird
    {51, 52, &GameState::cheetahActive, kStartX, kStartY},      // cheetah
    {53, 54, &GameState::octopusActive, kStartX, kStartY},      // octopus
};
static_assert(sizeof kKindTable / sizeof kKindTable[0] == kKindCount, "one row per kind");

// One entry of the selection tables: the kind, its designated row, and for the alligator the
// mode it gets (0 leaves gatorMode alone).
struct Pick {
    AnimalKind kind;
    int row;
    char gatorMode;
};

constexpr int kPatternCount = 5;
constexpr Pick kNothing = {AnimalKind::kNone, 0, 0};

// Scenes '1' and '2' choose by level and pattern.
constexpr const char* kLevelScenes = "12";

struct LevelSelection {
    int firstLevel;
    int lastLevel;
    Pick byPattern[kPatternCount];
};

constexpr LevelSelection kLevelSelections[] = {
    // levels 1..2
    {1,
     2,
     {{AnimalKind::kBird, 49, 0},
      {AnimalKind::kCheetah, 51, 0},
      {AnimalKind::kGazelle, 6, 0},
      {AnimalKind::kLion, 5, 0},
      {AnimalKind::kGazelle, 6, 0}}},
    // levels 3..5
    {3,
     5,
     {{AnimalKind::kElephant, 30, 0},
      {AnimalKind::kCheetah, 51, 0},
      {AnimalKind::kRhino, 27, 0},
      {AnimalKind::kGator, 33, 'A'},
      {AnimalKind::kBird, 49, 0}}},
    // levels 6..10
    {6,
     10,
     {{AnimalKind::kWarriors, 46, 0},
      {AnimalKind::kCheetah, 51, 0},
      {AnimalKind::kRhino, 27, 0},
      {AnimalKind::kGator, 33, 'A'},
      {AnimalKind::kElephant, 30, 0}}},
};
static_assert(sizeof kLevelSelections / sizeof kLevelSelections[0] == 3, "three level bands");

// The other scenes choose by pattern alone: one kind for patterns 1..2, one for 3..5.
constexpr int kLastEarlyPattern = 2;

struct SceneSelection {
    const char* scenes;
    Pick early;
    Pick late;
};

constexpr SceneSelection kSceneSelections[] = {
    {"345C", {AnimalKind::kGator, 33, 'B'}, {AnimalKind::kGator, 33, 'B'}},  // river
    {"6", {AnimalKind::kTrex, 40, 0}, {AnimalKind::kTriceratops, 42, 0}},    // dinosaurs
    {"9AB", {AnimalKind::kFish, 44, 0}, {AnimalKind::kOctopus, 53, 0}},      // under water
};
static_assert(sizeof kSceneSelections / sizeof kSceneSelections[0] == 3, "three scene groups");

bool sceneIn(const char* scenes, char code) { return code != '\0' && std::strchr(scenes, code) != nullptr; }

Pick pickFor(char scene, int level, int pattern) {
    if (pattern < 1 || pattern > kPatternCount) return kNothing;
    if (sceneIn(kLevelScenes, scene)) {
        for (const LevelSelection& band : kLevelSelections)
            if (level >= band.firstLevel && level <= band.lastLevel) return band.byPattern[pattern - 1];
        return kNothing;
    }
    for (const SceneSelection& group : kSceneSelections)
        if (sceneIn(group.scenes, scene)) return pattern <= kLastEarlyPattern ? group.early : group.late;
    return kNothing;
}

}  // namespace

const KindRows& kindRows(AnimalKind kind) { return kKindTable[static_cast<int>(kind)]; }

void setUpAnimalTable() {
    for (int row = kFirstTableRow; row <= kLastTableRow; ++row) {
        game.animalRowX[row] = 0;
        game.animalRowY[row] = 0;
        game.animalRowActive[row] = 0;
    }
    for (const KindRows& kind : kKindTable) {
        for (int row = kind.firstRow; row <= kind.lastRow; ++row) {
            game.animalRowX[row] = kind.startX;
            game.animalRowY[row] = kind.startY;
        }
    }
    game.setupJustDone = 'Y';
}

void selectAnimals() {
    for (const KindRows& kind : kKindTable) game.*kind.flag = 0;
    const Pick pick = pickFor(game.sceneCode, game.levelNumber, game.animalPattern);
    if (pick.kind == AnimalKind::kNone) return;
    game.*kindRows(pick.kind).flag = 1;
    game.animalRowActive[pick.row] = 1;
    if (pick.gatorMode != 0) game.gatorMode = pick.gatorMode;
}

void activateRows() {
    // A flag counts the rows to mark from the kind's first row on.
    for (const KindRows& kind : kKindTable) {
        const int count = game.*kind.flag;
        if (count <= 0) continue;
        const int marked = std::min(count, kind.lastRow - kind.firstRow + 1);
        for (int row = kind.firstRow; row < kind.firstRow + marked; ++row) game.animalRowActive[row] = 1;
    }
}
