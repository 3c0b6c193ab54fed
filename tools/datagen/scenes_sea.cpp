// scenes_sea.cpp -- the diving scenes: '9' coral reef, 'A' kelp forest, 'B' sunken ruins.
#include <cmath>

#include "datagen/scene_painters.h"

namespace datagen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kSceneWidth;
constexpr double kH = kSceneHeight;

// The diver swims with y from 1 to 500; the sea floor shows at the bottom of the view.
constexpr double kFloorTop = 512;

// One palette per scene, handed to both Water and SandFloor. The kelp and ruins painters also mix
// shallow into distant plants and stone, so changing it shifts those tints as well.
struct SeaColours {
    Rgb surface;  // just below the surface, behind the HUD: light
    Rgb shallow;
    Rgb deep;
    Rgb sand;
};

// Paints the backdrop from back to front: gradient, wave lines, light shafts, then the rock ridge.
// It covers the whole scene, so it has to run before anything that should stay visible.
void Water(cairo_t* cr, Rng& rng, const SeaColours& sea) {
    VerticalGradient(
        cr, 0, 0, kW, kH,
        {{0, Mix(sea.surface, Hex(0xFFFFFF), 0.4)}, {0.26, sea.surface}, {0.5, sea.shallow}, {1, sea.deep}});
    // The underside of the waves.
    cairo_set_line_width(cr, 2);
    for (double y = 8; y < 70; y += 9) {
        // The lines fade with depth: opacity is about 0.31 at y 8 and only 0.04 at y 62, the last
        // one drawn.
        SetColour(cr, Hex(0xFFFFFF), 0.35 * (1 - y / 70));
        cairo_move_to(cr, 0, y);
        const double phase = rng.Uniform(0, 6);
        for (double x = 0; x <= kW; x += 10) cairo_line_to(cr, x, y + 3 * std::sin(x / 40 + phase));
        cairo_stroke(cr);
    }
    // Light shafts slanting down from the surface.
    for (int i = 0; i < 14; ++i) {
        // Shafts may start left of the picture because they lean right by 0.3 of their length, 96
        // to 150 units, and so still light the left edge.
        const double x = rng.Uniform(-100, kW), w = rng.Uniform(30, 80), len = rng.Uniform(320, 500);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, len);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.18);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w, 0);
        // The lower edge is 1.8 times as wide as the upper one. With w 50 and len 400, the shaft
        // runs from x..x+50 at the top to x+120..x+210 at the bottom.
        cairo_line_to(cr, x + w * 1.8 + len * 0.3, len);
        cairo_line_to(cr, x + len * 0.3, len);
        cairo_close_path(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this releases only ours.
        // Without it, each pass would leak a pattern.
        cairo_pattern_destroy(p);
    }
    // Far rocks in the blue haze.
    Ridge(cr, rng, 0, kW, {440, 50, 380, Mix(sea.shallow, sea.deep, 0.4), Mix(sea.shallow, sea.deep, 0.7), kH});
}

// Fills everything from a wavy crest down to the bottom edge. The callers rely on this to bury the
// feet of things painted earlier, while whatever should stand on the sand is painted afterwards.
void SandFloor(cairo_t* cr, Rng& rng, const SeaColours& sea) {
    const double phase = rng.Uniform(0, 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (double x = 0; x <= kW; x += 8) {
        // The two waves add up to at most 17, so the crest stays between y 495 and 529. Objects
        // based below 529 therefore have sand behind their feet.
        cairo_line_to(cr, x, kFloorTop + 12 * std::sin(x / 170 + phase) + 5 * std::sin(x / 41));
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kFloorTop - 15, 0, kH);
    cairo_pattern_add_color_stop_rgb(p, 0, sea.sand.r, sea.sand.g, sea.sand.b);
    const Rgb dark = Scale(sea.sand, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Ripple marks in the sand.
    SetColour(cr, Scale(sea.sand, 0.8), 0.6);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 160; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(kFloorTop + 15, kH - 2);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 3, x + 12, y - 3, x + 18, y);
        cairo_stroke(cr);
    }
}

