// The mission list: rows in catalogue order under their group headers, locks by groups
// of five (at least five stars in the group before), the first mission without stars
// tinted and shown without stars, the spot triggers handed their missions, and a row
// launching its briefing only while the list is the active step.
#include <gtest/gtest.h>

#include "DialogRig.h"
#include "core/OneMission.h"
#include "engine/ui/Image.h"
#include "missions/ItemMission.h"
#include "missions/ManageMission.h"
#include "missions/MissionsGui.h"
#include "missions/Misssion.h"
#include "missions/StartMission.h"

using namespace sp;
using namespace sp::test;

namespace {

// Stars go into the stored preferences, the mission flow reads them into its table, and the list
// then redraws its rows from that table; the tests look at the rows that result. The fixture
// supplies what the list and the flow need from a scene: anchors for spots 1 and 6, the mission
// manager and three spot triggers. Two static rules, RowUnlocked and CurrentRow, are also called
// directly with star vectors, without going through storage. The last test follows a press on a
// row through the shared Config steps to the briefing.
const Color kTint(0.4f, 1.0f, 0.4f, 1.0f);

struct MissionList : DialogRig {
    ManageMission* mm = nullptr;
    std::vector<Misssion*> spots;

    void beforeFirstFrame() override {
        // Objects are put together inside one build so that the anchors have their ids and spawn
        // points before the components start.
        rt->BeginBuild();
        GameObject* missions = GameObject::Create("Missions");
        for (int id : {1, 6}) {
            GameObject* a = GameObject::Create("Start" + std::to_string(id), missions->transform());
            auto* anchor = a->AddComponent<StartMission>();
            anchor->ID = id;
            anchor->SpawnStart = GameObject::Create("SpawnStart", a->transform())->transform();
            anchor->ReSpawn = GameObject::Create("ReSpawn", a->transform())->transform();
        }
        mm = missions->AddComponent<ManageMission>();
        for (int i = 0; i < 3; ++i) {
            Misssion* m = GameObject::Create("Spot" + std::to_string(i))->AddComponent<Misssion>();
            // No mission has this id, as the catalogue ends at 24, so a correct id later proves
            // that the list assigned it.
            m->initMissionId = 99;
            spots.push_back(m);
            list->misssions.push_back(m);
        }
        rt->EndBuild();
    }
    // Stored stars, as the win dialog leaves them, read again like the mission flow does.
    void setStars(const std::vector<int>& s) {
        // Keys count from 1 while the vector counts from 0. Only the missions in the vector are
        // written, so a shorter one leaves later missions with the stars they already had. The
        // order matters too: the table must be read again before the list is refreshed from it.
        for (size_t i = 0; i < s.size(); ++i) PlayerPrefs::SetInt("mission_" + std::to_string(i + 1), s[i]);
        mm->SetStarTab();
        list->RefreshList();
    }
    ItemMission* row(int i) { return list->allItemMission[size_t(i)].get(); }
    bool tinted(int i) { return row(i)->box->color == kTint; }
};

TEST_F(MissionList, RowsAndHeadersFollowTheCatalogue) {
    ASSERT_EQ(list->allItemMission.size(), 24u);
    const Transform* content = list->Content->transform();
    ASSERT_EQ(content->childCount(), 24 + 5);
    for (int g = 0; g < 5; ++g) {
        // A full group takes six children, its header and five rows, so headers sit at 0, 6, 12,
        // 18 and 24. For the second group, child 6 is the header and child 7 is row 5, mission 6.
        EXPECT_EQ(content->GetChild(g * 6)->gameObject()->name, "Group" + std::to_string(g + 1));
        if (g < 4) {
            EXPECT_EQ(content->GetChild(g * 6 + 1)->gameObject()->GetComponent<ItemMission>(), row(g * 5));
        }
    }
    const char* prizes[5] = {"500", "1000", "1600", "2500", "3500"};
    for (int g = 0; g < 5; ++g) EXPECT_EQ(list->allDCPrize[size_t(g)]->text, prizes[g]);
    EXPECT_EQ(row(0)->nbMission->text, "1");
    EXPECT_EQ(row(23)->nbMission->text, "24");
    EXPECT_EQ(row(1)->initMissionId, 2);
    EXPECT_EQ(row(1)->spotId, 6);
    EXPECT_EQ(row(0)->background->sprite, list->track1);
    EXPECT_EQ(row(6)->background->sprite, list->track8);  // spot 8
    EXPECT_FALSE(row(15)->CarDamaged->activeSelf());
    EXPECT_TRUE(row(16)->CarDamaged->activeSelf());  // missions 17-24 count car damage
    // The spot triggers get the missions of their catalogue positions.
    EXPECT_EQ(spots[0]->initMissionId, 1);
    EXPECT_EQ(spots[1]->initMissionId, 2);
    EXPECT_EQ(spots[1]->spotId, 6);
    EXPECT_EQ(spots[2]->nbDPGoal, "4 600");
}

TEST_F(MissionList, FreshInstall) {
    list->showMissions(true);
    EXPECT_EQ(shown(), md->MissionsUI.get());
    EXPECT_TRUE(tinted(0));
    for (int i = 1; i < 24; ++i) EXPECT_FALSE(tinted(i)) << i;
    // The first group has no group before it, so it is open without a single star.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(row(i)->isUnlocked()) << i;
        EXPECT_FALSE(row(i)->Locked->activeSelf());
        EXPECT_TRUE(row(i)->bt->interactable);
    }
    EXPECT_EQ(row(0)->DPGoal->text, "1 500");
    EXPECT_EQ(row(0)->DPTile->text, "DriftPoint");
    for (int i = 5; i < 24; ++i) {
        EXPECT_FALSE(row(i)->isUnlocked()) << i;
        EXPECT_TRUE(row(i)->Locked->activeSelf());
        EXPECT_FALSE(row(i)->bt->interactable);
        // A locked row also loses its goal and the goal's title, so both texts must be blank and
        // not left over from the unlocked look.
        EXPECT_EQ(row(i)->DPGoal->text, "");
        EXPECT_EQ(row(i)->DPTile->text, "");
    }
}

