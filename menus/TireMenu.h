#pragma once
// The tyre shop of the garage. Choosing an available tyre makes it the player's tyre
// ("tire", Config::TIRE) and puts it on the car; choosing a locked one previews it on the
// car and shows the unlock button beside it, which buys it with coins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class CamGarage;
class GameObject;
class TireOne;

class TireMenu : public Component {
public:
    Ref<CamGarage> myGarage;
    std::vector<Ref<TireOne>> allTires;
    Ref<GameObject> UnlockBT;
    int SelectedTire = 0;

    void OnEnable() override;
    void OnClickTire(int i);
    void OnClickUnlockBT();
    void SaveTire();
    void RefreshUI();

private:
    TireOne* selected() const;
};

}  // namespace sp
