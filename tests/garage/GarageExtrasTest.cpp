// The toast and the garage's small pieces: the coins panel's rate button, the pulse of
// the unlock button, the turning models and the detail stripper.
#include <gtest/gtest.h>

#include "GarageTestSupport.h"
#include "engine/core/Application.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "menus/BuyMenu.h"
#include "menus/BuyWarning.h"
#include "menus/DetailShow.h"
#include "menus/RotateYMenu.h"
#include "menus/RotationModel.h"
#include "menus/Toast.h"

using namespace sp;
using namespace sp::test;

namespace {

// Checks the garage's timed and small components by running counted frames of 0.1 s, so each
// duration can be read as a number of frames. The toast and the unlock button are tried just
// before and just after their time is up, and the models are measured by the angle they have
// turned. The rating test follows one saved flag and the growing list of opened links. The last
// test builds bare objects and needs no garage.
struct GarageExtras : GarageFixture {};

TEST_F(GarageExtras, TheToastShowsForFourSeconds) {
    OpenGarage();
    Toast* t = Config::myToast.get();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isShowing());
    t->showToast("Car unlocked !");
    EXPECT_TRUE(t->isShowing());
    EXPECT_NE(UIModule::Current()->FindCommand("Car unlocked !"), nullptr);
    // 39 x 0.1 = 3.9 s, just short of the four seconds.
    rt->RunFrames(39, 0.1f);
    EXPECT_TRUE(t->isShowing());
    // A new message starts the four seconds again.
    t->showToast("Tire unlocked !");
    // 7.8 s after the first message, so the toast would be gone if the second had not restarted
    // the count. The two frames further down bring the second message to 4.1 s.
    rt->RunFrames(39, 0.1f);
    EXPECT_TRUE(t->isShowing());
    EXPECT_EQ(t->txt->text, "Tire unlocked !");
    rt->RunFrames(2, 0.1f);
    EXPECT_FALSE(t->isShowing());
    // Gone with its scene.
    rt->LoadSceneNow(MenuScenes::kMenu);
    Frames(1);
    EXPECT_FALSE(Config::myToast);
}

TEST_F(GarageExtras, RatingOnceFromTheCoinsPanel) {
    Launch();
    Application::SetStoreLinksOpen(true);  // a platform with a store app
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    const std::string card = "GarageCanvas/CanvasBUY/Card/";
    Click(kViews + "BtBuy");
    Settle();
    EXPECT_TRUE(Find(card + "BtRate")->GetComponent<Button>()->IsInteractable());
    Click(card + "BtRate");
    // The saved flag is what turns the rate button off when the panel is opened again.
    EXPECT_EQ(PlayerPrefs::GetInt("already_rate", 0), 1);
    EXPECT_EQ(g->StepView, 0) << "back to the car after the first rating";
    ASSERT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_EQ(Application::openedUrls()[0], "market://details?id=" + Config::BundleID);
    Click(kViews + "BtBuy");
    Settle();
    EXPECT_FALSE(Find(card + "BtRate")->GetComponent<Button>()->IsInteractable());
    // Pressed anyway (from code): only the store opens.
    g->OnClickRate();
    // With the flag already set there is no return to the car view: the garage stays on the buy
    // view, step 3, and one more link is added to the list.
    EXPECT_EQ(g->StepView, 3);
    EXPECT_EQ(Application::openedUrls().size(), 2u);
    Click(card + "BtUpdate");
    EXPECT_EQ(Application::openedUrls().size(), 3u);
}

// On this desktop no store opens the rating and update links: the buttons are not offered.
TEST_F(GarageExtras, StoreButtonsAreHiddenWhereNoStoreOpensThem) {
    ASSERT_NE(OpenGarage(), nullptr);
    Click(kViews + "BtBuy");
    Settle();
    // The card itself must be showing, or the hidden buttons below would prove nothing.
    EXPECT_TRUE(Shown("GarageCanvas/CanvasBUY/Card"));
    EXPECT_FALSE(Shown("GarageCanvas/CanvasBUY/Card/BtRate"));
    EXPECT_FALSE(Shown("GarageCanvas/CanvasBUY/Card/BtUpdate"));
}

