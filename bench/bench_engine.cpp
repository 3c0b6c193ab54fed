// bench_engine.cpp -- engine draws beside their peers in one run: the full-screen map draw beside
// SDL's blitter and a plain frame copy, the sprite list beside SDL's colour-keyed blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/sprite.h"
#include "engine/tile_map.h"
#include "engine/tile_sheet.h"
#include "platform/surface.h"
#include "ratios.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kTile = 32;
// A scene as the game's data lays it out: a sheet of 864 tiles of 32 x 32, 48 across, and a
// map whose cell (c, r) names tile r * 48 + c, so the map shows the sheet as one picture.
constexpr int kSheetColumns = 48;
constexpr int kSheetTiles = 864;
constexpr int kMapW = kSheetColumns;
constexpr int kMapH = kSheetTiles / kSheetColumns;
// An unaligned view: every edge tile is cut, (20 + 1) x (15 + 1) = 336 blits.
constexpr int kViewX = 33;
constexpr int kViewY = 17;
constexpr int kMapBlits = 336;
// The game's largest figure frame, and how many of them one frame shows at most.
constexpr int kFigureW = 315;
constexpr int kFigureH = 228;
constexpr int kFigures = 4;
constexpr kit::Pixel kKey = 0x00FF00FFu;
constexpr unsigned kSeed = 1234;

// ---- Scene data ------------------------------------------------------------------------------

struct Scene {
    engine::TileSheet sheet;
    std::unique_ptr<engine::TileMap> map;
    kit::KitSurface screen;
    SDL_Surface* sdlSheet = nullptr;
    SDL_Surface* sdlScreen = nullptr;
    std::vector<SDL_Rect> sdlSource;  // the blits TileMap::Draw makes, for SDL to repeat
    std::vector<SDL_Rect> sdlDest;

    Scene() {
        std::mt19937 rng(kSeed);
        const int rows = kSheetTiles / kSheetColumns;
        sheet.CreateBlank(kSheetColumns * kTile, rows * kTile, kTile, kTile, kSheetTiles);
        for (int i = 0; i < sheet.Width() * sheet.Height(); ++i) sheet.Pixels()[i] = rng() & 0xFFFFFFu;
        map = std::make_unique<engine::TileMap>(&sheet, nullptr);
        map->Create(kMapW, kMapH, 0);
        for (int r = 0; r < kMapH; ++r) {
            for (int c = 0; c < kMapW; ++c) map->SetTile(c, r, r * kMapW + c);
        }
        map->MoveTo(kViewX, kViewY);
        screen.Create(kScreenW, kScreenH);

        sdlSheet = ToSdl(sheet);
        sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888);
        const int dx = kViewX % kTile;
        const int dy = kViewY % kTile;
        for (int j = 0; j <= kScreenH / kTile; ++j) {
            for (int i = 0; i <= kScreenW / kTile; ++i) {
                const kit::KitRect t = sheet.GetTileRect(map->GetTile(kViewX / kTile + i, kViewY / kTile + j));
                sdlSource.push_back(SDL_Rect{t.left, t.top, kTile, kTile});
                sdlDest.push_back(SDL_Rect{i * kTile - dx, j * kTile - dy, kTile, kTile});
            }
        }
    }
    ~Scene() {
        SDL_FreeSurface(sdlSheet);
        SDL_FreeSurface(sdlScreen);
    }

    static SDL_Surface* ToSdl(const kit::KitSurface& s) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 32, SDL_PIXELFORMAT_RGB888);
        for (int y = 0; y < s.Height(); ++y) {
            std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch,
                        s.Pixels() + static_cast<std::size_t>(y) * s.Width(),
                        static_cast<std::size_t>(s.Width()) * sizeof(kit::Pixel));
        }
        return out;
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_Peer_MemcpyFrame(benchmark::State& state) {
    std::vector<kit::Pixel> from(static_cast<std::size_t>(kScreenW) * kScreenH, 0x00123456u);
    std::vector<kit::Pixel> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(kit::Pixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_Peer_SdlBlitMapTiles(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        for (std::size_t i = 0; i < s.sdlSource.size(); ++i) {
            SDL_Rect d = s.sdlDest[i];
            SDL_BlitSurface(s.sdlSheet, &s.sdlSource[i], s.sdlScreen, &d);
        }
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = static_cast<double>(s.sdlSource.size());
}

void BM_TileMapDraw(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.map->Draw(&s.screen, engine::kDrawOpaque, 1);
        benchmark::ClobberMemory();
    }
    state.counters["blits"] = kMapBlits;
}

// ---- Figures ---------------------------------------------------------------------------------

struct Figures {
    engine::TileSheet sheet;  // two frames side by side
    engine::SpriteList list;
    kit::KitSurface screen;
    SDL_Surface* sdlSheet = nullptr;
    SDL_Surface* sdlScreen = nullptr;

    Figures() {
        sheet.CreateBlank(2 * kFigureW, kFigureH, kFigureW, kFigureH, 0);
        // A figure: an ellipse of colour on the key, as the figure sheets hold them.
        std::mt19937 rng(kSeed);
        for (int y = 0; y < kFigureH; ++y) {
            for (int x = 0; x < 2 * kFigureW; ++x) {
                const double fx = (x % kFigureW - kFigureW / 2.0) / (kFigureW / 2.0);
                const double fy = (y - kFigureH / 2.0) / (kFigureH / 2.0);
                sheet.SetPixel(x, y, fx * fx + fy * fy < 0.8 ? (rng() & 0xFFFFFFu) | 1u : kKey);
            }
        }
        sheet.SetColorKey();
        for (int i = 0; i < kFigures; ++i) {
            auto* sprite = new engine::Sprite;
            sprite->Create(&sheet);
            sprite->SetFrame(static_cast<std::uint32_t>(i % 2))->SetPosX(i * 120 - 20)->SetPosY(i * 60);
            list.AddSprite(sprite);
        }
        screen.Create(kScreenW, kScreenH);
        sdlSheet = Scene::ToSdl(sheet);
        SDL_SetColorKey(sdlSheet, SDL_TRUE, SDL_MapRGB(sdlSheet->format, 0xFF, 0x00, 0xFF));
        sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888);
    }
    ~Figures() {
        SDL_FreeSurface(sdlSheet);
        SDL_FreeSurface(sdlScreen);
    }
};

