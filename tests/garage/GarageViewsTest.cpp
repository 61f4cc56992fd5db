// The garage's camera and stage: the orbit drag and its pitch limits, the slow turn in
// the last swipe direction, the flights to the tyre, smoke, coins and paint views with
// their buttons, the back key in a view, the tyre models (mirrored on the right), the
// painted body read from disk, and every panel fitting the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "GarageTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "menus/CarInfo.h"
#include "menus/Toast.h"
#include "support/TextFit.h"

using namespace sp;
using namespace sp::test;

namespace {

struct GarageViews : GarageFixture {};

TEST_F(GarageViews, DraggingTheStageOrbitsTheCameraWithinThePitchLimits) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Vector2 stage{400, 300};  // above the dots, between the arrows: no widget there
    float yaw = g->rotateView.y;
    Drag(stage, {-120, 0});
    EXPECT_NEAR(g->rotateView.y, yaw - 12, 1.0f);
    EXPECT_EQ(g->lastSens, -1);
    EXPECT_FALSE(g->leftClick);
    // Left alone, the car keeps turning the way of the last swipe, 10 degrees a second.
    yaw = g->rotateView.y;
    rt->RunFrames(45, 1.0f / 45);
    EXPECT_NEAR(g->rotateView.y, yaw - 10, 0.5f);
    // The camera sits on the orbit, looking at the target.
    Transform* cam = g->transform();
    EXPECT_NEAR(Vector3::Distance(cam->position(), g->Target), g->DistanceDefault, 1e-3);
    EXPECT_GT(Vector3::Dot(cam->forward(), (g->Target - cam->position()).normalized()), 0.999f);

    // Pitch: far up and far down stop at 15 and -10 degrees.
    for (int i = 0; i < 2; ++i) Drag({400, 400}, {0, -300});
    EXPECT_FLOAT_EQ(g->rotateView.x, 15);
    for (int i = 0; i < 3; ++i) Drag({400, 100}, {0, 300});
    EXPECT_FLOAT_EQ(g->rotateView.x, -10);
    // In a customisation view the pitch may rise to 40.
    g->StepView = 4;
    g->RotateView(100, 0);
    EXPECT_FLOAT_EQ(g->rotateView.x, 40);
    g->StepView = 0;
    g->rotateView.x = 0;

    // A press on a button is not a drag, wherever the pointer goes next.
    GameObject* next = Find(kCar + "BtNext");
    Drag(InputPoint(next), {-200, -150});
    EXPECT_FALSE(g->leftClick);
    EXPECT_FLOAT_EQ(g->rotateView.x, 0);
}

TEST_F(GarageViews, TheCameraFliesToEachViewAndTheButtonsWaitForIt) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Ref<CamGarage> same = g;
    struct Case {
        const char* button;
        int step;
        const char* panel;
        Transform* anchor;
        Transform* look;
    };
    const Case cases[] = {
        {"BtTires", 1, "CanvasTIRE", g->CustumView_Tire.get(), g->CustumView_TireLook.get()},
        {"BtSmoke", 2, "CanvasSMOKE", g->CustumView_Smoke.get(), g->CustumView_SmokeLook.get()},
        {"BtBuy", 3, "CanvasBUY", g->CustumView_Buy.get(), g->CustumView_BuyLook.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(kViews + c.button);
        EXPECT_EQ(g->StepView, c.step);
        for (const char* p : {"CanvasCAR", "CanvasTIRE", "CanvasSMOKE", "CanvasBUY", "CanvasPAINT"})
            EXPECT_EQ(Shown(std::string("GarageCanvas/") + p), std::string(p) == c.panel) << p;
        // Mid-flight every view button waits.
        EXPECT_FALSE(g->viewMoveCarBT->interactable);
        EXPECT_FALSE(g->viewMoveBuyBT->interactable);
        Settle();
        EXPECT_NEAR(Vector3::Distance(g->transform()->position(), c.anchor->position()), 0, 1e-3);
        Vector3 want = (c.look->position() - c.anchor->position()).normalized();
        EXPECT_GT(Vector3::Dot(g->transform()->forward(), want), 0.999f);
        EXPECT_TRUE(g->viewMoveCarBT->interactable);
        // From the coins view only the way back to the car opens.
        EXPECT_EQ(g->viewMoveTireBT->interactable, c.step != 3);
        // The back key returns to the car view, not to the menu.
        BackKey();
        EXPECT_EQ(g->StepView, 0);
        EXPECT_TRUE(Shown("GarageCanvas/CanvasCAR"));
        Settle();
        EXPECT_NEAR(Vector3::Distance(g->transform()->position(), g->Target), g->DistanceDefault, 1e-3);
        EXPECT_EQ(FindObjectOfType<CamGarage>(), same.get()) << "still the same garage";
    }
}

