// instruments.h -- the voices the sound set is played on: struck bars and tines, drums, a flute,
// water drops, bird chirps and a formant voice for the cries. Each adds one note into a buffer.
#pragma once

#include <cstddef>
#include <vector>

#include "datagen/synth.h"

namespace datagen {
namespace instruments {

using synth::Rng;
using synth::Samples;

// One vibrating mode of a struck body: frequency ratio to the note, level, decay time (1/e).
struct Mode {
    double ratio;
    double level;
    double decaySeconds;
};

// Struck bodies; each note starts from silence at `at` and rings out on its own.
void Marimba(Samples& out, int rate, std::size_t at, double hz, double gain, Rng& rng);
void Kalimba(Samples& out, int rate, std::size_t at, double hz, double gain, Rng& rng);
void Bell(Samples& out, int rate, std::size_t at, double hz, double gain);
// A wooden "bong": a low bar whose pitch springs up as it is hit.
void Bong(Samples& out, int rate, std::size_t at, double hz, double gain);

enum class Stroke { kBass, kTone, kSlap, kDeep, kTalking };
// Hand drums: a skin whose pitch drops (or, talking drum, rises) after the hit, plus the slap
// noise of the hand.
void Drum(Samples& out, int rate, std::size_t at, Stroke stroke, double gain, Rng& rng);
void Shaker(Samples& out, int rate, std::size_t at, double gain, Rng& rng);

// A breathy flute note of a given length, with a late vibrato.
void Flute(Samples& out, int rate, std::size_t at, double hz, double seconds, double gain, Rng& rng);

// Water: a drip's "plink" rises in pitch; a bubble rises while it dies away.
void Drip(Samples& out, int rate, std::size_t at, double hz, double gain);
void Bubble(Samples& out, int rate, std::size_t at, double hz, double decaySeconds, double rise, double gain);

// A bird's chirp: an exponential glide with a fast warble, in a rounded envelope.
struct ChirpShape {
    double fromHz;
    double toHz;
    double seconds;
    double warbleHz;
    double warbleDepthHz;
};
void Chirp(Samples& out, int rate, std::size_t at, const ChirpShape& shape, double gain);

// A resonance of the throat or trunk: centre, width, level.
struct Formant {
    double hz;
    double bandwidthHz;
    double level;
};

// The formant voice: harmonics of a moving pitch shaped by resonances that may move from one
// vowel to another, plus breath noise, roughness and a slow pitch wobble.
struct VoiceShape {
    double seconds = 1.0;
    double (*pitchHz)(double t) = nullptr;   // t in 0 .. 1 of the length
    double (*loudness)(double t) = nullptr;  // 0 .. 1
    double (*morph)(double t) = nullptr;     // 0 = vowel `from`, 1 = vowel `to`; null: `from`
    std::vector<Formant> from;
    std::vector<Formant> to;
    double tilt = 1.0;        // harmonic k has level 1 / k^tilt before the formants
    double breath = 0.0;      // level of the noise through the first vowel's formants
    double growlHz = 0.0;     // rate of the roughness
    double growlDepth = 0.0;  // 0 .. 1
    double wobble = 0.0;      // random pitch drift, as a share of the pitch
};
Samples Voice(int rate, const VoiceShape& shape, Rng& rng);

}  // namespace instruments
}  // namespace datagen
