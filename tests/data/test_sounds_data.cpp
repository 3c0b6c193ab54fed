// test_sounds_data.cpp -- the 24 sounds of the default data set: valid PCM WAVE files the kit
// loads, loop and effect lengths, format variety, size, seamless loops, levels, determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "datagen/datagen.h"
#include "datagen/synth.h"
#include "game/catalogue.h"
#include "platform/sound.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace synth = datagen::synth;

// The music: the scene loops and the title theme, plus the spring ambience.
const std::set<std::string> kLoops = {"JUNGLE0.wav",  "SPRINGFI.wav", "RIVER.wav",     "ColdWind.wav",
                                      "Bubbling.wav", "Africa00.wav", "cavewater1.wav"};
// A loop may last exactly 6 or 12 seconds, as both bounds are inclusive; an effect must stay
// strictly under its 2 seconds and strictly above 0.1.
constexpr double kLoopMinSeconds = 6.0;
constexpr double kLoopMaxSeconds = 12.0;
constexpr double kEffectMaxSeconds = 2.0;
constexpr std::uintmax_t kSetMaxBytes = 8u * 1024 * 1024;
constexpr int kCommonRate = 22050;

// Opening at the end lets tellg give the size for a single read. A file that cannot be opened
// yields an empty vector, and the seek and read on the failed stream then do nothing, so callers
// see a missing file as zero bytes.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Builds the value from the highest byte down: the bytes 22 56 00 00 (hex) become 0x5622, which is
// 22050. It does no range check, so callers must first make sure that at + bytes lies within the
// vector, and bytes may be at most 4.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// A PCM WAVE file read the way any player reads it: chunk by chunk, checked as it goes.
struct Wave {
    std::string error;  // empty when the file is valid
    int rate = 0;
    int bits = 0;
    int channels = 0;
    std::vector<std::vector<double>> samples;  // per channel, -1 .. 1
    // Samples are filled only after a fmt chunk with a positive rate was accepted, so the division
    // cannot meet rate 0. A wave that failed to parse reports 0 seconds.
    double Seconds() const { return samples.empty() ? 0.0 : static_cast<double>(samples[0].size()) / rate; }
};

// Walks the chunks until the first data chunk and returns there. Each failure uses the comma
// operator to set the error text and then return the same wave, whose samples are still empty at
// that point.
Wave ParseWave(const std::vector<std::uint8_t>& b) {
    Wave w;
    // The size test must come first, because the two comparisons read up to byte 11.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return w.error = "no RIFF WAVE header", w;
    // The RIFF size leaves out its own 8-byte header: a file of 1044 bytes must say 1036.
    if (Le(b, 4, 4) + 8 != b.size()) return w.error = "RIFF size does not match the file", w;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes; fewer left over end the walk.
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Checked before any field of the body is read, so that a false size cannot lead Le
        // outside the vector.
        if (body + size > b.size()) return w.error = "chunk runs past the end", w;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            // The last field read below sits at offsets 14 and 15, hence at least 16 bytes. A
            // longer fmt chunk is accepted.
            if (size < 16) return w.error = "short fmt chunk", w;
            if (Le(b, body, 2) != 1) return w.error = "not PCM", w;
            w.channels = static_cast<int>(Le(b, body + 2, 2));
            w.rate = static_cast<int>(Le(b, body + 4, 4));
            w.bits = static_cast<int>(Le(b, body + 14, 2));
            const std::uint32_t align = Le(b, body + 12, 2);
            // Everything after relies on these limits: a frame is 1 to 4 bytes long, never 0. A
            // rate too large for int turns negative in the cast and is refused too.
            if ((w.bits != 8 && w.bits != 16) || w.channels < 1 || w.channels > 2 || w.rate <= 0)
                return w.error = "unexpected sample layout", w;
            // For 16-bit stereo at 22050 Hz the block align must be 4 and the byte rate 88200.
            if (align != static_cast<std::uint32_t>(w.channels * w.bits / 8) ||
                Le(b, body + 8, 4) != static_cast<std::uint32_t>(w.rate) * align)
                return w.error = "block align or byte rate inconsistent", w;
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // Without a format the frame size would be 0 and the modulo below would divide by
            // zero.
            if (!haveFormat) return w.error = "data before fmt", w;
            const int frameBytes = w.channels * w.bits / 8;
            if (size % frameBytes != 0) return w.error = "partial sample frame", w;
            w.samples.assign(w.channels, {});
            for (std::size_t f = 0; f < size / frameBytes; ++f)
                for (int c = 0; c < w.channels; ++c) {
                    // Channels are interleaved within a frame: in 16-bit stereo, frame 3 of
                    // channel 1 starts at body + 3 * 4 + 2, that is body + 14.
                    const std::size_t p = body + f * frameBytes + c * (w.bits / 8);
                    // 8-bit samples are unsigned around 128, 16-bit ones signed. The positive
                    // maximum maps to exactly 1.0, while the lowest code falls slightly below -1
                    // (0 gives -128 / 127), so full scale shows in both directions.
                    const double v =
                        w.bits == 8 ? (b[p] - 128) / 127.0 : static_cast<std::int16_t>(Le(b, p, 2)) / 32767.0;
                    w.samples[c].push_back(v);
                }
            return w;
        }
        // Chunks start at even offsets, so an odd body is followed by a pad byte that its size
        // does not count: size 5 moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1u);
    }
    w.error = "no data chunk";
    return w;
}

