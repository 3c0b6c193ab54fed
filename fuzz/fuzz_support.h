// fuzz_support.h -- what the fuzz targets share: the input as a named file, header fields, silence.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image.h"
#include "platform/surface.h"
#include "platform/trace.h"

namespace fuzzsupport {

// The bytes as a file with a name, the way the game hands its readers a file name. The file
// lives in memory and goes when the object does.
class MemoryFile {
public:
    MemoryFile(const std::uint8_t* data, std::size_t size) {
        fd_ = memfd_create("fuzz-input", 0);
        if (fd_ < 0) return;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = write(fd_, data + done, size - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool Ok() const { return !path_.empty(); }
    const char* Path() const { return path_.c_str(); }

private:
    int fd_ = -1;
    std::string path_;
};

inline std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }
inline std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
inline std::uint32_t Be16(const std::uint8_t* p) { return std::uint32_t{p[0]} << 8 | p[1]; }
inline std::uint32_t Be32(const std::uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }

// Pictures the kit would decode but that take long to are skipped, so the fuzzer spends its time
// on the headers and the packed data; sides beyond the kit's limits still run, to be refused.
constexpr std::int64_t kPixelBudget = 128 * 128;

// The sides a picture's header announces, as the kit reads them; false when it is too short to
// say or is no picture the kit recognises.
inline bool AnnouncedSides(const std::uint8_t* p, std::size_t size, std::int64_t& w, std::int64_t& h) {
    switch (kit::KitImage::Recognise(p, size)) {
        case kit::ImageType::BMP:
            if (size < 26) return false;
            if (Le32(p + 14) == 12) {
                w = Le16(p + 18);
                h = Le16(p + 20);
            } else {
                w = static_cast<std::int32_t>(Le32(p + 18));
                h = static_cast<std::int32_t>(Le32(p + 22));
                if (h < 0) h = -h;
            }
            return true;
        case kit::ImageType::TGA:
            w = Le16(p + 12);
            h = Le16(p + 14);
            return true;
        case kit::ImageType::PCX:
            if (size < 12) return false;
            w = std::int64_t{Le16(p + 8)} - Le16(p + 4) + 1;
            h = std::int64_t{Le16(p + 10)} - Le16(p + 6) + 1;
            return true;
        case kit::ImageType::PSD:
            if (size < 22) return false;
            h = Be32(p + 14);
            w = Be32(p + 18);
            return true;
        default:
            return false;
    }
}

// A PCX line may be padded far beyond its pixels, and the decoder unpacks the padding too.
inline bool UnpacksALongPcx(const std::uint8_t* p, std::size_t size, std::int64_t height) {
    if (kit::KitImage::Recognise(p, size) != kit::ImageType::PCX || size < 68) return false;
    return std::int64_t{Le16(p + 66)} * p[65] * height > 4 * kPixelBudget;
}

inline bool DecodesALargePicture(const std::uint8_t* p, std::size_t size) {
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (!AnnouncedSides(p, size, w, h)) return false;
    return w > 0 && h > 0 && w <= kit::kMaxPictureSide && h <= kit::kMaxPictureSide &&
           (w * h > kPixelBudget || UnpacksALongPcx(p, size, h));
}

// The kit's messages about refused files are expected here by the thousand: none is printed.
inline void Discard(const std::string&) {}
inline void SilenceKitMessages() { kit::SetMessageSink(&Discard); }

}  // namespace fuzzsupport
