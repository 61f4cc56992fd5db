#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace sp {

AudioDevice::AudioDevice(bool tryDevice, bool anyDriver) {
    if (!tryDevice) {
        description_ = "silent (headless)";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        description_ = std::string("silent (no audio: ") + SDL_GetError() + ")";
    } else {
        subsystem_ = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || (!anyDriver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))) {
            // Those drivers play to nowhere on their own clock; our silent backend keeps
            // the game's clock instead, which is what tests and headless runs need.
            description_ = std::string("silent (driver ") + (driver ? driver : "none") + ")";
        } else {
            SDL_AudioSpec want{}, have{};
            want.freq = SoftwareMixer::kSampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = SoftwareMixer::kChannels;
            want.samples = 1024;
            want.callback = &AudioDevice::callback;
            want.userdata = this;
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device_ == 0) {
                description_ = std::string("silent (no sound device: ") + SDL_GetError() + ")";
            } else {
                description_ = std::string("device via ") + driver;
                SDL_PauseAudioDevice(device_, 0);
            }
        }
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
        }
    }
    Debug::Log("Audio: " + description_ + ", 48 kHz stereo mixer");
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}
void AudioDevice::Unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioDevice::AdvanceSilent(double seconds) {
    if (device_ != 0 || !(seconds > 0)) return;
    double frames = seconds * SoftwareMixer::kSampleRate + carry_;
    double whole = std::floor(frames);
    carry_ = frames - whole;
    // Long stalls are played out in one step; the mixer advances analytically.
    mixer_.Advance(int(std::min(whole, double(SoftwareMixer::kSampleRate) * 3600)));
}

void AudioDevice::callback(void* self, uint8_t* stream, int len) {
    // SDL holds the device lock while this runs.
    auto* d = static_cast<AudioDevice*>(self);
    d->mixer_.Mix(reinterpret_cast<float*>(stream), len / int(sizeof(float) * SoftwareMixer::kChannels));
}

}  // namespace sp
