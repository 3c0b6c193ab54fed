// figures_creatures.cpp -- alligator, T-rex, triceratops, fish, warriors, birds and octopus, facing left.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "datagen/figure_beast.h"
#include "datagen/figure_people.h"
#include "datagen/figure_sheets.h"

namespace datagen::fig {
namespace {

constexpr bool kFacingLeft = true;

const Colour kTooth = Hex(0xF4F0E0);
const Colour kRipple = Hex(0x9CCFE0);
const Colour kFoam = Hex(0xEAF6FA);

// A row of teeth along a jaw line, pointing by `dir` (−1 up, +1 down).
void Teeth(const Pen& pen, Pt from, Pt to, int count, double size, double dir) {
    for (int i = 0; i < count; ++i) {
        const Pt a = Lerp(from, to, (i + 0.15) / count);
        const Pt b = Lerp(from, to, (i + 0.85) / count);
        const Pt tip = Lerp(a, b, 0.5) + Pt{0, dir * size};
        Polygon(pen, {a, b, tip}, kTooth);
    }
}

// ---- alligator ---------------------------------------------------------------------------

const Colour kGatorSkin = Hex(0x4E6B34);
const Colour kGatorBelly = Hex(0xC4BC86);
const Colour kGatorScute = Hex(0x35491F);
// Under the surface the body shows through the water, blue-green and dim.
const Colour kGatorUnder = Hex(0x3E6A66);

// Land frames 0..5; 6 and 8 swimming; 7 and 9 with the swimming hunter in its jaws.
constexpr int kGatorLandFrames = 6;
constexpr int kGatorSwim[] = {6, 8};
constexpr int kGatorCatch[] = {7, 9};
// The surface line of the catch frames, level with the swimming hunter's (his sprite sits 50
// pixels lower), and of the swimming frames, low in the tile so that at its height of the river
// scenes the alligator floats on the open water below every bank the hunter walks on.
constexpr double kGatorWaterY = 68;
constexpr double kGatorSwimWaterY = 88;
// Swimming, the alligator is drawn shorter (it is seen end-on to the bank) from the snout back.
constexpr double kGatorSwimLength = 0.66;
constexpr double kGatorSnoutX = 301;

// The body from tail tip to snout; without the head it ends at the neck (the catch draws its
// own open jaws).
std::vector<Pt> GatorBody(double dy, double tailSway, bool withHead) {
    const double t = tailSway;
    std::vector<Pt> pts = {{6, 78 + dy + t}, {40, 72 + dy + t * 0.6}, {90, 62 + dy},
                           {150, 52 + dy},   {205, 52 + dy},          {236, 57 + dy}};
    if (withHead) {
        pts.insert(pts.end(), {{256, 51 + dy}, {276, 58 + dy}, {300, 65 + dy}, {301, 73 + dy}, {268, 80 + dy}});
    } else {
        pts.insert(pts.end(), {{252, 58 + dy}, {256, 78 + dy}});
    }
    pts.insert(pts.end(), {{236, 84 + dy}, {180, 88 + dy}, {110, 86 + dy}, {50, 82 + dy + t * 0.6}});
    return pts;
}

// The eye on its raised brow, the nostril bump at the tip, the long grinning jaw line with its
// teeth showing: the parts that say alligator at a glance.
void GatorHead(const Pen& pen, double dy, bool teeth = true) {
    Ellipse(pen, {254, 50 + dy}, 7, 5.5, 0, kGatorSkin);
    Eye(pen, {255, 49 + dy}, 4.2, Hex(0xE8C42A));
    Ellipse(pen, {294, 62 + dy}, 4.2, 3.0, 0, kGatorSkin);
    Dot(pen, {296, 61 + dy}, 1.2, kGatorScute);
    if (!teeth) return;
    Stroke(pen, {250, 70 + dy}, {298, 71 + dy}, 1.8, kGatorScute);
    Teeth(pen, {262, 70.5 + dy}, {296, 70.5 + dy}, 9, 4.2, 1);
    Teeth(pen, {266, 71.5 + dy}, {294, 71.5 + dy}, 7, 3.4, -1);
}

double GatorBack(double x) { return x < 150 ? 78 - (x - 6) * (26.0 / 144) : 52 + (x - 150) * (5.0 / 86); }

void Scutes(const Pen& pen, double dy, double fromX, double toX) {
    for (double x = fromX; x < toX; x += 9) {
        const double back = GatorBack(x) + dy;
        Polygon(pen, {{x - 3.5, back + 1}, {x, back - 4.5}, {x + 3.5, back + 1}}, kGatorScute);
    }
}

void GatorLand(const Pen& pen, double phase) {
    // A sprawling walk: the legs swing wide, the body sways the tail.
    static const LegLook leg{12, 13, 9, 6.5, 5, FootKind::Claws, kGatorSkin, kGatorBelly};
    static const FourLegs legs{leg, {40, 34, -50, 24}, {30, 34, -50, 24}, 0, 0.5, 0.5, {6, -2}};
    const Pt hind = {140, 80}, fore = {216, 80};
    const double sway = 3 * std::sin(2 * kPi * phase);
    DrawFarLegs(pen, legs, hind, fore, phase);
    MarkedBody(pen, GatorBody(0, sway, true), kGatorSkin, [&] {
        Smooth(pen, {{60, 82}, {150, 78}, {236, 77}, {272, 82}, {236, 92}, {110, 92}}, kGatorBelly);
        for (int i = 0; i < 12; ++i) {
            const double x = 70 + i * 15;
            Stroke(pen, {x, GatorBack(x) + 6}, {x - 2, 78}, 1.0, kGatorScute);
        }
    });
    Scutes(pen, 0, 30, 240);
    DrawNearLegs(pen, legs, hind, fore, phase);
    GatorHead(pen, 0);
}

// In the water the body sits this much lower than on land: only the brow with its eye, the
// nostrils and the ridge of the back and tail break the surface.
constexpr double kGatorFloatDrop = 9;

// How far below the surface the body still shows, fading into the water along a wavy edge.
constexpr double kGatorShowDepth = 10;

// Clips to the water from the surface down to the depth where the body fades out.
void ClipUnderSurface(cairo_t* cr, double waterY, double wave) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, waterY);
    cairo_line_to(cr, 400, waterY);
    for (double x = 400; x >= 0; x -= 6) {
        cairo_line_to(cr, x, waterY + kGatorShowDepth - 2 + 2 * std::sin(x / 17 + wave));
    }
    cairo_close_path(cr);
    cairo_clip(cr);
}

