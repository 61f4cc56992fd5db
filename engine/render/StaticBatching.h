#pragma once
// Merges the still scenery under a root into one mesh per look (shader, texture and
// the other material values; colours are baked into the vertices), so a block of
// houses, fences and trees costs a few draws instead of hundreds. The originals'
// renderers are switched off; their objects (and colliders) stay.
// Blended (transparent) renderers are left alone: they must sort one by one.
namespace sp {

class GameObject;

class StaticBatching {
public:
    // Returns the number of merged meshes made (children "Combined Mesh 0", 1...).
    static int Combine(GameObject* root);
};

}  // namespace sp
