// The three quality levels and what they set: the camera's far clip and per-layer cull
// distances, the props' draw distance, the traffic, the car glass and interior, and the
// renderer settings kept for the terrain. Also the once-a-second refresh pulse.
#include <gtest/gtest.h>

#include "QualityRig.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "missions/ManageQuality.h"
#include "platform/traffic/TrafficSystem.h"

namespace sp::qualitytest {
namespace {

// The fixture builds a camera, a traffic system and a ManageQuality, and build() has to run first
// because the pointers are null until then. A test writes Config::Quality and has it applied by
// raising OnPlayerSpawned or calling Init, or skips that mapping and calls SetQuality with the
// interpolation value. Results are read from the camera, the traffic, Config and the manager's
// `applied` record. The refresh test uses the same world but just ticks frames and watches the
// flag in Config.
struct QualityLevels : QualityRig {
    Camera* cam = nullptr;
    TrafficSystem* traffic = nullptr;
    ManageQuality* quality = nullptr;
    std::shared_ptr<Material> glass = std::make_shared<Material>("transparent");

    void build() {
        start();
        cam = mainCamera();
        traffic = object("Traffic")->AddComponent<TrafficSystem>();
        // Every level expects 7 cars, so starting from 3 shows that the manager wrote the count.
        traffic->carCount = 3;
        rt->BeginBuild();
        quality = object("Fps")->AddComponent<ManageQuality>();
        quality->GlassCar = glass;
        rt->EndBuild();
    }
};

struct Level {
    int quality;
    // Levels -1, 0 and 1 map to 0, 0.5 and 1. The tree distance follows this value, 650 being
    // halfway between 400 and 900, but the far clip does not: halfway between 500 and 1300 would
    // be 900, not 800.
    float i;  // what Init hands to SetQuality
    float farClip, cullSmall, cullMedium, cullLarge, objectDistance, nearRange, treeDistance, grass;
    bool forward, interior;
    const char* glassShader;
};

TEST_F(QualityLevels, EachLevelSetsCameraCullingTrafficAndDetail) {
    const Level levels[] = {
        {-1, 0.0f, 500, 120, 250, 450, 500, 20, 400, 0, false, false, ManageQuality::GlassShaderLow},
        {0, 0.5f, 800, 140, 280, 500, 500, 20, 650, 0, true, false, ManageQuality::GlassShaderLow},
        {1, 1.0f, 1300, 180, 380, 600, 550, 30, 900, 150, true, true, ManageQuality::GlassShaderHigh},
    };
    build();
    // The car needs an interior here because its visibility is checked per level. Spawning also
    // sets Config::MyPlayer, which the loop passes to the event.
    GameObject* interior = spawnPlayer(Vector3::zero(), true)->InteriorHD.get();
    for (const Level& l : levels) {
        SCOPED_TRACE("quality " + std::to_string(l.quality));
        Config::Quality = l.quality;
        // The level is applied when a car is spawned.
        EventManager::OnPlayerSpawned.Raise(Config::MyPlayer->gameObject());
        const auto& a = quality->applied;
        EXPECT_FLOAT_EQ(a.i, l.i);
        EXPECT_FLOAT_EQ(cam->farClipPlane, l.farClip);
        EXPECT_TRUE(cam->layerCullSpherical);
        for (int layer = 0; layer < 32; ++layer) {
            // Layers 13, 14 and 15 carry the small, medium and large props; the other 29 must stay
            // at 0.
            const float want = layer == 13 ? l.cullSmall : layer == 14 ? l.cullMedium : layer == 15 ? l.cullLarge : 0;
            EXPECT_FLOAT_EQ(cam->layerCullDistances[size_t(layer)], want) << "layer " << layer;
        }
        EXPECT_FLOAT_EQ(Config::ObjectDistance, l.objectDistance);
        EXPECT_EQ(traffic->carCount, 7);
        EXPECT_FLOAT_EQ(traffic->nearRange, l.nearRange);
        EXPECT_FLOAT_EQ(a.treeDistance, l.treeDistance);
        EXPECT_FLOAT_EQ(a.detailObjectDistance, l.grass);
        EXPECT_FLOAT_EQ(a.detailObjectDensity, l.grass > 0 ? 1.0f : 0.0f);
        // For the low level this just says the path is not Forward; the next test pins it to
        // VertexLit.
        EXPECT_EQ(a.renderingPath == ManageQuality::RenderingPath::Forward, l.forward);
        EXPECT_FALSE(a.anisotropicFiltering);
        EXPECT_EQ(interior->activeSelf(), l.interior);
        EXPECT_EQ(a.glassShader, l.glassShader);
        // One material goes through the rows in order: it starts transparent, turns lit at the low
        // level, stays so at the middle one and must change back at the high one.
        EXPECT_EQ(glass->shader(), l.interior ? "transparent" : "lit");
    }
}

TEST_F(QualityLevels, LowLevelAtNoInterpolationUsesTheLowEndOfThePairs) {
    build();
    Config::Quality = -1;
    quality->SetQuality(0);
    EXPECT_FLOAT_EQ(quality->applied.treeDistance, 400);
    EXPECT_FLOAT_EQ(quality->applied.treeBillboardDistance, 15);
    EXPECT_FLOAT_EQ(quality->applied.treeCrossFadeLength, 10);
    EXPECT_FLOAT_EQ(quality->applied.heightmapPixelError, 180);
    EXPECT_EQ(quality->applied.renderingPath, ManageQuality::RenderingPath::VertexLit);
    // Without a detailed interior the glass keeps the see-through look.
    EXPECT_EQ(glass->shader(), "transparent");
}

TEST_F(QualityLevels, AStoredLevelOutOfRangeIsReadAsHighWithALogLine) {
    build();
    LogCapture cap;
    Config::Quality = 7;
    quality->Init();
    EXPECT_TRUE(cap.contains("unknown quality 7"));
    EXPECT_FLOAT_EQ(cam->farClipPlane, 1300);
    EXPECT_FLOAT_EQ(quality->applied.i, 1);
}

TEST_F(QualityLevels, RefreshPulseIsOneFrameASecondAndCanBeForced) {
    build();
    int pulses = 0;
    int longest = 0, run = 0;
    bool first = false;
    // 225 ticks of 1/45 s make 5 s. With the pulse on the first frame that gives five, or six if
    // rounding lets the one at the 5 s mark fall inside the loop.
    for (int f = 0; f < 45 * 5; ++f) {
        frames(1);
        if (f == 0) first = Config::refreshObjectQuality;
        pulses += Config::refreshObjectQuality;
        run = Config::refreshObjectQuality ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_TRUE(first) << "the first frame is a refresh frame";
    EXPECT_GE(pulses, 5);
    EXPECT_LE(pulses, 6);
    EXPECT_EQ(longest, 1) << "the flag never lasts two frames";

    // Half way through a period, a teleport forces the next frame.
    frames(10);
    // The flag must be down already, or the pulse after the forced timer could be an ordinary one.
    ASSERT_FALSE(Config::refreshObjectQuality);
    // 999 lies far past the one-second period, so the next frame counts as due. The flag dropping
    // one frame later shows that the timer was restarted and did not stay at 999.
    Config::refreshObjectQualityTime = 999;
    frames(1);
    EXPECT_TRUE(Config::refreshObjectQuality);
    frames(1);
    EXPECT_FALSE(Config::refreshObjectQuality);
}

}  // namespace
}  // namespace sp::qualitytest
