/*
 * Turns a table of named flight routes into mission objects and registers one prefab per route.
 * Registration stores only builders; when one runs, it looks its route up again by layout name,
 * lays a chain of arrival points over the terrain and sets an AI copter at the start, facing the
 * first point. Heights in the table are relative, so the world should be present by then for them
 * to follow the terrain.
 */
#include "content/HeliMissions.h"

#include <memory>

#include "air/AiMove.h"
#include "air/FollowMeCopter.h"
#include "air/FollowMeCopterMission.h"
#include "air/HeliMissionVehicle.h"
#include "content/GameplayScene.h"
#include "content/HelicopterPrefab.h"
#include "content/world/WorldData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "missions/ParcoursInit.h"

namespace sp {

namespace {

// Without a world the ground counts as 0, so route heights become absolute y values.
float groundAt(float x, float z) {
    std::shared_ptr<const WorldData> w = GameplayScene::World();
    return w ? w->GroundHeight(x, z) : 0.0f;
}

}  // namespace

const std::vector<HeliRoute>& HeliMissions::Routes() {
    static const std::vector<HeliRoute> routes = {
        // Round the airfield and its hangars, low and easy.
        {"airfield-loop",
         {642, 28, -400},
         {{650, 35, -250},
          {720, 35, -60},
          {880, 40, 60},
          {1040, 40, -80},
          {1000, 35, -300},
          {800, 30, -400},
          {680, 25, -410}},
         15},
        // Up the Central Avenue over the homes and the village, and back down.
        {"city-run",
         {-58, 30, -530},
         {{0, 40, -380},
          {0, 45, -150},
          {120, 50, 60},
          {320, 50, 80},
          {300, 55, 330},
          {120, 50, 440},
          {0, 45, 260},
          {-60, 40, 60}},
         15},
    };
    return routes;
}

GameObject* HeliMissions::BuildFollow(const std::string& layout) {
    const HeliRoute* route = nullptr;
    // There is no break, so if two routes shared a layout name the later one would win.
    for (const HeliRoute& r : Routes())
        if (r.layout == layout) route = &r;
    if (!route) {
        Debug::LogWarning("HeliMissions: no route \"" + layout + "\"");
        return nullptr;
    }
    GameObject* root = GameObject::Create("FollowCopter");
    root->AddComponent<HeliMissionVehicle>();
    std::vector<ParcoursInit*> points;
    for (size_t i = 0; i < route->points.size(); ++i) {
        const Vector3& p = route->points[i];
        GameObject* g = GameObject::Create("ParcoursPos" + std::to_string(i + 1), root->transform());
        // A point of (650, 35, -250) over ground at height 2 ends up at y = 37.
        g->transform()->SetPosition(Vector3(p.x, groundAt(p.x, p.z) + p.y, p.z));
        auto* pi = g->AddComponent<ParcoursInit>();
        pi->minDistanceOK = route->arrive;
        // Links run forward only and none is added to the last point, so the route is an open
        // chain.
        if (!points.empty()) points.back()->nextId.push_back(pi);
        points.push_back(pi);
    }
    const Vector3& s = route->start;
    GameObject* ai = HelicopterPrefab::BuildAi(root->transform());
    // A route without points still gets a heading: 10 units along +z from the start.
    const Vector3 first = points.empty() ? Vector3(s.x, 0, s.z + 10) : points[0]->transform()->position();
    ai->transform()->SetPosition(Vector3(s.x, groundAt(s.x, s.z) + s.y, s.z));
    Vector3 look = first - ai->transform()->position();
    // Dropping the height difference keeps the copter level; if nothing is left, it faces forward,
    // as a zero vector has no direction.
    look.y = 0;
    ai->transform()->SetRotation(Quaternion::LookRotation(look.sqrMagnitude() > 0 ? look : Vector3::forward()));
    auto* f = ai->AddComponent<FollowMeCopter>();
    f->waitBegin = 6;  // s of play for the player to start the engine and lift off
    if (!points.empty()) f->currentPos = points[0];
    return root;
}

void HeliMissions::Register() {
    auto& res = Runtime::Current().resources();
    for (const HeliRoute& r : Routes()) {
        const std::string path = FollowMeCopterPrefabPath(r.layout);
        if (res.Has<Prefab>(path)) continue;
        const std::string layout = r.layout;
        res.Register<Prefab>(path, [layout] {
            return std::make_shared<Prefab>(Prefab{"FollowCopter", [layout] { return BuildFollow(layout); }});
        });
    }
}

}  // namespace sp
