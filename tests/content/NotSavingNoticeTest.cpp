// The line at the top of the window while the game does not save: nothing while it saves,
// the reason across the top of the screen once saving stops, on every scene after.
#include <gtest/gtest.h>

#include "content/NotSavingNotice.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UICommand.h"
#include "engine/ui/UIModule.h"
#include "support/game/GameTest.h"

namespace sp {
namespace {

// On the default 1280 x 720 screen.
struct NotSavingNotice_ : test::GameTest {
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
};

TEST_F(NotSavingNotice_, SaysWhyAcrossTheTopOnceSavingStops) {
    Runtime& game = start();
    UIModule::GetOrCreate(game);
    game.RegisterScene("Next", 0, [] {});
    NotSavingNotice::Install();
    NotSavingNotice::Install();  // once
    game.RunFrames(2);
    EXPECT_TRUE(UIModule::Current()->CommandsOf("NotSavingNotice").empty());

    const std::string why =
        "Another Skid Patrol game (process 7) is using the data folder /x: this game runs "
        "without saving. Close the other game to keep what you do here.";
    Application::StopSaving(why);
    game.LoadSceneNow("Next");
    game.RunFrames(2);
    const UICommand* line = UIModule::Current()->FindCommand("Another Skid Patrol game");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->owner, "NotSavingNotice");
    EXPECT_EQ(line->plainText, why);
    EXPECT_NEAR(line->rect.yMin(), 0, 8);
    EXPECT_LE(line->rect.yMax(), float(Screen::height()) / 8) << "a band, not a panel over the scene";
    EXPECT_LE(line->rect.xMax(), float(Screen::width()) + 0.5f);
}

}  // namespace
}  // namespace sp
