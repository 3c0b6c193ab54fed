// wave.cpp -- RIFF WAVE header checks and the streaming conversion onto the device format (no SDL here).
#include "platform/wave.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/regular_file.h"

namespace kit {
namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
// A file with more chunks than this before its samples is not a sound someone made.
constexpr int kMaxChunks = 1024;

constexpr std::uint16_t kTagPcm = 0x0001;
constexpr std::uint16_t kTagFloat = 0x0003;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
constexpr std::uint32_t kPlainFormatBytes = 16;
constexpr std::uint32_t kExtensibleFormatBytes = 40;
// Enough for Microsoft ADPCM's header with all the 256 predictors it can name.
constexpr std::uint32_t kLongestFormatBytes = 22 + 4 * 256;
constexpr std::uint16_t kExtensibleExtraBytes = 22;
constexpr std::size_t kSubFormatOffset = 24;
// The tail every standard subformat GUID shares; its first two bytes are the format tag.
constexpr std::uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                             0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

constexpr int kU8Midpoint = 128;  // unsigned 8-bit silence
constexpr int kU8ToS16 = 256;
constexpr double kFloatToS16 = 32768.0;
constexpr std::int32_t kS16Min = -32768;
constexpr std::int32_t kS16Max = 32767;

// Frames read from the file per step of the conversion.
constexpr std::int64_t kFramesPerRead = 4096;

// Which output side a source channel feeds, in the standard WAV channel order (front left,
// front right, centre, low frequency, back left, back right, side left, side right).
enum class Side { Left, Right, Both };
constexpr std::array<Side, kMaxWaveChannels> kSurroundSides = {Side::Left, Side::Right, Side::Both,
                                                               Side::Both, Side::Left,  Side::Right,
                                                               Side::Left, Side::Right};

std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

bool ReadAt(std::FILE* file, std::int64_t offset, void* out, std::size_t bytes) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(out, 1, bytes, file) == bytes;
}

bool Refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

// The format chunk's fields as the kit plays them (length: the chunk's bytes at fmt); false with
// the reason otherwise.
bool ReadFormat(const std::uint8_t* fmt, std::uint32_t length, WaveInfo& info, std::string& why) {
    std::uint32_t tag = Le16(fmt);
    info.channels = static_cast<int>(Le16(fmt + 2));
    info.rate = Le32(fmt + 4);
    info.blockAlign = static_cast<int>(Le16(fmt + 12));
    info.bitsPerSample = static_cast<int>(Le16(fmt + 14));
    if (tag == kTagExtensible) {
        if (length < kExtensibleFormatBytes || Le16(fmt + 16) < kExtensibleExtraBytes)
            return Refuse(why, "extensible format header too short");
        const std::uint8_t* guid = fmt + kSubFormatOffset;
        if (std::memcmp(guid + 2, kSubFormatTail, sizeof kSubFormatTail) != 0)
            return Refuse(why, "unknown extensible subformat");
        tag = Le16(guid);
    }
    const bool extensible = Le16(fmt) == kTagExtensible;
    if (tag == kTagPcm) {
        info.encoding = WaveEncoding::Integer;
        const int b = info.bitsPerSample;
        if (b != 8 && b != 16 && b != 24 && b != 32)
            return Refuse(why, std::to_string(b) + "-bit PCM samples (8, 16, 24 or 32 are played)");
    } else if (tag == kTagFloat) {
        info.encoding = WaveEncoding::Float;
        if (info.bitsPerSample != 32 && info.bitsPerSample != 64)
            return Refuse(why,
                          std::to_string(info.bitsPerSample) + "-bit float samples (32 or 64 are played)");
    } else if (tag == kTagALaw || tag == kTagMuLaw) {
        info.encoding = tag == kTagALaw ? WaveEncoding::ALaw : WaveEncoding::MuLaw;
        if (info.bitsPerSample != 8)
            return Refuse(why,
                          std::to_string(info.bitsPerSample) + "-bit A-law or mu-law samples (8 are played)");
    } else if (tag == kTagImaAdpcm || tag == kTagMsAdpcm) {
        // The extensible header has no room for the block layout ADPCM needs.
        if (extensible) return Refuse(why, "ADPCM in an extensible header");
        info.encoding = WaveEncoding::Adpcm;
    } else {
        char text[128];
        std::snprintf(text, sizeof text,
                      "format tag 0x%04X is not one the kit plays (PCM, float, A-law, mu-law, IMA or "
                      "Microsoft ADPCM)",
                      static_cast<unsigned>(tag));
        return Refuse(why, text);
    }
    if (info.channels < 1 || info.channels > kMaxWaveChannels)
        return Refuse(why, std::to_string(info.channels) + " channels (1 to 8 are played)");
    if (info.rate < kMinWaveRate || info.rate > kMaxWaveRate)
        return Refuse(why, "sample rate " + std::to_string(info.rate) + " Hz is outside 1000 .. 192000 Hz");
    if (info.encoding == WaveEncoding::Adpcm)
        return ReadAdpcmFormat(static_cast<std::uint16_t>(tag), fmt, length, info.channels, info.blockAlign,
                               info.bitsPerSample, info.adpcm, why);
    if (info.blockAlign != info.channels * info.bitsPerSample / 8)
        return Refuse(why, "block align " + std::to_string(info.blockAlign) + " does not fit " +
                               std::to_string(info.channels) + " channels of " +
                               std::to_string(info.bitsPerSample) + " bits");
    return true;
}

