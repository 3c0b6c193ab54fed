// test_sprite.cpp -- Sprite and SpriteList: creation, source rectangles, drawing, list order and ownership.
#include <gtest/gtest.h>

#include <climits>

#include "engine/sprite.h"
#include "engine_support.h"

namespace {

using engine::Sprite;
using engine::SpriteList;
using engine::TileSheet;
using enginetest::kBackground;
using enginetest::TileColour;

// Compares the edges one by one, so rectangles are equal only when all four agree.
bool SameRect(const kit::KitRect& a, const kit::KitRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A sheet of 40 x 30 tiles, 3 per row and 2 rows, each painted in its number's colour.
class SpriteTest : public ::testing::Test {
protected:
    // The sheet is therefore 120 x 60 pixels and its valid frames are 0 to 5.
    static constexpr int kW = 40;
    static constexpr int kH = 30;
    // The sheet must exist before it is painted, as PaintTiles takes the tile size from it. The
    // destination starts in the background colour, so that a pixel nobody drew can be told from a
    // tile.
    void SetUp() override {
        ASSERT_EQ(sheet.CreateBlank(3 * kW, 2 * kH, kW, kH, 0), 1);
        enginetest::PaintTiles(sheet);
        ASSERT_EQ(dest.Create(320, 200), kit::kOk);
        dest.Fill(kBackground);
    }
    // Sprites keep a pointer to this sheet. Being a fixture member, it outlives the sprites that
    // are local to a test body.
    TileSheet sheet;
    kit::KitSurface dest;
};

TEST_F(SpriteTest, CreateTakesOneSheet) {
    Sprite s;
    // A refused null leaves the sprite without a sheet, so a later Create can still succeed.
    EXPECT_EQ(s.Create(nullptr), engine::kSpriteNoSheet);
    EXPECT_EQ(s.GetTileSheet(), nullptr);
    EXPECT_EQ(s.Create(&sheet), engine::kSpriteOk);
    TileSheet other;
    // A second sheet is refused and the first one stays in place.
    EXPECT_EQ(s.Create(&other), engine::kSpriteHasSheet);
    EXPECT_EQ(s.GetTileSheet(), &sheet);
}

TEST_F(SpriteTest, SourceRectFollowsFrameAndSheetWidth) {
    struct Case {
        std::uint32_t frame;
        bool drawn;
        kit::KitRect rect;
    };
    // With 3 tiles per row, frame 4 is column 1 of row 1, so its rectangle runs from (40, 30) to
    // (80, 60). Frame 6 would start at y 60, just below the sheet.
    const Case cases[] = {
        {0, true, {0, 0, kW, kH}},
        {2, true, {2 * kW, 0, 3 * kW, kH}},
        {4, true, {kW, kH, 2 * kW, 2 * kH}},
        {5, true, {2 * kW, kH, 3 * kW, 2 * kH}},
        {6, false, {}},  // below the last row
        {UINT_MAX, false, {}},
    };
    Sprite s;
    ASSERT_EQ(s.Create(&sheet), engine::kSpriteOk);
    for (const Case& c : cases) {
        s.SetFrame(c.frame);
        kit::KitRect r;
        // When false is expected, the rectangle's contents are left unchecked.
        EXPECT_EQ(s.SourceRect(r), c.drawn) << c.frame;
        if (c.drawn) {
            EXPECT_TRUE(SameRect(r, c.rect)) << c.frame;
        }
    }
}

// Having nothing to draw is not an error: SourceRect says false, while Draw returns kOk and leaves
// the destination as it was.
TEST_F(SpriteTest, SheetsWithoutTilesGiveNoRectangle) {
    Sprite none;
    kit::KitRect r;
    EXPECT_FALSE(none.SourceRect(r));
    EXPECT_EQ(none.Draw(&dest, 0, 0, engine::kDrawKeyed), kit::kOk);
    TileSheet empty;  // tile size 0
    Sprite onEmpty;
    ASSERT_EQ(onEmpty.Create(&empty), engine::kSpriteOk);
    EXPECT_FALSE(onEmpty.SourceRect(r));
    EXPECT_EQ(onEmpty.Draw(&dest, 0, 0, engine::kDrawKeyed), kit::kOk);
    // 30 / 40 gives 0 tiles per row, a count that cannot serve as the divisor for finding a
    // frame's column.
    TileSheet wide;  // one tile wider than the image: no whole tile across
    ASSERT_EQ(wide.CreateBlank(30, 30, 40, 30, 1), 1);
    Sprite onWide;
    ASSERT_EQ(onWide.Create(&wide), engine::kSpriteOk);
    EXPECT_FALSE(onWide.SourceRect(r));
    EXPECT_EQ(dest.GetPixel(0, 0), kBackground);
}

TEST_F(SpriteTest, DrawsAtPositionLessTheScroll) {
    struct Case {
        std::int32_t scrollX, scrollY;
        int expectX, expectY;
    };
    // A positive scroll is subtracted: 100 - 10 = 90. A negative one counts as 0, so (-10, -20)
    // still draws at (100, 50). INT_MIN belongs to that case, and subtracting it from 100 would
    // overflow.
    const Case cases[] = {
        {0, 0, 100, 50}, {10, 0, 90, 50}, {-10, -20, 100, 50}, {0, 5, 100, 45}, {INT_MIN, 0, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scrollX << "," << c.scrollY);
        // Wiped for each case, or the tile of the previous one could satisfy the checks.
        dest.Fill(kBackground);
        Sprite s;
        ASSERT_EQ(s.Create(&sheet), engine::kSpriteOk);
        s.SetFrame(4)->SetPosX(100)->SetPosY(50);
        EXPECT_EQ(s.Draw(&dest, c.scrollX, c.scrollY, engine::kDrawOpaque), kit::kOk);
        // The two opposite corners of the tile must be drawn, and the pixel to its left and the
        // one diagonally past its end must not. Unscrolled, the tile fills x 100 .. 139 and y 50
        // .. 79.
        EXPECT_EQ(dest.GetPixel(c.expectX, c.expectY), TileColour(4));
        EXPECT_EQ(dest.GetPixel(c.expectX + kW - 1, c.expectY + kH - 1), TileColour(4));
        EXPECT_EQ(dest.GetPixel(c.expectX - 1, c.expectY), kBackground);
        EXPECT_EQ(dest.GetPixel(c.expectX + kW, c.expectY + kH), kBackground);
    }
}

// The key comes from pixel (0, 0) of the whole sheet, not from the corner of the frame being
// drawn.
TEST_F(SpriteTest, KeyedDrawSkipsTheTopLeftColour) {
    sheet.SetPixel(0, 0, 0x00FF00FFu);
    // Sheet pixel (45, 35) is pixel (5, 5) of the frame. With the sprite at (-5, -5) it falls on
    // destination (0, 0), which therefore must stay background.
    sheet.SetPixel(kW + 5, kH + 5, 0x00FF00FFu);  // inside frame 4
    Sprite s;
    ASSERT_EQ(s.Create(&sheet), engine::kSpriteOk);
    s.SetFrame(4)->SetPosX(-5)->SetPosY(-5);  // partly off the destination
    s.SetColorKey();
    EXPECT_EQ(sheet.GetColorKey(), 0x00FF00FFu);
    // The kit keeps flags above the low 16 bits; only those choose the blit.
    EXPECT_EQ(s.Draw(&dest, 0, 0, engine::kDrawKeyed | 0x10000), kit::kOk);
    EXPECT_EQ(dest.GetPixel(0, 0), kBackground);
    EXPECT_EQ(dest.GetPixel(1, 0), TileColour(4));
    // Clipping takes 5 pixels off the left and top, so the tile's last pixel (39, 29) lands on
    // (34, 24), and x 35 is already outside.
    EXPECT_EQ(dest.GetPixel(kW - 6, kH - 6), TileColour(4));
    EXPECT_EQ(dest.GetPixel(kW - 5, 0), kBackground);
    // A missing destination is an error, unlike a missing sheet.
    EXPECT_EQ(s.Draw(nullptr, 0, 0, engine::kDrawKeyed), kit::kErrInvalid);
    EXPECT_EQ(s.Draw(&dest, 0, 0, 1), kit::kOk);  // draws nothing
}

// ---- The list --------------------------------------------------------------------------------

// Counts destructions so ownership shows.
int g_destroyed = 0;
// Lists delete through Sprite pointers; the virtual destructor makes those deletions reach this
// counter.
class CountedSprite : public Sprite {
public:
    ~CountedSprite() override { ++g_destroyed; }
};

// Follows the next links from the head and the previous links from the tail, and expects both
// walks and the stored count to agree. Calling it after a change thus checks the whole chain, not
// just the order it returns.
std::vector<Sprite*> Walk(const SpriteList& list) {
    std::vector<Sprite*> out;
    for (Sprite* s = list.GetFirst(); s != nullptr; s = s->GetNext()) out.push_back(s);
    std::vector<Sprite*> back;
    for (Sprite* s = list.GetLast(); s != nullptr; s = s->GetPrev()) back.insert(back.begin(), s);
    EXPECT_EQ(out, back) << "links disagree";
    EXPECT_EQ(static_cast<std::int32_t>(out.size()), list.GetCount());
    return out;
}

class SpriteListTest : public SpriteTest {
protected:
    // The sprite is on the heap because a list that takes it will delete it. One that is never
    // listed, or is unlinked without deletion, must be deleted by the test.
    Sprite* Make(std::uint32_t frame) {
        auto* s = new CountedSprite;
        EXPECT_EQ(s->Create(&sheet), engine::kSpriteOk);
        s->SetFrame(frame)->SetPosX(10)->SetPosY(10);
        return s;
    }
    // The base SetUp must be called by hand, since this override replaces it. The counter is
    // global and would otherwise carry over from the previous test.
    void SetUp() override {
        SpriteTest::SetUp();
        g_destroyed = 0;
    }
};

TEST_F(SpriteListTest, DrawsHeadToTailSoTheTailIsOnTop) {
    SpriteList list;
    Sprite* a = Make(0);
    Sprite* b = Make(1);
    Sprite* c = Make(2);
    // A and B both cover x 10 .. 49, and C now covers x 30 .. 69.
    c->SetPosX(30);  // overlaps A and B on x 30 .. 49
    list.AddSprite(a);
    list.AddSprite(b);
    list.AddSprite(c);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{a, b, c}));
    EXPECT_EQ(list.Draw(&dest, 0, 0, engine::kDrawOpaque), kit::kOk);
    EXPECT_EQ(dest.GetPixel(10, 10), TileColour(1));  // B over A
    EXPECT_EQ(dest.GetPixel(30, 10), TileColour(2));  // C over both
    EXPECT_EQ(dest.GetPixel(69, 39), TileColour(2));
}

