// test_sound.cpp -- KitSound and SoundBuffer: copies, looping, stop, volume, bad files, SDL_mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sound.h"
#include "support/game_harness.h"
#include "support/test_support.h"

namespace {

using kit::KitSound;
using kit::SoundBuffer;
using kit::SoundMixer;

// ---- WAV files written by the tests ----

struct WaveFormat {
    int rate;
    int bits;      // 8 or 16
    int channels;  // 1 or 2
};

// RIFF files store numbers low byte first, whatever the machine: 0x1234 is written as 34 12.
void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned v) {
    // The low half goes first for the same reason, so 0x12345678 becomes 78 56 34 12.
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

constexpr double kPi = 3.14159265358979323846;  // M_PI is not standard C++

// A 440 Hz tone of `ms` milliseconds, as a complete RIFF WAVE PCM file.
std::string ToneWave(const WaveFormat& f, int ms) {
    // Integer arithmetic rounds down, but the rates and lengths used here divide evenly: 22050 Hz
    // for 100 ms gives 2205 frames.
    const int frames = f.rate * ms / 1000;
    // A frame holds one sample for each channel, so 16-bit stereo takes 4 bytes. The header
    // repeats this number as the block alignment and uses it for the byte rate.
    const int frameBytes = f.bits / 8 * f.channels;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // Half of full scale, so no sample comes near clipping, even after a rate conversion.
        const double v = 0.5 * std::sin(2.0 * kPi * 440.0 * i / f.rate);
        for (int c = 0; c < f.channels; ++c) {
            // WAVE stores 8-bit samples unsigned around 128 and 16-bit samples signed around 0.
            // The tone therefore runs from 65 to 191 in the first case and from -16383 to 16383 in
            // the second.
            if (f.bits == 8)
                data += static_cast<char>(128 + static_cast<int>(v * 127));
            else
                Put16(data, static_cast<unsigned>(static_cast<int>(v * 32767)) & 0xFFFF);
        }
    }
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36. The 100 ms mono tone of 4410 data bytes gives
    // 4446.
    Put32(s, 36 + static_cast<unsigned>(data.size()));
    s += "WAVEfmt ";
    // The length of a plain PCM format chunk, which covers the six fields from the format tag to
    // the bits per sample.
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, f.channels);
    Put32(s, f.rate);
    Put32(s, f.rate * frameBytes);
    Put16(s, frameBytes);
    Put16(s, f.bits);
    s += "data";
    Put32(s, static_cast<unsigned>(data.size()));
    return s + data;
}

class TempFolder {
public:
    TempFolder() : path_(testsupport::MakeTempDir("ht-sound")) {}
    ~TempFolder() { std::filesystem::remove_all(path_); }
    // Returns the full path, ready for Load. The temporary stream has closed by then, so the file
    // is complete; a second call with the same name overwrites the first file.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = (std::filesystem::path(path_) / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::string path_;
};

// ---- the recording mixer ----

// Keeps per channel what the kit asked of it; a test ends a sound with Finish().
class RecordingMixer final : public SoundMixer {
public:
    struct Channel {
        bool playing = false;
        bool loop = false;
        int starts = 0;  // each start plays from the beginning
        int halts = 0;
        int volume = kit::kMixerMaxVolume;
        Wave wave = nullptr;
    };

    bool openFails = false;
    bool decodeFails = false;
    int opens = 0;
    int closes = 0;
    int decodes = 0;
    int frees = 0;
    std::vector<Channel> channels;

