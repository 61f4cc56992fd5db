#pragma once
// Every scene of the game, registered in one call on the current runtime:
//   "Splash"    (0) the start scene, loading the menu in the background
//   "CarMenu"   (1) the main menu; its go button loads "Gameplay"
//   "Gameplay"  (2) the open world with its missions
//   "TestWorld" (20) a small flat world for trying the car
//   "Demo"      the runtime's window demo
// The app registers them, then loads GameScenes::StartScene (or a scene asked for by name).
#include <string>
#include <vector>

namespace sp {

struct GameSceneSettings {
    std::string versionServer;  // the menu's version report server; empty: the preference, else none
    std::string socialUrl;      // the menu's social button; empty hides it
};

class GameScenes {
public:
    GameScenes() = delete;

    static void Register(const GameSceneSettings& settings = {});
    static const char* StartScene();
    // The names Register makes known, in build order.
    static std::vector<std::string> Names();
};

inline void RegisterGameScenes(const GameSceneSettings& settings = {}) { GameScenes::Register(settings); }

}  // namespace sp