TEST_F(SpriteListTest, DeletingTheFirstRemovesTheOldest) {
    SpriteList list;
    Sprite* a = Make(0);
    Sprite* b = Make(1);
    Sprite* c = Make(2);
    for (Sprite* s : {a, b, c}) list.AddSprite(s);
    // From here on A is deleted and its pointer must not be used; the checks below touch only B
    // and C.
    EXPECT_EQ(list.DelSprite(list.GetFirst()), nullptr);  // A had no previous sprite
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(list.GetFirst(), b);
    EXPECT_EQ(b->GetPrev(), nullptr);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{b, c}));
}

TEST_F(SpriteListTest, DeletingThroughAVariableStepsBack) {
    SpriteList list;
    Sprite* a = Make(0);
    Sprite* b = Make(1);
    Sprite* c = Make(2);
    for (Sprite* s : {a, b, c}) list.AddSprite(s);
    // DelSprite also changes the variable passed in: after B is deleted, v holds A, the sprite
    // before it, and not a dangling pointer. Deleting C then gives A again, because B is gone.
    Sprite* v = b;
    EXPECT_EQ(list.DelSprite(v), a);
    EXPECT_EQ(v, a);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{a, c}));
    v = c;
    EXPECT_EQ(list.DelSprite(v), a);
    EXPECT_EQ(list.GetLast(), a);
    Sprite* none = nullptr;
    EXPECT_EQ(list.DelSprite(none), nullptr);
    // B and C were deleted; the call with a null pointer removed nothing.
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{a}));
}