// A body at the surface: dim and blue-green under it, outlined softly, fading out along a wavy
// edge; above it in its own colours with the ridge of scutes from scutesFrom on.
void BodyAtSurface(const Pen& pen, const std::vector<Pt>& body, double dy, double waterY, double wave,
                   double scutesFrom) {
    cairo_t* cr = pen.cr;
    Pen dim = pen;
    dim.outline = Shade(kGatorUnder, 0.6);
    cairo_save(cr);
    ClipUnderSurface(cr, waterY, wave);
    Smooth(dim, body, kGatorUnder);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 400, waterY);
    cairo_clip(cr);
    Smooth(pen, body, kGatorSkin);
    Scutes(pen, dy, scutesFrom, 240);
    cairo_restore(cr);
}

// Swimming: the submerged body as a dim shape under the surface, the ridges above it, and a wake
// spreading back from the snout. The surface is at waterY.
void GatorSwimming(const Pen& pen, double wave, double waterY) {
    cairo_t* cr = pen.cr;
    const double dy = waterY - 64;  // back, brow and nostrils break the surface
    const double sway = 4 * std::sin(wave);
    cairo_save(cr);
    cairo_translate(cr, kGatorSnoutX, 0);
    cairo_scale(cr, kGatorSwimLength, 1);
    cairo_translate(cr, -kGatorSnoutX, 0);
    Pen wide = pen;
    wide.width = pen.width / kGatorSwimLength;
    BodyAtSurface(wide, GatorBody(dy, sway, true), dy, waterY, wave, 30);
    cairo_restore(cr);
    // The head is not squeezed: brow, eye and nostrils at the tip.
    GatorHead(pen, dy, false);
    // The surface: a line of water across the body, the wake spreading back from the head.
    const double tail = kGatorSnoutX - (kGatorSnoutX - 6) * kGatorSwimLength;
    Stroke(pen, {tail - 4, waterY + 0.5}, {kGatorSnoutX + 2, waterY + 0.5}, 1.4, kRipple);
    for (int side = 0; side < 2; ++side) {
        const double spread = 3 + 3 * side;
        Stroke(pen, {kGatorSnoutX - 6, waterY + 1}, {tail + 30 + 8 * std::sin(wave + side), waterY + spread},
               1.3, kFoam);
    }
    StrokeArc(pen, {kGatorSnoutX, waterY}, 5, -20, 200, 1.4, kFoam);
}

