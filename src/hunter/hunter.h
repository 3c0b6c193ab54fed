// hunter.h -- the hunter: movement, outfits, poses and the hit animation.
#pragma once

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

namespace engine {
class TileSheet;
}
// The one sprite maker behind every figure: a new sprite on the shared sheet with the frame at
// (x, y), keyed by the sheet's top-left pixel, appended to the sprite list and kept in newSprite.
void makeFigureSprite(engine::TileSheet* sheet, int frame, int x, int y);
