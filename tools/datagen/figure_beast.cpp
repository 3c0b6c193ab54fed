// figure_beast.cpp -- jointed animal legs and gaits, tapering tails, eyes.
#include "datagen/figure_beast.h"

#include <algorithm>
#include <cmath>

namespace datagen::fig {

// Poses and paints the parts of animal figures with cairo and runs a figure through its frames.
// DrawCycle turns each frame into a phase; the leg routines pass a phase through Striding to Gait
// for the angles, then to DrawBeastLeg for the shapes. Callers paint far legs, body and near legs
// in that order, since later shapes cover earlier ones. Gait works in degrees: at phase + offset 0
// the leg passes base, moving forward and folded most, and at 0.25 it reaches base + swing with no
// fold left.
LegAngles Gait(double phase, double offset, double base, double swing, double bend, double fold) {
    const double t = 2 * kPi * (phase + offset);
    LegAngles a;
    a.upper = base + swing * std::sin(t);
    // Folded most while the leg swings forward (the cosine's positive half).
    a.lower = a.upper - bend - fold * std::max(0.0, std::cos(t));
    return a;
}

// The lower segment goes first so the upper one covers its end at the knee. Feet are sized by r2
// and reach towards +x, the way the figure faces, and they stay level whatever the leg's angle.
// The returned point is the end of the lower segment, a little above the sole.
Pt DrawBeastLeg(const Pen& pen, Pt root, LegAngles a, const LegLook& look, double shade) {
    const Colour c = Shade(look.colour, shade);
    const Colour fc = Shade(look.footColour, shade);
    const Pt knee = Polar(root, look.upper, a.upper);
    const Pt foot = Polar(knee, look.lower, a.lower);
    Capsule(pen, knee, foot, look.r1 * 0.92, look.r2, c);
    Capsule(pen, root, knee, look.r0, look.r1, c);
    const double r = look.r2;
    switch (look.foot) {
        case FootKind::Hoof:
            Polygon(pen,
                    {foot + Pt{-r * 1.0, -r * 0.2}, foot + Pt{r * 1.1, -r * 0.2}, foot + Pt{r * 1.5, r * 1.4},
                     foot + Pt{-r * 1.0, r * 1.4}},
                    fc);
            break;
        case FootKind::Paw:
            Ellipse(pen, foot + Pt{r * 0.6, r * 0.5}, r * 1.6, r * 1.05, 0, c);
            break;
        case FootKind::Pad:
            Ellipse(pen, foot + Pt{0, r * 0.3}, r * 1.2, r * 0.75, 0, c);
            for (int i = -1; i <= 1; ++i) {
                Ellipse(pen, foot + Pt{r * 0.55 * i + r * 0.3, r * 0.75}, r * 0.32, r * 0.24, 0, fc);
            }
            break;
        case FootKind::Claws:
            Ellipse(pen, foot + Pt{r * 0.8, r * 0.3}, r * 1.8, r * 0.9, 0, c);
            for (int i = 0; i < 3; ++i) {
                const Pt base = foot + Pt{r * (1.0 + 0.7 * i), r * 0.6};
                Polygon(pen, {base, base + Pt{r * 0.9, r * 0.55}, base + Pt{-r * 0.1, r * 0.7}}, fc);
            }
            break;
    }
    return foot;
}

void Tail(const Pen& pen, const std::vector<Pt>& points, double r0, double r1, Colour colour) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // One outlined tapering band: the left edge out, the right edge back.
    std::vector<Pt> left;
    std::vector<Pt> right;
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs between its two neighbours, which keeps the band even
        // through a bend; the ends use themselves in place of the missing neighbour.
        const Pt a = points[i == 0 ? 0 : i - 1];
        const Pt b = points[i + 1 < n ? i + 1 : n - 1];
        Pt d = b - a;
        const double len = std::hypot(d.x, d.y);
        // Coinciding neighbours give a zero direction here instead of a division by zero.
        d = d * (1.0 / (len > 0 ? len : 1));
        const Pt nrm = {-d.y, d.x};
        // Five points from r0 = 6 to r1 = 2 get the radii 6, 5, 4, 3, 2.
        const double r = r0 + (r1 - r0) * static_cast<double>(i) / static_cast<double>(n - 1);
        left.push_back(points[i] + nrm * r);
        right.push_back(points[i] - nrm * r);
    }
    cairo_t* cr = pen.cr;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr, left[i].x, left[i].y);
    const Pt tip = points[n - 1];
    cairo_arc(cr, tip.x, tip.y, r1, std::atan2(left[n - 1].y - tip.y, left[n - 1].x - tip.x),
              std::atan2(right[n - 1].y - tip.y, right[n - 1].x - tip.x));
    for (std::size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
    Paint(pen, colour);
}

