#pragma once
// The graphics quality manager (on the scene object "Fps"). Three levels, by
// Config::Quality: -1 low, 0 normal, 1 high. Applying a level sets the main camera's far
// clip and the cull distances of render layers 13, 14 and 15, the draw distance of the
// distance-switched props (Config::ObjectDistance), the traffic's car count and near
// range, the car glass look and the detailed interior. Terrain detail, rendering path
// and texture filtering have no counterpart in our renderer: their values are kept in
// `applied` as the renderer settings of the level, so the level reads the same
// everywhere.
//
// It also runs the refresh pulse of the distance checks: every frame it adds the frame
// time to Config::refreshObjectQualityTime; past refreshObjectQualityHZ seconds it raises
// Config::refreshObjectQuality for one frame. Setting the time to 999 (after moving the
// player) makes the next frame a refresh frame. The flag is raised in this component's
// Update and lowered in its next one, so every component sees exactly one refresh frame
// per pulse; scenes build "Fps" before the distance-checked objects so that they see it
// in the very frame it is raised.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

class Camera;
class GameObject;
class Material;
class TrafficSystem;

class ManageQuality : public Component {
public:
    // Shader names of the car glass; what they mean in our renderer is RendererShader().
    static constexpr const char* GlassShaderHigh = "Velloway/DiffuseTransparentColouredCubemap (Mobile Optimized)";
    static constexpr const char* GlassShaderLow = "Legacy Shaders/Diffuse Fast";
    static constexpr int LayerSmall = 13;
    static constexpr int LayerMedium = 14;
    static constexpr int LayerLarge = 15;

    // Triples are (low, normal, high), picked by Config::Quality; pairs (low, high) are
    // interpolated by the level's i.
    Vector3 PixelError_C{180, 170, 120};
    Vector3 BaseMapDistance_C{400, 400, 500};
    Vector2 TreeDistance_C{400, 900};
    Vector2 TreeBillboard_C{15, 25};
    Vector2 TreeFadeBillboard_C{10, 20};
    Vector3 GrassDistance_C{0, 0, 150};
    Vector3 CameraDistance_C{500, 800, 1300};
    Vector3 ObjectDistance_C{500, 500, 550};
    Vector3 CameraCullingSmall_C{120, 140, 180};
    Vector3 CameraCullingMedium_C{250, 280, 380};
    Vector3 CameraCullingLarge_C{450, 500, 600};
    Vector3 FTSnbCarCity_C{7, 7, 7};
    Vector3 FTSdistImposter_C{20, 20, 30};

    float refreshObjectQualityHZ = 1;    // s between refresh frames
    std::shared_ptr<Material> GlassCar;  // the player car's glass
    Ref<Camera> mainCamera;              // "Main Camera" (else the camera tagged MainCamera)
    Ref<TrafficSystem> myFTS;            // the road traffic (found by type when empty)

    enum class RenderingPath { VertexLit, Forward };
    // The values of the last application.
    struct Applied {
        bool done = false;
        float i = 0;
        // terrain
        float heightmapPixelError = 0;
        float basemapDistance = 0;
        float treeDistance = 0;
        float treeBillboardDistance = 0;
        float treeCrossFadeLength = 0;
        float detailObjectDistance = 0;
        float detailObjectDensity = 0;
        // camera and renderer
        float farClipPlane = 0;
        std::array<float, 32> layerCullDistances{};
        bool layerCullSpherical = false;
        RenderingPath renderingPath = RenderingPath::Forward;
        bool anisotropicFiltering = true;
        std::string glassShader;  // as named above
        bool interiorShown = false;
        // world
        float objectDistance = 0;
        int trafficCars = 0;
        float trafficNearRange = 0;
    };
    Applied applied;

    // i in {0, 0.5, 1}: the level for low, normal and high.
    void SetQuality(float i);
    // The level of Config::Quality: -1 -> SetQuality(0), 0 -> 0.5, 1 -> 1.
    void Init();

    // Our renderer's shader for a glass shader name: see-through for the high one,
    // plain lit for the low one.
    static std::string RendererShader(const std::string& glassShader);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Camera* camera();
    int subscription_ = 0;
};

}  // namespace sp
