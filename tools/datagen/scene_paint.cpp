// scene_paint.cpp -- the painting kit shared by the scene sheets and the pictures.
#include "datagen/scene_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {
namespace {

// Holds a seeded random generator, colour arithmetic, a Cairo canvas that can be read back as
// pixels, a recorder of ground areas, and painters for plants, rocks, water and sky. The painters
// draw straight onto the context they are given and take their variety from the caller's
// generator, so the order of calls fixes both the overlaps and the random sequence. They change
// colour and line settings without putting them back, and many add to the current path without
// clearing it, so each expects to start with an empty one. The ground recorder works by comparing
// snapshots of the canvas, so it needs no help from the painters.
constexpr double kPi = 3.14159265358979323846;
constexpr int kRidgeWaves = 4;
constexpr double kRidgeStep = 4.0;  // pixels between the points of a ridge line

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// An xorshift generator whose output is scrambled by a multiplication; only the unmultiplied state
// is kept for the next step. The state must not be zero, since the shifts would keep it zero and
// every result would be 0.
std::uint64_t Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

// Takes exactly one draw. The shift keeps the top 53 bits, and dividing by 2^53 keeps the unit
// value below 1: a unit of 0.75 turns the range -8 to 8 into 4.
double Rng::Uniform(double lo, double hi) {
    // 53 random bits give every double in [0, 1) its own chance.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

// Both ends are included: Int(0, 3) has a span of 4 and yields 0 to 3. The span is computed in 64
// bits so that it cannot overflow, and hi must not be below lo, because hi = lo - 1 would make it
// a division by zero.
int Rng::Int(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return lo + static_cast<int>(Next() % span);
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Each channel is clamped on its own, so strong brightening can shift the hue: 0.9, 0.5, 0.2 times
// 1.3 becomes 1, 0.65, 0.26.
Rgb Scale(Rgb c, double f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f)}; }

// One shared factor changes the brightness, and a smaller offset per channel tints the colour. An
// amount of 0.2 gives a factor of 0.8 to 1.2 and offsets of up to 0.03. It takes four draws, and
// the braces fix their order as red, green, blue.
Rgb Vary(Rng& rng, Rgb c, double amount) {
    const double f = 1.0 + rng.Uniform(-amount, amount);
    return {Clamp01(c.r * f + rng.Uniform(-amount, amount) * 0.15),
            Clamp01(c.g * f + rng.Uniform(-amount, amount) * 0.15),
            Clamp01(c.b * f + rng.Uniform(-amount, amount) * 0.15)};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The context is created from the surface, so surface_ has to be declared before cr_ in the class:
// members are initialised in declaration order, not in the order written here.
Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Copies the pixels as 0xRRGGBB, row by row. The flush makes Cairo finish pending drawing before
// its memory is read directly.
RgbImage Canvas::ToImage() const {
    cairo_surface_flush(surface_);
    RgbImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // The stride is in bytes and may be larger than four times the width, so rows are found by it
    // and not by the width.
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // The top byte of this format is unused and has no defined value. Clearing it matters
            // because Ground compares these pixels for equality.
            image.pixels[static_cast<std::size_t>(y) * width_ + x] = row[x] & 0x00FFFFFFu;
        }
    }
    return image;
}

// Starts recording ground of one kind: what is painted from here until End counts as that kind.
// Marks that other painting has covered since the last End are dropped first. There is only one
// before_ snapshot, so the pairs cannot be nested.
void Ground::Begin(GroundKind kind) {
    kind_ = kind;
    before_ = canvas_.ToImage().pixels;
    if (mask_.empty()) mask_.assign(before_.size(), 0);
    DropCovered(before_);
    open_ = true;
}

// Needs a Begin before it, since it compares the canvas with that snapshot. Every pixel that
// changed takes the current kind, replacing an older one; a pixel repainted in exactly its old
// colour does not count as changed.
void Ground::End() {
    after_ = canvas_.ToImage().pixels;
    for (std::size_t i = 0; i < after_.size(); ++i) {
        if (after_[i] != before_[i]) mask_[i] = kind_;
    }
    open_ = false;
}

