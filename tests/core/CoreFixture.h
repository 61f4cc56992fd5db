#pragma once
// A throwaway runtime with in-memory preferences and a private data folder, and the
// game's static state put back to its defaults around each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/HandlingPresetSwitch.h"
#include "engine/core/Runtime.h"

namespace sp::test {

inline std::string freshDir(const std::string& tag) {
    auto base =
        std::filesystem::temp_directory_path() / ("sp-core-" + tag + "-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

struct CoreFixture : ::testing::Test {
    std::string dir;
    std::unique_ptr<Runtime> rt;

    RuntimeOptions options() {
        RuntimeOptions o;
        o.persistent = false;
        o.seed = 7;
        o.dataDir = dir;
        return o;
    }
    void SetUp() override {
        Config::ResetToDefaults();
        EventManager::OnPlayerSpawned.Clear();
        HandlingPresetSwitch::apply = nullptr;
        dir = freshDir("t");
        rt = std::make_unique<Runtime>(options());
    }
    void TearDown() override {
        rt.reset();
        EventManager::OnPlayerSpawned.Clear();
        HandlingPresetSwitch::apply = nullptr;
        Config::ResetToDefaults();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace sp::test
