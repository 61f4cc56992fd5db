// A painted body that cannot be used (too large, not a picture) is said once in the log and
// set aside, so that neither the garage nor the car on the road meets it again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "menus/CamGarage.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

TEST(PaintedPictureFaults, ABadPictureIsLoggedOnceAndSetAside) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"over 16 MB", std::string((size_t(16) << 20) + 1, '\xff'), "too large"},
        {"not a picture", "not a picture", "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string t = (fs::temp_directory_path() / "sp-paintfault-XXXXXX").string();
        const std::string dir = ::mkdtemp(t.data());
        {
            RuntimeOptions o;
            o.persistent = false;
            o.dataDir = dir;
            Runtime rt(o);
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
        }
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace sp
