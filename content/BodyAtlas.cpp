#include "content/BodyAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace sp {

namespace {

int findRoot(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) {
        parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        i = parent[size_t(i)];
    }
    return i;
}

struct Face {
    std::vector<uint32_t> verts;
    Vector3 normal;
    Color32 color{255, 255, 255, 255};
    bool chart = false;
    Vector3 u, v;       // projection axes
    Vector2 min, size;  // projected extent, metres
    Vector2 at;         // packed lower-left corner, metres
};

// Shelf packing in a square of side `side` (metres), keeping a strip of `reserve` free at
// the top. False when the faces do not fit.
bool pack(std::vector<Face*>& faces, float side, float pad, float reserve) {
    float x = pad, y = pad, shelf = 0;
    for (Face* f : faces) {
        if (x + f->size.x + pad > side) {
            y += shelf;
            x = pad;
            shelf = 0;
        }
        if (f->size.x + 2 * pad > side || y + f->size.y + pad > side - reserve) return false;
        f->at = {x, y};
        x += f->size.x + pad;
        shelf = std::max(shelf, f->size.y + pad);
    }
    return true;
}

}  // namespace

BodyAtlas BodyAtlas::Build(const Mesh& body, const std::function<bool(Color32)>& paintable, int stockSize) {
    BodyAtlas out;
    const auto& verts = body.vertices();
    std::vector<uint32_t> tris = body.triangles();
    if (verts.empty() || tris.size() < 3) return out;
    const size_t nv = verts.size();
    std::vector<Color32> colors = body.colors();
    if (colors.size() != nv) colors.assign(nv, Color32(255, 255, 255, 255));

    // Faces: triangles joined through shared vertices.
    std::vector<int> parent(nv);
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int k = 1; k < 3; ++k) {
            int a = findRoot(parent, int(tris[t])), b = findRoot(parent, int(tris[t + size_t(k)]));
            if (a != b) parent[size_t(b)] = a;
        }
    std::vector<int> faceOf(nv, -1);
    std::vector<Face> faces;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        int root = findRoot(parent, int(tris[t]));
        if (faceOf[size_t(root)] < 0) {
            faceOf[size_t(root)] = int(faces.size());
            Face f;
            const Vector3 &a = verts[tris[t]], &b = verts[tris[t + 1]], &c = verts[tris[t + 2]];
            f.normal = Vector3::Cross(b - a, c - a).normalized();  // clockwise fronts: points out
            f.color = colors[tris[t]];
            faces.push_back(f);
        }
    }
    for (size_t i = 0; i < nv; ++i) {
        int root = findRoot(parent, int(i));
        if (faceOf[size_t(root)] >= 0) faces[size_t(faceOf[size_t(root)])].verts.push_back(uint32_t(i));
    }

    // Project the paintable faces the way the box builder lays its uv (u to the right seen
    // from outside, v up, or forward on tops), so pictures are not mirrored.
    std::vector<Face*> charts;
    float area = 0, longest = 0;
    for (Face& f : faces) {
        bool down = f.normal.y < -0.5f;
        f.chart = !down && f.normal != Vector3::zero() && (!paintable || paintable(f.color));
        if (!f.chart) continue;
        Vector3 up = std::fabs(f.normal.y) > 0.5f ? Vector3::forward() : Vector3::up();
        f.v = (up - f.normal * Vector3::Dot(up, f.normal)).normalized();
        f.u = Vector3::Cross(f.normal, f.v).normalized();
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (uint32_t i : f.verts) {
            Vector2 p{Vector3::Dot(verts[i], f.u), Vector3::Dot(verts[i], f.v)};
            lo = Vector2::Min(lo, p);
            hi = Vector2::Max(hi, p);
        }
        f.min = lo;
        f.size = hi - lo;
        area += (f.size.x + 0.03f) * (f.size.y + 0.03f);
        longest = std::max({longest, f.size.x, f.size.y});
        charts.push_back(&f);
    }
    std::sort(charts.begin(), charts.end(), [](const Face* a, const Face* b) {
        return a->size.y != b->size.y ? a->size.y > b->size.y : a->size.x > b->size.x;
    });

    // The smallest square that takes every face, a few centimetres between them.
    const float pad = 0.03f;
    float side = std::max(std::sqrt(std::max(area, 1e-6f)), longest + 2 * pad);
    while (!pack(charts, side, pad, 2 * pad)) side *= 1.02f;
    out.metresAcross = side;
    out.hiddenUV = {pad / side, 1.0f - pad / side};

    std::vector<Vector2> uv(nv, out.hiddenUV);
    out.charts.reserve(charts.size());
    for (const Face& f : faces) {
        if (!f.chart) continue;
        for (uint32_t i : f.verts) {
            Vector2 p{Vector3::Dot(verts[i], f.u), Vector3::Dot(verts[i], f.v)};
            uv[i] = (p - f.min + f.at) / side;
        }
        out.charts.push_back(Rect(f.at.x / side, f.at.y / side, f.size.x / side, f.size.y / side));
        for (uint32_t i : f.verts) colors[i] = Color32(255, 255, 255, 255);
    }

    out.mesh = std::make_shared<Mesh>(body);
    out.mesh->name = body.name + " (paintable)";
    out.mesh->SetUVs(uv);
    out.mesh->SetColors(colors);

    out.collision = std::make_shared<CollisionMesh>();
    out.collision->vertices = verts;
    out.collision->uv = uv;
    out.collision->triangles.assign(tris.begin(), tris.end());

    // The stock paint: white, with each paintable face's own colour, a little wider than
    // the face so filtering at its edges stays in that colour.
    stockSize = std::clamp(stockSize, 16, 4096);
    out.stock = std::make_shared<Texture2D>(stockSize, stockSize, false);
    out.stock->name = "body stock";
    out.stock->SetWrapMode(TextureWrapMode::Clamp);
    std::vector<Color32> px(size_t(stockSize) * size_t(stockSize), Color32(255, 255, 255, 255));
    const float grow = pad * 0.5f;
    for (const Face& f : faces) {
        if (!f.chart || f.color == Color32(255, 255, 255, 255)) continue;
        Color32 c = f.color;
        c.a = 255;
        int x0 = std::max(0, int(std::floor((f.at.x - grow) / side * float(stockSize))));
        int y0 = std::max(0, int(std::floor((f.at.y - grow) / side * float(stockSize))));
        int x1 = std::min(stockSize, int(std::ceil((f.at.x + f.size.x + grow) / side * float(stockSize))));
        int y1 = std::min(stockSize, int(std::ceil((f.at.y + f.size.y + grow) / side * float(stockSize))));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) px[size_t(y) * size_t(stockSize) + size_t(x)] = c;
    }
    out.stock->SetPixels32(px);
    out.stock->Apply(false);
    return out;
}

namespace {

// The police doors band of the car models: part of the livery, so it is painted over
// like the rest of the body; the other dark parts (bumpers, arches, grille) stay trim.
bool paintableColour(Color32 c) {
    if (c == Color32(255, 255, 255, 255)) return true;
    return c == Color32(Color(0.05f, 0.05f, 0.06f));
}

}  // namespace

std::shared_ptr<BodyAtlas> BodyAtlas::ForCarBody(const std::shared_ptr<Mesh>& body) {
    ResourceRegistry& res = Runtime::Current().resources();
    char key[64];
    std::snprintf(key, sizeof key, "garage/paintable-body/%p", static_cast<const void*>(body.get()));
    if (res.Has<BodyAtlas>(key))
        if (auto a = res.Load<BodyAtlas>(key)) return a;
    auto atlas = std::make_shared<BodyAtlas>(Build(*body, paintableColour));
    res.RegisterValue<BodyAtlas>(key, atlas);
    // Keep the source mesh alive with its atlas, so its address names only this body.
    res.RegisterValue<Mesh>(std::string(key) + "/source", body);
    return atlas;
}

}  // namespace sp
