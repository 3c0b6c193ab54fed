// scenes_cave.cpp -- the three caves: back wall, stalactites, and a rock floor whose pits lie
// exactly under the miner's feet wherever the cave floor has a hole.
#include <algorithm>
#include <cmath>

#include "datagen/figure_metrics.h"
#include "datagen/scene_painters.h"
#include "scenes/scene_zones.h"

namespace datagen {
namespace {

// Paints the three cave sheets as opaque and translucent layers laid back to front on one Cairo
// context. The three entry points at the end differ just in their palette and a cave letter;
// PaintCave does the shared work, and the letter picks both the wall decoration and the rows of
// kHoles that become pits. Horizontal and vertical positions are tied to the miner's feet line, so
// floor, pits, passages and stalagmites move together. The steps share one random stream, so an
// extra draw in an early step changes the shapes painted after it.
constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kSceneWidth;
constexpr double kH = kSceneHeight;

// The miner stands at screen y 150 and is 103 pixels tall; with the view at y 80 his feet rest
// on map y 333.
constexpr int kMinerStandY = 150;
constexpr int kMinerHeight = 103;
// Adding kViewTop turns a screen row into a sheet row: 150 + 103 + 80 = 333.
constexpr double kCaveFloorY = kMinerStandY + kMinerHeight + kViewTop;
// The lit walking surface is a strip just above and below the feet; the rock face below it.
constexpr double kSurfaceTop = kCaveFloorY - 12;
// With the feet line at 333 the lit strip runs from y 321 to y 343, and the rock face fills the
// rest of the sheet below it.
constexpr double kSurfaceBottom = kCaveFloorY + 10;

// The entry points fill this by position, so a change in the order of the fields silently swaps
// colours in all three caves.
struct CaveColours {
    Rgb wall;     // back wall, kept dark so the HUD reads over it
    Rgb rock;     // stalactites and boulders
    Rgb surface;  // the lit floor the miner walks on
    Rgb face;     // the floor's rock face below
    Rgb accent;   // crystals, moss or lamplight
};

// Must come first, because it covers everything from the top of the sheet down to the feet line.
void BackWall(cairo_t* cr, Rng& rng, const CaveColours& c) {
    VerticalGradient(cr, 0, 0, kW, kCaveFloorY,
                     {{0, Scale(c.wall, 0.5)}, {0.3, c.wall}, {1, Scale(c.wall, 1.25)}});
    // Low-contrast boulders and hollows in the wall.
    for (int i = 0; i < 260; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(30, kCaveFloorY);
        const double rx = rng.Uniform(20, 70), ry = rx * rng.Uniform(0.4, 0.8);
        // The unit circle is added to the path under the scaled transform and so becomes a tilted
        // ellipse. The restore drops the transform but keeps the path, since Cairo does not save
        // the path with the state.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Uniform(-0.4, 0.4));
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        // Bright patches gain contrast towards the floor: at y 333 light is 1 and the factor is
        // 1.25, while at y 30 light is about 0.36 and the factor about 1.09. Dark patches keep a
        // fixed 0.75.
        const double light = 0.3 + 0.7 * y / kCaveFloorY;
        SetColour(cr, Scale(c.wall, rng.Chance(0.5) ? 1.0 + 0.25 * light : 0.75), 0.35);
        cairo_fill(cr);
    }
    // Dark passages leading away into the rock.
    for (double x = rng.Uniform(80, 200); x < kW; x += rng.Uniform(300, 500)) {
        const double w = rng.Uniform(60, 110), h = rng.Uniform(70, 110);
        cairo_save(cr);
        cairo_translate(cr, x, kSurfaceTop);
        cairo_scale(cr, w, h);
        // With y pointing down, the angles from pi to 2 pi trace the upper half, so the opening is
        // an arch standing on the top of the walking surface.
        cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
        cairo_restore(cr);
        // The gradient is circular with radius w although the arch is h tall. Where h exceeds w,
        // the top of the arch simply keeps the edge colour, as Cairo pads gradients by default.
        cairo_pattern_t* p = cairo_pattern_create_radial(x, kSurfaceTop, 0, x, kSurfaceTop, w);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.02, 0.03);
        const Rgb edge = Scale(c.wall, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this releases just the one
        // taken at creation.
        cairo_pattern_destroy(p);
    }
}

// Two mirrored curves run from the top edge of the sheet and meet in a point at y = length. The
// brightest stop lies at 0.3 of the width, which puts the light on the left side.
void Stalactite(cairo_t* cr, double x, double length, double width, Rgb rock) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, 0);
    cairo_curve_to(cr, x - width * 0.4, length * 0.4, x - width * 0.1, length * 0.8, x, length);
    cairo_curve_to(cr, x + width * 0.1, length * 0.8, x + width * 0.4, length * 0.4, x + width / 2, 0);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    const Rgb light = Scale(rock, 1.35), dark = Scale(rock, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Ceiling(cairo_t* cr, Rng& rng, const CaveColours& c) {
    // Equal stops make this a flat strip. The wavy edge below uses the same colour and wanders
    // between y 54 and y 86, so the strip fills in wherever the edge rises above 70.
    VerticalGradient(cr, 0, 0, kW, 70, {{0, Scale(c.wall, 0.3)}, {1, Scale(c.wall, 0.3)}});
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 70);
    // The step of 12 divides the sheet width of 1536 evenly, so the last point lands on the right
    // edge before the path turns up to the corner.
    for (double x = 0; x <= kW; x += 12)
        cairo_line_to(cr, x, 70 + 12 * std::sin(x / 57) + rng.Uniform(-4, 4));
    cairo_line_to(cr, kW, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    SetColour(cr, Scale(c.wall, 0.3));
    cairo_fill(cr);
    // About three in ten are long ones. They are painted after the ceiling band and start at y 0,
    // so their full length shows in front of it.
    for (double x = rng.Uniform(0, 30); x < kW; x += rng.Uniform(25, 70)) {
        const bool big = rng.Chance(0.3);
        Stalactite(cr, x, big ? rng.Uniform(150, 220) : rng.Uniform(80, 140),
                   big ? rng.Uniform(30, 46) : rng.Uniform(14, 26), Vary(rng, c.rock, 0.1));
    }
}

// The bases reach 2 pixels below the top of the walking surface, and Floor, painted later, covers
// that overlap so no gap shows. The control points level with the tip give it a rounded end,
// unlike the pointed stalactites.
void Stalagmites(cairo_t* cr, Rng& rng, const CaveColours& c) {
    for (double x = rng.Uniform(20, 60); x < kW; x += rng.Uniform(70, 160)) {
        const double h = rng.Uniform(30, 80), w = rng.Uniform(16, 30);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, kSurfaceTop + 2);
        cairo_curve_to(cr, x - w * 0.3, kSurfaceTop - h * 0.5, x - 2, kSurfaceTop - h, x, kSurfaceTop - h);
        cairo_curve_to(cr, x + 2, kSurfaceTop - h, x + w * 0.3, kSurfaceTop - h * 0.5, x + w / 2,
                       kSurfaceTop + 2);
        cairo_close_path(cr);
        SetColour(cr, Vary(rng, Scale(c.rock, 1.1), 0.1));
        cairo_fill(cr);
    }
}

// Works from large areas to details: the two gradients, then strata and blotches on the face, then
// pebbles. The bright edge line comes last because blotches centred near the top of the face can
// reach up across the boundary.
void Floor(cairo_t* cr, Rng& rng, const CaveColours& c) {
    VerticalGradient(cr, 0, kSurfaceTop, kW, kSurfaceBottom, {{0, Scale(c.surface, 1.15)}, {1, c.surface}});
    VerticalGradient(cr, 0, kSurfaceBottom, kW, kH, {{0, c.face}, {1, Scale(c.face, 0.85)}});
    // Strata run along the face; no upright cracks, so every column keeps the rock's tone.
    for (double y = kSurfaceBottom + 8; y < kH; y += rng.Uniform(14, 30)) {
        SetColour(cr, Scale(c.face, rng.Chance(0.5) ? 0.8 : 1.15), 0.6);
        cairo_set_line_width(cr, rng.Uniform(1.5, 4));
        cairo_move_to(cr, 0, y);
        // A separate phase for each layer keeps the waves from running in parallel; the sine moves
        // a line by at most 3 pixels either way.
        const double phase = rng.Uniform(0, 6);
        for (double x = 0; x <= kW; x += 16) cairo_line_to(cr, x, y + 3 * std::sin(x / 90 + phase));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 220; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(kSurfaceBottom + 6, kH);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rng.Uniform(8, 26), rng.Uniform(4, 9));
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, Scale(c.face, rng.Chance(0.5) ? 0.85 : 1.18), 0.5);
        cairo_fill(cr);
    }
    // Pebbles on the walking surface and its lit front edge.
    for (int i = 0; i < 500; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(kSurfaceTop + 2, kSurfaceBottom - 1);
        SetColour(cr, Vary(rng, Scale(c.surface, 0.75), 0.15));
        cairo_arc(cr, x, y, rng.Uniform(0.8, 2.2), 0, 2 * kPi);
        cairo_fill(cr);
    }
    SetColour(cr, Scale(c.surface, 1.3), 0.8);
    cairo_set_line_width(cr, 2);
    // A 2-pixel line centred on the boundary covers y 342 to 344, half on the surface and half on
    // the face.
    cairo_move_to(cr, 0, kSurfaceBottom);
    cairo_line_to(cr, kW, kSurfaceBottom);
    cairo_stroke(cr);
}