// Needs a count of at least 2, since the step is 1 / (count - 1): a count of 5 gives t = 0, 0.25,
// 0.5, 0.75 and 1.
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int count) {
    std::vector<Pt> out;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        const double u = 1 - t;
        out.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return out;
}

// Painted from the back forwards. Iris and pupil sit off centre towards +x, so the animal looks
// where it runs; the glint lies above the middle, as y grows downwards.
void Eye(const Pen& pen, Pt c, double r, Colour iris) {
    Ellipse(pen, c, r, r, 0, Hex(0xF4F0E2));
    Dot(pen, c + Pt{r * 0.25, 0}, r * 0.62, iris);
    Dot(pen, c + Pt{r * 0.35, 0}, r * 0.34, Hex(0x101010));
    Dot(pen, c + Pt{r * 0.1, -r * 0.3}, r * 0.2, Hex(0xFFFFFF));
}

namespace {

// Both angles are measured from straight down, so turning the upper segment does not carry the
// lower one along; that is why each has its own tuck.
LegAngles Striding(double phase, double offset, const Stride& s, double tuck) {
    LegAngles a = Gait(phase, offset, s.base, s.swing, s.bend, s.fold);
    a.upper += s.tuckUpper * tuck;
    a.lower += s.tuckLower * tuck;
    return a;
}

}  // namespace

void DrawFarLeg(const Pen& pen, const LegPair& legs, Pt root, double phase, double tuck) {
    // The lead keeps the offset within one cycle.
    double offset = legs.offset + legs.farLead;
    // An offset of 0.7 with a lead of 0.5 gives 1.2 and wraps to 0.2. One subtraction is enough
    // while the sum stays below 2.
    if (offset >= 1) offset -= 1;
    DrawBeastLeg(pen, root + legs.farShift, Striding(phase, offset, legs.stride, tuck), legs.look,
                 kBeastFarShade);
}

void DrawNearLeg(const Pen& pen, const LegPair& legs, Pt root, double phase, double tuck) {
    DrawBeastLeg(pen, root, Striding(phase, legs.offset, legs.stride, tuck), legs.look, 1.0);
}

namespace {

LegPair Hind(const FourLegs& legs) {
    return {legs.look, legs.hind, legs.hindOffset, legs.farLead, legs.farShift};
}
LegPair Fore(const FourLegs& legs) {
    return {legs.look, legs.fore, legs.foreOffset, legs.farLead, legs.farShift};
}

}  // namespace

void DrawFarLegs(const Pen& pen, const FourLegs& legs, Pt hind, Pt fore, double phase, double tuck) {
    DrawFarLeg(pen, Hind(legs), hind, phase, tuck);
    DrawFarLeg(pen, Fore(legs), fore, phase, tuck);
}

void DrawNearLegs(const Pen& pen, const FourLegs& legs, Pt hind, Pt fore, double phase, double tuck) {
    DrawNearLeg(pen, Hind(legs), hind, phase, tuck);
    DrawNearLeg(pen, Fore(legs), fore, phase, tuck);
}

// The clip keeps the marks inside the body, and the save and restore pair lifts it again. Clipping
// uses up the path, so it is built anew for the last stroke, which repairs the inner half of the
// outline where marks covered it.
void MarkedBody(const Pen& pen, const std::vector<Pt>& body, Colour fill, const std::function<void()>& marks,
                bool outlineOver) {
    Smooth(pen, body, fill);
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    PathSmooth(cr, body);
    cairo_clip(cr);
    marks();
    cairo_restore(cr);
    if (!outlineOver) return;
    PathSmooth(cr, body);
    cairo_set_source_rgb(cr, pen.outline.r, pen.outline.g, pen.outline.b);
    cairo_set_line_width(cr, pen.width);
    cairo_stroke(cr);
}

Pen OutlinePen(cairo_t* cr, double outlinePx) {
    Pen pen;
    pen.cr = cr;
    pen.width = outlinePx;
    return pen;
}

// Stops short of 1 so the last frame leads into the first without repeating it: 8 frames run from
// 0 to 0.875.
double Phase(int frame, int frames) { return static_cast<double>(frame) / frames; }

void DrawCycle(Sheet& sheet, CycleFigure figure, double outlinePx) {
    constexpr bool kFacingLeft = true;
    for (int f = 0; f < sheet.FrameCount(); ++f) {
        figure(OutlinePen(sheet.Begin(f, kFacingLeft), outlinePx), Phase(f, sheet.FrameCount()));
        sheet.End();
    }
}

}  // namespace datagen::fig
