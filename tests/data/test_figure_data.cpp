// test_figure_data.cpp -- the 19 figure sheets of the default data set, and the TGA, PCX and PSD writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/figure_metrics.h"
#include "datagen/image_io.h"
#include "engine/tile_sheet.h"
#include "game/catalogue.h"
#include "platform/image.h"
#include "support/test_support.h"

namespace {

// Channels sit as red, green, blue from bit 16 down, so the key is red 255, green 0, blue 255.
// Exact comparisons with it need the byte above red to be zero.
constexpr kit::Pixel kKey = 0xFF00FF;
// A figure pixel must differ from the key by at least this much in some channel, or it would
// show as a pink fringe against the scene.
constexpr int kNearKey = 48;
constexpr int kMemoryType = 2;
// Four formats at three sheets each claim 12 of the 19, which leaves seven free to be in any of
// the four.
constexpr int kMinEachFormat = 3;

// file, tile size, the highest frame the game draws from it.
struct FigureCase {
    // Joined to the data directory to open the sheet. The part before the first dot also becomes
    // the test's name, so it must be unique among the rows and hold only letters, digits or
    // underscores.
    const char* file;
    int tileWidth;
    int tileHeight;
    // A zero-based index, so 11 demands at least 12 tiles and 0 still demands one.
    int highestFrame;
};
// Row order matters: the catalogue test compares row by row with the game's table, and the miner
// test takes row 1.
constexpr FigureCase kFigures[] = {
    {"HUNTERDWN.tzb", 104, 87, 11},  // 0..9 knocked down, 10 and 11 the diver hit
    {"MINER.tzb", 114, 103, 12},     // walks, jumps 5 and 10, fall 12
    {"HUNTERSW.tzb", 83, 26, 7},     {"HUNTERBT.tzb", 140, 144, 13},  // 12 and 13 the hit animation
    {"HUNTERGL.tzb", 314, 157, 1},   {"HUNTERDV.tzb", 162, 66, 5},
    {"HUNTER.tzb", 77, 91, 19},      {"LIONSM.tzb", 111, 76, 2},
    {"GAZELLE.tzb", 125, 106, 4},    {"RHINO.tzb", 315, 197, 2},
    {"GATOR.tzb", 304, 99, 9},  // 7 and 9 the swimming hunter caught
    {"ELEPHANT.tzb", 315, 228, 3},   {"TREXADON.tzb", 340, 143, 3},
    {"TRYCERADON.tzb", 222, 132, 3}, {"FISH.tzb", 142, 113, 0},
    {"WARRIORS.tzb", 250, 168, 2},   {"BIRD.tzb", 58, 32, 3},  // 0, 1 blue; 2, 3 red
    {"CHEETAH0.tzb", 157, 96, 4},    {"OCTODON.tzb", 75, 92, 1},
};
static_assert(std::size(kFigures) == 19, "one row per figure sheet");

// Test names and failure messages show the file.
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.file; }

std::string DataPath(const std::string& file) { return testsupport::DataDir() + "/" + file; }

// A failed read marks the test as failed but does not stop it, because a fatal ASSERT cannot be
// used in a function that returns a value. Callers carry on with whatever the vector holds.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(kit::ReadWholeFile(path.c_str(), bytes)) << path;
    return bytes;
}

// Callers assert on the result before they touch any pixel.
bool DecodeFile(const std::string& path, kit::DecodedImage& image) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    return kit::KitImage::Decode(bytes.data(), bytes.size(), image);
}

int Channel(kit::Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Near means that all three channels are less than 48 away from the key. 0xD02FD0 is 47 off in
// each and counts as near; 0xCF2FD0 is 48 off in red and does not. The key itself is near too, so
// callers rule it out first.
bool NearKey(kit::Pixel p) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(p, shift) - Channel(kKey, shift)) >= kNearKey) return false;
    }
    return true;
}

// One tile cut as a sprite cuts it: tiles per row from the image width, frame row by row.
struct Tile {
    // Borrowed, not owned: the decoded image must outlive the tile.
    const kit::DecodedImage* image;
    int left;
    int top;
    int width;
    int height;
    // Coordinates are relative to the tile and are not range-checked, so callers keep them within
    // width and height.
    kit::Pixel At(int x, int y) const {
        return image->pixels[static_cast<std::size_t>(top + y) * image->width + left + x];
    }
};

