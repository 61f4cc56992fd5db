/*
 * Fills the mission list from the catalogue and keeps its stars, locks and current-row mark up to
 * date. Start tries to build the list and Update repeats the attempt until the catalogue has
 * records, then the component switches itself off. Building happens once: it makes headers and
 * rows, copies each mission's data to the spot triggers and ends with a refresh. Later refreshes,
 * run each time the list is shown, touch only what a player's progress can change. The star counts
 * come from the mission manager, or from the preferences when its table does not fit the
 * catalogue.
 */
#include "missions/MissionsGui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/ItemMission.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "missions/Misssion.h"

namespace sp {

// Groups open in a chain: the first one is free, and a row of group g needs StarsToUnlock stars
// summed over group g - 1 alone. Row GroupSize, for example, has g = 1 and counts rows 0 to
// GroupSize - 1. Rows beyond the end of the star table add nothing.
bool MissionsGui::RowUnlocked(const std::vector<int>& stars, int i) {
    if (i < GroupSize) return true;
    const int g = i / GroupSize;
    int sum = 0;
    for (int k = (g - 1) * GroupSize; k < g * GroupSize; ++k)
        if (k >= 0 && size_t(k) < stars.size()) sum += stars[size_t(k)];
    return sum > StarsToUnlock - 1;
}

// Takes the first mission without a star, whether or not it is unlocked. The -1 for a finished
// catalogue matches no row index, so RefreshList then marks no row.
int MissionsGui::CurrentRow(const std::vector<int>& stars) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i] == 0) return int(i);
    return -1;
}

// Two lock rules meet here. A record with a group name compares its own unlockStars with the stars
// of the whole catalogue, named and unnamed missions together; a record without one, or a missing
// record, follows the group chain of RowUnlocked.
bool MissionsGui::RecordUnlocked(const std::vector<std::shared_ptr<OneMission>>& all, const std::vector<int>& stars,
                                 int i) {
    const OneMission* m = i >= 0 && size_t(i) < all.size() ? all[size_t(i)].get() : nullptr;
    if (!m || m->group.empty()) return RowUnlocked(stars, i);
    int total = 0;
    for (int s : stars) total += s;
    return total >= m->unlockStars;
}

std::string MissionsGui::TypeLabel(int type) {
    switch (type) {
        case Config::typeTrackDrift: return "DriftPoint";
        case Config::typeArrest: return "Arrest";
        case Config::typeShakeOff: return "Shake off";
        case Config::typeFollowMe: return "Follow";
        case Config::typeDriveBoss: return "Chauffeur";
        case Config::typeNoEscape: return "No escape";
        case Config::typeFollowMeCopter: return "Follow the copter";
        default: return "Mission";
    }
}

void MissionsGui::Awake() {
    if (!myDialogs)
        if (GameObject* g = GameObject::Find("GuiManager")) myDialogs = g->GetComponent<ManageDialog>();
    if (Button* b = btClose.get())
        b->onClick.AddListener([] {
            // The manager is looked up at each click, not captured, so the button also works with
            // a manager that registers after this Awake.
            if (ManageMission* mm = Config::myMissionManager.get()) mm->onClickMissionsHide();
        });
}

void MissionsGui::Start() {
    BuildList();
    // Start-up builds the catalogue before its own first frame, which may come after
    // ours: keep trying each frame until it is there.
    SetEnabled(!built_);
}

void MissionsGui::Update() {
    if (!built_) BuildList();
    if (built_) SetEnabled(false);
}

std::vector<int> MissionsGui::stars() const {
    const size_t n = Config::AllMissions.size();
    std::vector<int> s(n, 0);
    // The size must match because the table is indexed by catalogue position; a table not yet
    // filled, or of another length, would put stars on the wrong rows.
    if (ManageMission* mm = Config::myMissionManager.get(); mm && mm->tabStar.size() == n) {
        s = mm->tabStar;
    } else {
        for (size_t i = 0; i < n; ++i)
            if (const OneMission* m = Config::AllMissions[i].get())
                s[i] = PlayerPrefs::GetInt("mission_" + std::to_string(m->Id), 0);
    }
    // A damaged preference must not unlock or lock groups by itself: 0..3 stars only.
    for (int& v : s) v = v < 0 ? 0 : (v > 3 ? 3 : v);
    return s;
}

// Spot 8 and every spot outside 1 to 7 share track8.
std::shared_ptr<Sprite> MissionsGui::trackPicture(int spotId) const {
    switch (spotId) {
        case 1: return track1;
        case 2: return track2;
        case 3: return track3;
        case 4: return track4;
        case 5: return track5;
        case 6: return track6;
        case 7: return track7;
        default: return track8;
    }
}

