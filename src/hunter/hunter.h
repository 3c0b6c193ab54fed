// hunter.h -- the hunter: movement, outfits, poses and the hit animation.
#pragma once

#include "platform/win.h"

// The keys the hunter moves by, each with the facing it gives him, in the order they are read.
struct ArrowKey {
    int key;
    char facing;
};
inline constexpr ArrowKey kArrowKeys[] = {
    {win::VK_UP, 'U'},
    {win::VK_DOWN, 'D'},
    {win::VK_LEFT, 'L'},
    {win::VK_RIGHT, 'R'},
};

void hunterStep();
void moveHunter();
void hitAnimationStep();
void walkSprite(int pose);
void swimSprite(int pose);
void boatSprite(int pose);
void gliderSprite(int pose);
void diveSprite(int pose);
void minerSprite(int pose);
void minerStandSprite();

// The outfit flags as a move derives them from the scene, hunterX, hunterY and scrollX.
void deriveOutfitFlags();
// The highest and lowest sprite y the arrow keys let the outfit of the current flags reach in
// the current scene; in the cave, which has no vertical moves, both are hunterY.
struct HunterBand {
    int top, bottom;
};
HunterBand hunterBand();
// The swimmer's sprite is drawn this far below hunterY.
constexpr int kSwimSpriteOffsetY = 50;

namespace engine {
class TileSheet;
}
// The one sprite maker behind every figure: a new sprite on the shared sheet with the frame at
// (x, y), keyed by the sheet's top-left pixel, appended to the sprite list and kept in newSprite.
void makeFigureSprite(engine::TileSheet* sheet, int frame, int x, int y);
