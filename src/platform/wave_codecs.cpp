// wave_codecs.cpp -- G.711 A-law and mu-law, IMA ADPCM and Microsoft ADPCM decoding (no SDL here).
#include "platform/wave_codecs.h"

#include <algorithm>
#include <iterator>

namespace kit {
namespace {

// Turns compressed WAV data into signed 16-bit samples. A-law and mu-law expand each byte on its
// own. ADPCM takes two stages: ReadAdpcmFormat checks the format chunk and fills an AdpcmFormat,
// which AdpcmFrames then uses to count frames and DecodeAdpcmBlock to decode one block. Predictor
// state is reloaded from each block's header, so nothing carries over between blocks. A refusal
// returns false with the reason in `why`.
constexpr std::int32_t kS16Min = -32768;
constexpr std::int32_t kS16Max = 32767;
constexpr int kAdpcmBits = 4;
constexpr int kMostChannels = 8;

// Built byte by byte, so p needs no alignment. The result is unsigned: bytes FF FF give 65535 here
// but -1 through S16.
std::int32_t Le16(const std::uint8_t* p) { return std::int32_t{p[0]} | std::int32_t{p[1]} << 8; }
std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(Le16(p)); }
// Saturates while the value is still 64 bits wide; a plain cast would turn 40000 into -25536
// instead of 32767.
std::int16_t Clamp16(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, kS16Min, kS16Max));
}

bool Refuse(std::string& why, std::string reason) {
    why = std::move(reason);
    return false;
}

// G.711: a sign bit, three bits of segment and four of mantissa; A-law inverts every other bit,
// mu-law all of them.
constexpr std::uint8_t kALawToggle = 0x55;
constexpr std::uint8_t kSignBit = 0x80;
constexpr std::uint8_t kSegmentMask = 0x70;
constexpr int kSegmentShift = 4;
constexpr std::uint8_t kMantissaMask = 0x0F;
constexpr std::int32_t kALawHalfStep = 8;
constexpr std::int32_t kALawSegmentBase = 0x108;
constexpr std::int32_t kMuLawBias = 0x84;

// IMA ADPCM: per channel a 4-byte header (the first sample, the step index, a reserved byte),
// then groups of 4 bytes per channel, eight samples each, low nibble first.
constexpr int kImaHeaderBytes = 4;
constexpr int kImaGroupBytes = 4;
constexpr int kImaGroupFrames = 8;
constexpr std::uint32_t kImaFormatBytes = 20;  // with the frames per block
constexpr std::size_t kFramesPerBlockOffset = 18;
constexpr std::int16_t kImaSteps[] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,
                                      19,    21,    23,    25,    28,    31,    34,    37,    41,    45,
                                      50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
                                      130,   143,   157,   173,   190,   209,   230,   253,   279,   307,
                                      337,   371,   408,   449,   494,   544,   598,   658,   724,   796,
                                      876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
                                      2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,
                                      5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487, 12635, 13899,
                                      15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
static_assert(std::size(kImaSteps) == 89, "step indices 0 to 88");
constexpr int kImaLastIndex = 88;
constexpr int kImaIndexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kNibbleSign = 8;
constexpr int kNibbleMagnitude = 7;

// Microsoft ADPCM: per channel a predictor number, the step (delta) and the two newest
// samples, in that order across the channels; then one nibble per sample, high nibble first,
// channels taking turns.
constexpr int kMsHeaderBytes = 7;
constexpr std::uint32_t kMsCoefficientsOffset = 22;
constexpr std::size_t kMsCoefficientCountOffset = 20;
constexpr int kMsCoefficientBytes = 4;
constexpr int kMsStandardCoefficients = 7;  // every file carries at least the seven standard ones
constexpr int kMsMostCoefficients = 256;    // the predictor number is one byte
constexpr int kMsHeaderFrames = 2;
constexpr std::int32_t kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                            768, 614, 512, 409, 307, 230, 230, 230};
constexpr std::int64_t kMsSmallestDelta = 16;
// Far beyond any step a 16-bit sound needs; only a damaged stream reaches it.
constexpr std::int64_t kMsLargestDelta = std::int64_t{1} << 24;
constexpr int kMsScaleShift = 8;