// With 104 by 87 tiles in an image 416 wide, perRow is 4 and frame 5 lands in column 1 of row 1,
// at left 104, top 87. The image must be at least one tile wide, or perRow is zero and the
// division fails.
Tile TileOf(const kit::DecodedImage& image, const FigureCase& c, int frame) {
    const int perRow = image.width / c.tileWidth;
    return {&image, c.tileWidth * (frame % perRow), c.tileHeight * (frame / perRow), c.tileWidth, c.tileHeight};
}

// Holds no state; it only carries the table row, so each sheet passes or fails under its own name.
class FigureSheet : public ::testing::TestWithParam<FigureCase> {};

TEST_P(FigureSheet, LoadsThroughTheEngineWithEveryUsedFrame) {
    const FigureCase& c = GetParam();
    engine::TileSheet sheet;
    ASSERT_EQ(sheet.Create(nullptr, DataPath(c.file).c_str(), c.tileWidth, c.tileHeight, 0, kMemoryType), 1);
    // Strictly greater, because the highest frame is an index and the tile count is one more than
    // the last index.
    EXPECT_GT(sheet.GetTileCount(), c.highestFrame);
    // The sprite's source rectangle follows the image width, so the layout must be whole tiles.
    EXPECT_EQ(sheet.Width() % c.tileWidth, 0);
    EXPECT_EQ(sheet.Height() % c.tileHeight, 0);
}

// Each frame is scanned once, sorting its pixels into key and figure and counting those at the
// border and along the outline. The checks run after the scan, so a bad frame gives a few messages
// instead of one per pixel.
TEST_P(FigureSheet, EveryUsedFrameIsAFigureOnTheExactKey) {
    const FigureCase& c = GetParam();
    kit::DecodedImage image;
    ASSERT_TRUE(DecodeFile(DataPath(c.file), image));
    // Also protects the loop below: it proves that a row holds at least one tile and that each
    // frame read lies inside the image.
    ASSERT_GT(image.width / c.tileWidth * (image.height / c.tileHeight), c.highestFrame);
    EXPECT_EQ(image.pixels[0], kKey) << "the sprite takes its key from the top-left pixel";
    for (int frame = 0; frame <= c.highestFrame; ++frame) {
        const Tile t = TileOf(image, c, frame);
        int figure = 0;
        int borderKey = 0;
        int edge = 0;
        int halo = 0;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const kit::Pixel p = t.At(x, y);
                const bool onBorder = x == 0 || y == 0 || x == t.width - 1 || y == t.height - 1;
                if (p == kKey) {
                    borderKey += onBorder ? 1 : 0;
                    continue;
                }
                ++figure;
                bool nextToKey = false;
                // The first pair is spelled out because the list takes its element type from it;
                // the bare braces give none.
                for (const auto& d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + d.first;
                    const int ny = y + d.second;
                    // The bounds come first so that At never reads a neighbouring frame. A figure
                    // pixel at the tile's rim is therefore not an outline pixel merely for
                    // touching the rim.
                    if (nx >= 0 && ny >= 0 && nx < t.width && ny < t.height && t.At(nx, ny) == kKey) {
                        nextToKey = true;
                    }
                }
                if (nextToKey) {
                    ++edge;
                    halo += NearKey(p) ? 1 : 0;
                }
            }
        }
        // For a 58 by 32 bird the area is 1856, so the figure must have at least 38 pixels (more
        // than 37) and at most 1669 (fewer than 1670).
        const int area = t.width * t.height;
        EXPECT_GT(figure, area / 50) << c.file << " frame " << frame << " has no figure";
        EXPECT_LT(figure, area * 9 / 10) << c.file << " frame " << frame << " has no background";
        EXPECT_GT(borderKey, 0) << c.file << " frame " << frame << " fills its whole border";
        // Without any outline pixel the halo check that follows would pass having examined
        // nothing.
        EXPECT_GT(edge, 0) << c.file << " frame " << frame;
        EXPECT_EQ(halo, 0) << c.file << " frame " << frame << ": near-key pixels at the edge";
    }
}

// Wider than the outline check: it covers the figures' interiors and any tiles past the highest
// used frame.
TEST_P(FigureSheet, NoFigurePixelComesNearTheKey) {
    const FigureCase& c = GetParam();
    kit::DecodedImage image;
    ASSERT_TRUE(DecodeFile(DataPath(c.file), image));
    int near = 0;
    for (kit::Pixel p : image.pixels) near += p != kKey && NearKey(p) ? 1 : 0;
    EXPECT_EQ(near, 0) << c.file;
}

