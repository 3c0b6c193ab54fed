// image.cpp -- KitImage: content recognition, size checks, and decoding through SDL_image and stb_image.
#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

// PSD is the only format SDL_image cannot read; the rest of stb_image stays out.
#define STBI_ONLY_PSD
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/regular_file.h"
#include "platform/trace.h"
#include "platform/utf8_files.h"

namespace kit {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide, "stb_image must refuse what the kit refuses");
static_assert(kMaxPictureSide <= kMaxSurfaceSide && kMaxPicturePixels <= kMaxSurfacePixels,
              "every picture fits a surface");

namespace {

constexpr const char* kUnsupportedMessage = "Error: KitImage - Unsupported Image type.";

// TGA 2.0: an 18-byte header at the front, and the footer's signature in the last 18 bytes.
constexpr std::size_t kTgaHeaderSize = 18;
constexpr std::size_t kTgaFooterTail = 18;
constexpr char kTgaSignature[] = "TRUEVISION-XFILE";
constexpr std::size_t kTgaSignatureSize = sizeof(kTgaSignature) - 1;
constexpr std::size_t kTgaWidthOffset = 12;
constexpr std::size_t kTgaHeightOffset = 14;
constexpr std::size_t kTgaDepthOffset = 16;
constexpr std::uint8_t kTgaDepths[] = {8, 16, 24, 32};
constexpr std::size_t kTgaIdLengthOffset = 0;
constexpr std::size_t kTgaColourMapTypeOffset = 1;
constexpr std::size_t kTgaImageTypeOffset = 2;
constexpr std::size_t kTgaColourMapLengthOffset = 5;
constexpr std::size_t kTgaColourMapEntryOffset = 7;
constexpr std::size_t kTgaFooterSize = 26;   // two area offsets, signature, '.', NUL
constexpr std::uint8_t kTgaRleTypeFlag = 8;  // types 9, 10, 11 are the RLE forms of 1, 2, 3
constexpr std::uint8_t kTgaColourMapped = 1;
constexpr std::uint8_t kTgaTrueColour = 2;
constexpr std::uint8_t kTgaGrey = 3;
constexpr std::int64_t kTgaMaxRunPixels = 128;  // one RLE packet covers at most this many

constexpr std::uint8_t kBmpMagic[] = {'B', 'M'};
constexpr std::size_t kBmpInfoSizeOffset = 14;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;  // OS/2 header with 16-bit sides
constexpr std::size_t kBmpWidthOffset = 18;
constexpr std::size_t kBmpCoreHeightOffset = 20;
constexpr std::size_t kBmpHeightOffset = 22;
constexpr std::size_t kBmpCorePlanesOffset = 22;
constexpr std::size_t kBmpCoreBitsOffset = 24;
constexpr std::size_t kBmpCoreHeaderEnd = 26;
constexpr std::size_t kBmpPlanesOffset = 26;
constexpr std::size_t kBmpBitsOffset = 28;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;  // the smallest Windows info header
constexpr std::uint32_t kBmpDepths[] = {1, 4, 8, 16, 24, 32};
constexpr std::size_t kBmpPixelOffsetOffset = 10;
constexpr std::size_t kBmpCompressionOffset = 30;
constexpr std::size_t kBmpCompressionEnd = 34;
constexpr std::uint32_t kBmpRgb = 0;
constexpr std::uint32_t kBmpRle8 = 1;
constexpr std::uint32_t kBmpRle4 = 2;
constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpAlphaBitFields = 6;
constexpr std::int64_t kBmpMaxRunPixels = 255;  // one two-byte run covers at most this many

constexpr std::uint8_t kPsdMagic[] = {'8', 'B', 'P', 'S', 0};
constexpr int kPsdChannels = 3;  // what we ask stb_image for: RGB
constexpr std::size_t kPsdChannelCountOffset = 12;
constexpr std::size_t kPsdDepthOffset = 22;
constexpr std::size_t kPsdColourModeOffset = 24;
constexpr std::uint32_t kPsdModeRgb = 3;
constexpr std::size_t kPsdHeaderSize = 26;
constexpr int kPsdSectionsBeforePixels = 3;  // colour mode data, resources, layers and masks
constexpr std::uint32_t kPsdRaw = 0;
constexpr std::uint32_t kPsdRle = 1;
constexpr std::int64_t kPsdPlanesRead = 4;  // the composite planes a reader takes at most

constexpr std::uint8_t kPcxMagic[] = {0x0A, 0x05, 0x01};
constexpr std::size_t kPcxXMinOffset = 4;
constexpr std::size_t kPcxYMinOffset = 6;
constexpr std::size_t kPcxXMaxOffset = 8;
constexpr std::size_t kPcxYMaxOffset = 10;
constexpr std::size_t kPcxHeaderSize = 128;
constexpr std::size_t kPcxBitsOffset = 3;
constexpr std::size_t kPcxPlanesOffset = 65;
constexpr std::size_t kPcxBytesPerLineOffset = 66;
constexpr std::uint32_t kPcxMaxBytesPerLine = 0x7FFF;  // the field is signed in some readers
constexpr std::int64_t kPcxMaxPlanesRead = 4;          // the most planes of a picture SDL_image reads
constexpr std::uint8_t kPcxPaletteMarker = 0x0C;       // precedes the 256-colour table at the end
constexpr std::size_t kPcxPaletteBlock = 1 + 256 * 3;
constexpr std::int64_t kPcxMaxRunBytes = 63;  // one two-byte run unpacks to at most this many

constexpr int kShiftR = 16;
constexpr int kShiftG = 8;
constexpr Pixel kColourMask = 0x00FFFFFFu;

// Largest file ReadWholeFile takes in: the largest picture in its widest form (four planes of
// 16 bits), and room for headers and colour tables.
constexpr std::int64_t kMaxFileBytes = kMaxPicturePixels * 8 + (std::int64_t{1} << 20);

template <std::size_t N>
bool StartsWith(const std::uint8_t* data, std::size_t size, const std::uint8_t (&magic)[N]) {
    return size >= N && std::memcmp(data, magic, N) == 0;
}

std::uint32_t ReadLe16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t ReadLe32(const std::uint8_t* p) { return ReadLe16(p) | ReadLe16(p + 2) << 16; }

std::uint32_t ReadBe16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }

std::uint32_t ReadBe32(const std::uint8_t* p) { return ReadBe16(p) << 16 | ReadBe16(p + 2); }

bool SidesFit(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// The sides each header announces, read before any library allocates for them.
bool TgaSidesFit(const std::uint8_t* data, std::size_t size) {
    if (size < kTgaHeaderSize) return false;
    return SidesFit(ReadLe16(data + kTgaWidthOffset), ReadLe16(data + kTgaHeightOffset));
}

// An image type that holds pixels (type 0 holds none), and a colour table where the pixels are
// indices into one.
bool TgaTypeFits(const std::uint8_t* data) {
    const std::uint8_t type = data[kTgaImageTypeOffset] & ~kTgaRleTypeFlag;
    if (type != kTgaColourMapped && type != kTgaTrueColour && type != kTgaGrey) return false;
    if (type != kTgaColourMapped) return true;
    return data[kTgaColourMapTypeOffset] == 1 && ReadLe16(data + kTgaColourMapLengthOffset) > 0;
}

// Library readers may take a short file's missing pixels from the footer or leave them black, so
// the file must be long enough for what its header announces: exactly for raw pixels, at the
// least possible packet cost for RLE. Only header fields are read for this.
bool TgaBodyFits(const std::uint8_t* data, std::size_t size) {
    const std::int64_t pixels =
        std::int64_t{ReadLe16(data + kTgaWidthOffset)} * ReadLe16(data + kTgaHeightOffset);
    const std::int64_t bytesPerPixel = (data[kTgaDepthOffset] + 7) / 8;
    std::int64_t colourMap = 0;
    if (data[kTgaColourMapTypeOffset] != 0) {
        colourMap = std::int64_t{ReadLe16(data + kTgaColourMapLengthOffset)} *
                    ((data[kTgaColourMapEntryOffset] + 7) / 8);
    }
    const bool rle = (data[kTgaImageTypeOffset] & kTgaRleTypeFlag) != 0;
    const std::int64_t body = rle ? (pixels + kTgaMaxRunPixels - 1) / kTgaMaxRunPixels * (1 + bytesPerPixel)
                                  : pixels * bytesPerPixel;
    const std::int64_t needed = std::int64_t{kTgaHeaderSize} + data[kTgaIdLengthOffset] + colourMap + body +
                                std::int64_t{kTgaFooterSize};
    return static_cast<std::int64_t>(size) >= needed;
}

bool ValidBmpDepth(std::uint32_t bits) {
    for (std::uint32_t depth : kBmpDepths) {
        if (bits == depth) return true;
    }
    return false;
}

// Readers fill what a short bitmap lacks with black, after allocating the whole picture, so the
// file must hold what its header announces: every row of raw pixels (the last one may go
// without its padding), or for run-length data at least two bytes for every 255 pixels.
bool BmpBodyFits(const std::uint8_t* data, std::size_t size, std::int64_t width, std::int64_t rows,
                 std::uint32_t bits, std::uint32_t compression) {
    const std::int64_t offset = ReadLe32(data + kBmpPixelOffsetOffset);
    const std::int64_t body = static_cast<std::int64_t>(size) - offset;
    if (body <= 0) return false;
    if (compression == kBmpRle8 || compression == kBmpRle4) {
        return body >= rows * ((width + kBmpMaxRunPixels - 1) / kBmpMaxRunPixels) * 2;
    }
    if (compression != kBmpRgb && compression != kBmpBitFields && compression != kBmpAlphaBitFields) {
        return true;  // the decoder refuses the other kinds itself
    }
    const std::int64_t rowBytes = (width * bits + 7) / 8;
    const std::int64_t stride = (width * bits + 31) / 32 * 4;
    return body >= stride * (rows - 1) + rowBytes;
}

}  // namespace

