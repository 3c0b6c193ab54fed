// scenes_sky.cpp -- the glider scenes '7' and '8' (open sky over cliffs, updrafts marked by
// faint rising air) and the sunset of the final picture.
#include <cmath>

#include "datagen/scene_painters.h"
#include "scenes/scene_zones.h"

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kSceneWidth;
constexpr double kH = kSceneHeight;

// Where the glider is drawn on the screen while the view scrolls, and its height.
constexpr int kGliderScreenLeft = 270;
constexpr int kGliderScreenRight = 330;
constexpr int kGliderHeight = 157;
// The glider scenes' walking ground: scene '7' starts on a cliff (entry y 54), scene '8' ends
// on a high plateau (walking again at y 5 and above, right of screen x 502).
constexpr double kStartCliffTop = 54 + 91 + kViewTop;
constexpr double kStartCliffRight = 200;
constexpr double kEndPlateauTop = 0 + 91 + kViewTop;
constexpr double kEndPlateauLeft = kMaxViewX + 470;

void MarkUpdrafts(cairo_t* cr, Rng& rng, char scene) {
    for (const UpdraftZone& u : kUpdraftZones) {
        if (u.scene != scene) continue;
        const double x0 = u.scrollFirst + kGliderScreenLeft;
        const double x1 = std::min<double>(u.scrollLast + kGliderScreenRight, kW);
        const double y0 = u.yFirst + kViewTop - 20;
        const double y1 = std::min<double>(u.yLast + kViewTop + kGliderHeight, kH);
        ThermalColumn(cr, rng, x0, x1, y0, y1);
    }
}

void SkyAndValley(cairo_t* cr, Rng& rng) {
    VerticalGradient(cr, 0, 0, kW, kH,
                     {{0, Hex(0xB0D2F0)}, {0.45, Hex(0xD8E8F4)}, {0.75, Hex(0xE6ECEA)}, {1, Hex(0xDCE4DC)}});
    RadialGlow(cr, 1100, 60, 300, Hex(0xFFFBE8), 0.6);
    for (int i = 0; i < 7; ++i) {
        Cloud(cr, rng, rng.Uniform(0, kW), rng.Uniform(170, 330), rng.Uniform(200, 360), rng.Uniform(30, 55),
              Hex(0xFFFFFF), 0.8);
    }
    Ridge(cr, rng, 0, kW, {360, 70, 620, Hex(0xB8C6DA), Hex(0xAEBCD0), kH});
    Ridge(cr, rng, 0, kW, {420, 50, 420, Hex(0x9EB2C6), Hex(0x98AEBE), kH});
    // The jungle valley far below, with a river glinting through it.
    Ridge(cr, rng, 0, kW, {480, 16, 300, Hex(0x86A484), Hex(0x6E9270), kH});
    TreeLine(cr, rng, 0, kW, 505, 18, Hex(0x7A9C72));
    cairo_set_line_width(cr, 7);
    SetColour(cr, Hex(0xD6E8EE), 0.9);
    cairo_move_to(cr, 0, 540);
    for (double x = 0; x <= kW; x += 20) cairo_line_to(cr, x, 540 + 14 * std::sin(x / 130));
    cairo_stroke(cr);
    TreeLine(cr, rng, 0, kW, 575, 20, Hex(0x6E9266));
    for (int i = 0; i < 5; ++i) {
        Cloud(cr, rng, rng.Uniform(0, kW), rng.Uniform(430, 520), rng.Uniform(220, 380), rng.Uniform(20, 35),
              Hex(0xF4F6F8), 0.6);
    }
}

// A rock spire rising from the valley: warm sunlit face on the left, shade on the right.
void Spire(cairo_t* cr, Rng& rng, double x, double top, double width) {
    const int points = 12;
    double left[points], right[points];
    for (int i = 0; i < points; ++i) {
        left[i] = rng.Uniform(-0.1, 0.1) * width;
        right[i] = rng.Uniform(-0.1, 0.1) * width;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x - width * 0.6, kH);
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / (points - 1);
        cairo_line_to(cr, x - width * (0.6 - 0.3 * t) + left[i], kH - (kH - top) * t);
    }
    for (int i = points - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / (points - 1);
        cairo_line_to(cr, x + width * (0.6 - 0.3 * t) + right[i], kH - (kH - top) * t);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - width * 0.6, 0, x + width * 0.6, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.78, 0.64, 0.48);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.62, 0.50, 0.40);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.40, 0.34, 0.32);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Ledges across the face and a green cap.
    SetColour(cr, Hex(0x5A4638), 0.5);
    cairo_set_line_width(cr, 2);
    for (double y = top + 20; y < kH; y += rng.Uniform(18, 34)) {
        const double half = width * (0.3 + 0.3 * (y - top) / (kH - top));
        cairo_move_to(cr, x - half * 0.9, y);
        cairo_line_to(cr, x + half * rng.Uniform(0.2, 0.9), y + rng.Uniform(-3, 3));
        cairo_stroke(cr);
    }
    LeafCluster(cr, rng, x, top + 4, width * 0.35, 12, Hex(0x5E8A3A), 5);
}

