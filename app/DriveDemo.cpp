// `--demo drive`: the police sedan on a test loop, headless. A scripted driver does a grip
// lap on the road preset, a sliding lap on the drift preset, clips a row of cones ("Props":
// no crash) and ends against a wall at 50 km/h (one crash). Prints what it measures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/HandlingPreset.h"
#include "platform/vehicle/IVehicleListener.h"
#include "platform/vehicle/VehicleSettings.h"

namespace sp {
namespace {

constexpr float kStraight = 240;  // m, the two straights of the stadium loop
constexpr float kRadius = 45;     // m, its two half circles
constexpr float kDriveFrame = 1.0f / 45.0f;

// Counts what the controller reports, as the game's car physics adapter would.
class DemoListener : public Component, public IVehicleListener {
public:
    int crashes = 0;
    long steps = 0, slidingSteps = 0;
    int run = 0, longest = 0;
    void UpdateDriftStatus(bool d) override {
        ++steps;
        slidingSteps += d;
        run = d ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    void NewCarDamage() override { ++crashes; }
};

// Knocked-over cones.
class Cone : public Component {
public:
    static int touched;
    bool hit = false;
    void OnCollisionEnter(const Collision& c) override {
        if (!hit && c.gameObject && c.gameObject->name == "PoliceCar") {
            hit = true;
            ++touched;
        }
    }
};
int Cone::touched = 0;

// The loop as a closed polyline, clockwise seen from above: +Z along the right straight.
std::vector<Vector3> buildLoop() {
    std::vector<Vector3> pts;
    float half = kStraight / 2;
    for (float z = -half; z < half; z += 2) pts.emplace_back(kRadius, 0, z);
    for (int i = 0; i < 70; ++i) {  // top half circle, turning right
        float a = Mathf::PI * float(i) / 70;
        pts.emplace_back(kRadius * std::cos(a), 0, half + kRadius * std::sin(a));
    }
    for (float z = half; z > -half; z -= 2) pts.emplace_back(-kRadius, 0, z);
    for (int i = 0; i < 70; ++i) {
        float a = Mathf::PI + Mathf::PI * float(i) / 70;
        pts.emplace_back(kRadius * std::cos(a), 0, -half + kRadius * std::sin(a));
    }
    return pts;
}

bool inCorner(const Vector3& p) { return std::fabs(p.z) > kStraight / 2; }

int nearest(const std::vector<Vector3>& loop, const Vector3& p) {
    int best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < loop.size(); ++i) {
        float d = (loop[i] - Vector3(p.x, 0, p.z)).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

// Steering that keeps the car's path on the loop (a Stanley controller): turn the direction
// of travel onto the loop's tangent and close the sideways gap. Going by the direction of
// travel rather than the nose lets it steer a sliding car too.
float followSteer(const std::vector<Vector3>& loop, int idx, const Transform* t, const Vector3& velocity) {
    int n = int(loop.size());
    Vector3 a = loop[size_t(idx)], b = loop[size_t((idx + 1) % n)];
    Vector3 tangent = (b - a).normalized();
    Vector3 p = t->position();
    Vector3 flatV(velocity.x, 0, velocity.z);
    Vector3 heading =
        flatV.magnitude() > 3 ? flatV.normalized() : Vector3(t->forward().x, 0, t->forward().z).normalized();
    float headingError = Vector3::SignedAngle(heading, tangent, Vector3::up());
    float cross = Vector3::Dot(Vector3(p.x, 0, p.z) - a, Vector3::Cross(Vector3::up(), tangent));
    float correction = -std::atan(0.8f * cross / (flatV.magnitude() + 2)) * Mathf::Rad2Deg;
    return Mathf::Clamp((headingError + correction) / 8.0f, -1.0f, 1.0f);
}

int runDriveDemo(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.persistent = false;
    ro.seed = o.seed ? o.seed : 1;
    ro.headless = true;
    Runtime rt(ro);
    Cone::touched = 0;

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(-600, 0, -600));
    ground->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(1200, 1200, 3));
    // A row of cones on the right straight, and the wall at the end of the run-off lane.
    for (int i = 0; i < 5; ++i) {
        GameObject* c = GameObject::Create("Cone" + std::to_string(i));
        c->tag = "Props";
        c->transform()->SetPosition(Vector3(kRadius - 0.6f + 0.3f * float(i), 0.4f, -40 + 6 * float(i)));
        c->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.8f, 0.4f));
        c->AddComponent<Rigidbody>()->SetMass(4);
        c->AddComponent<Cone>();
    }
    GameObject* wall = GameObject::Create("Wall");
    // Past the end of the right straight, clear of the loop's corner.
    wall->transform()->SetPosition(Vector3(kRadius, 1.5f, 175));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 3, 1));

    auto loop = buildLoop();
    VehicleSettings::SetBehaviorPreset(HandlingPreset::kRoad);
    GameObject* car =
        Instantiate(CarBuilder::PoliceSedan(), Vector3(kRadius, 0, -kStraight / 2 + 5), Quaternion::identity());
    auto* ctl = car->GetComponent<CarController>();
    auto* rb = car->GetComponent<Rigidbody>();
    auto* listener = car->AddComponent<DemoListener>();

    std::printf("drive demo: police sedan, %.0f kg, stadium loop %.0f m, seed %u\n", rb->mass(),
                2 * kStraight + 2 * Mathf::PI * kRadius, ro.seed);
    int idx = nearest(loop, car->transform()->position());
    int lap = 1;  // 1 grip, 2 drift, 3 run-off to the wall
    bool leftStart = false;
    float topKmh = 0, distance = 0, crashKmh = 0;
    Vector3 last = car->transform()->position();
    int hbTimer = 0;
    long crashFrame = -1;
    int crashesBefore = 0;
    bool cornerLatch = false;
    long frames = o.frames >= 0 ? o.frames : long(180 / kDriveFrame);
    double nextPrint = 0;
    long f = 0;
    for (; f < frames; ++f) {
        Vector3 p = car->transform()->position();
        float kmh = ctl->speedKmh();
        idx = nearest(loop, p);
        // Laps count at the start line (z = -kStraight / 2 + 5 on the right straight).
        if (idx > 20 && idx < 100) leftStart = true;
        if (leftStart && idx < 4 && lap < 3) {
            ++lap;
            leftStart = false;
            if (lap == 2) {
                VehicleSettings::SetBehaviorPreset(HandlingPreset::kDrift);
                ctl->useCounterSteering = true;  // as the game does in drift mode
                ctl->antiRollFrontHorizontal /= 1.5f;
                ctl->antiRollRearHorizontal /= 1.5f;
                std::printf("-- lap 2: drift preset, counter-steer assist on\n");
            } else {
                crashesBefore = listener->crashes;
                std::printf("-- run-off: straight on into the wall at 50 km/h\n");
            }
        }
        float gas = 0, brake = 0, steer = 0, hb = 0;
        if (lap < 3) {
            steer = followSteer(loop, idx, car->transform(), rb->velocity());
            Vector3 soon = loop[size_t((idx + 6) % int(loop.size()))];
            Vector3 far = loop[size_t((idx + 30) % int(loop.size()))];
            bool corner = inCorner(soon);
            if (lap == 1) {
                // Grip lap: fast on the straights, braking in time for 70 km/h corners.
                float want = corner ? 70.0f : (inCorner(far) ? 75.0f : 150.0f);
                gas = kmh < want ? 1.0f : 0.0f;
                brake = kmh > want + 8 ? 1.0f : 0.0f;
            } else {
                // Drift lap: in at 65 km/h, flick the handbrake at the corner entry, then
                // ride the slide on the power while the steering holds the line.
                float want = corner ? 55.0f : (inCorner(far) ? 65.0f : 100.0f);
                gas = kmh < want ? 0.8f : 0.1f;
                brake = kmh > want + 10 ? 1.0f : 0.0f;
                if (corner && !cornerLatch) {
                    cornerLatch = true;
                    hbTimer = 22;
                }
                if (!corner) cornerLatch = false;
                if (hbTimer > 0) {
                    --hbTimer;
                    hb = 1;
                    gas = 0.2f;
                    steer = 1;
                } else if (corner) {
                    // On/off like a thumb on a phone: full power, steer into the corner while
                    // the slide is small, let go of the steering when the tail is far out.
                    gas = kmh < want ? 1.0f : 0.0f;
                    if (std::fabs(ctl->driftAngle()) > 30) steer = 0;
                } else if (std::fabs(ctl->driftAngle()) > 6) {
                    steer = 0;  // out of the corner: let go, the car straightens itself
                    gas = 0.5f;
                }
            }
        } else {
            ctl->speedCap = 50;  // the run-off lane: on at 50 km/h, straight into the wall
            // Hold the line x = kRadius, heading +Z (the run-off lane).
            std::vector<Vector3> lane = {Vector3(kRadius, 0, -1000), Vector3(kRadius, 0, 1000)};
            steer = followSteer(lane, 0, car->transform(), rb->velocity());
            gas = 1;
            if (crashFrame < 0 && listener->crashes > crashesBefore) {
                crashFrame = f;
                crashKmh = ctl->lastCrashSpeed() * 3.6f;
            }
            if (crashFrame >= 0) {
                gas = 0;
                hb = 1;  // stay put against the wall
            }
        }
        ctl->gasInput = gas;
        ctl->brakeInput = brake;
        ctl->steerInput = steer;
        ctl->handbrakeInput = hb;
        if (crashFrame >= 0 && f > crashFrame + long(3 / kDriveFrame)) break;  // three seconds after the wall
        rt.Tick(kDriveFrame);
        Vector3 now = car->transform()->position();
        distance += Vector3::Distance(now, last);
        last = now;
        topKmh = std::max(topKmh, std::fabs(ctl->speedKmh()));
        if (rt.time().time + 1e-6 >= nextPrint) {
            nextPrint += 1.0;
            WheelHit h;
            float slip = ctl->wheels[CarController::kRR]->GetGroundHit(h) ? h.sidewaysSlip : 0.0f;
            std::printf(
                "t=%5.1fs x %6.1f z %6.1f lap %d %-5s speed %6.1f km/h gear %2d rpm %4.0f pitch %.2f slip(RR) %+.2f %s "
                "angle %+5.1f crashes %d\n",
                rt.time().time, now.x, now.z, std::min(lap, 3), lap == 1 ? "road" : (lap == 2 ? "drift" : "wall"),
                ctl->speedKmh(), ctl->gear(), ctl->engineRpm(), ctl->enginePitch(), slip,
                ctl->driftStatus() ? "SLIDE" : "grip ", ctl->driftAngle(), listener->crashes);
        }
    }
    float dt = rt.time().fixedDeltaTime;
    std::printf(
        "summary: %.1f s simulated, %.2f km, top speed %.1f km/h, sliding %.1f s (longest %.1f s), "
        "cones touched %d, crashes %d%s\n",
        rt.time().time, distance / 1000, topKmh, float(listener->slidingSteps) * dt, float(listener->longest) * dt,
        Cone::touched, listener->crashes,
        crashKmh > 0 ? (" (wall at " + std::to_string(int(std::lround(crashKmh))) + " km/h)").c_str() : "");
    return 0;
}

RegisterDemo regDrive("drive",
                      "the police sedan on a test loop: grip lap, drift lap, a wall; prints speed, slip, crashes",
                      runDriveDemo);

}  // namespace
}  // namespace sp
