// fuzz_palette.cpp -- fuzz target for the Windows bitmaps the screen reads itself: the palette
// (KitScreen::LoadPalette) and the full-screen pictures (KitScreen::LoadBitmap).
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/screen.h"
#include "platform/win.h"

namespace {

using fuzzsupport::Le16;
using fuzzsupport::Le32;

// A small display keeps the stretch over the back buffer cheap; the reading is the same.
constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;
constexpr int kBitsPerPixel = 24;
// Bitmaps the kit would read but that take long to: skipped (sides beyond the kit's limit
// still run, to be refused).
constexpr std::int64_t kPixelBudget = 128 * 128;

win::LRESULT PlainProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

kit::KitScreen& Screen() {
    static kit::KitScreen* screen = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        win::WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "FuzzPalette";
        if (!win::RegisterClass(wc)) std::abort();
        win::HWND window = win::CreateWindowEx(0, "FuzzPalette", "fuzz", win::WS_POPUP, 0, 0, kScreenWidth,
                                               kScreenHeight, nullptr, nullptr, nullptr, nullptr);
        if (!window) std::abort();
        auto* s = new kit::KitScreen;
        if (s->CreateFullScreen(window, kScreenWidth, kScreenHeight, kBitsPerPixel, false) != 0) std::abort();
        return s;
    }();
    return *screen;
}

bool ReadsALargeBitmap(const std::uint8_t* p, std::size_t size) {
    if (size < 26 || p[0] != 'B' || p[1] != 'M') return false;
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (Le32(p + 14) == 12) {
        w = Le16(p + 18);
        h = Le16(p + 20);
    } else {
        w = static_cast<std::int32_t>(Le32(p + 18));
        h = static_cast<std::int32_t>(Le32(p + 22));
        if (h < 0) h = -h;
    }
    return w > 0 && h > 0 && w <= kit::kMaxSurfaceSide && h <= kit::kMaxSurfaceSide && w * h > kPixelBudget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SilenceKitMessages();
    kit::KitScreen& screen = Screen();
    if (ReadsALargeBitmap(data, size)) return 0;
    const fuzzsupport::MemoryFile file(data, size);
    if (!file.Ok()) return 0;
    screen.LoadPalette(file.Path());
    kit::KitSurface* back = screen.GetBackBuffer();
    if (back == nullptr) std::abort();
    back->Fill(0x00123456);
    const kit::Pixel before = back->GetPixel(0, 0);
    if (screen.LoadBitmap(file.Path()) < 0 && back->GetPixel(0, 0) != before)
        std::abort();  // a bitmap that does not load leaves the back buffer as it was
    return 0;
}
