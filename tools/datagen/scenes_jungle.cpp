// scenes_jungle.cpp -- the walking scenes ('1' jungle path, '2' savanna edge, '6' prehistoric
// jungle) and the jungle parts the river scenes share.
#include <cmath>

#include "datagen/scene_painters.h"

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kSceneWidth;
constexpr double kH = kSceneHeight;

// The hunter's feet stand between map y 252 and 574 in the walking scenes (sprite y 81 .. 387,
// 91 pixels tall, view at y 80 .. 96), and the animals' between about 306 and 480: the ground
// starts just above that, and whatever stands on it (trunks, bushes, rocks) stands behind that
// line, so no scenery is ever in front of a figure's feet.
constexpr double kWalkGroundTop = 238;
constexpr double kBackEdge = 244;
// The trail: from just above his feet at the start height down past the largest animal's feet.
constexpr double kTrailTop = 246;
constexpr double kTrailBottom = 492;
// Clouds float mostly above the view's top (map y 80), so the HUD corner stays calm.
constexpr double kCloudTop = 25;
constexpr double kCloudBottom = 70;
// Scene '6' keeps the hunter at y 94 or lower (feet at map y 265), so its ground starts lower.
constexpr double kPrehistoricGroundTop = 250;
constexpr double kPrehistoricBackEdge = 258;

void SunBeams(cairo_t* cr, Rng& rng, double y0, double y1, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(0, kW);
        const double w = rng.Uniform(25, 60);
        const double slant = (y1 - y0) * 0.35;
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.97, 0.75, 0.22);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.97, 0.75, 0);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x + w, y0);
        cairo_line_to(cr, x + w + slant + w * 0.8, y1);
        cairo_line_to(cr, x + slant, y1);
        cairo_close_path(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A broad trodden trail across the ground band between two wavy edges, wider towards the viewer:
// the top edge stays within a few pixels of topY, the bottom one swings around bottomY.
void EarthPath(cairo_t* cr, Rng& rng, double topY, double bottomY, Rgb earth, Rgb grass) {
    const double phase = rng.Uniform(0, 2 * kPi), phase2 = rng.Uniform(0, 2 * kPi);
    auto upper = [&](double x) { return topY + 3 * std::sin(x / 97 + phase2) + 2 * std::sin(x / 41); };
    auto lower = [&](double x) {
        return bottomY + 22 * std::sin(x / 310 + phase) + 10 * std::sin(x / 97 + phase2);
    };
    auto centre = [&](double x) { return (upper(x) + lower(x)) / 2; };
    auto half = [&](double x) { return (lower(x) - upper(x)) / 2; };
    cairo_new_path(cr);
    for (double x = -10; x <= kW + 10; x += 6) cairo_line_to(cr, x, upper(x));
    for (double x = kW + 10; x >= -10; x -= 6) cairo_line_to(cr, x, lower(x));
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, topY, 0, bottomY + 30);
    const Rgb light = Scale(earth, 1.12), dark = Scale(earth, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, earth.r, earth.g, earth.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Trodden lanes, then pebbles, dust and fallen leaves.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int lane = 0; lane < 4; ++lane) {
        const double at = 0.2 + 0.2 * lane, wobble = rng.Uniform(0, 2 * kPi);
        cairo_new_path(cr);
        for (double x = -10; x <= kW + 10; x += 12) {
            cairo_line_to(cr, x, upper(x) + at * (lower(x) - upper(x)) + 4 * std::sin(x / 60 + wobble));
        }
        SetColour(cr, Scale(earth, 0.82), 0.35);
        cairo_set_line_width(cr, 5 + 4 * at);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 1400; ++i) {
        const double x = rng.Uniform(0, kW);
        const double y = centre(x) + rng.Uniform(-0.9, 0.95) * half(x);
        const double r = rng.Uniform(0.8, 2.6);
        SetColour(cr, Vary(rng, rng.Chance(0.5) ? Scale(earth, 0.7) : Scale(earth, 1.25), 0.1), 0.8);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r * 1.5, r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Islands of grass where few feet tread, and the odd puddle of shade.
    for (int i = 0; i < 16; ++i) {
        const double x = rng.Uniform(0, kW);
        const double y = upper(x) + rng.Uniform(0.3, 0.8) * (lower(x) - upper(x));
        const double rx = rng.Uniform(30, 80), ry = rng.Uniform(6, 13);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, Vary(rng, grass, 0.08), 0.9);
        cairo_fill(cr);
        for (int t = 0; t < 6; ++t) {
            GrassTuft(cr, rng, x + rng.Uniform(-0.7, 0.7) * rx, y + rng.Uniform(-0.3, 0.5) * ry,
                      rng.Uniform(5, 9), Scale(grass, 0.85));
        }
    }
    // Grass creeping over both edges.
    for (double x = 0; x < kW; x += rng.Uniform(8, 20)) {
        GrassTuft(cr, rng, x, upper(x) + 3, rng.Uniform(5, 9), Hex(0x4F7F2A));
        GrassTuft(cr, rng, x + 5, lower(x + 5) + 3, rng.Uniform(10, 18), Hex(0x4A7A26));
    }
}

