/*
 * FixedUpdate drives the camera: a fly-by takes precedence over the chase, and in the other view
 * modes the camera is left where it is. A spawn event stores the vehicle and calls Init, which
 * starts the smoothed yaw and height at settled values. Each chase step places the camera from the
 * yaw and height left by the step before, then dampingStep moves those two towards the vehicle
 * using the target point chaseStep has just stored, so their order matters. The fade is a phase in
 * timeFade that FixedUpdate lowers and OnGUI turns into opacity.
 */
#include "vehicle/CameraMove.h"

#include <cmath>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"

namespace sp {

namespace {

constexpr float kNearClip = 0.65f;
constexpr float kNearClipInterior = 0.1f;
constexpr float kFieldOfView = 60.0f;
constexpr float kReturnSmoothTime = 0.6f;  // s
constexpr float kReturnMaxSpeed = 80.0f;   // degrees per second
constexpr float kReturnSnap = 0.1f;        // degrees

// The rise is the sine over a horizontal run of 1, so the real elevation is a little under the
// angle given: 19 degrees gives (0, 0.326, -1), normalised to (0, 0.31, -0.95), about 18 degrees.
// At distance 9 that is 2.8 up and 8.6 back.
Vector3 behindAndAbove(float angleDeg) {
    // normalized() gives the zero vector below a length of 1e-5, as the view wants.
    return Vector3(0, std::sin(angleDeg * Mathf::Deg2Rad), -1).normalized();
}

// Yaw gap wrapped into [0, 360) then into (-180, 180], so the camera turns the short way.
float shortYawGap(float from, float to) {
    // From 350 to 10 the raw gap of -340 wraps to 20; from 10 to 350 the gap of 340 becomes -20.
    // The wrap also allows for a smoothed yaw that has run past 360.
    float d = Mathf::Repeat(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// A 1x1 black picture: the default look of the fade.
std::shared_ptr<Texture> blackTexture() {
    auto t = std::make_shared<Texture2D>(1, 1, false);
    t->Fill(Color::black());
    t->Apply();
    return t;
}

}  // namespace

Camera* CameraMove::camera() const {
    if (Camera* c = GetComponent<Camera>()) return c;
    return Camera::main();
}

void CameraMove::Awake() {
    thisTransform = transform();
    if (Camera* c = camera()) c->nearClipPlane = kNearClip;
    if (!fadeTexture) fadeTexture = blackTexture();
}

void CameraMove::OnEnable() {
    // The event also reaches a late subscriber at once when a player already exists.
    subscription_ = EventManager::OnPlayerSpawned.Subscribe([this](GameObject* p) { onPlayerSpawned(p); }, this);
}

void CameraMove::OnDisable() {
    // The handler captures this component and would retarget a disabled camera at the next spawn.
    // Zero stands for no subscription, so a repeated disable does nothing.
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

void CameraMove::onPlayerSpawned(GameObject* player) {
    if (!player) return;
    target = player->transform();
    myAircraft = player->transform();
    Init();
}

float CameraMove::vehicleYaw() const { return myAircraft ? myAircraft->eulerAngles().y : 0.0f; }

void CameraMove::Init() {
    distance = currentDistance = DistanceDefault;
    backwardUp = behindAndAbove(AngleDefault);
    rotateView = Vector3::zero();
    if (!myAircraft) return;
    targetPosition = myAircraft->position() + UpDefault * Vector3::up();
    float yaw = vehicleYaw();
    normalCam = targetPosition + Quaternion::Euler(0, yaw, 0) * backwardUp * distance;
    // Height and yaw start where damping would settle, so the view of a new vehicle does not swing
    // in from the old one's values.
    currentHeight = normalCam.y;
    currentRotationAngle = yaw;
}

void CameraMove::setRotate(const Vector3& rotate) {
    rotateView += rotate;
    // Only the lower end of the pitch is limited, and only in the chase.
    if (ModeAngle == ModeChase && rotateView.x < minAngle) rotateView.x = minAngle;
    // Arms the swing back, which begins on the next chase step unless setResetView(false) holds
    // it.
    isRotation = true;
}

void CameraMove::SetAngle(float angleY) {
    AngleDefault = angleY;
    backwardUp = behindAndAbove(AngleDefault);
}

void CameraMove::ChangeAngleCam(int mode) {
    // Stored even for an unknown mode, which then keeps the current lens settings but gets no
    // chase step.
    ModeAngle = mode;
    Camera* cam = camera();
    auto setView = [&](float nearClip, bool flare) {
        if (cam) {
            cam->nearClipPlane = nearClip;
            cam->fieldOfView = kFieldOfView;
        }
        if (flareLayer) flareLayer->SetEnabled(flare);
    };
    switch (mode) {
        case ModeChase: setView(kNearClip, true); break;
        case ModeInterior: setView(kNearClipInterior, false); break;
        case ModeFree: {
            if (myAircraft) {
                float r1 = float(Utils::nbRandom(5));
                float r2 = float(Utils::nbRandom(10));
                float r3 = float(Utils::nbRandom(10));
                float s1 = float(Utils::nbRandomSens());
                float s2 = float(Utils::nbRandomSens());
                // s1 and s2 multiply the forward and sideways offsets, so their signs choose the
                // corner around the vehicle.
                cameraFreePos = myAircraft->position() + Vector3::up() * (5 + r1) +
                                myAircraft->forward() * (5 + r2) * s1 + myAircraft->right() * (5 + r3) * s2;
                // The free view is held from where it was chosen, looking at the vehicle.
                if (thisTransform) {
                    thisTransform->SetPosition(cameraFreePos);
                    thisTransform->LookAt(myAircraft->position());
                }
            }
            playZoom = true;
            playDeZoom = false;
            setView(kNearClip, true);
            break;
        }
        default: break;
    }
}

void CameraMove::DecrocheAndGo(const Vector3& pos, const Vector3& view, const Vector3& Direction) {
    isDecroching = true;
    decrochePos = pos;
    decrocheView = view;
    decrocheDir = Direction;
    // Counts seconds, not a length: FixedUpdate compares it with DecrocheDriftTime.
    distDecroching = 0;
    timeFade = Mathf::PI * 0.5f;
    Config::refreshObjectQualityTime = 999;
    Config::Step = Config::stepIntroCam;
}

void CameraMove::StopDecroche(bool fade) {
    isDecroching = false;
    if (fade) timeFade = Mathf::PI * 0.5f;
    Config::refreshObjectQualityTime = 999;
    Config::Step = Config::stepInGameButNotReady;
}

void CameraMove::SetFade() { timeFade = Mathf::PI * 0.5f; }

void CameraMove::FixedUpdate() {
    // chaseStep and lookAtPoint use myAircraft untested and rely on this return. Without a vehicle
    // the fly-by and the fade stand still too.
    if (!myAircraft) return;
    if (Config::Step == Config::stepFinFailed) return;  // the camera stays where the mission was lost
    const float dt = Time::deltaTime();

    if (isDecroching) {
        distDecroching += dt;
        // Half of decrocheDir per second makes 12.5 times that vector over the 25 s.
        if (distDecroching < DecrocheDriftTime) decrochePos += decrocheDir * dt * 0.5f;
        if (thisTransform) {
            thisTransform->SetPosition(decrochePos);
            thisTransform->LookAt(decrocheView);
        }
    } else if (ModeAngle == ModeChase) {
        chaseStep(dt);
        dampingStep();
    }

    if (timeFade > 0) timeFade = Mathf::Max(0.0f, timeFade - FadeSpeed * dt);
}

void CameraMove::updateRotationReturn(float dt) {
    if (!isRetourAngleNormal || !isRotation) return;
    // SmoothDamp only creeps towards zero, so the last tenth of a degree is cut off. The velocity
    // is cleared with it, or the next swing back would start with leftover speed.
    if (Mathf::Abs(rotateView.x) < kReturnSnap && Mathf::Abs(rotateView.y) < kReturnSnap &&
        Mathf::Abs(rotateView.z) < kReturnSnap) {
        rotateView = Vector3::zero();
        velocity = Vector3::zero();
        isRotation = false;
        return;
    }
    rotateView = Vector3::SmoothDamp(rotateView, Vector3::zero(), velocity, kReturnSmoothTime, kReturnMaxSpeed, dt);
}

void CameraMove::computeDirection() {
    // The player's swing is added to the smoothed yaw, so it is held relative to the trailing
    // camera and not to the world.
    currentRotation = Quaternion::Euler(rotateView.x, currentRotationAngle + rotateView.y, rotateView.z);
    direction = currentRotation * backwardUp;
}

Vector3 CameraMove::lookAtPoint() const {
    return myAircraft->position() + UpDefault * Vector3::up() + RightDefault * myAircraft->right();
}

void CameraMove::chaseStep(float dt) {
    updateRotationReturn(dt);
    if (isFollowPitch) backwardUp = behindAndAbove(myAircraft->eulerAngles().x + AngleDefault);
    computeDirection();
    targetPosition = lookAtPoint();

    normalCam = targetPosition + direction * distance;
    // Only the height is replaced by the lagging one, so the arm can be longer or shorter than
    // `distance`; its direction is therefore taken anew for the cast.
    normalCam.y = currentHeight;
    distanceFromheli = distance;
    newDirection = (normalCam - targetPosition).normalized();

    Vector3 camPos = normalCam;
    RaycastHit h;
    if (Physics::SphereCast(targetPosition, radiusCam, newDirection, h, distance, layerMask)) {
        hit = h;
        // Scenery pulls the camera in at once; it backs out again at `dezoom` m/s.
        if (h.distance > currentDistance + dezoom * dt) currentDistance += dezoom * dt;
        else currentDistance = h.distance;
        camPos = targetPosition + newDirection * currentDistance;
    } else if (currentDistance < distanceFromheli) {
        // With the way clear the shortened arm grows at the same rate, from 4 to 9 m in 2 s,
        // instead of jumping back to normalCam.
        currentDistance = Mathf::Min(currentDistance + dezoom * dt, distanceFromheli);
        camPos = targetPosition + newDirection * currentDistance;
    }
    if (thisTransform) {
        thisTransform->SetPosition(camPos);
        thisTransform->LookAt(targetPosition);
    }
}

void CameraMove::dampingStep() {
    computeDirection();
    normalCam = targetPosition + direction * distance;
    float yaw = vehicleYaw();
    if (DynamicCam) {
        // The factors apply per physics step, not per second, so another step length changes the
        // lag. At 0.13 a gap of 20 degrees closes by 2.6 in the first step; Clamp01 keeps a larger
        // factor from overshooting.
        currentRotationAngle += Mathf::Clamp01(rotationDamping) * shortYawGap(currentRotationAngle, yaw);
        currentHeight += (normalCam.y - currentHeight) * Mathf::Clamp01(heightDamping);
    } else {
        currentRotationAngle = yaw;
        currentHeight = normalCam.y;
    }
}

void CameraMove::OnGUI() {
    if (timeFade <= 0) return;
    GUI::SetDepth(-100);  // over every other interface element
    // The sine of the phase is the opacity: pi/2 gives 1, and after 0.5 s the phase is 0.87 and
    // the opacity still 0.76, so the picture clears slowly at first.
    GUI::SetColor(Color(1, 1, 1, std::sin(timeFade)));
    GUI::DrawTexture(Rect(0, 0, float(Screen::width()), float(Screen::height())), fadeTexture);
}

}  // namespace sp