bool BmpHeaderFits(const std::uint8_t* data, std::size_t size) {
    if (!StartsWith(data, size, kBmpMagic) || size < kBmpCoreHeaderEnd) return false;
    // One plane and a depth a bitmap can have: anything else describes no picture.
    const std::uint32_t headerSize = ReadLe32(data + kBmpInfoSizeOffset);
    if (headerSize == kBmpCoreHeaderSize) {
        const std::uint32_t width = ReadLe16(data + kBmpWidthOffset);
        const std::uint32_t height = ReadLe16(data + kBmpCoreHeightOffset);
        const std::uint32_t bits = ReadLe16(data + kBmpCoreBitsOffset);
        return ReadLe16(data + kBmpCorePlanesOffset) == 1 && ValidBmpDepth(bits) && SidesFit(width, height) &&
               BmpBodyFits(data, size, width, height, bits, kBmpRgb);
    }
    if (headerSize < kBmpInfoHeaderSize || size < kBmpCompressionEnd) return false;
    // A negative height marks a top-down bitmap; its size is the magnitude.
    const std::int64_t width = static_cast<std::int32_t>(ReadLe32(data + kBmpWidthOffset));
    const std::int64_t height = static_cast<std::int32_t>(ReadLe32(data + kBmpHeightOffset));
    const std::int64_t rows = height < 0 ? -height : height;
    const std::uint32_t bits = ReadLe16(data + kBmpBitsOffset);
    return ReadLe16(data + kBmpPlanesOffset) == 1 && ValidBmpDepth(bits) && SidesFit(width, rows) &&
           BmpBodyFits(data, size, width, rows, bits, ReadLe32(data + kBmpCompressionOffset));
}

