#pragma once
// Simple particles simulated on the CPU and drawn as camera-facing soft quads, one draw
// per system. Presets give the game's effects a look: smoke, sparks, splash, fire.
// Emission follows the object: particles are born at its position, moving along its +Z
// inside a cone, then live in world space.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace sp {

enum class ParticlePreset { Custom, Smoke, Sparks, Splash, Fire };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Component {
public:
    explicit ParticleSystem(ParticlePreset preset = ParticlePreset::Custom);
    void ApplyPreset(ParticlePreset preset);
    ParticlePreset preset() const { return preset_; }

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;       // seconds of emission when not looping
    float emissionRate = 10.0f;  // particles per second while emitting
    bool enableEmission = true;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};  // colour at the end of a particle's life
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float endSizeFactor = 1.0f;  // size at death = startSize * endSizeFactor
    float startLifetime = 2.0f;
    float randomness = 0.25f;      // +- fraction applied to speed, size and lifetime
    float gravityModifier = 0.0f;  // 1: falls like a stone, negative: rises
    float drag = 0.0f;             // per second
    float coneAngle = 25.0f;       // emission spread around +Z, degrees
    float shapeRadius = 0.0f;      // particles start in a disc of this radius
    int maxParticles = 500;
    BlendMode blend = BlendMode::Alpha;

    void Play();
    // Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && enableEmission && (loop || elapsed_ < duration); }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Bounds bounds() const;

    // Advances by dt seconds (Update calls it with the frame's scaled time).
    void Simulate(float dt);
    void SetSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float rand01();
    float jitter() { return 1.0f + randomness * (rand01() * 2.0f - 1.0f); }
    void spawn();

    ParticlePreset preset_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace sp
