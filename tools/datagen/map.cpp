// map.cpp -- writes the map file: one grid that shows each scene sheet whole, tile for tile.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/scene_paint.h"
#include "game/catalogue.h"

namespace datagen {
namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

bool WriteMap(const std::string& outDir) {
    // Cell (c, r) names tile r * width + c, so the map lays each sheet out as one picture. No
    // animation section follows the cells: the scenery does not move.
    std::vector<std::uint8_t> bytes;
    PutInt32(bytes, kSceneCols);
    PutInt32(bytes, kSceneRows);
    for (int r = 0; r < kSceneRows; ++r) {
        for (int c = 0; c < kSceneCols; ++c) PutInt32(bytes, r * kSceneCols + c);
    }
    const std::string path = outDir + "/" + kMapFile;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace datagen