namespace {

bool PcxSidesFit(const std::uint8_t* data, std::size_t size) {
    if (size < kPcxHeaderSize) return false;
    const std::int64_t width =
        std::int64_t{ReadLe16(data + kPcxXMaxOffset)} - ReadLe16(data + kPcxXMinOffset) + 1;
    const std::int64_t height =
        std::int64_t{ReadLe16(data + kPcxYMaxOffset)} - ReadLe16(data + kPcxYMinOffset) + 1;
    if (!SidesFit(width, height)) return false;
    // Each plane's row buffer is sized from this field: it must hold a row and stay positive.
    const std::uint32_t bytesPerLine = ReadLe16(data + kPcxBytesPerLineOffset);
    const std::int64_t rowBits = width * data[kPcxBitsOffset];
    if (data[kPcxPlanesOffset] == 0 || bytesPerLine == 0 || bytesPerLine > kPcxMaxBytesPerLine ||
        std::int64_t{bytesPerLine} * 8 < rowBits) {
        return false;
    }
    // The decoder unpacks every plane's whole line, padding included: no header may make it
    // unpack more than the largest picture the kit takes would need.
    const std::int64_t unpacked = std::int64_t{bytesPerLine} * data[kPcxPlanesOffset] * height;
    if (unpacked > kPcxMaxPlanesRead * kMaxPicturePixels) return false;
    // An 8-bit single-plane file keeps its colour table at the very end; a reader that does not
    // find it there would take stray bytes for colours.
    std::int64_t body = static_cast<std::int64_t>(size - kPcxHeaderSize);
    if (data[kPcxBitsOffset] == 8 && data[kPcxPlanesOffset] == 1) {
        if (size < kPcxHeaderSize + kPcxPaletteBlock || data[size - kPcxPaletteBlock] != kPcxPaletteMarker) {
            return false;
        }
        body -= static_cast<std::int64_t>(kPcxPaletteBlock);
    }
    // The run-length body must be able to describe every line: two bytes unpack to 63 at most.
    return body >= unpacked / kPcxMaxRunBytes * 2;
}

// An RGB document with its three colour planes: the other modes (bitmap, grey, indexed, CMYK,
// Lab and so on) and a document with fewer planes describe no picture stb_image can read.
bool PsdModeFits(const std::uint8_t* data, std::size_t size) {
    if (size < kPsdHeaderSize) return false;
    return ReadBe16(data + kPsdColourModeOffset) == kPsdModeRgb &&
           ReadBe16(data + kPsdChannelCountOffset) >= kPsdChannels;
}

// The offset of the composite image's compression field, after the header and the three
// length-prefixed sections; 0 when those run past the end.
std::size_t PsdImageOffset(const std::uint8_t* data, std::size_t size) {
    if (size < kPsdHeaderSize) return 0;
    std::size_t at = kPsdHeaderSize;
    for (int section = 0; section < kPsdSectionsBeforePixels; ++section) {
        if (size - at < 4) return 0;
        const std::uint32_t length = ReadBe32(data + at);
        at += 4;
        if (size - at < length) return 0;
        at += length;
    }
    return size - at < 2 ? 0 : at;
}

// stb_image reads a short PSD as if zeros followed, so the sections and the composite planes the
// header announces must all be in the file. The RLE row-length table is an index, read as such.
bool PsdBodyFits(const std::uint8_t* data, std::size_t size, int width, int height) {
    std::size_t at = PsdImageOffset(data, size);
    if (at == 0) return false;
    const std::uint32_t compression = ReadBe16(data + at);
    at += 2;
    const std::int64_t planes = std::min<std::int64_t>(ReadBe16(data + kPsdChannelCountOffset), kPsdPlanesRead);
    const std::int64_t remaining = static_cast<std::int64_t>(size - at);
    if (compression == kPsdRaw) {
        const std::int64_t bytesPerSample = (ReadBe16(data + kPsdDepthOffset) + 7) / 8;
        return remaining >= planes * width * height * bytesPerSample;
    }
    if (compression != kPsdRle) return true;  // stb_image refuses the rest itself
    const std::int64_t channels = ReadBe16(data + kPsdChannelCountOffset);
    const std::int64_t tableBytes = channels * height * 2;
    if (remaining < tableBytes) return false;
    std::int64_t packed = 0;
    for (std::int64_t row = 0; row < planes * height; ++row) {
        packed += ReadBe16(data + at + static_cast<std::size_t>(row) * 2);
    }
    return remaining - tableBytes >= packed;
}

// stb_image un-mattes every pixel's colour against a fourth plane in arithmetic that is
// undefined for colours no real matte gives. The kit keeps no alpha, so a document of more than
// three planes is read as its first three: the same bytes with a plane count of 3, and with RLE
// only the first three planes' row lengths and packed rows. Called after PsdBodyFits.
std::vector<std::uint8_t> PsdColourPlanes(const std::uint8_t* data, std::size_t size, int height) {
    const std::size_t at = PsdImageOffset(data, size) + 2;
    const std::size_t planes = ReadBe16(data + kPsdChannelCountOffset);
    std::vector<std::uint8_t> copy;
    if (ReadBe16(data + at - 2) != kPsdRle) {
        copy.assign(data, data + size);
    } else {
        const std::size_t rows = static_cast<std::size_t>(kPsdChannels) * height;
        std::size_t packed = 0;
        for (std::size_t row = 0; row < rows; ++row) packed += ReadBe16(data + at + row * 2);
        const std::uint8_t* pixels = data + at + planes * height * 2;
        copy.assign(data, data + at + rows * 2);
        copy.insert(copy.end(), pixels, pixels + packed);
    }
    copy[kPsdChannelCountOffset] = 0;
    copy[kPsdChannelCountOffset + 1] = kPsdChannels;
    return copy;
}

// A read-only stream over memory that notes any read the data could not fully serve. Library
// readers do not all check every read, and a short one means the file was cut or lies.
struct GuardedMemory {
    const std::uint8_t* data;
    Sint64 size;
    Sint64 at;
    bool shortRead;
};

GuardedMemory& Guarded(SDL_RWops* stream) {
    return *static_cast<GuardedMemory*>(stream->hidden.unknown.data1);
}

Sint64 SDLCALL GuardedSize(SDL_RWops* stream) { return Guarded(stream).size; }

Sint64 SDLCALL GuardedSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    GuardedMemory& m = Guarded(stream);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = m.at;
    if (whence == RW_SEEK_END) base = m.size;
    const Sint64 target = base + offset;
    if (target < 0 || target > m.size) return SDL_SetError("seek outside the image");
    m.at = target;
    return m.at;
}

