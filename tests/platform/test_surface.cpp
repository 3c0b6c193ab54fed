// test_surface.cpp -- KitSurface: limits, pixel access, colour keys, clipped blits, blends, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data_budget.h"
#include "platform/surface.h"
#include "support/test_support.h"

namespace {

using kit::BlitMode;
using kit::KitRect;
using kit::KitSurface;
using kit::Pixel;

// No numbered source pixel has this value, and its three channels differ from each other, so an
// untouched destination pixel can be told from a drawn one and a swapped channel would show.
constexpr Pixel kBackground = 0x00102030;
constexpr Pixel kSourceBase = 0x00400000;  // source pixel (x, y) holds kSourceBase + y * 16 + x

// Values stay unique only up to a width of 16, because column 16 of one row would get the number
// of column 0 in the next. The tests use it on 4 x 4 and 6 x 6 surfaces, where a misplaced pixel
// therefore shows exactly where it came from.
void FillNumbered(KitSurface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) s.SetPixel(x, y, kSourceBase + y * 16 + x);
}

// Copies Width() * Height() pixels in one run, which relies on rows following each other without a
// gap. On an indexed surface the call to Pixels() also turns the picture into 32-bit pixels, in
// spite of the const reference, so check IsIndexed() before taking a snapshot.
std::vector<Pixel> Snapshot(const KitSurface& s) {
    return std::vector<Pixel>(s.Pixels(), s.Pixels() + s.Width() * s.Height());
}

