#pragma once
// The police siren: one of its clips, picked at random each time it starts, played flat
// (not positional) on the sound source of its object.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace sp {

class AudioClip;
class AudioSource;

class Siren : public Component {
public:
    static constexpr float Volume = 0.47f;

    std::vector<std::shared_ptr<AudioClip>> a;

    void Play();
    void Stop();
    // The clip chosen by the last Play (null before any, or with no clip).
    const std::shared_ptr<AudioClip>& lastClip() const { return last_; }

    void Start() override;

private:
    AudioSource* source();
    std::shared_ptr<AudioClip> last_;
};

}  // namespace sp
