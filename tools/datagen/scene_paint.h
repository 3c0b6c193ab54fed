// scene_paint.h -- shared painting kit for the scene sheets and pictures: Cairo canvas, seeded
// random source, colours and the recurring scenery shapes (trees, ferns, rocks, hills, water).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "datagen/image_io.h"
#include "game/scene_geometry.h"

namespace datagen {

// Scene sheets: one picture of the whole map grid, as the rules size it. The screen and where
// the view stands on a sheet: x 0 .. kViewRightEnd, y from kViewTop (every scene entry).
constexpr int kSceneTile = kMapTileSize;
constexpr int kSceneCols = kMapColumns;
constexpr int kSceneRows = kMapRows;
constexpr int kSceneWidth = kMapWidth;
constexpr int kSceneHeight = kMapHeight;
constexpr int kScreenWidth = kViewWidth;
constexpr int kScreenHeight = kViewHeight;
constexpr int kMaxViewX = kViewRightEnd;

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
    int Width() const { return width_; }
    int Height() const { return height_; }
    RgbImage ToImage() const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    int width_;
    int height_;
};

// The ground of a scene picture: what its painter lays down between Begin and End (earth, grass,
// sand, water, rock floor) is ground that figures stand on, unless something painted later covers
// it. The tests read it to check that every figure's feet rows lie on ground.
enum GroundKind : std::uint8_t { kNoGround = 0, kLand = 1, kWater = 2 };
class Ground {
public:
    explicit Ground(const Canvas& canvas) : canvas_(canvas) {}
    void Begin(GroundKind kind);
    void End();
    // One GroundKind per pixel, row-major: what the finished picture shows there.
    std::vector<std::uint8_t> Mask() const;

private:
    void DropCovered(const std::vector<std::uint32_t>& now);

    const Canvas& canvas_;
    std::vector<std::uint32_t> before_;  // the picture when the open ground phase began
    std::vector<std::uint32_t> after_;   // the picture when the last ground phase ended
    std::vector<std::uint8_t> mask_;
    GroundKind kind_ = kNoGround;
    bool open_ = false;
};

struct Stop {
    double at;
    Rgb colour;
};
// Makes a gradient running from (x0, y0) to (x1, y1) the source.
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<Stop> stops);
// Makes a gradient from the circle (x0, y0, r0) out to (x1, y1, r1) the source.
void SetRadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                       std::initializer_list<Stop> stops);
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
