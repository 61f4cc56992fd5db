// A painted body that cannot be used (too large, not a picture) is said once in the log and
// set aside, so that neither the garage nor the car on the road meets it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "menus/CamGarage.h"
#include "support/game/GameTest.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Each case a launch of the game on a data folder of its own, on the default 1280 x 720 screen.
struct PaintedPictureFaults : test::GameTest {
    std::string folder;
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.dataDir = folder;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
};

TEST_F(PaintedPictureFaults, ABadPictureIsLoggedOnceAndSetAside) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"over 16 MB", std::string((size_t(16) << 20) + 1, '\xff'), "too large"},
        {"not a picture", "not a picture", "cannot be read"},
    };
    int n = 0;
    for (const Case& c : cases) {
        test::TempDataDir data("paintfault" + std::to_string(n++));
        const std::string& dir = data.path();
        {
            folder = dir;
            relaunch();
            std::ofstream(dir + "/Car3.jpg", std::ios::binary) << c.bytes;
            LogCapture log;
            EXPECT_EQ(CamGarage::LoadPaintedBody("Car3"), nullptr) << c.what;
            EXPECT_EQ(CamGarage::LoadPaintedBody("Car3"), nullptr) << c.what;  // the car on the road asks too
            EXPECT_EQ(log.count("painted body"), 1) << c.what << ": " << log.all();
            EXPECT_TRUE(log.contains(c.said)) << c.what << ": " << log.all();
            EXPECT_FALSE(fs::exists(dir + "/Car3.jpg")) << c.what;
            int aside = 0;
            for (auto& e : fs::directory_iterator(dir))
                aside += e.path().filename().string().rfind("Car3.jpg.corrupt-", 0) == 0;
            EXPECT_EQ(aside, 1) << c.what;
            rt.reset();  // the game closes before its folder goes
        }
    }
}

}  // namespace
}  // namespace sp