class SoundSet : public ::testing::Test {
protected:
    // Parses the whole set once for all tests of the suite. A bad file still adds a wave, one with
    // its error set, so that waves_[i] keeps matching kSoundTable[i].
    static void SetUpTestSuite() {
        for (const SoundEntry& entry : kSoundTable) waves_.push_back(ParseWave(ReadFile(Path(entry.file))));
    }
    static void TearDownTestSuite() { waves_.clear(); }
    static std::string Path(const char* file) { return (fs::path(testsupport::DataDir()) / file).string(); }
    static const Wave& WaveOf(int index) { return waves_[index]; }

private:
    // Static because googletest makes a new fixture object for each test, while the parsed waves
    // must outlive them all.
    static std::vector<Wave> waves_;
};
std::vector<Wave> SoundSet::waves_;

TEST_F(SoundSet, EveryFileIsAValidPcmWave) {
    for (int i = 0; i < kSoundCount; ++i) {
        const char* file = kSoundTable[i].file;
        // Checked first so that a missing file is reported as missing and not as a bad header.
        ASSERT_TRUE(fs::exists(Path(file))) << file;
        EXPECT_EQ(WaveOf(i).error, "") << file;
    }
}

TEST_F(SoundSet, LoopsAndEffectsHaveTheirLengths) {
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string file = kSoundTable[i].file;
        const double seconds = WaveOf(i).Seconds();
        if (kLoops.count(file)) {
            EXPECT_GE(seconds, kLoopMinSeconds) << file;
            EXPECT_LE(seconds, kLoopMaxSeconds) << file;
        } else {
            EXPECT_GT(seconds, 0.1) << file;
            EXPECT_LT(seconds, kEffectMaxSeconds) << file;
        }
    }
}

TEST_F(SoundSet, FormatsVarySoThatEveryConversionRunsAndTheSetStaysSmall) {
    bool otherRate = false, eightBit = false, stereo = false;
    std::uintmax_t bytes = 0;
    for (int i = 0; i < kSoundCount; ++i) {
        // One file with the property is enough to set each flag; the test asks for variety across
        // the set, not in each file.
        otherRate |= WaveOf(i).rate != kCommonRate;
        eightBit |= WaveOf(i).bits == 8;
        stereo |= WaveOf(i).channels == 2;
        bytes += fs::file_size(Path(kSoundTable[i].file));
    }
    EXPECT_TRUE(otherRate);
    EXPECT_TRUE(eightBit);
    EXPECT_TRUE(stereo);
    EXPECT_LT(bytes, kSetMaxBytes);
}