TEST_F(MissionList, GroupsUnlockWithFiveStarsOfTheGroupBefore) {
    struct Case {
        const char* what;
        std::vector<int> stars;
        bool groups[5];  // unlocked: rows 0-4, 5-9, 10-14, 15-19, 20-23
    } cases[] = {
        {"3 1 1 0 0 opens the second group", {3, 1, 1, 0, 0}, {true, true, false, false, false}},
        {"2 1 1 0 0 is one short", {2, 1, 1, 0, 0}, {true, false, false, false, false}},
        {"a damaged 5 counts as 3", {3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 0, 0, 0, 0, 5}, {true, true, true, false, false}},
        {"the last four look at 16-20", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {true, true, true, true, false}},
        {"five stars in 16-20 open 21-24",
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 1, 1, 1, 1},
         {true, true, true, true, true}},
        {"only the group before counts",
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3},
         {true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> s = c.stars;
        // The cases share one store, so every vector is filled up to 24 with zeros; without that,
        // stars from an earlier case would stay and open groups by mistake.
        s.resize(24, 0);
        setStars(s);
        // Dividing the row by 5 gives its group, and rows 20 to 23 fall into the last one, which
        // has only four.
        for (int i = 0; i < 24; ++i) EXPECT_EQ(row(i)->isUnlocked(), c.groups[i / 5]) << "row " << i;
    }
    // Row 5 depends on rows 0 to 4, which add up to 0; the 3 belongs to its own group and does not
    // help.
    EXPECT_FALSE(MissionsGui::RowUnlocked({0, 0, 0, 0, 0, 3}, 5));
    // 4 + 1 reaches 5, so the rule adds the values as given and does not hold them to 3 itself;
    // that has to happen before it is called.
    EXPECT_TRUE(MissionsGui::RowUnlocked({0, 0, 4, 0, 1}, 7));  // only the sum counts
}

