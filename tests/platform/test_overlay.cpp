// test_overlay.cpp -- the overlay's layers: filling, text, composing, expiry, and laying them over
// the presented picture without touching the back buffer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/overlay.h"
#include "platform/overlay_sdl.h"
#include "platform/screen.h"
#include "platform/win.h"

namespace {

using kit::Argb;
using kit::Overlay;
using kit::OverlayCanvas;
using kit::OverlayLayer;

// Pins down how overlay layers are filled, composed, expired and shown. The first tests work on
// canvases alone: they draw through the shared layer that Overlay() hands out, then read pixels
// back from that layer or from the composed picture. The screen test goes further and reads what
// the SDL renderer shows after a flip, a tick or a direct repaint. Layers, clock and frame pacing
// are process-wide, so the fixtures reset them before and after each test. Time moves only when a
// test adds to g_now, which makes expiry exact.
constexpr int kW = kit::kOverlayWidth;

// A global because the clock hook is given a plain function, which cannot capture a fixture
// member.
std::uint64_t g_now = 1000;
std::uint64_t testClock() { return g_now; }

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        kit::SetOverlayClockForTests(testClock);
        kit::ClearOverlay();
    }
    // Clears the layers while the test clock is still in place, then takes the clock out, so no
    // drawing or deadline reaches the next test.
    void TearDown() override {
        kit::ClearOverlay();
        kit::SetOverlayClockForTests(nullptr);
    }
    // Pixels lie row by row, kW to a row, so (5, 2) is at 2 * kW + 5. The index is not checked: x
    // and y must lie on the canvas.
    static Argb At(const std::vector<Argb>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * kW + x];
    }
};

TEST_F(OverlayTest, LayersComposeInOrderOverAClearCanvas) {
    EXPECT_FALSE(kit::OverlayShows());
    Overlay(OverlayLayer::Panel).Fill(0, 0, kW, 300, 0x80000000);      // dim the upper part
    // Covers x 100 to 149 and y 400 to 419, since the far edge is exclusive; the last two cases
    // below sit on either side of that edge.
    Overlay(OverlayLayer::Note).Fill(100, 400, 50, 20, 0xFF00FF00);    // an opaque box
    Overlay(OverlayLayer::Pause).Fill(120, 405, 100, 10, 0xFFFF0000);  // under the note
    Overlay(OverlayLayer::Pause).Fill(0, 0, 10, 10, 0xFFFF0000);       // under the panel
    EXPECT_TRUE(kit::OverlayShows());
    const std::vector<Argb> composed = kit::ComposedOverlay();
    struct Case {
        int x, y;
        Argb expected;
    };
    // Together these fix the order: the pause layer lies lowest. For (5, 5), black at alpha 0x80
    // leaves 127/255 of the red below, so 255 becomes 0x7F, and the opaque red keeps the result's
    // alpha at 0xFF.
    const Case cases[] = {
        {20, 20, 0x80000000},    // the panel alone
        {5, 5, 0xFF7F0000},      // the panel dims the sign under it
        {125, 410, 0xFF00FF00},  // the note covers the sign
        {200, 410, 0xFFFF0000},  // the sign beside the note
        {149, 419, 0xFF00FF00},  // the box's last pixel
        {150, 419, 0x00000000},  // just outside it: nothing
    };
    for (const Case& c : cases) EXPECT_EQ(At(composed, c.x, c.y), c.expected) << c.x << "," << c.y;

    // Half-covering colours blend as straight alpha: white at half over black at half.
    kit::ClearOverlay();
    Overlay(OverlayLayer::Panel).Fill(0, 0, 1, 1, 0x80000000);
    // The note lies over the panel. Alpha is 0.502 + 0.502 * 0.498 = 0.752, about 0xBF; white's
    // share of the colour is 0.502 / 0.752, two thirds, or 0xAA. With the two layers swapped it
    // would be one third, about 0x55, so this also proves their order.
    Overlay(OverlayLayer::Note).Fill(0, 0, 1, 1, 0x80FFFFFF);
    const Argb mixed = At(kit::ComposedOverlay(), 0, 0);
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 0xBF, 1);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 0xAA, 2) << "white weighs twice the black under it";
}

