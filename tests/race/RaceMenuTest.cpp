// The way into the races and back: the main menu's Races button, the race menu's chapter
// levels (locked chapters greyed), a level started with its selection, the HUD's Menu
// button back to the race menu, and Back to the main menu.
#include <gtest/gtest.h>

#include "RaceRig.h"
#include "content/GameScenes.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "race/DataHandler.h"
#include "race/PlayerCanvas.h"

using namespace sp;
using namespace sp::test;

namespace {

struct RaceMenu : GameTest {
    void SetUp() override {
        GameTest::SetUp();
        start();
        GameScenes::Register();
    }
    std::string scene() const { return rt->activeScene() ? rt->activeScene()->name : ""; }
    Button* button(const std::string& path) const {
        GameObject* g = GameObject::Find(path);
        return g ? g->GetComponent<Button>() : nullptr;
    }
    void press(const std::string& path) {
        Button* b = button(path);
        ASSERT_NE(b, nullptr) << path;
        b->Press();
        frames(2);
    }
};

TEST_F(RaceMenu, FromTheMainMenuIntoARaceAndBack) {
    rt->LoadSceneNow("CarMenu");
    frames(2);
    press("MenuCanvas/uiMenu/BtRaceModes");
    ASSERT_EQ(scene(), "RaceMenu");
    press("RaceMenuCanvas/CareerTab");
    // Chapter 1 is open, the others are locked.
    const std::string ch = "RaceMenuCanvas/CareerPage/Chapters/";
    EXPECT_TRUE(button(ch + "Chapter1/Level0")->IsInteractable());
    EXPECT_TRUE(button(ch + "Chapter1/Level2")->IsInteractable());
    // The pager shows one chapter at a time.
    press("RaceMenuCanvas/CareerPage/NextChapter");
    EXPECT_EQ(button(ch + "Chapter1/Level0"), nullptr);
    EXPECT_FALSE(button(ch + "Chapter2/Level3")->IsInteractable());
    press("RaceMenuCanvas/CareerPage/NextChapter");
    press("RaceMenuCanvas/CareerPage/NextChapter");
    press("RaceMenuCanvas/CareerPage/NextChapter");
    EXPECT_FALSE(button(ch + "Chapter4/Level11")->IsInteractable()) << "the last page stays";
    for (int k = 0; k < 3; ++k) press("RaceMenuCanvas/CareerPage/PrevChapter");
    press(ch + "Chapter1/Level1");
    press("RaceMenuCanvas/CareerPage/StartCareer");
    seconds(5.2f);
    EXPECT_EQ(scene(), "SpeedBowl");
    DataHandler* dh = DataHandler::Instance();
    ASSERT_NE(dh, nullptr);
    EXPECT_EQ(dh->selectedLevelIndex, 1);
    EXPECT_EQ(dh->selectedChapterIndex, 0);
    EXPECT_EQ(dh->selectedChapterLevel, 1);
    EXPECT_FALSE(dh->FreeMode());
    ASSERT_NE(GameManager::InstanceIfAny(), nullptr) << "the HUD made the race controller";
    press("RaceHud/Hud/MenuButton");
    seconds(5.5f);
    EXPECT_EQ(scene(), "RaceMenu");
    press("RaceMenuCanvas/Back");
    EXPECT_EQ(scene(), "CarMenu");
}

TEST_F(RaceMenu, TheFreeRaceIsPlayedInFreeMode) {
    rt->LoadSceneNow("RaceMenu");
    frames(2);
    press("RaceMenuCanvas/FreeRaceTab");
    press("RaceMenuCanvas/FreeRacePage/StartFree");
    seconds(5.2f);
    EXPECT_EQ(scene(), "SpeedBowl");
    EXPECT_TRUE(DataHandler::Instance()->FreeMode());
}

}  // namespace
