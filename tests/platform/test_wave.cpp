// test_wave.cpp -- the WAV reader: files written by sox, the header checks, the exact conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/wave.h"
#include "support/test_support.h"

namespace {

using kit::DeviceFormat;
using kit::WaveInfo;
using Samples = std::vector<std::int16_t>;

// Builds WAV files byte by byte in memory, writes them to a temporary directory and loads them
// through the reader, comparing samples, frame counts or refusal reasons with values worked out by
// hand. Small builders nest: format and data chunks go into a RIFF wrapper, the fixture writes the
// result to disk, and the load helpers hand the path to the reader with a target device format.
// Fixture sounds written by sox cover real encoder output, with decoded reference files beside the
// compressed ones. The final test goes through the sound device and checks the message printed on
// standard error.
constexpr DeviceFormat kStereo44k{44100, 2};

std::string SoundFixture(const std::string& name) {
    return testsupport::SourceDir() + "/tests/fixtures/sounds/" + name;
}

// ---- WAV files made by hand ----

struct Bytes {
    std::string s;
    Bytes& Tag(const char* four) {
        // The explicit length 4 leaves out the terminating zero and keeps the trailing space of
        // "fmt ", which is part of that tag.
        s.append(four, 4);
        return *this;
    }
    Bytes& U16(unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    // The low half goes first, which keeps the whole 32-bit value little-endian: 44100 is
    // 0x0000AC44 and becomes the bytes 44 AC 00 00.
    Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes& Raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
};

// The defaults describe 16-bit mono PCM at 44.1 kHz. Tests fill the fields by position (tag,
// channels, rate, bits, blockAlign), so reordering them would silently change what the cases mean.
struct Format {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 44100;
    unsigned bits = 16;
    int blockAlign = -1;  // -1: channels * bits / 8
};

std::string FormatChunk(const Format& f) {
    // An explicit align is needed where the division gives no useful value: 12-bit mono yields 12
    // / 8 = 1, and no channels yields 0. A case passes its own align so that the field under test
    // is the one refused.
    const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    return Bytes{}
        .Tag("fmt ")
        .U32(16)
        .U16(f.tag)
        .U16(f.channels)
        .U32(f.rate)
        .U32(f.rate * align)
        .U16(align)
        .U16(f.bits)
        .s;
}

std::string Riff(const std::string& chunks) {
    // The RIFF length counts what follows the length field: the 4 bytes of "WAVE" and the chunks,
    // but not the 8 bytes before it.
    return Bytes{}.Tag("RIFF").U32(static_cast<std::uint32_t>(4 + chunks.size())).Tag("WAVE").Raw(chunks).s;
}

// The claimed length is written as given and may disagree with the bytes that follow, which is how
// a file that promises more than it holds is made. No padding byte is added after an odd number of
// bytes.
std::string DataChunk(const std::string& samples, std::uint32_t claimed) {
    return Bytes{}.Tag("data").U32(claimed).Raw(samples).s;
}

std::string DataChunk(const std::string& samples) {
    return DataChunk(samples, static_cast<std::uint32_t>(samples.size()));
}

std::string Wave(const Format& f, const std::string& samples) {
    return Riff(FormatChunk(f) + DataChunk(samples));
}

std::string S16(std::initializer_list<int> values) {
    Bytes b;
    // Masking to 16 bits keeps the two's complement pattern, so -1 is written as FF FF.
    for (int v : values) b.U16(static_cast<unsigned>(v) & 0xFFFF);
    return b.s;
}

// One malformed file: name labels a failed check, bytes is the whole file, and reason needs to
// match only a piece of the message, so the wording around it can change.
struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the reason given
};

class WaveFiles : public ::testing::Test {
protected:
    // Checks three things about a refusal: the load returns false, the message contains the
    // expected piece, and no samples are left in the output. These are EXPECT checks, so one
    // failing case does not hide the next one in the table.
    void ExpectRefused(const RefusedCase& c) {
        Samples out;
        std::string why;
        EXPECT_FALSE(Load(c.bytes, out, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& bytes) {
        // The counter gives each file written by one test its own name, so a later load cannot
        // read an earlier file's bytes.
        const std::string path = dir_ + "/sound" + std::to_string(count_++) + ".wav";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the reader opens it; binary mode keeps newline bytes unchanged on
        // platforms that translate them.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    bool Load(const std::string& bytes, Samples& out, std::string& why, DeviceFormat device = kStereo44k) {
        return kit::LoadWaveFile(Write(bytes).c_str(), device, out, why);
    }
    // For cases that must load: a refusal is recorded as a failure with the reader's reason, and
    // whatever is in the output is still returned for the caller to compare.
    Samples Converted(const std::string& bytes, DeviceFormat device = kStereo44k) {
        Samples out;
        std::string why;
        EXPECT_TRUE(Load(bytes, out, why, device)) << why;
        return out;
    }

    // Parses the header without decoding samples, so a test can learn a file's rate and channels
    // before choosing a device format. It returns a value, which rules out ASSERT macros, hence
    // the explicit null check that returns a default WaveInfo.
    static WaveInfo HeaderOf(const std::string& path) {
        WaveInfo info;
        std::string why;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr) << path;
        if (file == nullptr) return info;
        EXPECT_TRUE(
            kit::ReadWaveHeader(file, static_cast<std::int64_t>(std::filesystem::file_size(path)), info, why))
            << why;
        std::fclose(file);
        return info;
    }

    std::string dir_ = testsupport::MakeTempDir("ht-wave");
    int count_ = 0;
};

// ---- files written by sox ----

// Zero crossings of one channel, to count the tone's cycles.
int Crossings(const Samples& s, int channels, int channel) {
    int n = 0;
    // The samples are interleaved, so the previous sample of the same channel lies one whole frame
    // back. Starting at the second frame keeps that index in range. Zero counts as positive, so a
    // step from -5 to 0 is a crossing and one from 0 to 5 is not.
    for (std::size_t i = channel + channels; i < s.size(); i += channels)
        if ((s[i - channels] < 0) != (s[i] < 0)) ++n;
    return n;
}

TEST_F(WaveFiles, EveryLayoutSoxWritesBecomesTheSameToneOnTheDevice) {
    // 0.1 s of 440 Hz at -6 dB: 4410 frames at 44.1 kHz, 88 zero crossings, peaks near 16 384.
    const char* files[] = {"u8_mono_11025.wav",  "s16_stereo_22050.wav", "s24_stereo_48000.wav",
                           "s32_mono_96000.wav", "f32_mono_8000.wav",    "f64_stereo_44100.wav",
                           "s16_6ch_32000.wav"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        Samples out;
        std::string why;
        ASSERT_TRUE(kit::LoadWaveFile(SoundFixture(name).c_str(), kStereo44k, out, why)) << why;
        // Two samples make one stereo frame. The margin of two frames leaves room for rounding
        // when the source rate does not divide evenly into 44.1 kHz.
        EXPECT_NEAR(static_cast<double>(out.size() / 2), 4410, 2);
        int peak = 0;
        for (std::size_t i = 0; i < out.size(); i += 2) {
            // sox dithers each channel on its own, by a step or two.
            EXPECT_NEAR(out[i], out[i + 1], 3) << "the same tone on both sides, frame " << i / 2;
            peak = std::max(peak, std::abs(static_cast<int>(out[i])));
        }
        // 440 Hz for 0.1 s is 44 cycles with two crossings each, hence 88. A wrong rate would
        // shift this count even if the length came out right.
        EXPECT_NEAR(Crossings(out, 2, 0), 88, 2);
        EXPECT_NEAR(peak, 16384, 16384 * 0.05);
    }
}

// The compressed encodings decode sample for sample as sox itself decodes them to 16-bit PCM:
// the same frames, the same values (sox's files end on a whole block, so the last one's padding
// plays too, as sox plays it).
TEST_F(WaveFiles, CompressedSoundsDecodeExactlyAsSoxDecodesThem) {
    const char* files[] = {"ima_adpcm_22050.wav", "ima_adpcm_stereo_11025.wav", "ima_adpcm_loud_8000.wav",
                           "ms_adpcm_22050.wav",  "ms_adpcm_stereo_11025.wav",  "ms_adpcm_loud_8000.wav",
                           "ulaw_8000.wav",       "ulaw_loud_8000.wav",         "alaw_stereo_16000.wav",
                           "alaw_loud_8000.wav"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const WaveInfo info = HeaderOf(SoundFixture(name));
        // A failed header read leaves a default WaveInfo, so this stops the test before its rate
        // and channels are used as a device format.
        ASSERT_GT(info.frames, 0);
        // At the file's own rate and channels the conversion copies the samples as they are.
        const DeviceFormat own{static_cast<int>(info.rate), info.channels};
        // Both files are loaded at the same device format, so a difference can come from decoding
        // but not from resampling or mixing.
        Samples decoded, reference;
        std::string why;
        ASSERT_TRUE(kit::LoadWaveFile(SoundFixture(name).c_str(), own, decoded, why)) << why;
        ASSERT_TRUE(kit::LoadWaveFile(SoundFixture(std::string("ref_") + name).c_str(), own, reference, why))
            << why;
        ASSERT_EQ(decoded.size(), reference.size());
        std::size_t differing = 0;
        // Mismatches are counted rather than checked one by one, so a broken decoder gives one
        // failure with a total instead of thousands of lines.
        for (std::size_t i = 0; i < decoded.size(); ++i) differing += decoded[i] != reference[i];
        EXPECT_EQ(differing, 0u) << "samples that differ from sox's";
        // And on the device they are the tone or the noise, at 44.1 kHz stereo.
        Samples played;
        ASSERT_TRUE(kit::LoadWaveFile(SoundFixture(name).c_str(), kStereo44k, played, why)) << why;
        // Ties the loader to DeviceFrames: the length predicted from the header must equal the
        // number of frames produced, times two channels.
        EXPECT_EQ(static_cast<std::int64_t>(played.size()), 2 * kit::DeviceFrames(info, kStereo44k));
    }
}

TEST_F(WaveFiles, EncodingsTheKitDoesNotPlayAreRefusedByTag) {
    Samples out;
    std::string why;
    EXPECT_FALSE(kit::LoadWaveFile(SoundFixture("gsm_8000.wav").c_str(), kStereo44k, out, why));
    EXPECT_NE(why.find("format tag 0x0031"), std::string::npos) << why;
    EXPECT_TRUE(out.empty());
}

// ---- the header checks ----

TEST_F(WaveFiles, HeadersOutsideWhatTheKitPlaysAreRefusedWithTheReason) {
    const std::string frames = S16({1, 2, 3, 4});
    // Wave gives this tag the plain 16-byte format chunk, which has no room for the extension
    // fields, so it serves as the too-short case.
    Format extensible{0xFFFE, 2, 22050, 16};
    // Has the full 40-byte layout: 16 bytes of base fields, 2 for the extension size, 22 of
    // extension. The sizes are right, so only the unrecognised 16-byte subformat identifier can
    // cause the refusal.
    const std::string unknownGuid = Riff(Bytes{}
                                             .Tag("fmt ")
                                             .U32(40)
                                             .U16(0xFFFE)
                                             .U16(2)
                                             .U32(22050)
                                             .U32(88200)
                                             .U16(4)
                                             .U16(16)
                                             .U16(22)
                                             .U16(16)
                                             .U32(3)
                                             .Raw(std::string(16, '\x42'))
                                             .s +
                                         DataChunk(frames));
    // Some files break two rules, and the expected reason then fixes the order of the checks: 6000
    // samples at 1 Hz also last 100 minutes, yet the rate must be reported. Limits are probed one
    // step outside, such as 999 and 192001 Hz, or 600001 frames at 1000 Hz, one past ten minutes.
    const RefusedCase cases[] = {
        {"rate 1 Hz", Wave({1, 1, 1, 8}, std::string(6000, '\x80')), "sample rate 1 Hz"},
        {"rate 999 Hz", Wave({1, 1, 999, 8}, "\x80\x80"), "sample rate 999 Hz"},
        {"rate 192001 Hz", Wave({1, 1, 192001, 16}, frames), "sample rate 192001 Hz"},
        {"no channels", Wave({1, 0, 22050, 16, 2}, frames), "0 channels"},
        {"nine channels", Wave({1, 9, 22050, 8}, std::string(18, '\x80')), "9 channels"},
        {"12-bit PCM", Wave({1, 1, 22050, 12, 2}, frames), "12-bit PCM"},
        {"16-bit float", Wave({3, 1, 22050, 16}, frames), "16-bit float"},
        {"block align off", Wave({1, 2, 22050, 16, 3}, frames), "block align 3"},
        {"MPEG", Wave({0x55, 1, 22050, 16}, frames), "format tag 0x0055"},
        {"extensible too short", Wave(extensible, frames), "extensible format header too short"},
        {"unknown subformat", unknownGuid, "unknown extensible subformat"},
        {"no samples", Wave({1, 1, 22050, 16}, ""), "no samples"},
        {"less than a frame", Wave({1, 2, 22050, 16}, "\x01\x02\x03"), "no samples"},
        {"data before format", Riff(DataChunk(frames) + FormatChunk({})),
         "data chunk before the format chunk"},
        {"no data", Riff(FormatChunk({})), "no data chunk"},
        {"no format", Riff(Bytes{}.Tag("LIST").U32(4).Raw("abcd").s), "no format chunk"},
        {"format cut short", Riff(FormatChunk({}).substr(0, 20)), "format chunk cut short"},
        {"format too short", Riff(Bytes{}.Tag("fmt ").U32(14).Raw(std::string(14, '\x01')).s), "too short"},
        {"over ten minutes", Wave({1, 1, 1000, 8}, std::string(600001, '\x80')), "longer than 10 minutes"},
        {"not RIFF", "RIFX" + Wave({}, frames).substr(4), "not a RIFF WAVE file"},
    };
    for (const RefusedCase& c : cases) ExpectRefused(c);
    // More chunks before the samples than any sound someone made has.
    std::string junk;
    // An empty chunk is just 8 bytes of tag and length, so 1030 of them make a small file. The
    // refusal therefore comes from the number of chunks, and the format and data after them are
    // valid.
    for (int i = 0; i < 1030; ++i) junk += Bytes{}.Tag("junk").U32(0).s;
    Samples out;
    std::string why;
    EXPECT_FALSE(Load(Riff(junk + FormatChunk({}) + DataChunk(frames)), out, why));
    EXPECT_EQ(why, "too many chunks before the samples");
}

TEST_F(WaveFiles, AcceptedEdgesOfTheHeader) {
    const std::string frames = S16({100, 200, 300, 400});
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t deviceSamples;
    };
    // deviceSamples counts both output channels, and a fraction of a frame rounds up. Two frames
    // at 1000 Hz are 2 * 44.1 = 88.2 device frames, so 89; two at 192 kHz are 0.46, so 1. Sixteen
    // bytes of eight 8-bit channels are two frames and stay two at the same rate.
    const Case cases[] = {
        {"lowest rate", Wave({1, 1, 1000, 8}, "\x80\x80"), 2 * 89},
        {"highest rate", Wave({1, 2, 192000, 16}, frames), 2 * 1},
        {"eight channels", Wave({1, 8, 44100, 8}, std::string(16, '\x80')), 2 * 2},
        // The length says 4 GB; the file holds two frames and a half, which is the sound.
        {"length beyond the file", Riff(FormatChunk({}) + DataChunk(S16({7, 8}) + "\x01", 0xFFFFFFF0u)), 2 * 2},
        // Chunks of odd length are padded; the RIFF length is not believed.
        {"odd chunk before the format",
         Bytes{}.Tag("RIFF").U32(0).Tag("WAVE").Tag("LIST").U32(3).Raw(std::string("ab\0\0", 4)).s +
             FormatChunk({}) + DataChunk(frames),
         2 * 4},
        {"extensible PCM",
         Riff(Bytes{}
                  .Tag("fmt ")
                  .U32(40)
                  .U16(0xFFFE)
                  .U16(1)
                  .U32(44100)
                  .U32(88200)
                  .U16(2)
                  .U16(16)
                  .U16(22)
                  .U16(16)
                  .U32(4)
                  .U16(1)
                  .Raw(std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14))
                  .s +
              DataChunk(frames)),
         2 * 4},
    };
    for (const Case& c : cases) {
        Samples out;
        std::string why;
        EXPECT_TRUE(Load(c.bytes, out, why)) << c.name << ": " << why;
        EXPECT_EQ(out.size(), c.deviceSamples) << c.name;
    }
}

