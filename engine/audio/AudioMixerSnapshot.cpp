/*
 * Stores a snapshot's volumes and passes transitions to its mixer; naming an unknown group creates
 * it there at 1.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"

namespace sp {

void AudioMixerSnapshot::SetVolume(const std::string& group, float volume) {
    volumes_[group] = volume;
    if (!mixer_->HasGroup(group)) mixer_->AddGroup(group, 1);
}

void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->TransitionTo(*this, seconds); }

}  // namespace sp