// A savanna acacia: a forked trunk under a flat, wide umbrella of leaves.
void Acacia(cairo_t* cr, Rng& rng, double x, double baseY, double height, Rgb bark, Rgb leaf) {
    const double crownY = baseY - height, spread = height * 0.9;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, bark);
    cairo_set_line_width(cr, height * 0.07 + 2);
    const double forkY = baseY - height * 0.45;
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x + 2, baseY - height * 0.2, x - 3, forkY + 10, x, forkY);
    cairo_stroke(cr);
    for (int b = -2; b <= 2; ++b) {
        const double ex = x + b * spread * 0.22 + rng.Uniform(-6, 6);
        cairo_set_line_width(cr, (height * 0.07 + 2) * (b == 0 ? 0.6 : 0.45));
        cairo_move_to(cr, x, forkY);
        cairo_curve_to(cr, x + (ex - x) * 0.3, forkY - height * 0.2, ex, crownY + height * 0.2, ex, crownY + 4);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 7; ++i) {
        const double t = i / 6.0 - 0.5;
        LeafCluster(cr, rng, x + t * spread * 1.1, crownY + std::fabs(t) * 8 + rng.Uniform(-4, 4),
                    spread * 0.22, height * 0.13, leaf, 5);
    }
}

// Rocky soil showing through: a soft-edged patch.
void SoilPatch(cairo_t* cr, Rng& rng, double x, double y, double w, Rgb soil) {
    for (int i = 0; i < 6; ++i) {
        const double px = x + rng.Uniform(-0.5, 0.5) * w, py = y + rng.Uniform(-0.1, 0.1) * w;
        const double r = w * rng.Uniform(0.15, 0.3);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, 1, 0.35);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        cairo_pattern_add_color_stop_rgba(p, 0, soil.r, soil.g, soil.b, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, soil.r, soil.g, soil.b, 0);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

void TreeFern(cairo_t* cr, Rng& rng, double x, double baseY, double height, Rgb leaf) {
    SetColour(cr, Hex(0x4A3826));
    cairo_set_line_width(cr, height * 0.06 + 2);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x, baseY - height * 0.4, x + rng.Uniform(-10, 10), baseY - height * 0.7, x,
                   baseY - height);
    cairo_stroke(cr);
    Fern(cr, rng, x, baseY - height, height * 0.55, leaf);
}

// A cone with a glowing crater, lava runs and a pale plume drifting off to one side.
void Volcano(cairo_t* cr, Rng& rng, double x, double baseY, double height, double width) {
    const double top = baseY - height, crater = width * 0.09;
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, baseY);
    cairo_curve_to(cr, x - width * 0.25, baseY - height * 0.3, x - crater * 1.4, top + height * 0.15,
                   x - crater, top);
    cairo_line_to(cr, x + crater, top);
    cairo_curve_to(cr, x + crater * 1.4, top + height * 0.15, x + width * 0.25, baseY - height * 0.3,
                   x + width / 2, baseY);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.50, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.72, 0.58, 0.56);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.52, 0.42, 0.46);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 3; ++i) {
        const double sx = x + rng.Uniform(-crater, crater);
        const double ex = sx + rng.Uniform(-0.25, 0.25) * width;
        const double ey = top + height * rng.Uniform(0.35, 0.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1.0, 0.45, 0.1, 0.7);
        cairo_move_to(cr, sx, top + 2);
        cairo_curve_to(cr, sx + rng.Uniform(-8, 8), top + height * 0.15, ex, ey - height * 0.1, ex, ey);
        cairo_stroke(cr);
    }
    RadialGlow(cr, x, top, crater * 2.2, Hex(0xFF8A30), 0.7);
}

