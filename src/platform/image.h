// image.h -- KitImage: recognises an image by content and decodes it with well-kept libraries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace kit {

enum class ImageType { Unsupported, TGA, BMP, PSD, PCX };

// The largest picture the kit decodes, a few times the game's largest (its scene sheets, 1536 x
// 576, 0.88 M pixels): 8192 pixels a side and 4 M pixels, 16 MB once decoded. A header beyond it
// is refused before anything is allocated.
constexpr int kMaxPictureSide = 8192;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 22;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;   // width * height, row-major, 0x00RRGGBB
    std::vector<Pixel> palette;  // the colour table when the file has one
    // With IndexedPixels::Keep, an 8-bit picture's colour numbers (width * height, row-major)
    // instead of its pixels, and its table padded to kIndexedColours entries with black, the
    // colour an index past a short table reads as.
    std::vector<std::uint8_t> indices;
};

// Colours an 8-bit picture's table holds at most.
constexpr std::size_t kIndexedColours = 256;

enum class IndexedPixels { Expand, Keep };

class KitImage {
public:
    // In this order: TGA 2.0 footer with a valid pixel depth, BMP, PSD, PCX.
    static ImageType Recognise(const std::uint8_t* data, std::size_t size);
    // Decodes a recognised image; false (and "Error: KitImage - Unsupported Image type." on
    // standard error for an unrecognised one) when it cannot. Sizes beyond the kit's limits
    // fail too.
    static bool Decode(const std::uint8_t* data, std::size_t size, DecodedImage& out,
                       IndexedPixels indexed = IndexedPixels::Expand);
    // The sides of the picture a recognised file holds, when its header and the length of its
    // body pass every check Decode makes before it decodes; false otherwise. Reads only the
    // header (and a PSD's row-length table), allocates nothing.
    static bool Measure(const std::uint8_t* data, std::size_t size, int& width, int& height);
};

// A Windows bitmap header that describes a picture within the kit's limits (one plane, a real
// depth, sides in range) and a file long enough for the pixels it announces (at the least
// possible cost for run-length data), judged before any decoder allocates for it.
bool BmpHeaderFits(const std::uint8_t* data, std::size_t size);

// Reads a whole file; false when it does not open or read.
bool ReadWholeFile(const char* fileName, std::vector<std::uint8_t>& out);

}  // namespace kit
