#pragma once
// Switches the world's marked objects on and off by their ground distance |dx| + |dz| to
// the camera ("Main Camera"), on the refresh frames the quality manager raises about once
// a second (Config::refreshObjectQuality):
//   DistanceObject         active while the distance <= Config::ObjectDistance
//   DistanceObjectMini     active while the distance <= Config::ObjectDistance / 3
//   DistanceObjectTrack    active while the distance <= its own DistanceMax
//   DistanceObjectMission  as DistanceObject, but only while no mission runs
//                          (Config::MissionStep == 0); during a mission it keeps its state
// A marker switches the object it sits on. The markers are gathered once, before the first
// frame (hidden ones included); objects made later join with Register. Disabling the
// component stops every re-evaluation.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class DistanceObject;
class DistanceObjectMini;
class DistanceObjectMission;
class DistanceObjectTrack;
class GameObject;
class Transform;

class ManageObject : public Component {
public:
    static constexpr const char* CameraName = "Main Camera";

    Ref<Transform> player;  // the camera's transform (the reference point)
    std::vector<Ref<DistanceObject>> allObjects;
    std::vector<Ref<DistanceObjectMini>> allObjectsMini;
    std::vector<Ref<DistanceObjectTrack>> allObjectsTrack;
    std::vector<Ref<DistanceObjectMission>> allObjectsMission;

    // Gathers every marker of the scene into the lists (replacing them).
    void Collect();
    // Adds one marker made after the gathering (any of the four kinds; others are ignored).
    void Register(Component* marker);
    // One evaluation now, as on a refresh frame.
    void Refresh();

    // Puts the marker of a distance class on `go`: "object", "mini", "track" (with
    // `trackDistance`) or "mission". "none" (or empty) adds nothing; an unknown class is
    // logged and adds nothing. Returns the marker, or null.
    static Component* AttachDistanceMarker(GameObject* go, std::string_view kind, float trackDistance = 800);

    void Start() override;
    void Update() override;

private:
    bool findCamera();
};

}  // namespace sp
