// test_image.cpp -- KitImage: recognition order, decoding of files written by ImageMagick, bad input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "support/test_support.h"

namespace {

using kit::DecodedImage;
using kit::ImageType;
using kit::KitImage;
using kit::Pixel;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kTgaDepthOffset = 16;
constexpr char kUnsupported[] = "Error: KitImage - Unsupported Image type.\n";

std::string Fixture(const std::string& name) {
    return testsupport::SourceDir() + "/tests/fixtures/images/" + name;
}

Bytes Load(const std::string& name) {
    Bytes bytes;
    EXPECT_TRUE(kit::ReadWholeFile(Fixture(name).c_str(), bytes)) << name;
    return bytes;
}

// The picture every fixture was converted from, an ASCII PPM ("P3") written by hand.
DecodedImage Reference() {
    std::ifstream in(Fixture("reference.ppm"));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    EXPECT_EQ(magic, "P3");
    EXPECT_EQ(maxValue, 255);
    DecodedImage image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        int r = 0, g = 0, b = 0;
        in >> r >> g >> b;
        image.pixels.push_back(static_cast<Pixel>(r << 16 | g << 8 | b));
    }
    EXPECT_TRUE(in) << "reference.ppm is complete";
    return image;
}

// A 2.0 footer: extension and developer offsets (0), the signature, '.', NUL.
void AppendTgaFooter(Bytes& b) {
    b.insert(b.end(), 8, 0);
    const char sig[] = "TRUEVISION-XFILE.";
    b.insert(b.end(), sig, sig + sizeof(sig));  // includes the closing NUL
}

Bytes Header(std::initializer_list<std::uint8_t> start, std::size_t size) {
    Bytes b(start);
    b.resize(std::max(size, b.size()), 0);
    return b;
}

TEST(KitImageRecognise, OrderTable) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageType expected;
    };
    Bytes tga = Header({}, 18);
    tga[kTgaDepthOffset] = 24;
    AppendTgaFooter(tga);
    Bytes tgaBadDepth = tga;
    tgaBadDepth[kTgaDepthOffset] = 15;
    Bytes tgaFooterNotLast = tga;
    tgaFooterNotLast.push_back(0);
    Bytes bmpAndTga = Header({'B', 'M'}, 18);
    bmpAndTga[kTgaDepthOffset] = 32;
    AppendTgaFooter(bmpAndTga);
    Bytes bmpWithFooterBadDepth = bmpAndTga;
    bmpWithFooterBadDepth[kTgaDepthOffset] = 7;
    Bytes psdAndTga = Header({'8', 'B', 'P', 'S', 0}, 18);
    psdAndTga[kTgaDepthOffset] = 8;
    AppendTgaFooter(psdAndTga);

    const Case cases[] = {
        {"TGA 2.0", tga, ImageType::TGA},
        {"TGA with depth 15", tgaBadDepth, ImageType::Unsupported},
        {"TGA footer not at the end", tgaFooterNotLast, ImageType::Unsupported},
        {"BM and TGA footer", bmpAndTga, ImageType::TGA},
        {"BM with footer, bad depth", bmpWithFooterBadDepth, ImageType::BMP},
        {"PSD and TGA footer", psdAndTga, ImageType::TGA},
        {"BMP", {'B', 'M'}, ImageType::BMP},
        {"bm", {'b', 'm', 0, 0}, ImageType::Unsupported},
        {"B alone", {'B'}, ImageType::Unsupported},
        {"PSD", {'8', 'B', 'P', 'S', 0, 1}, ImageType::PSD},
        {"PSD without zero", {'8', 'B', 'P', 'S', 1, 0}, ImageType::Unsupported},
        {"PSD cut short", {'8', 'B', 'P', 'S'}, ImageType::Unsupported},
        {"PCX", {0x0A, 0x05, 0x01, 0x08}, ImageType::PCX},
        {"PCX version 3", {0x0A, 0x03, 0x01}, ImageType::Unsupported},
        {"PCX unencoded", {0x0A, 0x05, 0x00}, ImageType::Unsupported},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, ImageType::Unsupported},
        {"empty", {}, ImageType::Unsupported},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KitImage::Recognise(c.bytes.data(), c.bytes.size()), c.expected) << c.name;
    }
    EXPECT_EQ(KitImage::Recognise(nullptr, 10), ImageType::Unsupported);
}

