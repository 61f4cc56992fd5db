// Two pads, two aircraft, one car: the light copter's pad boards and leaves like the
// helicopter's, one press of the vehicle key does one thing even when the light copter
// lands beside the helicopter's pad, a helicopter mission started while flying the light
// copter hands the car its own controls back at the end, and a copter that fell into water
// goes back to its pad with the repair key. Then the light copter's bot: a circuit and a
// landing on the pad by contact.
#include "HeliRig.h"
#include "air/CopterBot.h"
#include "air/CopterPhysique.h"
#include "air/CopterWorldLimit.h"
#include "air/HeliInput.h"
#include "air/PlayerMoveCopter.h"
#include "air/VehicleSwitch.h"
#include "content/LightCopterPrefab.h"
#include "content/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIModule.h"
#include "vehicle/InputClavier.h"
#include "vehicle/MyPlayerManager.h"

namespace sp::helitest {

struct TwoPads : HeliRig {
    VehicleSwitch* heliSw = nullptr;
    VehicleSwitch* lightSw = nullptr;
    HelicopterController* h = nullptr;
    CopterPhysique* cp = nullptr;
    MyPlayerManager* car = nullptr;
    InputClavier* keys = nullptr;

    void build() {
        ground(1200);
        GameObject* padA = block("Helipad", 9, Vector3(0, 0.2f, 0), Vector3(16, 0.4f, 16));
        h = heli(Vector3(0, 0.45f, 0));
        heliSw = padA->AddComponent<VehicleSwitch>();
        heliSw->heli = h;
        GameObject* padB = block("LightHelipad", 9, Vector3(200, 0.2f, 0), Vector3(16, 0.4f, 16));
        GameObject* lc = Instantiate(LightCopterPrefab::PrefabOf(), Vector3(200, 0.45f, 0), Quaternion::identity());
        cp = lc->GetComponent<CopterPhysique>();
        lightSw = padB->AddComponent<VehicleSwitch>();
        lightSw->copter = cp;
        GameObject* car3d = Instantiate(PlayerCar::PrefabOf(0), Vector3(189, 0.6f, 0), Quaternion::identity());
        car = car3d->GetComponent<MyPlayerManager>();
        Config::MyPlayer = car;
        EventManager::OnPlayerSpawned.Raise(car3d);
        seconds(1);
        keys = car->inClavier.get();
        Config::Step = Config::stepInGame;
    }
    void pressF() {
        Input::InjectKey(KeyCode::F, true);
        steps(1);
        Input::InjectKey(KeyCode::F, false);
        steps(1);
    }
    // The altitude keys held (the copter reads its device while boarded).
    void stick(float f) {
        Input::InjectAxis(HeliInput::AltitudeAxis, f);
        steps(1);
    }
    void TearDown() override {
        Input::ClearInjectedAxes();
        HeliRig::TearDown();
    }
};

TEST_F(TwoPads, OnePressDoesOneThingWhenTheCopterLandsBesideTheOtherPad) {
    build();
    ASSERT_NE(keys, nullptr);
    pressF();
    ASSERT_TRUE(lightSw->inHeli);
    EXPECT_FALSE(heliSw->CanBoard());  // flying the copter: the other pad offers nothing
    // Flown over to the helicopter's pad and landed beside it.
    stick(1);
    ASSERT_EQ(cp->Atterissage, 0);
    cp->GetComponent<Rigidbody>()->SetPosition(Vector3(-20, 6, 0));
    stick(-0.5f);
    for (int i = 0; i < 600 && cp->Atterissage != 1; ++i) steps(1);
    ASSERT_EQ(cp->Atterissage, 1);
    Input::ClearInjectedAxes();
    // F: out of the copter into the car (brought beside it, near the helicopter's pad),
    // and not on into the helicopter in the same press.
    pressF();
    EXPECT_FALSE(lightSw->inHeli);
    EXPECT_FALSE(heliSw->inHeli);
    EXPECT_EQ(car->inClavier.get(), keys);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), car->gameObject());
}