// Half-open like every rectangle here: {1, 1, 3, 3} holds columns 1 and 2 but not 3, so a
// rectangle with right <= left holds nothing.
bool Inside(const KitRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(KitSurfaceCreate, SizesAndLimits) {
    struct Case {
        int width, height, expected;
    };
    // A side of zero or less is an invalid argument, while a size that is positive but too large
    // counts as lack of memory. The last row has a product that does not fit in an int, so the
    // area limit cannot rest on a plain int multiplication.
    const Case cases[] = {
        {1, 1, kit::kOk},
        {640, 480, kit::kOk},
        {0, 10, kit::kErrInvalid},
        {10, -1, kit::kErrInvalid},
        {kit::kMaxSurfaceSide + 1, 1, kit::kErrNoMemory},
        {1, kit::kMaxSurfaceSide + 1, kit::kErrNoMemory},
        {kit::kMaxSurfaceSide, kit::kMaxSurfaceSide, kit::kErrNoMemory},  // sides fit, area not
        {INT_MAX, INT_MAX, kit::kErrNoMemory},
    };
    for (const Case& c : cases) {
        KitSurface s;
        EXPECT_EQ(s.Create(c.width, c.height), c.expected) << c.width << " x " << c.height;
        // A refused size must leave the surface without pixels, not with a partial allocation.
        EXPECT_EQ(s.HasPixels(), c.expected == kit::kOk);
    }
}

TEST(KitSurfaceCreate, BlankPixelsAndBoundsSafeAccess) {
    KitSurface s;
    ASSERT_EQ(s.Create(3, 2), kit::kOk);
    EXPECT_EQ(s.Pitch(), 3);
    for (Pixel p : Snapshot(s)) EXPECT_EQ(p, 0u);
    s.SetPixel(2, 1, 0x123456);
    EXPECT_EQ(s.GetPixel(2, 1), 0x123456u);
    s.Fill(0xABCDEF);
    // With a pitch of 3, an unchecked write to (3, 0) would land on index 3, which is pixel (0,
    // 1), so testing the index alone would not catch it. The snapshot below would show such a
    // stray write.
    for (int x : {-1, 3}) s.SetPixel(x, 0, 1);  // outside: ignored
    s.SetPixel(0, 2, 1);
    for (Pixel p : Snapshot(s)) EXPECT_EQ(p, 0xABCDEFu);
    // Reads outside give 0, which differs from the fill colour, so a read that wrapped round to a
    // neighbouring pixel would be noticed.
    EXPECT_EQ(s.GetPixel(-1, 0), 0u);
    EXPECT_EQ(s.GetPixel(0, 2), 0u);
    // No clip was set, so this is the one Create gives: the whole surface.
    const KitRect clip = s.GetClipRect();
    EXPECT_EQ(clip.right, 3);
    EXPECT_EQ(clip.bottom, 2);
    s.Release();
    EXPECT_FALSE(s.HasPixels());
    EXPECT_EQ(s.Width(), 0);
}

TEST(KitSurfaceColorKey, FromTopLeftAndExplicit) {
    KitSurface s;
    // The form without an argument takes the key from the top-left pixel, so it has nothing to
    // read before Create.
    EXPECT_EQ(s.SetColorKey(), kit::kErrInvalid);
    ASSERT_EQ(s.Create(2, 2), kit::kOk);
    // The key is stored masked to 24 bits: 0xFF00FF00 becomes 0x0000FF00. A keyed blit can then
    // compare colour bits only.
    s.SetPixel(0, 0, 0xFF00FF00);  // the spare top byte is not part of the colour
    s.SetPixel(1, 1, 0x00000008);
    ASSERT_EQ(s.SetColorKey(), kit::kOk);
    EXPECT_TRUE(s.HasColorKey());
    EXPECT_EQ(s.GetColorKey(), 0x0000FF00u);
    ASSERT_EQ(s.SetColorKey(8), kit::kOk);
    EXPECT_EQ(s.GetColorKey(), 8u);
}

TEST(KitSurfaceClip, SetClipRectStaysInsideSurface) {
    KitSurface s;
    ASSERT_EQ(s.Create(10, 8), kit::kOk);
    // The request is intersected with the surface: {-5, 2, 40, 6} against {0, 0, 10, 8} leaves {0,
    // 2, 10, 6}.
    s.SetClipRect({-5, 2, 40, 6});
    const KitRect c = s.GetClipRect();
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(c.top, 2);
    EXPECT_EQ(c.right, 10);
    EXPECT_EQ(c.bottom, 6);
    s.SetClipRect({20, 20, 30, 30});  // wholly outside: nothing is drawable
    const KitRect e = s.GetClipRect();
    // Accepts any shape of empty rectangle, since callers need only the fact that no pixel lies
    // inside, not particular coordinates.
    EXPECT_TRUE(e.right <= e.left || e.bottom <= e.top);
}

// One row per clipping situation. Every destination pixel must hold either its old value or the
// source pixel the translation maps onto it, and exactly `drawn` pixels change.
struct ClipCase {
    const char* name;
    KitRect srcRect;
    // Where the top-left corner of srcRect lands before clipping. Cutting the source on the left
    // or top must move the landing point along with it, not slide the picture.
    int x, y;
    KitRect srcClip;  // {0,0,0,0}: whole surface
    // All zeros again means the whole surface, and the test recognises that by right being 0. A
    // clip row in the table therefore needs a right edge above 0.
    KitRect dstClip;
    int drawn;
};

// The source is 4 x 4 and the destination 8 x 8. In "both clips" the source clip leaves columns 0
// to 2 and rows 0 to 3, which land on columns 1 to 3 and rows 1 to 4; the destination clip then
// keeps columns 2 to 3 and rows 2 to 4, so 2 * 3 = 6. In "huge source rect" both origins are
// INT_MIN, so they cancel and the image lands at (0, 0) in full.
const ClipCase kClipCases[] = {
    {"inside", {0, 0, 4, 4}, 2, 2, {}, {}, 16},
    {"sub-rect", {1, 1, 3, 4}, 0, 0, {}, {}, 6},
    {"off left", {0, 0, 4, 4}, -3, 1, {}, {}, 4},
    {"off top", {0, 0, 4, 4}, 1, -2, {}, {}, 8},
    {"off right", {0, 0, 4, 4}, 6, 0, {}, {}, 8},
    {"off bottom", {0, 0, 4, 4}, 0, 7, {}, {}, 4},
    {"off a corner", {0, 0, 4, 4}, -1, -1, {}, {}, 9},
    {"wholly left", {0, 0, 4, 4}, -4, 0, {}, {}, 0},
    {"wholly below", {0, 0, 4, 4}, 0, 8, {}, {}, 0},
    {"far away", {0, 0, 4, 4}, INT_MAX - 2, INT_MIN + 1, {}, {}, 0},
    {"source rect beyond the image", {2, 2, 6, 6}, 0, 0, {}, {}, 4},
    {"source rect left of the image", {-2, 0, 2, 1}, 0, 0, {}, {}, 2},
    {"source rect wholly below", {0, 32, 4, 36}, 0, 0, {}, {}, 0},
    {"huge source rect", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, INT_MIN, {}, {}, 16},
    {"huge source rect at 0", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0, 0, {}, {}, 0},
    {"source clip", {0, 0, 4, 4}, 0, 0, {1, 1, 3, 3}, {}, 4},
    {"dest clip", {0, 0, 4, 4}, 0, 0, {}, {2, 1, 8, 3}, 4},
    {"both clips", {0, 0, 4, 4}, 1, 1, {0, 0, 3, 4}, {2, 2, 8, 8}, 6},
    {"empty source rect", {2, 2, 2, 4}, 0, 0, {}, {}, 0},
};

TEST(KitSurfaceBlit, ClippingTable) {
    for (const ClipCase& c : kClipCases) {
        // Since the key matches no source pixel, both modes must give the same picture, and one
        // table serves for the two of them.
        for (BlitMode mode : {BlitMode::Opaque, BlitMode::Keyed}) {
            SCOPED_TRACE(c.name);
            KitSurface src;
            KitSurface dst;
            ASSERT_EQ(src.Create(4, 4), kit::kOk);
            ASSERT_EQ(dst.Create(8, 8), kit::kOk);
            FillNumbered(src);
            src.SetColorKey(0x00FFFFFF);  // no source pixel has it
            dst.Fill(kBackground);
            if (c.srcClip.right > 0) src.SetClipRect(c.srcClip);
            if (c.dstClip.right > 0) dst.SetClipRect(c.dstClip);
            // Read back after setting, so the expected pixels follow the clip that is really in
            // force, including the default one.
            const KitRect srcClip = src.GetClipRect();
            const KitRect dstClip = dst.GetClipRect();

            // A blit that is clipped away entirely still succeeds; the rows with 0 drawn pixels
            // depend on that.
            ASSERT_EQ(src.BlitTo(dst, c.x, c.y, c.srcRect, mode), kit::kOk);

            int drawn = 0;
            for (int py = 0; py < 8; ++py) {
                for (int px = 0; px < 8; ++px) {
                    // Inverts the translation to find the source pixel for each destination pixel.
                    // It is done in 64 bits because 0 - INT_MIN, as in the huge rectangle rows,
                    // does not fit in an int.
                    const std::int64_t sx = std::int64_t{px} - c.x + c.srcRect.left;
                    const std::int64_t sy = std::int64_t{py} - c.y + c.srcRect.top;
                    // The srcRect comparisons come first so that, by short-circuit, the casts to
                    // int are reached only by values lying between two int edges.
                    const bool mapped = sx >= c.srcRect.left && sx < c.srcRect.right && sy >= c.srcRect.top &&
                                        sy < c.srcRect.bottom &&
                                        Inside(srcClip, static_cast<int>(sx), static_cast<int>(sy)) &&
                                        Inside(dstClip, px, py);
                    const Pixel expected =
                        mapped ? src.GetPixel(static_cast<int>(sx), static_cast<int>(sy)) : kBackground;
                    EXPECT_EQ(dst.GetPixel(px, py), expected) << "at " << px << "," << py;
                    drawn += mapped ? 1 : 0;
                }
            }
            // The count comes from the table and not from the mapping above, so a mistake in that
            // mapping cannot silently agree with the same mistake in the blit.
            EXPECT_EQ(drawn, c.drawn);
        }
    }
}

TEST(KitSurfaceBlit, SurfaceWithoutPixelsIsInvalid) {
    KitSurface empty;
    KitSurface full;
    ASSERT_EQ(full.Create(4, 4), kit::kOk);
    EXPECT_EQ(empty.BlitTo(full, 0, 0, {0, 0, 4, 4}, BlitMode::Opaque), kit::kErrInvalid);
    EXPECT_EQ(full.BlitTo(empty, 0, 0, {0, 0, 4, 4}, BlitMode::Keyed), kit::kErrInvalid);
    // Both surfaces are valid here, so the refusal can come only from the mode, which is not one
    // of the enumerators.
    EXPECT_EQ(full.BlitTo(full, 0, 0, {0, 0, 4, 4}, static_cast<BlitMode>(99)), kit::kErrInvalid);
}

// A keyed blit skips exactly the pixels whose 24 colour bits equal the key: colours one step
// away in any channel, and the key with a different spare top byte, behave as they should.
TEST(KitSurfaceBlit, KeyedSkipsExactlyTheKey) {
    constexpr Pixel kKey = 0x00808080;
    // The key stands at both ends to cover the first and last pixel of a row. Between them are
    // neighbours one step off in a single channel, then the key with 0xFF in the top byte, then
    // black and white.
    const Pixel row[] = {kKey,       0x00818080, 0x00808180, 0x00808081, 0x007F8080,
                         0xFF808080, 0x00000000, 0x00FFFFFF, kKey};
    constexpr int kCount = static_cast<int>(sizeof(row) / sizeof(row[0]));
    KitSurface src;
    KitSurface dst;
    ASSERT_EQ(src.Create(kCount, 1), kit::kOk);
    ASSERT_EQ(dst.Create(kCount, 1), kit::kOk);
    for (int i = 0; i < kCount; ++i) src.SetPixel(i, 0, row[i]);
    src.SetColorKey(kKey);
    dst.Fill(kBackground);
    ASSERT_EQ(src.BlitTo(dst, 0, 0, {0, 0, kCount, 1}, BlitMode::Keyed), kit::kOk);
    for (int i = 0; i < kCount; ++i) {
        // The top byte is masked off first, so pixel 5, 0xFF808080, counts as the key and must
        // leave the background.
        const bool isKey = (row[i] & 0x00FFFFFF) == kKey;
        EXPECT_EQ(dst.GetPixel(i, 0), isKey ? kBackground : row[i]) << "pixel " << i;
    }
}

// Long rows run through the wide loop and its tail; every length up to a few lanes past it.
TEST(KitSurfaceBlit, KeyedRowsOfEveryLength) {
    constexpr Pixel kKey = 0x00FF00FF;
    // Nineteen widths give different remainders after any wide step, so the tail is run at many
    // lengths and also on its own for the narrow rows.
    for (int width = 1; width <= 19; ++width) {
        KitSurface src;
        KitSurface dst;
        ASSERT_EQ(src.Create(width, 2), kit::kOk);
        // One extra column on each side of the drawn area catches a wide store that writes past
        // either end of the row.
        ASSERT_EQ(dst.Create(width + 2, 2), kit::kOk);
        for (int x = 0; x < width; ++x) {
            // The two rows skip in different rhythms, every third pixel and every second, so key
            // and colour fall on changing places within a group. For width 5 the first row is key,
            // 0x100, 0x200, key, 0x400.
            src.SetPixel(x, 0, x % 3 == 0 ? kKey : 0x000100 * x);
            src.SetPixel(x, 1, x % 2 == 0 ? kKey : 0x010000 * x + 1);
        }
        src.SetColorKey(kKey);
        dst.Fill(kBackground);
        ASSERT_EQ(src.BlitTo(dst, 1, 0, {0, 0, width, 2}, BlitMode::Keyed), kit::kOk);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(dst.GetPixel(0, y), kBackground);
            EXPECT_EQ(dst.GetPixel(width + 1, y), kBackground);
            for (int x = 0; x < width; ++x) {
                const Pixel s = src.GetPixel(x, y);
                EXPECT_EQ(dst.GetPixel(x + 1, y), s == kKey ? kBackground : s)
                    << "width " << width << " at " << x << "," << y;
            }
        }
    }
}

