// bench_blit.cpp -- our opaque and colour-keyed blits beside SDL's blitter and a plain memcpy.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/surface.h"
#include "ratios.h"

namespace {

using kit::BlitMode;
using kit::KitRect;
using kit::KitSurface;
using kit::Pixel;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTileSide = 32;
// The 640 x 480 screen divides exactly into 20 x 15 tiles of 32, which gives kTileCount its 300.
// The ratio labels at the end spell that number out, so a change of size must be carried there
// too.
constexpr int kTilesAcross = kScreenWidth / kTileSide;
constexpr int kTilesDown = kScreenHeight / kTileSide;
constexpr int kTileCount = kTilesAcross * kTilesDown;
constexpr Pixel kKey = 0x00000008;  // the figure sheets' key colour
// The product starts from a size_t, so it is worked out in that type rather than in int.
constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * sizeof(Pixel);

// The same picture in our surfaces and in SDL's: a third of it key colour, in patches the way a
// figure's background is, the rest varied colours.
Pixel SourcePixel(int x, int y) {
    // Patches are 7 pixels wide and 5 high. At y = 0, x from 0 to 6 gives 0 and is key, x from 7
    // to 20 gives 1 or 2 and is colour, and x = 21 gives 3 and is key again.
    if ((x / 7 + y / 5) % 3 == 0) return kKey;
    // The unsigned factors make the products wrap instead of overflowing, and the mask clears the
    // top byte.
    return (static_cast<Pixel>(x * 2654435761u) ^ static_cast<Pixel>(y * 40503u)) & 0x00FFFFFFu;
}

// Holds both pairs of surfaces with equal content, so that each blitter does the same work on the
// same pixels.
struct Scene {
    KitSurface source;
    KitSurface dest;
    SDL_Surface* sdlSource = nullptr;
    SDL_Surface* sdlDest = nullptr;

    Scene() {
        source.Create(kScreenWidth, kScreenHeight);
        dest.Create(kScreenWidth, kScreenHeight);
        sdlSource = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
        sdlDest = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) source.SetPixel(x, y, SourcePixel(x, y));
        dest.Fill(0x00336699);
        // Our key is set once and stays, as BlitMode chooses at each call whether a blit is opaque
        // or keyed. SDL keeps that choice in the surface, hence SetSdlKey.
        source.SetColorKey(kKey);
        if (sdlSource != nullptr && sdlDest != nullptr) {
            for (int y = 0; y < kScreenHeight; ++y) {
                // Copied row by row because SDL may pad its rows. Its pitch counts bytes, so the
                // offset is taken on a byte pointer, while ours counts pixels.
                std::memcpy(static_cast<std::uint8_t*>(sdlSource->pixels) + y * sdlSource->pitch,
                            source.Pixels() + y * kScreenWidth, kScreenWidth * sizeof(Pixel));
            }
            SDL_FillRect(sdlDest, nullptr, 0x00336699);
        }
    }
    ~Scene() {
        // SDL_FreeSurface accepts null, so a scene whose surfaces were only partly created can
        // still be destroyed.
        SDL_FreeSurface(sdlSource);
        SDL_FreeSurface(sdlDest);
    }
    bool Ready() const { return source.HasPixels() && sdlSource != nullptr && sdlDest != nullptr; }

    // The setting stays on the shared source surface, so each SDL benchmark must set it before its
    // loop or it would measure whatever the one before left.
    void SetSdlKey(bool on) { SDL_SetColorKey(sdlSource, on ? SDL_TRUE : SDL_FALSE, kKey); }
};

Scene& TheScene() {
    // Built on the first call, before the timed loop of the benchmark that asks for it, and shared
    // by the later ones. The destinations keep what the earlier benchmarks drew.
    static Scene scene;
    return scene;
}

// Tile i of the sheet goes to the screen place of tile (count - 1 - i), like a map draw.
KitRect TileRect(int i) {
    // Tiles count along the rows: i = 21 is column 1 of row 1, giving {32, 32, 64, 64}. The right
    // and bottom edges lie one past the tile's last pixel.
    const int x = (i % kTilesAcross) * kTileSide;
    const int y = (i / kTilesAcross) * kTileSide;
    return {x, y, x + kTileSide, y + kTileSide};
}

void PlaceOf(int i, int& x, int& y) {
    // Tile 0 lands where tile 299 lies, at column 19 of row 14, so x = 608 and y = 448. Over all i
    // each screen place is filled exactly once.
    const KitRect r = TileRect(kTileCount - 1 - i);
    x = r.left;
    y = r.top;
}

void OursFull(benchmark::State& state, BlitMode mode) {
    Scene& s = TheScene();
    if (!s.Ready()) return state.SkipWithError("surfaces not created");
    const KitRect all{0, 0, kScreenWidth, kScreenHeight};
    for (auto _ : state) {
        s.source.BlitTo(s.dest, 0, 0, all, mode);
        // Makes the compiler treat the written pixels as observed, so that it cannot drop or merge
        // the copies of successive passes.
        benchmark::ClobberMemory();
    }
    // Counts the whole picture in both modes, so a keyed run's rate also includes the pixels that
    // hold the key.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kScreenBytes));
}

void SdlFull(benchmark::State& state, bool keyed) {
    Scene& s = TheScene();
    if (!s.Ready()) return state.SkipWithError("surfaces not created");
    // Comes after the Ready check, since the key is set on a surface that must exist.
    s.SetSdlKey(keyed);
    for (auto _ : state) {
        // Both rectangles are made anew for each pass because SDL_BlitSurface writes the clipped
        // result back into the destination one.
        SDL_Rect src{0, 0, kScreenWidth, kScreenHeight};
        SDL_Rect dst{0, 0, kScreenWidth, kScreenHeight};
        SDL_BlitSurface(s.sdlSource, &src, s.sdlDest, &dst);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kScreenBytes));
}

