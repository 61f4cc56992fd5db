// Procedural meshes: indices in range, every triangle wound to face where its normals
// point, closed shapes facing outwards; roads, terrain, the car and the helicopter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/StaticBatching.h"

using namespace sp;

namespace {

RuntimeOptions quietMesh() {
    RuntimeOptions o;
    o.persistent = false;
    return o;
}

// Checks the invariants every mesh we make must hold; `center` set: closed and convex
// around it, so every face must point away from it.
void expectConsistent(const Mesh& m, const char* what, const Vector3* center = nullptr) {
    std::string why;
    // Validity comes first because the loops below use the indices unchecked: one past the end
    // would read outside the vertex array. A failed ASSERT leaves this helper but not the test
    // that called it.
    ASSERT_TRUE(m.IsValid(&why)) << what << ": " << why;
    ASSERT_GT(m.indexCount(), 0u) << what;
    // One normal per vertex is needed before the loop, which looks both up with the same index.
    ASSERT_EQ(m.normals().size(), m.vertices().size()) << what;
    for (const Vector3& n : m.normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f) << what;
    // Faults are counted and reported once per mesh, so a wrongly wound shape gives one message
    // and not hundreds.
    int bad = 0, inward = 0;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& idx = m.GetTriangles(s);
        ASSERT_EQ(idx.size() % 3, 0u) << what;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 &a = m.vertices()[idx[i]], &b = m.vertices()[idx[i + 1]], &c = m.vertices()[idx[i + 2]];
            // The cross product of two edges points to the side the winding faces. Its length is
            // twice the area and only the sign of the dot products matters, so it isn't
            // normalised; a triangle of no area gives 0 and counts as bad.
            Vector3 face = Vector3::Cross(b - a, c - a);
            Vector3 vn = m.normals()[idx[i]] + m.normals()[idx[i + 1]] + m.normals()[idx[i + 2]];
            if (Vector3::Dot(face, vn) <= 0) ++bad;
            // In a convex shape the centre lies behind the plane of every face, so the way from it
            // to the triangle's centroid must agree with the face direction. A dented shape could
            // fail this although it is sound, hence the optional centre.
            if (center && Vector3::Dot(face, (a + b + c) / 3.0f - *center) <= 0) ++inward;
        }
    }
    EXPECT_EQ(bad, 0) << what << ": triangles wound against their normals";
    EXPECT_EQ(inward, 0) << what << ": triangles facing inwards";
}

TEST(MeshBuilder, PrimitivesAreConsistentAndSized) {
    // The size is the expected bounding box, so radii appear doubled: the cylinder of radius 0.5
    // and height 2 is {1, 2, 1}. The plane isn't closed and has no inside, so it gets no centre.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vector3 size;
        bool closed;
    } cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({2, 3, 4});
         },
         {2, 3, 4},
         true},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, true},
        {"sphere", [] { return MeshBuilder::Sphere(1.0f, 12, 8); }, {2, 2, 2}, true},
        {"cone", [] { return MeshBuilder::Cone(1.0f, 2.0f, 12); }, {2, 2, 2}, true},
        {"plane", [] { return MeshBuilder::Plane(10, 6, 3); }, {10, 0, 6}, false},
    };
    for (const Case& c : cases) {
        auto m = c.make();
        Vector3 zero = Vector3::zero();
        expectConsistent(*m, c.name, c.closed ? &zero : nullptr);
        // The round shapes reach their full width because 12 sides put vertices on both the x and
        // the z axis. A ring turned by half a side would measure 2 * cos 15 = 1.93 for the cone,
        // outside the tolerance.
        Vector3 sz = m->bounds().size();
        EXPECT_NEAR(sz.x, c.size.x, 0.02f) << c.name;
        EXPECT_NEAR(sz.y, c.size.y, 0.02f) << c.name;
        EXPECT_NEAR(sz.z, c.size.z, 0.02f) << c.name;
        EXPECT_NEAR(m->bounds().center.magnitude(), 0.0f, 0.02f) << c.name;
    }
    // Plane faces up, box has one quad per face.
    auto plane = MeshBuilder::Plane(2, 2, 1);
    for (const Vector3& n : plane->normals()) EXPECT_EQ(n, Vector3::up());
    // 6 faces of 2 triangles with 3 indices each.
    EXPECT_EQ(MeshBuilder::Box()->indexCount(), 36u);
}

