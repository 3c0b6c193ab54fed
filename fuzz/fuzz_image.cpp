// fuzz_image.cpp -- fuzz target for sheet images of one format (HT_FUZZ_FORMAT): recognition and
// decoding through TileSheet::Create from memory, then tile and sprite draws from what decoded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/sprite.h"
#include "engine/tile_sheet.h"
#include "fuzz_support.h"
#include "platform/image.h"
#include "platform/surface.h"

#define HT_FUZZ_BMP 1
#define HT_FUZZ_TGA 2
#define HT_FUZZ_PCX 3
#define HT_FUZZ_PSD 4
#ifndef HT_FUZZ_FORMAT
#error "HT_FUZZ_FORMAT names the picture format of this target"
#endif

namespace {

constexpr int kTileSize = 32;
constexpr int kSceneTileCount = 864;
constexpr int kMemoryType = 2;
constexpr int kDestWidth = 96;
constexpr int kDestHeight = 64;
constexpr std::int32_t kTilesDrawn = 4;
constexpr int kDrawTypes[] = {engine::kDrawOpaque, engine::kDrawBlend50,      engine::kDrawBlend25,
                              engine::kDrawKeyed,  engine::kDrawBlend50Keyed, engine::kDrawBlend25Keyed};

constexpr std::uint8_t kTgaFooter[26] = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                                         'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};

#if HT_FUZZ_FORMAT == HT_FUZZ_BMP
constexpr kit::ImageType kFormat = kit::ImageType::BMP;
#elif HT_FUZZ_FORMAT == HT_FUZZ_TGA
constexpr kit::ImageType kFormat = kit::ImageType::TGA;
#elif HT_FUZZ_FORMAT == HT_FUZZ_PCX
constexpr kit::ImageType kFormat = kit::ImageType::PCX;
#else
constexpr kit::ImageType kFormat = kit::ImageType::PSD;
#endif

// The input made into this target's format where it is not already: its magic written over
// the first bytes, or for TGA the 2.0 footer appended.
void Frame(std::vector<std::uint8_t>& bytes) {
    if (kit::KitImage::Recognise(bytes.data(), bytes.size()) == kFormat) return;
    static const std::uint8_t kBmp[] = {'B', 'M'};
    static const std::uint8_t kPcx[] = {0x0A, 0x05, 0x01};
    static const std::uint8_t kPsd[] = {'8', 'B', 'P', 'S', 0};
    auto put = [&bytes](const std::uint8_t* magic, std::size_t n) {
        if (bytes.size() < n) bytes.resize(n);
        std::memcpy(bytes.data(), magic, n);
    };
    switch (kFormat) {
        case kit::ImageType::BMP:
            put(kBmp, sizeof kBmp);
            break;
        case kit::ImageType::PCX:
            put(kPcx, sizeof kPcx);
            break;
        case kit::ImageType::PSD:
            put(kPsd, sizeof kPsd);
            break;
        default:
            bytes.insert(bytes.end(), kTgaFooter, kTgaFooter + sizeof kTgaFooter);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SilenceKitMessages();
    std::vector<std::uint8_t> bytes(data, data + size);
    Frame(bytes);
    if (fuzzsupport::DecodesALargePicture(bytes.data(), bytes.size())) return 0;

    engine::TileSheet sheet;
    if (sheet.Create(nullptr, bytes.size(), bytes.data(), kTileSize, kTileSize, 0, kMemoryType) != 1) {
        // A failed create leaves nothing behind.
        if (sheet.HasPixels() || sheet.GetTileCount() != 0) std::abort();
        return 0;
    }
    if (sheet.Width() < 1 || sheet.Height() < 1) std::abort();
    if (static_cast<std::int64_t>(sheet.Width()) * sheet.Height() > fuzzsupport::kPixelBudget) std::abort();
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
    // The same picture cut the way the game cuts its scene sheets: 864 tiles, most of them
    // below the picture, where drawing them draws nothing.
    engine::TileSheet scene;
    if (scene.Create(nullptr, bytes.size(), bytes.data(), kTileSize, kTileSize, kSceneTileCount,
                     kMemoryType) != 1)
        std::abort();  // it decoded a moment ago
    scene.DrawTile(0, 0, &dest, engine::kDrawOpaque, kSceneTileCount - 1);
    return 0;
}