// Compares with the canvas as the last End left it. If a rock is painted over part of a finished
// path, the pixels it changed lose their mark and the rest of the path keeps its own. Before the
// first End, after_ is empty and nothing happens.
void Ground::DropCovered(const std::vector<std::uint32_t>& now) {
    for (std::size_t i = 0; i < after_.size(); ++i) {
        if (now[i] != after_[i]) mask_[i] = kNoGround;
    }
}

// Gives an all-kNoGround mask when nothing was recorded or a recording is still open.
std::vector<std::uint8_t> Ground::Mask() const {
    if (mask_.empty() || open_) {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(canvas_.Width()) * canvas_.Height(),
                                         kNoGround);
    }
    // Works on a copy, so that paint laid down since the last End is taken into account without
    // changing the recorder; more painting and recording can follow.
    std::vector<std::uint8_t> mask = mask_;
    const std::vector<std::uint32_t> now = canvas_.ToImage().pixels;
    for (std::size_t i = 0; i < after_.size(); ++i) {
        if (now[i] != after_[i]) mask[i] = kNoGround;
    }
    return mask;
}

// Only sets the source; the caller fills or strokes. Stops run from 0 at the first point to 1 at
// the second, and beyond the ends Cairo carries on with the end colours.
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<Stop> stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgb(pattern, s.at, s.colour.r, s.colour.g, s.colour.b);
    }
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);  // the source holds it now
}

void SetRadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                       std::initializer_list<Stop> stops) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1);
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgb(pattern, s.at, s.colour.r, s.colour.g, s.colour.b);
    }
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);  // the source holds it now
}

// The rectangle is added to the current path, so anything left in the path would be filled along
// with it.
void VerticalGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                      std::initializer_list<Stop> stops) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    SetLinearGradient(cr, 0, y0, 0, y1, stops);
    cairo_fill(cr);
}

