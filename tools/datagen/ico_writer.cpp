// ico_writer.cpp -- the Windows .ico file: a directory of images, each a 32-bit DIB with its
// AND mask, or a PNG for the large sizes.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "datagen/icon.h"

namespace datagen {
namespace {

constexpr std::size_t kDirectoryHeaderBytes = 6;
constexpr std::size_t kDirectoryEntryBytes = 16;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr int kPngFromSize = 256;  // smaller images are DIBs, which every Windows reads
constexpr int kLargestSize = 256;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kBitsPerPixel = 32;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// cairo keeps colours premultiplied; an icon's pixels are straight BGRA.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return alpha == 0 ? 0 : static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

// BITMAPINFOHEADER (height doubled: colour rows, then mask rows), bottom-up BGRA rows, then the
// 1-bit mask with a set bit where the icon is fully transparent, each row padded to 32 bits.
Bytes DibImage(cairo_surface_t* surface, int size) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t maskRow = ((static_cast<std::size_t>(size) + 31) / 32) * 4;
    const std::size_t pixelBytes = static_cast<std::size_t>(size) * size * 4;
    Bytes out;
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(size * 2));
    Put16(out, 1);  // planes
    Put16(out, kBitsPerPixel);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<std::uint32_t>(pixelBytes + maskRow * size));
    for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution and palette: unused
    Bytes mask(maskRow * size, 0);
    for (int row = size - 1; row >= 0; --row) {
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        const std::size_t maskAt = maskRow * static_cast<std::size_t>(size - 1 - row);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t argb = pixels[x];
            const std::uint32_t a = argb >> 24;
            out.push_back(Unpremultiply(argb & 0xFF, a));
            out.push_back(Unpremultiply((argb >> 8) & 0xFF, a));
            out.push_back(Unpremultiply((argb >> 16) & 0xFF, a));
            out.push_back(static_cast<std::uint8_t>(a));
            if (a == 0) mask[maskAt + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<int>& sizes) {
    std::vector<Bytes> images;
    for (const int size : sizes) {
        if (size < 1 || size > kLargestSize) {
            std::fprintf(stderr, "datagen: an icon cannot be %d px\n", size);
            return false;
        }
        cairo_surface_t* surface = DrawIcon(size);
        Bytes image;
        if (size >= kPngFromSize) {
            if (cairo_surface_write_to_png_stream(surface, AppendPng, &image) != CAIRO_STATUS_SUCCESS)
                image.clear();
        } else {
            image = DibImage(surface, size);
        }
        cairo_surface_destroy(surface);
        if (image.empty()) {
            std::fprintf(stderr, "datagen: cannot encode the %d px icon\n", size);
            return false;
        }
        images.push_back(std::move(image));
    }
    Bytes out;
    Put16(out, 0);  // reserved
    Put16(out, kIconType);
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::size_t offset = kDirectoryHeaderBytes + kDirectoryEntryBytes * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0, the one value a byte cannot hold.
        const std::uint8_t side = static_cast<std::uint8_t>(sizes[i] % 256);
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        Put16(out, 1);     // planes
        Put16(out, kBitsPerPixel);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += images[i].size();
    }
    for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace datagen
