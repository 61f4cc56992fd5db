#pragma once
// One tyre model of the tyre shop (ID is also the model number "tire/Tire" + ID): free
// or priced; a priced tyre is unlocked once with coins ("iap-tire" + ID).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Text;

class TireOne : public Component {
public:
    int ID = 0;
    int CoinNeeded = 0;  // 0 = free
    Ref<GameObject> goPrice;
    Ref<Text> txtPrice;
    Ref<GameObject> goSelected;  // marks the tyre in use

    std::string UnlockKey() const { return "iap-tire" + std::to_string(ID); }
    bool isAvailable() const;
    void RefreshUI();
};

}  // namespace sp
