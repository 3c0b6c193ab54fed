// scene_zones.h -- the glider's updraft zones and the cave floors' holes: tables of the rules that
// the data generator paints and the test autoplayer steers by, so they are written only here.
#pragma once

#include <iterator>

struct UpdraftZone {
    char scene;
    int yFirst, yLast;            // hunterY range
    int scrollFirst, scrollLast;  // scrollX range
    int duration;                 // frames of lift
};

inline constexpr UpdraftZone kUpdraftZones[] = {
    // scene, hunterY range, scrollX range, duration
    {'7', 210, 250, 0, 0, 100},     {'7', 251, 330, 140, 180, 300}, {'7', 70, 120, 320, 350, 100},
    {'7', 150, 190, 420, 460, 300}, {'7', 220, 260, 700, 740, 100}, {'7', 167, 207, 876, 920, 200},
    {'8', 216, 256, 39, 79, 100},   {'8', 113, 154, 78, 128, 100},  {'8', 275, 325, 155, 195, 300},
    {'8', 78, 128, 230, 270, 100},  {'8', 65, 89, 410, 450, 300},   {'8', 157, 171, 520, 575, 200},
    {'8', 132, 147, 760, 790, 200},
};
static_assert(std::size(kUpdraftZones) == 13, "six zones in '7', seven in '8'");

struct HoleRow {
    char cave;
    int first, last;  // floor cells, inclusive
};

inline constexpr HoleRow kHoles[] = {
    // cave, first cell, last cell
    {'F', 836, 947},   {'G', 57, 229},  {'G', 355, 558}, {'G', 662, 845}, {'G', 964, 1030},
    {'G', 1178, 1328}, {'H', 163, 330}, {'H', 464, 610}, {'H', 812, 976},
};
static_assert(std::size(kHoles) == 9, "one hole in 'F', five in 'G', three in 'H'");
