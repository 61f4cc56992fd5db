#pragma once
// A sound emitter on a game object: one main clip (Play, loop, pitch, time...) plus
// any number of fire-and-forget one-shots. Settings are plain fields; changes reach
// the mixer at the end of the frame. With spatialBlend > 0 the volume falls off with
// the distance to the AudioListener and pans to its side.
//
// Playback runs in real time: pausing the game's clock (time scale 0) does not stop
// sounds; AudioListener::SetPause does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sp {

class AudioClip;
class AudioModule;
class SoftwareMixer;

enum class AudioRolloffMode {
    Logarithmic,  // minDistance / distance, held from maxDistance on
    Linear,       // 1 at minDistance down to 0 at maxDistance
};

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, 0..4 (2 = twice as fast, an octave up)
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` whenever the source becomes active
    bool ignoreListenerPause = false;
    float spatialBlend = 0;  // 0 flat 2D, 1 fully 3D
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    std::string mixerGroup;  // a group of AudioMixer::Main(); empty: "Master"

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the main clip plays (also during a start delay), false once it ended,
    // was stopped or is paused.
    bool isPlaying() const { return playing_ && !paused_; }
    // Position in the main clip, seconds. Setting it before Play makes Play start there.
    float time() const { return time_; }
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioModule;
    struct OneShot {
        int id;
        float scale;
        std::shared_ptr<AudioClip> clip;
    };
    bool ready(const char* what);
    void start(double delay);
    void stopVoices();
    // Under the device lock, at the end of the frame: settings to the mixer, then,
    // after the frame's sound has played, positions and ended voices back.
    void push(SoftwareMixer& m);
    void pull(SoftwareMixer& m);

    AudioModule* module_ = nullptr;
    int voice_ = 0;
    std::shared_ptr<AudioClip> voiceClip_;
    std::vector<OneShot> oneShots_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    bool startAtSet_ = false;
};

}  // namespace sp