    // Counts attempts, failed ones included, so a test can also see that no second attempt was
    // made.
    int OpenDevice() override {
        ++opens;
        return openFails ? -1 : 0;
    }
    void CloseDevice() override { ++closes; }
    bool QueryDevice(int& rate, int& channels) override {
        rate = 44100;
        channels = 2;
        return true;
    }
    // The samples are ignored. Calls are counted before the failure switch is looked at, so
    // decodes tells how often the kit got as far as the mixer, not how often it succeeded.
    Wave WrapSamples(const std::int16_t*, std::size_t) override {
        ++decodes;
        if (decodeFails) return nullptr;
        // The address of a small heap object serves as the handle: it is not null and differs for
        // each wave. The unique_ptr keeps that address fixed when the vector grows.
        waves_.push_back(std::make_unique<int>(decodes));
        return waves_.back().get();
    }
    // Only counted. The handles stay allocated until the mixer itself goes, so a test can compare
    // frees with decodes without a handle's address being reused.
    void FreeWave(Wave) override { ++frees; }
    int WaveLengthMs(Wave) override { return kLengthMs; }
    void AllocateChannels(int count) override {
        // The list never shrinks, so channel numbers and counters recorded by a test stay valid
        // when the kit asks for more.
        if (count > static_cast<int>(channels.size())) channels.resize(count);
    }
    int PlayChannel(int channel, Wave wave, bool loop) override {
        Channel& c = At(channel);
        c.playing = true;
        c.loop = loop;
        c.wave = wave;
        ++c.starts;
        return 0;
    }
    // Halts are counted apart from the playing flag, so a test can tell a sound stopped by the kit
    // from one ended through Finish.
    void HaltChannel(int channel) override {
        At(channel).playing = false;
        ++At(channel).halts;
    }
    bool ChannelPlaying(int channel) override { return At(channel).playing; }
    void SetChannelVolume(int channel, int volume) override { At(channel).volume = volume; }

    // Stands for a sound reaching its natural end, which takes no real time here and is not
    // counted as a halt.
    void Finish(int channel) { At(channel).playing = false; }
    int TotalStarts() const {
        int n = 0;
        for (const Channel& c : channels) n += c.starts;
        return n;
    }

    static constexpr int kLengthMs = 250;

private:
    // A number out of range fails the test but does not end it, since the EXPECT checks carry on.
    // Such calls then work on a shared spare channel instead of reading outside the vector.
    Channel& At(int channel) {
        // The kit must only use channels it allocated.
        EXPECT_GE(channel, 0);
        EXPECT_LT(channel, static_cast<int>(channels.size()));
        static Channel none;
        return channel >= 0 && channel < static_cast<int>(channels.size()) ? channels[channel] : none;
    }
    std::vector<std::unique_ptr<int>> waves_;
};

class FakeMixerSound : public ::testing::Test {
protected:
    void SetUp() override {
        // The mixer has to be in place before the device opens, because UseSoundMixer refuses a
        // change while one is open. It must also outlive the device.
        ASSERT_TRUE(kit::UseSoundMixer(&mixer));
        device = std::make_unique<KitSound>();
        ASSERT_EQ(device->Create(nullptr, 0), 0);
        wave = folder.Write("tone.wav", ToneWave({22050, 16, 1}, 100));
    }
    void TearDown() override {
        // The device is closed first for the same reason: the real mixer can only be put back once
        // no device is open.
        device.reset();
        EXPECT_TRUE(kit::UseSoundMixer(nullptr));
    }
    // Plays the sound and tells which channel started (-1: none).
    int PlayedChannel(SoundBuffer& sound, int loop) {
        // The starts are noted before the play and compared afterwards. Play may make the channel
        // list longer, so a channel that was not there before counts as having had 0 starts. A
        // single copy that is still playing gives -1, as nothing starts.
        std::vector<int> before;
        for (const auto& c : mixer.channels) before.push_back(c.starts);
        sound.Play(loop);
        for (std::size_t i = 0; i < mixer.channels.size(); ++i)
            if (mixer.channels[i].starts > (i < before.size() ? before[i] : 0)) return static_cast<int>(i);
        return -1;
    }

    RecordingMixer mixer;
    TempFolder folder;
    std::unique_ptr<KitSound> device;
    std::string wave;
};

