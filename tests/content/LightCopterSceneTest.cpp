// The light copter in the open world as the game builds it: boarded from the car at its pad
// with the F key, lifted off and flown with the helicopter's keys, followed by the camera,
// the minimap and its HUD, landed on the airfield by contact, and left again for the car;
// the helicopter's pad keeps its own helicopter. And the parked plane's propeller turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "air/CopterPhysique.h"
#include "air/CopterWorldLimit.h"
#include "air/HeliHud.h"
#include "air/HeliInput.h"
#include "air/HeliRotateZ.h"
#include "air/HelicopterController.h"
#include "air/PlayerMoveCopter.h"
#include "air/VehicleSwitch.h"
#include "content/GameScenes.h"
#include "content/GameplayScene.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/Menu46.h"
#include "menus/RotationModel.h"
#include "platform/minimap/MiniMap.h"
#include "support/game/GameTest.h"
#include "vehicle/CameraMove.h"
#include "vehicle/InputClavier.h"
#include "vehicle/MyPlayerManager.h"

using namespace sp;

namespace {

struct LightCopterScene : test::GameTest {
    VehicleSwitch* light = nullptr;
    VehicleSwitch* heliPad = nullptr;
    CopterPhysique* cp = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 2;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        InputModule::Install(*rt);
        GameScenes::Register();
        rt->LoadSceneNow(GameplayScene::SceneName);
        seconds(1);
        if (Button* b = GameplayScene::DriveButton()) b->Press();
        frames(2);
        for (VehicleSwitch* s : rt->FindObjectsOfType<VehicleSwitch>()) (s->copter ? light : heliPad) = s;
        if (light) cp = light->copter.get();
    }
    void TearDown() override {
        Input::ClearInjectedAxes();
        GameTest::TearDown();
    }
    MyPlayerManager* car() const { return Config::MyPlayer.get(); }
    void pressF() {
        Input::InjectKey(KeyCode::F, true);
        frames(1);
        Input::InjectKey(KeyCode::F, false);
        frames(1);
    }
    // The car stopped beside a pad, as if it had driven there.
    void parkCarBeside(VehicleSwitch* pad) {
        const Vector3 at = pad->transform()->position() + Vector3(-12, 1.0f, 0);
        Rigidbody* rb = car()->GetComponent<Rigidbody>();
        rb->SetPosition(at);
        rb->SetRotation(Quaternion::identity());
        rb->SetVelocity(Vector3::zero());
        car()->transform()->SetPositionAndRotation(at, Quaternion::identity());
        seconds(1.5f);
    }
    Transform* cameraTarget() const {
        GameObject* cam = GameObject::Find("Main Camera");
        CameraMove* cm = cam ? cam->GetComponent<CameraMove>() : nullptr;
        return cm ? cm->target.get() : nullptr;
    }
    Transform* mapPlayer() const {
        for (MiniMap* m : rt->FindObjectsOfType<MiniMap>(true))
            if (m->player) return m->player.get();
        return nullptr;
    }
};

TEST_F(LightCopterScene, BoardedAtItsPadFlownLandedAndLeftForTheCar) {
    ASSERT_NE(light, nullptr);
    ASSERT_NE(heliPad, nullptr);
    ASSERT_NE(cp, nullptr);
    ASSERT_NE(car(), nullptr);
    ASSERT_NE(cp->GetComponent<CopterWorldLimit>(), nullptr);  // held inside the world's limits
    EXPECT_EQ(cp->GetComponent<CopterWorldLimit>()->limit, 1360);
    ASSERT_EQ(light->heliOnly.size(), 1u);
    GameObject* hud = light->heliOnly[0].get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->name, "LightCopterHud");
    EXPECT_FALSE(hud->activeSelf());
    parkCarBeside(light);
    ASSERT_TRUE(light->CanBoard());
    EXPECT_FALSE(heliPad->CanBoard());  // far from the helicopter's pad

    pressF();
    ASSERT_TRUE(light->inHeli);
    EXPECT_FALSE(heliPad->inHeli);
    EXPECT_EQ(car()->inClavier.get(), nullptr);  // parked
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), cp->gameObject());
    EXPECT_EQ(cameraTarget(), cp->transform());
    EXPECT_EQ(mapPlayer(), cp->transform());
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(cp->Atterissage, 1);

    // W lifts off (the first input only starts the game when it waits for one).
    const float padY = cp->transform()->position().y;
    Input::InjectAxis(HeliInput::AltitudeAxis, 1);
    seconds(2.5f);
    Input::ClearInjectedAxis(HeliInput::AltitudeAxis);
    EXPECT_EQ(cp->Atterissage, 0);
    EXPECT_FALSE(cp->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_GT(cp->transform()->position().y, padY + 5);
    auto* pm = cp->GetComponent<PlayerMoveCopter>();
    EXPECT_GT(pm->pale1->speed, 800);  // the rotor speeds up with the climb
    pressF();
    EXPECT_TRUE(light->inHeli);  // not from the air

    // The up arrow flies it forward; A/D turn it.
    const Vector3 before = cp->transform()->position();
    const float yaw0 = cp->transform()->eulerAngles().y;
    Input::InjectAxis(HeliInput::ForwardAxis, 1);
    Input::InjectAxis(HeliInput::TurnAxis, 1);
    seconds(3);
    Input::ClearInjectedAxes();
    Vector3 moved = cp->transform()->position() - before;
    moved.y = 0;
    EXPECT_GT(moved.magnitude(), 10);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(yaw0, cp->transform()->eulerAngles().y)), 30);

    // S sinks it onto the airfield: a landing by contact, the body made kinematic again.
    Input::InjectAxis(HeliInput::AltitudeAxis, -0.5f);
    for (int i = 0; i < 45 * 15 && cp->Atterissage != 1; ++i) frames(1);
    Input::ClearInjectedAxes();
    ASSERT_EQ(cp->Atterissage, 1);
    EXPECT_TRUE(cp->GetComponent<Rigidbody>()->isKinematic());
    seconds(0.5f);

    pressF();
    EXPECT_FALSE(light->inHeli);
    EXPECT_NE(car()->inClavier.get(), nullptr);
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), car()->gameObject());
    EXPECT_EQ(cameraTarget(), car()->transform());
    EXPECT_EQ(mapPlayer(), car()->transform());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(pm->pale1->speed, 0);  // parked: the rotor stands still
    // And W drives the car again, not the copter.
    const Vector3 parked = cp->transform()->position();
    Input::InjectAxis(HeliInput::AltitudeAxis, 1);
    seconds(1);
    Input::ClearInjectedAxes();
    EXPECT_EQ(cp->Atterissage, 1);
    EXPECT_LT((cp->transform()->position() - parked).magnitude(), 0.01f);
}

