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

    bool HasPixels() const { return !pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Pixel* Pixels() { return pixels_.data(); }
    const Pixel* Pixels() const { return pixels_.data(); }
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
    const TextInk* InkFor(const char* text);

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    DecodedCharge charge_;  // the pixels' share of the budget, when they came from a file
    Pixel colorKey_ = 0;
    bool hasColorKey_ = false;
    KitRect clip_{};
    int dcDepth_ = 0;
    std::unique_ptr<TextState> text_;
};

}  // namespace kit
