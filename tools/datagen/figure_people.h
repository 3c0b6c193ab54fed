// figure_people.h -- the human rig: a small skeleton seen from the side, the front or the back, dressed by an outfit.
#pragma once

#include <functional>

#include "datagen/figure_rig.h"

namespace datagen::fig {

// Design units: a standing person is 100 units tall, the hip is the origin, feet at +47.5.
constexpr double kHipHeight = 47.5;
constexpr double kPersonHeight = 100;

enum class Headgear { PithHelmet, MinerHelmet, Plumes, DiveMask, Bare };

struct Outfit {
    Colour skin = Hex(0xE2AD80);
    Colour shirt = Hex(0xC9B27A);
    Colour trousers = Hex(0x6E5638);
    Colour boots = Hex(0x3E2C1C);
    Colour hat = Hex(0xEDE3C0);
    Colour band = Hex(0x5A4128);
    Colour hair = Hex(0x4A3020);
    Headgear headgear = Headgear::PithHelmet;
    bool longTrousers = true;
    bool barefoot = false;
    bool bareChest = false;    // no shirt: the torso takes the skin colour
    bool longSleeves = false;  // sleeves to the wrist (wetsuits)
    bool backpack = false;
    Colour pack = Hex(0x7B6A3E);
    bool rifle = false;
};

// Angles in degrees. Legs: upper = thigh from vertical (+ forward), bend = knee (shin swings
// back by it). Arms: upper = from vertical (+ forward), bend = elbow (forearm swings forward).
struct Limb {
    double upper = 0;
    double bend = 0;
};

struct SidePose {
    double lean = 0;  // torso, + forward
    double head = 0;  // head tilt on top of the lean, + nods forward
    Limb farLeg;
    Limb nearLeg;
    Limb farArm;
    Limb nearArm;
    double farFoot = 0;  // ankle: + points the toe down
    double nearFoot = 0;
};

struct SideJoints {
    Pt hip;
    Pt shoulder;
    Pt neck;
    Pt head;
    Pt knee[2];  // 0 far, 1 near
    Pt ankle[2];
    Pt elbow[2];
    Pt hand[2];
    double footAngle[2] = {90, 90};
    double lean = 0;
    double headAngle = 0;
};

SideJoints SolveSide(const SidePose& pose);

// Extra layers: behind the far arm (packs, slung rifles), and in front of everything (things in
// the near hand, shields).
using Layer = std::function<void(const Pen&, const SideJoints&)>;

// The person facing right, in design units at the current origin.
void DrawSide(const Pen& pen, const SidePose& pose, const Outfit& outfit, const Layer& behind = {},
              const Layer& front = {});

// Only the head and headgear (swimmers, faces above a boat's rim).
void DrawSideHead(const Pen& pen, Pt centre, double tiltDegrees, const Outfit& outfit);

// Towards the viewer (front) or away (back): legs lift by 0..1 each, arms swing -1..1.
struct FacePose {
    double liftLeft = 0;
    double liftRight = 0;
    double swingLeft = 0;
    double swingRight = 0;
    double bob = 0;  // whole body up by this many units
};
void DrawFront(const Pen& pen, const FacePose& pose, const Outfit& outfit);
void DrawBack(const Pen& pen, const FacePose& pose, const Outfit& outfit);
// Head seen from the front or from behind, centred at c.
void DrawFrontHead(const Pen& pen, Pt c, const Outfit& outfit, bool fromBehind);

// How far below the hip the lowest point of the feet lies, in design units.
double LowestPoint(const SidePose& pose);

// Walk cycle by phase 0..1 (0 is the standing moment), stride 0..1.
SidePose WalkPose(double phase, double stride);
SidePose RunPose(double phase);

// Sets up the user space for a person: translates to the hip (tile pixels), scales design
// units to pixels, and returns a pen whose outline is outlinePx pixels wide.
Pen PersonPen(cairo_t* cr, Pt hipPx, double scale, double outlinePx = 1.3);

}  // namespace datagen::fig
