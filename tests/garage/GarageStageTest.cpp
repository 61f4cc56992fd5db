// The garage shares the menu's scene: opened from the menu's Garage button (or straight
// away), it holds its own showroom only: one stage, one camera, one listener, one car.
#include <gtest/gtest.h>

#include <string>

#include "GarageTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"

using namespace sp;
using namespace sp::test;

namespace {

struct GarageStage : GarageFixture {
    int Named(const std::string& name) const {
        int n = 0;
        for (GameObject* go : rt->objects())
            if (go && !go->isDestroying() && go->name == name) ++n;
        return n;
    }
    void ExpectOneShowroom() {
        EXPECT_EQ(Named("Turntable"), 1);
        EXPECT_EQ(Named("Floor"), 1);
        EXPECT_EQ(rt->FindObjectsOfType<Camera>(true).size(), 1u);
        EXPECT_EQ(rt->FindObjectsOfType<AudioListener>(true).size(), 1u);
        EXPECT_EQ(Named("Main Camera"), 1);
    }
};

TEST_F(GarageStage, TheGarageHoldsOneStageOneCameraAndOneListener) {
    {
        SCOPED_TRACE("straight into the garage");
        ASSERT_NE(OpenGarage(), nullptr);
        ExpectOneShowroom();
    }
    {
        SCOPED_TRACE("from the menu's Garage button");
        rt->LoadSceneNow(MenuScenes::kMenu);
        Frames(5);
        ASSERT_EQ(FindObjectOfType<CamGarage>(), nullptr);
        ExpectOneShowroom();  // the menu's own showroom
        Menu46* menu = FindObjectOfType<Menu46>();
        ASSERT_NE(menu, nullptr);
        menu->onClickGarage();
        Frames(5);
        ASSERT_NE(FindObjectOfType<CamGarage>(), nullptr);
        ExpectOneShowroom();
    }
}

}  // namespace
