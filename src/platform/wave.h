// wave.h -- RIFF WAVE files: the header checks and the one conversion onto the sound device's format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/data_budget.h"
#include "platform/wave_codecs.h"

namespace kit {

// What the kit plays: rates a sound file can sensibly have, layouts up to 7.1, and at most ten
// minutes of sound, so that no file, however its header lies, can take the game's memory.
constexpr std::uint32_t kMinWaveRate = 1000;
constexpr std::uint32_t kMaxWaveRate = 192000;
constexpr int kMaxWaveChannels = 8;
constexpr std::int64_t kMaxWaveSeconds = 600;
// Largest sound file read at all.
constexpr std::int64_t kMaxWaveFileBytes = std::int64_t{64} << 20;

enum class WaveEncoding { Integer, Float, ALaw, MuLaw, Adpcm };

// An accepted file's header, with the sample data cut to whole frames the file really holds.
struct WaveInfo {
    WaveEncoding encoding = WaveEncoding::Integer;
    int channels = 0;
    std::uint32_t rate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;           // bytes per frame; of ADPCM, per block
    std::int64_t dataOffset = 0;  // of the first sample in the file
    std::int64_t dataBytes = 0;   // of the samples the file holds
    std::int64_t frames = 0;
    AdpcmFormat adpcm;  // of ADPCM only
};

// The device plays interleaved signed 16-bit samples at this rate and channel count.
struct DeviceFormat {
    int rate = 0;
    int channels = 0;
};

// Reads and checks the header of an open file of fileSize bytes. False, with the reason in
// `why`, for anything the kit does not play: only PCM (8, 16, 24, 32 bits), float (32, 64
// bits), A-law and mu-law (plain or in the extensible header), IMA and Microsoft ADPCM (4
// bits), within the bounds above.
bool ReadWaveHeader(std::FILE* file, std::int64_t fileSize, WaveInfo& info, std::string& why);

// Frames of the sound once converted to the device's rate.
std::int64_t DeviceFrames(const WaveInfo& info, const DeviceFormat& device);

// The samples of a checked file, converted to the device's format: channels mixed down (or
// copied up), then the rate changed by linear interpolation (up) or averaging (down).
bool ConvertWave(std::FILE* file, const WaveInfo& info, const DeviceFormat& device,
                 std::vector<std::int16_t>& out, std::string& why);

// The whole load: opens, checks and converts the named file. With a charge, the converted
// samples are charged to the data set's budget before they are allocated, and the file is
// refused when the budget has no room for them.
bool LoadWaveFile(const char* fileName, const DeviceFormat& device, std::vector<std::int16_t>& out,
                  std::string& why, DecodedCharge* charge = nullptr);

}  // namespace kit
