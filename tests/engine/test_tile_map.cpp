// test_tile_map.cpp -- TileMap: the map file, grid limits, scrolling limits and the view draw.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/tile_map.h"
#include "engine_support.h"
#include "support/test_support.h"

namespace {

using engine::TileMap;
using engine::TileSheet;
using enginetest::Bytes;
using enginetest::kBackground;
using enginetest::RecordingSheet;
using enginetest::TileColour;

// At this tile size the default 640 x 480 screen shows 20 columns and 15 rows.
constexpr int kTile = 32;

// The file is closed when f goes out of scope on return, so the bytes are on file before the
// caller opens the path. Passing no bytes leaves an empty file, which the Save tests then
// overwrite.
std::string WriteTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = testsupport::MakeTempDir("engine_map") + "/" + name;
    enginetest::FilePtr f(std::fopen(path.c_str(), "wb"));
    if (f && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    return path;
}

// A file that cannot be opened reads as no bytes, so a comparison with expected contents fails and
// does not crash.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    enginetest::FilePtr f(std::fopen(path.c_str(), "rb"));
    return f ? enginetest::AllBytes(f.get()) : std::vector<std::uint8_t>{};
}

// ---- Construction and grid -------------------------------------------------------------------

TEST(TileMapGrid, NullScreenCountsAsTheGameDisplay) {
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    TileMap map(&sheet, nullptr);
    EXPECT_EQ(map.GetScreenWidth(), 640);
    EXPECT_EQ(map.GetScreenHeight(), 480);
    EXPECT_EQ(map.GetViewColumns(), 20);
    EXPECT_EQ(map.GetViewRows(), 15);
    EXPECT_EQ(map.GetTileWidth(), kTile);
    // Without a sheet there is no tile size to divide the screen by, so the view has 0 columns.
    // The grid itself does not depend on a sheet and can still be created.
    TileMap noSheet(nullptr, nullptr);
    EXPECT_EQ(noSheet.GetViewColumns(), 0);
    EXPECT_EQ(noSheet.Create(4, 4, 1), 1);
    noSheet.Draw(nullptr, engine::kDrawOpaque, 1);  // nothing to draw with, and no crash
}

TEST(TileMapGrid, CreateFillsAndUndoesAnEarlierView) {
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    TileMap map(&sheet, nullptr);
    // Create must put the view back to the full 20 x 15 tiles, or this 3 x 4 setting would survive
    // into the new map.
    map.SetViewTiles(3, 4);
    ASSERT_EQ(map.Create(40, 15, 7), 1);
    EXPECT_EQ(map.GetViewColumns(), 20);
    EXPECT_EQ(map.GetViewRows(), 15);
    EXPECT_EQ(map.GetWidth(), 40);
    // The last cell of the grid, so the fill value has reached the very end.
    EXPECT_EQ(map.GetTile(39, 14), 7);
    map.SetTile(39, 14, -2);
    EXPECT_EQ(map.GetTile(39, 14), -2);
    map.Clear();
    EXPECT_EQ(map.GetTile(39, 14), 0);
    map.Fill(3);
    EXPECT_EQ(map.GetTile(0, 0), 3);
    // A second Create replaces the grid.
    ASSERT_EQ(map.Create(2, 2, 5), 1);
    EXPECT_EQ(map.GetCellCount(), 4);
    EXPECT_EQ(map.GetTile(1, 1), 5);
    // Column 2 lies outside the new 2 x 2 grid and reads 0, though it was a valid cell of the old
    // one.
    EXPECT_EQ(map.GetTile(2, 0), 0);
}

