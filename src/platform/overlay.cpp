// overlay.cpp -- the overlay's layers, their text in the game's face, and their place over the
// presented picture.
#include "platform/overlay.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/display_sdl.h"
#include "platform/font_files.h"
#include "platform/overlay_sdl.h"
#include "platform/ttf_sdl.h"

namespace kit {

// Reaches a canvas's private state for the layer bookkeeping below.
struct OverlayAccess {
    static std::uint64_t& ExpiresAt(OverlayCanvas& c) { return c.expiresAt_; }
    static bool& Empty(OverlayCanvas& c) { return c.empty_; }
    static std::vector<Argb>& Pixels(OverlayCanvas& c) { return c.pixels_; }
};

namespace {

constexpr const char* kFace = "Comic Sans MS";  // the game's own (the HUD's) face
constexpr const char* kFallbackFace = "sans-serif";
// Heights outside 1 to 200 get no font, so Text draws nothing and both Text and the measuring
// calls return 0.
constexpr int kMaxCellHeight = 200;
// A change while no frame has presented for this long is shown by presenting again.
constexpr std::uint64_t kStaleMs = 50;
constexpr int kAlphaShift = 24;
constexpr Argb kColourBits = 0x00FFFFFFu;

std::array<OverlayCanvas, kOverlayLayerCount> g_layers;
// Stays set until DrawOverlay uploads the layers; a present with no layer showing leaves it set,
// and the next one that shows something uploads.
bool g_changed = true;       // the texture's composed layers are out of date
// Cleared by each DrawOverlay, even one that draws nothing: after the last layer is cleared, the
// bare picture is the change being shown.
bool g_unpresented = false;  // a change has not been presented yet
std::uint64_t g_lastPresent = 0;
OverlayClock g_clock = nullptr;

std::uint64_t now() { return g_clock ? g_clock() : SDL_GetTicks64(); }

int alphaOf(Argb p) { return static_cast<int>(p >> kAlphaShift); }

// Straight-alpha "over": src over dst, both 0xAARRGGBB.
Argb over(Argb src, Argb dst) {
    const int sa = alphaOf(src);
    if (sa == 0xFF) return src;
    if (sa == 0) return dst;
    const int da = alphaOf(dst);
    // Half-opaque white 0x80FFFFFF over opaque black: sa 128, da 255, so oa = 128 + 127 = 255 and
    // each channel is 255 * 128 / 255 = 128, giving 0xFF808080. Over an empty pixel da is 0, so
    // the source colour and opacity come through unchanged.
    const int oa = sa + da * (0xFF - sa) / 0xFF;
    if (oa == 0) return 0;
    Argb out = static_cast<Argb>(oa) << kAlphaShift;
    for (int shift = 0; shift < kAlphaShift; shift += 8) {
        const int sc = static_cast<int>((src >> shift) & 0xFF);
        const int dc = static_cast<int>((dst >> shift) & 0xFF);
        const int oc = (sc * sa + dc * da * (0xFF - sa) / 0xFF) / oa;
        // Rounding down can make oa too small for the sum: white at alpha 1 over white at alpha 1
        // gives oa 1 and oc 255 + 254 = 509. Without the limit that would spill into the next
        // channel.
        out |= static_cast<Argb>(std::min(oc, 0xFF)) << shift;
    }
    return out;
}

// One font per cell height, opened on first use and kept: the overlay uses two or three sizes.
TTF_Font* fontFor(int cellHeight) {
    static std::map<int, TTF_Font*> fonts;
    if (cellHeight <= 0 || cellHeight > kMaxCellHeight) return nullptr;
    auto found = fonts.find(cellHeight);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    if (AcquireTtf()) {
        for (const char* face : {kFace, kFallbackFace}) {
            const FontFile file = FindFontFile(face, false);
            if (!file.path.empty() && (font = OpenFontForCell(file.path, cellHeight)) != nullptr) break;
        }
        // A font that opened keeps its hold on the library; only a size with no usable face gives
        // the hold back.
        if (!font) ReleaseTtf();
    }
    fonts[cellHeight] = font;  // a size that fails is not tried again
    return font;
}

// The caller frees the surface. Null means no font, empty text, or a failed render or conversion.
SDL_Surface* renderLine(const std::string& utf8, int cellHeight) {
    TTF_Font* font = fontFor(cellHeight);
    if (!font || utf8.empty()) return nullptr;
    // White is only a carrier: Text reads each pixel's alpha as coverage and supplies the colour
    // itself.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // Text reads the pixels as 32-bit values with alpha in the top byte, so another layout has to
    // be converted first.
    if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        glyphs = converted;
    }
    return glyphs;
}

void expire() {
    const std::uint64_t t = now();
    for (OverlayCanvas& layer : g_layers) {
        const std::uint64_t due = OverlayAccess::ExpiresAt(layer);
        // Clear also resets the deadline to 0, so a layer expires once.
        if (due != 0 && t >= due) layer.Clear();
    }
}

}  // namespace

void OverlayCanvas::Clear() {
    // An already empty layer costs no new upload or present, but its deadline is still dropped
    // below.
    if (!empty_) {
        std::fill(pixels_.begin(), pixels_.end(), 0);
        g_changed = true;
        g_unpresented = true;
    }
    empty_ = true;
    expiresAt_ = 0;
}