// The body just under the water line is tinted; ripples ring the back (the catch frames, whose
// jaws are drawn open around the swimmer).
void GatorInWater(const Pen& pen, double wave, bool withHead) {
    const double dy = kGatorFloatDrop;
    const double sway = 3 * std::sin(wave);
    BodyAtSurface(pen, GatorBody(dy, sway, withHead), dy, kGatorWaterY, wave, 90);
    if (withHead) GatorHead(pen, dy);
    Ring(pen, {200, kGatorWaterY + 1}, 80, 4, 1.6, kRipple);
    Ring(pen, {120, kGatorWaterY + 2}, 60, 3.5, 1.3, kRipple);
    Stroke(pen, {20 + 6 * std::sin(wave), kGatorWaterY + 1}, {80, kGatorWaterY + 1}, 1.6, kFoam);
}

constexpr double kCaughtScale = 0.74;

void GatorCatch(const Pen& pen, double wave) {
    cairo_t* cr = pen.cr;
    GatorInWater(pen, wave, false);
    const Pt pivot = {240, kGatorWaterY - 6};
    // The upper jaw thrown open behind him.
    cairo_save(cr);
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, Rad(-50 - 4 * std::sin(wave)));
    Smooth(pen, {{-4, -10}, {10, -14}, {34, -8}, {58, -3}, {59, 3}, {20, 4}, {-2, 6}}, kGatorSkin);
    Teeth(pen, {14, 3.5}, {56, 2.5}, 7, 3.6, 1);
    Ellipse(pen, {50, -4}, 3, 2.2, 0, kGatorSkin);
    cairo_restore(cr);
    Ellipse(pen, {236, kGatorWaterY - 14}, 6, 4.5, 0, kGatorSkin);
    Eye(pen, {237, kGatorWaterY - 15}, 3.6, Hex(0xD8B82A));
    // The hunter, waist-deep in the jaws, arms thrown up.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 400, kGatorWaterY);
    cairo_clip(cr);
    Outfit o;
    o.backpack = true;
    SidePose p;
    p.lean = -14 + 6 * std::sin(wave);
    p.head = -12;
    p.farArm = {118, 25};
    p.nearArm = {232 + 12 * std::sin(wave), -15};
    cairo_save(cr);
    // He faces back along the gator, away from the jaws' tip.
    cairo_translate(cr, 272, kGatorWaterY + 2);
    cairo_scale(cr, -kCaughtScale, kCaughtScale);
    Pen body = pen;
    body.width = pen.width / kCaughtScale;
    DrawSide(body, p, o);
    cairo_restore(cr);
    cairo_restore(cr);
    // Lower jaw along the surface, its teeth round his waist.
    Polygon(pen, {pivot + Pt{0, 2}, pivot + Pt{60, 3}, pivot + Pt{62, 8}, pivot + Pt{4, 10}}, kGatorSkin);
    Teeth(pen, pivot + Pt{14, 2.5}, pivot + Pt{58, 3.5}, 7, 3.4, -1);
    // Splashes where he struggles.
    for (int i = 0; i < 3; ++i) {
        const double lift = 4 + 3 * i + 2 * std::sin(wave + i);
        Ellipse(pen, {256 - 5.0 * i, kGatorWaterY - lift}, 2.0, 2.8, 20, Hex(0xC4E6F0));
        Ellipse(pen, {292 + 5.0 * i, kGatorWaterY - lift}, 2.0, 2.8, -20, Hex(0xC4E6F0));
    }
    Ellipse(pen, {296, kGatorWaterY + 1}, 8, 2.5, 0, kFoam);
}

