/*
 * Applies one graphics level to the camera, the traffic, the player car and the shared distance
 * settings, and times the pulse that distance-checked objects read from Config. While enabled, the
 * component runs Init on the player spawn event; Init turns Config::Quality into a factor, and
 * SetQuality pushes the resulting values out and records them in applied. Update is independent of
 * the level and only advances the pulse.
 */
#include "missions/ManageQuality.h"

#include <cmath>
#include <sstream>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "platform/traffic/TrafficSystem.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

namespace {

// Stream output gives 0.5 where std::to_string would give 0.500000.
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

std::string ManageQuality::RendererShader(const std::string& glassShader) {
    return glassShader == GlassShaderHigh ? "transparent" : "lit";
}

void ManageQuality::Awake() {
    // The first frame is a refresh frame.
    Config::refreshObjectQualityTime = refreshObjectQualityHZ;
    // Called for its side effect: the camera found is cached in mainCamera.
    camera();
    if (!myFTS) myFTS = runtime().FindObjectOfType<TrafficSystem>(true);
}

void ManageQuality::OnEnable() {
    // The interior that SetQuality switches belongs to the current player car, so the level is
    // applied again after a spawn.
    subscription_ = EventManager::OnPlayerSpawned.Subscribe([this](GameObject*) { Init(); }, this);
}

void ManageQuality::OnDisable() {
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
    // No pulse is left raised for a scene without a quality manager.
    Config::refreshObjectQuality = false;
}

// A failed search leaves mainCamera empty, so the next call searches again.
Camera* ManageQuality::camera() {
    if (!mainCamera) {
        if (GameObject* go = GameObject::Find("Main Camera")) mainCamera = go->GetComponent<Camera>();
        if (!mainCamera) mainCamera = Camera::main();
    }
    return mainCamera.get();
}

void ManageQuality::Init() {
    switch (Config::Quality) {
        case -1: SetQuality(0); break;
        case 0: SetQuality(0.5f); break;
        case 1: SetQuality(1); break;
        default:
            // A stored level the game never writes: the triples read it as high, so does this.
            Debug::LogWarning("ManageQuality: unknown quality " + std::to_string(Config::Quality) +
                              ", using the high level");
            SetQuality(1);
            break;
    }
}

// The triples ignore i and follow Config::Quality, while the pairs blend by i, so a direct caller
// must keep the two in agreement. At 0.5 the default tree distances 400 and 900 give 650.
void ManageQuality::SetQuality(float i) {
    // NaN would pass through the clamp and fail the comparisons below, so a non-finite factor
    // counts as the normal level.
    if (!std::isfinite(i)) i = 0.5f;
    const float t = Mathf::Clamp01(i);
    auto triple = [](const Vector3& v) { return Utils::QualityToV3(v); };
    auto pair = [t](const Vector2& v) { return Mathf::Lerp(v.x, v.y, t); };
    if (Config::DEBUG) Debug::Log("QUALITY : " + number(i));

    Applied a;
    a.done = true;
    a.i = i;

    // Car glass and the detailed interior.
    a.glassShader = GlassShaderHigh;
    MyPlayerManager* car = Config::MyPlayer.get();
    // The glass turns plain only together with hiding an interior. With no car, or a car without
    // InteriorHD, the see-through shader stays at every level.
    if (GameObject* interior = car ? car->InteriorHD.get() : nullptr) {
        interior->SetActive(i > 0.5f);
        a.interiorShown = i > 0.5f;
        if (i <= 0.5f) a.glassShader = GlassShaderLow;
    }
    if (Material* glass = GlassCar.get()) glass->SetShader(RendererShader(a.glassShader));

    // Terrain detail: kept as the level's renderer settings.
    a.heightmapPixelError = triple(PixelError_C);
    a.basemapDistance = triple(BaseMapDistance_C);
    a.treeDistance = pair(TreeDistance_C);
    a.treeBillboardDistance = pair(TreeBillboard_C);
    a.treeCrossFadeLength = pair(TreeFadeBillboard_C);
    a.detailObjectDistance = triple(GrassDistance_C);
    // With the default distances 0, 0 and 150, grass has density 1 at the high level only.
    a.detailObjectDensity = a.detailObjectDistance > 0 ? 1.0f : 0.0f;

    a.objectDistance = triple(ObjectDistance_C);
    Config::ObjectDistance = a.objectDistance;

    a.farClipPlane = triple(CameraDistance_C);
    a.renderingPath = i != 0 ? RenderingPath::Forward : RenderingPath::VertexLit;
    a.anisotropicFiltering = false;
    a.layerCullDistances.fill(0);
    a.layerCullDistances[LayerSmall] = triple(CameraCullingSmall_C);
    a.layerCullDistances[LayerMedium] = triple(CameraCullingMedium_C);
    a.layerCullDistances[LayerLarge] = triple(CameraCullingLarge_C);
    a.layerCullSpherical = true;
    if (Camera* cam = camera()) {
        cam->farClipPlane = a.farClipPlane;
        cam->layerCullDistances = a.layerCullDistances;
        cam->layerCullSpherical = true;
    }

    a.trafficCars = Mathf::RoundToInt(triple(FTSnbCarCity_C));
    a.trafficNearRange = triple(FTSdistImposter_C);
    if (TrafficSystem* traffic = myFTS.get()) {
        traffic->SetCarCount(a.trafficCars);
        traffic->SetNearRange(a.trafficNearRange);
    }
    applied = a;
}

void ManageQuality::Update() {
    Config::refreshObjectQualityTime += Time::deltaTime();
    // With a limit of 1 s, a total of 1.01 raises the flag and restarts the count; the next frame
    // lowers it, unless that frame alone lasts over 1 s.
    if (Config::refreshObjectQualityTime > refreshObjectQualityHZ) {
        Config::refreshObjectQuality = true;
        Config::refreshObjectQualityTime = 0;
    } else if (Config::refreshObjectQuality) {
        Config::refreshObjectQuality = false;
    }
}

}  // namespace sp