// One source pixel over one destination pixel, with the exact result for all three channels.
struct BlendCase {
    BlitMode mode;
    Pixel src, dst, expected;
};

// Blend50 is (s + d) / 2 per channel, rounded down. Blend25 is s * 25 / 256 + d - d * 25 / 256
// with each product cut off separately. That detail matters: scaling the destination by 231 / 256
// instead would turn 255 into 230, where the table wants 231. It also makes equal colours blend to
// themselves: for 100, 9 + 100 - 9 = 100.
const BlendCase kBlendCases[] = {
    {BlitMode::Opaque, 0x00123456, 0x00ABCDEF, 0x00123456},
    {BlitMode::Blend50, 0x00FF0000, 0x00000000, 0x007F0000},
    {BlitMode::Blend50, 0x00010203, 0x00030201, 0x00020202},
    {BlitMode::Blend50, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},
    {BlitMode::Blend50, 0x00010101, 0x00000000, 0x00000000},  // halves round down
    {BlitMode::Blend50, 0x00FE01FF, 0x0001FE00, 0x007F7F7F},  // no carry between channels
    {BlitMode::Blend25, 0x00FFFFFF, 0x00000000, 0x00181818},  // 255 * 25 / 256 = 24
    {BlitMode::Blend25, 0x00000000, 0x00FFFFFF, 0x00E7E7E7},  // 255 - 24
    {BlitMode::Blend25, 0x00FF0000, 0x0000FF80, 0x0018E774},  // 128 - 128 * 25 / 256 = 116
    {BlitMode::Blend25, 0x00646464, 0x00646464, 0x00646464},
    {BlitMode::Blend50Keyed, 0x00FF0000, 0x00000000, 0x007F0000},
    {BlitMode::Blend25Keyed, 0x00FFFFFF, 0x00000000, 0x00181818},
};