void MissionsGui::BuildList() {
    // Leaving built_ false on an empty catalogue is what lets Update and showMissions try again.
    if (built_ || Config::AllMissions.empty()) return;
    // Set before any row is made, so a missing prefab or component is not retried and no row can
    // be added twice.
    built_ = true;
    const std::vector<int> s = stars();
    Runtime& rt = runtime();
    for (size_t i = 0; i < Config::AllMissions.size(); ++i) {
        const OneMission* m = Config::AllMissions[i].get();
        if (!m) continue;
        const bool named = !m->group.empty();
        const std::string goal = named ? m->line1 : Utils::FormatSpaceNumber(std::floor(double(m->star1)));
        // A header is made wherever the group name differs from the previous record's, so the
        // records of a group must stand together in the catalogue or its header appears again.
        if (named && (i == 0 || !Config::AllMissions[i - 1] || Config::AllMissions[i - 1]->group != m->group)) {
            // A named group of the second catalogue: its own header, then its rows.
            if (GroupHeaderObj)
                if (GameObject* h = rt.Instantiate(GroupHeaderObj, Content ? Content->transform() : nullptr)) {
                    if (Transform* n = h->transform()->Find("Name"))
                        if (Text* t = n->GetComponent<Text>()) t->text = m->group;
                    if (Transform* n = h->transform()->Find("Prize"))
                        if (Text* t = n->GetComponent<Text>()) t->text = std::to_string(m->coin);
                    allGroupHeader.push_back(h);
                }
        } else if (!named && i % GroupSize == 0) {
            const size_t g = i / GroupSize;
            if (g < allDCPrize.size())
                if (Text* t = allDCPrize[g].get()) {
                    t->text = std::to_string(m->coin);
                    // The group's header goes before its first row when it sits in the list.
                    Transform* header = t->transform();
                    // Climbs from the prize text to the ancestor directly under Content. A header
                    // placed elsewhere ends the climb at its root and stays where it is.
                    while (header && header->parent() && Content && header->parent() != Content->transform())
                        header = header->parent();
                    if (header && Content && header->parent() == Content->transform()) header->SetAsLastSibling();
                }
        }
        // Without a row prefab the headers are still made, and the spot triggers below still get
        // their data.
        if (!ItemMissionObj) continue;
        GameObject* row = rt.Instantiate(ItemMissionObj, Content ? Content->transform() : nullptr);
        if (!row) continue;
        ItemMission* item = row->GetComponent<ItemMission>();
        if (!item) item = row->GetComponentInChildren<ItemMission>(true);
        if (!item) continue;
        item->initMissionId = m->Id;
        item->spotId = m->spotId;
        item->staron = staron;
        item->staroff = staroff;
        // opt3 is the car-damage switch of a drift track only.
        if (GameObject* d = item->CarDamaged.get()) d->SetActive(m->opt3 > 0 && !named);
        if (Text* t = item->nbMission.get()) {
            // Named missions show their catalogue id, the others their position counted from 1:
            // the record at i = 0 shows "1".
            t->text = std::to_string(named ? m->Id : int(i) + 1);
            // Integer arithmetic with a floor of 12: size 30 becomes 20, while 15 would give 10
            // and is held at 12.
            if (named && t->text.size() > 2)
                t->fontSize = std::max(12, t->fontSize * 2 / 3);  // three digits in the box
        }
        item->goalTile = TypeLabel(m->Type);
        if (named)
            if (Text* t = item->DPGoal.get()) t->fontSize = std::max(12, t->fontSize * 3 / 4);  // a name, not a figure
        if (named)
            if (GameObject* l = item->Locked.get())
                if (Transform* lt = l->transform()->Find("Text"))
                    if (Text* t = lt->GetComponent<Text>())
                        t->text = "Get " + std::to_string(m->unlockStars) + " stars in all to open";
        item->ShowStars(i < s.size() ? s[i] : 0);
        item->nbDPGoal = goal;
        if (Image* b = item->background.get()) {
            if (named) {
                // No track to picture: the group's colour.
                b->sprite = nullptr;
                b->color = m->group == "Helicopter" ? Color(0.05f, 0.55f, 0.58f, 1) : Color(0.10f, 0.25f, 0.62f, 1);
            } else {
                b->sprite = trackPicture(m->spotId);
            }
        }
        allItemMission.push_back(item);
    }
    // Triggers and records are paired by position, so the order of misssions must follow the
    // catalogue; surplus triggers keep the values they had.
    for (size_t i = 0; i < misssions.size() && i < Config::AllMissions.size(); ++i) {
        Misssion* spot = misssions[i].get();
        const OneMission* m = Config::AllMissions[i].get();
        if (!spot || !m) continue;
        spot->initMissionId = m->Id;
        spot->spotId = m->spotId;
        spot->nbDPGoal = m->group.empty() ? Utils::FormatSpaceNumber(std::floor(double(m->star1))) : m->line1;
    }
    RefreshList();
}

// Reads the stars once and uses that one copy for the mark, the stars and the locks, so the rows
// agree with each other.
void MissionsGui::RefreshList() {
    const std::vector<int> s = stars();
    const int current = CurrentRow(s);
    for (size_t i = 0; i < allItemMission.size(); ++i) {
        ItemMission* item = allItemMission[i].get();
        if (!item) continue;
        const int got = i < s.size() ? s[i] : 0;
        const bool isCurrent = int(i) == current;
        item->SetCurrentMission(isCurrent);
        item->ShowStars(isCurrent ? 0 : got);
        item->SetEnabled(RecordUnlocked(Config::AllMissions, s, int(i)));
    }
}

// The refresh comes before the dialog opens, so stars won since the last showing and the groups
// they open are already in place. Hiding skips it.
void MissionsGui::showMissions(bool isShow) {
    if (isShow) {
        if (!built_) BuildList();
        RefreshList();
    }
    if (ManageDialog* d = myDialogs.get()) d->showMissions(isShow);
}

}  // namespace sp
