/*
 * Keeps a mission row's widgets in line with its lock, highlight and star state, and turns a click
 * into the launch of a briefing. The setters store the state first, then update whichever widgets
 * are present.
 */
#include "missions/ItemMission.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "missions/ManageMission.h"

namespace sp {

namespace {
const Color kCurrentTint(0.4f, 1.0f, 0.4f, 1.0f);
}

void ItemMission::Awake() {
    if (Button* b = bt.get()) b->onClick.AddListener([this] { OnClickBT(); });
}

void ItemMission::OnClickBT() {
    if (Config::Step != Config::stepShowMissions) return;
    ManageMission* mm = Config::myMissionManager.get();
    if (!mm) return;
    // The fade is optional: without the resource the briefing still launches.
    if (auto fade = Resources::Load<Prefab>(FadeResource); fade && *fade) runtime().Instantiate(*fade);
    mm->PreLaunchMission(mm->GetStartMissionFromSpotId(spotId), initMissionId);
}

void ItemMission::SetEnabled(bool yes) {
    unlocked_ = yes;
    if (Button* b = bt.get()) b->interactable = yes;
    // nbDPGoal and goalTile reach the texts only here, so set them before this call.
    if (Text* t = DPGoal.get()) t->text = yes ? nbDPGoal : std::string();
    if (Text* t = DPTile.get()) t->text = yes ? goalTile : "";
    if (GameObject* l = Locked.get()) l->SetActive(!yes);
}

void ItemMission::SetCurrentMission(bool yes) {
    current_ = yes;
    if (Image* b = box.get()) b->color = yes ? kCurrentTint : Color::white();
}

void ItemMission::ShowStars(int n) {
    // Clamped to the three images: 5 becomes 3 and -1 becomes 0.
    starsShown_ = n < 0 ? 0 : (n > 3 ? 3 : n);
    Image* stars[3] = {star1.get(), star2.get(), star3.get()};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->sprite = i < starsShown_ ? staron : staroff;
}

}  // namespace sp
