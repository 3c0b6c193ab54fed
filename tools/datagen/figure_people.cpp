// figure_people.cpp -- the human rig: skeleton, body parts, heads and headgear, walk and run poses.
#include "datagen/figure_people.h"

#include <algorithm>
#include <cmath>

namespace datagen::fig {
namespace {

// Bone lengths in design units (a person is 100 tall).
constexpr double kTorso = 26;
// Measured from the hip, not from the shoulder: the neck starts 2.5 above the shoulder point.
constexpr double kNeckBase = 28.5;
constexpr double kNeckToHead = 9.5;
constexpr double kHeadRadius = 7.2;
// Thigh and shin add up to 44, the height at which SolveFront puts a standing ankle, so the side
// and front views stand equally tall.
constexpr double kThigh = 23;
constexpr double kShin = 21;
constexpr double kUpperArm = 18;
constexpr double kForearm = 16;
// The far limbs are a shade darker, so the two sides of a body stay apart.
constexpr double kFarShade = 0.78;
// Heads are drawn larger than life so faces and hats read at game size.
constexpr double kHeadScale = 1.18;

// A local frame on the torso: forward and up.
struct Frame {
    Pt origin;
    Pt up;
    Pt fwd;
    // Places a point given as distance in front of the spine and height above the hip, so whatever
    // is drawn through the frame leans with the body. (0, 26) is the shoulder.
    Pt operator()(double f, double u) const { return origin + fwd * f + up * u; }
};

// Shoulder and hip must differ, as their distance divides; SolveSide keeps them 26 apart. With y
// growing downwards an upright body has up = (0, -1) and so fwd = (1, 0), facing right.
Frame TorsoFrame(const SideJoints& j) {
    Pt u = j.shoulder - j.hip;
    const double len = std::hypot(u.x, u.y);
    u = u * (1.0 / len);
    return {j.hip, u, {-u.y, u.x}};
}

std::vector<Pt> Local(const Frame& f, std::initializer_list<Pt> pts) {
    std::vector<Pt> out;
    for (const Pt& p : pts) out.push_back(f(p.x, p.y));
    return out;
}

// Foot frame: along the foot and towards the sole.
void DrawFoot(const Pen& pen, Pt ankle, double angle, const Outfit& o, double shade) {
    // A foot angle of 90 is level: f is then (1, 0) towards the toes and d is (0, 1) towards the
    // sole. The shapes below use a along f and b along d, from the ankle.
    const Pt f = Polar({0, 0}, 1, angle);
    const Pt d = {-f.y, f.x};
    auto at = [&](double a, double b) { return ankle + f * a + d * b; };
    if (o.barefoot) {
        Smooth(pen, {at(-2.8, -2), at(-3, 2.4), at(6.5, 2.8), at(7, 1), at(3, -1.2)}, Shade(o.skin, shade));
        return;
    }
    Smooth(pen,
           {at(-3.6, -2.6), at(-3.9, 2.9), at(3, 3.4), at(8.2, 3.2), at(8.8, 1.0), at(5, -1.6), at(1.5, -3.4)},
           Shade(o.boots, shade));
}

// The shin covers the end of the thigh at the knee. The thigh is cloth for every outfit;
// longTrousers decides about the shin alone.
void DrawLeg(const Pen& pen, const SideJoints& j, int side, const Outfit& o, double shade) {
    const Colour cloth = Shade(o.trousers, shade);
    const Colour skin = Shade(o.skin, shade);
    Capsule(pen, j.hip, j.knee[side], 5.0, 4.0, cloth);
    Capsule(pen, j.knee[side], j.ankle[side], 4.0, 3.0, o.longTrousers ? cloth : skin);
    DrawFoot(pen, j.ankle[side], j.footAngle[side], o, shade);
}

// With a bare chest the sleeve colour is skin already, so longSleeves then changes nothing. The
// hand comes last to cover the end of the forearm.
void DrawArm(const Pen& pen, const SideJoints& j, int side, const Outfit& o, double shade) {
    const Colour skin = Shade(o.skin, shade);
    const Colour sleeve = o.bareChest ? skin : Shade(o.shirt, shade);
    // Must stay the same point as the arm root in SolveSide, or the upper arm would no longer have
    // its solved length and angle.
    const Pt root = Lerp(j.shoulder, j.hip, 0.1);
    Capsule(pen, j.elbow[side], j.hand[side], 2.8, 2.4, o.longSleeves ? sleeve : skin);
    Capsule(pen, root, j.elbow[side], 3.6, 3.0, sleeve);
    Ellipse(pen, j.hand[side], 3.1, 3.1, 0, skin);
}

void DrawTorso(const Pen& pen, const SideJoints& j, const Outfit& o) {
    const Frame t = TorsoFrame(j);
    // Neck and pelvis go first: the neck starts at height 24, inside the chest, and the body shape
    // hides the join.
    Capsule(pen, t(0.5, 24), j.neck + t.up * 1.5, 3.0, 2.8, o.skin);
    Ellipse(pen, t(0, 1), 7.2, 5.6, j.lean, o.trousers);
    const Colour body = o.bareChest ? o.skin : o.shirt;
    Smooth(pen,
           Local(t, {{-6.5, -1},
                     {-7.2, 10},
                     {-7, 20},
                     {-5, 26},
                     {1, 28},
                     {6.5, 24.5},
                     {7.8, 16},
                     {7, 6},
                     {6, -1},
                     {0, -2.5}}),
           body);
    // The belt straddles the hip line and covers the seam between shirt and trousers.
    Polygon(pen, Local(t, {{-6.7, -0.5}, {6.3, -0.5}, {6.5, 2.2}, {-6.9, 2.2}}), o.band);
    if (!o.bareChest) {
        // Shirt pocket and placket, so the chest reads as cloth.
        Stroke(pen, t(5.2, 3), t(6.8, 22), 0.7, Shade(o.shirt, 0.75));
        Polygon(pen, Local(t, {{1.5, 15}, {5.8, 15}, {5.5, 19.5}, {1.8, 19.5}}), Shade(o.shirt, 0.9));
    }
}

void BackpackSide(const Pen& pen, const SideJoints& j, const Outfit& o) {
    const Frame t = TorsoFrame(j);
    // Negative forward values lie behind the back. The inner edge at -6 is inside the torso's
    // outline, so the torso painted later hides it and the pack seems to rest on the back.
    Smooth(pen, Local(t, {{-6, 5}, {-12.5, 6}, {-14, 14}, {-13, 23}, {-6, 25}}), o.pack);
    Capsule(pen, t(-10.5, 26.5), t(-8, 26.5), 3.5, 3.5, Shade(o.pack, 1.25));  // bedroll
    Stroke(pen, t(-13.3, 15), t(-6.5, 15), 0.8, Shade(o.pack, 0.7));
}

void RifleSide(const Pen& pen, const SideJoints& j) {
    // Slung upright behind the back, in the torso's frame, so it tilts with the lean. The body is
    // painted afterwards and covers what overlaps.
    const Frame t = TorsoFrame(j);
    const Pt butt = t(-11, 1);
    const Pt grip = t(-8.5, 14);
    const Pt muzzle = t(-2.5, 47);
    Capsule(pen, butt, grip, 2.6, 1.8, Hex(0x7A4A22));
    Rod(pen, grip, muzzle, 1.6, Hex(0x44464E));
}

// The crown of a helmet: the upper half of an ellipse, closed along its rim.
void Dome(const Pen& pen, Pt centre, double rx, double ry, Colour fill) {
    cairo_t* cr = pen.cr;
    // Without this the arc would be joined by a line to any current point left from earlier
    // drawing.
    cairo_new_sub_path(cr);
    // The stretch applies just while the arc is laid down. It is undone before Paint, so the
    // outline keeps an even width instead of being squashed with the ellipse.
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, rx, ry);
    // With y downwards, the angles from pi to two pi run over the top.
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    Paint(pen, fill);
}

}  // namespace