// What ImageMagick wrote, with the expected type and whether the file carries a colour table.
struct FixtureCase {
    const char* file;
    ImageType type;
    bool palettised;
};

const FixtureCase kFixtures[] = {
    {"bmp8.bmp", ImageType::BMP, true},
    {"bmp8_rle.bmp", ImageType::BMP, true},
    {"bmp24.bmp", ImageType::BMP, false},
    {"tga24.tga", ImageType::TGA, false},
    {"tga24_bottomup.tga", ImageType::TGA, false},
    {"tga24_rle.tga", ImageType::TGA, false},
    {"tga8.tga", ImageType::TGA, true},
    {"pcx24.pcx", ImageType::PCX, false},
    {"pcx8.pcx", ImageType::PCX, true},
    {"psd.psd", ImageType::PSD, false},
    {"psd_alpha.psd", ImageType::PSD, false},  // a fourth plane, half transparent: colour kept
};

// Kept as colour numbers, a palettised file's numbers looked up in its table give the same
// pixels; a file without a table comes as pixels all the same.
TEST(KitImageDecode, IndexedFixturesKeepTheirColourNumbers) {
    const DecodedImage reference = Reference();
    for (const FixtureCase& f : kFixtures) {
        SCOPED_TRACE(f.file);
        const Bytes bytes = Load(f.file);
        DecodedImage image;
        ASSERT_TRUE(KitImage::Decode(bytes.data(), bytes.size(), image, kit::IndexedPixels::Keep));
        EXPECT_EQ(image.width, reference.width);
        EXPECT_EQ(image.height, reference.height);
        if (!f.palettised) {
            EXPECT_TRUE(image.indices.empty());
            EXPECT_EQ(image.pixels, reference.pixels);
            continue;
        }
        EXPECT_TRUE(image.pixels.empty());
        ASSERT_EQ(image.palette.size(), kit::kIndexedColours);
        ASSERT_EQ(image.indices.size(), reference.pixels.size());
        for (std::size_t i = 0; i < image.indices.size(); ++i)
            EXPECT_EQ(image.palette[image.indices[i]], reference.pixels[i]) << "pixel " << i;
    }
}

TEST(KitImageDecode, FixturesMatchTheReferenceExactly) {
    const DecodedImage reference = Reference();
    ASSERT_EQ(reference.pixels.size(), 35u);
    for (const FixtureCase& f : kFixtures) {
        SCOPED_TRACE(f.file);
        const Bytes bytes = Load(f.file);
        ASSERT_EQ(KitImage::Recognise(bytes.data(), bytes.size()), f.type);
        DecodedImage image;
        ASSERT_TRUE(KitImage::Decode(bytes.data(), bytes.size(), image));
        EXPECT_EQ(image.width, reference.width);
        EXPECT_EQ(image.height, reference.height);
        EXPECT_EQ(image.pixels, reference.pixels);
        EXPECT_EQ(!image.palette.empty(), f.palettised);
        // A palettised file returns its table, and every pixel is one of its colours.
        for (Pixel p : image.pixels) {
            if (f.palettised) {
                EXPECT_NE(std::find(image.palette.begin(), image.palette.end(), p), image.palette.end());
            }
            EXPECT_EQ(p & 0xFF000000u, 0u);
        }
    }
}

TEST(KitImageDecode, TgaWithoutFooterIsUnsupported) {
    const Bytes bytes = Load("tga24_nofooter.tga");
    EXPECT_EQ(KitImage::Recognise(bytes.data(), bytes.size()), ImageType::Unsupported);
    DecodedImage image;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(KitImage::Decode(bytes.data(), bytes.size(), image));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kUnsupported);
    EXPECT_TRUE(image.pixels.empty());
}

