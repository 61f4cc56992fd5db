#pragma once
// Scene-wide look: ambient light, fog, the sky colours and the sun. Held by the
// current runtime's renderer (made on demand, so headless code can set them too).
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class Cubemap;
class Light;
class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsState {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.62f, 0.70f, 0.78f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // Sky of cameras that clear with CameraClearFlags::Skybox: zenith, horizon, below.
    Color skyColor{0.25f, 0.48f, 0.85f, 1.0f};
    Color horizonColor{0.70f, 0.80f, 0.90f, 1.0f};
    Color groundColor{0.36f, 0.34f, 0.30f, 1.0f};
    // A sky material overrides the three colours with its "_SkyColor", "_HorizonColor"
    // and "_GroundColor" when it has them.
    std::shared_ptr<Material> skybox;
    Ref<Light> sun;
    // What "reflective" materials without a cube map reflect; null: the sky colours.
    std::shared_ptr<Cubemap> customReflection;
};

class RenderSettings {
public:
    static RenderSettingsState& current();

    static Color ambientLight() { return current().ambientLight; }
    static void SetAmbientLight(const Color& c) { current().ambientLight = c; }
    static bool fog() { return current().fog; }
    static void SetFog(bool on) { current().fog = on; }
    static FogMode fogMode() { return current().fogMode; }
    static void SetFogMode(FogMode m) { current().fogMode = m; }
    static Color fogColor() { return current().fogColor; }
    static void SetFogColor(const Color& c) { current().fogColor = c; }
    static float fogDensity() { return current().fogDensity; }
    static void SetFogDensity(float d) { current().fogDensity = d; }
    static float fogStartDistance() { return current().fogStartDistance; }
    static void SetFogStartDistance(float d) { current().fogStartDistance = d; }
    static float fogEndDistance() { return current().fogEndDistance; }
    static void SetFogEndDistance(float d) { current().fogEndDistance = d; }
    static std::shared_ptr<Material> skybox() { return current().skybox; }
    static void SetSkybox(std::shared_ptr<Material> m) { current().skybox = std::move(m); }
    static Light* sun();
    static void SetSun(Light* l);
};

}  // namespace sp
