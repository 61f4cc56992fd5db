// `--demo flylight`: the light copter, headless, flown by its bot through the same stick
// mediator a player uses: lift-off from a pad, a circuit, a landing back on the pad, a
// hop to a landing on open ground, and home again. Prints one summary line; the same
// seed gives the same line.
#include <algorithm>
#include <cstdio>

#include "air/CopterBot.h"
#include "air/CopterPhysique.h"
#include "app/AppRegistry.h"
#include "app/FlightDemoField.h"
#include "content/LightCopterPrefab.h"
#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace sp {
namespace {

constexpr float kFlyLightFrame = 1.0f / 45.0f;
const Vector3 kLightPad{0, 0.5f, 0};  // the pad's surface

int runFlyLightDemo(const Options& o) {
    Runtime rt(FlightDemoOptions(o));
    BuildFlightDemoField(1200, kLightPad);

    GameObject* go =
        Instantiate(LightCopterPrefab::PrefabOf(), kLightPad + Vector3(0, 0.05f, 0), Quaternion::identity());
    auto* cp = go->GetComponent<CopterPhysique>();
    auto* bot = go->AddComponent<CopterBot>();
    EventManager::OnPlayerSpawned.Raise(go);

    bot->Wait(1);
    bot->TakeOff(15);
    for (Vector3 p : {Vector3(80, 0, 60), Vector3(60, 0, 180), Vector3(-60, 0, 160), Vector3(-40, 0, 40)})
        bot->FlyTo(p, 22);
    bot->Land(kLightPad);
    bot->Wait(2);
    bot->TakeOff(8);
    bot->FlyTo(Vector3(120, 0, -60), 12);
    bot->Land(Vector3(120, 0, -60));  // open ground
    bot->Wait(2);
    bot->TakeOff(8);
    bot->FlyTo(Vector3(0, 0, 0), 12);
    bot->Land(kLightPad);
    bot->Wait(1);

    float distance = 0, topSpeed = 0, topAltitude = 0;
    Vector3 last = go->transform()->position();
    const long limit = o.frames >= 0 ? o.frames : long(900 / kFlyLightFrame);
    long f = 0;
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    for (; f < limit && bot->busy(); ++f) {
        rt.Tick(kFlyLightFrame);
        const Vector3 p = go->transform()->position();
        distance += (p - last).magnitude();
        if (!rb->isKinematic()) topSpeed = std::max(topSpeed, rb->velocity().magnitude());
        topAltitude = std::max(topAltitude, p.y);
        last = p;
    }
    Vector3 off = go->transform()->position() - kLightPad;
    off.y = 0;
    std::printf(
        "flylight: time %.1f s, distance %.0f m, top speed %.1f m/s, top altitude %.1f m, landings %d, "
        "%.1f m from the pad%s\n",
        double(f) * kFlyLightFrame, double(distance), double(topSpeed), double(topAltitude), bot->landings,
        double(off.magnitude()), bot->failed ? " (a task ran out of time)" : "");
    return bot->failed || bot->busy() || cp->Atterissage != 1 ? 1 : 0;
}

RegisterDemo flyLightDemo("flylight",
                          "scripted light copter flight: lift-off, circuit, pad landing, field landing (headless)",
                          runFlyLightDemo);

}  // namespace
}  // namespace sp
