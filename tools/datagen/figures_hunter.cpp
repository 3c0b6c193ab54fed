// figures_hunter.cpp -- the hunter's sheets: on foot, knocked down, miner, swimmer, canoe, glider, diver.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "datagen/figure_metrics.h"
#include "datagen/figure_people.h"
#include "datagen/figure_sheets.h"

namespace datagen::fig {
namespace {

// Length of one walk band, for the hunter and the miner alike. DrawMiner indexes kMinerRight and
// kMinerLeft up to this count with no size check, so a change here needs both tables changed too.
constexpr int kWalkFrames = 5;

// The hunter's look on foot, fallen, swimming, in the canoe and under the glider. Fields not set
// here keep the Outfit defaults, and the water and canoe scenes read shirt, skin, trousers and
// pack straight from it.
Outfit Explorer() {
    Outfit o;
    o.backpack = true;
    o.rifle = true;
    return o;
}

// Water paints shared by the swimmer, canoe, diver and the alligator's catch.
const Colour kFoam = Hex(0xEAF6FA);
const Colour kRipple = Hex(0x9CCFE0);
const Colour kSplash = Hex(0xC4E6F0);

// ---- on foot ----------------------------------------------------------------------------

// Frames per facing: the first frame of the walk band and the standing frame.
struct WalkSet {
    // D and U are drawn from the front and back, R and L from one side drawing, which L mirrors.
    char facing;
    int first;
    // A sheet frame number, not an offset into the band: the left band runs 15..19 and stands in
    // 17, its third frame.
    int stand;
};
constexpr WalkSet kHunterWalks[] = {
    {'D', 0, 0},
    {'U', 5, 9},
    {'R', 10, 10},
    {'L', 15, 17},
};
static_assert(std::size(kHunterWalks) == 4, "one row per facing");

constexpr double kHunterScale = 0.86;
// The line the feet stand on, in tile pixels. HunterFrame finds the hip by going up from it by the
// scaled hip height, so a new scale keeps the feet in place.
constexpr double kHunterFeetY = 89.5;

// Draws one walking or standing frame. The front and back views get their step from lifts and
// swings worked out here, while the side view leaves the legs to WalkPose and shifts the whole
// figure for the bob.
void HunterFrame(Sheet& sheet, const WalkSet& set, int frame) {
    const double phase = CyclePhase(frame, set.stand, kWalkFrames);
    const bool standing = frame == set.stand;
    const double w = sheet.TileWidth();
    const double hipY = kHunterFeetY - kHipHeight * kHunterScale;
    const Outfit o = Explorer();
    if (set.facing == 'D' || set.facing == 'U') {
        cairo_t* cr = sheet.Begin(frame);
        const Pen pen = PersonPen(cr, {w / 2, hipY}, kHunterScale);
        // One sine drives both legs, and max cuts off its negative half so that they lift in turn.
        // At phase 0.25 s is 1: the left leg is fully lifted, the right one is down and the swings
        // are -1 and 1. At 0.75 the sides change over.
        const double s = std::sin(2 * kPi * phase);
        FacePose p;
        p.liftLeft = std::max(0.0, s);
        p.liftRight = std::max(0.0, -s);
        p.swingLeft = -s;
        p.swingRight = s;
        // The bob is 0 at phase 0.25 and 0.75 and reaches 1.2 at 0 and 0.5. The standing frame
        // needs its own test, since at phase 0 the formula would give the full 1.2.
        p.bob = standing ? 0 : 1.2 * std::fabs(std::cos(2 * kPi * phase));
        if (set.facing == 'D') {
            DrawFront(pen, p, o);
        } else {
            DrawBack(pen, p, o);
        }
        sheet.End();
        return;
    }
    cairo_t* cr = sheet.Begin(frame, set.facing == 'L');
    const double bob = standing ? 0 : 1.2 * std::fabs(std::cos(2 * kPi * phase));
    // FacePose carries the bob for the other views; here it goes into the hip position instead.
    const Pen pen = PersonPen(cr, {w / 2 + 2, hipY - bob}, kHunterScale);
    DrawSide(pen, WalkPose(phase, standing ? 0 : 1), o);
    sheet.End();
}

// ---- shared small pieces ---------------------------------------------------------------

void Star(const Pen& pen, Pt c, double r, double turnDegrees) {
    std::vector<Pt> pts;
    // Ten points 36 degrees apart, alternating between r and 0.45 r, make five tips. With r 5.5
    // the notches lie 2.475 from the centre, and turnDegrees rotates the whole star.
    for (int i = 0; i < 10; ++i) {
        pts.push_back(Polar(c, i % 2 == 0 ? r : r * 0.45, 180 + turnDegrees + i * 36));
    }
    Polygon(pen, pts, Hex(0xFFE040));
}

void Bubble(const Pen& pen, Pt c, double r) {
    // A copy, so that the thinner blue outline does not leak into the caller's pen, which goes on
    // to draw other things.
    Pen thin = pen;
    thin.outline = Hex(0x2E6E8C);
    thin.width = pen.width * 0.8;
    Ellipse(thin, c, r, r, 0, Hex(0xC8F0FA));
    Dot(pen, c + Pt{-r * 0.35, -r * 0.35}, r * 0.3, Hex(0xFFFFFF));
}

Outfit Diver() {
    Outfit o;
    o.shirt = Hex(0x2F5682);
    o.trousers = Hex(0x2A4A72);
    o.longSleeves = true;
    o.boots = Hex(0x1E2630);
    o.hat = Hex(0x1F2A36);   // hood
    o.band = Hex(0xD8C040);  // mask frame
    o.headgear = Headgear::DiveMask;
    return o;
}

// Flippers and the air tank go behind the diver's body.
void DiverGear(const Pen& pen, const SideJoints& j) {
    // u is the unit vector up the spine and back is square to it, so the tank follows any lean.
    // Upright, u is (0, -1) and back (-1, 0), behind him; swimming flat, u is (1, 0) and back (0,
    // -1), on top. Hip and shoulder must not coincide, or the division by len fails.
    Pt u = j.shoulder - j.hip;
    const double len = std::hypot(u.x, u.y);
    u = u * (1.0 / len);
    const Pt back = {u.y, -u.x};
    Capsule(pen, j.hip + back * 8.5 + u * 3, j.hip + back * 9 + u * 23, 5.2, 5.2, Hex(0xE8B428));
    Capsule(pen, j.hip + back * 9 + u * 23, j.hip + back * 8.5 + u * 27, 2.0, 2.0, Hex(0x505258));
    for (int s = 0; s < 2; ++s) {
        const Pt a = j.ankle[s];
        // The flipper runs 19 units on along the foot and widens from 5 at the ankle to 10 at the
        // tip. The corners go round in order, so the outline does not cross itself.
        const Pt tip = Polar(a, 19, j.footAngle[s]);
        const Pt side = Polar({0, 0}, 1, j.footAngle[s] + 90);
        Polygon(pen, {a + side * 2.5, tip + side * 5.5, tip - side * 4.5, a - side * 2.5},
                s == 0 ? Hex(0x1E6A78) : Hex(0x2A94A6));
    }
}

// The diver swimming to the right, whole figure turned by `turn` about the hip.
SidePose DiverPose(double kick) {
    // kick runs from -1 to 1 and moves the legs in opposite directions about -90, straight back.
    // At 1 the far leg is at -80 and the near one at -100, at 0 they are level, and at -1 they
    // have changed places.
    SidePose p;
    p.lean = 90;
    p.head = -55;
    p.farLeg = {-90 + 10 * kick, 18 - 8 * kick};
    p.nearLeg = {-90 - 10 * kick, 18 + 8 * kick};
    p.farFoot = 80;
    p.nearFoot = 80;
    p.farArm = {175, 8};
    p.nearArm = {160 - 10 * kick, 25};
    return p;
}

// Draws the diver with his hip at the pen's origin. Position, scale and turn come from the pen's
// context, which lets the tumbling frames and the diving sheet share it.
void DiverAt(const Pen& pen, double kick) { DrawSide(pen, DiverPose(kick), Diver(), DiverGear); }

// ---- knocked down ----------------------------------------------------------------------

struct DownFrame {
    // Placed by hand for each pose, as nothing here measures where the body touches the ground. A
    // changed pose may need a new hip to keep him from floating or sinking.
    Pt hip;         // tile pixels
    SidePose pose;  // the torso leans - as he falls backwards
    // At most 3: the stars are set 120 degrees apart, so a fourth would land on the first.
    int stars;      // how many stars circle his head
};

// 0..9: hit, falling, lying dazed, propped up, sitting, kneeling, rising.
constexpr DownFrame kDownFrames[] = {
    {{50, 45}, {-22, -12, {-8, 5}, {24, 40}, {150, 25}, {120, 30}}, 0},
    {{54, 56}, {-58, -10, {30, 10}, {55, 45}, {165, 20}, {140, 25}}, 0},
    {{58, 76}, {-86, 0, {78, 8}, {70, 35}, {175, 40}, {60, 20}}, 1},
    {{58, 78}, {-90, 0, {86, 0}, {90, 30}, {172, 10}, {12, 10}}, 3},
    {{58, 78}, {-90, 4, {84, 4}, {95, 40}, {160, 20}, {25, 15}}, 3},
    {{58, 78}, {-90, -4, {88, 0}, {90, 25}, {175, 15}, {8, 10}}, 2},
    {{54, 77}, {-52, 10, {88, 2}, {92, 30}, {-40, 60}, {30, 40}}, 1},
    {{46, 78}, {-4, 8, {96, 22}, {110, 95}, {-35, 10}, {45, 30}}, 0},
    {{44, 62}, {12, 4, {0, 95}, {84, 84}, {10, 20}, {55, 40}}, 0},
    {{42, 54}, {24, 0, {30, 60}, {48, 62}, {20, 30}, {45, 35}}, 0},
};
// Also the sheet index of the first tumbling diver, which makes frames 10 and 11 follow directly
// on this table.
constexpr int kDownHunterFrames = 10;
static_assert(std::size(kDownFrames) == kDownHunterFrames, "one row per knocked-down frame");
constexpr double kDownScale = 0.8;

// 10 and 11: the diver tumbling, bubbles all round.
struct TumbleFrame {
    // Degrees, about the middle of the tile.
    double turn;
    double kick;
};
constexpr TumbleFrame kTumbles[] = {{-35, 1}, {28, -1}};
static_assert(std::size(kTumbles) == 2, "two tumbling frames");
constexpr double kTumbleScale = 0.55;

}  // namespace

// Fills four bands of five frames, 0..19, with the standing frame falling inside its band rather
// than being drawn apart.
void DrawHunter(Sheet& sheet) {
    for (const WalkSet& set : kHunterWalks) {
        for (int i = 0; i < kWalkFrames; ++i) HunterFrame(sheet, set, set.first + i);
    }
}

void DrawHunterDown(Sheet& sheet) {
    const Outfit o = Explorer();
    for (int i = 0; i < kDownHunterFrames; ++i) {
        const DownFrame& f = kDownFrames[i];
        cairo_t* cr = sheet.Begin(i);
        const Pen pen = PersonPen(cr, f.hip, kDownScale);
        DrawSide(pen, f.pose, o);
        // DrawSide does not hand back its joints, so the pose is solved again to find the head.
        // The joints are in the figure's own units, which the pen's context still uses at this
        // point.
        const SideJoints j = SolveSide(f.pose);
        for (int s = 0; s < f.stars; ++s) {
            // The ring of stars turns by 40 degrees from frame to frame. Frame 3 has them at 120,
            // 240 and 360 degrees, frame 4 at 160, 280 and 400. With two stars the gap stays 120,
            // as if the third were missing.
            const double a = 360.0 * s / 3 + i * 40;
            Star(pen, Polar(j.head + Pt{0, -16}, 12, a), 5.5, a);
        }
        sheet.End();
    }
    for (int k = 0; k < 2; ++k) {
        cairo_t* cr = sheet.Begin(kDownHunterFrames + k);
        const double w = sheet.TileWidth();
        const double h = sheet.TileHeight();
        // Moving to the centre before rotating makes the tile's middle the pivot. The hip sits 8
        // pixels to the left of it along the turned axis, as the body stretches forward from the
        // hip.
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, Rad(kTumbles[k].turn));
        DiverAt(PersonPen(cr, {-8, 0}, kTumbleScale), kTumbles[k].kick);
        cairo_restore(cr);
        // The restore has undone the turn and the figure's scale, so the bubbles are placed in
        // plain tile pixels, at least 8 from the sides and 6 from top and bottom. They need a
        // fresh pen for that.
        Pen flat;
        flat.cr = cr;
        // A fixed seed for each frame keeps the scatter the same from run to run, yet different
        // between the two frames.
        Rng rng(0xD1CE + k);
        for (int b = 0; b < 7; ++b) {
            Bubble(flat, {rng.Uniform(8, w - 8), rng.Uniform(6, h - 6)}, rng.Uniform(1.8, 4.0));
        }
        sheet.End();
    }
}