TEST_F(WaveFiles, TheLongestSoundIsBoundedAtTheDeviceFormat) {
    // The bound holds in frames at the device rate whatever the source rate, in 64 bits.
    WaveInfo info;
    info.rate = 1000;
    // Exactly the limit, not past it. Scaling multiplies frames by the device rate before dividing
    // by the source rate; for ten minutes at 192 kHz going to 48 kHz that product is about 5.5
    // million million, far beyond 32 bits.
    info.frames = kit::kMaxWaveSeconds * 1000;
    EXPECT_EQ(kit::DeviceFrames(info, kStereo44k), kit::kMaxWaveSeconds * 44100);
    info.rate = 192000;
    info.frames = kit::kMaxWaveSeconds * 192000;
    EXPECT_EQ(kit::DeviceFrames(info, {48000, 8}), kit::kMaxWaveSeconds * 48000);
}

// ---- ADPCM, made by hand ----

constexpr std::uint32_t kAdpcmRate = 8000;
// Pairs of weights in 256ths for the newest and the older sample. {256, 0} repeats the last
// sample, and {512, -256} continues the line through the last two.
constexpr int kStandardPredictors[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                           {240, 0}, {460, -208}, {392, -232}};

// The chunk body is 20 bytes: the 16 base bytes, the extension size of 2, and the frames per
// block. A mono block has a 4-byte header holding one sample and then two samples per byte, so 256
// bytes give 1 + 2 * 252 = 505 frames.
std::string ImaFormatChunk(unsigned channels, unsigned blockAlign, unsigned framesPerBlock, unsigned bits = 4,
                           std::uint32_t rate = kAdpcmRate) {
    return Bytes{}
        .Tag("fmt ")
        .U32(20)
        .U16(0x0011)
        .U16(channels)
        .U32(rate)
        .U32(rate * blockAlign / std::max(framesPerBlock, 1u))
        .U16(blockAlign)
        .U16(bits)
        .U16(2)
        .U16(framesPerBlock)
        .s;
}

