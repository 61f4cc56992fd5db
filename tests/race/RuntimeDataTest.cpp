// The read-only data assets: the ten player car templates (with the prefabs the content
// layer gives them) and the race cars' look data, found by their resource names.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "race/GameData.h"
#include "race/GlobalCarData.h"
#include "race/RuntimeData.h"
#include "support/game/GameTest.h"

using namespace sp;

namespace {

// Builds the default assets and reads them back through their type and their resource name, then
// holds them against a fresh GameData record. The car templates and the save's car list are
// matched by index, so a change to one needs the same change in the other. Within a test the order
// counts: the lookup is expected to be empty until Register() has been called.
struct Assets : test::GameTest {
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 5;
        // Takes the engine's own default screen size in place of whatever GameTest chose.
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
    }
};

TEST_F(Assets, TenPlayerCarsInRosterOrder) {
    // The factory gets an index from 0 while the names count from 1, so index 7 makes "Car8".
    auto rd = RuntimeData::CreateDefault([](int i) {
        return Prefab{"Car" + std::to_string(i + 1),
                      [i] { return GameObject::Create("Car" + std::to_string(i + 1) + "(Clone)"); }};
    });
    ASSERT_EQ(rd->playerCars.size(), 10u);
    GameData roster;
    ASSERT_EQ(roster.carData.size(), rd->playerCars.size());
    for (size_t i = 0; i < rd->playerCars.size(); ++i) {
        const CarTemplate& t = rd->playerCars[i];
        EXPECT_EQ(t.id, roster.carData[i].carID);
        EXPECT_EQ(t.name, roster.carData[i].carName);
        ASSERT_TRUE(t.prefab) << i;
    }
    GameObject* car = Instantiate(rd->playerCars[7].prefab);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Car8(Clone)");
}

TEST_F(Assets, InstanceComesFromTheResourceAndLogsWhenAbsent) {
    {
        LogCapture cap;
        // Has to run before Register(): an absent asset gives null and a log line.
        EXPECT_EQ(RuntimeData::Instance(), nullptr);
        EXPECT_TRUE(cap.contains("There is no runtime data in the project resources folder"));
    }
    auto rd = RuntimeData::CreateDefault();
    RuntimeData::Register(rd);
    EXPECT_EQ(RuntimeData::Instance(), rd);
    EXPECT_EQ(Resources::Load<RuntimeData>("runtime_data"), rd);
    EXPECT_FALSE(rd->playerCars[0].prefab) << "no prefab unless the content layer gives one";
}

TEST_F(Assets, GlobalCarDataHasAColourPairForEveryDrawableColour) {
    EXPECT_EQ(GlobalCarData::Instance(), nullptr);
    GlobalCarData::Register(GlobalCarData::CreateDefault());
    auto g = Resources::Load<GlobalCarData>("GlobalCarDataObject");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GlobalCarData::Instance(), g);
    ASSERT_GE(int(g->colorPallets.size()), GlobalCarData::DefaultColorCount);
    GameData roster;
    // The car's colour is an index into the palettes. The cast turns a negative colour into a huge
    // number, so it fails this check as well.
    for (const CarData& c : roster.carData) EXPECT_LT(size_t(c.color), g->colorPallets.size());
}

}  // namespace
