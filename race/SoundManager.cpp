/*
 * Finds the scene's sound manager, starts the race music and plays single sounds on request.
 */
#include "race/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "race/RuntimeData.h"

namespace sp {

SoundManager* SoundManager::InstanceIfAny() {
    SoundManager* s = instance_.get();
    if (s && !s->isDestroying()) return s;
    Runtime* rt = Runtime::CurrentOrNull();
    s = rt ? rt->FindObjectOfType<SoundManager>() : nullptr;
    // A failed search stores null, so the next call searches again and can find a manager that
    // appears later.
    instance_ = s;
    return s;
}

SoundManager* SoundManager::Instance() {
    SoundManager* s = InstanceIfAny();
    if (!s) Debug::LogError("There is no sound manager in the scene");
    return s;
}

void SoundManager::Start() {
    AudioSource* bgm = BGM.get();
    if (!bgm) return;
    if (auto rd = RuntimeData::Instance(); rd && !rd->gameplayMusic.empty()) {
        // Range leaves out its upper end, so the index stays inside the list; the empty list is
        // ruled out above.
        const std::string& name = rd->gameplayMusic[size_t(Random::Range(0, int(rd->gameplayMusic.size())))];
        if (auto clip = Resources::Load<AudioClip>(name)) bgm->clip = clip;
        else Debug::LogWarning("SoundManager: no music clip " + name);
    }
    // If no clip was loaded, whatever clip the source already had is played.
    if (bgm->clip) bgm->Play();
}

void SoundManager::PlayAudio(AudioSource* source) {
    if (source && source->clip) source->Play();
}

}  // namespace sp