// `predictors` of them named, `given` of them in the chunk (the standard seven, then zeros).
std::string MsFormatChunk(unsigned channels, unsigned blockAlign, unsigned framesPerBlock,
                          unsigned predictors = 7, int given = -1) {
    // Normally the table holds as many pairs as the header names. A separate count lets the two
    // disagree, as with 7 named and 5 present, while the chunk and extension sizes still describe
    // what is really there.
    const unsigned inChunk = given < 0 ? predictors : static_cast<unsigned>(given);
    Bytes b;
    b.Tag("fmt ")
        .U32(22 + 4 * inChunk)
        .U16(0x0002)
        .U16(channels)
        .U32(kAdpcmRate)
        .U32(kAdpcmRate * blockAlign / std::max(framesPerBlock, 1u))
        .U16(blockAlign)
        .U16(4)
        .U16(4 + 4 * inChunk)
        .U16(framesPerBlock)
        .U16(predictors);
    for (unsigned i = 0; i < inChunk; ++i) {
        const bool standard = i < 7;
        b.U16(static_cast<unsigned>(standard ? kStandardPredictors[i][0] : 0) & 0xFFFF);
        b.U16(static_cast<unsigned>(standard ? kStandardPredictors[i][1] : 0) & 0xFFFF);
    }
    return b.s;
}

