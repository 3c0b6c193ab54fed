// fuzz_wav.cpp -- fuzz target for sound files: SoundBuffer::Load through the kit's own WAV reader
// and converter, then playing, stopping and freeing what loaded through SDL_mixer's dummy driver.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/sound.h"
#include "platform/wave.h"

namespace {

// Sounds the kit would take but that take long to convert (more than about 1.5 s at the device
// rate) are skipped, so the fuzzer spends its time on the headers; the kit's own header check
// says how long a file is, and files it refuses still run.
constexpr std::int64_t kDeviceFrameBudget = 65536;
constexpr kit::DeviceFormat kDevice{44100, 2};
constexpr int kMaxCopiesTried = 3;

kit::KitSound& Device() {
    static kit::KitSound* device = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* d = new kit::KitSound;
        if (d->Create(nullptr, 0) != 0) std::abort();
        return d;
    }();
    return *device;
}

bool ConvertsALongSound(const char* path, std::size_t size) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    kit::WaveInfo info;
    std::string why;
    const bool accepted = kit::ReadWaveHeader(file, static_cast<std::int64_t>(size), info, why);
    std::fclose(file);
    return accepted && kit::DeviceFrames(info, kDevice) > kDeviceFrameBudget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SilenceKitMessages();
    kit::KitSound& device = Device();
    const fuzzsupport::MemoryFile file(data, size);
    if (!file.Ok() || ConvertsALongSound(file.Path(), size)) return 0;
    const int copies = size > 0 ? 1 + data[size - 1] % kMaxCopiesTried : 1;
    kit::SoundBuffer sound;
    if (sound.Load(&device, file.Path(), copies) != 0) {
        if (sound.IsLoaded() || sound.Play(0) >= 0) std::abort();  // a failed load stays silent
        return 0;
    }
    if (!sound.IsLoaded() || sound.Copies() != copies) std::abort();
    if (sound.LengthMs() < 0 || sound.LengthMs() > kit::kMaxWaveSeconds * 1000) std::abort();
    sound.SetVolume(-1000);
    sound.Play(1);
    sound.Play(0);
    sound.Stop();
    return 0;
}