void Plume(cairo_t* cr, Rng& rng, double x, double y, double drift, double height) {
    for (int i = 0; i < 10; ++i) {
        const double t = i / 9.0;
        Cloud(cr, rng, x + drift * t * t, y - height * t, 40 + 90 * t, 20 + 30 * t, Hex(0xE8DCD2),
              0.5 - 0.25 * t);
    }
}

}  // namespace

void CanopyRoof(cairo_t* cr, Rng& rng, double x0, double x1, double edgeY, Rgb leaf) {
    const Rgb deep = Scale(leaf, 0.6);
    const double phase = rng.Uniform(0, 2 * kPi);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 0);
    for (double x = x0; x <= x1; x += 8) {
        cairo_line_to(cr, x, edgeY - 40 + 14 * std::sin(x / 90 + phase) + 8 * std::sin(x / 23));
    }
    cairo_line_to(cr, x1, 0);
    cairo_close_path(cr);
    SetColour(cr, deep);
    cairo_fill(cr);
    for (double x = x0 - 40; x < x1 + 40; x += rng.Uniform(40, 70)) {
        const double y = rng.Uniform(edgeY - 90, edgeY - 30);
        LeafCluster(cr, rng, x, y, rng.Uniform(45, 70), rng.Uniform(30, 45), leaf, 7);
    }
    for (double x = x0; x < x1; x += rng.Uniform(40, 80)) {
        LeafCluster(cr, rng, x, rng.Uniform(edgeY - 30, edgeY - 10), rng.Uniform(25, 40), rng.Uniform(15, 24),
                    Scale(leaf, 1.1), 5);
    }
}

void TreeLine(cairo_t* cr, Rng& rng, double x0, double x1, double baseY, double size, Rgb leaf) {
    SetColour(cr, Scale(leaf, 0.8));
    cairo_rectangle(cr, x0, baseY - size * 0.3, x1 - x0, size * 0.6);
    cairo_fill(cr);
    for (double x = x0 - size; x < x1 + size; x += rng.Uniform(size * 0.6, size * 1.1)) {
        const double h = rng.Uniform(0.6, 1.2) * size;
        LeafCluster(cr, rng, x, baseY - h * 0.5, size * rng.Uniform(0.7, 1.0), h * 0.7, leaf, 6);
    }
}

void Undergrowth(cairo_t* cr, Rng& rng, double x0, double x1, double y, double size, Rgb leaf, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(x0, x1);
        const double yy = y + rng.Uniform(-size * 0.2, size * 0.2);
        switch (rng.Int(0, 2)) {
            case 0:
                LeafCluster(cr, rng, x, yy - size * 0.3, size * rng.Uniform(0.6, 1.0),
                            size * rng.Uniform(0.4, 0.6), Vary(rng, leaf, 0.1), 5);
                break;
            case 1:
                Fern(cr, rng, x, yy, size * rng.Uniform(0.7, 1.1), Vary(rng, Scale(leaf, 1.1), 0.1));
                break;
            default:
                GrassTuft(cr, rng, x, yy, size * 0.7, Scale(leaf, 1.15));
                break;
        }
    }
}

void GroundBand(cairo_t* cr, Rng& rng, double x0, double x1, double topY, Rgb far, Rgb near) {
    VerticalGradient(cr, x0, topY, x1, kH, {{0, far}, {1, near}});
    // Light and shadow patches, then blades.
    for (int i = 0; i < 60; ++i) {
        const double x = rng.Uniform(x0, x1), y = rng.Uniform(topY + 20, kH);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rng.Uniform(60, 160), rng.Uniform(15, 35));
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, rng.Chance(0.5) ? Scale(near, 1.2) : Scale(near, 0.8), 0.25);
        cairo_fill(cr);
    }
    const int strokes = static_cast<int>((x1 - x0) * (kH - topY) / 18);
    GrassTexture(cr, rng, x0, topY + 4, x1, kH, Mix(far, near, 0.5), strokes);
}

