// The chase camera step by step: where it sits after a spawn, how its yaw and height lag
// the car (13 % and 10 % of the gap per physics step, the short way round), the player's
// drag and the swing back, the pull-in before scenery on the blocking layers and the slow
// back-out, the intro fly-by ending in step 5, the fade, and the view modes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIModule.h"
#include "support/game/GameTest.h"
#include "vehicle/CameraMove.h"

using namespace sp;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// A flag component standing in for the lens-flare switch.
struct Flare : Component {};

struct CameraMoveTest : test::GameTest {
    GameObject* car = nullptr;
    Camera* cam = nullptr;
    CameraMove* cm = nullptr;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 11;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        UIModule::GetOrCreate(*rt);
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        cm = camObj->AddComponent<CameraMove>();
        car = GameObject::Create("Player");
        car->tag = "Player";
        car->layer = 8;
        Config::Step = Config::stepInGame;
    }

    void spawn() { EventManager::OnPlayerSpawned.Raise(car); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) rt->Tick(kStep);
    }
    Vector3 camPos() const { return cm->transform()->position(); }
    Vector3 lookAt() const { return car->transform()->position() + Vector3(0, 3, 0); }
    // Where the unobstructed chase view puts the camera for a yaw, distance and height.
    static Vector3 chaseAt(const Vector3& look, float yawDeg, float dist, float height) {
        float s = std::sin(19 * Mathf::Deg2Rad);
        float n = std::sqrt(1 + s * s);
        float yaw = yawDeg * Mathf::Deg2Rad;
        Vector3 p(look.x - std::sin(yaw) * dist / n, 0, look.z - std::cos(yaw) * dist / n);
        p.y = height;
        return p;
    }
    static float restHeight(float lookY) {
        return lookY + 9 * std::sin(19 * Mathf::Deg2Rad) / std::sqrt(1 + std::pow(std::sin(19 * Mathf::Deg2Rad), 2.0f));
    }
    GameObject* wall(int layer, float z, float thickness = 0.5f) {
        GameObject* w = GameObject::Create("Wall");
        w->layer = layer;
        w->transform()->SetPosition(Vector3(0, 3, z));
        w->AddComponent<BoxCollider>()->SetSize(Vector3(30, 30, thickness));
        return w;
    }
    float lookDistance() const { return Vector3::Distance(camPos(), lookAt()); }
};

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraMoveTest, SpawnPlacesTheChaseViewBehindAndAbove) {
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.65f);
    steps(3);
    EXPECT_EQ(camPos(), Vector3::zero());  // no vehicle yet: nothing moves

    car->transform()->SetPosition(Vector3(5, 0, 7));
    spawn();
    EXPECT_EQ(cm->target.get(), car->transform());
    EXPECT_EQ(cm->myAircraft.get(), car->transform());
    EXPECT_FLOAT_EQ(cm->distance, 9);
    EXPECT_FLOAT_EQ(cm->currentDistance, 9);
    EXPECT_FLOAT_EQ(cm->currentHeight, restHeight(3));

    steps(1);
    expectNear(camPos(), chaseAt(lookAt(), 0, 9, restHeight(3)));
    EXPECT_NEAR(lookDistance(), 9, 1e-3f);
    // Looking at the point 3 m above the car.
    Vector3 toLook = (lookAt() - camPos()).normalized();
    expectNear(cm->transform()->forward(), toLook);

    // A camera enabled after the spawn still learns of the car.
    GameObject* late = GameObject::Create("Second Camera");
    CameraMove* cm2 = late->AddComponent<CameraMove>();
    EXPECT_EQ(cm2->target.get(), car->transform());
}