// Works outwards from the hip at the origin, each joint from the one before it. Angles are degrees
// from straight down, positive forwards, so straight up is 180 and a lean is taken off that: a
// lean of 14 points the torso at 166, tipped forward.
SideJoints SolveSide(const SidePose& p) {
    SideJoints j;
    j.lean = p.lean;
    j.headAngle = p.lean + p.head;
    j.hip = {0, 0};
    j.shoulder = Polar(j.hip, kTorso, 180 - p.lean);
    j.neck = Polar(j.hip, kNeckBase, 180 - p.lean);
    j.head = Polar(j.neck, kNeckToHead, 180 - j.headAngle);
    // Index 0 is the far side and 1 the near one; DrawSide relies on this when it shades and
    // orders the limbs.
    const Limb legs[2] = {p.farLeg, p.nearLeg};
    const Limb arms[2] = {p.farArm, p.nearArm};
    const double feet[2] = {p.farFoot, p.nearFoot};
    for (int s = 0; s < 2; ++s) {
        j.knee[s] = Polar(j.hip, kThigh, legs[s].upper);
        // A knee bends backwards: a thigh at 30 with a bend of 40 puts the shin at -10.
        const double shin = legs[s].upper - legs[s].bend;
        j.ankle[s] = Polar(j.knee[s], kShin, shin);
        // Square to the shin at 0. A positive foot value points the toes down: a vertical shin
        // with a foot of 10 gives 80, just below level.
        j.footAngle[s] = shin + 90 - feet[s];
        const Pt root = Lerp(j.shoulder, j.hip, 0.1);
        // Arm angles count from the torso's own line, hence the lean taken off: an arm at 0 lies
        // along the body however far it leans. The elbow bend is added, so the forearm folds
        // forwards, opposite to a knee.
        j.elbow[s] = Polar(root, kUpperArm, arms[s].upper - p.lean);
        j.hand[s] = Polar(j.elbow[s], kForearm, arms[s].upper - p.lean + arms[s].bend);
    }
    return j;
}

