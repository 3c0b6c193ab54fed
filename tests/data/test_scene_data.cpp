// test_scene_data.cpp -- the map, scene sheets and pictures of the default data set: formats,
// catalogue parameters, cave pits over the floor holes, a readable HUD corner, determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/figure_metrics.h"
#include "datagen/image_io.h"
#include "engine/tile_sheet.h"
#include "game/catalogue.h"
#include "game/scene_geometry.h"
#include "platform/image.h"
#include "scenes/scenes.h"
#include "support/test_support.h"

namespace {

// The map and the view as the rules size them.
constexpr int kMapCols = kMapColumns;
constexpr int kSheetWidth = kMapWidth;
constexpr int kSheetHeight = kMapHeight;
constexpr int kScreenW = kViewWidth;
constexpr int kScreenH = kViewHeight;
constexpr int kMaxViewX = kViewRightEnd;
// The 14-byte file header and 14 bytes of the info header come first. The field is a little-endian
// 16-bit value, so its low byte alone holds a count of 8.
constexpr int kBmpBitCountOffset = 28;
constexpr int kSlotNeverDrawn = 12;  // JUNGLEZ: the final picture, never a scene

std::string DataPath(const std::string& file) { return testsupport::DataDir() + "/" + file; }

// The check is non-fatal because gtest's ASSERT macros need a function that returns void. After a
// failed read the test goes on with whatever bytes came back, so a caller that indexes them has to
// check the size first.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(kit::ReadWholeFile(path.c_str(), bytes)) << path;
    return bytes;
}

// A failed decode is reported but does not stop the test, and the image is returned as it stands.
// Tests that go on to read pixels assert its width first.
kit::DecodedImage Decode(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    kit::DecodedImage image;
    EXPECT_TRUE(kit::KitImage::Decode(bytes.data(), bytes.size(), image)) << path;
    return image;
}

// Reads a little-endian value: bytes 30 00 00 00 (hex) give 48. The caller must make sure that at
// + 3 is inside the vector. The top byte is widened to unsigned before the shift, since a byte of
// 0x80 or more would otherwise be shifted into the sign bit of an int.
std::int32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The weights add up to 1, so white gives 255. Bits above the low 24 are ignored.
double Luma(kit::Pixel p) {  // 0 .. 255
    return 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
}

// Relative luminance of an sRGB colour (0 .. 1), for contrast ratios.
double RelativeLuminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

struct RegionStats {
    double meanR = 0, meanG = 0, meanB = 0;
    double lumaSpread = 0;  // standard deviation of the luma
};

// Does no clipping: the rectangle must lie inside the image and hold at least one pixel, because
// the sums are divided by w * h. The mean fields serve as running sums until that division.
RegionStats Region(const kit::DecodedImage& image, int x0, int y0, int w, int h) {
    RegionStats s;
    double sum = 0, sumSq = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const kit::Pixel p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            s.meanR += (p >> 16) & 0xFF;
            s.meanG += (p >> 8) & 0xFF;
            s.meanB += p & 0xFF;
            const double l = Luma(p);
            sum += l;
            sumSq += l * l;
        }
    }
    const double n = static_cast<double>(w) * h;
    s.meanR /= n;
    s.meanG /= n;
    s.meanB /= n;
    // The variance is the mean of the squares minus the square of the mean: lumas half 10 and half
    // 30 give 500 - 400 = 100, a spread of 10. On a flat region rounding can take it just below
    // zero, and without the clamp the root would be NaN, which fails the comparison with the
    // limit.
    s.lumaSpread = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    return s;
}

// Contrast ratio of the HUD's pure red against the region's mean colour (1 = none, 21 = most).
double RedContrast(const RegionStats& s) {
    const double red = RelativeLuminance(255, 0, 0);
    const double bg = RelativeLuminance(s.meanR, s.meanG, s.meanB);
    // Larger over smaller keeps the ratio at 1 or more whichever side is lighter. Red's luminance
    // is 0.2126, so a ratio of 2.5 needs a background of at least about 0.61 or at most about
    // 0.055.
    return (std::max(red, bg) + 0.05) / (std::min(red, bg) + 0.05);
}

