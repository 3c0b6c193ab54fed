// test_tile_sheet.cpp -- TileSheet: tile layout, creation failures, tile draws, animations, the table's bytes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/tile_sheet.h"
#include "engine_support.h"
#include "support/test_support.h"

namespace {

using engine::TileSheet;
using enginetest::Bytes;
using enginetest::kBackground;
using enginetest::TileColour;

// Compares edge by edge and yields only a bool, which is why the layout test streams the four
// edges itself when a check fails.
bool SameRect(const kit::KitRect& a, const kit::KitRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---- Layout ----------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    // A requested count of 0 takes the count from the whole tiles that fit the image; a positive
    // count is used as given, whether it is below or above that grid.
    int imageW, imageH, tileW, tileH, requested;
    int expectCount;
    int probe;  // a tile whose rectangle is checked
    // Edges are in sheet pixels with right and bottom exclusive: a 32 x 32 tile at the origin is
    // {0, 0, 32, 32}.
    kit::KitRect expectRect;
};

// A tile's column is its index modulo the tiles per row and its row is the quotient. With two
// tiles per row, tile 3 is at column 1, row 1, so it starts at (32, 32) even though the image is
// only 32 high. A 100-wide tile on a 64-wide image gives 64 / 100 = 0 columns; the tiles then stay
// in one row and tile 2 starts at 2 * 100 = 200.
const LayoutCase kLayoutCases[] = {
    {"TwoTilesFromCountZero", 64, 32, 32, 32, 0, 2, 1, {32, 0, 64, 32}},
    {"FirstTileTopLeft", 64, 32, 32, 32, 0, 2, 0, {0, 0, 32, 32}},
    {"SecondRowStartsAtThree", 96, 64, 32, 32, 0, 6, 3, {0, 32, 32, 64}},
    {"LastTileOfGrid", 96, 64, 32, 32, 0, 6, 5, {64, 32, 96, 64}},
    {"CountAboveImageGoesBelowIt", 64, 32, 32, 32, 4, 4, 3, {32, 32, 64, 64}},
    {"TileWiderThanImageStaysOnRowOne", 64, 32, 100, 16, 3, 3, 2, {200, 0, 300, 16}},
    {"PartialColumnIsSkipped", 70, 64, 32, 32, 0, 4, 2, {0, 32, 32, 64}},
    {"CountBelowGridKeepsFirstTiles", 96, 64, 32, 32, 2, 2, 1, {32, 0, 64, 32}},
};

class TileLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TileLayout, CutsTilesLeftToRightThenDown) {
    const LayoutCase& c = GetParam();
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(c.imageW, c.imageH, c.tileW, c.tileH, c.requested), 1);
    EXPECT_EQ(sheet.GetTileCount(), c.expectCount);
    // Integer division drops a partial column, as in 70 / 32 = 2, and gives 0 when the tile is
    // wider than the image.
    EXPECT_EQ(sheet.GetTilesPerRow(), c.imageW / c.tileW);
    // Rows are counted from the image height, not from the tile count. Four tiles requested on a
    // 64 x 32 image still report one row, though tiles 2 and 3 have rectangles in a second one.
    EXPECT_EQ(sheet.GetTileRows(), c.imageH / c.tileH);
    const kit::KitRect r = sheet.GetTileRect(c.probe);
    EXPECT_TRUE(SameRect(r, c.expectRect)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    // Valid indexes run from 0 to count - 1. The first index past the end and -1 both give an
    // empty rectangle.
    EXPECT_TRUE(SameRect(sheet.GetTileRect(c.expectCount), kit::KitRect{}));
    EXPECT_TRUE(SameRect(sheet.GetTileRect(-1), kit::KitRect{}));
}

// The case name becomes part of the test name, so gtest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TileLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TileSheetDraw, TileBelowTheImageDrawsNothing) {
    TileSheet sheet;
    // The image holds tiles 0 and 1. Tiles 2 and 3 exist only as rectangles, and tile 3 covers
    // (32, 32) to (64, 64), wholly below the last pixel row.
    ASSERT_EQ(sheet.CreateBlank(64, 32, 32, 32, 4), 1);
    enginetest::PaintTiles(sheet);
    kit::KitSurface dest;
    ASSERT_EQ(dest.Create(64, 64), kit::kOk);
    dest.Fill(kBackground);
    EXPECT_EQ(sheet.DrawTile(0, 0, &dest, engine::kDrawOpaque, 3), kit::kOk);
    // Steps of 7 sample 0, 7, ... 63 on both axes, so both the 32 x 32 area a drawn tile would
    // cover and the far corner are looked at.
    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 64; x += 7) ASSERT_EQ(dest.GetPixel(x, y), kBackground);
    }
}

