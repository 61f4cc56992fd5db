#pragma once
// The main menu of the "CarMenu" scene: a set of panels of which exactly one is shown
// (main menu, options, about, story mode, promotion, quit, loading, advertisement wait).
// It shows the player's records and coins, holds the sound, music, left-hand, control
// and quality options, reports the launch to the version server once per process, paces
// the menu interstitial and starts the open world: "Gameplay" is loaded in the
// background with its activation held until the player presses go or the loading bar
// has run its course.
//
// Version report: GET <server>/heli/version.php?do=new&type=sirenslide on the first
// launch ("do=visit&..." afterwards). The server is configuration: `versionServer`
// (set by the scene from the command line), else the preference "versionserver"; empty
// means no request at all. The answer is two lines: the ad provider number, then
// optionally the interstitial frequency 1-4. Anything else is ignored as a whole.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpRequest.h"

namespace sp {

class AdmobController;
class AudioSource;
class GameObject;
class Image;
class Material;
class Slider;
class Text;
class Toggle;

class Menu46 : public Component {
public:
    // ----- panels (scene data)
    Ref<GameObject> uiMenu, uiOption, uiAbout, uiPub, uiPubIas, uiPubQuit, uiPubQuitYN, uiPubQuitYNR, uiLoading, uiAds,
        uiStoryMode;
    // ----- options
    Ref<Toggle> optSound;  // mute all
    Ref<Toggle> optLefthand;
    Ref<Toggle> optMusic;  // mute the menu music
    Ref<Toggle> optAds;    // show ads between screens
    Ref<sp::Slider> optQuality;
    Ref<Text> textQuality;                 // "Quality : Normal"
    Ref<Text> textControl;                 // "Control : Buttons"
    std::array<Ref<Image>, 3> padChoices;  // Gyro, Buttons, Wheel
    // ----- texts
    Ref<Text> Loading, KMtext, Speedtext, Startext, StarNbLabel;
    // ----- loading screen
    Ref<GameObject> BtGo, BtLoading, BtHome, BtPleasewait;
    Ref<sp::Slider> Slider;  // loading bar
    std::vector<std::shared_ptr<Material>> MatTransparent;
    Ref<GameObject> FPS;
    Ref<AudioSource> music;
    Ref<GameObject> socialButton;
    // ----- promotion panel: the game's own promotions, or the remote list once it came
    Ref<GameObject> uiPubHouse, uiPubRemote;
    Ref<Text> shareStatus;

    // ----- configuration
    std::string versionServer;  // empty: the preference "versionserver"
    float statTimeoutSeconds = 10;
    std::string socialUrl;  // the studio's page; the button is hidden when empty
    std::string storyUrl = "market://details?id=com.velloway.RoadFable";
    std::string gameScene = "Gameplay";
    std::string menuScene = "CarMenu";

    static constexpr const char* kVersionPath = "/heli/version.php";
    static constexpr const char* kVersionServerKey = "versionserver";
    static constexpr size_t kVersionAnswerMaxBytes = 4096;

    // ----- state
    std::string StepDraw = "Menu";
    // The background load of the game scene; none when no load is pending. Static so a
    // reloaded menu sees it; cleared by go and abort.
    inline static AsyncOperationPtr loadingLevel;
    // The menu and the garage share the scene "CarMenu": its builder makes the garage
    // when this is set and the main menu otherwise, and clears it. The garage button sets
    // it before loading the scene; the garage's back clears it.
    inline static bool OpenOnGarage = false;
    int StepLoading = 0;  // 0 idle, 1 loading, 2 ready (go shown)
    float countWait2Sec = 0;
    int StepLoadingLabel = 0;
    float countLoadingLabel = 0;
    bool showAdmobNow = false;
    bool showRate = false;
    bool HaveToRefreshAdsBackscreen = false;
    float AdSizeI6 = 0;
    Ref<AudioSource> audioClic;
    Ref<AdmobController> admob;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void Init();
    void SelectUi(const std::string& ui);
    void SelectUiMenu() { SelectUi("Menu"); }

    // ----- buttons
    void onClickOption();
    void onClickAbout();
    void onClickPub();
    void onClickStoryMode();
    void onClickBack();  // Back and Quit-no
    void onClickQuit();
    void onClickQuitYes();
    void onClickQuitRate();
    void onClickStoryLink();
    void onClickSocial();
    void onClickUpdate();  // the game's store page
    // The game's page on the store (a mobile store link: hidden where it cannot open).
    static std::string StoreLink();
    void onClickGarage();
    void onChangeSound(bool on);
    void onChangeLefthand(bool on);
    void onChangeMusic(bool on);
    void onChangeAds(bool on);  // "Show ads between screens", saved
    void onClickShare();        // the game's page to the clipboard, and says so
    void onChangeQuality(float v);
    void onClickPad(int mode);  // 0 gyro, 1 buttons, 2 wheel

    // Play: the loading screen and the background load. Go: let the loaded game open.
    // Abort: back to a fresh menu.
    void onClickLoading();
    void onClickPlay();
    void onClickPlayAbort();

    void LoadAndDisplayInt(bool force);
    void setRateAndTabStar();

    // ----- version report
    void SendStat();
    // The request of this process's report, if one was sent by this menu.
    const HttpRequestPtr& statRequest() const { return statRequest_; }
    std::string VersionServer() const;
    // "<server>/heli/version.php?do=new|visit&type=sirenslide"; empty when the server is
    // not an http(s) address.
    static std::string VersionUrl(const std::string& server, bool firstLaunch);

    struct VersionAnswer {
        int provider = 0;
        std::optional<int> pubHz;  // 1..4 when given
    };
    // Line 1 a decimal integer, line 2 (optional) an integer 1..4, further lines ignored;
    // CR before LF and blanks around the numbers are tolerated. nullopt (with the reason)
    // for anything else.
    static std::optional<VersionAnswer> ParseVersionAnswer(std::string_view body, std::string* why = nullptr);
    // Applies a finished report to Config and the preferences.
    static void OnStatDone(HttpRequest& r, bool firstLaunch);

    // Quality level of a slider value (thirds) and back.
    static int QualityOfSlider(float v);
    static float SliderOfQuality(int q);
    static std::string QualityText(int q);
    static std::string ControlText(int padMode);

private:
    Coroutine startRoutine();
    Coroutine loadAnimation();
    void click();
    void findClick();
    void showPad(int mode);
    void setActive(const Ref<GameObject>& go, bool on);
    void hideBanner();

    HttpRequestPtr statRequest_;
    bool aborting_ = false;  // the menu is on its way out after an abort
};

}  // namespace sp
