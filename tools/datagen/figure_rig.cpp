// figure_rig.cpp -- the figure drawing kit: canvas and tiles, shape paths, painting, key snapping.
#include "datagen/figure_rig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace datagen::fig {
namespace {

// A pixel at least this opaque belongs to the figure; the rest becomes the key colour.
constexpr int kOpaqueFrom = 128;
constexpr int kFullAlpha = 255;
// Catmull-Rom to Bezier: control points lie a sixth of the neighbour span away.
constexpr double kCatmullRomSixth = 1.0 / 6.0;

// A premultiplied channel never exceeds its alpha, so the value Snap works out is at most 255 and
// the clamp only bites on pixels that break that rule.
int Clamp255(int v) { return std::min(kFullAlpha, std::max(0, v)); }

// Keeps figure colours away from the key: such a pixel is darkened until it is clearly apart.
std::uint32_t AwayFromKey(int r, int g, int b) {
    const int kr = static_cast<int>((kKeyColour >> 16) & 0xFF);
    const int kg = static_cast<int>((kKeyColour >> 8) & 0xFF);
    const int kb = static_cast<int>(kKeyColour & 0xFF);
    // All three channels must be near for a pixel to count, so g can stay as it is while red and
    // blue move away. With the key at 255, 0, 255 a near pixel has r and b of at least 192; one
    // pass takes 255 to 191, a distance of 64, and the loop ends.
    while (std::abs(r - kr) < kNearKeyDistance && std::abs(g - kg) < kNearKeyDistance &&
           std::abs(b - kb) < kNearKeyDistance) {
        r = r * 3 / 4;
        b = b * 3 / 4;
    }
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

}  // namespace

double Rad(double degrees) { return degrees * kPi / 180.0; }

// Sine gives x and cosine gives y because angle 0 lies along the y axis, which grows downwards.
// Length 10 at 90 degrees moves the point by (10, 0).
Pt Polar(Pt from, double length, double angleDegrees) {
    const double a = Rad(angleDegrees);
    return {from.x + length * std::sin(a), from.y + length * std::cos(a)};
}

Colour Shade(Colour c, double factor) {
    if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor};
    // A factor of 1.5 gives t = 0.5, halfway from the colour to white; from 2 upwards the result
    // stays white.
    const double t = std::min(1.0, factor - 1.0);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
}

Sheet::Sheet(int tileWidth, int tileHeight, int frameCount, int tilesPerRow)
    : tileWidth_(tileWidth), tileHeight_(tileHeight), frameCount_(frameCount), tilesPerRow_(tilesPerRow) {
    // Rounds up so that a part-filled last row still gets its height: 12 frames at 5 per row make
    // (12 + 4) / 5 = 3 rows. tilesPerRow must not be zero.
    const int rows = (frameCount + tilesPerRow - 1) / tilesPerRow;
    // A new image surface starts fully transparent, so pixels that no frame touches come out of
    // Snap as the key colour.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tileWidth * tilesPerRow, tileHeight * rows);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Sheet::~Sheet() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Each Begin needs its End before the next one: the tile offset, clip and reflection belong to the
// saved state and would pile up otherwise.
cairo_t* Sheet::Begin(int frame, bool mirrored, double mirrorX) {
    cairo_save(cr_);
    // Remainder gives the column, quotient the row: frame 8 at 5 per row lands in column 3, row 1.
    cairo_translate(cr_, (frame % tilesPerRow_) * tileWidth_, (frame / tilesPerRow_) * tileHeight_);
    cairo_rectangle(cr_, 0, 0, tileWidth_, tileHeight_);
    // Clipping before the reflection keeps the clip on this tile even when mirrorX is off centre.
    cairo_clip(cr_);
    cairo_new_path(cr_);
    if (mirrored) {
        // A negative mirrorX picks the tile's centre. Together the two transforms send x to 2 *
        // axis - x: with axis 60, a point at 10 appears at 110.
        const double axis = mirrorX < 0 ? tileWidth_ / 2.0 : mirrorX;
        cairo_translate(cr_, 2 * axis, 0);
        cairo_scale(cr_, -1, 1);
    }
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    return cr_;
}

void Sheet::End() {
    // cairo_restore does not bring back the path, so a leftover one would join the clip rectangle
    // of the next Begin.
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

RgbImage Sheet::Snap() const {
    cairo_surface_flush(surface_);
    RgbImage out;
    out.width = cairo_image_surface_get_width(surface_);
    out.height = cairo_image_surface_get_height(surface_);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    const unsigned char* base = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < out.height; ++y) {
        // The stride is in bytes and may include padding, so the row is found on the byte pointer
        // before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * stride);
        for (int x = 0; x < out.width; ++x) {
            const std::uint32_t p = row[x];  // premultiplied ARGB
            const int a = static_cast<int>(p >> 24);
            std::uint32_t colour = kKeyColour;
            // Past this test a is at least 128, so the divisions never meet zero. A channel of 200
            // under alpha 128 is stored as about 100 and comes back as (100 * 255 + 64) / 128 =
            // 199.
            if (a >= kOpaqueFrom) {
                // Undo the premultiplication: an edge pixel takes the full colour of its paint.
                const int r = Clamp255(static_cast<int>(((p >> 16) & 0xFF) * kFullAlpha + a / 2) / a);
                const int g = Clamp255(static_cast<int>(((p >> 8) & 0xFF) * kFullAlpha + a / 2) / a);
                const int b = Clamp255(static_cast<int>((p & 0xFF) * kFullAlpha + a / 2) / a);
                colour = AwayFromKey(r, g, b);
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = colour;
        }
    }
    return out;
}

void PathCapsule(cairo_t* cr, Pt a, Pt b, double ra, double rb) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // Also true when equal discs share a centre, so below this block len is above zero and the
    // asin argument stays within -1..1.
    if (len <= std::fabs(ra - rb)) {
        // One end swallows the other: a plain disc.
        const bool aBigger = ra >= rb;
        cairo_new_sub_path(cr);
        cairo_arc(cr, aBigger ? a.x : b.x, aBigger ? a.y : b.y, std::max(ra, rb), 0, 2 * kPi);
        cairo_close_path(cr);
        return;
    }
    const double theta = std::atan2(dy, dx);
    // phi tilts the straight sides when the radii differ. With len 10, ra 8 and rb 3 it is 30
    // degrees: the arc round a spans 240 degrees, the one round b 120, and they meet the common
    // tangents at their ends.
    const double phi = std::asin((ra - rb) / len);
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x, a.y, ra, theta + kPi / 2 - phi, theta + 3 * kPi / 2 + phi);
    // cairo_arc joins the current point to its start with a line, which makes one side of the
    // capsule; closing the path makes the other.
    cairo_arc(cr, b.x, b.y, rb, theta - kPi / 2 + phi, theta + kPi / 2 - phi);
    cairo_close_path(cr);
}