// ---- Creation --------------------------------------------------------------------------------

struct BadCut {
    const char* name;
    int tileW, tileH, count;
};

// Each row is applied to a 2048 x 1024 image. The tile limit holds for a requested count and also
// for a count worked out from the grid, which is what the last row relies on.
const BadCut kBadCuts[] = {
    {"TileWidthZero", 0, 32, 0},
    {"TileHeightZero", 32, 0, 0},
    {"NegativeTileSize", -32, 32, 0},
    {"NegativeCount", 32, 32, -1},
    {"CountBeyondLimit", 32, 32, engine::kMaxTiles + 1},
    {"GridBeyondLimit", 1, 1, 0},  // 2048 x 1024 one-pixel tiles: 2 M rectangles
};

TEST(TileSheetCreate, RefusesCutsWithoutUsableTiles) {
    for (const BadCut& c : kBadCuts) {
        // The rows share one test, so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        TileSheet sheet;
        EXPECT_EQ(sheet.CreateBlank(2048, 1024, c.tileW, c.tileH, c.count), 0);
        // A refused cut leaves neither a tile count, a tile size nor pixels behind, so no
        // half-made sheet can be used.
        EXPECT_EQ(sheet.GetTileCount(), 0);
        EXPECT_EQ(sheet.GetTileWidth(), 0);
        EXPECT_FALSE(sheet.HasPixels());
    }
}

TEST(TileSheetCreate, FailedSecondCreateLeavesNoTiles) {
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, 32, 32, 0), 1);
    // The refusal comes from the tile width alone. The tiles of the earlier create are dropped
    // rather than kept, so a caller can't fall back on the old layout after a failed create.
    EXPECT_EQ(sheet.CreateBlank(64, 32, 0, 32, 0), 0);
    EXPECT_EQ(sheet.GetTileCount(), 0);
    EXPECT_TRUE(SameRect(sheet.GetTileRect(0), kit::KitRect{}));
}

// Puts x + 1 in the third byte and y in the lowest, so each pixel of a 64 x 32 image differs: (0,
// 0) is 0x010000 and (63, 31) is 0x40001F. Swapped colour channels or flipped rows would change
// the values read back.
kit::Pixel BmpPixel(int x, int y) { return static_cast<kit::Pixel>(0x00010000 * (x + 1) + y); }

TEST(TileSheetCreate, FromBitmapInMemoryFileAndStream) {
    const std::vector<std::uint8_t> bmp = enginetest::MakeBmp24(64, 32, BmpPixel);
    const std::string dir = testsupport::MakeTempDir("engine_sheet");
    const std::string path = dir + "/sheet.tzb";
    {
        // The inner block ends the handle's life before Create opens the same path. Bytes still
        // held in the stream's buffer might otherwise be absent from the file.
        enginetest::FilePtr f(std::fopen(path.c_str(), "wb"));
        ASSERT_TRUE(f);
        ASSERT_EQ(std::fwrite(bmp.data(), 1, bmp.size(), f.get()), bmp.size());
    }
    TileSheet fromMemory, fromFile, fromStreamRest, fromStreamCount;
    // The argument types pick the form: a size with a byte pointer reads memory, a string reads a
    // path, and a long with a FILE pointer reads a stream.
    ASSERT_EQ(fromMemory.Create(nullptr, bmp.size(), bmp.data(), 32, 32, 0, 2), 1);
    ASSERT_EQ(fromFile.Create(nullptr, path.c_str(), 32, 32, 0, 2), 1);
    enginetest::FilePtr s1 = enginetest::StreamOf(bmp);
    // A byte count of 0 means the image takes what is left in the stream, in contrast to the
    // counted read further down.
    ASSERT_EQ(fromStreamRest.Create(nullptr, 0L, s1.get(), 32, 32, 0, 2), 1);
    // A stream holding more than the image: the byte count says where it ends.
    std::vector<std::uint8_t> padded = bmp;
    padded.insert(padded.end(), 100, 0xEE);
    enginetest::FilePtr s2 = enginetest::StreamOf(padded);
    ASSERT_EQ(fromStreamCount.Create(nullptr, static_cast<long>(bmp.size()), s2.get(), 32, 32, 0, 2), 1);
    for (const TileSheet* sheet : {&fromMemory, &fromFile, &fromStreamRest, &fromStreamCount}) {
        EXPECT_EQ(sheet->GetTileCount(), 2);
        EXPECT_EQ(sheet->Width(), 64);
        // The mask drops the top byte, for which a 24-bit bitmap carries no data.
        EXPECT_EQ(sheet->GetPixel(0, 0) & 0xFFFFFFu, BmpPixel(0, 0));
        // Checking the opposite corner as well catches a wrong row order: with rows upside down,
        // (0, 0) would read 0x01001F instead of 0x010000.
        EXPECT_EQ(sheet->GetPixel(63, 31) & 0xFFFFFFu, BmpPixel(63, 31));
    }
}

