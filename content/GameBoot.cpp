/*
 * Prepares a runtime with the game's modules, resource loaders and frame rate, and separately
 * returns process-wide game state to its starting values, so that one runtime's listeners and
 * results don't reach the next.
 */
#include "content/GameBoot.h"

#include "content/AdServices.h"

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/HandlingPresetSwitch.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/UIModule.h"
#include "menus/CamGarage.h"
#include "menus/Menu46.h"
#include "race/Car.h"
#include "race/PlayerRunTimeData.h"

namespace sp {

void GameBoot::Install(Runtime& rt) {
    InputModule::Install(rt);
    AudioModule::Install(rt);
    UIModule::GetOrCreate(rt);
    Texture2D::RegisterResourceLoader(rt.resources());
    GUISkin::RegisterResourceLoader(rt.resources());
    // Sets the fixed default; a later DesktopSettings::Apply replaces it with the player's saved
    // rate.
    Application::SetTargetFrameRate(FrameRate);
}

void GameBoot::ResetStaticState() {
    Config::ResetToDefaults();
    EventManager::OnPlayerSpawned.Clear();
    HandlingPresetSwitch::apply = nullptr;
    Menu46::loadingLevel = nullptr;
    Menu46::OpenOnGarage = false;
    CamGarage::clock = nullptr;
    AdServices::ResetStatics();
    PlayerRunTimeData::Instance() = PlayerRunTimeData();  // the last race's result
    // Assigning a new event drops the listeners added so far.
    Car::OnLapCleared = LapClearedEvent();
}

}  // namespace sp
