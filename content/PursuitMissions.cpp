/*
 * Turns pursuit layouts written as JSON into the playable objects of five mission types. Load
 * reads the file and Parse resolves its road names and map points against the world data, giving
 * lists of waypoints with driven heights. Register then walks the configured missions and
 * registers one prefab factory for each that has a served type, a start anchor and a known layout;
 * the world objects are made only when such a prefab is built, by Build, which calls BuildCar for
 * the cars. Parsing faults are gathered in the result's problem list instead of stopping the load.
 * SetCurrent and Current share the parsed layouts through a component in the running scene.
 */
#include "content/PursuitMissions.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/world/GameplayWorld.h"
#include "content/world/PathShape.h"
#include "content/world/WorldData.h"
#include "content/world/WorldDataLoader.h"
#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "missions/AICarController.h"
#include "missions/AIChecks.h"
#include "missions/AIMain.h"
#include "missions/AIMoveToPoint.h"
#include "missions/ArrestMain.h"
#include "missions/DriverMain.h"
#include "missions/EndMission.h"
#include "missions/FollowCar.h"
#include "missions/NoescapeMain.h"
#include "missions/ShakeoffMain.h"
#include "missions/SimpleCarPhysic.h"
#include "missions/SimpleCarWheel.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/HandlingPreset.h"
#include "vehicle/Gyrophare.h"