void RiverWater(cairo_t* cr, Rng& rng, double x0, double x1, double topY, Rgb far, Rgb near) {
    VerticalGradient(cr, x0, topY, x1, kH,
                     {{0, far}, {0.2, Mix(far, Hex(0xC8DCE0), 0.35)}, {0.45, Mix(far, near, 0.6)}, {1, near}});
    // Reflections of the far bank just below the waterline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, topY, 0, topY + 40);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.25, 0.12, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.25, 0.12, 0);
    cairo_rectangle(cr, x0, topY, x1 - x0, 40);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Long slow current lines, then short ripples.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < static_cast<int>((x1 - x0) / 40); ++i) {
        const double y = rng.Uniform(topY + 20, kH), x = rng.Uniform(x0, x1);
        const double len = rng.Uniform(80, 220) * (0.5 + (y - topY) / (kH - topY));
        SetColour(cr, Mix(near, Hex(0xFFFFFF), 0.3), 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len / 3, y - 3, x + 2 * len / 3, y + 3, x + len, y);
        cairo_stroke(cr);
    }
    const int ripples = static_cast<int>((x1 - x0) * (kH - topY) / 1100);
    WaterRipples(cr, rng, x0, topY + 6, x1, kH, Mix(near, Hex(0xFFFFFF), 0.55), ripples);
    WaterRipples(cr, rng, x0, topY + 6, x1, kH, Scale(near, 0.7), ripples / 2);
}

void PaintJunglePath(cairo_t* cr, Rng& rng, Ground& ground) {
    // Golden haze deep between the trees.
    VerticalGradient(cr, 0, 0, kW, kWalkGroundTop + 30,
                     {{0, Hex(0xCFE0B8)}, {0.6, Hex(0xE4E6B8)}, {1, Hex(0xD6D49C)}});
    RadialGlow(cr, 760, 200, 420, Hex(0xFFF6D0), 0.7);
    Ridge(cr, rng, 0, kW, {205, 30, 520, Hex(0xB0C69A), Hex(0xA2BA8C), 300});
    // Pale distant trunks fading into the haze.
    for (double x = 20; x < kW; x += rng.Uniform(50, 110)) {
        SetColour(cr, Hex(0x9AAE84), 0.8);
        cairo_rectangle(cr, x, 120, rng.Uniform(6, 12), 115);
        cairo_fill(cr);
    }
    TreeLine(cr, rng, 0, kW, 226, 40, Hex(0x7E9E60));
    // The clearing: grass, the trail where the hunter starts and the animals run, light on it.
    ground.Begin(kLand);
    GroundBand(cr, rng, 0, kW, kWalkGroundTop, Hex(0x587A30), Hex(0x4E7E2A));
    EarthPath(cr, rng, kTrailTop, kTrailBottom, Hex(0xA98456), Hex(0x5A8A30));
    for (int i = 0; i < 60; ++i) {
        Flower(cr, rng, rng.Uniform(0, kW), rng.Uniform(500, 570), rng.Uniform(4, 7),
               rng.Chance(0.5) ? Hex(0xE84A6A) : Hex(0xF4F0E0));
    }
    for (int i = 0; i < 90; ++i) {
        const double y = rng.Uniform(505, 576);
        GrassTuft(cr, rng, rng.Uniform(0, kW), y, 6 + 8 * (y - 505) / 71, Hex(0x4A7A26));
    }
    SunBeams(cr, rng, 150, 470, 9);
    ground.End();
    // Great trunks at the back of the clearing, their crowns lost in the roof above; bushes and
    // stones at their feet, all on the back edge.
    const TreeStyle style{Hex(0x6A4E36), Hex(0x2E5A26), 1.0, 0.3};
    for (double x = 40; x < kW; x += rng.Uniform(170, 260)) {
        BroadleafTree(cr, rng, x, rng.Uniform(kBackEdge - 10, kBackEdge - 4), 290, style);
    }
    Undergrowth(cr, rng, 0, kW, kBackEdge - 16, 30, Hex(0x3E6E2A), 70);
    for (int i = 0; i < 10; ++i) {
        Rock(cr, rng, rng.Uniform(0, kW), kBackEdge - 8, rng.Uniform(18, 30), rng.Uniform(8, 12),
             Hex(0x8A8A7E));
    }
    CanopyRoof(cr, rng, 0, kW, 185, Hex(0x2A4C22));
    for (double x = 10; x < kW; x += rng.Uniform(60, 140)) {
        Vine(cr, rng, x, 140, rng.Uniform(40, kBackEdge - 150), Hex(0x3C6A2C));
    }
}