TEST(MeshBuilder, TransformsKeepPartsFacingOut) {
    MeshBuilder b;
    // Turned, scaled unevenly and mirrored: still outward, normals still unit.
    b.SetTransform(Vector3(5, 0, 0), Quaternion::Euler(30, 45, 10), Vector3(2, 0.5f, 1));
    // The sphere is added at the local origin, so the builder's translation puts its centre at (5,
    // 0, 0), the point the outward check is given.
    b.AddSphere(Vector3::zero(), 1, 10, 6);
    auto turned = b.Build();
    Vector3 c(5, 0, 0);
    expectConsistent(*turned, "turned sphere", &c);

    // A mirror turns clockwise triangles counterclockwise, so the builder has to swap their order
    // or the box would be inside out. The box centre goes from x = 3 to -3. The builder is used
    // again here: were the sphere still in it, its faces turned towards -3 would count as inward.
    b.SetTransform(Matrix4x4::Scale(Vector3(-1, 1, 1)));
    b.AddBox(Vector3(3, 0, 0), Vector3(1, 1, 1));
    auto mirrored = b.Build();
    Vector3 mc(-3, 0, 0);
    expectConsistent(*mirrored, "mirrored box", &mc);

    MeshBuilder again;
    // The same rule for a finished mesh that is copied in: mirrored in z, its triangles need their
    // order swapped too.
    again.AddMesh(*MeshBuilder::Cylinder(), Matrix4x4::Scale(Vector3(1, 1, -1)));
    auto copied = again.Build();
    Vector3 zero = Vector3::zero();
    expectConsistent(*copied, "mirrored copy", &zero);
}

TEST(MeshBuilder, RoadStripFollowsThePolyline) {
    // A straight stretch, a climb of 1 m in 10 and a bend, so one strip covers heading, height and
    // turning. Vertices come in pairs, so point i has its left edge at 2 * i and its right edge at
    // 2 * i + 1.
    std::vector<Vector3> pts{{0, 0, 0}, {0, 0, 10}, {0, 1, 20}, {10, 1, 30}};
    auto road = MeshBuilder::RoadStrip(pts, 6.0f, 5.0f);
    expectConsistent(*road, "road");
    const auto& v = road->vertices();
    ASSERT_EQ(v.size(), 8u);  // left and right per point
    // Straight start: 6 m across, left edge on the left (-x when heading +z).
    EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 6.0f, 1e-3f);
    EXPECT_LT(v[0].x, v[1].x);
    EXPECT_NEAR(v[2].z, 10.0f, 1e-3f);
    // u across, v in metres / 5 along.
    EXPECT_EQ(road->uv()[0].x, 0.0f);
    EXPECT_EQ(road->uv()[1].x, 1.0f);
    // Vertex 2 belongs to the second point, 10 m along: 10 / 5 = 2 repeats of the texture.
    EXPECT_NEAR(road->uv()[2].y, 2.0f, 1e-3f);
    EXPECT_GT(road->uv()[6].y, road->uv()[4].y);
    for (const Vector3& n : road->normals()) EXPECT_GT(n.y, 0.9f);
    // Keeps its heights.
    EXPECT_NEAR(v[4].y, 1.0f, 1e-4f);
    // A closed loop joins its ends; degenerate input makes nothing.
    auto loop = MeshBuilder::RoadStrip({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 2, 5, true);
    // Four corners but five pairs: the first corner is repeated at the end, so the texture can run
    // on through the last segment and needn't jump back to 0. The four segments have two triangles
    // each.
    EXPECT_EQ(loop->vertexCount(), 10);
    EXPECT_EQ(loop->indexCount(), 4u * 6u);
    // Two equal points give no direction to lay the width across, so the result is an empty mesh
    // and not a null pointer.
    EXPECT_EQ(MeshBuilder::RoadStrip({{1, 0, 1}, {1, 0, 1}}, 4)->indexCount(), 0u);
}

