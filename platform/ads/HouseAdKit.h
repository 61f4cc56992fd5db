#pragma once
// The stand-in behind both ad network kits of this desktop build. No ad network is ever
// called: every unit serves the game's own house ads (full-screen panels and banners that
// promote the races, the helicopter and the garage, pictures from data/ads/).
//
// It behaves like a real kit where the game can tell: loads are asynchronous and answer
// a little later (filled, no inventory, or an error when the unit is slow and the load
// times out, or when the device is offline); shows open a panel over the game, close, and
// reward a viewer who watched long enough. Answers arrive at the end of a frame, as a
// kit's own threads would deliver them; the main-thread executor runs its queue at the
// start of the next frame.
//
// What each unit answers is a script, set per unit id (tests, the demo, the command
// line): fill (default), noinventory, slow, fail. `autoCloseSeconds` stands for a viewer
// where nobody can click (headless): a full-screen ad closes by itself after that many
// real seconds; below 0 the ad waits for the player's close button.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;

enum class AdFill { Fill, NoInventory, Slow, Fail };
const char* ToString(AdFill f);
// "fill", "noinventory" (or "none"), "slow", "fail"; false for anything else.
bool ParseAdFill(const std::string& s, AdFill& out);

// One of the game's own promotions.
struct HouseCreative {
    std::string id;        // "races", "helicopter", "garage"
    std::string headline;  // "HOVER-CAR RACES"
    std::string body;      // one line under it
    std::string picture;   // data/ads/<picture>.png, full-screen art
    std::string banner;    // data/ads/<banner>.png, the strip of the banners
};

enum class HouseAdFormat { Interstitial, Rewarded, SmallBanner, MediumBanner };

class HouseAdKit : public EngineModule {
public:
    // ----- behaviour (configuration)
    float loadSeconds = 0.4f;        // real seconds before a filling or empty answer
    float timeoutSeconds = 6.0f;     // a slow unit fails with "Timeout" after this
    float rewardSeconds = 5.0f;      // a rewarded ad must play this long to reward
    float closeAfterSeconds = 1.5f;  // an interstitial's close button shows after this
    float autoCloseSeconds = -1;     // < 0: the player closes; else the ad closes by itself
    bool online = true;              // off: every load fails at once with "No connection"
    // A full-screen ad holds the game, as the real kits' ad screens do (time scale 0 while
    // it is up, restored after). Off in headless runs, where the viewer closes by itself.
    bool pauseGameWhileShowing = true;

    // The kit of the current runtime, made on first use.
    static HouseAdKit& Get();
    static HouseAdKit* Find();  // null when none was made

    ~HouseAdKit() override;
    int order() const override { return 40; }
    void BeginFrame() override;   // the main-thread executor
    void AfterUpdate() override;  // answers, timers, viewers

    // ----- scripts
    void Script(const std::string& unitId, AdFill fill) { scripts_[unitId] = fill; }
    // "unit=fill,unit2=noinventory"; false (and nothing changed) when a part is bad.
    bool ScriptText(const std::string& text, std::string* error = nullptr);
    AdFill FillOf(const std::string& unitId) const;
    void ClearScripts() { scripts_.clear(); }

    // ----- loads: `done(filled, error)` runs at the end of a later frame. A filled answer
    // has an empty error; no inventory is filled = false with "No fill".
    using LoadDone = std::function<void(bool filled, const std::string& error)>;
    void RequestLoad(const std::string& unitId, LoadDone done);

    // ----- shows. The handlers run on the main thread as the panel changes.
    struct ShowHandlers {
        std::function<void()> opened;
        std::function<void()> rewarded;  // a rewarded format played for rewardSeconds
        std::function<void()> clicked;
        std::function<void(bool watchedToTheEnd)> closed;
    };
    // Opens a full-screen house ad for `unitId`; false when one is already up.
    bool ShowFullScreen(const std::string& unitId, HouseAdFormat format, ShowHandlers handlers);
    bool fullScreenShowing() const;
    // The player's close button (and the tests'). True when an ad was up.
    bool CloseFullScreen();
    // The shown ad's call to action (the tests' and the player's click on the picture).
    bool ClickFullScreen();
    float fullScreenElapsed() const;

    // Banners: one view per unit; shown views are drawn over the game.
    void ShowBanner(const std::string& unitId, HouseAdFormat format,
                    int position);  // 0 top, 1 bottom-left, 2 bottom-right
    void HideBanner(const std::string& unitId);
    bool bannerShowing(const std::string& unitId) const;
    int bannersShowing() const;

    // ----- the executor of the primary kit: runs at the start of the next frame.
    void ExecuteInUpdate(std::function<void()> fn) { executor_.push_back(std::move(fn)); }

    // ----- house creatives, taken in turn by each show
    std::vector<HouseCreative> creatives;
    const HouseCreative& NextCreative();
    const HouseCreative* lastCreative() const { return last_ < 0 ? nullptr : &creatives[size_t(last_)]; }

    // The second network's own state: initialised, and its loaded placements.
    bool secondNetworkInitialized = false;
    std::set<std::string> secondNetworkLoaded;

    // The house pictures read so far, by name (null: missing).
    std::map<std::string, std::shared_ptr<class Texture2D>> pictures;

    // Every answer and show, one line each ("load int-high: no fill", "show int-high races"...).
    std::vector<std::string> history;

private:
    struct Pending {
        std::string unit;
        float due;
        bool filled;
        std::string error;
        LoadDone done;
    };
    struct FullScreen;
    void closeFullScreen(bool byViewer);
    GameObject* bannerObject(const std::string& unitId, HouseAdFormat format, int position);

    std::map<std::string, AdFill> scripts_;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> executor_;
    std::unique_ptr<FullScreen> full_;
    std::map<std::string, Ref<GameObject>> banners_;
    float clock_ = 0;
    int next_ = 0;
    int last_ = -1;
    bool pausedGame_ = false;
    bool capturedInput_ = false;  // the game's keys held while the full screen is up
    float savedTimeScale_ = 1;
};

}  // namespace sp
