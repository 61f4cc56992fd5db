/*
 * Holds the shapes of the props, put together from boxes, cylinders, cones and spheres in the
 * prop's own space, with the ground at y = 0. AddStatic sets the prop's matrix on the shared mesh
 * builders, picks a shape by type name and resets the builders afterwards. The shapes hand the
 * same matrix to AddCollisionBox, because the collision meshes store vertices already transformed.
 * Movable instead builds a separate mesh without a transform, along with a box and a mass. The
 * type names in AddStatic, IsKnown, IsMovable and Movable have to be kept in step.
 */
#include "content/world/PropModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace sp {

namespace {

const Color32 kWalls[] = {{236, 226, 205}, {214, 190, 160}, {240, 240, 232}, {196, 212, 222},
                          {230, 205, 170}, {205, 215, 190}, {225, 190, 180}, {200, 200, 205}};
const Color32 kRoofs[] = {{160, 60, 45}, {120, 70, 50}, {90, 90, 100}, {150, 80, 50}};
const Color32 kContainers[] = {{180, 50, 40},   {40, 90, 160}, {40, 130, 80}, {210, 150, 40},
                               {120, 120, 125}, {200, 90, 30}, {90, 60, 130}, {30, 110, 120}};

// Derives a prop's look from its place and variant, so the same world data gives the same houses
// and trees on each build. Coordinates are cut to steps of about a third of a metre, so shifting a
// prop by more than that can change its size and colours. Unsigned overflow wraps by rule and is
// part of the mixing.
uint32_t hashOf(const PropData& p) {
    uint32_t h = uint32_t(int(p.position.x * 3.1f)) * 73856093u ^ uint32_t(int(p.position.z * 2.7f)) * 19349663u ^
                 uint32_t(p.variant) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

Color32 pick(const Color32* list, size_t n, uint32_t h) { return list[h % n]; }

// Different shifts of h choose the features: width 9 to 12, depth 8 to 10, height 5 or 7.5. With h
// = 0 the house is 9 by 8 and 5 high.
void house(const PropData& p, PropSinks& s, const Matrix4x4& m, uint32_t h) {
    MeshBuilder& b = *s.buildings;
    float w = 9.0f + float(h % 4), d = 8.0f + float((h >> 3) % 3), ht = 5.0f + float((h >> 6) % 2) * 2.5f;
    Color32 wall = pick(kWalls, std::size(kWalls), h), roof = pick(kRoofs, std::size(kRoofs), h >> 9);
    b.AddBox({0, ht * 0.5f, 0}, {w, ht, d}, wall);
    // The extra 0.8 gives eaves of 0.4 on each side.
    PropModels::AddRoof(b, ht, w + 0.8f, d + 0.8f, 3.0f, roof);
    // The front faces local -Z... turned to the road by the placement: door and windows on +Z.
    Color32 glass(70, 90, 110), door(90, 60, 40);
    b.AddBox({0, 1.1f, d * 0.5f + 0.05f}, {1.2f, 2.2f, 0.1f}, door);
    for (float x : {-w * 0.3f, w * 0.3f}) {
        b.AddBox({x, 1.7f, d * 0.5f + 0.05f}, {1.6f, 1.2f, 0.1f}, glass);
        if (ht > 6) b.AddBox({x, 4.3f, d * 0.5f + 0.05f}, {1.6f, 1.2f, 0.1f}, glass);
    }
    // The foot, at ht + 1.2, is hidden under the slope, which on a 10 m wide house is about 1.6
    // above the walls here. The top, at ht + 3.2, clears the ridge by 0.2.
    b.AddBox({w * 0.25f, ht + 2.2f, 0}, {0.8f, 2.0f, 0.8f}, Color32(120, 100, 90));  // chimney
    // Covers the walls only; roof and chimney have no collision.
    PropModels::AddCollisionBox(*s.solid, m, {0, ht * 0.5f, 0}, {w, ht, d});
    (void)p;
}

// The tower spans z = -22 to -14 and overlaps the nave, which begins at -15, so no gap shows.
// Heights build on one another: the tower ends at 26, where the 15 m spire is set, and the cross
// starts at 42.5 - 1.5 = 41. Change one and the parts above must move too.
void church(PropSinks& s, const Matrix4x4& m) {
    MeshBuilder& b = *s.buildings;
    Color32 stone(214, 206, 188), roof(90, 92, 104), dark(60, 60, 70);
    b.AddBox({0, 6, 0}, {14, 12, 30}, stone);
    PropModels::AddRoof(b, 12, 15, 31, 7, roof);
    b.AddBox({0, 13, -18}, {8, 26, 8}, stone);   // tower
    b.AddCone({0, 26, -18}, 5.2f, 15, 4, roof);  // spire
    b.AddBox({0, 31, -18}, {0.4f, 0.4f, 0.4f}, dark);
    b.AddBox({0, 42.5f, -18}, {0.3f, 3.0f, 0.3f}, Color32(200, 170, 60));  // cross
    b.AddBox({0, 42.8f, -18}, {1.6f, 0.3f, 0.3f}, Color32(200, 170, 60));
    b.AddBox({0, 3, -22.05f}, {2.6f, 5, 0.1f}, Color32(80, 50, 35));  // door
    // The panes are 0.1 thick and centred 0.05 outside the wall face at 7, so they lie against the
    // wall instead of inside it.
    for (float z : {-8.0f, 0.0f, 8.0f})
        for (float x : {-7.05f, 7.05f}) b.AddBox({x, 7, z}, {0.1f, 5, 2}, Color32(70, 80, 140));
    b.AddBox({0, 20, -22.05f}, {3, 3, 0.1f}, Color32(240, 240, 230));  // clock
    PropModels::AddCollisionBox(*s.solid, m, {0, 6, 0}, {14, 12, 30});
    PropModels::AddCollisionBox(*s.solid, m, {0, 13, -18}, {8, 26, 8});
}

// Plain hall shared by mall, warehouse and hangar, with a coloured band on the +Z face. The gable
// rises by 12% of the width, so the 50 m wide warehouse gets a 6 m roof, which the collision box
// leaves out.
void block(PropSinks& s, const Matrix4x4& m, Vector3 size, Color32 wall, Color32 band, bool gable) {
    MeshBuilder& b = *s.buildings;
    b.AddBox({0, size.y * 0.5f, 0}, size, wall);
    b.AddBox({0, size.y * 0.6f, size.z * 0.5f + 0.05f}, {size.x * 0.9f, size.y * 0.25f, 0.1f}, band);
    if (gable)
        PropModels::AddRoof(b, size.y, size.x + 0.6f, size.z + 0.6f, size.x * 0.12f, PropModels::Shade(wall, 0.8f));
    PropModels::AddCollisionBox(*s.solid, m, {0, size.y * 0.5f, 0}, size);
}

// Stacks one to three containers. Each level takes its colour from h shifted 5 bits further, so
// the levels can differ.
void containers(PropSinks& s, const Matrix4x4& m, uint32_t h) {
    MeshBuilder& b = *s.scenery;
    int levels = 1 + int(h % 3);
    float L = 12.2f, W = 2.45f, H = 2.6f;
    for (int k = 0; k < levels; ++k) {
        Color32 c = pick(kContainers, std::size(kContainers), h >> (k * 5));
        b.AddBox({0, H * (float(k) + 0.5f), 0}, {W, H - 0.05f, L}, c);
        // Corrugation: darker bands along the sides.
        b.AddBox({0, H * (float(k) + 0.5f), 0}, {W + 0.04f, H * 0.12f, L * 0.98f}, PropModels::Shade(c, 0.75f));
    }
    PropModels::AddCollisionBox(*s.solid, m, {0, H * levels * 0.5f, 0}, {W, H * levels, L});
}

void crane(PropSinks& s, const Matrix4x4& m) {
    MeshBuilder& b = *s.buildings;
    Color32 y(230, 180, 30), dark(60, 60, 60);
    // Only the legs collide, which leaves a way through under the crane: 1.4 wide at x = -7 and 7,
    // they stand 12.6 apart.
    for (float x : {-7.0f, 7.0f})
        for (float z : {-5.0f, 5.0f}) {
            b.AddBox({x, 16, z}, {1.4f, 32, 1.4f}, y);
            PropModels::AddCollisionBox(*s.solid, m, {x, 16, z}, {1.4f, 32, 1.4f});
        }
    b.AddBox({0, 33, 0}, {16, 2.2f, 12}, y);
    b.AddBox({0, 35, 10}, {3, 2.4f, 58}, y);  // boom over the water
    b.AddBox({0, 36.5f, -8}, {5, 4, 6}, Color32(200, 60, 40));
    // Spans y = 17 to 35, so its top is inside the boom and its bottom meets the hook block, which
    // reaches from 16 to 17.
    b.AddBox({0, 26, 24}, {0.3f, 18, 0.3f}, dark);  // hook line
    b.AddBox({0, 16.5f, 24}, {2, 1, 2}, dark);
}

void lighthouse(PropSinks& s, const Matrix4x4& m) {
    MeshBuilder& b = *s.buildings;
    // Six rings of 4 m stand on each other from 0 to 24, with radii falling from 3.0 to 2.0 and
    // red on odd k.
    for (int k = 0; k < 6; ++k)
        b.AddCylinder({0, 2.0f + 4.0f * float(k), 0}, 3.0f - 0.2f * float(k), 4.0f, 10,
                      k % 2 ? Color32(200, 40, 40) : Color32(245, 245, 245));
    b.AddCylinder({0, 26, 0}, 2.2f, 3.0f, 10, Color32(250, 230, 140));
    b.AddCone({0, 27.5f, 0}, 2.8f, 2.5f, 10, Color32(60, 60, 60));
    PropModels::AddCollisionBox(*s.solid, m, {0, 12, 0}, {5.5f, 24, 5.5f});
}

void tower(PropSinks& s, const Matrix4x4& m) {
    MeshBuilder& b = *s.buildings;
    b.AddBox({0, 9, 0}, {6, 18, 6}, Color32(230, 230, 225));
    b.AddBox({0, 20, 0}, {9, 4, 9}, Color32(60, 110, 140));
    b.AddBox({0, 22.3f, 0}, {10, 0.6f, 10}, Color32(200, 200, 200));
    b.AddBox({0, 25, 0}, {0.3f, 5, 0.3f}, Color32(200, 40, 40));
    // A compromise in width between the 6 m shaft and the 9 m head; it ends at 20, half way up the
    // head.
    PropModels::AddCollisionBox(*s.solid, m, {0, 10, 0}, {7, 20, 7});
}

// h varies the colour from tree to tree, red from 34 to 53 and green from 88 to 117. Only a box
// around the trunk, 0.8 wide and 4 high, collides; the branches do not.
void pine(PropSinks& s, const Matrix4x4& m, uint32_t h) {
    MeshBuilder& b = *s.scenery;
    Color32 g = Color32(uint8_t(34 + h % 20), uint8_t(88 + (h >> 4) % 30), uint8_t(40 + (h >> 8) % 15));
    b.AddCylinder({0, 1.5f, 0}, 0.3f, 3.0f, 4, Color32(90, 64, 40), false);
    b.AddCone({0, 2.0f, 0}, 2.8f, 5.5f, 6, g, false);
    b.AddCone({0, 5.0f, 0}, 2.0f, 4.5f, 6, PropModels::Shade(g, 1.12f), false);
    PropModels::AddCollisionBox(*s.soft, m, {0, 2, 0}, {0.8f, 4, 0.8f});
}

void oak(PropSinks& s, const Matrix4x4& m, uint32_t h) {
    MeshBuilder& b = *s.scenery;
    Color32 g = Color32(uint8_t(60 + h % 30), uint8_t(110 + (h >> 4) % 35), uint8_t(40 + (h >> 8) % 20));
    b.AddCylinder({0, 1.8f, 0}, 0.4f, 3.6f, 4, Color32(100, 72, 45), false);
    // The large sphere starts at 5.2 - 3.2 = 2, so the trunk's top at 3.6 is hidden inside it. The
    // smaller one makes the crown lopsided.
    b.AddSphere({0, 5.2f, 0}, 3.2f, 6, 4, g);
    b.AddSphere({1.4f, 4.4f, 0.6f}, 2.0f, 5, 3, PropModels::Shade(g, 0.9f));
    PropModels::AddCollisionBox(*s.soft, m, {0, 2, 0}, {1.0f, 4, 1.0f});
}

void rock(PropSinks& s, const Matrix4x4& m, uint32_t h) {
    MeshBuilder& b = *s.scenery;
    // Lies between 110 and 139, so taking off up to 20 below cannot wrap under 0.
    uint8_t v = uint8_t(110 + h % 30);
    // Reaches down to 0.6 - 1.8 = -1.2, so the rock sits in the ground and shows no gap on a
    // gentle slope.
    b.AddSphere({0, 0.6f, 0}, 1.8f, 6, 4, Color32(v, v, uint8_t(v - 8)));
    b.AddSphere({1.2f, 0.4f, 0.5f}, 1.1f, 5, 3, Color32(uint8_t(v - 15), uint8_t(v - 15), uint8_t(v - 20)));
    PropModels::AddCollisionBox(*s.soft, m, {0, 0.8f, 0}, {3, 1.6f, 3});
}

// The arm reaches along +Z, so the prop's yaw decides which way the light hangs. Only the post
// collides.
void lamp(PropSinks& s, const Matrix4x4& m) {
    MeshBuilder& b = *s.small;
    Color32 grey(80, 84, 90);
    b.AddBox({0, 3.5f, 0}, {0.22f, 7, 0.22f}, grey);
    b.AddBox({0, 6.9f, 0.9f}, {0.15f, 0.15f, 1.9f}, grey);
    b.AddBox({0, 6.75f, 1.8f}, {0.5f, 0.2f, 0.8f}, Color32(250, 240, 200));
    PropModels::AddCollisionBox(*s.soft, m, {0, 3.5f, 0}, {0.3f, 7, 0.3f});
}

// Drawn only; it adds no collision box.
void quay(PropSinks& s, const Matrix4x4& m) {
    (void)m;
    MeshBuilder& b = *s.small;
    // A concrete quay face dropping into the water, bollards on top.
    b.AddBox({0, -3.0f, 0}, {1.6f, 6.4f, 25.4f}, Color32(150, 148, 140));
    b.AddBox({0, 0.25f, 0}, {1.8f, 0.5f, 25.4f}, Color32(200, 190, 60));
    for (float z : {-8.0f, 8.0f}) b.AddCylinder({0, 0.8f, z}, 0.3f, 0.7f, 6, Color32(40, 40, 45));
}

// The railings are drawn only; the one collision box belongs to the post at x = 3, z = 3.
void lookout(PropSinks& s, const Matrix4x4& m) {
    MeshBuilder& b = *s.small;
    b.AddBox({0, 0.1f, 0}, {14, 0.3f, 10}, Color32(170, 160, 140));
    for (float x : {-7.0f, 7.0f}) b.AddBox({x, 0.6f, 0}, {0.15f, 1.0f, 10}, Color32(90, 70, 50));
    b.AddBox({0, 1.05f, 5}, {14, 0.12f, 0.12f}, Color32(90, 70, 50));
    b.AddBox({0, 1.05f, -5}, {14, 0.12f, 0.12f}, Color32(90, 70, 50));
    b.AddCylinder({3, 0.9f, 3}, 0.08f, 1.4f, 5, Color32(60, 60, 60));
    b.AddBox({3, 1.7f, 3.2f}, {0.3f, 0.3f, 0.9f}, Color32(60, 60, 60));
    PropModels::AddCollisionBox(*s.soft, m, {3, 0.9f, 3}, {0.3f, 1.8f, 0.3f});
}

}  // namespace

Color32 PropModels::Shade(Color32 c, float f) {
    auto ch = [f](uint8_t v) { return uint8_t(std::clamp(float(v) * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Gable roof with its ridge along Z at x = 0, h above the eaves at y0. The corners of each face
// run in the order that turns it outwards, so keep that order when editing.
void PropModels::AddRoof(MeshBuilder& b, float y0, float w, float d, float h, Color32 c) {
    float hw = w * 0.5f, hd = d * 0.5f, top = y0 + h;
    Color32 side = Shade(c, 0.85f);
    b.AddQuad({-hw, y0, -hd}, {-hw, y0, hd}, {0, top, hd}, {0, top, -hd}, c);
    b.AddQuad({hw, y0, hd}, {hw, y0, -hd}, {0, top, -hd}, {0, top, hd}, c);
    // A triangle made from a quad: the last corner is given twice, so the second half has no area.
    b.AddQuad({hw, y0, hd}, {0, top, hd}, {-hw, y0, hd}, {-hw, y0, hd}, side);
    b.AddQuad({-hw, y0, -hd}, {0, top, -hd}, {hw, y0, -hd}, {hw, y0, -hd}, side);
}

// Takes centre and size in the prop's own space; m brings the corners into the world, scale
// included. Each box adds 8 vertices and 12 triangles.
void PropModels::AddCollisionBox(CollisionMesh& cm, const Matrix4x4& m, const Vector3& c, const Vector3& size) {
    Vector3 h = size * 0.5f;
    int base = int(cm.vertices.size());
    for (int k = 0; k < 8; ++k) {
        // The bits of k choose the side on x, y and z: k = 5 is binary 101, so +x, -y, +z. The
        // faces table relies on this numbering.
        Vector3 p(c.x + ((k & 1) ? h.x : -h.x), c.y + ((k & 2) ? h.y : -h.y), c.z + ((k & 4) ? h.z : -h.z));
        cm.vertices.push_back(m.MultiplyPoint3x4(p));
    }
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        // Cuts the face along f[0] to f[2]. Adding base skips the vertices of boxes already in the
        // mesh.
        for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]}) cm.triangles.push_back(base + t);
    }
}

// Build uses this to choose between merging a prop and making it an object. A new name also needs
// a branch in Movable, or it comes out as a bench. MakeMovable builds parkedCar itself, and Build
// splits barrels into single ones.
bool PropModels::IsMovable(const std::string& t) {
    return t == "cone" || t == "barrel" || t == "bin" || t == "bench" || t == "parkedCar" || t == "barrels";
}

// Has to list the types that AddStatic handles; a name added only there would be reported as
// unknown.
bool PropModels::IsKnown(const std::string& t) {
    static const char* known[] = {"house",      "church", "mall",       "warehouse", "hangar", "tower",
                                  "lighthouse", "crane",  "containers", "quay",      "lamp",   "pine",
                                  "oak",        "bush",   "rock",       "lookout"};
    for (const char* k : known)
        if (t == k) return true;
    return IsMovable(t);
}

// Returns false and adds nothing when a sink is null or the type is not a still prop.
bool PropModels::AddStatic(const PropData& p, PropSinks& s) {
    if (!s.buildings || !s.scenery || !s.small || !s.solid || !s.soft) return false;
    Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(0, p.yaw, 0), Vector3::one() * p.scale);
    // All three are set because each shape chooses for itself which builder to draw into.
    for (MeshBuilder* b : {s.buildings, s.scenery, s.small}) b->SetTransform(m);
    uint32_t h = hashOf(p);
    const std::string& t = p.type;
    if (t == "house") house(p, s, m, h);
    else if (t == "church") church(s, m);
    else if (t == "mall") block(s, m, {170, 12, 50}, Color32(210, 205, 200), Color32(200, 60, 50), false);
    else if (t == "warehouse") block(s, m, {50, 10, 30}, Color32(170, 175, 180), Color32(60, 90, 140), true);
    else if (t == "hangar") block(s, m, {38, 12, 30}, Color32(190, 192, 186), Color32(60, 60, 60), true);
    else if (t == "tower") tower(s, m);
    else if (t == "lighthouse") lighthouse(s, m);
    else if (t == "crane") crane(s, m);
    else if (t == "containers") containers(s, m, h);
    else if (t == "quay") quay(s, m);
    else if (t == "lamp") lamp(s, m);
    else if (t == "pine") pine(s, m, h);
    else if (t == "oak") oak(s, m, h);
    else if (t == "bush") {
        // Adds no collision box, so bushes do not stop a car.
        s.small->AddSphere({0, 0.5f, 0}, 1.3f, 5, 3, Color32(uint8_t(50 + h % 25), uint8_t(105 + (h >> 5) % 25), 45));
    } else if (t == "rock") rock(s, m, h);
    else if (t == "lookout") lookout(s, m);
    else {
        // The builders are reused for the props that follow, so the matrix has to come off on this
        // path as well.
        for (MeshBuilder* b : {s.buildings, s.scenery, s.small}) b->ResetTransform();
        return false;
    }
    for (MeshBuilder* b : {s.buildings, s.scenery, s.small}) b->ResetTransform();
    return true;
}

