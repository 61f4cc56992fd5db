/*
 * Simulates one particle effect on the CPU for the renderer to draw. Update runs Simulate, which
 * ages, moves and recolours the live particles, then turns the emission rate into whole births
 * through spawn. Play, Stop and Pause set flags that Simulate and isEmitting read, so particles
 * already born can outlive a Stop. While enabled, the system is enlisted with the runtime's
 * renderer, which reads its particles and bounds().
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace sp {

ParticleSystem::ParticleSystem(ParticlePreset preset) : preset_(preset) { ApplyPreset(preset); }

// Overwrites the tuned fields at once, so changes made by hand must follow this call. Custom
// touches none of them, and fields a case does not list, such as loop and maxParticles, keep their
// values.
void ParticleSystem::ApplyPreset(ParticlePreset p) {
    preset_ = p;
    switch (p) {
        case ParticlePreset::Custom: break;
        case ParticlePreset::Smoke:
            emissionRate = 14;
            startColor = Color(0.55f, 0.55f, 0.55f, 0.55f);
            endColor = Color(0.75f, 0.75f, 0.75f, 0.0f);
            startSpeed = 1.2f;
            startSize = 0.8f;
            endSizeFactor = 3.0f;
            startLifetime = 2.5f;
            gravityModifier = -0.05f;
            drag = 0.8f;
            coneAngle = 20;
            blend = BlendMode::Alpha;
            break;
        case ParticlePreset::Sparks:
            emissionRate = 60;
            startColor = Color(1.0f, 0.85f, 0.35f, 1.0f);
            endColor = Color(1.0f, 0.3f, 0.05f, 0.0f);
            startSpeed = 7;
            startSize = 0.08f;
            endSizeFactor = 0.5f;
            startLifetime = 0.5f;
            gravityModifier = 1.0f;
            drag = 0.5f;
            coneAngle = 45;
            blend = BlendMode::Additive;
            break;
        case ParticlePreset::Splash:
            emissionRate = 40;
            startColor = Color(0.80f, 0.90f, 1.0f, 0.8f);
            endColor = Color(0.90f, 0.95f, 1.0f, 0.0f);
            startSpeed = 4.5f;
            startSize = 0.25f;
            endSizeFactor = 1.8f;
            startLifetime = 0.8f;
            gravityModifier = 1.0f;
            drag = 0.2f;
            coneAngle = 30;
            blend = BlendMode::Alpha;
            break;
        case ParticlePreset::Fire:
            emissionRate = 35;
            startColor = Color(1.0f, 0.65f, 0.15f, 0.9f);
            endColor = Color(0.8f, 0.1f, 0.02f, 0.0f);
            startSpeed = 1.6f;
            startSize = 0.6f;
            endSizeFactor = 0.3f;
            startLifetime = 0.8f;
            gravityModifier = -0.15f;
            drag = 0.5f;
            coneAngle = 15;
            shapeRadius = 0.2f;
            blend = BlendMode::Additive;
            break;
    }
}

float ParticleSystem::rand01() {
    // xorshift32: each system has its own stream, so effects never disturb the game's
    // seeded random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
    // A stream per system, still the same from run to run.
    SetSeed(uint32_t(GetInstanceID()) * 2654435761u + 12345u);
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // No renderer yet is fine: its constructor collects the systems that are already enabled.
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Add(this);
}
void ParticleSystem::OnDisable() {
    if (Renderer* r = Renderer::Of(gameObject()->runtime())) r->Remove(this);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    // Resuming from a pause keeps the clock, while a stopped system or one past its duration
    // starts over.
    if (!playing_ || !isEmitting()) {
        elapsed_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // A pause left on would freeze the particles that should finish their lives after the stop.
    paused_ = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    if (int(particles_.size()) >= std::max(0, maxParticles)) return;
    const Transform* t = transform();
    // A direction inside the cone around +Z, uniform over the cap.
    float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // Equal heights on a sphere cover equal areas, so an even cz spreads directions evenly: at 60
    // degrees cosMax is 0.5 and cz runs from 1 down to 0.5.
    float cz = 1.0f - rand01() * (1.0f - cosMax);
    float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
    float phi = rand01() * 2.0f * Mathf::PI;
    Vector3 local(sz * std::cos(phi), sz * std::sin(phi), cz);
    Vector3 dir = t->TransformDirection(local);
    Vector3 pos = t->position();
    if (shapeRadius > 0) {
        // The square root keeps the disc evenly filled: a draw of 0.25 lands at half the radius,
        // which encloses a quarter of the area.
        float r = shapeRadius * std::sqrt(rand01());
        float a = rand01() * 2.0f * Mathf::PI;
        pos += t->TransformDirection(Vector3(r * std::cos(a), r * std::sin(a), 0));
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * (startSpeed * jitter());
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(0.01f, startLifetime * jitter());
    p.size = std::max(0.0f, startSize * jitter());
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || !(dt > 0)) return;
    // After a long hitch one step covers at most a quarter second, so a rate of 60 gives 15 births
    // instead of a flood.
    dt = std::min(dt, 0.25f);
    // Age and move what is alive.
    Vector3 g = Vector3(0, -9.81f, 0) * gravityModifier;
    // Dividing keeps the factor between 0 and 1 however large the step, so drag can't reverse a
    // particle: 0.8 at 0.25 s gives 1/1.2, about 0.83.
    float damp = drag > 0 ? 1.0f / (1.0f + drag * dt) : 1.0f;
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + g * dt) * damp;
        p.position += p.velocity * dt;
        float k = p.age / p.lifetime;
        p.color = Color::Lerp(startColor, endColor, k);
        particles_[out++] = p;
    }
    particles_.resize(out);
    // Then emit for this step.
    if (isEmitting()) {
        // The fraction carries over: 14 per second at 0.02 s adds 0.28 a step, so the fourth step
        // reaches 1.12, spawns one and keeps 0.12.
        emitDebt_ += std::max(0.0f, emissionRate) * dt;
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        for (int i = 0; i < n; ++i) spawn();
    }
    if (playing_) {
        elapsed_ += dt;
        if (!loop && elapsed_ >= duration && particles_.empty()) playing_ = false;
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform()->position(), Vector3::zero());
    Vector3 mn = particles_[0].position, mx = mn;
    float big = 0;
    for (auto& p : particles_) {
        mn = Vector3::Min(mn, p.position);
        mx = Vector3::Max(mx, p.position);
        // Takes the larger of birth and death size, so the box allows for the whole life: 0.8 with
        // a factor of 3 counts as 2.4.
        big = std::max(big, p.size * std::max(1.0f, endSizeFactor));
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    b.Expand(big);
    return b;
}

}  // namespace sp