INSTANTIATE_TEST_SUITE_P(AllSheets, FigureSheet, ::testing::ValuesIn(kFigures),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(FigureSheets, MatchTheGameCatalogue) {
    // Fatal, since the loop indexes both tables by the same count.
    ASSERT_EQ(kFigureCount, static_cast<int>(std::size(kFigures)));
    for (int i = 0; i < kFigureCount; ++i) {
        const FigureEntry& entry = kFigureTable[i];
        EXPECT_STREQ(entry.file, kFigures[i].file);
        EXPECT_EQ(entry.tileWidth, kFigures[i].tileWidth) << entry.file;
        EXPECT_EQ(entry.tileHeight, kFigures[i].tileHeight) << entry.file;
    }
}

TEST(FigureSheets, UseAllFourImageFormats) {
    std::map<kit::ImageType, int> counts;
    for (const FigureCase& c : kFigures) {
        const std::vector<std::uint8_t> bytes = ReadFile(DataPath(c.file));
        // The format is told from the bytes, as every sheet has the same extension. A format that
        // never occurs reads back as zero from the map and fails the minimum below.
        ++counts[kit::KitImage::Recognise(bytes.data(), bytes.size())];
    }
    EXPECT_EQ(counts[kit::ImageType::Unsupported], 0);
    for (kit::ImageType type :
         {kit::ImageType::BMP, kit::ImageType::TGA, kit::ImageType::PCX, kit::ImageType::PSD}) {
        EXPECT_GE(counts[type], kMinEachFormat) << static_cast<int>(type);
    }
}

// The miner's painted feet sit where the cave pits expect them: centred on the offset, on
// the tile's bottom row.
TEST(FigureSheets, MinerStandsWithFeetAtTheFootOffset) {
    const FigureCase miner = kFigures[1];
    kit::DecodedImage image;
    ASSERT_TRUE(DecodeFile(DataPath(miner.file), image));
    constexpr int kStandingFrames[] = {0, 7};
    constexpr int kBottomBand = 6;   // rows at the tile bottom that hold the boots
    constexpr int kCentreSlack = 8;  // pixels either way
    for (int frame : kStandingFrames) {
        const Tile t = TileOf(image, miner, frame);
        // Starting values that any painted pixel replaces. If the band is empty maxX stays at -1,
        // which the assertion after the scan catches.
        int minX = t.width;
        int maxX = -1;
        // For the miner's 103-pixel tile this covers rows 97 to 102.
        for (int y = t.height - kBottomBand; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                if (t.At(x, y) != kKey) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        ASSERT_GE(maxX, 0) << "frame " << frame << " has no feet at the bottom";
        // Dividing by 2.0 keeps the half pixel: feet spanning 40 to 61 are centred on 50.5.
        EXPECT_NEAR((minX + maxX) / 2.0, datagen::kMinerFootOffset, kCentreSlack) << "frame " << frame;
    }
}

// The build's data set came from another process (in the sanitizer build, from the other build).
TEST(FigureSheets, ARunWritesTheBytesOfTheBuildsDataSet) {
    const std::string dir = testsupport::MakeTempDir("ht-figures");
    ASSERT_TRUE(datagen::WriteFigures(dir));
    for (const FigureCase& c : kFigures) {
        const std::vector<std::uint8_t> written = ReadFile(dir + "/" + c.file);
        // Two empty vectors would compare equal, so emptiness has to be ruled out separately.
        EXPECT_FALSE(written.empty()) << c.file;
        EXPECT_TRUE(written == ReadFile(DataPath(c.file))) << c.file;
    }
    std::filesystem::remove_all(dir);
}

// ---- the writers, checked against the game's decoders ------------------------------------

using Writer = bool (*)(const std::string&, const datagen::RgbImage&);

struct WriterCase {
    // Serves as both the file extension and the label in failure messages.
    const char* name;
    Writer write;
    kit::ImageType type;
};
const WriterCase kWriters[] = {
    {"tga", datagen::WriteTga, kit::ImageType::TGA},
    {"pcx", datagen::WritePcx, kit::ImageType::PCX},
    {"psd", datagen::WritePsd, kit::ImageType::PSD},
};

// Sizes that reach the encoders' edges: a single pixel, odd widths (PCX pads its lines), runs
// longer than one packet (TGA and PSD 128, PCX 63).
struct SizeCase {
    int width;
    int height;
};
// At width 300 the left half is a run of 150, which needs two packets at a limit of 128 and three
// at 63. At width 1 both halves round down to nothing, so the single pixel is noise.
constexpr SizeCase kSizes[] = {{1, 1}, {3, 2}, {77, 5}, {300, 4}};

// Long runs of one colour, runs of two, and noise (bytes at and above 0xC0 included, which PCX
// must escape).
datagen::RgbImage Pattern(int width, int height) {
    datagen::RgbImage image;
    image.width = width;
    image.height = height;
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::uint32_t state = 0x9E3779B9u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Advances for every pixel, noise or not; unsigned overflow simply wraps.
            state = state * 1664525u + 1013904223u;
            std::uint32_t p;
            if (x < width / 2) {
                p = (y % 2 == 0) ? 0xFF00FF : 0xC1C2C3;
            } else if (x < width * 3 / 4) {
                // Halving x before testing its parity makes the colour change every second pixel:
                // 152 and 153 are dark, 154 and 155 white.
                p = ((x / 2) % 2 == 0) ? 0x102030 : 0xFFFFFF;
            } else {
                // The shift leaves 24 bits, so the top byte is zero as in the fixed colours and
                // the round trip can compare whole values.
                p = state >> 8;
            }
            image.pixels.push_back(p);
        }
    }
    return image;
}

