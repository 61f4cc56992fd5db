#include "ads/SplashPanel.h"

#include <charconv>
#include <string>

#include "ads/WaitExtension.h"
#include "engine/core/Debug.h"
#include "engine/ui/Slider.h"

namespace sp {

namespace {
// Shortest text that reads back as the same float: "0", "0.9".
std::string splashShortFloat(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}
}  // namespace

void SplashPanel::Start() {
    load_ = SceneManager::LoadSceneAsync(sceneBuildIndex);
    load_->allowSceneActivation = false;
    Debug::Log("Pro :" + splashShortFloat(load_->progress()));
}

void SplashPanel::Update() {
    if (!load_ || load_->isDone() || animating_) return;
    // The held load stops at 0.9; compare with a little slack for the float steps.
    if (load_->progress() < 0.9f - 1e-4f) return;
    animating_ = true;
    AsyncOperationPtr op = load_;
    WaitExtension::AnimateSlider(this, Slider.get(), 0.9f, animationSeconds, [op] { op->allowSceneActivation = true; });
}

}  // namespace sp
