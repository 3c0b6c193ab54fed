// surface.cpp -- KitSurface: pixel storage, colour key, our own clipped blitters and text output.
#include "platform/surface.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__linux__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "platform/font_files.h"
#include "platform/image.h"
#include "platform/ttf_sdl.h"

namespace kit {

namespace {

constexpr Pixel kColourMask = 0x00FFFFFFu;  // the 24 bits that carry colour
constexpr Pixel kHalfMask = 0x00FEFEFEu;    // channel bits that survive a per-channel halving
constexpr int kBlend25Weight = 25;          // Blend25: source weight out of kBlend25Scale
constexpr int kBlend25Scale = 256;
constexpr int kBoldWeight = 700;        // GDI weight from which a font is bold
constexpr int kDefaultCellHeight = 16;  // height 0 leaves the size to the font mapper
constexpr int kMaxCellHeight = 512;     // beyond this a text cell is surely a mistake
constexpr int kSizeFitPasses = 3;       // point-size refinements to hit the cell height
constexpr int kAlphaOpaque = 255;
constexpr int kInkCoverage = 96;  // glyph coverage from which a pixel counts as ink
constexpr std::size_t kTextInkCacheSize = 8;
constexpr int kTileRowPixels = 32;
constexpr const char* kFallbackFace = "sans-serif";

// One channel of a pixel, 0..255, by its shift.
constexpr int Channel(Pixel p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }
constexpr Pixel ToChannel(int v, int shift) { return static_cast<Pixel>(v) << shift; }
constexpr int kShiftR = 16;
constexpr int kShiftG = 8;
constexpr int kShiftB = 0;

// Per-channel floor((s + d) / 2) without unpacking: the common bits plus half the differing ones.
inline Pixel Average(Pixel s, Pixel d) { return ((s & d) + (((s ^ d) & kHalfMask) >> 1)) & kColourMask; }

inline int Weigh25(int s, int d) { return d + (s - d) * kBlend25Weight / kBlend25Scale; }

inline Pixel Blend25(Pixel s, Pixel d) {
    return ToChannel(Weigh25(Channel(s, kShiftR), Channel(d, kShiftR)), kShiftR) |
           ToChannel(Weigh25(Channel(s, kShiftG), Channel(d, kShiftG)), kShiftG) |
           ToChannel(Weigh25(Channel(s, kShiftB), Channel(d, kShiftB)), kShiftB);
}

// Row kernels. Source and destination never overlap here (BlitTo copies an overlapping source
// first), so the loops may read and write in any order.

// The keyed copy carries every sprite, so it works four pixels at a time where SSE2 is there
// (all x86-64): a pixel whose colour bits equal the key keeps the destination's value.
#if defined(__x86_64__) && defined(__linux__)
// Eight pixels at a time where the machine has AVX2 (chosen once, when the program loads).
__attribute__((target("avx2"))) void RowKeyedAvx2(Pixel* __restrict d, const Pixel* __restrict s, int n,
                                                  Pixel key) {
    int i = 0;
    constexpr int kLanes = 8;
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    const __m256i colourBits = _mm256_set1_epi32(static_cast<int>(kColourMask));
    for (; i + kLanes <= n; i += kLanes) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i isKey = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_xor_si256(sv, keys), colourBits),
                                                 _mm256_setzero_si256());
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_blendv_epi8(sv, dv, isKey));
    }
    for (; i < n; ++i) {
        const Pixel sp = s[i];
        if (((sp ^ key) & kColourMask) != 0) d[i] = sp;
    }
}
// Sixteen at a time with AVX-512: the pixels that are not the key are stored under a mask, so the
// destination is never read, and the row's tail is one more masked step.
__attribute__((target("avx512f"))) void RowKeyedAvx512(Pixel* __restrict d, const Pixel* __restrict s, int n,
                                                       Pixel key) {
    constexpr int kLanes = 16;
    const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
    const __m512i colourBits = _mm512_set1_epi32(static_cast<int>(kColourMask));
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const __m512i sv = _mm512_loadu_si512(s + i);
        _mm512_mask_storeu_epi32(d + i, _mm512_test_epi32_mask(_mm512_xor_si512(sv, keys), colourBits), sv);
    }
    if (i < n) {
        const auto tail = static_cast<__mmask16>((1u << (n - i)) - 1u);
        const __m512i sv = _mm512_maskz_loadu_epi32(tail, s + i);
        _mm512_mask_storeu_epi32(d + i,
                                 _mm512_mask_test_epi32_mask(tail, _mm512_xor_si512(sv, keys), colourBits), sv);
    }
}
const bool g_haveAvx2 = [] {
    __builtin_cpu_init();  // this runs among the constructors, maybe before the library's own
    return __builtin_cpu_supports("avx2") != 0;
}();
const bool g_haveAvx512 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
}();
#endif

