// fuzz_palette.cpp -- fuzz target for the pictures the screen reads itself: the palette of any
// picture the kit reads (KitScreen::LoadPalette) and the full-screen bitmaps (LoadBitmap).
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/screen.h"
#include "platform/win.h"

namespace {

// A small display keeps the stretch over the back buffer cheap; the reading is the same.
constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;
constexpr int kBitsPerPixel = 24;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SilenceKitMessages();
    kit::KitScreen& screen = Screen();
    if (fuzzsupport::DecodesALargePicture(data, size)) return 0;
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