void PathEllipse(cairo_t* cr, Pt c, double rx, double ry, double angleDegrees) {
    // Restoring the matrix keeps the path but drops the scale, so a later stroke has the same
    // width all round. rx and ry must not be zero: cairo_scale would put the context into an error
    // state.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, Rad(angleDegrees));
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void PathSmooth(cairo_t* cr, const std::vector<Pt>& points) {
    const std::size_t n = points.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before taking 1 keeps the unsigned index from wrapping at i = 0.
        const Pt p0 = points[(i + n - 1) % n];
        const Pt p1 = points[i];
        const Pt p2 = points[(i + 1) % n];
        const Pt p3 = points[(i + 2) % n];
        // The tangent at a point runs parallel to the line between its two neighbours. The pieces
        // on both sides share it, so the curve has no kink there.
        const Pt c1 = p1 + (p2 - p0) * kCatmullRomSixth;
        const Pt c2 = p2 - (p3 - p1) * kCatmullRomSixth;
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void PathPolygon(cairo_t* cr, const std::vector<Pt>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

void Paint(const Pen& pen, Colour fill) {
    cairo_set_source_rgb(pen.cr, fill.r, fill.g, fill.b);
    // Keeps the path for the outline. That stroke is centred on the edge, so half its width covers
    // the fill and half lies outside.
    cairo_fill_preserve(pen.cr);
    cairo_set_source_rgb(pen.cr, pen.outline.r, pen.outline.g, pen.outline.b);
    cairo_set_line_width(pen.cr, pen.width);
    cairo_stroke(pen.cr);
}

void FillOnly(const Pen& pen, Colour fill) {
    cairo_set_source_rgb(pen.cr, fill.r, fill.g, fill.b);
    cairo_fill(pen.cr);
}

void Capsule(const Pen& pen, Pt a, Pt b, double ra, double rb, Colour fill) {
    PathCapsule(pen.cr, a, b, ra, rb);
    Paint(pen, fill);
}

void Ellipse(const Pen& pen, Pt c, double rx, double ry, double angleDegrees, Colour fill) {
    PathEllipse(pen.cr, c, rx, ry, angleDegrees);
    Paint(pen, fill);
}

void Smooth(const Pen& pen, const std::vector<Pt>& points, Colour fill) {
    PathSmooth(pen.cr, points);
    Paint(pen, fill);
}

void Polygon(const Pen& pen, const std::vector<Pt>& points, Colour fill) {
    PathPolygon(pen.cr, points);
    Paint(pen, fill);
}

void Dot(const Pen& pen, Pt c, double r, Colour fill) {
    PathEllipse(pen.cr, c, r, r);
    FillOnly(pen, fill);
}

void Rod(const Pen& pen, Pt a, Pt b, double width, Colour fill) {
    cairo_t* cr = pen.cr;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_source_rgb(cr, pen.outline.r, pen.outline.g, pen.outline.b);
    // The wider line underneath shows by a full pen width on both sides: width 3 with a pen of 1.4
    // gives 5.8 below and 3 on top. The round caps set in Begin carry the outline round the ends
    // too.
    cairo_set_line_width(cr, width + 2 * pen.width);
    cairo_stroke(cr);
    Stroke(pen, a, b, width, fill);
}

void Stroke(const Pen& pen, Pt a, Pt b, double width, Colour colour) {
    cairo_t* cr = pen.cr;
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void StrokeArc(const Pen& pen, Pt c, double r, double fromDegrees, double toDegrees, double width,
               Colour colour) {
    cairo_t* cr = pen.cr;
    cairo_new_sub_path(cr);
    // These are Cairo's angles, not Polar's: 0 points along +x and 90 down, so 270 is the top of
    // the circle.
    cairo_arc(cr, c.x, c.y, r, Rad(fromDegrees), Rad(toDegrees));
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Ring(const Pen& pen, Pt c, double rx, double ry, double width, Colour colour) {
    cairo_t* cr = pen.cr;
    PathEllipse(cr, c, rx, ry);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Zero would map to itself for ever, which is why the constructor replaces a zero seed. From any
// other state the shifts never reach zero.
std::uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Dividing by 2^32 gives a fraction below 1. One call uses up exactly one Next, so adding or
// reordering calls changes every later value.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

}  // namespace datagen::fig