TEST_F(FakeMixerSound, ASingleCopyStillPlayingIsNotRestarted) {
    SoundBuffer sound;
    ASSERT_EQ(sound.Load(device.get(), wave.c_str(), 1), 0);
    EXPECT_TRUE(sound.IsLoaded());
    EXPECT_EQ(sound.Copies(), 1);
    const int channel = PlayedChannel(sound, 0);
    ASSERT_GE(channel, 0);
    // Leaving the playing copy alone counts as success, so the result is 0 and only the number of
    // starts shows that nothing happened.
    EXPECT_EQ(sound.Play(0), 0);
    EXPECT_EQ(sound.Play(1), 0);  // not even to change to looping
    EXPECT_EQ(mixer.channels[channel].starts, 1);
    EXPECT_FALSE(mixer.channels[channel].loop);
    EXPECT_TRUE(sound.IsPlaying());

    // Once the sound has ended by itself the same channel is free again, and this time the looping
    // flag is taken over.
    mixer.Finish(channel);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(sound.Play(1), 0);
    EXPECT_EQ(mixer.channels[channel].starts, 2);
    EXPECT_TRUE(mixer.channels[channel].loop);
}

TEST_F(FakeMixerSound, SeveralCopiesRotateAndRestartTheirCopy) {
    SoundBuffer sound;
    ASSERT_EQ(sound.Load(device.get(), wave.c_str(), 3), 0);
    EXPECT_EQ(sound.Copies(), 3);
    std::vector<int> order;
    // No copy is finished between the plays, so the fourth has to go to one that is still busy.
    // With several copies the oldest is restarted, unlike the single copy above.
    for (int i = 0; i < 4; ++i) order.push_back(PlayedChannel(sound, 0));
    EXPECT_NE(order[0], order[1]);
    EXPECT_NE(order[1], order[2]);
    EXPECT_NE(order[0], order[2]);
    EXPECT_EQ(order[3], order[0]) << "the fourth play comes back to the first copy";
    EXPECT_EQ(mixer.channels[order[0]].starts, 2) << "and starts it again, although it plays";
}

