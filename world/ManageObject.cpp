/*
 * Holds four lists of markers, one per distance rule, and on a refresh compares each marker's
 * distance to the camera with the limit its list supplies. Collect rebuilds the lists and Register
 * extends them, while AttachDistanceMarker only creates a marker. Hidden objects stay listed,
 * which is how they can be shown again. A marker that has gone leaves an empty entry, skipped
 * until the next Collect.
 */
#include "world/ManageObject.h"

#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "world/DistanceObject.h"
#include "world/DistanceObjectMini.h"
#include "world/DistanceObjectMission.h"
#include "world/DistanceObjectTrack.h"

namespace sp {

namespace {

// Switches only on a change: SetActive walks the object's whole hierarchy.
void setActive(Component* marker, bool on) {
    GameObject* go = marker->gameObject();
    if (go && go->activeSelf() != on) go->SetActive(on);
}

template <class T>
void gather(Runtime& rt, std::vector<Ref<T>>& out) {
    out.clear();
    // The argument includes inactive objects; without it, an object hidden at this moment would
    // stay out of the list and could not be switched on from here.
    for (T* m : rt.FindObjectsOfType<T>(true)) out.emplace_back(m);
}

template <class T, class F>
void evaluate(std::vector<Ref<T>>& list, const Vector3& from, F&& limitOf) {
    for (auto& r : list) {
        T* m = r.get();
        if (!m) continue;  // removed from the world since
        // The limit itself still counts as near. Distances add the two ground axes, so an offset
        // of 500 and 400 measures 900 and is hidden at a limit of 800, though the straight line is
        // only about 640.
        setActive(m, Utils::DistanceFast(from, m->transform()->position()) <= limitOf(*m));
    }
}

}  // namespace

void ManageObject::Start() {
    Collect();
    findCamera();
}

bool ManageObject::findCamera() {
    // A reference already set is kept. Otherwise the object named CameraName goes before the main
    // camera, and if neither exists Refresh tries again the next time it runs.
    if (player) return true;
    if (GameObject* cam = GameObject::Find(CameraName)) player = cam->transform();
    else if (Camera* main = Camera::main()) player = main->transform();
    return bool(player);
}

void ManageObject::Collect() {
    Runtime& rt = runtime();
    gather(rt, allObjects);
    gather(rt, allObjectsMini);
    gather(rt, allObjectsTrack);
    gather(rt, allObjectsMission);
}

void ManageObject::Register(Component* marker) {
    if (!marker) return;
    // The four marker classes are siblings, so at most one cast succeeds and the order does not
    // matter. There is no test for duplicates: a marker registered twice is simply checked twice.
    if (auto* m = dynamic_cast<DistanceObject*>(marker)) allObjects.emplace_back(m);
    else if (auto* m = dynamic_cast<DistanceObjectMini*>(marker)) allObjectsMini.emplace_back(m);
    else if (auto* m = dynamic_cast<DistanceObjectTrack*>(marker)) allObjectsTrack.emplace_back(m);
    else if (auto* m = dynamic_cast<DistanceObjectMission*>(marker)) allObjectsMission.emplace_back(m);
}

void ManageObject::Update() {
    if (Config::refreshObjectQuality) Refresh();
}

void ManageObject::Refresh() {
    if (!findCamera()) return;  // no reference point yet
    const Vector3 from = player->position();
    const float far = Config::ObjectDistance;
    evaluate(allObjects, from, [far](const DistanceObject&) { return far; });
    evaluate(allObjectsMini, from, [far](const DistanceObjectMini&) { return far / 3; });
    evaluate(allObjectsTrack, from, [](const DistanceObjectTrack& t) { return t.DistanceMax; });
    if (Config::MissionStep == Config::mstepNone)
        evaluate(allObjectsMission, from, [far](const DistanceObjectMission&) { return far; });
}

// The new marker is not put in any list. One made after the gathering has to be passed to
// Register, or it is ignored until the next Collect.
Component* ManageObject::AttachDistanceMarker(GameObject* go, std::string_view kind, float trackDistance) {
    if (!go || kind.empty() || kind == "none") return nullptr;
    if (kind == "object") return go->AddComponent<DistanceObject>();
    if (kind == "mini") return go->AddComponent<DistanceObjectMini>();
    if (kind == "mission") return go->AddComponent<DistanceObjectMission>();
    if (kind == "track") {
        auto* t = go->AddComponent<DistanceObjectTrack>();
        t->DistanceMax = trackDistance;
        return t;
    }
    Debug::LogWarning("ManageObject: unknown distance class \"" + std::string(kind) + "\" on \"" + go->name +
                      "\", the object stays always shown");
    return nullptr;
}

}  // namespace sp
