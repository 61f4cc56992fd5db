#pragma once
// The base of the game's tests (every test folder but the engine's): the game's static
// state reset before and after each test, in one place (GameBoot::ResetStaticState); one
// runtime made from `options` by start(), headless with in-memory preferences unless the
// test asks for a data folder; and the pieces of a small world.
//
//   struct MyRig : sp::test::GameTest {
//       RuntimeOptions options() const override { auto o = GameTest::options(); o.seed = 5; return o; }
//       void SetUp() override { GameTest::SetUp(); start(); ... }
//   };
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"

namespace sp::test {

// A folder of its own under the system's temporary folder, named after the running test
// and the process, empty when made and removed with this object.
class TempDataDir {
public:
    explicit TempDataDir(const std::string& tag = "game");
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct GameTest : ::testing::Test {
    static constexpr float kGameFrame = 1.0f / 45.0f;  // the game's frame

    std::unique_ptr<Runtime> rt;

    // What start() makes the runtime with: in-memory preferences (or the data folder, once
    // dataDir() was asked for), an 800 x 480 screen.
    virtual RuntimeOptions options() const;

    void SetUp() override;
    void TearDown() override;

    // A fresh runtime from options() (the old one, if any, goes first).
    Runtime& start();
    // The game closes and opens again: the runtime goes, the static state is reset as in a
    // new process, and a new runtime starts on the same data folder.
    Runtime& relaunch();
    // Gives the test a temporary data folder (once; later calls return the same one). With
    // `persistent` the preferences are read from and written to it.
    const std::string& dataDir(bool persistent = true);
    // The data folder given so far; empty when none.
    std::string dataFolder() const { return data_ ? data_->path() : std::string(); }

    void frames(int n, float dt = kGameFrame) { rt->RunFrames(n, dt); }
    void seconds(float s, float dt = kGameFrame) { rt->RunSeconds(s, dt); }

    // ----- a small world -----
    static GameObject* object(const std::string& name, Transform* parent = nullptr, Vector3 at = Vector3::zero());
    // Flat ground on the ground layer (9), `size` metres square around `centre`.
    static GameObject* flatGround(float size, Vector3 centre = Vector3::zero());
    // The real player car from its prefab (livery 0..), set as Config::MyPlayer.
    static GameObject* playerCar(Vector3 at = Vector3::zero(), float yaw = 0, int livery = 0);

private:
    std::unique_ptr<TempDataDir> data_;
    bool persistent_ = false;
};

// The same reset for a suite that builds one costly world for all of its tests (the
// shipped landscape): the static state is put back before the suite's runtime is made and
// after it goes, not between its tests, so the world's objects keep what they registered
// for the whole suite.
//
//   struct MyWorld : sp::test::GameSuiteTest {
//       static void SetUpTestSuite() { StartSuite(options); ... build ... }
//       static void TearDownTestSuite() { ... EndSuite(); }
//   };
struct GameSuiteTest : ::testing::Test {
    static inline std::unique_ptr<Runtime> rt;

    static Runtime& StartSuite(const RuntimeOptions& o);
    static void EndSuite();
};

}  // namespace sp::test