TEST_F(FakeMixerSound, StopHaltsAndRewindsEveryCopy) {
    SoundBuffer sound;
    ASSERT_EQ(sound.Load(device.get(), wave.c_str(), 2), 0);
    // Both copies loop, so they would play on without end and only Stop can account for the
    // silence that follows.
    const int first = PlayedChannel(sound, 1);
    const int second = PlayedChannel(sound, 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(sound.Stop(), 0);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(mixer.channels[first].halts, 1);
    EXPECT_EQ(mixer.channels[second].halts, 1);
    // After a stop the rotation starts over at the first copy, from its beginning.
    EXPECT_EQ(PlayedChannel(sound, 0), first);
    EXPECT_FALSE(mixer.channels[first].loop);

    SoundBuffer single;
    ASSERT_EQ(single.Load(device.get(), wave.c_str(), 1), 0);
    const int only = PlayedChannel(single, 1);
    ASSERT_GE(only, 0);
    single.Stop();
    // PlayedChannel would give -1 here if the copy were still thought to be playing, so the result
    // also proves that Stop freed it.
    EXPECT_EQ(PlayedChannel(single, 1), only) << "stopped, so it starts again from the beginning";
    EXPECT_EQ(mixer.channels[only].starts, 2);
}

TEST(SoundVolume, HundredthsOfDecibelToMixerVolume) {
    struct Case {
        int hundredthsOfDb;
        int expected;
    };
    // The expected values follow 128 * 10^(v / 2000), rounded to the nearest step: -1000 gives
    // 40.48 and so 40, -2000 gives 12.8 and so 13, -6000 gives 0.128 and so 0.
    const Case cases[] = {
        {0, 128},     // full
        {500, 128},   // louder than full clamps to full
        {-600, 64},   // 6 dB is half the amplitude
        {-1000, 40},  // 10 dB: 0.316 of full
        {-2000, 13},  // 20 dB: a tenth
        {-6000, 0},   // below one step of the mixer
        {-10000, 0},  // silence
        {-30000, 0},  // beyond silence
    };
    for (const Case& c : cases) EXPECT_EQ(kit::MixerVolume(c.hundredthsOfDb), c.expected) << c.hundredthsOfDb;
    // Walks from silence to full in steps of one decibel and compares neighbours, which catches a
    // dip between the values of the table.
    for (int v = -10000; v < 0; v += 100)
        EXPECT_LE(kit::MixerVolume(v), kit::MixerVolume(v + 100)) << "louder never quieter at " << v;
}

TEST_F(FakeMixerSound, VolumeReachesEveryCopyAndSurvivesLoading) {
    SoundBuffer sound;
    // The call reports an error because no copy could take the volume, yet the value is kept and
    // applied when Load succeeds.
    EXPECT_LT(sound.SetVolume(-1000), 0) << "nothing loaded yet";
    EXPECT_EQ(sound.Volume(), -1000);
    ASSERT_EQ(sound.Load(device.get(), wave.c_str(), 2), 0);
    // The two plays also serve to learn which channels belong to the sound, as the buffer does not
    // tell.
    const int copies[] = {PlayedChannel(sound, 0), PlayedChannel(sound, 0)};
    for (int ch : copies) EXPECT_EQ(mixer.channels[ch].volume, 40) << "set before the load";
    struct Case {
        int given;
        int kept;
        int mixerVolume;
    };
    // Volume gives back the limited value, not the one passed in: 300 is kept as 0, and -12000 as
    // the quietest level.
    const Case cases[] = {{300, 0, 128}, {-600, -600, 64}, {-12000, kit::kVolumeSilent, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(sound.SetVolume(c.given), 0);
        EXPECT_EQ(sound.Volume(), c.kept);
        for (int ch : copies) EXPECT_EQ(mixer.channels[ch].volume, c.mixerVolume) << c.given;
    }
}

TEST_F(FakeMixerSound, ChannelsGrowAndAreReusedAfterABufferIsDestroyed) {
    constexpr int kSounds = 12;
    std::vector<std::unique_ptr<SoundBuffer>> sounds;
    std::vector<std::vector<int>> channelsOf(kSounds);
    for (int i = 0; i < kSounds; ++i) {
        sounds.push_back(std::make_unique<SoundBuffer>());
        ASSERT_EQ(sounds.back()->Load(device.get(), wave.c_str(), 2), 0);
        // Elements in braces are evaluated from left to right, so the plays keep their order. They
        // loop and are not finished, so all 24 channels stay busy at once.
        channelsOf[i] = {PlayedChannel(*sounds.back(), 1), PlayedChannel(*sounds.back(), 1)};
    }
    ASSERT_GE(mixer.channels.size(), 2u * kSounds);
    for (const auto& c : mixer.channels) EXPECT_LE(c.starts, 1) << "no channel is shared";
    const std::size_t allocated = mixer.channels.size();

    // A destroyed buffer halts its copies and gives their channels back.
    sounds[3].reset();
    for (int ch : channelsOf[3]) {
        EXPECT_EQ(mixer.channels[ch].halts, 1);
        EXPECT_FALSE(mixer.channels[ch].playing);
    }
    // One free for two copies: the copies share a single wave, and only their channels are
    // separate.
    EXPECT_EQ(mixer.frees, 1);
    SoundBuffer again;
    ASSERT_EQ(again.Load(device.get(), wave.c_str(), 2), 0);
    std::vector<int> reused = {PlayedChannel(again, 0), PlayedChannel(again, 0)};
    // Sorted because only the set of channels matters; the order in which freed ones are handed
    // out again is left open.
    std::sort(reused.begin(), reused.end());
    std::sort(channelsOf[3].begin(), channelsOf[3].end());
    EXPECT_EQ(reused, channelsOf[3]);
    // The freed pair was enough, so the mixer was not asked for more channels.
    EXPECT_EQ(mixer.channels.size(), allocated);
}

TEST_F(FakeMixerSound, CallsAreTracedWithTheFileNameLoadedOrNot) {
    testsupport::TraceRecorder trace;
    SoundBuffer loaded;
    ASSERT_EQ(loaded.Load(device.get(), wave.c_str(), 1), 0);
    SoundBuffer missing;
    EXPECT_LT(missing.Load(device.get(), "no-such.wav", 1), 0);
    SoundBuffer never;
    loaded.Play(1);
    loaded.Stop();
    missing.Play(0);
    missing.Stop();
    never.Play(1);
    // A buffer keeps the name it was given even when its load failed. The one never loaded has an
    // empty name, hence the two spaces in "play  1". Loads themselves leave no entry.
    const std::vector<std::string> expected = {
        "play " + wave + " 1", "stop " + wave, "play no-such.wav 0", "stop no-such.wav", "play  1",
    };
    EXPECT_EQ(trace.Events(), expected);
}

TEST_F(FakeMixerSound, FilesThatAreNotWavesStaySilentAndNeverReachTheMixer) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The files fail at different depths: no bytes at all, a header cut short, another signature,
    // a RIFF file that holds something other than WAVE, and a proper WAVE header with no chunk
    // after it.
    const Case cases[] = {
        {"empty.wav", ""},
        {"short.wav", "RIFF\x10\0\0"},
        {"garbage.wav", std::string("\x7f\x45\x4c\x46 not a sound at all", 23)},
        {"avi.wav", std::string("RIFF\x04\0\0\0AVI ", 12)},
        {"ogg.wav", "OggS and more bytes"},
        {"no_chunks.wav", std::string("RIFF\x04\0\0\0WAVE", 12)},
    };
    for (const Case& c : cases) {
        SoundBuffer sound;
        EXPECT_LT(sound.Load(device.get(), folder.Write(c.name, c.bytes).c_str(), 1), 0) << c.name;
        EXPECT_FALSE(sound.IsLoaded()) << c.name;
        EXPECT_LT(sound.Play(1), 0) << c.name;
        EXPECT_LT(sound.Stop(), 0) << c.name;
        EXPECT_FALSE(sound.IsPlaying()) << c.name;
        EXPECT_EQ(sound.Copies(), 0) << c.name;
        EXPECT_EQ(sound.LengthMs(), 0) << c.name;
    }
    // Each refusal came from the kit's own look at the file. The count must be read here, before
    // the valid file below raises it.
    EXPECT_EQ(mixer.decodes, 0) << "refused before the mixer sees them";
    EXPECT_EQ(mixer.TotalStarts(), 0);
    SoundBuffer missing;
    EXPECT_LT(missing.Load(device.get(), (wave + ".gone").c_str(), 1), 0);
    SoundBuffer nameless;
    EXPECT_LT(nameless.Load(device.get(), nullptr, 1), 0);
    // A good file the mixer will not take stays silent too.
    mixer.decodeFails = true;
    // The file is valid, so the kit does hand it on, and the decode count rises to exactly one.
    SoundBuffer refused;
    EXPECT_LT(refused.Load(device.get(), wave.c_str(), 1), 0);
    EXPECT_FALSE(refused.IsLoaded());
    EXPECT_EQ(mixer.decodes, 1);
}

TEST_F(FakeMixerSound, BadCopyCountsOrNoDeviceFailCleanly) {
    KitSound closed;  // never created
    struct Case {
        KitSound* device;
        int copies;
    };
    // Each row breaks one requirement while the file stays good: no device, a device not opened,
    // then a copy count of zero, below zero, or far too large.
    const Case cases[] = {{nullptr, 1},
                          {&closed, 1},
                          {device.get(), 0},
                          {device.get(), -3},
                          {device.get(), 100000}};
    for (const Case& c : cases) {
        SoundBuffer sound;
        EXPECT_LT(sound.Load(c.device, wave.c_str(), c.copies), 0) << c.copies;
        EXPECT_FALSE(sound.IsLoaded());
        EXPECT_LT(sound.Play(0), 0);
    }
    // The arguments are checked before the wave is made, so a refused load leaves nothing in the
    // mixer to free.
    EXPECT_EQ(mixer.decodes, 0);
    EXPECT_EQ(mixer.TotalStarts(), 0);
}

TEST_F(FakeMixerSound, ADeviceThatDoesNotOpen) {
    // The fixture's device has to go first. While it is open, another Create shares it without
    // calling OpenDevice, and the failure switch would have no effect.
    device.reset();
    EXPECT_EQ(mixer.closes, 1);
    mixer.openFails = true;
    KitSound failing;
    EXPECT_LT(failing.Create(nullptr, 0), 0);
    EXPECT_FALSE(failing.IsOpen());
    SoundBuffer sound;
    EXPECT_LT(sound.Load(&failing, wave.c_str(), 1), 0);
    EXPECT_LT(sound.Play(1), 0);
    EXPECT_EQ(mixer.decodes, 0);
}

TEST_F(FakeMixerSound, TheDeviceOpensOnceAndClosesWithTheLast) {
    EXPECT_FALSE(kit::UseSoundMixer(nullptr)) << "the mixer cannot change under an open device";
    {
        KitSound second;
        EXPECT_EQ(second.Create(nullptr, 0), 0);
        // A repeated Create on the same object succeeds but must count once. Counted twice, the
        // device would stay open after the last object has gone.
        EXPECT_EQ(second.Create(nullptr, 0), 0);
        EXPECT_EQ(mixer.opens, 1);
    }
    // The second object has gone, but the fixture's device still holds the mixer open.
    EXPECT_EQ(mixer.closes, 0);
    device.reset();
    EXPECT_EQ(mixer.closes, 1);
}

TEST_F(FakeMixerSound, ABufferThatOutlivesItsDeviceDoesNothing) {
    SoundBuffer sound;
    ASSERT_EQ(sound.Load(device.get(), wave.c_str(), 2), 0);
    sound.Play(1);
    device.reset();
    // Noted after the device has closed, so the last check sees only starts made by the outliving
    // buffer.
    const int starts = mixer.TotalStarts();
    // A new device must not hand the old buffer's channel numbers back to it.
    KitSound later;
    // Opening again makes channel numbers valid once more, and that is the risk: the old buffer
    // still remembers some and must not touch those the new device may hand out.
    ASSERT_EQ(later.Create(nullptr, 0), 0);
    EXPECT_FALSE(sound.IsLoaded());
    EXPECT_LT(sound.Play(1), 0);
    EXPECT_LT(sound.Stop(), 0);
    EXPECT_LT(sound.SetVolume(-500), 0);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(mixer.TotalStarts(), starts);
}

// The player's levels: each sound's own volume, then on/off and the volume of its kind, reaching
// copies that play now and sounds loaded later.
class SoundLevels : public FakeMixerSound {
protected:
    void TearDown() override {
        // The levels belong to the process and would outlast the test, so the defaults are put
        // back before the base class takes the mixer away.
        kit::SetSoundLevels(kit::SoundLevels{});
        FakeMixerSound::TearDown();
    }
};

TEST_F(SoundLevels, ReachPlayingCopiesOfTheirKindOnly) {
    SoundBuffer music;
    SoundBuffer effect;
    ASSERT_EQ(music.Load(device.get(), wave.c_str(), 2), 0);
    ASSERT_EQ(effect.Load(device.get(), wave.c_str(), 1), 0);
    music.SetKind(kit::SoundKind::Music);
    music.SetVolume(-600);  // the game's own volume: 64 of 128 at full level
    const int musicCopies[] = {PlayedChannel(music, 1), PlayedChannel(music, 1)};
    const int effectCopy = PlayedChannel(effect, 1);
    struct Case {
        kit::SoundLevels levels;
        int musicVolume;
        int effectVolume;
    };
    // A level scales the amplitude by its square: music at 50 turns 64 into 64 * 0.25 = 16, and
    // effects at 10 turn 128 into 1.28, kept as 1. The last row uses 250 as 100 and -4 as 0.
    const Case cases[] = {
        {{true, 100, 100}, 64, 128},  // the defaults change nothing
        {{true, 50, 100}, 16, 128},   // half the slider is a quarter of the amplitude
        {{true, 100, 10}, 64, 1},    {{true, 0, 100}, 0, 128},  // --nomusic
        {{true, 100, 0}, 64, 0},                                // --nosfx
        {{false, 100, 100}, 0, 0},                              // sound off
        {{true, 250, -4}, 64, 0},                               // clamped to 0 .. 100
    };
    for (const Case& c : cases) {
        kit::SetSoundLevels(c.levels);
        for (int ch : musicCopies) EXPECT_EQ(mixer.channels[ch].volume, c.musicVolume) << c.levels.music;
        EXPECT_EQ(mixer.channels[effectCopy].volume, c.effectVolume) << c.levels.effects;
        EXPECT_TRUE(mixer.channels[effectCopy].playing) << "a level never stops a sound";
    }
    // The stored levels are the limited ones, so a caller that reads them back sees 100 and 0
    // rather than the 250 and -4 of the last row.
    EXPECT_EQ(kit::GetSoundLevels().music, 100);
    EXPECT_EQ(kit::GetSoundLevels().effects, 0);
    // Still the one start from before the loop: going through volume 0 and sound off neither ended
    // the looping copy nor started it again.
    EXPECT_EQ(mixer.channels[effectCopy].starts, 1);

    kit::SetSoundLevels({true, 50, 100});
    SoundBuffer later;
    ASSERT_EQ(later.Load(device.get(), wave.c_str(), 1), 0);
    // The kind is set after the load, so the level of the new kind has to reach channels that
    // already exist. From 128, half the slider leaves a quarter, 32.
    later.SetKind(kit::SoundKind::Music);
    EXPECT_EQ(mixer.channels[PlayedChannel(later, 0)].volume, 32) << "loaded after the level was set";
}

TEST(SilentSound, EveryCallSucceedsWithoutASoundDevice) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string at once, because the pointer from getenv may no longer hold once the
    // variable is changed.
    const std::string saved = before ? before : "";
    testsupport::SetEnv("SDL_AUDIODRIVER", "no-such-driver");
    {
        KitSound real;
        // This first shows that a normal device really fails under this driver name, so the
        // success below can only come from the silent mode.
        ASSERT_LT(real.Create(nullptr, 0), 0) << "no device opens on a driver that does not exist";
    }
    TempFolder folder;
    const std::string tone = folder.Write("tone.wav", ToneWave({22050, 16, 1}, 100));
    // Must come after the block above has closed its device and before the next one opens, since
    // the mode cannot change under an open device.
    ASSERT_TRUE(kit::UseSilentSound(true));
    {
        KitSound silent;
        ASSERT_EQ(silent.Create(nullptr, 0), 0);
        EXPECT_FALSE(kit::UseSilentSound(false)) << "not under an open device";
        SoundBuffer sound;
        EXPECT_EQ(sound.Load(&silent, tone.c_str(), 2), 0);
        EXPECT_EQ(sound.Play(1), 0);
        EXPECT_EQ(sound.Play(0), 0);
        EXPECT_EQ(sound.SetVolume(-1000), 0);
        EXPECT_EQ(sound.Stop(), 0);
        // The looping play was accepted but stopped just above, so nothing may be reported as
        // playing.
        EXPECT_FALSE(sound.IsPlaying());
        // A broken file is still named and stays unloaded, as with a device.
        SoundBuffer broken;
        EXPECT_LT(broken.Load(&silent, folder.Write("bad.wav", "RIFF").c_str(), 1), 0);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio was started";
    }
    // The silent device has gone with its block, so the switch back is accepted now, where the
    // same call inside the block was refused.
    EXPECT_TRUE(kit::UseSilentSound(false));
    // With no earlier setting the variable becomes "dummy", the driver the tests below need, so
    // they run the same whether or not this test came first.
    testsupport::SetEnv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str());
}

