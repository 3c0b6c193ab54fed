// bmp_writer.cpp -- Windows bitmap writers: 24-bit true colour and 8-bit with a colour table.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datagen/image_io.h"

namespace datagen {
namespace {

// Builds uncompressed Windows bitmaps in memory and writes each one to disk in a single call. Both
// writers reject a bad image first, then work out the padded row length, append the headers, the
// colour table where there is one, and the rows to one byte vector, and pass that to
// WriteImageFile. A rejected image therefore leaves an existing file of that name untouched. A
// failure prints a line to stderr and comes back as false.
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;   // BITMAPINFOHEADER
constexpr int kPaletteEntryBytes = 4;  // blue, green, red, reserved
constexpr int kMaxPaletteEntries = 256;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi, what paint programs write

// Rows are stored bottom-up, each padded to a multiple of four bytes.
int RowStride(int width, int bytesPerPixel) { return (width * bytesPerPixel + 3) & ~3; }

// Low byte first whatever the host's byte order, as the format wants: 0x1234 goes out as 34 12.
// Bits above the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

// Appends exactly 54 bytes and no colour table; the caller must add paletteEntries entries of four
// bytes next, as the pixel offset already counts them. The offset is 54 for a 24-bit image and 54
// + 1024 = 1078 with 256 colours.
void PutHeaders(std::vector<std::uint8_t>& out, int width, int height, int bitsPerPixel, int paletteEntries,
                std::uint32_t pixelBytes) {
    const std::uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + paletteEntries * kPaletteEntryBytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + pixelBytes);  // file size
    Put32(out, 0);                    // reserved
    Put32(out, offset);               // start of the pixels
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
    Put16(out, 1);                                   // planes
    Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    Put32(out, 0);  // BI_RGB, no compression
    Put32(out, pixelBytes);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, static_cast<std::uint32_t>(paletteEntries));  // colours used
    Put32(out, 0);                                           // all colours important
}

bool ValidSize(const std::string& path, int width, int height, std::size_t count) {
    // Signs are tested before the casts: -2 by -3 would wrap round to 6 and match six pixels. The
    // count must match exactly because the row loops index by width and height alone.
    if (width <= 0 || height <= 0 ||
        count != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        std::fprintf(stderr, "datagen: bad image size for %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteImageFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so the file is closed even after a short write; it also flushes the
    // buffer, so a full disk may show up only here.
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteBmp24(const std::string& path, const RgbImage& image) {
    if (!ValidSize(path, image.width, image.height, image.pixels.size())) return false;
    // Five pixels take 15 bytes and a stride of 16, which leaves one zero byte after each row.
    const int stride = RowStride(image.width, 3);
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride) * image.height;
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
    PutHeaders(out, image.width, image.height, 24, 0, pixelBytes);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint32_t* row = &image.pixels[static_cast<std::size_t>(y) * image.width];
        for (int x = 0; x < image.width; ++x) {
            out.push_back(static_cast<std::uint8_t>(row[x]));        // blue
            out.push_back(static_cast<std::uint8_t>(row[x] >> 8));   // green
            out.push_back(static_cast<std::uint8_t>(row[x] >> 16));  // red
        }
        out.insert(out.end(), stride - image.width * 3, 0);
    }
    return WriteImageFile(path, out);
}

bool WriteBmp8(const std::string& path, const IndexedImage& image) {
    if (!ValidSize(path, image.width, image.height, image.indices.size())) return false;
    const int entries = static_cast<int>(image.palette.size());
    if (entries == 0 || entries > kMaxPaletteEntries) {
        std::fprintf(stderr, "datagen: bad palette for %s\n", path.c_str());
        return false;
    }
    // A reader would look such an index up past the end of the table. With a full 256 colours no
    // byte can fail this test.
    for (std::uint8_t index : image.indices) {
        if (index >= entries) {
            std::fprintf(stderr, "datagen: index outside the palette in %s\n", path.c_str());
            return false;
        }
    }
    const int stride = RowStride(image.width, 1);
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride) * image.height;
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderBytes + kInfoHeaderBytes + entries * kPaletteEntryBytes + pixelBytes);
    PutHeaders(out, image.width, image.height, 8, entries, pixelBytes);
    // Same byte order as the pixels of WriteBmp24, plus the reserved fourth byte.
    for (std::uint32_t colour : image.palette) {
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = &image.indices[static_cast<std::size_t>(y) * image.width];
        out.insert(out.end(), row, row + image.width);
        out.insert(out.end(), stride - image.width, 0);
    }
    return WriteImageFile(path, out);
}

}  // namespace datagen
