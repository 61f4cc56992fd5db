#pragma once
// The race scene's music and interface sounds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;

class SoundManager : public Component {
public:
    Ref<AudioSource> carImapact;
    Ref<AudioSource> finishLine;
    Ref<AudioSource> notificationSmall;
    Ref<AudioSource> notificationMain;
    Ref<AudioSource> carEliminated;
    Ref<AudioSource> carCrash;
    Ref<AudioSource> BGM;

    // The scene's sound manager; logs when there is none.
    static SoundManager* Instance();
    static SoundManager* InstanceIfAny();

    void Start() override;
    void PlayAudio(AudioSource* source);

private:
    inline static Ref<SoundManager> instance_;
};

}  // namespace sp
