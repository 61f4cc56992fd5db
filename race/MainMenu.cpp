/*
 * Runs the main menu: it shows the player's balance, gems and level, presents the queued rewards
 * one at a time, and handles the confirmation panels and the store links. Start begins the reward
 * chain, in which CheckForRewards waits, ShowNextReward takes one reward from the shared queue in
 * RuntimeData, and CloseReward starts the next check. Balance and gems are read from DataHandler
 * each frame, while the level is worked out only when UpdateXP is called. The links are built from
 * the package id and from the host and maker's id that LoadLinkSettings reads.
 */
#include "race/MainMenu.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/RuntimeData.h"

namespace sp {

namespace {

void setText(const Ref<Text>& t, const std::string& s) {
    if (Text* p = t.get()) p->text = s;
}

void show(const Ref<GameObject>& g, bool on) {
    if (GameObject* p = g.get()) p->SetActive(on);
}

}  // namespace

MainMenu* MainMenu::Instance() {
    Runtime* rt = Runtime::CurrentOrNull();
    // Nothing is cached: each call searches again, and callers have to handle null.
    MainMenu* m = rt ? rt->FindObjectOfType<MainMenu>(true) : nullptr;
    if (!m) Debug::Log("There is no main menu instnace in the scene");
    return m;
}

void MainMenu::Start() {
    if (showBanner) showBanner();
    // The reward queue lives in the runtime data; it is there from the first use.
    (void)RuntimeData::Instance();
    OnSceneStart.Invoke();
    // Stays only when there is no DataHandler; otherwise UpdateXP replaces it.
    currentLevel = 2;
    if (DataHandler* dh = DataHandler::Instance()) UpdateXP(dh->data.playerXp);
    CheckForRewards();
}

void MainMenu::Update() {
    DataHandler* dh = DataHandler::Instance();
    if (!dh) return;
    const std::string balance = std::to_string(dh->data.balance);
    setText(balanceTxt, balance);
    setText(balanceTxt_2, balance);
    setText(gemsTxt, std::to_string(dh->data.gems));
}

void MainMenu::CheckForRewards() {
    // One check a second later, not a repeating poll: with an empty queue the chain ends here.
    Invoke("CheckForRewards", 1.0f, [this] {
        auto rd = RuntimeData::Instance();
        if (rd && !rd->rewardQueue.empty()) ShowNextReward();
    });
}

void MainMenu::ShowNextReward() {
    auto rd = RuntimeData::Instance();
    if (!rd || rd->rewardQueue.empty()) return;
    // One notice at a time: the next one follows when this one is closed.
    if (GameObject* p = rewardPanel.get(); p && p->activeSelf()) return;
    Reward next = rd->rewardQueue.front();
    // Taken off the queue as it is shown, so closing the panel leads on to the next reward and not
    // to the same one.
    rd->rewardQueue.pop_front();
    if (GameObject* p = rewardPanel.get()) {
        p->SetActive(true);
        if (CanvasGroup* g = p->GetComponent<CanvasGroup>()) {
            g->interactable = true;
            g->blocksRaycasts = true;
        }
    }
    setText(rewardText, next.rewardString);
    if (Image* img = rewardImage.get()) {
        if (auto sprite = Resources::Load<Sprite>("Images/" + next.rewardIcon)) img->sprite = sprite;
    }
}

void MainMenu::CloseReward() {
    show(rewardPanel, false);
    // The next reward of the queue follows, as the race left them.
    CheckForRewards();
}

std::string MainMenu::ShownConfirmation() const {
    const std::string named = "<color=blue>";
    const std::string readable = "<color=#" + Color::ToHtmlStringRGB(priceColor) + ">";
    std::string s = confirmationString;
    // The search resumes behind the inserted tag, so replaced text is not scanned again. Only the
    // copy is changed; confirmationString keeps its blue tag.
    for (size_t at = s.find(named); at != std::string::npos; at = s.find(named, at + readable.size()))
        s.replace(at, named.size(), readable);
    return s;
}

void MainMenu::UpdateConfirmationString() { setText(confirmationText, ShownConfirmation()); }

void MainMenu::OpenConfirmation() {
    UpdateConfirmationString();
    show(confirmationPanel, true);
}

void MainMenu::OpenInsufficient() { show(insuffecientPanel, true); }

void MainMenu::ClosePanels() {
    show(confirmationPanel, false);
    show(insuffecientPanel, false);
}

bool MainMenu::CloseOpenPanel() {
    auto open = [](const Ref<GameObject>& g) { return g.get() && g.get()->activeInHierarchy(); };
    // Returns true without closing anything: a load on its way counts as handled, and the other
    // panels stay as they are.
    if (open(loading)) return true;
    if (open(rewardPanel)) {
        CloseReward();
        return true;
    }
    if (open(confirmationPanel) || open(insuffecientPanel)) {
        ClosePanels();
        return true;
    }
    return false;
}

void MainMenu::ExitPanel() {
    if (Button* ok = okBtn.get()) {
        // Listeners left from an earlier question would otherwise run together with the quit.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([] { Application::Quit(); });
    }
    confirmationString = "Do you really want to quit?";
    OpenConfirmation();
}

void MainMenu::ApplicationClose() { Application::Quit(); }

// The level is the whole part of 4 * log12(xp): 12 xp give 4, and 100 xp give 7.41, so 7. It is
// then limited to the titles, so with 5 titles both end as 4, and without titles the level is 0.
void MainMenu::UpdateXP(long long xp) {
    // The logarithm of 0 or less has no whole part; those players are at the first level.
    int level = xp <= 1 ? 0 : int(4.0 * std::log(double(xp)) / std::log(12.0));
    auto rd = RuntimeData::Instance();
    const int titles = rd ? int(rd->titles.size()) : 0;
    level = std::clamp(level, 0, std::max(0, titles - 1));
    currentLevel = level;
    setText(levTxt, "Lev " + std::to_string(level));
    setText(titleTxt, titles > 0 ? rd->titles[size_t(level)] : std::string());
}

namespace {

// A host name, with an optional port: letters, digits, dots, dashes and one colon.
bool plainHost(const std::string& h) {
    if (h.empty() || h.size() > 253 || h.front() == '.' || h.front() == '-') return false;
    int colons = 0;
    // Unsigned, because std::isalnum is undefined for negative values other than EOF.
    for (unsigned char c : h) {
        if (c == ':') ++colons;
        else if (!std::isalnum(c) && c != '.' && c != '-') return false;
    }
    return colons <= 1;
}

// A query value as it goes into a link: letters, digits and "-._~" as they are, the rest
// percent-encoded (a maker's id may hold spaces or an ampersand).
std::string queryValue(const std::string& v) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned also keeps both hex indexes within 0 to 15. An ampersand is 0x26: 0x26 >> 4 = 2 and
    // 0x26 & 15 = 6 give "%26".
    for (unsigned char c : v) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

void MainMenu::LoadLinkSettings() {
    storeHost = PlayerPrefs::GetString(kStoreHostKey, "");
    developerId = PlayerPrefs::GetString(kDeveloperKey, "");
    if (!storeHost.empty() && !plainHost(storeHost)) {
        Debug::LogWarning(std::string("MainMenu: the preference \"") + kStoreHostKey + "\" (" + storeHost +
                          ") is not a host name; the store links are not offered");
        // An empty host fails plainHost, so both offers turn false. A preference that is not set
        // ends the same way, without the warning.
        storeHost.clear();
    }
}

bool MainMenu::StoreLinksOffered() const {
    // The link is built and tested only once host and id are there.
    return plainHost(storeHost) && !packageId.empty() && Application::CanOpenURL(RateLink());
}

bool MainMenu::MoreGamesOffered() const {
    return plainHost(storeHost) && !developerId.empty() && Application::CanOpenURL(MoreGamesLink());
}

std::string MainMenu::ShareLink() const {
    return "http://" + storeHost + "/store/apps/details?id=" + queryValue(packageId);
}
std::string MainMenu::RateLink() const {
    return "https://" + storeHost + "/store/apps/details?id=" + queryValue(packageId);
}
std::string MainMenu::MoreGamesLink() const {
    return "https://" + storeHost + "/store/apps/developer?id=" + queryValue(developerId);
}

void MainMenu::ShareGame() {
    if (share) share(kShareSubject, ShareLink());
}

void MainMenu::RateUsLink() {
    if (openUrl) openUrl(RateLink());
}

void MainMenu::MoreGameLink() {
    // Asks again here, so a missing host or id opens nothing.
    if (openUrl && MoreGamesOffered()) openUrl(MoreGamesLink());
}

}  // namespace sp