// One source sample on the 16-bit scale, one reader per sample format.
std::int32_t ReadU8(const std::uint8_t* p) {
    return (static_cast<std::int32_t>(p[0]) - kU8Midpoint) * kU8ToS16;
}
std::int32_t ReadS16(const std::uint8_t* p) { return static_cast<std::int16_t>(Le16(p)); }
// The wider integers keep their top two bytes.
std::int32_t ReadS24(const std::uint8_t* p) { return static_cast<std::int16_t>(Le16(p + 1)); }
std::int32_t ReadS32(const std::uint8_t* p) { return static_cast<std::int16_t>(Le16(p + 2)); }

std::int32_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN is silence
    return static_cast<std::int32_t>(std::clamp(v * kFloatToS16, double{kS16Min}, double{kS16Max}));
}

std::int32_t ReadF32(const std::uint8_t* p) {
    float f;
    const std::uint32_t bits = Le32(p);
    std::memcpy(&f, &bits, sizeof f);
    return FromFloat(f);
}

std::int32_t ReadALaw(const std::uint8_t* p) { return DecodeALaw(p[0]); }
std::int32_t ReadMuLaw(const std::uint8_t* p) { return DecodeMuLaw(p[0]); }

std::int32_t ReadF64(const std::uint8_t* p) {
    double v;
    const std::uint64_t bits = std::uint64_t{Le32(p)} | std::uint64_t{Le32(p + 4)} << 32;
    std::memcpy(&v, &bits, sizeof v);
    return FromFloat(v);
}

using SampleReader = std::int32_t (*)(const std::uint8_t*);