// A pit over hole cells first..last: the miner's feet are kMinerFootOffset right of the cell.
void Pit(cairo_t* cr, Rng& rng, int first, int last, const CaveColours& c) {
    // The last cell is inclusive, hence the extra 1: cells 100 to 139 give a pit 40 pixels wide.
    const double x0 = first + kMinerFootOffset, x1 = last + kMinerFootOffset + 1.0;
    // The floor rounds off into the drop: shade the rock face beside each edge.
    constexpr double kRounding = 18;
    for (int side = 0; side < 2; ++side) {
        const double edge = side == 0 ? x0 : x1;
        // The shade fades from 0.65 opacity at the lip to nothing 18 pixels away. On the left side
        // outer is smaller than edge, so the rectangle below starts from the lesser of the two.
        const double outer = side == 0 ? x0 - kRounding : x1 + kRounding;
        cairo_pattern_t* p = cairo_pattern_create_linear(edge, 0, outer, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.65);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_rectangle(cr, std::min(edge, outer), kSurfaceTop, kRounding, kH - kSurfaceTop);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Broken rock at the lips, outside the pit so the drop itself stays clean.
    for (int side = 0; side < 2; ++side) {
        const double edge = side == 0 ? x0 : x1;
        const double dir = side == 0 ? -1 : 1;
        for (int k = 0; k < 4; ++k) {
            const double w = rng.Uniform(8, 16);
            Rock(cr, rng, edge + dir * (w / 2 + rng.Uniform(0, 10)), kSurfaceTop + rng.Uniform(4, 14), w,
                 rng.Uniform(4, 8), Scale(c.surface, 0.9));
        }
    }
    // This opaque fill comes after the shading and the rocks, so it hides whatever of them strays
    // between the edges. It starts at the top of the walking surface, removing the lit strip as
    // well as the face.
    cairo_rectangle(cr, x0, kSurfaceTop, x1 - x0, kH - kSurfaceTop);
    cairo_pattern_t* depth = cairo_pattern_create_linear(0, kSurfaceTop, 0, kH);
    cairo_pattern_add_color_stop_rgb(depth, 0, 0.09, 0.08, 0.08);
    // The shaft is 255 pixels tall, so it is nearly black about 38 pixels down.
    cairo_pattern_add_color_stop_rgb(depth, 0.15, 0.03, 0.03, 0.04);
    cairo_pattern_add_color_stop_rgb(depth, 1, 0.0, 0.0, 0.01);
    cairo_set_source(cr, depth);
    cairo_fill(cr);
    cairo_pattern_destroy(depth);
    // The shaft's far wall catches a little light near the top.
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, kSurfaceTop, 0, kSurfaceTop + 70);
    cairo_pattern_add_color_stop_rgba(wall, 0, c.face.r, c.face.g, c.face.b, 0.25);
    cairo_pattern_add_color_stop_rgba(wall, 1, c.face.r, c.face.g, c.face.b, 0);
    cairo_rectangle(cr, x0, kSurfaceTop, x1 - x0, 70);
    cairo_set_source(cr, wall);
    cairo_fill(cr);
    cairo_pattern_destroy(wall);
    // Jagged lip shadows reaching down into the shaft.
    SetColour(cr, Hex(0x000000), 0.8);
    for (double x = x0; x < x1 - 6; x += rng.Uniform(8, 18)) {
        // Clipping to the space left keeps the last tooth inside the pit. The loop stops 6 pixels
        // short of the edge, so no tooth is narrower than 6.
        const double w = std::min(rng.Uniform(6, 14), x1 - x);
        cairo_move_to(cr, x, kSurfaceTop);
        cairo_line_to(cr, x + w / 2, kSurfaceTop + rng.Uniform(6, 20));
        cairo_line_to(cr, x + w, kSurfaceTop);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void Crystals(cairo_t* cr, Rng& rng, Rgb colour, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(170, kSurfaceTop - 10);
        RadialGlow(cr, x, y, 30, colour, 0.25);
        for (int k = 0; k < 4; ++k) {
            // Minus pi / 2 points up in Cairo's coordinates, so the four shards of a cluster fan
            // out by up to 0.7 radians, about 40 degrees, to either side.
            const double a = -kPi / 2 + rng.Uniform(-0.7, 0.7), len = rng.Uniform(8, 18);
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
            cairo_line_to(cr, x + 3, y);
            cairo_close_path(cr);
            SetColour(cr, Scale(colour, rng.Uniform(0.8, 1.2)), 0.9);
            cairo_fill(cr);
        }
    }
}

// Timber props of an old mine along the back wall, with hanging lamps.
void MineProps(cairo_t* cr, Rng& rng, Rgb lamp) {
    for (double x = 120; x < kW; x += rng.Uniform(260, 360)) {
        const Rgb wood = Hex(0x5A3E26);
        SetColour(cr, wood);
        // Both posts and the beam form one path with a single fill. Posts and beam overlap by 4
        // rows, which leaves no seam, and the posts end where the floor will begin.
        cairo_rectangle(cr, x - 40, 190, 10, kSurfaceTop - 190);
        cairo_rectangle(cr, x + 30, 190, 10, kSurfaceTop - 190);
        cairo_rectangle(cr, x - 50, 182, 100, 12);
        cairo_fill(cr);
        SetColour(cr, Hex(0x3A2818));
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x - 50, 188);
        cairo_line_to(cr, x + 50, 188);
        cairo_stroke(cr);
        RadialGlow(cr, x, 214, 70, lamp, 0.35);
        SetColour(cr, Hex(0x2A2A2A));
        cairo_move_to(cr, x, 194);
        cairo_line_to(cr, x, 204);
        cairo_stroke(cr);
        SetColour(cr, lamp);
        cairo_arc(cr, x, 212, 6, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Clumps and drips are scattered without regard to the rock, and the stalagmites and stalactites
// painted afterwards may cover some of them.
void Moss(cairo_t* cr, Rng& rng, Rgb moss) {
    for (int i = 0; i < 90; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(160, kSurfaceTop);
        LeafCluster(cr, rng, x, y, rng.Uniform(8, 18), rng.Uniform(4, 8), moss, 3);
    }
    // Drips of water from the ceiling, caught in the light.
    for (int i = 0; i < 30; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(160, 300);
        SetColour(cr, Hex(0xBFE6F0), 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.6, 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// The cave letter must match the one used in kHoles; a letter without rows there gets an unbroken
// floor.
void PaintCave(cairo_t* cr, Rng& rng, Ground& ground, char cave, const CaveColours& c) {
    BackWall(cr, rng, c);
    switch (cave) {
        case 'F':
            MineProps(cr, rng, c.accent);
            break;
        case 'G':
            Crystals(cr, rng, c.accent, 40);
            break;
        default:
            Moss(cr, rng, c.accent);
            break;
    }
    Stalagmites(cr, rng, c);
    Ceiling(cr, rng, c);
    // Just the floor is painted inside the ground phase, so it is what counts as land. The pits
    // have to follow End, so that they cover the floor and their pixels are no longer ground for
    // the feet check.
    ground.Begin(kLand);
    Floor(cr, rng, c);
    ground.End();
    for (const HoleRow& hole : kHoles) {
        if (hole.cave == cave) Pit(cr, rng, hole.first, hole.last, c);
    }
}

}  // namespace

void PaintCaveF(cairo_t* cr, Rng& rng, Ground& ground) {
    PaintCave(cr, rng, ground, 'F',
              {Hex(0x3A2E26), Hex(0x4E4034), Hex(0xA08464), Hex(0x7E6650), Hex(0xFFC870)});
}

void PaintCaveG(cairo_t* cr, Rng& rng, Ground& ground) {
    PaintCave(cr, rng, ground, 'G',
              {Hex(0x262C38), Hex(0x3A4252), Hex(0x8A92A0), Hex(0x687282), Hex(0x7AE8F0)});
}

void PaintCaveH(cairo_t* cr, Rng& rng, Ground& ground) {
    PaintCave(cr, rng, ground, 'H',
              {Hex(0x28302A), Hex(0x3C463A), Hex(0x8E9A7A), Hex(0x6C7860), Hex(0x5E8A3A)});
}

}  // namespace datagen
