// scenes.cpp -- writes the sixteen scene sheets: paint, reduce to 256 colours, save as 8-bit BMP.
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "datagen/datagen.h"
#include "datagen/image_io.h"
#include "datagen/scene_paint.h"
#include "datagen/scene_painters.h"
#include "game/catalogue.h"

namespace datagen {
namespace {

constexpr int kSheetColours = 256;

struct SceneSheet {
    void (*paint)(cairo_t*, Rng&, Ground&);
    std::uint64_t seed;
};

// In catalogue slot order (the files are the catalogue's); every sheet has its own palette and
// its own random source.
constexpr SceneSheet kSceneSheets[] = {
    {PaintJunglePath, 0x1A11},   // '1' (also the palette source)
    {PaintSavannaEdge, 0x1B22},  // '2'
    {PaintSwimRiver, 0x1C33},    // '3'
    {PaintBoatRiverD, 0x1D44},   // '4'
    {PaintBoatRiverE, 0x1E55},   // '5'
    {PaintPrehistoric, 0x1F66},  // '6'
    {PaintCliffSkyG, 0x2077},    // '7'
    {PaintCliffSkyH, 0x2188},    // '8'
    {PaintReef, 0x2299},         // '9'
    {PaintKelpForest, 0x23AA},   // 'A'
    {PaintSunkenRuins, 0x24BB},  // 'B'
    {PaintBoatRiverM, 0x25CC},   // 'C'
    {PaintFinalSunset, 0x26DD},  // never a scene: the final picture
    {PaintCaveF, 0x27EE},        // 'F'
    {PaintCaveG, 0x28FF},        // 'G'
    {PaintCaveH, 0x2910},        // 'H'
};
static_assert(std::size(kSceneSheets) == kSceneSlots, "one sheet per map slot");
static_assert(kSceneWidth == kMapWidth && kSceneHeight == kMapHeight, "a sheet is the whole map");

}  // namespace

ScenePicture PaintScene(int slot) {
    const SceneSheet& sheet = kSceneSheets[slot];
    Canvas canvas(kSceneWidth, kSceneHeight);
    Ground ground(canvas);
    Rng rng(sheet.seed);
    sheet.paint(canvas.Cr(), rng, ground);
    return {canvas.ToImage(), ground.Mask()};
}

bool WriteScenes(const std::string& outDir) {
    for (int slot = 0; slot < kSceneSlots; ++slot) {
        const IndexedImage indexed = Quantize(PaintScene(slot).image, kSheetColours);
        if (!WriteBmp8(outDir + "/" + kSceneSheetFiles[slot], indexed)) return false;
    }
    return true;
}

}  // namespace datagen