TEST(KitSurfaceBlit, BlendArithmetic) {
    for (const BlendCase& c : kBlendCases) {
        KitSurface src;
        KitSurface dst;
        ASSERT_EQ(src.Create(2, 1), kit::kOk);
        ASSERT_EQ(dst.Create(2, 1), kit::kOk);
        src.SetPixel(0, 0, c.src);
        src.SetPixel(1, 0, 0x00000008);  // the key
        src.SetColorKey(8);
        dst.Fill(c.dst);
        ASSERT_EQ(src.BlitTo(dst, 0, 0, {0, 0, 2, 1}, c.mode), kit::kOk);
        EXPECT_EQ(dst.GetPixel(0, 0), c.expected)
            << std::hex << "mode " << static_cast<int>(c.mode) << " src " << c.src << " dst " << c.dst;
        // Only the keyed blends are held to skipping the second pixel; for the other modes its
        // result is not checked.
        const bool keyed = c.mode == BlitMode::Blend50Keyed || c.mode == BlitMode::Blend25Keyed;
        if (keyed) {
            EXPECT_EQ(dst.GetPixel(1, 0), c.dst) << "key pixel must be skipped";
        }
    }
}

// Onto itself over an overlapping area, every mode reads the source as it was before the blit.
TEST(KitSurfaceBlit, OntoItselfReadsTheOldSource) {
    struct Move {
        int x, y;
    };
    // Each direction needs a different safe copying order. Moving right by 1 and copying left to
    // right, pixel (2, 2) would take (1, 2), and (3, 2) would then read that new value, smearing
    // one colour along the row. The two diagonal moves also run over the edge, so clipping and
    // overlap meet.
    const Move moves[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}, {0, 0}};
    for (BlitMode mode : {BlitMode::Opaque, BlitMode::Keyed, BlitMode::Blend50}) {
        for (const Move& m : moves) {
            KitSurface s;
            ASSERT_EQ(s.Create(6, 6), kit::kOk);
            FillNumbered(s);
            s.SetColorKey(kSourceBase + 16 + 1);  // pixel (1, 1) is the key
            // The reference result comes from a separate surface with the same content and key.
            // Nothing overlaps there, so its source cannot change during the blit.
            KitSurface copy;
            ASSERT_EQ(copy.Create(6, 6), kit::kOk);
            FillNumbered(copy);
            copy.SetColorKey(s.GetColorKey());
            KitSurface expected;
            ASSERT_EQ(expected.Create(6, 6), kit::kOk);
            FillNumbered(expected);
            // Leaves a border one pixel wide, so a shift by one stays on the surface while still
            // overlapping its own source.
            const KitRect area{1, 1, 5, 5};
            ASSERT_EQ(copy.BlitTo(expected, 1 + m.x, 1 + m.y, area, mode), kit::kOk);
            ASSERT_EQ(s.BlitTo(s, 1 + m.x, 1 + m.y, area, mode), kit::kOk);
            EXPECT_EQ(Snapshot(s), Snapshot(expected))
                << "mode " << static_cast<int>(mode) << " move " << m.x << "," << m.y;
        }
    }
}

