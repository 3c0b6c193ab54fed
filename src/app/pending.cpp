// pending.cpp -- TEMPORARY while the game folders are written side by side: empty weak bodies so
// every test links. Each real definition overrides its entry. Must be deleted before landing.
#include "animals/animals.h"
#include "app/app.h"
#include "hunter/hunter.h"
#include "scenes/scenes.h"

// Supplies fallback definitions that do nothing, or return -1 or null, for functions the included
// headers declare. The weak attribute, in GCC and Clang syntax, lets an ordinary definition of the
// same symbol win at link time without a duplicate error. Parameter types are part of a C++
// symbol, so a definition with other parameters does not replace its entry here.
#define PENDING __attribute__((weak))
PENDING void enterScene(char) {}
PENDING void syncScroll() {}
PENDING void sceneStep() {}
PENDING void updraftZones() {}
PENDING int sceneMusic(char) { return -1; }
// Null stands for no map, so a caller linked against this body has to test the result before using
// it.
PENDING engine::TileMap* currentSceneMap() { return nullptr; }
PENDING void sceneEdgeStep() {}
PENDING void resolveExit() {}
PENDING void levelEndCheck() {}
PENDING void finalScoreScreen() {}
PENDING void jungleScrollKeys() {}
PENDING void caveScrollKeys() {}
PENDING void markCaveHoles(char) {}
// Null here too: there is no ground array to index while this body is the one linked.
PENDING int* caveGround(char) { return nullptr; }
PENDING void caveStep() {}
PENDING void checkCaveHole() {}
PENDING void caveJumpStep() {}
PENDING void caveFallStep() {}
PENDING void landHunter() {}
PENDING void hunterStep() {}
PENDING void moveHunter() {}
PENDING void hitAnimationStep() {}
PENDING void walkSprite(int) {}
PENDING void swimSprite(int) {}
PENDING void boatSprite(int) {}
PENDING void gliderSprite(int) {}
PENDING void diveSprite(int) {}
PENDING void minerSprite(int) {}
PENDING void minerStandSprite() {}
PENDING void makeFigureSprite(engine::TileSheet*, int, int, int) {}
PENDING void setUpAnimalTable() {}
PENDING void selectAnimals() {}
PENDING void activateRows() {}
PENDING void animalStep() {}
PENDING void moveAnimals() {}
PENDING void drawAnimals() {}
PENDING void stepAnimalRow(int) {}
PENDING void pruneSprites() {}
PENDING void checkCollision() {}
PENDING void commandKey(int) {}
PENDING void saveGame() {}
PENDING void restoreGame() {}
PENDING void releaseAll() {}