TEST_F(MissionList, TheCurrentMissionIsTheFirstWithoutStars) {
    setStars({3, 2, 0, 1, 0});
    EXPECT_FALSE(tinted(0));
    EXPECT_FALSE(tinted(1));
    EXPECT_TRUE(tinted(2));
    // Row 4 has no stars either, but row 2 comes first and only one row is tinted. The star on row
    // 3 does not move the mark past the gap.
    EXPECT_FALSE(tinted(4));
    EXPECT_EQ(row(0)->starsShown(), 3);
    EXPECT_EQ(row(1)->starsShown(), 2);
    EXPECT_EQ(row(3)->starsShown(), 1);
    EXPECT_EQ(row(2)->starsShown(), 0);
    EXPECT_EQ(row(0)->star3->sprite, list->staron);
    EXPECT_EQ(row(1)->star3->sprite, list->staroff);
    std::vector<int> all(24, 1);
    setStars(all);
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(tinted(i)) << i;
    // With stars everywhere there is no current mission, and -1 stands for that; callers must not
    // use it as an index.
    EXPECT_EQ(MissionsGui::CurrentRow(all), -1);
}

TEST_F(MissionList, ARowLaunchesItsBriefingOnlyFromTheList) {
    Config::Step = Config::stepInGameButNotReady;
    // Mission 2 belongs to the open first group, so it is the step and not a lock that stops this
    // press.
    row(1)->bt->Press();
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_EQ(Config::currentMISSION, nullptr);

    mm->onClickMissionsShow();
    ASSERT_EQ(Config::Step, Config::stepShowMissions);
    ASSERT_EQ(shown(), md->MissionsUI.get());
    row(1)->bt->Press();
    EXPECT_EQ(Config::Step, Config::stepLoadingMission);
    EXPECT_EQ(Config::MissionStep, Config::mstepLoading);
    ASSERT_NE(Config::currentMISSION, nullptr);
    EXPECT_EQ(Config::currentMISSION->Id, 2);
    // The first press has already moved the step to loading, so the row no longer sees the list as
    // active and cannot start the briefing twice.
    row(1)->bt->Press();  // a second click meanwhile changes nothing
    // The briefing opens about a second after the press, so the wait has to run just past that.
    seconds(1.05f);
    EXPECT_EQ(shown(), md->LoadingMission.get());
    EXPECT_EQ(briefing->NbMission->text, "- Mission 2 - ");
}

}  // namespace

// A named group of the second catalogue opens on the stars of every mission together.
TEST(MissionListGroups, NamedGroupsOpenOnTotalStars) {
    std::vector<std::shared_ptr<OneMission>> all;
    for (int i = 1; i <= 24; ++i) all.push_back(std::make_shared<OneMission>());
    auto police = std::make_shared<OneMission>();
    police->Id = 101;
    police->group = "Police";
    police->unlockStars = 6;
    all.push_back(police);
    struct Case {
        std::vector<int> stars;
        bool open;
    } cases[] = {
        {{}, false},
        {{3, 2}, false},             // 5 of 6
        {{3, 2, 0, 0, 0, 1}, true},  // 6, from two groups of five
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3}, true},  // its own stars count too
    };
    for (const Case& c : cases) {
        std::vector<int> s = c.stars;
        s.resize(all.size(), 0);
        EXPECT_EQ(MissionsGui::RecordUnlocked(all, s, 24), c.open);
        // The built-in rows keep their own rule.
        EXPECT_EQ(MissionsGui::RecordUnlocked(all, s, 7), MissionsGui::RowUnlocked(s, 7));
    }
    police->unlockStars = 0;
    EXPECT_TRUE(MissionsGui::RecordUnlocked(all, std::vector<int>(all.size(), 0), 24));
}

// A row's goal line holds a second-catalogue mission's name: a long one still fits on one line
// of its rect (which ends before the stars).
TEST_F(MissionList, ALongMissionNameFitsItsRow) {
    ItemMission* item = row(0);
    Text* goal = item->DPGoal.get();
    goal->text = "The Boss Goes to Town, Across Town";
    ASSERT_TRUE(goal->resizeTextForBestFit);
    const Rect r = goal->rectTransform()->rect();
    EXPECT_LE(goal->Layout(0, 1, goal->resizeTextMinSize)->size().x, r.width + 0.5f);
}