TEST(TileMapGrid, AccessOutsideTheMapIsHarmless) {
    TileMap map(nullptr, nullptr);
    ASSERT_EQ(map.Create(3, 2, 9), 1);
    struct Cell {
        std::int32_t c, r;
    };
    // Column 3 of row 0 shows why each coordinate needs its own check: its index 3 + 0 * 3 is
    // inside the 6 cells but belongs to row 1. The INT_MIN and INT_MAX pair would overflow an
    // index worked out before checking.
    for (const Cell& p : {Cell{-1, 0}, Cell{0, -1}, Cell{3, 0}, Cell{0, 2}, Cell{INT_MIN, INT_MAX}}) {
        EXPECT_EQ(map.GetTile(p.c, p.r), 0);
        EXPECT_EQ(map.GetCell(p.c, p.r), nullptr);
        map.SetTile(p.c, p.r, 1);
    }
    // The last valid cell is still reachable and holds its fill value after the writes outside the
    // grid.
    ASSERT_NE(map.GetCell(2, 1), nullptr);
    EXPECT_EQ(map.GetCell(2, 1)->Get(), 9);
    map.Fill(0);
    for (std::int32_t r = 0; r < 2; ++r) {
        for (std::int32_t c = 0; c < 3; ++c) EXPECT_EQ(map.GetTile(c, r), 0);
    }
}

TEST(TileMapGrid, RefusesGridsItCannotHold) {
    struct Bad {
        const char* name;
        std::int32_t w, h;
    };
    // 65536 x 65536 is 2 to the 32nd, which wraps to 0 in 32 bits, so the product has to be judged
    // in a wider type. 513 x 512 is 262656 cells, 512 more than the limit.
    const Bad bad[] = {
        {"ZeroWidth", 0, 5},
        {"ZeroHeight", 5, 0},
        {"Negative", -4, -4},
        {"OverflowingProduct", 65536, 65536},
        {"AboveCellLimit", 4097, 4097},
        {"JustAboveCellLimit", 513, 512},
        {"WideAboveCellLimit", INT_MAX / 16, 1},
    };
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        TileMap map(&sheet, nullptr);
        // A valid grid comes first, to show that a refused Create leaves the map empty and does
        // not keep the earlier cells.
        ASSERT_EQ(map.Create(2, 2, 1), 1);
        EXPECT_EQ(map.Create(b.w, b.h, 1), 0);
        EXPECT_EQ(map.GetCellCount(), 0);
        EXPECT_EQ(map.GetTile(0, 0), 0);
    }
}

TEST(TileMapGrid, ScreenRectAndPosition) {
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    TileMap map(&sheet, nullptr);
    map.MoveTo(5, 100);
    EXPECT_EQ(map.GetPosX(), 5);
    EXPECT_EQ(map.GetPosY(), 100);
    kit::KitRect r;
    // GetTileScreenRect returns the pointer it was given. Tile (2, 3) starts at map pixel (64,
    // 96); less the position (5, 100) that is (59, -4), so a rectangle may begin off the screen. A
    // null pointer comes back as null.
    ASSERT_EQ(map.GetTileScreenRect(&r, 2, 3), &r);
    EXPECT_EQ(r.left, 64 - 5);
    EXPECT_EQ(r.top, 96 - 100);
    EXPECT_EQ(r.right, 64 - 5 + kTile);
    EXPECT_EQ(r.bottom, 96 - 100 + kTile);
    EXPECT_EQ(map.GetTileScreenRect(nullptr, 0, 0), nullptr);
    // The view is 167 pixels wide, which holds 5 whole tiles; the 7 pixels left over do not count
    // as a column.
    map.SetViewRect(kit::KitRect{10, 20, 10 + 5 * kTile + 7, 20 + 3 * kTile});
    EXPECT_EQ(map.GetViewLeft(), 10);
    EXPECT_EQ(map.GetViewTop(), 20);
    EXPECT_EQ(map.GetViewColumns(), 5);
    EXPECT_EQ(map.GetViewRows(), 3);
}

// ---- The map file ----------------------------------------------------------------------------

