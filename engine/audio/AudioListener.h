#pragma once
// The ears of the scene (usually on the main camera): 3D sources are attenuated by
// their distance to it and panned to its left or right. The static functions are the
// global pause and the overall volume of the current runtime's audio.
#include "engine/core/Component.h"

namespace sp {

class AudioModule;

class AudioListener : public Component {
public:
    ~AudioListener() override;

    // Pausing stops every source where it is (except those ignoring the listener pause).
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float v);  // 0..1

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    AudioModule* module_ = nullptr;
};

}  // namespace sp