namespace sp {

namespace {

using json = nlohmann::json;

// The order matters: BuildCar uses the same index for the wheel collider, the wheel hook and this
// model part, and treats indices 0 and 1 as the front axle.
const char* const kPursuitWheelParts[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
// Build also uses this step to turn a distance along the route into a number of waypoints, so
// changing it alters both the route's density and the gaps between check zones.
constexpr float kWaypointStep = 20;  // m between route waypoints

// Keeps the layouts of the running scene for those who read them after the build (the bot).
class PursuitLayoutsHolder : public Component {
public:
    // Shared and const, so readers may keep the layouts after the holder is given a new set.
    std::shared_ptr<const PursuitLayouts> data;
};

// Routes and single points both take their road height from here, so cars, check zones and end
// zones agree on the surface.
float drivenY(const WorldData& w, const RoadData& r, const PathSample& q) {
    return GameplayWorld::DrivenHeight(w, r, q);
}

// The road between the samples nearest `from` and `to`, every kWaypointStep metres.
bool roadLeg(const WorldData& w, const json& leg, std::vector<Vector3>& out, std::string& why) {
    // Everything about the leg's shape is checked before any value is read, because get<T>() on a
    // json value of the wrong type throws.
    if (!leg.is_object() || !leg.contains("road") || !leg["road"].is_string() || !leg.contains("from") ||
        !leg.contains("to") || !leg["from"].is_array() || !leg["to"].is_array() || leg["from"].size() != 2 ||
        leg["to"].size() != 2 || !leg["from"][0].is_number() || !leg["from"][1].is_number() ||
        !leg["to"][0].is_number() || !leg["to"][1].is_number()) {
        why = "a leg wants {\"road\", \"from\": [x, z], \"to\": [x, z]}";
        return false;
    }
    const std::string name = leg["road"].get<std::string>();
    const RoadData* r = w.Road(name);
    if (!r || r->samples.size() < 2) {
        why = "no road \"" + name + "\"";
        return false;
    }
    Vector3 a(leg["from"][0].get<float>(), 0, leg["from"][1].get<float>());
    Vector3 b(leg["to"][0].get<float>(), 0, leg["to"][1].get<float>());
    // Height is ignored, so the map point needs only x and z. A plain scan over all samples; on a
    // tie the lower index wins.
    auto nearest = [&](const Vector3& p) {
        size_t best = 0;
        float bd = 1e30f;
        for (size_t i = 0; i < r->samples.size(); ++i) {
            Vector3 d = r->samples[i].position - p;
            d.y = 0;
            if (d.sqrMagnitude() < bd) {
                bd = d.sqrMagnitude();
                best = i;
            }
        }
        return best;
    };
    size_t ia = nearest(a), ib = nearest(b);
    // A leg may run against the order in which the road's samples are stored: from sample 40 to
    // sample 12 it walks downwards.
    const int stepDir = ib >= ia ? 1 : -1;
    // Starting with a full step makes the first sample of the leg a waypoint at once, instead of
    // after the first 20 m.
    float since = kWaypointStep;
    Vector3 last;
    for (long i = long(ia);; i += stepDir) {
        const PathSample& q = r->samples[size_t(i)];
        Vector3 p(q.position.x, drivenY(w, *r, q), q.position.z);
        if (!out.empty()) since += Vector3::Distance(p, last);
        last = p;
        // The last sample is taken whatever the distance, so the leg ends where it was asked to.
        // With samples 5 m apart from index 10 to 20, waypoints fall on 10, 14, 18 and 20.
        if (since >= kWaypointStep || i == long(ib)) {
            // Points within 2 m of the previous waypoint are dropped. This mainly matters where
            // one leg starts at the junction in which the last one ended, which would otherwise
            // give a doubled waypoint with no usable direction for facing().
            if (out.empty() || Vector3::Distance(out.back(), p) > 2) out.push_back(p);
            since = 0;
        }
        // The test sits at the end of the body so that a leg whose two ends fall on the same
        // sample still runs once.
        if (i == long(ib)) break;
    }
    return true;
}

// Joins the legs into one list, in order. It stops at the first bad leg and leaves the points of
// the earlier ones in `out`, so a caller must discard `out` on false, as Parse does by skipping
// the layout.
bool legs(const WorldData& w, const json& j, std::vector<Vector3>& out, std::string& why) {
    if (!j.is_array()) {
        why = "a way is a list of legs";
        return false;
    }
    for (const json& leg : j)
        if (!roadLeg(w, leg, out, why)) return false;
    return true;
}

// A missing key and a value that is not a number are treated alike: both give the default, without
// a report.
float num(const json& j, const char* key, float def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}

// Gives a map point the height that cars drive at; Build uses it for mission starts, whose stored
// height is not used, and Parse for end points.
Vector3 onGround(const WorldData& w, float x, float z) {
    // The road's driven height when the point is on a road, else the ground.
    float best = 1e30f, y = w.GroundHeight(x, z);
    // A sample counts only within half the road's width: for a road 8 m wide the limit is 8 * 8 *
    // 0.25 = 16, the square of 4 m. Of all samples that qualify on any road, the nearest sets the
    // height. Roads of kind "track" never do.
    for (const RoadData& r : w.roads) {
        if (r.kind == "track") continue;
        for (const PathSample& q : r.samples) {
            float dx = q.position.x - x, dz = q.position.z - z;
            float d = dx * dx + dz * dz;
            if (d < best && d < r.width * r.width * 0.25f) {
                best = d;
                y = drivenY(w, r, q);
            }
        }
    }
    return Vector3(x, y, z);
}

// Nearest point on the ground plane. An empty list gives 0, which is then no valid index, so
// callers must check the list before using the result.
size_t nearestIndex(const std::vector<Vector3>& pts, const Vector3& p) {
    size_t best = 0;
    float bd = 1e30f;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector3 d = pts[i] - p;
        d.y = 0;
        if (d.sqrMagnitude() < bd) {
            bd = d.sqrMagnitude();
            best = i;
        }
    }
    return best;
}

// Heading along the route at point `i`, kept level. The last point has no successor and takes the
// direction of the segment leading to it. Fewer than two points, or neighbours less than about 1
// cm apart on the ground, give the identity rotation, since no direction can be derived from them.
Quaternion facing(const std::vector<Vector3>& pts, size_t i) {
    if (pts.size() < 2) return Quaternion::identity();
    Vector3 d = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
    d.y = 0;
    return d.sqrMagnitude() > 1e-4f ? Quaternion::LookRotation(d.normalized()) : Quaternion::identity();
}

std::shared_ptr<AudioClip> clip(const std::string& name) { return Resources::Load<AudioClip>("sounds/" + name); }

// A looping source starts by itself; a one-shot such as "crash" stays silent until something plays
// it. Each call adds another AudioSource, so one object can carry several sounds.
AudioSource* sound(GameObject* go, const std::string& name, float volume, bool loop = false) {
    AudioSource* a = go->AddComponent<AudioSource>();
    a->playOnAwake = loop;
    a->loop = loop;
    a->volume = volume;
    a->spatialBlend = 1;
    a->clip = clip(name);
    return a;
}

// `at` is a world position even though the object has a parent. It is created inactive, so no
// smoke shows until the object is activated.
GameObject* smoke(const std::string& name, Transform* parent, const Vector3& at) {
    GameObject* s = GameObject::Create(name, parent);
    s->transform()->SetPositionAndRotation(at, Quaternion::Euler(-90, 0, 0));
    s->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
    s->SetActive(false);
    return s;
}

// The safe place / GPS target: a trigger with the finish line, under a light column.
GameObject* endZone(Transform* parent, const Vector3& at) {
    GameObject* z = GameObject::Create("EndZone", parent);
    z->transform()->SetPosition(at);
    auto* box = z->AddComponent<BoxCollider>();
    // With a height of 5 m around a centre at 2 m, the trigger reaches from 0.5 m below the point
    // to 4.5 m above it, so a slightly uneven ground does not leave a gap under it.
    box->SetCenter(Vector3(0, 2, 0));
    box->SetSize(Vector3(14, 5, 14));
    box->SetIsTrigger(true);
    z->AddComponent<EndMission>();
    MeshBuilder b;
    b.AddCylinder({0, 0.08f, 0}, 7.0f, 0.16f, 24, Color32(255, 255, 255));
    b.AddCylinder({0, 12, 0}, 4.0f, 24.0f, 16, Color32(255, 255, 255), false);
    auto mat = std::make_shared<Material>("transparent");
    mat->name = "EndZone";
    mat->color = Color(0.25f, 0.95f, 0.45f, 0.45f);
    // The visible mark is a child of its own, apart from the trigger and its script, so it can be
    // changed without touching the finish logic. Both cylinders are centred at half their height
    // and therefore stand on the ground.
    GameObject* mark = GameObject::Create("Marker", z->transform());
    mark->AddComponent<MeshFilter>(b.Build("EndZone"));
    mark->AddComponent<MeshRenderer>(mat);
    return z;
}

// Makes one object per waypoint, named from "1", half a metre above the road and turned along the
// route. Their transforms are appended to `out` in driving order, which is the order the car
// controller receives.
GameObject* routeObject(Transform* parent, const std::vector<Vector3>& pts, std::vector<Ref<Transform>>& out) {
    GameObject* route = GameObject::Create("Route", parent);
    for (size_t i = 0; i < pts.size(); ++i) {
        GameObject* n = GameObject::Create(std::to_string(i + 1), route->transform());
        n->transform()->SetPositionAndRotation(pts[i] + Vector3(0, 0.5f, 0), facing(pts, i));
        out.push_back(n->transform());
    }
    return route;
}

// Setup shared by the three mission types that use AICarController; each case of Build then adds
// its own waypoints or chase mode. The layout's speed is in km/h, and dividing by 3.6 gives m/s:
// 90 becomes 25.
AICarController* aiCar(GameObject* car, const PursuitLayout& l) {
    auto* ai = car->AddComponent<AICarController>();
    ai->originalMaxSpeed = l.speed;
    ai->currentMaxSpeed = l.speed;
    ai->maximumSpeedDiv36 = l.speed / 3.6f;
    ai->nextWaypointPassRadius = 14;
    // Our cars' front wheels turn quicker than the stock rates: at 100 km/h and more the
    // slow rates make the car weave off a straight road.
    ai->SteerATT = 4;
    ai->SteerACC = 2;
    ai->crashedSmokes = smoke("CrashSmoke", car->transform(), car->transform()->position() + Vector3(0, 1.2f, 1.6f));
    ai->engineSound = sound(car, "engine_loop", 0.5f, true);
    ai->crashSound = sound(car, "crash", 0.9f);
    return ai;
}

}  // namespace

// Register skips every type not listed here. The switch in Build must have a case for each of
// them, or the mission gets a root without its logic.
bool PursuitMissions::Serves(int type) {
    return type == Config::typeArrest || type == Config::typeShakeOff || type == Config::typeFollowMe ||
           type == Config::typeDriveBoss || type == Config::typeNoEscape;
}

// ---------------------------------------------------------------- layouts

PursuitLayouts PursuitMissions::Parse(const std::string& text, const WorldData& w) {
    PursuitLayouts out;
    auto problem = [&](const std::string& s) { out.problems.push_back("Pursuit layouts: " + s); };
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem("not valid JSON; no pursuit missions can be built");
        return out;
    }
    // The zones are read before the layouts because layouts refer to them by name.
    std::map<std::string, Rect> cities;
    if (doc.contains("cityZones") && doc["cityZones"].is_array())
        for (const json& c : doc["cityZones"]) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) continue;
            float x0 = num(c, "x0", 0), z0 = num(c, "z0", 0), x1 = num(c, "x1", 0), z1 = num(c, "z1", 0);
            // Corners may be given in any order; the smaller coordinates become the minimum, so
            // (50, 80) to (10, 20) is the rectangle from (10, 20) to (50, 80). A repeated name
            // replaces the earlier zone.
            cities[c["name"].get<std::string>()] =
                Rect::MinMaxRect(std::min(x0, x1), std::min(z0, z1), std::max(x0, x1), std::max(z0, z1));
        }
    if (!doc.contains("layouts") || !doc["layouts"].is_array()) {
        problem("no \"layouts\" list");
        return out;
    }
    for (const json& j : doc["layouts"]) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            problem("a layout without a name is skipped");
            continue;
        }
        PursuitLayout l;
        l.name = j["name"].get<std::string>();
        if (j.contains("car") && j["car"].is_string()) l.car = j["car"].get<std::string>();
        // Values left out keep the defaults of PursuitLayout. Speed is held between 10 and 250, so
        // a layout can neither stall its car at zero nor reverse it.
        l.speed = std::clamp(num(j, "speed", l.speed), 10.0f, 250.0f);
        l.crashSpeed = num(j, "crashSpeed", l.crashSpeed);
        l.behind = num(j, "behind", l.behind);
        l.ahead = num(j, "ahead", l.ahead);
        // The fraction is cut off before clamping: 3.7 gives 3 opponents, 12 gives 8 and -2 gives
        // none.
        l.opponents = std::clamp(int(num(j, "opponents", 0)), 0, 8);
        l.spacing = num(j, "spacing", l.spacing);
        if (j.contains("end") && j["end"].is_array() && j["end"].size() == 2 && j["end"][0].is_number() &&
            j["end"][1].is_number()) {
            l.hasEnd = true;
            l.end = onGround(w, j["end"][0].get<float>(), j["end"][1].get<float>());
        }
        std::string why;
        // A bad route or path costs the whole layout, as it may be half filled by then, while an
        // unknown city zone below is only reported and left out. A layout with no route at all is
        // accepted, and Build has to cope with an empty list.
        if (j.contains("route") && !legs(w, j["route"], l.route, why)) {
            problem(l.name + ": route: " + why + "; the layout is skipped");
            continue;
        }
        if (j.contains("path") && !legs(w, j["path"], l.path, why)) {
            problem(l.name + ": path: " + why + "; the layout is skipped");
            continue;
        }
        if (j.contains("cities") && j["cities"].is_array())
            for (const json& c : j["cities"])
                if (c.is_string()) {
                    auto it = cities.find(c.get<std::string>());
                    if (it != cities.end()) l.cities.push_back(it->second);
                    else problem(l.name + ": no city zone \"" + c.get<std::string>() + "\"");
                }
        // The name is still intact when it serves as the key, since std::move only casts and the
        // contents move in the assignment afterwards. A second layout of the same name replaces
        // the first.
        out.byName[l.name] = std::move(l);
    }
    return out;
}