TEST_F(LightCopterScene, TheHelicopterPadStillBoardsTheHelicopter) {
    ASSERT_NE(heliPad, nullptr);
    ASSERT_NE(light, nullptr);
    parkCarBeside(heliPad);
    EXPECT_FALSE(light->CanBoard());
    pressF();
    EXPECT_TRUE(heliPad->inHeli);
    EXPECT_FALSE(light->inHeli);
    EXPECT_EQ(VehicleSwitch::Find(), heliPad);  // the helicopter missions' switch
    EXPECT_EQ(EventManager::OnPlayerSpawned.current(), heliPad->heli->gameObject());
    pressF();  // engine off, on the pad: straight back out
    EXPECT_FALSE(heliPad->inHeli);
}

// The coin box, the pause button and the car's dashboard as the scene lays them out: the
// flight read-out and the vehicle prompt keep clear of them.
TEST_F(LightCopterScene, TheReadOutAndThePromptKeepClearOfTheCoinsAndTheDashboard) {
    auto screenRect = [&](const char* name) {
        for (GameObject* go : rt->objects())
            if (go && go->name == name)
                if (RectTransform* r = go->GetComponent<RectTransform>()) return r->screenRect();
        ADD_FAILURE() << name;
        return Rect();
    };
    const Rect readout = HeliHud::readoutRect(), prompt = VehicleSwitch::promptRect();
    std::vector<std::pair<std::string, Rect>> others = {{"CoinsBack", screenRect("CoinsBack")},
                                                        {"PauseButton", screenRect("PauseButton")}};
    // The dashboard is a canvas over the whole screen: its panels are what is drawn.
    GameObject* dash = nullptr;
    for (GameObject* go : rt->objects())
        if (go && go->name == "Dashboard") dash = go;
    ASSERT_NE(dash, nullptr);
    for (int i = 0; i < dash->transform()->childCount(); ++i) {
        Transform* c = dash->transform()->GetChild(i);
        if (RectTransform* r = c->gameObject()->GetComponent<RectTransform>())
            others.emplace_back(c->gameObject()->name, r->screenRect());
    }
    EXPECT_GT(others.size(), 3u);
    for (const auto& [name, r] : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readout.Overlaps(r)) << r.x << " " << r.y << " " << r.width << " " << r.height;
        EXPECT_FALSE(prompt.Overlaps(r)) << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
}

TEST_F(LightCopterScene, TheParkedPlanesPropellerTurnsAboutItsNose) {
    GameObject* plane = rt->FindObject("AirfieldPlane");
    ASSERT_NE(plane, nullptr);
    Transform* prop = plane->transform()->Find("Propeller");
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(prop->gameObject()->GetComponent<HeliRotateZ>(), nullptr);
    const Vector3 nose = prop->forward();
    const Vector3 up0 = prop->up();
    frames(5);
    // Turned, about its own z axis only: the axis stays put, the blade has moved round it.
    EXPECT_GT(Vector3::Angle(up0, prop->up()), 10);
    EXPECT_LT(Vector3::Angle(nose, prop->forward()), 0.5f);
}

}  // namespace