// Mesh and box stand on the object's origin, so each box centre is half its height up: 0.38 for
// the 0.76 high cone.
MovableProp PropModels::Movable(const std::string& t) {
    MovableProp mp;
    MeshBuilder b;
    if (t == "cone") {
        b.AddBox({0, 0.03f, 0}, {0.5f, 0.06f, 0.5f}, Color32(30, 30, 30));
        b.AddCone({0, 0.06f, 0}, 0.22f, 0.72f, 8, Color32(255, 110, 10));
        // The band must be wider than the cone where it sits: at its lower edge, y = 0.35, the
        // cone's radius is 0.22 * (1 - 0.29 / 0.72), about 0.131.
        b.AddCylinder({0, 0.4f, 0}, 0.135f, 0.1f, 8, Color32(245, 245, 245), false);
        mp.boxCenter = {0, 0.38f, 0};
        mp.boxSize = {0.45f, 0.76f, 0.45f};
        mp.mass = 4;
    } else if (t == "barrel" || t == "barrels") {
        b.AddCylinder({0, 0.45f, 0}, 0.3f, 0.9f, 8, Color32(40, 90, 170));
        // The rings are 1 cm larger in radius than the barrel, so they show on its surface.
        b.AddCylinder({0, 0.3f, 0}, 0.31f, 0.06f, 8, Color32(200, 200, 200), false);
        b.AddCylinder({0, 0.62f, 0}, 0.31f, 0.06f, 8, Color32(200, 200, 200), false);
        mp.boxCenter = {0, 0.45f, 0};
        mp.boxSize = {0.6f, 0.9f, 0.6f};
        mp.mass = 30;
    } else if (t == "bin") {
        b.AddBox({0, 0.5f, 0}, {0.7f, 1.0f, 0.7f}, Color32(40, 110, 60));
        b.AddBox({0, 1.03f, 0}, {0.75f, 0.06f, 0.75f}, Color32(30, 80, 45));
        mp.boxCenter = {0, 0.5f, 0};
        mp.boxSize = {0.7f, 1.0f, 0.7f};
        mp.mass = 15;
    } else {  // bench
        // Names not matched above end up here too.
        b.AddBox({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, Color32(140, 95, 55));
        b.AddBox({0, 0.75f, -0.22f}, {1.8f, 0.4f, 0.06f}, Color32(140, 95, 55));
        for (float x : {-0.8f, 0.8f}) b.AddBox({x, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, Color32(50, 50, 55));
        mp.boxCenter = {0, 0.5f, 0};
        mp.boxSize = {1.8f, 1.0f, 0.6f};
        mp.mass = 25;
    }
    mp.mesh = b.Build(t);
    return mp;
}

}  // namespace sp