namespace {

// ---- the miner -------------------------------------------------------------------------

Outfit Miner() {
    Outfit o;
    o.shirt = Hex(0xB4462C);
    o.trousers = Hex(0x3C5A8C);
    o.boots = Hex(0x3A2A1E);
    o.hat = Hex(0xE8B41C);
    o.band = Hex(0x2C3444);
    o.headgear = Headgear::MinerHelmet;
    return o;
}

// A pick over the shoulder, behind the body.
void MinerPick(const Pen& pen, const SideJoints& j) {
    // The two shaft angles are 180 degrees apart, giving one straight shaft through the grip, 30
    // up behind him and 12 down in front. Taking off the lean ties the pick to his back: in the
    // jump, with lean 12, it points to 203 instead of 215.
    const Pt grip = j.shoulder + Pt{-3, 2};
    const Pt end = Polar(grip, 30, 215 - j.lean);
    const Pt low = Polar(grip, 12, 35 - j.lean);
    Rod(pen, low, end, 2.4, Hex(0x8A5A2E));
    const Pt head = end;
    // The head lies across the shaft: 305 and 125 are 90 degrees either side of 215. It reaches 11
    // and 10 units sideways and 2.5 along the shaft.
    Smooth(pen,
           {Polar(head, 11, 305 - j.lean), Polar(head, 2.5, 35 - j.lean), Polar(head, 10, 125 - j.lean),
            Polar(head, 2.5, 215 - j.lean)},
           Hex(0x70747C));
}

constexpr double kMinerScale = 0.95;
constexpr double kMinerFeetY = 101.5;
// Walk frames: right 0..4 (stand 0), left 6, 7, 8, 9, 11 (stand 7).
constexpr int kMinerRight[] = {0, 1, 2, 3, 4};
// Frame 10 is left out because it holds the jump to the left. Together with the jumps and the
// fall, the two bands fill frames 0..12 once each.
constexpr int kMinerLeft[] = {6, 7, 8, 9, 11};
constexpr int kMinerJumpRight = 5;
constexpr int kMinerJumpLeft = 10;
constexpr int kMinerFall = 12;

// Lean, head, far and near leg, far and near arm, far and near foot.
constexpr SidePose kMinerJumpPose{12, -6, {40, 95}, {70, 80}, {150, 20}, {120, 30}, 20, 10};
// Field order as in the jump pose. The arms are thrown up and the legs hang nearly straight down.
constexpr SidePose kMinerFallPose{-4, -14, {-12, 25}, {18, 40}, {150, -15}, {205, 20}, 35, 30};

// The hip is set so that the pose's lowest point lands on kMinerFeetY. If that point is 40 units
// below the hip, the hip goes to 101.5 - 40 * 0.95 = 63.5. This holds for the jump and fall as
// well, so the sprite itself shows no height off the ground.
void MinerFrame(Sheet& sheet, int frame, const SidePose& pose, bool left) {
    // One offset goes both to Begin and into the hip's x, 2 pixels less, so the two facings share
    // a reference column.
    const double foot = kMinerFootOffset;
    cairo_t* cr = sheet.Begin(frame, left, foot);
    const Pen pen = PersonPen(cr, {foot - 2, kMinerFeetY - LowestPoint(pose) * kMinerScale}, kMinerScale);
    DrawSide(pen, pose, Miner(), MinerPick);
    sheet.End();
}

}  // namespace