// Pure red on white reaches 4.0 and on black 5.3; a mid-tone background falls towards 1.
constexpr double kMinHudContrast = 2.5;
// A calm backdrop: the luma varies little behind the text.
constexpr double kMaxHudLumaSpread = 40;
// The HUD lines at (5, 5) and (5, 35), 18 pixels high, take about 250 x 60 pixels.
constexpr int kHudWidth = 250;
// The second line ends at 35 + 18 = 53; the measured box starts at the view's corner and so takes
// in the margin around the text too.
constexpr int kHudHeight = 60;

// The file is two 32-bit sizes followed by one 32-bit tile number per cell, row by row. The size
// check is fatal because the reads after it index the bytes directly.
TEST(SceneMap, GridIs48By18AndShowsEachSheetTileForTile) {
    const std::vector<std::uint8_t> bytes = ReadFile(DataPath(kMapFile));
    ASSERT_EQ(bytes.size(), 8u + 4u * kMapCols * kMapRows) << "no animation section follows";
    EXPECT_EQ(Int32At(bytes, 0), kMapCols);
    EXPECT_EQ(Int32At(bytes, 4), kMapRows);
    for (int r = 0; r < kMapRows; ++r) {
        for (int c = 0; c < kMapCols; ++c) {
            // Tile numbers equal cell positions, so with 48 columns cell (2, 1) must hold 50. Any
            // other number would show a piece of the sheet out of place.
            ASSERT_EQ(Int32At(bytes, 8 + 4 * static_cast<std::size_t>(r * kMapCols + c)), r * kMapCols + c)
                << "cell (" << c << ", " << r << ")";
        }
    }
}

// The parameter is a slot number, used as an index into kSceneSheetFiles.
class SceneSheet : public ::testing::TestWithParam<int> {};

TEST_P(SceneSheet, LoadsWithTheCatalogueParametersAsAPalettisedBitmap) {
    const std::string path = DataPath(kSceneSheetFiles[GetParam()]);
    engine::TileSheet sheet;
    ASSERT_EQ(sheet.Create(nullptr, path.c_str(), kSceneTileSize, kSceneTileSize, kSceneTileCount, kMemoryType),
              1);
    EXPECT_EQ(sheet.Width(), kSheetWidth);
    EXPECT_EQ(sheet.Height(), kSheetHeight);
    EXPECT_EQ(sheet.GetTileCount(), kSceneTileCount);

    const std::vector<std::uint8_t> bytes = ReadFile(path);
    // 54 bytes are the 14-byte file header plus a 40-byte info header; this must hold before the
    // bit count is read below.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(kit::KitImage::Recognise(bytes.data(), bytes.size()), kit::ImageType::BMP);
    EXPECT_EQ(bytes[kBmpBitCountOffset], 8) << "8 bits per pixel";
    const kit::DecodedImage image = Decode(path);
    EXPECT_GT(image.palette.size(), 128u) << "a full palette of its own";
}

// Range leaves out its end, so this runs slots 0 to kSceneSlots - 1, including the slot that
// HudCorner skips.
INSTANTIATE_TEST_SUITE_P(AllSlots, SceneSheet, ::testing::Range(0, kSceneSlots));

TEST(ScenePalette, PaletteSourceCarriesAColourTable) {
    EXPECT_FALSE(Decode(DataPath(kPaletteFile)).palette.empty());
}

TEST(ScenePalette, SheetsHaveTheirOwnPalettes) {
    const kit::DecodedImage jungle = Decode(DataPath("JUNGLEA.tzb"));
    const kit::DecodedImage cave = Decode(DataPath("CAVE02.tzb"));
    EXPECT_NE(jungle.palette, cave.palette);
}

// Cave floors: the band below the miner's feet (map y 150 + 103 + 80 = 333) is a dark pit at
// every hole cell shifted by the foot offset, and lit rock elsewhere.
constexpr int kFloorBandTop = 345;
constexpr int kFloorBandBottom = 560;
constexpr double kPitMaxLuma = 40;
// The gap between the two limits is deliberate room for neither: a column of mean luma 55 fails as
// a pit and as a floor.
constexpr double kFloorMinLuma = 70;
// Columns this close to a pit edge may hold the broken rock of its lip.
constexpr int kLipMargin = 24;