SampleReader ReaderFor(const WaveInfo& info) {
    if (info.encoding == WaveEncoding::Float) return info.bitsPerSample == 32 ? ReadF32 : ReadF64;
    if (info.encoding == WaveEncoding::ALaw) return ReadALaw;
    if (info.encoding == WaveEncoding::MuLaw) return ReadMuLaw;
    switch (info.bitsPerSample) {
        case 8:
            return ReadU8;
        case 16:
            return ReadS16;
        case 24:
            return ReadS24;
        default:
            return ReadS32;
    }
}

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
    while (b != 0) {
        const std::int64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Spreads or gathers a stream of device-channel frames from the source rate onto the device
// rate, writing exactly DeviceFrames frames. Output j sits at the exact source position
// j * source / device: upsampling interpolates between the two frames around it, downsampling
// averages the source frames from its position up to the next output's. The position is kept
// as a whole frame and a phase in lowest terms, so no step divides but the interpolation.
class Resampler {
public:
    Resampler(std::int64_t sourceRate, std::int64_t deviceRate, int channels, std::int16_t* out,
              std::int64_t outFrames)
        : s_(sourceRate / Gcd(sourceRate, deviceRate)),
          d_(deviceRate / Gcd(sourceRate, deviceRate)),
          channels_(channels),
          out_(out),
          outFrames_(outFrames),
          spanEnd_(s_ > d_ ? s_ / d_ : 0) {}

    void Push(const std::int32_t* frame) {
        if (s_ <= d_) {
            if (received_ > 0) EmitBetween(prev_.data(), frame);
        } else {
            if (count_ > 0 && received_ >= spanEnd_) EmitAverage();
            for (int c = 0; c < channels_; ++c) sum_[c] += frame[c];
            ++count_;
        }
        std::copy(frame, frame + channels_, prev_.begin());
        ++received_;
    }

    // True when exactly the expected frames were written. The last frame holds to the end.
    bool Finish() {
        if (s_ <= d_) {
            if (received_ > 0) EmitBetween(prev_.data(), prev_.data(), true);
        } else if (count_ > 0) {
            EmitAverage();
        }
        return written_ == outFrames_ && !overrun_;
    }

private:
    // The outputs whose position lies at source frame received_ - 1 or after it, before the
    // newest frame, between a (that frame) and b (the newest); at the end, all that are left.
    void EmitBetween(const std::int32_t* a, const std::int32_t* b, bool toTheEnd = false) {
        while (written_ < outFrames_ && (toTheEnd || whole_ == received_ - 1)) {
            std::int16_t* o = out_ + written_ * channels_;
            // A mono source gives every channel the same frame: one step serves them all.
            const std::int32_t first = a[0] + Step(b[0] - a[0]);
            o[0] = static_cast<std::int16_t>(first);
            for (int c = 1; c < channels_; ++c) {
                const bool same = a[c] == a[0] && b[c] == b[0];
                o[c] = static_cast<std::int16_t>(same ? first : a[c] + Step(b[c] - a[c]));
            }
            ++written_;
            phase_ += s_;
            if (phase_ >= d_) {
                phase_ -= d_;
                ++whole_;
            }
        }
    }

    // (difference * phase / device) truncated, as 64-bit arithmetic would give it; 32 bits
    // suffice while the product fits, which it does for every common pair of rates.
    std::int32_t Step(std::int32_t difference) const {
        if (d_ <= kNarrowDivisor)
            return difference * static_cast<std::int32_t>(phase_) / static_cast<std::int32_t>(d_);
        return static_cast<std::int32_t>(std::int64_t{difference} * phase_ / d_);
    }

    void EmitAverage() {
        if (written_ >= outFrames_) {
            overrun_ = true;
        } else {
            std::int16_t* o = out_ + written_ * channels_;
            for (int c = 0; c < channels_; ++c) o[c] = static_cast<std::int16_t>(sum_[c] / count_);
            ++written_;
        }
        sum_.fill(0);
        count_ = 0;
        spanEnd_ = (written_ + 1) * s_ / d_;
    }

    // |difference| < 2^16 and phase < divisor: the product fits 31 bits below this divisor.
    static constexpr std::int64_t kNarrowDivisor = 32767;

    std::int64_t s_;
    std::int64_t d_;
    int channels_;
    std::int16_t* out_;
    std::int64_t outFrames_;
    std::int64_t spanEnd_;  // first source frame of the next output's span (downsampling)
    std::int64_t written_ = 0;
    std::int64_t received_ = 0;
    std::int64_t whole_ = 0;  // upsampling: the next output's position, whole frames ...
    std::int64_t phase_ = 0;  // ... and remainder in d_ parts
    std::array<std::int32_t, kMaxWaveChannels> prev_{};
    std::array<std::int64_t, kMaxWaveChannels> sum_{};
    std::int64_t count_ = 0;
    bool overrun_ = false;
};

// One source frame mixed onto the device's channels: mono gets the mean of all channels; stereo
// and wider devices get each side's mean on their first two channels and silence elsewhere.
void MixFrame(const std::int32_t* in, int inChannels, int outChannels, std::int32_t* out) {
    if (outChannels == 1) {
        std::int64_t sum = 0;
        for (int c = 0; c < inChannels; ++c) sum += in[c];
        out[0] = static_cast<std::int32_t>(sum / inChannels);
        return;
    }
    std::int64_t left = 0, right = 0;
    int leftCount = 0, rightCount = 0;
    for (int c = 0; c < inChannels; ++c) {
        const Side side = inChannels == 1   ? Side::Both
                          : inChannels == 2 ? (c == 0 ? Side::Left : Side::Right)
                                            : kSurroundSides[c];
        if (side != Side::Right) left += in[c], ++leftCount;
        if (side != Side::Left) right += in[c], ++rightCount;
    }
    out[0] = static_cast<std::int32_t>(left / leftCount);
    out[1] = static_cast<std::int32_t>(right / rightCount);
    for (int c = 2; c < outChannels; ++c) out[c] = 0;
}

// ADPCM, block by block: each decodes on its own, the last may be cut short.
bool PushAdpcmFrames(std::FILE* file, const WaveInfo& info, int deviceChannels, Resampler& resampler,
                     std::string& why) {
    std::vector<std::uint8_t> block;
    std::vector<std::int16_t> decoded;
    try {
        block.resize(static_cast<std::size_t>(info.blockAlign));
        decoded.resize(static_cast<std::size_t>(info.adpcm.framesPerBlock) * info.channels);
    } catch (const std::bad_alloc&) {
        return Refuse(why, "out of memory");
    }
    std::array<std::int32_t, kMaxWaveChannels> source{};
    std::array<std::int32_t, kMaxWaveChannels> mixed{};
    for (std::int64_t at = 0; at < info.dataBytes; at += info.blockAlign) {
        const std::size_t bytes =
            static_cast<std::size_t>(std::min<std::int64_t>(info.blockAlign, info.dataBytes - at));
        const std::int64_t frames = AdpcmFrames(info.adpcm, static_cast<std::int64_t>(bytes));
        if (frames == 0) break;  // a last block cut inside its header holds no sound
        if (std::fread(block.data(), 1, bytes, file) != bytes) return Refuse(why, "cannot read the samples");
        if (!DecodeAdpcmBlock(info.adpcm, block.data(), bytes, decoded.data(), why)) return false;
        for (std::int64_t f = 0; f < frames; ++f) {
            for (int c = 0; c < info.channels; ++c) source[c] = decoded[f * info.channels + c];
            MixFrame(source.data(), info.channels, deviceChannels, mixed.data());
            resampler.Push(mixed.data());
        }
    }
    return true;
}

}  // namespace

