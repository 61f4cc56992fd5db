#pragma once
// The mission dialogs as the game builds them, in a bare headless runtime: the
// catalogue, the "GuiManager" with its canvas and the dialog objects, and an optional
// ad controller "Admob" whose bridge records every call (a test double for the ad
// plug-in). There is no mission controller: the dialogs' buttons then change nothing
// outside the dialogs, which lets the tests look at the dialogs alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobController.h"
#include "content/MissionDialogs.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "core/InitMissions.h"
#include "core/OneMission.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "missions/LoadingMissionGui.h"
#include "missions/LostGui.h"
#include "missions/ManageDialog.h"
#include "missions/MissionsGui.h"
#include "missions/PauseGui.h"
#include "missions/WinGui.h"
#include "platform/ads/NativeAdBridge.h"
#include "race/DataHandler.h"
#include "support/game/GameTest.h"

namespace sp::test {

// Stands in for the native ad plug-in: remembers every call, answers as told.
class RecordingAdBridge : public NativeAdBridge {
public:
    RecordingAdBridge() : NativeAdBridge(AdmobController::kBridgeClass) {}
    bool available() const override { return true; }
    void Call(const std::string& method, const std::vector<std::string>& = {}) override { calls.push_back(method); }
    bool CallBool(const std::string& method) override {
        calls.push_back(method);
        if (method == "isInterstitialLoaded") return interstitialLoaded;
        if (method == "isAdMini") return adMini;
        return false;
    }
    int count(const std::string& method) const {
        int n = 0;
        for (auto& c : calls) n += c == method;
        return n;
    }
    std::vector<std::string> calls;
    bool interstitialLoaded = true;
    bool adMini = false;
};

struct DialogRig : GameTest {
    static constexpr float kFrame = 1.0f / 45.0f;
    ManageDialog* md = nullptr;
    LoadingMissionGui* briefing = nullptr;
    WinGui* win = nullptr;
    LostGui* lost = nullptr;
    PauseGui* pause = nullptr;
    MissionsGui* list = nullptr;
    GameObject* drift = nullptr;
    std::shared_ptr<RecordingAdBridge> ads;

    virtual bool withAds() const { return false; }
    // Runs after the dialogs are built, before their first frame (scene data of a test).
    virtual void beforeFirstFrame() {}

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        UIModule::GetOrCreate(*rt);
        InitMissions::setAllMissions();
        if (withAds()) {
            ads = std::make_shared<RecordingAdBridge>();
            rt->BeginBuild();
            GameObject::Create("Admob")->AddComponent<AdmobController>()->jo = ads;
            rt->EndBuild();
        }
        md = MissionDialogs::Build();
        ASSERT_NE(md, nullptr);
        briefing = find<LoadingMissionGui>("LoadingMissionBox");
        win = find<WinGui>("WinBox");
        lost = find<LostGui>("LostBox");
        pause = find<PauseGui>("PauseBox");
        list = find<MissionsGui>("MissionsBox");
        drift = md->CanvasDrift.get();
        beforeFirstFrame();
        frames(2);
    }

    template <class T>
    T* find(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<T>() : nullptr;
    }
    const OneMission& mission(int id) { return *Config::AllMissions[size_t(id - 1)]; }
    void setMission(int id) { Config::currentMISSION = Config::AllMissions[size_t(id - 1)]; }
    int wallet() { return DataHandler::GetOrCreate()->data.balance; }
    void setWallet(int coins) {
        DataHandler::GetOrCreate()->data.balance = coins;
        PlayerPrefs::SetInt("coins", coins);
    }
    // A button of the dialogs by its path below "GuiManager".
    Button* button(const std::string& path) {
        GameObject* go = GameObject::Find("GuiManager/" + path);
        if (!go) {
            // Inactive buttons are not found by name: walk the tree.
            Transform* t = md->transform()->Find(path);
            go = t ? t->gameObject() : nullptr;
        }
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<Button>() : nullptr;
    }
    GameObject* shown() const { return md->shownPanel(); }
};

}  // namespace sp::test
