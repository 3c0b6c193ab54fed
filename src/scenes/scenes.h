// scenes.h -- scenes and backgrounds, exits and levels, scroll keys and the cave ground.
#pragma once

#include "game/scene_table.h"

// Scene table and per-frame scene events.
void enterScene(char code);
void sceneStep();
void updraftZones();

// Exits and levels.
void sceneEdgeStep();
void resolveExit();
void levelEndCheck();
void finalScoreScreen();

// Scroll keys and the cave ground.
void jungleScrollKeys();
void caveScrollKeys();
void markCaveHoles(char cave);
// The floor array of a cave, or null for any other code.
int* caveGround(char cave);
void caveStep();
void checkCaveHole();
void caveJumpStep();
void caveFallStep();
void landHunter();
