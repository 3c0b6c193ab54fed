// scene_painters.h -- one painter per scene sheet; each paints a whole 1536 x 576 picture.
#pragma once

#include <cairo.h>

#include "datagen/scene_paint.h"

namespace datagen {

// Walking scenes.
void PaintJunglePath(cairo_t* cr, Rng& rng, Ground& ground);   // '1'
void PaintSavannaEdge(cairo_t* cr, Rng& rng, Ground& ground);  // '2'
void PaintPrehistoric(cairo_t* cr, Rng& rng, Ground& ground);  // '6'
// River scenes: swimming, then boats.
void PaintSwimRiver(cairo_t* cr, Rng& rng, Ground& ground);   // '3'
void PaintBoatRiverD(cairo_t* cr, Rng& rng, Ground& ground);  // '4'
void PaintBoatRiverE(cairo_t* cr, Rng& rng, Ground& ground);  // '5'
void PaintBoatRiverM(cairo_t* cr, Rng& rng, Ground& ground);  // 'C'
// Glider skies and the final sunset.
void PaintCliffSkyG(cairo_t* cr, Rng& rng, Ground& ground);    // '7'
void PaintCliffSkyH(cairo_t* cr, Rng& rng, Ground& ground);    // '8'
void PaintFinalSunset(cairo_t* cr, Rng& rng, Ground& ground);  // slot 12, also the final picture
// Under water.
void PaintReef(cairo_t* cr, Rng& rng, Ground& ground);         // '9'
void PaintKelpForest(cairo_t* cr, Rng& rng, Ground& ground);   // 'A'
void PaintSunkenRuins(cairo_t* cr, Rng& rng, Ground& ground);  // 'B'
// Caves.
void PaintCaveF(cairo_t* cr, Rng& rng, Ground& ground);
void PaintCaveG(cairo_t* cr, Rng& rng, Ground& ground);
void PaintCaveH(cairo_t* cr, Rng& rng, Ground& ground);

}  // namespace datagen

namespace datagen {

// Parts shared by several scenes (scenes_jungle.cpp).
// A dark, low-contrast roof of leaves from the top of the sheet down to about edgeY, so the red
// HUD lines stay readable over it.
void CanopyRoof(cairo_t* cr, Rng& rng, double x0, double x1, double edgeY, Rgb leaf);
// A wall of distant trees along the back of the ground band.
void TreeLine(cairo_t* cr, Rng& rng, double x0, double x1, double baseY, double size, Rgb leaf);
// Bushes and ferns along a line (the back edge of a ground band or a river bank).
void Undergrowth(cairo_t* cr, Rng& rng, double x0, double x1, double y, double size, Rgb leaf, int count);
// Grassy ground from topY to the bottom of the sheet, with texture.
void GroundBand(cairo_t* cr, Rng& rng, double x0, double x1, double topY, Rgb far, Rgb near);
// River water from topY to the bottom, darker far away, with ripples.
void RiverWater(cairo_t* cr, Rng& rng, double x0, double x1, double topY, Rgb far, Rgb near);

}  // namespace datagen