TEST(KitSurfaceLoad, BadInputFailsCleanly) {
    KitSurface s;
    // Starts with the signature of a bitmap but ends long before a full header, so recognising the
    // format is not enough to load it.
    const std::uint8_t junk[] = {'B', 'M', 0, 1, 2, 3};
    EXPECT_EQ(s.CreateFromMemory(nullptr, junk, sizeof(junk), 2), kit::kErrLoad);
    EXPECT_EQ(s.CreateFromMemory(nullptr, nullptr, 0, 2), kit::kErrLoad);
    EXPECT_EQ(s.CreateFromFile(nullptr, "/no/such/file.tzb", 2), kit::kErrLoad);
    // A null path is a wrong argument, whereas a path that cannot be opened is a load failure;
    // callers can tell the two apart by the code.
    EXPECT_EQ(s.CreateFromFile(nullptr, nullptr, 2), kit::kErrInvalid);
    EXPECT_FALSE(s.HasPixels());
}

TEST(KitSurfaceLoad, FromFileDecodesAndResetsTheClip) {
    KitSurface s;
    const std::string file = testsupport::SourceDir() + "/tests/fixtures/images/bmp24.bmp";
    ASSERT_EQ(s.CreateFromFile(nullptr, file.c_str(), 2), kit::kOk);
    EXPECT_EQ(s.Width(), 7);
    EXPECT_EQ(s.Height(), 5);
    // Loading sets the clip to the size of the decoded picture, 7 x 5, without a call to
    // SetClipRect.
    const KitRect c = s.GetClipRect();
    EXPECT_EQ(c.right, 7);
    EXPECT_EQ(c.bottom, 5);
    ASSERT_EQ(s.SetColorKey(), kit::kOk);
    // The stored key has its top byte cleared, so this equality also requires the decoded pixel to
    // have a zero top byte.
    EXPECT_EQ(s.GetColorKey(), s.GetPixel(0, 0));
}

// An 8-bit Windows bitmap of w x h (w a multiple of 4) whose pixel (x, y) is colour number
// (x + y * 3 + seed) % 256, and colour number i is ColourOf(i, seed).
Pixel ColourOf(int i, int seed) { return static_cast<Pixel>((i * 0x010305 + seed * 0x1F) & 0xFFFFFF); }

// The width must be a multiple of 4 because bitmap rows are padded to 4 bytes and no padding is
// written here.
std::vector<std::uint8_t> Bmp8(int w, int h, int seed) {
    constexpr int kHeaderBytes = 14 + 40;
    constexpr int kTableBytes = 256 * 4;
    // The vector starts out as zeros, so header fields not written below stay 0, which for the
    // compression field means plain, uncompressed rows.
    std::vector<std::uint8_t> b(kHeaderBytes + kTableBytes + static_cast<std::size_t>(w) * h);
    // Writes the low byte first, as the format requires, whatever the byte order of the machine.
    const auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(b.size()), 4);
    put(10, kHeaderBytes + kTableBytes, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    // A positive height declares the rows bottom-up, so it has to agree with the row order used
    // when the pixels are written.
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 8, 2);
    put(46, 256, 4);
    for (int i = 0; i < 256; ++i) {
        const Pixel c = ColourOf(i, seed);
        put(kHeaderBytes + static_cast<std::size_t>(i) * 4, c, 4);  // blue, green, red, 0
    }
    // Picture row 0 goes last in the file: with w = 64 and h = 16, pixel (0, 0) is at byte 15 * 64
    // = 960 of the pixel data.
    for (int y = 0; y < h; ++y)  // rows bottom-up
        for (int x = 0; x < w; ++x)
            b[kHeaderBytes + kTableBytes + static_cast<std::size_t>(h - 1 - y) * w + x] =
                static_cast<std::uint8_t>((x + y * 3 + seed) % 256);
    return b;
}

// Repeats the colour number that Bmp8 stores and looks it up in the same table, so the two
// formulas must be changed together.
Pixel ExpectedAt(int x, int y, int seed) { return ColourOf((x + y * 3 + seed) % 256, seed); }