// Averages the 215 rows from 345 to 559, so single light or dark pixels in the rock's texture do
// not decide the result. The image must reach down to row 559 and x must lie within its width.
double ColumnLuma(const kit::DecodedImage& image, int x) {
    double sum = 0;
    for (int y = kFloorBandTop; y < kFloorBandBottom; ++y) {
        sum += Luma(image.pixels[static_cast<std::size_t>(y) * image.width + x]);
    }
    return sum / (kFloorBandBottom - kFloorBandTop);
}

struct CaveCase {
    char cave;
    const char* file;
};

class CavePits : public ::testing::TestWithParam<CaveCase> {};

// The holes are marked before the ground array is read, as the loop takes a value of 1 there as a
// hole. Hole cells are tested right up to the pit's edge with no margin, while floor cells near an
// edge are skipped, so the lip's broken rock may lie on the floor side only.
TEST_P(CavePits, PitsLieUnderTheMinersFeetExactlyOverTheHoleCells) {
    const CaveCase c = GetParam();
    markCaveHoles(c.cave);
    const int* ground = caveGround(c.cave);
    ASSERT_NE(ground, nullptr);
    const kit::DecodedImage image = Decode(DataPath(c.file));
    ASSERT_EQ(image.width, kSheetWidth);

    // The last cell whose shifted column is still on the sheet: lastCell + kMinerFootOffset is
    // kSheetWidth - 1. Going further would read pixels of the next row.
    const int lastCell = kSheetWidth - 1 - datagen::kMinerFootOffset;
    // True if a cell within 24 on either side has a different ground value; for cell 100 that
    // means cells 76 to 124. Neighbours outside the array are passed over, so the ends of the cave
    // do not count as edges.
    auto nearEdge = [&](int i) {
        for (int d = -kLipMargin; d <= kLipMargin; ++d) {
            const int j = i + d;
            if (j >= 0 && j < kCaveColumns && ground[j] != ground[i]) return true;
        }
        return false;
    };
    int holes = 0, floors = 0;
    for (int i = 0; i <= lastCell; ++i) {
        const double luma = ColumnLuma(image, i + datagen::kMinerFootOffset);
        if (ground[i] == 1) {
            ++holes;
            ASSERT_LT(luma, kPitMaxLuma) << c.cave << ": hole cell " << i << " is not over a pit";
        } else if (!nearEdge(i)) {
            ++floors;
            ASSERT_GT(luma, kFloorMinLuma) << c.cave << ": floor cell " << i << " is drawn dark";
        }
    }
    // Without these two counts, a ground array with no holes, or with no floor clear of an edge,
    // would pass with half of the rule untested.
    EXPECT_GT(holes, 0);
    EXPECT_GT(floors, 0);
}

INSTANTIATE_TEST_SUITE_P(AllCaves, CavePits,
                         ::testing::Values(CaveCase{'F', "CAVE01.tzb"}, CaveCase{'G', "CAVE02.tzb"},
                                           CaveCase{'H', "CAVE03.tzb"}));

class HudCorner : public ::testing::TestWithParam<int> {};

// The HUD stays fixed on the screen while the view moves, so the sheet area behind it starts at
// the view's own corner. Both ends of the scroll range are measured at both heights, and the
// middle at the entry height.
TEST_P(HudCorner, RedHudLinesStandOutAtBothEndsOfTheView) {
    const kit::DecodedImage image = Decode(DataPath(kSceneSheetFiles[GetParam()]));
    ASSERT_EQ(image.width, kSheetWidth);
    // The view stands at y 80 on entry and scrolls down to 96.
    const struct {
        int x, y;
    } views[] = {{0, 80}, {kMaxViewX / 2, 80}, {kMaxViewX, 80}, {0, 96}, {kMaxViewX, 96}};
    for (const auto& view : views) {
        const RegionStats s = Region(image, view.x, view.y, kHudWidth, kHudHeight);
        EXPECT_GE(RedContrast(s), kMinHudContrast)
            << kSceneSheetFiles[GetParam()] << " at view (" << view.x << ", " << view.y << ")";
        EXPECT_LE(s.lumaSpread, kMaxHudLumaSpread)
            << kSceneSheetFiles[GetParam()] << " at view (" << view.x << ", " << view.y << ")";
    }
}

