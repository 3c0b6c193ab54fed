// instruments.cpp -- struck bars, drums, flute, water, chirps and the formant voice.
#include "datagen/instruments.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace datagen {
namespace instruments {
namespace {

using synth::Biquad;
using synth::FramesOf;
using synth::kPi;
using synth::kTwoPi;
using synth::OnePole;
using synth::StateVariable;

// A struck note rings until its longest mode is this many decay times down (about -52 dB).
constexpr double kRingDecays = 6.0;
// Linear ramp from zero, so a strike doesn't open with a step in the waveform; at 44100 Hz it
// covers about 88 samples.
constexpr double kStrikeAttackSeconds = 0.002;
// Harmonics and modes stop short of the Nyquist frequency, fading out before it.
constexpr double kHighestShare = 0.45;
// Width of the fade as a share of the sample rate: partials keep full level up to 0.40 of the rate
// and are silent from 0.45.
constexpr double kFadeShare = 0.05;

// Bar modes: the marimba's tuned bar (1 : 4 : 10), kalimba tines, a bell's inharmonic partials.
constexpr Mode kMarimbaModes[] = {
    {1.00, 1.00, 0.42},
    {3.93, 0.30, 0.06},
    {9.20, 0.10, 0.018},
};
constexpr Mode kKalimbaModes[] = {
    {1.00, 1.00, 0.80},
    {3.01, 0.06, 0.25},
    {5.95, 0.28, 0.035},
};
constexpr Mode kBellModes[] = {
    {1.00, 1.00, 0.90}, {2.00, 0.55, 0.60}, {2.76, 0.40, 0.40}, {5.40, 0.22, 0.20}, {8.93, 0.10, 0.10},
};
constexpr Mode kBongModes[] = {
    {1.00, 1.00, 0.16},
    {2.32, 0.35, 0.05},
    {4.25, 0.15, 0.02},
};
constexpr double kBongSpring = 0.35;  // the pitch starts this much low
constexpr double kBongSpringSeconds = 0.03;
constexpr double kMalletNoiseLevel = 0.15;
constexpr double kMalletNoiseSeconds = 0.003;
constexpr double kMalletNoiseQ = 1.5;

// Drum strokes: pitch, pitch bend (share of the pitch, decaying away; negative bends up),
// bend time, skin decay, slap noise level, its centre and its decay.
struct DrumVoice {
    double hz;
    double bend;
    double bendSeconds;
    double decaySeconds;
    double noise;
    double noiseHz;
    double noiseSeconds;
};
// Rows are indexed by the numeric value of Stroke, so their order must follow the enum. The bend
// is a share added to the pitch at the start: the first row begins at 72 * 1.6 = 115.2 Hz and
// falls to 72, the last at 150 * 0.65 = 97.5 Hz and climbs to 150.
constexpr DrumVoice kDrumVoices[] = {
    {72.0, 0.60, 0.020, 0.22, 0.08, 500.0, 0.010},     // kBass: the djembe's open centre
    {196.0, 0.25, 0.010, 0.11, 0.15, 1400.0, 0.012},   // kTone: the open rim
    {340.0, 0.10, 0.005, 0.045, 0.80, 2600.0, 0.030},  // kSlap: fingers on the rim
    {50.0, 0.90, 0.035, 0.50, 0.04, 300.0, 0.010},     // kDeep: the big dundun
    {150.0, -0.35, 0.09, 0.25, 0.10, 1100.0, 0.010},   // kTalking: squeezed, so it rises
};
// Catches a stroke added after kTalking's row count changes, or a row too many; it compares counts
// only, so swapped rows still compile.
static_assert(std::size(kDrumVoices) == static_cast<int>(Stroke::kTalking) + 1, "one voice per stroke");
constexpr double kDrumAttackSeconds = 0.001;
constexpr double kDrumNoiseQ = 1.2;

// The seeds rattle in a band: above the drums, below the hiss of the highest octave.
constexpr double kShakerHz = 5500.0;
constexpr double kShakerTopHz = 9000.0;
constexpr double kShakerQ = 0.8;
constexpr double kShakerAttackSeconds = 0.006;
constexpr double kShakerDecaySeconds = 0.035;

// Flute: harmonic levels, breath, vibrato that sets in after a while.
constexpr double kFluteHarmonics[] = {1.0, 0.22, 0.06};
constexpr double kFluteBreath = 0.06;
constexpr double kFluteBreathQ = 3.0;
constexpr double kFluteAttackSeconds = 0.07;
constexpr double kFluteReleaseSeconds = 0.12;
constexpr double kVibratoHz = 5.2;
constexpr double kVibratoDepth = 0.006;
constexpr double kVibratoOnsetSeconds = 0.25;

// Drip: a short plink gliding up, with a low plop under it.
constexpr double kDripRise = 0.7;
constexpr double kDripRiseSeconds = 0.018;
constexpr double kDripDecaySeconds = 0.03;
constexpr double kPlopShare = 0.25;  // of the plink's pitch
constexpr double kPlopLevel = 0.35;
constexpr double kPlopDecaySeconds = 0.012;

// Voice: control values are refreshed every few samples; that is fine for a throat.
constexpr int kControlInterval = 16;
constexpr double kFormantFloor = 0.015;  // some of every harmonic leaks through
constexpr double kWobbleHz = 3.0;
constexpr double kWobbleScale = 8.0;        // the smoothed noise is small; this makes it about +-1
constexpr double kLowestVoiceHz = 20.0;     // bounds the harmonic count
constexpr double kKalimbaNoiseShare = 0.5;  // a fingertip is softer than a mallet
constexpr double kBreathQ = 2.5;

// exp(-t / decay), sample after sample, by one multiplication each.
class Decay {
public:
    // The factor is the decay over one sample, so Next() has to be called exactly once per output
    // sample. For 0.03 s at 44100 Hz it is exp(-1/1323), about 0.99924.
    Decay(int rate, double seconds) : factor_(std::exp(-1.0 / (rate * seconds))) {}
    double Next() {
        // Hands out the value before shrinking it, so the first sample gets exactly 1.
        const double v = value_;
        value_ *= factor_;
        return v;
    }

private:
    double factor_;
    double value_ = 1.0;
};

// Level of a partial near the top of the band: 1 below it, fading to 0 at the limit.
double BandEdge(double hz, int rate) {
    const double limit = kHighestShare * rate;
    const double fade = kFadeShare * rate;
    // At 44100 Hz the limit is 19845 Hz and the fade 2205 Hz wide: a partial at 17640 Hz or below
    // keeps level 1, one at 18742.5 Hz gets 0.5. A gliding partial therefore fades out smoothly
    // instead of aliasing or being cut off.
    return std::clamp((limit - hz) / fade, 0.0, 1.0);
}

// Adds one decaying sine per mode on top of what out already holds, starting at sample at. N is
// deduced from the table, so tables of different lengths share this code. A note that runs past
// the end of out is cut there, and out never grows.
template <std::size_t N>
void Modal(Samples& out, int rate, std::size_t at, double hz, double gain, const Mode (&modes)[N]) {
    double longest = 0.0;
    for (const Mode& m : modes) longest = std::max(longest, m.decaySeconds);
    // One length serves all modes, taken from the slowest decay; the quicker ones have long since
    // faded by then.
    const std::size_t frames = FramesOf(rate, kRingDecays * longest);
    const std::size_t attack = FramesOf(rate, kStrikeAttackSeconds);
    for (const Mode& m : modes) {
        const double f = hz * m.ratio;
        const double level = m.level * BandEdge(f, rate) * gain;
        // Modes at or above the band limit are silent, so their whole loop is skipped.
        if (level <= 0.0) continue;
        // The frequency is fixed here, so the phase can be computed as step * i; the gliding
        // sounds below have to accumulate theirs.
        const double step = kTwoPi * f / rate;
        Decay ring(rate, m.decaySeconds);
        for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
            // With an attack of zero frames the test is false at once, so the division is never
            // reached.
            const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
            out[at + i] += level * rise * ring.Next() * std::sin(step * i);
        }
    }
}

// The contact noise of a strike: random samples through a band-pass one octave above the note,
// gone after 18 ms. The centre is capped to stay below Nyquist for high notes. Each sample written
// draws one random number, so the length of out also affects the state rng is left in.
void MalletNoise(Samples& out, int rate, std::size_t at, double hz, double gain, Rng& rng) {
    Biquad tone = Biquad::Bandpass(rate, std::min(2.0 * hz, kHighestShare * rate), kMalletNoiseQ);
    const std::size_t frames = FramesOf(rate, kRingDecays * kMalletNoiseSeconds);
    Decay ring(rate, kMalletNoiseSeconds);
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i)
        out[at + i] += gain * kMalletNoiseLevel * ring.Next() * tone.Process(rng.Signed());
}

}  // namespace

