// The whole world drawn from straight above: sea, land, docks and the courses are
// where the data puts them. The picture is kept (skidpatrol-world-overview.png in the
// temporary folder, or $SP_WORLD_OVERVIEW) for the documentation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WorldFixture.h"
#include "content/world/WorldOverview.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace sp;
using namespace sp::test;

using WorldOverviewTest = QuietGameTest;

// Builds the world, draws it twice from above into an offscreen target, and checks the picture by
// sampling single pixels at known world positions. The colour checks read the plain capture, so
// lettering cannot cover a sampled spot. The lettered one is compared with it and then written to
// disk.
TEST_F(WorldOverviewTest, TopDownPictureShowsSeaLandDocksAndCourses) {
    start();
    RendererOptions ro;
    ro.mode = RenderMode::Offscreen;
    ro.width = ro.height = 1024;
    std::string err;
    Renderer* r = Renderer::Create(*rt, ro, &err);
    ASSERT_NE(r, nullptr) << err;
    WorldData w = WorldDataLoader::Load(shippedWorldDir());
    GameplayWorld::Build(w);
    rt->Tick(1.0f / 45.0f);
    const float span = 3400.0f;
    auto plain = WorldOverview::Capture(*r, w, span, false);
    ASSERT_TRUE(plain);
    // The pixel mapping below has 1024 written into it, so a capture of another width would be
    // sampled in the wrong places.
    ASSERT_EQ(plain->width(), 1024);
    // World (x, z) to picture pixels: north up, the picture spans the map.
    auto at = [&](float x, float z) {
        // The world origin falls on the picture's centre. With a span of 3400, x = 1000 gives
        // (0.294 + 0.5) * 1024 = 813 and z = -760 gives 283. Coordinates must stay within 1700 of
        // the origin to land inside the picture.
        int px = int((x / span + 0.5f) * 1024), py = int((z / span + 0.5f) * 1024);
        return plain->GetPixel32(px, py);
    };
    auto blue = [](Color32 c) { return c.b > c.r + 30 && c.b > c.g; };
    auto green = [](Color32 c) { return c.g > c.r && c.g > c.b + 20; };
    // Nearly equal channels make a grey, and the red range sets its brightness: 30 to 110 for
    // asphalt, 120 to 220 for concrete, so neither passes as the other.
    auto grey = [](Color32 c, int lo, int hi) {
        return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25 && c.r >= lo && c.r <= hi;
    };
    EXPECT_TRUE(blue(at(0, -1400))) << "open sea";
    EXPECT_TRUE(blue(at(w.rivers[0].samples[w.rivers[0].samples.size() / 2].position.x,
                        w.rivers[0].samples[w.rivers[0].samples.size() / 2].position.z)))
        << "the river";
    EXPECT_TRUE(green(at(-300, 300))) << "fields";
    EXPECT_TRUE(grey(at(1000, -760), 120, 220)) << "the concrete of the docks";
    for (const TrackData& t : w.tracks) {
        const PathSample& q = t.samples[t.samples.size() / 3];
        EXPECT_TRUE(grey(at(q.position.x, q.position.z), 30, 110)) << t.name << " asphalt";
    }
    auto labelled = WorldOverview::Capture(*r, w, span, true);
    ASSERT_TRUE(labelled);
    int changed = 0;
    for (size_t i = 0; i < plain->GetPixels32().size(); ++i)
        if (!(plain->GetPixels32()[i] == labelled->GetPixels32()[i])) ++changed;
    EXPECT_GT(changed, 5000) << "names lettered over the map";
    const char* out = std::getenv("SP_WORLD_OVERVIEW");
    std::string path = out ? out : (std::filesystem::temp_directory_path() / "skidpatrol-world-overview.png").string();
    EXPECT_TRUE(AtomicFile::Write(path, labelled->EncodeToPNG()));
}