void RowKeyed(Pixel* __restrict d, const Pixel* __restrict s, int n, Pixel key) {
#if defined(__x86_64__) && defined(__linux__)
    if (g_haveAvx512) {
        RowKeyedAvx512(d, s, n, key);
        return;
    }
    if (g_haveAvx2) {
        RowKeyedAvx2(d, s, n, key);
        return;
    }
#endif
    int i = 0;
#if defined(__SSE2__)
    constexpr int kLanes = 4;
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourMask));
    for (; i + kLanes <= n; i += kLanes) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i isKey =
            _mm_cmpeq_epi32(_mm_and_si128(_mm_xor_si128(sv, keys), colourBits), _mm_setzero_si128());
        const __m128i out = _mm_or_si128(_mm_and_si128(isKey, dv), _mm_andnot_si128(isKey, sv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i) {
        const Pixel sp = s[i];
        if (((sp ^ key) & kColourMask) != 0) d[i] = sp;
    }
}

// The opaque copy. Tile rows are short (32 pixels), where a call to memcpy per row costs more
// than the copy itself; long rows go to memcpy, which picks the widest moves the machine has.
constexpr int kShortRow = 64;

void RowCopy(Pixel* __restrict d, const Pixel* __restrict s, int n) {
    if (n >= kShortRow) {
        std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(Pixel));
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    constexpr int kLanes = 4;
    for (; i + 2 * kLanes <= n; i += 2 * kLanes) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + kLanes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + kLanes), b);
    }
#endif
    for (; i < n; ++i) d[i] = s[i];
}

void RowBlend50(Pixel* __restrict d, const Pixel* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = Average(s[i], d[i]);
}

void RowBlend50Keyed(Pixel* __restrict d, const Pixel* __restrict s, int n, Pixel key) {
    for (int i = 0; i < n; ++i) {
        const Pixel sp = s[i];
        d[i] = ((sp ^ key) & kColourMask) != 0 ? Average(sp, d[i]) : d[i];
    }
}

void RowBlend25(Pixel* __restrict d, const Pixel* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = Blend25(s[i], d[i]);
}

void RowBlend25Keyed(Pixel* __restrict d, const Pixel* __restrict s, int n, Pixel key) {
    for (int i = 0; i < n; ++i) {
        const Pixel sp = s[i];
        d[i] = ((sp ^ key) & kColourMask) != 0 ? Blend25(sp, d[i]) : d[i];
    }
}

bool KnownMode(BlitMode mode) {
    switch (mode) {
        case BlitMode::Opaque:
        case BlitMode::Keyed:
        case BlitMode::Blend50:
        case BlitMode::Blend50Keyed:
        case BlitMode::Blend25:
        case BlitMode::Blend25Keyed:
            return true;
    }
    return false;
}

