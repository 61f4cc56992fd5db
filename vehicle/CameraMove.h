#pragma once
// The main camera's follow controller ("Main Camera"). Its normal view is a chase camera
// behind and above the vehicle whose yaw and height lag the vehicle's; the player can
// swing it by dragging, it swings back when the drag ends, and it pulls in when scenery
// on the blocking layers comes between it and the vehicle. Missions unhook it for an
// intro fly-by ("decroche"), and it draws a full-screen fade that clears in about 1.1 s.
// The vehicle comes from EventManager::OnPlayerSpawned; the helicopter uses it too,
// hence `myAircraft` and `distanceFromheli`.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace sp {

class Camera;
class GameObject;
class Texture;
class Transform;

class CameraMove : public Component {
public:
    // View modes.
    static constexpr int ModeChase = 0;
    static constexpr int ModeInterior = 1;
    static constexpr int ModeFree = 2;
    // Ground and landing surfaces (9), the firefighting drop collider (14) and layer 15.
    static constexpr int BlockingLayers = 0xC200;
    // A fly-by drifts for this long, then holds still until it is stopped.
    static constexpr float DecrocheDriftTime = 25.0f;
    // Fade phase decay per second of physics time; a fade starts at pi/2.
    static constexpr float FadeSpeed = 1.4f;

    // ----- tuning (layout data may override) -----
    float DistanceDefault = 9;
    float AngleDefault = 19;
    float UpDefault = 3;
    float RightDefault = 0;
    float minAngle = -22;
    bool DynamicCam = true;
    float heightDamping = 0.1f;
    float rotationDamping = 0.13f;

    // ----- state -----
    Ref<Transform> target;
    float distance = 0;
    float dezoom = 2.5f;
    float radiusCam = 0.6f;
    Ref<Transform> thisTransform;
    float currentDistance = 0;
    Vector3 normalCam;
    int layerMask = BlockingLayers;
    Quaternion currentRotation = Quaternion::identity();
    Vector3 direction;
    Vector3 backwardUp;
    Vector3 rotateView;
    bool isRetourAngleNormal = true;
    bool isRotation = true;
    Vector3 velocity;
    Ref<Transform> myAircraft;
    Vector3 targetPosition;
    float distanceFromheli = 0;
    RaycastHit hit;
    int ModeAngle = ModeChase;
    std::shared_ptr<Texture> fadeTexture;  // null: plain black
    float currentHeight = 0;
    float currentRotationAngle = 0;
    bool isFollowPitch = false;
    Vector3 newDirection;
    float cameraFreeRefreshDist = 0;
    Vector3 cameraFreePos;
    bool playZoom = false;
    bool playDeZoom = false;
    bool isDecroching = false;
    Vector3 decrochePos;
    Vector3 decrocheView;
    Vector3 decrocheDir;
    float distDecroching = 0;
    float timeFade = 0;
    // The lens-flare switch of the view modes (optional component on the camera).
    Ref<Component> flareLayer;

    // Places the camera's state for a newly spawned vehicle.
    void Init();
    // Adds the player's drag; in chase mode the pitch stops at minAngle.
    void setRotate(const Vector3& rotate);
    void setRotate(float x, float y, float z) { setRotate(Vector3(x, y, z)); }
    void setResetView(bool b) { isRetourAngleNormal = b; }
    void SetAngle(float angleY);
    void ChangeAngleCam(int mode);
    void DecrocheAndGo(const Vector3& pos, const Vector3& view, const Vector3& Direction);
    void StopDecroche(bool fade);
    void SetFade();

    // The camera this component drives: the one on its object, else the main camera.
    Camera* camera() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnGUI() override;

private:
    void onPlayerSpawned(GameObject* player);
    void chaseStep(float dt);
    void dampingStep();
    void updateRotationReturn(float dt);
    void computeDirection();
    Vector3 lookAtPoint() const;
    float vehicleYaw() const;
    int subscription_ = 0;
};

}  // namespace sp
