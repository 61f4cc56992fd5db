#pragma once
// A state-driven follow camera: it trails a target from behind and above, looks at a
// look-at target, and has a few screen effects the game drives (field of view, dutch
// tilt, shake, radial blur and chromatic aberration amounts, forward damping). The
// priority picks its view: 0 the chase view, 1 a lower, longer boost view. Until it is
// given a target, or while `orbit` is set, it circles its orbit centre slowly.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Camera;
class Transform;

class FollowCameraRig : public Component {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    int priority = 0;
    float distance = 9;
    float height = 3.6f;
    float fieldOfView = 90;    // horizontal degrees
    float dutch = 0;           // degrees of roll
    float shakeAmplitude = 0;  // metres
    float radialBlur = 0;      // kept for the look; the renderer has no blur pass
    float chromaticAberration = 0.001f;
    float forwardDamping = 0.05f;  // seconds of lag along the target's forward axis
    bool orbit = false;
    Vector3 orbitCentre;
    float orbitRadius = 30;
    float orbitHeight = 12;

    void SetFollow(Transform* t) { follow = t; }
    void SetLookAt(Transform* t) { lookAt = t; }
    void SetPriority(int p) { priority = p; }
    // Puts the camera straight at its chase place (no lag), as after a teleport.
    void Snap();

    void Start() override;
    void LateUpdate() override;

private:
    void place(float dt, bool snap);
    void applyLens();
    Ref<Camera> camera_;
    float orbitAngle_ = 0;
    Vector3 smoothed_;
    bool placed_ = false;
};

}  // namespace sp