// A picture kept as colour numbers draws, reads and settles as the same 32-bit pixels in every
// blit mode; the budget charges it at its 32-bit size.
TEST(KitSurfaceIndexed, DrawsAsItsPixelsInEveryMode) {
    constexpr int kW = 64;
    constexpr int kH = 16;
    const std::vector<std::uint8_t> file = Bmp8(kW, kH, 7);
    // The counter covers all pictures in use, so only its growth across the load is compared.
    const std::int64_t chargedBefore = kit::DecodedBytesInUse(kit::DataKind::Picture);
    KitSurface numbered;
    ASSERT_EQ(numbered.CreateFromMemory(nullptr, file.data(), file.size(), 2), kit::kOk);
    ASSERT_TRUE(numbered.IsIndexed());
    // 64 * 16 * 4 = 4096 bytes, although the colour numbers take only 1024. The charge thus need
    // not change when the picture is later turned into 32-bit pixels.
    EXPECT_EQ(kit::DecodedBytesInUse(kit::DataKind::Picture) - chargedBefore, std::int64_t{kW} * kH * 4);
    ASSERT_EQ(numbered.SetColorKey(), kit::kOk);
    EXPECT_EQ(numbered.GetColorKey(), ExpectedAt(0, 0, 7));

    KitSurface plain;
    ASSERT_EQ(plain.Create(kW, kH), kit::kOk);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The twin is built from the formula and not by copying from the indexed picture, so a
            // decoding error cannot appear on both sides.
            plain.SetPixel(x, y, ExpectedAt(x, y, 7));
            ASSERT_EQ(numbered.GetPixel(x, y), ExpectedAt(x, y, 7));
        }
    plain.SetColorKey(numbered.GetColorKey());
    ASSERT_TRUE(numbered.IsIndexed()) << "reading a pixel keeps the colour numbers";

    for (BlitMode mode : {BlitMode::Opaque, BlitMode::Keyed, BlitMode::Blend50, BlitMode::Blend50Keyed,
                          BlitMode::Blend25, BlitMode::Blend25Keyed}) {
        SCOPED_TRACE(static_cast<int>(mode));
        KitSurface fromNumbers;
        KitSurface fromPixels;
        for (KitSurface* d : {&fromNumbers, &fromPixels}) {
            ASSERT_EQ(d->Create(kW + 8, kH + 8), kit::kOk);
            d->Fill(kBackground);
        }
        // An area of 56 x 13 that begins off the corner and ends short of each edge, so row starts
        // and strides matter. At (4, 5) it fits into the 72 x 24 destination without clipping.
        const KitRect part{3, 2, kW - 5, kH - 1};
        ASSERT_EQ(numbered.BlitTo(fromNumbers, 4, 5, part, mode), kit::kOk);
        ASSERT_EQ(plain.BlitTo(fromPixels, 4, 5, part, mode), kit::kOk);
        EXPECT_EQ(Snapshot(fromNumbers), Snapshot(fromPixels));
        // Drawing must not convert the picture for good, or the later modes in this loop would no
        // longer test the indexed path.
        EXPECT_TRUE(numbered.IsIndexed());
    }

    // Asking for the pixels themselves settles them as 32-bit pixels, which may then be written.
    EXPECT_EQ(Snapshot(numbered), Snapshot(plain));
    // The snapshot just above asked for Pixels(), and that is what ended the indexed state. This
    // has to stay after the blits that need colour numbers.
    EXPECT_FALSE(numbered.IsIndexed());
    numbered.SetPixel(1, 1, kBackground);
    EXPECT_EQ(numbered.GetPixel(1, 1), kBackground);
}

// Only the pictures drawn last keep their 32-bit copies, within kExpandedPixelsBytes; one let go
// draws the same again, and a picture destroyed or released while held leaves the others sound.
TEST(KitSurfaceIndexed, CopiesHeldForThePicturesDrawnLast) {
    constexpr int kSide = 512;  // 1 MB of 32-bit pixels each
    // Three more pictures than the limit has room for, so drawing them all in turn is sure to push
    // some copies out.
    constexpr int kPictures = static_cast<int>(kit::kExpandedPixelsBytes / (kSide * kSide * 4)) + 3;
    // Held by pointer so that one picture can be destroyed by itself and none moves when the
    // vector grows.
    std::vector<std::unique_ptr<KitSurface>> pictures;
    for (int i = 0; i < kPictures; ++i) {
        // These file bytes are gone at the end of each turn, so the draws further down must work
        // from data the picture keeps for itself.
        const std::vector<std::uint8_t> file = Bmp8(kSide, kSide, i);
        pictures.push_back(std::make_unique<KitSurface>());
        ASSERT_EQ(pictures.back()->CreateFromMemory(nullptr, file.data(), file.size(), 2), kit::kOk);
        ASSERT_TRUE(pictures.back()->IsIndexed());
        // Loading alone makes no 32-bit copy; the first draw does.
        EXPECT_FALSE(pictures.back()->HoldsExpandedPixels());
    }
    KitSurface screen;
    ASSERT_EQ(screen.Create(16, 16), kit::kOk);
    const auto drawAndCheck = [&](int i) {
        ASSERT_EQ(pictures[i]->BlitTo(screen, 0, 0, KitRect{100, 200, 116, 216}, BlitMode::Opaque), kit::kOk);
        // Source (100, 200) lands on (0, 0), so screen pixel (5, 9) shows (105, 209). For picture
        // 0 that is colour number (105 + 627) % 256 = 220.
        EXPECT_EQ(screen.GetPixel(5, 9), ExpectedAt(105, 209, i)) << "picture " << i;
        EXPECT_TRUE(pictures[i]->HoldsExpandedPixels());
    };
    // Adds up the copies from outside. The null test is needed because one slot is emptied near
    // the end of the test.
    const auto heldBytes = [&] {
        std::int64_t bytes = 0;
        for (const auto& p : pictures)
            if (p && p->HoldsExpandedPixels()) bytes += std::int64_t{p->Width()} * p->Height() * 4;
        return bytes;
    };
    for (int i = 0; i < kPictures; ++i) {
        drawAndCheck(i);
        EXPECT_LE(heldBytes(), kit::kExpandedPixelsBytes);
    }
    EXPECT_FALSE(pictures[0]->HoldsExpandedPixels()) << "the first drawn is let go first";
    EXPECT_TRUE(pictures[kPictures - 1]->HoldsExpandedPixels());

    // Drawing one again makes it the newest: the next one let go is the oldest other.
    const int oldestHeld = kPictures - static_cast<int>(kit::kExpandedPixelsBytes / (kSide * kSide * 4));
    // If N copies fit, there are N + 3 pictures and the last N are held, so the oldest held one
    // has index 3.
    ASSERT_TRUE(pictures[oldestHeld]->HoldsExpandedPixels());
    drawAndCheck(oldestHeld);
    // Picture 0 lost its copy earlier, so drawing it needs room again. Picture 3 has just been
    // renewed, which leaves picture 4 as the one to go.
    drawAndCheck(0);
    EXPECT_TRUE(pictures[oldestHeld]->HoldsExpandedPixels());
    EXPECT_FALSE(pictures[oldestHeld + 1]->HoldsExpandedPixels());

    // Held pictures that go away leave their room; the rest draw on.
    pictures[kPictures - 1].reset();
    // The two ways for a held picture to leave: the last one was destroyed outright, while this
    // object lives on without pixels.
    pictures[0]->Release();
    EXPECT_FALSE(pictures[0]->HasPixels());
    // Draws N + 1 pictures where N fit, so copies are still being pushed out after the removals
    // and any stale entry for a departed picture would be met.
    for (int i = 1; i < kPictures - 1; ++i) {
        drawAndCheck(i);
        EXPECT_LE(heldBytes(), kit::kExpandedPixelsBytes);
    }
}

