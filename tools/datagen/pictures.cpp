// pictures.cpp -- the full-screen pictures: title, story with the keys, and the help screen.
#include <cmath>
#include <string>

#include "datagen/datagen.h"
#include "datagen/help_controls.h"
#include "datagen/image_io.h"
#include "datagen/scene_paint.h"
#include "datagen/scene_painters.h"
#include "game/catalogue.h"

namespace datagen {
namespace {

// Paints three full-screen pictures with Cairo and writes each as a BMP into the output directory.
// Each painter makes its own canvas and seeds its own generator, then paints from back to front,
// so the order of calls decides both what covers what and which random numbers each shape gets.
// Two of the pictures share one backdrop, and two share the key tables, which are laid out by
// plain pixel positions. The table at the end pairs each painter with its file name and drives the
// writing.
constexpr double kPi = 3.14159265358979323846;
constexpr double kW = kScreenWidth;
constexpr double kH = kScreenHeight;
// The face the game's own text uses; Cairo falls back to the desktop's sans face without it.
constexpr const char* kFace = "Comic Neue";

// Each picture has its own seed, so an extra random draw in one painter leaves the other pictures
// as they were. The two sunrise pictures also get different clouds, ridges and ferns from the same
// backdrop code.
constexpr std::uint64_t kIntroSeed = 0x5EED01;
constexpr std::uint64_t kStorySeed = 0x5EED02;
constexpr std::uint64_t kHelpSeed = 0x5EED03;

enum class Align { Left, Centre };

// The outline is stroked centred on the glyph edge and its inner half is then covered by the fill,
// so an outlineWidth of 4 shows as 2 pixels.
struct TextStyle {
    double size;
    Rgb fill;
    Rgb outline;
    double outlineWidth;  // 0: no outline
    bool bold;
};

// Here y is the baseline, not the top of the letters, and x is the left end or the middle of the
// line, depending on align. The final fill consumes the path, so nothing is left over for the next
// shape.
void Text(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style,
          Align align = Align::Left) {
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centring goes by the advance width, which includes the space around the glyphs, not by the
    // inked area.
    const double left = align == Align::Centre ? x - ext.x_advance / 2 : x;
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        SetColour(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroke first and keep the path: filling afterwards covers the inner half of the outline,
        // so the letters keep their full weight.
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, style.fill);
    cairo_fill(cr);
}

// Only builds the path; the caller fills or strokes it. Cairo joins each arc to the end of the one
// before with a straight line, which gives the four sides, so r must not exceed half of w or h.
void RoundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// The 2-pixel border is centred on the edge, so it reaches 1 pixel outside the given rectangle.
void Panel(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double alpha) {
    constexpr double kCorner = 14;
    RoundedRectangle(cr, x, y, w, h, kCorner);
    SetColour(cr, colour, alpha);
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0xE8C878), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A key cap with its label, for the key tables.
void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& label, double h = 24) {
    constexpr double kCorner = 5;
    RoundedRectangle(cr, x, y, w, h, kCorner);
    SetLinearGradient(cr, 0, y, 0, y + h, {{0, {0.97, 0.94, 0.86}}, {1, {0.78, 0.72, 0.62}}});
    cairo_fill_preserve(cr);
    SetColour(cr, Hex(0x3A2A18));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Adding 5 to the middle of the cap puts the baseline where capitals look centred. Caps lower
    // than 22 get the smaller lettering: an 18-pixel cap uses size 12.5 with its baseline 14 below
    // the top.
    Text(cr, label, x + w / 2, y + h / 2 + 5, {h < 22 ? 12.5 : 14, Hex(0x2A1C10), Hex(0), 0, true},
         Align::Centre);
}

// Here x and y are the top left corner of the first cap. rowHeight is measured from cap top to cap
// top, so it has to exceed capHeight: 20.5 with 18-pixel caps leaves a gap of 2.5.
struct KeyTableLayout {
    double x, y;
    double capWidth, capHeight, rowHeight;
    TextStyle text;
};

// Taking the array by reference lets the compiler deduce N, so a row added to a control table is
// drawn without a count to update here.
template <std::size_t N>
void KeyTable(cairo_t* cr, const Control (&controls)[N], const KeyTableLayout& at) {
    double y = at.y;
    for (const Control& c : controls) {
        KeyCap(cr, at.x, y, at.capWidth, c.cap, at.capHeight);
        // The same baseline formula as in KeyCap keeps the action level with its key label.
        Text(cr, c.action, at.x + at.capWidth + 8, y + at.capHeight / 2 + 5, at.text);
        y += at.rowHeight;
    }
}

// Layers go from far to near: sky, sun, clouds, two ridges, trees, ground, river, then the palms
// and ferns in front. Moving a call changes the overlaps and also shifts the random draws of the
// shapes after it.
void SunriseBackdrop(cairo_t* cr, Rng& rng) {
    const double horizon = 300;
    VerticalGradient(cr, 0, 0, kW, horizon,
                     {{0, Hex(0x3C5A9A)}, {0.4, Hex(0x9A7AAA)}, {0.7, Hex(0xF29A6A)}, {1, Hex(0xFFDA8A)}});
    RadialGlow(cr, 320, horizon, 260, Hex(0xFFE8B0), 0.7);
    // With y growing downwards, the angles from pi to 2 pi trace the upper half of the circle, so
    // the sun sits half risen on the horizon.
    cairo_arc(cr, 320, horizon, 40, kPi, 2 * kPi);
    SetColour(cr, Hex(0xFFF2C8));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        Cloud(cr, rng, rng.Uniform(0, kW), rng.Uniform(150, 250), rng.Uniform(90, 160), rng.Uniform(10, 16),
              Hex(0xF8B888), 0.6);
    }
    Ridge(cr, rng, 0, kW, {horizon - 20, 30, 300, Hex(0x7A5A7A), Hex(0x6A4A6A), horizon + 20});
    Ridge(cr, rng, 0, kW, {horizon + 10, 20, 200, Hex(0x3E4A3E), Hex(0x2E3A2E), kH});
    TreeLine(cr, rng, 0, kW, horizon + 40, 26, Hex(0x2A3E26));
    VerticalGradient(cr, 0, horizon + 40, kW, kH, {{0, Hex(0x22321E)}, {1, Hex(0x141E12)}});
    // A river catching the first light, winding out of the jungle.
    cairo_new_path(cr);
    // The path runs down the left bank, along the bottom edge and back up the right bank. The
    // river is 140 pixels wide at the top and 180 at the bottom, which makes it come towards the
    // viewer.
    cairo_move_to(cr, 250, horizon + 40);
    cairo_curve_to(cr, 300, horizon + 70, 180, horizon + 110, 240, kH);
    cairo_line_to(cr, 420, kH);
    cairo_curve_to(cr, 330, horizon + 110, 400, horizon + 70, 390, horizon + 40);
    cairo_close_path(cr);
    SetLinearGradient(cr, 0, horizon + 40, 0, kH, {{0, {1.0, 0.82, 0.55}}, {1, {0.45, 0.32, 0.35}}});
    cairo_fill(cr);
    WaterRipples(cr, rng, 260, horizon + 45, 380, kH, Hex(0xFFF0C8), 40);
    PalmTree(cr, rng, 40, kH, 260, Hex(0x18200E), Hex(0x1C2A14));
    PalmTree(cr, rng, 600, kH, 230, Hex(0x18200E), Hex(0x1C2A14));
    // The ferns are rooted 4 pixels below the bottom edge, so the point where their fronds meet is
    // out of sight.
    for (double x = 0; x < kW; x += 30) Fern(cr, rng, x + rng.Uniform(-8, 8), kH + 4, 40, Hex(0x1E3018));
}

