#pragma once
// The runtime's audio: the device (or silent backend), the mixer groups, the global
// pause and volume, and the per-frame bookkeeping of every AudioSource (order 900,
// in EndFrame): volumes, pitch, 3D attenuation and pan go to the mixer; play
// positions and ended clips come back.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineModule.h"

namespace sp {

class AudioListener;
class AudioSource;
class Runtime;

class AudioModule final : public EngineModule {
public:
    // Tries a sound device unless the runtime is headless.
    explicit AudioModule(Runtime& rt);
    AudioModule(Runtime& rt, bool tryDevice, bool anyDriver = false);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // The runtime's module, added if missing (also registers the clip loader). The app
    // calls it at start-up; sources call it on demand.
    static AudioModule& Install(Runtime& rt);

    int order() const override { return ModuleOrder::Audio; }
    void EndFrame() override;

    AudioDevice& device() { return *device_; }
    AudioMixer& mixer() { return mixer_; }
    bool silent() const { return device_->silent(); }

    bool paused() const { return paused_; }
    void SetPaused(bool p);
    float volume() const { return volume_; }
    void SetVolume(float v);

    // ----- used by sources and listeners
    void Add(AudioSource* s);
    void Remove(AudioSource* s);
    void Add(AudioListener* l);
    void Remove(AudioListener* l);
    AudioListener* listener() const;
    // Left/right gains of a source, all volumes, groups and distance included.
    void GainsFor(const AudioSource& s, float volumeScale, float& left, float& right);
    // One log line per distinct problem, not one per frame.
    void WarnOnce(const std::string& key, const std::string& message);

    Runtime& runtime() const { return rt_; }

private:
    Runtime& rt_;
    std::unique_ptr<AudioDevice> device_;
    AudioMixer mixer_;
    bool paused_ = false;
    float volume_ = 1;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::set<std::string> warned_;
};

}  // namespace sp
