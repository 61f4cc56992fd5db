/*
 * Links each listener component to the runtime's audio module and forwards the global pause and
 * volume to it. Setting either installs the module when it is absent; reading does not, and then
 * gives unpaused and 1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Runtime.h"

namespace sp {

namespace {
AudioModule* current() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->module<AudioModule>() : nullptr;
}
}  // namespace

AudioListener::~AudioListener() {
    // Harmless after OnDisable, as removing an unlisted pointer changes nothing.
    if (module_) module_->Remove(this);
}

bool AudioListener::pause() { return current() && current()->paused(); }
void AudioListener::SetPause(bool paused) { AudioModule::Install(Runtime::Current()).SetPaused(paused); }
float AudioListener::volume() { return current() ? current()->volume() : 1.0f; }
void AudioListener::SetVolume(float v) { AudioModule::Install(Runtime::Current()).SetVolume(v); }

void AudioListener::OnEnable() {
    module_ = &AudioModule::Install(runtime());
    module_->Add(this);
}

void AudioListener::OnDisable() {
    if (module_) module_->Remove(this);
}

}  // namespace sp
