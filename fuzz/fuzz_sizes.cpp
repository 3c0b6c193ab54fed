// fuzz_sizes.cpp -- fuzz target for the size and budget checks of every reader, on any header:
// the first byte picks the reader (B bitmap, T TGA, X PCX, P PSD, W sound), the rest is the file.
// Every header is measured and charged to the budget whatever the sides it announces; only
// small pictures and short sounds are then decoded, so the fuzzer's time goes to the checks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/data_budget.h"
#include "platform/image.h"
#include "platform/surface.h"
#include "platform/wave.h"

namespace {

constexpr kit::DeviceFormat kDevice{44100, 2};
constexpr std::int64_t kShortSoundFrames = 44100 * 3 / 2;  // 1.5 s at the device's rate

void Require(bool condition) {
    if (!condition) std::abort();
}

// A picture the measure takes is within the largest picture; a charge of its pixels fits
// exactly when the budget has the room; and a decode, where it runs, gives what the header said.
void Picture(const std::uint8_t* data, std::size_t size) {
    int width = 0;
    int height = 0;
    const bool measured = kit::KitImage::Measure(data, size, width, height);
    if (measured) {
        Require(width >= 1 && height >= 1 && width <= kit::kMaxPictureSide && height <= kit::kMaxPictureSide);
        Require(std::int64_t{width} * height <= kit::kMaxPicturePixels);
        const std::int64_t bytes = std::int64_t{width} * height * 4;
        kit::DecodedCharge charge;
        Require(charge.Take(kit::DataKind::Picture, bytes) == (bytes <= kit::kPictureBudgetBytes));
    }
    if (measured && fuzzsupport::DecodesALargePicture(data, size)) return;
    kit::KitSurface surface;
    const int result = surface.CreateFromMemory(nullptr, data, size, 0);
    if (result == kit::kOk) {
        Require(measured && surface.Width() == width && surface.Height() == height);
        Require(kit::DecodedBytesInUse(kit::DataKind::Picture) ==
                std::int64_t{width} * height * static_cast<std::int64_t>(sizeof(kit::Pixel)));
    }
}

// A sound the header check takes is within ten minutes and the file; short ones are converted
// with their charge, which must be what they hold.
void Sound(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::MemoryFile file(data, size);
    if (!file.Ok()) return;
    std::FILE* stream = std::fopen(file.Path(), "rb");
    if (stream == nullptr) return;
    kit::WaveInfo info;
    std::string why;
    const bool accepted = kit::ReadWaveHeader(stream, static_cast<std::int64_t>(size), info, why);
    std::fclose(stream);
    if (!accepted) return;
    Require(info.frames >= 1 && info.frames <= kit::kMaxWaveSeconds * info.rate);
    Require(info.dataOffset + info.frames * info.blockAlign <= static_cast<std::int64_t>(size));
    const std::int64_t frames = kit::DeviceFrames(info, kDevice);
    const std::int64_t bytes = frames * kDevice.channels * 2;
    {
        kit::DecodedCharge charge;
        Require(charge.Take(kit::DataKind::Sound, bytes) == (bytes <= kit::kSoundBudgetBytes));
    }
    if (frames > kShortSoundFrames) return;
    kit::DecodedCharge charge;
    std::vector<std::int16_t> samples;
    if (kit::LoadWaveFile(file.Path(), kDevice, samples, why, &charge)) {
        Require(static_cast<std::int64_t>(samples.size()) == frames * kDevice.channels);
        Require(charge.Bytes() == bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SilenceKitMessages();
    if (size < 1) return 0;
    const std::uint8_t reader = data[0];
    std::vector<std::uint8_t> file(data + 1, data + size);
    // The picture readers recognise by content: the chosen one's magic goes over the front.
    auto magic = [&file](std::initializer_list<std::uint8_t> bytes) {
        if (file.size() < bytes.size()) file.resize(bytes.size());
        std::size_t i = 0;
        for (std::uint8_t b : bytes) file[i++] = b;
    };
    switch (reader) {
        case 'B':
            magic({'B', 'M'});
            break;
        case 'X':
            magic({0x0A, 0x05, 0x01});
            break;
        case 'P':
            magic({'8', 'B', 'P', 'S', 0});
            break;
        case 'T':
            break;  // the TGA footer is the file's own
        case 'W':
            Sound(file.data(), file.size());
            Require(kit::DecodedBytesInUse(kit::DataKind::Sound) == 0);
            return 0;
        default:
            return 0;
    }
    Picture(file.data(), file.size());
    Require(kit::DecodedBytesInUse(kit::DataKind::Picture) == 0);
    return 0;
}
