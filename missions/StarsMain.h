#pragma once
// The hidden bonus stars of the open world (on the scene object "MainStars"). Driving
// the player's car through a star collects it for good: it bursts, a banner announces
// the bonus and GiveCoins coins go into the shared wallet at once. Each star is paid
// once per install (preference "star-" + its ID); "findstars" counts the stars found.
// Stars are hidden while a mission runs (ActiveAllStars) and, in free drive, shown only
// within the draw distance of the car (checked on the quality manager's refresh frames).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class AudioClip;
class GameObject;
class StarsOne;
class Transform;

class StarsMain : public Component {
public:
    static constexpr const char* ObjectName = "MainStars";
    static constexpr const char* FoundKey = "findstars";
    static constexpr int BannerTotal = 10;  // the banner's "/ 10", whatever the world holds

    std::vector<Ref<StarsOne>> allStars;  // filled from the stars below and in the scene
    Prefab balloonExplode;                // burst where a star is collected
    Prefab FindBonusUi;                   // the bonus banner (a FindBonus)
    int findStars = 0;
    Ref<Transform> player;  // from the player-spawned event
    int GiveCoins = 10000;
    std::shared_ptr<AudioClip> coinSound;  // played when a star is collected ("sounds/coin")

    // findStars from the preferences.
    void Init();
    // Shows every star not yet collected (yes) or hides them all (no).
    void ActiveAllStars(bool yes);
    // Books one found star at `pos`: count, burst, banner, coins, all saved at once.
    void GetOneMore(const Vector3& pos);
    // Adds a star to allStars (once).
    void Register(StarsOne* star);
    // One distance check now, as on a refresh frame in free drive.
    void Refresh();

    // The banner texts.
    static std::string FoundText(int coins);
    static std::string CountText(int found);

    // The "MainStars" object with the game's own burst, banner and coin sound.
    static StarsMain* Create(Transform* parent = nullptr);
    // The same set-up on an object the world already made (named "MainStars").
    static StarsMain* Attach(GameObject* mainStars);
    static Prefab DefaultBurst();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    int subscription_ = 0;
};

}  // namespace sp