void PaintSavannaEdge(cairo_t* cr, Rng& rng, Ground& ground) {
    VerticalGradient(cr, 0, 0, kW, 260, {{0, Hex(0xB4D4EC)}, {0.55, Hex(0xD4E4EC)}, {1, Hex(0xF0E6C8)}});
    for (int i = 0; i < 5; ++i) {
        Cloud(cr, rng, rng.Uniform(0, kW), rng.Uniform(kCloudTop, kCloudBottom), rng.Uniform(160, 280),
              rng.Uniform(30, 50), Hex(0xFFFFFF), 0.75);
    }
    // A far mountain with a snow cap, kept below the band behind the HUD.
    cairo_move_to(cr, 520, 235);
    cairo_curve_to(cr, 640, 200, 700, 158, 760, 152);
    cairo_line_to(cr, 880, 150);
    cairo_curve_to(cr, 960, 160, 1040, 205, 1180, 235);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xA8B4C8));
    cairo_fill(cr);
    cairo_move_to(cr, 742, 160);
    cairo_line_to(cr, 760, 152);
    cairo_line_to(cr, 880, 150);
    cairo_line_to(cr, 905, 160);
    cairo_curve_to(cr, 870, 170, 850, 164, 820, 172);
    cairo_curve_to(cr, 800, 166, 770, 172, 742, 160);
    SetColour(cr, Hex(0xF4F6FA));
    cairo_fill(cr);
    Ridge(cr, rng, 0, kW, {228, 14, 400, Hex(0xB8BC98), Hex(0xB0B08A), 280});
    // The plain: dry grass, and a broad dusty game trail where the herds and the hunter go.
    ground.Begin(kLand);
    GroundBand(cr, rng, 0, kW, kWalkGroundTop, Hex(0xBCA862), Hex(0xC2A452));
    EarthPath(cr, rng, kTrailTop, kTrailBottom, Hex(0xCCB27A), Hex(0xB49A50));
    for (int i = 0; i < 200; ++i) {
        const double y = rng.Uniform(kTrailBottom + 10, 576);
        GrassTuft(cr, rng, rng.Uniform(0, kW), y, 10 + 14 * (y - kTrailBottom) / (576 - kTrailBottom),
                  Hex(0xA8923E));
    }
    for (int i = 0; i < 30; ++i) {
        Flower(cr, rng, rng.Uniform(0, kW), rng.Uniform(kTrailBottom + 20, 570), rng.Uniform(3, 5),
               Hex(0xF2E070));
    }
    ground.End();
    // Flat-topped acacias and a termite mound on the far edge of the plain.
    for (double x = 60; x < 1180; x += rng.Uniform(200, 300)) {
        Acacia(cr, rng, x, rng.Uniform(kBackEdge - 8, kBackEdge - 2), rng.Uniform(60, 80), Hex(0x4A3A2A),
               Hex(0x6E8A3A));
    }
    cairo_move_to(cr, 300, kBackEdge);
    cairo_curve_to(cr, 306, kBackEdge - 30, 312, kBackEdge - 52, 320, kBackEdge - 56);
    cairo_curve_to(cr, 328, kBackEdge - 52, 334, kBackEdge - 30, 340, kBackEdge);
    cairo_close_path(cr);
    cairo_pattern_t* mound = cairo_pattern_create_linear(300, 0, 340, 0);
    cairo_pattern_add_color_stop_rgb(mound, 0, 0.75, 0.54, 0.36);
    cairo_pattern_add_color_stop_rgb(mound, 1, 0.45, 0.3, 0.2);
    cairo_set_source(cr, mound);
    cairo_fill(cr);
    cairo_pattern_destroy(mound);
    for (int i = 0; i < 12; ++i) {
        Rock(cr, rng, rng.Uniform(0, kW), kBackEdge - 6, rng.Uniform(14, 26), rng.Uniform(6, 10),
             Hex(0x9A9282));
    }
    for (int i = 0; i < 80; ++i) {
        GrassTuft(cr, rng, rng.Uniform(0, kW), kBackEdge - rng.Uniform(0, 6), rng.Uniform(8, 14),
                  Hex(0xA8923E));
    }
    // Jungle closes in at the right end, away from the view's top-left corner.
    const TreeStyle jungle{Hex(0x5E4630), Hex(0x2F5E28), 1.1, 0.55};
    for (double x = 1300; x < kW + 40; x += rng.Uniform(70, 110)) {
        BroadleafTree(cr, rng, x, rng.Uniform(kBackEdge - 14, kBackEdge - 4), rng.Uniform(150, 190), jungle);
    }
    PalmTree(cr, rng, 1400, kBackEdge - 4, 170, Hex(0x8A6E48), Hex(0x4E7E30));
    Undergrowth(cr, rng, 1200, kW, kBackEdge - 16, 30, Hex(0x3C6E2A), 30);
}