// Rectangles are worked in 64 bits so hostile coordinates cannot overflow.
struct Box {
    std::int64_t left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

Box ToBox(const KitRect& r) { return {r.left, r.top, r.right, r.bottom}; }

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

// SDL_ttf is started with the first font of the program and stopped with the last one.
namespace {
int g_ttfUsers = 0;
}  // namespace

bool AcquireTtf() {
    if (g_ttfUsers == 0 && TTF_Init() != 0) return false;
    ++g_ttfUsers;
    return true;
}

void ReleaseTtf() {
    if (g_ttfUsers > 0 && --g_ttfUsers == 0) TTF_Quit();
}

TTF_Font* OpenFontForCell(const std::string& path, int cellHeight) {
    int points = cellHeight;
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    for (int pass = 0; font != nullptr && pass < kSizeFitPasses; ++pass) {
        const int lineHeight = TTF_FontHeight(font);
        if (lineHeight <= 0 || lineHeight == cellHeight) break;
        const int next = std::max(1, (points * cellHeight + lineHeight / 2) / lineHeight);
        if (next == points) break;
        points = next;
        if (TTF_SetFontSize(font, points) != 0) {
            TTF_CloseFont(font);
            font = nullptr;
        }
    }
    return font;
}

// The ink of one rendered line: which pixels of its cell the glyphs cover.
// The ink as runs of neighbouring ink pixels, row by row: a line is then drawn as a few fills
// rather than a test per pixel of its cell.
struct KitSurface::TextInk {
    struct Run {
        std::int32_t x;
        std::int32_t length;
    };
    std::string text;
    int width = 0;
    int height = 0;
    std::vector<Run> runs;
    std::vector<std::size_t> rowStarts;  // row y's runs are runs[rowStarts[y] .. rowStarts[y + 1])
};

struct KitSurface::TextState {
    TTF_Font* font = nullptr;
    std::vector<TextInk> inks;  // lines rendered lately, newest last

    ~TextState() {
        if (font != nullptr) {
            TTF_CloseFont(font);
            ReleaseTtf();
        }
    }
};

// The colour-numbered pictures whose 32-bit copies are held, drawn longest ago first. Made once
// and never freed, so that a surface destroyed among the program's last destructors still finds it.
struct ExpandedPixels {
    std::vector<const KitSurface*> held;
    std::int64_t bytes = 0;

    static ExpandedPixels& Get() {
        static auto* all = new ExpandedPixels;
        return *all;
    }
    static std::int64_t BytesOf(const KitSurface& s) {
        return std::int64_t{s.width_} * s.height_ * static_cast<std::int64_t>(sizeof(Pixel));
    }
    // The 32-bit pixels of s's colour numbers, into s.pixels_; false without memory for them.
    static bool Expand(const KitSurface& s) {
        try {
            s.pixels_.resize(s.indices_.size());
        } catch (const std::bad_alloc&) {
            return false;
        }
        const Pixel* table = s.palette_.data();
        const std::uint8_t* from = s.indices_.data();
        Pixel* to = s.pixels_.data();
        for (std::size_t i = 0, n = s.indices_.size(); i < n; ++i) to[i] = table[from[i]];
        return true;
    }
    // Forgets s; true when it was held.
    bool Forget(const KitSurface& s) {
        const auto at = std::find(held.begin(), held.end(), &s);
        if (at == held.end()) return false;
        held.erase(at);
        bytes -= BytesOf(s);
        return true;
    }
};

KitSurface::KitSurface() = default;

KitSurface::~KitSurface() { DropExpansion(); }

const KitSurface* KitSurface::lastDrawn_ = nullptr;

void KitSurface::DropExpansion() const {
    if (lastDrawn_ == this) lastDrawn_ = nullptr;
    if (ExpandedPixels::Get().Forget(*this) && !indices_.empty()) std::vector<Pixel>().swap(pixels_);
}

const Pixel* KitSurface::DrawnPixelsAfterOthers() const {
    if (indices_.empty()) return pixels_.data();
    lastDrawn_ = nullptr;  // until this one is held
    ExpandedPixels& cache = ExpandedPixels::Get();
    if (!pixels_.empty()) {
        // Drawn again: now the newest.
        if (cache.held.back() != this) {
            const auto at = std::find(cache.held.begin(), cache.held.end(), this);
            std::rotate(at, at + 1, cache.held.end());
        }
        lastDrawn_ = this;
        return pixels_.data();
    }
    const std::int64_t need = ExpandedPixels::BytesOf(*this);
    while (!cache.held.empty() && cache.bytes + need > kExpandedPixelsBytes)
        cache.held.front()->DropExpansion();
    if (!ExpandedPixels::Expand(*this)) return nullptr;
    cache.held.push_back(this);
    cache.bytes += need;
    lastDrawn_ = this;
    return pixels_.data();
}

bool KitSurface::Settle() const {
    if (indices_.empty()) return true;
    if (pixels_.empty() && !ExpandedPixels::Expand(*this)) return false;
    ExpandedPixels::Get().Forget(*this);
    if (lastDrawn_ == this) lastDrawn_ = nullptr;
    std::vector<std::uint8_t>().swap(indices_);
    std::vector<Pixel>().swap(palette_);
    return true;
}

int KitSurface::Create(int width, int height) {
    if (width <= 0 || height <= 0) return kErrInvalid;
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
        std::int64_t{width} * height > kMaxSurfacePixels) {
        return kErrNoMemory;
    }
    std::vector<Pixel> pixels;
    try {
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    }
    return AdoptPixels(width, height, std::move(pixels));
}