Figures& TheFigures() {
    static Figures figures;
    return figures;
}

void BM_Peer_SdlKeyedBlit(benchmark::State& state) {
    Figures& f = TheFigures();
    for (auto _ : state) {
        for (const engine::Sprite* s = f.list.GetFirst(); s != nullptr; s = s->GetNext()) {
            SDL_Rect src{static_cast<int>(s->GetFrame() % 2) * kFigureW, 0, kFigureW, kFigureH};
            SDL_Rect dst{s->GetPosX(), s->GetPosY(), kFigureW, kFigureH};
            SDL_BlitSurface(f.sdlSheet, &src, f.sdlScreen, &dst);
        }
        benchmark::ClobberMemory();
    }
}

void BM_SpriteListDraw(benchmark::State& state) {
    Figures& f = TheFigures();
    for (auto _ : state) {
        f.list.Draw(&f.screen, 0, 0, engine::kDrawKeyed);
        benchmark::ClobberMemory();
    }
    state.counters["figures"] = kFigures;
}

BENCHMARK(BM_Peer_MemcpyFrame);
BENCHMARK(BM_Peer_SdlBlitMapTiles);
BENCHMARK(BM_TileMapDraw);
BENCHMARK(BM_Peer_SdlKeyedBlit);
BENCHMARK(BM_SpriteListDraw);

// Aims: ahead of SDL on both, the map draw within 2x of copying one frame.
BENCH_RATIO("map draw 336 tiles, ours / SDL (aim < 1)", BM_TileMapDraw, BM_Peer_SdlBlitMapTiles);
BENCH_RATIO("map draw 336 tiles, ours / memcpy (aim < 2)", BM_TileMapDraw, BM_Peer_MemcpyFrame);
BENCH_RATIO("sprites 4 x 315x228 keyed, ours / SDL (aim < 1)", BM_SpriteListDraw, BM_Peer_SdlKeyedBlit);

}  // namespace