std::string Bytes8(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v & 0xFF);
    return s;
}

// IMA: the header's sample and step index, then nibbles low first. Microsoft: predictor,
// delta, the newest and the older sample, then nibbles high first; the older sample plays first.
TEST_F(WaveFiles, AdpcmBlocksDecodeStepByStep) {
    // In "IMA steps" the first step is 7, so nibble 7 adds 0 + 7 + 3 + 1 = 11; the step grows to
    // 16 and nibble F subtracts 2 + 16 + 8 + 4 = 30, giving -19. In "Microsoft steps" nibble 8
    // means -8: the prediction (15 * 192 - 64) / 256 = 11 less 8 * 16 gives -117. The clipped case
    // names 4 frames per block, so its remaining nibbles are not played.
    const struct {
        const char* name;
        std::string bytes;
        Samples expected;
    } cases[] = {
        {"IMA steps",
         Riff(ImaFormatChunk(1, 8, 9) + DataChunk(S16({0}) + Bytes8({0, 0, 0xF7, 0, 0, 0}))),
         {0, 11, -19, -15, -12, -9, -6, -4, -2}},
        {"IMA clipped at both ends",
         Riff(ImaFormatChunk(1, 8, 4) + DataChunk(S16({32757}) + Bytes8({88, 0, 0xF7, 0x0F, 0, 0}))),
         {32757, 32767, -28669, -32768}},
        // The prediction rounds down: 192 * -1 / 256 is -1, not 0.
        {"Microsoft steps",
         Riff(MsFormatChunk(1, 9, 6) + DataChunk(Bytes8({3}) + S16({16, -1, 0}) + Bytes8({0x01, 0x87}))),
         {0, -1, -1, 15, -117, 252}},
        // A cut last block holds the frames of its whole bytes.
        {"IMA block and a cut one",
         Riff(ImaFormatChunk(1, 8, 9) +
              DataChunk(S16({0}) + Bytes8({0, 0, 0xF7, 0, 0, 0}) + S16({5}) + Bytes8({0, 0}))),
         {0, 11, -19, -15, -12, -9, -6, -4, -2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The device takes the file's own rate and one channel, so the expected lists are the
        // decoder's direct output.
        EXPECT_EQ(Converted(c.bytes, {static_cast<int>(kAdpcmRate), 1}), c.expected);
    }
}

TEST_F(WaveFiles, AdpcmLayoutsNoEncoderWritesAreRefused) {
    // Both blocks are well formed and 256 bytes long, with headers of 4 and 7 bytes. A case then
    // spoils one property, so the reason it expects is the one that applies.
    const std::string imaBlock = S16({0}) + Bytes8({0, 0}) + std::string(252, '\x11');
    const std::string msBlock = Bytes8({0}) + S16({16, 0, 0}) + std::string(249, '\x11');
    const std::string extensibleIma =
        Bytes{}
            .Tag("fmt ")
            .U32(40)
            .U16(0xFFFE)
            .U16(1)
            .U32(kAdpcmRate)
            .U32(4000)
            .U16(256)
            .U16(4)
            .U16(22)
            .U16(4)
            .U32(4)
            .U16(0x0011)
            .Raw(std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14))
            .s;
    std::string tenMinutes;
    for (int block = 0; block < 1200; ++block) tenMinutes += imaBlock;  // 606 000 frames at 1000 Hz
    // The numbers sit just past what fits: 506 frames where a block holds 505, and 501 where 2 + 2
    // * 249 = 500. Indexes count from zero, so 88 is the last step and predictor 7 of 7 is out of
    // range. Two IMA channels need 8 header bytes, more than a block of 4.
    const RefusedCase cases[] = {
        {"IMA of 3 bits", Riff(ImaFormatChunk(1, 256, 505, 3) + DataChunk(imaBlock)), "IMA ADPCM of 3 bits"},
        {"IMA block smaller than its header", Riff(ImaFormatChunk(2, 4, 1) + DataChunk(imaBlock)),
         "block align 4 is too small for 2 channels"},
        {"IMA frames beyond the block", Riff(ImaFormatChunk(1, 256, 506) + DataChunk(imaBlock)),
         "506 frames per block of 256 bytes"},
        {"IMA step index beyond 88",
         Riff(ImaFormatChunk(1, 256, 505) + DataChunk(S16({0}) + Bytes8({89, 0}) + imaBlock.substr(4))),
         "step index 89"},
        {"IMA in the extensible header", Riff(extensibleIma + DataChunk(imaBlock)),
         "ADPCM in an extensible header"},
        {"IMA over ten minutes", Riff(ImaFormatChunk(1, 256, 505, 4, 1000) + DataChunk(tenMinutes)),
         "longer than 10 minutes"},
        {"Microsoft of six predictors", Riff(MsFormatChunk(1, 256, 500, 6) + DataChunk(msBlock)),
         "6 predictors"},
        {"Microsoft predictors cut off", Riff(MsFormatChunk(1, 256, 500, 7, 5) + DataChunk(msBlock)),
         "too short for its predictors"},
        {"Microsoft without its predictors", Wave({2, 1, kAdpcmRate, 4, 256}, msBlock),
         "Microsoft ADPCM format header too short"},
        {"Microsoft frames beyond the block", Riff(MsFormatChunk(1, 256, 501) + DataChunk(msBlock)),
         "501 frames per block"},
        {"Microsoft predictor beyond the table",
         Riff(MsFormatChunk(1, 256, 500) + DataChunk(Bytes8({7}) + msBlock.substr(1))), "predictor 7 of 7"},
        {"A-law of 16 bits", Wave({6, 1, kAdpcmRate, 16}, S16({1, 2})), "16-bit A-law"},
    };
    for (const RefusedCase& c : cases) ExpectRefused(c);
}

// sox's files cut short, as a copy that stopped: the whole bytes of the last block still play,
// as sox decoded them.
TEST_F(WaveFiles, ACutAdpcmFilePlaysWhatItHolds) {
    // frames is the whole first block plus what the cut one yields. IMA: 100 bytes less a 4-byte
    // header leave 96, two samples each, plus the header's one. Microsoft: 100 less 7 leave 93,
    // plus the header's two. Three bytes cannot hold an IMA header, so they add nothing.
    const struct {
        const char* file;
        std::size_t blockAlign;
        std::size_t cutAfter;  // bytes of the last block
        std::size_t frames;
    } cases[] = {
        {"ima_adpcm_22050.wav", 256, 100, 505 + 1 + 8 * 24},
        {"ima_adpcm_22050.wav", 256, 3, 505},  // cut inside the block's header
        {"ms_adpcm_22050.wav", 512, 100, 1012 + 2 + 2 * 93},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(SoundFixture(c.file), std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), {});
        // Skips the 4-byte tag and 4-byte length to reach the first block.
        const std::size_t data = whole.find("data") + 8;
        const WaveInfo info = HeaderOf(SoundFixture(c.file));
        const DeviceFormat own{static_cast<int>(info.rate), 1};
        Samples reference;
        std::string why;
        ASSERT_TRUE(kit::LoadWaveFile(SoundFixture(std::string("ref_") + c.file).c_str(), own, reference, why));
        // Keeps one full block and part of the second. The data length in the header is not
        // adjusted, so it still claims the full sound and the reader has to go by the bytes
        // present.
        const Samples cut = Converted(whole.substr(0, data + c.blockAlign + c.cutAfter), own);
        ASSERT_EQ(cut.size(), c.frames);
        // Compares only as many samples as the cut file gave; the reference goes on beyond them.
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), reference.begin()));
    }
}