TEST_F(GarageViews, ThePaintViewOrbitsCloserAndItsPanelLeadsBack) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Vector3 before = g->rotateView;
    Click(kViews + "BtPaint");
    ASSERT_EQ(g->StepView, 4);
    EXPECT_TRUE(Shown("GarageCanvas/CanvasPAINT"));
    Settle();
    EXPECT_NEAR(Vector3::Distance(g->transform()->position(), g->Target), 4.8f, 1e-3);
    Vector3 held = g->rotateView;
    Frames(45);
    EXPECT_FLOAT_EQ(g->rotateView.y, held.y) << "no automatic turning while painting";
    for (int i = 0; i < 3; ++i) Drag({400, 400}, {0, -300});
    EXPECT_FLOAT_EQ(g->rotateView.x, 40);
    Click("GarageCanvas/BtBack");
    EXPECT_EQ(g->StepView, 0);
    EXPECT_NEAR(g->rotateView.y, before.y, 1.0f) << "the car view comes back where it was";
}

TEST_F(GarageViews, TheSmokeViewSpinsTheRearWheelsAndSlowsThemWhenLeft) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    CarInfo* car = g->ShownCar();
    ASSERT_NE(car, nullptr);
    Quaternion rear = car->wheels[2]->localRotation(), front = car->wheels[0]->localRotation();
    Click(kViews + "BtSmoke");
    Frames(90);
    EXPECT_FLOAT_EQ(g->speedRotateTire, 30);
    EXPECT_GT(Quaternion::Angle(rear, car->wheels[2]->localRotation()), 1);
    EXPECT_FLOAT_EQ(Quaternion::Angle(front, car->wheels[0]->localRotation()), 0);
    EXPECT_NEAR(g->audioSkidmark->volume, 0.6f, 1e-4);
    EXPECT_TRUE(g->audioSkidmark->isPlaying());
    EXPECT_TRUE(g->SmokeParticles[0]->isEmitting());
    // The smoke sits behind the rear wheels.
    Vector3 behind = car->wheels[2]->position() - car->transform()->forward() * 0.2f;
    EXPECT_NEAR(Vector3::Distance(g->SmokeParticles[0]->transform()->position(), behind), 0, 1e-3);
    BackKey();
    Frames(90);
    EXPECT_FLOAT_EQ(g->speedRotateTire, 0);
    EXPECT_FALSE(g->audioSkidmark->isPlaying());
    EXPECT_FALSE(g->SmokeParticles[0]->isEmitting());
}

TEST_F(GarageViews, EachWheelCarriesOneTyreAndTheRightSideIsMirrored) {
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    for (int tire : {0, 3, 5, 3}) {
        SCOPED_TRACE(tire);
        g->ChangeTire(tire);
        CarInfo* car = g->ShownCar();
        for (int w = 0; w < 4; ++w) {
            Transform* mount = car->wheels[size_t(w)].get();
            ASSERT_EQ(mount->childCount(), 1);
            Transform* t = mount->GetChild(0);
            EXPECT_EQ(t->gameObject()->name, "Tire" + std::to_string(tire));
            bool right = mount->localPosition().x > 0;
            EXPECT_EQ(right, w == 1 || w == 3);
            EXPECT_FLOAT_EQ(t->localScale().x, right ? -1.0f : 1.0f);
        }
    }
    // A tyre number with no model falls back to the first one instead of bare wheels.
    LogCapture log;
    g->ChangeTire(42);
    EXPECT_EQ(g->ShownCar()->wheels[0]->GetChild(0)->gameObject()->name, "Tire0");
    EXPECT_TRUE(log.contains("no tyre model 42"));
}

