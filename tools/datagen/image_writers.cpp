// image_writers.cpp -- TGA 2.0, PCX and Photoshop writers for 24-bit images (our own encoders).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datagen/image_io.h"

namespace datagen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// TGA: run-length truecolour with the 2.0 footer (no extension or developer area).
constexpr int kTgaHeaderBytes = 18;
constexpr int kTgaImageTypeOffset = 2;
constexpr int kTgaWidthOffset = 12;
constexpr int kTgaHeightOffset = 14;
constexpr int kTgaDepthOffset = 16;
constexpr int kTgaDescriptorOffset = 17;
constexpr std::uint8_t kTgaRleTrueColour = 10;
constexpr std::uint8_t kTgaDepth = 24;
constexpr std::uint8_t kTgaDescriptorBottomLeft = 0;  // no alpha bits, rows stored bottom-up
constexpr int kTgaMaxPacket = 128;
constexpr std::uint8_t kTgaRunFlag = 0x80;
constexpr char kTgaSignature[] = "TRUEVISION-XFILE.";  // with its terminating zero

// PCX: version 5, run-length encoded, three 8-bit planes per line.
constexpr int kPcxHeaderBytes = 128;
constexpr int kPcxManufacturerOffset = 0;
constexpr int kPcxVersionOffset = 1;
constexpr int kPcxEncodingOffset = 2;
constexpr int kPcxBitsOffset = 3;
constexpr int kPcxXMaxOffset = 8;  // xmin and ymin (offsets 4 and 6) stay 0
constexpr int kPcxYMaxOffset = 10;
constexpr int kPcxHDpiOffset = 12;
constexpr int kPcxVDpiOffset = 14;
constexpr std::uint8_t kPcxManufacturer = 10;
constexpr std::uint8_t kPcxVersion = 5;
constexpr std::uint8_t kPcxEncodingRle = 1;
constexpr std::uint8_t kPcxBitsPerPlane = 8;
constexpr std::uint8_t kPcxPlanes = 3;
constexpr int kPcxMaxRun = 63;
constexpr std::uint8_t kPcxRunMarker = 0xC0;
constexpr std::uint16_t kPcxDpi = 72;
constexpr int kPcxPlanesOffset = 65;
constexpr int kPcxBytesPerLineOffset = 66;
constexpr int kPcxPaletteInfoOffset = 68;
constexpr std::uint16_t kPcxPaletteColour = 1;

// PSD: version 1, RGB, 8 bits per channel, PackBits rows.
constexpr std::uint16_t kPsdVersion = 1;
constexpr int kPsdReservedBytes = 6;
constexpr std::uint16_t kPsdChannels = 3;
constexpr std::uint16_t kPsdDepth = 8;
constexpr std::uint16_t kPsdModeRgb = 3;
constexpr std::uint16_t kPsdCompressionRle = 1;
constexpr int kPsdMaxPacket = 128;

constexpr int kShiftRed = 16;
constexpr int kShiftGreen = 8;

std::uint8_t Channel(std::uint32_t pixel, int plane) {
    // plane 0 red, 1 green, 2 blue
    return static_cast<std::uint8_t>(pixel >> (kShiftRed - plane * kShiftGreen));
}

void PutLe16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutLe32(Bytes& out, std::uint32_t v) {
    PutLe16(out, v & 0xFFFFu);
    PutLe16(out, v >> 16);
}

void PutBe16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutBe32(Bytes& out, std::uint32_t v) {
    PutBe16(out, v >> 16);
    PutBe16(out, v & 0xFFFFu);
}

void SetLe16(Bytes& out, int offset, std::uint32_t v) {
    out[offset] = static_cast<std::uint8_t>(v);
    out[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

bool SizeOk(const std::string& path, const RgbImage& image, int maxSide) {
    if (image.width <= 0 || image.height <= 0 || image.width > maxSide || image.height > maxSide ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        std::fprintf(stderr, "datagen: bad image size for %s\n", path.c_str());
        return false;
    }
    return true;
}

const std::uint32_t* Row(const RgbImage& image, int y) {
    return &image.pixels[static_cast<std::size_t>(y) * image.width];
}

// One row as TGA packets: runs of equal pixels, literal packets in between; packets never
// cross a row, as the format asks.
void TgaRow(Bytes& out, const std::uint32_t* row, int width) {
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < kTgaMaxPacket && row[x + run] == row[x]) ++run;
        if (run > 1) {
            out.push_back(static_cast<std::uint8_t>(kTgaRunFlag | (run - 1)));
            out.push_back(Channel(row[x], 2));
            out.push_back(Channel(row[x], 1));
            out.push_back(Channel(row[x], 0));
            x += run;
            continue;
        }
        int literal = 1;
        while (x + literal < width && literal < kTgaMaxPacket &&
               !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1])) {
            ++literal;
        }
        out.push_back(static_cast<std::uint8_t>(literal - 1));
        for (int i = 0; i < literal; ++i) {
            out.push_back(Channel(row[x + i], 2));
            out.push_back(Channel(row[x + i], 1));
            out.push_back(Channel(row[x + i], 0));
        }
        x += literal;
    }
}

// One plane line as PCX runs. A single byte below the run marker stands for itself; anything
// else goes out as a counted run.
void PcxPlane(Bytes& out, const std::uint8_t* line, int count) {
    int x = 0;
    while (x < count) {
        int run = 1;
        while (x + run < count && run < kPcxMaxRun && line[x + run] == line[x]) ++run;
        if (run == 1 && line[x] < kPcxRunMarker) {
            out.push_back(line[x]);
        } else {
            out.push_back(static_cast<std::uint8_t>(kPcxRunMarker | run));
            out.push_back(line[x]);
        }
        x += run;
    }
}