// Text: the heads-up display's font and its red lines.
class KitSurfaceText : public ::testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 64;
    static constexpr int kTextX = 5;
    static constexpr int kTextY = 5;
    // A colour reference keeps red in its low byte, so 255 asks for what a Pixel writes as
    // 0x00FF0000.
    static constexpr std::uint32_t kGdiRed = 255;

    // Each test gets a fresh fixture object, so fonts, clips and DC acquisitions do not carry over
    // from one test to the next.
    void SetUp() override {
        ASSERT_EQ(surface.Create(kWidth, kHeight), kit::kOk);
        surface.Fill(kBackground);
    }

    // The rows and columns that the text changed, as a bounding box; empty when none.
    KitRect Ink() const {
        // Starts inside out, so the first changed pixel sets all four edges. With no ink, left
        // stays 240 and right 0, which reads as empty.
        KitRect box{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (surface.GetPixel(x, y) != kBackground) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    // The + 1 makes the edge exclusive: ink ending in column 29 gives right = 30.
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }

    int CountPixels(Pixel value) const {
        int n = 0;
        for (Pixel p : Snapshot(surface)) n += p == value ? 1 : 0;
        return n;
    }

    KitSurface surface;
};

TEST_F(KitSurfaceText, WithoutFontNothingIsDrawn) {
    EXPECT_FALSE(surface.HasTextFont());
    // Text failures are checked only as negative values, not as a particular code.
    EXPECT_LT(surface.SelectTextFont(), 0);
    EXPECT_LT(surface.PrintText(kTextX, kTextY, kGdiRed, "Level Number: 1 "), 0);
    EXPECT_EQ(CountPixels(kBackground), kWidth * kHeight);
}

TEST_F(KitSurfaceText, RedHudLineOnTransparentBackground) {
    ASSERT_EQ(surface.CreateTextFont("Comic Sans MS", 0, 18, 400), kit::kOk);
    ASSERT_TRUE(surface.HasTextFont());
    // The full sequence: acquire the DC, select the font, print, release. The pixels are examined
    // after the release.
    ASSERT_EQ(surface.AcquireDC(), kit::kOk);
    ASSERT_EQ(surface.SelectTextFont(), kit::kOk);
    ASSERT_EQ(surface.PrintText(kTextX, kTextY, kGdiRed, "Level Number: 1 "), kit::kOk);
    ASSERT_EQ(surface.ReleaseDC(), kit::kOk);

    EXPECT_GT(CountPixels(0x00FF0000), 0) << "fully covered glyph pixels are pure red";
    const KitRect ink = Ink();
    EXPECT_GE(ink.left, kTextX);
    EXPECT_GE(ink.top, kTextY);
    EXPECT_LE(ink.bottom, kTextY + 18 + 2) << "the text fits its cell of about 18 pixels";
    EXPECT_GE(ink.bottom - ink.top, 9);
    // Edge pixels lie between the background and red: red rises, green and blue fall.
    for (Pixel p : Snapshot(surface)) {
        if (p == kBackground) continue;
        // Half-covered red over 0x00102030 gives roughly 0x00871018. A channel moving the other
        // way would mean a wrong blend or swapped channels.
        EXPECT_GE(p >> 16 & 0xFF, kBackground >> 16 & 0xFF);
        EXPECT_LE(p >> 8 & 0xFF, kBackground >> 8 & 0xFF);
        EXPECT_LE(p & 0xFF, kBackground & 0xFF);
    }
    // Most of the cell is background still: no box was painted behind the letters.
    EXPECT_GT(CountPixels(kBackground), kWidth * kHeight - (ink.right - ink.left) * 18 / 2);
}

TEST_F(KitSurfaceText, ColourReferenceIsBlueGreenRed) {
    // A heavier weight than in the other tests gives thicker strokes and so more fully covered
    // pixels to count.
    ASSERT_EQ(surface.CreateTextFont("Comic Sans MS", 0, 18, 700), kit::kOk);
    struct Case {
        std::uint32_t colorRef;
        Pixel pixel;
    };
    // The first three rows test one channel each. The last has three different values: 0x00336699
    // has red 0x99, green 0x66 and blue 0x33, so its pixel is 0x00996633.
    const Case cases[] = {{0x000000FF, 0x00FF0000},
                          {0x0000FF00, 0x0000FF00},
                          {0x00FF0000, 0x000000FF},
                          {0x00336699, 0x00996633}};
    for (const Case& c : cases) {
        surface.Fill(kBackground);
        ASSERT_EQ(surface.PrintText(0, 0, c.colorRef, "HUNTERS"), kit::kOk);
        // Edge pixels are mixtures with the background, so only fully covered ones match exactly.
        EXPECT_GT(CountPixels(c.pixel), 10) << std::hex << c.colorRef;
    }
}