RgbImage PaintIntro() {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.Cr();
    Rng rng(kIntroSeed);
    SunriseBackdrop(cr, rng);
    // This is the shadow, 4 pixels right of and below the title. The title is drawn by hand below
    // because Text fills with one flat colour; the wording, face and size must match here and
    // there, or the two drift apart.
    Text(cr, "Hunter's Trail", kW / 2 + 4, 134, {82, Hex(0x000000), Hex(0x000000), 10, true}, Align::Centre);
    // Gold title with a dark edge, over a soft shadow.
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 82);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, "Hunter's Trail", &ext);
    cairo_new_path(cr);
    cairo_move_to(cr, kW / 2 - ext.x_advance / 2, 130);
    cairo_text_path(cr, "Hunter's Trail");
    SetColour(cr, Hex(0x3A1E0A));
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    // The gradient is fixed to the picture, not to the glyphs: 70 to 135 spans the letters above
    // the baseline at 130, so moving the title means moving these numbers too.
    SetLinearGradient(cr, 0, 70, 0, 135,
                      {{0, {1.0, 0.95, 0.6}}, {0.5, {1.0, 0.78, 0.25}}, {1, {0.8, 0.5, 0.12}}});
    cairo_fill(cr);
    Text(cr, "Jungle  -  River  -  Sky  -  Sea  -  Caves", kW / 2, 180,
         {22, Hex(0xFFF4DC), Hex(0x2A1A10), 4, true}, Align::Centre);
    Text(cr, "How far can one hunter go?", kW / 2, 440, {20, Hex(0xF4E8C8), Hex(0x101810), 4, true},
         Align::Centre);
    return canvas.ToImage();
}

