/*
 * Keeps the list of bonus stars, switches them on and off by distance, and pays out a collected
 * one. Stars enter the list through Register, called by the two scans in Start and by the star
 * code. The car's transform arrives through the spawn event subscribed in OnEnable, and Refresh
 * does nothing until it has. GetOneMore raises the found count, shows the effects and then pays
 * the wallet, saving the preferences after the count and again after the balance.
 */
#include "missions/StarsMain.h"

#include <algorithm>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/Utils.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "missions/FindBonus.h"
#include "missions/StarsOne.h"
#include "race/DataHandler.h"

namespace sp {

std::string StarsMain::FoundText(int coins) { return "You found " + Utils::FormatSpaceNumber(coins) + " Coins !"; }

// A count of 3 gives "(Bonus : 3 / 10)"; a count above BannerTotal is shown as it is.
std::string StarsMain::CountText(int found) {
    return "(Bonus : " + std::to_string(found) + " / " + std::to_string(BannerTotal) + ")";
}

StarsMain* StarsMain::Create(Transform* parent) { return Attach(GameObject::Create(ObjectName, parent)); }

StarsMain* StarsMain::Attach(GameObject* go) {
    if (!go) return nullptr;
    auto* main = go->AddComponent<StarsMain>();
    main->balloonExplode = DefaultBurst();
    main->FindBonusUi = FindBonus::DefaultPrefab();
    // The game's sounds are known once the audio is up.
    AudioModule::Install(Runtime::Current());
    main->coinSound = Resources::Load<AudioClip>("sounds/coin");
    // Only a source added here has playOnAwake switched off; one already on the object keeps its
    // settings.
    if (!go->GetComponent<AudioSource>()) go->AddComponent<AudioSource>()->playOnAwake = false;
    return main;
}

Prefab StarsMain::DefaultBurst() {
    return Prefab{"StarBurst", [] {
                      GameObject* go = GameObject::Create("StarBurst");
                      auto* ps = go->AddComponent<ParticleSystem>(ParticlePreset::Sparks);
                      ps->loop = false;
                      ps->duration = 0.25f;
                      ps->emissionRate = 160;
                      ps->coneAngle = 80;
                      ps->startColor = Color(1.0f, 0.85f, 0.2f, 1.0f);
                      // The burst books its own removal when it is made, so the caller need not
                      // keep the object.
                      Runtime::Current().Destroy(go, 2.5f);
                      return go;
                  }};
}

void StarsMain::Awake() { Init(); }

// A missing count reads as 0, and a negative one is raised to 0.
void StarsMain::Init() { findStars = std::max(0, PlayerPrefs::GetInt(FoundKey, 0)); }

void StarsMain::OnEnable() {
    subscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [this](GameObject* p) {
            if (p) player = p->transform();
        },
        this);
}

void StarsMain::OnDisable() {
    // An id of 0 stands for no subscription, so a second disable does nothing.
    if (subscription_) EventManager::OnPlayerSpawned.Unsubscribe(subscription_);
    subscription_ = 0;
}

void StarsMain::Start() {
    for (StarsOne* s : GetComponentsInChildren<StarsOne>(true)) Register(s);
    // This scan may meet the stars of the first one again; Register drops the repeats.
    for (StarsOne* s : runtime().FindObjectsOfType<StarsOne>(true)) Register(s);
}

void StarsMain::Register(StarsOne* star) {
    if (!star) return;
    for (const auto& r : allStars)
        if (r.get() == star) return;
    allStars.emplace_back(star);
}

void StarsMain::ActiveAllStars(bool yes) {
    for (auto& r : allStars) {
        StarsOne* s = r.get();
        if (!s) continue;
        s->gameObject()->SetActive(yes && s->Available);
    }
}

void StarsMain::Update() {
    // During a mission step the check is skipped, or a star near the car would be switched back
    // on.
    if (Config::refreshObjectQuality && Config::MissionStep == Config::mstepNone) Refresh();
}

void StarsMain::Refresh() {
    Transform* p = player.get();
    if (!p) return;
    const Vector3 car = p->position();
    for (auto& r : allStars) {
        StarsOne* s = r.get();
        if (!s || !s->Available) continue;
        // A star exactly at ObjectDistance still counts as near.
        const bool on = Vector3::Distance(car, s->transform()->position()) <= Config::ObjectDistance;
        if (s->gameObject()->activeSelf() != on) s->gameObject()->SetActive(on);
    }
}

void StarsMain::GetOneMore(const Vector3& pos) {
    findStars += 1;
    PlayerPrefs::SetInt(FoundKey, findStars);
    PlayerPrefs::Save();

    Runtime& rt = runtime();
    if (balloonExplode) rt.Instantiate(balloonExplode, pos + Vector3::up(), transform()->rotation());
    if (coinSound)
        if (AudioSource* a = GetComponent<AudioSource>()) a->PlayOneShot(coinSound);
    if (FindBonusUi) {
        GameObject* banner = rt.Instantiate(FindBonusUi);
        if (FindBonus* b = banner ? banner->GetComponentInChildren<FindBonus>(true) : nullptr)
            b->SetTexts(FoundText(GiveCoins), CountText(findStars));
    }

    DataHandler* wallet = DataHandler::GetOrCreate();
    wallet->IncreamentBalance(GiveCoins);
    // Read after the payment call, so that the preference gets the new balance.
    PlayerPrefs::SetInt("coins", wallet->data.balance);
    PlayerPrefs::Save();
}

}  // namespace sp