TEST_F(CameraMoveTest, YawAndHeightLagTheCar) {
    spawn();
    steps(1);
    const float h0 = cm->currentHeight;
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    car->transform()->SetPosition(Vector3(0, 10, 0));

    // The step that sees the change still places the camera from the old yaw and height.
    steps(1);
    EXPECT_NEAR(cm->currentRotationAngle, 90 * 0.13f, 1e-3f);
    EXPECT_NEAR(cm->currentHeight, h0 + 10 * 0.1f, 1e-3f);
    expectNear(camPos(), chaseAt(lookAt(), 0, 9, h0), 2e-3f);
    steps(1);
    expectNear(camPos(), chaseAt(lookAt(), 90 * 0.13f, 9, h0 + 1.0f), 2e-3f);

    // 13 % and 10 % of what is left at every step.
    steps(8);
    EXPECT_NEAR(cm->currentRotationAngle, 90 * (1 - std::pow(0.87f, 10.0f)), 1e-2f);
    EXPECT_NEAR(cm->currentHeight, h0 + 10 * (1 - std::pow(0.9f, 10.0f)), 1e-2f);
    steps(200);
    EXPECT_NEAR(cm->currentRotationAngle, 90, 1e-3f);
    EXPECT_NEAR(cm->currentHeight, restHeight(13), 1e-3f);
}

TEST_F(CameraMoveTest, YawTakesTheShortWayRound) {
    struct Case {
        float from, to, firstStep;
    } cases[] = {{0, 190, -170 * 0.13f}, {0, 170, 170 * 0.13f}, {350, 10, 20 * 0.13f}, {10, 350, -20 * 0.13f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        car->transform()->SetRotation(Quaternion::Euler(0, c.from, 0));
        spawn();
        const float start = cm->currentRotationAngle;
        car->transform()->SetRotation(Quaternion::Euler(0, c.to, 0));
        steps(1);
        EXPECT_NEAR(cm->currentRotationAngle - start, c.firstStep, 1e-2f);
    }
}

TEST_F(CameraMoveTest, RigidCameraFollowsAtOnce) {
    cm->DynamicCam = false;
    spawn();
    car->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    steps(1);
    EXPECT_NEAR(cm->currentRotationAngle, 90, 1e-3f);
    steps(1);
    expectNear(camPos(), chaseAt(lookAt(), 90, 9, restHeight(3)), 2e-3f);
}

TEST_F(CameraMoveTest, DragHoldsWhileTouchedThenSwingsBackToExactlyZero) {
    spawn();
    cm->setResetView(false);  // finger down on the drag area
    cm->setRotate(-30, 40, 0);
    EXPECT_TRUE(cm->isRotation);
    EXPECT_FLOAT_EQ(cm->rotateView.x, -22);  // dragging down stops at minAngle
    EXPECT_FLOAT_EQ(cm->rotateView.y, 40);
    cm->setRotate(Vector3(-5, 0, 0));
    EXPECT_FLOAT_EQ(cm->rotateView.x, -22);
    cm->setRotate(Vector3(32, 0, 0));
    EXPECT_FLOAT_EQ(cm->rotateView.x, 10);
    cm->setRotate(Vector3(60, 0, 0));
    EXPECT_FLOAT_EQ(cm->rotateView.x, 70);  // dragging up is not limited
    cm->setRotate(Vector3(-70, 0, 0));

    steps(50);
    EXPECT_FLOAT_EQ(cm->rotateView.x, 0);
    EXPECT_FLOAT_EQ(cm->rotateView.y, 40);
    // The dragged view turns the camera round the car by 40 degrees.
    Vector3 off = camPos() - lookAt();
    EXPECT_NEAR(std::atan2(-off.x, -off.z) * Mathf::Rad2Deg, 40, 0.1f);

    cm->setResetView(true);  // released: it swings back, smoothly
    float last = cm->rotateView.y;
    steps(10);
    EXPECT_LT(cm->rotateView.y, last);
    EXPECT_GT(cm->rotateView.y, 20);  // not at once: 0.6 s smoothing, 80 deg/s at most
    int n = 0;
    while (cm->isRotation && n < 1000) {
        last = cm->rotateView.y;
        steps(1);
        EXPECT_LE(cm->rotateView.y, last);
        ++n;
    }
    EXPECT_FALSE(cm->isRotation);
    EXPECT_EQ(cm->rotateView.x, 0.0f);
    EXPECT_EQ(cm->rotateView.y, 0.0f);
    EXPECT_EQ(cm->rotateView.z, 0.0f);
    EXPECT_LT(n, 250);
}

TEST_F(CameraMoveTest, PitchLimitOnlyInTheChaseView) {
    spawn();
    cm->ChangeAngleCam(CameraMove::ModeInterior);
    cm->setRotate(-50, 0, 0);
    EXPECT_FLOAT_EQ(cm->rotateView.x, -50);
}

TEST_F(CameraMoveTest, SceneryOnABlockingLayerPullsTheCameraInAtOnceAndItBacksOutSlowly) {
    spawn();
    steps(1);
    ASSERT_NEAR(lookDistance(), 9, 1e-3f);

    GameObject* w = wall(9, -4);
    steps(1);
    // The sphere (0.6 m) touches the wall's near face at z = -3.75.
    const float s = std::sin(19 * Mathf::Deg2Rad);
    const float dirZ = 1 / std::sqrt(1 + s * s);
    const float hitDist = (3.75f - 0.6f) / dirZ;
    EXPECT_NEAR(cm->currentDistance, hitDist, 0.02f);
    EXPECT_NEAR(lookDistance(), cm->currentDistance, 1e-3f);
    EXPECT_GT(camPos().z, -3.75f);

    // The wall farther away: out at 2.5 m/s, never jumping to the new hit.
    w->transform()->SetPosition(Vector3(0, 3, -6));
    steps(1);
    EXPECT_NEAR(cm->currentDistance, hitDist + 0.05f, 1e-3f);
    steps(9);
    EXPECT_NEAR(cm->currentDistance, hitDist + 0.5f, 1e-3f);

    // Gone: on out at 2.5 m/s up to the full distance.
    w->SetActive(false);
    const float before = cm->currentDistance;
    steps(1);
    EXPECT_NEAR(cm->currentDistance, before + 0.05f, 1e-3f);
    steps(20);
    EXPECT_NEAR(cm->currentDistance, before + 1.05f, 1e-3f);
    steps(200);
    EXPECT_FLOAT_EQ(cm->currentDistance, 9);
    EXPECT_NEAR(lookDistance(), 9, 1e-2f);
}

TEST_F(CameraMoveTest, OnlyLayersNineFourteenAndFifteenBlock) {
    struct Case {
        int layer;
        bool blocks;
    } cases[] = {{9, true}, {14, true}, {15, true}, {0, false}, {4, false}, {8, false}, {11, false}};
    spawn();
    steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        GameObject* w = wall(c.layer, -4);
        steps(1);
        EXPECT_EQ(cm->currentDistance < 5, c.blocks);
        w->SetActive(false);
        steps(300);
        ASSERT_FLOAT_EQ(cm->currentDistance, 9);
    }
}

