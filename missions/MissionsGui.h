#pragma once
// The mission list (on "MissionsBox"): one row per catalogue mission in groups of five,
// each group with its coin prize. A group unlocks once the group before it has at least
// five stars; the first mission without stars is the current one, tinted and shown
// without stars. It also hands every mission-spot trigger of the world its mission.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;
class GameObject;
struct OneMission;
class ItemMission;
class ManageDialog;
class Misssion;
class RectTransform;
class Sprite;
class Text;

class MissionsGui : public Component {
public:
    static constexpr int GroupSize = 5;
    static constexpr int StarsToUnlock = 5;  // of the previous group's 15

    // ----- scene data -----
    std::shared_ptr<Sprite> staron, staroff;
    std::shared_ptr<Sprite> track1, track2, track3, track4, track5, track6, track7, track8;
    std::vector<Ref<Text>> allDCPrize;     // one per group: its coin prize
    Ref<RectTransform> Content;            // the list's content
    Prefab ItemMissionObj;                 // row template
    std::vector<Ref<Misssion>> misssions;  // the world's spot triggers, in catalogue order
    Ref<Button> btClose;
    // Header of a named group of the second catalogue ("Police"...): children "Name" and
    // "Prize" (texts). Without it the group's rows follow the others without a header.
    Prefab GroupHeaderObj;
    Ref<ManageDialog> myDialogs;

    // ----- state -----
    std::vector<Ref<ItemMission>> allItemMission;
    std::vector<Ref<GameObject>> allGroupHeader;  // one per named group, in list order

    // Refreshes stars and locks when showing, then shows or hides the list.
    void showMissions(bool isShow);
    // Stars, current-mission tint and locks from the stored results.
    void RefreshList();
    // Rows and spot triggers from the catalogue (once; done before the first frame).
    void BuildList();
    bool built() const { return built_; }

    // Whether row i is unlocked: rows 0-4 always, a later row when the stars of the
    // group before its own add up to more than 4.
    static bool RowUnlocked(const std::vector<int>& stars, int i);
    // Index of the first row without stars, -1 when every mission has some.
    static int CurrentRow(const std::vector<int>& stars);
    // Whether the row of catalogue record i is unlocked: a record of a named group (the
    // second catalogue) opens once the stars of every mission add up to its unlockStars;
    // the built-in ones follow RowUnlocked.
    static bool RecordUnlocked(const std::vector<std::shared_ptr<OneMission>>& all, const std::vector<int>& stars,
                               int i);
    // The second line of a row ("DriftPoint" under a drift target, the kind of work for the others).
    static std::string TypeLabel(int type);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<int> stars() const;
    std::shared_ptr<Sprite> trackPicture(int spotId) const;
    bool built_ = false;
};

}  // namespace sp
