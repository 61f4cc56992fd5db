#pragma once
// One group of detail objects (props of a yard, a street's clutter...) switched together
// by the ground distance |dx| + |dz| from the player's car to the group's own position,
// on the quality manager's refresh frames. The threshold is Config::ObjectDistance times
// DistanceMult: an inactive group activates when nearer than it, an active group
// deactivates at or beyond it. The objects are touched only on a change.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Transform;

class ManageObjectDetail : public Component {
public:
    Ref<Transform> player;         // from the player-spawned event
    Ref<Transform> thisTransform;  // the group's position; this object's when empty
    bool isActive = true;
    float DistanceMult = 1;
    std::vector<Ref<GameObject>> allActive;  // the group; this object's children when empty

    // One evaluation now, as on a refresh frame.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void setAll(bool on);
    int subscription_ = 0;
};

}  // namespace sp