// The colour fades to zero alpha exactly at the radius, so the circle that is filled shows no
// edge.
void RadialGlow(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The skyline is a sum of four sine waves with random phases, filled down to bottomY.
void Ridge(cairo_t* cr, Rng& rng, double x0, double x1, const RidgeStyle& style) {
    double phase[kRidgeWaves], length[kRidgeWaves], weight[kRidgeWaves];
    for (int i = 0; i < kRidgeWaves; ++i) {
        phase[i] = rng.Uniform(0, 2 * kPi);
        // Each wave is about 2.3 times shorter than the one before and half as strong. A
        // wavelength of 300 gives roughly 300, 130, 57 and 25 pixels, each varied by up to a
        // fifth.
        length[i] = style.wavelength / std::pow(2.3, i) * rng.Uniform(0.8, 1.2);
        weight[i] = 1.0 / std::pow(2.0, i);
    }
    cairo_move_to(cr, x0, style.bottomY);
    // Runs up to one step beyond x1 so that the closing edge falls outside the range and leaves no
    // slanted gap at its right end.
    for (double x = x0; x <= x1 + kRidgeStep; x += kRidgeStep) {
        double h = 0;
        for (int i = 0; i < kRidgeWaves; ++i) h += weight[i] * std::sin(x / length[i] * 2 * kPi + phase[i]);
        // The weights add up to 1.875, so dividing by 1.9 keeps the line within the amplitude: a
        // base of 280 and an amplitude of 30 stay between 250 and 310. A change to kRidgeWaves or
        // the weights needs a new divisor.
        cairo_line_to(cr, x, style.baseY - style.amplitude * h / 1.9);
    }
    cairo_line_to(cr, x1 + kRidgeStep, style.bottomY);
    cairo_close_path(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, style.baseY - style.amplitude, 0, style.bottomY);
    cairo_pattern_add_color_stop_rgb(pattern, 0, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void LeafCluster(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, Rgb leaf, int blobs) {
    // Dark underside first, then lit blobs towards the upper left, so the clump looks round.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < blobs; ++i) {
            const double a = rng.Uniform(0, 2 * kPi);
            // The square root spreads the blobs evenly over the ellipse; a plain uniform distance
            // would crowd them in the middle.
            const double d = std::sqrt(rng.Uniform(0, 1));
            double x = cx + std::cos(a) * rx * d;
            double y = cy + std::sin(a) * ry * d;
            double r = std::min(rx, ry) * rng.Uniform(0.28, 0.5);
            Rgb base = Vary(rng, leaf, 0.12);
            if (pass == 0) {
                base = Scale(base, 0.55);
                y += r * 0.25;
                r *= 1.1;
            } else {
                x -= rx * 0.12;
                y -= ry * 0.15;
                r *= 0.85;
            }
            // The bright inner circle sits up and to the left, as if lit from there. Its far edge
            // is about 0.63 r from the centre, inside the outer circle, so the gradient covers the
            // whole blob.
            cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
            const Rgb light = Scale(base, 1.35);
            const Rgb dark = Scale(base, 0.7);
            cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
            cairo_pattern_add_color_stop_rgb(p, 0.6, base.r, base.g, base.b);
            cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
            cairo_new_path(cr);
            // Lumpy outline: a circle with a wobbling radius reads as a mass of leaves.
            const int points = 14;
            // The radii are drawn before the outline so that the last point, k = 14, can reuse the
            // radius of point 0 and the shape closes without a jump.
            double wobble[points];
            for (int k = 0; k < points; ++k) wobble[k] = rng.Uniform(0.85, 1.1);
            for (int k = 0; k <= points; ++k) {
                const double t = 2 * kPi * k / points;
                const double rr = r * wobble[k % points];
                if (k == 0) {
                    cairo_move_to(cr, x + std::cos(t) * rr, y + std::sin(t) * rr);
                } else {
                    // Both control points lie halfway between two outline points and further out,
                    // at 1.12 r, so each piece bulges like a leaf.
                    const double tm = t - kPi / points;
                    const double rm = r * 1.12;
                    cairo_curve_to(cr, x + std::cos(tm) * rm, y + std::sin(tm) * rm, x + std::cos(tm) * rm,
                                   y + std::sin(tm) * rm, x + std::cos(t) * rr, y + std::sin(t) * rr);
                }
            }
            cairo_close_path(cr);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
}

namespace {

// The lean moves only the top, by at most 8% of the height, while the roots stay around x. The
// outline is 1.6 widths across at the ground and 0.9 at the top, because topW counts for each
// side.
void Trunk(cairo_t* cr, Rng& rng, double x, double baseY, double topY, double width, Rgb bark) {
    const double lean = rng.Uniform(-0.08, 0.08) * (baseY - topY);
    const double topW = width * 0.45;
    cairo_new_path(cr);
    cairo_move_to(cr, x - width * 0.8, baseY);  // flared roots
    cairo_curve_to(cr, x - width * 0.5, baseY - width * 0.4, x - width * 0.5, (baseY + topY) / 2,
                   x + lean - topW, topY);
    cairo_line_to(cr, x + lean + topW, topY);
    cairo_curve_to(cr, x + width * 0.5, (baseY + topY) / 2, x + width * 0.5, baseY - width * 0.4,
                   x + width * 0.8, baseY);
    cairo_close_path(cr);
    // The lightest band is at 35%, left of the middle, which rounds the trunk and agrees with the
    // light on the leaves.
    cairo_pattern_t* p = cairo_pattern_create_linear(x - width, 0, x + width, 0);
    const Rgb dark = Scale(bark, 0.55), light = Scale(bark, 1.3);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Bark furrows.
    SetColour(cr, Scale(bark, 0.5), 0.5);
    cairo_set_line_width(cr, std::max(1.0, width * 0.06));
    const int furrows = 3 + static_cast<int>(width / 8);
    for (int i = 0; i < furrows; ++i) {
        const double fx = x + rng.Uniform(-0.35, 0.35) * width;
        const double y0 = rng.Uniform(topY, baseY);
        const double len = rng.Uniform(0.1, 0.3) * (baseY - topY);
        cairo_move_to(cr, fx, y0);
        // The end is held at baseY so that no furrow runs into the ground.
        cairo_curve_to(cr, fx + rng.Uniform(-2, 2), y0 + len / 3, fx + rng.Uniform(-2, 2), y0 + 2 * len / 3,
                       fx + rng.Uniform(-2, 2), std::min(baseY, y0 + len));
        cairo_stroke(cr);
    }
}

}  // namespace

// Trunk and branches come first and the leaves last, so the crown hides where they end. The trunk
// stops halfway down the crown: for a height of 200 and a crownDepth of 0.5 that is 50 pixels
// below the top.
void BroadleafTree(cairo_t* cr, Rng& rng, double x, double baseY, double height, const TreeStyle& style) {
    const double topY = baseY - height;
    const double crownH = height * style.crownDepth;
    const double crownW = height * style.crownWidth;
    const double trunkW = height * 0.06 + 3;
    Trunk(cr, rng, x, baseY, topY + crownH * 0.5, trunkW, style.bark);
    // Branches reaching into the crown.
    SetColour(cr, Scale(style.bark, 0.8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double by = topY + crownH * rng.Uniform(0.5, 0.9);
        const double ex = x + rng.Uniform(-0.45, 0.45) * crownW;
        cairo_set_line_width(cr, trunkW * 0.35);
        cairo_move_to(cr, x, by + crownH * 0.2);
        cairo_curve_to(cr, x, by, (x + ex) / 2, by - crownH * 0.1, ex, by - crownH * 0.2);
        cairo_stroke(cr);
    }
    // At least four clumps, plus one for each 40 pixels of crown width: 160 pixels give eight.
    const int clumps = 4 + static_cast<int>(crownW / 40);
    for (int i = 0; i < clumps; ++i) {
        const double t = clumps == 1 ? 0.5 : static_cast<double>(i) / (clumps - 1);
        const double cx = x + (t - 0.5) * crownW * 0.8 + rng.Uniform(-0.08, 0.08) * crownW;
        // A parabola that is 1 in the middle and 0 at both ends. It lifts the middle clumps to
        // about a quarter of the crown's depth while the outer ones hang at about 0.55, which
        // gives a domed top.
        const double arch = 1.0 - 4.0 * (t - 0.5) * (t - 0.5);
        const double cy = topY + crownH * (0.55 - 0.3 * arch) + rng.Uniform(-0.06, 0.06) * crownH;
        LeafCluster(cr, rng, cx, cy, crownW * 0.22, crownH * 0.3, style.leaf, 6);
    }
}

void PalmTree(cairo_t* cr, Rng& rng, double x, double baseY, double height, Rgb bark, Rgb leaf) {
    const double bend = rng.Uniform(-0.25, 0.25) * height;
    const double topX = x + bend, topY = baseY - height;
    // Ringed trunk: a chain of slightly overlapping segments.
    const int rings = static_cast<int>(height / 9);
    // The sideways shift grows with t squared, so the trunk leaves the ground upright and bends
    // more towards the top. Segments are 12 pixels tall and a little over 9 apart, so they
    // overlap.
    for (int i = 0; i < rings; ++i) {
        const double t = static_cast<double>(i) / rings;
        const double px = x + bend * t * t;
        const double py = baseY - height * t;
        const double w = (height * 0.045 + 3) * (1.0 - 0.4 * t);
        SetColour(cr, Scale(bark, i % 2 ? 0.85 : 1.0));
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, w, 6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Restoring undoes the scaling but keeps the path, because the path is not part of the
        // saved state. The ellipse can then be filled as usual.
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Fronds: arching curves with leaflets hanging from them.
    const int fronds = 8;
    for (int f = 0; f < fronds; ++f) {
        // Eight fronds fan out around straight up in steps of 0.42 radians, the outermost about 84
        // degrees to each side. The 0.45 len added to the tip's height below makes the ends droop.
        const double a = -kPi / 2 + (f - (fronds - 1) / 2.0) * 0.42 + rng.Uniform(-0.1, 0.1);
        const double len = height * rng.Uniform(0.38, 0.5);
        const double ex = topX + std::cos(a) * len * 1.2;
        const double ey = topY + std::sin(a) * len * 0.5 + len * 0.45;
        const double mx = topX + std::cos(a) * len * 0.6;
        const double my = topY + std::sin(a) * len * 0.55 - len * 0.1;
        const Rgb c = Vary(rng, leaf, 0.12);
        // Stops at 22 of 23 steps, so the leaflets end just short of the tip; they also shrink on
        // the way out, to about 0.4 of their first length.
        for (int k = 1; k <= 22; ++k) {
            const double t = k / 23.0;
            const double px = (1 - t) * (1 - t) * topX + 2 * (1 - t) * t * mx + t * t * ex;
            const double py = (1 - t) * (1 - t) * topY + 2 * (1 - t) * t * my + t * t * ey;
            const double l = len * 0.3 * (1 - t * 0.6);
            SetColour(cr, Scale(c, 0.8 + 0.3 * (k % 2)));
            cairo_set_line_width(cr, 1.5 + height * 0.018);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px - l * 0.3, py + l);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px + l * 0.3, py + l * 0.9);
            cairo_stroke(cr);
        }
        SetColour(cr, Scale(c, 0.7));
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, mx, my, mx, my, ex, ey);
        cairo_stroke(cr);
    }
    SetColour(cr, Hex(0x5A4020));
    cairo_arc(cr, topX, topY + 4, height * 0.03 + 2, 0, 2 * kPi);
    cairo_fill(cr);
}

void Fern(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb leaf) {
    const int fronds = 7 + rng.Int(0, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int f = 0; f < fronds; ++f) {
        // The half step keeps the outer fronds off the horizontal. The length below is greatest in
        // the middle: with seven fronds the outer ones get about 0.69 of the middle one's factor.
        const double a = -kPi + (f + 0.5) * kPi / fronds + rng.Uniform(-0.12, 0.12);
        const double len = size * rng.Uniform(0.7, 1.0) * (0.6 + 0.4 * std::sin((f + 0.5) * kPi / fronds));
        const double ex = x + std::cos(a) * len;
        const double ey = y + std::sin(a) * len * 0.8;
        const double mx = x + std::cos(a) * len * 0.55;
        const double my = y + std::sin(a) * len * 0.8 - len * 0.25;
        const Rgb c = Vary(rng, leaf, 0.15);
        const int leaflets = 10;
        for (int k = 1; k < leaflets; ++k) {
            const double t = static_cast<double>(k) / leaflets;
            const double px = (1 - t) * (1 - t) * x + 2 * (1 - t) * t * mx + t * t * ex;
            const double py = (1 - t) * (1 - t) * y + 2 * (1 - t) * t * my + t * t * ey;
            const double l = size * 0.16 * (1 - t * 0.7);
            SetColour(cr, Scale(c, 0.85 + 0.3 * (k % 2)));
            cairo_set_line_width(cr, std::max(1.5, size * 0.05));
            cairo_move_to(cr, px, py);
            // The two leaflets leave the frond at 1.2 radians, about 69 degrees, on either side of
            // its direction.
            cairo_line_to(cr, px + std::cos(a - 1.2) * l, py + std::sin(a - 1.2) * l);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px + std::cos(a + 1.2) * l, py + std::sin(a + 1.2) * l);
            cairo_stroke(cr);
        }
        SetColour(cr, Scale(c, 0.6));
        cairo_set_line_width(cr, std::max(1.0, size * 0.03));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, mx, my, mx, my, ex, ey);
        cairo_stroke(cr);
    }
}

