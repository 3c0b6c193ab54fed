// screen.h -- KitScreen: the full-screen display, its back buffer and the presented frames.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/surface.h"
#include "platform/win.h"

namespace kit {

// CreateFullScreen's result when the window cannot carry a renderer or its picture texture.
constexpr int kErrDisplay = -4;

// The beat Flip keeps: frame n is due at anchor + n / framesPerSecond, an absolute schedule, so
// small delays do not add up. A frame later than kMaxLagFrames (a pause, a slow start) or a clock
// that steps back starts the schedule again from that frame.
class FrameSchedule {
public:
    static constexpr int kMaxLagFrames = 3;

    FrameSchedule(std::uint64_t ticksPerSecond, int framesPerSecond);
    // Counter ticks to sleep after a frame presented at `now` (0 when the frame is late).
    std::uint64_t WaitAfter(std::uint64_t now);
    // The next frame anchors the schedule anew.
    void Restart() { anchored_ = false; }
    std::uint64_t Period() const { return Offset(1); }
    std::uint64_t Resyncs() const { return resyncs_; }

private:
    std::uint64_t Offset(std::uint64_t frames) const;

    std::uint64_t ticksPerSecond_;
    std::uint64_t framesPerSecond_;
    bool anchored_ = false;
    std::uint64_t anchor_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t resyncs_ = 0;
};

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
    // Presents the back buffer, then waits for the next tick of a steady 60 Hz clock. The three
    // arguments keep the kit's signature; the wait is governed by SetFramePacing alone.
    int Flip(int wait, int flags, int showFrameRate);
    // A Windows bitmap stretched over the whole back buffer; a file that does not load leaves
    // the back buffer as it was and gives a negative result.
    int LoadBitmap(const char* fileName);
    // The colour table of any picture the kit reads (BMP, PCX, TGA, PSD) becomes the display
    // palette; negative when the file does not decode or has no table.
    int LoadPalette(const char* fileName);
    // The palette fade: 83 steps of 3 per channel with delayMs between steps.
    int FadeOut(int delayMs);
    // Back to the desktop so that a message box can be seen.
    void RestoreDesktop();

    int Width() const { return width_; }
    int Height() const { return height_; }
    win::HWND Window() const { return window_; }
    std::uint64_t FramesPresented() const { return framesPresented_; }
    // Flips that slept for the 60 Hz tick.
    std::uint64_t FramesWaited() const { return framesWaited_; }
    const Pixel* Palette() const { return palette_; }

private:
    struct Device;

    win::HWND window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    KitSurface backBuffer_;
    Pixel palette_[256] = {};
    std::uint64_t framesPresented_ = 0;
    std::uint64_t framesWaited_ = 0;
    std::unique_ptr<Device> device_;
};

// Turns the 60 Hz wait of Flip on or off (headless replays and benchmarks turn it off).
void SetFramePacing(bool on);
// Turns the upload and present of Flip on or off. In-process replays read the back buffer and
// never look at the window, so they skip the cost of showing it.
void SetFramePresenting(bool on);

}  // namespace kit