int KitSurface::AdoptPixels(int width, int height, std::vector<Pixel> pixels, DecodedCharge charge) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return kErrInvalid;
    }
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
        std::int64_t{width} * height > kMaxSurfacePixels) {
        return kErrNoMemory;
    }
    DropExpansion();
    std::vector<std::uint8_t>().swap(indices_);
    std::vector<Pixel>().swap(palette_);
    pixels_ = std::move(pixels);
    charge_ = std::move(charge);
    width_ = width;
    height_ = height;
    clip_ = KitRect{0, 0, width, height};
    return kOk;
}

int KitSurface::CreateFromMemory(KitScreen* /*screen*/, const std::uint8_t* data, std::size_t size,
                                 int /*memoryType*/) {
    if (data == nullptr || size == 0) return kErrLoad;
    int width = 0;
    int height = 0;
    if (!KitImage::Measure(data, size, width, height)) {
        // Decode says on standard error when the file is no picture at all.
        DecodedImage none;
        KitImage::Decode(data, size, none);
        return kErrLoad;
    }
    // Charged as the surface keeps them, before any decoder allocates.
    DecodedCharge charge;
    if (!charge.Take(DataKind::Picture, std::int64_t{width} * height * static_cast<std::int64_t>(sizeof(Pixel))))
        return kErrNoMemory;
    // The charge stays the picture's 32-bit size when it is kept as colour numbers: its copy
    // for the blits takes that much while it is held.
    DecodedImage image;
    if (!KitImage::Decode(data, size, image, IndexedPixels::Keep)) return kErrLoad;
    if (!charge.Take(DataKind::Picture,
                     std::int64_t{image.width} * image.height * static_cast<std::int64_t>(sizeof(Pixel))))
        return kErrNoMemory;
    if (image.indices.empty())
        return AdoptPixels(image.width, image.height, std::move(image.pixels), std::move(charge));
    if (image.palette.size() != kIndexedColours ||
        image.indices.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return kErrInvalid;
    const int adopted = AdoptPixels(1, 1, std::vector<Pixel>(1), std::move(charge));
    if (adopted != kOk) return adopted;
    std::vector<Pixel>().swap(pixels_);
    indices_ = std::move(image.indices);
    palette_ = std::move(image.palette);
    width_ = image.width;
    height_ = image.height;
    clip_ = KitRect{0, 0, width_, height_};
    return kOk;
}

int KitSurface::CreateFromFile(KitScreen* screen, const char* fileName, int memoryType) {
    if (fileName == nullptr) return kErrInvalid;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes)) return kErrLoad;
    return CreateFromMemory(screen, bytes.data(), bytes.size(), memoryType);
}

void KitSurface::Release() {
    DropExpansion();
    std::vector<Pixel>().swap(pixels_);
    std::vector<std::uint8_t>().swap(indices_);
    std::vector<Pixel>().swap(palette_);
    charge_.Release();
    width_ = 0;
    height_ = 0;
    clip_ = KitRect{};
}