// Every prefix of every fixture fails cleanly (a cut TGA also loses its footer), and so does
// a TGA whose pixel data is cut but whose footer stays.
TEST(KitImageDecode, TruncatedFilesFail) {
    for (const FixtureCase& f : kFixtures) {
        const Bytes whole = Load(f.file);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            DecodedImage image;
            testing::internal::CaptureStderr();
            const bool ok = KitImage::Decode(whole.data(), size, image);
            testing::internal::GetCapturedStderr();
            EXPECT_FALSE(ok) << f.file << " cut to " << size << " bytes";
            EXPECT_TRUE(image.pixels.empty());
        }
    }
    const Bytes tga = Load("tga24.tga");
    constexpr std::size_t kFooterSize = 26;
    for (std::size_t keep = 18; keep + kFooterSize < tga.size(); keep += 7) {
        Bytes cut(tga.begin(), tga.begin() + static_cast<std::ptrdiff_t>(keep));
        AppendTgaFooter(cut);
        DecodedImage image;
        EXPECT_FALSE(KitImage::Decode(cut.data(), cut.size(), image)) << "TGA data cut to " << keep;
    }
}

void PutLe16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    PutLe16(b, at, v & 0xFFFF);
    PutLe16(b, at + 2, v >> 16);
}

void PutBe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Headers that announce more pixels than the kit takes are refused before any decoding: each
// row starts from a real fixture and changes only the announced size.
TEST(KitImageDecode, OversizeHeadersAreRefused) {
    struct Case {
        const char* name;
        const char* file;
        void (*patch)(Bytes&);
    };
    const Case cases[] = {
        {"BMP too wide", "bmp24.bmp", [](Bytes& b) { PutLe32(b, 18, 16385); }},
        {"BMP too many pixels", "bmp24.bmp",
         [](Bytes& b) {
             PutLe32(b, 18, 8192);
             PutLe32(b, 22, 8193);
         }},
        {"BMP top-down too tall", "bmp24.bmp", [](Bytes& b) { PutLe32(b, 22, 0x80000000u); }},
        {"BMP zero width", "bmp24.bmp", [](Bytes& b) { PutLe32(b, 18, 0); }},
        {"TGA too wide", "tga24.tga", [](Bytes& b) { PutLe16(b, 12, 65535); }},
        {"TGA too tall", "tga8.tga", [](Bytes& b) { PutLe16(b, 14, 16385); }},
        {"PCX too wide", "pcx24.pcx", [](Bytes& b) { PutLe16(b, 8, 40000); }},
        {"PCX max before min", "pcx8.pcx", [](Bytes& b) { PutLe16(b, 4, 100); }},
        // Few pixels, but lines padded so that unpacking them is more than the largest picture.
        {"PCX lines padded past the largest picture", "pcx24.pcx",
         [](Bytes& b) {
             PutLe16(b, 10, 16383);
             PutLe16(b, 66, 32766);
         }},
        {"PSD too wide", "psd.psd", [](Bytes& b) { PutBe32(b, 18, 16385); }},
        {"PSD too many pixels", "psd.psd",
         [](Bytes& b) {
             PutBe32(b, 14, 16384);
             PutBe32(b, 18, 16384);
         }},
    };
    for (const Case& c : cases) {
        Bytes bytes = Load(c.file);
        c.patch(bytes);
        DecodedImage image;
        EXPECT_FALSE(KitImage::Decode(bytes.data(), bytes.size(), image)) << c.name;
    }
}

