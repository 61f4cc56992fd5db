/*
 * Builds the visible water and the trigger volumes as children of one root. One mesh carries the
 * sea, rivers and lakes, a second collects the areas marked visual, and each entry of w.water gets
 * its own object with a trigger box and a WaterZone. The first mesh is derived from the terrain
 * and river data but the volumes from w.water, so a change of extent has to be made on both sides.
 */
#include "content/world/WaterBuilder.h"

#include <cmath>

#include "content/world/WaterZone.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"

namespace sp {

namespace {

// Approximates the circle by a fan. The quad's last two corners coincide, which leaves one
// triangle per segment.
void disc(MeshBuilder& b, const Vector3& c, float r, int segs, Color32 col) {
    for (int k = 0; k < segs; ++k) {
        float a0 = 2 * Mathf::PI * float(k) / float(segs), a1 = 2 * Mathf::PI * float(k + 1) / float(segs);
        Vector3 p0 = c + Vector3(std::sin(a0), 0, std::cos(a0)) * r;
        Vector3 p1 = c + Vector3(std::sin(a1), 0, std::cos(a1)) * r;
        b.AddQuad(c, p0, p1, p1, col);  // clockwise from above: centre, then round by increasing bearing
    }
}

}  // namespace

GameObject* WaterBuilder::Build(const WorldData& w, WorldKit& kit, Transform* parent,
                                std::vector<std::pair<GameObject*, const WaterArea*>>* volumes) {
    GameObject* root = GameObject::Create("Water", parent);
    const float sea = w.terrain.seaLevel;
    const Color32 white(255, 255, 255);

    // Surfaces: the sea up to just past the coast (the land hides what lies under it),
    // the river as a strip, the lake as a disc.
    MeshBuilder surf;
    float half = w.halfSize();
    // With default terrain this is -880 + 35 + 80 = -765, so the plane runs from -1700 to -765. A
    // coast line far south of the world leaves north below -half, and no sea is drawn.
    float north = w.terrain.coastZ + 1.4f * std::fabs(w.terrain.coastAmplitude) + 80.0f;
    if (north > -half) {
        float depth = north + half;
        surf.AddPlane(Vector3(0, sea, (north - half) * 0.5f), w.terrain.size, depth, 16, 6, white);
    }
    for (const RiverData& r : w.rivers) {
        std::vector<Vector3> pts;
        for (const PathSample& q : r.samples) pts.push_back(Vector3(q.position.x, sea, q.position.z));
        surf.AddRoadStrip(pts, r.width + r.bank * 1.2f, 20.0f, white);
        if (r.lakeRadius > 0 && !pts.empty()) disc(surf, pts.back(), r.lakeRadius + r.bank * 0.6f, 28, white);
    }
    if (surf.vertexCount() > 0) WorldKit::MeshObject("Surface", root->transform(), surf.Build("Water"), kit.water, 4);

    MeshBuilder shallowLook;
    for (const WaterArea& a : w.water) {
        std::string name = (a.deep ? "DeepWater " : "ShallowWater ") + a.name;
        GameObject* g = GameObject::Create(name, root->transform());
        g->transform()->SetPosition(Vector3(a.center.x, (a.top + a.bottom) * 0.5f, a.center.z));
        g->transform()->SetRotation(Quaternion::Euler(0, a.yaw, 0));
        if (a.deep) g->layer = kDeepWaterLayer;
        else g->tag = "ShallowWater";
        auto* box = g->AddComponent<BoxCollider>();
        // size.y is the length along the yaw direction, hence the box's z. The 0.1 m minimum keeps
        // the box from turning flat or inside out when top is not above bottom.
        box->SetSize(Vector3(a.size.x, std::max(0.1f, a.top - a.bottom), a.size.y));
        box->SetIsTrigger(true);
        auto* zone = g->AddComponent<WaterZone>();
        zone->deep = a.deep;
        zone->surfaceY = a.center.y;
        // Hands out pointers into w.water, which stay valid only while that vector is neither
        // resized nor destroyed.
        if (volumes) volumes->push_back({g, &a});
        if (a.visual) {
            // Bakes the area's pose into the vertices, so that many areas can share a single mesh
            // object.
            shallowLook.SetTransform(Vector3(a.center.x, a.center.y, a.center.z), Quaternion::Euler(0, a.yaw, 0));
            shallowLook.AddPlane(Vector3::zero(), a.size.x, a.size.y, 2, 2, white);
            shallowLook.ResetTransform();
        }
    }
    if (shallowLook.vertexCount() > 0)
        WorldKit::MeshObject("Shallow Surface", root->transform(), shallowLook.Build("ShallowWater"), kit.shallow, 0);
    return root;
}

}  // namespace sp