// Everything is given in head units around the centre, x towards the face and y down. A positive
// tilt turns the face downwards, matching the forward lean added into headAngle. Headgear comes
// last, over hair and face.
void DrawSideHead(const Pen& pen, Pt centre, double tilt, const Outfit& o) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, Rad(tilt));
    cairo_scale(cr, kHeadScale, kHeadScale);
    // The hair sits behind and above the skin circle painted later, so it shows as a rim at the
    // back and top. Under the two helmets it is left out.
    if (o.headgear != Headgear::PithHelmet && o.headgear != Headgear::MinerHelmet) {
        Ellipse(pen, {-2.2, -1.5}, 6.8, 6.6, 0, o.hair);
    }
    // Painted before the face, which hides its base and leaves 1.2 units of tip: 6.4 + 2.0 against
    // a head radius of 7.2.
    Ellipse(pen, {6.4, 0.9}, 2.0, 1.7, 0, o.skin);  // nose
    Ellipse(pen, {0, 0}, kHeadRadius, kHeadRadius, 0, o.skin);
    Ellipse(pen, {-1.3, 0.6}, 1.6, 2.3, 0, Shade(o.skin, 0.88));  // ear
    Dot(pen, {3.8, -0.6}, 1.1, pen.outline);
    Stroke(pen, {4.0, 3.8}, {6.0, 3.5}, 0.8, Shade(o.skin, 0.55));
    switch (o.headgear) {
        case Headgear::PithHelmet:
            Dome(pen, {0.3, -3.8}, 8.7, 7.6, o.hat);
            Polygon(pen, {{-8.3, -5.6}, {8.9, -5.6}, {8.9, -3.8}, {-8.3, -3.8}}, o.band);
            // The brim is seen edge-on, so it is a thin ellipse laid across the lower edge of
            // crown and band.
            Ellipse(pen, {0.8, -3.5}, 12.6, 1.9, 0, Shade(o.hat, 0.9));
            Ellipse(pen, {0.3, -11.3}, 1.5, 1.0, 0, o.hat);
            break;
        case Headgear::MinerHelmet: {
            Dome(pen, {0, -2.6}, 8.4, 8.0, o.hat);
            Stroke(pen, {-1, -10.2}, {6.5, -6.5}, 1.2, Shade(o.hat, 1.35));  // shine
            Ellipse(pen, {0.5, -2.4}, 10.8, 1.6, 0, Shade(o.hat, 0.85));
            Polygon(pen, {{5.2, -9.2}, {9.6, -9.6}, {9.6, -4.4}, {5.4, -4.6}}, Hex(0x5C5E66));
            Ellipse(pen, {10.2, -7.0}, 1.5, 2.8, 0, Hex(0xFFF6B8));
            const Colour ray = Hex(0xFFE97A);
            // The rays start at 12.3 or beyond, clear of the lamp glass that ends at 11.7.
            Stroke(pen, {12.6, -7.0}, {17.5, -7.0}, 1.0, ray);
            Stroke(pen, {12.3, -9.4}, {16.3, -12.2}, 1.0, ray);
            Stroke(pen, {12.3, -4.6}, {16.3, -1.8}, 1.0, ray);
            break;
        }
        case Headgear::Plumes:
            Ellipse(pen, {-1.5, -10.5}, 1.6, 6.0, -18, Hex(0xF2EEE0));
            Ellipse(pen, {-4.5, -9.5}, 1.5, 5.5, -38, Hex(0xC8402A));
            Polygon(pen, {{-7.1, -3.9}, {7.1, -3.9}, {7.0, -1.6}, {-7.2, -1.6}}, o.band);
            break;
        case Headgear::DiveMask:
            // Hood over the head, the mask's glass in front, the mouthpiece below it.
            Smooth(pen, {{-7.6, 1.5}, {-6.5, -6.5}, {0, -8.4}, {6.5, -6}, {7.6, -1}, {4.5, 6}, {-4, 7}}, o.hat);
            Smooth(pen, {{2.8, -4.8}, {8.9, -4.8}, {9.6, -1.0}, {8.6, 1.8}, {3.0, 1.6}}, o.band);
            Smooth(pen, {{4.2, -3.6}, {8.2, -3.6}, {8.6, -1.0}, {7.9, 0.6}, {4.3, 0.5}}, Hex(0xA8E0F0));
            Capsule(pen, {6.0, 4.2}, {9.5, 4.8}, 1.6, 1.8, Hex(0x303236));
            break;
        case Headgear::Bare:
            break;
    }
    cairo_restore(cr);
}

