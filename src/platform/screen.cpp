// screen.cpp -- KitScreen: SDL renderer and picture texture, the paced Flip, bitmaps, palette, fade.
#include "platform/screen.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/display_sdl.h"
#include "platform/image.h"
#include "platform/overlay_sdl.h"
#include "platform/trace.h"
#include "platform/window_sdl.h"

namespace kit {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr Pixel kColourMask = 0x00FFFFFF;
constexpr int kPaletteSize = 256;
constexpr int kBitsAllowed[] = {8, 16, 24, 32};

// A display refreshing this close to 60 Hz keeps the beat itself through vsync.
constexpr int kVsyncMinHz = 59;
constexpr int kVsyncMaxHz = 61;
// Presents this many times in a row well under a frame apart: the vsync does not really wait.
constexpr int kVsyncDoubtFrames = 30;

// The fade: 83 steps of 3 per channel; a channel below 6 goes straight to 0.
constexpr int kFadeSteps = 83;
constexpr int kFadeStep = 3;
constexpr int kFadeFloor = 6;
constexpr int kFadeFirstEntry = 1;  // entry 0 keeps its colour

bool g_pacing = true;
bool g_presenting = true;

// Decodes a Windows bitmap file with SDL; null when it is missing, too large or not a bitmap.
SDL_Surface* loadBitmapFile(const char* fileName) {
    std::vector<std::uint8_t> data;
    if (!fileName || !ReadWholeFile(fileName, data) || !BmpHeaderFits(data.data(), data.size()))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    return rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
}

bool bitsAllowed(int bitsPerPixel) {
    for (int bits : kBitsAllowed)
        if (bits == bitsPerPixel) return true;
    return false;
}

int fadeChannel(int value) { return value < kFadeFloor ? 0 : value - kFadeStep; }

Pixel fadeEntry(Pixel p) {
    const int r = fadeChannel((p >> 16) & 0xFF);
    const int g = fadeChannel((p >> 8) & 0xFF);
    const int b = fadeChannel(p & 0xFF);
    return static_cast<Pixel>(r << 16 | g << 8 | b);
}

void sleepTicks(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
    WaitForFrame(static_cast<std::int64_t>(ticks / ticksPerSecond * 1'000'000'000ull +
                                           ticks % ticksPerSecond * 1'000'000'000ull / ticksPerSecond));
}

}  // namespace

FrameSchedule::FrameSchedule(std::uint64_t ticksPerSecond, int framesPerSecond)
    : ticksPerSecond_(ticksPerSecond ? ticksPerSecond : 1),
      framesPerSecond_(framesPerSecond > 0 ? static_cast<std::uint64_t>(framesPerSecond) : 1) {}

// Split so that n * ticksPerSecond cannot overflow however long the game runs.
std::uint64_t FrameSchedule::Offset(std::uint64_t frames) const {
    return frames / framesPerSecond_ * ticksPerSecond_ +
           frames % framesPerSecond_ * ticksPerSecond_ / framesPerSecond_;
}

std::uint64_t FrameSchedule::WaitAfter(std::uint64_t now) {
    if (!anchored_) {
        anchored_ = true;
        anchor_ = now;
        frame_ = 0;
    }
    ++frame_;
    const std::uint64_t due = anchor_ + Offset(frame_);
    const std::uint64_t lagLimit = Offset(kMaxLagFrames);
    const bool tooLate = now > due && now - due > lagLimit;
    // Never more than a frame ahead unless the clock went back (two periods, as periods round).
    const bool steppedBack = due > now && due - now > 2 * Period();
    if (tooLate || steppedBack) {
        anchor_ = now;
        frame_ = 0;
        ++resyncs_;
        return 0;
    }
    return due > now ? due - now : 0;
}

struct KitScreen::Device {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* overlay = nullptr;  // the shell's layers over the picture
    FrameSchedule schedule{SDL_GetPerformanceFrequency(), kFramesPerSecond};
    std::uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
    bool vsyncBeat = false;  // the display's vsync paces the flips
    int vsyncDoubts = 0;     // presents in a row that came too soon for a real vsync
    std::uint64_t lastPresent = 0;
    int pictureW = 0;
    int pictureH = 0;

    ~Device() { Release(); }

    // The player chose another scaling: the picture's texture takes it.
    static void ScaleChanged(void* context) {
        auto* d = static_cast<Device*>(context);
        if (d->texture) SDL_SetTextureScaleMode(d->texture, TextureScaleMode());
    }

    // Shows the texture (the last picture uploaded) in its place on the window, bars around it.
    void Present() {
        int outW = 0;
        int outH = 0;
        if (!renderer || !texture || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return;
        const PictureRect place = PlacePicture(outW, outH, pictureW, pictureH, GetDisplaySettings().scale);
        const SDL_Rect target{place.x, place.y, place.w, place.h};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);  // the bars beside the picture
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        DrawOverlay(renderer, overlay, target);
        SDL_RenderPresent(renderer);
        NotePicture(place, outW, outH);
    }

    // A resize or a mode switch shows the same picture again; the back buffer is not touched.
    static void Repaint(void* context) {
        if (g_presenting) static_cast<Device*>(context)->Present();
    }

    void Release() {
        DetachDisplay(this);
        if (overlay) SDL_DestroyTexture(overlay);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        overlay = nullptr;
        texture = nullptr;
        renderer = nullptr;
    }

    static void Teardown(void* context) { static_cast<Device*>(context)->Release(); }
};

KitScreen::KitScreen() = default;

KitScreen::~KitScreen() {
    if (device_) win::ClearWindowTeardown(window_, device_.get());
}

int KitScreen::CreateFullScreen(win::HWND window, int width, int height, int bitsPerPixel, bool /*vga*/) {
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
        !bitsAllowed(bitsPerPixel))
        return kErrInvalid;
    SDL_Window* sdlWindow = win::SdlWindowOf(window);
    if (!sdlWindow) return kErrInvalid;
    if (device_) {
        win::ClearWindowTeardown(window_, device_.get());
        device_.reset();
    }

    auto device = std::make_unique<Device>();
    // Full screen (the window already covers the desktop; this tells the desktop to keep it so)
    // or the window the settings asked for.
    AttachDisplay(sdlWindow, width, height);
    // Vsync is asked for only where it can be the beat: on any other refresh rate (or where SDL
    // would merely imitate it by sleeping) a second clock would beat against the 60 Hz one.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdlWindow);
    const bool sixtyHertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                            mode.refresh_rate >= kVsyncMinHz && mode.refresh_rate <= kVsyncMaxHz;
    device->renderer =
        SDL_CreateRenderer(sdlWindow, -1,
                           SDL_RENDERER_ACCELERATED | (sixtyHertz ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!device->renderer) device->renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!device->renderer) return kErrDisplay;
    device->texture = SDL_CreateTexture(device->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        width, height);
    if (!device->texture || SDL_SetTextureScaleMode(device->texture, TextureScaleMode()) != 0)
        return kErrDisplay;
    device->pictureW = width;
    device->pictureH = height;
    SDL_RendererInfo info;
    device->vsyncBeat = sixtyHertz && SDL_GetRendererInfo(device->renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);

    const int made = backBuffer_.Create(width, height);
    if (made != kOk) return made;
    window_ = window;
    width_ = width;
    height_ = height;
    device_ = std::move(device);
    win::SetWindowTeardown(window_, &Device::Teardown, device_.get());
    SetRepaint(&Device::Repaint, device_.get());
    SetScaleChanged(&Device::ScaleChanged, device_.get());
    return kOk;
}

KitSurface* KitScreen::GetBackBuffer() { return &backBuffer_; }

int KitScreen::Flip(int /*wait*/, int /*flags*/, int /*showFrameRate*/) {
    if (!device_ || !device_->renderer || !backBuffer_.HasPixels()) return kErrInvalid;
    Device& d = *device_;
    if (g_presenting) {
        SDL_UpdateTexture(d.texture, nullptr, backBuffer_.Pixels(),
                          backBuffer_.Pitch() * static_cast<int>(sizeof(Pixel)));
        d.Present();
    }
    ++framesPresented_;
    Trace("flip");

    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (!g_pacing) {
        d.schedule.Restart();
        return kOk;
    }
    if (d.vsyncBeat) {
        // A vsync that returns at once (a virtual display) cannot be the beat after all.
        const bool tooSoon = d.lastPresent != 0 && now - d.lastPresent < d.schedule.Period() / 2;
        d.vsyncDoubts = tooSoon ? d.vsyncDoubts + 1 : 0;
        d.lastPresent = now;
        if (d.vsyncDoubts < kVsyncDoubtFrames) return kOk;
        d.vsyncBeat = false;
        d.schedule.Restart();
    }
    const std::uint64_t wait = d.schedule.WaitAfter(now);
    if (wait > 0) {
        sleepTicks(wait, d.ticksPerSecond);
        ++framesWaited_;
    }
    return kOk;
}

int KitScreen::LoadBitmap(const char* fileName) {
    Trace(std::string("bitmap ") + (fileName ? fileName : ""));
    if (!backBuffer_.HasPixels()) return kErrInvalid;
    SDL_Surface* loaded = loadBitmapFile(fileName);
    if (!loaded) return kErrLoad;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return kErrLoad;

    // Nearest-pixel stretch over the whole back buffer, whatever the picture's size.
    const int dstW = backBuffer_.Width();
    const int dstH = backBuffer_.Height();
    std::vector<int> sourceX(static_cast<std::size_t>(dstW));
    for (int x = 0; x < dstW; ++x)
        sourceX[x] = static_cast<int>(static_cast<std::int64_t>(x) * picture->w / dstW);
    if (SDL_LockSurface(picture) == 0) {
        Pixel* dst = backBuffer_.Pixels();
        for (int y = 0; y < dstH; ++y) {
            const int sy = static_cast<int>(static_cast<std::int64_t>(y) * picture->h / dstH);
            const auto* row = reinterpret_cast<const Pixel*>(static_cast<const std::uint8_t*>(picture->pixels) +
                                                             static_cast<std::ptrdiff_t>(sy) * picture->pitch);
            Pixel* out = dst + static_cast<std::ptrdiff_t>(y) * backBuffer_.Pitch();
            for (int x = 0; x < dstW; ++x) out[x] = row[sourceX[x]] & kColourMask;
        }
        SDL_UnlockSurface(picture);
    }
    SDL_FreeSurface(picture);
    return kOk;
}

// Any picture the kit reads will do (the palette source is a tile sheet, which may be of any of
// the kit's types), as long as it carries a colour table.
int KitScreen::LoadPalette(const char* fileName) {
    std::vector<std::uint8_t> data;
    DecodedImage image;
    if (!fileName || !ReadWholeFile(fileName, data) || !KitImage::Decode(data.data(), data.size(), image))
        return kErrLoad;
    if (image.palette.empty()) return kErrInvalid;
    const std::size_t count = std::min<std::size_t>(image.palette.size(), kPaletteSize);
    for (std::size_t i = 0; i < kPaletteSize; ++i)
        palette_[i] = i < count ? image.palette[i] & kColourMask : 0;
    return kOk;
}

int KitScreen::FadeOut(int delayMs) {
    // The palette shows nothing in true colour, so the fade is only its time and its numbers.
    for (int step = 0; step < kFadeSteps; ++step) {
        for (int i = kFadeFirstEntry; i < kPaletteSize; ++i) palette_[i] = fadeEntry(palette_[i]);
        SleepMilliseconds(delayMs);
    }
    return kOk;
}

void KitScreen::RestoreDesktop() {
    SDL_Window* sdlWindow = win::SdlWindowOf(window_);
    if (!sdlWindow) return;
    SDL_SetWindowFullscreen(sdlWindow, 0);
    SDL_SetWindowAlwaysOnTop(sdlWindow, SDL_FALSE);
    NoteDesktopRestored();
}

void SetFramePacing(bool on) { g_pacing = on; }

void SetFramePresenting(bool on) { g_presenting = on; }

}  // namespace kit