size_t SDLCALL GuardedRead(SDL_RWops* stream, void* out, size_t objectSize, size_t count) {
    GuardedMemory& m = Guarded(stream);
    if (objectSize == 0 || count == 0) return 0;
    const Sint64 left = m.size - m.at;
    const size_t whole = static_cast<size_t>(left) / objectSize;
    const size_t served = std::min(whole, count);
    if (served < count) m.shortRead = true;
    std::memcpy(out, m.data + m.at, served * objectSize);
    m.at += static_cast<Sint64>(served * objectSize);
    return served;
}

size_t SDLCALL GuardedWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int SDLCALL GuardedClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

Pixel PackColour(const SDL_Color& c) {
    return static_cast<Pixel>(c.r) << kShiftR | static_cast<Pixel>(c.g) << kShiftG | c.b;
}

// Copies an SDL surface into 0x00RRGGBB pixels. 8-bit palettised surfaces are looked up in
// their own colour table, so every index keeps its exact colour, and the table is returned.
bool TakeSurface(SDL_Surface* surface, DecodedImage& out, IndexedPixels indexed) {
    if (surface == nullptr || !SidesFit(surface->w, surface->h)) return false;
    const int w = surface->w;
    const int h = surface->h;
    std::vector<Pixel> pixels;
    std::vector<Pixel> palette;
    const SDL_Palette* table = surface->format->palette;
    const bool keepIndices = indexed == IndexedPixels::Keep &&
                             surface->format->format == SDL_PIXELFORMAT_INDEX8 && table != nullptr &&
                             table->ncolors > 0 && static_cast<std::size_t>(table->ncolors) <= kIndexedColours;
    try {
        if (table != nullptr) {
            palette.reserve(static_cast<std::size_t>(table->ncolors));
            for (int i = 0; i < table->ncolors; ++i) palette.push_back(PackColour(table->colors[i]));
        }
        if (keepIndices) {
            std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
            if (SDL_LockSurface(surface) != 0) return false;
            const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
            for (int y = 0; y < h; ++y)
                std::memcpy(indices.data() + static_cast<std::ptrdiff_t>(y) * w,
                            base + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                            static_cast<std::size_t>(w));
            SDL_UnlockSurface(surface);
            palette.resize(kIndexedColours, 0);
            out.width = w;
            out.height = h;
            out.pixels.clear();
            out.indices = std::move(indices);
            out.palette = std::move(palette);
            return true;
        }
        pixels.resize(static_cast<std::size_t>(w) * h);
    } catch (const std::bad_alloc&) {
        return false;
    }

    if (surface->format->format == SDL_PIXELFORMAT_INDEX8 && !palette.empty()) {
        if (SDL_LockSurface(surface) != 0) return false;
        const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            Pixel* dst = pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
            // An index past a short table has no colour of its own; it reads as black.
            for (int x = 0; x < w; ++x) dst[x] = row[x] < palette.size() ? palette[row[x]] : 0;
        }
        SDL_UnlockSurface(surface);
    } else {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
        if (rgb == nullptr) return false;
        if (SDL_LockSurface(rgb) != 0) {
            SDL_FreeSurface(rgb);
            return false;
        }
        const auto* base = static_cast<const std::uint8_t*>(rgb->pixels);
        for (int y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
            Pixel* dst = pixels.data() + static_cast<std::ptrdiff_t>(y) * w;
            for (int x = 0; x < w; ++x) dst[x] = row[x] & kColourMask;
        }
        SDL_UnlockSurface(rgb);
        SDL_FreeSurface(rgb);
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    out.palette = std::move(palette);
    return true;
}