TEST_F(CameraMoveTest, FlyByDriftsTwentyFiveSecondsThenHoldsAndEndsInStepFive) {
    spawn();
    steps(1);
    const Vector3 pos(10, 20, 30), view(0, 1, 0), dir(2, 0, 0);
    cm->DecrocheAndGo(pos, view, dir);
    EXPECT_TRUE(cm->isDecroching);
    EXPECT_EQ(Config::Step, Config::stepIntroCam);
    EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999);
    EXPECT_FLOAT_EQ(cm->timeFade, Mathf::PI / 2);

    steps(50);  // 1 s: half the drift vector per second
    expectNear(camPos(), pos + dir * 0.5f, 1e-3f);
    expectNear(cm->transform()->forward(), (view - camPos()).normalized());

    car->transform()->SetPosition(Vector3(100, 0, 100));  // the car does not pull the camera
    steps(1450);                                          // 30 s in all
    expectNear(camPos(), pos + dir * 0.5f * 25, 0.03f);
    expectNear(cm->transform()->forward(), (view - camPos()).normalized());
    const Vector3 held = camPos();
    steps(50);
    expectNear(camPos(), held, 1e-5f);

    Config::refreshObjectQualityTime = 0;
    cm->StopDecroche(false);
    EXPECT_FALSE(cm->isDecroching);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
    EXPECT_FLOAT_EQ(Config::refreshObjectQualityTime, 999);
    EXPECT_EQ(cm->timeFade, 0.0f);  // no fade
    steps(1);
    EXPECT_NEAR(lookDistance(), 9, 0.5f);  // back behind the car

    cm->DecrocheAndGo(pos, view, dir);
    steps(60);  // the first fade is over
    cm->StopDecroche(true);
    EXPECT_FLOAT_EQ(cm->timeFade, Mathf::PI / 2);
    EXPECT_EQ(Config::Step, Config::stepInGameButNotReady);
}

