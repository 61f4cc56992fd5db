#pragma once
// What the garage knows about one of its car models: identifier and name, the three
// ratings shown as bars, the paintable body, the price or the waiting time that unlocks
// it, and the four wheel mounts the tyre models go on (2 and 3 are the rear wheels).
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class Material;
class MeshRenderer;
class Transform;

class CarInfo : public Component {
public:
    std::string ID;    // names the painted-body file and the car's preference keys
    std::string Name;  // shown to the player
    float Acc100 = 50, Speed100 = 50, Hand100 = 50;
    Color defaultColor = Color::white();
    std::shared_ptr<Material> MainTexture;  // holds the stock body look
    Ref<MeshRenderer> BodyRenderer;
    int matIndex = 0;      // the paintable material of BodyRenderer
    int StarToUnlock = 0;  // coin price; 0 = free
    bool TimeToUnlock = false;
    int TimeToUnlockDay = 1;  // days after the first garage visit
    std::array<Ref<Transform>, 4> wheels;

    // "iap-" + ID: 1 once bought with coins.
    std::string UnlockKey() const { return "iap-" + ID; }
    // The body material being painted, or null when the renderer or index is missing.
    Material* BodyMaterial() const;
};

}  // namespace sp
