#pragma once
// The light copter: a slim two-seat copter with stub wings, flown by the velocity-driven
// model (CopterPhysique) through its mediator (PlayerMoveCopter) and the helicopter's
// device (HeliInput: the same keys, pad and touch sticks). Its look tilts as one piece
// under "ApacheModele"; the main rotor "modele_pale1", the tail rotor "modele_pale2" and
// the rotor's shadow on the ground "OmbrePlane" turn on RotationModel spinners whose speed
// follows the altitude input. A kinematic, gravity-free body of tagged boxes ("Landing"
// skids, "Body" cabin and tail boom) on the player-vehicle layer (8), root tagged
// "Helicopter", starting landed.
#include "engine/core/Prefab.h"

namespace sp {

class GameObject;
class Transform;

class LightCopterPrefab {
public:
    static constexpr int Layer = 8;
    static constexpr const char* Name = "LightCopter";
    static constexpr float Mass = 800;
    static constexpr float RotorRadius = 3.8f;
    static constexpr float RotorHeight = 2.3f;

    static GameObject* Build(Transform* parent = nullptr);
    static Prefab PrefabOf();
};

}  // namespace sp
