// figure_sheets.h -- one drawer per figure sheet; figures.cpp lists them with their files and formats.
#pragma once

#include "datagen/figure_rig.h"

namespace datagen::fig {

// The hunter in his outfits (figures_hunter.cpp).
void DrawHunterDown(Sheet& sheet);
void DrawMiner(Sheet& sheet);
void DrawSwimmer(Sheet& sheet);
void DrawBoat(Sheet& sheet);
void DrawGlider(Sheet& sheet);
void DrawDiver(Sheet& sheet);
void DrawHunter(Sheet& sheet);

// The animals, all facing left (figures_animals.cpp, figures_beasts.cpp).
void DrawLion(Sheet& sheet);
void DrawGazelle(Sheet& sheet);
void DrawRhino(Sheet& sheet);
void DrawGator(Sheet& sheet);
void DrawElephant(Sheet& sheet);
void DrawTrex(Sheet& sheet);
void DrawTriceratops(Sheet& sheet);
void DrawFish(Sheet& sheet);
void DrawWarriors(Sheet& sheet);
void DrawBird(Sheet& sheet);
void DrawCheetah(Sheet& sheet);
void DrawOctopus(Sheet& sheet);

// Phase 0..1 of frame `frame` in a cycle of `length` frames whose standing frame is `stand`.
double CyclePhase(int frame, int stand, int length);

}  // namespace datagen::fig