TEST_F(TwoPads, AHelicopterMissionFromTheCopterGivesTheCarItsOwnControlsBack) {
    build();
    pressF();
    ASSERT_TRUE(lightSw->inHeli);
    stick(1);
    seconds(1);
    Input::ClearInjectedAxes();
    // The mission list starts a helicopter mission: into the helicopter at its start.
    Config::MissionStep = Config::mstepInGame;
    ASSERT_TRUE(heliSw->BoardAt(Vector3(400, 0, 300), 90));
    steps(2);
    EXPECT_TRUE(heliSw->inHeli);
    EXPECT_FALSE(lightSw->inHeli);
    EXPECT_EQ(cp->Atterissage, 1);  // back on its pad, landed
    EXPECT_LT((cp->transform()->position() - lightSw->parkPosition()).magnitude(), 0.5f);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), h->gameObject());
    // Landed during the mission (engine off at its start): F does not drop the player out.
    ASSERT_TRUE(h->IsOnGround);
    EXPECT_FALSE(heliSw->CanLeave());
    EXPECT_TRUE(heliSw->prompt.empty());
    pressF();
    EXPECT_TRUE(heliSw->inHeli);
    EXPECT_FALSE(lightSw->inHeli);
    // The mission ends: the car drives with its own keys again.
    Config::MissionStep = Config::mstepNone;
    heliSw->EndMission();
    steps(2);
    EXPECT_EQ(car->inClavier.get(), keys);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), car->gameObject());
}

TEST_F(TwoPads, ACopterFallenIntoWaterGoesBackToItsPadWithTheRepairKey) {
    build();
    GameObject* water = block("Water", 4, Vector3(300, 0, 0), Vector3(60, 4, 60), true);
    (void)water;
    pressF();
    stick(1);
    seconds(0.5f);
    cp->GetComponent<Rigidbody>()->SetPosition(Vector3(300, 1, 0));  // into the lake
    for (int i = 0; i < 20 && !cp->gravityOn; ++i) steps(1);
    ASSERT_TRUE(cp->gravityOn);  // falling: its sticks no longer drive it
    EXPECT_FALSE(lightSw->CanLeave());
    Input::ClearInjectedAxes();
    Input::InjectKey(KeyCode::R, true);
    steps(1);
    Input::InjectKey(KeyCode::R, false);
    steps(2);
    EXPECT_FALSE(cp->gravityOn);
    EXPECT_EQ(cp->Atterissage, 1);
    EXPECT_LT((cp->transform()->position() - lightSw->parkPosition()).magnitude(), 0.5f);
    EXPECT_TRUE(lightSw->inHeli);
    EXPECT_TRUE(lightSw->CanLeave());
    // And it flies again from there.
    stick(1);
    seconds(1);
    EXPECT_GT(cp->transform()->position().y, lightSw->parkPosition().y + 2);
}

TEST_F(TwoPads, ACopterLeftInAFieldIsBoardedThereAndItsEmptyPadOffersNothing) {
    build();
    pressF();
    stick(1);
    cp->GetComponent<Rigidbody>()->SetPosition(Vector3(320, 6, 150));
    stick(-0.5f);
    for (int i = 0; i < 600 && cp->Atterissage != 1; ++i) steps(1);
    ASSERT_EQ(cp->Atterissage, 1);
    Input::ClearInjectedAxes();
    pressF();
    ASSERT_FALSE(lightSw->inHeli);
    seconds(1);
    EXPECT_TRUE(lightSw->CanBoard());  // the car was brought beside it
    // Driven back to the empty pad: nothing to board there.
    Rigidbody* rb = car->GetComponent<Rigidbody>();
    rb->SetPosition(Vector3(189, 0.6f, 0));
    rb->SetVelocity(Vector3::zero());
    seconds(1);
    EXPECT_FALSE(lightSw->CanBoard());
    pressF();
    EXPECT_FALSE(lightSw->inHeli);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), car->gameObject());
}

