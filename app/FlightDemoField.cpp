/*
 * Prepares the ground a scripted flight runs over: options for a headless, non-persistent runtime,
 * then box and terrain colliders placed as scene objects. The caller makes its Runtime from the
 * options first and builds the field afterwards.
 */
#include "app/FlightDemoField.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace sp {

RuntimeOptions FlightDemoOptions(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.persistent = false;
    // A seed of 0 counts as unset and becomes 1.
    ro.seed = o.seed ? o.seed : 1;
    ro.headless = true;
    return ro;
}

GameObject* FlightDemoBox(const char* name, int layer, const Vector3& at, const Vector3& size) {
    GameObject* g = GameObject::Create(name);
    g->layer = layer;
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
}

void BuildFlightDemoField(float size, const Vector3& pad) {
    Config::Step = Config::stepInGame;  // flying; no mission runs (free flight)
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = 9;
    ground->tag = "Terrain";
    // The terrain grows from its corner towards +X and +Z: size 1600 starts at -800 and ends at
    // 800.
    ground->transform()->SetPosition(Vector3(-size * 0.5f, 0, -size * 0.5f));
    ground->AddComponent<TerrainCollider>()->SetTerrainData(TerrainCollider::Flat(size, size, 3));
    // A box is placed by its centre: pad.y 0.5 gives centre 0.25, height 0.5, top at 0.5.
    FlightDemoBox("Helipad", 9, Vector3(pad.x, pad.y * 0.5f, pad.z), Vector3(14, pad.y, 14));
}

}  // namespace sp