void DrawMiner(Sheet& sheet) {
    for (int i = 0; i < kWalkFrames; ++i) {
        const double phase = CyclePhase(i, 0, kWalkFrames);
        MinerFrame(sheet, kMinerRight[i], WalkPose(phase, i == 0 ? 0 : 1), false);
        // The left band stands at index 1, which is sheet frame 7, where the right band stands at
        // index 0. Its phase is therefore worked out separately, with the stride set to 0 at that
        // index.
        const double leftPhase = CyclePhase(i, 1, kWalkFrames);
        MinerFrame(sheet, kMinerLeft[i], WalkPose(leftPhase, i == 1 ? 0 : 1), true);
    }
    MinerFrame(sheet, kMinerJumpRight, kMinerJumpPose, false);
    MinerFrame(sheet, kMinerJumpLeft, kMinerJumpPose, true);
    MinerFrame(sheet, kMinerFall, kMinerFallPose, false);
}

namespace {

// ---- swimming ----------------------------------------------------------------------------

constexpr double kSwimScale = 0.56;
// Tile height of the swimmer's origin. The foam lies 3 to 4 units below that, about 2 pixels at
// this scale.
constexpr double kSwimWaterY = 18.5;

void Foam(const Pen& pen, Pt c, double rx, double ry) {
    // Softens the outline on a copy, leaving the body's pen as it was.
    Pen soft = pen;
    soft.outline = Hex(0x5E9CB4);
    Ellipse(soft, c, rx, ry, 0, kFoam);
}

// Drawn from the water up: ripples, shoulders, raised arm and head, then foam over the place where
// the body meets the water. Seen from behind, the head alone changes.
void SwimFacing(const Pen& pen, bool fromBehind, int stroke) {
    const Outfit o = Explorer();
    Ring(pen, {0, 3}, 30, 5, 1.6, kRipple);
    Ring(pen, {0, 3}, 40, 7, 1.2, kRipple);
    Ellipse(pen, {0, 1}, 15, 6.5, 0, o.shirt);
    // Mirrors the arm by sign. Stroke 0 raises it at negative x, with the hand at (-11, -21), and
    // puts the small patch of foam at x 14, where the other arm is under water.
    const double side = stroke == 0 ? -1 : 1;
    // One arm comes over the water, the other pulls under it.
    Capsule(pen, {side * 12, -1}, {side * 19, -12}, 3.8, 3.2, o.shirt);
    Capsule(pen, {side * 19, -12}, {side * 12, -20}, 3.0, 2.6, o.skin);
    Ellipse(pen, {side * 11, -21}, 3.3, 3.3, 0, o.skin);
    DrawFrontHead(pen, {0, -11}, o, fromBehind);
    Foam(pen, {0, 4}, 20, 3.8);
    Foam(pen, {-side * 14, 3}, 6, 3);
}

// Drawn swimming towards positive x. The splash goes with the stroke: at 28, by the reaching hand,
// or at -22, behind him. The wake trails back to -60.
void SwimSide(const Pen& pen, int stroke) {
    const Outfit o = Explorer();
    Ring(pen, {-8, 3}, 34, 5, 1.6, kRipple);
    Ring(pen, {-40, 4}, 14, 3, 1.3, kRipple);
    Ellipse(pen, {-2, 1}, 16, 6, 0, o.shirt);
    if (stroke == 0) {
        // Reaching forward.
        Capsule(pen, {4, -2}, {16, -12}, 3.8, 3.2, o.shirt);
        Capsule(pen, {16, -12}, {28, -5}, 3.0, 2.6, o.skin);
        Ellipse(pen, {29, -3}, 3.3, 3.0, 0, o.skin);
    } else {
        // Recovering over the back.
        Capsule(pen, {-2, -2}, {-14, -13}, 3.8, 3.2, o.shirt);
        Capsule(pen, {-14, -13}, {-4, -20}, 3.0, 2.6, o.skin);
        Ellipse(pen, {-2, -21}, 3.3, 3.0, 0, o.skin);
    }
    DrawSideHead(pen, {8, -9}, -8, o);
    Foam(pen, {-2, 4}, 20, 3.6);
    Foam(pen, {stroke == 0 ? 28.0 : -22.0, 3}, 5, 2.6);
    Stroke(pen, {-30, 4}, {-60, 4}, 1.6, kFoam);
    Stroke(pen, {-28, 7}, {-50, 7.5}, 1.2, kSplash);
}

struct SwimFrame {
    char facing;
    int stroke;
};
// 0, 1 down; 2, 3 up; 4, 5 right; 6, 7 left.
constexpr SwimFrame kSwimFrames[] = {{'D', 0}, {'D', 1}, {'U', 0}, {'U', 1},
                                     {'R', 0}, {'R', 1}, {'L', 0}, {'L', 1}};
static_assert(std::size(kSwimFrames) == 8, "one row per swimming frame");

}  // namespace

