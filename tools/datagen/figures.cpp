// figures.cpp -- the 19 figure sheets of the default data set: files, tile sizes, layouts, formats.
#include <cstdio>
#include <iterator>
#include <string>

#include "datagen/datagen.h"
#include "datagen/figure_sheets.h"
#include "datagen/image_io.h"

namespace datagen {
namespace {

// Every decoder the game has gets its share of the figure sheets.
enum class Format { Bmp, Tga, Pcx, Psd };

struct FigureSheet {
    const char* file;
    int tileWidth;
    int tileHeight;
    int frames;
    int tilesPerRow;
    Format format;
    void (*draw)(fig::Sheet&);
};

// In catalogue order.
constexpr FigureSheet kFigureSheets[] = {
    {"HUNTERDWN.tzb", 104, 87, 12, 6, Format::Bmp, fig::DrawHunterDown},
    {"MINER.tzb", 114, 103, 13, 13, Format::Tga, fig::DrawMiner},
    {"HUNTERSW.tzb", 83, 26, 8, 4, Format::Pcx, fig::DrawSwimmer},
    {"HUNTERBT.tzb", 140, 144, 14, 7, Format::Psd, fig::DrawBoat},
    {"HUNTERGL.tzb", 314, 157, 2, 2, Format::Bmp, fig::DrawGlider},
    {"HUNTERDV.tzb", 162, 66, 6, 3, Format::Tga, fig::DrawDiver},
    {"HUNTER.tzb", 77, 91, 20, 5, Format::Pcx, fig::DrawHunter},
    {"LIONSM.tzb", 111, 76, 3, 3, Format::Psd, fig::DrawLion},
    {"GAZELLE.tzb", 125, 106, 5, 5, Format::Bmp, fig::DrawGazelle},
    {"RHINO.tzb", 315, 197, 3, 3, Format::Tga, fig::DrawRhino},
    {"GATOR.tzb", 304, 99, 10, 5, Format::Pcx, fig::DrawGator},
    {"ELEPHANT.tzb", 315, 228, 4, 4, Format::Psd, fig::DrawElephant},
    {"TREXADON.tzb", 340, 143, 4, 4, Format::Bmp, fig::DrawTrex},
    {"TRYCERADON.tzb", 222, 132, 4, 4, Format::Tga, fig::DrawTriceratops},
    {"FISH.tzb", 142, 113, 2, 2, Format::Pcx, fig::DrawFish},
    {"WARRIORS.tzb", 250, 168, 3, 3, Format::Psd, fig::DrawWarriors},
    {"BIRD.tzb", 58, 32, 4, 4, Format::Bmp, fig::DrawBird},
    {"CHEETAH0.tzb", 157, 96, 5, 5, Format::Tga, fig::DrawCheetah},
    {"OCTODON.tzb", 75, 92, 2, 2, Format::Pcx, fig::DrawOctopus},
};
constexpr int kFigureSheetCount = 19;
static_assert(std::size(kFigureSheets) == kFigureSheetCount, "one row per figure sheet");

bool WriteImage(const std::string& path, const RgbImage& image, Format format) {
    switch (format) {
        case Format::Bmp:
            return WriteBmp24(path, image);
        case Format::Tga:
            return WriteTga(path, image);
        case Format::Pcx:
            return WritePcx(path, image);
        case Format::Psd:
            return WritePsd(path, image);
    }
    return false;
}

}  // namespace

namespace fig {

double CyclePhase(int frame, int stand, int length) {
    return static_cast<double>(((frame - stand) % length + length) % length) / length;
}

}  // namespace fig

bool WriteFigures(const std::string& outDir) {
    for (const FigureSheet& entry : kFigureSheets) {
        fig::Sheet sheet(entry.tileWidth, entry.tileHeight, entry.frames, entry.tilesPerRow);
        entry.draw(sheet);
        if (!WriteImage(outDir + "/" + entry.file, sheet.Snap(), entry.format)) return false;
    }
    return true;
}

}  // namespace datagen
