#pragma once
// One tyre-smoke colour of the smoke shop: free or priced; a priced colour is unlocked
// once with coins ("iap-smokecolor" + ID) and stays available.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class GameObject;
class Text;

class SmokeColorOne : public Component {
public:
    int ID = 0;
    int CoinNeeded = 0;  // 0 = free
    Color SmokeColor = Color::white();
    Ref<GameObject> goPrice;  // price badge, shown while locked
    Ref<Text> txtPrice;
    Ref<GameObject> goSelected;  // marks the colour in use

    std::string UnlockKey() const { return "iap-smokecolor" + std::to_string(ID); }
    bool isAvailable() const;
    void RefreshUI();
};

}  // namespace sp
