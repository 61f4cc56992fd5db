/*
 * Gives each test a clean game: static state is reset around it, and the runtime is built on
 * demand from options(). A data folder is created only when asked for, and its path reaches the
 * runtime through the options of the next start. Throughout, the old runtime is destroyed before
 * static state is reset or a new runtime is made.
 */
#include "support/game/GameTest.h"

#include <unistd.h>

#include <filesystem>

#include "content/GameBoot.h"
#include "content/PlayerCar.h"
#include "core/Config.h"
#include "engine/core/Transform.h"
#include "engine/physics/TerrainCollider.h"
#include "vehicle/MyPlayerManager.h"

namespace sp::test {

TempDataDir::TempDataDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "outside-a-test";
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests
    auto dir = std::filesystem::temp_directory_path() / ("sp-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
    // Clears what a crashed run with the same process id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path_ = dir.string();
}

TempDataDir::~TempDataDir() {
    // The error_code overload reports failure without throwing, as a destructor must.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

RuntimeOptions GameTest::options() const {
    RuntimeOptions o;
    o.persistent = persistent_;
    if (data_) o.dataDir = data_->path();
    o.screenWidth = 800;
    o.screenHeight = 480;
    return o;
}

void GameTest::SetUp() { GameBoot::ResetStaticState(); }

void GameTest::TearDown() {
    // The runtime goes first, so nothing it does while closing lands in the reset state or a
    // removed folder.
    rt.reset();
    GameBoot::ResetStaticState();
    data_.reset();
}

Runtime& GameTest::start() {
    // Assigning alone would build the new runtime while the old one still lived.
    rt.reset();
    rt = std::make_unique<Runtime>(options());
    return *rt;
}

Runtime& GameTest::relaunch() {
    rt.reset();
    GameBoot::ResetStaticState();
    return start();
}

const std::string& GameTest::dataDir(bool persistent) {
    if (!data_) data_ = std::make_unique<TempDataDir>();
    // Takes effect at the next start(); a running runtime keeps its options.
    persistent_ = persistent;
    return data_->path();
}

Runtime& GameSuiteTest::StartSuite(const RuntimeOptions& o) {
    rt.reset();
    GameBoot::ResetStaticState();
    rt = std::make_unique<Runtime>(o);
    return *rt;
}

void GameSuiteTest::EndSuite() {
    rt.reset();
    GameBoot::ResetStaticState();
}

GameObject* GameTest::object(const std::string& name, Transform* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go;
}

GameObject* GameTest::flatGround(float size, Vector3 centre) {
    // The terrain extends from its corner: size 100 around zero puts the object at (-50, 0, -50).
    GameObject* g = object("Ground", nullptr, centre - Vector3(size / 2, 0, size / 2));
    g->layer = 9;
    g->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(size, size, 3));
    return g;
}

GameObject* GameTest::playerCar(Vector3 at, float yaw, int livery) {
    GameObject* car = Instantiate(PlayerCar::PrefabOf(livery), at, Quaternion::Euler(0, yaw, 0));
    Config::MyPlayer = car->GetComponent<MyPlayerManager>();
    return car;
}

}  // namespace sp::test
