// sound.cpp -- KitSound and SoundBuffer over SDL_mixer: one mixer channel per copy of a sound.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/trace.h"
#include "platform/wave.h"

namespace kit {

static_assert(kMixerMaxVolume == MIX_MAX_VOLUME, "the kit's volume scale is SDL_mixer's");

namespace {

// Device format: CD rate, 16-bit stereo; 1024 frames is about 23 ms, short enough that an
// effect is not heard late, long enough not to underrun on a busy desktop.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;

// Channels are allocated in steps so that loading the game's sounds grows the mixer rarely.
constexpr int kChannelGrowth = 8;
// No sound of the game needs more copies.
constexpr int kMaxCopies = 64;
constexpr double kDecibelHundredthsPerDecade = 2000.0;  // 20 dB per decade of amplitude

// Status codes of the kit's sound calls.
constexpr int kOk = 0;
constexpr int kErrNoDevice = -1;
constexpr int kErrBadArgument = -2;
constexpr int kErrNotWave = -4;
constexpr int kErrNotLoaded = -5;
constexpr int kErrPlay = -6;

class SdlMixer final : public SoundMixer {
public:
    int OpenDevice() override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return kErrNoDevice;
        if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return kErrNoDevice;
        }
        return kOk;
    }
    void CloseDevice() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool QueryDevice(int& rate, int& channels) override {
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
        return format == AUDIO_S16SYS;
    }
    Wave WrapSamples(const std::int16_t* samples, std::size_t count) override {
        const std::size_t bytes = count * sizeof(std::int16_t);
        if (bytes > UINT32_MAX) return nullptr;
        // The kit keeps the samples (allocated stays 0), so Mix_FreeChunk frees only the chunk.
        return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples)),
                                 static_cast<Uint32>(bytes));
    }
    void FreeWave(Wave wave) override { Mix_FreeChunk(static_cast<Mix_Chunk*>(wave)); }
    int WaveLengthMs(Wave wave) override {
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        if (!wave || Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
        const long long frameBytes = static_cast<long long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        if (frameBytes <= 0 || rate <= 0) return 0;
        const long long frames = static_cast<Mix_Chunk*>(wave)->alen / frameBytes;
        return static_cast<int>(frames * 1000 / rate);
    }
    void AllocateChannels(int count) override {
        if (count > Mix_AllocateChannels(-1)) Mix_AllocateChannels(count);
    }
    int PlayChannel(int channel, Wave wave, bool loop) override {
        const int loops = loop ? -1 : 0;  // -1: until halted
        return Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(wave), loops) < 0 ? kErrPlay : kOk;
    }
    void HaltChannel(int channel) override { Mix_HaltChannel(channel); }
    bool ChannelPlaying(int channel) override { return Mix_Playing(channel) != 0; }
    void SetChannelVolume(int channel, int volume) override { Mix_Volume(channel, volume); }
};

// What every device and buffer shares: the mixer, how many devices hold it open, and which
// channels belong to a buffer. `generation` changes at every opening, so that a buffer that
// outlived its device never touches a channel of a later one.
struct AudioSystem {
    SoundMixer* mixer = nullptr;  // null: SDL_mixer
    int openDevices = 0;
    unsigned generation = 0;
    std::vector<bool> channelInUse;
};

AudioSystem& Audio() {
    static AudioSystem system;
    return system;
}

SoundMixer& CurrentMixer() { return Audio().mixer ? *Audio().mixer : SdlSoundMixer(); }

int AcquireChannel() {
    AudioSystem& audio = Audio();
    auto free = std::find(audio.channelInUse.begin(), audio.channelInUse.end(), false);
    const int channel = static_cast<int>(free - audio.channelInUse.begin());
    if (free == audio.channelInUse.end()) {
        const int grown = static_cast<int>(audio.channelInUse.size()) + kChannelGrowth;
        CurrentMixer().AllocateChannels(grown);
        audio.channelInUse.resize(grown, false);
    }
    audio.channelInUse[channel] = true;
    return channel;
}

void ReleaseChannel(int channel) {
    AudioSystem& audio = Audio();
    if (channel < 0 || channel >= static_cast<int>(audio.channelInUse.size())) return;
    CurrentMixer().HaltChannel(channel);
    audio.channelInUse[channel] = false;
}

}  // namespace

SoundMixer& SdlSoundMixer() {
    static SdlMixer mixer;
    return mixer;
}

bool UseSoundMixer(SoundMixer* mixer) {
    if (Audio().openDevices > 0) return false;
    Audio().mixer = mixer;
    return true;
}

int MixerVolume(int hundredthsOfDb) {
    if (hundredthsOfDb >= kVolumeFull) return kMixerMaxVolume;
    if (hundredthsOfDb <= kVolumeSilent) return 0;
    const double gain = std::pow(10.0, hundredthsOfDb / kDecibelHundredthsPerDecade);
    return static_cast<int>(std::lround(gain * kMixerMaxVolume));
}

// ---- KitSound ----

KitSound::KitSound() = default;

KitSound::~KitSound() {
    if (!open_) return;
    AudioSystem& audio = Audio();
    if (--audio.openDevices == 0) {
        CurrentMixer().CloseDevice();
        audio.channelInUse.clear();
    }
}