// An empty `dir` means the default world data directory. An unreadable file gives an empty set
// with one problem entry, so the caller can go on without pursuit missions.
PursuitLayouts PursuitMissions::Load(const WorldData& world, const std::string& dir) {
    const std::string path = (dir.empty() ? WorldDataLoader::DefaultDir() : dir) + "/pursuits.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PursuitLayouts out;
        out.problems.push_back("Pursuit layouts: cannot read " + path + "; no pursuit missions can be built");
        return out;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), world);
}

// ---------------------------------------------------------------- cars

GameObject* PursuitMissions::BuildCar(const std::string& name, bool police, Transform* parent) {
    // Builds the physical car first, then lays the low-poly model over it with the same
    // measurements, and finally ties each visible wheel to its collider. The player's vehicle
    // controller is switched off in the spec; SimpleCarPhysic takes its place.
    CarSpec spec;
    spec.name = name;
    spec.layer = AILayer;
    spec.controller = false;
    spec.centerOfMass = {0, 0.35f, 0.1f};
    GameObject* car = CarBuilder::Build(spec, parent);
    CarStyle style;
    style.police = police;
    style.bodyColor = police ? Color(0.95f, 0.95f, 0.97f, 1) : Color(0.12f, 0.12f, 0.14f, 1);
    style.roofColor = police ? Color(0.10f, 0.25f, 0.62f, 1) : Color(0.55f, 0.05f, 0.06f, 1);
    style.length = spec.bodySize.z;
    style.width = spec.bodySize.x;
    style.wheelBase = spec.wheelBase;
    style.track = spec.trackWidth;
    style.wheelRadius = spec.wheelRadius;
    style.groundClearance = spec.groundClearance;
    GameObject* model = ModelBuilder::Car(style, car->transform());
    // Build finds the light bar by the path "Model/LightBar", so this name must stay.
    model->name = "Model";
    auto* physic = car->AddComponent<SimpleCarPhysic>();
    // Our sedan's rear tyres carry about 7 kN: the stock 1500 N m per wheel spins them up and
    // the car spins out at speed; 650 keeps the pull (3 m/s^2) within their grip.
    physic->EngineTorque = 650;
    Transform* colliders = car->transform()->Find("WheelColliders");
    for (int i = 0; i < 4; ++i) {
        Transform* hook = CarBuilder::WheelModel(car, i);
        Transform* wheel = model->transform()->Find(kPursuitWheelParts[i]);
        WheelCollider* w = nullptr;
        if (colliders && colliders->childCount() > i)
            w = colliders->GetChild(i)->gameObject()->GetComponent<WheelCollider>();
        if (w) {
            // The road tyres of the vehicle package: without its stability aids a car on the
            // plain curves spins out at speed.
            const HandlingPreset& road = HandlingPreset::Get(HandlingPreset::kRoad);
            w->forwardFriction = road.forward;
            w->forwardFriction.stiffness = road.driveGrip;
            w->sidewaysFriction = road.sideways;
            // Indices 0 and 1 are the front wheels. The rear gets 15 percent more sideways grip
            // than the preset, so that the tail holds better in curves.
            w->sidewaysFriction.stiffness = i < 2 ? road.frontGrip : road.rearGrip * 1.15f;
            (i < 2 ? physic->FrontWheels : physic->BackWheels).push_back(w);
        }
        if (!hook || !wheel) continue;
        // The model wheel moves under the hook and its own offset is cleared, so it sits exactly
        // where the hook is and follows it. The hook carries the script that links it to the
        // collider.
        wheel->SetParent(hook, false);
        wheel->SetLocalPosition(Vector3::zero());
        wheel->SetLocalRotation(Quaternion::identity());
        if (w) hook->gameObject()->AddComponent<SimpleCarWheel>()->CorrespondingCollider = w;
    }
    if (police)
        if (Transform* bar = model->transform()->Find("LightBar")) {
            auto* g = bar->gameObject()->AddComponent<Gyrophare>();
            // Returns null when the bar has no such lamp. The lights start at zero intensity and
            // are handed to Gyrophare, which is marked active here.
            auto lamp = [&](const char* n, const Color& c) -> Light* {
                Transform* t = bar->Find(n);
                if (!t) return nullptr;
                auto* l = t->gameObject()->AddComponent<Light>();
                l->type = LightType::Point;
                l->color = c;
                l->range = 8;
                l->intensity = 0;
                return l;
            };
            g->red = lamp("SirenRed", Color(1, 0.08f, 0.08f, 1));
            g->blue = lamp("SirenBlue", Color(0.1f, 0.3f, 1, 1));
            g->isActive = true;
        }
    // Runs last, when model, wheels and lamps are all in place. Inactive children are included,
    // and only those still on layer 0 are moved, so a part given a layer of its own keeps it.
    for (Transform* t : car->transform()->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->layer == 0) t->gameObject()->layer = AILayer;
    return car;
}

