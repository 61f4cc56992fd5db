/*
 * Converts points between world, viewport and screen space, and builds the matrices the renderer
 * draws with. Conversions run through viewport space: the screen variants only apply or undo
 * pixelRect, and picking rays are built from two viewport points unprojected to the world. Sizes
 * come from the target texture or the screen on each call, so nothing here is cached. Enabling
 * registers the camera with the runtime's renderer and disabling removes it, which is the list
 * allCameras and main search.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace sp {

int Camera::targetWidth() const {
    if (targetTexture) return targetTexture->width();
    return std::max(1, gameObject()->runtime().screen().width);
}
int Camera::targetHeight() const {
    if (targetTexture) return targetTexture->height();
    return std::max(1, gameObject()->runtime().screen().height);
}

// Clamps the two edges rather than the size, so a rect hanging off the target is cropped. With x =
// -0.25 and width = 0.5 on a target 800 wide, the edges become 0 and 0.25, giving 200 pixels
// starting at 0.
Rect Camera::pixelRect() const {
    float W = float(targetWidth()), H = float(targetHeight());
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect(x0 * W, y0 * H, std::max(0.0f, x1 - x0) * W, std::max(0.0f, y1 - y0) * H);
}
int Camera::pixelWidth() const { return std::max(1, int(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, int(std::lround(pixelRect().height))); }
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::ViewFromCamera(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond near, since either matrix would otherwise divide by
    // zero or lose its depth range.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, n, f);
    return Matrix4x4::Perspective(std::clamp(fieldOfView, 0.01f, 179.0f), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4(p.x, p.y, p.z, 1.0f));
    // Avoids dividing by zero for a point level with a perspective camera. Points behind still get
    // an x and y, so callers must look at the sign of z.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    float z = Vector3::Dot(p - transform()->position(), transform()->forward());
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    // Half the view height at depth v.z: constant when orthographic, growing with depth in
    // perspective. At 60 degrees and z = 10 it is tan(30°) * 10, about 5.77.
    float hy = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
    float hx = hy * aspect();
    const Transform* t = transform();
    return t->position() + t->right() * (nx * hx) + t->up() * (ny * hy) + t->forward() * v.z;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// Starts on the near plane, not at the camera. In perspective, a second point one unit deeper at
// the same viewport position gives the direction.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 nearP = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearP, transform()->forward());
    Vector3 farP = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return Ray(nearP, (farP - nearP).normalized());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

bool Camera::PassesLayerCull(int layer, const Vector3& worldPos) const {
    // Must precede the shift and the array read: both are defined only for layers 0 to 31.
    if (layer < 0 || layer > 31) return false;
    if (!((uint32_t(cullingMask) >> layer) & 1u)) return false;
    float d = layerCullDistances[size_t(layer)];
    if (d <= 0) return true;
    Vector3 to = worldPos - transform()->position();
    float dist = layerCullSpherical ? to.magnitude() : Vector3::Dot(to, transform()->forward());
    return dist <= d;
}

void Camera::Render() {
    // Does nothing when there is no renderer or it is not drawing.
    if (Renderer* r = Renderer::Of(gameObject()->runtime()); r && r->drawing()) r->RenderCamera(*this);
}

void Camera::OnEnable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Add(this);
}
void Camera::OnDisable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Remove(this);
}

std::vector<Camera*> Camera::allCameras() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return {};
    // The renderer keeps the list; without one (headless), look them up.
    if (Renderer* r = Renderer::Of(*rt)) return r->cameras();
    // Disabled cameras are filtered out here because this lookup does not go through OnEnable and
    // OnDisable.
    std::vector<Camera*> out;
    for (Camera* c : rt->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace sp