void PaintPrehistoric(cairo_t* cr, Rng& rng, Ground& ground) {
    VerticalGradient(cr, 0, 0, kW, 260, {{0, Hex(0xF2E2C4)}, {0.6, Hex(0xF6D6A8)}, {1, Hex(0xF0BE88)}});
    // Smoking volcanoes on the horizon; their plumes drift off pale against the haze.
    Plume(cr, rng, 470, 140, 220, 90);
    Plume(cr, rng, 1160, 160, 180, 80);
    Volcano(cr, rng, 470, 250, 112, 480);
    Volcano(cr, rng, 1160, 250, 92, 400);
    Ridge(cr, rng, 0, kW, {240, 12, 300, Hex(0xA08C6A), Hex(0x8E7C58), 290});
    TreeLine(cr, rng, 0, kW, 246, 24, Hex(0x6A7C3A));
    // A muddy clearing trodden by the great beasts.
    ground.Begin(kLand);
    GroundBand(cr, rng, 0, kW, kPrehistoricGroundTop, Hex(0x5C6A2C), Hex(0x4A6024));
    for (int i = 0; i < 26; ++i) {
        SoilPatch(cr, rng, rng.Uniform(0, kW), rng.Uniform(300, 560), rng.Uniform(80, 160), Hex(0x4A3A26));
    }
    EarthPath(cr, rng, kPrehistoricBackEdge + 2, kTrailBottom, Hex(0x7A6040), Hex(0x55702C));
    // A great bone half sunk in the mud, and low ferns along the near side.
    SetColour(cr, Hex(0xE8DCC0));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, 640, 530);
    cairo_line_to(cr, 720, 518);
    cairo_stroke(cr);
    for (double end : {640.0, 720.0}) {
        cairo_arc(cr, end, end == 640 ? 526 : 514, 7, 0, 2 * kPi);
        cairo_arc(cr, end, end == 640 ? 536 : 524, 7, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        GrassTuft(cr, rng, rng.Uniform(0, kW), rng.Uniform(kTrailBottom + 20, 576), rng.Uniform(8, 14),
                  Hex(0x5C8E2E));
    }
    ground.End();
    // Groves of tree ferns and cycads at the back of the clearing.
    for (double x = 30; x < kW; x += rng.Uniform(260, 380)) {
        for (int k = 0; k < 3; ++k) {
            TreeFern(cr, rng, x + rng.Uniform(-50, 50),
                     rng.Uniform(kPrehistoricBackEdge - 8, kPrehistoricBackEdge - 2), rng.Uniform(50, 75),
                     Hex(0x5E8A2C));
        }
        PalmTree(cr, rng, x + rng.Uniform(90, 150), kPrehistoricBackEdge - 4, rng.Uniform(60, 80),
                 Hex(0x6A5434), Hex(0x4C7C28));
    }
    Undergrowth(cr, rng, 0, kW, kPrehistoricBackEdge - 14, 28, Hex(0x4E7A26), 60);
    for (int i = 0; i < 12; ++i) {
        Rock(cr, rng, rng.Uniform(0, kW), kPrehistoricBackEdge - 6, rng.Uniform(20, 34), rng.Uniform(8, 12),
             Hex(0x5A504A));
    }
}

}  // namespace datagen