TEST_F(GarageViews, ThePaintedBodyComesFromDiskAndABrokenFileFallsBackToTheStockPaint) {
    Launch();
    Texture2D pic(64, 64, false);
    pic.Fill(Color(0.9f, 0.1f, 0.6f, 1));
    ASSERT_TRUE(AtomicFile::Write(Application::persistentDataPath() + "/Car1.jpg", pic.EncodeToJPG(90)));
    ASSERT_TRUE(AtomicFile::Write(Application::persistentDataPath() + "/Car2.jpg", "not a picture"));
    PlayerPrefs::SetInt("renderer-Car1", 2);
    PlayerPrefs::SetInt("renderer-Car2", 3);
    PlayerPrefs::SetInt("iap-Car2", 1);
    CamGarage* g = OpenGarage();
    ASSERT_NE(g, nullptr);
    Material* body = g->ShownCar()->BodyMaterial();
    ASSERT_NE(body, nullptr);
    auto tex = std::dynamic_pointer_cast<Texture2D>(body->mainTexture);
    ASSERT_TRUE(tex);
    EXPECT_NEAR(tex->GetPixel(32, 32).r, 0.9f, 0.05f);
    EXPECT_EQ(body->cubemap, Resources::Load<Cubemap>("renderer/cuberenderer2"));
    EXPECT_EQ(Config::RENDERER, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("renderer", -1), 2);

    // Car 2 waits for its days: looking at it leaves the player's reflection map alone.
    LogCapture log;
    g->NextCar();
    Frames(10);
    Material* body2 = g->ShownCar()->BodyMaterial();
    EXPECT_TRUE(log.contains("cannot be read"));
    EXPECT_EQ(body2->mainTexture, g->ShownCar()->MainTexture->mainTexture);
    EXPECT_EQ(body2->color, g->ShownCar()->MainTexture->color);
    EXPECT_EQ(body2->cubemap, Resources::Load<Cubemap>("renderer/cuberenderer3"));
    EXPECT_EQ(Config::RENDERER, 2);
}

TEST_F(GarageViews, EveryPanelFitsTheScreen) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{800, 480}, Size{1024, 768}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        width = s.w;
        height = s.h;
        Launch();
        PlayerPrefs::SetInt("coins", 1999999999);
        CamGarage* g = OpenGarage();
        ASSERT_NE(g, nullptr);
        Config::myToast->showToast("You have not enough Coins");
        for (int view : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(view);
            g->SelectCustumView(view);
            for (const char* lock : {"Lock", "LockTime"})
                if (GameObject* l = Find(kCar + lock)) l->SetActive(false);
            if (view == 0) g->gameobjectLock->SetActive(true);
            if (view == 0) g->txtTimeUnlock->text = CamGarage::FormatTimeLeft(172800);
            Frames(1);
            std::vector<RectTransform*> blocks;
            sp::test::ExpectTextsFit(s.w, s.h);
            // The blocks of the view do not run into each other or the always-on bar.
            // The toast is drawn over the panels for its four seconds; it keeps clear of
            // the buttons (checked with the car view's blocks).
            std::vector<std::string> names = {"GarageCanvas/Coins", "GarageCanvas/BtBack", "GarageCanvas/Views"};
            if (view == 0) names.push_back("GarageCanvas/Toast/Popup");
            const char* panel[] = {"CanvasCAR", "CanvasTIRE", "CanvasSMOKE", "CanvasBUY", "CanvasPAINT"};
            std::string root = std::string("GarageCanvas/") + panel[view] + "/";
            if (view == 0)
                for (const char* b : {"CarName", "Stats", "BtPrevious", "BtNext", "Points", "Lock"})
                    names.push_back(root + b);
            else names.push_back(root + "Card");
            for (const std::string& n : names)
                if (GameObject* go = Find(n)) blocks.push_back(go->GetComponent<RectTransform>());
            ASSERT_EQ(blocks.size(), names.size());
            for (size_t i = 0; i < blocks.size(); ++i)
                for (size_t j = i + 1; j < blocks.size(); ++j)
                    EXPECT_FALSE(blocks[i]->screenRect().Overlaps(blocks[j]->screenRect()))
                        << names[i] << " runs into " << names[j];
        }
    }
}

}  // namespace