// Paints from the far side to the near one, and the order is what gives depth. Pack and rifle go
// under everything, the torso hides the tops of both legs, and the near arm crosses the chest. The
// two layers are optional and receive the solved joints, so something held can be fixed to a hand;
// behind lies under the far arm, front over the whole figure.
void DrawSide(const Pen& pen, const SidePose& pose, const Outfit& o, const Layer& behind, const Layer& front) {
    const SideJoints j = SolveSide(pose);
    if (o.backpack) BackpackSide(pen, j, o);
    if (o.rifle) RifleSide(pen, j);
    if (behind) behind(pen, j);
    DrawArm(pen, j, 0, o, kFarShade);
    DrawLeg(pen, j, 0, o, kFarShade);
    DrawLeg(pen, j, 1, o, 1.0);
    DrawTorso(pen, j, o);
    DrawSideHead(pen, j.head, j.headAngle, o);
    DrawArm(pen, j, 1, o, 1.0);
    if (front) front(pen, j);
}

void DrawFrontHead(const Pen& pen, Pt c, const Outfit& o, bool fromBehind) {
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, kHeadScale, kHeadScale);
    // The ears are centred on the edge of the face, which then covers their inner halves.
    Ellipse(pen, {-7.2, 0.8}, 1.8, 2.6, 0, Shade(o.skin, 0.88));
    Ellipse(pen, {7.2, 0.8}, 1.8, 2.6, 0, Shade(o.skin, 0.88));
    Ellipse(pen, {0, 0}, 7.2, 7.8, 0, o.skin);
    if (fromBehind) {
        // Hair over the back of the head, the nape left bare.
        Smooth(pen,
               {{-7.0, -1}, {-5.5, -6.5}, {0, -7.8}, {5.5, -6.5}, {7.0, -1}, {5.5, 4.2}, {0, 3.2}, {-5.5, 4.2}},
               o.hair);
    } else {
        Dot(pen, {-2.7, 0.4}, 1.1, pen.outline);
        Dot(pen, {2.7, 0.4}, 1.1, pen.outline);
        Stroke(pen, {0, 1.4}, {0.4, 3.0}, 0.8, Shade(o.skin, 0.6));
        Stroke(pen, {-2.0, 5.0}, {2.0, 5.0}, 0.8, Shade(o.skin, 0.5));
    }
    switch (o.headgear) {
        case Headgear::PithHelmet:
            // The reverse of the side view: here the crown is painted over the brim.
            Ellipse(pen, {0, -4.2}, 12.5, 2.9, 0, Shade(o.hat, 0.9));
            Dome(pen, {0, -5.4}, 8.6, 7.6, o.hat);
            Polygon(pen, {{-8.6, -7.4}, {8.6, -7.4}, {8.6, -5.5}, {-8.6, -5.5}}, o.band);
            break;
        case Headgear::MinerHelmet:
            Ellipse(pen, {0, -3.2}, 10.5, 2.6, 0, Shade(o.hat, 0.85));
            Dome(pen, {0, -4.0}, 8.4, 7.8, o.hat);
            if (!fromBehind) {
                Ellipse(pen, {0, -7.5}, 2.8, 2.4, 0, Hex(0xFFF6B8));
            }
            break;
        case Headgear::Plumes:
            Ellipse(pen, {-2.5, -11.5}, 1.6, 5.5, -12, Hex(0xF2EEE0));
            Ellipse(pen, {2.5, -11.5}, 1.6, 5.5, 12, Hex(0xC8402A));
            Polygon(pen, {{-7.2, -5.0}, {7.2, -5.0}, {7.2, -2.8}, {-7.2, -2.8}}, o.band);
            break;
        case Headgear::DiveMask:
            Smooth(pen, {{-8, 0}, {-6.5, -7}, {0, -8.8}, {6.5, -7}, {8, 0}, {0, -2.5}}, o.hat);
            // From behind the same shape takes the hood's colour, so the glass disappears and the
            // hood closes.
            Smooth(pen, {{-6, -3.2}, {6, -3.2}, {6.4, 1.8}, {0, 3.0}, {-6.4, 1.8}},
                   fromBehind ? o.hat : Hex(0xA8E0F0));
            break;
        case Headgear::Bare:
            break;
    }
    cairo_restore(cr);
}

