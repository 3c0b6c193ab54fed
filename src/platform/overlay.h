// overlay.h -- what the shell lays over the presented picture (notes, the paused sign, an options
// panel). Never part of the game's surfaces: the back buffer, the state hash and demos are untouched.
// No SDL here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// 0xAARRGGBB: the alpha byte is the opacity (0xFF covers the picture, 0x00 leaves it).
using Argb = std::uint32_t;

// The layers, drawn over the picture in this order (a later one covers an earlier one).
enum class OverlayLayer : int {
    Pause,  // the sign that stays while the game is paused
    Panel,  // a full-screen panel such as the options screen, over the paused sign
    Note,   // a short note that goes by itself, over everything
};
constexpr int kOverlayLayerCount = 3;

// The overlay's size: the picture's (640 x 480); it is scaled and placed with the picture.
constexpr int kOverlayWidth = 640;
constexpr int kOverlayHeight = 480;

// One layer: transparent until drawn on.
class OverlayCanvas {
public:
    // Transparent again; an expiry set is dropped.
    void Clear();
    // Replaces the layer's pixels in the rectangle (clipped to the canvas) by the colour.
    void Fill(int x, int y, int w, int h, Argb colour);
    // Writes a line of text in the game's own face ("Comic Sans MS") with its top-left corner at
    // (x, y), in a character cell of cellHeight pixels, smoothed over what the layer holds there.
    // Returns the width drawn (0 when there is no font or nothing to draw).
    int Text(int x, int y, const std::string& utf8, Argb colour, int cellHeight);
    // The layer clears itself after this many milliseconds from now (0: it stays until cleared).
    void ExpireAfter(int milliseconds);
    bool Empty() const { return empty_; }

    // Width and height of a line of text as Text would draw it (0 when there is no font).
    static int TextWidth(const std::string& utf8, int cellHeight);
    static int LineHeight(int cellHeight);

    const std::vector<Argb>& Pixels() const { return pixels_; }

private:
    friend struct OverlayAccess;
    std::vector<Argb> pixels_ = std::vector<Argb>(static_cast<std::size_t>(kOverlayWidth) * kOverlayHeight, 0);
    bool empty_ = true;
    std::uint64_t expiresAt_ = 0;  // milliseconds of the overlay clock; 0: never
};

OverlayCanvas& Overlay(OverlayLayer layer);

// The layers composed over one another, as they are laid over the picture.
std::vector<Argb> ComposedOverlay();
// True while any layer holds something.
bool OverlayShows();

// Presents the last picture again with the layers over it. Changes show by themselves at the
// next frame, and within a tenth of a second while no frame runs (a pause, a wait); this is for a
// screen of the shell's own that wants them seen at once. Between frames only.
void ShowOverlayNow();

// Clears every layer (tests, and a game that starts again in the same process).
void ClearOverlay();
// Test seam: the overlay's clock in milliseconds (null: SDL's).
using OverlayClock = std::uint64_t (*)();
void SetOverlayClockForTests(OverlayClock clock);

}  // namespace kit
