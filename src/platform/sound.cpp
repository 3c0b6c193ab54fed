// sound.cpp -- KitSound and SoundBuffer over SDL_mixer: one mixer channel per copy of a sound.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/trace.h"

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
// Bounds on bad input: no sound of the game needs more, and a huge file is not a sound.
constexpr int kMaxCopies = 64;
constexpr long kMaxWaveBytes = 64L * 1024 * 1024;
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr double kDecibelHundredthsPerDecade = 2000.0;  // 20 dB per decade of amplitude
constexpr int kMaxRateFactor = 4;                       // 11 025 Hz onto 44 100 Hz
constexpr int kU8Midpoint = 128;                        // unsigned 8-bit silence
constexpr int kU8ToS16 = 256;

// Status codes of the kit's sound calls.
constexpr int kOk = 0;
constexpr int kErrNoDevice = -1;
constexpr int kErrBadArgument = -2;
constexpr int kErrNoFile = -3;
constexpr int kErrNotWave = -4;
constexpr int kErrNotLoaded = -5;
constexpr int kErrPlay = -6;

// Most of the game's sounds are 8- or 16-bit PCM at a whole fraction of the device rate
// (11 025 or 22 050 Hz). SDL's general resampler costs most of the start-up on them; for those
// the samples are spread onto the device rate here, interpolating linearly between neighbours.
// Anything else goes through SDL_mixer's own conversion. Null when this path does not apply.
Mix_Chunk* LoadWholeRateMultiple(const std::uint8_t* bytes, std::size_t size) {
    int deviceRate = 0;
    int deviceChannels = 0;
    Uint16 deviceFormat = 0;
    if (Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels) == 0) return nullptr;
    if (deviceFormat != AUDIO_S16SYS || deviceChannels != kDeviceChannels) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) return nullptr;
    const bool eightBit = spec.format == AUDIO_U8;
    const bool sixteenBit = spec.format == AUDIO_S16LSB;
    const int factor = spec.freq > 0 && deviceRate % spec.freq == 0 ? deviceRate / spec.freq : 0;
    const int channels = spec.channels;
    if ((!eightBit && !sixteenBit) || (channels != 1 && channels != 2) || factor < 1 ||
        factor > kMaxRateFactor) {
        SDL_FreeWAV(samples);
        return nullptr;
    }
    const std::size_t sampleBytes = eightBit ? 1 : 2;
    const std::size_t frames = length / (sampleBytes * channels);
    // First the source as 16-bit stereo frames, then each gap filled in `factor` steps.
    std::vector<std::int16_t> source(frames * kDeviceChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < kDeviceChannels; ++c) {
            const std::size_t at = (f * channels + (channels == 1 ? 0 : c)) * sampleBytes;
            source[f * kDeviceChannels + c] =
                eightBit ? static_cast<std::int16_t>((samples[at] - kU8Midpoint) * kU8ToS16)
                         : static_cast<std::int16_t>(samples[at] | (samples[at + 1] << 8));
        }
    }
    const std::size_t outBytes = frames * factor * kDeviceChannels * sizeof(std::int16_t);
    auto* out = static_cast<std::int16_t*>(SDL_malloc(outBytes ? outBytes : 1));
    if (!out) {
        SDL_FreeWAV(samples);
        return nullptr;
    }
    std::int16_t* o = out;
    for (std::size_t f = 0; f < frames; ++f) {
        const std::int16_t* a = &source[f * kDeviceChannels];
        const std::int16_t* b = f + 1 < frames ? a + kDeviceChannels : a;
        for (int k = 0; k < factor; ++k, o += kDeviceChannels)
            for (int c = 0; c < kDeviceChannels; ++c)
                o[c] = static_cast<std::int16_t>(a[c] + (b[c] - a[c]) * k / factor);
    }
    SDL_FreeWAV(samples);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outBytes));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk then frees the samples with SDL_free
    return chunk;
}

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
    Wave LoadWave(const std::uint8_t* bytes, std::size_t size) override {
        if (Mix_Chunk* chunk = LoadWholeRateMultiple(bytes, size)) return chunk;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        if (!rw) return nullptr;
        return Mix_LoadWAV_RW(rw, 1);  // converts rate, sample size and channels to the device's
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

// The whole file, or false when it is missing, unreadable or too large to be a sound.
bool ReadWholeFile(const char* fileName, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && size <= kMaxWaveBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// Only RIFF WAVE is a sound of the kit, whatever else the decoder might recognise.
bool IsRiffWave(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kRiffHeaderBytes && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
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
    SoundMixer* mixer = nullptr;  // the mixer that decoded `wave` and owns it
    SoundMixer::Wave wave = nullptr;
    unsigned generation = 0;    // of the device opening the channels belong to
    std::vector<int> channels;  // one per copy
    std::size_t nextCopy = 0;   // round robin over the copies

    bool Live() const {
        return wave && Audio().openDevices > 0 && generation == Audio().generation && mixer == &CurrentMixer();
    }

    void Release() {
        if (Live())
            for (int channel : channels) ReleaseChannel(channel);
        channels.clear();
        if (wave) mixer->FreeWave(wave);
        wave = nullptr;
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

    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes)) return kErrNoFile;
    if (!IsRiffWave(bytes)) return kErrNotWave;
    SoundMixer& mixer = CurrentMixer();
    SoundMixer::Wave wave = mixer.LoadWave(bytes.data(), bytes.size());
    if (!wave) return kErrNotWave;

    impl_->mixer = &mixer;
    impl_->wave = wave;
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