bool ReadWaveHeader(std::FILE* file, std::int64_t fileSize, WaveInfo& info, std::string& why) {
    info = WaveInfo{};
    std::uint8_t riff[kRiffHeaderBytes];
    if (fileSize < static_cast<std::int64_t>(kRiffHeaderBytes) || !ReadAt(file, 0, riff, sizeof riff) ||
        std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Refuse(why, "not a RIFF WAVE file");

    // The first format chunk, which must come before the first data chunk; the RIFF length
    // is not trusted, the file's real length is.
    bool haveFormat = false;
    std::int64_t at = kRiffHeaderBytes;
    for (int chunk = 0;; ++chunk) {
        if (chunk == kMaxChunks) return Refuse(why, "too many chunks before the samples");
        std::uint8_t header[kChunkHeaderBytes];
        if (fileSize - at < static_cast<std::int64_t>(kChunkHeaderBytes) ||
            !ReadAt(file, at, header, sizeof header))
            return Refuse(why, haveFormat ? "no data chunk" : "no format chunk");
        const std::int64_t length = Le32(header + 4);
        const std::int64_t body = at + static_cast<std::int64_t>(kChunkHeaderBytes);
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            if (length < kPlainFormatBytes) return Refuse(why, "format chunk too short");
            if (length > fileSize - body) return Refuse(why, "format chunk cut short");
            std::uint8_t fmt[kLongestFormatBytes] = {};
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(length, sizeof fmt));
            if (!ReadAt(file, body, fmt, wanted)) return Refuse(why, "format chunk unreadable");
            if (!ReadFormat(fmt, static_cast<std::uint32_t>(wanted), info, why)) return false;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return Refuse(why, "data chunk before the format chunk");
            // A length beyond the end of the file (a cut file, or one written to a pipe) means
            // the samples that are there.
            const std::int64_t bytes = std::min(length, fileSize - body);
            info.dataOffset = body;
            if (info.encoding == WaveEncoding::Adpcm) {
                info.dataBytes = bytes;
                info.frames = AdpcmFrames(info.adpcm, bytes);
            } else {
                info.frames = bytes / info.blockAlign;
                info.dataBytes = info.frames * info.blockAlign;
            }
            break;
        }
        at = body + length + (length & 1);  // chunks are padded to even lengths
    }
    if (info.frames == 0) return Refuse(why, "no samples");
    if (info.frames > kMaxWaveSeconds * info.rate) return Refuse(why, "longer than 10 minutes");
    return true;
}