namespace {

// Index 0 is the side at negative x, the left of the picture, and 1 the right.
struct FrontParts {
    Pt hip[2];
    Pt knee[2];
    Pt ankle[2];
    Pt shoulder[2];
    Pt elbow[2];
    Pt hand[2];
    Pt head;
};

// The hip line is y = 0 and bob lifts the body above it. Ankles ignore bob and knees take half, so
// the feet stay planted while the body rises. With lift 1 and bob 2 the hip is at -2, the knee at
// 22 - 4 - 1 = 17 and the ankle at 36.
FrontParts SolveFront(const FacePose& p) {
    FrontParts f;
    const double lift[2] = {p.liftLeft, p.liftRight};
    const double swing[2] = {p.swingLeft, p.swingRight};
    for (int s = 0; s < 2; ++s) {
        const double side = s == 0 ? -1 : 1;
        f.hip[s] = {side * 4.6, -p.bob};
        f.knee[s] = {side * 5.0, 22 - lift[s] * 4 - p.bob * 0.5};
        f.ankle[s] = {side * 5.2, 44 - lift[s] * 8};
        f.shoulder[s] = {side * 10.2, -21.5 - p.bob};
        // An arm swinging towards or away from the viewer is shown by shortening: a swing of 1
        // raises the hand by 5 and draws it 1.5 inwards, and -1 does the opposite.
        f.elbow[s] = {side * (12.6 - 0.6 * swing[s]), -6.5 - p.bob - 1.5 * swing[s]};
        f.hand[s] = {side * (12.2 - 1.5 * swing[s]), 8.5 - p.bob - 5 * swing[s]};
    }
    f.head = {0, -37.5 - p.bob};
    return f;
}

void FrontLegs(const Pen& pen, const FrontParts& f, const Outfit& o, bool back) {
    for (int s = 0; s < 2; ++s) {
        // Shin before thigh, the other way round from DrawLeg, so the thigh overlaps at the knee.
        Capsule(pen, f.knee[s], f.ankle[s], 4.2, 3.4, o.longTrousers ? o.trousers : o.skin);
        Capsule(pen, f.hip[s], f.knee[s], 5.0, 4.3, o.trousers);
        const Colour foot = o.barefoot ? o.skin : o.boots;
        // Seen from the back the foot is smaller, as the heel hides the toes.
        if (back) {
            Ellipse(pen, f.ankle[s] + Pt{0, 2.6}, 4.3, 3.0, 0, foot);
        } else {
            Ellipse(pen, f.ankle[s] + Pt{0, 3.0}, 4.6, 3.6, 0, foot);
        }
    }
}

void FrontArms(const Pen& pen, const FrontParts& f, const Outfit& o) {
    for (int s = 0; s < 2; ++s) {
        Capsule(pen, f.elbow[s], f.hand[s], 2.9, 2.5, o.skin);
        Capsule(pen, f.shoulder[s], f.elbow[s], 3.7, 3.1, o.bareChest ? o.skin : o.shirt);
        Ellipse(pen, f.hand[s], 3.1, 3.2, 0, o.skin);
    }
}

// bob must be the value SolveFront was given, or the torso parts from shoulders and hips. The head
// joint already contains it and is not shifted again.
void FrontTorso(const Pen& pen, const FrontParts& f, const Outfit& o, double bob) {
    const Pt up = {0, -bob};
    auto P = [&](double x, double y) { return Pt{x, y} + up; };
    Capsule(pen, P(0, -24), f.head + Pt{0, 4}, 3.2, 3.0, o.skin);
    Ellipse(pen, P(0, 1), 9.2, 5.8, 0, o.trousers);
    Smooth(pen,
           {P(-7.8, -0.5), P(-8.6, -10), P(-10.5, -19), P(-9.5, -23.5), P(-4, -25.5), P(4, -25.5),
            P(9.5, -23.5), P(10.5, -19), P(8.6, -10), P(7.8, -0.5), P(0, 1)},
           o.bareChest ? o.skin : o.shirt);
    Polygon(pen, {P(-8.2, -1.5), P(8.2, -1.5), P(8.2, 1.2), P(-8.2, 1.2)}, o.band);
}

}  // namespace

