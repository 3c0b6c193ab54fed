// animal_kinds.h -- the twelve animal kinds and their rows of the animal table (animals folder only).
#pragma once

#include "game/game_state.h"

// The kinds in the order their rows lie in the animal table.
enum class AnimalKind : int {
    kLion,
    kGazelle,
    kRhino,
    kElephant,
    kGator,
    kTrex,
    kTriceratops,
    kFish,
    kWarriors,
    kBird,
    kCheetah,
    kOctopus,
    kNone,  // a selection that picks no animal
};

constexpr int kKindCount = static_cast<int>(AnimalKind::kNone);

// One kind's block of rows, its flag and where its animals start.
struct KindRows {
    int firstRow;
    int lastRow;
    int GameState::*flag;
    int startX;
    int startY;
};

// Rows of a kind by AnimalKind.
const KindRows& kindRows(AnimalKind kind);

constexpr int kFirstTableRow = 1;
constexpr int kLastTableRow = kAnimalRows - 1;
