// surface.h -- KitSurface: pixels in memory, colour key, clipped blits and text output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data_budget.h"

namespace kit {

class KitScreen;

// Pixels are 0x00RRGGBB in 32 bits; the top byte is ignored.
using Pixel = std::uint32_t;

struct KitRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The blits the tile sheets and sprites choose from.
enum class BlitMode {
    Opaque,   // plain copy
    Keyed,    // copy, source colour-key pixels skipped
    Blend50,  // (src + dst) / 2
    Blend50Keyed,
    Blend25,  // dst + (src - dst) * 25 / 256
    Blend25Keyed,
};

// Status results: 0 success, negative failure.
constexpr int kOk = 0;
constexpr int kErrInvalid = -1;   // bad argument or surface without pixels
constexpr int kErrLoad = -2;      // file missing, unreadable or not an image
constexpr int kErrNoMemory = -3;  // too large for the engine's limits

// Largest image the kit accepts, either side, in pixels.
constexpr int kMaxSurfaceSide = 16384;
// Largest image the kit accepts in pixels (64 M pixels, 256 MB).
constexpr std::int64_t kMaxSurfacePixels = std::int64_t{1} << 26;
// The 32-bit copies of colour-numbered pictures held at once, in bytes: one scene sheet and the
// figures drawn over it fit, so a frame expands nothing after the first of its scene.
constexpr std::int64_t kExpandedPixelsBytes = std::int64_t{8} << 20;

class KitSurface {
public:
    KitSurface();
    virtual ~KitSurface();
    KitSurface(const KitSurface&) = delete;
    KitSurface& operator=(const KitSurface&) = delete;

    // A blank surface (all pixels 0). kErrNoMemory beyond the limits above.
    int Create(int width, int height);
    // Decodes an image held in memory (recognised by content, see image.h). Its pixels are
    // charged to the data set's budget (data_budget.h) before they are decoded: kErrNoMemory
    // when the budget has no room for them.
    int CreateFromMemory(KitScreen* screen, const std::uint8_t* data, std::size_t size, int memoryType);
    // Reads the whole file and decodes it.
    int CreateFromFile(KitScreen* screen, const char* fileName, int memoryType);
    // Frees the pixels; the surface is empty again.
    void Release();

    bool HasPixels() const { return !pixels_.empty() || !indices_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The 32-bit pixels, to read or write. A picture kept as colour numbers (IsIndexed) is turned
    // into 32-bit pixels for good first; nullptr when there is no memory for them.
    Pixel* Pixels() { return indices_.empty() || Settle() ? pixels_.data() : nullptr; }
    const Pixel* Pixels() const { return indices_.empty() || Settle() ? pixels_.data() : nullptr; }
    // An 8-bit picture from a file is kept as its colour numbers and table, a quarter of its
    // 32-bit size; the blits read it from a 32-bit copy that only the most lately drawn pictures
    // hold at a time (kExpandedPixelsBytes in all).
    bool IsIndexed() const { return !indices_.empty(); }
    bool HoldsExpandedPixels() const { return !pixels_.empty(); }
    // Row length in pixels.
    int Pitch() const { return width_; }
    Pixel GetPixel(int x, int y) const;        // 0 outside the surface
    void SetPixel(int x, int y, Pixel value);  // nothing outside the surface
    void Fill(Pixel value);

    // Source colour key: from the top-left pixel, or an explicit pixel value.
    int SetColorKey();
    int SetColorKey(Pixel colour);
    Pixel GetColorKey() const { return colorKey_; }
    bool HasColorKey() const { return hasColorKey_; }

    // The clip rectangle: the whole surface unless set (and always within it).
    void SetClipRect(const KitRect& rect);
    KitRect GetClipRect() const;

    // Copies srcRect of this surface to dest with its top-left corner at (x, y). The source
    // rectangle is clipped against this surface's clip rectangle, then the destination against
    // the destination's, moving the source edges along. Returns kOk (also when nothing was
    // left to draw) or kErrInvalid for a surface without pixels.
    int BlitTo(KitSurface& dest, int x, int y, const KitRect& srcRect, BlitMode mode) const;

    // Text output in the desktop's style. The font file for a face name is found per system
    // (platform/font_files.h).
    // colorRef is 0x00BBGGRR (255 is pure red); the background stays transparent.
    int CreateTextFont(const char* face, int width, int height, int weight);
    int AcquireDC();
    int SelectTextFont();
    int PrintText(int x, int y, std::uint32_t colorRef, const char* text);
    int ReleaseDC();
    bool HasTextFont() const;

protected:
    int AdoptPixels(int width, int height, std::vector<Pixel> pixels, DecodedCharge charge = {});

private:
    struct TextState;
    struct TextInk;
    friend struct ExpandedPixels;
    const TextInk* InkFor(const char* text);
    // The pixels a blit reads: the 32-bit copy of a colour-numbered picture, made (and the
    // pictures drawn longest ago let go) when it is not held; nullptr without memory for it.
    const Pixel* DrawnPixels() const {
        return indices_.empty() || lastDrawn_ == this ? pixels_.data() : DrawnPixelsAfterOthers();
    }
    const Pixel* DrawnPixelsAfterOthers() const;
    // The colour-numbered picture drawn last, whose copy is held: the map's runs of one sheet
    // find it at once.
    static const KitSurface* lastDrawn_;
    // Gives up the colour numbers, keeping the 32-bit pixels; false without memory for them.
    bool Settle() const;
    void DropExpansion() const;

    int width_ = 0;
    int height_ = 0;
    // 32-bit pixels; for a colour-numbered picture, its copy while the blits hold it.
    mutable std::vector<Pixel> pixels_;
    mutable std::vector<std::uint8_t> indices_;
    mutable std::vector<Pixel> palette_;  // kIndexedColours entries with indices_
    DecodedCharge charge_;                // the pixels' share of the budget, when they came from a file
    Pixel colorKey_ = 0;
    bool hasColorKey_ = false;
    KitRect clip_{};
    int dcDepth_ = 0;
    std::unique_ptr<TextState> text_;
};

}  // namespace kit