// A cliff block of walkable ground: a grassy top at topY, a rock face down to the bottom.
void CliffBlock(cairo_t* cr, Rng& rng, double x0, double x1, double topY, bool faceOnRight) {
    constexpr double kLedgeInset = 22;
    const double edge = faceOnRight ? x1 : x0;
    const double lip = faceOnRight ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, faceOnRight ? x0 : x1, kH);
    cairo_line_to(cr, faceOnRight ? x0 : x1, topY);
    cairo_line_to(cr, edge, topY);
    for (double y = topY; y <= kH; y += 16) {
        cairo_line_to(cr, edge + lip * (rng.Uniform(0, 18) + (y - topY) * 0.12), y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.70, 0.56, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.50, 0.40, 0.34);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x4E3C30), 0.45);
    cairo_set_line_width(cr, 2);
    for (double y = topY + 30; y < kH; y += rng.Uniform(20, 36)) {
        // Keep the ledges inside the jagged face.
        cairo_move_to(cr, faceOnRight ? x0 : x0 + kLedgeInset, y);
        cairo_line_to(cr, faceOnRight ? x1 - kLedgeInset : x1, y + rng.Uniform(-4, 4));
        cairo_stroke(cr);
    }
    // Grass on top, one shaped edge seen from slightly above.
    SetColour(cr, Hex(0x5E8A36));
    cairo_rectangle(cr, x0, topY - 6, x1 - x0, 14);
    cairo_fill(cr);
    for (double x = x0; x < x1; x += 7) GrassTuft(cr, rng, x, topY + 2, 12, Hex(0x4E7E2A));
}

void Birds(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1, int count) {
    SetColour(cr, Hex(0x4A5060), 0.7);
    cairo_set_line_width(cr, 1.6);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(x0, x1), y = rng.Uniform(y0, y1), s = rng.Uniform(4, 8);
        cairo_move_to(cr, x - s, y - s * 0.3);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.7, x - s * 0.2, y - s * 0.4, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.4, x + s * 0.5, y - s * 0.7, x + s, y - s * 0.3);
        cairo_stroke(cr);
    }
}

}  // namespace

void PaintCliffSkyG(cairo_t* cr, Rng& rng, Ground& ground) {
    SkyAndValley(cr, rng);
    Spire(cr, rng, 640, 430, 120);
    Spire(cr, rng, 1010, 400, 150);
    Spire(cr, rng, 1380, 450, 110);
    MarkUpdrafts(cr, rng, '7');
    ground.Begin(kLand);
    CliffBlock(cr, rng, 0, kStartCliffRight, kStartCliffTop, true);
    ground.End();
    // A small tree at the cliff's edge, low enough to keep the HUD corner clear.
    const TreeStyle pine{Hex(0x5A4030), Hex(0x3E6E30), 0.9, 0.6};
    BroadleafTree(cr, rng, 150, kStartCliffTop + 4, 60, pine);
    Birds(cr, rng, 300, 1500, 180, 330, 14);
}

void PaintCliffSkyH(cairo_t* cr, Rng& rng, Ground& ground) {
    SkyAndValley(cr, rng);
    Spire(cr, rng, 300, 420, 130);
    Spire(cr, rng, 760, 380, 170);
    Spire(cr, rng, 1150, 440, 120);
    MarkUpdrafts(cr, rng, '8');
    ground.Begin(kLand);
    CliffBlock(cr, rng, kEndPlateauLeft, kW, kEndPlateauTop, false);
    ground.End();
    // Trees on the plateau's far edge, behind the hunter's feet when he walks there.
    const TreeStyle tree{Hex(0x5A4030), Hex(0x3E6E30), 0.9, 0.55};
    for (double x = kEndPlateauLeft + 70; x < kW; x += 55) {
        BroadleafTree(cr, rng, x, kEndPlateauTop - 3, rng.Uniform(100, 140), tree);
    }
    Birds(cr, rng, 100, 1300, 170, 320, 14);
}