// ---- the conversion, sample by sample ----

TEST_F(WaveFiles, UpsamplingInterpolatesAndHoldsTheLastFrame) {
    // Doubling the rate puts each second output halfway between two inputs: 500 lies between 0 and
    // 1000. After the last input there is nothing to blend towards, so -1000 is repeated. Each
    // value appears twice for the two device channels.
    const Samples out = Converted(Wave({1, 1, 22050, 16}, S16({0, 1000, -1000})));
    EXPECT_EQ(out, (Samples{0, 0, 500, 500, 1000, 1000, 0, 0, -1000, -1000, -1000, -1000}));
    // Not a whole fraction: 3 frames at 16 kHz are 9 at 44.1 kHz (8.27 rounded up).
    const Samples odd = Converted(Wave({1, 1, 16000, 16}, S16({0, 4410, 0})), {44100, 1});
    // One output step is 16000 / 44100 of an input frame, which on a slope of 4410 is exactly
    // 1600. The fourth output lies 0.088 past the peak, hence 4410 - 390 = 4020. From the seventh
    // on, the position is past the last frame, which is held.
    EXPECT_EQ(odd, (Samples{0, 1600, 3200, 4020, 2420, 820, 0, 0, 0}));
}

TEST_F(WaveFiles, DownsamplingAveragesEachOutputsSpan) {
    EXPECT_EQ(Converted(Wave({1, 1, 88200, 16}, S16({100, 300, 500, 700})), {44100, 1}), (Samples{200, 600}));
    // 3 : 2, spans of one and two frames in turn.
    EXPECT_EQ(Converted(Wave({1, 1, 66150, 16}, S16({10, 20, 40, 80})), {44100, 1}), (Samples{10, 30, 80}));
}

