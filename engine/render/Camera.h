#pragma once
// A view of the scene. It looks down its object's +Z with +Y up. Cameras draw in order
// of `depth` (lower first); one with a targetTexture draws into it instead of the screen.
//
// Screen points are in pixels with the origin at the BOTTOM-LEFT of the camera's target;
// viewport points are the same in [0, 1]; `rect` is the normalised part of the target the
// camera draws to, also from the bottom-left. z of a screen/viewport point is the
// distance in front of the camera.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace sp {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units

    // Bit i set: objects on layer i are drawn.
    int cullingMask = -1;
    // Per layer: objects farther than this are not drawn (0: only the far plane culls).
    // Spherical: distance from the camera to the object's centre; else depth along the view.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;

    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    Rect rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;

    // Size of what the camera draws to: its target texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;  // from the bottom-left, in target pixels
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;  // world -> GL eye space
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& p) const;
    Vector3 WorldToViewportPoint(const Vector3& p) const;
    Vector3 ScreenToWorldPoint(const Vector3& p) const;
    Vector3 ViewportToWorldPoint(const Vector3& p) const;
    Vector3 ScreenToViewportPoint(const Vector3& p) const;
    Vector3 ViewportToScreenPoint(const Vector3& p) const;
    Ray ScreenPointToRay(const Vector3& p) const;
    Ray ViewportPointToRay(const Vector3& p) const;

    // Draws this camera now, outside the frame (e.g. into its target texture once).
    void Render();

    // True when layer `layer` is drawn and `worldPos` is within that layer's cull distance.
    bool PassesLayerCull(int layer, const Vector3& worldPos) const;

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();
};

}  // namespace sp
