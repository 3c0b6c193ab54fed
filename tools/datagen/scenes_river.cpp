// scenes_river.cpp -- the river scenes: '3' where the hunter swims, '4', '5' and 'C' by boat.
#include <cmath>

#include "datagen/scene_painters.h"

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kSceneWidth;
constexpr double kH = kSceneHeight;

// Scene '3': the hunter swims at screen x <= 502, so the water covers the map up to the point
// where the view's right part reaches it at the last scroll position (896 + 502).
constexpr double kSwimBankX = kMaxViewX + 502;
// Scene '3' water line: swimmers are drawn 50 pixels below y 157 and lower.
constexpr double kSwimWaterTop = 268;
// Boats (140 x 144 tiles) float with y from 81: the water starts below the far bank.
constexpr double kBoatWaterTop = 222;
// Scenes '5' and 'C' keep a walkable near bank where the hunter walks above y 141 (his feet down
// to map y 327); from y 141 he is in the boat, whose keel is at map y 331 and lower.
constexpr double kBankWaterTop = 329;
// From screen x 430 the boat may go up to y 81 (its keel at map y 271), and walking right he
// reaches x 430 with the view at 759, his feet at map x 1209 .. 1245: there the bank ends and the
// river reaches up to the far bank.
constexpr double kNearBankEndX = 1244;
constexpr double kOpenWaterTop = 250;
// Scene '4': the hunter steps into the boat at x 54.
// Clouds float mostly above the view's top; nothing tall reaches into the band behind the HUD
// lines (screen y 5 .. 65 with the view at y 80 .. 96).
constexpr double kCloudTop = 25;
constexpr double kCloudBottom = 70;
constexpr double kHudBandBottom = 165;
constexpr double kLaunchBankX = 86;

void Sky(cairo_t* cr, Rng& rng, double bottom) {
    VerticalGradient(cr, 0, 0, kW, bottom, {{0, Hex(0xB8D8EE)}, {0.6, Hex(0xD6E6EE)}, {1, Hex(0xECEAD4)}});
    for (int i = 0; i < 4; ++i) {
        Cloud(cr, rng, rng.Uniform(0, kW), rng.Uniform(kCloudTop, kCloudBottom), rng.Uniform(150, 260),
              rng.Uniform(25, 45), Hex(0xFFFFFF), 0.7);
    }
}

// The far bank: hazy hills and a jungle wall standing on the water line.
void FarBank(cairo_t* cr, Rng& rng, double waterTop) {
    Ridge(cr, rng, 0, kW, {waterTop - 60, 26, 480, Hex(0xA4BCA4), Hex(0x96B092), waterTop});
    TreeLine(cr, rng, 0, kW, waterTop - 10, 34, Hex(0x5C8A48));
    for (double x = 40; x < kW; x += rng.Uniform(220, 380)) {
        // Crowns stay below the band behind the HUD lines.
        const double tallest = waterTop - 4 - kHudBandBottom;
        PalmTree(cr, rng, x, waterTop - 4, rng.Uniform(0.75, 1.0) * tallest, Hex(0x7A6446), Hex(0x4A7C34));
    }
    SetColour(cr, Hex(0x3E5E2E));
    cairo_rectangle(cr, 0, waterTop - 6, kW, 8);
    cairo_fill(cr);
}

void Reeds(cairo_t* cr, Rng& rng, double x, double y, double height) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        const double bx = x + rng.Uniform(-10, 10), h = height * rng.Uniform(0.6, 1.0);
        const double lean = rng.Uniform(-8, 8);
        SetColour(cr, Vary(rng, Hex(0x6A8A3A), 0.15));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, bx, y);
        cairo_curve_to(cr, bx, y - h / 2, bx + lean, y - h * 0.8, bx + lean * 1.3, y - h);
        cairo_stroke(cr);
        if (rng.Chance(0.5)) {
            SetColour(cr, Hex(0x6A4A2A));
            cairo_save(cr);
            cairo_translate(cr, bx + lean * 1.1, y - h * 0.85);
            cairo_scale(cr, 2.2, 6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_fill(cr);
        }
    }
}

void LilyPads(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(x0, x1), y = rng.Uniform(y0, y1);
        const double r = 6 + 8 * (y - y0) / std::max(1.0, y1 - y0);
        const double notch = rng.Uniform(0, 2 * kPi);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, r * 1.4, r * 0.55);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 1, notch + 0.35, notch + 2 * kPi - 0.35);
        cairo_close_path(cr);
        cairo_restore(cr);
        SetColour(cr, Vary(rng, Hex(0x4A8A3A), 0.12));
        cairo_fill(cr);
        if (rng.Chance(0.2)) Flower(cr, rng, x, y - 2, r * 0.5, Hex(0xF4B8D0));
    }
}

