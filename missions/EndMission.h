#pragma once
// A finish line inside a mission's world object. When the player's car crosses it while
// the mission runs (and its blinking marker, if any, is blinking), the marker stops and
// after WaitTime the mission is reported won; the running type's finish-line hook
// (MissionType::finishLine) may first let its controller record the score, or keep the
// report for its controller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Clignote;
class Collider;
class ManageMission;

class EndMission : public Component {
public:
    static constexpr int PlayerLayer = 8;

    float WaitTime = 0.8f;
    bool isFin = false;
    Ref<ManageMission> manageMission;  // found on "Missions"
    Ref<Clignote> myClignote;          // optional, on the same object

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
    void FIN();
};

}  // namespace sp