TEST_F(CameraMoveTest, FadeClearsInAboutOnePointOneSecondsAndIsDrawnOverTheScreen) {
    spawn();
    cm->SetFade();
    steps(1);
    EXPECT_NEAR(cm->timeFade, Mathf::PI / 2 - 1.4f * kStep, 1e-5f);
    const UICommand* fade = nullptr;
    for (const UICommand& c : UIModule::Of(*rt)->lastFrameCommands())
        if (c.owner == "Main Camera" && c.type == UICommandType::Texture) fade = &c;
    ASSERT_NE(fade, nullptr);
    EXPECT_NEAR(fade->backgroundColor.a, std::sin(cm->timeFade), 1e-3f);
    EXPECT_NEAR(fade->rect.width, 800, 0.5f);
    EXPECT_NEAR(fade->rect.height, 480, 0.5f);

    steps(55);  // 56 steps: still a trace left
    EXPECT_GT(cm->timeFade, 0);
    steps(1);
    EXPECT_EQ(cm->timeFade, 0.0f);
    steps(1);
    for (const UICommand& c : UIModule::Of(*rt)->lastFrameCommands())
        EXPECT_FALSE(c.owner == "Main Camera" && c.type == UICommandType::Texture);
}

TEST_F(CameraMoveTest, LostMissionFreezesTheCamera) {
    spawn();
    steps(1);
    cm->SetFade();
    Config::Step = Config::stepFinFailed;
    const Vector3 before = camPos();
    car->transform()->SetPosition(Vector3(30, 0, 30));
    steps(20);
    expectNear(camPos(), before, 1e-6f);
    EXPECT_FLOAT_EQ(cm->timeFade, Mathf::PI / 2);
    Config::Step = Config::stepInGameButNotReady;
    steps(1);
    EXPECT_GT(Vector3::Distance(camPos(), before), 10);
}

TEST_F(CameraMoveTest, ViewModesSetTheLensAndOnlyTheChaseViewIsDriven) {
    auto* flare = cm->gameObject()->AddComponent<Flare>();
    cm->flareLayer = flare;
    car->transform()->SetPosition(Vector3(0, 0, 0));
    spawn();
    steps(1);

    cm->ChangeAngleCam(CameraMove::ModeInterior);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
    EXPECT_FALSE(flare->enabled());
    const Vector3 held = camPos();
    car->transform()->SetPosition(Vector3(0, 0, 50));
    steps(5);
    expectNear(camPos(), held, 1e-6f);

    cm->ChangeAngleCam(CameraMove::ModeFree);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.65f);
    EXPECT_TRUE(flare->enabled());
    EXPECT_TRUE(cm->playZoom);
    EXPECT_FALSE(cm->playDeZoom);
    // Up 5..9 m, 5..14 m ahead or behind and to either side of the car.
    Vector3 off = cm->cameraFreePos - car->transform()->position();
    EXPECT_GE(off.y, 5);
    EXPECT_LE(off.y, 9);
    EXPECT_GE(std::fabs(off.z), 5);
    EXPECT_LE(std::fabs(off.z), 14);
    EXPECT_GE(std::fabs(off.x), 5);
    EXPECT_LE(std::fabs(off.x), 14);

    cm->ChangeAngleCam(CameraMove::ModeChase);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.65f);
    steps(1);
    EXPECT_NEAR(Vector3::Distance(camPos(), lookAt()), 9, 0.5f);

    cm->SetAngle(30);
    float s = std::sin(30 * Mathf::Deg2Rad);
    expectNear(cm->backwardUp, Vector3(0, s, -1).normalized());
}

}  // namespace