TEST_F(KitSurfaceText, ClippedToTheClipRect) {
    ASSERT_EQ(surface.CreateTextFont("Comic Sans MS", 0, 18, 400), kit::kOk);
    // The text starts at column 5 and the clip ends at 30, so the edge cuts through the line and
    // some ink must remain.
    surface.SetClipRect({0, 0, 30, kHeight});
    ASSERT_EQ(surface.PrintText(kTextX, kTextY, kGdiRed, "Hunters Score: 1000 "), kit::kOk);
    const KitRect ink = Ink();
    EXPECT_LT(ink.left, ink.right);
    EXPECT_LE(ink.right, 30);
    // Text placed wholly off the surface draws nothing and does not fail.
    surface.Fill(kBackground);
    EXPECT_EQ(surface.PrintText(-500, kTextY, kGdiRed, "Level"), kit::kOk);
    EXPECT_EQ(surface.PrintText(kTextX, kHeight + 10, kGdiRed, "Level"), kit::kOk);
    // An empty string is a success that draws nothing, not an error.
    EXPECT_EQ(surface.PrintText(kTextX, kTextY, kGdiRed, ""), kit::kOk);
    EXPECT_EQ(CountPixels(kBackground), kWidth * kHeight);
}

TEST_F(KitSurfaceText, CellHeightFollowsTheRequest) {
    KitSurface big;
    ASSERT_EQ(big.Create(kWidth, kHeight), kit::kOk);
    big.Fill(kBackground);
    ASSERT_EQ(surface.CreateTextFont("Comic Sans MS", 0, 18, 400), kit::kOk);
    ASSERT_EQ(big.CreateTextFont("Comic Sans MS", 0, 36, 400), kit::kOk);
    // The capital and the descender together span most of the cell, so the lowest inked row
    // follows the cell height.
    ASSERT_EQ(surface.PrintText(0, 0, kGdiRed, "Hg"), kit::kOk);
    ASSERT_EQ(big.PrintText(0, 0, kGdiRed, "Hg"), kit::kOk);
    // Ink() looks only at the fixture's surface, so this one is scanned here. Rows go downward, so
    // the last assignment is the lowest inked row plus one.
    int bigBottom = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (big.GetPixel(x, y) != kBackground) bigBottom = y + 1;
    const int smallBottom = Ink().bottom;
    // Doubling the cell should nearly double the bottom edge; half as much again leaves room for
    // rounding and hinting. With a small bottom of 18, the big one must exceed 27.
    EXPECT_GT(bigBottom, smallBottom * 3 / 2);
    EXPECT_LE(bigBottom, 36 + 2);
}

TEST_F(KitSurfaceText, UnknownFaceFallsBackToASansFont) {
    EXPECT_EQ(surface.CreateTextFont("No Such Face Anywhere", 0, 18, 400), kit::kOk);
    EXPECT_EQ(surface.PrintText(0, 0, kGdiRed, "Level"), kit::kOk);
    EXPECT_GT(CountPixels(0x00FF0000), 0);
    // An unknown name gets a substitute, but a null name is refused.
    EXPECT_LT(surface.CreateTextFont(nullptr, 0, 18, 400), 0);
}

TEST_F(KitSurfaceText, DeviceContextNests) {
    ASSERT_EQ(surface.CreateTextFont("Comic Sans MS", 0, 18, 400), kit::kOk);
    // Having a font does not imply having a DC: CreateTextFont leaves nothing acquired.
    EXPECT_LT(surface.ReleaseDC(), 0) << "nothing to release yet";
    ASSERT_EQ(surface.AcquireDC(), kit::kOk);
    ASSERT_EQ(surface.AcquireDC(), kit::kOk);
    EXPECT_EQ(surface.SelectTextFont(), kit::kOk);
    EXPECT_EQ(surface.PrintText(0, 0, kGdiRed, "A"), kit::kOk);
    EXPECT_EQ(surface.ReleaseDC(), kit::kOk);
    EXPECT_EQ(surface.PrintText(0, 20, kGdiRed, "B"), kit::kOk);
    // Succeeds only if acquisitions are counted: two were taken and one given back, and printing
    // "B" in between must not have used up the other.
    EXPECT_EQ(surface.ReleaseDC(), kit::kOk);
    EXPECT_LT(surface.ReleaseDC(), 0);
    // Without an outer acquisition the text calls take and give back the DC themselves.
    EXPECT_EQ(surface.PrintText(0, 40, kGdiRed, "C"), kit::kOk);
    // Fails because printing "C" gave back the DC it took; a leaked acquisition would make this
    // release succeed.
    EXPECT_LT(surface.ReleaseDC(), 0);
    KitSurface empty;
    // A surface without pixels has nothing to draw on, so it cannot give out a DC.
    EXPECT_LT(empty.AcquireDC(), 0);
}

}  // namespace
