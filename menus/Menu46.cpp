/*
 * Runs the main menu from its first frame until the player leaves for the garage or the game.
 * Start fills the panels from Config and the saved preferences, then half a second later reports
 * the launch and may show an interstitial. SelectUi does the panel switching, and StepDraw keeps
 * the panel name that the back key and focus handling test. Play takes StepLoading from 0 to 1 and
 * Update takes it to 2 once the held load is far enough; go, the loading bar or an abort then
 * empties the static loadingLevel handle.
 */
#include "menus/Menu46.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ads/AdmobController.h"
#include "ads/AdsOption.h"
#include "ads/CPPromotionService.h"
#include "ads/ServiceManager.h"
#include "ads/SharingService.h"
#include "ads/WaitExtension.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/net/Http.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "race/DataHandler.h"

namespace sp {

namespace {

// The result is a view into the caller's text, so it is valid only as long as that text is. A line
// feed is not stripped; callers cut lines first.
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The whole view has to be one decimal number: "-3" passes, while "+3", "12a" and a value too big
// for int fail. After a failure out may still have been written ("12a" leaves 12 there), so use it
// only when the result is true.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The prefix must be given in lower case, because only s is folded. The cast keeps tolower defined
// for bytes above 127, which may be negative as plain char.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

const Color kPadSelected{1.0f, 0.62f, 0.12f, 1.0f};
const Color kPadUnselected{0.22f, 0.26f, 0.34f, 1.0f};

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Menu46::OnEnable() {
    if (!music) return;
    // The position is restored only on a stopped source, so a track that is already running does
    // not jump. It comes from Config::AudioTime, which the garage button, the music switch and
    // play save before they stop the music.
    if (!music->isPlaying()) music->SetTime(Config::AudioTime);
    if (!music->isPlaying() && !Config::muteMusic) music->Play();
}

void Menu46::Start() { StartCoroutine(startRoutine()); }

Coroutine Menu46::startRoutine() {
    Init();
    co_await WaitForSeconds{0.5f};
    AdSizeI6 = Config::WidthRatio * 175;
    if (!Config::muteAll) AudioListener::SetPause(false);
    // The flag lives in Config and not in this component, so reloading the menu scene does not
    // report again. It is set before sending, so a failed or unconfigured report is not retried
    // either.
    if (!Config::StatOnce) {
        Config::StatOnce = true;
        SendStat();
    }
    // A player quick enough to press play in the first half second keeps the loading
    // screen: going back to the main panel would hide the go button of a running load.
    if (StepLoading == 0) SelectUi("Menu");
    if (GameObject* go = GameObject::Find("Admob")) admob = go->GetComponent<AdmobController>();
    // Comes after SelectUi("Menu") because it may put up the "Ads" panel; in the other order the
    // main panel would replace it at once.
    if (admob && StepLoading == 0) LoadAndDisplayInt(false);
    // Until this has run showRate is false, so a quit panel opened in the first half second makes
    // no rate offer.
    setRateAndTabStar();
    findClick();
}

void Menu46::Init() {
    setActive(FPS, Config::DEBUG);
    showAdmobNow = false;
    StepLoading = 0;
    if (KMtext) KMtext->text = "Total Distance : " + Utils::FixedText(Config::DistanceKM, 1) + " km";
    if (Speedtext)
        Speedtext->text = "Max Speed : " + Utils::FixedText(Config::MaxSpeed * Config::SpeedAdjust, 0) + " km/h";
    if (Startext)
        Startext->text =
            "Bonus <color=orange>$</color> found : " + std::to_string(PlayerPrefs::GetInt("findstars", 0)) + " / 10";
    if (StarNbLabel) StarNbLabel->text = Utils::FormatSpaceNumber(DataHandler::GetOrCreate()->data.balance);
    // The controls are set without notification, so that showing stored values does not run the
    // change handlers, which would click and write the preferences again.
    if (optLefthand) optLefthand->SetIsOnWithoutNotify(Config::leftHand);
    if (optSound) optSound->SetIsOnWithoutNotify(Config::muteAll);
    if (optMusic) optMusic->SetIsOnWithoutNotify(Config::muteMusic);
    if (optAds) optAds->SetIsOnWithoutNotify(AdsOption::BetweenScreens());
    // The settings may have been read after the music started (menu as the first scene).
    if (music && Config::muteMusic && music->isPlaying()) music->Stop();
    if (optQuality) optQuality->SetValueWithoutNotify(SliderOfQuality(Config::Quality));
    if (textQuality) textQuality->text = QualityText(Config::Quality);
    showPad(Config::PadMode);
    // The see-through showroom materials use our transparent shader.
    for (auto& m : MatTransparent)
        if (m) m->SetShader("transparent");
    setActive(socialButton, !socialUrl.empty());
}

void Menu46::Update() {
    if (aborting_) return;

    // Back leads from the main or wait panel to the quit panel, during a load to an abort, and
    // from any other panel to the main one. The load is tested second, which works because
    // StepDraw is "Loading" by then.
    if (Input::backKeyDown()) {
        if (StepDraw == "Menu" || StepDraw == "Ads") {
            click();
            SelectUi("Quit");
        } else if (StepLoading != 0) {
            hideBanner();
            onClickPlayAbort();
            return;
        } else {
            click();
            SelectUi("Menu");
        }
    } else if (Input::GetButtonDown("Submit")) {
        // Desktop shortcut: Enter plays from the main panel and goes once the game is ready.
        if (StepDraw == "Menu" && StepLoading == 0) onClickLoading();
        else if (StepLoading == 2 && loadingLevel) onClickPlay();
    }

    // The rest belongs to step 1 alone, so the timers and the label stand still once go is shown.
    if (StepLoading != 1) return;
    // The request is used up in the first loading frame, whether or not an ad is shown.
    // loadAnimation later reads the cleared flag as the sign that this has happened.
    if (showAdmobNow) {
        if (admob && !admob->isAdMini()) admob->showAd();
        showAdmobNow = false;
    }
    float dt = Time::deltaTime();
    countWait2Sec += dt;
    countLoadingLabel += dt;
    // The label moves on about every 0.2 seconds in a cycle of six ticks. Tick 0 has no text of
    // its own and leaves the previous one standing, so one dot stays for ticks 5, 0 and 1, and
    // three dots show for tick 3 only.
    if (countLoadingLabel > 0.2f) {
        countLoadingLabel = 0;
        static const char* const kLabels[] = {nullptr, "LOADING.", "LOADING..", "LOADING...", "LOADING..", "LOADING."};
        if (Loading && StepLoadingLabel >= 1 && StepLoadingLabel <= 5) Loading->text = kLabels[StepLoadingLabel];
        StepLoadingLabel = StepLoadingLabel >= 5 ? 0 : StepLoadingLabel + 1;
    }
    // Both conditions must hold: a load that finishes in one second still waits until 3.8 seconds
    // have passed, and a slow one waits for its progress however long that takes.
    if (countWait2Sec > 3.8f && loadingLevel && loadingLevel->progress() > 0.8f) {
        StepLoading = 2;
        setActive(BtGo, true);
        setActive(BtLoading, false);
        countWait2Sec = 0;
    }
}

void Menu46::OnApplicationPause(bool paused) {
    if (paused) {
        if (admob) admob->pauseAd();
        return;
    }
    if (Config::muteAll) AudioListener::SetPause(true);
    if (admob) admob->resumeAd();
}

void Menu46::OnApplicationFocus(bool) {
    // Back from an interstitial: the wait panel goes at once.
    if (StepDraw == "Ads") {
        // Without the cancel, the delayed call made when the wait panel opened could still fire
        // and throw the player back to the main panel from one opened since.
        CancelInvoke("SelectUiMenu");
        SelectUi("Menu");
    }
}

// ---------------------------------------------------------------- panels

void Menu46::setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Hides the seven top panels, then shows the named one. "None" leaves them hidden on purpose; an
// unknown name does the same with a warning. StepDraw takes the name in every case.
void Menu46::SelectUi(const std::string& ui) {
    for (const Ref<GameObject>* p : {&uiMenu, &uiOption, &uiAbout, &uiPub, &uiLoading, &uiAds, &uiStoryMode})
        setActive(*p, false);
    if (ui == "Menu") {
        setActive(uiMenu, true);
        // The cross-promotion banners would be refreshed here; this game has none yet.
        HaveToRefreshAdsBackscreen = false;
    } else if (ui == "About") {
        setActive(uiAbout, true);
    } else if (ui == "Option") {
        setActive(uiOption, true);
    } else if (ui == "StoryMode") {
        setActive(uiStoryMode, true);
    } else if (ui == "Ads") {
        setActive(uiAds, true);
        // The wait panel closes itself after 1.5 seconds unless a focus change closes it sooner.
        Invoke("SelectUiMenu", 1.5f, &Menu46::SelectUiMenu);
    } else if (ui == "Pub") {
        HaveToRefreshAdsBackscreen = true;
        CPPromotionService* promos = ServiceManager::cpPromotionService.get();
        const bool remote = promos && promos->hasPromotions();
        setActive(uiPubRemote, remote);
        setActive(uiPubHouse, !remote);
        if (shareStatus) shareStatus->text.clear();
        setActive(uiPub, true);
        // The promotion and quit views share uiPub, and the loop above does not touch its inner
        // parts. Each view therefore sets both uiPubIas and uiPubQuit, or the other's part would
        // stay visible.
        setActive(uiPubIas, true);
        setActive(uiPubQuit, false);
    } else if (ui == "Quit") {
        HaveToRefreshAdsBackscreen = true;
        setActive(uiPub, true);
        setActive(uiPubQuit, true);
        setActive(uiPubIas, false);
        // No rate offer where the store link cannot be opened.
        const bool rate = showRate && Application::CanOpenURL(StoreLink());
        setActive(uiPubQuitYNR, rate);
        setActive(uiPubQuitYN, !rate);
    } else if (ui == "Loading") {
        setActive(uiLoading, true);
    } else if (ui != "None") {
        Debug::LogWarning("Menu46: no panel named \"" + ui + "\"");
    }
    StepDraw = ui;
}

// Looks the sound up once and keeps it. Play calls this too, since it can be pressed before
// startRoutine gets here; while nothing is found, click() stays silent.
void Menu46::findClick() {
    if (audioClic) return;
    if (GameObject* go = GameObject::Find("ClicButton")) audioClic = go->GetComponent<AudioSource>();
}

void Menu46::click() {
    if (audioClic) audioClic->Play();
}

void Menu46::hideBanner() {
    if (admob) admob->hideAd();
}

// ---------------------------------------------------------------- buttons

void Menu46::onClickOption() {
    click();
    SelectUi("Option");
}
void Menu46::onClickAbout() {
    click();
    SelectUi("About");
}
void Menu46::onClickPub() {
    click();
    SelectUi("Pub");
}
void Menu46::onClickStoryMode() {
    click();
    SelectUi("StoryMode");
}
void Menu46::onClickBack() {
    click();
    SelectUi("Menu");
}
void Menu46::onClickQuit() {
    click();
    SelectUi("Quit");
}
void Menu46::onClickQuitYes() { Application::Quit(); }

void Menu46::onClickQuitRate() {
    // Stored as soon as the button is pressed, whatever comes of opening the store. The next
    // setRateAndTabStar then withdraws the offer.
    if (PlayerPrefs::GetInt("already_rate", 0) == 0) {
        PlayerPrefs::SetInt("already_rate", 1);
        PlayerPrefs::Save();
    }
    click();
    Application::OpenURL(StoreLink());
}

std::string Menu46::StoreLink() { return "market://details?id=" + Config::BundleID; }

void Menu46::onClickStoryLink() {
    click();
    Application::OpenURL(storyUrl);
}

void Menu46::onClickSocial() {
    click();
    if (!socialUrl.empty()) Application::OpenURL(socialUrl);
}

void Menu46::onClickUpdate() {
    click();
    Application::OpenURL(StoreLink());
}

void Menu46::onClickGarage() {
    if (music) {
        // The time is taken only from a playing source and before Stop, so a position saved
        // earlier is not overwritten when the music is already off.
        if (music->isPlaying()) Config::AudioTime = music->time();
        music->Stop();
    }
    SelectUi("None");
    OpenOnGarage = true;
    SceneManager::LoadScene(menuScene);
}

void Menu46::onChangeSound(bool on) {
    Config::muteAll = on;
    click();
    PlayerPrefs::SetInt("muteall", on ? 1 : 0);
    PlayerPrefs::Save();
    AudioListener::SetPause(on);
}

void Menu46::onChangeLefthand(bool on) {
    Config::leftHand = on;
    click();
    PlayerPrefs::SetInt("lefthand", on ? 1 : 0);
    PlayerPrefs::Save();
}

// True means muted. Muting saves the position and unmuting continues from it; Config and the
// preference are updated even when the scene has no music source.
void Menu46::onChangeMusic(bool on) {
    Config::muteMusic = on;
    click();
    PlayerPrefs::SetInt("mutemusic", on ? 1 : 0);
    PlayerPrefs::Save();
    if (!music) return;
    if (on) {
        if (music->isPlaying()) Config::AudioTime = music->time();
        music->Stop();
    } else if (!music->isPlaying()) {
        music->SetTime(Config::AudioTime);
        music->Play();
    }
}

void Menu46::onChangeAds(bool on) {
    click();
    AdsOption::SetBetweenScreens(on);
}

void Menu46::onClickShare() {
    click();
    SharingService* s = ServiceManager::Sharing.get();
    if (!s) return;
    s->ShowSharingDialogue("Skid Patrol",
                           "Drift a police car through the open world: market://details?id=" + Config::BundleID, "");
    // The message stays until the promotion panel is opened again, where SelectUi clears it.
    if (shareStatus) shareStatus->text = SharingService::kCopiedText;
}

// For example 0.2 gives -1, 0.5 gives 0 and 0.9 gives 1; a value exactly on a boundary counts as
// 0. SliderOfQuality returns 0, 0.5 or 1, which map back to the same levels.
int Menu46::QualityOfSlider(float v) {
    if (v < 1.0f / 3.0f) return -1;
    if (v > 2.0f / 3.0f) return 1;
    return 0;
}

float Menu46::SliderOfQuality(int q) { return q < 0 ? 0.0f : q > 0 ? 1.0f : 0.5f; }

std::string Menu46::QualityText(int q) {
    return q < 0 ? "Quality : Low" : q > 0 ? "Quality : High" : "Quality : Normal";
}

std::string Menu46::ControlText(int padMode) {
    switch (padMode) {
        case 0: return "Control : Gyro";
        case 2: return "Control : Wheel";
        default: return "Control : Buttons";
    }
}

void Menu46::onChangeQuality(float v) {
    int q = QualityOfSlider(v);
    if (textQuality) textQuality->text = QualityText(q);
    // A drag sends many values; the store is written when the level changes.
    if (q == Config::Quality) return;
    Config::Quality = q;
    PlayerPrefs::SetInt("quality", q);
    PlayerPrefs::Save();
}

void Menu46::showPad(int mode) {
    if (textControl) textControl->text = ControlText(mode);
    for (int i = 0; i < 3; ++i)
        if (Image* img = padChoices[size_t(i)].get()) img->color = i == mode ? kPadSelected : kPadUnselected;
}

void Menu46::onClickPad(int mode) {
    // Clamped before use, so the stored mode is always a valid index into padChoices: 5 becomes 2
    // and -1 becomes 0.
    mode = std::clamp(mode, 0, 2);
    click();
    showPad(mode);
    Config::PadMode = mode;
    PlayerPrefs::SetInt("pad", mode);
    PlayerPrefs::Save();
}

// ---------------------------------------------------------------- playing

void Menu46::onClickLoading() {
    if (StepLoading != 0 || aborting_) return;  // one load at a time
    // Checked before any state changes, so a missing scene leaves the menu as it was and not stuck
    // on the loading screen.
    if (!SceneManager::HasScene(gameScene)) {
        Debug::LogError("Menu46: there is no scene \"" + gameScene + "\" to play");
        return;
    }
    findClick();
    click();
    SelectUi("Loading");
    showAdmobNow = true;
    StepLoading = 1;
    countWait2Sec = 0;
    StepLoadingLabel = 0;
    countLoadingLabel = 0;
    if (music && music->isPlaying()) {
        Config::AudioTime = music->time();
        music->Stop();
    }
    setActive(BtGo, false);
    setActive(BtLoading, true);
    setActive(BtHome, true);
    setActive(BtPleasewait, false);
    // The open world spawns the save data's selected roster car: the garage's car.
    DataHandler::GetOrCreate()->selectedCarIndex = std::clamp(Config::CAR, 1, 10) - 1;
    StartCoroutine(loadAnimation());
    // A held load left by an earlier menu is the same scene: carry on with it rather
    // than queue a second one behind it.
    if (!loadingLevel || loadingLevel->isDone()) loadingLevel = SceneManager::LoadSceneAsync(gameScene);
    // Applies to a new load and a carried-over one alike. Without the hold the game scene could
    // open as soon as it is loaded, before go is pressed or the bar ends.
    loadingLevel->allowSceneActivation = false;
}

Coroutine Menu46::loadAnimation() {
    co_await WaitForSeconds{3.0f};
    // Update clears the flag in its first loading frame. If it is still set after three seconds,
    // that frame has not run, and the bar is not started.
    if (showAdmobNow) co_return;
    WaitExtension::AnimateSlider(this, Slider.get(), 0.9f, 4.0f, [this] {
        hideBanner();  // the loading screen's banner does not follow the player into the world
        // Go (or abort) may have let the load go already and forgotten it.
        if (!loadingLevel) return;
        loadingLevel->allowSceneActivation = true;
        loadingLevel = nullptr;  // no load is pending any more
    });
}

// Emptying the handle tells the bar's callback that the load was already let go. StepLoading is
// left alone, so onClickLoading refuses a second load while the game opens.
void Menu46::onClickPlay() {
    if (loadingLevel) {
        loadingLevel->allowSceneActivation = true;
        loadingLevel = nullptr;
    }
    hideBanner();
    setActive(BtGo, false);
    setActive(BtHome, false);
    setActive(BtPleasewait, true);
}

void Menu46::onClickPlayAbort() {
    // Takes the handle out of the static first; otherwise the reloaded menu could find this load
    // and carry on with it.
    AsyncOperationPtr op = std::exchange(loadingLevel, nullptr);
    if (!op) {
        // Go already let the game scene open; it is on its way and there is nothing to
        // abort (the handle was released).
        Debug::Log("Menu46: the game is already opening, nothing to abort");
        return;
    }
    // From here Update does nothing and onClickLoading refuses, so no input can start a new load
    // while the menu scene is being replaced.
    aborting_ = true;
    StepLoading = 0;
    setActive(BtGo, false);
    setActive(BtLoading, false);
    setActive(BtHome, false);
    setActive(BtPleasewait, true);
    op->allowSceneActivation = true;
    // The held load is dropped before it opens the game scene, so the game's world is
    // never built (and its car never spawned) on the way back to the menu.
    SceneManager::CancelLoad(op);
    SceneManager::LoadScene(menuScene);
}

// ---------------------------------------------------------------- ads and rating

void Menu46::LoadAndDisplayInt(bool force) {
    if (!admob) return;
    if (!AdsOption::BetweenScreens()) return;  // the player turned them off: not even counted
    // Paces the ad by visits. With a frequency of 3 and a count starting at 0, the first visit
    // only preloads and counts, the second has remainder 1 and may show, and the next turn comes
    // at count 4. Force skips this pacing but not the player's setting above.
    if (!force) {
        // A frequency below 1 would divide by zero; the server can only set 1 to 4.
        int hz = std::max(1, Config::PubHz);
        int r = Config::nbMissionMenu % hz;
        if (r != 1) {
            if (!admob->isInterstitielLoaded()) admob->loadInterstitial();
            ++Config::nbMissionMenu;
            return;
        }
    }
    // An ad not ready on its turn is requested and the count is left unchanged, so the next visit
    // tries again.
    if (!admob->isInterstitielLoaded()) {
        admob->loadInterstitial();
        return;
    }
    ++Config::nbMissionMenu;
    SelectUi("Ads");
    admob->showInterstitial();
}

// Adds up the saved mission results, each limited to 0 to 3, and needs at least 7: two missions at
// 3 make 6 and are not enough. Null mission entries are skipped.
void Menu46::setRateAndTabStar() {
    int sum = 0;
    for (const auto& m : Config::AllMissions)
        if (m) sum += std::clamp(PlayerPrefs::GetInt("mission_" + std::to_string(m->Id), 0), 0, 3);
    showRate = sum > 6 && PlayerPrefs::GetInt("already_rate", 0) == 0;
}

// ---------------------------------------------------------------- version report

std::string Menu46::VersionServer() const {
    if (!versionServer.empty()) return versionServer;
    return PlayerPrefs::GetString(kVersionServerKey, "");
}

std::string Menu46::VersionUrl(const std::string& server, bool firstLaunch) {
    std::string_view s = trim(server);
    if (!startsWithNoCase(s, "http://") && !startsWithNoCase(s, "https://")) return {};
    // A base address only: no query, fragment, blanks or control characters.
    for (char c : s)
        if (c == '?' || c == '#' || static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return {};
    // Marks where the host begins, index 7 for http and 8 for https. Trailing slashes are cut no
    // further than this, so the scheme's own slashes survive and an address without a host is
    // recognised below.
    const size_t hostAt = s.find("://") + 3;
    while (s.size() > hostAt && s.back() == '/') s.remove_suffix(1);
    if (s.size() <= hostAt || s[hostAt] == '/') return {};  // no host
    return std::string(s) + kVersionPath + (firstLaunch ? "?do=new" : "?do=visit") + "&type=sirenslide";
}

void Menu46::SendStat() {
    std::string server = VersionServer();
    if (server.empty()) {
        Debug::Write(LogLevel::Verbose, "Version report: no version server configured");
        return;
    }
    // Decided before the first report is marked as made, so the query tells which it is.
    bool first = PlayerPrefs::GetInt("firstlaunch", 0) == 0;
    std::string url = VersionUrl(server, first);
    if (url.empty()) {
        Debug::LogWarning("Version report: \"" + server + "\" is not an http or https address; nothing sent");
        return;
    }
    // Saved before the request goes out, so a report that fails is not sent as a first launch
    // again. The returns above leave it unset, so without a usable server the first launch is
    // still to be reported.
    if (first) {
        PlayerPrefs::SetInt("firstlaunch", 1);
        PlayerPrefs::Save();
    }
    HttpOptions o;
    // The finite test comes first because clamp would let a NaN through. NaN and infinity become
    // 10 seconds, while 0 becomes 0.5 and 500 becomes 60.
    o.timeoutSeconds = std::clamp(std::isfinite(statTimeoutSeconds) ? statTimeoutSeconds : 10.0f, 0.5f, 60.0f);
    o.maxBytes = kVersionAnswerMaxBytes;
    // Not tied to the menu: the answer still counts when the player has left it.
    statRequest_ = Http::Get(url, o, [first](HttpRequest& r) { OnStatDone(r, first); });
}

// The body "2", CR, LF, "3" gives provider 2 and frequency 3; "2" alone leaves the frequency
// unset. With 7 on the second line the whole answer is refused, provider included. The reason is
// written only on failure and only if why is given.
std::optional<Menu46::VersionAnswer> Menu46::ParseVersionAnswer(std::string_view body, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<VersionAnswer> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    size_t nl = body.find('\n');
    std::string_view line1 = trim(body.substr(0, nl));
    VersionAnswer a;
    if (!parseInt(line1, a.provider)) return fail("line 1 is not a whole number");
    if (nl != std::string_view::npos) {
        std::string_view rest = body.substr(nl + 1);
        std::string_view line2 = trim(rest.substr(0, rest.find('\n')));
        if (!line2.empty()) {
            int hz = 0;
            if (!parseInt(line2, hz)) return fail("line 2 is not a whole number");
            if (hz < 1 || hz > 4) return fail("interstitial frequency " + std::to_string(hz) + " is not 1 to 4");
            a.pubHz = hz;
        }
    }
    return a;
}

// Static, so it needs no living menu. Nothing is applied until the whole answer has parsed. A
// changed provider is saved to the preferences, whereas the frequency is set in Config only; an
// empty body counts as a valid report with nothing to apply.
void Menu46::OnStatDone(HttpRequest& r, bool firstLaunch) {
    if (!r.succeeded()) {
        if (Config::DEBUG) Debug::Log("Stat Error : " + r.error());
        else Debug::Log("Version report failed: " + r.error());
        return;
    }
    if (Config::DEBUG) Debug::Log(firstLaunch ? "Stat Ok : FirstLaunch" : "Stat Ok : ReLaunch");
    const std::string& body = r.text();
    if (body.empty()) return;
    std::string why;
    auto a = ParseVersionAnswer(body, &why);
    if (!a) {
        Debug::LogWarning("Version report: answer ignored, " + why);
        return;
    }
    if (a->provider != Config::PubProvider) {
        Config::PubProvider = a->provider;
        PlayerPrefs::SetInt("pubprovider", a->provider);
        PlayerPrefs::Save();
    }
    if (a->pubHz) Config::PubHz = *a->pubHz;
}

}  // namespace sp