// ---- T-rex -------------------------------------------------------------------------------

const Colour kRexSkin = Hex(0x5E7A3A);
const Colour kRexBelly = Hex(0xBDB474);
const Colour kRexStripe = Hex(0x3E5226);

void Trex(const Pen& pen, double phase) {
    const double bob = 3 * std::cos(4 * kPi * phase);
    static const LegLook leg{34, 38, 22, 10, 7, FootKind::Claws, kRexSkin, kTooth};
    static const LegPair legs{leg, {10, 26, 40, 30}, 0, 0.5, {6, 0}};
    const Pt hip = {150, 66 + bob};
    DrawFarLeg(pen, legs, hip, phase);
    Capsule(pen, {226, 82 + bob}, {236, 92 + bob}, 3, 2.4, Shade(kRexSkin, kBeastFarShade));
    const double sway = 5 * std::sin(2 * kPi * phase);
    Tail(pen, Bezier(hip + Pt{-10, -4}, {90, 50 + bob}, {40, 44 + sway}, {6, 54 + sway}, 14), 24, 2.5,
         kRexSkin);
    const std::vector<Pt> body = {hip + Pt{-24, -10}, hip + Pt{10, -26}, {218, 46 + bob},
                                  {250, 30 + bob},    {262, 44 + bob},   {244, 78 + bob},
                                  {210, 94 + bob},    hip + Pt{10, 26},  hip + Pt{-22, 12}};
    MarkedBody(pen, body, kRexSkin, [&] {
        Smooth(pen, {{170, 86 + bob}, {220, 70 + bob}, {250, 56 + bob}, {250, 90 + bob}, {190, 104 + bob}},
               kRexBelly);
        for (int i = 0; i < 6; ++i) {
            const double x = 130 + i * 18;
            Stroke(pen, {x, 36 + bob}, {x - 6, 56 + bob}, 3, kRexStripe);
        }
    });
    DrawNearLeg(pen, legs, hip, phase);
    // Tiny arms.
    Capsule(pen, {232, 78 + bob}, {240, 88 + bob}, 3.4, 2.6, kRexSkin);
    Capsule(pen, {240, 88 + bob}, {248, 86 + bob}, 2.6, 2, kRexSkin);
    // The head: a long box of a skull with a row of teeth.
    const Pt h = {290, 34 + bob * 0.5};
    const double gape = 4 + 3 * std::sin(2 * kPi * phase);
    Smooth(pen,
           {h + Pt{-36, 12}, h + Pt{-4, 12 + gape}, h + Pt{38, 16 + gape}, h + Pt{36, 24 + gape},
            h + Pt{-6, 28 + gape}, h + Pt{-34, 26}},
           Shade(kRexSkin, 0.86));
    Teeth(pen, h + Pt{-6, 14 + gape}, h + Pt{34, 17 + gape}, 7, 4, -1);
    Smooth(pen,
           {h + Pt{-38, 6}, h + Pt{-26, -14}, h + Pt{10, -16}, h + Pt{44, -6}, h + Pt{46, 10}, h + Pt{10, 14},
            h + Pt{-30, 18}},
           kRexSkin);
    Teeth(pen, h + Pt{-4, 13}, h + Pt{42, 10.5}, 8, 4.4, 1);
    Eye(pen, h + Pt{-6, -6}, 4, Hex(0xE0A020));
    Stroke(pen, h + Pt{-14, -12}, h + Pt{2, -11}, 2.4, kRexStripe);
    Dot(pen, h + Pt{38, -3}, 1.8, kRexStripe);
}

