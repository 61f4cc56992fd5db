/*
 * Turns the world's prop list into game objects. Build first passes over the props and sorts them
 * by group and tile: still ones go straight into that group's mesh builders and collision meshes
 * through PropModels, movable ones are only remembered. A second pass makes an object for each
 * group, hangs the merged meshes and colliders on it and calls MakeMovable for the rest. Data
 * pointers handed out through groupsOut can point into the WorldData, which must then outlive
 * their use.
 */
#include "content/world/PropBuilder.h"

#include <cmath>
#include <map>
#include <string>

#include "content/world/PropModels.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelBuilder.h"

namespace sp {

namespace {

const Color kCarPaint[] = {{0.78f, 0.12f, 0.12f, 1}, {0.12f, 0.24f, 0.62f, 1}, {0.92f, 0.92f, 0.92f, 1},
                           {0.12f, 0.12f, 0.13f, 1}, {0.80f, 0.66f, 0.16f, 1}, {0.24f, 0.50f, 0.28f, 1}};

// What the first pass gathers for one group or tile. The movables point into the world's prop
// list, which must not change while Build runs.
struct Group {
    const PropGroupData* data = nullptr;
    std::string name;
    MeshBuilder buildings, scenery, small;
    std::shared_ptr<CollisionMesh> solid = std::make_shared<CollisionMesh>();
    std::shared_ptr<CollisionMesh> soft = std::make_shared<CollisionMesh>();
    std::vector<const PropData*> movables;
};

}  // namespace

GameObject* PropBuilder::MakeMovable(WorldKit& kit, const std::string& type, int variant, Transform* parent,
                                     const Vector3& position, float yaw) {
    GameObject* g = nullptr;
    Vector3 center, size;
    float mass = 20;
    if (type == "parkedCar") {
        CarStyle style;
        style.police = false;
        // The remainder keeps a large variant inside the table and abs a negative one: -7 gives 7
        // % 6 = 1, the second colour.
        style.bodyColor = kCarPaint[size_t(std::abs(variant)) % std::size(kCarPaint)];
        style.roofColor = style.bodyColor;
        g = ModelBuilder::Car(style, parent);
        g->name = "Parked Car";
        // Half the box height, so the box stands on the car's origin and reaches from 0 to 1.5 m.
        center = Vector3(0, 0.75f, 0);
        size = Vector3(style.width, 1.5f, style.length);
        mass = 1100;
    } else {
        const MovableProp& mp = kit.Movable(type);
        g = WorldKit::MeshObject(type, parent, mp.mesh, kit.lit, 0);
        center = mp.boxCenter;
        size = mp.boxSize;
        mass = mp.mass;
    }
    g->tag = "RigidKine";
    g->transform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
    auto* box = g->AddComponent<BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    auto* body = g->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetIsKinematic(true);
    return g;
}

GameObject* PropBuilder::Build(const WorldData& w, WorldKit& kit, Transform* parent,
                               std::vector<std::pair<GameObject*, const PropGroupData*>>* groupsOut) {
    GameObject* root = GameObject::Create("Props", parent);
    // A group switched by distance is cut into square tiles, each its own object standing
    // at the middle of its props: a group spread over the map (the countryside, the lamps
    // along the roads) then shows where the car is, not by its distance from the map's
    // middle. The merged meshes keep their world-space vertices.
    std::map<std::string, const PropGroupData*> dataOf;
    // When two groups share a name, the later one wins.
    for (const PropGroupData& g : w.groups) dataOf[g.name] = &g;
    // Static because its address can leave the function through groupsOut.
    static const PropGroupData kDefault{"Props", "object"};
    std::map<std::string, Group> groups;
    std::map<std::string, std::pair<Vector3, int>> middles;
    for (const PropData& p : w.props) {
        auto it = dataOf.find(p.group);
        const PropGroupData* data = it == dataOf.end() ? &kDefault : it->second;
        std::string key = p.group;
        // Rounding down keeps the tiles equal on both sides of 0: a prop at x = 950, z = -10 falls
        // in tile 2,-1. Cutting off the fraction would put z = -10 and z = 10 in one tile.
        if (data->distance != "none" && !data->distance.empty())
            key += " " + std::to_string(int(std::floor(p.position.x / kTileSize))) + "," +
                   std::to_string(int(std::floor(p.position.z / kTileSize)));
        Group& g = groups[key];
        g.data = data;
        // Movable props count towards the middle too, so this comes before they are set aside.
        // Height is left out, which puts the group objects at y = 0.
        auto& [sum, n] = middles[key];
        sum += Vector3(p.position.x, 0, p.position.z);
        ++n;
        if (PropModels::IsMovable(p.type)) {
            g.movables.push_back(&p);
            continue;
        }
        PropSinks sinks{&g.buildings, &g.scenery, &g.small, g.solid.get(), g.soft.get()};
        PropModels::AddStatic(p, sinks);
    }
    for (auto& [name, g] : groups) {
        GameObject* go = GameObject::Create(name, root->transform());
        const auto& [sum, n] = middles[name];
        const Vector3 middle = n > 0 ? sum / float(n) : Vector3::zero();
        // The group is placed before it has children; moved later, it would carry them along.
        go->transform()->SetPosition(middle);
        // Without this, a group whose middle is at x = 600 would show its merged props 600 m too
        // far along x.
        auto atWorldOrigin = [&](GameObject* child) { child->transform()->SetPosition(Vector3::zero()); };
        if (g.buildings.vertexCount() > 0)
            atWorldOrigin(WorldKit::MeshObject("Buildings", go->transform(), g.buildings.Build(name + " buildings"),
                                               kit.lit, kBuildingLayer));
        if (g.scenery.vertexCount() > 0)
            atWorldOrigin(WorldKit::MeshObject("Scenery", go->transform(), g.scenery.Build(name + " scenery"), kit.lit,
                                               kSceneryLayer));
        if (g.small.vertexCount() > 0)
            atWorldOrigin(WorldKit::MeshObject("Small", go->transform(), g.small.Build(name + " small"), kit.lit, 0));
        // The layer follows the collider, not the mesh: containers are drawn with the scenery, but
        // their boxes are solid and land on the building layer.
        if (!g.solid->triangles.empty()) {
            GameObject* c = GameObject::Create("Solid", go->transform());
            atWorldOrigin(c);
            c->layer = kBuildingLayer;
            c->AddComponent<MeshCollider>()->SetMesh(g.solid);
        }
        if (!g.soft->triangles.empty()) {
            GameObject* c = GameObject::Create("Soft", go->transform());
            atWorldOrigin(c);
            c->tag = "Props";
            c->layer = kSceneryLayer;
            c->AddComponent<MeshCollider>()->SetMesh(g.soft);
        }
        for (const PropData* p : g.movables) {
            if (p->type == "barrels") {
                // A little pile of three.
                for (int k = 0; k < 3; ++k) {
                    // k = 0, 1, 2 gives (-0.7, 0), (0, 0.6) and (0.7, 0) in x and z, turned with
                    // the pile's yaw.
                    Vector3 off =
                        Quaternion::Euler(0, p->yaw, 0) * Vector3(float(k - 1) * 0.7f, 0, float(k % 2) * 0.6f);
                    MakeMovable(kit, "barrel", p->variant, go->transform(), p->position + off, p->yaw);
                }
                continue;
            }
            MakeMovable(kit, p->type, p->variant, go->transform(), p->position, p->yaw);
        }
        if (groupsOut) groupsOut->push_back({go, g.data});
    }
    return root;
}

}  // namespace sp