Pixel KitSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    return pixels_.empty() ? palette_[indices_[at]] : pixels_[at];
}

void KitSurface::SetPixel(int x, int y, Pixel value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !Settle()) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = value;
}

void KitSurface::Fill(Pixel value) {
    if (Settle()) std::fill(pixels_.begin(), pixels_.end(), value);
}

int KitSurface::SetColorKey() {
    if (!HasPixels()) return kErrInvalid;
    return SetColorKey(GetPixel(0, 0));
}

int KitSurface::SetColorKey(Pixel colour) {
    colorKey_ = colour & kColourMask;
    hasColorKey_ = true;
    return kOk;
}

void KitSurface::SetClipRect(const KitRect& rect) {
    const Box b = Intersect(ToBox(rect), Box{0, 0, width_, height_});
    if (b.Empty()) {
        clip_ = KitRect{0, 0, 0, 0};
        return;
    }
    clip_ = KitRect{static_cast<std::int32_t>(b.left), static_cast<std::int32_t>(b.top),
                    static_cast<std::int32_t>(b.right), static_cast<std::int32_t>(b.bottom)};
}

KitRect KitSurface::GetClipRect() const { return clip_; }

int KitSurface::BlitTo(KitSurface& dest, int x, int y, const KitRect& srcRect, BlitMode mode) const {
    if (!HasPixels() || !dest.HasPixels() || !KnownMode(mode)) return kErrInvalid;

    // Source rectangle against the source clip; the destination corner follows its left/top.
    Box src = ToBox(srcRect);
    const Box srcClip = ToBox(clip_);
    std::int64_t dx = x;
    std::int64_t dy = y;
    if (src.left < srcClip.left) {
        dx += srcClip.left - src.left;
        src.left = srcClip.left;
    }
    if (src.top < srcClip.top) {
        dy += srcClip.top - src.top;
        src.top = srcClip.top;
    }
    src.right = std::min(src.right, srcClip.right);
    src.bottom = std::min(src.bottom, srcClip.bottom);
    if (src.Empty()) return kOk;

    // Destination rectangle against the destination clip, moving the source edges along.
    Box dst{dx, dy, dx + (src.right - src.left), dy + (src.bottom - src.top)};
    const Box dstClip = ToBox(dest.clip_);
    if (dst.left < dstClip.left) {
        src.left += dstClip.left - dst.left;
        dst.left = dstClip.left;
    }
    if (dst.top < dstClip.top) {
        src.top += dstClip.top - dst.top;
        dst.top = dstClip.top;
    }
    if (dst.right > dstClip.right) {
        src.right -= dst.right - dstClip.right;
        dst.right = dstClip.right;
    }
    if (dst.bottom > dstClip.bottom) {
        src.bottom -= dst.bottom - dstClip.bottom;
        dst.bottom = dstClip.bottom;
    }
    if (dst.Empty() || src.Empty()) return kOk;

    const int w = static_cast<int>(dst.right - dst.left);
    const int h = static_cast<int>(dst.bottom - dst.top);
    const int srcPitch = width_;
    const int dstPitch = dest.width_;
    // The destination first: a colour-numbered destination is settled, which no later
    // expansion of the source can let go.
    Pixel* destPixels = dest.Pixels();
    const Pixel* srcPixels = DrawnPixels();
    if (destPixels == nullptr || srcPixels == nullptr) return kErrNoMemory;
    const Pixel* s = srcPixels + src.top * srcPitch + src.left;
    Pixel* d = destPixels + dst.top * dstPitch + dst.left;

    // A blit of a surface onto itself over an overlapping area reads from a copy of the source
    // area, so every mode sees the source as it was before the blit.
    std::vector<Pixel> copy;
    if (&dest == this && Intersect(src, dst).Empty() == false) {
        if (mode == BlitMode::Opaque) {
            // Rows copied in the order that never overwrites a row still to be read.
            const bool upward = dst.top > src.top;
            for (int row = 0; row < h; ++row) {
                const int r = upward ? h - 1 - row : row;
                std::memmove(d + static_cast<std::ptrdiff_t>(r) * dstPitch,
                             s + static_cast<std::ptrdiff_t>(r) * srcPitch,
                             static_cast<std::size_t>(w) * sizeof(Pixel));
            }
            return kOk;
        }
        copy.resize(static_cast<std::size_t>(w) * h);
        for (int r = 0; r < h; ++r) {
            std::memcpy(copy.data() + static_cast<std::ptrdiff_t>(r) * w,
                        s + static_cast<std::ptrdiff_t>(r) * srcPitch,
                        static_cast<std::size_t>(w) * sizeof(Pixel));
        }
        s = copy.data();
    }
    const int readPitch = copy.empty() ? srcPitch : w;
    const Pixel key = colorKey_;

    // One loop per mode, so the choice is made once per blit rather than once per row.
    const auto eachRow = [&](auto&& row) {
        for (int r = 0; r < h; ++r) {
            row(d + static_cast<std::ptrdiff_t>(r) * dstPitch, s + static_cast<std::ptrdiff_t>(r) * readPitch);
        }
    };
    switch (mode) {
        case BlitMode::Opaque:
            // Whole 32-pixel rows are what every scene tile draws: a copy of constant size.
            if (w == kTileRowPixels)
                eachRow([](Pixel* dr, const Pixel* sr) { std::memcpy(dr, sr, kTileRowPixels * sizeof(Pixel)); });
            else
                eachRow([w](Pixel* dr, const Pixel* sr) { RowCopy(dr, sr, w); });
            break;
        case BlitMode::Keyed:
            eachRow([w, key](Pixel* dr, const Pixel* sr) { RowKeyed(dr, sr, w, key); });
            break;
        case BlitMode::Blend50:
            eachRow([w](Pixel* dr, const Pixel* sr) { RowBlend50(dr, sr, w); });
            break;
        case BlitMode::Blend50Keyed:
            eachRow([w, key](Pixel* dr, const Pixel* sr) { RowBlend50Keyed(dr, sr, w, key); });
            break;
        case BlitMode::Blend25:
            eachRow([w](Pixel* dr, const Pixel* sr) { RowBlend25(dr, sr, w); });
            break;
        case BlitMode::Blend25Keyed:
            eachRow([w, key](Pixel* dr, const Pixel* sr) { RowBlend25Keyed(dr, sr, w, key); });
            break;
    }
    return kOk;
}