int KitSound::Create(win::HWND /*window*/, int /*exclusive*/) {
    if (open_) return kOk;
    AudioSystem& audio = Audio();
    if (audio.openDevices == 0) {
        if (CurrentMixer().OpenDevice() != kOk) return kErrNoDevice;
        ++audio.generation;
        audio.channelInUse.clear();
    }
    ++audio.openDevices;
    open_ = true;
    return kOk;
}

// ---- SoundBuffer ----

struct SoundBuffer::Impl {
    SoundMixer* mixer = nullptr;  // the mixer that made `wave` and owns it
    SoundMixer::Wave wave = nullptr;
    std::vector<std::int16_t> samples;  // what `wave` plays, in the device's format
    DecodedCharge charge;               // the samples' share of the data set's budget
    unsigned generation = 0;            // of the device opening the channels belong to
    std::vector<int> channels;          // one per copy
    std::size_t nextCopy = 0;           // round robin over the copies

    bool Live() const {
        return wave && Audio().openDevices > 0 && generation == Audio().generation && mixer == &CurrentMixer();
    }

    void Release() {
        if (Live())
            for (int channel : channels) ReleaseChannel(channel);
        channels.clear();
        if (wave) mixer->FreeWave(wave);
        wave = nullptr;
        std::vector<std::int16_t>().swap(samples);
        charge.Release();
        mixer = nullptr;
        nextCopy = 0;
    }

    void ApplyVolume(int hundredthsOfDb) {
        const int volume = MixerVolume(hundredthsOfDb);
        for (int channel : channels) mixer->SetChannelVolume(channel, volume);
    }
};

SoundBuffer::SoundBuffer() : impl_(new Impl) {}

SoundBuffer::~SoundBuffer() { impl_->Release(); }

int SoundBuffer::Load(KitSound* device, const char* fileName, int copies) {
    impl_->Release();
    fileName_ = fileName ? fileName : "";
    if (!device || !device->IsOpen()) return kErrNoDevice;
    if (!fileName || copies < 1 || copies > kMaxCopies) return kErrBadArgument;

    SoundMixer& mixer = CurrentMixer();
    DeviceFormat format;
    std::string why;
    std::vector<std::int16_t> samples;
    SoundMixer::Wave wave = nullptr;
    DecodedCharge charge;
    if (!mixer.QueryDevice(format.rate, format.channels)) {
        why = "the sound device has an unusable format";
    } else if (LoadWaveFile(fileName, format, samples, why, &charge)) {
        wave = mixer.WrapSamples(samples.data(), samples.size());
        if (!wave) why = "the mixer did not take it";
    }
    if (!wave) {
        Message(std::string("Sound ") + fileName + " not loaded: " + why);
        return kErrNotWave;
    }

    impl_->mixer = &mixer;
    impl_->wave = wave;
    impl_->samples = std::move(samples);  // the same storage: a move keeps the data in place
    impl_->charge = std::move(charge);
    impl_->generation = Audio().generation;
    for (int i = 0; i < copies; ++i) impl_->channels.push_back(AcquireChannel());
    impl_->ApplyVolume(volume_);
    return kOk;
}

int SoundBuffer::Play(int loop) {
    if (TraceEnabled()) Trace("play " + fileName_ + " " + std::to_string(loop));
    if (!impl_->Live()) return kErrNotLoaded;
    int channel = impl_->channels.front();
    if (impl_->channels.size() == 1) {
        // A single copy still sounding goes on undisturbed.
        if (impl_->mixer->ChannelPlaying(channel)) return kOk;
    } else {
        channel = impl_->channels[impl_->nextCopy];
        impl_->nextCopy = (impl_->nextCopy + 1) % impl_->channels.size();
    }
    return impl_->mixer->PlayChannel(channel, impl_->wave, loop != 0);
}

int SoundBuffer::Stop() {
    if (TraceEnabled()) Trace("stop " + fileName_);
    if (!impl_->Live()) return kErrNotLoaded;
    // A halted channel starts its wave from the beginning when played again.
    for (int channel : impl_->channels) impl_->mixer->HaltChannel(channel);
    impl_->nextCopy = 0;
    return kOk;
}

int SoundBuffer::SetVolume(int hundredthsOfDb) {
    volume_ = std::clamp(hundredthsOfDb, kVolumeSilent, kVolumeFull);
    if (!impl_->Live()) return kErrNotLoaded;
    impl_->ApplyVolume(volume_);
    return kOk;
}

bool SoundBuffer::IsLoaded() const { return impl_->Live(); }

int SoundBuffer::Copies() const { return impl_->Live() ? static_cast<int>(impl_->channels.size()) : 0; }

bool SoundBuffer::IsPlaying() const {
    if (!impl_->Live()) return false;
    for (int channel : impl_->channels)
        if (impl_->mixer->ChannelPlaying(channel)) return true;
    return false;
}

int SoundBuffer::LengthMs() const { return impl_->Live() ? impl_->mixer->WaveLengthMs(impl_->wave) : 0; }

}  // namespace kit
