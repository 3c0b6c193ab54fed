// figures.cpp -- the 19 figure sheets of the default data set: files, tile sizes, layouts, formats.
#include <cstdio>
#include <iterator>
#include <string>

#include "datagen/datagen.h"
#include "datagen/figure_sheets.h"
#include "datagen/image_io.h"
#include "game/catalogue.h"

namespace datagen {
namespace {

// Every decoder the game has gets its share of the figure sheets.
enum class Format { Bmp, Tga, Pcx, Psd };

// The files and their tile sizes are the catalogue's (kFigureTable, same order).
struct FigureSheet {
    int frames;
    int tilesPerRow;
    Format format;
    // Receives a blank sheet already sized for the row's frames, and is called once per sheet.
    void (*draw)(fig::Sheet&);
};

// In catalogue order.
constexpr FigureSheet kFigureSheets[] = {
    {12, 6, Format::Bmp, fig::DrawHunterDown}, {13, 13, Format::Tga, fig::DrawMiner},
    {8, 4, Format::Pcx, fig::DrawSwimmer},     {14, 7, Format::Psd, fig::DrawBoat},
    {2, 2, Format::Bmp, fig::DrawGlider},      {6, 3, Format::Tga, fig::DrawDiver},
    {20, 5, Format::Pcx, fig::DrawHunter},     {3, 3, Format::Psd, fig::DrawLion},
    {5, 5, Format::Bmp, fig::DrawGazelle},     {3, 3, Format::Tga, fig::DrawRhino},
    {10, 5, Format::Pcx, fig::DrawGator},      {4, 4, Format::Psd, fig::DrawElephant},
    {4, 4, Format::Bmp, fig::DrawTrex},        {4, 4, Format::Tga, fig::DrawTriceratops},
    {2, 2, Format::Pcx, fig::DrawFish},        {3, 3, Format::Psd, fig::DrawWarriors},
    {4, 4, Format::Bmp, fig::DrawBird},        {5, 5, Format::Tga, fig::DrawCheetah},
    {2, 2, Format::Pcx, fig::DrawOctopus},
};
// This checks the number of rows, not their order. Rows are paired with kFigureTable by index, so
// two swapped rows still compile but draw into each other's file and tile size.
static_assert(std::size(kFigureSheets) == kFigureCount, "one row per figure sheet of the catalogue");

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
    // Reached only by a value outside the enum; WriteFigures then treats it as a failed write.
    return false;
}

}  // namespace

namespace fig {

double CyclePhase(int frame, int stand, int length) {
    // % keeps the sign of a negative difference, so length is added and the remainder taken again.
    // Frame 0 with stand 2 and length 8 gives -2, then 6, and a phase of 0.75. The result stays
    // below 1; length must be positive.
    return static_cast<double>(((frame - stand) % length + length) % length) / length;
}

}  // namespace fig

// Stops at the first image that fails; files written before it stay on disk.
bool WriteFigures(const std::string& outDir) {
    for (int i = 0; i < kFigureCount; ++i) {
        const FigureSheet& entry = kFigureSheets[i];
        const FigureEntry& file = kFigureTable[i];
        // Built afresh in each pass, so no drawing carries over. The tile size comes from the
        // catalogue and the layout from the local row: 12 frames at 6 per row give two rows of
        // tiles.
        fig::Sheet sheet(file.tileWidth, file.tileHeight, entry.frames, entry.tilesPerRow);
        entry.draw(sheet);
        if (!WriteImage(outDir + "/" + file.file, sheet.Snap(), entry.format)) return false;
    }
    return true;
}

}  // namespace datagen
