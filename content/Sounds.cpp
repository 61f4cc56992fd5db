#include "content/Sounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace sp {

AudioSource* addSound(GameObject* on, const std::string& clip, float volume, bool loop) {
    AudioSource* a = on->AddComponent<AudioSource>();
    a->playOnAwake = false;
    a->loop = loop;
    a->volume = volume;
    a->clip = Resources::Load<AudioClip>("sounds/" + clip);
    return a;
}

}  // namespace sp
