/*
 * Runs the water spray and its sound for the car's two sides. Start finds the emitters and the
 * audio source under the "SlipWater" object and silences them, UpdateSlipWater switches one side,
 * and Update moves the object along with this one and scales spray and volume with speed. The two
 * active flags tell Update which sides to refresh.
 */
#include "vehicle/Ombre.h"

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {

namespace {
ParticleSystem* emitterOf(GameObject* root, const char* name, int index) {
    Transform* t = root->transform();
    Transform* c = t->Find(name);
    // The name is tried first and the child's position second, so a renamed emitter is still found
    // if the child order is kept.
    if (!c && index < t->childCount()) c = t->GetChild(index);
    return c ? c->gameObject()->GetComponent<ParticleSystem>() : nullptr;
}
void setSpray(const Ref<ParticleSystem>& p, bool on) {
    if (ParticleSystem* ps = p.get()) {
        if (on) ps->Play();
        else ps->Stop();
    }
}
}  // namespace

void Ombre::Start() {
    thisTransform = transform();
    GameObject* w = GameObject::FindAny("SlipWater");
    waterSlip = w;
    if (w) {
        waterSlipL = emitterOf(w, "Left", 0);
        waterSlipR = emitterOf(w, "Right", 1);
        audioWater = w->GetComponent<AudioSource>();
    }
    // Clears whatever was already playing, so spray and sound agree with the flags from the start.
    allOff();
}

void Ombre::allOff() {
    activeWaterSlipL = activeWaterSlipR = false;
    setSpray(waterSlipL, false);
    setSpray(waterSlipR, false);
    if (AudioSource* a = audioWater.get()) a->Stop();
}

// LR true means the right side, false the left.
void Ombre::UpdateSlipWater(bool LR, bool onoff) {
    (LR ? activeWaterSlipR : activeWaterSlipL) = onoff;
    setSpray(LR ? waterSlipR : waterSlipL, onoff);
    AudioSource* a = audioWater.get();
    if (!a) return;
    if (!onoff) a->Stop();
    else if (!a->isPlaying()) a->Play();
}

float Ombre::speed01() const {
    // The player's registered car comes first, then a CarPhysics on this object; with neither, the
    // speed counts as 0.
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (CarPhysics* cp = p->carPhysics.get()) return cp->Speed01;
    if (CarPhysics* cp = GetComponent<CarPhysics>()) return cp->Speed01;
    return 0;
}

void Ombre::Update() {
    GameObject* w = waterSlip.get();
    Transform* t = thisTransform.get();
    // The pose is copied before the early returns below, so the spray is already in place when a
    // side switches on.
    if (w && t) w->transform()->SetPositionAndRotation(t->position(), t->rotation());
    if (Config::Step == Config::stepFinFailed) {
        // The test limits allOff to frames where something still runs, although this step is
        // checked every frame.
        if (activeWaterSlipL || activeWaterSlipR || (audioWater && audioWater->isPlaying())) allOff();
        return;
    }
    if (!activeWaterSlipL && !activeWaterSlipR) return;
    // Clamping bounds the volume between VolumeBase and VolumeBase + VolumeSpeed. At speed 0 the
    // spray has no start speed, but the base volume remains.
    float s = Mathf::Clamp01(speed01());
    if (AudioSource* a = audioWater.get()) a->volume = VolumeBase + VolumeSpeed * s;
    if (activeWaterSlipL)
        if (ParticleSystem* p = waterSlipL.get()) p->startSpeed = SpraySpeed * s;
    if (activeWaterSlipR)
        if (ParticleSystem* p = waterSlipR.get()) p->startSpeed = SpraySpeed * s;
}

}  // namespace sp
