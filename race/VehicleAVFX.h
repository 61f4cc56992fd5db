#pragma once
// The look and sound of a hover car: wheels (pods) spinning with speed and following the
// ground, skid emitters while drifting, the boost flame, the engine, skid and grind
// sounds, the back lights, the appearance effect and a random colour pair. The player's
// car uses VehicleVFX, which adds the race messages and camera effects.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "race/IUpdateOptimizer.h"

namespace sp {

class AudioSource;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class PlayerInput;
class Transform;
class VehicleMovement;

class VehicleAVFX : public Component, public IUpdateOptimizer {
public:
    // Pods farther than this from the camera (m) skip their ground rays.
    static constexpr float kWheelDetail = 70;
    Ref<GameObject> engineThruster;  // boost flame
    Ref<ParticleSystem> wallGrind;
    Ref<ParticleSystem> nosPickEffect;
    Ref<GameObject> lightTrails;
    float minTrailSpeed = 20;
    Ref<GameObject> exhaustLight;
    Color thrustColor{0.3f, 0.6f, 0.8f, 1};
    Color brakeColor{1, 0, 0, 1};
    float engineMinVol = 0.2f;
    float engineMaxVol = 0.6f;
    float engineMinPitch = 0.3f;
    float engineMaxPitch = 0.8f;
    Ref<AudioSource> engineAudio;
    Ref<AudioSource> skidAudio;
    Ref<AudioSource> grindAudio;
    Ref<AudioSource> nosStart;
    Ref<AudioSource> nosLoop;
    std::shared_ptr<Material> carbody;
    std::shared_ptr<Material> carBackLights;
    float wheelGroundOffset = 0.2f;
    std::vector<Ref<Transform>> WheelTrans;  // wheel anchors
    std::vector<Ref<Transform>> wheels;      // wheel models
    float skidWidth = 0.2f;
    Vector3 lastPos;
    bool skidding = false;
    Ref<PlayerInput> input;
    Ref<VehicleMovement> movement;
    float thrusterStartLife = 0;
    float lightStartIntensity = 0;
    bool grinding = false;  // never set
    std::vector<Ref<ParticleSystem>> asphaltSkids;
    std::vector<Ref<ParticleSystem>> dirtSkids;
    std::vector<Ref<MeshRenderer>> renders;  // the body's renderers (appearance effect)

    void Awake() override;
    void Start() override;
    void Tick() override;
    void FixedTick() override;

    void PlayNosPick();
    void PlayNosSounds(bool on);
    // The body colour pair (material values "_Color" and "_FresnelColor").
    void SetColors(const Color& base, const Color& fresnel);

protected:
    // The common car effects; VehicleVFX adds its own after them.
    void commonStart();
    void commonTick();

private:
    float sliceAmount_ = 1;
    float appearDelay_ = 1;
};

}  // namespace sp
