// fuzz_image.cpp -- fuzz target for sheet images: recognition and decoding through
// TileSheet::Create from memory, then tile and sprite draws from whatever was decoded.
#include <cstdint>
#include <cstdlib>

#include "engine/sprite.h"
#include "engine/tile_sheet.h"
#include "platform/surface.h"

namespace {

constexpr int kTileSize = 32;
constexpr int kMemoryType = 2;
constexpr int kDestWidth = 96;
constexpr int kDestHeight = 64;
constexpr std::int32_t kTilesDrawn = 4;
constexpr int kDrawTypes[] = {engine::kDrawOpaque, engine::kDrawBlend50,      engine::kDrawBlend25,
                              engine::kDrawKeyed,  engine::kDrawBlend50Keyed, engine::kDrawBlend25Keyed};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::TileSheet sheet;
    if (sheet.Create(nullptr, size, data, kTileSize, kTileSize, 0, kMemoryType) != 1) {
        // A failed create leaves nothing behind.
        if (sheet.HasPixels() || sheet.GetTileCount() != 0) std::abort();
        return 0;
    }
    if (sheet.Width() < 1 || sheet.Height() < 1) std::abort();
    sheet.SetColorKey();
    kit::KitSurface dest;
    if (dest.Create(kDestWidth, kDestHeight) != kit::kOk) std::abort();
    for (std::int32_t tile = 1; tile <= kTilesDrawn; ++tile) {
        for (int type : kDrawTypes) sheet.DrawTile(tile * 7 - 20, tile * 5 - 10, &dest, type, tile);
    }
    engine::Sprite sprite;
    if (sprite.Create(&sheet) != engine::kSpriteOk) std::abort();
    for (std::uint32_t frame = 0; frame < kTilesDrawn; ++frame) {
        sprite.SetFrame(frame)->SetPosX(static_cast<std::int32_t>(frame) * 30 - 40)->SetPosY(-3);
        sprite.Draw(&dest, 0, 0, engine::kDrawKeyed);
    }
    return 0;
}
