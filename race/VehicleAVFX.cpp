/*
 * Drives the effects of a hover car from the state of its VehicleMovement and PlayerInput.
 * commonStart looks up both components, picks the colours and creates the skid emitters;
 * commonTick then updates the body fade, wheels, skids, flame, trails and sounds each frame.
 * FixedTick handles only the back lights. Most parts are optional and are skipped when not set.
 */
#include "race/VehicleAVFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "race/GlobalCarData.h"
#include "race/PlayerInput.h"
#include "race/VehicleMovement.h"

namespace sp {

void VehicleAVFX::Awake() {
    // The path begins with this object's own name, so the child names below it must match exactly
    // for the emitter to be found.
    if (GameObject* g = GameObject::Find(gameObject()->name + "/Ship Body/Ship VFX/WallGrindPS"))
        wallGrind = g->GetComponent<ParticleSystem>();
    thrustColor = Color(0.3f, 0.6f, 0.8f, 1);
    brakeColor = Color(1, 0, 0, 1);
}

void VehicleAVFX::Start() { commonStart(); }

void VehicleAVFX::commonStart() {
    input = GetComponent<PlayerInput>();
    movement = GetComponent<VehicleMovement>();
    // Both values count down in commonTick: the delay runs out first, then the slice amount goes
    // from 1 to 0, so the body is complete about two seconds after the start.
    sliceAmount_ = 1;
    appearDelay_ = 1;
    Debug::Log("DissolveCallingHere");
    if (ParticleSystem* g = wallGrind.get()) g->Stop();
    if (auto gcd = GlobalCarData::Instance()) {
        if (!gcd->colorPallets.empty()) {
            const ColorPallets& p = gcd->colorPallets[size_t(Random::Range(0, int(gcd->colorPallets.size())))];
            SetColors(p.baseColor, p.frenselColor);
        }
        for (const Ref<Transform>& anchor : WheelTrans) {
            Transform* a = anchor.get();
            if (!a) continue;
            if (gcd->asphaltSkidParticle) {
                // The emitter is created as a child of the wheel anchor and so moves with it; only
                // instances that have a ParticleSystem are kept for commonTick.
                if (GameObject* e = runtime().Instantiate(gcd->asphaltSkidParticle, a))
                    if (auto* ps = e->GetComponent<ParticleSystem>()) asphaltSkids.push_back(ps);
            }
            if (gcd->dirtSkidParticle) {
                if (GameObject* e = runtime().Instantiate(gcd->dirtSkidParticle, a))
                    if (auto* ps = e->GetComponent<ParticleSystem>()) dirtSkids.push_back(ps);
            }
        }
    }
    if (engineAudio) engineAudio->Play();
}

void VehicleAVFX::SetColors(const Color& base, const Color& fresnel) {
    if (!carbody) return;
    carbody->SetColor("_Color", base);
    carbody->SetColor("_FresnelColor", fresnel);
}

void VehicleAVFX::PlayNosPick() {
    if (ParticleSystem* p = nosPickEffect.get()) p->Play();
}

void VehicleAVFX::PlayNosSounds(bool on) {
    AudioSource* a = nosStart.get();
    AudioSource* b = nosLoop.get();
    if (on) {
        if (a) a->Play();
        if (b) b->Play();
    } else {
        // Only sounds that are playing get stopped, so switching off twice does no harm.
        if (a && a->isPlaying()) a->Stop();
        if (b && b->isPlaying()) b->Stop();
    }
}

void VehicleAVFX::Tick() { commonTick(); }

void VehicleAVFX::commonTick() {
    VehicleMovement* m = movement.get();
    // Nearly everything below reads the movement, so without it even the fade stands still.
    if (!m) return;
    const float dt = Time::deltaTime();

    // The appearance: after a second the body fades in.
    if (appearDelay_ > 0) {
        appearDelay_ -= dt;
    } else if (sliceAmount_ >= 0) {
        // The last step takes the amount just below 0; after that this branch is skipped and the
        // materials are no longer written.
        sliceAmount_ -= dt;
        for (const Ref<MeshRenderer>& r : renders)
            if (MeshRenderer* mr = r.get())
                for (auto& mat : mr->materials)
                    if (mat) {
                        mat->SetFloat("_SliceAmount", sliceAmount_);
                        mat->SetFloat("_EmissionAmount", 2.5f);
                    }
    }

    // Wheels: turned by speed and kept on the ground. The ground rays are only worth it
    // where the camera can see the pods: a car far from it keeps their last height.
    bool nearCamera = true;
    // Compares squared lengths, 70 * 70 = 4900, which avoids a square root. With no main camera
    // the car counts as near.
    if (Camera* cam = Camera::main())
        nearCamera =
            (cam->transform()->position() - transform()->position()).sqrMagnitude() < kWheelDetail * kWheelDetail;
    for (size_t i = 0; i < wheels.size(); ++i) {
        Transform* w = wheels[i].get();
        if (!w) continue;
        w->SetLocalRotation(Quaternion::Euler(-360.0f * m->speed, 0, 0));
        // Wheels and anchors are paired by index, so both lists need the same order; a wheel
        // without an anchor is turned but keeps its height.
        Transform* anchor = i < WheelTrans.size() ? WheelTrans[i].get() : nullptr;
        if (!anchor || !nearCamera) continue;
        RaycastHit hit;
        Vector3 lp = w->localPosition();
        // The ray goes along the anchor's own down axis, so it still points at the road when the
        // car is tilted, and it reaches 0.2 beyond the hover height.
        if (Physics::Raycast(anchor->position(), -anchor->up(), hit, m->hoverHeight + 0.2f, m->groundLayer,
                             QueryTriggerInteraction::Ignore)) {
            Transform* parent = w->parent();
            // The hit is in world space but the wheel is placed in its parent's space, hence the
            // conversion. A hit at local height -0.5 puts the wheel at -0.3 with the default
            // offset.
            float y = parent ? parent->InverseTransformPoint(hit.point).y : hit.point.y;
            lp.y = y + wheelGroundOffset;
        } else {
            // With no ground in reach the wheel goes to a fixed local height.
            lp.y = 0.1438434f;
        }
        w->SetLocalPosition(lp);
    }

    for (const Ref<ParticleSystem>& s : asphaltSkids)
        if (ParticleSystem* p = s.get()) {
            // Play and Stop are called only when the state changes, so a running emitter is not
            // started afresh every frame.
            if (m->drifting && !p->isPlaying()) p->Play();
            if (!m->drifting && p->isPlaying()) p->Stop();
        }
    if (GameObject* flame = engineThruster.get())
        if (flame->activeSelf() != m->onNOS) flame->SetActive(m->onNOS);
    if (GameObject* trails = lightTrails.get()) {
        bool on = m->speed > minTrailSpeed;
        if (trails->activeSelf() != on) trails->SetActive(on);
    }
    // Clamped so that volume and pitch stay within their limits: at 0.5 the defaults give volume
    // 0.4 and pitch 0.55.
    const float pct = Mathf::Clamp01(m->GetSpeedPercentage());
    if (AudioSource* e = engineAudio.get()) {
        e->volume = Mathf::Lerp(engineMinVol, engineMaxVol, pct);
        e->pitch = Mathf::Lerp(engineMinPitch, engineMaxPitch, pct);
    }
    if (AudioSource* s = skidAudio.get())
        s->volume = Mathf::Lerp(s->volume, m->drifting ? 0.6f : 0.0f, Mathf::Clamp01(3 * dt));
    if (AudioSource* g = grindAudio.get())
        g->volume = Mathf::Lerp(g->volume, grinding ? 0.4f : 0.0f, Mathf::Clamp01(15 * dt));
}

void VehicleAVFX::FixedTick() {
    PlayerInput* in = input.get();
    if (!in || !carBackLights) return;
    // Negative thruster counts as braking here, so the lights also change colour when the car is
    // driven backwards.
    carBackLights->color = (in->braking || in->thruster < 0) ? brakeColor : thrustColor;
}

}  // namespace sp
