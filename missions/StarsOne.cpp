/*
 * Builds, sets up and collects a single bonus star. Create makes a visible object with a trigger
 * and passes it to Attach, which adds the component and registers it with the StarsMain it was
 * given. Start then looks for a missing StarsMain and hides a star whose preference says it was
 * taken. OnTriggerEnter filters on the player layer, writes that preference and hands over to
 * GetOneMore.
 */
#include "missions/StarsOne.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "missions/StarsMain.h"

namespace sp {

namespace {

// Two flat five-pointed stars crossed at right angles, so the star reads from any side.
std::shared_ptr<Mesh> starMesh() {
    const float outer = 1.6f, inner = 0.65f;
    const Color32 gold{255, 206, 48, 255};
    MeshBuilder b;
    for (float yaw : {0.0f, 90.0f}) {
        b.SetTransform(Vector3::zero(), Quaternion::Euler(0, yaw, 0));
        Vector3 p[10];
        for (int i = 0; i < 10; ++i) {
            const float a = float(i) * 3.14159265f / 5.0f;
            // Even points are tips and odd ones notches: point 0 is at (0, 1.6), and point 1 lies
            // 36 degrees on at radius 0.65.
            const float r = i % 2 == 0 ? outer : inner;
            p[i] = Vector3(std::sin(a) * r, std::cos(a) * r, 0);
        }
        for (int i = 0; i < 10; ++i) {
            const Vector3& c = p[(i + 1) % 10];
            // The last corner is given twice, so the quad is really a triangle from the centre to
            // two neighbouring points. The % 10 above joins point 9 back to point 0.
            b.AddQuad(Vector3::zero(), p[i], c, c, gold);
        }
    }
    return b.Build("Star");
}

std::shared_ptr<Material> starMaterial() {
    auto m = std::make_shared<Material>("unlit");
    m->name = "Star";
    // The two stars are flat, so their backs must be drawn too.
    m->doubleSided = true;
    return m;
}

}  // namespace

bool StarsOne::Taken(int id) { return PlayerPrefs::GetInt(PrefKey(id), 0) != 0; }

StarsOne* StarsOne::Create(StarsMain* main, int id, const Vector3& position) {
    Transform* parent = main ? main->transform() : nullptr;
    GameObject* go = GameObject::Create("Star-" + std::to_string(id), parent);
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>(starMesh());
    go->AddComponent<MeshRenderer>(starMaterial());
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->SetRadius(Radius);
    trigger->SetIsTrigger(true);
    return Attach(go, id, main);
}

StarsOne* StarsOne::Attach(GameObject* go, int id, StarsMain* main) {
    if (!go) return nullptr;
    auto* star = go->AddComponent<StarsOne>();
    star->ID = id;
    star->myStars = main;
    if (main) main->Register(star);
    return star;
}

void StarsOne::Start() {
    // A StarsMain that is already set wins, then the object found by name, then a parent.
    if (!myStars)
        if (GameObject* go = GameObject::Find(StarsMain::ObjectName)) myStars = go->GetComponent<StarsMain>();
    if (!myStars) myStars = GetComponentInParent<StarsMain>();
    // Registered before the taken check, so a collected star is listed as well; a repeat after
    // Attach is ignored.
    if (StarsMain* main = myStars.get()) main->Register(this);
    if (Taken(ID)) {
        Available = false;
        gameObject()->SetActive(false);
    } else {
        Available = true;
    }
}

void StarsOne::OnTriggerEnter(Collider* other) {
    if (!Available || !other || !other->gameObject() || other->gameObject()->layer != PlayerLayer) return;
    StarsMain* main = myStars.get();
    if (!main) {
        // Nothing could pay the bonus: the star stays for a later pass.
        Debug::LogWarning("StarsOne: star " + std::to_string(ID) + " has no \"MainStars\" to pay its bonus");
        return;
    }
    // Marked taken before the bonus is booked, so the saves that book it carry the mark
    // too: a star can never pay twice, even if the game stops half way.
    Available = false;
    PlayerPrefs::SetInt(PrefKey(ID), 1);
    main->GetOneMore(transform()->position());
    PlayerPrefs::Save();
    gameObject()->SetActive(false);
}

}  // namespace sp
