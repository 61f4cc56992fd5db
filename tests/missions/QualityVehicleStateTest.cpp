// The vehicle-state saver: odometer, best speed, position and fuel in the preferences
// when a car is spawned, and again when the game goes to the background or ends.
#include <gtest/gtest.h>

#include "QualityRig.h"
#include "engine/io/Prefs.h"
#include "missions/UIActive.h"
#include "vehicle/ToolBoard.h"

namespace sp::qualitytest {
namespace {

struct QualityVehicleState : QualityRig {
    ToolBoard* tool = nullptr;
    UIActive* saver = nullptr;

    void build() {
        start();
        tool = object("Dashboard")->AddComponent<ToolBoard>();
        saver = object("GuiControl")->AddComponent<UIActive>();
        frames(1);
        // What this drive has reached so far (the dashboard read the stored values).
        Config::DistanceKM = 12.5f;
        Config::MaxSpeed = 41.25f;
        tool->FillFuelCL = 0.375f;
    }
    Prefs disk() const {
        Prefs p(rt ? rt->prefs().path() : dataFolder() + "/prefs.json");
        p.Load();
        return p;
    }
};

TEST_F(QualityVehicleState, SpawningSavesTheCarsStateAtOnce) {
    persistent();
    build();
    spawnPlayer({100, 2, -50});
    EXPECT_FALSE(rt->prefs().dirty());
    Prefs p = disk();
    EXPECT_FLOAT_EQ(p.GetFloat("distancekm", -1), 12.5f);
    EXPECT_FLOAT_EQ(p.GetFloat("maxspeed", -1), 41.25f);
    EXPECT_FLOAT_EQ(p.GetFloat("lastposX", -1), 100);
    EXPECT_FLOAT_EQ(p.GetFloat("lastposY", -1), 2);
    EXPECT_FLOAT_EQ(p.GetFloat("lastposZ", -1), -50);
    EXPECT_FLOAT_EQ(p.GetFloat("fuel", -1), 0.375f);
}

TEST_F(QualityVehicleState, BackgroundAndQuittingKeepTheDriveSinceTheSpawn) {
    persistent();
    build();
    MyPlayerManager* car = spawnPlayer({0, 1, 0});
    Config::DistanceKM = 14;
    tool->FillFuelCL = 0.25f;
    car->transform()->SetPosition({300, 1, 40});
    frames(1);
    rt->BroadcastApplicationPause(true);
    EXPECT_FLOAT_EQ(disk().GetFloat("distancekm", -1), 14);
    EXPECT_FLOAT_EQ(disk().GetFloat("lastposX", -1), 300);

    Config::DistanceKM = 15.5f;
    Config::MaxSpeed = 50;
    tool->FillFuelCL = 0.125f;
    frames(1);
    rt.reset();  // the game is closed
    Prefs p = disk();
    EXPECT_FLOAT_EQ(p.GetFloat("distancekm", -1), 15.5f);
    EXPECT_FLOAT_EQ(p.GetFloat("maxspeed", -1), 50);
    EXPECT_FLOAT_EQ(p.GetFloat("fuel", -1), 0.125f);
}

TEST_F(QualityVehicleState, NothingIsWrittenBeforeACarWasSpawned) {
    persistent();
    build();
    rt->BroadcastApplicationPause(true);
    rt.reset();
    EXPECT_FALSE(disk().HasKey("distancekm"));
}

}  // namespace
}  // namespace sp::qualitytest