TEST_F(SpriteListTest, RemovingTheOnlySpriteEmptiesTheList) {
    SpriteList list;
    list.AddSprite(Make(0));
    list.DelSprite(list.GetFirst());
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(list.DelSprite(list.GetFirst()), nullptr);  // empty: nothing happens
    EXPECT_EQ(list.Draw(&dest, 0, 0, engine::kDrawKeyed), kit::kOk);
}

TEST_F(SpriteListTest, DestroyingTheListDeletesEverySprite) {
    {
        // The inner scope ends the list's life, so that the destructor alone accounts for the 5
        // deletions.
        SpriteList list;
        for (std::uint32_t f = 0; f < 5; ++f) list.AddSprite(Make(f));
        EXPECT_EQ(list.GetCount(), 5);
    }
    EXPECT_EQ(g_destroyed, 5);
    SpriteList list;
    for (std::uint32_t f = 0; f < 3; ++f) list.AddSprite(Make(f));
    list.Clear();
    // The 5 from the first list plus 3 from Clear, which deletes unless told otherwise.
    EXPECT_EQ(g_destroyed, 8);
    EXPECT_EQ(Walk(list).size(), 0u);
}

TEST_F(SpriteListTest, HeadAddsUnlinksAndStrangersAreHarmless) {
    SpriteList list;
    Sprite* a = Make(0);
    Sprite* b = Make(1);
    Sprite* c = Make(2);
    // The second argument picks the end: true appends at the tail, false puts the sprite at the
    // head. Two head adds after A give C, B, A.
    list.Add(a, true);
    list.Add(b, false);
    list.Add(c, false);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{c, b, a}));
    list.AddSprite(nullptr);
    list.AddSprite(b);  // already listed: ignored
    list.AddSprite(c);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{c, b, a}));

    // Lives on the stack and was never listed, so the list must neither count it nor delete it.
    CountedSprite stranger;
    Sprite* s = &stranger;
    EXPECT_EQ(list.Remove(s, false), nullptr);
    EXPECT_EQ(list.GetCount(), 3);

    Sprite* v = b;
    // Passing false unlinks without deleting. The result is again the previous sprite, C, and both
    // links of B are cleared, which lets it join the list again at the tail.
    EXPECT_EQ(list.Remove(v, false), c);
    EXPECT_EQ(b->GetNext(), nullptr);
    EXPECT_EQ(b->GetPrev(), nullptr);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{c, a}));
    list.AddSprite(b);
    EXPECT_EQ(Walk(list), (std::vector<Sprite*>{c, a, b}));
    // Clear(false) hands the sprites back, so the test has to delete them itself. Their links must
    // be null by then, as each neighbour is about to go.
    list.Clear(false);
    EXPECT_EQ(g_destroyed, 0);
    for (Sprite* p : {a, b, c}) {
        EXPECT_EQ(p->GetNext(), nullptr);
        delete p;
    }
}

TEST_F(SpriteListTest, DrawReportsTheFirstFailure) {
    SpriteList list;
    list.AddSprite(Make(0));
    list.AddSprite(Make(1));
    // Never created, so it has no pixels; drawing to it fails just as drawing to a null
    // destination does.
    kit::KitSurface noPixels;
    EXPECT_EQ(list.Draw(&noPixels, 0, 0, engine::kDrawKeyed), kit::kErrInvalid);
    EXPECT_EQ(list.Draw(nullptr, 0, 0, engine::kDrawKeyed), kit::kErrInvalid);
}

}  // namespace