// ---- the real SDL_mixer, on SDL's dummy audio driver ----

class SdlMixerSound : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before Create, because SDL reads the variable when audio
        // starts. The dummy driver needs no sound hardware.
        testsupport::SetEnvDefault("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(device.Create(nullptr, 0), 0) << "the dummy audio driver must open";
    }
    KitSound device;
    TempFolder folder;
};

TEST_F(SdlMixerSound, WavesOfEveryLayoutAreConvertedAndPlay) {
    struct Case {
        const char* name;
        WaveFormat format;
    };
    const Case cases[] = {
        {"mono8_11025.wav", {11025, 8, 1}},
        {"stereo16_22050.wav", {22050, 16, 2}},
        {"stereo8_44100.wav", {44100, 8, 2}},
        {"mono16_44100.wav", {44100, 16, 1}},
    };
    constexpr int kToneMs = 800;
    // Rate conversion may add or drop a few frames at the ends, so the length is compared with a
    // small margin.
    constexpr int kLengthToleranceMs = 5;
    for (const Case& c : cases) {
        SoundBuffer sound;
        const std::string file = folder.Write(c.name, ToneWave(c.format, kToneMs));
        ASSERT_EQ(sound.Load(&device, file.c_str(), 2), 0) << c.name;
        EXPECT_TRUE(sound.IsLoaded());
        EXPECT_EQ(sound.Copies(), 2);
        // Without conversion the length would be far off: the 8820 frames of the 11025 Hz tone,
        // taken as 44100 Hz, would last 200 ms instead of 800.
        EXPECT_NEAR(sound.LengthMs(), kToneMs, kLengthToleranceMs) << c.name << ": rate converted";
        // Looping keeps the check on the next line independent of timing, since the sound cannot
        // run out before it is asked.
        EXPECT_EQ(sound.Play(1), 0);
        EXPECT_TRUE(sound.IsPlaying());
        EXPECT_EQ(sound.SetVolume(-1000), 0);
        EXPECT_EQ(sound.Stop(), 0);
        EXPECT_FALSE(sound.IsPlaying());
    }
}