TEST_F(OverlayTest, FillsAndTextAreClippedToTheCanvas) {
    OverlayCanvas& note = Overlay(OverlayLayer::Note);
    // Starts off the canvas, so only the part from 0 to 49 is left in each direction: 49 is white
    // and 50 untouched.
    note.Fill(-50, -50, 100, 100, 0xFFFFFFFF);
    // The huge size must be cut to the ten columns and ten rows that remain before the corner.
    note.Fill(kW - 10, kit::kOverlayHeight - 10, 1 << 30, 1 << 30, 0xFFFFFFFF);
    note.Fill(10, 10, -5, 20, 0xFFFFFFFF);  // nothing
    const std::vector<Argb>& p = note.Pixels();
    EXPECT_EQ(At(p, 49, 49), 0xFFFFFFFFu);
    EXPECT_EQ(At(p, 50, 50), 0u);
    EXPECT_EQ(At(p, kW - 1, kit::kOverlayHeight - 1), 0xFFFFFFFFu);
    // Sixteen positions: far outside, across an edge and just beyond it, on both axes, so glyphs
    // get cut on every side as well as missed entirely.
    for (int x : {-10000, -30, kW - 5, kW + 100})
        for (int y : {-10000, -8, kit::kOverlayHeight - 4, kit::kOverlayHeight + 50})
            note.Text(x, y, "Paused", 0xFFFFFFFF, 20);  // must not write outside
    EXPECT_EQ(note.Text(0, 0, "", 0xFFFFFFFF, 20), 0);
    EXPECT_EQ(note.Text(0, 0, "Paused", 0xFFFFFFFF, 0), 0) << "no cell, no font";
    EXPECT_EQ(note.Text(0, 0, "Paused", 0xFFFFFFFF, 100000), 0);
}

