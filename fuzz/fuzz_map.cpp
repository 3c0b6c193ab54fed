// fuzz_map.cpp -- fuzz target for the map file: TileMap::Load with the sheet's animation section,
// a view draw over whatever was read, and a write/read round trip that must give the same map.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/tile_map.h"
#include "engine/tile_sheet.h"
#include "fuzz_support.h"
#include "platform/surface.h"

namespace {

constexpr int kSheetWidth = 128;
constexpr int kSheetHeight = 64;
constexpr int kTileSize = 32;
constexpr int kDestWidth = 160;
constexpr int kDestHeight = 120;
constexpr int kDrawPasses = 3;
// Grids the reader would accept but that take long to allocate, fill, draw and compare are
// skipped, so the fuzzer spends its time on the file's structure; grids the reader refuses
// (too many cells) still run, since refusing them is what is tested.
constexpr std::int64_t kCellBudget = 4096;
constexpr std::size_t kHeaderBytes = 8;

std::int32_t HeaderValue(const std::uint8_t* p) { return static_cast<std::int32_t>(fuzzsupport::Le32(p)); }

bool LoadsALargeGrid(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) return false;
    const std::int64_t width = HeaderValue(data);
    const std::int64_t height = HeaderValue(data + 4);
    if (width < 1 || height < 1) return false;
    const std::int64_t cells = width * height;
    return cells > kCellBudget && cells <= engine::kMaxMapCells;
}

// Made once: filling pixels on every input would cost more than the reading under test.
engine::TileSheet* BlankSheet() {
    auto* s = new engine::TileSheet;
    if (s->CreateBlank(kSheetWidth, kSheetHeight, kTileSize, kTileSize, 0) != 1) std::abort();
    return s;
}

engine::TileSheet& Sheet() {
    static engine::TileSheet* sheet = BlankSheet();
    return *sheet;
}

engine::TileSheet& CopySheet() {
    static engine::TileSheet* sheet = BlankSheet();
    return *sheet;
}

kit::KitSurface& Dest() {
    static kit::KitSurface* dest = [] {
        auto* d = new kit::KitSurface;
        if (d->Create(kDestWidth, kDestHeight) != kit::kOk) std::abort();
        return d;
    }();
    return *dest;
}

bool SameTables(const engine::TileSheet& a, const engine::TileSheet& b) {
    if (a.GetAnimationCount() != b.GetAnimationCount()) return false;
    for (std::int32_t i = 0; i < a.GetAnimationCount(); ++i) {
        const engine::TileAnimation* x = a.GetAnimation(i);
        const engine::TileAnimation* y = b.GetAnimation(i);
        if (x->delay != y->delay || x->pause != y->pause || x->reserved != y->reserved ||
            x->pingPong != y->pingPong || x->frames != y->frames) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (LoadsALargeGrid(data, size)) return 0;
    engine::TileSheet& sheet = Sheet();
    engine::TileMap map(&sheet, nullptr);
    {
        const fuzzsupport::MemoryFile file(data, size);
        if (!file.Ok() || map.Load(file.Path()) != 1) return 0;
    }
    // What loaded is within the reader's bounds.
    if (map.GetCellCount() > engine::kMaxMapCells) std::abort();

    // Every animation resolves, and the view draws, at positions the game never uses.
    for (std::int32_t i = 0; i < sheet.GetAnimationCount() && i < 64; ++i) {
        (void)sheet.ResolveTile(-1 - i);
    }
    kit::KitSurface& dest = Dest();
    const std::int32_t pixelWidth = map.GetWidth() * kTileSize;
    const std::int32_t positions[kDrawPasses][2] = {{0, 0}, {pixelWidth - 1, 17}, {-45, pixelWidth + 3}};
    for (const auto& p : positions) {
        map.MoveTo(p[0], p[1]);
        map.Draw(&dest, engine::kDrawOpaque, 1);
        map.Draw(&dest, engine::kDrawKeyed, 0);
    }

    // What was read writes back and reads as the same map.
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    if (out == nullptr) return 0;
    const int wrote = map.Write(out) == 1 && sheet.WriteAnimations(out) == 1;
    std::fclose(out);
    if (!wrote) {
        std::free(buffer);
        std::abort();
    }
    std::FILE* in = fmemopen(buffer, length, "rb");
    engine::TileSheet& copySheet = CopySheet();
    engine::TileMap copy(&copySheet, nullptr);
    const bool reread = in != nullptr && copy.Read(in) == 1;
    if (reread) copySheet.ReadAnimations(in);
    if (in != nullptr) std::fclose(in);
    std::free(buffer);
    if (!reread || copy.GetWidth() != map.GetWidth() || copy.GetHeight() != map.GetHeight() ||
        !SameTables(sheet, copySheet)) {
        std::abort();
    }
    for (std::int32_t r = 0; r < map.GetHeight(); ++r) {
        for (std::int32_t c = 0; c < map.GetWidth(); ++c) {
            if (copy.GetTile(c, r) != map.GetTile(c, r)) std::abort();
        }
    }
    return 0;
}
