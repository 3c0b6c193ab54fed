// icon.cpp -- the game's icon: the hunter's hat on a jungle disc, drawn at any size as a PNG.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "datagen/datagen.h"
#include "datagen/icon.h"
#include "datagen/scene_paint.h"

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Drawn on a 256-unit square, scaled to the size asked for.
constexpr double kUnits = 256;
constexpr double kCentre = kUnits / 2;
constexpr double kDiscRadius = 120;
constexpr std::uint64_t kIconSeed = 0x5EED1C;

void TraceDisc(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kDiscRadius, 0, 2 * kPi);
}

void Disc(cairo_t* cr) {
    TraceDisc(cr);
    SetRadialGradient(cr, kCentre, kCentre - 40, 10, kCentre, kCentre, kDiscRadius,
                      {{0, {0.98, 0.86, 0.45}}, {0.55, {0.55, 0.75, 0.35}}, {1, {0.12, 0.36, 0.16}}});
    cairo_fill(cr);
}

// Broad jungle leaves around the rim, clipped to the disc.
void Leaves(cairo_t* cr) {
    Rng rng(kIconSeed);
    cairo_save(cr);
    TraceDisc(cr);
    cairo_clip(cr);
    constexpr int kLeaves = 14;
    for (int i = 0; i < kLeaves; ++i) {
        const double angle = 2 * kPi * i / kLeaves + rng.Uniform(-0.12, 0.12);
        const double length = rng.Uniform(58, 78);
        const double width = rng.Uniform(18, 26);
        cairo_save(cr);
        cairo_translate(cr, kCentre + std::cos(angle) * (kDiscRadius + 8),
                        kCentre + std::sin(angle) * (kDiscRadius + 8));
        cairo_rotate(cr, angle + kPi);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, length * 0.3, -width, length * 0.8, -width * 0.6, length, 0);
        cairo_curve_to(cr, length * 0.8, width * 0.6, length * 0.3, width, 0, 0);
        const Rgb leaf = Vary(rng, Hex(i % 2 ? 0x2E7D32 : 0x1B5E20), 0.3);
        SetColour(cr, leaf);
        cairo_fill_preserve(cr);
        SetColour(cr, Scale(leaf, 0.55));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, length * 0.9, 0);
        SetColour(cr, Scale(leaf, 1.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// A closed outline: a start and its pieces, each a line to (x1, y1) or a curve through the two
// control points to (x3, y3).
enum class Piece { Line, Curve };
struct Segment {
    Piece piece;
    double x1, y1, x2, y2, x3, y3;
};
constexpr int kMostSegments = 3;
struct Shape {
    double x, y;
    Segment segments[kMostSegments];
    int count;
};
constexpr Shape kCrown = {
    70, 150, {{Piece::Curve, 66, 60, 190, 60, 186, 150}, {Piece::Curve, 150, 166, 106, 166, 70, 150}}, 2};
constexpr Shape kBand = {71,
                         130,
                         {{Piece::Curve, 106, 146, 150, 146, 185, 130},
                          {Piece::Line, 186, 148, 0, 0, 0, 0},
                          {Piece::Curve, 150, 164, 106, 164, 70, 148}},
                         3};
// A feather tucked into the band.
constexpr Shape kFeather = {
    160, 142, {{Piece::Curve, 176, 110, 196, 92, 206, 78}, {Piece::Curve, 200, 104, 186, 126, 168, 146}}, 2};

void TraceShape(cairo_t* cr, const Shape& shape) {
    cairo_new_path(cr);
    cairo_move_to(cr, shape.x, shape.y);
    for (int i = 0; i < shape.count; ++i) {
        const Segment& s = shape.segments[i];
        if (s.piece == Piece::Line) {
            cairo_line_to(cr, s.x1, s.y1);
        } else {
            cairo_curve_to(cr, s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
        }
    }
    cairo_close_path(cr);
}

void TraceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// Fills the path with the current source and draws its outline.
void FillOutlined(cairo_t* cr, Rgb outline, double width) {
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A khaki safari hat: a wide brim seen a little from above, a rounded crown, a dark band.
void Hat(cairo_t* cr) {
    const Rgb khaki = Hex(0xC8A060);
    const Rgb shade = Hex(0x8A6530);
    const Rgb outline = Hex(0x3A2810);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Shadow under the brim.
    TraceEllipse(cr, kCentre, 168, 100, 26);
    SetColour(cr, Hex(0x0A2A10), 0.45);
    cairo_fill(cr);

    TraceEllipse(cr, kCentre, 152, 98, 30);
    SetLinearGradient(cr, 0, 122, 0, 182, {{0, khaki}, {1, shade}});
    FillOutlined(cr, outline, 6);

    TraceShape(cr, kCrown);
    SetLinearGradient(cr, 70, 0, 186, 0, {{0, {0.93, 0.80, 0.52}}, {0.6, khaki}, {1, shade}});
    FillOutlined(cr, outline, 6);

    TraceShape(cr, kBand);
    SetColour(cr, Hex(0x5A2E18));
    FillOutlined(cr, outline, 3);

    TraceShape(cr, kFeather);
    SetColour(cr, Hex(0xD84315));
    FillOutlined(cr, outline, 3);

    // Highlight on the crown.
    cairo_new_path(cr);
    cairo_move_to(cr, 92, 118);
    cairo_curve_to(cr, 94, 92, 112, 80, 130, 78);
    SetColour(cr, Hex(0xFFF3D0), 0.7);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

cairo_surface_t* DrawIcon(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / kUnits, size / kUnits);
    Disc(cr);
    Leaves(cr);
    // A dark rim keeps the disc readable on light and dark panels alike.
    TraceDisc(cr);
    SetColour(cr, Hex(0x0B2E12));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Hat(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool WriteIcon(const std::string& path, int size) {
    cairo_surface_t* surface = DrawIcon(size);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "datagen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace datagen