void DrawSwimmer(Sheet& sheet) {
    for (int i = 0; i < static_cast<int>(std::size(kSwimFrames)); ++i) {
        const SwimFrame& f = kSwimFrames[i];
        cairo_t* cr = sheet.Begin(i, f.facing == 'L');
        // Side views sit 6 pixels forward of the middle, which gives the wake more room: it
        // reaches 60 * 0.56, about 34 pixels, behind the origin.
        const double cx = sheet.TileWidth() / 2.0 + (f.facing == 'R' || f.facing == 'L' ? 6 : 0);
        const Pen pen = PersonPen(cr, {cx, kSwimWaterY}, kSwimScale, 1.1);
        if (f.facing == 'D' || f.facing == 'U') {
            SwimFacing(pen, f.facing == 'U', f.stroke);
        } else {
            SwimSide(pen, f.stroke);
        }
        sheet.End();
    }
}

namespace {

// ---- the canoe -------------------------------------------------------------------------

const Colour kHull = Hex(0x9A5E2C);
const Colour kHullInside = Hex(0x5E3818);
const Colour kPaddle = Hex(0xC08A4A);

// Canoe seen from above and behind, bow towards the viewer (or away): a long pointed hull.
void HullTop(const Pen& pen, Pt c, double halfLength, double halfWidth) {
    // The hull's length runs along y. The ripples come first so that the hull covers their inner
    // part.
    const double L = halfLength;
    const double W = halfWidth;
    Ring(pen, c, W * 1.5, L * 0.75, 1.6, kRipple);
    Ring(pen, c + Pt{0, L * 0.1}, W * 2.0, L * 0.9, 1.3, kRipple);
    Smooth(pen,
           {c + Pt{0, -L}, c + Pt{W * 0.7, -L * 0.6}, c + Pt{W, 0}, c + Pt{W * 0.7, L * 0.6}, c + Pt{0, L},
            c + Pt{-W * 0.7, L * 0.6}, c + Pt{-W, 0}, c + Pt{-W * 0.7, -L * 0.6}},
           kHull);
    // The same shape drawn smaller, leaving a rim in the hull colour: with the 64 by 24 hull used
    // here, the inside reaches 55 along and 18.7 across.
    Smooth(pen,
           {c + Pt{0, -L * 0.86}, c + Pt{W * 0.55, -L * 0.5}, c + Pt{W * 0.78, 0}, c + Pt{W * 0.55, L * 0.5},
            c + Pt{0, L * 0.86}, c + Pt{-W * 0.55, L * 0.5}, c + Pt{-W * 0.78, 0}, c + Pt{-W * 0.55, -L * 0.5}},
           kHullInside);
    Rod(pen, c + Pt{-W * 0.7, -L * 0.35}, c + Pt{W * 0.7, -L * 0.35}, 2.2, kHull);
    Rod(pen, c + Pt{-W * 0.7, L * 0.38}, c + Pt{W * 0.7, L * 0.38}, 2.2, kHull);
}

// Paddle: shaft through both hands, blade at `blade`.
void PaddleRod(const Pen& pen, Pt grip, Pt blade) {
    Rod(pen, grip, blade, 2.4, kPaddle);
    // The blade is built on the shaft's own direction u and its normal n, so it turns with the
    // shaft; it is widest 9 units past the root and ends at 15. From (12, -30) to (-26, 22) the
    // length is 64.4 and the tip falls near (-35, 34). Grip and root must differ, as len is a
    // divisor.
    const Pt d = blade - grip;
    const double len = std::hypot(d.x, d.y);
    const Pt u = d * (1.0 / len);
    const Pt n = {-u.y, u.x};
    Smooth(pen, {blade - u * 2, blade + u * 9 + n * 3.6, blade + u * 15, blade + u * 9 - n * 3.6}, kPaddle);
}

// Down (0..2) and up (3..5): the blade dips left, is lifted across, dips right.
struct TopStroke {
    Pt top;    // upper grip
    Pt blade;  // blade root
    // Off for the middle stroke, where the paddle is carried across above the water.
    bool splash;
};
constexpr TopStroke kTopStrokes[] = {
    {{12, -30}, {-26, 22}, true},
    {{-16, -28}, {16, -8}, false},
    {{-12, -30}, {26, 22}, true},
};
static_assert(std::size(kTopStrokes) == 3, "three paddle strokes");

void BoatTop(const Pen& pen, bool fromBehind, int stroke) {
    const Outfit o = Explorer();
    HullTop(pen, {0, 0}, 64, 24);
    const TopStroke& s = kTopStrokes[stroke];
    // Seen from behind, his right hand is on the other side of the picture. Turning x round keeps
    // a stroke number on the same side of the hunter in both views: stroke 0 has its blade at x
    // -26 from ahead and at 26 from behind.
    const Pt top = fromBehind ? Pt{-s.top.x, s.top.y} : s.top;
    const Pt blade = fromBehind ? Pt{-s.blade.x, s.blade.y} : s.blade;
    const Pt low = Lerp(top, blade, 0.45);
    // The hunter sits in the middle; only his upper body rises above the hull.
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    // From behind, his body hides the paddle, so it is drawn first; from ahead it goes over body
    // and arms. The hands come after it either way and close round the shaft.
    if (fromBehind) {
        PaddleRod(pen, top, blade);
    }
    Ellipse(pen, {0, 1}, 12, 6, 0, o.trousers);
    Smooth(pen,
           {{-8, 0},
            {-9, -10},
            {-11, -19},
            {-9.5, -23.5},
            {-4, -25.5},
            {4, -25.5},
            {9.5, -23.5},
            {11, -19},
            {9, -10},
            {8, 0},
            {0, 1.5}},
           o.shirt);
    if (fromBehind) {
        Smooth(pen, {{-8, -22}, {8, -22}, {8.8, -12}, {8, -3.5}, {-8, -3.5}, {-8.8, -12}}, o.pack);
    }
    // Arms to the two grips.
    Capsule(pen, {-10, -21}, Lerp({-10, -21}, top, 0.5) + Pt{-4, 4}, 3.6, 3.1, o.shirt);
    Capsule(pen, Lerp({-10, -21}, top, 0.5) + Pt{-4, 4}, top, 2.9, 2.5, o.skin);
    Capsule(pen, {10, -21}, Lerp({10, -21}, low, 0.5) + Pt{4, 2}, 3.6, 3.1, o.shirt);
    Capsule(pen, Lerp({10, -21}, low, 0.5) + Pt{4, 2}, low, 2.9, 2.5, o.skin);
    if (!fromBehind) {
        PaddleRod(pen, top, blade);
    }
    Ellipse(pen, top, 3.2, 3.2, 0, o.skin);
    Ellipse(pen, low, 3.2, 3.2, 0, o.skin);
    DrawFrontHead(pen, {0, -37.5}, o, fromBehind);
    cairo_restore(cr);
    if (s.splash) {
        // The restore has dropped the hunter's shift of 6, so it is added back here, with 12 more
        // to get down the blade. Stroke 0 splashes at (-26, 40).
        const Pt b = blade + Pt{0, 6} + Pt{0, 12};
        Ring(pen, b, 11, 4, 1.4, kRipple);
        Foam(pen, b, 7, 3);
    }
}

// Side view (facing right): the blade reaches forward, pulls down, comes out behind.
struct SideStroke {
    // In degrees, for a shaft 40 long from grip to blade root. At 35 the root lies about 23 ahead
    // of the grip and 33 below it; at -40 it lies 26 behind.
    double shaft;  // shaft angle: 0 is vertical, + leans the blade forward
    Pt grip;       // upper hand, relative to the shoulder
    bool inWater;
};
constexpr SideStroke kSideStrokes[] = {
    {35, {14, -6}, true},
    {0, {6, -12}, true},
    {-40, {-4, -10}, false},
};
static_assert(std::size(kSideStrokes) == 3, "three paddle strokes");

void HullSide(const Pen& pen, double length, double depth) {
    // The water line is drawn before the hull and 8 units longer at either end, so it shows mainly
    // past bow and stern. The foam goes on last, over the hull's lower edge.
    const double L = length / 2;
    Stroke(pen, {-L - 8, depth * 0.55}, {L + 8, depth * 0.55}, 1.8, kRipple);
    Smooth(pen,
           {{-L, -depth * 0.3},
            {-L * 0.7, 0},
            {0, depth * 0.2},
            {L * 0.7, 0},
            {L, -depth * 0.3},
            {L * 0.8, depth * 0.6},
            {0, depth},
            {-L * 0.8, depth * 0.6}},
           kHull);
    Stroke(pen, {-L * 0.75, depth * 0.18}, {L * 0.75, depth * 0.18}, 1.6, Shade(kHull, 0.7));
    Foam(pen, {L * 0.78, depth * 0.62}, 9, 3);
    Foam(pen, {-L * 0.8, depth * 0.62}, 7, 2.5);
}

// Nested transforms: the outer one tilts boat and hunter together, the inner one moves to his hip.
// He is drawn before the hull, which covers his legs. When flailing he has no paddle and his arms
// are thrown up.
void BoatSide(const Pen& pen, int stroke, double tilt, bool flail) {
    const Outfit o = Explorer();
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_rotate(cr, Rad(tilt));
    SidePose p;
    p.lean = flail ? -15 : 6;
    p.head = flail ? -10 : -4;
    p.farLeg = {95, 20};
    p.nearLeg = {95, 20};
    if (flail) {
        p.farArm = {160, -10};
        p.nearArm = {200, 20};
    }
    const SideStroke& s = kSideStrokes[stroke];
    // Captures s and flail by reference, which is fine because DrawSide is called while both still
    // exist. It takes the shoulder from the joints it is given, so the paddle meets the arms aimed
    // below.
    const Layer paddle = [&](const Pen& pn, const SideJoints& j) {
        if (flail) return;
        const Pt grip = j.shoulder + s.grip;
        const Pt blade = Polar(grip, 40, s.shaft);
        PaddleRod(pn, grip, blade);
    };
    if (!flail) {
        // Both arms reach for the shaft: the upper hand at the grip, the lower one down it.
        const SideJoints base = SolveSide(p);
        const Pt grip = base.shoulder + s.grip;
        const Pt lower = Polar(grip, 22, s.shaft);
        // Gives the direction from shoulder to target, 0 being straight down and 90 forward, and
        // adds the lean because arm angles are counted from the torso. In stroke 1 the grip is at
        // (6, -12) from the shoulder: 153.4 + 6 = 159.4 degrees.
        auto aim = [&](Pt target) {
            const Pt d = target - base.shoulder;
            return std::atan2(d.x, d.y) * 180 / kPi + p.lean;
        };
        // Starting 15 degrees short and bending the elbow by 30 puts the forearm 15 degrees past
        // the target, so the hand comes out about on the aimed line. The distance to the shaft is
        // not solved.
        p.farArm = {aim(grip) - 15, 30};
        p.nearArm = {aim(lower) - 15, 30};
    }
    const Pt hip = {0, 7};  // seated low: the hull hides his legs
    cairo_save(cr);
    cairo_translate(cr, hip.x, hip.y);
    DrawSide(pen, p, o, {}, paddle);
    cairo_restore(cr);
    HullSide(pen, 120, 22);
    cairo_restore(cr);
    // Drawn after the tilt is undone, so foam and spray stay level while the boat tips. The five
    // drops fan over the boat from 135 to 223 degrees, 40 to 52 units out.
    if (flail) {
        Foam(pen, {-30, 16}, 12, 4);
        Foam(pen, {34, 14}, 10, 4);
        for (int i = 0; i < 5; ++i) {
            Ellipse(pen, Polar({0, 14}, 40 + i * 3, 135 + i * 22), 2.2, 3.2, i * 30, kSplash);
        }
    }
}

constexpr double kBoatScale = 0.9;

// Down 0..2 and up 3..5 seen from above, right 6..8 (mirrored) and left 9..11 from the side,
// each through the three strokes; 12 and 13 tipping over.
enum class BoatView { Ahead, Behind, Side };
struct BoatFrame {
    int frame;
    bool mirrored;
    BoatView view;
    int stroke;
    // Degrees, applied before any mirroring: a negative tilt lifts the end at positive x.
    double tilt;
    bool flail;
    // The views from above leave it at 0, as DrawBoat places them 4 pixels below the tile's middle
    // instead.
    double hipShare;  // the hip's height, as a share of the tile's (side views)
};
constexpr BoatFrame kBoatFrames[] = {
    {0, false, BoatView::Ahead, 0, 0, false, 0},     {1, false, BoatView::Ahead, 1, 0, false, 0},
    {2, false, BoatView::Ahead, 2, 0, false, 0},     {3, false, BoatView::Behind, 0, 0, false, 0},
    {4, false, BoatView::Behind, 1, 0, false, 0},    {5, false, BoatView::Behind, 2, 0, false, 0},
    {6, true, BoatView::Side, 0, 0, false, 0.62},    {7, true, BoatView::Side, 1, 0, false, 0.62},
    {8, true, BoatView::Side, 2, 0, false, 0.62},    {9, false, BoatView::Side, 0, 0, false, 0.62},
    {10, false, BoatView::Side, 1, 0, false, 0.62},  {11, false, BoatView::Side, 2, 0, false, 0.62},
    {12, false, BoatView::Side, 0, -16, true, 0.62}, {13, true, BoatView::Side, 0, -34, true, 0.66},
};

}  // namespace