// Leaves out slot 12, as the scrolling view positions that HudCorner measures mean nothing for a
// picture that is never a scene.
std::vector<int> DrawnSlots() {
    std::vector<int> slots;
    for (int slot = 0; slot < kSceneSlots; ++slot) {
        if (slot != kSlotNeverDrawn) slots.push_back(slot);
    }
    return slots;
}

INSTANTIATE_TEST_SUITE_P(DrawnScenes, HudCorner, ::testing::ValuesIn(DrawnSlots()));

TEST(FinalPicture, ScoreLineStandsOutWhereItIsPrintedAfterStretching) {
    const kit::DecodedImage image = Decode(DataPath(kFinalPicture));
    ASSERT_EQ(image.width, kSheetWidth);
    // "Hunters Final Score: N " at screen (5, 5), about 300 x 25 pixels, on the stretched sheet.
    const int x1 = 305 * kSheetWidth / kScreenW, y1 = 30 * kSheetHeight / kScreenH;
    const RegionStats s = Region(image, 0, 0, x1, y1);
    EXPECT_GE(RedContrast(s), kMinHudContrast);
    EXPECT_LE(s.lumaSpread, kMaxHudLumaSpread);
}

TEST(Pictures, FullScreenPicturesAreScreenSizedBitmaps) {
    for (const char* file : {kIntroPicture, kIntro2Picture, kHelpPicture}) {
        const std::vector<std::uint8_t> bytes = ReadFile(DataPath(file));
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(kit::KitImage::Recognise(bytes.data(), bytes.size()), kit::ImageType::BMP) << file;
        const kit::DecodedImage image = Decode(DataPath(file));
        EXPECT_EQ(image.width, kScreenW) << file;
        EXPECT_EQ(image.height, kScreenH) << file;
    }
}

