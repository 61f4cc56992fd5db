#pragma once
// The world-limit warning: the limit object (the fence and its signs at the world edge)
// is shown exactly while the player's car is beyond `Distance` metres from the world
// origin on the x or the z axis, checked on the quality manager's refresh frames and
// switched only on a change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Transform;

class ManageLimit : public Component {
public:
    Ref<Transform> player;           // from the player-spawned event
    Ref<GameObject> thisGameobject;  // the limit object; this object's first child when empty
    bool isActive = true;
    float Distance = 1250;  // m from the origin on x or z

    // One check now, as on a refresh frame.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int subscription_ = 0;
};

}  // namespace sp
