// `--demo fly`: the player's helicopter, headless, flown by the helicopter bot through the
// same stick mediator a player uses: engine start and lift-off from a helipad, a circuit,
// a landing back on the pad, a run into a wall (one crash), a repair, a second take-off
// and landing. Prints one summary line; the same seed gives the same line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "air/HeliBot.h"
#include "air/HelicopterController.h"
#include "app/AppRegistry.h"
#include "app/FlightDemoField.h"
#include "content/HelicopterPrefab.h"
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

constexpr float kFlyFrame = 1.0f / 45.0f;
const Vector3 kPad{0, 0.5f, 0};  // the pad's surface

// Queues the whole flight on the bot up front, then ticks the runtime until the queue is empty or
// the frame limit is reached. The figures are sampled after each tick, and the return value is the
// process-style result: 0 for a completed script.
int runFlyDemo(const Options& o) {
    Runtime rt(FlightDemoOptions(o));
    BuildFlightDemoField(1600, kPad);
    FlightDemoBox("Wall", 11, Vector3(-160, 25, 120), Vector3(80, 50, 3));

    // Spawned 5 cm above the pad's surface, so it does not start inside the pad's box.
    GameObject* go = Instantiate(HelicopterPrefab::PrefabOf(), kPad + Vector3(0, 0.05f, 0), Quaternion::identity());
    auto* h = go->GetComponent<HelicopterController>();
    auto* bot = go->AddComponent<HeliBot>();
    EventManager::OnPlayerSpawned.Raise(go);

    bot->Wait(1);
    bot->TakeOff(20);
    for (Vector3 p : {Vector3(150, 0, 80), Vector3(200, 0, 300), Vector3(0, 0, 380), Vector3(-120, 0, 250)})
        bot->FlyTo(p, 30);
    bot->FlyTo(Vector3(0, 0, 40), 25);
    bot->Land(kPad);
    bot->Wait(2);
    bot->TakeOff(10);
    bot->FlyTo(Vector3(-160, 0, 20), 20);
    // The wall is centred at z 120, 3 m thick and 50 m high, spanning x -200 to -120. Flying from
    // z 20 to a target at z 140 and height 20 therefore leads straight through it.
    bot->Ram(Vector3(-160, 20, 140));
    bot->Wait(3);
    bot->Repair();
    bot->Wait(3);
    bot->TakeOff(10);
    bot->FlyTo(Vector3(0, 0, 30), 20);
    bot->Land(kPad);
    bot->Wait(1);

    float distance = 0, topSpeed = 0, topAltitude = 0;
    Vector3 last = go->transform()->position();
    // By default 600 simulated seconds, about 27000 ticks, so a stuck script still ends.
    const long limit = o.frames >= 0 ? o.frames : long(600 / kFlyFrame);
    long f = 0;
    const bool trace = std::getenv("SKIDPATROL_FLY_TRACE") != nullptr;
    for (; f < limit && bot->busy(); ++f) {
        rt.Tick(kFlyFrame);
        const Vector3 p = go->transform()->position();
        // Motion during a crash is left out of the distance and the maxima.
        if (!h->IsCrashing) {
            distance += (p - last).magnitude();
            topSpeed = std::max(topSpeed, h->body()->velocity().magnitude());
            topAltitude = std::max(topAltitude, p.y);
        }
        // Updated during a crash too; otherwise the whole displacement of the wreck would be added
        // in one lump on the first frame after it.
        last = p;
        // At 45 ticks a second this prints once per simulated second.
        if (trace && f % 45 == 0)
            std::printf(
                "t=%.0f task=%d left=%zu pos=(%.1f %.1f %.1f) v=%.1f vy=%.1f ground=%d eng=%d sticks a%.2f f%.2f t%.2f "
                "s%.2f\n",
                double(f) * kFlyFrame, bot->busy() ? int(bot->tasks.front().kind) : -1, bot->tasks.size(), double(p.x),
                double(p.y), double(p.z), double(h->body()->velocity().magnitude()), double(h->body()->velocity().y),
                h->IsOnGround, h->EngineStatus, double(bot->altitude), double(bot->forward), double(bot->turn),
                double(bot->strafe));
    }
    std::printf(
        "fly: time %.1f s, distance %.0f m, top speed %.1f m/s, top altitude %.1f m, landings %d, crashes %d%s\n",
        double(f) * kFlyFrame, double(distance), double(topSpeed), double(topAltitude), h->landingCount, h->crashCount,
        bot->failed ? " (a task ran out of time)" : "");
    // Tasks still queued count as failure too, so a --frames limit that cuts the script short
    // returns 1.
    return bot->failed || bot->busy() ? 1 : 0;
}

RegisterDemo flyDemo("fly", "scripted helicopter flight: start, circuit, landing, wall crash, repair (headless)",
                     runFlyDemo);

}  // namespace
}  // namespace sp
