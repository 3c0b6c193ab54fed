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

void Disc(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kDiscRadius, 0, 2 * kPi);
    cairo_pattern_t* sky =
        cairo_pattern_create_radial(kCentre, kCentre - 40, 10, kCentre, kCentre, kDiscRadius);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.98, 0.86, 0.45);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.55, 0.75, 0.35);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.12, 0.36, 0.16);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

// Broad jungle leaves around the rim, clipped to the disc.
void Leaves(cairo_t* cr) {
    Rng rng(kIconSeed);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kDiscRadius, 0, 2 * kPi);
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

// A khaki safari hat: a wide brim seen a little from above, a rounded crown, a dark band.
void Hat(cairo_t* cr) {
    const Rgb khaki = Hex(0xC8A060);
    const Rgb shade = Hex(0x8A6530);
    const Rgb outline = Hex(0x3A2810);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Shadow under the brim.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kCentre, 168);
    cairo_scale(cr, 100, 26);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColour(cr, Hex(0x0A2A10), 0.45);
    cairo_fill(cr);

    // Brim.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kCentre, 152);
    cairo_scale(cr, 98, 30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_pattern_t* brim = cairo_pattern_create_linear(0, 122, 0, 182);
    cairo_pattern_add_color_stop_rgb(brim, 0, khaki.r, khaki.g, khaki.b);
    cairo_pattern_add_color_stop_rgb(brim, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, brim);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brim);
    SetColour(cr, outline);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    // Crown.
    cairo_new_path(cr);
    cairo_move_to(cr, 70, 150);
    cairo_curve_to(cr, 66, 60, 190, 60, 186, 150);
    cairo_curve_to(cr, 150, 166, 106, 166, 70, 150);
    cairo_close_path(cr);
    cairo_pattern_t* crown = cairo_pattern_create_linear(70, 0, 186, 0);
    cairo_pattern_add_color_stop_rgb(crown, 0, 0.93, 0.80, 0.52);
    cairo_pattern_add_color_stop_rgb(crown, 0.6, khaki.r, khaki.g, khaki.b);
    cairo_pattern_add_color_stop_rgb(crown, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, crown);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(crown);
    SetColour(cr, outline);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    // Band.
    cairo_new_path(cr);
    cairo_move_to(cr, 71, 130);
    cairo_curve_to(cr, 106, 146, 150, 146, 185, 130);
    cairo_line_to(cr, 186, 148);
    cairo_curve_to(cr, 150, 164, 106, 164, 70, 148);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x5A2E18));
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    // A feather tucked into the band.
    cairo_new_path(cr);
    cairo_move_to(cr, 160, 142);
    cairo_curve_to(cr, 176, 110, 196, 92, 206, 78);
    cairo_curve_to(cr, 200, 104, 186, 126, 168, 146);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xD84315));
    cairo_fill_preserve(cr);
    SetColour(cr, outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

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
    cairo_new_path(cr);
    cairo_arc(cr, kCentre, kCentre, kDiscRadius, 0, 2 * kPi);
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
