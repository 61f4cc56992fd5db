/*
 * Keeps linear volumes by group name and moves them over time. A snapshot transition becomes one
 * glide per named group; Update writes each glide's progress into the same map that
 * EffectiveVolume reads, so listeners of a volume need not know about glides.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Runtime.h"

namespace sp {

AudioMixer::AudioMixer() { groups_[kMaster] = 1; }

AudioMixer& AudioMixer::Main() { return AudioModule::Install(Runtime::Current()).mixer(); }

// NaN and infinity become 1; finite values are held in 0..4.
float AudioMixer::clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, kMaxVolume) : 1.0f; }

void AudioMixer::AddGroup(const std::string& name, float volume) {
    if (name.empty()) return;
    groups_[name] = clampVolume(volume);
}

float AudioMixer::GetGroupVolume(const std::string& name) const {
    auto it = groups_.find(name.empty() ? std::string(kMaster) : name);
    return it == groups_.end() ? 1.0f : it->second;
}

void AudioMixer::SetGroupVolume(const std::string& name, float volume) {
    const std::string& n = name.empty() ? std::string(kMaster) : name;
    groups_[n] = clampVolume(volume);
    glides_.erase(n);
}

float AudioMixer::EffectiveVolume(const std::string& group) const {
    float master = GetGroupVolume(kMaster);
    // Master is returned once here, not squared. With Master 0.5, a group at 0.8 yields 0.4.
    if (group.empty() || group == kMaster || !HasGroup(group)) return master;
    return master * GetGroupVolume(group);
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& name, const std::map<std::string, float>& volumes) {
    // An existing snapshot object is refilled in place, so pointers handed out earlier stay valid.
    auto& slot = snapshots_[name];
    if (!slot) slot.reset(new AudioMixerSnapshot(*this, name));
    slot->volumes_.clear();
    for (auto& [g, v] : volumes) slot->SetVolume(g, clampVolume(v));
    return slot.get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    auto it = snapshots_.find(name);
    return it == snapshots_.end() ? nullptr : it->second.get();
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& s, float seconds) {
    for (auto& [g, target] : s.volumes()) {
        float to = clampVolume(target);
        // Zero, negative and NaN durations all take this immediate path, which also keeps Update
        // from dividing by zero.
        if (!(seconds > 0)) {
            groups_[g] = to;
            glides_.erase(g);
        } else {
            // Starting from the current volume lets a new transition take over a half-finished
            // glide without a jump.
            glides_[g] = Glide{GetGroupVolume(g), to, 0, seconds};
        }
    }
}

void AudioMixer::Update(float dt) {
    if (!(dt > 0)) return;
    for (auto it = glides_.begin(); it != glides_.end();) {
        Glide& gl = it->second;
        gl.elapsed += dt;
        // The small margin keeps float sums of frame times from leaving a glide unfinished.
        float t = gl.elapsed >= gl.duration * (1 - 1e-5f) ? 1.0f : gl.elapsed / gl.duration;
        // Halfway from 1 to 0.2 gives 0.6.
        groups_[it->first] = gl.from + (gl.to - gl.from) * t;
        it = t >= 1.0f ? glides_.erase(it) : std::next(it);
    }
}

}  // namespace sp