TEST(MeshBuilder, TerrainFromHeights) {
    const int cols = 5, rows = 4;
    std::vector<float> h(cols * rows);
    // Heights are stored row by row, x fastest: the sample at (x, z) is h[z * cols + x], and the
    // vertices keep that order.
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x) h[size_t(z * cols + x)] = float(x) * 0.5f;  // rises towards +x
    auto t = MeshBuilder::Terrain(h, cols, rows, 2.0f, Vector3(-4, 0, -3),
                                  [](float height, float) { return Color32(uint8_t(height * 100), 0, 0); });
    expectConsistent(*t, "terrain");
    EXPECT_EQ(t->vertexCount(), cols * rows);
    EXPECT_EQ(t->indexCount(), size_t((cols - 1) * (rows - 1) * 6));
    // Column 3, row 2 is vertex 13. With cells of 2 m from the origin (-4, 0, -3) it lies at x =
    // -4 + 3 * 2, z = -3 + 2 * 2, and its height is 3 * 0.5 = 1.5.
    EXPECT_EQ(t->vertices()[size_t(2 * cols + 3)], Vector3(-4 + 6, 1.5f, -3 + 4));
    for (const Vector3& n : t->normals()) {
        // The ground rises 0.5 per 2 m, a slope of 0.25, so the normal's x is about -0.24 at the
        // borders as well as inside.
        EXPECT_LT(n.x, -0.1f);  // slopes up to +x: the normal leans back
        EXPECT_NEAR(n.z, 0.0f, 1e-4f);
    }
    // Vertex 3 has height 1.5, which the colour function turns into 150.
    EXPECT_EQ(t->colors()[3].r, 150);
    EXPECT_EQ(MeshBuilder::Terrain({1, 2}, 2, 2, 1)->vertexCount(), 0);  // too few heights
}

TEST(ModelBuilder, CarHasTheNamedPartsAControllerNeeds) {
    Runtime rt(quietMesh());
    CarStyle s;
    GameObject* car = ModelBuilder::Car(s);
    Transform* t = car->transform();
    for (const char* n : {"Body", "Cabin", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "HeadLightL", "HeadLightR",
                          "TailLightL", "TailLightR", "LightBar/SirenRed", "LightBar/SirenBlue", "Shadow"})
        EXPECT_NE(t->Find(n), nullptr) << n;
    Transform* fl = t->Find("WheelFL");
    // The car looks along +z with its left at -x, and its origin is on the ground: a wheel centre
    // one radius up makes the tyre touch y = 0.
    EXPECT_EQ(fl->localPosition(), Vector3(-s.track / 2, s.wheelRadius, s.wheelBase / 2));
    EXPECT_GT(t->Find("HeadLightL")->localPosition().z, 0.0f);
    EXPECT_LT(t->Find("TailLightL")->localPosition().z, 0.0f);
    // The wheel's axle is local X: the mesh is as wide as the tyre along X, round in YZ.
    Vector3 ws = fl->gameObject()->GetComponent<MeshFilter>()->mesh->bounds().size();
    EXPECT_NEAR(ws.y, s.wheelRadius * 2, 0.02f);
    EXPECT_NEAR(ws.z, s.wheelRadius * 2, 0.02f);
    EXPECT_LT(ws.x, 0.5f);
    // Only the winding is checked here, without a centre, since a car body needn't be convex.
    for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>()) {
        const Mesh* m = r->mesh();
        ASSERT_NE(m, nullptr);
        expectConsistent(*m, r->gameObject()->name.c_str());
    }
    // A second car shares meshes (instancing) but has its own paint.
    GameObject* other = ModelBuilder::Car(s);
    auto meshOf = [](GameObject* c, const char* n) {
        return c->transform()->Find(n)->gameObject()->GetComponent<MeshFilter>()->mesh.get();
    };
    // The pointers are compared, not the contents: one mesh object serves wheels at different
    // corners of different cars, which is what lets them be drawn together.
    EXPECT_EQ(meshOf(car, "WheelFL"), meshOf(other, "WheelRR"));
    EXPECT_EQ(meshOf(car, "Body"), meshOf(other, "Body"));
    auto paint = [](GameObject* c) {
        return c->transform()->Find("Body")->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial();
    };
    EXPECT_NE(paint(car), paint(other));
    CarStyle plain;
    plain.police = false;
    EXPECT_EQ(ModelBuilder::Car(plain)->transform()->Find("LightBar"), nullptr);
}

