// figure_beast.h -- pieces shared by the animal figures: jointed legs, gaits, tapering tails, eyes.
#pragma once

#include <functional>
#include <vector>

#include "datagen/figure_rig.h"

namespace datagen::fig {

// Hoof, paw, toes or a flat pad at the end of a leg.
enum class FootKind { Hoof, Paw, Pad, Claws };

// How a leg looks; every animal has one, written as one line in this order.
struct LegLook {
    double upper = 20;  // segment lengths
    double lower = 20;
    double r0 = 5;  // radii at the root, the joint and the foot
    double r1 = 4;
    double r2 = 3;
    FootKind foot = FootKind::Hoof;
    Colour colour;
    Colour footColour;
};

// Segment angles (0 down, + forward, as Polar).
struct LegAngles {
    double upper = 0;
    double lower = 0;
};

// A walk or gallop: the leg swings by `swing` about `base`, and the lower segment folds back by
// up to `fold` while the leg is carried forward. `phase` is 0..1 and `offset` the leg's share.
LegAngles Gait(double phase, double offset, double base, double swing, double bend, double fold);

// Draws a leg from its root; returns the foot position.
Pt DrawBeastLeg(const Pen& pen, Pt root, LegAngles a, const LegLook& look, double shade);

// A tail through the points, tapering from r0 to r1, with an optional tuft at the tip.
void Tail(const Pen& pen, const std::vector<Pt>& points, double r0, double r1, Colour colour);

// Points along a cubic Bezier curve, both ends included.
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int count);

// An eye: white, iris and a glint, r the white's radius.
void Eye(const Pen& pen, Pt c, double r, Colour iris);

// A pen with the usual outline of the given width.
Pen OutlinePen(cairo_t* cr, double outlinePx);
// Phase 0..1 of a frame in a cycle of `frames` that starts at frame 0.
double Phase(int frame, int frames);
// Every frame of a figure that runs to the left through one cycle of its gait: `figure` draws the
// pose of a phase facing right, mirrored into the tile.
using CycleFigure = void (*)(const Pen& pen, double phase);
void DrawCycle(Sheet& sheet, CycleFigure figure, double outlinePx);

// Four legs walked by one routine: how they look, how the hind and the fore pair stride (Gait's
// base, swing, bend and fold), where each near leg is in the cycle, how far ahead of it its far
// partner is, and where the far pair's roots stand from the near pair's.
// A bounding gait also tucks the legs as the body rises: per unit of the body's tuck the upper
// and the lower segment turn by these (0 for the other gaits).
struct Stride {
    double base, swing, bend, fold;
    double tuckUpper = 0, tuckLower = 0;
};
struct FourLegs {
    LegLook look;
    Stride hind, fore;
    double hindOffset, foreOffset;
    double farLead;
    Pt farShift;
};
// One pair of legs, near and far, walked alike: two-legged animals have one, the four-legged
// ones a hind and a fore pair.
struct LegPair {
    LegLook look;
    Stride stride;
    double offset;
    double farLead;
    Pt farShift;
};
// The far leg, drawn darker before the body, and the near one after it.
void DrawFarLeg(const Pen& pen, const LegPair& legs, Pt root, double phase, double tuck = 0);
void DrawNearLeg(const Pen& pen, const LegPair& legs, Pt root, double phase, double tuck = 0);
// The far pair, drawn darker before the body, and the near pair after it.
void DrawFarLegs(const Pen& pen, const FourLegs& legs, Pt hind, Pt fore, double phase, double tuck = 0);
void DrawNearLegs(const Pen& pen, const FourLegs& legs, Pt hind, Pt fore, double phase, double tuck = 0);

// A body filled, marked inside its own outline (belly, spots, stripes, scales), and with
// outlineOver its outline drawn again over the marks.
void MarkedBody(const Pen& pen, const std::vector<Pt>& body, Colour fill, const std::function<void()>& marks,
                bool outlineOver = true);

// Far legs and the far side are drawn this much darker.
constexpr double kBeastFarShade = 0.72;

}  // namespace datagen::fig