// The largest sample-to-sample step within `seconds` on either side of the loop's join.
double LargestStepAroundTheJoin(const std::vector<double>& s, int rate, double seconds) {
    // About 441 samples at 22050 Hz and 0.02 s. The cap at half the length keeps the two windows
    // from overlapping in a short sound.
    const std::size_t k = std::min(s.size() / 2, static_cast<std::size_t>(rate * seconds));
    double largest = 0.0;
    // Starts one past the window's first sample because each step looks back at s[i - 1]. The join
    // itself, last sample to first, is left out, since the caller compares it against this result.
    for (std::size_t i = s.size() - k + 1; i < s.size(); ++i)
        largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    for (std::size_t i = 1; i < k; ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}

TEST_F(SoundSet, LoopsAreSeamlessAndEffectsBeginAndEndQuietly) {
    constexpr double kQuietEdge = 0.02;
    constexpr double kJoinSeconds = 0.02;
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string file = kSoundTable[i].file;
        // Channels are judged one by one. A file that failed to parse has none and passes through
        // here; EveryFileIsAValidPcmWave reports it.
        for (const std::vector<double>& s : WaveOf(i).samples) {
            ASSERT_GT(s.size(), 2u) << file;
            // The step a player makes when it goes from the last sample back to the first.
            const double seam = std::fabs(s.back() - s.front());
            if (kLoops.count(file)) {
                // Going round, the sound moves no more than it does just before and after.
                EXPECT_LE(seam, LargestStepAroundTheJoin(s, WaveOf(i).rate, kJoinSeconds)) << file;
            } else {
                // An edge of 0.02 allows up to 655 in 16-bit samples and 2 steps away from 128 in
                // 8-bit ones.
                EXPECT_LT(std::fabs(s.front()), kQuietEdge) << file;
                EXPECT_LT(std::fabs(s.back()), kQuietEdge) << file;
            }
        }
    }
}

TEST_F(SoundSet, NoneIsSilentOrClipped) {
    constexpr double kMinPeak = 0.3;
    constexpr double kMinRms = 0.03;
    constexpr double kFullScale = 1.0;
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string file = kSoundTable[i].file;
        for (const std::vector<double>& s : WaveOf(i).samples) {
            double peak = 0.0, energy = 0.0;
            int clipped = 0;
            for (double v : s) {
                peak = std::max(peak, std::fabs(v));
                energy += v * v;
                // The comparison adds 0 or 1. A 16-bit sample of 32767 already counts as clipped,
                // so 32766 is the highest that passes.
                clipped += std::fabs(v) >= kFullScale;
            }
            EXPECT_GE(peak, kMinPeak) << file;
            EXPECT_GE(std::sqrt(energy / s.size()), kMinRms) << file;
            EXPECT_EQ(clipped, 0) << file;
        }
    }
}

TEST_F(SoundSet, TheKitLoadsEverySoundOnARealDevice) {
    // The last argument 0 keeps a driver already set in the environment. It has to be set before
    // Create, as SDL looks it up when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    kit::KitSound device;
    ASSERT_EQ(device.Create(nullptr, 0), 0);
    constexpr int kLengthToleranceMs = 20;
    for (int i = 0; i < kSoundCount; ++i) {
        // Declared inside the loop, so each buffer is gone before the next load and before the
        // device it was loaded on.
        kit::SoundBuffer sound;
        const std::string path = Path(kSoundTable[i].file);
        ASSERT_EQ(sound.Load(&device, path.c_str(), kSoundTable[i].copies), 0) << path;
        EXPECT_EQ(sound.Copies(), kSoundTable[i].copies);
        // Checks the kit's length against the one from this file's own parser, within 20 ms.
        EXPECT_NEAR(sound.LengthMs(), WaveOf(i).Seconds() * 1000.0, kLengthToleranceMs) << path;
    }
}

