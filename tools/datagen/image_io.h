// image_io.h -- writers for the image formats of the data set (our own encoders; no decoding here).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// 0x00RRGGBB pixels, row-major, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// 8-bit palettised image: indices into a palette of up to 256 0x00RRGGBB colours.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;
};

// The whole file at once; false, with a line on standard error, when it cannot be written.
bool WriteImageFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

bool WriteBmp24(const std::string& path, const RgbImage& image);
bool WriteBmp8(const std::string& path, const IndexedImage& image);
bool WriteTga(const std::string& path, const RgbImage& image);  // TGA 2.0 with the footer
bool WritePcx(const std::string& path, const RgbImage& image);  // version 5, RLE, 24-bit planes
bool WritePsd(const std::string& path, const RgbImage& image);  // 8BPS, RGB, RLE or raw

// Median-cut quantizer with light ordered dithering; deterministic.
IndexedImage Quantize(const RgbImage& image, int colours);

}  // namespace datagen