TEST(FigureWriters, RoundTripThroughTheGameDecoders) {
    const std::string dir = testsupport::MakeTempDir("ht-writers");
    for (const WriterCase& w : kWriters) {
        for (const SizeCase& s : kSizes) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(s.width) + "x" + std::to_string(s.height));
            const datagen::RgbImage source = Pattern(s.width, s.height);
            const std::string path = dir + "/image." + w.name;
            ASSERT_TRUE(w.write(path, source));
            const std::vector<std::uint8_t> bytes = ReadFile(path);
            EXPECT_EQ(kit::KitImage::Recognise(bytes.data(), bytes.size()), w.type);
            kit::DecodedImage decoded;
            ASSERT_TRUE(kit::KitImage::Decode(bytes.data(), bytes.size(), decoded));
            // Both sizes must match before the loop below, which indexes the decoded pixels by the
            // source's count.
            ASSERT_EQ(decoded.width, s.width);
            ASSERT_EQ(decoded.height, s.height);
            int wrong = 0;
            for (std::size_t i = 0; i < source.pixels.size(); ++i) {
                wrong += decoded.pixels[i] != source.pixels[i] ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(FigureWriters, TgaCarriesTheVersionTwoFooterAndATrueColourDepth) {
    const std::string dir = testsupport::MakeTempDir("ht-tga");
    const std::string path = dir + "/image.tga";
    ASSERT_TRUE(datagen::WriteTga(path, Pattern(5, 3)));
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    constexpr std::size_t kFooter = 26;
    constexpr int kDepthOffset = 16;
    // Header (18 bytes) and footer together set the least size, which keeps the depth byte and the
    // tail within the vector.
    ASSERT_GT(bytes.size(), kFooter + 18);
    const std::string tail(bytes.end() - 18, bytes.end());
    // The signature ends in a zero byte, which a string built from a literal would drop, so it is
    // appended by hand.
    EXPECT_EQ(tail, std::string("TRUEVISION-XFILE.") + '\0');
    EXPECT_TRUE(bytes[kDepthOffset] == 24 || bytes[kDepthOffset] == 32);
    std::filesystem::remove_all(dir);
}

TEST(FigureWriters, RefuseAnImageWhoseSizeDoesNotMatchItsPixels) {
    const std::string dir = testsupport::MakeTempDir("ht-bad");
    datagen::RgbImage bad;
    bad.width = 4;
    bad.height = 4;
    // One pixel short of the 16 that 4 by 4 calls for, so a writer has to compare the count with
    // the dimensions to refuse it.
    bad.pixels.assign(15, 0);
    for (const WriterCase& w : kWriters) {
        EXPECT_FALSE(w.write(dir + "/bad." + w.name, bad)) << w.name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
