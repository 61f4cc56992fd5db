#pragma once
// The player's police car as the game spawns it: the drivable body and wheels of the
// vehicle controller, the low-poly model over them, and the game's components (root,
// command layer, physics adapter, input devices, police lights and siren, roll-over
// recovery, water spray). Tagged "Player", layer 8. Ten liveries make the ten templates
// of the car roster.
#include "engine/core/Prefab.h"
#include "engine/render/ModelBuilder.h"

namespace sp {

class GameObject;
class Transform;

class PlayerCar {
public:
    static constexpr int Layer = 8;
    static constexpr const char* Tag = "Player";
    static constexpr int LiveryCount = 10;

    // The look of roster car `index` (0..9; others wrap around).
    static CarStyle Livery(int index);
    static GameObject* Build(int index, Transform* parent = nullptr);
    static Prefab PrefabOf(int index);
    // Registers the roster's ten templates as the runtime data of the current runtime and
    // connects start-up's handling preset choice to the vehicle controller.
    static void RegisterTemplates();
};

}  // namespace sp