// Division by 2^8 rounding down, as the encoders' arithmetic shift does.
std::int64_t FloorScale(std::int64_t v) {
    constexpr std::int64_t kScale = std::int64_t{1} << kMsScaleShift;
    return v >= 0 ? v / kScale : -((-v + kScale - 1) / kScale);
}

struct ImaChannel {
    std::int32_t sample;
    int index;
};

// The low three bits add the whole, half and quarter step to a fixed eighth; bit 3 subtracts the
// sum instead. The index moves only afterwards, for the next nibble. From index 0 (step 7), nibble
// 7 gives 0 + 7 + 3 + 1 = 11 and moves the index to 8.
std::int16_t ImaNext(ImaChannel& c, int nibble) {
    const std::int32_t step = kImaSteps[c.index];
    std::int32_t diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    c.sample = Clamp16(nibble & kNibbleSign ? c.sample - diff : c.sample + diff);
    c.index = std::clamp(c.index + kImaIndexChange[nibble & kNibbleMagnitude], 0, kImaLastIndex);
    return static_cast<std::int16_t>(c.sample);
}

// One frame from the header plus eight per complete group; the integer division drops a partial
// group. Stereo in 1024 bytes: 1 + 8 * (1016 / 8) = 1017.
std::int64_t ImaFramesIn(int channels, std::int64_t bytes) {
    if (bytes < std::int64_t{kImaHeaderBytes} * channels) return 0;
    return 1 + kImaGroupFrames *
                   ((bytes - std::int64_t{kImaHeaderBytes} * channels) / (kImaGroupBytes * channels));
}

// Two frames from the header, then two nibbles a byte shared among the channels. Multiplying
// before dividing matters: 6 bytes for 4 channels make 3 frames, not 2.
std::int64_t MsFramesIn(int channels, std::int64_t bytes) {
    if (bytes < std::int64_t{kMsHeaderBytes} * channels) return 0;
    return kMsHeaderFrames + 2 * (bytes - std::int64_t{kMsHeaderBytes} * channels) / channels;
}

// `frames` must not exceed what the block's bytes hold, since the reads are not checked here. On a
// refusal, `out` may already hold the first samples of earlier channels.
bool DecodeImaBlock(const AdpcmFormat& f, const std::uint8_t* block, std::int64_t frames, std::int16_t* out,
                    std::string& why) {
    const int channels = f.channels;
    ImaChannel state[kMostChannels];
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* h = block + c * kImaHeaderBytes;
        state[c] = ImaChannel{S16(h), h[2]};
        if (state[c].index > kImaLastIndex)
            return Refuse(why,
                          "IMA ADPCM block with step index " + std::to_string(state[c].index) + " (0 to 88)");
        out[c] = static_cast<std::int16_t>(state[c].sample);
    }
    const std::uint8_t* groups = block + kImaHeaderBytes * channels;
    for (std::int64_t frame = 1; frame < frames; ++frame) {
        const std::int64_t at = frame - 1;  // samples after the header's
        const std::int64_t group = at / kImaGroupFrames;
        const int inGroup = static_cast<int>(at % kImaGroupFrames);
        for (int c = 0; c < channels; ++c) {
            // Each channel owns 4 consecutive bytes per group. In stereo, frame 10 has at = 9, so
            // group 1 and inGroup 1: channel 1 reads byte (1 * 2 + 1) * 4 + 0 = 12, high nibble.
            const std::uint8_t byte = groups[(group * channels + c) * kImaGroupBytes + inGroup / 2];
            const int nibble = inGroup % 2 == 0 ? byte & 0x0F : byte >> 4;
            out[frame * channels + c] = ImaNext(state[c], nibble);
        }
    }
    return true;
}