TEST(TileSheetCreate, BadSourcesFailCleanly) {
    const std::vector<std::uint8_t> bmp = enginetest::MakeBmp24(64, 32, BmpPixel);
    // Forty bytes end inside the headers: a BMP file header takes 14 bytes and the usual info
    // header 40, so pixel data could start at byte 54 at the earliest.
    const std::vector<std::uint8_t> truncated(bmp.begin(), bmp.begin() + 40);
    const std::vector<std::uint8_t> garbage(64, 0x5A);
    // One sheet goes through all the failures, so the checks at the end also show that none of
    // them left tiles or pixels behind.
    TileSheet sheet;
    EXPECT_EQ(sheet.Create(nullptr, static_cast<const char*>(nullptr), 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(nullptr, "/nonexistent/sheet.tzb", 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(nullptr, std::size_t{0}, bmp.data(), 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(nullptr, bmp.size(), nullptr, 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(nullptr, truncated.size(), truncated.data(), 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(nullptr, garbage.size(), garbage.data(), 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.Create(nullptr, 0L, static_cast<std::FILE*>(nullptr), 32, 32, 0, 2), 0);
    enginetest::FilePtr s = enginetest::StreamOf(bmp);
    EXPECT_EQ(sheet.Create(nullptr, -1L, s.get(), 32, 32, 0, 2), 0);
    // One byte more than the stream can hold is refused instead of being read as a shorter image.
    // This is so wherever the call before left the stream position.
    EXPECT_EQ(sheet.Create(nullptr, static_cast<long>(bmp.size()) + 1, s.get(), 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.GetTileCount(), 0);
    EXPECT_FALSE(sheet.HasPixels());
}

// An uncompressed 24-bit TGA of 64 x 32 (bottom-up), with or without the 2.0 footer.
std::vector<std::uint8_t> MakeTga(bool footer) {
    constexpr std::uint8_t kTrueColour = 2;
    constexpr std::uint8_t kDepth = 24;
    Bytes b;
    // The 18-byte TGA header: no id field, no colour map, origin (0, 0), then width, height, depth
    // and a descriptor of 0, which means that the bottom row is stored first.
    b.U8(0).U8(0).U8(kTrueColour).U16(0).U16(0).U8(0).U16(0).U16(0).U16(64).U16(32).U8(kDepth).U8(0);
    // TGA stores blue, green, red, so these three bytes read back as 0x102030.
    for (int i = 0; i < 64 * 32; ++i) b.U8(0x30).U8(0x20).U8(0x10);
    if (footer) {
        // The footer is 26 bytes: two 4-byte offsets, 0 here because there is no extension or
        // developer area, then the 17 characters of the signature with its full stop and a closing
        // zero byte.
        b.I32(0).I32(0);
        for (char c : std::string("TRUEVISION-XFILE.")) b.U8(static_cast<std::uint8_t>(c));
        b.U8(0);
    }
    return b.data;
}

// A TGA header has no signature of its own, so the footer is what tells the format apart from
// unknown data. The second create also shows that a refused source clears the tiles of the sheet
// loaded just before.
TEST(TileSheetCreate, TgaNeedsItsFooter) {
    const std::vector<std::uint8_t> with = MakeTga(true);
    const std::vector<std::uint8_t> without = MakeTga(false);
    TileSheet sheet;
    ASSERT_EQ(sheet.Create(nullptr, with.size(), with.data(), 32, 32, 0, 2), 1);
    EXPECT_EQ(sheet.GetTileCount(), 2);
    EXPECT_EQ(sheet.GetPixel(5, 5) & 0xFFFFFFu, 0x102030u);
    EXPECT_EQ(sheet.Create(nullptr, without.size(), without.data(), 32, 32, 0, 2), 0);
    EXPECT_EQ(sheet.GetTileCount(), 0);
}

// ---- Tile draws ------------------------------------------------------------------------------

class SheetDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // Three tiles per row and two rows give tiles 0 to 5, the range the draw tests count on.
        // Each test gets a fresh fixture, so colour keys and animations don't carry over. The
        // sheet has to exist before its tiles can be painted.
        ASSERT_EQ(sheet.CreateBlank(96, 64, 32, 32, 0), 1);
        enginetest::PaintTiles(sheet);
        ASSERT_EQ(dest.Create(64, 64), kit::kOk);
        dest.Fill(kBackground);
    }
    TileSheet sheet;
    kit::KitSurface dest;
};

TEST_F(SheetDraw, ValueZeroDrawsNothingWhateverTheType) {
    // These are the types that do select a blit, so only the value 0 can stop the draw. The rule
    // looks at the value passed in, not at the tile it resolves to: a missing animation resolves
    // to tile 0 and is drawn by DrawTile.
    for (int type : {0, 2, 11, 100, 102, 111}) {
        EXPECT_EQ(sheet.DrawTile(0, 0, &dest, type, 0), kit::kOk);
        EXPECT_EQ(sheet.DrawTileFirstFrame(0, 0, &dest, type, 0), kit::kOk);
        EXPECT_EQ(dest.GetPixel(0, 0), kBackground) << "type " << type;
    }
}

TEST_F(SheetDraw, ValueOneDrawsTheSecondTile) {
    EXPECT_EQ(sheet.DrawTile(10, 5, &dest, engine::kDrawOpaque, 1), kit::kOk);
    EXPECT_EQ(dest.GetPixel(10, 5), TileColour(1));
    // A 32 x 32 tile at (10, 5) covers x 10 to 41 and y 5 to 36. This is its last pixel, and (42,
    // 37) is the first one diagonally outside.
    EXPECT_EQ(dest.GetPixel(41, 36), TileColour(1));
    EXPECT_EQ(dest.GetPixel(9, 5), kBackground);
    EXPECT_EQ(dest.GetPixel(42, 37), kBackground);
}

TEST_F(SheetDraw, UnknownDrawTypeDrawsNothing) {
    // The values sit next to the valid types. 0x10000 has zero in its low 16 bits, so it would
    // pass for type 0 if the type were cut to 16 bits. Tile 2 exists, so the type alone stops the
    // draw, and the result is still kOk.
    for (int type : {-1, 1, 3, 10, 99, 101, 112, 0x10000}) {
        EXPECT_EQ(sheet.DrawTile(0, 0, &dest, type, 2), kit::kOk);
        EXPECT_EQ(dest.GetPixel(0, 0), kBackground) << "type " << type;
    }
}

TEST_F(SheetDraw, MissingAnimationDrawsTileZero) {
    ASSERT_EQ(sheet.GetAnimationCount(), 0);
    EXPECT_EQ(sheet.ResolveTile(-1), 0);
    // Negative values name animations, -1 being animation 0 and -2 animation 1. INT_MIN has no
    // positive counterpart in an int, so turning a value into an index must not overflow here.
    EXPECT_EQ(sheet.ResolveTile(INT_MIN), 0);
    EXPECT_EQ(sheet.DrawTile(0, 0, &dest, engine::kDrawOpaque, -1), kit::kOk);
    EXPECT_EQ(dest.GetPixel(0, 0), TileColour(0));
}

TEST_F(SheetDraw, FirstFrameFormSkipsMissingAnimations) {
    EXPECT_EQ(sheet.DrawTileFirstFrame(0, 0, &dest, engine::kDrawOpaque, -1), kit::kOk);
    EXPECT_EQ(dest.GetPixel(0, 0), kBackground);
    const std::int32_t frames[] = {4, 5};
    // Delay 1, no pause, looping: each clock step moves one frame on.
    ASSERT_EQ(sheet.AddAnimation(1, 0, 0, 0, frames, 2), 1);
    sheet.AdvanceAnimationClock();  // the running animation now shows frame 5
    EXPECT_EQ(sheet.DrawTileFirstFrame(0, 0, &dest, engine::kDrawOpaque, -1), kit::kOk);
    // The first-frame form ignores the clock and gives tile 4, while DrawTile at the same clock
    // gives tile 5. The opaque second draw overwrites the first, so one pixel serves both checks.
    EXPECT_EQ(dest.GetPixel(0, 0), TileColour(4));
    EXPECT_EQ(sheet.DrawTile(0, 0, &dest, engine::kDrawOpaque, -1), kit::kOk);
    EXPECT_EQ(dest.GetPixel(0, 0), TileColour(5));
}

TEST_F(SheetDraw, TileNumberPastTheSheetDrawsNothing) {
    // AddAnimation accepts frame numbers without comparing them with the tile count. The bound is
    // applied when drawing, so -1 resolves to 6000 and draws nothing, just like the plain value 6,
    // the first past tile 5.
    const std::int32_t frames[] = {6000};
    ASSERT_EQ(sheet.AddAnimation(1, 0, 0, 0, frames, 1), 1);
    for (std::int32_t value : {6, 1000, INT_MAX, -1}) {
        EXPECT_EQ(sheet.DrawTile(0, 0, &dest, engine::kDrawOpaque, value), kit::kOk);
        EXPECT_EQ(dest.GetPixel(0, 0), kBackground) << value;
    }
}

TEST_F(SheetDraw, KeyedTypesSkipKeyPixelsAndEdgesAreCut) {
    // Tile 1 starts at x = 32 on the sheet, so this sheet pixel is the tile's own pixel (3, 0).
    sheet.SetPixel(32 + 3, 0, 0x00FF00FFu);
    ASSERT_EQ(sheet.SetColorKey(0x00FF00FFu), kit::kOk);
    // At -30 the tile spans -30 to 1 on both axes, leaving a 2 x 2 corner visible; (2, 2) is the
    // first pixel it misses.
    EXPECT_EQ(sheet.DrawTile(-30, -30, &dest, engine::kDrawKeyed, 1), kit::kOk);
    EXPECT_EQ(dest.GetPixel(0, 0), TileColour(1));
    EXPECT_EQ(dest.GetPixel(1, 1), TileColour(1));
    EXPECT_EQ(dest.GetPixel(2, 2), kBackground);
    // At 60 the tile spans 60 to 91 and is cut at the edge after 63.
    EXPECT_EQ(sheet.DrawTile(60, 60, &dest, engine::kDrawKeyed, 1), kit::kOk);
    EXPECT_EQ(dest.GetPixel(63, 63), TileColour(1));
    // The key pixel (3, 0) of tile 1 lands at (63, 60) and is skipped.
    EXPECT_EQ(dest.GetPixel(63, 60), kBackground);
    // A null destination is reported as an error, whereas an unknown type or a tile number past
    // the sheet counts as a successful draw of nothing.
    EXPECT_EQ(sheet.DrawTile(0, 0, nullptr, engine::kDrawOpaque, 1), kit::kErrInvalid);
}

TEST(DrawTypes, EachTypeSelectsItsBlit) {
    struct Row {
        int type;
        bool draws;
        kit::BlitMode mode;
    };
    // Adding 100 to 0, 2 or 11 selects the keyed form of the same blit. -100 and 200 show that
    // this isn't a general offset: only the six listed values draw.
    const Row rows[] = {
        {0, true, kit::BlitMode::Opaque},         {2, true, kit::BlitMode::Blend50},
        {11, true, kit::BlitMode::Blend25},       {100, true, kit::BlitMode::Keyed},
        {102, true, kit::BlitMode::Blend50Keyed}, {111, true, kit::BlitMode::Blend25Keyed},
        {1, false, kit::BlitMode::Opaque},        {101, false, kit::BlitMode::Opaque},
        {-100, false, kit::BlitMode::Opaque},     {200, false, kit::BlitMode::Opaque},
    };
    for (const Row& r : rows) {
        kit::BlitMode mode = kit::BlitMode::Opaque;
        EXPECT_EQ(engine::BlitModeForDrawType(r.type, mode), r.draws) << r.type;
        // The mode has a meaning only when the function returns true, so rows that don't draw
        // leave it unchecked.
        if (r.draws) {
            EXPECT_EQ(mode, r.mode) << r.type;
        }
    }
}

// ---- Animations by clock -----------------------------------------------------------------------

struct ClockCase {
    const char* name;
    // Delay is the number of clock ticks per step. Pause is counted in steps, not ticks, so a
    // pause of 1 with delay 2 lasts two ticks.
    std::int32_t delay, pause, pingPong;
    std::vector<std::int32_t> frames;
    std::vector<std::int32_t> byClock;  // expected tile at clock 0, 1, 2, ...
};

// A loop has one step per frame plus the pause steps, which show frame 0. LoopWithPause has 2 + 1
// = 3 steps of 2 ticks: 5 5, 6 6, 5 5, then it starts again. Ping-pong walks back without
// repeating either end, 2n - 2 steps plus the pause: three frames and pause 2 give 5 6 7 6 and two
// more of 5. One ping-pong frame without pause gives 2 - 2 = 0 steps, a length that can't be used
// as a divisor, and must still show its frame.
const ClockCase kClockCases[] = {
    {"LoopWithPause", 2, 1, 0, {5, 6}, {5, 5, 6, 6, 5, 5, 5, 5, 6, 6}},
    {"PingPong", 1, 0, 1, {5, 6, 7}, {5, 6, 7, 6, 5, 6}},
    {"PingPongWithPause", 1, 2, 1, {5, 6, 7}, {5, 6, 7, 6, 5, 5, 5, 6}},
    {"LoopLongPauseShowsFrameZero", 1, 3, 0, {5, 6}, {5, 6, 5, 5, 5, 5, 6}},
    {"PlainLoop", 1, 0, 0, {1, 2, 3}, {1, 2, 3, 1, 2, 3}},
    {"DelayZeroCountsAsOne", 0, 0, 0, {1, 2}, {1, 2, 1, 2}},
    {"NegativePauseCountsAsNone", 1, -5, 0, {1, 2}, {1, 2, 1, 2}},
    {"PingPongOneFrameNoPause", 1, 0, 1, {9}, {9, 9, 9}},
    {"PingPongTwoFrames", 1, 0, 1, {3, 4}, {3, 4, 3, 4}},
};

class AnimationClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(AnimationClock, FrameFollowsTheClock) {
    const ClockCase& c = GetParam();
    // No image is created: animations and their clock work on a sheet without tiles.
    TileSheet sheet;
    ASSERT_EQ(sheet.AddAnimation(c.delay, c.pause, 0, c.pingPong, c.frames.data(),
                                 static_cast<std::int32_t>(c.frames.size())),
              1);
    for (std::size_t clock = 0; clock < c.byClock.size(); ++clock) {
        EXPECT_EQ(sheet.GetAnimationClock(), static_cast<std::int32_t>(clock));
        // Resolving doesn't move the clock; only the advance at the end of the loop does. The
        // first pass therefore checks clock 0.
        EXPECT_EQ(sheet.ResolveTile(-1), c.byClock[clock]) << "clock " << clock;
        sheet.AdvanceAnimationClock();
    }
    EXPECT_EQ(sheet.ResolveTile(-2), 0);  // beyond the table
    EXPECT_EQ(sheet.ResolveTile(7), 7);   // plain tiles pass through
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationClock, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Editing ---------------------------------------------------------------------------------

std::vector<std::int32_t> FramesOf(const TileSheet& sheet, std::int32_t index) {
    // An unknown index gives an empty list. Adding, removing and reading all refuse an animation
    // without frames, so an empty list can't be mistaken for a real entry.
    const engine::TileAnimation* a = sheet.GetAnimation(index);
    return a != nullptr ? a->frames : std::vector<std::int32_t>{};
}

TEST(AnimationEditing, AddCopiesFramesAndRangeCountsUpToEnd) {
    TileSheet sheet;
    std::int32_t frames[] = {1, 2, 3};
    // The arguments are delay, pause, reserved, ping-pong, frames and frame count. The value 77
    // only has to come back unchanged.
    ASSERT_EQ(sheet.AddAnimation(3, 1, 77, 1, frames, 3), 1);
    frames[0] = 99;  // the sheet kept its own copy
    // The end is exclusive: 10 to 14 gives four frames, 10 to 13.
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 10, 14), 1);
    ASSERT_EQ(sheet.GetAnimationCount(), 2);
    EXPECT_EQ(FramesOf(sheet, 0), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(FramesOf(sheet, 1), (std::vector<std::int32_t>{10, 11, 12, 13}));
    const engine::TileAnimation* a = sheet.GetAnimation(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->delay, 3);
    EXPECT_EQ(a->pause, 1);
    EXPECT_EQ(a->reserved, 77);
    EXPECT_EQ(a->pingPong, 1);
    EXPECT_EQ(sheet.GetAnimation(2), nullptr);
    EXPECT_EQ(sheet.GetAnimation(-1), nullptr);
    // Nothing to animate: refused, table unchanged.
    EXPECT_EQ(sheet.AddAnimation(1, 0, 0, 0, frames, 0), 0);
    EXPECT_EQ(sheet.AddAnimation(1, 0, 0, 0, nullptr, 2), 0);
    EXPECT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 5, 5), 0);
    // Extreme bounds test the length calculation. INT_MIN - INT_MAX wraps to 1 in 32 bits and
    // would look like a single frame; the opposite order wraps to -1, while its true length is
    // over four thousand million frames.
    EXPECT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, INT_MAX, INT_MIN), 0);
    EXPECT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, INT_MIN, INT_MAX), 0);
    EXPECT_EQ(sheet.GetAnimationCount(), 2);
}