// BMP, TGA and PCX through SDL_image, told the type since TGA carries no magic at the front.
bool DecodeWithSdlImage(const std::uint8_t* data, std::size_t size, const char* type, DecodedImage& out,
                        IndexedPixels indexed) {
    GuardedMemory memory{data, static_cast<Sint64>(size), 0, false};
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = GuardedSize;
    stream->seek = GuardedSeek;
    stream->read = GuardedRead;
    stream->write = GuardedWrite;
    stream->close = GuardedClose;
    stream->hidden.unknown.data1 = &memory;
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 0, type);
    const bool ok = !memory.shortRead && TakeSurface(surface, out, indexed);
    if (surface != nullptr) SDL_FreeSurface(surface);
    SDL_RWclose(stream);
    return ok;
}

bool PsdAdmissible(const std::uint8_t* data, std::size_t size, int& w, int& h) {
    if (size > static_cast<std::size_t>(INT_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) != 0 && SidesFit(w, h) &&
           PsdModeFits(data, size) && PsdBodyFits(data, size, w, h);
}

bool DecodePsd(const std::uint8_t* data, std::size_t size, DecodedImage& out) {
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!PsdAdmissible(data, size, w, h)) return false;
    std::vector<std::uint8_t> colourPlanes;
    if (ReadBe16(data + kPsdChannelCountOffset) > kPsdChannels) {
        try {
            colourPlanes = PsdColourPlanes(data, size, h);
        } catch (const std::bad_alloc&) {
            return false;
        }
        data = colourPlanes.data();
        size = colourPlanes.size();
    }
    stbi_uc* rgb = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, kPsdChannels);
    if (rgb == nullptr) return false;
    bool ok = SidesFit(w, h);
    if (ok) {
        try {
            out.pixels.resize(static_cast<std::size_t>(w) * h);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (ok) {
        const stbi_uc* p = rgb;
        for (Pixel& pixel : out.pixels) {
            pixel = static_cast<Pixel>(p[0]) << kShiftR | static_cast<Pixel>(p[1]) << kShiftG | p[2];
            p += kPsdChannels;
        }
        out.width = w;
        out.height = h;
        out.palette.clear();
    }
    stbi_image_free(rgb);
    return ok;
}

}  // namespace