void PaintFinalSunset(cairo_t* cr, Rng& rng, Ground&) {
    // Painted in screen units: the sheet is stretched over 640 x 480 for the final screen, so
    // circles here come out round there.
    cairo_save(cr);
    cairo_scale(cr, static_cast<double>(kSceneWidth) / kScreenWidth,
                static_cast<double>(kSceneHeight) / kScreenHeight);
    const double w = kScreenWidth, horizon = 330;
    // Deep dusk at the top (the final score is printed there in red), fire at the horizon.
    VerticalGradient(cr, 0, 0, w, horizon,
                     {{0, Hex(0x1C1A48)},
                      {0.22, Hex(0x3A2A66)},
                      {0.5, Hex(0x8A3E6E)},
                      {0.78, Hex(0xE8763E)},
                      {1, Hex(0xFFC86A)}});
    RadialGlow(cr, 420, horizon, 220, Hex(0xFFD890), 0.55);
    for (int i = 0; i < 5; ++i) {
        const double y = rng.Uniform(180, 290);
        Cloud(cr, rng, rng.Uniform(40, 600), y, rng.Uniform(90, 170), rng.Uniform(8, 14),
              Mix(Hex(0xF08A5A), Hex(0xFFD6A0), (y - 180) / 110), 0.7);
    }
    // Half-set sun.
    cairo_pattern_t* sun = cairo_pattern_create_radial(420, horizon, 0, 420, horizon, 46);
    cairo_pattern_add_color_stop_rgb(sun, 0, 1, 0.98, 0.85);
    cairo_pattern_add_color_stop_rgb(sun, 0.8, 1, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.7, 0.3, 0.0);
    cairo_arc(cr, 420, horizon, 46, kPi, 2 * kPi);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    // Hills and the river with the sun's road on it.
    Ridge(cr, rng, 0, w, {horizon - 10, 22, 260, Hex(0x6A3A52), Hex(0x5A3048), horizon + 8});
    VerticalGradient(cr, 0, horizon, w, 480, {{0, Hex(0xE89058)}, {0.4, Hex(0x8A4A5A)}, {1, Hex(0x3A2238)}});
    for (int i = 0; i < 70; ++i) {
        const double y = rng.Uniform(horizon + 3, 470);
        const double spread = 14 + (y - horizon) * 0.5;
        const double x = 420 + rng.Uniform(-spread, spread);
        SetColour(cr, Hex(0xFFE0A0), rng.Uniform(0.4, 0.9));
        cairo_set_line_width(cr, 1.2 + (y - horizon) / 80);
        cairo_move_to(cr, x - 4 - (y - horizon) / 12, y);
        cairo_line_to(cr, x + 4 + (y - horizon) / 12, y);
        cairo_stroke(cr);
    }
    // The near bank in silhouette: a rise on the left where the hunter stands.
    const Rgb shadow = Hex(0x1E1020);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 480);
    cairo_line_to(cr, 0, 360);
    cairo_curve_to(cr, 60, 340, 150, 336, 220, 356);
    cairo_curve_to(cr, 270, 372, 290, 420, 330, 440);
    cairo_curve_to(cr, 420, 460, 560, 440, 640, 430);
    cairo_line_to(cr, 640, 480);
    cairo_close_path(cr);
    SetColour(cr, shadow);
    cairo_fill(cr);
    PalmTree(cr, rng, 40, 364, 150, shadow, shadow);
    PalmTree(cr, rng, 595, 440, 120, shadow, shadow);
    for (double x = 300; x < 640; x += 14) GrassTuft(cr, rng, x, 450, 14, shadow);
    // The hunter on the rise, hat in his raised hand.
    cairo_save(cr);
    cairo_translate(cr, 150, 338);
    SetColour(cr, shadow);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, -6, 0);  // legs
    cairo_line_to(cr, -2, -26);
    cairo_line_to(cr, 5, 0);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, -2, -26);  // body
    cairo_line_to(cr, 0, -50);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 0, -46);  // raised arm
    cairo_line_to(cr, 12, -62);
    cairo_line_to(cr, 16, -76);
    cairo_move_to(cr, -1, -46);  // rifle arm
    cairo_line_to(cr, -12, -34);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, -20, -50);  // rifle on the shoulder strap
    cairo_line_to(cr, -6, -20);
    cairo_stroke(cr);
    cairo_arc(cr, 0, -57, 6, 0, 2 * kPi);  // head
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 17, -80);  // hat
    cairo_scale(cr, 10, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 12, -87, 10, 7);
    cairo_fill(cr);
    cairo_restore(cr);
    Birds(cr, rng, 300, 560, 150, 230, 9);
    cairo_restore(cr);
}

}  // namespace datagen