// ---- triceratops -------------------------------------------------------------------------

const Colour kTriSkin = Hex(0xA8743A);
const Colour kTriFrill = Hex(0xCC9E52);
const Colour kTriSpot = Hex(0x7A4E22);
const Colour kTriHorn = Hex(0xEADFC0);

void Triceratops(const Pen& pen, double phase) {
    const double bob = 2 * std::cos(4 * kPi * phase);
    static const LegLook leg{17, 18, 14, 9, 8, FootKind::Pad, kTriSkin, kTriHorn};
    static const FourLegs legs{leg, {4, 22, 10, 24}, {0, 22, -4, 28}, 0, 0.5, 0.5, {6, 0}};
    const Pt hind = {62, 92 + bob};
    const Pt fore = {148, 96 + bob};
    DrawFarLegs(pen, legs, hind, fore, phase);
    const double sway = 4 * std::sin(2 * kPi * phase);
    Tail(pen, Bezier({40, 66 + bob}, {24, 72}, {12, 84 + sway}, {3, 94 + sway}, 10), 12, 2, kTriSkin);
    const std::vector<Pt> body = {{34, 78 + bob},  {56, 46 + bob},   {110, 36 + bob},  {160, 50 + bob},
                                  {176, 78 + bob}, {160, 104 + bob}, {100, 110 + bob}, {50, 104 + bob}};
    constexpr bool kSpotsOverTheOutline = false;
    MarkedBody(
        pen, body, kTriSkin,
        [&] {
            Rng rng(0x7C1A);
            for (int i = 0; i < 14; ++i) {
                Ellipse(pen, {rng.Uniform(50, 160), rng.Uniform(44, 80) + bob}, rng.Uniform(3, 6),
                        rng.Uniform(2, 4), rng.Uniform(-30, 30), kTriSpot);
            }
        },
        kSpotsOverTheOutline);
    DrawNearLegs(pen, legs, hind, fore, phase);
    // The frill fans up behind the head; three horns point forward.
    const Pt h = {190, 80 + bob * 0.5};
    std::vector<Pt> frill;
    for (int i = 0; i <= 8; ++i) {
        const double a = 110 + i * 20;
        frill.push_back(Polar(h + Pt{-14, -16}, i % 2 == 0 ? 36 : 32, a));
    }
    frill.push_back(h + Pt{-2, 10});
    frill.push_back(h + Pt{-12, 6});
    Smooth(pen, frill, kTriFrill);
    for (int i = 1; i < 8; i += 2) {
        Dot(pen, Polar(h + Pt{-14, -16}, 28, 110 + i * 20), 2.4, kTriSpot);
    }
    Smooth(pen,
           {h + Pt{-16, -8}, h + Pt{8, -14}, h + Pt{26, -2}, h + Pt{32, 8}, h + Pt{22, 14}, h + Pt{0, 16},
            h + Pt{-14, 10}},
           kTriSkin);
    Polygon(pen, {h + Pt{24, 6}, h + Pt{36, 10}, h + Pt{24, 15}}, Hex(0x5A4A38));  // beak
    Tail(pen, Bezier(h + Pt{4, -10}, h + Pt{12, -20}, h + Pt{22, -30}, h + Pt{30, -36}, 6), 3.6, 1.0, kTriHorn);
    Tail(pen, Bezier(h + Pt{20, -2}, h + Pt{23, -6}, h + Pt{26, -10}, h + Pt{28, -13}, 4), 2.6, 1.0, kTriHorn);
    Eye(pen, h + Pt{2, -4}, 2.8, Hex(0x3A2410));
}

