#pragma once
// The scenes from launch to the open world:
//   "Splash"  (build index 0, the start scene) the title and a progress bar while the
//             menu loads in the background (SplashPanel);
//   "CarMenu" (build index 1) the main menu (Menu46) over a police car on a turntable,
//             or the garage (CamGarage, content/GarageScene) when Menu46::OpenOnGarage
//             is set: the menu's garage button sets it, the builder clears it;
//   "Garage"  the same scene opened straight on the garage (development, screenshots).
// The menu's play button loads "Gameplay", registered by the open-world content.
//
// The app calls RegisterMenuScenes once on its runtime, then loads MenuScenes::kStart.
#include <string>

namespace sp {

struct MenuSceneSettings {
    // Base address of the version server (http: or https:); empty: the preference
    // "versionserver", and when that is empty too no report is sent.
    std::string versionServer;
    // The studio's page behind the menu's social button; empty hides the button.
    std::string socialUrl;
};

class MenuScenes {
public:
    MenuScenes() = delete;

    static constexpr const char* kSplash = "Splash";
    static constexpr const char* kMenu = "CarMenu";
    static constexpr const char* kGarage = "Garage";  // "CarMenu" opened on the garage
    static constexpr const char* kStart = kSplash;    // the scene the game opens on
    static constexpr int kSplashIndex = 0;
    static constexpr int kMenuIndex = 1;

    // Registers both scenes (and the "ClicButton" prefab when nobody did) on the current
    // runtime. Calling it again replaces the settings.
    static void Register(const MenuSceneSettings& settings = {});

    static void BuildSplash();
    static void BuildMenu(const MenuSceneSettings& settings);
};

inline void RegisterMenuScenes(const MenuSceneSettings& settings = {}) { MenuScenes::Register(settings); }

}  // namespace sp
