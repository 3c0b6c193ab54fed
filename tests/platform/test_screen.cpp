// test_screen.cpp -- KitScreen: the mode, flips and their 60 Hz beat, bitmaps, palette and fade.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/errorbox.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/trace.h"
#include "platform/win.h"
#include "support/test_support.h"

namespace {

using kit::Pixel;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr Pixel kMarker = 0x00123456;  // what the back buffer holds before a load

// The tests need a registered window class but no behaviour of their own, so each message goes to
// the default handler.
win::LRESULT plainProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

// The trace sink is a free function with no object to write to, so the events land in this global.
// Tests that compare it clear it after installing the sink, which drops events from earlier tests.
std::vector<std::string> g_events;
void recordEvent(const std::string& event) { g_events.push_back(event); }

struct Rgb {
    Uint8 r, g, b;
    // Packs the colour as 0x00RRGGBB, the layout GetPixel and Palette are compared in: {1, 2, 3}
    // becomes 0x00010203.
    Pixel AsPixel() const { return static_cast<Pixel>(r << 16 | g << 8 | b); }
};

// A 24-bit Windows bitmap of the given colours, row by row.
bool writeTrueColourBmp(const std::string& path, int w, int h, const std::vector<Rgb>& colours) {
    // BGR24 names the byte order in memory, so blue is stored first. The caller must pass at least
    // w * h colours, since the loop indexes them without a check.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, not by w * 3, because SDL may pad them: two pixels take 6
            // bytes, but their row can take 8.
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            const Rgb& c = colours[static_cast<size_t>(y * w + x)];
            p[0] = c.b, p[1] = c.g, p[2] = c.r;
        }
    const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// An 8-bit Windows bitmap with its colour table; pixel i holds index i % the table's size.
bool writePalettedBmp(const std::string& path, int w, int h, const std::vector<Rgb>& table) {
    // The table needs 1 to 256 colours: an empty one would make the modulo below divide by zero,
    // and an 8-bit index reaches no further than 255.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (!s) return false;
    std::vector<SDL_Color> colours;
    for (const Rgb& c : table) colours.push_back(SDL_Color{c.r, c.g, c.b, 255});
    SDL_SetPaletteColors(s->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    // An INDEX8 surface starts with 256 palette entries, and SDL_SaveBMP writes as many as ncolors
    // says. Lowering it makes the file hold exactly the given table, so a test can tell loaded
    // entries from those the file did not supply.
    s->format->palette->ncolors = static_cast<int>(colours.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>((y * w + x) % table.size());
    const bool ok = SDL_SaveBMP(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before a test loads them.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window layer keeps state between tests, so it is reset here as well as in TearDown;
        // a test starts without windows or classes left by another.
        win::ResetForTests();
        // Pacing is off by default in these tests so that flips do not wait for the 60 Hz beat;
        // the one test that measures the beat turns it on again.
        kit::SetFramePacing(false);
        win::WNDCLASS wc;
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = "ScreenTest";
        ASSERT_TRUE(win::RegisterClass(wc));
        // The window covers the whole desktop, as a full-screen game's would. It must exist before
        // CreateFullScreen, which refuses a null window.
        window_ =
            win::CreateWindowEx(0, "ScreenTest", "Screen", win::WS_POPUP, 0, 0,
                                win::GetSystemMetrics(win::SM_CXSCREEN),
                                win::GetSystemMetrics(win::SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        screen_ = std::make_unique<kit::KitScreen>();
        ASSERT_EQ(screen_->CreateFullScreen(window_, kWidth, kHeight, 24, false), 0);
        dir_ = testsupport::MakeTempDir("ht-screen");
    }
    void TearDown() override {
        // The screen goes first, while its window still exists. The opposite order has a test of
        // its own below.
        screen_.reset();
        win::ResetForTests();
        // Pacing and the trace sink belong to the process, not to the screen, so they are put back
        // here to keep one test's choice from reaching the next.
        kit::SetFramePacing(true);
        kit::SetTraceSink(nullptr);
    }

    std::string Path(const char* name) const { return dir_ + "/" + name; }
    // Returns a reference into the current screen, so it must not be kept across a reset of
    // screen_.
    kit::KitSurface& Back() { return *screen_->GetBackBuffer(); }

    win::HWND window_ = nullptr;
    std::unique_ptr<kit::KitScreen> screen_;
    std::string dir_;
};

TEST_F(ScreenTest, TheModeGivesABackBufferOfItsSize) {
    EXPECT_EQ(screen_->Width(), kWidth);
    EXPECT_EQ(screen_->Height(), kHeight);
    EXPECT_EQ(screen_->Window(), window_);
    EXPECT_EQ(Back().Width(), kWidth);
    EXPECT_EQ(Back().Height(), kHeight);
}

TEST_F(ScreenTest, BadModesAreRefused) {
    struct Case {
        int width, height, bits;
    };
    // One value is wrong in each row: first the colour depth, then a zero, negative or huge width
    // or height. A failure therefore points at a single check.
    const Case cases[] = {{kWidth, kHeight, 0}, {kWidth, kHeight, 15}, {kWidth, kHeight, 64},
                          {0, kHeight, 24},     {kWidth, 0, 24},       {-640, kHeight, 24},
                          {kWidth, -1, 24},     {100000, kHeight, 24}, {kWidth, 100000, 24}};
    for (const Case& c : cases) {
        kit::KitScreen other;
        EXPECT_LT(other.CreateFullScreen(window_, c.width, c.height, c.bits, false), 0)
            << c.width << "x" << c.height << "x" << c.bits;
        // GetBackBuffer can be called after a refused mode: it still gives a surface, but one
        // without pixels, and Flip reports an error instead of presenting.
        EXPECT_FALSE(other.GetBackBuffer()->HasPixels());
        EXPECT_LT(other.Flip(1, 1, 0), 0);
    }
    kit::KitScreen noWindow;
    EXPECT_LT(noWindow.CreateFullScreen(nullptr, kWidth, kHeight, 24, false), 0);
    EXPECT_EQ(noWindow.FramesPresented(), 0u);
}

TEST_F(ScreenTest, EveryColourDepthOfTheKitIsAccepted) {
    for (int bits : {8, 16, 24, 32}) {
        // The old screen must let go of the window first. Assignment alone would build the new
        // screen before destroying the old one, and both would exist for a moment.
        screen_.reset();
        screen_ = std::make_unique<kit::KitScreen>();
        EXPECT_EQ(screen_->CreateFullScreen(window_, kWidth, kHeight, bits, false), 0) << bits;
    }
}

TEST_F(ScreenTest, FlipPresentsAndCountsWithoutWaitingWhenPacingIsOff) {
    kit::SetTraceSink(&recordEvent);
    g_events.clear();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen_->Flip(1, 1, 0), 0);
    EXPECT_EQ(screen_->FramesPresented(), 5u);
    EXPECT_EQ(screen_->FramesWaited(), 0u);
    // Comparing the whole list shows that each flip is traced exactly once and that nothing else
    // is traced in between.
    EXPECT_EQ(g_events, std::vector<std::string>(5, "flip"));
}

TEST_F(ScreenTest, PacedFlipsKeepTheSixtyHertzBeat) {
    kit::SetFramePacing(true);
    // Six frames at 60 Hz last 100,000 microseconds. The check below allows one millisecond less,
    // so at least 99,000 must pass; it sets no upper limit because a busy machine may be slower.
    constexpr int kFlips = 6;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFlips; ++i) screen_->Flip(1, 1, 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Each flip ends no earlier than its tick, late or not: a lower bound that cannot be flaky.
    EXPECT_GE(elapsed, std::chrono::microseconds(kFlips * 1'000'000 / 60 - 1000));
    EXPECT_GT(screen_->FramesWaited(), 0u);
    EXPECT_EQ(screen_->FramesPresented(), static_cast<std::uint64_t>(kFlips));
}

TEST(FrameSchedule, AnAbsoluteBeatThatCatchesUpAndResynchronises) {
    // The arguments are ticks per second and frames per second, so 600 / 60 gives a whole period
    // and the table below can be checked by hand.
    kit::FrameSchedule schedule(600, 60);  // ten ticks a frame
    ASSERT_EQ(schedule.Period(), 10u);
    struct Step {
        std::uint64_t now, wait, resyncs;
    };
    // The rows share one schedule and must run in this order, because each call moves the due time
    // on by one period, waited for or not. After the anchor at 1000 the due times are 1010, 1020,
    // 1030, 1040 and 1050. At 1200 the frame due at 1060 is 140 ticks late, so the beat restarts.
    // The resync numbers are running totals.
    const Step steps[] = {
        {1000, 10, 0},  // the first frame anchors the beat
        {1012, 8, 0},   // due at 1020
        {1045, 0, 0},   // due at 1030, late by less than the limit: no wait, no new anchor
        {1046, 0, 0},   // due at 1040: still catching up
        {1047, 3, 0},   // due at 1050: the beat did not move
        {1200, 0, 1},   // far behind (a pause): the beat starts again here
        {1203, 7, 1},   // due at 1210
        {100, 0, 2},    // the clock stepped back: start again rather than sleep for long
        {104, 6, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        EXPECT_EQ(schedule.WaitAfter(s.now), s.wait);
        EXPECT_EQ(schedule.Resyncs(), s.resyncs);
    }
    // Restart forgets the anchor, so the next call counts as a first frame and waits a full
    // period. Without it, 5000 would be far past the due time of 120 and the wait would be 0.
    schedule.Restart();
    EXPECT_EQ(schedule.WaitAfter(5000), 10u);
}

TEST(FrameSchedule, FractionalPeriodsDoNotDrift) {
    // 16.67 ticks a frame: frames presented on their ticks end exactly one second later, where
    // a whole-tick period repeated would have lost 40 ticks.
    kit::FrameSchedule schedule(1000, 60);
    std::uint64_t now = 0;
    // Each frame is presented exactly when its wait ends, so the waits alone move the clock. To
    // reach 1000 they must mix lengths, for instance 40 waits of 17 ticks and 20 of 16.
    for (int frame = 1; frame <= 60; ++frame) now += schedule.WaitAfter(now);
    EXPECT_EQ(now, 1000u);
    EXPECT_EQ(schedule.Resyncs(), 0u);
    // Period gives only the whole ticks: 1,000,000,000 / 60 is 16,666,666.67 and the fraction is
    // cut off. Code that adds up Period itself would drift, which WaitAfter avoids.
    EXPECT_EQ(kit::FrameSchedule(1'000'000'000ull, 60).Period(), 16'666'666u);
}

TEST_F(ScreenTest, LoadBitmapStretchesThePictureOverTheWholeBackBuffer) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    // Four different colours, one for each quarter, so a picture that is flipped, mirrored or
    // copied without stretching fails at some probe.
    ASSERT_TRUE(writeTrueColourBmp(Path("quad.bmp"), 2, 2, {red, green, blue, white}));
    kit::SetTraceSink(&recordEvent);
    g_events.clear();
    ASSERT_EQ(screen_->LoadBitmap(Path("quad.bmp").c_str()), 0);
    EXPECT_EQ(g_events, std::vector<std::string>{"bitmap " + Path("quad.bmp")});
    struct Probe {
        int x, y;
        Pixel expected;
    };
    // The probes sit on both sides of the seams. Each source pixel covers 320 x 240 screen pixels,
    // so column 319 still belongs to the left half and 320 is the first of the right.
    const Probe probes[] = {{0, 0, red.AsPixel()},       {319, 239, red.AsPixel()},
                            {320, 0, green.AsPixel()},   {639, 239, green.AsPixel()},
                            {0, 240, blue.AsPixel()},    {319, 479, blue.AsPixel()},
                            {320, 240, white.AsPixel()}, {639, 479, white.AsPixel()}};
    for (const Probe& p : probes) EXPECT_EQ(Back().GetPixel(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(ScreenTest, LoadBitmapStretchesUnevenAndPalettedPictures) {
    // 3 x 4 pixels, indices 0..11 over a table of 12: each source pixel covers 213 or 214 columns
    // and 120 rows.
    std::vector<Rgb> table;
    // Red and green both differ in each entry, so a wrong index cannot pass by chance. The largest
    // red is 11 * 20 = 220, which still fits a byte.
    for (int i = 0; i < 12; ++i) table.push_back(Rgb{static_cast<Uint8>(i * 20), static_cast<Uint8>(i), 7});
    ASSERT_TRUE(writePalettedBmp(Path("grid.bmp"), 3, 4, table));
    ASSERT_EQ(screen_->LoadBitmap(Path("grid.bmp").c_str()), 0);
    // The steps of 17 and 13 sample the screen at changing offsets within the source pixels
    // without checking all 307,200 positions.
    for (int y = 0; y < kHeight; y += 17)
        for (int x = 0; x < kWidth; x += 13) {
            // The source position is rounded down. Column 213 gives 639 / 640 = 0 and column 214
            // gives 642 / 640 = 1, so the first source column is 214 wide and the others 213. At
            // (221, 136) the row is 1 and the column 1, which makes index 4.
            const int index = (y * 4 / kHeight) * 3 + x * 3 / kWidth;
            ASSERT_EQ(Back().GetPixel(x, y), table[static_cast<size_t>(index)].AsPixel()) << x << "," << y;
        }
}

TEST_F(ScreenTest, ABitmapThatDoesNotLoadLeavesTheBackBufferAsItWas) {
    writeBytes(Path("garbage.bmp"),
               {'h', 'e', 'l', 'l', 'o', 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                13,  14,  15,  16,  17,  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    writeBytes(Path("empty.bmp"), {});
    writeBytes(Path("short.bmp"), {'B', 'M', 0, 0, 0, 0});
    // A bitmap header asking for 100000 x 100000 pixels, with no pixels behind it.
    std::vector<unsigned char> huge(54, 0);
    // Byte 14 starts the info header, whose first field is its own size, 40. The file header
    // before it takes 14 bytes, which makes 54 in all.
    huge[0] = 'B', huge[1] = 'M', huge[14] = 40;
    // The numbers are stored low byte first: A0 86 01 reads as 0x0186A0, which is 100,000.
    huge[18] = 0xA0, huge[19] = 0x86, huge[20] = 0x01;  // width 100000
    huge[22] = 0xA0, huge[23] = 0x86, huge[24] = 0x01;  // height 100000
    // One plane and 24 bits a pixel, so that only the size is out of reach: the pixels would need
    // about 30 GB.
    huge[26] = 1, huge[28] = 24;
    writeBytes(Path("huge.bmp"), huge);
    // A good bitmap cut short after its headers.
    ASSERT_TRUE(writeTrueColourBmp(Path("whole.bmp"), 4, 4, std::vector<Rgb>(16, Rgb{1, 2, 3})));
    std::ifstream in(Path("whole.bmp"), std::ios::binary);
    std::vector<unsigned char> cut((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The headers take 54 bytes, so 60 leaves 6 of the 48 pixel bytes, two pixels of sixteen. The
    // headers themselves stay valid, so the load can only fail once it looks for the pixels.
    cut.resize(60);
    writeBytes(Path("cut.bmp"), cut);

    for (const char* name : {"missing.bmp", "garbage.bmp", "empty.bmp", "short.bmp", "huge.bmp", "cut.bmp"}) {
        SCOPED_TRACE(name);
        // The buffer is filled again for each file, so a load that writes some pixels before
        // failing is reported under its own name.
        Back().Fill(kMarker);
        EXPECT_LT(screen_->LoadBitmap(Path(name).c_str()), 0);
        for (int y = 0; y < kHeight; y += 37)
            for (int x = 0; x < kWidth; x += 41) ASSERT_EQ(Back().GetPixel(x, y), kMarker);
    }
    EXPECT_LT(screen_->LoadBitmap(nullptr), 0);
    // The bitmap is a good one this time; what is lacking is a mode, and with it a back buffer to
    // load into.
    kit::KitScreen noMode;
    EXPECT_LT(noMode.LoadBitmap(Path("whole.bmp").c_str()), 0);
}

TEST_F(ScreenTest, LoadPaletteTakesTheColourTable) {
    const std::vector<Rgb> table = {{1, 2, 3}, {250, 128, 7}, {0, 0, 0}, {9, 8, 255}};
    // Four by two pixels over four colours use each index twice, so the whole table is in use in
    // the picture.
    ASSERT_TRUE(writePalettedBmp(Path("pal.bmp"), 4, 2, table));
    ASSERT_EQ(screen_->LoadPalette(Path("pal.bmp").c_str()), 0);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(screen_->Palette()[i], table[i].AsPixel()) << i;
    // Entries beyond the file's table must read as black, not as leftovers or as SDL's own default
    // colours.
    for (int i = static_cast<int>(table.size()); i < 256; ++i) ASSERT_EQ(screen_->Palette()[i], 0u) << i;
}

TEST_F(ScreenTest, LoadPaletteIsNegativeWithoutAColourTable) {
    const std::vector<Rgb> table = {{10, 20, 30}, {40, 50, 60}};
    ASSERT_TRUE(writePalettedBmp(Path("pal.bmp"), 2, 2, table));
    // A known palette is loaded first, so that the failing loads below have something they could
    // damage.
    ASSERT_EQ(screen_->LoadPalette(Path("pal.bmp").c_str()), 0);
    ASSERT_TRUE(writeTrueColourBmp(Path("true.bmp"), 2, 2, std::vector<Rgb>(4, Rgb{5, 5, 5})));
    for (const char* name : {"true.bmp", "missing.bmp"}) {
        EXPECT_LT(screen_->LoadPalette(Path(name).c_str()), 0) << name;
        EXPECT_EQ(screen_->Palette()[1], table[1].AsPixel()) << name;  // the old palette stays
    }
}

// Pictures ImageMagick wrote from one reference: each colour-mapped one gives its colour table,
// whatever its type; a true-colour one, or one the kit cannot read, gives none.
TEST_F(ScreenTest, LoadPaletteTakesTheTableOfAnyColourMappedPicture) {
    struct Case {
        const char* file;
        bool palette;
    };
    const Case cases[] = {
        {"bmp8.bmp", true},   {"bmp8_rle.bmp", true}, {"pcx8.pcx", true},   {"tga8.tga", true},
        {"bmp24.bmp", false}, {"pcx24.pcx", false},   {"tga24.tga", false}, {"psd.psd", false},
        {"psd8.psd", false},  // indexed, but stb_image reads only RGB PSD
    };
    const std::string folder = testsupport::SourceDir() + "/tests/fixtures/images/";
    std::vector<std::uint8_t> bytes;
    kit::DecodedImage reference;
    // The true-colour bitmap is decoded as the reference, since it holds the picture's colours
    // directly, without a table that could be read wrongly.
    ASSERT_TRUE(kit::ReadWholeFile((folder + "bmp24.bmp").c_str(), bytes));
    ASSERT_TRUE(kit::KitImage::Decode(bytes.data(), bytes.size(), reference));
    const std::vector<Rgb> earlier = {{10, 20, 30}, {40, 50, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Loaded again for each case because a successful one replaces the palette, and the next
        // refusal must be measured against known entries.
        ASSERT_TRUE(writePalettedBmp(Path("earlier.bmp"), 2, 2, earlier));
        ASSERT_EQ(screen_->LoadPalette(Path("earlier.bmp").c_str()), 0);
        ::testing::internal::CaptureStderr();
        // The path points into the source tree, where the fixtures are only read. Whatever the
        // load prints to stderr is captured and dropped, which keeps expected refusals out of the
        // test log.
        const int result = screen_->LoadPalette((folder + c.file).c_str());
        ::testing::internal::GetCapturedStderr();
        const Pixel* palette = screen_->Palette();
        if (!c.palette) {
            EXPECT_LT(result, 0);
            EXPECT_EQ(palette[1], earlier[1].AsPixel()) << "the old palette stays";
            continue;
        }
        ASSERT_EQ(result, 0);
        // Only membership is checked: each colour of the reference must be somewhere in the 256
        // entries. The order of a table is free, and different formats need not agree on it.
        for (Pixel p : reference.pixels)
            EXPECT_NE(std::find(palette, palette + 256, p), palette + 256) << std::hex << p;
    }
}

TEST_F(ScreenTest, FadeOutLowersEveryEntryButTheFirst) {
    // After 83 steps of 3, where a channel under 6 drops to 0: 255 ends at 6, 251 at 0.
    struct Channel {
        Uint8 start, end;
    };
    // The steps take off 83 * 3 = 249 in all. 252 stands at 6 after 82 steps, not yet under the
    // limit, and ends at 3; 251 stands at 5 and so drops to 0. Starting at 6, a channel goes to 3
    // and then to 0.
    const Channel channels[] = {{255, 6}, {254, 5}, {253, 4}, {252, 3}, {251, 0},
                                {200, 0}, {6, 0},   {5, 0},   {1, 0},   {0, 0}};
    std::vector<Rgb> table = {{255, 255, 255}};  // entry 0, never faded
    // Green stays at 255 in each entry while red and blue vary, so the test also shows that
    // channels fade independently. Green always ends at 6, which is the constant in the expected
    // colour.
    for (const Channel& c : channels) table.push_back(Rgb{c.start, 255, c.start});
    ASSERT_TRUE(writePalettedBmp(Path("fade.bmp"), 4, 4, table));
    ASSERT_EQ(screen_->LoadPalette(Path("fade.bmp").c_str()), 0);
    EXPECT_EQ(screen_->FadeOut(0), 0);
    EXPECT_EQ(screen_->Palette()[0], 0x00FFFFFFu);
    // The channels start at palette entry 1, because entry 0 holds the white that must not fade;
    // hence the shift by one.
    for (size_t i = 0; i < std::size(channels); ++i) {
        const Pixel expected = static_cast<Pixel>(channels[i].end << 16 | 6 << 8 | channels[i].end);
        EXPECT_EQ(screen_->Palette()[i + 1], expected) << int{channels[i].start};
    }
}

TEST_F(ScreenTest, ADestroyedWindowTakesTheRendererWithIt) {
    ASSERT_TRUE(win::DestroyWindow(window_));
    EXPECT_LT(screen_->Flip(1, 1, 0), 0);
    // The exact error matters here: kErrLoad says that the file was the problem, not that the back
    // buffer had gone with the window.
    EXPECT_EQ(screen_->LoadBitmap(Path("missing.bmp").c_str()), kit::kErrLoad);  // the buffer lives on
    screen_->RestoreDesktop();
    screen_.reset();  // after its window: nothing is freed twice
}

TEST_F(ScreenTest, TheErrorBoxBringsTheDesktopBackFirst) {
    const Uint32 fullScreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdl = nullptr;
    // The test holds only a win handle, so it looks for the SDL window by the title SetUp gave it.
    // SDL_GetWindowFromID gives null for an id not in use, which the loop skips.
    for (Uint32 id = 1; id < 1000 && !sdl; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::string(SDL_GetWindowTitle(w)) == "Screen") sdl = w;
    }
    ASSERT_NE(sdl, nullptr);
    // The window must be full screen to begin with, or the check after the error box would prove
    // nothing.
    ASSERT_NE(SDL_GetWindowFlags(sdl) & fullScreen, 0u);
    ::testing::internal::CaptureStderr();
    kit::ErrorBox(screen_.get(), "could not set video mode 640x480x8");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not set video mode 640x480x8"), std::string::npos);
    EXPECT_EQ(SDL_GetWindowFlags(sdl) & fullScreen, 0u);
    // GetMessage returns 0 only for a quit message, as in Win32, and its wParam carries the exit
    // code. The error box has therefore asked the program to end with code 1.
    win::MSG msg;
    EXPECT_EQ(win::GetMessage(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.wParam, 1u);
}

}  // namespace
