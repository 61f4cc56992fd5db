/*
 * Turns each wheel's slide into rear-tyre smoke and ground marks. Every LateUpdate, TyreEffects
 * reads a wheel's contact point and smoke amount from the controller, steers the rear emitters
 * with them, and extends that wheel's trail by handing quads to the shared SkidMarks. SkidMarks
 * stores them in a ring and works out their opacity from their age, so nothing has to be removed
 * when a mark expires. The dirty flag links the two halves: AddQuad sets it, and the next Update
 * or mesh() call rebuilds the mesh from the quads still visible.
 */
#include "content/TyreEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "platform/vehicle/CarController.h"

namespace sp {

namespace {
constexpr const char* kMarksName = "SkidMarks";
constexpr float kLift = 0.025f;  // above the road, clear of its surface
}  // namespace

// ---------------------------------------------------------------- the mark mesh

SkidMarks* SkidMarks::Get() {
    Runtime& rt = Runtime::Current();
    if (SkidMarks* m = rt.FindObjectOfType<SkidMarks>(true)) return m;
    GameObject* go = GameObject::Create(kMarksName);
    return go->AddComponent<SkidMarks>();
}

void SkidMarks::Awake() {
    // AddQuad indexes this ring without a size check, so it must have its full length before the
    // first mark. Fresh quads carry a birth time far in the past, which makes alphaOf report 0 for
    // them.
    quads_.assign(kMaxQuads, Quad{});
    mesh_ = std::make_shared<Mesh>("skid marks");
    auto mat = std::make_shared<Material>("transparent");
    mat->name = "skid marks";
    mat->color = Color(1, 1, 1, 1);
    mat->doubleSided = true;
    gameObject()->AddComponent<MeshFilter>(mesh_);
    gameObject()->AddComponent<MeshRenderer>(mat);
}

void SkidMarks::AddQuad(const Vector3& aL, const Vector3& aR, const Vector3& bL, const Vector3& bR, float strength) {
    Quad& q = quads_[size_t(next_)];
    q.p[0] = aL;
    q.p[1] = aR;
    q.p[2] = bL;
    q.p[3] = bR;
    q.bornAt = Time::time();
    q.strength = Mathf::Clamp01(strength);
    // After slot 511 the index wraps to 0 and overwrites the oldest quad, even if it has not faded
    // yet.
    next_ = (next_ + 1) % kMaxQuads;
    ++laid_;
    dirty_ = true;
}

float SkidMarks::alphaOf(int i) const {
    if (i < 0 || i >= int(quads_.size())) return 0;
    const Quad& q = quads_[size_t(i)];
    float age = Time::time() - q.bornAt;
    // Also rejects a birth time ahead of the clock, which would otherwise give more than full
    // opacity.
    if (age < 0 || age >= life) return 0;
    // With the default colour and life, a quad of strength 0.8 that is 7 s old gets 0.75 * 0.8 *
    // 0.5 = 0.3.
    return color.a * q.strength * (1.0f - age / life);
}

int SkidMarks::liveQuads() const {
    int n = 0;
    for (int i = 0; i < int(quads_.size()); ++i) n += alphaOf(i) > 0;
    return n;
}

void SkidMarks::Update() {
    sinceRefresh_ += Time::deltaTime();
    // New quads are shown on the next Update; without any, the fade advances only once per
    // refreshPeriod.
    if (!dirty_ && sinceRefresh_ < refreshPeriod) return;
    sinceRefresh_ = 0;
    // Set before the drawing test so that a skipped rebuild stays pending, for mesh() or for the
    // first frame that draws again.
    dirty_ = true;
    // With nothing drawing (a headless run, a bench) the mesh waits until someone asks for it.
    Renderer* r = Renderer::Of(runtime());
    if (!r || !r->drawing()) return;
    dirty_ = false;
    rebuild();
}

std::shared_ptr<Mesh> SkidMarks::mesh() {
    if (dirty_) {
        dirty_ = false;
        rebuild();
    }
    return mesh_;
}

// Only the live quads go into the mesh: a quiet road costs nothing to draw.
void SkidMarks::rebuild() {
    std::vector<Vector3> v;
    std::vector<Color32> c;
    std::vector<uint32_t> idx;
    for (int i = 0; i < int(quads_.size()); ++i) {
        float a = alphaOf(i);
        // About one step of an 8-bit alpha channel (0.004 * 255 = 1.02). liveQuads counts anything
        // above 0, so it can be slightly higher than the number of quads built here.
        if (a <= 0.004f) continue;
        const Quad& q = quads_[size_t(i)];
        uint32_t base = uint32_t(v.size());
        for (const Vector3& p : q.p) v.push_back(p);
        Color32 col(Color(color.r, color.g, color.b, a));
        c.insert(c.end(), 4, col);
        // Corners follow AddQuad's order aL, aR, bL, bR, so both triangles share the diagonal from
        // aR to bL.
        idx.insert(idx.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(v));
    mesh_->SetColors(std::move(c));
    mesh_->SetTriangles(std::move(idx));
}

// ---------------------------------------------------------------- the car's tyres

Color TyreEffects::smokeColor() const {
    Color c = Color::white();
    if (CarController* vc = controller.get()) c = vc->smokeColor(0);
    if (c.a <= 0) c = Color::white();  // no colour chosen yet: plain white smoke
    return c;
}

// The emitters are created without a parent and placed in the world by LateUpdate, which is why
// OnDestroy has to remove them itself. They start at rate 0, so no smoke appears before the first
// slide.
void TyreEffects::makeEmitters() {
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create(i == 0 ? "TyreSmokeL" : "TyreSmokeR");
        go->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // straight up
        auto* ps = go->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
        // This cap bites at full slide: 40 particles a second living 1.4 s would need 56, but the
        // default pool holds 48.
        ps->maxParticles = particlesPerWheel;
        ps->emissionRate = 0;
        ps->startSpeed = 1.2f;
        ps->startSize = 1.1f;
        ps->endSizeFactor = 3.2f;
        ps->startLifetime = 1.4f;
        ps->gravityModifier = -0.04f;
        ps->drag = 1.2f;
        ps->coneAngle = 40;
        ps->shapeRadius = 0.25f;
        ps->loop = true;
        ps->playOnAwake = true;
        // A different seed per side keeps the two plumes from puffing in step.
        ps->SetSeed(0x5eedu + uint32_t(i) * 7919u);
        smoke[size_t(i)] = ps;
    }
}

void TyreEffects::Start() {
    if (!controller) controller = GetComponent<CarController>();
    makeEmitters();
}

void TyreEffects::OnDestroy() {
    for (auto& s : smoke)
        if (ParticleSystem* ps = s.get()) Destroy(ps->gameObject());
}

void TyreEffects::LateUpdate() {
    CarController* vc = controller.get();
    if (!vc) return;
    // Looked up again if the cached mesh object has been destroyed.
    if (!marks_ || marks_->isDestroying()) marks_ = SkidMarks::Get();
    SkidMarks* marks = marks_.get();
    const Color tint = smokeColor();
    for (int w = 0; w < 4; ++w) {
        WheelCollider* wheel = vc->wheels[size_t(w)].get();
        WheelHit hit;
        const bool grounded = wheel && wheel->GetGroundHit(hit);
        const float amount = grounded ? vc->smokeEmission(w) : 0.0f;

        // Smoke from the rear tyres, in the chosen colour.
        if (w >= CarController::kRL) {
            if (ParticleSystem* ps = smoke[size_t(w - CarController::kRL)].get()) {
                // Without ground contact there is no valid hit point, so the emitter stays where
                // it was while its rate drops to 0.
                if (grounded) ps->transform()->SetPosition(hit.point + Vector3(0, 0.15f, 0));
                ps->emissionRate = smokeRate * amount;
                ps->startColor = Color(tint.r, tint.g, tint.b, 0.55f);
                ps->endColor = Color(tint.r, tint.g, tint.b, 0.0f);
            }
        }

        // A mark while the tyre slides hard enough; it ends when the slide does.
        Trail& t = trails_[size_t(w)];
        if (!grounded || amount < markThreshold) {
            t.on = false;
            continue;
        }
        // Falls back to the car's right when the contact gives no usable sideways direction, since
        // a near-zero vector cannot be normalized.
        Vector3 side = hit.sidewaysDir.sqrMagnitude() > 1e-6f ? hit.sidewaysDir.normalized() : transform()->right();
        Vector3 centre = hit.point + hit.normal * kLift;
        Vector3 l = centre - side * (markWidth * 0.5f), r = centre + side * (markWidth * 0.5f);
        // The first sliding frame only stores an edge; a quad needs a second one.
        if (!t.on) {
            t = Trail{true, l, r};
            continue;
        }
        Vector3 lastCentre = (t.left + t.right) * 0.5f;
        // The stored edge is left alone here, so short steps add up. At 20 m/s and 60 frames a
        // second a wheel moves 0.33 m per frame, giving a quad every second frame.
        if ((centre - lastCentre).sqrMagnitude() < minSegment * minSegment) continue;
        // Compares squared metres: a gap of more than 3 m is not bridged by a long quad.
        if ((centre - lastCentre).sqrMagnitude() > 9.0f) {  // a jump or a reset: start again
            t = Trail{true, l, r};
            continue;
        }
        if (marks) marks->AddQuad(t.left, t.right, l, r, amount);
        // The far edge becomes the next near edge, so consecutive quads join without a gap.
        t.left = l;
        t.right = r;
    }
}

}  // namespace sp
