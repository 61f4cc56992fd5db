#pragma once
// Placed in every scene. The first one of the process fills Config (frame rate, screen
// class and interface scale, mission catalogue, preferences, coin balance, skin, sine
// tables); in driving scenes it then picks the handling preset and spawns the player car
// at one of its start positions, announcing it through EventManager::OnPlayerSpawned.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Transform;

class StartUp : public Component {
public:
    std::vector<Ref<Transform>> startPositions;
    Ref<GameObject> player;
    bool FromInGame = true;
    bool initCAR = false;
    int forceModeNormalDrift = 0;  // 2 drift preset, 1 road preset, 0 keep the current mode

    void Start() override;
    // Preference "pubprovider" into Config::PubProvider.
    void LoadPub();

    // Screen class and interface ratios from the screen size in pixels and its density.
    static void InitScreen(int width, int height, float dpi);
    // The preferences start-up reads into Config, and the coin balance into the save data.
    static void LoadPrefs();

private:
    void initOnce();
    void selectHandling();
    void spawnPlayer();
};

}  // namespace sp