void Marimba(Samples& out, int rate, std::size_t at, double hz, double gain, Rng& rng) {
    Modal(out, rate, at, hz, gain, kMarimbaModes);
    MalletNoise(out, rate, at, hz, gain, rng);
}

void Kalimba(Samples& out, int rate, std::size_t at, double hz, double gain, Rng& rng) {
    Modal(out, rate, at, hz, gain, kKalimbaModes);
    MalletNoise(out, rate, at, hz, gain * kKalimbaNoiseShare, rng);
}

// Purely modal, without contact noise, so it needs no generator and leaves the random sequence of
// other sounds alone.
void Bell(Samples& out, int rate, std::size_t at, double hz, double gain) {
    Modal(out, rate, at, hz, gain, kBellModes);
}

// Like Modal, but with a pitch that springs up to its final value. For hz = 200 the first mode
// starts at 130 Hz, is near 174 Hz after 0.03 s and settles at 200.
void Bong(Samples& out, int rate, std::size_t at, double hz, double gain) {
    double longest = 0.0;
    for (const Mode& m : kBongModes) longest = std::max(longest, m.decaySeconds);
    const std::size_t frames = FramesOf(rate, kRingDecays * longest);
    const std::size_t attack = FramesOf(rate, kStrikeAttackSeconds);
    for (const Mode& m : kBongModes) {
        double phase = 0.0;
        // Each mode starts its own spring from the beginning, so all of them bend by the same
        // ratio at the same moment and stay in proportion.
        Decay springing(rate, kBongSpringSeconds);
        Decay ring(rate, m.decaySeconds);
        for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
            const double spring = 1.0 - kBongSpring * springing.Next();
            const double f = hz * m.ratio * spring;
            // The phase is summed step by step because the frequency moves; sin(2 pi f t) with a
            // changing f would give the wrong pitch.
            phase += kTwoPi * f / rate;
            const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
            // The band edge is evaluated per sample here, since a rising mode can move into the
            // fade while it sounds.
            out[at + i] += gain * m.level * BandEdge(f, rate) * rise * ring.Next() * std::sin(phase);
        }
    }
}

