// The player car as the roster spawns it: what it is made of, where its wheels sit, the ten
// liveries of the templates and the handling preset switch start-up uses.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>
#include <tuple>

#include "CarRig.h"
#include "content/BodyAtlas.h"
#include "content/GarageScene.h"
#include "core/Config.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Texture2D.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "race/RuntimeData.h"
#include "vehicle/FlipHelper.h"
#include "vehicle/GyroManage.h"
#include "vehicle/InputClavier.h"
#include "vehicle/InputGyro.h"
#include "vehicle/InputTactil.h"
#include "vehicle/Ombre.h"
#include "vehicle/PlayerMove.h"

using namespace sp;
using namespace sp::cartest;

namespace {

using PlayerCarRig = CarRig;

void expectLayer(Transform* t, int layer) {
    EXPECT_EQ(t->gameObject()->layer, layer) << t->gameObject()->name;
    for (int i = 0; i < t->childCount(); ++i) expectLayer(t->GetChild(i), layer);
}

TEST_F(PlayerCarRig, TheCarCarriesTheGameComponentsOnTheDrivableBody) {
    ground();
    GameObject* car = playerCar(Vector3(3, 0, 4), 90);
    EXPECT_EQ(car->tag, "Player");
    expectLayer(car->transform(), 8);
    for (bool present : {car->GetComponent<CarController>() != nullptr, car->GetComponent<CarPhysics>() != nullptr,
                         car->GetComponent<PlayerMove>() != nullptr, car->GetComponent<MyPlayerManager>() != nullptr,
                         car->GetComponent<InputClavier>() != nullptr, car->GetComponent<InputTactil>() != nullptr,
                         car->GetComponent<InputGyro>() != nullptr, car->GetComponent<GyroManage>() != nullptr,
                         car->GetComponent<FlipHelper>() != nullptr, car->GetComponent<Ombre>() != nullptr})
        EXPECT_TRUE(present);
    auto* mpm = car->GetComponent<MyPlayerManager>();
    EXPECT_EQ(mpm->carPhysics.get(), car->GetComponent<CarPhysics>());
    EXPECT_NE(car->GetComponent<CarPhysics>()->heliSplash.build, nullptr);
    EXPECT_NE(GameObject::Find("SlipWater"), nullptr);
    // The wheel meshes ride on the controller's wheel hooks, at the wheels' poses.
    frames(30);
    auto* vc = car->GetComponent<CarController>();
    const char* parts[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(parts[i]);
        Transform* hook = CarBuilder::WheelModel(car, i);
        ASSERT_NE(hook, nullptr);
        ASSERT_EQ(hook->childCount(), 1);
        EXPECT_EQ(hook->GetChild(0)->gameObject()->name, parts[i]);
        Vector3 p;
        Quaternion q;
        vc->wheels[size_t(i)]->GetWorldPose(p, q);
        EXPECT_LT((hook->GetChild(0)->position() - p).magnitude(), 1e-3f);
        EXPECT_NEAR(p.y, CarSpec{}.wheelRadius, 0.05f);  // on the ground
    }
    // A second car in the same scene shares the spray rig.
    playerCar(Vector3(20, 0, 4));
    int rigs = 0;
    for (GameObject* go : rt->objects()) rigs += go && go->name == "SlipWater";
    EXPECT_EQ(rigs, 1);
}

// The tyres chosen in the garage go on the car in place of the stock wheels, mirrored on
// the right; a set with no tyre model brings the stock wheels back.
TEST_F(PlayerCarRig, TheGaragesTyresGoOnTheWheelHooks) {
    GarageScene::RegisterResources();
    ground();
    const int before = Config::TIRE;
    Config::TIRE = 2;
    GameObject* car = playerCar(Vector3(3, 0, 4));
    frames(5);
    auto tyresOn = [&](int i) {
        Transform* hook = CarBuilder::WheelModel(car, i);
        int tyres = 0;
        bool stock = false;
        float scaleX = 0;
        for (int k = 0; k < hook->childCount(); ++k) {
            GameObject* c = hook->GetChild(k)->gameObject();
            if (c->name == "Tyre" && c->activeSelf()) {
                ++tyres;
                scaleX = c->transform()->localScale().x;
            }
            if (c->name.rfind("Wheel", 0) == 0) stock = c->activeSelf();
        }
        return std::make_tuple(tyres, stock, scaleX);
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto [tyres, stock, scaleX] = tyresOn(i);
        EXPECT_EQ(tyres, 1);
        EXPECT_FALSE(stock);
        const bool right = CarBuilder::WheelModel(car, i)->localPosition().x > 0;
        EXPECT_EQ(scaleX < 0, right);
    }
    auto* vc = car->GetComponent<CarController>();
    vc->SetWheelSet(4);
    frames(1);
    EXPECT_EQ(std::get<0>(tyresOn(0)), 1);    // swapped, not added
    vc->SetWheelSet(GarageScene::TireCount);  // a set the garage has no model for
    frames(1);
    auto [tyres, stock, scaleX] = tyresOn(1);
    EXPECT_EQ(tyres, 0);
    EXPECT_TRUE(stock);
    (void)scaleX;
    Config::TIRE = before;
}

// The paint saved in the garage for a car (its ID + ".jpg") is what that car wears on the
// road, on the garage's own body layout; a car with no saved paint keeps its livery.
struct PaintedCarRig : CarRig {
    std::filesystem::path dir;
    void SetUp() override {
        GameTest::SetUp();
        dir = dataDir(false);  // the garage's pictures; the preferences stay in memory
        start();
    }
};

TEST_F(PaintedCarRig, TheGaragePaintIsWornOnTheRoad) {
    Texture2D paint(64, 64, false);
    std::vector<Color> px(64 * 64, Color(0.1f, 0.3f, 0.9f, 1));
    paint.SetPixels(px);
    paint.Apply(false);
    ASSERT_TRUE(AtomicFile::Write((dir / "Car2.jpg").string(), paint.EncodeToJPG()));
    GarageScene::RegisterResources();  // the reflection maps
    PlayerPrefs::SetInt("renderer-Car2", 2);
    ground();
    GameObject* painted = Instantiate(PlayerCar::PrefabOf(1));
    GameObject* plain = Instantiate(PlayerCar::PrefabOf(2));
    auto bodyOf = [](GameObject* car) { return car->transform()->Find("Model/Body")->gameObject(); };
    MeshRenderer* pr = bodyOf(painted)->GetComponent<MeshRenderer>();
    MeshRenderer* qr = bodyOf(plain)->GetComponent<MeshRenderer>();
    ASSERT_TRUE(pr->sharedMaterial()->mainTexture);
    EXPECT_EQ(pr->sharedMaterial()->mainTexture->name, "Car2");
    EXPECT_EQ(pr->sharedMaterial()->color, Color::white());
    EXPECT_NE(pr->sharedMaterial(), qr->sharedMaterial());
    // Its reflection is the one picked for it; the other car still reflects the sky.
    EXPECT_EQ(pr->sharedMaterial()->cubemap, Resources::Load<Cubemap>("renderer/cuberenderer2"));
    EXPECT_EQ(qr->sharedMaterial()->cubemap, nullptr);
    EXPECT_EQ(qr->sharedMaterial()->color, PlayerCar::Livery(2).bodyColor);
    // The body is the garage's paintable layout of the same mesh.
    auto atlas = BodyAtlas::ForCarBody(
        ModelBuilder::Car(PlayerCar::Livery(1))->transform()->Find("Body")->GetComponent<MeshFilter>()->mesh);
    EXPECT_EQ(bodyOf(painted)->GetComponent<MeshFilter>()->mesh, atlas->mesh);
    // A file that is not a picture: logged, the livery stays.
    ASSERT_TRUE(AtomicFile::Write((dir / "Car3.jpg").string(), std::string("not a jpeg")));
    GameObject* broken = Instantiate(PlayerCar::PrefabOf(2));
    EXPECT_EQ(bodyOf(broken)->GetComponent<MeshRenderer>()->sharedMaterial()->color, PlayerCar::Livery(2).bodyColor);
}

TEST_F(PlayerCarRig, TenTemplatesWithTheirOwnLiveriesAndThePresetSwitch) {
    PlayerCar::RegisterTemplates();
    auto data = RuntimeData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->playerCars.size(), 10u);
    std::set<std::tuple<float, float, float>> paints;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const CarTemplate& t = data->playerCars[size_t(i)];
        EXPECT_EQ(t.id, i);
        ASSERT_TRUE(bool(t.prefab));
        Color c = PlayerCar::Livery(i).bodyColor;
        paints.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(paints.size(), 10u);
    // A template builds its car in its own paint.
    GameObject* car = Instantiate(data->playerCars[3].prefab);
    Transform* body = car->transform()->Find("Model/Body");
    ASSERT_NE(body, nullptr);
    MeshRenderer* mr = body->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->sharedMaterial()->color, PlayerCar::Livery(3).bodyColor);

    ASSERT_TRUE(bool(HandlingPresetSwitch::apply));
    HandlingPresetSwitch::Select(HandlingPresetSwitch::Drift);
    EXPECT_EQ(VehicleSettings::behaviorPreset(), 3);
    HandlingPresetSwitch::Select(HandlingPresetSwitch::Road);
    EXPECT_EQ(VehicleSettings::behaviorPreset(), 5);
}

}  // namespace