// ---------------------------------------------------------------- mission objects

GameObject* PursuitMissions::Build(const OneMission& m, const PursuitLayout& l, const WorldData& w) {
    // Must be the same name that Register gives the prefab, "M" with the spot id.
    GameObject* root = GameObject::Create("M" + std::to_string(m.spotId) + "-prefab");
    GameObject* mission = GameObject::Create("Mission", root->transform());
    Transform* mt = mission->transform();
    const Quaternion startRot = Quaternion::Euler(0, m.startYaw, 0);
    const Vector3 start = onGround(w, m.startPosition.x, m.startPosition.z);
    const Vector3 fwd = startRot * Vector3::forward();
    GameObject* caught = smoke("CrashedSmokes", mt, start);
    // The player's way to the end (the GPS target), for the autoplay.
    if (!l.path.empty()) {
        GameObject* path = GameObject::Create("Path", mt);
        for (size_t i = 0; i < l.path.size(); ++i)
            GameObject::Create(std::to_string(i + 1), path->transform())->transform()->SetPosition(l.path[i]);
        // The end becomes one more numbered point after the path: a path of six points gets it as
        // "7". Without a path no such point is made, even if the layout has an end.
        if (l.hasEnd)
            GameObject::Create(std::to_string(l.path.size() + 1), path->transform())->transform()->SetPosition(l.end);
    }

    // Cars are set 0.2 m above the surface so that they drop onto their wheels instead of starting
    // inside the road.
    auto placeCar = [&](GameObject* car, const Vector3& at, const Quaternion& rot) {
        car->transform()->SetPositionAndRotation(at + Vector3(0, 0.2f, 0), rot);
    };

    switch (m.Type) {
        case Config::typeArrest: {
            std::vector<Ref<Transform>> wps;
            routeObject(mt, l.route, wps);
            GameObject* car = BuildCar("Fugitive", false, mt);
            // The fugitive starts on the first waypoint, or 40 m ahead of the player when the
            // layout has no route.
            placeCar(car, l.route.empty() ? start + fwd * 40.0f : l.route.front(), facing(l.route, 0));
            AICarController* ai = aiCar(car, l);
            ai->waypointsContainer = wps;
            ai->carCanCrash = true;
            ai->minSpdForCrash = l.crashSpeed;
            auto* c = mission->AddComponent<ArrestMain>();
            c->aiCar = ai;
            c->CrashedSmokes = caught;
            // The fly-by: from above and beside the fugitive, looking at it.
            const Vector3 at = car->transform()->position();
            const Quaternion rot = facing(l.route, 0);
            GameObject* cam = GameObject::Create("IntroCamera", mt);
            // The offset is turned with the route: 22 m to the left, 14 m up and 18 m behind the
            // fugitive.
            cam->transform()->SetPositionAndRotation(at + rot * Vector3(-22, 14, -18), rot);
            GameObject* look = GameObject::Create("IntroLook", mt);
            look->transform()->SetPosition(at + Vector3(0, 1, 0));
            c->CameraFirstPos = cam->transform();
            c->CameraFirstLook = look->transform();
            break;
        }
        case Config::typeShakeOff: {
            GameObject* car = BuildCar("Police", true, mt);
            // The offset point goes through onGround again, because the road `behind` metres back
            // may lie higher or lower than the start.
            placeCar(car, onGround(w, (start - fwd * l.behind).x, (start - fwd * l.behind).z), startRot);
            AICarController* ai = aiCar(car, l);
            ai->_AIType = AICarController::ChasePlayer;
            ai->Gyrophare = car->transform()->Find("Model/LightBar")
                                ? car->transform()->Find("Model/LightBar")->gameObject()
                                : nullptr;
            ai->engineSound = sound(car, "siren", 0.6f, true);
            auto* c = mission->AddComponent<ShakeoffMain>();
            c->aiCar = ai;
            c->CrashedSmokes = caught;
            if (l.hasEnd) c->Endmission = endZone(mt, l.end);
            c->shakenSound = sound(mission, "coin", 0.8f);
            break;
        }
        case Config::typeFollowMe: {
            size_t from = nearestIndex(l.route, start + fwd * l.ahead);
            // The part of the route before the lead car's place is cut off, so that it does not
            // turn back to earlier waypoints. The min keeps the iterator valid.
            std::vector<Vector3> way(l.route.begin() + long(std::min(from, l.route.size())), l.route.end());
            std::vector<Ref<Transform>> wps;
            routeObject(mt, way, wps);
            GameObject* car = BuildCar("Lead", true, mt);
            placeCar(car, way.empty() ? start + fwd * l.ahead : way.front(), facing(way, 0));
            AICarController* ai = aiCar(car, l);
            ai->waypointsContainer = wps;
            ai->CrashIfStoped = false;
            auto* c = mission->AddComponent<FollowCar>();
            c->aiCar = ai;
            c->CrashedSmokes = caught;
            break;
        }
        case Config::typeDriveBoss: {
            auto* c = mission->AddComponent<DriverMain>();
            c->cityZones = l.cities;
            if (l.hasEnd) c->endZone = endZone(mt, l.end);
            c->violationSound = sound(mission, "siren", 0.7f);
            c->CrashedSmokes = caught;
            break;
        }
        case Config::typeNoEscape: {
            auto* c = mission->AddComponent<NoescapeMain>();
            c->outSound = sound(mission, "coin", 0.8f);
            c->CrashedSmokes = caught;
            // Check zones along the route, each with a point in either lane.
            GameObject* checks = GameObject::Create("Checks", mt);
            std::vector<AIChecks*> all;
            size_t first = nearestIndex(l.route, start + fwd * l.ahead);
            // Every third waypoint, about 60 m apart, beginning three past the first opponent's
            // place: if that is index 2, the zones stand at 5, 8, 11 and so on. A route too short
            // for this yields no zones.
            for (size_t i = first + 3; i < l.route.size(); i += 3) {
                GameObject* g = GameObject::Create("Check" + std::to_string(all.size() + 1), checks->transform());
                g->transform()->SetPositionAndRotation(l.route[i], facing(l.route, i));
                for (float side : {-2.5f, 2.5f}) {
                    GameObject* p = GameObject::Create(side < 0 ? "L" : "R", g->transform());
                    p->transform()->SetLocalPosition(Vector3(side, 0, 0));
                }
                auto* ch = g->AddComponent<AIChecks>();
                ch->minDistanceOK = 14;
                // Links the zones into a chain in route order; the last one keeps its default
                // `nextId`.
                if (!all.empty()) all.back()->nextId = ch;
                all.push_back(ch);
            }
            for (int k = 0; k < l.opponents; ++k) {
                // Spacing becomes whole waypoints: at 30 m, opponent 1 is 30 / 20 = 1.5, rounded
                // to 2 points ahead, and opponent 2 is 3 points ahead. The index stops at the
                // route's end. With an empty route it is not used to read a point, as facing()
                // returns early and the car goes to the start.
                size_t at =
                    std::min(l.route.size() - 1, first + size_t(std::lround(l.spacing * float(k) / kWaypointStep)));
                GameObject* car = BuildCar("Opponent" + std::to_string(k + 1), false, mt);
                // Even numbers stand 2.5 m to the right and odd ones to the left, matching the
                // lane points of the check zones.
                Vector3 side = facing(l.route, at) * Vector3::right() * (k % 2 ? -2.5f : 2.5f);
                placeCar(car, l.route.empty() ? start : l.route[at] + side, facing(l.route, at));
                auto* move = car->AddComponent<AIMoveToPoint>();
                move->maxSpeed = l.speed;
                auto* ai = car->AddComponent<AIMain>();
                ai->firstCheck = all.empty() ? nullptr : all.front();
                ai->modeCourse = 1;
                // Staggers the departures: 1, 1.4, 1.8 and so on for successive opponents.
                ai->waitBegin = 1 + 0.4f * float(k);
                sound(car, "engine_loop", 0.4f, true);
            }
            break;
        }
        default:
            Debug::LogWarning("Pursuits: mission " + std::to_string(m.Id) + " has a type (" + std::to_string(m.Type) +
                              ") this layout cannot serve");
            break;
    }
    return root;
}

