#pragma once
// The tyre-smoke colour shop of the garage. Choosing an available colour makes it the
// player's smoke ("smokecolor-r/g/b", Config::COLORSMOKE) at once; choosing a locked one
// shows the unlock button beside it, which buys it with coins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class CamGarage;
class GameObject;
class SmokeColorOne;

class SmokeMenu : public Component {
public:
    Ref<CamGarage> myGarage;
    std::vector<Ref<SmokeColorOne>> allColors;
    Ref<GameObject> UnlockBT;
    int SelectedColor = 0;

    void OnEnable() override;
    void OnClickColor(int i);
    void OnClickUnlockBT();
    void SaveColor();
    void RefreshUI();

private:
    SmokeColorOne* selected() const;
};

}  // namespace sp
