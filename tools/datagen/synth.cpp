// synth.cpp -- filters, loop seams, echoes, levels and the WAVE writer of the sound generator.
#include "datagen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {
namespace synth {
namespace {

// Shifts and xors of 0 give 0 again, so a zero state would repeat 0 forever. The constructor puts
// this value in place of seed 0, which makes both seeds yield the same stream.
constexpr std::uint32_t kDefaultSeed = 0x9E3779B9u;  // xorshift must never hold 0
constexpr double kUnitScale = 1.0 / 4294967296.0;    // 2^-32
constexpr int kA4Note = 69;
constexpr double kA4Hz = 440.0;
constexpr int kSemitonesPerOctave = 12;

// The state-variable filter is stable only well below the Nyquist frequency.
constexpr double kMaxSvfShare = 1.0 / 7.0;

// Schroeder's comb and allpass delays, in milliseconds, mutually prime in samples.
constexpr double kCombMs[] = {29.7, 37.1, 41.1, 43.7};
constexpr double kAllpassMs[] = {5.0, 1.7};
constexpr double kAllpassGain = 0.7;
constexpr double kDecayLevel = 0.001;  // -60 dB defines the decay time
constexpr double kCombShare = 0.25;    // four combs summed

constexpr int kRiffHeaderBytes = 44;
constexpr int kFmtChunkBytes = 16;
constexpr int kFormatPcm = 1;
constexpr int kMax8 = 127;
constexpr int kMid8 = 128;
constexpr int kMax16 = 32767;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

// The low half goes first, so the bytes come out little-endian: 0x12345678 is stored as 78 56 34
// 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

// Copies exactly four characters and no terminator, which is why "fmt " carries a trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The cosine of the centre and the width term shared by the cookbook's filters.
struct Cookbook {
    double cosW;
    double alpha;
    Cookbook(int rate, double hz, double q) {
        const double w = kTwoPi * hz / rate;
        cosW = std::cos(w);
        alpha = std::sin(w) / (2.0 * q);
    }
};

}  // namespace

// ---- random source ----

Rng::Rng(std::uint32_t seed) : state_(seed ? seed : kDefaultSeed) {}

std::uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The largest draw, 2^32 - 1, scales to just under 1; a double holds it exactly, so rounding
// cannot lift it to 1.
double Rng::Unit() { return Next() * kUnitScale; }
double Rng::Signed() { return 2.0 * Unit() - 1.0; }
double Rng::Range(double low, double high) { return low + (high - low) * Unit(); }

std::size_t FramesOf(int rate, double seconds) {
    // Rounds to the nearest frame: 0.0297 s at 22050 Hz is 654.885, giving 655. The result is
    // unsigned, so seconds must not be negative.
    return static_cast<std::size_t>(std::lround(rate * seconds));
}

double NoteHz(int midiNote) {
    // The cast comes before the division to keep fractions of an octave: note 60 is -9/12 of an
    // octave from A4, about 261.63 Hz.
    return kA4Hz * std::pow(2.0, static_cast<double>(midiNote - kA4Note) / kSemitonesPerOctave);
}

// ---- filters ----

Biquad Biquad::Of(double cosW, double alpha, double b0, double b1, double b2) {
    Biquad f;
    // Dividing everything by a0 here leaves Process with no division. For the lowpass, a constant
    // input then passes at gain 1, since numerator and denominator both sum to 2 - 2 cos w.
    const double a0 = 1.0 + alpha;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = -2.0 * cosW / a0;
    f.a2_ = (1.0 - alpha) / a0;
    return f;
}

Biquad Biquad::Lowpass(int rate, double hz, double q) {
    const Cookbook k(rate, hz, q);
    const double c = k.cosW;
    return Of(c, k.alpha, (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0);
}

Biquad Biquad::Highpass(int rate, double hz, double q) {
    const Cookbook k(rate, hz, q);
    const double c = k.cosW;
    // The numerator sums to zero, so a constant offset is removed, while at the Nyquist frequency
    // the gain is 1.
    return Of(c, k.alpha, (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0);
}

Biquad Biquad::Bandpass(int rate, double hz, double q) {
    const Cookbook k(rate, hz, q);
    return Of(k.cosW, k.alpha, k.alpha, 0.0, -k.alpha);
}

double Biquad::Process(double x) {
    // The output depends on the two previous inputs and outputs, so each channel or independent
    // sound needs its own filter object. Below, the older value is shifted before the newer one
    // overwrites it.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double StateVariable::Process(int rate, double x, double hz, double q) {
    // Centres above a seventh of the rate are held there, for example at 3150 Hz when the rate is
    // 22050.
    const double f = 2.0 * std::sin(kPi * std::min(hz / rate, kMaxSvfShare));
    // The order matters: low_ advances with the previous band_, high uses the new low_, and band_
    // then takes in high. A larger q weakens the damping term and narrows the band.
    low_ += f * band_;
    const double high = x - low_ - band_ / q;
    band_ += f * high;
    return band_;
}

// For a positive hz the step lies between 0 and 1, so the output moves part of the way to the
// input and never overshoots it.
OnePole::OnePole(int rate, double hz) : a_(1.0 - std::exp(-kTwoPi * hz / rate)) {}

double OnePole::Process(double x) {
    y_ += a_ * (x - y_);
    return y_;
}

// ---- buffers ----

void AddAt(Samples& out, std::size_t at, const Samples& src, double gain) {
    for (std::size_t i = 0; i < src.size() && at + i < out.size(); ++i) out[at + i] += gain * src[i];
}

void AddPanned(Sound& out, std::size_t at, const Samples& src, double gain, double pan) {
    // At pan 0.5 the angle is 45 degrees and both sides get 0.707 of the gain; the squares sum to
    // 1 at every position. Both channels must already have their length, because AddAt does not
    // grow them.
    const double angle = std::clamp(pan, 0.0, 1.0) * kPi / 2.0;
    AddAt(out.left, at, src, gain * std::cos(angle));
    AddAt(out.right, at, src, gain * std::sin(angle));
}

void WrapTail(Samples& samples, std::size_t loopFrames) {
    if (samples.size() <= loopFrames) return;
    // The modulo folds a tail longer than the loop several times: with a loop of 100, samples 130
    // and 230 both land on 30.
    for (std::size_t i = loopFrames; i < samples.size(); ++i)
        samples[(i - loopFrames) % loopFrames] += samples[i];
    samples.resize(loopFrames);
}

void CrossfadeLoop(Samples& samples, std::size_t loopFrames) {
    if (samples.size() <= loopFrames) return;
    // The fade can be no longer than the excess or the loop. With 120 samples and a loop of 100 it
    // covers 20: sample 0 becomes the old sample 100, the natural successor of sample 99, and the
    // original start then takes over.
    const std::size_t fade = std::min(samples.size() - loopFrames, loopFrames);
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: the two stretches are unrelated noise, so their powers add.
        const double w = kPi / 2.0 * (static_cast<double>(i) / fade);
        samples[i] = samples[i] * std::sin(w) + samples[loopFrames + i] * std::cos(w);
    }
    samples.resize(loopFrames);
}

void Reverb(Samples& samples, int rate, double decaySeconds, double wet) {
    // The wet signal is built apart so that all the combs read the same dry input.
    Samples room(samples.size(), 0.0);
    for (double ms : kCombMs) {
        const std::size_t delay = FramesOf(rate, ms / 1000.0);
        // Gives every comb the same decay time, longer delays losing more per pass. For a 2 s
        // decay the 29.7 ms comb gets about 0.90, and its roughly 67 passes multiply to 0.001.
        const double g = std::pow(kDecayLevel, (ms / 1000.0) / decaySeconds);
        Samples line(delay, 0.0);
        std::size_t pos = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The slot holds what was written delay samples ago, so it must be read before it is
            // overwritten.
            const double out = line[pos];
            line[pos] = samples[i] + g * out;
            pos = (pos + 1) % delay;
            room[i] += kCombShare * out;
        }
    }
    // Unlike the parallel combs, the allpasses run in series, each rewriting room in place.
    for (double ms : kAllpassMs) {
        const std::size_t delay = FramesOf(rate, ms / 1000.0);
        Samples line(delay, 0.0);
        std::size_t pos = 0;
        for (double& s : room) {
            const double delayed = line[pos];
            const double in = s + kAllpassGain * delayed;
            line[pos] = in;
            // A single 1 comes out as -0.7, then 0.51, 0.357 and so on; the squares sum to 1, so
            // echoes are thickened without changing the overall energy.
            s = delayed - kAllpassGain * in;
            pos = (pos + 1) % delay;
        }
    }
    // The length stays the same, so a tail survives only where the buffer already has room after
    // the sound.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet * room[i];
}

void Echo(Samples& samples, int rate, double delaySeconds, double feedback, double wet) {
    const std::size_t delay = FramesOf(rate, delaySeconds);
    if (delay == 0) return;
    Samples repeats(samples.size(), 0.0);
    // With feedback 0.5, a 1 at frame 0 gives 0.5 after one delay and 0.25 after two. Earlier
    // repeats must be computed first, hence the forward loop.
    for (std::size_t i = delay; i < samples.size(); ++i)
        repeats[i] = feedback * (samples[i - delay] + repeats[i - delay]);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet * repeats[i];
}

void FadeEdges(Samples& samples, int rate, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(FramesOf(rate, inSeconds), samples.size());
    const std::size_t out = std::min(FramesOf(rate, outSeconds), samples.size());
    // A fade of 4 frames multiplies by 0, 0.25, 0.5 and 0.75. With zero frames the loop does not
    // run, so nothing is divided by zero.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<double>(i) / out;
}

double Peak(const Sound& sound) {
    double peak = 0.0;
    for (double s : sound.left) peak = std::max(peak, std::fabs(s));
    for (double s : sound.right) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(Sound& sound, double peak) {
    const double current = Peak(sound);
    if (current <= 0.0) return;
    // One gain for both channels keeps the stereo balance.
    const double gain = peak / current;
    for (double& s : sound.left) s *= gain;
    for (double& s : sound.right) s *= gain;
}

// ---- WAVE ----

std::vector<std::uint8_t> EncodeWave(const Sound& sound, int bitsPerSample) {
    const int channels = sound.Stereo() ? 2 : 1;
    const int sampleBytes = bitsPerSample / 8;
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels * sampleBytes);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.Frames()) * frameBytes;
    std::vector<std::uint8_t> out;
    out.reserve(kRiffHeaderBytes + dataBytes + 1);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field but counts the pad byte, while the data
    // size below does not. Three mono 8-bit frames give 40 here, 3 there and a file of 48 bytes.
    Put32(out, kRiffHeaderBytes - 8 + dataBytes + (dataBytes & 1u));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFmtChunkBytes);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sound.rate));
    Put32(out, static_cast<std::uint32_t>(sound.rate) * frameBytes);
    Put16(out, frameBytes);
    Put16(out, static_cast<std::uint32_t>(bitsPerSample));
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        for (int c = 0; c < channels; ++c) {
            // Clamping keeps loud samples from wrapping round to the opposite sign. The frame
            // count comes from left, so a stereo right must be at least as long.
            const double v = std::clamp(c == 0 ? sound.left[i] : sound.right[i], -1.0, 1.0);
            // In 8 bits, -1, 0 and 1 become 1, 128 and 255. In 16 bits the mask keeps the two's
            // complement low half, so -1 becomes -32767, stored as 0x8001.
            if (bitsPerSample == 8)
                out.push_back(static_cast<std::uint8_t>(kMid8 + std::lround(v * kMax8)));
            else
                Put16(out, static_cast<std::uint32_t>(std::lround(v * kMax16)) & 0xFFFFu);
        }
    }
    if (dataBytes & 1u) out.push_back(0);  // chunks are padded to an even size
    return out;
}

bool WriteWave(const std::string& path, const Sound& sound, int bitsPerSample) {
    const std::vector<std::uint8_t> bytes = EncodeWave(sound, bitsPerSample);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes buffered bytes, so its own failure counts too.
    return std::fclose(file) == 0 && written;
}

}  // namespace synth
}  // namespace datagen
