#pragma once
// Tyre smoke in the colour bought in the garage and skid marks that fade on the road, for
// the player's car. Kept cheap for a software renderer: one small pooled emitter per rear
// wheel (a fixed particle budget, emitting only while the tyre slides) and one shared mesh,
// "SkidMarks", for the marks of every wheel: a fixed ring of quads, the oldest reused first,
// faded by vertex alpha a few times a second.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace sp {

class CarController;
class Mesh;
class ParticleSystem;

// The shared mark mesh: quads laid by the cars' tyres, fading out over `life` seconds.
class SkidMarks : public Component {
public:
    static constexpr int kMaxQuads = 512;
    float life = 14;             // s from laid to gone
    float refreshPeriod = 0.2f;  // s between two fades of the whole mesh
    Color color{0.06f, 0.06f, 0.07f, 0.75f};

    // The scene's mark mesh, made on first use.
    static SkidMarks* Get();
    // One piece of mark from the edge (aL, aR) to (bL, bR), on the ground.
    void AddQuad(const Vector3& aL, const Vector3& aR, const Vector3& bL, const Vector3& bR, float strength);
    int liveQuads() const;
    long laidTotal() const { return laid_; }  // quads laid since the mesh was made
    float alphaOf(int quad) const;            // current opacity of a quad slot, 0 when faded or unused
    // The mark mesh, brought up to date first (it is only kept up to date every frame while
    // something draws it).
    std::shared_ptr<Mesh> mesh();

    void Awake() override;
    void Update() override;

private:
    struct Quad {
        Vector3 p[4];
        float bornAt = -1e9f;
        float strength = 0;
    };
    void rebuild();
    std::vector<Quad> quads_;
    int next_ = 0;
    long laid_ = 0;
    float sinceRefresh_ = 0;
    bool dirty_ = false;
    std::shared_ptr<Mesh> mesh_;
};

// On the player's car: reads the controller's per-wheel smoke and lays marks and smoke.
class TyreEffects : public Component {
public:
    float markThreshold = 0.35f;  // smoke amount from which a tyre leaves a mark
    float markWidth = 0.24f;      // m
    float minSegment = 0.4f;      // m of travel between two points of a mark
    int particlesPerWheel = 48;   // the emitters' pool
    float smokeRate = 40;         // particles per second at full slide

    Ref<CarController> controller;
    std::array<Ref<ParticleSystem>, 2> smoke;  // rear left, rear right

    // The colour smoke takes (the controller's slot 0, white when unset).
    Color smokeColor() const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;  // the emitters go with the car

private:
    Ref<SkidMarks> marks_;  // the scene's mark mesh, found once (a scene search per frame is slow)
    struct Trail {
        bool on = false;
        Vector3 left, right;
    };
    void makeEmitters();
    std::array<Trail, 4> trails_;
};

}  // namespace sp
