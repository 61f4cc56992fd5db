// The helicopter bot flies through the player's stick mediator: start, climb, a leg to a
// point, a hover, and a landing on a raised pad.
#include "HeliRig.h"
#include "air/HeliBot.h"

namespace sp::helitest {

using H = HelicopterController;

TEST_F(HeliRig, TheBotTakesOffFliesHoversAndLandsOnAPad) {
    ground();
    block("Pad", 9, Vector3(120, 0.25f, 80), Vector3(12, 0.5f, 12));
    Config::Step = Config::stepInGame;
    H* h = heli();
    auto* bot = h->gameObject()->AddComponent<HeliBot>();
    bot->TakeOff(15);
    bot->FlyTo(Vector3(120, 0, 60), 25);
    bot->Hover(3);
    bot->Land(Vector3(120, 0.5f, 80));

    float top = 0;
    bool hovered = false;
    int frames = 0;
    while (bot->busy() && frames < 45 * 180) {
        rt->Tick(1.0f / 45);
        ++frames;
        top = std::max(top, h->transform()->position().y);
        if (!bot->tasks.empty() && bot->tasks.front().kind == HeliBot::Kind::Hover)
            hovered = hovered || h->body()->velocity().magnitude() < 2;
    }
    EXPECT_FALSE(bot->failed) << bot->failedTask;
    EXPECT_FALSE(bot->busy());
    EXPECT_TRUE(hovered);
    EXPECT_GT(top, 20);
    EXPECT_TRUE(h->IsOnGround);
    EXPECT_FALSE(h->IsCrashing);
    EXPECT_EQ(h->landingCount, 1);
    EXPECT_EQ(h->EngineStatus, H::Engine_IDLEGROUND);
    const Vector3 p = h->transform()->position();
    EXPECT_NEAR(p.x, 120, 3);
    EXPECT_NEAR(p.z, 80, 3);
    EXPECT_NEAR(p.y, 0.5f, 0.3f);  // on the pad, not beside it
}

}  // namespace sp::helitest