// Blades are rooted on one line at y. The first control point is straight above the root, so a
// blade rises upright before it leans, by up to half its height.
void GrassTuft(cairo_t* cr, Rng& rng, double x, double y, double height, Rgb blade) {
    const int blades = 6 + rng.Int(0, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < blades; ++i) {
        const double bx = x + rng.Uniform(-height * 0.25, height * 0.25);
        const double h = height * rng.Uniform(0.5, 1.0);
        const double lean = rng.Uniform(-0.5, 0.5) * h;
        SetColour(cr, Vary(rng, blade, 0.2));
        cairo_set_line_width(cr, std::max(1.0, height * 0.06));
        cairo_move_to(cr, bx, y);
        cairo_curve_to(cr, bx, y - h * 0.5, bx + lean * 0.5, y - h * 0.8, bx + lean, y - h);
        cairo_stroke(cr);
    }
}

// Strokes are 3 pixels long at y0 and 6.5 to 10 at y1. Taking at least 1 for the height avoids a
// division by zero on a flat strip.
void GrassTexture(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, Rgb base, int strokes) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < strokes; ++i) {
        const double x = rng.Uniform(x0, x1);
        const double y = rng.Uniform(y0, y1);
        // Blades lengthen towards the viewer (lower on the sheet).
        const double h = 3 + 7 * (y - y0) / std::max(1.0, y1 - y0) * rng.Uniform(0.5, 1.0);
        SetColour(cr, Vary(rng, base, 0.25), 0.8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Uniform(-2, 2), y - h);
        cairo_stroke(cr);
    }
}