// Draws three strands 5 units apart around x, each with its own height and shade. The round line
// cap remains set on the context after the return.
void Seaweed(cairo_t* cr, Rng& rng, double x, double baseY, double height, Rgb colour) {
    const double phase = rng.Uniform(0, 6), sway = rng.Uniform(6, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int strand = 0; strand < 3; ++strand) {
        const double sx = x + strand * 5 - 5, h = height * rng.Uniform(0.7, 1.0);
        SetColour(cr, Vary(rng, colour, 0.12));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, sx, baseY);
        for (double t = 0; t <= 1.0; t += 0.05) {
            // Multiplying the sway by t pins the root at baseY and lets the tip swing furthest.
            // With a sway of 10, the middle of a strand moves by at most 5. Adding the strand
            // number to the phase keeps the three from bending in step.
            cairo_line_to(cr, sx + sway * std::sin(t * 5 + phase + strand) * t, baseY - h * t);
        }
        cairo_stroke(cr);
    }
}

// Grows a forked tree using an explicit stack instead of recursion. Each branch below the depth
// limit pushes two children that start at its end point; the others finish in a light knob. Depth
// 3 gives 1 + 2 + 4 + 8 = 15 branches and 8 knobs.
void Coral(cairo_t* cr, Rng& rng, double x, double baseY, double size, Rgb colour, int depth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    struct Branch {
        double x, y, angle, length, width;
        int level;
    };
    Branch stack[64];
    int top = 0;
    // Screen y grows downwards, so an angle of -kPi / 2 points the trunk straight up.
    stack[top++] = {x, baseY, -kPi / 2, size * 0.45, size * 0.12, 0};
    while (top > 0) {
        const Branch b = stack[--top];
        const double ex = b.x + std::cos(b.angle) * b.length, ey = b.y + std::sin(b.angle) * b.length;
        SetColour(cr, Scale(colour, 0.8 + 0.1 * b.level));
        cairo_set_line_width(cr, b.width);
        cairo_move_to(cr, b.x, b.y);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        // The second test keeps both pushes inside the array; a branch that finds no room ends as
        // a tip. Because the last branch pushed is handled first, depth 3 never holds more than 4
        // entries.
        if (b.level < depth && top + 2 <= 64) {
            for (int side = -1; side <= 1; side += 2) {
                stack[top++] = {ex,
                                ey,
                                b.angle + side * rng.Uniform(0.3, 0.6),
                                b.length * rng.Uniform(0.6, 0.8),
                                b.width * 0.75,
                                b.level + 1};
            }
        } else {
            SetColour(cr, Scale(colour, 1.3));
            // The radius of 0.7 of the width exceeds the half-width of the line, so the tip shows
            // as a knob. For size 80, a level 3 branch is 4.05 wide and its knob has a radius of
            // about 2.8.
            cairo_arc(cr, ex, ey, b.width * 0.7, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

void BrainCoral(cairo_t* cr, Rng& rng, double x, double baseY, double r, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, r * 1.3, r);
    // Angles from kPi to 2 * kPi trace the upper half, which leaves the flat side on baseY.
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    // The path keeps its stretched shape after the restore, while the gradient below is set up in
    // ordinary scene coordinates.
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, baseY - r * 0.7, 0, x, baseY, r * 1.3);
    const Rgb light = Scale(colour, 1.3), dark = Scale(colour, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Scale(colour, 0.6), 0.6);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 6; ++i) {
        // Groove radii run from 0.3 to 0.9 of r, so they stay within the dome. For r 20 that is 6
        // to 18.
        const double rr = r * (0.3 + 0.12 * i);
        cairo_save(cr);
        cairo_translate(cr, x, baseY);
        cairo_scale(cr, 1.3, 1);
        cairo_arc(cr, 0, 0, rr, kPi + rng.Uniform(0.1, 0.4), 2 * kPi - rng.Uniform(0.1, 0.4));
        // Restoring before the stroke keeps the line width even; under the 1.3 scale the pen would
        // be stretched sideways.
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

void Bubbles(cairo_t* cr, Rng& rng, int count) {
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(0, kW), y = rng.Uniform(160, 500), r = rng.Uniform(1.5, 5);
        SetColour(cr, Hex(0xFFFFFF), 0.5);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_stroke(cr);
        SetColour(cr, Hex(0xFFFFFF), 0.7);
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void Starfish(cairo_t* cr, double x, double y, double r, Rgb colour) {
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        // Ten points 36 degrees apart alternate between the full radius and 0.42 of it, giving
        // five arms with the first pointing up. The 0.6 on y flattens the star as if it lay on the
        // sea bed.
        const double a = -kPi / 2 + k * kPi / 5, rr = (k % 2 ? 0.42 : 1.0) * r;
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr * 0.6);
    }
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Scatters fish in a box reaching 80 to either side and 30 up and down from the centre. Tails sit
// on the right, so the fish all face left.
void FishSchool(cairo_t* cr, Rng& rng, double cx, double cy, int count, Rgb colour) {
    for (int i = 0; i < count; ++i) {
        const double x = cx + rng.Uniform(-80, 80), y = cy + rng.Uniform(-30, 30), s = rng.Uniform(5, 8);
        SetColour(cr, colour, 0.6);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s * 0.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_move_to(cr, x + s * 0.8, y);
        cairo_line_to(cr, x + s * 1.6, y - s * 0.5);
        cairo_line_to(cr, x + s * 1.6, y + s * 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void Column(cairo_t* cr, double x, double baseY, double height, double width, Rgb stone) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    const Rgb light = Scale(stone, 1.2), dark = Scale(stone, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_rectangle(cr, x - width / 2, baseY - height, width, height);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Scale(stone, 0.5), 0.5);
    cairo_set_line_width(cr, 1.5);
    // Flutes fall at each fifth of the width. For width 34 they lie 3.4 and 10.2 either side of
    // the middle.
    for (double fx = x - width / 2 + width / 5; fx < x + width / 2; fx += width / 5) {
        cairo_move_to(cr, fx, baseY - height + 10);
        cairo_line_to(cr, fx, baseY - 8);
        cairo_stroke(cr);
    }
    SetColour(cr, Scale(stone, 0.9));
    cairo_rectangle(cr, x - width * 0.65, baseY - 10, width * 1.3, 10);
    cairo_fill(cr);
    // A broken top.
    cairo_move_to(cr, x - width / 2, baseY - height);
    cairo_line_to(cr, x - width * 0.1, baseY - height - 10);
    cairo_line_to(cr, x + width * 0.2, baseY - height - 3);
    cairo_line_to(cr, x + width / 2, baseY - height - 12);
    cairo_line_to(cr, x + width / 2, baseY - height);
    cairo_close_path(cr);
    SetColour(cr, stone);
    cairo_fill(cr);
}

}  // namespace

// Works from back to front, as the other two scenes do: water, distant fish, sand, growth on the
// sea bed, then bubbles over everything. Only the Water call sits between Begin and End.
void PaintReef(cairo_t* cr, Rng& rng, Ground& ground) {
    const SeaColours sea{Hex(0xA6E0EC), Hex(0x4CA8C8), Hex(0x1E5E8A), Hex(0xE0CC98)};
    ground.Begin(kWater);
    Water(cr, rng, sea);
    ground.End();
    FishSchool(cr, rng, 500, 300, 14, Hex(0x3A7A9A));
    FishSchool(cr, rng, 1200, 260, 12, Hex(0x3A7A9A));
    SandFloor(cr, rng, sea);
    const Rgb corals[] = {Hex(0xE8684A), Hex(0xF0A040), Hex(0xB05AA8), Hex(0xE85A8A)};
    for (double x = 20; x < kW; x += rng.Uniform(50, 110)) {
        const double base = kFloorTop + rng.Uniform(10, 40);
        switch (rng.Int(0, 3)) {
            case 0:
                // The index bounds must match the four entries of corals.
                Coral(cr, rng, x, base, rng.Uniform(50, 90), corals[rng.Int(0, 3)], 3);
                break;
            case 1:
                BrainCoral(cr, rng, x, base, rng.Uniform(18, 30), Hex(0xC8A060));
                break;
            case 2:
                Seaweed(cr, rng, x, base, rng.Uniform(50, 110), Hex(0x3E8A4A));
                break;
            default:
                Rock(cr, rng, x, base, rng.Uniform(40, 70), rng.Uniform(20, 34), Hex(0x6A7A7E));
                break;
        }
    }
    for (int i = 0; i < 8; ++i) Starfish(cr, rng.Uniform(0, kW), rng.Uniform(550, 570), 8, Hex(0xF07A3A));
    Bubbles(cr, rng, 60);
}

void PaintKelpForest(cairo_t* cr, Rng& rng, Ground& ground) {
    const SeaColours sea{Hex(0xA8E4E0), Hex(0x4AA8AA), Hex(0x1C5A6E), Hex(0xD2C290)};
    ground.Begin(kWater);
    Water(cr, rng, sea);
    ground.End();
    // Tall kelp at the back, hazy; shorter and richer at the front.
    for (double x = 0; x < kW; x += rng.Uniform(30, 60)) {
        // The roots start at the bottom edge and are hidden when SandFloor is painted over them.
        Seaweed(cr, rng, x, kH, rng.Uniform(260, 360), Mix(Hex(0x5A8A4A), sea.shallow, 0.55));
    }
    FishSchool(cr, rng, 800, 250, 18, Hex(0x2E6A80));
    SandFloor(cr, rng, sea);
    for (double x = 10; x < kW; x += rng.Uniform(40, 80)) {
        // Bases lie between y 532 and 562, below the lowest dip of the sand, so these plants
        // appear rooted in it.
        Seaweed(cr, rng, x, kFloorTop + rng.Uniform(20, 50), rng.Uniform(120, 220), Hex(0x6A8A2E));
    }
    for (int i = 0; i < 14; ++i) {
        Rock(cr, rng, rng.Uniform(0, kW), rng.Uniform(535, 570), rng.Uniform(30, 60), rng.Uniform(14, 28),
             Hex(0x5E6A6A));
    }
    for (int i = 0; i < 5; ++i) Starfish(cr, rng.Uniform(0, kW), rng.Uniform(552, 570), 7, Hex(0xE8A040));
    Bubbles(cr, rng, 70);
}

void PaintSunkenRuins(cairo_t* cr, Rng& rng, Ground& ground) {
    const SeaColours sea{Hex(0x9EDAE8), Hex(0x3E90B4), Hex(0x163E6A), Hex(0xC8B88C)};
    ground.Begin(kWater);
    Water(cr, rng, sea);
    ground.End();
    const Rgb stone = Mix(Hex(0xB8AE98), sea.shallow, 0.3);
    // A temple front lying on the sea bed: columns, a fallen lintel, an arch.
    for (double x = 180; x < kW; x += rng.Uniform(150, 260)) {
        // The column feet stand at y 532, below the crest, so the later SandFloor call sinks them
        // into the sea bed.
        Column(cr, x, kFloorTop + 20, rng.Uniform(110, 210), 34, stone);
    }
    cairo_save(cr);
    cairo_translate(cr, 760, kFloorTop + 12);
    // The negative angle raises the right end of the lintel by about 14 units and lowers the left
    // end by as much, around the middle of its lower edge.
    cairo_rotate(cr, -0.12);
    SetColour(cr, Scale(stone, 0.9));
    cairo_rectangle(cr, -120, -26, 240, 26);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 1240, kFloorTop + 20, 90, kPi, 2 * kPi);
    // Running the inner arc backwards closes the outline into a band 28 thick (90 - 62). A plain
    // cairo_arc with these angles would sweep through the lower half instead.
    cairo_arc_negative(cr, 1240, kFloorTop + 20, 62, 2 * kPi, kPi);
    cairo_close_path(cr);
    SetColour(cr, Scale(stone, 0.85));
    cairo_fill(cr);
    SandFloor(cr, rng, sea);
    for (int i = 0; i < 6; ++i) {  // amphorae in the sand
        const double x = rng.Uniform(50, kW - 50), y = rng.Uniform(540, 565);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Uniform(-1.4, 1.4));
        // Scaling after the rotation stretches the circle along its tilted axes, so each amphora
        // remains an 18 by 32 ellipse at any angle.
        cairo_scale(cr, 9, 16);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        SetColour(cr, Hex(0xB86A3E));
        cairo_fill(cr);
    }
    for (double x = 40; x < kW; x += rng.Uniform(70, 140)) {
        Seaweed(cr, rng, x, kFloorTop + rng.Uniform(20, 50), rng.Uniform(60, 140), Hex(0x3E7A4A));
    }
    for (int i = 0; i < 6; ++i) {
        Coral(cr, rng, rng.Uniform(0, kW), kFloorTop + rng.Uniform(25, 45), rng.Uniform(40, 60),
              Hex(0xD8704A), 3);
    }
    Bubbles(cr, rng, 50);
}

}  // namespace datagen