TEST(MapFile, CellsSitRowByRowAfterTheHeader) {
    TileMap map(nullptr, nullptr);
    ASSERT_EQ(map.Create(2, 3, 0), 1);
    // Numbers the cells 1 to 6 along the rows, so a file written column by column would show a
    // different order.
    std::int32_t v = 1;
    for (std::int32_t r = 0; r < 3; ++r) {
        for (std::int32_t c = 0; c < 2; ++c) map.SetTile(c, r, v++);
    }
    const std::string path = WriteTempFile("cells.map", {});
    ASSERT_EQ(map.Save(path.c_str()), 1);
    // No sheet, so no animation section.
    const std::vector<std::uint8_t> expected =
        Bytes{}.I32(2).I32(3).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).data;
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST(MapFile, HeaderAndCellsOnlyLoadWithNoAnimations) {
    // The file is 16 bytes: width 2, height 1 and two cells. It ends where an animation section
    // could begin.
    const std::string path = WriteTempFile("plain.map", Bytes{}.I32(2).I32(1).I32(-1).I32(4).data);
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 0, 2), 1);  // an earlier map's table
    TileMap map(&sheet, nullptr);
    ASSERT_EQ(map.Load(path.c_str()), 1);
    EXPECT_EQ(map.GetWidth(), 2);
    EXPECT_EQ(map.GetHeight(), 1);
    EXPECT_EQ(map.GetTile(0, 0), -1);
    EXPECT_EQ(map.GetTile(1, 0), 4);
    // Loading replaces the sheet's animation table even when the file brings none; otherwise cells
    // with negative values would play the earlier map's animations.
    EXPECT_EQ(sheet.GetAnimationCount(), 0);
}

TEST(MapFile, RoundTripKeepsCellsAndAnimations) {
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(128, 64, kTile, kTile, 0), 1);
    const std::int32_t frames[] = {3, 5, 7};
    ASSERT_EQ(sheet.AddAnimation(4, 2, 11, 1, frames, 3), 1);
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 1, 3), 1);
    TileMap map(&sheet, nullptr);
    ASSERT_EQ(map.Create(5, 4, 0), 1);
    for (std::int32_t r = 0; r < 4; ++r) {
        // Mixes animated cells with plain tiles: cell (0, 0) gets -1, (3, 0) gets -2 and (1, 3)
        // gets 13.
        for (std::int32_t c = 0; c < 5; ++c) map.SetTile(c, r, (c + r) % 3 == 0 ? -1 - (c % 2) : c * 10 + r);
    }
    const std::string path = WriteTempFile("round.map", {});
    ASSERT_EQ(map.Save(path.c_str()), 1);
    // The parts are the header, 20 cells of 4 bytes, the animation count, and for each animation
    // 24 bytes plus 4 per frame, with 3 and 2 frames here: 8 + 80 + 4 + 36 + 32 = 160.
    EXPECT_EQ(ReadFileBytes(path).size(), 8u + 4u * 20 + 4 + (24 + 12) + (24 + 8));

    // A second sheet with no animations of its own, so that whatever it holds after the load must
    // have come from the file.
    TileSheet other;
    ASSERT_EQ(other.CreateBlank(128, 64, kTile, kTile, 0), 1);
    TileMap copy(&other, nullptr);
    ASSERT_EQ(copy.Load(path.c_str()), 1);
    ASSERT_EQ(copy.GetWidth(), 5);
    ASSERT_EQ(copy.GetHeight(), 4);
    for (std::int32_t r = 0; r < 4; ++r) {
        for (std::int32_t c = 0; c < 5; ++c) EXPECT_EQ(copy.GetTile(c, r), map.GetTile(c, r));
    }
    // Has to stop the test on a mismatch, because the loop below uses the animation pointers
    // without checking them.
    ASSERT_EQ(other.GetAnimationCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        const engine::TileAnimation* a = sheet.GetAnimation(i);
        const engine::TileAnimation* b = other.GetAnimation(i);
        EXPECT_EQ(a->delay, b->delay);
        EXPECT_EQ(a->pause, b->pause);
        EXPECT_EQ(a->reserved, b->reserved);
        EXPECT_EQ(a->pingPong, b->pingPong);
        EXPECT_EQ(a->frames, b->frames);
    }
}

