// sounds.cpp -- the 24 sounds of the data set: scene music loops, the title theme, animal cries
// and the command jingles, each composed here and written as RIFF WAVE.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "datagen/datagen.h"
#include "datagen/instruments.h"
#include "datagen/synth.h"
#include "game/catalogue.h"

namespace datagen {
namespace {

using instruments::ChirpShape;
using instruments::Formant;
using instruments::Stroke;
using instruments::VoiceShape;
using synth::Biquad;
using synth::FramesOf;
using synth::kPi;
using synth::kTwoPi;
using synth::NoteHz;
using synth::OnePole;
using synth::Rng;
using synth::Samples;
using synth::Sound;
using synth::StateVariable;

// Levels: music leaves room for a cry on top of it; effects are played alone.
constexpr double kLoopPeak = 0.70;
// Applied by Finished as the last step, so the gains inside a maker set the balance between its
// parts, while this sets how loud the file ends up.
constexpr double kEffectPeak = 0.85;
// Effects start and end on silence.
constexpr double kEffectFadeInSeconds = 0.002;
// The fade-out is twenty times the fade-in: 2 ms keeps the attack of a struck note, while 40 ms
// lets a sound that still rings at the end of its buffer stop without a click.
constexpr double kEffectFadeOutSeconds = 0.04;
// How long rendered music rings past the loop end (folded back onto its start), and how much
// extra continuous noise is rendered to crossfade the seam.
constexpr double kTailSeconds = 3.0;
// Kept well below the loop lengths used with LoopBed (the shortest is 6 s), since the fade needs
// that much real loop to blend into.
constexpr double kSeamSeconds = 1.0;

constexpr int kBeatsPerBar = 4;
// Doubles as a note number, so note 0 itself can't be played by PlaySteps.
constexpr int kRest = 0;  // in melodies: no note on this step

double Smooth(double x) {
    // The clamp is what lets callers pass times outside 0 .. 1. Without it the cubic would turn
    // back on itself: x = 2 would give 4 * (3 - 4) = -4 instead of 1.
    x = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
    return x * x * (3.0 - 2.0 * x);
}

// A rise over `attack` and a fall over the last `release` of the 0 .. 1 time line.
double Swell(double u, double attack, double release) {
    // Both factors clamp, so the result is 0 for u below 0 or above 1. Callers rely on this to
    // place an event inside a longer sound: Swell((u - 0.42) / 0.55, ...) is silent until u = 0.42
    // and again from 0.97. With attack 0.08, u = 0.04 is halfway up the rise and gives 0.5. Attack
    // and release must not be 0, as both are divisors.
    return Smooth(u / attack) * Smooth((1.0 - u) / release);
}

// One period of `cycles` slow cycles over the loop: loops stay periodic.
double Lfo(std::size_t i, std::size_t loopFrames, int cycles, double phase) {
    // Because cycles is an integer, frame loopFrames has the same value as frame 0. Beds are
    // rendered past the loop end, and there the curve repeats its start, so both sides of the
    // crossfade have the same loudness and pitch settings.
    return std::sin(kTwoPi * cycles * static_cast<double>(i) / loopFrames + phase);
}

// Frame at which a step begins, counted from the start of the piece. Multiplying the absolute
// step, instead of adding up step lengths in frames, keeps rounding from building up over the
// bars. At 120 bpm and 4 steps per beat, step 36 falls at 36 * 60 / 120 / 4 = 4.5 s.
std::size_t StepFrame(int rate, double bpm, int stepsPerBeat, int step) {
    return FramesOf(rate, step * 60.0 / bpm / stepsPerBeat);
}

// Two silent channels of equal length, so that later loops can index left and right with the same
// i.
Sound StereoOf(int rate, std::size_t frames) {
    Sound s;
    s.rate = rate;
    s.left.assign(frames, 0.0);
    s.right.assign(frames, 0.0);
    return s;
}

// Takes over the buffer as the left channel and leaves the right one as a new Sound has it;
// Finished asks Stereo() before it touches the right side.
Sound MonoOf(int rate, Samples samples) {
    Sound s;
    s.rate = rate;
    s.left = std::move(samples);
    return s;
}

// Continuous sound one loop long whose end crossfades into its start: sample(i) for each frame,
// in order, over the loop and the seam rendered past it.
template <class Sample>
Samples LoopBed(int rate, std::size_t loop, Sample sample) {
    // The extra second past the loop is the material that is blended into the start. Callers that
    // mix the bed into other sound read just the first `loop` frames.
    Samples bed(loop + FramesOf(rate, kSeamSeconds), 0.0);
    // Strictly ascending, one call per frame: the samplers passed in carry filter memory and draw
    // from a shared random stream, so skipping or reordering calls would change the sound.
    for (std::size_t i = 0; i < bed.size(); ++i) bed[i] = sample(i);
    synth::CrossfadeLoop(bed, loop);
    return bed;
}

// Last step of each maker. Loops get no edge fades, since these would cut a dip into the music at
// each repeat; their seam is handled earlier by WrapTail or LoopBed. The level is set after the
// fades, so the peak is measured on what is really written.
Sound Finished(Sound s, bool loop) {
    if (!loop) {
        synth::FadeEdges(s.left, s.rate, kEffectFadeInSeconds, kEffectFadeOutSeconds);
        if (s.Stereo()) synth::FadeEdges(s.right, s.rate, kEffectFadeInSeconds, kEffectFadeOutSeconds);
    }
    synth::Normalize(s, loop ? kLoopPeak : kEffectPeak);
    return s;
}

// ---- JUNGLE0: hand drums, shaker, marimba bass and melody, 120 bpm, four bars ----

constexpr double kJungleBpm = 120.0;
// Sixteen beats at 120 bpm make a loop of 8 s.
constexpr int kJungleBars = 4;
constexpr int kSixteenths = 4;  // steps per beat of the drum patterns
constexpr int kEighths = 2;
// B bass, T tone, S slap, one row per bar.
constexpr const char* kJungleDrums[] = {
    "B..T..S.B.T.S.T.",
    "B..T..S.B.T.S.TT",
    "B..T..S.B.T.S.T.",
    "B.TTS.S.B.SSTTSS",
};
// Checks the number of rows, not their length. PlayDrumRows reads 16 marks from each row, so a
// shorter string would be read past its end and a longer one would lose its surplus.
static_assert(std::size(kJungleDrums) == kJungleBars, "one drum row per bar");
// C major pentatonic, in eighths.
constexpr int kJungleMelody[] = {
    76, kRest, 79, 81, kRest, 79, 76, 74, 72, kRest, 74, 76, 79, kRest, 76, kRest,
    81, kRest, 79, 76, kRest, 74, 76, 79, 81, 79,    76, 74, 72, kRest, 72, kRest,
};
// A step too many or too few would still play, but no longer end with the loop, so the count is
// tied to it: 4 bars * 4 beats * 2 = 32 entries, rests included.
static_assert(std::size(kJungleMelody) == kJungleBars * kBeatsPerBar * kEighths, "eighths of four bars");
// Bass bar notes, in quarters.
constexpr int kJungleBass[] = {
    48, kRest, 55, 52, 45, kRest, 52, 57, 50, kRest, 57, 55, 43, kRest, 50, 55,
};
static_assert(std::size(kJungleBass) == kJungleBars * kBeatsPerBar, "quarters of four bars");

// What each mark of a drum row plays; rows mark a rest with '.'.
struct DrumMark {
    // Case matters: the title theme uses 'T' and 't' for different strokes.
    char mark;
    Stroke stroke;
};
constexpr char kNoBeat = '.';
// The terminating zero of a row is never among its 16 marks, so it can stand for "no filter"
// without hiding a real mark.
constexpr char kEveryMark = 0;

// The rows of `bars` bars in sixteenths; with `only` set, only the beats of that mark.
template <std::size_t N>
void PlayDrumRows(Samples& out, int rate, double bpm, const char* const* rows, int bars,
                  const DrumMark (&legend)[N], char only, double gain, Rng& rng) {
    // 4 beats * 4 sixteenths = 16 steps, the length each row must have.
    const int steps = kBeatsPerBar * kSixteenths;
    for (int bar = 0; bar < bars; ++bar)
        for (int s = 0; s < steps; ++s) {
            const char mark = rows[bar][s];
            // Filtering by mark lets a caller render one drum at a time into its own buffer, with
            // the timing of the full pattern unchanged.
            if (mark == kNoBeat || (only != kEveryMark && mark != only)) continue;
            // A linear search through the legend. A mark that isn't listed is silent, without any
            // error, so a new letter in a row needs a legend entry too. Bar 2, step 4 is step 2 *
            // 16 + 4 = 36 of the piece.
            for (const DrumMark& m : legend)
                if (m.mark == mark)
                    instruments::Drum(out, rate, StepFrame(rate, bpm, kSixteenths, bar * steps + s), m.stroke,
                                      gain, rng);
        }
}

// A tune of one note (or a rest) per step, struck on `play`.
using StruckNote = void (*)(Samples& out, int rate, std::size_t at, double hz, double gain, Rng& rng);
// The array length N is taken from the tune itself, so its duration is N steps and nothing here
// ties it to the loop; the asserts beside the tunes do that.
template <std::size_t N>
void PlaySteps(Samples& out, int rate, double bpm, int stepsPerBeat, const int (&notes)[N], StruckNote play,
               double gain, Rng& rng) {
    // Rests are skipped but still counted, so they take up their time. In eighths at 120 bpm,
    // entry 2 of a tune sounds at 2 * 60 / 120 / 2 = 0.5 s.
    for (int s = 0; s < static_cast<int>(N); ++s)
        if (notes[s] != kRest)
            play(out, rate, StepFrame(rate, bpm, stepsPerBeat, s), NoteHz(notes[s]), gain, rng);
}

constexpr DrumMark kJungleLegend[] = {{'B', Stroke::kBass}, {'T', Stroke::kTone}, {'S', Stroke::kSlap}};

// The drums and the tuned parts are built in two buffers, mixed, and then folded into the loop.
// They all draw from one random stream, so adding or moving a call that uses rng also changes the
// random details of what comes after it.
Sound MakeJungle(int rate, Rng& rng) {
    const int beats = kJungleBars * kBeatsPerBar;
    const std::size_t loop = StepFrame(rate, kJungleBpm, 1, beats);
    // The buffer runs 3 s past the loop so that notes struck near the end can ring out before
    // WrapTail folds them onto the start.
    Samples drums(loop + FramesOf(rate, kTailSeconds), 0.0);
    // Separate from the drums because the reverb below is meant for the tuned parts and the birds;
    // the drums and shaker stay dry and close.
    Samples tune(drums.size(), 0.0);
    PlayDrumRows(drums, rate, kJungleBpm, kJungleDrums, kJungleBars, kJungleLegend, kEveryMark, 0.8, rng);
    for (int s = 0; s < beats * kSixteenths; ++s) {
        // Steps 2, 6, 10 and so on, halfway between two beats, get 0.5; the other sixteenths get
        // 0.22.
        const double accent = s % kSixteenths == 2 ? 0.5 : 0.22;  // the off-beat eighth leads
        instruments::Shaker(drums, rate, StepFrame(rate, kJungleBpm, kSixteenths, s), accent, rng);
    }
    PlaySteps(tune, rate, kJungleBpm, kEighths, kJungleMelody, instruments::Marimba, 0.45, rng);
    // One step per beat, so the same player turns this table into quarters under the eighths of
    // the melody.
    PlaySteps(tune, rate, kJungleBpm, 1, kJungleBass, instruments::Marimba, 0.55, rng);
    // Two birds high in the canopy.
    instruments::Chirp(tune, rate, FramesOf(rate, 1.3), {3400.0, 4600.0, 0.08, 0.0, 0.0}, 0.06);
    // Starts 0.15 s after the first call, a little higher and softer, and so sounds like a second
    // bird replying.
    instruments::Chirp(tune, rate, FramesOf(rate, 1.45), {3600.0, 4800.0, 0.08, 0.0, 0.0}, 0.05);
    instruments::Chirp(tune, rate, FramesOf(rate, 5.2), {4200.0, 3000.0, 0.25, 30.0, 250.0}, 0.05);
    synth::Reverb(tune, rate, 0.9, 0.25);
    for (std::size_t i = 0; i < drums.size(); ++i) drums[i] += tune[i];
    // Has to follow the reverb: the echoes of the last bar are then in the tail and get folded
    // onto the first bar. Folding first would leave the start dry and the repeat audible.
    synth::WrapTail(drums, loop);
    return Finished(MonoOf(rate, std::move(drums)), true);
}

// ---- Africa00: the title theme, 96 bpm, stereo: drums, kalimba, flute and a drone ----

constexpr double kAfricaBpm = 96.0;
// Sixteen beats at 96 bpm last exactly 10 s. The drone's pitches are chosen for that length, so a
// change of tempo or bar count means choosing them again.
constexpr int kAfricaBars = 4;
// D deep drum, T talking drum, t tone, S slap.
constexpr const char* kAfricaDrums[] = {
    "D..t..S.D.tT.S..",
    "D..t..S.D.tT.St.",
    "D..t..S.D.tT.S..",
    "D..t..S.DDtTSStt",
};
static_assert(std::size(kAfricaDrums) == kAfricaBars, "one drum row per bar");
// A minor pentatonic on the kalimba, in eighths.
constexpr int kAfricaMelody[] = {
    69, 72,    74, 76,    kRest, 74, 76, 79, 81, kRest, 79, 76,    74, kRest, 72, 74,
    76, kRest, 79, kRest, 81,    79, 76, 74, 72, 74,    69, kRest, 67, kRest, 69, kRest,
};
static_assert(std::size(kAfricaMelody) == kAfricaBars * kBeatsPerBar * kEighths, "eighths of four bars");
// The flute's long notes: start (eighths), note, length (eighths).
struct LongNote {
    // Counted from the start of the loop. At 96 bpm an eighth lasts 0.3125 s, so {22, 72, 2}
    // starts at 6.875 s and holds for 0.625 s, up to the note on step 24.
    int step;
    int note;
    int length;
};
constexpr LongNote kAfricaFlute[] = {
    {0, 64, 7}, {8, 67, 7}, {16, 69, 6}, {22, 72, 2}, {24, 64, 7},
};
// The drone's pitches, whole cycles in the loop so that it needs no seam.
constexpr double kAfricaDroneHz[] = {110.0, 164.8, 220.0};
// Paired with the pitches by index; the assert below catches a missing entry but not a swapped
// one.
constexpr double kAfricaDroneLevels[] = {0.5, 0.3, 0.15};
static_assert(std::size(kAfricaDroneHz) == std::size(kAfricaDroneLevels), "a level per drone pitch");

// Joins a drum mark to its place between left and right.
struct PanRow {
    char stroke;
    double pan;
};
constexpr DrumMark kAfricaLegend[] = {{'D', Stroke::kDeep},
                                      {'T', Stroke::kTalking},
                                      {'t', Stroke::kTone},
                                      {'S', Stroke::kSlap}};
// MakeAfrica loops over this table, not over the legend, so a mark without a row here is never
// played, even if the legend knows it.
constexpr PanRow kAfricaDrumPans[] = {{'D', 0.5}, {'T', 0.3}, {'t', 0.65}, {'S', 0.72}};

Sound MakeAfrica(int rate, Rng& rng) {
    const int beats = kAfricaBars * kBeatsPerBar;
    // The fold point for both channels, and the length over which the drone must close: 441000
    // frames at a rate of 44100.
    const std::size_t loop = StepFrame(rate, kAfricaBpm, 1, beats);
    const std::size_t frames = loop + FramesOf(rate, kTailSeconds);
    Sound out = StereoOf(rate, frames);

    // Each drum goes to its own place in the stereo picture.
    for (const PanRow& drum : kAfricaDrumPans) {
        // A new, silent buffer for each drum; reusing one would carry the previous drum along to
        // the next position.
        Samples part(frames, 0.0);
        // Passing the mark as `only` walks the whole pattern once per drum and plays just that
        // drum's beats.
        PlayDrumRows(part, rate, kAfricaBpm, kAfricaDrums, kAfricaBars, kAfricaLegend, drum.stroke, 0.8, rng);
        synth::AddPanned(out, 0, part, 1.0, drum.pan);
    }
    Samples shaker(frames, 0.0);
    // Odd steps are the off-beats and get the louder stroke.
    for (int s = 0; s < beats * kEighths; ++s)
        instruments::Shaker(shaker, rate, StepFrame(rate, kAfricaBpm, kEighths, s), s % 2 ? 0.45 : 0.25, rng);
    synth::AddPanned(out, 0, shaker, 1.0, 0.82);

    Samples kalimba(frames, 0.0);
    PlaySteps(kalimba, rate, kAfricaBpm, kEighths, kAfricaMelody, instruments::Kalimba, 0.5, rng);
    Samples flute(frames, 0.0);
    // Seconds per eighth, 60 / 96 / 2 = 0.3125, needed because the flute takes its length in
    // seconds while its start is a frame.
    const double eighth = 60.0 / kAfricaBpm / kEighths;
    for (const LongNote& n : kAfricaFlute)
        instruments::Flute(flute, rate, StepFrame(rate, kAfricaBpm, kEighths, n.step), NoteHz(n.note),
                           n.length * eighth, 0.22, rng);
    // Kalimba and flute each have their own buffer up to this point so that they can get different
    // reverbs, the flute the longer one. The drums and shaker were panned straight into the mix
    // and stay dry.
    synth::Reverb(kalimba, rate, 1.4, 0.3);
    synth::Reverb(flute, rate, 1.8, 0.35);
    synth::AddPanned(out, 0, kalimba, 1.0, 0.6);
    synth::AddPanned(out, 0, flute, 1.0, 0.38);
    // Both channels fold at the same frame; otherwise they would drift apart at each repeat.
    synth::WrapTail(out.left, loop);
    synth::WrapTail(out.right, loop);

    // The drone breathes once per loop and is periodic, so it is added after the fold.
    for (std::size_t i = 0; i < loop; ++i) {
        // With the phase at -pi/2 the sine starts at its lowest point, so the drone is at 0.65 -
        // 0.35 = 0.30 where the loop repeats and swells to 1.0 in the middle.
        const double breath = 0.65 + 0.35 * Lfo(i, loop, 1, -kPi / 2.0);
        double drone = 0.0;
        for (std::size_t k = 0; k < std::size(kAfricaDroneHz); ++k)
            drone += kAfricaDroneLevels[k] * std::sin(kTwoPi * kAfricaDroneHz[k] * i / rate);
        // The same value on both sides puts the drone in the centre. Over 10 s its partials
        // complete 1100, 1648 and 2200 whole cycles, so the last frame runs on into the first.
        out.left[i] += 0.12 * breath * drone;
        out.right[i] += 0.12 * breath * drone;
    }
    return Finished(std::move(out), true);
}

// Water drops or bubbles strewn at random over a loop, each drawn from these ranges.
struct Span {
    // The two bounds handed to rng.Range, in the unit of the field that uses them.
    double low, high;
};
struct Drops {
    Span hz, decaySeconds, rise, gain;
};
// Start points are spread over the loop, not over the tail behind it. A drop near the end rings on
// into the tail, so the caller must give a buffer longer than the loop and fold it afterwards.
void Scatter(Samples& out, int rate, std::size_t loop, int count, const Drops& d, Rng& rng) {
    for (int b = 0; b < count; ++b)
        instruments::Bubble(out, rate, static_cast<std::size_t>(rng.Unit() * loop),
                            rng.Range(d.hz.low, d.hz.high), rng.Range(d.decaySeconds.low, d.decaySeconds.high),
                            rng.Range(d.rise.low, d.rise.high), rng.Range(d.gain.low, d.gain.high));
}

// ---- RIVER: flowing water with a gentle flute tune ----

constexpr double kRiverSeconds = 10.0;
// D major pentatonic: start (s), note, length (s).
struct TimedNote {
    // In seconds and not in steps, as this tune follows no beat.
    double at;
    int note;
    double seconds;
};
constexpr TimedNote kRiverTune[] = {
    {0.50, 74, 1.0}, {1.60, 76, 0.5}, {2.20, 78, 1.3}, {4.00, 81, 0.8},
    {5.00, 78, 0.6}, {5.70, 76, 1.2}, {7.50, 74, 0.6}, {8.20, 71, 1.3},
};
// The lengths are 0 because a plucked note dies away by itself; the loop that plays this table
// never reads them.
constexpr TimedNote kRiverPlucks[] = {
    {0.0, 62, 0},
    {2.5, 69, 0},
    {5.0, 59, 0},
    {7.5, 66, 0},
};
// Multiplied by the loop length to get a count: 28 * 10 = 280 drops, so a longer loop keeps the
// same density.
constexpr double kRiverBabblePerSecond = 28.0;
constexpr Drops kRiverBabble = {{500.0, 1400.0}, {0.008, 0.025}, {20.0, 60.0}, {0.04, 0.10}};

Sound MakeRiver(int rate, Rng& rng) {
    const std::size_t loop = FramesOf(rate, kRiverSeconds);
    // The water bed: rushing low noise and a brighter band that comes and goes.
    Biquad low = Biquad::Lowpass(rate, 650.0, 0.7);
    Biquad bright = Biquad::Bandpass(rate, 1800.0, 1.2);
    // Noise smoothed to about 3 Hz wanders slowly at random, which makes the bright band come and
    // go without a rhythm.
    OnePole babble(rate, 3.0);
    const Samples bed = LoopBed(rate, loop, [&](std::size_t i) {
        const double surge = 0.75 + 0.25 * Lfo(i, loop, 2, 0.0);
        // The absolute value keeps the flicker from going below its floor of 0.5. Smoothing leaves
        // little of the noise's swing, hence the factor 4.
        const double flicker = 0.5 + 4.0 * std::fabs(babble.Process(rng.Signed()));
        // Each filter gets its own draw, so the dark and bright bands aren't copies of one noise.
        // The surge runs between 0.5 and 1.0, twice per loop.
        return surge * (0.9 * low.Process(rng.Signed()) + 0.35 * flicker * bright.Process(rng.Signed()));
    });

    Samples events(loop + FramesOf(rate, kTailSeconds), 0.0);
    Scatter(events, rate, loop, static_cast<int>(kRiverBabblePerSecond * kRiverSeconds), kRiverBabble, rng);
    Samples tune(events.size(), 0.0);
    for (const TimedNote& n : kRiverTune)
        instruments::Flute(tune, rate, FramesOf(rate, n.at), NoteHz(n.note), n.seconds, 0.2, rng);
    for (const TimedNote& n : kRiverPlucks)
        instruments::Kalimba(tune, rate, FramesOf(rate, n.at), NoteHz(n.note), 0.22, rng);
    // Just the tune gets the room; the drops are still in their own buffer and stay crisp.
    synth::Reverb(tune, rate, 1.8, 0.35);
    for (std::size_t i = 0; i < events.size(); ++i) events[i] += tune[i];
    synth::WrapTail(events, loop);
    // The bed closes on itself already, so it is added after the fold and just up to the loop end.
    // Adding it before would fold part of it onto the start a second time.
    for (std::size_t i = 0; i < loop; ++i) events[i] += 0.35 * bed[i];
    return Finished(MonoOf(rate, std::move(events)), true);
}

// ---- ColdWind: gusts whistling over the glider ----

constexpr double kWindSeconds = 9.0;

// Pure noise shaped by moving filters. There are no notes that ring on, so it needs no tail and no
// WrapTail; LoopBed alone closes the loop.
Sound MakeColdWind(int rate, Rng& rng) {
    const std::size_t loop = FramesOf(rate, kWindSeconds);
    StateVariable howl;
    StateVariable whistle;
    Biquad rumble = Biquad::Lowpass(rate, 140.0, 0.7);
    Samples wind = LoopBed(rate, loop, [&](std::size_t i) {
        // The weights add up so that the gust stays between 0.55 - 0.45 = 0.1 and 1.0: the wind
        // drops but never stops or turns negative.
        const double gust = 0.55 + 0.3 * Lfo(i, loop, 1, 0.0) + 0.15 * Lfo(i, loop, 4, 0.5);
        // Two cycle counts without a common divisor, 1 and 3 per loop, make the sweep sound
        // irregular although it repeats exactly. The centre stays within 420 +/- 380 Hz, so it
        // can't reach zero.
        const double howlHz = 420.0 + 260.0 * Lfo(i, loop, 1, 1.0) + 120.0 * Lfo(i, loop, 3, 2.0);
        const double whistleHz = 950.0 + 250.0 * Lfo(i, loop, 2, 2.5);
        // Drawn once and shared, so howl and whistle are two resonances of the same wind; the
        // rumble takes a separate draw.
        const double n = rng.Signed();
        return gust * (howl.Process(rate, n, howlHz, 6.0) + 0.35 * whistle.Process(rate, n, whistleHz, 14.0)) +
               0.6 * rumble.Process(rng.Signed());
    });
    return Finished(MonoOf(rate, std::move(wind)), true);
}

// ---- Bubbling: under water ----

constexpr double kBubblingSeconds = 8.0;
constexpr int kBubbleStreams = 22;

Sound MakeBubbling(int rate, Rng& rng) {
    const std::size_t loop = FramesOf(rate, kBubblingSeconds);
    // Two equal lowpasses in series fall off twice as steeply as one, which leaves a dull rumble
    // with hardly any hiss.
    Biquad murk1 = Biquad::Lowpass(rate, 180.0, 0.8);
    Biquad murk2 = Biquad::Lowpass(rate, 180.0, 0.8);
    const Samples deep = LoopBed(rate, loop, [&](std::size_t i) {
        return (0.8 + 0.2 * Lfo(i, loop, 2, 0.0)) * murk2.Process(murk1.Process(rng.Signed()));
    });

    Samples bubbles(loop + FramesOf(rate, kTailSeconds), 0.0);
    // Bubbles rise in streams: each stream picks a start, a count and a base pitch, then strings
    // its bubbles along with short gaps.
    for (int s = 0; s < kBubbleStreams; ++s) {
        std::size_t at = static_cast<std::size_t>(rng.Unit() * loop);
        // The cast drops the fraction: a draw of 0.5 gives 3 + 3 = 6 bubbles.
        const int count = 3 + static_cast<int>(rng.Unit() * 6);
        // One pitch for the stream; its bubbles then vary between 0.85 and 1.25 times it, so they
        // sound related.
        const double hz = rng.Range(280.0, 800.0);
        for (int b = 0; b < count; ++b) {
            instruments::Bubble(bubbles, rate, at, hz * rng.Range(0.85, 1.25), rng.Range(0.02, 0.06),
                                rng.Range(3.0, 8.0), rng.Range(0.25, 0.5));
            // Gaps of 30 to 90 ms. A stream that begins just before the loop end may run past it,
            // and the 3 s tail has room for that.
            at += FramesOf(rate, rng.Range(0.03, 0.09));
        }
        // Streams 0, 4, 8, 12, 16 and 20, so six big bubbles, each at a place of its own.
        if (s % 4 == 0)  // now and then a big bloop from below
            instruments::Bubble(bubbles, rate, static_cast<std::size_t>(rng.Unit() * loop),
                                rng.Range(140.0, 230.0), 0.1, 2.0, 0.6);
    }
    // Filters the bubbles while the tail is still attached, so the filter's own ringing is folded
    // along with them. The deep noise is added later and has been darkened already.
    Biquad muffle = Biquad::Lowpass(rate, 2400.0, 0.7);
    for (double& s : bubbles) s = muffle.Process(s);
    synth::WrapTail(bubbles, loop);
    for (std::size_t i = 0; i < loop; ++i) bubbles[i] += 2.5 * deep[i];
    return Finished(MonoOf(rate, std::move(bubbles)), true);
}

// ---- cavewater1: drips echoing in a cave, stereo ----

constexpr double kCaveSeconds = 10.0;
constexpr int kCaveDrips = 13;
constexpr double kCaveTailSeconds = 5.0;  // the echoes need longer to die away

Sound MakeCaveWater(int rate, Rng& rng) {
    const std::size_t loop = FramesOf(rate, kCaveSeconds);
    const std::size_t frames = loop + FramesOf(rate, kCaveTailSeconds);
    Sound out = StereoOf(rate, frames);
    for (int d = 0; d < kCaveDrips; ++d) {
        // Each drip is made at frame 0 of a short mono buffer and then placed, which lets it have
        // its own time, level and position.
        Samples drip(FramesOf(rate, 0.3), 0.0);
        instruments::Drip(drip, rate, 0, rng.Range(1300.0, 2600.0), 1.0);
        // The loop is cut into 13 slots of about 0.77 s with one drip in each, so the drips are
        // uneven but never bunch up. Offsets from 0.1 to 0.9 keep neighbours at least a fifth of a
        // slot, about 0.15 s, apart; the last one falls no later than 12.9 * 10 / 13 = 9.92 s.
        const std::size_t at = FramesOf(rate, (d + rng.Range(0.1, 0.9)) * kCaveSeconds / kCaveDrips);
        synth::AddPanned(out, at, drip, rng.Range(0.3, 0.6), rng.Range(0.15, 0.85));
    }
    // Different delays and reverb times on the two sides make the cave sound wide. The echo comes
    // first, so its repeats are blurred by the reverb as well.
    synth::Echo(out.left, rate, 0.37, 0.5, 0.7);
    synth::Echo(out.right, rate, 0.53, 0.45, 0.7);
    synth::Reverb(out.left, rate, 2.5, 0.4);
    synth::Reverb(out.right, rate, 2.7, 0.4);
    // Folded before the air noise is added, since that noise has a seam of its own.
    synth::WrapTail(out.left, loop);
    synth::WrapTail(out.right, loop);
    // The cave's breath: low noise, different in each ear.
    for (Samples* side : {&out.left, &out.right}) {
        // Built anew for each side. Together with fresh draws from the same stream, this makes the
        // two channels unrelated noise.
        Biquad low = Biquad::Lowpass(rate, 110.0, 0.7);
        Biquad hollow = Biquad::Bandpass(rate, 320.0, 3.0);
        const Samples air = LoopBed(rate, loop, [&](std::size_t) {
            const double n = rng.Signed();
            return 0.5 * low.Process(n) + 0.04 * hollow.Process(n);
        });
        for (std::size_t i = 0; i < loop; ++i) (*side)[i] += air[i];
    }
    return Finished(std::move(out), true);
}

// ---- SPRINGFI: a spring in the grass: trickling water and birds ----

constexpr double kSpringSeconds = 6.0;
// Gives 24 * 6 = 144 drops in the loop.
constexpr double kTricklePerSecond = 24.0;
constexpr Drops kSpringTrickle = {{800.0, 2000.0}, {0.01, 0.03}, {15.0, 40.0}, {0.04, 0.1}};
constexpr ChirpShape kSpringBirds[] = {
    {3000.0, 4400.0, 0.07, 0.0, 0.0},
    {3100.0, 4500.0, 0.07, 0.0, 0.0},
    {4800.0, 3400.0, 0.30, 35.0, 300.0},
    {2600.0, 3900.0, 0.12, 12.0, 150.0},
};
// In seconds, paired with the chirps by index. The first two are 0.15 s apart and make a double
// call.
constexpr double kSpringBirdTimes[] = {0.6, 0.75, 2.4, 4.3};
static_assert(std::size(kSpringBirds) == std::size(kSpringBirdTimes), "a time per chirp");

Sound MakeSpring(int rate, Rng& rng) {
    const std::size_t loop = FramesOf(rate, kSpringSeconds);
    Biquad fizz = Biquad::Bandpass(rate, 2500.0, 0.8);
    const Samples bed = LoopBed(rate, loop, [&](std::size_t i) {
        return (0.8 + 0.2 * Lfo(i, loop, 3, 0.0)) * fizz.Process(rng.Signed());
    });

    Samples events(loop + FramesOf(rate, kTailSeconds), 0.0);
    Scatter(events, rate, loop, static_cast<int>(kTricklePerSecond * kSpringSeconds), kSpringTrickle, rng);
    for (std::size_t b = 0; b < std::size(kSpringBirds); ++b)
        instruments::Chirp(events, rate, FramesOf(rate, kSpringBirdTimes[b]), kSpringBirds[b], 0.35);
    // Drops and birds share one buffer here, so both get the short reverb; the bed is kept out of
    // it.
    synth::Reverb(events, rate, 0.6, 0.2);
    synth::WrapTail(events, loop);
    for (std::size_t i = 0; i < loop; ++i) events[i] += 0.06 * bed[i];
    return Finished(MonoOf(rate, std::move(events)), true);
}

// ---- timetravel: a rising shimmer, stereo ----

constexpr double kTimeTravelSeconds = 1.8;
constexpr double kShimmerBaseHz = 220.0;
constexpr double kShimmerRatios[] = {1.0, 1.5, 2.0, 3.0, 4.0, 6.0};
// Four times the pitch is two octaves.
constexpr double kShimmerRise = 4.0;      // the whole sweep, as a pitch factor
constexpr double kShimmerDetune = 0.007;  // left and right apart
constexpr double kShimmerTremoloHz = 14.0;

Sound MakeTimeTravel(int rate, Rng& rng) {
    const std::size_t frames = FramesOf(rate, kTimeTravelSeconds);
    Sound out = StereoOf(rate, frames);
    // The sides are rendered one after the other with separate phases and filter; the random
    // stream runs on, so the air noise differs between them.
    for (int side = 0; side < 2; ++side) {
        Samples& dst = side == 0 ? out.left : out.right;
        const double detune = side == 0 ? 1.0 - kShimmerDetune : 1.0 + kShimmerDetune;
        // Phases are summed frame by frame because the pitch keeps moving. Computing sin(2 pi * hz
        // * t) from a changing hz would give a wrong pitch and jumps.
        std::vector<double> phases(std::size(kShimmerRatios), 0.0);
        StateVariable whoosh;
        for (std::size_t i = 0; i < frames; ++i) {
            const double u = static_cast<double>(i) / frames;
            const double t = static_cast<double>(i) / rate;
            // Exponential, so the pitch climbs at an even musical pace: halfway, at u = 0.5, the
            // factor is 2 and the 220 Hz base has reached 440 Hz.
            const double sweep = std::pow(kShimmerRise, u);
            double tone = 0.0;
            for (std::size_t k = 0; k < phases.size(); ++k) {
                const double hz = kShimmerBaseHz * kShimmerRatios[k] * sweep * detune;
                // Leaves out partials close to half the sample rate, which would fold back as
                // false tones. At 22050 the limit is 9922.5 Hz and the highest partial ends near
                // 5317 Hz, so it matters just for lower rates: at 11025 the limit would be 4961
                // Hz.
                if (hz > 0.45 * rate) continue;
                phases[k] += kTwoPi * hz / rate;
                tone += std::sin(phases[k]) / (k + 1.0);
            }
            // Half a cycle apart on the two sides, so one is loud (1.0) while the other is soft
            // (0.2) and the shimmer swings across.
            const double tremolo = 0.6 + 0.4 * std::sin(kTwoPi * kShimmerTremoloHz * t + side * kPi);
            // The filter opens from 300 Hz to 3600 Hz along with the rising tones.
            const double air = whoosh.Process(rate, rng.Signed(), 300.0 * std::pow(12.0, u), 3.0);
            dst[i] = Swell(u, 0.2, 0.35) * (tremolo * tone + 0.5 * air);
        }
    }
    return Finished(std::move(out), false);
}

// ---- the cries: formant voices ----

// Vowels of the throats (centre, width, level).
const std::vector<Formant> kVowelOh = {{500.0, 90.0, 1.0}, {850.0, 110.0, 0.6}, {2500.0, 200.0, 0.15}};
// These lists are filled at program start, in the order written, so they must stay above the
// voices that use them.
const std::vector<Formant> kVowelOo = {{320.0, 80.0, 1.0}, {700.0, 100.0, 0.35}, {2400.0, 200.0, 0.08}};
const std::vector<Formant> kVowelAw = {{700.0, 150.0, 1.0}, {1150.0, 180.0, 0.7}, {2600.0, 300.0, 0.2}};
const std::vector<Formant> kVowelEh = {{420.0, 80.0, 1.0}, {2000.0, 150.0, 0.5}, {2650.0, 200.0, 0.3}};
const std::vector<Formant> kVowelAh = {{760.0, 100.0, 1.0}, {1250.0, 120.0, 0.7}, {2600.0, 200.0, 0.25}};
const std::vector<Formant> kTrunk = {{900.0, 250.0, 1.0}, {1800.0, 300.0, 0.8}, {3200.0, 500.0, 0.4}};
const std::vector<Formant> kBigChest = {{380.0, 120.0, 1.0}, {780.0, 160.0, 0.7}, {2000.0, 300.0, 0.2}};
const std::vector<Formant> kLowThroat = {{300.0, 120.0, 1.0}, {620.0, 150.0, 0.5}};
const std::vector<Formant> kCatSnarl = {{1000.0, 250.0, 1.0}, {1800.0, 300.0, 0.6}, {3000.0, 500.0, 0.2}};

// Each throat: its length; its pitch, loudness and vowel morph over the 0 .. 1 of the length (the
// curves beside it); the vowels from and to; tilt, breath, growl rate and depth, wobble.
double MoanPitch(double u) { return 200.0 - 85.0 * u + 12.0 * std::sin(kPi * std::min(1.0, u * 5.0)); }
double MoanLoudness(double u) { return Swell(u, 0.08, 0.6); }
// Holds the first vowel until u = 0.3 and has reached the second at u = 0.8.
double MoanMorph(double u) { return Smooth((u - 0.3) / 0.5); }
const VoiceShape kDeadMoanVoice{1.1, MoanPitch, MoanLoudness, MoanMorph, kVowelOh, kVowelOo,
                                1.2, 0.15,      0.0,          0.0,       0.01};
// The power moves the peak forward: 155 Hz is reached at about u = 0.42 instead of 0.5, then the
// pitch sinks back to 90 Hz.
double LionPitch(double u) { return 90.0 + 65.0 * std::sin(kPi * std::pow(u, 0.8)); }
double LionLoudness(double u) { return Swell(u, 0.15, 0.45); }
// A throat with one vowel has no morph curve and an empty second vowel; the two belong together.
const VoiceShape kLionVoice{1.7, LionPitch, LionLoudness, nullptr, kVowelAw, {}, 0.9, 0.6, 28.0, 0.55, 0.03};

// A cry that is its voice alone.
template <const VoiceShape& kShape>
Sound MakeCry(int rate, Rng& rng) {
    // Taking the voice as a template argument gives each cry a plain function of its own, with the
    // signature that the recipe table stores.
    return Finished(MonoOf(rate, instruments::Voice(rate, kShape, rng)), false);
}

// A voice with more sound laid over it: over(u, i) for each frame i, u its share of the length.
template <class Over>
Sound CryWith(int rate, const VoiceShape& voice, Rng& rng, Over over) {
    // The voice is rendered first and decides the length. Its random draws therefore come before
    // those made by `over`.
    Samples out = instruments::Voice(rate, voice, rng);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += over(static_cast<double>(i) / out.size(), i);
    return Finished(MonoOf(rate, std::move(out)), false);
}

// Breath or hiss, noise(u) over the voice's length, with the voice laid into it at voiceGain.
template <class Noise>
Sound CryOverNoise(int rate, const VoiceShape& voice, double voiceGain, Rng& rng, Noise noise) {
    // Taken from the voice's own length, so u means the same moment in the noise curves as in the
    // voice's pitch and loudness curves.
    const std::size_t frames = FramesOf(rate, voice.seconds);
    Samples out(frames, 0.0);
    // Noise first, voice second: the reverse of CryWith, and so also the reverse order of random
    // draws.
    for (std::size_t i = 0; i < frames; ++i) out[i] = noise(static_cast<double>(i) / frames);
    synth::AddAt(out, 0, instruments::Voice(rate, voice, rng), voiceGain);
    return Finished(MonoOf(rate, std::move(out)), false);
}

constexpr double kRhinoSeconds = 0.9;
double GruntPitch(double u) { return 80.0 - 15.0 * u; }
// The same window as the second puff in MakeRhino, so the grunt and the stronger breath start
// together at 0.42 * 0.9 = 0.378 s. Moving one means moving the other.
double GruntLoudness(double u) { return Swell((u - 0.42) / 0.55, 0.1, 0.6); }
const VoiceShape kRhinoGrunt{kRhinoSeconds, GruntPitch, GruntLoudness, nullptr, kLowThroat, {},
                             1.0,           0.0,        20.0,          0.6,     0.0};

Sound MakeRhino(int rate, Rng& rng) {
    Biquad nose = Biquad::Bandpass(rate, 350.0, 2.0);
    Biquad breath = Biquad::Lowpass(rate, 1200.0, 0.7);
    return CryOverNoise(rate, kRhinoGrunt, 0.5, rng, [&](double u) {
        // Two puffs through the nostrils, the second the stronger.
        const double puffs = 0.6 * Swell(u / 0.33, 0.08, 0.7) + 1.0 * Swell((u - 0.42) / 0.55, 0.05, 0.75);
        // One draw for both filters keeps nose and breath parts of a single puff.
        const double n = rng.Signed();
        return puffs * (1.4 * nose.Process(n) + 0.5 * breath.Process(n));
    });
}

constexpr double kGatorSeconds = 1.5;
double GrowlPitch(double u) { return 50.0 - 8.0 * u; }
// The growl comes in at u = 0.35 while the hiss lasts until 0.5, so they overlap from 0.525 s to
// 0.75 s and there is no gap between them.
double GrowlLoudness(double u) { return Swell((u - 0.35) / 0.65, 0.25, 0.35); }
const VoiceShape kGatorGrowl{kGatorSeconds, GrowlPitch, GrowlLoudness, nullptr, kLowThroat, {},
                             0.8,           0.5,        11.0,          0.8,     0.03};

Sound MakeGator(int rate, Rng& rng) {
    Biquad hiss1 = Biquad::Highpass(rate, 2500.0, 0.7);
    Biquad hiss2 = Biquad::Bandpass(rate, 5000.0, 0.7);
    return CryOverNoise(rate, kGatorGrowl, 1.0, rng, [&](double u) {
        return 0.3 * Swell(u / 0.5, 0.1, 0.5) * hiss2.Process(hiss1.Process(rng.Signed()));
    });
}

constexpr double kElephantSeconds = 1.6;

// Climbs from 330 to 520 Hz in the first quarter, holds, then drops to 430 Hz in the last. The
// vibrato multiplies u by the length to get seconds, so it stays at 7 Hz if the length changes.
double TrumpetPitch(double u) {
    const double rise = 330.0 + 190.0 * Smooth(u / 0.25);
    const double fall = 90.0 * Smooth((u - 0.75) / 0.25);
    const double vibrato = 1.0 + 0.02 * std::sin(kTwoPi * 7.0 * u * kElephantSeconds);
    return (rise - fall) * vibrato;
}
double TrumpetLoudness(double u) { return Swell(u, 0.04, 0.25); }
const VoiceShape kElephantVoice{
    kElephantSeconds, TrumpetPitch, TrumpetLoudness, nullptr, kTrunk, {}, 0.55, 0.25, 0.0, 0.0, 0.01};

constexpr double kDinoSeconds = 1.9;
constexpr double kDinoSubHz = 38.0;
// Peaks at about 98 Hz near u = 0.37 and ends at 62 - 10 = 52 Hz, so it stays above the 38 Hz
// rumble that MakeDino adds.
double RoarPitch(double u) { return 62.0 + 40.0 * std::sin(kPi * std::pow(u, 0.7)) - 10.0 * u; }
double RoarLoudness(double u) { return Swell(u, 0.12, 0.5); }
const VoiceShape kDinoVoice{kDinoSeconds, RoarPitch, RoarLoudness, nullptr, kBigChest, {},
                            0.8,          0.9,       17.0,         0.6,     0.04};

Sound MakeDino(int rate, Rng& rng) {
    // A rumble below the voice.
    return CryWith(rate, kDinoVoice, rng, [rate](double u, std::size_t i) {
        // The phase comes from the frame number, not from u, so the pitch doesn't depend on the
        // length of the cry.
        return 0.25 * Swell(u, 0.2, 0.5) * std::sin(kTwoPi * kDinoSubHz * i / rate);
    });
}

constexpr double kWarriorSeconds = 1.3;
// The war party: each voice's pitch and how late it comes in.
struct WarriorVoice {
    double pitchScale;
    double delaySeconds;
};
// "Hey - yah!": two syllables, the vowel opening into the second; each singer's length is his own.
double HeyYahPitch(double u) { return 200.0 * (1.0 + 0.25 * std::sin(kPi * u)); }
// The first syllable ends at 0.38 and the second begins at 0.42; the silence between them
// separates the words.
double HeyYahLoudness(double u) {
    return 0.7 * Swell(u / 0.38, 0.1, 0.3) + Swell((u - 0.42) / 0.58, 0.08, 0.4);
}
// Runs from 0.36 to 0.46, mostly across that silence, so the vowel has nearly changed by the time
// the second syllable is loud.
double HeyYahMorph(double u) { return Smooth((u - 0.36) / 0.1); }
const VoiceShape kWarriorVoice{
    kWarriorSeconds, HeyYahPitch, HeyYahLoudness, HeyYahMorph, kVowelEh, kVowelAh, 1.0, 0.2, 0.0, 0.0, 0.02};
constexpr WarriorVoice kWarriors[] = {{0.85, 0.0}, {0.95, 0.03}, {1.05, 0.012}, {1.18, 0.045}};

Sound MakeWarrior(int rate, Rng& rng) {
    Samples out(FramesOf(rate, kWarriorSeconds), 0.0);
    for (const WarriorVoice& w : kWarriors) {
        // A copy, because the length is changed for each singer while the shared shape stays as it
        // is.
        VoiceShape v = kWarriorVoice;
        // Shortened by the delay, so a late singer still fits the buffer: 1.255 s starting at
        // 0.045 s ends at 1.3 s.
        v.seconds = kWarriorSeconds - w.delaySeconds;
        Samples voice = instruments::Voice(rate, v, rng);
        // Each singer's own pitch: a resampled copy.
        Samples pitched(voice.size(), 0.0);
        // Reads the voice at pitchScale times normal speed. At 1.18 the source is used up after
        // about 85% of the buffer and the rest stays silent; at 0.85 only the first 85% of the
        // source is read.
        for (std::size_t i = 0; i < voice.size(); ++i) {
            const double src = i * w.pitchScale;
            const std::size_t j = static_cast<std::size_t>(src);
            // Blending needs the sample after j as well, so reading stops one short of the end.
            if (j + 1 >= voice.size()) break;
            const double f = src - j;
            // Linear blend of two neighbours: at scale 0.85, frame 3 reads position 2.55, which is
            // 0.45 of sample 2 plus 0.55 of sample 3.
            pitched[i] = voice[j] * (1.0 - f) + voice[j + 1] * f;
        }
        synth::AddAt(out, FramesOf(rate, w.delaySeconds), pitched, 0.3);
    }
    return Finished(MonoOf(rate, std::move(out)), false);
}

double SnarlPitch(double u) { return 240.0 - 50.0 * u; }
double SnarlLoudness(double u) { return Swell(u, 0.05, 0.4); }
const VoiceShape kCheetahVoice{0.8, SnarlPitch, SnarlLoudness, nullptr, kCatSnarl, {},
                               0.9, 1.0,        45.0,          0.7,     0.03};

Sound MakeCheetah(int rate, Rng& rng) {
    Biquad spit = Biquad::Highpass(rate, 3000.0, 0.7);
    return CryWith(rate, kCheetahVoice, rng, [&](double u, std::size_t) {
        // The spit lasts for the first fifth of the cry, 0.16 s, and gives the snarl its hard
        // start.
        return 0.4 * Swell(u / 0.2, 0.05, 0.6) * spit.Process(rng.Signed());
    });
}

// ---- Birds: two birds calling ----

struct TimedChirp {
    double at;
    ChirpShape shape;
    double gain;
};
constexpr TimedChirp kBirdCalls[] = {
    {0.00, {3200.0, 4800.0, 0.06, 0.0, 0.0}, 0.8},    {0.10, {3200.0, 4800.0, 0.06, 0.0, 0.0}, 0.8},
    {0.20, {3300.0, 5000.0, 0.07, 0.0, 0.0}, 0.9},    {0.45, {4200.0, 3600.0, 0.04, 40.0, 300.0}, 0.6},
    {0.51, {4200.0, 3600.0, 0.04, 40.0, 300.0}, 0.6}, {0.57, {4200.0, 3600.0, 0.04, 40.0, 300.0}, 0.6},
    {0.63, {4200.0, 3600.0, 0.04, 40.0, 300.0}, 0.6}, {0.69, {4200.0, 3500.0, 0.05, 40.0, 300.0}, 0.6},
    {0.90, {2500.0, 3800.0, 0.12, 15.0, 200.0}, 0.5},  // the other bird answers, lower
    {1.08, {3800.0, 2400.0, 0.16, 15.0, 200.0}, 0.5},
};
constexpr double kBirdsSeconds = 1.35;

// Uses no random numbers; the unnamed parameter is there so that the function fits the recipe
// table.
Sound MakeBirds(int rate, Rng&) {
    Samples out(FramesOf(rate, kBirdsSeconds), 0.0);
    for (const TimedChirp& c : kBirdCalls)
        instruments::Chirp(out, rate, FramesOf(rate, c.at), c.shape, c.gain);
    return Finished(MonoOf(rate, std::move(out)), false);
}

// ---- falling: a descending whistle ----

constexpr double kFallingSeconds = 1.6;
constexpr double kFallFromHz = 2000.0;
constexpr double kFallToHz = 250.0;

Sound MakeFalling(int rate, Rng&) {
    const std::size_t frames = FramesOf(rate, kFallingSeconds);
    Samples out(frames, 0.0);
    // Carried from frame to frame, since both the fall and the wobble change the pitch all the
    // time.
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double u = static_cast<double>(i) / frames;
        const double t = static_cast<double>(i) / rate;
        // Falls by equal ratios, three octaves in 1.6 s, so halfway it is near 707 Hz and not at
        // the midpoint of 1125 Hz. The last factor wobbles it by 1%, eight times a second.
        const double hz =
            kFallFromHz * std::pow(kFallToHz / kFallFromHz, u) * (1.0 + 0.01 * std::sin(kTwoPi * 8.0 * t));
        phase += kTwoPi * hz / rate;
        // A second harmonic at a tenth of the level, locked to the same phase, takes the edge off
        // the pure sine.
        out[i] = Swell(u, 0.03, 0.15) * (std::sin(phase) + 0.1 * std::sin(2.0 * phase));
    }
    return Finished(MonoOf(rate, std::move(out)), false);
}

// ---- jingles ----

enum class Tone { kMarimba, kKalimba, kBell, kBong };
struct JingleNote {
    double at;
    int note;
    double gain;
};
// Points to a note table without owning it, so the table must outlive the jingle; the ones below
// are constants that last for the whole program.
struct Jingle {
    Tone tone;
    double seconds;
    double reverbSeconds;
    const JingleNote* notes;
    std::size_t count;
};

constexpr JingleNote kBongNotes[] = {{0.0, 55, 1.0}};
// A run up in steps of 0.12 s, then the same four notes at once as a chord at 0.60 s.
constexpr JingleNote kLevelOkNotes[] = {
    {0.00, 72, 0.6}, {0.12, 76, 0.6}, {0.24, 79, 0.6}, {0.36, 84, 0.7},
    {0.60, 72, 0.5}, {0.60, 76, 0.5}, {0.60, 79, 0.5}, {0.60, 84, 0.6},
};
constexpr JingleNote kPauseNotes[] = {{0.00, 81, 0.8}, {0.12, 76, 0.8}};
constexpr JingleNote kExitNotes[] = {{0.00, 79, 0.7}, {0.15, 76, 0.7}, {0.30, 72, 0.7}, {0.45, 67, 0.9}};
// Starts at 0.25 s to leave the opening to the rising chirp that MakeRestore adds.
constexpr JingleNote kRestoreNotes[] = {{0.25, 72, 0.8}, {0.40, 79, 0.9}};
constexpr JingleNote kSaveNotes[] = {{0.00, 84, 0.7}, {0.08, 88, 0.7}, {0.16, 91, 0.8}};

constexpr Jingle kBongJingle = {Tone::kBong, 0.6, 0.0, kBongNotes, std::size(kBongNotes)};
constexpr Jingle kLevelOkJingle = {Tone::kMarimba, 1.8, 1.2, kLevelOkNotes, std::size(kLevelOkNotes)};
constexpr Jingle kPauseJingle = {Tone::kKalimba, 0.45, 0.0, kPauseNotes, std::size(kPauseNotes)};
constexpr Jingle kExitJingle = {Tone::kMarimba, 1.3, 0.9, kExitNotes, std::size(kExitNotes)};
constexpr Jingle kRestoreJingle = {Tone::kKalimba, 0.9, 0.6, kRestoreNotes, std::size(kRestoreNotes)};
constexpr Jingle kSaveJingle = {Tone::kBell, 0.9, 0.6, kSaveNotes, std::size(kSaveNotes)};

// Everything must fit into j.seconds: no tail is added for ringing notes or reverb, and Finished
// fades whatever still sounds at the end.
Samples PlayJingle(int rate, const Jingle& j, Rng& rng) {
    Samples out(FramesOf(rate, j.seconds), 0.0);
    for (std::size_t n = 0; n < j.count; ++n) {
        const JingleNote& note = j.notes[n];
        const std::size_t at = FramesOf(rate, note.at);
        const double hz = NoteHz(note.note);
        switch (j.tone) {
            case Tone::kMarimba:
                instruments::Marimba(out, rate, at, hz, note.gain, rng);
                break;
            case Tone::kKalimba:
                instruments::Kalimba(out, rate, at, hz, note.gain, rng);
                break;
            case Tone::kBell:
                instruments::Bell(out, rate, at, hz, note.gain);
                break;
            case Tone::kBong:
                instruments::Bong(out, rate, at, hz, note.gain);
                break;
        }
    }
    // A reverb time of 0 means a dry jingle, so the call is skipped.
    if (j.reverbSeconds > 0.0) synth::Reverb(out, rate, j.reverbSeconds, 0.25);
    return out;
}

// A jingle that is its notes alone.
template <const Jingle& kJingle>
Sound MakeJingle(int rate, Rng& rng) {
    return Finished(MonoOf(rate, PlayJingle(rate, kJingle, rng)), false);
}

// Has a maker of its own because of the chirp, which is added after PlayJingle's reverb and so
// stays dry.
Sound MakeRestore(int rate, Rng& rng) {
    Samples out = PlayJingle(rate, kRestoreJingle, rng);
    instruments::Chirp(out, rate, 0, {400.0, 1600.0, 0.25, 0.0, 0.0}, 0.5);
    return Finished(MonoOf(rate, std::move(out)), false);
}

// ---- the set ----

constexpr int kRate11k = 11025;
constexpr int kRate22k = 22050;
constexpr int kRate44k = 44100;
constexpr int kBits8 = 8;
constexpr int kBits16 = 16;

// One line of the set: how to make a sound and in which format to store it. The rate is passed to
// the maker, while bits are used just when writing.
struct SoundRecipe {
    int rate;
    int bits;
    Sound (*make)(int rate, Rng& rng);
    std::uint32_t seed;  // each sound its own stream, so one recipe's change leaves the rest
};

// In the order of the game's sound table, which names the files.
constexpr SoundRecipe kSoundRecipes[] = {
    {kRate22k, kBits16, MakeJungle, 0x4A554E47u},
    {kRate22k, kBits16, MakeSpring, 0x53505249u},
    {kRate22k, kBits16, MakeCry<kDeadMoanVoice>, 0x4D4F414Eu},
    {kRate22k, kBits16, MakeRiver, 0x52495645u},
    {kRate22k, kBits16, MakeTimeTravel, 0x54494D45u},  // stereo
    {kRate11k, kBits16, MakeColdWind, 0x57494E44u},
    {kRate22k, kBits16, MakeBubbling, 0x42554242u},
    {kRate44k, kBits16, MakeAfrica, 0x41465249u},     // stereo
    {kRate22k, kBits16, MakeCaveWater, 0x43415645u},  // stereo
    {kRate11k, kBits8, MakeJingle<kBongJingle>, 0x424F4E47u},
    {kRate22k, kBits16, MakeFalling, 0x46414C4Cu},
    {kRate22k, kBits16, MakeJingle<kLevelOkJingle>, 0x4C45564Cu},
    {kRate44k, kBits16, MakeBirds, 0x42495244u},
    {kRate22k, kBits16, MakeCry<kLionVoice>, 0x4C494F4Eu},
    {kRate22k, kBits16, MakeRhino, 0x5248494Eu},
    {kRate22k, kBits16, MakeGator, 0x47415452u},
    {kRate22k, kBits16, MakeCry<kElephantVoice>, 0x454C4550u},
    {kRate22k, kBits16, MakeDino, 0x44494E4Fu},
    {kRate22k, kBits16, MakeWarrior, 0x57415252u},
    {kRate22k, kBits16, MakeCheetah, 0x43484545u},
    {kRate11k, kBits8, MakeJingle<kPauseJingle>, 0x50415553u},
    {kRate22k, kBits16, MakeJingle<kExitJingle>, 0x45584954u},
    {kRate22k, kBits8, MakeRestore, 0x52455354u},
    {kRate22k, kBits16, MakeJingle<kSaveJingle>, 0x53415645u},
};
// Compares the counts alone. A recipe in the wrong row would still compile and be written under
// another sound's name.
static_assert(std::size(kSoundRecipes) == kSoundCount, "every sound of the game's sound table");

}  // namespace

// Makes and writes the sounds one by one and stops at the first that can't be written, returning
// false; files written before that remain in outDir.
bool WriteSounds(const std::string& outDir) {
    for (int index = 0; index < kSoundCount; ++index) {
        const SoundRecipe& recipe = kSoundRecipes[index];
        // A new generator for each sound, so its random draws don't depend on how many the sounds
        // before it used.
        Rng rng(recipe.seed);
        const Sound sound = recipe.make(recipe.rate, rng);
        // Recipe and file name are matched by index alone, which is why the recipes must keep the
        // order of kSoundTable.
        const std::string path = (std::filesystem::path(outDir) / kSoundTable[index].file).string();
        if (!synth::WriteWave(path, sound, recipe.bits)) {
            std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace datagen