// The rifle barrel is painted first, so the body hides its lower part and it rises over the
// shoulder. Arms follow the sling and lie over it; the head comes last and covers the neck.
void DrawFront(const Pen& pen, const FacePose& p, const Outfit& o) {
    const FrontParts f = SolveFront(p);
    if (o.rifle) {
        Rod(pen, {6.5, -6 - p.bob}, {12.5, -52 - p.bob}, 1.8, Hex(0x44464E));
    }
    FrontLegs(pen, f, o, false);
    FrontTorso(pen, f, o, p.bob);
    if (!o.bareChest) {
        const Pt up = {0, -p.bob};
        Stroke(pen, Pt{0, -23} + up, Pt{0, -3} + up, 0.8, Shade(o.shirt, 0.75));
        Polygon(pen, {Pt{-7, -19} + up, Pt{-2.5, -19} + up, Pt{-2.7, -14.5} + up, Pt{-6.8, -14.5} + up},
                Shade(o.shirt, 0.9));
        Polygon(pen, {Pt{2.5, -19} + up, Pt{7, -19} + up, Pt{6.8, -14.5} + up, Pt{2.7, -14.5} + up},
                Shade(o.shirt, 0.9));
    }
    if (o.rifle) {
        // The sling across the chest.
        const Pt up = {0, -p.bob};
        Stroke(pen, Pt{-8.5, -23} + up, Pt{7.8, -2.5} + up, 1.6, o.band);
    }
    FrontArms(pen, f, o);
    DrawFrontHead(pen, f.head, o, false);
}

