#pragma once
// Where the mixer's output goes: an SDL audio device (48 kHz float stereo, our own
// callback on SDL's audio thread), or, with no usable device (headless runs, CI's
// dummy driver, no sound card), a silent backend that advances the mixer by the
// frame's time so sounds still play out and end on schedule.
//
// The mixer is shared with the audio thread: touch it only between Lock and Unlock.
#include <cstdint>
#include <string>

#include "engine/audio/SoftwareMixer.h"

namespace sp {

class AudioDevice {
public:
    // `tryDevice` false: silent from the start (headless). `anyDriver` (tests) also
    // plays into SDL's dummy driver, to run the real callback thread.
    explicit AudioDevice(bool tryDevice, bool anyDriver = false);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool silent() const { return device_ == 0; }
    const std::string& description() const { return description_; }

    void Lock();
    void Unlock();
    SoftwareMixer& mixer() { return mixer_; }

    // Silent backend only: plays `seconds` of nothing (no-op with a real device).
    void AdvanceSilent(double seconds);

private:
    static void callback(void* self, uint8_t* stream, int len);

    SoftwareMixer mixer_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    double carry_ = 0;  // fraction of an output frame not yet played
    std::string description_;
};

// Holds the device lock for a scope.
class AudioLock {
public:
    explicit AudioLock(AudioDevice& d) : d_(d) { d_.Lock(); }
    ~AudioLock() { d_.Unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    AudioDevice& d_;
};

}  // namespace sp
