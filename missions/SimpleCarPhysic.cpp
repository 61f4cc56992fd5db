/*
 * Turns a driver's inputs into wheel forces in FixedUpdate, and the speed it reports into gear,
 * engine pitch and brake lights in Update. The two meet only in isBreaking and lastBrakeTime_, and
 * the gear affects the sound but not the wheel torque.
 */
#include "missions/SimpleCarPhysic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sp {

void SimpleCarPhysic::OnEnable() {
    setLights(false);
    CurrentGear = 0;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetCenterOfMass(Vector3::Scale(CoM, transform()->localScale()));
}

void SimpleCarPhysic::FixedUpdate() {
    const float steer = std::clamp(steerInput, -1.0f, 1.0f) * MaxSteerAngle;
    for (const Ref<WheelCollider>& w : FrontWheels)
        if (w) w->steerAngle = steer;
    for (const Ref<WheelCollider>& w : BackWheels)
        if (w) w->motorTorque = EngineTorque * gasInput;
    // Only negative values are cut off; there is no upper limit, so the 200 of a hard stop reaches
    // the wheels in full.
    const float brake = std::max(0.0f, brakeInput);
    for (const auto* set : {&FrontWheels, &BackWheels})
        for (const Ref<WheelCollider>& w : *set)
            if (w) w->brakeTorque = brakeTorque * brake;
    isBreaking = brake > 0.1f;
    if (isBreaking) lastBrakeTime_ = Time::time();
}

void SimpleCarPhysic::Update() {
    RPM = speed * 100;
    if (!GearRatio.empty()) {
        CurrentGear = std::clamp(CurrentGear, 0, int(GearRatio.size()) - 1);
        EngineRPM = RPM * GearRatio[size_t(CurrentGear)];
        if (EngineRPM >= MaxEngineRPM) {
            // Takes the first gear that brings the revs under the maximum. At speed 10, RPM is
            // 1000: ratio 3.5 gives 3500, 2.5 gives 2500, so gear 1 is chosen. If none fits, the
            // gear stays.
            for (size_t g = 0; g < GearRatio.size(); ++g)
                if (GearRatio[g] * RPM < MaxEngineRPM) {
                    CurrentGear = int(g);
                    break;
                }
        } else if (EngineRPM <= MinEngineRPM) {
            // Searches from the last gear down: at speed 5, ratios 1.0, 1.5 and 2.0 give 500, 750
            // and 1000, and 2.5 gives 1250, so gear 1 again.
            for (size_t g = GearRatio.size(); g-- > 0;)
                if (GearRatio[g] * RPM > MinEngineRPM) {
                    CurrentGear = int(g);
                    break;
                }
        }
        EngineRPM = RPM * GearRatio[size_t(CurrentGear)];
    }
    // Ranges from 0.75 at rest to 2; 1500 of 3000 revs give 1.25.
    pitch_ = std::min(2.0f, std::fabs(EngineRPM / MaxEngineRPM) + 0.75f);
    if (AudioSource* a = audioSource.get()) a->pitch = pitch_;
    if (isBreaking) setLights(true);
    else if (lightsOn_ && Time::time() - lastBrakeTime_ > BrakeLightHold) setLights(false);
}

void SimpleCarPhysic::setLights(bool on) {
    lightsOn_ = on;
    for (const Ref<GameObject>& l : brakeLigths)
        if (l && l->activeSelf() != on) l->SetActive(on);
}

}  // namespace sp