// A bank of land to the right of a shoreline that runs from (topX, topY) to (bottomX, kH); its
// trees and bushes stand on its back edge, behind anyone who walks on it.
void RightBank(cairo_t* cr, Rng& rng, Ground& ground, double topX, double topY, double bottomX) {
    auto shore = [&](double y) {
        const double t = (y - topY) / (kH - topY);
        return topX + (bottomX - topX) * t + 10 * std::sin(y / 23);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, kW, topY - 30);
    cairo_line_to(cr, topX - 20, topY - 30);
    for (double y = topY; y <= kH; y += 6) cairo_line_to(cr, shore(y), y);
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    ground.Begin(kLand);
    SetColour(cr, Hex(0xCDB887));  // sand
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, kW, topY - 30);
    cairo_line_to(cr, topX + 10, topY - 30);
    for (double y = topY; y <= kH; y += 6) cairo_line_to(cr, shore(y) + 34, y);
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    cairo_clip(cr);
    GroundBand(cr, rng, topX - 20, kW, topY - 30, Hex(0x5A7C32), Hex(0x4E7E2A));
    cairo_restore(cr);
    ground.End();
    const TreeStyle style{Hex(0x5E4630), Hex(0x2F5E28), 1.0, 0.5};
    for (double x = topX + 60; x < kW + 30; x += rng.Uniform(60, 90)) {
        BroadleafTree(cr, rng, x, topY - rng.Uniform(18, 26), rng.Uniform(110, 140), style);
    }
    Undergrowth(cr, rng, topX + 40, kW, topY - 34, 26, Hex(0x3E6E2A), 25);
}

// A near bank along the top of the water, from y groundTop down to the water line, from the left
// end to endX, where its shore turns up to the far bank; bushes only along its back edge.
void NearBank(cairo_t* cr, Rng& rng, Ground& ground, double groundTop, double waterTop, double endX) {
    auto outline = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, -10, groundTop - 10);
        cairo_line_to(cr, endX + 14 - inset, groundTop - 10);
        cairo_curve_to(cr, endX + 6 - inset, groundTop + 30, endX + 6 - inset, waterTop - 30,
                       endX - 20 - inset, waterTop - inset * 0.3);
        for (double x = endX - 20 - inset; x >= -10; x -= 8) cairo_line_to(cr, x, waterTop - inset * 0.3);
        cairo_close_path(cr);
    };
    ground.Begin(kLand);
    outline(0);
    SetColour(cr, Hex(0xBFA878));  // the sandy lip
    cairo_fill(cr);
    cairo_save(cr);
    outline(14);
    cairo_clip(cr);
    GroundBand(cr, rng, 0, endX + 60, groundTop, Hex(0x5E7E34), Hex(0x56783A));
    cairo_restore(cr);
    ground.End();
    Undergrowth(cr, rng, 0, endX, groundTop - 4, 24, Hex(0x3E6E2A), 40);
}

void Hut(cairo_t* cr, Rng& rng, double x, double baseY, double size) {
    SetColour(cr, Hex(0xA07848));
    cairo_rectangle(cr, x - size * 0.5, baseY - size * 0.6, size, size * 0.6);
    cairo_fill(cr);
    SetColour(cr, Hex(0x3A2A1A));
    cairo_rectangle(cr, x - size * 0.12, baseY - size * 0.4, size * 0.24, size * 0.4);
    cairo_fill(cr);
    cairo_move_to(cr, x - size * 0.75, baseY - size * 0.55);
    cairo_line_to(cr, x, baseY - size * 1.25);
    cairo_line_to(cr, x + size * 0.75, baseY - size * 0.55);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xC8A860));
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x8A7038));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        const double t = rng.Uniform(0.1, 0.9);
        cairo_move_to(cr, x, baseY - size * 1.25);
        cairo_line_to(cr, x - size * 0.75 + t * size * 1.5, baseY - size * 0.55);
        cairo_stroke(cr);
    }
}

}  // namespace