// ---- fish --------------------------------------------------------------------------------

const Colour kFishBack = Hex(0x3C7A8C);
const Colour kFishBelly = Hex(0xD6E0D8);
const Colour kFishFin = Hex(0xE07A3A);
const Colour kFishScale = Hex(0x2C5E6C);

void Fish(const Pen& pen, double swish) {
    const double t = swish;
    Polygon(pen, {{34, 54}, {6, 26 + t * 8}, {14, 56 + t * 3}, {6, 88 + t * 8}}, kFishFin);
    Stroke(pen, {28, 55}, {12, 36 + t * 6}, 1.0, Shade(kFishFin, 0.7));
    Stroke(pen, {28, 57}, {12, 76 + t * 6}, 1.0, Shade(kFishFin, 0.7));
    Smooth(pen, {{58, 30}, {74, 14}, {98, 14}, {96, 30}}, kFishFin);  // dorsal fin
    Smooth(pen, {{70, 84}, {66, 100}, {84, 96}, {86, 84}}, kFishFin);
    const std::vector<Pt> body = {{28, 56},  {50, 34},  {88, 24}, {118, 34}, {136, 54},
                                  {130, 70}, {104, 84}, {64, 86}, {38, 72}};
    MarkedBody(pen, body, kFishBack, [&] {
        Smooth(pen, {{30, 66}, {70, 60}, {120, 58}, {140, 66}, {120, 92}, {60, 94}}, kFishBelly);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 6; ++col) {
                const Pt c = {46.0 + col * 12 + (row % 2) * 6, 36.0 + row * 9};
                StrokeArc(pen, c, 5, 300, 420, 1.0, kFishScale);
            }
        }
        Stroke(pen, {40, 58}, {112, 52}, 1.2, Shade(kFishBack, 1.4));  // lateral line
    });
    StrokeArc(pen, {118, 54}, 16, 150, 220, 1.8, Shade(kFishBack, 0.6));  // gill
    Smooth(pen, {{104, 62}, {92, 70 + t * 3}, {90, 78 + t * 4}, {102, 72}}, kFishFin);
    Eye(pen, {118, 44}, 5, Hex(0xE0B030));
    Stroke(pen, {128, 62}, {136, 60}, 1.6, Hex(0x1C2A2E));
    Ring(pen, {140, 30}, 2.5, 2.5, 1.0, Hex(0xC8F0FA));
}

// ---- warriors ----------------------------------------------------------------------------

Outfit Warrior() {
    Outfit o;
    o.skin = Hex(0x7A4A2A);
    o.bareChest = true;
    o.trousers = Hex(0xA8342A);
    o.longTrousers = false;
    o.barefoot = true;
    o.headgear = Headgear::Plumes;
    o.hair = Hex(0x1A1410);
    o.band = Hex(0xD8B040);
    return o;
}

const Colour kShaft = Hex(0x8A5A2E);
const Colour kBlade = Hex(0xB8BCC4);
const Colour kShieldHide = Hex(0xE8DCC0);
const Colour kShieldPatch = Hex(0x6A4020);
const Colour kShieldStripe = Hex(0xB0302A);

void Spear(const Pen& pen, const SideJoints& j) {
    const Pt hand = j.hand[0];
    const Pt back = Polar(hand, 40, -100);
    const Pt tip = Polar(hand, 44, 80);
    Rod(pen, back, tip, 2.2, kShaft);
    Polygon(pen, {tip + Polar({0, 0}, 3, -10), Polar(tip, 12, 80), tip + Polar({0, 0}, 3, 170)}, kBlade);
}