bool DecodeMsBlock(const AdpcmFormat& f, const std::uint8_t* block, std::int64_t frames, std::int16_t* out,
                   std::string& why) {
    const int channels = f.channels;
    struct MsChannel {
        std::int32_t coefficient1, coefficient2;
        std::int64_t delta;
        std::int32_t newest, older;
    } state[kMostChannels];
    for (int c = 0; c < channels; ++c) {
        const int predictor = block[c];
        // The predictor comes from the sample data and indexes the coefficient list, so it is
        // checked against the pairs actually read.
        if (predictor >= static_cast<int>(f.coefficients.size()))
            return Refuse(why, "Microsoft ADPCM block with predictor " + std::to_string(predictor) + " of " +
                                   std::to_string(f.coefficients.size()));
        state[c].coefficient1 = f.coefficients[predictor][0];
        state[c].coefficient2 = f.coefficients[predictor][1];
        // Fields are grouped by kind, not by channel: in stereo the predictors take bytes 0 to 1,
        // deltas 2 to 5, newest samples 6 to 9 and older ones 10 to 13.
        state[c].delta = S16(block + channels + 2 * c);
        state[c].newest = S16(block + 3 * channels + 2 * c);
        state[c].older = S16(block + 5 * channels + 2 * c);
        // The older sample plays first.
        out[c] = static_cast<std::int16_t>(state[c].older);
        if (frames > 1) out[channels + c] = static_cast<std::int16_t>(state[c].newest);
    }
    const std::uint8_t* nibbles = block + kMsHeaderBytes * channels;
    // Counts samples, not frames: n runs in interleaved order, so it yields both the channel and
    // the place in `out`.
    const std::int64_t count = (frames - kMsHeaderFrames) * channels;
    for (std::int64_t n = 0; n < count; ++n) {
        const std::uint8_t byte = nibbles[n / 2];
        const int code = n % 2 == 0 ? byte >> 4 : byte & 0x0F;
        const int c = static_cast<int>(n % channels);
        MsChannel& s = state[c];
        const std::int64_t predicted =
            FloorScale(std::int64_t{s.newest} * s.coefficient1 + std::int64_t{s.older} * s.coefficient2);
        const int signedCode = code & kNibbleSign ? code - 2 * kNibbleSign : code;
        const std::int16_t sample = Clamp16(predicted + signedCode * s.delta);
        // The sample above used the old delta. The table is indexed by the raw code, not the
        // signed one. Delta 16 with code 7 grows to 614 * 16 / 256 = 38; with code 0 it would fall
        // to 14 and is held at 16.
        s.delta = std::clamp(FloorScale(kMsAdaptation[code] * s.delta), kMsSmallestDelta, kMsLargestDelta);
        s.older = s.newest;
        s.newest = sample;
        out[kMsHeaderFrames * channels + n] = sample;
    }
    return true;
}

}  // namespace

// After the toggle a set sign bit means positive, the reverse of mu-law. Code 0xD5 becomes 0x80
// and gives 8; 0x2A becomes 0x7F and gives -((240 + 264) << 6) = -32256.
std::int16_t DecodeALaw(std::uint8_t code) {
    const std::uint8_t a = code ^ kALawToggle;
    std::int32_t t = (a & kMantissaMask) << 4;
    const int segment = (a & kSegmentMask) >> kSegmentShift;
    if (segment == 0) {
        t += kALawHalfStep;
    } else {
        t = (t + kALawSegmentBase) << (segment - 1);
    }
    return static_cast<std::int16_t>(a & kSignBit ? t : -t);
}

std::int16_t DecodeMuLaw(std::uint8_t code) {
    const std::uint8_t u = static_cast<std::uint8_t>(~code);
    // The bias goes in before the shift and comes off after it, so the quietest code lands on
    // zero: 0xFF gives 132 - 132 = 0, and 0x00 gives 132 - (252 << 7) = -32124.
    const std::int32_t t = (((u & kMantissaMask) << 3) + kMuLawBias) << ((u & kSegmentMask) >> kSegmentShift);
    return static_cast<std::int16_t>(u & kSignBit ? kMuLawBias - t : t - kMuLawBias);
}

