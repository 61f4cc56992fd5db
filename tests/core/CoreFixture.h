#pragma once
// The game's fixture as the start-up and plumbing tests use it: a runtime started for
// every test, with in-memory preferences, seed 7, the default 1280 x 720 screen and a
// private data folder (`dir`).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "support/game/GameTest.h"

namespace sp::test {

struct CoreFixture : GameTest {
    std::string dir;

    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 7;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        dir = dataDir(false);
        start();
    }
};

}  // namespace sp::test