// What is carried on the back is nearest the viewer here, so pack and rifle follow the torso
// instead of preceding it. The head still comes after them and covers the barrel where they cross.
void DrawBack(const Pen& pen, const FacePose& p, const Outfit& o) {
    const FrontParts f = SolveFront(p);
    FrontLegs(pen, f, o, true);
    FrontTorso(pen, f, o, p.bob);
    const Pt up = {0, -p.bob};
    if (o.backpack) {
        Smooth(pen,
               {Pt{-8, -22} + up, Pt{8, -22} + up, Pt{8.8, -12} + up, Pt{8, -3.5} + up, Pt{-8, -3.5} + up,
                Pt{-8.8, -12} + up},
               o.pack);
        Polygon(pen, {Pt{-7, -21} + up, Pt{7, -21} + up, Pt{6.4, -14} + up, Pt{-6.4, -14} + up},
                Shade(o.pack, 0.85));
        Capsule(pen, Pt{-9.5, -24.5} + up, Pt{9.5, -24.5} + up, 3.2, 3.2, Shade(o.pack, 1.25));  // bedroll
    }
    if (o.rifle) {
        Capsule(pen, Pt{-11, -1} + up, Pt{-6.5, -9} + up, 2.6, 1.9, Hex(0x7A4A22));
        Rod(pen, Pt{-6.5, -9} + up, Pt{12, -50} + up, 1.8, Hex(0x44464E));
    }
    FrontArms(pen, f, o);
    DrawFrontHead(pen, f.head, o, true);
}

// The largest y of both feet, measured from the hip, for standing a pose on the ground. It tests
// below the ankle and near the toes, since either can be lowest: a straight leg with a level foot
// gives 44 + 3.5 = 47.5 against 46.5 at the toes. Starting from 0, the result is never above the
// hip.
double LowestPoint(const SidePose& pose) {
    const SideJoints j = SolveSide(pose);
    double low = 0;
    for (int s = 0; s < 2; ++s) {
        low = std::max(low, j.ankle[s].y + 3.5);
        low = std::max(low, Polar(j.ankle[s], 8, j.footAngle[s]).y + 2.5);
    }
    return low;
}

// The legs run half a cycle apart, hence the opposite signs. At phase 0 with stride 1 the near leg
// passes under the body bent by 40 while the far one is nearly straight at 6; at 0.25 the near leg
// is 26 forward and the far one 26 back. A stride of 0 leaves a standing figure with its elbows
// bent by 12.
SidePose WalkPose(double phase, double stride) {
    const double s = std::sin(2 * kPi * phase);
    const double c = std::cos(2 * kPi * phase);
    SidePose p;
    p.lean = 3 * stride;
    p.nearLeg = {26 * s * stride, stride * (6 + 34 * std::max(0.0, c))};
    p.farLeg = {-26 * s * stride, stride * (6 + 34 * std::max(0.0, -c))};
    // Toes lift on the leg in front and point down on the one behind, as it pushes off.
    p.nearFoot = stride * (-8 * s);
    p.farFoot = stride * (8 * s);
    // Each arm swings against the leg of its own side.
    p.nearArm = {-24 * s * stride, 12 + 10 * stride};
    p.farArm = {24 * s * stride, 12 + 10 * stride};
    return p;
}

// The same cycle as WalkPose with fixed, larger angles. The 8 added to both thighs moves their
// range to -30..46, and knees bend from 20 up to 80.
SidePose RunPose(double phase) {
    const double s = std::sin(2 * kPi * phase);
    const double c = std::cos(2 * kPi * phase);
    SidePose p;
    p.lean = 14;
    // Takes back part of the lean, leaving the head tilted by 6 so the runner looks ahead.
    p.head = -8;
    p.nearLeg = {38 * s + 8, 20 + 60 * std::max(0.0, c)};
    p.farLeg = {-38 * s + 8, 20 + 60 * std::max(0.0, -c)};
    p.nearFoot = -10 * s;
    p.farFoot = 10 * s;
    p.nearArm = {-40 * s, 75};
    p.farArm = {40 * s, 75};
    return p;
}

// Moves the context's origin to the hip and makes one design unit scale pixels. The shift comes
// first because hipPx is in pixels. The change stays on cr, so a second call without a restore
// would add to it.
Pen PersonPen(cairo_t* cr, Pt hipPx, double scale, double outlinePx) {
    cairo_translate(cr, hipPx.x, hipPx.y);
    cairo_scale(cr, scale, scale);
    Pen pen;
    pen.cr = cr;
    // Cancels the scaling: at a scale of 0.5 an outline of 2 pixels needs a width of 4 units.
    pen.width = outlinePx / scale;
    return pen;
}

}  // namespace datagen::fig