TEST(MapFile, ShortFileLoadsWithMissingCellsZero) {
    // 3 x 3 cells promised, two and a half given.
    Bytes b = Bytes{}.I32(3).I32(3).I32(8).I32(9);
    // Half of the third cell. The incomplete value must not be taken as 7: the cell reads 0 like
    // those missing altogether.
    b.U8(0x07).U8(0x00);
    const std::string path = WriteTempFile("short.map", b.data);
    TileSheet sheet;
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    ASSERT_EQ(sheet.AddAnimationRange(1, 0, 0, 0, 0, 2), 1);
    TileMap map(&sheet, nullptr);
    ASSERT_EQ(map.Load(path.c_str()), 1);
    EXPECT_EQ(map.GetTile(0, 0), 8);
    EXPECT_EQ(map.GetTile(1, 0), 9);
    EXPECT_EQ(map.GetTile(2, 0), 0);
    EXPECT_EQ(map.GetTile(2, 2), 0);
    // The file ends before any animation section, so the sheet's earlier table is dropped here
    // too.
    EXPECT_EQ(sheet.GetAnimationCount(), 0);
}

TEST(TileMapGrid, TheCellLimitItselfFits) {
    TileMap map(nullptr, nullptr);
    // 512 x 512 is 262144 cells, exactly kMaxMapCells; the limit is inclusive, and one more column
    // or row is refused.
    ASSERT_EQ(map.Create(512, 512, 3), 1);
    EXPECT_EQ(map.GetCellCount(), engine::kMaxMapCells);
    EXPECT_EQ(map.GetTile(511, 511), 3);
}

