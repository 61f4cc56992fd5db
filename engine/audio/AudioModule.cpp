/*
 * Connects sources and listeners to the device's software mixer. Both kinds register themselves as
 * raw pointers and must be removed before they die. Once a frame, EndFrame moves the group glides,
 * sends every source's settings to the mixer, and then collects positions and ended voices.
 * GainsFor is the one place where source volume, group volume and distance become left and right
 * gains.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace sp {

AudioModule::AudioModule(Runtime& rt) : AudioModule(rt, !rt.options().headless) {}

AudioModule::AudioModule(Runtime& rt, bool tryDevice, bool anyDriver)
    : rt_(rt), device_(std::make_unique<AudioDevice>(tryDevice, anyDriver)) {
    AudioClip::RegisterLoader(rt.resources());
}

AudioModule::~AudioModule() {
    // Sources outliving the module (never in a normal teardown) must not call back.
    for (AudioSource* s : sources_) s->module_ = nullptr;
    for (AudioListener* l : listeners_) l->module_ = nullptr;
    device_.reset();  // closes the device before the voices go
}

AudioModule& AudioModule::Install(Runtime& rt) {
    if (auto* m = rt.module<AudioModule>()) return *m;
    return *rt.AddModule(std::make_unique<AudioModule>(rt));
}

void AudioModule::SetPaused(bool p) {
    // The copy kept here answers paused() without taking the device lock.
    paused_ = p;
    AudioLock lock(*device_);
    device_->mixer().SetListenerPaused(p);
}

void AudioModule::SetVolume(float v) {
    volume_ = std::isfinite(v) ? Mathf::Clamp01(v) : 1.0f;
    AudioLock lock(*device_);
    device_->mixer().SetMasterGain(volume_);
}

void AudioModule::Add(AudioSource* s) {
    // A source can register from Awake and from an earlier play call; a duplicate entry would be
    // pushed and pulled twice per frame.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioModule::Remove(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}
void AudioModule::Add(AudioListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void AudioModule::Remove(AudioListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}
// The earliest registered listener counts; when it is removed, the next one takes over.
AudioListener* AudioModule::listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

void AudioModule::WarnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Debug::LogWarning(message);
}

void AudioModule::GainsFor(const AudioSource& s, float volumeScale, float& left, float& right) {
    auto finite = [](float v, float d) { return std::isfinite(v) ? v : d; };
    // The source volume is capped at 1 but volumeScale only from below, so a one-shot may be
    // louder than its source.
    float gain = s.mute ? 0.0f : Mathf::Clamp01(finite(s.volume, 1)) * std::max(0.0f, finite(volumeScale, 1));
    if (!s.mixerGroup.empty() && !mixer_.HasGroup(s.mixerGroup))
        WarnOnce("group:" + s.mixerGroup, "Audio: no mixer group '" + s.mixerGroup + "'; playing through Master");
    gain *= mixer_.EffectiveVolume(s.mixerGroup);

    float blend = Mathf::Clamp01(finite(s.spatialBlend, 0));
    AudioListener* l = listener();
    // Flat sound, or a scene without a listener, skips distance and pan.
    if (blend <= 0 || !l) {
        left = right = gain;
        return;
    }
    Vector3 lp = l->transform()->position();
    Vector3 d = s.transform()->position() - lp;
    float dist = d.magnitude();
    float minD = std::max(0.01f, finite(s.minDistance, 1));
    // Keeping the maximum at least 0.01 above the minimum prevents a division by zero in the
    // linear case.
    float maxD = std::max(minD + 0.01f, finite(s.maxDistance, 500));
    float att;
    // With distances 1 and 11, a source 6 away gets 0.5 linearly; in the other mode it gets 1/6.
    if (s.rolloffMode == AudioRolloffMode::Linear) att = 1.0f - Mathf::Clamp01((dist - minD) / (maxD - minD));
    else att = minD / std::clamp(dist, minD, maxD);
    // Almost on top of the listener there is no usable direction, so the sound stays centred.
    float pan = dist > 1e-4f ? Mathf::Clamp(Vector3::Dot(d / dist, l->transform()->right()), -1.0f, 1.0f) : 0.0f;
    // Blend 0.5 with attenuation 0.2 gives a factor of 0.6.
    gain *= 1.0f - blend + blend * att;
    float p = pan * blend;
    // Balance law: the centre keeps full level in both ears, a hard side silences the other.
    left = gain * (1.0f - std::max(0.0f, p));
    // For p = 0.5 the right ear keeps the full gain and the left gets half.
    right = gain * (1.0f - std::max(0.0f, -p));
}

void AudioModule::EndFrame() {
    float dt = std::max(0.0f, rt_.time().unscaledDeltaTime);
    mixer_.Update(dt);
    AudioLock lock(*device_);
    SoftwareMixer& m = device_->mixer();
    // Neither step adds or removes sources, so the list is stable here.
    for (AudioSource* s : sources_) s->push(m);
    device_->AdvanceSilent(dt);
    // Pulling after the silent advance lets a sound that ends within this frame be noticed in the
    // same frame.
    for (AudioSource* s : sources_) s->pull(m);
    m.RemoveEnded();
}

}  // namespace sp
