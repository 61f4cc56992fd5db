/*
 * Turns play, pause and stop calls into voices of the shared mixer. A source holds one voice id
 * for its main clip, where 0 means none, and a list of ids for one-shots. Starting a sound creates
 * a voice with its gains already computed; afterwards push sends the current settings and pull
 * brings back the position and drops ended voices. Both expect the caller to hold the device lock.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace sp {

AudioSource::~AudioSource() {
    // The module clears this pointer when it is destroyed first, so a surviving source leaves it
    // alone.
    if (module_) {
        stopVoices();
        module_->Remove(this);
    }
}

void AudioSource::Awake() {
    module_ = &AudioModule::Install(runtime());
    // Registration lasts until the destructor; disabling only stops the voices.
    module_->Add(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    stopVoices();
    playing_ = paused_ = false;
}

bool AudioSource::ready(const char* what) {
    if (!gameObject()) return false;
    if (!module_) {  // a sibling's Awake may play us before our own Awake ran
        module_ = &AudioModule::Install(runtime());
        module_->Add(this);
    }
    if (!enabled() || !gameObject()->activeInHierarchy()) {
        // The instance id in the key gives each source its own single warning.
        module_->WarnOnce(
            "inactive:" + std::to_string(GetInstanceID()),
            std::string("Audio: ") + what + " on the inactive source of '" + gameObject()->name + "' is ignored");
        return false;
    }
    return true;
}

void AudioSource::start(double delay) {
    if (!ready("Play")) return;
    if (!clip) {
        module_->WarnOnce("noclip:" + std::to_string(GetInstanceID()),
                          "Audio: the source of '" + gameObject()->name + "' has no clip to play");
        return;
    }
    // A position set while no voice existed is used once: SetTime(3) and Play begin at 3 s, and
    // the following Play begins at 0.
    double at = startAtSet_ ? time_ : 0.0;
    startAtSet_ = false;
    VoiceParams p;
    p.clip = clip;
    p.pitch = pitch;
    p.loop = loop;
    p.ignoreListenerPause = ignoreListenerPause;
    // Computing the gains now gives the voice its proper level from the first sample, before the
    // next push.
    module_->GainsFor(*this, 1, p.gainLeft, p.gainRight);
    AudioLock lock(module_->device());
    SoftwareMixer& m = module_->device().mixer();
    // Replaying replaces the main voice, while running one-shots carry on.
    if (voice_) m.Stop(voice_);
    voice_ = m.Start(p, at, delay);
    voiceClip_ = voice_ ? clip : nullptr;
    playing_ = voice_ != 0;
    paused_ = false;
    time_ = playing_ ? float(at) : 0.0f;
    if (!voice_) module_->WarnOnce("full", "Audio: too many sounds at once; some are skipped");
}

void AudioSource::Play() { start(0); }

// Negative, zero and non-finite delays start at once.
void AudioSource::PlayDelayed(float seconds) { start(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!ready("PlayOneShot")) return;
    if (!oneShot) {
        module_->WarnOnce("noshot:" + std::to_string(GetInstanceID()),
                          "Audio: PlayOneShot without a clip on '" + gameObject()->name + "'");
        return;
    }
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    VoiceParams p;
    p.clip = oneShot;
    p.pitch = pitch;
    p.ignoreListenerPause = ignoreListenerPause;
    module_->GainsFor(*this, scale, p.gainLeft, p.gainRight);
    AudioLock lock(module_->device());
    int id = module_->device().mixer().Start(p);
    // The scale is stored because push recalculates the gains every frame.
    if (id) oneShots_.push_back({id, scale, oneShot});
    else module_->WarnOnce("full", "Audio: too many sounds at once; some are skipped");
}

void AudioSource::stopVoices() {
    // Returning early avoids taking the device lock when there is nothing to stop.
    if (!module_ || (!voice_ && oneShots_.empty())) return;
    AudioLock lock(module_->device());
    SoftwareMixer& m = module_->device().mixer();
    if (voice_) m.Stop(voice_);
    for (auto& o : oneShots_) m.Stop(o.id);
    voice_ = 0;
    voiceClip_.reset();
    oneShots_.clear();
}

void AudioSource::Stop() {
    stopVoices();
    playing_ = paused_ = false;
    time_ = 0;
    // A start position set earlier is dropped too, and since OnDisable calls Stop, it does not
    // survive disabling.
    startAtSet_ = false;
}

void AudioSource::Pause() {
    // One-shots alone are enough to make a source pausable.
    if (!playing_ && oneShots_.empty()) return;
    paused_ = true;
    if (module_) {
        AudioLock lock(module_->device());
        // Pushing now makes the pause take effect without waiting for the end of the frame.
        push(module_->device().mixer());
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (module_) {
        AudioLock lock(module_->device());
        push(module_->device().mixer());
    }
}

void AudioSource::SetTime(float seconds) {
    float t = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (voice_ && module_) {
        if (clip) t = std::min(t, clip->length());
        AudioLock lock(module_->device());
        module_->device().mixer().Seek(voice_, t);
        // Reading the position back makes time() report where the mixer really placed the voice.
        time_ = float(module_->device().mixer().Status(voice_).seconds);
    } else {
        time_ = t;
        startAtSet_ = true;
    }
}

void AudioSource::push(SoftwareMixer& m) {
    VoiceParams p;
    p.pitch = pitch;
    p.paused = paused_;
    p.ignoreListenerPause = ignoreListenerPause;
    if (voice_) {
        // Compares with the clip the voice was started on, since the public field can change at
        // any moment.
        if (clip != voiceClip_) {
            // The clip was swapped: the new one waits for the next Play.
            m.Stop(voice_);
            voice_ = 0;
            voiceClip_.reset();
            playing_ = paused_ = false;
            time_ = 0;
        } else {
            p.clip = voiceClip_;
            p.loop = loop;
            module_->GainsFor(*this, 1, p.gainLeft, p.gainRight);
            m.Update(voice_, p);
        }
    }
    for (const OneShot& o : oneShots_) {
        p.clip = o.clip;
        // The parameters are shared with the main voice above, whose loop setting must not carry
        // over to one-shots.
        p.loop = false;
        module_->GainsFor(*this, o.scale, p.gainLeft, p.gainRight);
        m.Update(o.id, p);
    }
}

void AudioSource::pull(SoftwareMixer& m) {
    if (voice_) {
        VoiceStatus st = m.Status(voice_);
        // A voice the mixer no longer knows is treated like one that ended.
        if (!st.exists || st.ended) {
            m.Stop(voice_);
            voice_ = 0;
            voiceClip_.reset();
            playing_ = paused_ = false;
            time_ = 0;
        } else {
            time_ = float(st.seconds);
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        VoiceStatus st = m.Status(oneShots_[i].id);
        if (st.exists && !st.ended) {
            ++i;
            continue;
        }
        m.Stop(oneShots_[i].id);
        // The index stays put because erasing moves the next one-shot into this place.
        oneShots_.erase(oneShots_.begin() + long(i));
    }
}

}  // namespace sp