void DrawBoat(Sheet& sheet) {
    const double w = sheet.TileWidth();
    const double h = sheet.TileHeight();
    for (const BoatFrame& f : kBoatFrames) {
        cairo_t* cr = sheet.Begin(f.frame, f.mirrored);
        if (f.view == BoatView::Side) {
            BoatSide(PersonPen(cr, {w / 2, h * f.hipShare}, kBoatScale), f.stroke, f.tilt, f.flail);
        } else {
            BoatTop(PersonPen(cr, {w / 2, h / 2 + 4}, kBoatScale), f.view == BoatView::Behind, f.stroke);
        }
        sheet.End();
    }
}
static_assert(sizeof kBoatFrames / sizeof kBoatFrames[0] == 14, "one row per canoe frame");

namespace {

// ---- the hang-glider -------------------------------------------------------------------

const Colour kSailNear = Hex(0xD8432E);
const Colour kSailFar = Hex(0x9A2E22);
const Colour kSailStripe = Hex(0xF2C230);
const Colour kTube = Hex(0x8C9098);

// Drawn from far to near: dark far sail, near sail over it, tubes, strap, then the pilot. The
// coordinates are tile pixels until PersonPen sets up the pilot's own.
void GliderRight(const Pen& pen) {
    // The wing, seen from below and to the side: the far half darker.
    const Pt nose = {268, 46};
    const Pt farTip = {36, 20};
    const Pt keel = {66, 56};
    const Pt nearTip = {92, 96};
    Smooth(pen, {nose, {150, 26}, farTip, {52, 36}, keel}, kSailFar);
    PathPolygon(pen.cr, {nose, keel, {78, 80}, nearTip, {180, 66}});
    Paint(pen, kSailNear);
    for (int i = 1; i <= 2; ++i) {
        // The stripes run from the nose to points one and two thirds of the way from keel to near
        // tip, about (75, 69) and (83, 83).
        const double t = i / 3.0;
        Stroke(pen, nose, Lerp(keel, nearTip, t), 3.0, kSailStripe);
    }
    Rod(pen, nose, keel + Pt{-6, 1}, 2.2, kTube);
    Rod(pen, nose, nearTip, 1.6, kTube);
    // Control frame hanging from the keel.
    const Pt apex = {176, 52};
    const Pt barFront = {196, 126};
    const Pt barBack = {160, 128};
    Rod(pen, apex, barFront, 1.8, kTube);
    Rod(pen, apex, barBack, 1.8, kTube);
    Rod(pen, barBack, barFront, 2.2, kTube);
    // The pilot hangs prone from the keel on a strap.
    const Pt hip = {118, 108};
    constexpr double kPilotScale = 0.9;
    constexpr SidePose p{84, -62, {-96, 8}, {-88, 14}, {128, 10}, {118, 12}, 60, 60};
    const SideJoints j = SolveSide(p);
    // The joints are in the pilot's units from his hip, hence the scaling by kPilotScale to find
    // mid-torso in tile pixels. The strap must move with the hip and pose, and being drawn first,
    // its end is hidden behind him.
    Rod(pen, {132, 55}, hip + Lerp(j.hip, j.shoulder, 0.5) * kPilotScale, 1.4, Hex(0x3A3A40));
    cairo_save(pen.cr);
    DrawSide(PersonPen(pen.cr, hip, kPilotScale, 1.3), p, Explorer());
    cairo_restore(pen.cr);
}

}  // namespace

