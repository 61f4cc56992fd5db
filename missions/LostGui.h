#pragma once
// The lost dialog (on "LostBox"). One second after the loss it opens with the reason of
// the failure. During a mission it offers "RETRY MISSION" and abort; after a failure in
// free drive (a fall into the water) the same button reads "RESPAWN" and abort is
// hidden. Home leaves for "CarMenu". Closing it paces an interstitial, except after a
// retry.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;
class Button;
class GameObject;
class ManageDialog;
class Misssion;
class RectTransform;
class Text;

class LostGui : public Component {
public:
    static constexpr float OpenDelay = 1.0f;
    static constexpr const char* RetryLabel = "RETRY MISSION";
    static constexpr const char* RespawnLabel = "RESPAWN";

    // ----- scene data -----
    Ref<Text> myRetry;  // label of the retry button
    Ref<Button> myBTAbortMission;
    Ref<Text> textFailedExplication;
    Ref<GameObject> IASi6;
    Ref<RectTransform> i6Ads;
    Ref<AudioSource> audioLost;  // the dialog's sound
    Ref<Button> btRetry, btHome;
    std::vector<Ref<Misssion>> misssions;  // the spot triggers; the mission list's when empty
    Ref<ManageDialog> myDialogs;

    bool dontShowInt = false;

    void showLost(bool yes);
    void ShowLostDialog();
    void OnClickRetryMission();
    void onClickAbort();
    void onClick_Home();

    void Awake() override;
    void Start() override;

private:
    void hideSpots();
    bool showing_ = false;
};

}  // namespace sp