std::int64_t DeviceFrames(const WaveInfo& info, const DeviceFormat& device) {
    if (info.rate == 0 || device.rate <= 0) return 0;
    return (info.frames * device.rate + info.rate - 1) / info.rate;
}

bool ConvertWave(std::FILE* file, const WaveInfo& info, const DeviceFormat& device,
                 std::vector<std::int16_t>& out, std::string& why) {
    if (device.rate <= 0 || device.channels < 1 || device.channels > kMaxWaveChannels)
        return Refuse(why, "the sound device has an unusable format");
    const std::int64_t frames = DeviceFrames(info, device);
    // The header check bounds the length; this holds the bound whatever the device's rate.
    if (frames < 1 || frames > kMaxWaveSeconds * device.rate) return Refuse(why, "longer than 10 minutes");
    const bool adpcm = info.encoding == WaveEncoding::Adpcm;
    std::vector<std::int16_t> samples;
    std::vector<std::uint8_t> block;
    try {
        samples.resize(static_cast<std::size_t>(frames * device.channels));
        if (!adpcm) block.resize(static_cast<std::size_t>(kFramesPerRead * info.blockAlign));
    } catch (const std::bad_alloc&) {
        return Refuse(why, "out of memory");
    }
    Resampler resampler(info.rate, device.rate, device.channels, samples.data(), frames);
    const SampleReader read = ReaderFor(info);
    const int bytesPerSample = info.bitsPerSample / 8;
    const bool direct = info.channels <= 2 && device.channels == 2;  // the common layouts
    std::array<std::int32_t, kMaxWaveChannels> source{};
    std::array<std::int32_t, kMaxWaveChannels> mixed{};
    if (std::fseek(file, static_cast<long>(info.dataOffset), SEEK_SET) != 0)
        return Refuse(why, "cannot read the samples");
    if (adpcm && !PushAdpcmFrames(file, info, device.channels, resampler, why)) return false;
    for (std::int64_t done = 0; !adpcm && done < info.frames;) {
        const std::int64_t n = std::min(kFramesPerRead, info.frames - done);
        const std::size_t bytes = static_cast<std::size_t>(n * info.blockAlign);
        if (std::fread(block.data(), 1, bytes, file) != bytes) return Refuse(why, "cannot read the samples");
        for (std::int64_t f = 0; f < n; ++f) {
            const std::uint8_t* p = block.data() + f * info.blockAlign;
            if (direct) {
                mixed[0] = read(p);
                mixed[1] = info.channels == 1 ? mixed[0] : read(p + bytesPerSample);
            } else {
                for (int c = 0; c < info.channels; ++c) source[c] = read(p + c * bytesPerSample);
                MixFrame(source.data(), info.channels, device.channels, mixed.data());
            }
            resampler.Push(mixed.data());
        }
        done += n;
    }
    if (!resampler.Finish()) return Refuse(why, "conversion did not fill the sound");
    out = std::move(samples);
    return true;
}

bool LoadWaveFile(const char* fileName, const DeviceFormat& device, std::vector<std::int16_t>& out,
                  std::string& why, DecodedCharge* charge) {
    if (fileName == nullptr) return Refuse(why, "no file name");
    std::FILE* file = OpenRegularFile(fileName, "rb", &why);
    if (file == nullptr) return false;
    struct stat status {};
    bool ok = false;
    if (fstat(fileno(file), &status) != 0) {
        why = "cannot be read";
    } else if (status.st_size > kMaxWaveFileBytes) {
        why = "larger than 64 MB";
    } else {
        WaveInfo info;
        ok = ReadWaveHeader(file, status.st_size, info, why);
        const std::int64_t bytes =
            DeviceFrames(info, device) * device.channels * static_cast<std::int64_t>(sizeof(std::int16_t));
        if (ok && charge != nullptr && !charge->Take(DataKind::Sound, bytes)) {
            why = "over the data set's memory budget of " + std::to_string(kSoundBudgetBytes >> 20) + " MB";
            ok = false;
        }
        ok = ok && ConvertWave(file, info, device, out, why);
        if (!ok && charge != nullptr) charge->Release();
    }
    std::fclose(file);
    return ok;
}

}  // namespace kit