TEST_F(OverlayTest, TextIsDrawnInItsColourAtItsPlaceAndMeasured) {
    const std::string line = "Game saved";
    // Measured without a canvas, so a caller can place a line before drawing it; the draw below
    // must return this same width.
    const int width = OverlayCanvas::TextWidth(line, 20);
    const int height = OverlayCanvas::LineHeight(20);
    ASSERT_GT(width, 40) << "the game's face (or a fallback) must be there";
    EXPECT_NEAR(height, 20, 2);
    EXPECT_LT(OverlayCanvas::TextWidth(line, 20), OverlayCanvas::TextWidth(line, 40));
    OverlayCanvas& note = Overlay(OverlayLayer::Note);
    EXPECT_EQ(note.Text(200, 300, line, 0xFFFFF4D0, 20), width);
    // Counts the pixels touched at all, while solid counts those whose colour, alpha aside, is
    // exactly the text's. Equal counts mean straight alpha: a half-covered edge pixel holds
    // 0x80FFF4D0, not a darkened colour.
    int ink = 0;
    int solid = 0;
    for (int y = 0; y < kit::kOverlayHeight; ++y)
        for (int x = 0; x < kW; ++x) {
            const Argb p = At(note.Pixels(), x, y);
            if (p == 0) continue;
            ++ink;
            EXPECT_TRUE(x >= 200 && x < 200 + width && y >= 300 && y < 300 + height) << x << "," << y;
            if ((p & 0x00FFFFFF) == 0x00FFF4D0) ++solid;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(solid, ink)
        << "over a clear layer every smoothed pixel keeps the colour, only its cover varies";
}

TEST_F(OverlayTest, ALayerGoesByItselfWhenItsTimeIsUp) {
    OverlayCanvas& note = Overlay(OverlayLayer::Note);
    OverlayCanvas& sign = Overlay(OverlayLayer::Pause);
    note.Fill(0, 0, 10, 10, 0xFFFFFFFF);
    // The deadline is 1000 + 1500 = 2500. The tick at 2499 must leave the note and the one at 2500
    // must remove it, so the deadline itself counts as expired.
    note.ExpireAfter(1500);
    sign.Fill(0, 20, 10, 10, 0xFFFFFFFF);  // no expiry: stays
    g_now += 1499;
    kit::TickOverlay();
    EXPECT_FALSE(note.Empty());
    g_now += 1;
    kit::TickOverlay();
    EXPECT_TRUE(note.Empty());
    EXPECT_FALSE(sign.Empty());
    g_now += 100000;
    kit::TickOverlay();
    EXPECT_FALSE(sign.Empty());
    // Drawn again after clearing, a layer has no expiry until it is given one.
    note.Fill(0, 0, 10, 10, 0xFFFFFFFF);
    // Far past the old deadline of 2500: had clearing kept it, this tick would wipe the new
    // drawing.
    g_now += 5000;
    kit::TickOverlay();
    EXPECT_FALSE(note.Empty());
}

// ---- over a real screen (SDL's dummy video, the software renderer) ----

win::LRESULT plainProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

// Adds a real window and screen to the layer fixture, and reads back the pixels that its renderer
// shows.
class OverlayScreenTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        win::ResetForTests();
        kit::SetFramePacing(false);
        win::WNDCLASS wc;
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = "OverlayTest";
        ASSERT_TRUE(win::RegisterClass(wc));
        window_ =
            win::CreateWindowEx(0, "OverlayTest", "Overlay", win::WS_POPUP, 0, 0,
                                win::GetSystemMetrics(win::SM_CXSCREEN),
                                win::GetSystemMetrics(win::SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        screen_ = std::make_unique<kit::KitScreen>();
        ASSERT_EQ(screen_->CreateFullScreen(window_, 640, 480, 24, false), 0);
        // The window is known here only by its win handle, so the SDL window is looked up by its
        // title, through the ids SDL numbers from 1. The scan ends once a renderer is found.
        for (Uint32 id = 1; id < 1000 && !renderer_; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id))
                if (std::string(SDL_GetWindowTitle(w)) == "Overlay") renderer_ = SDL_GetRenderer(w);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // The screen was created on the window, so it goes before the window layer is reset.
        screen_.reset();
        win::ResetForTests();
        kit::SetFramePacing(true);
        OverlayTest::TearDown();
    }
    // The colour the window shows at a pixel of the 640 x 480 picture.
    Uint32 Shown(int x, int y) {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const kit::PictureRect place = kit::PlacePicture(outW, outH, 640, 480, kit::ScaleMode::Nearest);
        // Samples the middle of the scaled pixel: place.w / 640 is one picture pixel's width and
        // place.w / 1280 half of that. With a picture 1280 wide at 0, x = 320 reads column 641.
        SDL_Rect one{place.x + x * place.w / 640 + place.w / 1280,
                     place.y + y * place.h / 480 + place.h / 960, 1, 1};
        Uint32 pixel = 0;
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
        return pixel & 0x00FFFFFF;
    }

    win::HWND window_ = nullptr;
    std::unique_ptr<kit::KitScreen> screen_;
    // Borrowed from the SDL window, so nothing here destroys it.
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(OverlayScreenTest, LaidOverThePresentedPictureNeverIntoTheBackBuffer) {
    // Shown() places the picture by nearest scaling, so the screen must use the same mode for its
    // coordinates to match.
    kit::SetDisplaySettings(kit::DisplaySettings{false, 0, 0, kit::ScaleMode::Nearest});
    kit::KitSurface& back = *screen_->GetBackBuffer();
    back.Fill(0x00204080);
    Overlay(OverlayLayer::Note).Fill(200, 200, 240, 80, 0xFFFFFF00);
    ASSERT_EQ(screen_->Flip(1, 1, 0), 0);
    EXPECT_EQ(Shown(320, 240), 0x00FFFF00u) << "the note over the picture";
    EXPECT_EQ(Shown(50, 50), 0x00204080u) << "the picture beside it";
    // Every seventh pixel in both directions, which includes many under the note: the flip must
    // have left all of these as filled.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7) ASSERT_EQ(back.GetPixel(x, y), 0x00204080u) << x << "," << y;

    // Cleared while no frame runs: presented again without it.
    g_now += 1000;
    Overlay(OverlayLayer::Note).Clear();
    kit::TickOverlay();
    EXPECT_EQ(Shown(320, 240), 0x00204080u);
    // Drawn while no frame runs: shown without a frame.
    const std::uint64_t frames = screen_->FramesPresented();
    Overlay(OverlayLayer::Pause).Fill(0, 0, 640, 480, 0xFF000000);
    kit::ShowOverlayNow();
    EXPECT_EQ(Shown(320, 240), 0u);
    EXPECT_EQ(screen_->FramesPresented(), frames) << "a repaint is no frame";
    // The fixture's TearDown does not put display settings back itself, so the test does.
    kit::SetDisplaySettings(kit::DisplaySettings{});
}

}  // namespace