TEST_F(TwoPads, WithBothAircraftBesideTheCarTheNearerIsOfferedAndBoarded) {
    build();
    // The copter landed beside the helicopter's pad.
    const Vector3 at(14, 0.45f, 0);
    cp->GetComponent<Rigidbody>()->SetPosition(at);
    cp->transform()->SetPosition(at);
    struct Row {
        Vector3 car;
        bool heliOffered;
    };
    for (Row r : {Row{{4, 0.6f, 9}, true}, Row{{11, 0.6f, 8}, false}}) {
        Rigidbody* rb = car->GetComponent<Rigidbody>();
        rb->SetPosition(r.car);
        rb->SetVelocity(Vector3::zero());
        seconds(1);
        SCOPED_TRACE(r.heliOffered);
        EXPECT_EQ(heliSw->CanBoard(), r.heliOffered);
        EXPECT_EQ(lightSw->CanBoard(), !r.heliOffered);
        EXPECT_EQ(heliSw->prompt.empty(), !r.heliOffered);
        EXPECT_EQ(lightSw->prompt.empty(), r.heliOffered);
        pressF();
        EXPECT_EQ(heliSw->inHeli, r.heliOffered);
        EXPECT_EQ(lightSw->inHeli, !r.heliOffered);
        (r.heliOffered ? heliSw : lightSw)->Leave(true, false);
        steps(2);
    }
}

TEST_F(TwoPads, FlownAtTheWorldsEdgeItIsHeldInsideAndFliesBackIn) {
    build();
    cp->gameObject()->AddComponent<CopterWorldLimit>()->limit = 100;
    pressF();
    stick(1);
    seconds(1);
    Input::ClearInjectedAxes();
    Input::InjectAxis(HeliInput::ForwardAxis, 1);  // north, flat out, for 350 m
    seconds(40);
    EXPECT_LT(cp->transform()->position().z, 101);
    EXPECT_GT(cp->transform()->position().z, 95);
    Input::InjectAxis(HeliInput::ForwardAxis, -1);  // and back
    seconds(3);
    EXPECT_LT(cp->transform()->position().z, 90);
}

TEST_F(TwoPads, TheBotFliesACircuitAndLandsOnThePad) {
    build();
    pressF();
    auto* bot = cp->gameObject()->AddComponent<CopterBot>();
    const Vector3 pad = lightSw->parkPosition();
    bot->TakeOff(12);
    bot->FlyTo(pad + Vector3(60, 0, 60), 15);
    bot->FlyTo(pad + Vector3(-40, 0, 50), 15);
    bot->Land(pad);
    for (int i = 0; i < 50 * 200 && bot->busy(); ++i) steps(1);
    EXPECT_FALSE(bot->busy());
    EXPECT_FALSE(bot->failed) << bot->failedTask;
    EXPECT_EQ(cp->Atterissage, 1);
    EXPECT_EQ(bot->landings, 1);
    Vector3 off = cp->transform()->position() - pad;
    off.y = 0;
    EXPECT_LT(off.magnitude(), 2.5f);
    EXPECT_TRUE(lightSw->CanLeave());
}

}  // namespace sp::helitest

namespace sp::helitest {

// On a touch screen there is no F key: a tap on the prompt boards, and another leaves.
TEST_F(TwoPads, ATapOnThePromptBoardsAndLeaves) {
    UIModule::GetOrCreate(*rt);  // the prompt is drawn (and tapped) by the interface
    build();
    steps(2);
    ASSERT_FALSE(lightSw->prompt.empty());
    const Rect r = VehicleSwitch::promptRect();
    const Vector2 at(r.center().x, float(Screen::height()) - r.center().y);  // touches are y up
    auto tap = [&] {
        Input::InjectTouch(0, TouchPhase::Began, at);
        steps(1);
        Input::InjectTouch(0, TouchPhase::Ended, at);
        steps(2);
    };
    tap();
    EXPECT_TRUE(lightSw->inHeli);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), cp->gameObject());
    tap();  // landed on its pad: back into the car
    EXPECT_FALSE(lightSw->inHeli);
    EXPECT_EQ(car->inClavier.get(), keys);
}

}  // namespace sp::helitest