void Shield(const Pen& pen, const SideJoints& j) {
    const Pt c = Lerp(j.elbow[1], j.hand[1], 0.6) + Pt{3, 0};
    Ellipse(pen, c, 10, 18, 8, kShieldHide);
    Ellipse(pen, c + Pt{-3, -8}, 4, 5, 20, kShieldPatch);
    Ellipse(pen, c + Pt{4, 7}, 3.5, 5, -10, kShieldPatch);
    Stroke(pen, c + Pt{-2.5, -17}, c + Pt{2.5, 17}, 2.2, kShieldStripe);
}

struct Runner {
    double x;       // hip
    double ground;  // where his lowest foot touches
    double scale;
    double phaseOffset;
};
// Back to front, so the nearer warriors overlap the farther ones.
constexpr Runner kRunners[] = {
    {78, 156, 1.16, 0.35},
    {186, 160, 1.2, 0.7},
    {124, 166, 1.26, 0.0},
};
static_assert(std::size(kRunners) == 3, "three warriors");

// ---- bird --------------------------------------------------------------------------------

struct BirdColours {
    Colour body;
    Colour belly;
    Colour wing;
};
constexpr BirdColours kBlueBird = {Hex(0x3A74D0), Hex(0xC8DCF4), Hex(0x2A56A0)};
constexpr BirdColours kRedBird = {Hex(0xD23A2A), Hex(0xF4C8A8), Hex(0xA02A20)};

void Bird(const Pen& pen, const BirdColours& c, bool wingUp) {
    const Colour beak = Hex(0xF0B030);
    if (wingUp) {
        Polygon(pen, {{26, 14}, {14, 2}, {24, 3}, {34, 13}}, Shade(c.wing, 0.8));
    }
    Polygon(pen, {{18, 16}, {3, 11}, {5, 17}, {3, 23}, {18, 20}}, c.wing);  // tail
    Ellipse(pen, {28, 18}, 12, 7, -8, c.body);
    Ellipse(pen, {30, 21}, 8, 3.6, -8, c.belly);
    Polygon(pen, {{43, 11}, {51, 14}, {43, 16}}, beak);
    Ellipse(pen, {39, 13}, 5.6, 5.4, 0, c.body);
    Dot(pen, {41, 12}, 1.3, Hex(0x101010));
    Dot(pen, {40.6, 11.5}, 0.45, Hex(0xFFFFFF));
    if (wingUp) {
        Polygon(pen, {{24, 15}, {20, 1}, {30, 2}, {33, 14}}, c.wing);
    } else {
        Polygon(pen, {{23, 17}, {17, 30}, {27, 29}, {33, 18}}, c.wing);
    }
}

// ---- octopus -----------------------------------------------------------------------------

const Colour kOctoSkin = Hex(0xD8643A);
const Colour kOctoDark = Hex(0xA8462A);
const Colour kSucker = Hex(0xF2C0A0);