// The writers and the quantizer, checked through the kit's own decoder.
TEST(BitmapWriters, RoundTripThroughTheKitDecoderAtOddWidths) {
    const std::string dir = testsupport::MakeTempDir("ht-bmp");
    // Bitmap rows are padded to a multiple of 4 bytes. These widths need 1, 2, 3, 1 and 1 padding
    // bytes at 24 bits, and 3, 2, 1, 3 and 3 at 8 bits, so a wrong stride shows up from the second
    // row on.
    for (int width : {1, 2, 3, 5, 13}) {
        datagen::RgbImage rgb;
        rgb.width = width;
        rgb.height = 3;
        datagen::IndexedImage indexed;
        indexed.width = width;
        indexed.height = 3;
        // Most entries have unequal red and blue, so a swapped channel order is caught: 0x102030
        // would come back as 0x302010.
        indexed.palette = {0x102030, 0xF0E0D0, 0x00FF00, 0x123456};
        for (int i = 0; i < width * 3; ++i) {
            // The step gives a different colour to each pixel, so swapped rows or columns cannot
            // go unnoticed. The mask matters from i = 26 on, where the product outgrows 24 bits.
            rgb.pixels.push_back(static_cast<std::uint32_t>(i * 0x0A1B2C) & 0xFFFFFFu);
            indexed.indices.push_back(static_cast<std::uint8_t>(i % 4));
        }
        const std::string rgbPath = dir + "/rgb.bmp", indexedPath = dir + "/indexed.bmp";
        ASSERT_TRUE(datagen::WriteBmp24(rgbPath, rgb));
        ASSERT_TRUE(datagen::WriteBmp8(indexedPath, indexed));
        const kit::DecodedImage a = Decode(rgbPath), b = Decode(indexedPath);
        ASSERT_EQ(a.width, width);
        ASSERT_EQ(b.width, width);
        ASSERT_EQ(a.height, 3);
        for (int i = 0; i < width * 3; ++i) {
            EXPECT_EQ(a.pixels[i] & 0xFFFFFFu, rgb.pixels[i]) << "24-bit, width " << width << " pixel " << i;
            EXPECT_EQ(b.pixels[i] & 0xFFFFFFu, indexed.palette[indexed.indices[i]])
                << "8-bit, width " << width << " pixel " << i;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Quantizer, KeepsFewDistinctColoursExactly) {
    // 64 well separated colours in stripes: each gets its own palette entry, dither or not.
    datagen::RgbImage rgb;
    rgb.width = 64;
    rgb.height = 16;
    for (int y = 0; y < rgb.height; ++y) {
        for (int x = 0; x < rgb.width; ++x) {
            // Two bits of x choose one of the levels 0, 80, 160 and 240 per channel, so 64 columns
            // cover all 4 x 4 x 4 colours once. Column 27 has r = 240, g = 160 and b = 80.
            const std::uint32_t r = (x & 3) * 80, g = ((x >> 2) & 3) * 80, b = ((x >> 4) & 3) * 80;
            rgb.pixels.push_back(r << 16 | g << 8 | b);
        }
    }
    // The limit of 256 is well above the 64 colours present; the palette must hold just those,
    // with no filler entries.
    const datagen::IndexedImage out = datagen::Quantize(rgb, 256);
    ASSERT_EQ(out.indices.size(), rgb.pixels.size());
    EXPECT_EQ(out.palette.size(), 64u);
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        ASSERT_EQ(out.palette[out.indices[i]], rgb.pixels[i]) << "pixel " << i;
    }
}

TEST(Quantizer, ReducesAGradientToTheRequestedCountWithSmallError) {
    datagen::RgbImage rgb;
    rgb.width = 256;
    rgb.height = 64;
    for (int y = 0; y < rgb.height; ++y) {
        for (int x = 0; x < rgb.width; ++x) {
            rgb.pixels.push_back(static_cast<std::uint32_t>(x) << 16 |
                                 static_cast<std::uint32_t>(y * 4) << 8 | 0x40);
        }
    }
    const datagen::IndexedImage out = datagen::Quantize(rgb, 32);
    EXPECT_EQ(out.palette.size(), 32u);
    // Sums the absolute error over three channels. In a cell 45 wide the mean distance from the
    // centre is about 45 / 4 = 11 for red and for green, and blue is constant, so about 7.5 per
    // channel is expected against the limit of 12.
    double error = 0;
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        const std::uint32_t a = rgb.pixels[i], b = out.palette[out.indices[i]];
        for (int shift : {16, 8, 0}) {
            // The channels are cast to int before subtracting; as unsigned values, 10 - 12 would
            // wrap round to a huge number.
            error += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        }
    }
    // 32 colours over a 256 x 256 plane: cells about 45 wide, so the mean error stays small.
    EXPECT_LT(error / (rgb.pixels.size() * 3), 12.0);
}

// Both runs happen in one process, so state carried over from the first run would show as a
// difference in the second, as would anything taken from the clock.
TEST(Generator, TwoRunsWriteTheSameBytes) {
    const std::string a = testsupport::MakeTempDir("ht-scenes-a");
    const std::string b = testsupport::MakeTempDir("ht-scenes-b");
    for (const std::string& dir : {a, b}) {
        ASSERT_TRUE(datagen::WriteMap(dir));
        ASSERT_TRUE(datagen::WriteScenes(dir));
        ASSERT_TRUE(datagen::WritePictures(dir));
    }
    int files = 0;
    // Directory order is unspecified, so files are paired by name; one that the second run did not
    // write fails in ReadFile.
    for (const auto& entry : std::filesystem::directory_iterator(a)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(ReadFile(entry.path().string()), ReadFile(b + "/" + name)) << name;
        ++files;
    }
    // The count keeps the loop above from passing on an empty or incomplete directory.
    EXPECT_EQ(files, 1 + kSceneSlots + 3) << "the map, the sheets and three pictures";
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

}  // namespace