// PackBits: a header n >= 0 copies n + 1 literal bytes, -1 .. -127 repeats the next byte 1 - n
// times.
Bytes PackBits(const std::uint8_t* line, int count) {
    Bytes out;
    int x = 0;
    while (x < count) {
        int run = 1;
        while (x + run < count && run < kPsdMaxPacket && line[x + run] == line[x]) ++run;
        if (run > 1) {
            out.push_back(static_cast<std::uint8_t>(1 - run));
            out.push_back(line[x]);
            x += run;
            continue;
        }
        int literal = 1;
        while (x + literal < count && literal < kPsdMaxPacket &&
               !(x + literal + 1 < count && line[x + literal] == line[x + literal + 1])) {
            ++literal;
        }
        out.push_back(static_cast<std::uint8_t>(literal - 1));
        out.insert(out.end(), line + x, line + x + literal);
        x += literal;
    }
    return out;
}

constexpr int kMaxSide16 = 0xFFFF;  // TGA and PCX store their sides in 16 bits
constexpr int kPsdMaxSide = 30000;  // the classic Photoshop document limit

}  // namespace

bool WriteTga(const std::string& path, const RgbImage& image) {
    if (!SizeOk(path, image, kMaxSide16)) return false;
    Bytes out(kTgaHeaderBytes, 0);
    out[kTgaImageTypeOffset] = kTgaRleTrueColour;
    SetLe16(out, kTgaWidthOffset, static_cast<std::uint32_t>(image.width));
    SetLe16(out, kTgaHeightOffset, static_cast<std::uint32_t>(image.height));
    out[kTgaDepthOffset] = kTgaDepth;
    out[kTgaDescriptorOffset] = kTgaDescriptorBottomLeft;
    for (int y = image.height - 1; y >= 0; --y) TgaRow(out, Row(image, y), image.width);
    PutLe32(out, 0);  // extension area offset: none
    PutLe32(out, 0);  // developer directory offset: none
    out.insert(out.end(), kTgaSignature, kTgaSignature + sizeof(kTgaSignature));
    return WriteImageFile(path, out);
}

bool WritePcx(const std::string& path, const RgbImage& image) {
    if (!SizeOk(path, image, kMaxSide16)) return false;
    // Each plane line is padded to an even byte count.
    const int bytesPerLine = (image.width + 1) & ~1;
    Bytes out(kPcxHeaderBytes, 0);
    out[kPcxManufacturerOffset] = kPcxManufacturer;
    out[kPcxVersionOffset] = kPcxVersion;
    out[kPcxEncodingOffset] = kPcxEncodingRle;
    out[kPcxBitsOffset] = kPcxBitsPerPlane;
    SetLe16(out, kPcxXMaxOffset, static_cast<std::uint32_t>(image.width - 1));
    SetLe16(out, kPcxYMaxOffset, static_cast<std::uint32_t>(image.height - 1));
    SetLe16(out, kPcxHDpiOffset, kPcxDpi);
    SetLe16(out, kPcxVDpiOffset, kPcxDpi);
    // The 16-colour map (from offset 16) stays zero: the planes carry the colours.
    out[kPcxPlanesOffset] = kPcxPlanes;
    SetLe16(out, kPcxBytesPerLineOffset, static_cast<std::uint32_t>(bytesPerLine));
    SetLe16(out, kPcxPaletteInfoOffset, kPcxPaletteColour);
    std::vector<std::uint8_t> line(bytesPerLine, 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = Row(image, y);
        for (int plane = 0; plane < kPcxPlanes; ++plane) {
            for (int x = 0; x < image.width; ++x) line[x] = Channel(row[x], plane);
            PcxPlane(out, line.data(), bytesPerLine);
        }
    }
    return WriteImageFile(path, out);
}

bool WritePsd(const std::string& path, const RgbImage& image) {
    if (!SizeOk(path, image, kPsdMaxSide)) return false;
    Bytes out = {'8', 'B', 'P', 'S'};
    PutBe16(out, kPsdVersion);
    out.insert(out.end(), kPsdReservedBytes, 0);
    PutBe16(out, kPsdChannels);
    PutBe32(out, static_cast<std::uint32_t>(image.height));
    PutBe32(out, static_cast<std::uint32_t>(image.width));
    PutBe16(out, kPsdDepth);
    PutBe16(out, kPsdModeRgb);
    PutBe32(out, 0);  // colour mode data
    PutBe32(out, 0);  // image resources
    PutBe32(out, 0);  // layers and masks
    PutBe16(out, kPsdCompressionRle);
    // The row byte counts of every channel come first, then the packed rows, plane by plane.
    std::vector<Bytes> rows;
    rows.reserve(static_cast<std::size_t>(kPsdChannels) * image.height);
    std::vector<std::uint8_t> line(image.width);
    for (int plane = 0; plane < kPsdChannels; ++plane) {
        for (int y = 0; y < image.height; ++y) {
            const std::uint32_t* row = Row(image, y);
            for (int x = 0; x < image.width; ++x) line[x] = Channel(row[x], plane);
            rows.push_back(PackBits(line.data(), image.width));
        }
    }
    for (const Bytes& packed : rows) PutBe16(out, static_cast<std::uint32_t>(packed.size()));
    for (const Bytes& packed : rows) out.insert(out.end(), packed.begin(), packed.end());
    return WriteImageFile(path, out);
}

}  // namespace datagen