ImageType KitImage::Recognise(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) return ImageType::Unsupported;
    if (size >= kTgaHeaderSize && size >= kTgaFooterTail &&
        std::memcmp(data + size - kTgaFooterTail, kTgaSignature, kTgaSignatureSize) == 0) {
        for (std::uint8_t depth : kTgaDepths) {
            if (data[kTgaDepthOffset] == depth) return ImageType::TGA;
        }
    }
    if (StartsWith(data, size, kBmpMagic)) return ImageType::BMP;
    if (StartsWith(data, size, kPsdMagic)) return ImageType::PSD;
    if (StartsWith(data, size, kPcxMagic)) return ImageType::PCX;
    return ImageType::Unsupported;
}

namespace {

// Every check a format's header and body length must pass before a decoder allocates, and the
// sides they announce.
bool Admissible(ImageType type, const std::uint8_t* data, std::size_t size, int& width, int& height) {
    switch (type) {
        case ImageType::TGA:
            if (!TgaSidesFit(data, size) || !TgaTypeFits(data) || !TgaBodyFits(data, size)) return false;
            width = static_cast<int>(ReadLe16(data + kTgaWidthOffset));
            height = static_cast<int>(ReadLe16(data + kTgaHeightOffset));
            return true;
        case ImageType::BMP: {
            if (!BmpHeaderFits(data, size)) return false;
            const bool core = ReadLe32(data + kBmpInfoSizeOffset) == kBmpCoreHeaderSize;
            // Signed: a negative height marks a top-down bitmap, whose height is the magnitude.
            const std::int64_t h =
                core ? std::int64_t{ReadLe16(data + kBmpCoreHeightOffset)}
                     : std::int64_t{static_cast<std::int32_t>(ReadLe32(data + kBmpHeightOffset))};
            width =
                static_cast<int>(core ? ReadLe16(data + kBmpWidthOffset) : ReadLe32(data + kBmpWidthOffset));
            height = static_cast<int>(h < 0 ? -h : h);
            return true;
        }
        case ImageType::PSD:
            return PsdAdmissible(data, size, width, height);
        case ImageType::PCX:
            if (!PcxSidesFit(data, size)) return false;
            width = static_cast<int>(ReadLe16(data + kPcxXMaxOffset) - ReadLe16(data + kPcxXMinOffset) + 1);
            height = static_cast<int>(ReadLe16(data + kPcxYMaxOffset) - ReadLe16(data + kPcxYMinOffset) + 1);
            return true;
        case ImageType::Unsupported:
            break;
    }
    return false;
}

}  // namespace

bool KitImage::Measure(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    int w = 0;
    int h = 0;
    if (!Admissible(Recognise(data, size), data, size, w, h)) return false;
    width = w;
    height = h;
    return true;
}

bool KitImage::Decode(const std::uint8_t* data, std::size_t size, DecodedImage& out, IndexedPixels indexed) {
    DecodedImage image;
    const ImageType type = Recognise(data, size);
    if (type == ImageType::Unsupported) {
        Message(kUnsupportedMessage);
        return false;
    }
    int width = 0;
    int height = 0;
    if (!Admissible(type, data, size, width, height)) return false;
    bool ok = false;
    switch (type) {
        case ImageType::TGA:
            ok = DecodeWithSdlImage(data, size, "TGA", image, indexed);
            break;
        case ImageType::BMP:
            ok = DecodeWithSdlImage(data, size, "BMP", image, indexed);
            break;
        case ImageType::PSD:
            ok = DecodePsd(data, size, image);
            break;
        case ImageType::PCX:
            ok = DecodeWithSdlImage(data, size, "PCX", image, indexed);
            break;
        case ImageType::Unsupported:
            break;
    }
    if (ok) out = std::move(image);
    return ok;
}

bool ReadWholeFile(const char* fileName, std::vector<std::uint8_t>& out) {
    if (fileName == nullptr) return false;
    std::FILE* file = OpenRegularFile(fileName, "rb");
    if (file == nullptr) return false;
    struct stat info {};
    bool ok = fstat(fileno(file), &info) == 0 && info.st_size >= 0 && info.st_size <= kMaxFileBytes;
    std::vector<std::uint8_t> bytes;
    if (ok) {
        try {
            bytes.resize(static_cast<std::size_t>(info.st_size));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (ok && !bytes.empty()) {
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (ok) out = std::move(bytes);
    return ok;
}

}  // namespace kit
