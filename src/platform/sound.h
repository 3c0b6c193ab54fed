// sound.h -- KitSound and SoundBuffer: the sound device and loaded effects in one or more copies.
#pragma once

#include <memory>
#include <string>

#include "platform/win.h"

namespace kit {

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
    // the buffer then stays silent.
    int Load(KitSound* device, const char* fileName, int copies);
    // 0 once, 1 looping. A single copy that is still playing is not restarted; with several
    // copies the next copy plays.
    int Play(int loop);
    // Stops and rewinds every copy.
    int Stop();
    // Hundredths of a decibel, 0 = full volume, negative quieter.
    int SetVolume(int hundredthsOfDb);

    bool IsLoaded() const;
    int Copies() const;
    bool IsPlaying() const;           // any copy
    int Volume() const { return volume_; }
    const std::string& FileName() const { return fileName_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string fileName_;
    int volume_ = 0;
};

}  // namespace kit
