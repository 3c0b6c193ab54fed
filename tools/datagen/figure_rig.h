// figure_rig.h -- drawing kit for the figure sheets: tiles on a Cairo canvas, outlined shapes, key snapping.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "datagen/image_io.h"

namespace datagen::fig {

// The transparent colour of every figure sheet; no figure paint comes near it.
constexpr std::uint32_t kKeyColour = 0xFF00FF;
// A figure pixel closer than this to the key in every channel would read as key; such pixels
// are pulled away from it.
constexpr int kNearKeyDistance = 64;

constexpr double kPi = 3.14159265358979323846;

struct Pt {
    double x = 0;
    double y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
inline Pt Lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

double Rad(double degrees);
// A point length away from `from`; angle 0 points straight down, +90 forward (+x).
Pt Polar(Pt from, double length, double angleDegrees);

struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};
constexpr Colour Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
// factor < 1 darkens, > 1 lightens towards white.
Colour Shade(Colour c, double factor);

// Fill colour plus the figure's outline; the outline width is in the current user units.
struct Pen {
    cairo_t* cr = nullptr;
    Colour outline = Hex(0x1C140E);
    double width = 1.4;
};

// A figure sheet being drawn: tiles laid out row by row on one canvas.
class Sheet {
public:
    Sheet(int tileWidth, int tileHeight, int frameCount, int tilesPerRow);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Starts a frame: the origin is the tile's top-left corner and drawing is clipped to the
    // tile. With mirrored, x is reflected about mirrorX (left-facing frames reuse right-facing
    // drawings).
    cairo_t* Begin(int frame, bool mirrored = false, double mirrorX = -1);
    void End();

    int TileWidth() const { return tileWidth_; }
    int TileHeight() const { return tileHeight_; }
    int FrameCount() const { return frameCount_; }

    // Mostly transparent pixels become the key exactly, the rest opaque figure colour.
    RgbImage Snap() const;

private:
    int tileWidth_;
    int tileHeight_;
    int frameCount_;
    int tilesPerRow_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Path builders (they add to the current path).
void PathCapsule(cairo_t* cr, Pt a, Pt b, double ra, double rb);
void PathEllipse(cairo_t* cr, Pt c, double rx, double ry, double angleDegrees = 0);
// A closed smooth curve through the points (Catmull-Rom turned into Bezier pieces).
void PathSmooth(cairo_t* cr, const std::vector<Pt>& points);
void PathPolygon(cairo_t* cr, const std::vector<Pt>& points);

// Fills the current path with the colour and strokes it with the pen's outline.
void Paint(const Pen& pen, Colour fill);
// Fills the current path without an outline.
void FillOnly(const Pen& pen, Colour fill);

void Capsule(const Pen& pen, Pt a, Pt b, double ra, double rb, Colour fill);
void Ellipse(const Pen& pen, Pt c, double rx, double ry, double angleDegrees, Colour fill);
void Smooth(const Pen& pen, const std::vector<Pt>& points, Colour fill);
void Polygon(const Pen& pen, const std::vector<Pt>& points, Colour fill);
void Dot(const Pen& pen, Pt c, double r, Colour fill);
// A thick line with the outline round it (spear shafts, paddles, glider tubes).
void Rod(const Pen& pen, Pt a, Pt b, double width, Colour fill);
// A thin unoutlined stroke (ripples, stripes, whiskers).
void Stroke(const Pen& pen, Pt a, Pt b, double width, Colour colour);
void StrokeArc(const Pen& pen, Pt c, double r, double fromDegrees, double toDegrees, double width,
               Colour colour);

// An unfilled ellipse outline (ripple rings on water).
void Ring(const Pen& pen, Pt c, double rx, double ry, double width, Colour colour);

// A small deterministic random source (xorshift), one per sheet, so art stays stable.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    std::uint32_t Next();
    double Uniform(double lo, double hi);

private:
    std::uint32_t state_;
};

}  // namespace datagen::fig