void Octopus(const Pen& pen, double wave) {
    constexpr int kArms = 8;
    for (int pass = 0; pass < 2; ++pass) {
        // Far arms first, darker; the near ones in front with their suckers.
        for (int i = pass; i < kArms; i += 2) {
            const double x0 = 17 + i * 5.8;
            const double spread = (i - 3.5) * 4.2;
            const double w = std::sin(wave + i * 0.9);
            const std::vector<Pt> arm = Bezier({x0, 44}, {x0 + spread * 0.4 + 6 * w, 60},
                                               {x0 + spread - 8 * w, 76}, {x0 + spread * 1.4 + 7 * w, 88}, 10);
            const Colour c = pass == 0 ? kOctoDark : kOctoSkin;
            Tail(pen, arm, 4.4, 1.2, c);
            if (pass == 1) {
                for (int k = 3; k < 9; k += 2) Dot(pen, arm[k] + Pt{1.5, 0}, 1.1, kSucker);
            }
        }
    }
    Smooth(pen, {{37, 3}, {56, 12}, {60, 30}, {52, 46}, {37, 50}, {22, 46}, {14, 30}, {18, 12}}, kOctoSkin);
    Dot(pen, {30, 16}, 2.4, Shade(kOctoSkin, 1.25));
    Dot(pen, {44, 12}, 1.6, Shade(kOctoSkin, 1.25));
    Dot(pen, {24, 26}, 1.8, kOctoDark);
    Dot(pen, {50, 24}, 1.8, kOctoDark);
    // Eyes looking to the left, the way it drifts.
    Ellipse(pen, {28, 36}, 5, 5.4, 0, Hex(0xF4F0E2));
    Ellipse(pen, {46, 36}, 5, 5.4, 0, Hex(0xF4F0E2));
    Dot(pen, {26, 37}, 2.6, Hex(0x101010));
    Dot(pen, {44, 37}, 2.6, Hex(0x101010));
    Dot(pen, {25, 36}, 0.8, Hex(0xFFFFFF));
    Dot(pen, {43, 36}, 0.8, Hex(0xFFFFFF));
}

}  // namespace

void DrawGator(Sheet& sheet) {
    for (int f = 0; f < kGatorLandFrames; ++f) {
        GatorLand(OutlinePen(sheet.Begin(f, kFacingLeft), 1.6), Phase(f, kGatorLandFrames));
        sheet.End();
    }
    for (int k = 0; k < 2; ++k) {
        GatorSwimming(OutlinePen(sheet.Begin(kGatorSwim[k], kFacingLeft), 1.6), kPi * k, kGatorSwimWaterY);
        sheet.End();
        GatorCatch(OutlinePen(sheet.Begin(kGatorCatch[k], kFacingLeft), 1.6), kPi * k);
        sheet.End();
    }
}

void DrawTrex(Sheet& sheet) { DrawCycle(sheet, Trex, 2.0); }

void DrawTriceratops(Sheet& sheet) { DrawCycle(sheet, Triceratops, 1.8); }

void DrawFish(Sheet& sheet) {
    for (int f = 0; f < sheet.FrameCount(); ++f) {
        Fish(OutlinePen(sheet.Begin(f, kFacingLeft), 1.6), f == 0 ? -1.0 : 1.0);
        sheet.End();
    }
}

void DrawWarriors(Sheet& sheet) {
    const Outfit o = Warrior();
    for (int f = 0; f < sheet.FrameCount(); ++f) {
        cairo_t* cr = sheet.Begin(f, kFacingLeft);
        for (const Runner& r : kRunners) {
            cairo_save(cr);
            const double phase = Phase(f, sheet.FrameCount()) + r.phaseOffset;
            const double bob = 3 * std::fabs(std::sin(2 * kPi * phase));
            const SidePose pose = RunPose(phase);
            const double hipY = r.ground - LowestPoint(pose) * r.scale - bob;
            const Pen pen = PersonPen(cr, {r.x, hipY}, r.scale, 1.4);
            DrawSide(pen, pose, o, Spear, Shield);
            cairo_restore(cr);
        }
        sheet.End();
    }
}

void DrawBird(Sheet& sheet) {
    // 0, 1 the blue bird's flaps; 2, 3 the red bird's.
    const BirdColours* variants[] = {&kBlueBird, &kRedBird};
    for (int f = 0; f < sheet.FrameCount(); ++f) {
        Bird(OutlinePen(sheet.Begin(f, kFacingLeft), 1.1), *variants[f / 2], f % 2 == 0);
        sheet.End();
    }
}

void DrawOctopus(Sheet& sheet) {
    for (int f = 0; f < sheet.FrameCount(); ++f) {
        Octopus(OutlinePen(sheet.Begin(f), 1.3), kPi * f);
        sheet.End();
    }
}

}  // namespace datagen::fig
