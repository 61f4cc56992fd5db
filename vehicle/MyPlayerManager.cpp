#include "vehicle/MyPlayerManager.h"

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"

namespace sp {

void MyPlayerManager::Awake() {
    Config::Step = Config::stepRotation;
    Config::showIntro = false;
    Config::comeFromOpengl = true;
    Config::winNbStar = 0;
    Config::PauseBecauseInterstitial = false;
    if (!Config::muteAll) AudioListener::SetPause(false);
    if (GameObject* menu = GameObject::Find("CanvasMenu")) menu->SetActive(false);
}

}  // namespace sp