// The outline is the upper half of a ragged ellipse closed by a flat base: its first point is put
// on y whatever its random radius, so the rock stands level.
void Rock(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb stone) {
    const int points = 9;
    cairo_new_path(cr);
    for (int k = 0; k < points; ++k) {
        const double t = kPi + kPi * k / (points - 1);  // upper half, left to right
        const double r = rng.Uniform(0.85, 1.05);
        const double px = x + std::cos(t) * w * 0.5 * r;
        const double py = y + std::sin(t) * h * r;
        if (k == 0)
            cairo_move_to(cr, px, y);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_line_to(cr, x + w * 0.5, y);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w * 0.4, y - h, x + w * 0.4, y);
    const Rgb light = Scale(stone, 1.3), dark = Scale(stone, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Scale(stone, 0.4), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Contact shadow.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w * 0.55, h * 0.12 + 1);
    // In the scaled space this is the lower half of a unit circle, so the shadow lies just below
    // the base and does not darken the rock.
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    SetColour(cr, Hex(0x000000), 0.25);
    cairo_fill(cr);
}

// The two control points sway in opposite directions, which bends the stem into an S.
void Vine(cairo_t* cr, Rng& rng, double x, double topY, double length, Rgb leaf) {
    const double sway = rng.Uniform(-20, 20);
    SetColour(cr, Scale(leaf, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, topY);
    cairo_curve_to(cr, x + sway, topY + length * 0.3, x - sway, topY + length * 0.7, x + sway * 0.5,
                   topY + length);
    cairo_stroke(cr);
    for (double t = 0.05; t < 1.0; t += rng.Uniform(0.05, 0.1)) {
        const double u = 1 - t;
        // This is the stem's own curve worked out for x, so the leaves follow its bends; a change
        // to the control points above has to be repeated here. Height is simply length * t, which
        // is close enough: at t = 0.25 the curve is at 0.24.
        const double px = u * u * u * x + 3 * u * u * t * (x + sway) + 3 * u * t * t * (x - sway) +
                          t * t * t * (x + sway * 0.5);
        const double py = topY + length * t;
        const double side = rng.Chance(0.5) ? 1 : -1;
        SetColour(cr, Vary(rng, leaf, 0.15));
        cairo_save(cr);
        // Each leaf is moved 4 pixels to its side and tilted the opposite way from one on the
        // other side, so the pairs mirror each other.
        cairo_translate(cr, px + side * 4, py);
        cairo_rotate(cr, side * 0.6);
        cairo_scale(cr, 5, 2.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void Flower(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb petal) {
    const int petals = 5;
    // A random turn keeps neighbouring flowers from looking alike. The centre is painted last to
    // cover the place where the petals meet.
    const double turn = rng.Uniform(0, kPi);
    for (int i = 0; i < petals; ++i) {
        const double a = turn + 2 * kPi * i / petals;
        SetColour(cr, Vary(rng, petal, 0.08));
        cairo_arc(cr, x + std::cos(a) * size * 0.5, y + std::sin(a) * size * 0.4, size * 0.38, 0, 2 * kPi);
        cairo_fill(cr);
    }
    SetColour(cr, Hex(0xF6D04A));
    cairo_arc(cr, x, y, size * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
}

void ThermalColumn(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1) {
    const double cx = (x0 + x1) / 2, half = (x1 - x0) / 2;
    // A soft haze body, brightest in the middle.
    cairo_pattern_t* body = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(body, 0, 1, 0.98, 0.9, 0);
    cairo_pattern_add_color_stop_rgba(body, 0.5, 1, 0.98, 0.9, 0.12);
    cairo_pattern_add_color_stop_rgba(body, 1, 1, 0.98, 0.9, 0);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Wavy streaks rising through it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int streaks = 9;
    for (int i = 0; i < streaks; ++i) {
        const double sx = cx + rng.Uniform(-0.8, 0.8) * half;
        // The top lies in the upper half and the bottom in the lower half, so every streak crosses
        // the middle and none is turned upside down.
        const double top = rng.Uniform(y0, (y0 + y1) / 2);
        const double bottom = rng.Uniform((y0 + y1) / 2, y1);
        const double amp = rng.Uniform(3, 7), wave = rng.Uniform(22, 40), phase = rng.Uniform(0, 6);
        cairo_set_line_width(cr, rng.Uniform(1.5, 3));
        cairo_set_source_rgba(cr, 1, 1, 0.95, rng.Uniform(0.12, 0.22));
        cairo_move_to(cr, sx, bottom);
        for (double y = bottom; y >= top; y -= 3) {
            cairo_line_to(cr, sx + amp * std::sin(y / wave * 2 * kPi + phase), y);
        }
        cairo_stroke(cr);
    }
}

// Ripples grow from y0 to y1, as water does nearer the viewer: 4 to 15 pixels long at the top, 12
// to 45 at the bottom. x0 and x1 bound only the left ends, so a ripple can reach up to 45 pixels
// past x1.
void WaterRipples(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, Rgb light, int count) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double y = rng.Uniform(y0, y1);
        const double depth = (y - y0) / std::max(1.0, y1 - y0);
        const double x = rng.Uniform(x0, x1);
        const double len = rng.Uniform(8, 30) * (0.5 + depth);
        cairo_set_line_width(cr, 1 + depth * 1.5);
        SetColour(cr, light, rng.Uniform(0.25, 0.6));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 1.5, x + len * 0.7, y - 1.5, x + len, y);
        cairo_stroke(cr);
    }
}

void Cloud(cairo_t* cr, Rng& rng, double cx, double cy, double w, double h, Rgb colour, double alpha) {
    // Drawn opaque into a group and laid down once, so the puffs do not add up where they meet.
    cairo_push_group(cr);
    SetColour(cr, colour);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w / 2, h * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    const int puffs = 9;
    for (int i = 0; i < puffs; ++i) {
        const double x = cx + rng.Uniform(-0.38, 0.38) * w;
        // Puffs shrink towards the ends of the cloud. A puff is at most 0.38 w from the middle, so
        // edge stays above 0.3 and the radius cannot become negative.
        const double edge = 1.0 - std::fabs(x - cx) / (w * 0.55);
        const double r = h * rng.Uniform(0.35, 0.6) * (0.4 + 0.6 * edge);
        cairo_arc(cr, x, cy - r * 0.45, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Shade the underside.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, cy - h * 0.5, 0, cy + h * 0.3);
    const Rgb under = Mix(colour, Hex(0x7A88A8), 0.35);
    cairo_pattern_add_color_stop_rgba(shade, 0, under.r, under.g, under.b, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, under.r, under.g, under.b, 0.7);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    // Closing the group also brings back the state saved when it was opened, including the normal
    // operator, so the cloud is blended onto the picture in the usual way.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace datagen