bool ReadAdpcmFormat(std::uint16_t tag, const std::uint8_t* fmt, std::uint32_t length, int channels,
                     int blockAlign, int bitsPerSample, AdpcmFormat& format, std::string& why) {
    const char* name = tag == kTagImaAdpcm ? "IMA ADPCM" : "Microsoft ADPCM";
    format = AdpcmFormat{};
    format.tag = tag;
    format.channels = channels;
    format.blockAlign = blockAlign;
    // Must come before the frame counts below, which divide by the channel count; it also bounds
    // the decoders' fixed state arrays.
    if (channels < 1 || channels > kMostChannels)
        return Refuse(why, std::string(name) + " of " + std::to_string(channels) + " channels");
    if (bitsPerSample != kAdpcmBits)
        return Refuse(why,
                      std::string(name) + " of " + std::to_string(bitsPerSample) + " bits (4 are played)");
    const std::int64_t most =
        tag == kTagImaAdpcm ? ImaFramesIn(channels, blockAlign) : MsFramesIn(channels, blockAlign);
    if (most < (tag == kTagImaAdpcm ? 1 : kMsHeaderFrames))
        return Refuse(why, std::string(name) + " block align " + std::to_string(blockAlign) +
                               " is too small for " + std::to_string(channels) + " channels");
    std::int64_t frames = most;  // IMA without the field: as many as the block holds
    // The stated count may be lower than the block's capacity but not higher: the last check,
    // against `most`, keeps the decoders inside the block.
    if (length >= kImaFormatBytes) frames = Le16(fmt + kFramesPerBlockOffset);
    if (tag == kTagMsAdpcm) {
        if (length < kMsCoefficientsOffset) return Refuse(why, "Microsoft ADPCM format header too short");
        const int count = std::min(Le16(fmt + kMsCoefficientCountOffset), kMsMostCoefficients);
        if (count < kMsStandardCoefficients)
            return Refuse(why, "Microsoft ADPCM with " + std::to_string(count) + " predictors (7 at least)");
        // With the seven standard pairs the chunk needs 22 + 4 * 7 = 50 bytes, which the loop
        // below reads.
        if (length < kMsCoefficientsOffset + std::uint32_t{kMsCoefficientBytes} * count)
            return Refuse(why, "Microsoft ADPCM format header too short for its predictors");
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* p = fmt + kMsCoefficientsOffset + i * kMsCoefficientBytes;
            format.coefficients.push_back({S16(p), S16(p + 2)});
        }
    }
    if (frames < (tag == kTagImaAdpcm ? 1 : kMsHeaderFrames) || frames > most)
        return Refuse(why, std::string(name) + " of " + std::to_string(frames) + " frames per block of " +
                               std::to_string(blockAlign) + " bytes");
    format.framesPerBlock = static_cast<int>(frames);
    return true;
}

// The tail is capped at framesPerBlock, since its bytes may have room for more frames than the
// format states. Mono IMA with 256-byte blocks of 505 frames: 600 bytes give 2 * 505 + (1 + 8 *
// (84 / 4)) = 1179.
std::int64_t AdpcmFrames(const AdpcmFormat& format, std::int64_t bytes) {
    if (format.blockAlign < 1 || bytes < 0) return 0;
    const std::int64_t rest = bytes % format.blockAlign;
    const std::int64_t cut =
        format.tag == kTagImaAdpcm ? ImaFramesIn(format.channels, rest) : MsFramesIn(format.channels, rest);
    return bytes / format.blockAlign * format.framesPerBlock +
           std::min<std::int64_t>(cut, format.framesPerBlock);
}

bool DecodeAdpcmBlock(const AdpcmFormat& format, const std::uint8_t* block, std::size_t bytes,
                      std::int16_t* out, std::string& why) {
    // A full block leaves no remainder, so this is framesPerBlock; `out` needs room for this count
    // times the channels.
    const std::int64_t frames = AdpcmFrames(format, static_cast<std::int64_t>(bytes));
    if (frames < 1) return Refuse(why, "ADPCM block cut inside its header");
    if (format.tag == kTagImaAdpcm) return DecodeImaBlock(format, block, frames, out, why);
    return DecodeMsBlock(format, block, frames, out, why);
}

}  // namespace kit