// A short file loads with its missing cells empty however many it lacks; only the cell budget
// refuses a header.
TEST(MapFile, AShortFileLoadsWithinTheCellBudget) {
    constexpr std::int32_t kGiven = 10;
    struct Case {
        const char* name;
        std::int32_t width, height;
        int loads;
    };
    // In the first case the grid has 65547 cells of which 10 are given, so 65537 are missing. The
    // two refused headers ask for 262656 and 16777216 cells, above the budget of 262144.
    const Case cases[] = {
        {"64 K cells and one more missing", 1, (1 << 16) + kGiven + 1, 1},
        {"a full-size grid with ten cells", 512, 512, 1},
        {"one row beyond the budget", 512, 513, 0},
        {"a header only, 4096 x 4096", 4096, 4096, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = Bytes{}.I32(c.width).I32(c.height);
        for (std::int32_t i = 0; i < kGiven; ++i) b.I32(i + 1);
        const std::string path = WriteTempFile("short.map", b.data);
        TileMap map(nullptr, nullptr);
        EXPECT_EQ(map.Load(path.c_str()), c.loads);
        // A refused header leaves no cells at all, not a grid cut down to the limit.
        EXPECT_EQ(map.GetCellCount(), c.loads ? std::int64_t{c.width} * c.height : 0);
        if (c.loads) {
            // Turns the cell number into column and row: the tenth cell is (9, 0) at width 512 but
            // (0, 9) at width 1. The one after it is the first missing cell and must be 0.
            EXPECT_EQ(map.GetTile((kGiven - 1) % c.width, (kGiven - 1) / c.width), kGiven);
            EXPECT_EQ(map.GetTile(kGiven % c.width, kGiven / c.width), 0);
            EXPECT_EQ(map.GetTile(c.width - 1, c.height - 1), 0);
        }
    }
}

TEST(MapFile, HostileHeadersFailTheLoad) {
    struct Hostile {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The header is wrong in a different way each time. -2 x -3 gives a positive 6, so a check on
    // the product alone would let it pass; INT_MAX squared does not fit in 32 bits.
    const Hostile cases[] = {
        {"Empty", {}},
        {"HalfHeader", Bytes{}.I32(4).data},
        {"ZeroWidth", Bytes{}.I32(0).I32(4).data},
        {"NegativeHeight", Bytes{}.I32(4).I32(-1).data},
        {"BothNegative", Bytes{}.I32(-2).I32(-3).I32(1).data},
        {"ProductOverflows", Bytes{}.I32(INT_MAX).I32(INT_MAX).data},
        {"AboveCellLimit", Bytes{}.I32(1 << 13).I32(1 << 12).data},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTempFile("hostile.map", c.bytes);
        TileMap map(nullptr, nullptr);
        // Starts from a valid grid, so the checks below prove that a failed load empties the map.
        ASSERT_EQ(map.Create(2, 2, 1), 1);
        EXPECT_EQ(map.Load(path.c_str()), 0);
        EXPECT_EQ(map.GetCellCount(), 0);
        EXPECT_EQ(map.GetTile(0, 0), 0);
    }
    TileMap map(nullptr, nullptr);
    // Null paths, null streams and paths that cannot be opened all return 0.
    EXPECT_EQ(map.Load(nullptr), 0);
    EXPECT_EQ(map.Load("/nonexistent/JUNGLE00.MAP"), 0);
    EXPECT_EQ(map.Read(nullptr), 0);
    EXPECT_EQ(map.Write(nullptr), 0);
    EXPECT_EQ(map.Save(nullptr), 0);
    EXPECT_EQ(map.Save("/nonexistent/dir/out.map"), 0);
}

// ---- Scrolling -------------------------------------------------------------------------------

enum class Dir { Left, Right, Up, Down };

// One scroll from a start position, in pixels; the map size is in tiles. Both axes have an
// expected value, so a scroll that disturbs the other axis is caught.
struct ScrollCase {
    const char* name;
    std::int32_t mapW, mapH, wrap;
    Dir dir;
    std::int32_t startX, startY, step;
    std::int32_t expectX, expectY;
};

// A 40 x 15 map is 1280 x 480 pixels, so without wrap x stops at 1280 - 640 = 640 and y at 0; with
// 20 rows y may reach 160. With wrap the position goes round the map size: 3 - 5 = -2 becomes
// 1278, and 1278 + 5 = 1283 becomes 3. A map smaller than the view stays at 0. The INT_MAX rows
// would overflow 32-bit arithmetic before the limit is applied.
const ScrollCase kScrollCases[] = {
    {"RightStopsAtLimit", 40, 15, 0, Dir::Right, 640, 0, 1, 640, 0},
    {"RightBelowLimit", 40, 15, 0, Dir::Right, 600, 0, 5, 605, 0},
    {"DownOnMapOneViewHigh", 40, 15, 0, Dir::Down, 0, 0, 1, 0, 0},
    {"DownStopsAtLimit", 40, 20, 0, Dir::Down, 0, 158, 5, 0, 160},
    {"LeftStopsAtZero", 40, 15, 0, Dir::Left, 3, 0, 5, 0, 0},
    {"UpStopsAtZero", 40, 20, 0, Dir::Up, 0, 2, 5, 0, 0},
    {"MapNarrowerThanView", 10, 5, 0, Dir::Right, 0, 0, 1, 0, 0},
    {"MapShorterThanView", 10, 5, 0, Dir::Down, 0, 0, 1, 0, 0},
    {"LeftWraps", 40, 15, 1, Dir::Left, 3, 0, 5, 1278, 0},
    {"LeftWrapExactZero", 40, 15, 1, Dir::Left, 5, 0, 5, 0, 0},
    {"RightWraps", 40, 15, 1, Dir::Right, 1278, 0, 5, 3, 0},
    {"RightWrapNotYet", 40, 15, 1, Dir::Right, 1270, 0, 5, 1275, 0},
    {"UpWraps", 40, 15, 1, Dir::Up, 0, 2, 5, 0, 477},
    {"DownWraps", 40, 15, 1, Dir::Down, 0, 478, 5, 0, 3},
    {"HugeStepDoesNotOverflow", 40, 15, 0, Dir::Right, INT_MAX - 1, 0, INT_MAX, 640, 0},
    {"HugeStepLeft", 40, 15, 0, Dir::Left, INT_MIN + 1, 0, INT_MAX, 0, 0},
};

class TileMapScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(TileMapScroll, StopsOrWrapsAtTheEdges) {
    const ScrollCase& c = GetParam();
    TileSheet sheet;
    // The map needs the sheet's tile size to turn its columns and rows into pixel limits.
    ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
    TileMap map(&sheet, nullptr);
    ASSERT_EQ(map.Create(c.mapW, c.mapH, 1), 1);
    map.SetWrap(c.wrap);
    // MoveTo does not limit the position to the map, which lets the huge cases start far outside
    // it.
    map.MoveTo(c.startX, c.startY);
    switch (c.dir) {
        case Dir::Left:
            map.ScrollLeft(c.step);
            break;
        case Dir::Right:
            map.ScrollRight(c.step);
            break;
        case Dir::Up:
            map.ScrollUp(c.step);
            break;
        case Dir::Down:
            map.ScrollDown(c.step);
            break;
    }
    EXPECT_EQ(map.GetPosX(), c.expectX);
    EXPECT_EQ(map.GetPosY(), c.expectY);
}

// The case name becomes part of the test name, so names must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, TileMapScroll, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Drawing ---------------------------------------------------------------------------------

// Cells hold 1 + column + 100 * row, so every call tells which cell it drew.
class MapDraw : public ::testing::Test {
protected:
    // Call it first in a test, since it creates the sheet, the map and the screen. A failed ASSERT
    // leaves only this function, not the test that called it.
    void Build(std::int32_t w, std::int32_t h) {
        ASSERT_EQ(sheet.CreateBlank(64, 32, kTile, kTile, 0), 1);
        map = std::make_unique<TileMap>(&sheet, nullptr);
        ASSERT_EQ(map->Create(w, h, 0), 1);
        for (std::int32_t r = 0; r < h; ++r) {
            // Cell (39, 19) holds 1940. The 1 keeps cell (0, 0) apart from the 0 that GetTile
            // gives outside the map, and the numbers stay unique as long as a map has no more than
            // 100 columns.
            for (std::int32_t c = 0; c < w; ++c) map->SetTile(c, r, 1 + c + 100 * r);
        }
        ASSERT_EQ(screen.Create(640, 480), kit::kOk);
    }
    // Picks the calls made at one screen y and keeps their order, so the result lists a row of
    // tiles as it was drawn.
    std::vector<enginetest::TileCall> Row(std::int32_t y) const {
        std::vector<enginetest::TileCall> out;
        for (const auto& call : sheet.calls) {
            if (call.y == y) out.push_back(call);
        }
        return out;
    }
    // Undoes the numbering from Build: 1940 gives (1940 - 1) % 100 = 39. The row is value / 100.
    static std::int32_t Column(const enginetest::TileCall& call) { return (call.value - 1) % 100; }

    // Declared before the map, which points to it, so the map is destroyed first. The recorded
    // calls pile up until a test clears them.
    RecordingSheet sheet;
    std::unique_ptr<TileMap> map;
    kit::KitSurface screen;
};

TEST_F(MapDraw, UnalignedPositionCutsTheEdgeTiles) {
    Build(40, 20);
    // 33 pixels are one whole column and 1 pixel, so drawing starts with column 1 at x -1. The
    // 21st tile is then column 21 at 639, where a single pixel of it still shows.
    map->MoveTo(33, 0);
    map->Draw(&screen, engine::kDrawOpaque, 0);
    const auto row = Row(0);
    ASSERT_EQ(row.size(), 21u);
    EXPECT_EQ(Column(row.front()), 1);
    EXPECT_EQ(row.front().x, -1);
    EXPECT_EQ(Column(row.back()), 21);
    EXPECT_EQ(row.back().x, 639);
    EXPECT_EQ(sheet.calls.size(), 21u * 16u);  // (20 + 1) x (15 + 1)
    for (const auto& call : sheet.calls) EXPECT_EQ(call.drawType, engine::kDrawOpaque);
}

TEST_F(MapDraw, WrapShowsColumnZeroJustOffTheRightEdge) {
    Build(40, 15);
    // The view starts at column 20 and its 20 columns reach the map's last one, 39. The extra
    // column just past the view has to go round to 0.
    map->MoveTo(640, 0);
    map->Draw(&screen, engine::kDrawOpaque, 1);
    const auto row = Row(0);
    ASSERT_EQ(row.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(Column(row[i]), 20 + static_cast<std::int32_t>(i));
        EXPECT_EQ(row[i].x, static_cast<int>(i) * kTile);
    }
    EXPECT_EQ(Column(row[20]), 0);
    EXPECT_EQ(row[20].x, 640);
    // The rows wrap too: 15 map rows, then row 0 again below the screen.
    ASSERT_EQ(Row(480).size(), 21u);
    // The first cell of the line below the screen belongs to map row 0.
    EXPECT_EQ(Row(480).front().value / 100, 0);
}

TEST_F(MapDraw, NarrowMapShowsOnceOrTwice) {
    struct Case {
        int wrap;
        std::vector<std::int32_t> columns;
    };
    // The map is 320 pixels wide, half the screen. Without wrap its 10 columns appear once; with
    // wrap they fill the 20 columns of the view and the extra one starts a third round.
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    Build(10, 15);
    for (const Case& c : cases) {
        // Both cases share one sheet, so the calls of the first must go before the second is
        // counted.
        sheet.calls.clear();
        map->Draw(&screen, engine::kDrawOpaque, c.wrap);
        std::vector<std::int32_t> columns;
        for (const auto& call : Row(0)) columns.push_back(Column(call));
        EXPECT_EQ(columns, c.columns) << "wrap " << c.wrap;
        // Without wrap the 15 map rows end the drawing; with it a 16th row follows.
        EXPECT_EQ(Row(480).empty(), c.wrap == 0);
    }
}

TEST_F(MapDraw, PixelsComeFromTheCellsUnderTheView) {
    Build(40, 20);
    // Two tiles: cells alternate between them by column.
    for (std::int32_t r = 0; r < 20; ++r) {
        // Even columns show tile 1 and odd columns hold animation -1.
        for (std::int32_t c = 0; c < 40; ++c) map->SetTile(c, r, c % 2 == 0 ? 1 : -1);
    }
    // Only possible after Build, because painting needs the sheet's size and Build creates it
    // blank.
    enginetest::PaintTiles(sheet);
    screen.Fill(kBackground);
    // Screen x 30 is map pixel 63, the last of column 1, and x 31 is pixel 64, the first of column
    // 2. At x 639 the map pixel is 672 = 21 * 32, which is column 21.
    map->MoveTo(33, 7);
    map->Draw(&screen, engine::kDrawOpaque, 0);
    // Column 1 (animation -1 with no table: tile 0) covers x 0 .. 30; column 2 (tile 1) from 31.
    EXPECT_EQ(screen.GetPixel(0, 0), TileColour(0));
    EXPECT_EQ(screen.GetPixel(30, 479), TileColour(0));
    EXPECT_EQ(screen.GetPixel(31, 0), TileColour(1));
    EXPECT_EQ(screen.GetPixel(639, 479), TileColour(0));  // column 21
}

TEST_F(MapDraw, ViewRectMovesTheOrigin) {
    Build(40, 20);
    map->SetViewRect(kit::KitRect{100, 50, 100 + 2 * kTile, 50 + kTile});
    map->MoveTo(0, 0);
    map->Draw(&screen, engine::kDrawOpaque, 0);
    // The view is 2 x 1 tiles, and one extra column and row are drawn for positions that cut the
    // edge tiles.
    ASSERT_EQ(sheet.calls.size(), 3u * 2u);
    EXPECT_EQ(sheet.calls.front().x, 100);
    EXPECT_EQ(sheet.calls.front().y, 50);
}

TEST_F(MapDraw, PositionsOutsideTheMapStayInsideTheGrid) {
    struct Case {
        std::int32_t x, y;
        int wrap;
        std::int32_t firstColumn;  // -1: nothing drawn at the top-left call
    };
    // The map is 1280 pixels wide. With wrap, -32 starts in column 39, and 1280 * 3 + 64 comes
    // down to 64, which is column 2. Without wrap, -32 leaves a gap and column 0 is the first
    // drawn, while 5000 is past the map and draws nothing. The value -2 means that the start
    // column is not checked, only that the calls stay inside the grid.
    const Case cases[] = {
        {-32, 0, 1, 39},
        {-1, -1, 1, 39},
        {1280, 0, 1, 0},
        {1280 * 3 + 64, 0, 1, 2},
        {-32, 0, 0, 0},
        {5000, 0, 0, -1},
        {0, 5000, 0, -1},
        {INT_MIN, INT_MIN, 1, -2},
        {INT_MAX, INT_MAX, 0, -1},
        {INT_MIN, INT_MAX, 1, -2},
    };
    Build(40, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " wrap " << c.wrap);
        sheet.calls.clear();
        map->MoveTo(c.x, c.y);
        map->Draw(&screen, engine::kDrawOpaque, c.wrap);
        for (const auto& call : sheet.calls) {
            // A cell read from outside the grid would give 0, so a value of at least 1 shows that
            // the draw used a real cell.
            ASSERT_GE(call.value, 1);
            ASSERT_LE(Column(call), 39);
            ASSERT_LE(call.value / 100, 14);
        }
        // The -2 cases match neither branch and rest on the range checks above.
        if (c.firstColumn == -1) {
            EXPECT_TRUE(sheet.calls.empty());
        } else if (c.firstColumn >= 0) {
            ASSERT_FALSE(sheet.calls.empty());
            EXPECT_EQ(Column(sheet.calls.front()), c.firstColumn);
        }
    }
}

TEST_F(MapDraw, HugeViewIsBoundedByTheScreen) {
    Build(40, 15);
    // One less than INT_MAX, so that a count of view + 1 still fits in an int. Looping over that
    // many tiles would practically never end, so the draw has to limit itself to the screen.
    map->SetViewTiles(INT_MAX - 1, INT_MAX - 1);
    map->Draw(&screen, engine::kDrawOpaque, 1);
    // At least the visible 20 x 15 tiles and at most one more on each side, so between 300 and 374
    // calls.
    EXPECT_GE(sheet.calls.size(), 20u * 15u);
    EXPECT_LE(sheet.calls.size(), 22u * 17u);
}

TEST_F(MapDraw, EveryDrawAdvancesTheClockByOne) {
    Build(4, 4);
    // Shares the sheet with the fixture's map; the clock belongs to the sheet, so draws from
    // either map move it.
    TileMap empty(&sheet, nullptr);
    const std::int32_t before = sheet.GetAnimationClock();
    map->Draw(&screen, engine::kDrawOpaque, 0);
    EXPECT_EQ(sheet.GetAnimationClock(), before + 1);
    map->DrawWrapped(&screen);
    map->DrawWrappedKeyed(&screen);
    EXPECT_EQ(sheet.GetAnimationClock(), before + 3);
    empty.Draw(&screen, engine::kDrawOpaque, 1);  // no cells: nothing drawn, the clock still runs
    // A draw without a destination counts as well, which makes five draws since the clock was
    // first read.
    map->Draw(nullptr, engine::kDrawOpaque, 1);
    EXPECT_EQ(sheet.GetAnimationClock(), before + 5);
}

TEST_F(MapDraw, WrappedFormsPickTheirDrawTypes) {
    Build(10, 15);
    // The map is only 10 columns wide, so a row of 21 calls can come only from a wrapping draw.
    map->DrawWrappedKeyed(&screen);
    ASSERT_EQ(Row(0).size(), 21u);  // wrapping
    EXPECT_EQ(sheet.calls.front().drawType, engine::kDrawKeyed);
    // Needed because the check on front() would otherwise see the keyed draw again.
    sheet.calls.clear();
    map->DrawWrapped(&screen);
    ASSERT_EQ(Row(0).size(), 21u);
    EXPECT_EQ(sheet.calls.front().drawType, engine::kDrawOpaque);
}

TEST_F(MapDraw, AnimatedCellsStepOncePerDraw) {
    Build(40, 15);
    // All cells refer to the first animation, so any pixel on the screen can show the current
    // frame.
    map->Fill(-1);
    const std::int32_t frames[] = {0, 1};
    ASSERT_EQ(sheet.AddAnimation(1, 0, 0, 0, frames, 2), 1);
    enginetest::PaintTiles(sheet);
    // The first draw must show frame 0 and the second frame 1: the clock moves on once per draw,
    // not once per tile, or the 600 cells would not agree on a frame.
    map->Draw(&screen, engine::kDrawOpaque, 0);
    EXPECT_EQ(screen.GetPixel(100, 100), TileColour(0));
    map->Draw(&screen, engine::kDrawOpaque, 0);
    EXPECT_EQ(screen.GetPixel(100, 100), TileColour(1));
}

}  // namespace
