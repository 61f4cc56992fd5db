/*
 * Writes driving state to the preferences at spawn, on pause and on destruction. The spawn event
 * records the car and sets spawned_, which the pause and destroy saves require. LateUpdate keeps a
 * copy of the fuel level, so save still has a value when the dashboard has gone first.
 */
#include "missions/UIActive.h"

#include <sstream>

#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "vehicle/ToolBoard.h"

namespace sp {

void UIActive::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            // Set before SavePref, so the position stored is the new car's; a null car leaves the
            // previous one in place.
            if (p) player = p->transform();
            spawned_ = true;
            SavePref();
        },
        this);
}

void UIActive::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

void UIActive::Start() {
    if (!myTool) myTool = runtime().FindObjectOfType<ToolBoard>(true);
}

void UIActive::LateUpdate() {
    if (ToolBoard* tool = myTool.get()) {
        lastFuel_ = tool->FillFuelCL;
        hasFuel_ = true;
    }
}

void UIActive::OnApplicationPause(bool paused) {
    // Coming back from a pause saves nothing.
    if (paused && spawned_) save();
}

void UIActive::OnDestroy() {
    // Only once a car was driven here: a scene torn down before any spawn has nothing new.
    // The dashboard and the car may be gone already; what is left is saved.
    if (spawned_) save();
}

void UIActive::SavePref() {
    if (!myTool) myTool = runtime().FindObjectOfType<ToolBoard>(true);
    save();
}

void UIActive::save() {
    if (Config::DEBUG) {
        std::ostringstream s;
        s << "Save PlayerPrefs : Kilometer " << Config::DistanceKM << " - Maxspeed " << Config::MaxSpeed
          << " - LastPos - Fuel";
        Debug::Log(s.str());
    }
    PlayerPrefs::SetFloat("distancekm", Config::DistanceKM);
    PlayerPrefs::SetFloat("maxspeed", Config::MaxSpeed);
    // Without a car the position keys keep the values of the last save.
    if (Transform* t = player.get()) {
        const Vector3 p = t->position();
        PlayerPrefs::SetFloat("lastposX", p.x);
        PlayerPrefs::SetFloat("lastposY", p.y);
        PlayerPrefs::SetFloat("lastposZ", p.z);
    }
    PlayerPrefs::Save();
    if (ToolBoard* tool = myTool.get()) {
        lastFuel_ = tool->FillFuelCL;
        hasFuel_ = true;
    }
    // Until a dashboard has been seen, the stored fuel is left alone and not overwritten with the
    // initial 1.
    if (hasFuel_) {
        PlayerPrefs::SetFloat("fuel", lastFuel_);
        PlayerPrefs::Save();
    }
}

}  // namespace sp
