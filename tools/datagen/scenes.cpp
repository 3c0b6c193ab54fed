// scenes.cpp -- writes the sixteen scene sheets: paint, reduce to 256 colours, save as 8-bit BMP.
#include <cstdint>
#include <cstdio>

#include "datagen/datagen.h"
#include "datagen/image_io.h"
#include "datagen/scene_paint.h"
#include "datagen/scene_painters.h"

namespace datagen {
namespace {

constexpr int kSheetColours = 256;

struct SceneSheet {
    const char* file;
    void (*paint)(cairo_t*, Rng&);
    std::uint64_t seed;
};

// In catalogue slot order; every sheet has its own palette and its own random source.
constexpr SceneSheet kSceneSheets[] = {
    {"JUNGLEA.tzb", PaintJunglePath, 0x1A11},   // '1' (also the palette source)
    {"JUNGLEB.tzb", PaintSavannaEdge, 0x1B22},  // '2'
    {"JUNGLEC.tzb", PaintSwimRiver, 0x1C33},    // '3'
    {"JUNGLED.tzb", PaintBoatRiverD, 0x1D44},   // '4'
    {"JUNGLEE.tzb", PaintBoatRiverE, 0x1E55},   // '5'
    {"JUNGLEF.tzb", PaintPrehistoric, 0x1F66},  // '6'
    {"JUNGLEG.tzb", PaintCliffSkyG, 0x2077},    // '7'
    {"JUNGLEH.tzb", PaintCliffSkyH, 0x2188},    // '8'
    {"JUNGLEI.tzb", PaintReef, 0x2299},         // '9'
    {"JUNGLEJ.tzb", PaintKelpForest, 0x23AA},   // 'A'
    {"JUNGLEK.tzb", PaintSunkenRuins, 0x24BB},  // 'B'
    {"JUNGLEM.tzb", PaintBoatRiverM, 0x25CC},   // 'C'
    {"JUNGLEZ.tzb", PaintFinalSunset, 0x26DD},  // never a scene: the final picture
    {"CAVE01.tzb", PaintCaveF, 0x27EE},         // 'F'
    {"CAVE02.tzb", PaintCaveG, 0x28FF},         // 'G'
    {"CAVE03.tzb", PaintCaveH, 0x2910},         // 'H'
};
static_assert(sizeof(kSceneSheets) / sizeof(kSceneSheets[0]) == 16, "one sheet per map slot");

}  // namespace

bool WriteScenes(const std::string& outDir) {
    for (const SceneSheet& sheet : kSceneSheets) {
        Canvas canvas(kSceneWidth, kSceneHeight);
        Rng rng(sheet.seed);
        sheet.paint(canvas.Cr(), rng);
        const IndexedImage indexed = Quantize(canvas.ToImage(), kSheetColours);
        if (!WriteBmp8(outDir + "/" + sheet.file, indexed)) return false;
    }
    return true;
}

}  // namespace datagen