void PaintSwimRiver(cairo_t* cr, Rng& rng, Ground& ground) {
    Sky(cr, rng, kSwimWaterTop);
    FarBank(cr, rng, kSwimWaterTop);
    ground.Begin(kWater);
    RiverWater(cr, rng, 0, kW, kSwimWaterTop, Hex(0x4E8A88), Hex(0x2E6E7A));
    LilyPads(cr, rng, 0, kSwimBankX - 100, kSwimWaterTop + 30, kH - 20, 40);
    ground.End();
    // Walking on from screen x 503 on, he reaches the bank at map x 1335.
    RightBank(cr, rng, ground, kSwimBankX - 72, kSwimWaterTop, kSwimBankX - 44);
    for (double x = 30; x < kSwimBankX - 200; x += rng.Uniform(200, 320)) {
        Reeds(cr, rng, x, kSwimWaterTop + 8, 34);
    }
}

void PaintBoatRiverD(cairo_t* cr, Rng& rng, Ground& ground) {
    Sky(cr, rng, kBoatWaterTop);
    FarBank(cr, rng, kBoatWaterTop);
    ground.Begin(kWater);
    RiverWater(cr, rng, 0, kW, kBoatWaterTop, Hex(0x5A8E86), Hex(0x2C6472));
    LilyPads(cr, rng, 160, kW, kBoatWaterTop + 20, kH - 10, 30);
    ground.End();
    // The landing stage where the hunter boards, at the left end: he walks on it left of screen
    // x 54, and nothing stands on it in front of him.
    ground.Begin(kLand);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kBoatWaterTop - 10);
    cairo_line_to(cr, kLaunchBankX + 8, kBoatWaterTop - 10);
    cairo_curve_to(cr, kLaunchBankX - 2, 330, kLaunchBankX + 10, 460, kLaunchBankX, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    GroundBand(cr, rng, 0, kLaunchBankX + 40, kBoatWaterTop - 10, Hex(0x5A7C32), Hex(0x4E7E2A));
    cairo_restore(cr);
    ground.End();
    Undergrowth(cr, rng, 0, kLaunchBankX, kBoatWaterTop + 2, 24, Hex(0x3E6E2A), 6);
}

void PaintBoatRiverE(cairo_t* cr, Rng& rng, Ground& ground) {
    const double bankTop = 232;
    Sky(cr, rng, bankTop);
    Ridge(cr, rng, 0, kW, {bankTop - 50, 24, 460, Hex(0xA4BCA4), Hex(0x96B092), bankTop});
    TreeLine(cr, rng, 0, kW, bankTop, 32, Hex(0x5C8A48));
    SetColour(cr, Hex(0x3E5E2E));  // the far bank's edge above the open water
    cairo_rectangle(cr, 0, bankTop - 2, kW, kOpenWaterTop - bankTop + 6);
    cairo_fill(cr);
    ground.Begin(kWater);
    RiverWater(cr, rng, 0, kW, kOpenWaterTop, Hex(0x4A847E), Hex(0x2A5E6C));
    LilyPads(cr, rng, 0, kW, kBankWaterTop + 30, kH - 10, 35);
    ground.End();
    NearBank(cr, rng, ground, bankTop, kBankWaterTop, kNearBankEndX);
    for (double x = kNearBankEndX + 60; x < kW; x += rng.Uniform(50, 90))
        Reeds(cr, rng, x, kOpenWaterTop - 2, 20);
}

void PaintBoatRiverM(cairo_t* cr, Rng& rng, Ground& ground) {
    const double bankTop = 232;
    Sky(cr, rng, bankTop);
    Ridge(cr, rng, 0, kW, {bankTop - 50, 30, 500, Hex(0xA8BCA0), Hex(0x98AE8E), bankTop});
    TreeLine(cr, rng, 0, kW, bankTop, 32, Hex(0x5C8A48));
    SetColour(cr, Hex(0x3E5E2E));  // the far bank's edge above the open water
    cairo_rectangle(cr, 0, bankTop - 2, kW, kOpenWaterTop - bankTop + 6);
    cairo_fill(cr);
    ground.Begin(kWater);
    RiverWater(cr, rng, 0, kW, kOpenWaterTop, Hex(0x568A80), Hex(0x2E6470));
    LilyPads(cr, rng, 0, kSwimBankX - 120, kBankWaterTop + 30, kH - 10, 30);
    ground.End();
    NearBank(cr, rng, ground, bankTop, kBankWaterTop, kNearBankEndX);
    // The river ends at a village landing on the right: walking on from screen x 507 he reaches
    // it at map x 1343.
    RightBank(cr, rng, ground, kSwimBankX - 72, kOpenWaterTop - 20, kSwimBankX - 64);
    Hut(cr, rng, kSwimBankX + 50, kOpenWaterTop - 30, 50);
    Hut(cr, rng, kSwimBankX + 115, kOpenWaterTop - 34, 42);
}

}  // namespace datagen
