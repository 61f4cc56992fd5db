#pragma once
// One hidden bonus star: a trigger that the player's car (layer 8) collects once per
// install. Before its first frame it looks up its preference "star-" + ID: a star taken
// in an earlier run stays hidden for good.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class Collider;
class GameObject;
class StarsMain;

class StarsOne : public Component {
public:
    static constexpr int PlayerLayer = 8;
    static constexpr float Radius = 2.5f;  // m, the pickup sphere

    int ID = 1;  // unique per star, from the world layout
    bool Available = true;
    Ref<StarsMain> myStars;

    static std::string PrefKey(int id) { return "star-" + std::to_string(id); }
    // Whether the preferences say this star was collected.
    static bool Taken(int id);

    // A star object (gold, seen from every side, with its pickup trigger) at `position`
    // below `main`'s object.
    static StarsOne* Create(StarsMain* main, int id, const Vector3& position);
    // The pickup on a star object the world already made (with its trigger); `main` may
    // be null, the star then finds "MainStars" before its first frame.
    static StarsOne* Attach(GameObject* star, int id, StarsMain* main = nullptr);

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace sp