int KitSurface::CreateTextFont(const char* face, int /*width*/, int height, int weight) {
    if (face == nullptr) return kErrInvalid;
    // GDI reads a negative height as the character height and 0 as "any"; both come out close
    // enough as a cell of that many pixels here.
    int cell = height < 0 ? -height : height;
    if (cell == 0) cell = kDefaultCellHeight;
    if (cell > kMaxCellHeight) return kErrInvalid;
    const bool bold = weight >= kBoldWeight;

    // The face asked for, else whatever sans font the system offers.
    TTF_Font* font = nullptr;
    bool fileIsBold = false;
    if (!AcquireTtf()) return kErrLoad;
    for (const char* name : {face, kFallbackFace}) {
        const FontFile file = FindFontFile(name, bold);
        if (file.path.empty()) continue;
        font = OpenFontForCell(file.path, cell);
        if (font != nullptr) {
            fileIsBold = file.bold;
            break;
        }
    }
    if (font == nullptr) {
        ReleaseTtf();
        return kErrLoad;
    }
    // A face without a bold file is emboldened by SDL_ttf instead.
    if (bold && !fileIsBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    text_ = std::make_unique<TextState>();  // a second font replaces the first
    text_->font = font;
    return kOk;
}

bool KitSurface::HasTextFont() const { return text_ != nullptr && text_->font != nullptr; }

int KitSurface::AcquireDC() {
    if (!HasPixels()) return kErrInvalid;
    ++dcDepth_;
    return kOk;
}

int KitSurface::ReleaseDC() {
    if (dcDepth_ <= 0) return kErrInvalid;
    --dcDepth_;
    return kOk;
}

// PrintText always writes with the surface's font, so selecting only checks there is one; it
// still takes the DC like every text call, nesting inside an outer AcquireDC.
int KitSurface::SelectTextFont() {
    if (!HasTextFont()) return kErrInvalid;
    if (AcquireDC() != kOk) return kErrInvalid;
    return ReleaseDC();
}

const KitSurface::TextInk* KitSurface::InkFor(const char* text) {
    for (const TextInk& cached : text_->inks)
        if (cached.text == text) return &cached;
    // The colour does not matter for the coverage; white renders it.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(text_->font, text, SDL_Color{255, 255, 255, kAlphaOpaque});
    if (glyphs != nullptr && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        glyphs = converted;
    }
    if (glyphs == nullptr) return nullptr;
    TextInk line;
    line.text = text;
    line.width = glyphs->w;
    line.height = glyphs->h;
    line.rowStarts.assign(static_cast<std::size_t>(glyphs->h) + 1, 0);
    if (SDL_LockSurface(glyphs) == 0) {
        const auto* base = static_cast<const std::uint8_t*>(glyphs->pixels);
        for (int py = 0; py < glyphs->h; ++py) {
            const auto* row = reinterpret_cast<const Uint32*>(base + py * glyphs->pitch);
            // Text is drawn unsmoothed, as the desktop draws it on a game's surface: a pixel is
            // ink or background, so the HUD red stays pure.
            const auto isInk = [row](int px) { return static_cast<int>(row[px] >> 24) >= kInkCoverage; };
            for (int px = 0; px < glyphs->w;) {
                if (!isInk(px)) {
                    ++px;
                    continue;
                }
                const int start = px;
                while (px < glyphs->w && isInk(px)) ++px;
                line.runs.push_back(TextInk::Run{start, px - start});
            }
            line.rowStarts[static_cast<std::size_t>(py) + 1] = line.runs.size();
        }
        SDL_UnlockSurface(glyphs);
    } else {
        line.height = 0;
        line.rowStarts.assign(1, 0);
    }
    SDL_FreeSurface(glyphs);
    // The HUD prints the same few lines every frame: keep the latest ones rendered.
    if (text_->inks.size() >= kTextInkCacheSize) text_->inks.erase(text_->inks.begin());
    text_->inks.push_back(std::move(line));
    return &text_->inks.back();
}

int KitSurface::PrintText(int x, int y, std::uint32_t colorRef, const char* text) {
    if (!HasTextFont() || text == nullptr) return kErrInvalid;
    if (AcquireDC() != kOk) return kErrInvalid;
    if (!Settle()) {
        ReleaseDC();
        return kErrNoMemory;
    }
    int result = kOk;
    if (*text != '\0') {
        const Pixel colour = (colorRef & 0xFFu) << kShiftR | ((colorRef >> 8) & 0xFFu) << kShiftG |
                             ((colorRef >> 16) & 0xFFu) << kShiftB;
        const TextInk* line = InkFor(text);
        if (line == nullptr) {
            result = kErrInvalid;
        } else {
            const Box area = Intersect(Box{x, y, std::int64_t{x} + line->width, std::int64_t{y} + line->height},
                                       ToBox(clip_));
            for (std::int64_t py = area.top; py < area.bottom && !area.Empty(); ++py) {
                Pixel* out = pixels_.data() + py * width_;
                const std::size_t row = static_cast<std::size_t>(py - y);
                for (std::size_t r = line->rowStarts[row]; r < line->rowStarts[row + 1]; ++r) {
                    const std::int64_t from =
                        std::max<std::int64_t>(area.left, std::int64_t{x} + line->runs[r].x);
                    const std::int64_t to =
                        std::min<std::int64_t>(area.right,
                                               std::int64_t{x} + line->runs[r].x + line->runs[r].length);
                    if (from < to) std::fill(out + from, out + to, colour);
                }
            }
        }
    }
    ReleaseDC();
    return result;
}

}  // namespace kit
