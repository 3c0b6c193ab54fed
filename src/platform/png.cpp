// png.cpp -- WritePng through stb_image_write, into a file opened by its UTF-8 name.
#include "platform/png.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#define STBI_WRITE_NO_STDIO  // the file is ours to open: UTF-8 names on every system
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace kit {
namespace {

// Bytes per pixel in the packed buffer handed to the encoder: red, green, blue.
constexpr int kChannels = 3;

// The encoder's output callback: context is the vector WritePng passes in, and each block goes on
// its end, so the output may come in several pieces.
void append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

bool WritePng(const KitSurface& surface, const std::string& path, std::string& why) {
    if (!surface.HasPixels()) {
        why = "there is no picture";
        return false;
    }
    const int w = surface.Width();
    const int h = surface.Height();
    // The cast comes first so that the whole product is computed in size_t, not int.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * kChannels);
    const Pixel* pixels = surface.Pixels();
    // One index runs through all rows, which relies on them lying back to back. The casts keep the
    // low 8 bits: 0x00123456 gives 0x12, 0x34, 0x56.
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
        rgb[i * kChannels] = static_cast<unsigned char>(pixels[i] >> 16);
        rgb[i * kChannels + 1] = static_cast<unsigned char>(pixels[i] >> 8);
        rgb[i * kChannels + 2] = static_cast<unsigned char>(pixels[i]);
    }
    // Encoding finishes in memory before the file is opened, so a failure there leaves an older
    // file untouched.
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(append, &png, w, h, kChannels, rgb.data(), w * kChannels) == 0) {
        why = "the picture could not be encoded";
        return false;
    }
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        why = std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a full disk may show only now; the test must come
    // after it.
    out.close();
    if (!out) {
        why = "the file could not be written whole";
        std::error_code ec;
        // With ec a failed removal does not throw, and why keeps the write error.
        std::filesystem::remove(file, ec);
        return false;
    }
    return true;
}

}  // namespace kit