void DrawGlider(Sheet& sheet) {
    for (int f = 0; f < 2; ++f) {
        cairo_t* cr = sheet.Begin(f, f == 1);
        Pen pen;
        pen.cr = cr;
        pen.width = 1.4;
        cairo_save(cr);
        GliderRight(pen);
        cairo_restore(cr);
        sheet.End();
    }
}

namespace {

// ---- the diver -------------------------------------------------------------------------

constexpr double kDiveKick[] = {1, 0, -1};
static_assert(std::size(kDiveKick) == 3, "three kicks");
constexpr double kDiveScale = 0.98;

}  // namespace

void DrawDiver(Sheet& sheet) {
    const double w = sheet.TileWidth();
    const double h = sheet.TileHeight();
    for (int f = 0; f < 6; ++f) {
        // Frames 0..2 and 3..5 are the same three kicks, the second set mirrored.
        const int k = f % 3;
        cairo_t* cr = sheet.Begin(f, f >= 3);
        const Pen pen = PersonPen(cr, {w * 0.4, h * 0.54}, kDiveScale, 1.3);
        DiverAt(pen, kDiveKick[k]);
        // Must use the same kick as the line that draws him, or the bubbles would leave from a
        // different head position.
        const SideJoints j = SolveSide(DiverPose(kDiveKick[k]));
        for (int b = 0; b < 3; ++b) {
            // The bubbles grow as they rise and drift with the frame. The first starts 10 ahead of
            // the head and 10 above it with radius 2.2; by the last kick the third is 24 ahead and
            // 24 above with radius 3.4.
            Bubble(pen, j.head + Pt{10.0 + b * 5 + k * 2, -10.0 - b * 6 - k}, 2.2 + b * 0.6);
        }
        sheet.End();
    }
}

}  // namespace datagen::fig