TEST_F(WaveFiles, SampleFormatsMeetOnTheSixteenBitScale) {
    struct Case {
        const char* name;
        Format format;
        std::string samples;
        Samples mono;
    };
    // Narrow samples are scaled up and wide ones keep their top 16 bits: 8-bit 0xFF is (255 - 128)
    // * 256 = 32512, and 32-bit 0x12345678 gives 0x1234. Floats are written as bit patterns, the
    // double with its low word first. String lengths are explicit because the data contains zero
    // bytes, where a plain literal would end.
    const Case cases[] = {
        {"8-bit unsigned", {1, 1, 44100, 8}, std::string("\x00\x80\xff", 3), {-32768, 0, 32512}},
        {"24-bit",
         {1, 1, 44100, 24},
         std::string("\x00\x00\x80\xff\xff\x7f\x00\x34\x12", 9),
         {-32768, 32767, 0x1234}},
        {"32-bit", {1, 1, 44100, 32}, std::string("\x00\x00\x00\x80\x78\x56\x34\x12", 8), {-32768, 0x1234}},
        {"float",
         {3, 1, 44100, 32},
         Bytes{}.U32(0x3F000000u).U32(0xBF800000u).U32(0x40000000u).U32(0x7FC00000u).s,
         {16384, -32768, 32767, 0}},  // 0.5, -1, 2 (clipped), NaN
        {"double", {3, 1, 44100, 64}, Bytes{}.U32(0).U32(0xBFD00000u).s, {-8192}},  // -0.25
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Converted(Wave(c.format, c.samples), {44100, 1}), c.mono) << c.name;
    }
}