TEST_F(GarageExtras, TheUnlockButtonPulsesAfterThreeSecondsAndThenEveryPeriod) {
    Launch();
    rt->LoadSceneNow(MenuScenes::kGarage);
    Frames(1);
    GameObject* unlock = Find(kCar + "Lock/BtUnlock");
    // Find gives null for a button under an inactive lock, so it is looked up again once the lock
    // has been switched on.
    ASSERT_EQ(unlock, nullptr) << "car 1 is free: no lock shown";
    CamGarage* g = FindObjectOfType<CamGarage>();
    g->gameobjectLock->SetActive(true);
    unlock = Find(kCar + "Lock/BtUnlock");
    ASSERT_NE(unlock, nullptr);
    Animator* a = unlock->GetComponent<Animator>();
    // 2.8 s is too early for the pulse. Two more frames reach 3.0 s, and it has begun.
    rt->RunFrames(28, 0.1f);
    EXPECT_FALSE(a->IsInState(BuyWarning::State));
    rt->RunFrames(2, 0.1f);
    EXPECT_TRUE(a->IsInState(BuyWarning::State));
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    // Ends the first pulse, so that finding the state again means a second one has started. It
    // must come between 2.8 s and 3.1 s later.
    a->Stop();
    rt->RunFrames(28, 0.1f);
    EXPECT_FALSE(a->IsInState(BuyWarning::State));
    rt->RunFrames(3, 0.1f);
    EXPECT_TRUE(a->IsInState(BuyWarning::State));
}

TEST_F(GarageExtras, TurningModelsAndTheDetailStripper) {
    Launch();
    GameObject* go = GameObject::Create("Spinner");
    RotationModel* rm = go->AddComponent<RotationModel>();
    rm->setSpeed(100);
    EXPECT_FLOAT_EQ(rm->speed, 900);
    // Unlike setSpeed, which turned 100 into 900, this takes the speed as given: 90 degrees a
    // second over 10 x 0.1 s is a quarter turn.
    rm->setSpeedAbs(90);
    rt->RunFrames(10, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), go->transform()->localRotation()), 90, 0.1f);
    rm->direction = Vector3::zero();  // no axis: nothing turns, nothing breaks
    rt->RunFrames(2, 0.1f);

    GameObject* stand = GameObject::Create("Stand");
    GameObject* cars[3] = {GameObject::Create("A"), GameObject::Create("B"), GameObject::Create("C")};
    RotateYMenu* ry = stand->AddComponent<RotateYMenu>();
    ry->Car1 = cars[0]->transform();
    ry->Car2 = cars[1]->transform();
    ry->Car3 = cars[2]->transform();
    // The index counts from 0, so 1 picks Car2. One second turns it by 30 degrees while Car1 stays
    // still.
    ry->SetCarActive(1);
    rt->RunFrames(10, 0.1f);
    EXPECT_NEAR(cars[1]->transform()->eulerAngles().y, 30, 0.1f);
    EXPECT_NEAR(cars[0]->transform()->eulerAngles().y, 0, 0.1f);
    ry->SetCarActive(7);  // unknown: keeps the current one
    rt->RunFrames(10, 0.1f);
    // Another second adds 30 to the earlier 30, so the unknown index neither stopped the car nor
    // reset its angle.
    EXPECT_NEAR(cars[1]->transform()->eulerAngles().y, 60, 0.1f);

    // Held through a Ref because the stripper destroys the object: the Ref then tests false, where
    // a raw pointer would dangle.
    Ref<GameObject> extra = GameObject::Create("Extra");
    rt->BeginBuild();
    DetailShow* ds = GameObject::Create("Details")->AddComponent<DetailShow>();
    // The list is filled before the build ends, so it is complete by the time the stripper acts on
    // it.
    ds->details.push_back(extra);
    rt->EndBuild();
    Frames(1);
    EXPECT_FALSE(extra);
    ds->setLowQuality();
    EXPECT_TRUE(ds->vertexLit);
    ds->setHighQuality();
    EXPECT_FALSE(ds->vertexLit);
    EXPECT_EQ(ds->pixelLightCount, 0);
}

}  // namespace