// The generator's two ways of closing a loop, on signals whose right answer is known.
TEST(LoopSeams, CrossfadeJoinsAToneThatDoesNotFitTheLoop) {
    constexpr int kRate = 8000;
    constexpr std::size_t kLoop = 4000;
    constexpr double kHz = 101.3;  // not a whole number of cycles in the loop
    // The extra quarter, 1000 samples past the loop's end, is the material for the crossfade.
    synth::Samples tone(kLoop + kLoop / 4);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(synth::kTwoPi * kHz * i / kRate);
    const double step = synth::kTwoPi * kHz / kRate;  // the largest step of the tone itself
    // Guards the test itself: the loop holds 50.65 cycles, so a plain cut jumps by about 0.76,
    // against a step of about 0.08.
    ASSERT_GT(std::fabs(tone[kLoop - 1] - tone[0]), 5 * step) << "a plain cut would jump";
    synth::CrossfadeLoop(tone, kLoop);
    ASSERT_EQ(tone.size(), kLoop);
    // After the crossfade the join may move no more than the tone does between neighbouring
    // samples, with 1% of slack.
    EXPECT_LE(std::fabs(tone[kLoop - 1] - tone[0]), 1.01 * step);
}

TEST(LoopSeams, WrapCarriesWhatRingsPastTheEndToTheStart) {
    constexpr std::size_t kLoop = 1000;
    // The note runs from 900 to 1299, so its last 300 samples lie past the loop's end.
    synth::Samples ringing(kLoop + 300, 0.0);
    for (std::size_t i = 900; i < ringing.size(); ++i)
        ringing[i] = 1.0 - (i - 900) / 400.0;  // a note late in the loop
    synth::WrapTail(ringing, kLoop);
    ASSERT_EQ(ringing.size(), kLoop);
    // Sample 1000 lands on index 0 with 0.75, sample 1299 on index 299 with 0.0025, and index 300
    // stays silent.
    EXPECT_DOUBLE_EQ(ringing[0], 1.0 - 100 / 400.0);
    EXPECT_DOUBLE_EQ(ringing[299], 1.0 - 399 / 400.0);
    EXPECT_DOUBLE_EQ(ringing[300], 0.0);
    // Across the join the note falls from 0.7525 to 0.75, the same 1 / 400 as between its other
    // samples.
    EXPECT_NEAR(ringing[kLoop - 1], ringing[0], 1.0 / 400.0 + 1e-12);
}

// The build's data set came from another process (in the sanitizer build, from the other build).
TEST(SoundGenerator, ARunWritesTheBytesOfTheBuildsDataSet) {
    const std::string dir = testsupport::MakeTempDir("ht-sounds");
    ASSERT_TRUE(datagen::WriteSounds(dir));
    for (const SoundEntry& entry : kSoundTable) {
        const std::vector<std::uint8_t> written = ReadFile((fs::path(dir) / entry.file).string());
        // Two unreadable files would both come back empty and compare equal, so emptiness is ruled
        // out first.
        ASSERT_FALSE(written.empty()) << entry.file;
        EXPECT_TRUE(written == ReadFile((fs::path(testsupport::DataDir()) / entry.file).string()))
            << entry.file;
    }
    // Reached only when no ASSERT above has failed; otherwise the folder stays behind.
    fs::remove_all(dir);
}

TEST(SoundGenerator, FailsWhenItCannotWrite) {
    ::testing::internal::CaptureStderr();
    // Failure has to show twice: in the return value and in the message on stderr, which is
    // captured from before the call.
    EXPECT_FALSE(datagen::WriteSounds("/nonexistent-folder/for/sounds"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

}  // namespace
