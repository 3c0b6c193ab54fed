// sound.h -- KitSound and SoundBuffer: the sound device and loaded effects in one or more copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/win.h"

namespace kit {

// The player's two volumes: music (the looping scene and title music) and effects (the rest).
enum class SoundKind { Effect, Music };

// What the player sets, beside the volume the game gives each sound: sound on or off, and the
// music and effects volumes from 0 (silent) to 100 (as the game plays it).
struct SoundLevels {
    bool on = true;
    int music = 100;
    int effects = 100;
};
constexpr int kLevelMax = 100;

// Applied at once to every loaded sound, copies that are playing included (an options screen
// changes them while a sample plays). Volumes are clamped to 0 .. 100.
void SetSoundLevels(const SoundLevels& levels);
const SoundLevels& GetSoundLevels();
// The share of a sound's own volume that a level leaves, 0 .. 1: the square of level / 100, so
// that equal steps of the slider sound like equal steps of loudness.
double LevelGain(int level);

// No sound device at all (--nosound): the device "opens" on no hardware and every sound call
// succeeds silently; the sound files are still read, so a broken one is still named. Only while
// no sound device is open; false (and nothing changed) otherwise.
bool UseSilentSound(bool silent);
bool SilentSound();

class KitSound {
public:
    KitSound();
    virtual ~KitSound();
    KitSound(const KitSound&) = delete;
    KitSound& operator=(const KitSound&) = delete;

    // Opens the default output device. 0 on success, negative when no device opens.
    int Create(win::HWND window, int exclusive);
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

class SoundBuffer {
public:
    SoundBuffer();
    virtual ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Reads a RIFF WAVE file into `copies` playable copies. Negative when it does not load;
    // the buffer then stays silent, and standard error says which file and why.
    int Load(KitSound* device, const char* fileName, int copies);
    // 0 once, 1 looping. A single copy that is still playing is not restarted; with several
    // copies the next copy plays.
    int Play(int loop);
    // Stops and rewinds every copy.
    int Stop();
    // Hundredths of a decibel, 0 = full volume, negative quieter.
    int SetVolume(int hundredthsOfDb);
    // Which of the player's two volumes governs this sound (an effect unless set).
    void SetKind(SoundKind kind);
    SoundKind Kind() const { return kind_; }

    bool IsLoaded() const;
    int Copies() const;
    bool IsPlaying() const;  // any copy
    int LengthMs() const;    // of one copy as the device plays it; 0 when not loaded
    int Volume() const { return volume_; }
    const std::string& FileName() const { return fileName_; }

private:
    struct Impl;  // the samples, their wave on the mixer, the channels
    std::unique_ptr<Impl> impl_;
    std::string fileName_;
    int volume_ = 0;
    SoundKind kind_ = SoundKind::Effect;
};

// Volumes in hundredths of a decibel, as the game gives them.
constexpr int kVolumeFull = 0;
constexpr int kVolumeSilent = -10000;  // 100 dB down: nothing audible is left
// The mixer's channel volume scale (full volume).
constexpr int kMixerMaxVolume = 128;

// The mixer channel volume for a volume in hundredths of a decibel: the linear gain
// 10^(v / 2000) on 0 .. kMixerMaxVolume; above 0 dB counts as full.
int MixerVolume(int hundredthsOfDb);

// The mixer the kit plays through: SDL_mixer normally; tests put a recording fake in its place
// so that the channel bookkeeping can be checked without real-time mixing.
class SoundMixer {
public:
    using Wave = void*;  // one decoded sound, owned by the mixer

    virtual ~SoundMixer() = default;
    // 0 when the output device opens, negative otherwise.
    virtual int OpenDevice() = 0;
    virtual void CloseDevice() = 0;
    // The open device's rate and channel count (its samples are signed 16-bit); false when
    // no device is open or it plays another sample format.
    virtual bool QueryDevice(int& rate, int& channels) = 0;
    // A wave over `count` interleaved samples in the device's format, which the caller keeps
    // alive and unchanged until FreeWave; null on failure.
    virtual Wave WrapSamples(const std::int16_t* samples, std::size_t count) = 0;
    virtual void FreeWave(Wave wave) = 0;
    virtual int WaveLengthMs(Wave wave) = 0;
    // Makes channels 0 .. count-1 available (count only grows).
    virtual void AllocateChannels(int count) = 0;
    // Starts the wave from its beginning on the channel, replacing what played there.
    virtual int PlayChannel(int channel, Wave wave, bool loop) = 0;
    virtual void HaltChannel(int channel) = 0;
    virtual bool ChannelPlaying(int channel) = 0;
    virtual void SetChannelVolume(int channel, int volume) = 0;  // 0 .. kMixerMaxVolume
};

// The SDL_mixer implementation.
SoundMixer& SdlSoundMixer();
// Plays through `mixer` from now on (null: back to SDL_mixer). Only while no sound device is
// open; false (and nothing changed) otherwise.
bool UseSoundMixer(SoundMixer* mixer);

}  // namespace kit
