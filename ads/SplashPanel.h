#pragma once
// The start scene's splash: loads the scene at build index 1 in the background with
// its activation held back; once the load has reached 0.9 it moves the progress bar to
// 0.9 over `animationSeconds` and then lets the loaded scene open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace sp {

class Slider;

class SplashPanel : public Component {
public:
    Ref<sp::Slider> Slider;  // progress bar (optional)
    int sceneBuildIndex = 1;
    float animationSeconds = 4;

    void Start() override;
    void Update() override;

    const AsyncOperationPtr& load() const { return load_; }
    bool animating() const { return animating_; }

private:
    AsyncOperationPtr load_;
    bool animating_ = false;
};

}  // namespace sp
