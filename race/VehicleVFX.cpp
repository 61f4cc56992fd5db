/*
 * Gives a car its saved look at the start, then feeds its messages and camera effects while it
 * races. Start reads one CarData entry and hands its indices to the Change methods, which look
 * them up in the shared GlobalCarData lists. Lap messages take another path, through the static
 * Car::OnLapCleared event, subscribed between OnEnable and OnDisable. Tick turns the state of
 * VehicleMovement and the input into camera values, and also raises the global time scale towards
 * 1.
 */
#include "race/VehicleVFX.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "platform/camera/FollowCameraRig.h"
#include "race/Car.h"
#include "race/DataHandler.h"
#include "race/GameManager.h"
#include "race/GlobalCarData.h"
#include "race/NotificationManager_1.h"
#include "race/PlayerCanvas.h"
#include "race/PlayerInput.h"
#include "race/VehicleMovement.h"

namespace sp {

namespace {

// Depth-first search below t; t itself is not tested. A child is compared before its own subtree,
// and that subtree is finished before the next sibling, so with duplicate names the first in that
// order wins.
Transform* findDeep(Transform* t, const std::string& name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* f = findDeep(c, name)) return f;
    }
    return nullptr;
}

// A null tex hides the named object and leaves its materials as they were; any other shows it and
// goes into each material. A car without such an object is left alone.
void setTexture(Transform* root, const std::string& name, const std::shared_ptr<Texture2D>& tex) {
    Transform* t = findDeep(root, name);
    if (!t) return;
    t->gameObject()->SetActive(bool(tex));
    if (MeshRenderer* r = t->gameObject()->GetComponent<MeshRenderer>(); r && tex)
        for (auto& m : r->materials)
            if (m) m->mainTexture = tex;
}

}  // namespace

void VehicleVFX::OnEnable() {
    // A sub_ of 0 means not subscribed, so enabling twice adds no second handler. The lambda
    // captures this, so the subscription must not outlive the object.
    if (!sub_) sub_ = Car::OnLapCleared.Subscribe([this](Car* c) { OnLapCleared(c); });
}

void VehicleVFX::OnDisable() {
    if (sub_) Car::OnLapCleared.Unsubscribe(sub_);
    sub_ = 0;
}

void VehicleVFX::Start() {
    commonStart();
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    const int i = dh->selectedCarIndex;
    // An index outside the saved list, such as 3 with three cars, ends here before any sticker,
    // rim or colour changes.
    if (i < 0 || i >= int(dh->data.carData.size())) return;
    const CarData& saved = dh->data.carData[size_t(i)];
    ChangeBonnetSticker(saved.bonnetSticker);
    ChangeSideSticker(saved.sideSticker);
    ChangeCarRim(saved.wheelRim);
    if (auto gcd = GlobalCarData::Instance())
        if (saved.color >= 0 && saved.color < int(gcd->colorPallets.size()))
            SetColors(gcd->colorPallets[size_t(saved.color)].baseColor,
                      gcd->colorPallets[size_t(saved.color)].frenselColor);
}

void VehicleVFX::ChangeBonnetSticker(int index) {
    auto gcd = GlobalCarData::Instance();
    std::shared_ptr<Texture2D> tex;
    // An index out of range, -1 for example, leaves tex null, and setTexture then hides the
    // sticker.
    if (gcd && index >= 0 && index < int(gcd->bonnetStickers.size())) tex = gcd->bonnetStickers[size_t(index)];
    setTexture(transform(), "BonnetSticker", tex);
}

void VehicleVFX::ChangeSideSticker(int index) {
    auto gcd = GlobalCarData::Instance();
    std::shared_ptr<Texture2D> tex;
    if (gcd && index >= 0 && index < int(gcd->sideStickers.size())) tex = gcd->sideStickers[size_t(index)];
    setTexture(transform(), "SideSticker", tex);
}

void VehicleVFX::ChangeCarRim(int index) {
    auto gcd = GlobalCarData::Instance();
    // Unlike the stickers, a bad index hides nothing: the wheels keep the meshes they have.
    if (!gcd || index < 0 || index >= int(gcd->wheelsRims.size())) return;
    const auto& meshes = gcd->wheelsRims[size_t(index)].wheelMeshes;
    if (meshes.empty()) return;
    // The modulo shares the meshes out: two meshes on four wheels go 0, 1, 0, 1, and a single mesh
    // serves all. The check for an empty list above keeps it from dividing by zero.
    for (size_t w = 0; w < wheels.size(); ++w)
        if (Transform* t = wheels[w].get())
            if (MeshFilter* f = t->gameObject()->GetComponent<MeshFilter>()) f->mesh = meshes[w % meshes.size()];
}

