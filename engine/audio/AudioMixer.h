#pragma once
// Mixer groups and snapshots. Every source plays through one named group (its
// `mixerGroup`; empty means "Master"); a group's linear volume multiplies the
// "Master" group's. Snapshots set several group volumes at once, with a glide.
// The runtime's audio module owns one mixer: AudioMixer::Main().
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioMixerSnapshot.h"

namespace sp {

class AudioMixer {
public:
    static constexpr const char* kMaster = "Master";
    static constexpr float kMaxVolume = 4;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The current runtime's mixer (installs the audio module if needed).
    static AudioMixer& Main();

    void AddGroup(const std::string& name, float volume = 1);
    bool HasGroup(const std::string& name) const { return groups_.count(name) != 0; }
    float GetGroupVolume(const std::string& name) const;  // 1 for an unknown group
    // Sets at once; stops a running glide for that group.
    void SetGroupVolume(const std::string& name, float volume);
    // Volume a source in `group` plays at: the group's times Master's. Unknown: Master's.
    float EffectiveVolume(const std::string& group) const;

    // Adds (or replaces the volumes of) a snapshot; groups it names are created.
    AudioMixerSnapshot* AddSnapshot(const std::string& name, const std::map<std::string, float>& volumes);
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    void TransitionTo(const AudioMixerSnapshot& s, float seconds);
    bool transitioning() const { return !glides_.empty(); }

    // Advances glides; the audio module calls it every frame with real time.
    void Update(float dt);

private:
    struct Glide {
        float from, to;
        float elapsed, duration;
    };
    static float clampVolume(float v);

    std::map<std::string, float> groups_;
    std::map<std::string, Glide> glides_;
    std::map<std::string, std::unique_ptr<AudioMixerSnapshot>> snapshots_;
};

}  // namespace sp
