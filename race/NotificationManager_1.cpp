/*
 * Keeps two lists of live messages, small and main. A posting call instantiates the prefab under
 * its container, resets its position and scale, sets its text, adds it to its list and asks for a
 * sound. Update then ages both lists; a message's index in its list is its slot on screen, so when
 * one closes the later ones slide towards the start. Small messages also carry a kind, by which a
 * live drift message is found and updated in place instead of stacked.
 */
#include "race/NotificationManager_1.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/MainNotification.h"
#include "race/SmallNotification.h"
#include "race/SoundManager.h"

namespace sp {

namespace {

void setText(GameplayNotification* n, const std::string& text) {
    // The text is looked up once, inactive children included, and kept on the message; a prefab
    // without one shows no text.
    if (!n->notifText) n->notifText = n->GetComponentInChildren<Text>(true);
    if (Text* t = n->notifText.get()) t->text = text;
}

void placeAtZero(GameObject* g) {
    if (RectTransform* rt = g->GetComponent<RectTransform>()) rt->SetLocalPosition(Vector3::zero());
    else g->transform()->SetLocalPosition(Vector3::zero());
    g->transform()->SetLocalScale(Vector3::one());
}

Vector3 localPos(GameplayNotification* n) {
    if (RectTransform* rt = n->GetComponent<RectTransform>()) return rt->localPosition();
    return n->transform()->localPosition();
}

void setLocalPos(GameplayNotification* n, const Vector3& p) {
    if (RectTransform* rt = n->GetComponent<RectTransform>()) rt->SetLocalPosition(p);
    else n->transform()->SetLocalPosition(p);
}

// One stack: ages and slides its messages, removes and closes the expired ones.
template <class T>
void runStack(std::vector<Ref<T>>& list, float step) {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < list.size(); ++i) {
        T* n = list[i].get();
        if (!n || n->ended) continue;
        n->timer += dt;
        if (n->lifeTime <= n->timer) n->ended = true;
        Vector3 p = localPos(n);
        // Only the height depends on the slot: with a step of 70 the third message heads for y =
        // 140, with -150 for y = -300.
        Vector3 target(p.x, step * float(i), p.z);
        // Each frame covers 5 * dt of the remaining way, a tenth at 0.02 s; the clamp stops a
        // frame longer than 0.2 s from overshooting the slot.
        setLocalPos(n, Vector3::Lerp(p, target, Mathf::Clamp01(5 * dt)));
    }
    // Removal waits for a second pass so that no index shifts while slots are computed. After an
    // erase i stays put, because the next message has moved into it.
    for (size_t i = 0; i < list.size();) {
        T* n = list[i].get();
        if (!n || n->ended) {
            if (n) n->Close();
            list.erase(list.begin() + long(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

NotificationManager_1* NotificationManager_1::Instance() {
    NotificationManager_1* m = instance_.get();
    // The static reference can outlive a scene, so a manager being destroyed is not returned and
    // the search runs again.
    if (m && !m->isDestroying()) return m;
    Runtime* rt = Runtime::CurrentOrNull();
    m = rt ? rt->FindObjectOfType<NotificationManager_1>() : nullptr;
    instance_ = m;
    if (!m) Debug::LogError("There is no Notofication manager in the scene");
    return m;
}

void NotificationManager_1::Start() {
    smaalNotif.clear();
    mainNotiffs.clear();
}

SmallNotification* NotificationManager_1::makeSmall(const std::string& text, int type) {
    if (!smallNotifPrefab) return nullptr;
    GameObject* g = runtime().Instantiate(smallNotifPrefab, smallNotifContainer.get());
    if (!g) return nullptr;
    placeAtZero(g);
    SmallNotification* n = g->GetComponent<SmallNotification>();
    if (!n) n = g->AddComponent<SmallNotification>();
    n->notifType = SmallNotifType(type);
    setText(n, text);
    smaalNotif.push_back(n);
    if (SoundManager* s = SoundManager::InstanceIfAny()) s->PlayAudio(s->notificationSmall.get());
    return n;
}

void NotificationManager_1::SmallNotifNormal(const std::string& text) { makeSmall(text, int(SmallNotifType::normal)); }

void NotificationManager_1::SmallNotifNormalScaleable(const std::string& text, bool refresh) {
    for (const Ref<SmallNotification>& r : smaalNotif) {
        SmallNotification* n = r.get();
        if (!n || n->ended || n->notifType != SmallNotifType::drift) continue;
        // Without refresh a live drift message keeps its text and clock, and no second one is
        // made.
        if (refresh) {
            n->timer = 0;
            setText(n, text);
        }
        return;
    }
    makeSmall(text, int(SmallNotifType::drift));
}

void NotificationManager_1::ShowMainNotification(const std::string& text) {
    if (!mainNotifPrefab) return;
    GameObject* g = runtime().Instantiate(mainNotifPrefab, mainNotifContainer.get());
    if (!g) return;
    placeAtZero(g);
    MainNotification* n = g->GetComponent<MainNotification>();
    if (!n) n = g->AddComponent<MainNotification>();
    setText(n, text);
    mainNotiffs.push_back(n);
    if (SoundManager* s = SoundManager::InstanceIfAny()) s->PlayAudio(s->notificationMain.get());
}

void NotificationManager_1::Update() {
    runStack(smaalNotif, 70.0f);
    runStack(mainNotiffs, -150.0f);
}

}  // namespace sp