void OverlayCanvas::Fill(int x, int y, int w, int h, Argb colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // Added in 64 bits so that a large w cannot overflow. With x = 600 and w = 100 the right edge
    // becomes 640 and 40 columns are filled.
    const int right = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, kOverlayWidth));
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, kOverlayHeight));
    if (right <= left || bottom <= top) return;
    for (int row = top; row < bottom; ++row)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * kOverlayWidth + left, right - left,
                    colour);
    // Even a fully transparent colour marks the layer as holding something; only Clear makes it
    // empty again.
    empty_ = false;
    g_changed = true;
    g_unpresented = true;
}

int OverlayCanvas::Text(int x, int y, const std::string& utf8, Argb colour, int cellHeight) {
    SDL_Surface* glyphs = renderLine(utf8, cellHeight);
    if (!glyphs) return 0;
    // The whole line's width, including any part that falls outside the canvas.
    const int width = glyphs->w;
    if (SDL_LockSurface(glyphs) == 0) {
        const int opacity = alphaOf(colour);
        for (int py = 0; py < glyphs->h; ++py) {
            const int ty = y + py;
            if (ty < 0 || ty >= kOverlayHeight) continue;
            // The pitch counts bytes and may exceed the visible row, so the step is taken before
            // the cast to pixels.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(py) * glyphs->pitch);
            for (int px = 0; px < glyphs->w; ++px) {
                const int tx = x + px;
                // Glyph smoothing and the colour's own opacity multiply: 128 and 128 give 128 *
                // 128 / 255 = 64.
                const int coverage = alphaOf(row[px]) * opacity / 0xFF;
                if (tx < 0 || tx >= kOverlayWidth || coverage == 0) continue;
                Argb& out = pixels_[static_cast<std::size_t>(ty) * kOverlayWidth + tx];
                out = over(static_cast<Argb>(coverage) << kAlphaShift | (colour & kColourBits), out);
            }
        }
        SDL_UnlockSurface(glyphs);
        empty_ = false;
        g_changed = true;
        g_unpresented = true;
    }
    SDL_FreeSurface(glyphs);
    return width;
}

void OverlayCanvas::ExpireAfter(int milliseconds) {
    // Replaces any earlier deadline. Fill and Text leave it alone, so a layer redrawn without
    // Clear or a new call here still goes at the old time.
    expiresAt_ = milliseconds > 0 ? now() + milliseconds : 0;
}

int OverlayCanvas::TextWidth(const std::string& utf8, int cellHeight) {
    TTF_Font* font = fontFor(cellHeight);
    int w = 0;
    int h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int OverlayCanvas::LineHeight(int cellHeight) {
    TTF_Font* font = fontFor(cellHeight);
    return font ? TTF_FontHeight(font) : 0;
}

OverlayCanvas& Overlay(OverlayLayer layer) { return g_layers[static_cast<std::size_t>(layer)]; }

std::vector<Argb> ComposedOverlay() {
    std::vector<Argb> composed(static_cast<std::size_t>(kOverlayWidth) * kOverlayHeight, 0);
    // Array order is the enum's order, so each later layer lands on top of those before it.
    for (OverlayCanvas& layer : g_layers) {
        if (layer.Empty()) continue;
        const std::vector<Argb>& pixels = layer.Pixels();
        for (std::size_t i = 0; i < composed.size(); ++i) composed[i] = over(pixels[i], composed[i]);
    }
    return composed;
}

bool OverlayShows() {
    for (const OverlayCanvas& layer : g_layers)
        if (!layer.Empty()) return true;
    return false;
}

void ShowOverlayNow() { RepaintPicture(); }

void ClearOverlay() {
    for (OverlayCanvas& layer : g_layers) layer.Clear();
}

// Deadlines and the last present time already stored are not converted, so they are compared with
// the new clock as they are.
void SetOverlayClockForTests(OverlayClock clock) { g_clock = clock; }

void DrawOverlay(SDL_Renderer* renderer, SDL_Texture*& texture, const SDL_Rect& place) {
    // Expiry comes first so that a layer whose time is up is not drawn once more.
    expire();
    g_lastPresent = now();
    g_unpresented = false;
    if (!OverlayShows()) return;
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kOverlayWidth, kOverlayHeight);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // A new texture holds none of the layers, so they must be uploaded even if nothing was
        // drawn since the last one.
        g_changed = true;
    }
    if (g_changed) {
        const std::vector<Argb> composed = ComposedOverlay();
        SDL_UpdateTexture(texture, nullptr, composed.data(), kOverlayWidth * static_cast<int>(sizeof(Argb)));
        g_changed = false;
    }
    SDL_RenderCopy(renderer, texture, nullptr, &place);
}

void TickOverlay() {
    expire();
    // With the last present at 1000 and a change at 1010, the first tick at 1050 or later
    // repaints. While frames come faster than that, their own DrawOverlay clears the flag first.
    if (g_unpresented && now() - g_lastPresent >= kStaleMs) RepaintPicture();
}

}  // namespace kit
