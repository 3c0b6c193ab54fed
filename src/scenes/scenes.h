// scenes.h -- scenes and backgrounds, exits and levels, scroll keys and the cave ground.
#pragma once

// Scene table and per-frame scene events.
void enterScene(char code);
void syncScroll();
void sceneStep();
void updraftZones();
// True for the three caves.
bool isCaveScene(char code);
// The scene's sounds index for its music, or -1 for a code without music.
int sceneMusic(char code);
// The map of the current scene, or null for codes without one.
namespace engine { class TileMap; }
engine::TileMap* currentSceneMap();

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