TEST(AnimationEditing, InsertAndRemoveKeepOrder) {
    TileSheet sheet;
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 1, 3), 1);  // 1 2
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 7, 8), 1);  // 7
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 20, 21), 1);
    // The new frame goes in front of the one at the given position. From 1 2 the three calls give
    // 50 1 2, then 50 1 51 2, then 50 1 51 2 52, where position 4 equals the length and appends.
    EXPECT_EQ(sheet.InsertAnimationFrame(0, 0, 50), 1);
    EXPECT_EQ(sheet.InsertAnimationFrame(0, 2, 51), 1);
    EXPECT_EQ(sheet.InsertAnimationFrame(0, 4, 52), 1);  // at the end
    EXPECT_EQ(FramesOf(sheet, 0), (std::vector<std::int32_t>{50, 1, 51, 2, 52}));
    struct Bad {
        std::int32_t index, position;
    };
    // With five frames, position 5 would still append, so 6 is the first one refused. Index 3 is
    // the first past the three animations.
    for (const Bad& b : {Bad{0, 6}, Bad{0, -1}, Bad{3, 0}, Bad{-1, 0}}) {
        EXPECT_EQ(sheet.InsertAnimationFrame(b.index, b.position, 1), 0);
    }
    EXPECT_EQ(sheet.RemoveAnimationFrame(0, 1), 1);
    EXPECT_EQ(FramesOf(sheet, 0), (std::vector<std::int32_t>{50, 51, 2, 52}));
    // Removal needs an existing frame, so the position equal to the length, valid for an insert,
    // is refused here.
    EXPECT_EQ(sheet.RemoveAnimationFrame(0, 4), 0);
    EXPECT_EQ(sheet.RemoveAnimationFrame(0, -1), 0);
    EXPECT_EQ(sheet.RemoveAnimationFrame(1, 0), 0);  // its only frame stays
    EXPECT_EQ(FramesOf(sheet, 1), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(sheet.RemoveAnimation(3), 0);
    EXPECT_EQ(sheet.RemoveAnimation(-1), 0);
    // Later animations move down one place, so the tile values that refer to them shift too: what
    // was -2 is now -1.
    EXPECT_EQ(sheet.RemoveAnimation(0), 1);
    ASSERT_EQ(sheet.GetAnimationCount(), 2);
    EXPECT_EQ(FramesOf(sheet, 0), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(FramesOf(sheet, 1), (std::vector<std::int32_t>{20}));
}

// ---- The animation section's bytes -----------------------------------------------------------

TEST(AnimationTable, WritesTheRecordLayoutAndReadsItBack) {
    TileSheet sheet;
    const std::int32_t a[] = {5, 6};
    // A negative frame number is stored and read back as it is; the table doesn't judge frame
    // values.
    const std::int32_t b[] = {-3};
    ASSERT_EQ(sheet.AddAnimation(2, 1, 0x01020304, 0, a, 2), 1);
    ASSERT_EQ(sheet.AddAnimation(1, 0, -7, 1, b, 1), 1);
    enginetest::FilePtr f(std::tmpfile());
    ASSERT_EQ(sheet.WriteAnimations(f.get()), 1);
    // The table count comes first, then for each record delay, pause, reserved, ping-pong, a slot
    // written as 0, the frame count and the frames. Here that makes 1 + 8 + 7 = 16 values, or 64
    // bytes.
    const std::vector<std::uint8_t> expected = Bytes{}
                                                   .I32(2)
                                                   .I32(2)
                                                   .I32(1)
                                                   .I32(0x01020304)
                                                   .I32(0)
                                                   .I32(0)
                                                   .I32(2)
                                                   .I32(5)
                                                   .I32(6)
                                                   .I32(1)
                                                   .I32(0)
                                                   .I32(-7)
                                                   .I32(1)
                                                   .I32(0)
                                                   .I32(1)
                                                   .I32(-3)
                                                   .data;
    EXPECT_EQ(enginetest::AllBytes(f.get()), expected);

    TileSheet copy;
    // The stream position is past the table after the write and the byte check, so the read has to
    // start again from the front.
    std::rewind(f.get());
    ASSERT_EQ(copy.ReadAnimations(f.get()), 1);
    ASSERT_EQ(copy.GetAnimationCount(), 2);
    EXPECT_EQ(FramesOf(copy, 0), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(copy.GetAnimation(0)->reserved, 0x01020304);
    EXPECT_EQ(copy.GetAnimation(1)->pingPong, 1);
    EXPECT_EQ(FramesOf(copy, 1), (std::vector<std::int32_t>{-3}));
}

TEST(AnimationTable, IgnoresTheFrameListSlotOnReading) {
    // The slot holds a non-zero value here although the writer puts 0 there. It must neither be
    // used nor make the record invalid; the frames come from the list after the count.
    const std::vector<std::uint8_t> bytes =
        Bytes{}.I32(1).I32(4).I32(0).I32(0).I32(0).I32(static_cast<std::int32_t>(0xDEADBEEF)).I32(1).I32(9).data;
    TileSheet sheet;
    enginetest::FilePtr f = enginetest::StreamOf(bytes);
    ASSERT_EQ(sheet.ReadAnimations(f.get()), 1);
    ASSERT_EQ(sheet.GetAnimationCount(), 1);
    EXPECT_EQ(sheet.GetAnimation(0)->delay, 4);
    EXPECT_EQ(FramesOf(sheet, 0), (std::vector<std::int32_t>{9}));
}

struct DamagedSection {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// One good record: delay 1, pause 0, reserved 0, loop, slot, 2 frames (1, 2).
Bytes GoodRecord(Bytes b) { return b.I32(1).I32(0).I32(0).I32(0).I32(0).I32(2).I32(1).I32(2); }

// Two records whose frames are each within the limit but together exceed the table's.
Bytes TooManyFramesInAll() {
    // Half the limit plus one, taken twice, exceeds the limit whether it is even or odd: a limit
    // of 100 gives 51 + 51 = 102.
    const std::int32_t each = static_cast<std::int32_t>(engine::kMaxTableFrames / 2 + 1);
    Bytes b = Bytes{}.I32(2);
    for (int record = 0; record < 2; ++record) {
        b.I32(1).I32(0).I32(0).I32(0).I32(0).I32(each);
        // All the promised frames are present, so the total is the reason for the refusal and not
        // a short stream.
        for (std::int32_t i = 0; i < each; ++i) b.I32(1);
    }
    return b;
}

// Each section breaks one rule: a value cut short, a count out of range, or a count that promises
// more than the bytes that follow. SecondRecordCut starts with a complete record, which must be
// dropped along with the broken one.
const DamagedSection kDamaged[] = {
    {"Empty", {}},
    {"CountCut", {0x01, 0x00}},
    {"NegativeCount", Bytes{}.I32(-1).data},
    {"CountBeyondLimit", Bytes{}.I32(engine::kMaxAnimations + 1).data},
    {"CountBeyondFile", Bytes{}.I32(1000).data},
    {"RecordCut", Bytes{}.I32(1).I32(1).I32(0).data},
    {"FrameCountZero", Bytes{}.I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).data},
    {"FrameCountNegative", Bytes{}.I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(-4).data},
    {"FrameCountBeyondLimit",
     Bytes{}.I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(engine::kMaxAnimationFrames + 1).data},
    {"FramesCut", Bytes{}.I32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(3).I32(1).data},
    {"SecondRecordCut", GoodRecord(Bytes{}.I32(2)).I32(1).I32(0).data},
    {"TooManyFramesInAll", TooManyFramesInAll().data},
};

TEST(AnimationTable, DamagedSectionGivesAnEmptyTable) {
    for (const DamagedSection& c : kDamaged) {
        SCOPED_TRACE(c.name);
        TileSheet sheet;
        ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 1, 3), 1);  // replaced by the read
        enginetest::FilePtr f = enginetest::StreamOf(c.bytes);
        // The read returns 1 even for a damaged section, so its result doesn't tell whether
        // animations were loaded; the animation count does. The old table is gone as well, not
        // kept as a fallback.
        EXPECT_EQ(sheet.ReadAnimations(f.get()), 1);
        EXPECT_EQ(sheet.GetAnimationCount(), 0);
    }
}

TEST(AnimationTable, StreamAtItsEndGivesAnEmptyTable) {
    TileSheet sheet;
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 1, 3), 1);
    enginetest::FilePtr f = enginetest::StreamOf(GoodRecord(Bytes{}.I32(1)).data);
    // Seeking to the end doesn't set the end-of-file flag, and fseek even clears it. Only a read
    // that finds nothing sets it, hence the fgetc that follows.
    std::fseek(f.get(), 0, SEEK_END);
    std::fgetc(f.get());  // sets the end-of-file state
    ASSERT_TRUE(std::feof(f.get()));
    EXPECT_EQ(sheet.ReadAnimations(f.get()), 1);
    EXPECT_EQ(sheet.GetAnimationCount(), 0);
    // Reading from a null stream counts as an absent section and succeeds, while writing to one
    // fails, since the table would be lost.
    EXPECT_EQ(sheet.ReadAnimations(nullptr), 1);
    EXPECT_EQ(sheet.WriteAnimations(nullptr), 0);
}

}  // namespace
