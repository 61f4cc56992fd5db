#pragma once
// The race menu's frame: the coin and gem balances, the confirmation and insufficient-
// balance panels the shop opens, the reward notices a race left in the queue (a new car, a
// new chapter), the player's level and title, and the share, rate and more-games links.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIEvent.h"

namespace sp {

class Button;
class GameObject;
class Image;
class Text;

class MainMenu : public Component {
public:
    UIEvent<> OnSceneStart, OnSceneChanged;
    Ref<Button> okBtn;
    Ref<Text> balanceTxt, balanceTxt_2, gemsTxt, rewardText, confirmationText, levTxt, titleTxt;
    Ref<Image> rewardImage;
    Ref<GameObject> insuffecientPanel, confirmationPanel, rewardPanel, loading;
    int currentLevel = 0;
    std::string confirmationString;
    // The shop's questions mark their price "blue"; a pure blue is all but unreadable on the
    // panel's dark box, so the panel shows that price in this lighter blue.
    Color priceColor{0.42f, 0.71f, 1.0f, 1.0f};

    // The store pages of the links (configuration; set by the scene builder from the
    // preferences below, empty by default: no link is offered without its address).
    std::string storeHost, packageId, developerId;
    static constexpr const char* kStoreHostKey = "promo.storehost";  // e.g. "store.example.org"
    static constexpr const char* kDeveloperKey = "promo.developer";  // the maker's id on that store
    // Reads the two preferences; a host that is not a plain host name is not used (logged).
    void LoadLinkSettings();
    // Whether the share and rate links, and the more-games link, have somewhere to lead.
    bool StoreLinksOffered() const;
    bool MoreGamesOffered() const;
    // How the game shares a text and opens a link (the scene builder gives the sharing
    // service and the system browser); a banner shown as the menu starts.
    std::function<void(const std::string& subject, const std::string& text)> share;
    std::function<bool(const std::string& url)> openUrl;
    std::function<void()> showBanner;

    // The menu of the scene; logs when there is none.
    static MainMenu* Instance();

    void Start() override;
    void Update() override;

    void CheckForRewards();
    void ShowNextReward();
    void CloseReward();
    void UpdateConfirmationString();
    // The question as the confirmation panel shows it: confirmationString with its blue
    // price in priceColor.
    std::string ShownConfirmation() const;
    void OpenConfirmation();
    void OpenInsufficient();
    void ClosePanels();
    // The back key on a panel: the confirmation or insufficient-balance panel closes, a
    // reward notice is taken as read, a level being loaded stays. False when none is open.
    bool CloseOpenPanel();
    void ExitPanel();
    void ApplicationClose();
    // Level = 4 log12(xp), whole part; an XP of 1 or less is the first level, and the
    // level is kept within the titles.
    void UpdateXP(long long xp);
    std::string ShareLink() const;  // http://<store>/store/apps/details?id=<package>
    std::string RateLink() const;   // the same page over https
    std::string MoreGamesLink() const;
    void ShareGame();
    void RateUsLink();
    void MoreGameLink();

    static constexpr const char* kShareSubject = "Zadav Ized";
};

}  // namespace sp
