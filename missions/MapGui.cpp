/*
 * Animates the minimap between a small corner square and a large one, and supplies it with the
 * player and the mission markers. A click picks the direction, Update moves currentW towards the
 * target width, and apply derives both the rectangle and the zoom from that one width. StartMe
 * must have set the two end widths before the animation means anything, so Start calls it if
 * nobody has.
 */
#include "missions/MapGui.h"

#include <algorithm>

#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "missions/Misssion.h"
#include "missions/StartMission.h"
#include "platform/minimap/MiniMap.h"

namespace sp {

namespace {
constexpr float kWholeMapFactor = 3.3f;
constexpr float kDefaultButton = 150;  // design pixels, when the button has no rect
}  // namespace

void MapGui::Awake() {
    if (!miniMap) miniMap = runtime().FindObjectOfType<MiniMap>(true);
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.get()) b->onClick.AddListener([this] { onClickMap(); });
}

void MapGui::OnEnable() {
    spawnSub_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) { setPlayer(p ? p->transform() : nullptr); }, this);
}

void MapGui::OnDisable() {
    EventManager::OnPlayerSpawned.Unsubscribe(spawnSub_);
    spawnSub_ = 0;
}

// The player is kept here as well as in the minimap, so that apply can hand it over later if the
// minimap has none. A null clears both.
void MapGui::setPlayer(Transform* t) {
    playerPosition = t;
    if (MiniMap* m = miniMap.get()) m->player = t;
}

void MapGui::Start() {
    if (missionAnchors.empty())
        if (GameObject* missions = runtime().FindObject("Missions"))
            for (StartMission* s : missions->GetComponentsInChildren<StartMission>(true)) missionAnchors.push_back(s);
    // A minimap that already has markers is left as it is, which avoids duplicates.
    if (MiniMap* m = miniMap.get(); m && m->markerCount() == 0) {
        // The spots the player can drive into; without any, the mission anchors.
        std::vector<Misssion*> spots = runtime().FindObjectsOfType<Misssion>(true);
        if (!spots.empty()) {
            for (Misssion* s : spots) m->AddMarker(s->transform());
        } else {
            for (const Ref<StartMission>& a : missionAnchors)
                if (a) m->AddMarker(a->SpawnStart ? a->SpawnStart.get() : a->transform());
        }
    }
    if (!started_) StartMe();
}

void MapGui::StartMe() {
    started_ = true;
    float w = 0;
    if (RectTransform* r = GetComponent<RectTransform>()) w = r->screenRect().width;
    // A width of 1 or less counts as no usable rect. With a WidthRatio of 1.5 the fallback is 225
    // pixels.
    if (w <= 1) w = kDefaultButton * Config::WidthRatio;
    wMiniMap = w;
    // A 200 pixel button gives 660, or 500 on a screen 500 pixels high.
    wWholeMap = std::min(kWholeMapFactor * wMiniMap, float(Screen::height()));
    currentW = wMiniMap;
    Step = StepSmall;
    apply();
}

void MapGui::wholemapShow() {
    if (!isActive) return;
    Step = StepGrowing;
    // Starting from the current width lets a click in mid-animation reverse the movement without a
    // jump.
    wFrom = currentW;
    timeStep = 0;
    if (AudioSource* a = sound.get()) a->Play();
}

void MapGui::wholemapHide() {
    if (!isActive) return;
    Step = StepShrinking;
    wFrom = currentW;
    timeStep = 0;
    if (AudioSource* a = sound.get()) a->Play();
}

void MapGui::onClickMap() {
    const bool driving = Config::Step == Config::stepInGame || Config::Step == Config::stepInGameButNotReady;
    // While driving, a click during growth turns it back and one during shrinking grows it again.
    // Outside driving the map can only be made smaller.
    if (driving && (Step == StepSmall || Step == StepShrinking)) wholemapShow();
    else if (Step != StepSmall) wholemapHide();
}

Rect MapGui::mapRect() const { return Rect(float(Screen::width()) - currentW, 0, currentW, currentW); }

void MapGui::Update() {
    const float dt = Time::deltaTime();
    if (Step == StepGrowing || Step == StepShrinking) {
        const float target = Step == StepGrowing ? wWholeMap : wMiniMap;
        // timeStep is a fraction of the animation, not seconds: at Speed 10 it reaches 1 after 0.1
        // s.
        timeStep += dt * Speed;
        if (timeStep < 1) {
            currentW = wFrom + Mathf::Clamp01(timeStep) * (target - wFrom);
        } else {
            currentW = target;
            Step = Step == StepGrowing ? StepWhole : StepSmall;
        }
    }
    apply();
}

void MapGui::apply() {
    MiniMap* m = miniMap.get();
    if (!m) return;
    m->SetScreenRect(mapRect());
    // Zoomed out with the width: the small map shows a part of the world, the whole map all of it.
    float t = wWholeMap > wMiniMap ? Mathf::Clamp01((currentW - wMiniMap) / (wWholeMap - wMiniMap)) : 0.0f;
    // Between widths 200 and 660, a width of 430 gives t = 0.5, and the default small zoom of 0.3
    // becomes 0.65.
    m->SetZoom(Mathf::Lerp(ZoomMiniMap, 1.0f, t));
    if (!m->player && playerPosition) m->player = playerPosition.get();
}

}  // namespace sp
