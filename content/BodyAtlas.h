#pragma once
// The texture layout of a paintable car body. The low-poly models give every box face the
// whole texture (uv 0..1), so one brush stroke would show on every panel at once. The
// atlas gives each face of the body its own place in the texture, all at the same texels
// per metre, so a stroke lands only where the brush touched and keeps its size on every
// panel.
//
// Faces whose vertex colour `paintable` refuses (dark trim: bumpers, arches, grille) keep
// that colour on the mesh and share one white point of the texture, as do the faces that
// look down; they have no area in the texture, which is how the painter knows it cannot
// paint them. Paintable faces turn white on the mesh and carry their colour in the stock
// texture instead (the police doors band), so paint shows on them.
//
// Meant for bodies made of flat faces (boxes): a face is a group of triangles sharing
// vertices, projected along its own normal.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace sp {

class Mesh;
class Texture2D;
struct CollisionMesh;

class BodyAtlas {
public:
    std::shared_ptr<Mesh> mesh;                // the body with atlas uv and its trim colours
    std::shared_ptr<CollisionMesh> collision;  // the same triangles, for ray hits with uv
    std::shared_ptr<Texture2D> stock;          // white, with the paintable faces' own colours
    std::vector<Rect> charts;                  // uv rectangle of each paintable face
    Vector2 hiddenUV;                          // where trim and underside faces point
    float metresAcross = 1;                    // the texture's side, in metres of body

    // Empty (no mesh) when the body has no triangles.
    static BodyAtlas Build(const Mesh& body, const std::function<bool(Color32)>& paintable, int stockSize = 512);
    // The layout of a car model's body (white panels and the doors band paintable, the rest
    // trim), made once per runtime for each body mesh: the garage paints on it and the road
    // car wears the result, so both must use this one.
    static std::shared_ptr<BodyAtlas> ForCarBody(const std::shared_ptr<Mesh>& body);
};

}  // namespace sp