TEST_F(SdlMixerSound, BrokenWavesFailCleanly) {
    const std::string good = ToneWave({22050, 16, 1}, 200);
    std::string badFormat = good;
    // The format tag sits at byte 20, after the 12-byte RIFF header and the 8-byte head of the
    // format chunk. Changing its low byte is enough.
    badFormat[20] = 0x55;  // the format tag of MPEG layer 3
    std::string noChannels = good;
    // The channel count follows at byte 22. Its high byte is already 0, so clearing the low one
    // leaves no channels at all.
    noChannels[22] = 0;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cuts are chosen by offset: 30 bytes end inside the format chunk, which runs from 20 to
    // 35, and 36 end just before the word "data".
    const Case cases[] = {
        {"header_cut.wav", good.substr(0, 30)},
        {"no_data_chunk.wav", good.substr(0, 36)},
        {"bad_format.wav", badFormat},
        {"no_channels.wav", noChannels},
        {"garbage.wav", std::string(4096, '\x5a')},
    };
    for (const Case& c : cases) {
        SoundBuffer sound;
        EXPECT_LT(sound.Load(&device, folder.Write(c.name, c.bytes).c_str(), 1), 0) << c.name;
        EXPECT_FALSE(sound.IsLoaded()) << c.name;
        EXPECT_LT(sound.Play(0), 0) << c.name;
    }
    // Cut inside the samples: whatever the decoder makes of it, nothing breaks.
    SoundBuffer cut;
    // The file is 44 + 8820 = 8864 bytes, so 4433 are kept. That leaves 4389 bytes of samples, an
    // odd number that splits a 16-bit sample. The results are not checked, because both a refusal
    // and a shorter sound are allowed.
    cut.Load(&device, folder.Write("data_cut.wav", good.substr(0, good.size() / 2 + 1)).c_str(), 1);
    cut.Play(1);
    cut.Stop();
    // Holds either way: a refused load has length 0, and a shortened one cannot last longer than
    // the whole tone.
    EXPECT_LE(cut.LengthMs(), 200);
}

}  // namespace
