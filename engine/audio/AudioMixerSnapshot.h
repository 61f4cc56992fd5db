#pragma once
// A saved set of mixer group volumes ("in the tunnel": music down, engine up...).
// TransitionTo glides every group it names from its current volume to the
// snapshot's over the given real-time seconds; groups it does not name stay as they are.
#include <map>
#include <string>

namespace sp {

class AudioMixer;

class AudioMixerSnapshot {
public:
    const std::string& name() const { return name_; }
    const std::map<std::string, float>& volumes() const { return volumes_; }
    void SetVolume(const std::string& group, float volume);
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer& m, std::string name) : mixer_(&m), name_(std::move(name)) {}
    AudioMixer* mixer_;
    std::string name_;
    std::map<std::string, float> volumes_;
};

}  // namespace sp