TEST_F(WaveFiles, ChannelsMixDownBySideAndCopyUp) {
    // Front left, front right, centre, low frequency, back left, back right.
    const std::string surround = S16({600, -600, 300, 0, 900, -300});
    // Each side averages its own channels with the two shared ones: (600 + 300 + 0 + 900) / 4 =
    // 450 on the left and (-600 + 300 + 0 - 300) / 4 = -150 on the right. For a mono device all
    // six give 900 / 6 = 150.
    EXPECT_EQ(Converted(Wave({1, 6, 44100, 16}, surround)), (Samples{450, -150}));
    EXPECT_EQ(Converted(Wave({1, 6, 44100, 16}, surround), {44100, 1}), (Samples{150}));
    EXPECT_EQ(Converted(Wave({1, 2, 44100, 16}, S16({1000, -2000}))), (Samples{1000, -2000}));
    // A mono sound goes to the first two device channels, and the others stay silent.
    EXPECT_EQ(Converted(Wave({1, 1, 44100, 16}, S16({1234})), {44100, 4}), (Samples{1234, 1234, 0, 0}));
}

// ---- through the sound kit ----

TEST(WaveThroughTheKit, ARefusedSoundSaysWhichFileAndWhy) {
    // Set before the device is created, because SDL picks its audio driver when audio starts; the
    // dummy driver lets the test run on a machine without sound hardware.
    testsupport::SetEnvDefault("SDL_AUDIODRIVER", "dummy");
    kit::KitSound device;
    ASSERT_EQ(device.Create(nullptr, 0), 0);
    const std::string dir = testsupport::MakeTempDir("ht-wave");
    const std::string path = dir + "/one_hertz.wav";
    std::ofstream(path, std::ios::binary) << Wave({1, 1, 1, 8}, std::string(6000, '\x80'));
    kit::SoundBuffer sound;
    // Capture starts right before the load, so output from creating the device cannot get into the
    // exact comparison below.
    testing::internal::CaptureStderr();
    EXPECT_LT(sound.Load(&device, path.c_str(), 1), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Sound " + path + " not loaded: sample rate 1 Hz is outside 1000 .. 192000 Hz\n");
    EXPECT_FALSE(sound.IsLoaded());
    // This test does not use the fixture, so it removes its own directory.
    std::filesystem::remove_all(dir);
}

}  // namespace
