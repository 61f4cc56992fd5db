// Temporary: open-loop drift measurements on the flat test world.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/AppRegistry.h"
#include "content/TestWorld.h"
#include "core/Config.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIModule.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"

namespace sp {
namespace {
constexpr float kFrame = 1.0f / 45.0f;
// Brings the car up to an entry speed, then feeds it scripted inputs for ten simulated seconds and
// prints its motion. The settings come from the environment: V0 is the entry speed, KICK the
// seconds the Brake button is held at the start, KS the steering during that time and U the
// steering after it.
int lab(const Options& o) {
    float v0 = std::getenv("V0") ? std::atof(std::getenv("V0")) : 14;
    float u = std::getenv("U") ? std::atof(std::getenv("U")) : 0;
    float kick = std::getenv("KICK") ? std::atof(std::getenv("KICK")) : 0.25f;
    float ks = std::getenv("KS") ? std::atof(std::getenv("KS")) : -1;
    // 1 is full throttle, 0 is none, and other values switch between none and full every 10
    // frames.
    int gasMode = std::getenv("GAS") ? std::atoi(std::getenv("GAS")) : 1;
    RuntimeOptions ro;
    ro.persistent = false;
    ro.seed = 1;
    Runtime rt(ro);
    InputModule::Install(rt);
    AudioModule::Install(rt);
    UIModule::GetOrCreate(rt);
    TestWorld::Register();
    rt.LoadSceneNow(TestWorld::SceneName);
    // The scene has its load and this second to set Config::MyPlayer, on which the lines below
    // depend.
    rt.RunSeconds(1.0f, kFrame);
    MyPlayerManager* p = Config::MyPlayer.get();
    CarController* cc = p->GetComponent<CarController>();
    CarPhysics* cp = p->GetComponent<CarPhysics>();
    Rigidbody* rb = p->GetComponent<Rigidbody>();
    // Put it at the far corner facing +Z.
    rb->SetPosition(Vector3(-300, 0.5f, -300));
    rb->SetRotation(Quaternion::identity());
    // The transform gets the same pose as the body, so that the two agree before the next tick.
    p->transform()->SetPositionAndRotation(Vector3(-300, 0.5f, -300), Quaternion::identity());
    auto ax = [](float g, float s, bool h) {
        Input::InjectAxis("Vertical", g);
        Input::InjectAxis("Horizontal", s);
        Input::InjectButton("Brake", h);
    };
    int f = 0;
    // Gives up after 2000 frames, about 44 s, and measures from whatever speed was reached.
    while (cc->speed() < v0 && f < 2000) { ax(1, 0, false); rt.Tick(kFrame); ++f; }
    float t = 0;
    // Cut to whole frames: 0.25 s at 45 frames a second is 11.25, so the kick lasts 11.
    int kf = int(kick / kFrame);
    float lastYaw = p->transform()->eulerAngles().y;
    for (int i = 0; i < 45 * 10; ++i) {
        bool hb = i < kf;
        float st = hb ? ks : u;
        float per = std::getenv("PER") ? std::atof(std::getenv("PER")) : 0;
        if (per > 0) {
            // A positive PER replaces KS and U with full steering that changes side every PER
            // seconds: with 2, the value is -1 up to 2 s, then 1 up to 4 s. HK holds the brake for
            // the first seconds of each such stretch.
            int ph = int(t / per);
            st = (ph % 2) ? 1.0f : -1.0f;
            float hk = std::getenv("HK") ? std::atof(std::getenv("HK")) : 0;
            hb = hb || (std::fmod(t, per) < hk);
        }
        float g = gasMode == 1 ? 1 : (gasMode == 0 ? 0 : ((i / 10) % 2 ? 1.0f : 0.0f));
        ax(g, st, hb);
        rt.Tick(kFrame);
        t += kFrame;
        if (i % int(std::getenv("EVERY") ? std::atoi(std::getenv("EVERY")) : 22) == 0) {
            Vector3 v = rb->velocity();
            float sp = std::sqrt(v.x * v.x + v.z * v.z);
            float yaw = p->transform()->eulerAngles().y;
            float yr = Mathf::DeltaAngle(lastYaw, yaw) / (22 * kFrame);
            lastYaw = yaw;
            // Turn radius is speed over yaw rate in radians: 14 m/s at 40 degrees a second gives
            // 14 / 0.698, about 20 m. Near-straight motion prints 999 in place of a huge or
            // infinite radius.
            float rad = std::fabs(yr) > 0.5f ? sp / (std::fabs(yr) * Mathf::Deg2Rad) : 999;
            std::printf("x %6.1f z %6.1f t %4.1f v %5.1f slide %6.1f yawrate %6.1f R %5.1f drift %d gauge %.2f x%d pts %5.0f tot %d\n",
                        double(p->transform()->position().x+300), double(p->transform()->position().z+300), double(t), double(sp), double(cc->driftAngle()), double(yr), double(rad), cp->isDrifting,
                        double(cp->delayDrift), cp->driftFactor, double(cp->driftPoint), cp->driftPointTotal);
        }
    }
    (void)o;
    return 0;
}
RegisterDemo reg("botlab", "temporary drift lab", lab);
}  // namespace
}  // namespace sp
