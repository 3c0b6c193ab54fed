// scene_paint.h -- shared painting kit for the scene sheets and pictures: Cairo canvas, seeded
// random source, colours and the recurring scenery shapes (trees, ferns, rocks, hills, water).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

#include "datagen/image_io.h"

namespace datagen {

// Scene sheets: the map grid is 48 x 18 tiles of 32 x 32, so a sheet is one 1536 x 576 picture.
constexpr int kSceneTile = 32;
constexpr int kSceneCols = 48;
constexpr int kSceneRows = 18;
constexpr int kSceneWidth = kSceneTile * kSceneCols;
constexpr int kSceneHeight = kSceneTile * kSceneRows;
// The screen and where the view stands on a sheet: x 0 .. 896, y from 80 (every scene entry).
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kViewTop = 80;
constexpr int kMaxViewX = kSceneWidth - kScreenWidth;

// A 64-bit xorshift* generator: the same numbers on every machine, unlike std distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    double Uniform(double lo, double hi);  // [lo, hi)
    int Int(int lo, int hi);               // [lo, hi]
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    std::uint64_t state_;
};

struct Rgb {
    double r, g, b;
};
constexpr Rgb Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double f);  // darker below 1, lighter above (clamped)
// A small random change of brightness and hue so that repeated shapes do not look stamped.
Rgb Vary(Rng& rng, Rgb c, double amount);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// A Cairo image surface of the given size; ToImage reads it back as 0x00RRGGBB.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* Cr() const { return cr_; }
    RgbImage ToImage() const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

struct Stop {
    double at;
    Rgb colour;
};
// Fills the rectangle with a gradient running from y0 to y1.
void VerticalGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                      std::initializer_list<Stop> stops);
void RadialGlow(cairo_t* cr, double x, double y, double radius, Rgb colour, double alpha);

// A hill or cliff line across [x0, x1]: base height plus random waves, filled down to bottomY.
struct RidgeStyle {
    double baseY;
    double amplitude;
    double wavelength;  // of the largest wave, in pixels
    Rgb top;
    Rgb bottom;
    double bottomY;
};
void Ridge(cairo_t* cr, Rng& rng, double x0, double x1, const RidgeStyle& style);

struct TreeStyle {
    Rgb bark;
    Rgb leaf;
    double crownWidth;  // relative to the height
    double crownDepth;  // share of the height covered by the crown
};
void BroadleafTree(cairo_t* cr, Rng& rng, double x, double baseY, double height, const TreeStyle& style);
void PalmTree(cairo_t* cr, Rng& rng, double x, double baseY, double height, Rgb bark, Rgb leaf);
// A clump of leaves: blobs with light from the upper left.
void LeafCluster(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, Rgb leaf, int blobs);
void Fern(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb leaf);
void GrassTuft(cairo_t* cr, Rng& rng, double x, double y, double height, Rgb blade);
// Short strokes over a rectangle: the texture of grass seen from above.
void GrassTexture(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, Rgb base, int strokes);
void Rock(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb stone);
void Vine(cairo_t* cr, Rng& rng, double x, double topY, double length, Rgb leaf);
void Flower(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb petal);
// Faint rising air: wavy light streaks in a column, thinning out at both ends.
void ThermalColumn(cairo_t* cr, Rng& rng, double x0, double x1, double y0, double y1);
// Horizontal glints on open water between y0 and y1.
void WaterRipples(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, Rgb light, int count);
// Soft white cloud.
void Cloud(cairo_t* cr, Rng& rng, double cx, double cy, double w, double h, Rgb colour, double alpha);

}  // namespace datagen
