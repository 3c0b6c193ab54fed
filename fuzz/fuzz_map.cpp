// fuzz_map.cpp -- fuzz target for the map file: TileMap::Load with the sheet's animation section,
// a view draw over whatever was read, and a write/read round trip that must give the same map.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/tile_map.h"
#include "engine/tile_sheet.h"
#include "platform/surface.h"

namespace {

constexpr int kSheetWidth = 128;
constexpr int kSheetHeight = 64;
constexpr int kTileSize = 32;
constexpr int kDestWidth = 160;
constexpr int kDestHeight = 120;
constexpr int kDrawPasses = 3;
// Grids the reader accepts but that take long to allocate, fill and compare: skipped so the
// fuzzer spends its time on the file's structure. Grids above the reader's limit still run.
constexpr std::int64_t kCellBudget = std::int64_t{1} << 18;
constexpr std::size_t kHeaderBytes = 8;

std::int32_t HeaderValue(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                     std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
}

engine::TileSheet& Sheet() {
    static engine::TileSheet* sheet = [] {
        auto* s = new engine::TileSheet;
        if (s->CreateBlank(kSheetWidth, kSheetHeight, kTileSize, kTileSize, 0) != 1) std::abort();
        return s;
    }();
    return *sheet;
}

// The bytes as a file with a name, the way the game hands Load a file name.
std::string MemoryFile(const std::uint8_t* data, std::size_t size, int& fd) {
    fd = memfd_create("fuzz_map", 0);
    if (fd < 0) return {};
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) return {};
        done += static_cast<std::size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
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
    if (size >= kHeaderBytes) {
        const std::int64_t cells = std::int64_t{HeaderValue(data)} * HeaderValue(data + 4);
        if (cells > kCellBudget && cells <= engine::kMaxMapCells) return 0;
    }
    engine::TileSheet& sheet = Sheet();
    int fd = -1;
    const std::string path = MemoryFile(data, size, fd);
    if (path.empty()) {
        if (fd >= 0) close(fd);
        return 0;
    }
    engine::TileMap map(&sheet, nullptr);
    const int loaded = map.Load(path.c_str());
    close(fd);
    if (loaded != 1) return 0;

    // Every animation resolves, and the view draws, at positions the game never uses.
    for (std::int32_t i = 0; i < sheet.GetAnimationCount() && i < 64; ++i) {
        (void)sheet.ResolveTile(-1 - i);
    }
    kit::KitSurface dest;
    if (dest.Create(kDestWidth, kDestHeight) != kit::kOk) std::abort();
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
    engine::TileSheet copySheet;
    if (copySheet.CreateBlank(kSheetWidth, kSheetHeight, kTileSize, kTileSize, 0) != 1) std::abort();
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
