// quantize.cpp -- median-cut colour reduction with light ordered dithering (deterministic).
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "datagen/image_io.h"

namespace datagen {
namespace {

// Colours are counted on a 6-bit-per-channel grid; the palette uses the full-precision means.
constexpr int kGridBits = 6;
constexpr int kGridSide = 1 << kGridBits;
constexpr int kGridShift = 8 - kGridBits;
constexpr int kGridCells = kGridSide * kGridSide * kGridSide;
constexpr int kMaxColours = 256;

// 4 x 4 Bayer matrix; the dither offset is (value - 7.5) * kDitherStep / 16 per channel, small
// enough to break up banding in gradients without visible noise.
constexpr std::array<std::array<int, 4>, 4> kBayer = {{
    {{0, 8, 2, 10}},
    {{12, 4, 14, 6}},
    {{3, 11, 1, 9}},
    {{15, 7, 13, 5}},
}};
constexpr int kDitherStep = 6;
constexpr int kUnmapped = -1;

struct Bin {
    std::uint32_t count = 0;
    std::uint64_t sum[3] = {0, 0, 0};
    int Mean(int ch) const { return static_cast<int>((sum[ch] + count / 2) / count); }
};

struct Box {
    std::vector<int> cells;  // grid cells with a non-zero count
    double error = 0.0;      // weighted squared distance from the box mean
    int axis = 0;            // channel of largest spread
};

int Channel(std::uint32_t rgb, int ch) { return static_cast<int>((rgb >> (16 - 8 * ch)) & 0xFF); }

int CellOf(int r, int g, int b) {
    return ((r >> kGridShift) << (2 * kGridBits)) | ((g >> kGridShift) << kGridBits) | (b >> kGridShift);
}

void Measure(Box& box, const std::vector<Bin>& bins) {
    double n = 0, s[3] = {0, 0, 0}, ss[3] = {0, 0, 0};
    for (int cell : box.cells) {
        const Bin& bin = bins[cell];
        n += bin.count;
        for (int ch = 0; ch < 3; ++ch) {
            const double m = static_cast<double>(bin.sum[ch]) / bin.count;
            s[ch] += m * bin.count;
            ss[ch] += m * m * bin.count;
        }
    }
    box.error = 0;
    double best = -1;
    for (int ch = 0; ch < 3; ++ch) {
        const double var = ss[ch] - s[ch] * s[ch] / n;
        box.error += var;
        if (var > best) {
            best = var;
            box.axis = ch;
        }
    }
}

// Splits the box at the weighted median of its widest channel; false when it cannot be split.
bool Split(Box& box, Box& other, const std::vector<Bin>& bins) {
    if (box.cells.size() < 2) return false;
    const int axis = box.axis;
    std::sort(box.cells.begin(), box.cells.end(), [&](int a, int b) {
        const int ma = bins[a].Mean(axis), mb = bins[b].Mean(axis);
        return ma != mb ? ma < mb : a < b;
    });
    std::uint64_t total = 0;
    for (int cell : box.cells) total += bins[cell].count;
    std::uint64_t running = 0;
    std::size_t cut = 1;
    for (std::size_t i = 0; i + 1 < box.cells.size(); ++i) {
        running += bins[box.cells[i]].count;
        cut = i + 1;
        if (running * 2 >= total) break;
    }
    other.cells.assign(box.cells.begin() + static_cast<std::ptrdiff_t>(cut), box.cells.end());
    box.cells.resize(cut);
    Measure(box, bins);
    Measure(other, bins);
    return true;
}

std::uint32_t BoxColour(const Box& box, const std::vector<Bin>& bins) {
    std::uint64_t n = 0, s[3] = {0, 0, 0};
    for (int cell : box.cells) {
        n += bins[cell].count;
        for (int ch = 0; ch < 3; ++ch) s[ch] += bins[cell].sum[ch];
    }
    std::uint32_t rgb = 0;
    for (int ch = 0; ch < 3; ++ch) rgb = (rgb << 8) | static_cast<std::uint32_t>((s[ch] + n / 2) / n);
    return rgb;
}

int Nearest(const std::vector<std::uint32_t>& palette, int r, int g, int b) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = Channel(palette[i], 0) - r;
        const int dg = Channel(palette[i], 1) - g;
        const int db = Channel(palette[i], 2) - b;
        // Green weighs most and blue least, as the eye does.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

IndexedImage Quantize(const RgbImage& image, int colours) {
    IndexedImage out;
    out.width = image.width;
    out.height = image.height;
    colours = std::clamp(colours, 1, kMaxColours);

    std::vector<Bin> bins(kGridCells);
    for (std::uint32_t p : image.pixels) {
        Bin& bin = bins[CellOf(Channel(p, 0), Channel(p, 1), Channel(p, 2))];
        ++bin.count;
        for (int ch = 0; ch < 3; ++ch) bin.sum[ch] += Channel(p, ch);
    }
    std::vector<Box> boxes(1);
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (bins[cell].count != 0) boxes[0].cells.push_back(cell);
    }
    if (boxes[0].cells.empty()) return out;
    Measure(boxes[0], bins);

    // Always split the box with the largest error: the palette follows where colour matters.
    while (static_cast<int>(boxes.size()) < colours) {
        int worst = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].cells.size() >= 2 && (worst < 0 || boxes[i].error > boxes[worst].error)) {
                worst = static_cast<int>(i);
            }
        }
        if (worst < 0) break;
        Box other;
        Split(boxes[worst], other, bins);
        boxes.push_back(std::move(other));
    }
    for (const Box& box : boxes) out.palette.push_back(BoxColour(box, bins));

    // Dithered lookup through a lazily filled inverse colour map on the counting grid.
    std::vector<int> inverse(kGridCells, kUnmapped);
    out.indices.resize(image.pixels.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
            const std::uint32_t p = image.pixels[at];
            const int offset = ((kBayer[y & 3][x & 3] * 2 - 15) * kDitherStep) / 32;
            const int r = std::clamp(Channel(p, 0) + offset, 0, 255);
            const int g = std::clamp(Channel(p, 1) + offset, 0, 255);
            const int b = std::clamp(Channel(p, 2) + offset, 0, 255);
            const int cell = CellOf(r, g, b);
            if (inverse[cell] == kUnmapped) {
                const int half = 1 << (kGridShift - 1);
                inverse[cell] = Nearest(out.palette, ((r >> kGridShift) << kGridShift) + half,
                                        ((g >> kGridShift) << kGridShift) + half,
                                        ((b >> kGridShift) << kGridShift) + half);
            }
            out.indices[at] = static_cast<std::uint8_t>(inverse[cell]);
        }
    }
    return out;
}

}  // namespace datagen
