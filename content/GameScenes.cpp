#include "content/GameScenes.h"

#include "content/AdTour.h"
#include "content/GameplayScene.h"
#include "content/MenuScenes.h"
#include "content/TestWorld.h"
#include "content/WindowDemo.h"
#include "content/race/RaceContent.h"

namespace sp {

void GameScenes::Register(const GameSceneSettings& settings) {
    MenuSceneSettings menu;
    menu.versionServer = settings.versionServer;
    menu.socialUrl = settings.socialUrl;
    MenuScenes::Register(menu);
    GameplayScene::Register();
    TestWorld::Register();
    WindowDemo::Register();
    RaceContent::Register();  // after the open world: it adds the hover cars to its roster
    AdTour::Register();       // development: the ads as a player meets them
}

const char* GameScenes::StartScene() { return MenuScenes::kStart; }

std::vector<std::string> GameScenes::Names() {
    // Kept by hand: a scene added to Register needs its name here too.
    return {MenuScenes::kSplash, MenuScenes::kMenu, GameplayScene::SceneName, TestWorld::SceneName, "Demo"};
}

}  // namespace sp
