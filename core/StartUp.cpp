#include "core/StartUp.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "core/CosSinFast.h"
#include "core/EventManager.h"
#include "core/HandlingPresetSwitch.h"
#include "core/IPlayerSpawner.h"
#include "core/InitMissions.h"
#include "core/MissionCatalogue.h"
#include "core/Wallet.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/ui/GUISkin.h"

namespace sp {

namespace {

std::string boolText(bool b) { return b ? "True" : "False"; }

// A preference that indexes something is brought back into range, with a log line,
// so that a damaged or hand-edited store cannot make the game index out of bounds.
int clampPref(const char* key, int value, int lo, int hi) {
    // With 1..10 allowed, 14 becomes 10 and 0 becomes 1. Only the returned value changes; the
    // store is not rewritten.
    if (value >= lo && value <= hi) return value;
    int c = std::clamp(value, lo, hi);
    Debug::LogWarning(std::string("StartUp: preference \"") + key + "\" = " + std::to_string(value) +
                      " is out of range, using " + std::to_string(c));
    return c;
}

}  // namespace

void StartUp::InitScreen(int width, int height, float dpi) {
    float longSide = float(std::max(width, height));
    float shortSide = float(std::min(width, height));
    Config::screenDPI = dpi;

    if (longSide > 1279) {
        if (Config::screenDPI != 0) {
            float inches = longSide / Config::screenDPI;
            if (inches > 5.5f) Config::Tablette = true;
            else if (inches >= 4.0f) Config::MiniTablette = true;
        }
    } else if (longSide <= 699) {
        Config::Mini = true;
    }
    if (Config::DEBUG) {
        Debug::Log("Mini : " + boolText(Config::Mini) + " - Tablette : " + boolText(Config::Tablette) +
                   " - MiniTablette : " + boolText(Config::MiniTablette) +
                   " - DPI : " + std::to_string(Config::screenDPI) + "(" + std::to_string(width) + ")");
    }

    // A degenerate screen (no pixels) keeps the design sizes rather than dividing by zero.
    if (shortSide <= 0) {
        Debug::LogWarning("StartUp: screen reports no size, keeping the design scale");
        return;
    }
    Config::WidthRealRatio = longSide / Config::FictifWidth;
    if (longSide / shortSide > 1.82f) Config::FictifWidth = Config::FictifHeight * longSide / shortSide;
    else Config::FictifHeight = Config::FictifWidth * shortSide / longSide;
    Config::HeightRatio = shortSide / Config::FictifHeight;
    Config::WidthRatio = longSide / Config::FictifWidth;
    Config::HeightRealRatio = shortSide / 480.0f;
}

void StartUp::LoadPrefs() {
    // The open world keeps its own copy of the wallet in "coins"; it replaces the saved one.
    Wallet::LoadCoinsPreference();

    Config::CAR = clampPref("car", PlayerPrefs::GetInt("car", 1), 1, 10);
    Config::COLORSMOKE.r = PlayerPrefs::GetFloat("smokecolor-r", 1.0f);
    Config::COLORSMOKE.g = PlayerPrefs::GetFloat("smokecolor-g", 1.0f);
    Config::COLORSMOKE.b = PlayerPrefs::GetFloat("smokecolor-b", 1.0f);
    Config::COLORSMOKE.a = 1.0f;
    Config::TIRE = clampPref("tire", PlayerPrefs::GetInt("tire", 0), 0, 1 << 30);
    Config::RENDERER = clampPref("renderer", PlayerPrefs::GetInt("renderer", 0), 0, 1 << 30);
    Config::MaxSpeed = PlayerPrefs::GetFloat("maxspeed", 0);
    Config::DistanceKM = PlayerPrefs::GetFloat("distancekm", 0);
    Config::leftHand = PlayerPrefs::GetInt("lefthand", 1) != 0;
    Config::PadMode = clampPref("pad", PlayerPrefs::GetInt("pad", 1), 0, 2);
    Config::Quality = clampPref("quality", PlayerPrefs::GetInt("quality", 0), -1, 1);
    Config::muteAll = PlayerPrefs::GetInt("muteall", 0) != 0;
    AudioListener::SetPause(Config::muteAll);
    Config::muteMusic = PlayerPrefs::GetInt("mutemusic", 0) != 0;
}

void StartUp::LoadPub() { Config::PubProvider = PlayerPrefs::GetInt("pubprovider", 0); }

void StartUp::Start() {
    if (!Config::isInitailzed) initOnce();

    if (!GameObject::Find("ClicButton")) {
        // The click sound that menus and dialogs play; the resource logs when it is missing.
        if (auto prefab = Resources::Load<Prefab>("ClicButton"); prefab && *prefab) {
            // The new object needs this exact name, because the Find above is what stops the next
            // StartUp from building a second one.
            if (GameObject* go = Instantiate(*prefab)) go->name = "ClicButton";
        }
    }

    if (FromInGame) {
        selectHandling();
        if (initCAR) spawnPlayer();
    }

    // Read again at each Start, unlike the other preferences: stored values 0 and 1 leave the
    // check on, 2 or more turns it off.
    Config::checkLowFps = PlayerPrefs::GetInt("checklowfps", 0) < 2;
}

void StartUp::initOnce() {
    Screen::SetNeverSleep(true);
    // Our runtime has a single graphics quality level: nothing to select. The game's own
    // quality setting (Config::Quality) is applied by the quality manager.
    Application::SetTargetFrameRate(45);

    InitScreen(Screen::width(), Screen::height(), Screen::dpi());
    MissionCatalogue::BuildAll();  // the 24 built-in missions, then data/missions
    LoadPrefs();
    LoadPub();

    Config::guiskin = Resources::Load<GUISkin>("MainGui");
    if (!Config::guiskin) Debug::LogWarning("StartUp: no interface skin \"MainGui\"; texts use the default style");
    Config::AllControl = GameObject::Find("AllControl");
    CosSinFast::InitTab();

    Config::isInitailzed = true;
}

void StartUp::selectHandling() {
    // 2 forces drift and 1 forces the road preset, as the scene field says; 0 keeps
    // the mode chosen earlier in the process.
    bool drift = forceModeNormalDrift == 2 || (forceModeNormalDrift != 1 && Config::MODE_DRIFT);
    // The result is written back to MODE_DRIFT, which is how a later scene with 0 inherits it:
    // after a scene that forces 1, a scene with 0 also uses the road preset.
    if (drift) {
        Config::MODE_DRIFT = true;
        HandlingPresetSwitch::Select(HandlingPresetSwitch::Drift);
    } else {
        Config::MODE_DRIFT = false;
        HandlingPresetSwitch::Select(HandlingPresetSwitch::Road);
    }
}

void StartUp::spawnPlayer() {
    std::vector<Transform*> spots;
    for (const Ref<Transform>& t : startPositions)
        if (t) spots.push_back(t.get());
    if (spots.empty()) {
        Debug::LogError("StartUp: no start position to spawn the player car");
        return;
    }
    IPlayerSpawner* spawner = nullptr;
    for (const auto& c : gameObject()->components())
        if ((spawner = dynamic_cast<IPlayerSpawner*>(c.get()))) break;
    if (!spawner) {
        Debug::LogError("StartUp: nothing on \"" + gameObject()->name + "\" makes the player car");
        return;
    }
    GameObject* car = spawner->SpawnPlayer(spots);
    if (!car) return;  // the spawner logged why
    player = car;
    EventManager::OnPlayerSpawned.Raise(car);
}

}  // namespace sp
