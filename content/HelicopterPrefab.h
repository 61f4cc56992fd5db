#pragma once
// The player's helicopter as the game builds it: the low-poly model with its rotors on
// their spinners (a slow rotor model on the ground, a blurred disc in flight), a compound
// body of tagged colliders the flight model reads ("Landing" skids, "Body" cabin and tail
// boom, "Pale" rotor disc), the parts that break off in a crash (tail boom, tail rotor,
// main rotor), sparks, fire and splash effects, its sounds, the flight model, its input
// mediator and its input device. Layer 8 (the player vehicle), root tagged "Helicopter".
#include <memory>

#include "engine/core/Prefab.h"

namespace sp {

class AudioClip;
class GameObject;
class Transform;

class HelicopterPrefab {
public:
    static constexpr int Layer = 8;
    static constexpr const char* Tag = "Helicopter";
    static constexpr const char* ResourceName = "heli/Helicopter";
    static constexpr float Mass = 1100;

    static GameObject* Build(Transform* parent = nullptr);
    // The computer-flown copter ("AI"): the same model in red under "AIModele", rotors on
    // "ai_pale1"/"ai_pale2", a gravity-free body on the obstacle layer (11) and its
    // physics, mediator and autopilot.
    static GameObject* BuildAi(Transform* parent = nullptr);
    static Prefab PrefabOf();
    // The rotor's looping beat, made once per runtime (the light copter's too).
    static std::shared_ptr<AudioClip> RotorClip();
    // Registers the prefab (and its fire and splash effects) on the current runtime.
    static void Register();
};

}  // namespace sp