// Headers that describe no picture are refused, whatever a decoder would make of them: each
// row starts from a real fixture and changes one field.
TEST(KitImageDecode, HeadersThatDescribeNoPictureAreRefused) {
    struct Case {
        const char* name;
        const char* file;
        void (*patch)(Bytes&);
    };
    const Case cases[] = {
        {"BMP no planes", "bmp24.bmp", [](Bytes& b) { PutLe16(b, 26, 0); }},
        {"BMP two planes", "bmp24.bmp", [](Bytes& b) { PutLe16(b, 26, 2); }},
        {"BMP depth 0", "bmp24.bmp", [](Bytes& b) { PutLe16(b, 28, 0); }},
        {"BMP depth 7", "bmp8.bmp", [](Bytes& b) { PutLe16(b, 28, 7); }},
        {"BMP header size 20", "bmp24.bmp", [](Bytes& b) { PutLe32(b, 14, 20); }},
        {"TGA no image data", "tga24.tga", [](Bytes& b) { b[2] = 0; }},
        {"TGA unknown type", "tga24.tga", [](Bytes& b) { b[2] = 32; }},
        {"TGA indices without a colour table", "tga8.tga", [](Bytes& b) { b[1] = 0; }},
        {"TGA empty colour table", "tga8.tga", [](Bytes& b) { PutLe16(b, 5, 0); }},
        {"PCX no planes", "pcx24.pcx", [](Bytes& b) { b[65] = 0; }},
        {"PCX depth 0", "pcx8.pcx", [](Bytes& b) { b[3] = 0; }},
        {"PSD no channels", "psd.psd", [](Bytes& b) { b[13] = 0; }},
        {"PSD two channels", "psd.psd", [](Bytes& b) { b[13] = 2; }},
        {"PSD grey mode", "psd.psd", [](Bytes& b) { b[25] = 1; }},
        {"PSD CMYK mode", "psd.psd", [](Bytes& b) { b[25] = 4; }},
    };
    for (const Case& c : cases) {
        Bytes bytes = Load(c.file);
        c.patch(bytes);
        DecodedImage image;
        EXPECT_FALSE(KitImage::Decode(bytes.data(), bytes.size(), image)) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
    }
}

TEST(KitImageDecode, CorruptBodiesFailOrStayInBounds) {
    // Bytes flipped all through each file: the decoders may still make a picture of the size
    // the header gives, but never crash and never hand back a mismatched pixel count.
    for (const FixtureCase& f : kFixtures) {
        const Bytes whole = Load(f.file);
        for (std::size_t at = 0; at < whole.size(); ++at) {
            Bytes bad = whole;
            bad[at] ^= 0xA5;
            DecodedImage image;
            testing::internal::CaptureStderr();
            const bool ok = KitImage::Decode(bad.data(), bad.size(), image);
            testing::internal::GetCapturedStderr();
            if (ok) {
                EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height)
                    << f.file << " byte " << at;
            }
        }
    }
}

TEST(KitImageReadWholeFile, ReadsExactlyOrFails) {
    Bytes bytes;
    const std::string file = Fixture("pcx8.pcx");
    ASSERT_TRUE(kit::ReadWholeFile(file.c_str(), bytes));
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(info.st_size));
    EXPECT_EQ(bytes[0], 0x0A);

    Bytes untouched{1, 2, 3};
    EXPECT_FALSE(kit::ReadWholeFile("/no/such/file", untouched));
    EXPECT_FALSE(kit::ReadWholeFile(nullptr, untouched));
    EXPECT_FALSE(kit::ReadWholeFile(Fixture("").c_str(), untouched)) << "a folder";
    EXPECT_EQ(untouched, (Bytes{1, 2, 3}));

    const std::string dir = testsupport::MakeTempDir("read_whole_file");
    const std::string empty = dir + "/empty";
    std::ofstream(empty).close();
    EXPECT_TRUE(kit::ReadWholeFile(empty.c_str(), untouched));
    EXPECT_TRUE(untouched.empty());
}

}  // namespace