void PursuitMissions::Register(ResourceRegistry& resources, const WorldData& world,
                               std::shared_ptr<const PursuitLayouts> layouts) {
    if (!layouts) return;
    // A ghost passes through everything but the ground.
    for (int l = 0; l < 32; ++l)
        if (l != 9) Physics::IgnoreLayerCollision(AICarController::GhostLayer, l, true);
    // The factories may run long after this call, so they hold their own copies. The world is
    // copied once and shared by all of them; mission and layout are copied one by one below.
    auto w = std::make_shared<WorldData>(world);
    for (const auto& mp : Config::AllMissions) {
        // Build places everything relative to the mission's start position and yaw, so a mission
        // without a start anchor is left out.
        if (!mp || !Serves(mp->Type) || !mp->hasStartAnchor) continue;
        const PursuitLayout* l = layouts->Find(mp->layout);
        if (!l) {
            Debug::LogWarning("Pursuits: mission " + std::to_string(mp->Id) + " names the layout \"" + mp->layout +
                              "\" that data/world/pursuits.json does not have; it has no world object");
            continue;
        }
        auto record = std::make_shared<OneMission>(*mp);
        auto layout = std::make_shared<PursuitLayout>(*l);
        const std::string name = "M" + std::to_string(mp->spotId) + "-prefab";
        // Two closures in turn: the outer one makes the Prefab for the resource registry, and the
        // inner one, stored in that Prefab, calls Build. Registering therefore creates no world
        // objects.
        resources.Register<Prefab>("mission/" + name, [record, layout, w, name] {
            return std::make_shared<Prefab>(Prefab{name, [record, layout, w] { return Build(*record, *layout, *w); }});
        });
    }
}

// Null when there is no runtime or nothing has been set in it, so callers must test the result.
std::shared_ptr<const PursuitLayouts> PursuitMissions::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    PursuitLayoutsHolder* h = rt->FindObjectOfType<PursuitLayoutsHolder>(true);
    return h ? h->data : nullptr;
}

// Reuses the holder if the scene has one, so that Current finds a single set of layouts; otherwise
// it creates the object. Without a runtime the call does nothing.
void PursuitMissions::SetCurrent(std::shared_ptr<const PursuitLayouts> l) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    PursuitLayoutsHolder* h = rt->FindObjectOfType<PursuitLayoutsHolder>(true);
    if (!h) h = GameObject::Create("PursuitLayouts")->AddComponent<PursuitLayoutsHolder>();
    h->data = std::move(l);
}

}  // namespace sp
