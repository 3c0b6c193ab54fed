// engine_support.h -- helpers for the engine tests: painted sheets, byte streams, a recording sheet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/tile_sheet.h"

namespace enginetest {

// Every whole tile of a painted sheet is filled with the colour of its number.
constexpr kit::Pixel kTileColourBase = 0x00100000u;
constexpr kit::Pixel TileColour(std::int32_t tile) { return kTileColourBase + static_cast<kit::Pixel>(tile); }
// What a destination holds where nothing was drawn.
constexpr kit::Pixel kBackground = 0x00ABCDEFu;

// Paints tile i of the image's grid (row-major over whole tiles) in TileColour(i).
inline void PaintTiles(engine::TileSheet& sheet) {
    const int tw = sheet.GetTileWidth();
    const int th = sheet.GetTileHeight();
    if (tw < 1 || th < 1) return;
    const int perRow = sheet.Width() / tw;
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            const int col = x / tw;
            const int row = y / th;
            if (col < perRow) sheet.SetPixel(x, y, TileColour(row * perRow + col));
        }
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A binary stream holding exactly these bytes, positioned at the start.
inline FilePtr StreamOf(const std::vector<std::uint8_t>& bytes) {
    FilePtr f(std::tmpfile());
    if (f && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    if (f) std::rewind(f.get());
    return f;
}

// Every byte of the stream from its start.
inline std::vector<std::uint8_t> AllBytes(std::FILE* f) {
    std::vector<std::uint8_t> out;
    std::rewind(f);
    int c = 0;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

// Little-endian byte builder for map files and image headers.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& U16(std::uint16_t v) {
        data.push_back(static_cast<std::uint8_t>(v));
        data.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    Bytes& U8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
};

// A bottom-up 24-bit Windows bitmap; pixel(x, y) gives 0x00RRGGBB.
template <typename PixelFn>
std::vector<std::uint8_t> MakeBmp24(int width, int height, PixelFn pixel) {
    constexpr int kFileHeader = 14;
    constexpr int kInfoHeader = 40;
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    Bytes b;
    b.U8('B').U8('M').I32(kFileHeader + kInfoHeader + rowBytes * height).I32(0).I32(kFileHeader + kInfoHeader);
    b.I32(kInfoHeader)
        .I32(width)
        .I32(height)
        .U16(1)
        .U16(24)
        .I32(0)
        .I32(rowBytes * height)
        .I32(2835)
        .I32(2835)
        .I32(0)
        .I32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const kit::Pixel p = pixel(x, y);
            b.U8(static_cast<std::uint8_t>(p))
                .U8(static_cast<std::uint8_t>(p >> 8))
                .U8(static_cast<std::uint8_t>(p >> 16));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) b.U8(0);
    }
    return b.data;
}

// One DrawTile call as a map made it.
struct TileCall {
    int x;
    int y;
    int drawType;
    std::int32_t value;
};

// A sheet that notes every DrawTile call and then draws as usual.
class RecordingSheet : public engine::TileSheet {
public:
    int DrawTile(int x, int y, kit::KitSurface* dest, int drawType, std::int32_t cellValue) override {
        calls.push_back(TileCall{x, y, drawType, cellValue});
        return engine::TileSheet::DrawTile(x, y, dest, drawType, cellValue);
    }
    std::vector<TileCall> calls;
};

}  // namespace enginetest
