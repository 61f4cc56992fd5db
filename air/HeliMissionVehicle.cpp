/*
 * Boards the helicopter when the component starts and ends the mission's use of it when the
 * component is destroyed, both through VehicleSwitch.
 */
#include "air/HeliMissionVehicle.h"

#include "air/VehicleSwitch.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

void HeliMissionVehicle::Start() {
    VehicleSwitch* sw = VehicleSwitch::Find();
    if (!sw) {
        Debug::LogWarning("HeliMissionVehicle: no helicopter in the scene; the mission is flown in nothing");
        return;
    }
    // This object's own pose is the last resort: a mission's start anchor comes first, then the
    // car's present pose.
    Vector3 at = transform()->position();
    float yaw = transform()->eulerAngles().y;
    if (const OneMission* m = Config::currentMISSION.get(); m && m->hasStartAnchor) {
        at = m->startPosition;
        yaw = m->startYaw;
    } else if (MyPlayerManager* car = Config::MyPlayer.get()) {
        at = car->transform()->position();  // where the launch put the car
        yaw = car->transform()->eulerAngles().y;
    }
    boarded = sw->BoardAt(at, yaw);
}

void HeliMissionVehicle::OnDestroy() {
    // If boarding did not succeed there is nothing to undo. A switch already being destroyed, as
    // can happen at scene teardown, is left alone.
    if (!boarded) return;
    if (VehicleSwitch* sw = VehicleSwitch::Find(); sw && !sw->isDestroying()) sw->EndMission();
}

}  // namespace sp