void Drum(Samples& out, int rate, std::size_t at, Stroke stroke, double gain, Rng& rng) {
    const DrumVoice& v = kDrumVoices[static_cast<int>(stroke)];
    // Long enough for whichever lasts longer, the skin tone or the slap noise.
    const std::size_t frames = FramesOf(rate, kRingDecays * std::max(v.decaySeconds, v.noiseSeconds));
    const std::size_t attack = FramesOf(rate, kDrumAttackSeconds);
    Biquad slap = Biquad::Bandpass(rate, std::min(v.noiseHz, kHighestShare * rate), kDrumNoiseQ);
    double phase = 0.0;
    Decay bend(rate, v.bendSeconds);
    Decay skinRing(rate, v.decaySeconds);
    Decay handRing(rate, v.noiseSeconds);
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        const double f = v.hz * (1.0 + v.bend * bend.Next());
        phase += kTwoPi * f / rate;
        const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
        const double skin = skinRing.Next() * std::sin(phase);
        // The noise is drawn and filtered on every sample, which keeps the filter state and the
        // random sequence in step with the output.
        const double hand = v.noise * handRing.Next() * slap.Process(rng.Signed());
        out[at + i] += gain * rise * (skin + hand);
    }
}

void Shaker(Samples& out, int rate, std::size_t at, double gain, Rng& rng) {
    // High-pass and low-pass in series leave the band between the two corner frequencies; both
    // corners are capped for low sample rates.
    Biquad seeds = Biquad::Highpass(rate, std::min(kShakerHz, kHighestShare * rate), kShakerQ);
    Biquad top = Biquad::Lowpass(rate, std::min(kShakerTopHz, kHighestShare * rate), kShakerQ);
    const std::size_t attack = FramesOf(rate, kShakerAttackSeconds);
    const std::size_t frames = attack + FramesOf(rate, kRingDecays * kShakerDecaySeconds);
    Decay ring(rate, kShakerDecaySeconds);
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        // The decay is first asked for once the attack is over, so it starts from 1 exactly where
        // the ramp arrives and the envelope has no jump.
        const double env = i < attack ? static_cast<double>(i) / attack : ring.Next();
        out[at + i] += gain * env * top.Process(seeds.Process(rng.Signed()));
    }
}

