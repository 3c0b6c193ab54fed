// screen.h -- KitScreen: the full-screen display, its back buffer and the presented frames.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/surface.h"
#include "platform/win.h"

namespace kit {

class KitScreen {
public:
    KitScreen();
    virtual ~KitScreen();
    KitScreen(const KitScreen&) = delete;
    KitScreen& operator=(const KitScreen&) = delete;

    // Makes the window a full-screen display showing a width x height picture scaled with its
    // aspect kept. 0 on success, negative when the mode cannot be set.
    int CreateFullScreen(win::HWND window, int width, int height, int bitsPerPixel, bool vga);
    KitSurface* GetBackBuffer();
    // Presents the back buffer, then waits for the next tick of a steady 60 Hz clock.
    int Flip(int wait, int flags, int showFrameRate);
    // A Windows bitmap stretched over the whole back buffer; a file that does not load leaves
    // the back buffer as it was and gives a negative result.
    int LoadBitmap(const char* fileName);
    // The file's colour table becomes the display palette; negative when it has none.
    int LoadPalette(const char* fileName);
    // The palette fade: 83 steps of 3 per channel with delayMs between steps.
    int FadeOut(int delayMs);
    // Back to the desktop so that a message box can be seen.
    void RestoreDesktop();

    int Width() const { return width_; }
    int Height() const { return height_; }
    win::HWND Window() const { return window_; }
    std::uint64_t FramesPresented() const { return framesPresented_; }
    const Pixel* Palette() const { return palette_; }

private:
    struct Device;

    win::HWND window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    KitSurface backBuffer_;
    Pixel palette_[256] = {};
    std::uint64_t framesPresented_ = 0;
    std::unique_ptr<Device> device_;
};

// Turns the 60 Hz wait of Flip on or off (headless replays and benchmarks turn it off).
void SetFramePacing(bool on);

}  // namespace kit
