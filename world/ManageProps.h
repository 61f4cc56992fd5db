#pragma once
// A short list of props near a road, each shown only while the player's car is within
// ObjectDistance metres of it (ground distance |dx| + |dz|). Checked every frame once the
// player is known: the lists are short and the props are close to where the car drives.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Transform;

class ManageProps : public Component {
public:
    Ref<Transform> player;  // from the player-spawned event, or Init
    int ObjectDistance = 15;
    std::vector<Ref<GameObject>> allObjects;

    // Sets the reference object directly.
    void Init(Transform* p) { player = p; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int subscription_ = 0;
};

}  // namespace sp
