// synth.h -- the sound generator's building blocks: a fixed random source, filters, loop seams,
// echoes, levels and our own RIFF WAVE PCM writer. Plain double math, the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {
namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// xorshift32: a tiny generator whose stream depends on nothing but the seed.
class Rng {
public:
    explicit Rng(std::uint32_t seed);
    std::uint32_t Next();
    double Unit();                          // [0, 1)
    double Signed();                        // [-1, 1)
    double Range(double low, double high);  // [low, high)

private:
    std::uint32_t state_;
};

using Samples = std::vector<double>;

// One sound as it will be written: samples in -1 .. 1, `right` empty for mono.
struct Sound {
    int rate = 0;
    Samples left;
    Samples right;
    bool Stereo() const { return !right.empty(); }
    std::size_t Frames() const { return left.size(); }
};

std::size_t FramesOf(int rate, double seconds);
// Equal temperament, A4 (note 69) at 440 Hz.
double NoteHz(int midiNote);

// A fixed two-pole filter (the audio cookbook's forms); bandpass peaks at 0 dB.
class Biquad {
public:
    static Biquad Lowpass(int rate, double hz, double q);
    static Biquad Highpass(int rate, double hz, double q);
    static Biquad Bandpass(int rate, double hz, double q);
    double Process(double x);

private:
    // Every kind shares the denominator 1 + alpha, -2 cos w, 1 - alpha; the numerator is its own.
    static Biquad Of(double cosW, double alpha, double b0, double b1, double b2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A filter whose centre moves from sample to sample (wind, sweeps).
class StateVariable {
public:
    // One sample; the bandpass output is returned, the lowpass kept in Low().
    double Process(int rate, double x, double hz, double q);
    double Low() const { return low_; }

private:
    double low_ = 0, band_ = 0;
};

// First-order lowpass, for smoothing noise into slow random movement.
class OnePole {
public:
    OnePole(int rate, double hz);
    double Process(double x);

private:
    double a_;
    double y_ = 0;
};

// Adds src * gain into out from frame `at`; what falls past the end of out is dropped.
void AddAt(Samples& out, std::size_t at, const Samples& src, double gain);
// Places a mono part into a stereo sound: pan 0 is left, 0.5 centre, 1 right (equal power).
void AddPanned(Sound& out, std::size_t at, const Samples& src, double gain, double pan);

// Loop seams. Rendered sounds are longer than the loop; these fold the excess back:
// WrapTail adds what rings past the loop end onto its start (notes that began before the end),
// CrossfadeLoop blends the excess into the start (continuous noise), so that the last sample of
// the loop leads into the first as the rendered sound led on.
void WrapTail(Samples& samples, std::size_t loopFrames);
void CrossfadeLoop(Samples& samples, std::size_t loopFrames);

// A small Schroeder room: four combs and two allpasses, `wet` of it added to the dry sound.
void Reverb(Samples& samples, int rate, double decaySeconds, double wet);
// Repeats of the sound every delaySeconds, each `feedback` times the one before.
void Echo(Samples& samples, int rate, double delaySeconds, double feedback, double wet);
// Short fades so that an effect starts and ends on silence.
void FadeEdges(Samples& samples, int rate, double inSeconds, double outSeconds);

double Peak(const Sound& sound);
// Scales the sound so that its largest sample is `peak` (nothing happens to silence).
void Normalize(Sound& sound, double peak);

// RIFF WAVE, PCM, 8-bit (unsigned) or 16-bit (signed little-endian), mono or stereo.
std::vector<std::uint8_t> EncodeWave(const Sound& sound, int bitsPerSample);
bool WriteWave(const std::string& path, const Sound& sound, int bitsPerSample);

}  // namespace synth
}  // namespace datagen