RgbImage PaintStory() {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.Cr();
    Rng rng(kStorySeed);
    SunriseBackdrop(cr, rng);
    Panel(cr, 30, 24, 580, 432, Hex(0x1A140E), 0.82);
    const TextStyle title{30, Hex(0xFFD060), Hex(0x000000), 0, true};
    const TextStyle body{17, Hex(0xF4ECDC), Hex(0x000000), 0, false};
    Text(cr, "The Trail", kW / 2, 62, title, Align::Centre);
    const char* story[] = {
        "Beyond the last village the old trail runs on: through the jungle,",
        "down a great river, over the cliffs on a glider, to the dinosaurs,",
        "under the sea and through three caves whose floors hide pits.",
        "The hunter cannot harm the animals: every one that catches him",
        "knocks him down and costs points.",
    };
    // The five lines have baselines from 94 to 182, above the headings at 222. A sixth would land
    // at 204; a seventh, at 226, would run into the headings.
    double y = 94;
    for (const char* line : story) {
        Text(cr, line, 52, y, body);
        y += 22;
    }
    const TextStyle heading{20, Hex(0xFFD060), Hex(0), 0, true};
    Text(cr, "Keys", 166, 222, heading, Align::Centre);
    Text(cr, "Controller", 466, 222, heading, Align::Centre);
    const TextStyle keyText{13.5, Hex(0xF4ECDC), Hex(0), 0, false};
    // Row n starts at 232 + 20.5 * n. An eleventh cap would end at 455, just inside the panel's
    // lower edge at 456, so eleven rows are the limit at this size.
    KeyTable(cr, kKeyboardControls, {44, 232, 70, 18, 20.5, keyText});
    KeyTable(cr, kControllerControls, {340, 232, 102, 18, 20.5, keyText});
    return canvas.ToImage();
}

RgbImage PaintHelp() {
    Canvas canvas(kScreenWidth, kScreenHeight);
    cairo_t* cr = canvas.Cr();
    Rng rng(kHelpSeed);
    VerticalGradient(cr, 0, 0, kW, kH, {{0, Hex(0x2E4A2A)}, {1, Hex(0x142414)}});
    // The leaves gather at the left and right edges because the nearly opaque panel, painted next,
    // hides what lies between 16 and 624.
    for (int i = 0; i < 30; ++i) {
        LeafCluster(cr, rng, rng.Chance(0.5) ? rng.Uniform(-20, 60) : rng.Uniform(580, 660),
                    rng.Uniform(0, kH), 40, 30, Hex(0x2A5224), 5);
    }
    Panel(cr, 16, 14, 608, 452, Hex(0xF4EAD2), 0.95);
    Text(cr, "Help", kW / 2, 52, {30, Hex(0x6A3A12), Hex(0), 0, true}, Align::Centre);
    const TextStyle heading{18, Hex(0x6A3A12), Hex(0), 0, true};
    Text(cr, "Keyboard", 168, 84, heading, Align::Centre);
    Text(cr, "Game controller", 472, 84, heading, Align::Centre);
    const TextStyle rowText{14, Hex(0x2A1C10), Hex(0), 0, false};
    KeyTable(cr, kKeyboardControls, {30, 96, 78, 22, 28, rowText});
    KeyTable(cr, kControllerControls, {338, 96, 112, 22, 28, rowText});
    const TextStyle note{13, Hex(0x5A3A18), Hex(0), 0, false};
    // These lines sit under the controller column. Its eighth cap ends at 314, while a ninth would
    // reach 342 and run into this text.
    Text(cr, "The last four want a shoulder button (LB or", 342, 340, note);
    Text(cr, "RB) held first, so that none happens by a slip.", 342, 358, note);
    const TextStyle tip{15, Hex(0x5A3A18), Hex(0), 0, true};
    Text(cr, "Animals cannot be harmed: keep out of their way.", kW / 2, 418, tip, Align::Centre);
    Text(cr, "Shimmering air lifts the glider. Falling into a pit costs points.", kW / 2, 440, tip,
         Align::Centre);
    return canvas.ToImage();
}

struct Picture {
    const char* file;
    RgbImage (*paint)();
};
constexpr Picture kPictures[] = {
    {kIntroPicture, PaintIntro},
    {kIntro2Picture, PaintStory},
    {kHelpPicture, PaintHelp},
};

}  // namespace

// Paints and writes one picture at a time and stops at the first failure; files written before
// that stay in place.
bool WritePictures(const std::string& outDir) {
    for (const Picture& picture : kPictures) {
        if (!WriteBmp24(outDir + "/" + picture.file, picture.paint())) return false;
    }
    return true;
}

}  // namespace datagen
