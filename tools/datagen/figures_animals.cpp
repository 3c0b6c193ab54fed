// figures_animals.cpp -- the mammals: lion, gazelle, rhino, elephant and cheetah, drawn facing left.
#include <cmath>
#include <vector>

#include "datagen/figure_beast.h"
#include "datagen/figure_sheets.h"

namespace datagen::fig {
namespace {

// A rough ring of points round a centre: manes and bushy shapes.
std::vector<Pt> Shaggy(Pt c, double rx, double ry, int lobes, double depth, double turn) {
    // Even points lie on the full ellipse and odd ones are pulled in by depth. The lion's 9 lobes
    // at depth 0.22 give 18 points 20 degrees apart, with rx going 16, 12.48, 16 and so on. Smooth
    // needs at least three points, so lobes must be 2 or more.
    std::vector<Pt> pts;
    for (int i = 0; i < lobes * 2; ++i) {
        const double a = turn + 360.0 * i / (lobes * 2);
        const double k = i % 2 == 0 ? 1.0 : 1.0 - depth;
        const Pt unit = Polar({0, 0}, 1, a);
        pts.push_back(c + Pt{unit.x * rx * k, unit.y * ry * k});
    }
    return pts;
}

// ---- lion --------------------------------------------------------------------------------

const Colour kLionCoat = Hex(0xC99A4A);
// Also the colour of the muzzle.
const Colour kLionBelly = Hex(0xE4C486);
const Colour kLionMane = Hex(0x8C4A1E);
// Shared by the lion, cheetah and gazelle, so a change here shows on all three.
const Colour kNose = Hex(0x3A2418);

// The coordinates place the head at high x: hind legs at 34, fore legs at 75, head at 93. Shapes
// are painted from back to front, so moving a call changes what covers what. The motion comes from
// sines over whole cycles, so phase 1 meets phase 0 without a jump.
void Lion(const Pen& pen, double phase) {
    // y grows downwards, so the body is lowest at phase 0.25 (+1.6) and highest at 0.75 (-1.6).
    const double bob = 1.6 * std::sin(2 * kPi * phase);
    // The leg tables are static and built on the first call, so nothing that depends on phase may
    // go into them.
    static const LegLook leg{15, 15, 7, 4.2, 3.3, FootKind::Paw, kLionCoat, kLionCoat};
    static const FourLegs legs{leg, {8, 30, 30, 25}, {-4, 32, -8, 55}, 0, 0.5, 0.1, {2, 0}};
    const Pt hind = {34, 41 + bob};
    const Pt fore = {75, 41 + bob};
    DrawFarLegs(pen, legs, hind, fore, phase);
    const double sway = 4 * std::sin(2 * kPi * phase);
    Tail(pen, Bezier({24, 34 + bob}, {12, 30 + bob}, {6, 44 + sway}, {4, 52 + sway}, 9), 2.2, 1.5, kLionCoat);
    // Uses the same sway as the last tail point, (4, 52 + sway), so the tuft stays on the tip.
    Ellipse(pen, {4, 54 + sway}, 3.6, 4.4, 20, kLionMane);
    Smooth(pen,
           {{22, 34 + bob},
            {38, 26 + bob},
            {62, 25 + bob},
            {82, 25 + bob},
            {90, 36 + bob},
            {86, 48 + bob},
            {64, 51 + bob},
            {44, 50 + bob},
            {26, 47 + bob}},
           kLionCoat);
    Smooth(pen, {{40, 47 + bob}, {62, 46 + bob}, {80, 45 + bob}, {66, 51 + bob}, {46, 50 + bob}}, kLionBelly);
    DrawNearLegs(pen, legs, hind, fore, phase);
    // Head in its mane.
    const Pt h = {93, 30 + bob * 0.6};
    // The mane goes down before the ear and face, which leaves it showing as a ring round them.
    // The head takes only 0.6 of the bob, so it moves 0.96 while the body moves 1.6.
    Smooth(pen, Shaggy(h + Pt{-6, 1}, 16, 17, 9, 0.22, 10), kLionMane);
    Ellipse(pen, h + Pt{-3, -11}, 3.4, 3.2, 0, Shade(kLionCoat, 0.85));
    Ellipse(pen, h, 9.5, 9.5, 0, kLionCoat);
    Ellipse(pen, h + Pt{8, 5}, 7, 5.4, 0, kLionBelly);
    Polygon(pen, {h + Pt{11, 0.5}, h + Pt{15.5, 1.5}, h + Pt{13.5, 4.5}}, kNose);
    Stroke(pen, h + Pt{9, 9}, h + Pt{14, 8}, 1.0, kNose);
    Eye(pen, h + Pt{4.5, -3}, 2.0, Hex(0xC88A1C));
    Stroke(pen, h + Pt{2, -6}, h + Pt{7, -5.5}, 1.0, kNose);
}

// ---- cheetah -----------------------------------------------------------------------------

const Colour kCheetahCoat = Hex(0xDDAA4E);
const Colour kCheetahBelly = Hex(0xF0DAA8);
// Serves for the tail tip and the line below the eye as well as the spots.
const Colour kSpots = Hex(0x2A1E14);

void Cheetah(const Pen& pen, double phase) {
    // A double-suspension gallop: the spine gathers and stretches with the legs.
    const double c = std::cos(2 * kPi * phase);
    const double bob = 2.5 * std::sin(2 * kPi * phase);
    // Moves hind and fore legs in opposite directions. At phase 0 they stand at 44 and 118, 74
    // apart; at phase 0.5 at 56 and 106, only 50 apart. Body points given relative to hind and
    // fore follow along.
    const double stretch = 6 * c;
    static const LegLook leg{21, 22, 7, 3.6, 2.8, FootKind::Paw, kCheetahCoat, kCheetahCoat};
    static const FourLegs legs{leg, {10, 45, 30, 30}, {0, 48, -10, 60}, 0, 0.5, 0.08, {3, 0}};
    const Pt hind = {50 - stretch, 50 + bob};
    const Pt fore = {112 + stretch, 50 + bob};
    DrawFarLegs(pen, legs, hind, fore, phase);
    // The extra 1 is in radians and puts the tail out of step with the bob, so the two do not peak
    // together.
    const double sway = 6 * std::sin(2 * kPi * phase + 1);
    Tail(pen, Bezier(hind + Pt{-8, -8}, {20, 36 + bob}, {10, 48 + sway}, {4, 40 + sway}, 10), 2.6, 1.8,
         kCheetahCoat);
    Ellipse(pen, {4, 40 + sway}, 2.4, 2.4, 0, kSpots);
    const std::vector<Pt> body = {hind + Pt{-10, -6}, {70, 37 + bob}, fore + Pt{0, -13}, fore + Pt{12, -6},
                                  fore + Pt{6, 6},    {82, 60 + bob}, hind + Pt{8, 8},   hind + Pt{-9, 5}};
    // The lambda paints the markings over the coat colour, belly first and spots after it, so
    // spots can lie on the belly too. It captures by reference and uses the current hind, fore and
    // bob.
    MarkedBody(pen, body, kCheetahCoat, [&] {
        Smooth(pen, {hind + Pt{10, 10}, {80, 53 + bob}, fore + Pt{2, 5}, {84, 64 + bob}, hind + Pt{10, 16}},
               kCheetahBelly);
        Rng rng(0xC4EE);  // the same spots on every frame
        for (int i = 0; i < 34; ++i) {
            // Braces evaluate left to right, so x is drawn before y, and the radius follows below.
            // That makes three draws per spot; an extra one would move all later spots. Only y
            // follows the body, through bob; x ignores the stretch.
            const Pt p = {rng.Uniform(30, 128), rng.Uniform(34, 58) + bob};
            Dot(pen, p, rng.Uniform(1.1, 1.8), kSpots);
        }
    });
    DrawNearLegs(pen, legs, hind, fore, phase);
    // Small round head low and forward, the black tear line below the eye.
    const Pt h = fore + Pt{22, -14};
    // The neck goes over the finished body and its upper end is then covered by the head. Both
    // ends hang on fore, so neck and head move forward with the stretch.
    Capsule(pen, fore + Pt{4, -6}, h + Pt{-4, 2}, 8, 6, kCheetahCoat);
    Ellipse(pen, h + Pt{-4, -7}, 2.6, 2.6, 0, kCheetahCoat);
    Ellipse(pen, h, 8, 7, 0, kCheetahCoat);
    Ellipse(pen, h + Pt{6, 3}, 4.5, 3.6, 0, kCheetahBelly);
    Dot(pen, h + Pt{10, 1.2}, 1.6, kNose);
    Eye(pen, h + Pt{3, -2}, 1.9, Hex(0xB07A18));
    Stroke(pen, h + Pt{3.5, 0}, h + Pt{6, 6}, 1.2, kSpots);
}

// ---- gazelle -----------------------------------------------------------------------------

const Colour kGazelleCoat = Hex(0xC58A4E);
const Colour kGazelleBelly = Hex(0xF2E8D6);
const Colour kGazelleStripe = Hex(0x3A2618);
const Colour kHorn = Hex(0x3C3228);

void Gazelle(const Pen& pen, double phase) {
    // A bounding run: the body rises while the legs tuck.
    const double s = std::sin(2 * kPi * phase);
    // Only the positive half of the sine counts: the body rises to 6 at phase 0.25, is back at 0
    // by 0.5 and stays down for the rest of the cycle. It is subtracted from y because up is
    // negative.
    const double lift = 6 * std::max(0.0, s);
    static const LegLook leg{24, 26, 6.5, 2.6, 2.0, FootKind::Hoof, kGazelleCoat, Hex(0x2A2018)};
    // The hind legs tuck forward and the fore legs fold under as the body rises.
    static const Stride hindStride{14, 28, 34, 18, -0.3, 0.4};
    static const Stride foreStride{-6, 30, -6, 40, 0.6, -1};
    static const FourLegs legs{leg, hindStride, foreStride, 0, 0.5, 0.1, {3, 0}};
    const Pt hind = {44, 54 - lift};
    const Pt fore = {86, 54 - lift};
    // The same half wave as lift, reaching 40 at the top of the bound and 0 while the body is
    // down. Far and near legs must get the same value to fold together.
    const double tuck = 40 * std::max(0.0, s);
    DrawFarLegs(pen, legs, hind, fore, phase, tuck);
    // Neck rising to the head.
    const Pt h = {104, 24 - lift};
    // Painted before the body, unlike the cheetah's neck, so the body overlaps its root.
    Capsule(pen, fore + Pt{2, -8}, h + Pt{-2, 4}, 8, 4.5, kGazelleCoat);
    const std::vector<Pt> body = {hind + Pt{-12, -8}, {64, 42 - lift}, fore + Pt{4, -12}, fore + Pt{10, -2},
                                  fore + Pt{2, 8},    {64, 65 - lift}, hind + Pt{6, 9},   hind + Pt{-12, 3}};
    MarkedBody(pen, body, kGazelleCoat, [&] {
        Smooth(pen, {hind + Pt{-4, 6}, {64, 56 - lift}, fore + Pt{6, 3}, {64, 70 - lift}}, kGazelleBelly);
        // After the belly, so the stripe lies over its upper edge. It runs between hind and fore
        // and rises with them.
        Stroke(pen, hind + Pt{-4, 2}, fore + Pt{4, 1}, 2.6, kGazelleStripe);
    });
    Ellipse(pen, hind + Pt{-13, -3}, 3.2, 2.2, -30, kGazelleStripe);  // tail
    DrawNearLegs(pen, legs, hind, fore, phase, tuck);
    // Ringed horns sweeping back, large ears, a long muzzle.
    Tail(pen, Bezier(h + Pt{-2, -5}, h + Pt{-4, -16}, h + Pt{-12, -22}, h + Pt{-16, -24}, 8), 1.8, 0.8, kHorn);
    Ellipse(pen, h + Pt{-6, -4}, 5, 2.4, -30, kGazelleCoat);
    // The head comes after the horns and the ear and hides their roots.
    Smooth(pen, {h + Pt{-5, -4}, h + Pt{3, -5}, h + Pt{12, 2}, h + Pt{11, 6}, h + Pt{2, 5}, h + Pt{-4, 3}},
           kGazelleCoat);
    Stroke(pen, h + Pt{-1, 0}, h + Pt{9, 4}, 1.2, Shade(kGazelleBelly, 0.9));
    Dot(pen, h + Pt{11, 3.5}, 1.2, kNose);
    Eye(pen, h + Pt{0.5, -1.5}, 1.7, Hex(0x3A2010));
}

// ---- rhino -------------------------------------------------------------------------------

const Colour kRhinoSkin = Hex(0x8E8A84);
const Colour kRhinoFold = Hex(0x6C6862);
const Colour kRhinoHorn = Hex(0xD8CDB0);

void Rhino(const Pen& pen, double phase) {
    // The doubled phase gives two bobs per cycle, lowest at phases 0.125 and 0.625.
    const double bob = 3 * std::sin(2 * kPi * phase * 2);
    static const LegLook leg{30, 30, 17, 12, 10, FootKind::Pad, kRhinoSkin, Hex(0xCFC8B8)};
    static const FourLegs legs{leg, {6, 22, 14, 26}, {-2, 22, -4, 34}, 0, 0.5, 0.1, {8, -2}};
    const Pt hind = {84, 118 + bob};
    const Pt fore = {214, 120 + bob};
    DrawFarLegs(pen, legs, hind, fore, phase);
    // Only the root follows the bob; the other control points are fixed, so the tail hangs still
    // while the body moves.
    Tail(pen, Bezier({40, 84 + bob}, {30, 90}, {28, 104}, {26, 116}, 6), 2.6, 2.0, kRhinoSkin);
    const std::vector<Pt> body = {{40, 92 + bob},  {60, 62 + bob},   {120, 50 + bob},  {190, 56 + bob},
                                  {236, 74 + bob}, {244, 112 + bob}, {222, 140 + bob}, {150, 146 + bob},
                                  {82, 142 + bob}, {46, 124 + bob}};
    Smooth(pen, body, kRhinoSkin);
    Stroke(pen, {196, 60 + bob}, {190, 130 + bob}, 2.0, kRhinoFold);
    Stroke(pen, {100, 58 + bob}, {96, 132 + bob}, 2.0, kRhinoFold);
    // The centre lies below the belly and only the top of the circle is drawn, from 235 to 305
    // degrees. The crease peaks at y = 130 and its ends drop to about 137, inside the body.
    StrokeArc(pen, {150, 170 + bob}, 40, 235, 305, 1.8, kRhinoFold);
    DrawNearLegs(pen, legs, hind, fore, phase);
    // Low heavy head with two horns.
    const Pt h = {266, 112 + bob};
    // The first and last points are placed on the body rather than relative to h, so the head
    // shape overlaps the chest and covers its outline. Each point carries the bob, directly or
    // through h, so the join does not shift.
    Smooth(pen,
           {{226, 70 + bob},
            h + Pt{-10, -32},
            h + Pt{18, -12},
            h + Pt{36, 6},
            h + Pt{30, 22},
            h + Pt{6, 24},
            {232, 128 + bob}},
           kRhinoSkin);
    Polygon(pen, {h + Pt{22, -6}, h + Pt{44, -40}, h + Pt{34, -2}}, kRhinoHorn);
    Polygon(pen, {h + Pt{6, -18}, h + Pt{16, -38}, h + Pt{18, -14}}, kRhinoHorn);
    Ellipse(pen, h + Pt{-22, -34}, 5, 9, -20, kRhinoSkin);
    Eye(pen, h + Pt{-2, -10}, 2.6, Hex(0x3A2A1A));
    Stroke(pen, h + Pt{20, 16}, h + Pt{32, 14}, 1.6, kRhinoFold);
    Stroke(pen, h + Pt{-14, -4}, h + Pt{-16, 18}, 1.8, kRhinoFold);
}

// ---- elephant ----------------------------------------------------------------------------

const Colour kElephantSkin = Hex(0x8F9198);
// Used for the ear, tail tuft, trunk wrinkles and belly crease alike.
const Colour kElephantDark = Hex(0x6E7078);
const Colour kTusk = Hex(0xF2EAD2);

void Elephant(const Pen& pen, double phase) {
    const double bob = 2.5 * std::sin(4 * kPi * phase);
    // A walk: each leg a quarter cycle after the other.
    static const LegLook leg{42, 44, 22, 16, 15, FootKind::Pad, kElephantSkin, Hex(0xD6D2C6)};
    static const FourLegs legs{leg, {2, 16, 6, 20}, {0, 16, -4, 24}, 0.75, 0.25, -0.25, {10, -2}};
    const Pt hind = {88, 126 + bob};
    const Pt fore = {204, 128 + bob};
    DrawFarLegs(pen, legs, hind, fore, phase);
    // Added to the last two control points only, so the tail swings from a fixed root. The tuft
    // takes it too and stays just below the tip.
    const double swish = 6 * std::sin(2 * kPi * phase);
    Tail(pen, Bezier({46, 90 + bob}, {36, 100}, {34 + swish, 120}, {32 + swish, 140}, 7), 2.8, 2.0,
         kElephantSkin);
    Ellipse(pen, {32 + swish, 142}, 3, 4.5, 0, kElephantDark);
    const std::vector<Pt> body = {{44, 100 + bob},  {62, 52 + bob},   {130, 34 + bob},
                                  {200, 44 + bob},  {238, 80 + bob},  {236, 130 + bob},
                                  {204, 152 + bob}, {130, 156 + bob}, {70, 148 + bob}};
    Smooth(pen, body, kElephantSkin);
    StrokeArc(pen, {128, 190 + bob}, 46, 240, 300, 2.0, kElephantDark);
    DrawNearLegs(pen, legs, hind, fore, phase);
    // Head: domed brow, a trunk that swings with the walk, a tusk and the big ear.
    const Pt h = {258, 76 + bob};
    // Shifts the lower two control points of the trunk while its root stays on the head. The tip
    // is 52 ahead of h at phase 0.25 and 36 at phase 0.75.
    const double curl = 8 * std::sin(2 * kPi * phase);
    Smooth(pen,
           {h + Pt{-40, -30}, h + Pt{-8, -44}, h + Pt{22, -30}, h + Pt{28, 0}, h + Pt{18, 26},
            h + Pt{-20, 34}, h + Pt{-44, 10}},
           kElephantSkin);
    Tail(pen, Bezier(h + Pt{18, 4}, h + Pt{34, 30}, h + Pt{30 + curl, 80}, h + Pt{44 + curl, 106}, 12), 14,
         6.5, kElephantSkin);
    for (int i = 1; i < 6; ++i) {
        // Repeats the trunk's four control points with a coarser count, so the wrinkles sit on its
        // centre line. A change to the trunk's curve must be made here too, or they drift off it.
        const Pt p = Bezier(h + Pt{18, 4}, h + Pt{34, 30}, h + Pt{30 + curl, 80}, h + Pt{44 + curl, 106}, 7)[i];
        Stroke(pen, p + Pt{-6, 0}, p + Pt{4, 1}, 1.2, kElephantDark);
    }
    Tail(pen, Bezier(h + Pt{4, 26}, h + Pt{14, 40}, h + Pt{26, 44}, h + Pt{40, 38}, 8), 4, 2.2, kTusk);
    // Painted after the head and body, the ear hides the seam between them: it reaches back to h -
    // 58, which is x = 200, while the body extends to 238.
    Smooth(pen,
           {h + Pt{-30, -34}, h + Pt{-6, -30}, h + Pt{-2, 10}, h + Pt{-14, 44}, h + Pt{-40, 50},
            h + Pt{-58, 20}, h + Pt{-56, -16}},
           kElephantDark);
    Stroke(pen, h + Pt{-22, -20}, h + Pt{-30, 30}, 1.6, Shade(kElephantDark, 0.8));
    Eye(pen, h + Pt{8, -12}, 3, Hex(0x3A2A1A));
    Stroke(pen, h + Pt{2, -22}, h + Pt{14, -20}, 1.6, kElephantDark);
}

}  // namespace

// DrawCycle is handed the drawing function itself, so an animal here knows only a pen and a phase,
// never frames or tiles. A new one needs the same two parameters.
void DrawLion(Sheet& sheet) { DrawCycle(sheet, Lion, 1.3); }

void DrawCheetah(Sheet& sheet) { DrawCycle(sheet, Cheetah, 1.3); }

void DrawGazelle(Sheet& sheet) { DrawCycle(sheet, Gazelle, 1.3); }

void DrawRhino(Sheet& sheet) { DrawCycle(sheet, Rhino, 2.0); }

void DrawElephant(Sheet& sheet) { DrawCycle(sheet, Elephant, 2.2); }

}  // namespace datagen::fig
