// test_png.cpp -- WritePng: what ImageMagick reads back is the surface, pixel for pixel, under any
// name; a place that cannot be written says why and leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/png.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
// Binary mode and stream iterators keep each byte as it is, with no newline or whitespace
// handling. A file that cannot be opened gives an empty string, which the size check in the caller
// then catches.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
#endif

class PngTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = fs::u8path(testsupport::MakeTempDir("ht-png")); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngTest, ImageMagickReadsBackEveryPixel) {
#if defined(_WIN32)
    GTEST_SKIP() << "ImageMagick is not run from a Windows program";
#else
    kit::KitSurface picture;
    ASSERT_EQ(picture.Create(64, 48), kit::kOk);
    // Each channel follows its own formula so that swapped channels, rows or columns show up. The
    // largest values are 252, 235 and 189, so none spills into its neighbour; pixel (10, 3) is red
    // 40, green 15, blue 27.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixel(x, y, static_cast<kit::Pixel>((x * 4) << 16 | (y * 5) << 8 | ((x ^ y) * 3)));
    picture.SetPixel(0, 0, 0xFF000000u);  // the unused top byte must not become colour or alpha
    // Accented and Japanese letters and a quote, as in "Hunter's Trail".
    const fs::path file = dir_ / fs::u8path("Hunter's Trail é 写真.png");
    std::string why;
    ASSERT_TRUE(kit::WritePng(picture, file.u8string(), why)) << why;
    const fs::path raw = dir_ / "back.rgb";
    // The shell command below wraps its paths in single quotes, which the quote in the picture's
    // name would end early. The copy gives the same bytes a plain name.
    fs::copy_file(file, dir_ / "plain.png");
    const std::string command =
        "convert '" + (dir_ / "plain.png").string() + "' -depth 8 'rgb:" + raw.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string rgb = readBytes(raw);
    ASSERT_EQ(rgb.size(), 64u * 48u * 3u);
    // Mismatches are counted and checked once, so a broken writer gives one failure rather than up
    // to 3072.
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // The top byte is masked off because the raw RGB file carries three bytes a pixel; for
            // (0, 0) this leaves plain black.
            const kit::Pixel p = picture.GetPixel(x, y) & 0x00FFFFFF;
            // Rows follow each other without padding: pixel (1, 1) starts at byte (64 + 1) * 3 =
            // 195.
            const std::size_t at = (static_cast<std::size_t>(y) * 64 + x) * 3;
            // Where char is signed, a byte of 0x80 or more would sign-extend over the higher
            // channels, hence the unsigned casts.
            const kit::Pixel got = static_cast<kit::Pixel>(static_cast<unsigned char>(rgb[at])) << 16 |
                                   static_cast<unsigned char>(rgb[at + 1]) << 8 |
                                   static_cast<unsigned char>(rgb[at + 2]);
            if (got != p) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    const std::string png = readBytes(file);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Byte 25 follows the 8-byte signature, the chunk's length and type (8), width and height (8)
    // and the bit depth (1).
    EXPECT_EQ(static_cast<unsigned char>(png[25]), 2u) << "colour type 2: RGB, no alpha";
#endif
}

TEST_F(PngTest, APlaceThatCannotBeWrittenSaysWhy) {
    kit::KitSurface picture;
    ASSERT_EQ(picture.Create(8, 8), kit::kOk);
    std::string why;
    const fs::path missing = dir_ / "no-such-folder" / "shot.png";
    EXPECT_FALSE(kit::WritePng(picture, missing.u8string(), why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(fs::exists(missing));
    fs::create_directories(dir_ / "taken.png");  // a folder in the file's place
    // Cleared before each further attempt, so that a message left by the last failure cannot pass
    // for a new one.
    why.clear();
    EXPECT_FALSE(kit::WritePng(picture, (dir_ / "taken.png").u8string(), why));
    EXPECT_FALSE(why.empty());
    // Create is not called on this surface, so there are no pixels to write, and the test expects
    // no file to appear.
    kit::KitSurface empty;
    why.clear();
    EXPECT_FALSE(kit::WritePng(empty, (dir_ / "empty.png").u8string(), why));
    EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
    EXPECT_FALSE(why.empty());
}

}  // namespace