void Flute(Samples& out, int rate, std::size_t at, double hz, double seconds, double gain, Rng& rng) {
    const std::size_t frames = FramesOf(rate, seconds);
    const std::size_t attack = FramesOf(rate, kFluteAttackSeconds);
    const std::size_t release = FramesOf(rate, kFluteReleaseSeconds);
    Biquad breath = Biquad::Bandpass(rate, std::min(2.0 * hz, kHighestShare * rate), kFluteBreathQ);
    double phase = 0.0;
    // The release comes after the requested length, so the note occupies seconds + 0.12 s of out.
    for (std::size_t i = 0; i < frames + release && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = 1.0;
        if (i < attack) env = static_cast<double>(i) / attack;
        if (i >= frames) env = 1.0 - static_cast<double>(i - frames) / release;
        // Counting time from the onset starts the vibrato sine at zero, so the pitch doesn't jump
        // when it sets in. The depth of 0.006 moves a 440 Hz note by about 2.6 Hz either way.
        const double vibrato = t > kVibratoOnsetSeconds
                                   ? kVibratoDepth * std::sin(kTwoPi * kVibratoHz * (t - kVibratoOnsetSeconds))
                                   : 0.0;
        phase += kTwoPi * hz * (1.0 + vibrato) / rate;
        double tone = 0.0;
        // All harmonics are multiples of one phase, so they follow the vibrato together and stay
        // locked to each other.
        for (std::size_t k = 0; k < std::size(kFluteHarmonics); ++k)
            tone += kFluteHarmonics[k] * BandEdge(hz * (k + 1), rate) * std::sin((k + 1) * phase);
        out[at + i] += gain * env * (tone + kFluteBreath * breath.Process(rng.Signed()));
    }
}

void Drip(Samples& out, int rate, std::size_t at, double hz, double gain) {
    const std::size_t frames = FramesOf(rate, kRingDecays * kDripDecaySeconds);
    double phase = 0.0;
    double plop = 0.0;
    Decay riseRing(rate, kDripRiseSeconds);
    Decay plinkRing(rate, kDripDecaySeconds);
    Decay plopRing(rate, kPlopDecaySeconds);
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        // Starts at hz and approaches 1.7 * hz: for 1000 Hz it is about 1442 Hz after 18 ms. The
        // plop keeps its own phase because it stays at a quarter of hz while the plink glides.
        const double f = hz * (1.0 + kDripRise * (1.0 - riseRing.Next()));
        phase += kTwoPi * f / rate;
        plop += kTwoPi * hz * kPlopShare / rate;
        const double rise = std::min(1.0, static_cast<double>(i) / FramesOf(rate, kStrikeAttackSeconds));
        out[at + i] += gain * rise *
                       (BandEdge(f, rate) * plinkRing.Next() * std::sin(phase) +
                        kPlopLevel * plopRing.Next() * std::sin(plop));
    }
}

void Bubble(Samples& out, int rate, std::size_t at, double hz, double decaySeconds, double rise, double gain) {
    const std::size_t frames = FramesOf(rate, kRingDecays * decaySeconds);
    const std::size_t attack = FramesOf(rate, kStrikeAttackSeconds);
    double phase = 0.0;
    Decay ring(rate, decaySeconds);
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // The rise is a share of the starting pitch per second, and linear: 500 Hz with a rise of
        // 2 reaches 600 Hz after 0.1 s. A negative rise makes the pitch fall.
        const double f = hz * (1.0 + rise * t);
        phase += kTwoPi * f / rate;
        const double env = (i < attack ? static_cast<double>(i) / attack : 1.0) * ring.Next();
        out[at + i] += gain * env * BandEdge(f, rate) * std::sin(phase);
    }
}

void Chirp(Samples& out, int rate, std::size_t at, const ChirpShape& shape, double gain) {
    const std::size_t frames = FramesOf(rate, shape.seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames && at + i < out.size(); ++i) {
        const double u = static_cast<double>(i) / frames;
        const double t = static_cast<double>(i) / rate;
        // Geometric glide, so equal times cover equal musical intervals: from 2000 to 4000 Hz the
        // midpoint is about 2828 Hz. Both ends must be positive for the ratio and its power to
        // make sense. The warble is added in Hz on top.
        const double f = shape.fromHz * std::pow(shape.toHz / shape.fromHz, u) +
                         shape.warbleDepthHz * std::sin(kTwoPi * shape.warbleHz * t);
        phase += kTwoPi * f / rate;
        // Squared below, this arch begins and ends at zero, so a chirp needs neither an attack
        // ramp nor a ringing tail.
        const double env = std::sin(kPi * u);
        out[at + i] += gain * env * env * BandEdge(f, rate) * std::sin(phase);
    }
}