void OursTiles(benchmark::State& state, BlitMode mode) {
    Scene& s = TheScene();
    if (!s.Ready()) return state.SkipWithError("surfaces not created");
    for (auto _ : state) {
        // One iteration is a whole screen of 300 small blits, so the cost of each call and of
        // working out its place counts in the time.
        for (int i = 0; i < kTileCount; ++i) {
            int x = 0, y = 0;
            PlaceOf(i, x, y);
            s.source.BlitTo(s.dest, x, y, TileRect(i), mode);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTileCount);
}

void SdlTiles(benchmark::State& state, bool keyed) {
    Scene& s = TheScene();
    if (!s.Ready()) return state.SkipWithError("surfaces not created");
    s.SetSdlKey(keyed);
    for (auto _ : state) {
        for (int i = 0; i < kTileCount; ++i) {
            int x = 0, y = 0;
            PlaceOf(i, x, y);
            const KitRect r = TileRect(i);
            // SDL wants a width and height where KitRect holds edges, so the side is passed
            // instead of right and bottom.
            SDL_Rect src{r.left, r.top, kTileSide, kTileSide};
            SDL_Rect dst{x, y, kTileSide, kTileSide};
            SDL_BlitSurface(s.sdlSource, &src, s.sdlDest, &dst);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTileCount);
}

// The library calls a benchmark with its state alone, so these wrappers fix the mode or key. Their
// names are also what the ratios are looked up by.
void BM_BlitOpaqueFull(benchmark::State& state) { OursFull(state, BlitMode::Opaque); }
void BM_BlitKeyedFull(benchmark::State& state) { OursFull(state, BlitMode::Keyed); }
void BM_SdlOpaqueFull(benchmark::State& state) { SdlFull(state, false); }
void BM_SdlKeyedFull(benchmark::State& state) { SdlFull(state, true); }
void BM_BlitOpaqueTiles(benchmark::State& state) { OursTiles(state, BlitMode::Opaque); }
void BM_BlitKeyedTiles(benchmark::State& state) { OursTiles(state, BlitMode::Keyed); }
void BM_SdlOpaqueTiles(benchmark::State& state) { SdlTiles(state, false); }
void BM_SdlKeyedTiles(benchmark::State& state) { SdlTiles(state, true); }

void BM_MemcpyFull(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.Ready()) return state.SkipWithError("surfaces not created");
    for (auto _ : state) {
        // A single copy works because the rows of both surfaces follow each other without padding.
        // It tests no key and clips nothing.
        std::memcpy(s.dest.Pixels(), s.source.Pixels(), kScreenBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kScreenBytes));
}

// The bare row copies of the same tiles, without clipping or a call per tile.
void BM_MemcpyTiles(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.Ready()) return state.SkipWithError("surfaces not created");
    for (auto _ : state) {
        for (int i = 0; i < kTileCount; ++i) {
            int x = 0, y = 0;
            PlaceOf(i, x, y);
            const KitRect r = TileRect(i);
            for (int row = 0; row < kTileSide; ++row) {
                // Both offsets count pixels in rows of 640. For tile 0 the first row goes to 448 *
                // 640 + 608 = 287328.
                std::memcpy(s.dest.Pixels() + (y + row) * kScreenWidth + x,
                            s.source.Pixels() + (r.top + row) * kScreenWidth + r.left,
                            kTileSide * sizeof(Pixel));
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTileCount);
}

// Benchmarks run in the order they are registered, which here puts each blit next to its SDL peer.
BENCHMARK(BM_BlitOpaqueFull);
BENCHMARK(BM_SdlOpaqueFull);
BENCHMARK(BM_MemcpyFull);
BENCHMARK(BM_BlitKeyedFull);
BENCHMARK(BM_SdlKeyedFull);
BENCHMARK(BM_BlitOpaqueTiles);
BENCHMARK(BM_SdlOpaqueTiles);
BENCHMARK(BM_MemcpyTiles);
BENCHMARK(BM_BlitKeyedTiles);
BENCHMARK(BM_SdlKeyedTiles);

// The first benchmark named is the numerator, so a ratio below 1 means our blit took less time.
BENCH_RATIO("opaque 640x480, ours / SDL", BM_BlitOpaqueFull, BM_SdlOpaqueFull);
BENCH_RATIO("opaque 640x480, ours / memcpy", BM_BlitOpaqueFull, BM_MemcpyFull);
BENCH_RATIO("keyed 640x480, ours / SDL", BM_BlitKeyedFull, BM_SdlKeyedFull);
// The memcpy side moves every pixel, key colour included, so this sets a keyed blit against a
// plain copy of the same area.
BENCH_RATIO("keyed 640x480, ours / memcpy", BM_BlitKeyedFull, BM_MemcpyFull);
BENCH_RATIO("opaque 300 tiles 32x32, ours / SDL", BM_BlitOpaqueTiles, BM_SdlOpaqueTiles);
BENCH_RATIO("opaque 300 tiles 32x32, ours / memcpy", BM_BlitOpaqueTiles, BM_MemcpyTiles);
BENCH_RATIO("keyed 300 tiles 32x32, ours / SDL", BM_BlitKeyedTiles, BM_SdlKeyedTiles);
BENCH_RATIO("keyed 300 tiles 32x32, ours / memcpy", BM_BlitKeyedTiles, BM_MemcpyTiles);

}  // namespace