namespace {

// An 8-bit run-length bitmap of the given sides whose body holds `runs` two-byte runs.
Bytes Rle8Bitmap(std::uint32_t width, std::uint32_t height, std::size_t runs) {
    Bytes b = Header({'B', 'M'}, 54 + 1024);
    PutLe32(b, 10, 54 + 1024);  // pixels after the colour table
    PutLe32(b, 14, 40);
    PutLe32(b, 18, width);
    PutLe32(b, 22, height);
    PutLe16(b, 26, 1);
    PutLe16(b, 28, 8);
    PutLe32(b, 30, 1);  // RLE8
    for (std::size_t i = 0; i < runs; ++i) {
        b.push_back(255);
        b.push_back(7);
    }
    return b;
}

// A 24-bit PCX header of the given sides with `body` bytes after it.
Bytes Pcx24(std::uint32_t width, std::uint32_t height, std::size_t body) {
    Bytes b = Header({0x0A, 0x05, 0x01, 8}, 128 + body);
    PutLe16(b, 8, width - 1);
    PutLe16(b, 10, height - 1);
    b[65] = 3;
    PutLe16(b, 66, width);
    return b;
}

// The largest picture and the bodies that can describe it, judged from the header and the
// file's length alone: at the edge of each bound, one side of it is taken and the other not.
TEST(KitImageMeasure, TheLargestPictureAndItsBody) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool taken;
    };
    const std::size_t fullRows = 8192 / 255 + 1;  // runs a row of 8192 pixels needs at the least
    const Case cases[] = {
        {"RLE8 8192 x 512, every row's runs there", Rle8Bitmap(8192, 512, fullRows * 512), true},
        {"RLE8 8192 x 512, one run short", Rle8Bitmap(8192, 512, fullRows * 512 - 1), false},
        {"RLE8 8193 x 1", Rle8Bitmap(8193, 1, 40), false},
        {"RLE8 4096 x 1025, over 4 M pixels", Rle8Bitmap(4096, 1025, 17 * 1025), false},
        {"PCX 2048 x 2048, two bytes per 63 unpacked", Pcx24(2048, 2048, 2048 * 3 * 2048 / 63 * 2), true},
        {"PCX 2048 x 2048, a byte short of that", Pcx24(2048, 2048, 2048 * 3 * 2048 / 63 * 2 - 1), false},
        {"PCX 2048 x 2048, no body", Pcx24(2048, 2048, 0), false},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(KitImage::Measure(c.bytes.data(), c.bytes.size(), width, height), c.taken) << c.name;
    }
    // A raw bitmap must hold every row; the last one may go without its padding.
    Bytes raw = Load("bmp24.bmp");
    int width = 0;
    int height = 0;
    ASSERT_TRUE(KitImage::Measure(raw.data(), raw.size(), width, height));
    const std::size_t padding = (4 - (static_cast<std::size_t>(width) * 3) % 4) % 4;
    raw.resize(raw.size() - padding);
    EXPECT_TRUE(KitImage::Measure(raw.data(), raw.size(), width, height));
    raw.pop_back();
    EXPECT_FALSE(KitImage::Measure(raw.data(), raw.size(), width, height));
}

// A top-down bitmap (negative height, rows from the top) is the same picture, measured and
// decoded onto a surface with its height's magnitude (fuzz_sizes found a measure that kept the
// sign and so refused every such file).
TEST(KitImageMeasure, TopDownBitmaps) {
    const DecodedImage reference = Reference();
    const Bytes bottomUp = Load("bmp24.bmp");
    const std::size_t offset = bottomUp[10] | bottomUp[11] << 8;
    const std::size_t stride = (static_cast<std::size_t>(reference.width) * 3 + 3) / 4 * 4;
    Bytes topDown(bottomUp.begin(), bottomUp.begin() + static_cast<std::ptrdiff_t>(offset));
    for (int row = reference.height - 1; row >= 0; --row) {
        const auto start = bottomUp.begin() + static_cast<std::ptrdiff_t>(offset + row * stride);
        topDown.insert(topDown.end(), start, start + static_cast<std::ptrdiff_t>(stride));
    }
    PutLe32(topDown, 22, static_cast<std::uint32_t>(-reference.height));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(KitImage::Measure(topDown.data(), topDown.size(), width, height));
    EXPECT_EQ(width, reference.width);
    EXPECT_EQ(height, reference.height);
    kit::KitSurface surface;
    ASSERT_EQ(surface.CreateFromMemory(nullptr, topDown.data(), topDown.size(), 0), kit::kOk);
    ASSERT_EQ(surface.Height(), reference.height);
    EXPECT_EQ(std::vector<Pixel>(surface.Pixels(), surface.Pixels() + reference.pixels.size()),
              reference.pixels);
}

}  // namespace