TEST(ModelBuilder, HelicopterHasRotorsToSpin) {
    Runtime rt(quietMesh());
    GameObject* h = ModelBuilder::Helicopter();
    Transform* t = h->transform();
    for (const char* n : {"Body", "Tail", "MainRotor", "TailRotor"}) ASSERT_NE(t->Find(n), nullptr) << n;
    EXPECT_GT(t->Find("MainRotor")->localPosition().y, 2.0f);
    EXPECT_LT(t->Find("TailRotor")->localPosition().z, -4.0f);
    Vector3 rotor = t->Find("MainRotor")->gameObject()->GetComponent<MeshFilter>()->mesh->bounds().size();
    // At rest the blades lie along x, so the mesh is a full rotor diameter wide.
    EXPECT_NEAR(rotor.x, HelicopterStyle().rotorRadius * 2, 0.01f);
    for (MeshRenderer* r : h->GetComponentsInChildren<MeshRenderer>())
        expectConsistent(*r->mesh(), r->gameObject()->name.c_str());
}

TEST(StaticBatching, MergesOneLookIntoOneMeshWithBakedColours) {
    Runtime rt(quietMesh());
    GameObject* root = GameObject::Create("Block");
    // The root stands away from the origin so that a mix-up of local and world space shows in the
    // bounds checked at the end.
    root->transform()->SetPosition(Vector3(100, 0, 0));
    auto mesh = MeshBuilder::Box();
    auto look = std::make_shared<Material>("lit");
    for (int i = 0; i < 10; ++i) {
        GameObject* g = GameObject::Create("House" + std::to_string(i), root->transform());
        g->transform()->SetLocalPosition(Vector3(float(i) * 3, 0, 0));
        g->AddComponent<MeshFilter>(mesh);
        auto* r = g->AddComponent<MeshRenderer>(look);
        // Asking for material() gives this renderer its own copy, so painting the odd houses red
        // leaves the shared white look as it is for the even ones.
        if (i % 2) r->material()->color = Color(1, 0, 0);  // a copy with another colour: same look
    }
    GameObject* glass = GameObject::Create("Glass", root->transform());
    glass->AddComponent<MeshFilter>(mesh);
    glass->AddComponent<MeshRenderer>(std::make_shared<Material>("transparent"));

    // The result is the number of merged meshes: ten houses in two colours make one.
    EXPECT_EQ(StaticBatching::Combine(root), 1);
    Transform* combined = root->transform()->Find("Combined Mesh 0");
    ASSERT_NE(combined, nullptr);
    auto* mr = combined->gameObject()->GetComponent<MeshRenderer>();
    const Mesh* m = mr->mesh();
    // A box has 24 vertices, 4 for each of its 6 faces, so house i starts at vertex 24 * i.
    EXPECT_EQ(m->vertexCount(), 10 * 24);
    // The merged material must be white because the colours now sit in the vertices; any other
    // tint would colour the houses a second time.
    EXPECT_EQ(mr->sharedMaterial()->color, Color::white());
    // Colours baked: house 1 red, house 0 white.
    EXPECT_EQ(m->colors()[24], Color32(255, 0, 0));
    EXPECT_EQ(m->colors()[0], Color32(255, 255, 255));
    // In the root's space, so the world box spans the houses.
    Bounds wb = mr->bounds();
    // The houses run from 100 - 0.5 to 100 + 27 + 0.5. Had the vertices been baked in world space,
    // the root's 100 would count twice and the box would start at 199.5.
    EXPECT_NEAR(wb.min().x, 99.5f, 1e-3f);
    EXPECT_NEAR(wb.max().x, 127.5f, 1e-3f);
    // The originals stay in the scene, merely hidden; left visible they would be drawn twice.
    EXPECT_FALSE(root->transform()->Find("House3")->gameObject()->GetComponent<MeshRenderer>()->visible);
    EXPECT_TRUE(glass->GetComponent<MeshRenderer>()->visible);  // blended: left alone
}

}  // namespace