void VehicleVFX::ResetCamera() {
    if (GameManager* gm = GameManager::InstanceIfAny())
        if (FollowCameraRig* cam = gm->currentCamera.get()) {
            cam->SetFollow(transform());
            cam->SetLookAt(transform());
        }
}

void VehicleVFX::OnLapCleared(Car* car) {
    Car* mine = GetComponent<Car>();
    // The event is shared by the cars, so a lap cleared by another one is dropped here.
    if (!car || car != mine) return;
    NotificationManager_1* n = NotificationManager_1::Instance();
    GameManager* gm = GameManager::InstanceIfAny();
    if (!n || !gm) return;
    // With lapsCount 3, a currentLap of 1 shows "Lap 1", 2 shows "FinalLap" and 3 shows
    // "Finished".
    if (gm->lapsCount == car->currentLap + 1) n->ShowMainNotification("FinalLap");
    else if (car->currentLap == gm->lapsCount) n->ShowMainNotification("Finished");
    else n->ShowMainNotification("Lap " + std::to_string(car->currentLap));
    n->SmallNotifNormal("Lap Time " + PlayerCanvas::ConvertToLongTime(car->totalLapTime));
}

void VehicleVFX::Tick() {
    Car* car = GetComponent<Car>();
    if (!car || !car->isActive) return;  // only while the car races
    commonTick();
    VehicleMovement* m = movement.get();
    if (!m) return;
    const float dt = Time::deltaTime();
    if (m->drifting)
        if (NotificationManager_1* n = NotificationManager_1::Instance())
            n->SmallNotifNormalScaleable("Drifting x" + std::to_string(Mathf::RoundToInt(m->driftAmount)), true);

    GameManager* gm = GameManager::InstanceIfAny();
    if (FollowCameraRig* cam = gm ? gm->virtualCamera.get() : nullptr) {
        // The share of top speed, or 0 when there is no positive top speed to divide by. At full
        // speed it gives a blur of 0.2 and a shake of 0.1.
        const float ratio = m->terminalVelocity > 0 ? m->speed / m->terminalVelocity : 0;
        cam->radialBlur = ratio / 10 * 2;
        cam->shakeAmplitude = ratio / 10;
        const float rudder = input ? input.get()->rudder : 0.0f;
        // Clamp01 stops a long frame from overshooting: a dt of 0.02 moves the roll a tenth of the
        // way to its target, and from 0.2 on it lands exactly there.
        cam->dutch = Mathf::Lerp(cam->dutch, rudder * 10, Mathf::Clamp01(5 * dt));
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, m->drifting ? 80.0f : 100.0f, Mathf::Clamp01(3 * dt));
        const bool boost = input && input.get()->nosInput;  // the boost button, whichever one
        if (boost) {
            // Set again on each tick the button is held; the Lerp further down then fades it
            // towards 0.001, which becomes visible once the button is released.
            cam->chromaticAberration = 0.013f;
            gm->ChangeVirtualCameraState(1);
        }
        // The boost view lasts as long as the boost.
        if (!boost && !m->onNOS && cam->priority == 1) gm->ChangeVirtualCameraState(0);
        cam->chromaticAberration = Mathf::Lerp(cam->chromaticAberration, 0.001f, Mathf::Clamp01(dt));
        cam->forwardDamping = Mathf::Lerp(cam->forwardDamping, boost ? 0.1f : 0.05f, Mathf::Clamp01(5 * dt));
    }
    if (!gm || !gm->pause) {
        // Adds 0.5 per real second, so a scale of 0.2 needs 1.6 s to reach 1. Unscaled time is
        // needed because scaled time would slow the recovery and stop it altogether at 0.
        float s = Mathf::Clamp(Time::timeScale() + 0.5f * Time::unscaledDeltaTime(), 0.0f, 1.0f);
        if (s != Time::timeScale()) {
            Time::SetTimeScale(s);
            // The fixed step shrinks with the scale, 0.01 at half speed, so physics keeps its
            // number of steps per real second.
            Time::SetFixedDeltaTime(s * 0.02f);
        }
    }
}

}  // namespace sp