// Source and filter in one pass: a stack of harmonics of f0, each weighted by how near it lies to
// the formants, plus noise through matching bands. Unlike the instruments above it returns a
// buffer of its own, empty when the length comes to zero frames. pitchHz and loudness are called
// unconditionally, with the position 0 to just under 1; morph may be unset.
Samples Voice(int rate, const VoiceShape& shape, Rng& rng) {
    const std::size_t frames = FramesOf(rate, shape.seconds);
    Samples out(frames, 0.0);
    // The most harmonics that the lowest allowed pitch can need, so levels is allocated once: 992
    // at 44100 Hz. Entry 0 is unused, since harmonics count from 1.
    const int maxHarmonics = static_cast<int>(kHighestShare * rate / kLowestVoiceHz);
    std::vector<double> levels(maxHarmonics + 1, 0.0);
    std::vector<Biquad> breathBands;
    // One band per formant of shape.from, in the same order, which the breath loop relies on when
    // it pairs them by index. The bands stay put while the formants morph.
    for (const Formant& f : shape.from)
        breathBands.push_back(Biquad::Bandpass(rate, f.hz, f.hz / f.bandwidthHz * kBreathQ));
    OnePole drift(rate, kWobbleHz);
    double phase = 0.0;
    double f0 = 0.0;
    double loud = 0.0;
    int harmonics = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double u = static_cast<double>(i) / frames;
        const double t = static_cast<double>(i) / rate;
        // True for sample 0, so pitch, loudness and levels are set before their first use.
        if (i % kControlInterval == 0) {
            // The lower bound keeps the division below finite and the harmonic count within
            // levels.
            f0 = std::max(kLowestVoiceHz, shape.pitchHz(u));
            loud = shape.loudness(u);
            const double m = shape.morph && !shape.to.empty() ? std::clamp(shape.morph(u), 0.0, 1.0) : 0.0;
            harmonics = std::min(maxHarmonics, static_cast<int>(kHighestShare * rate / f0));
            for (int k = 1; k <= harmonics; ++k) {
                const double hz = k * f0;
                double resonance = kFormantFloor;
                for (std::size_t j = 0; j < shape.from.size(); ++j) {
                    Formant a = shape.from[j];
                    // Formants without a partner in shape.to keep their starting values.
                    if (m > 0.0 && j < shape.to.size()) {
                        const Formant& b = shape.to[j];
                        a = {a.hz + m * (b.hz - a.hz), a.bandwidthHz + m * (b.bandwidthHz - a.bandwidthHz),
                             a.level + m * (b.level - a.level)};
                    }
                    const double x = (hz - a.hz) / a.bandwidthHz;
                    // A resonance peak: full level at the centre, half at one bandwidth away, a
                    // fifth at two.
                    resonance += a.level / (1.0 + x * x);
                }
                // The tilt darkens the voice by k to the power -tilt; with a tilt of 1 the fourth
                // harmonic has a quarter of its level. Entries above the current count may be
                // stale, but they are rewritten before a lower pitch brings them back into use.
                levels[k] = resonance * BandEdge(hz, rate) / std::pow(k, shape.tilt);
            }
        }
        const double wobble =
            shape.wobble > 0.0 ? shape.wobble * drift.Process(rng.Signed()) * kWobbleScale : 0.0;
        phase += kTwoPi * f0 * (1.0 + wobble) / rate;
        // Dropping a whole turn changes no harmonic, because k is an integer, and it keeps the
        // phase small over long sounds.
        if (phase > kTwoPi) phase -= kTwoPi;
        // sin(k phase) by the Chebyshev recurrence: one sine and one cosine per sample.
        const double twoCos = 2.0 * std::cos(phase);
        // The recurrence is sin((k+1)p) = 2 cos(p) sin(kp) - sin((k-1)p), so it starts from sin(0)
        // = 0 and sin(p).
        double previous = 0.0;
        double current = std::sin(phase);
        double tone = 0.0;
        for (int k = 1; k <= harmonics; ++k) {
            tone += levels[k] * current;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        double breath = 0.0;
        if (shape.breath > 0.0) {
            // A single random number feeds all the bands, so they colour the same breath rather
            // than adding separate noises.
            const double n = rng.Signed();
            for (std::size_t j = 0; j < breathBands.size(); ++j)
                breath += shape.from[j].level * breathBands[j].Process(n);
        }
        // Scales the loudness between 1 and 1 - growlDepth: a depth of 0.4 swings between 1 and
        // 0.6.
        const double growl = shape.growlDepth > 0.0
                                 ? 1.0 - shape.growlDepth * (0.5 + 0.5 * std::sin(kTwoPi * shape.growlHz * t))
                                 : 1.0;
        out[i] = loud * growl * (tone + shape.breath * breath);
    }
    return out;
}

}  // namespace instruments
}  // namespace datagen
