// The computer-flown copter: the autopilot reaching a row of points, the scripted U-turn
// and the stopping-distance rule that lets go of a command before the goal.
#include <cmath>

#include "HeliRig.h"
#include "air/AiMove.h"
#include "air/AiPhysique.h"
#include "air/AiPointToPointMove.h"
#include "engine/math/Mathf.h"

namespace sp::helitest {

struct AiRig : HeliRig {
    GameObject* ai = nullptr;
    AiPhysique* phys = nullptr;
    AiMove* move = nullptr;
    AiPointToPointMove* pilot = nullptr;
    void makeAi(const Vector3& at, float yaw = 0) {
        ai = Instantiate(Prefab{"AI", [] { return HelicopterPrefab::BuildAi(); }}, at, Quaternion::Euler(0, yaw, 0));
        phys = ai->GetComponent<AiPhysique>();
        move = ai->GetComponent<AiMove>();
        pilot = ai->GetComponent<AiPointToPointMove>();
        steps(1);
    }
};

TEST_F(AiRig, TheAutopilotReachesEachPointOfARoute) {
    makeAi(Vector3(0, 20, 0));
    const Vector3 route[] = {{0, 20, 80}, {60, 30, 120}, {-40, 15, 40}, {0, 20, 0}};
    float t = 0;
    for (const Vector3& p : route) {
        SCOPED_TRACE(p.z);
        float d = 1e9f;
        int n = 0;
        while (n < 45 * 60 && (d = pilot->go(p)) > 6) {
            rt->Tick(1.0f / 45);
            ++n;
        }
        EXPECT_LE(d, 6);
        t += n / 45.0f;
    }
    EXPECT_LT(t, 150);  // a few hundred metres at under 9 m/s, with the turns
    // Its speeds stay within the copter's limits (forward 8.8 x 1.02).
    EXPECT_LE(std::fabs(phys->vitesseZ), 8.8f * 1.02f + 1e-3f);
    EXPECT_LE(std::fabs(phys->vitesseY), 7.7f + 1e-3f);
}

TEST_F(AiRig, AUTurnTakesAboutOneAndAHalfSecondsAndHandsOverItsYawSpeed) {
    makeAi(Vector3(0, 20, 0));
    const float yaw0 = ai->transform()->eulerAngles().y;
    move->Uturn(1);
    EXPECT_EQ(phys->makeDemiTour, 1);
    EXPECT_FLOAT_EQ(phys->goalRotHeliY, 30);
    int frames = 0;
    while (phys->makeDemiTour != 0 && frames < 200) {
        rt->Tick(1.0f / 45);
        ++frames;
    }
    EXPECT_NEAR(frames / 45.0f, 165.0f / 114.0f, 0.05f);
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(yaw0, ai->transform()->eulerAngles().y)), 177, 4);
    EXPECT_FLOAT_EQ(phys->vitesseX, 30);
    EXPECT_EQ(phys->forceX, 0);
    move->Uturn(-1);  // a new one may start now
    EXPECT_EQ(phys->makeDemiTour, -1);
    move->Uturn(1);  // but not while one runs
    EXPECT_EQ(phys->makeDemiTour, -1);
}

TEST_F(AiRig, TheYawCommandHoldsInsideTwoDegreesAndLetsGoAtTheStoppingDistance) {
    makeAi(Vector3(0, 20, 0));
    // A goal 1 degree to the right: inside the 2-degree band, no turn.
    const Vector3 near1{std::sin(Mathf::Deg2Rad) * 100, 20, std::cos(Mathf::Deg2Rad) * 100};
    pilot->go(near1);
    EXPECT_EQ(phys->forceX, 0);
    EXPECT_GT(phys->forceZ, 0);  // but forward, the goal is ahead
    // 90 degrees to the left: turn left, and no forward thrust outside 70 degrees.
    move->AllStop();
    pilot->go(Vector3(-100, 20, 0));
    EXPECT_LT(phys->forceX, 0);
    EXPECT_EQ(phys->forceZ, 0);
    // Spinning fast enough to coast past the bearing: the command is let go.
    phys->vitesseX = -49;  // stopping distance 49^2 / 70 = 34 degrees
    const Vector3 left30{-std::sin(30 * Mathf::Deg2Rad) * 100, 20, std::cos(30 * Mathf::Deg2Rad) * 100};
    pilot->go(left30);
    EXPECT_EQ(phys->forceX, 0);
}

}  // namespace sp::helitest
