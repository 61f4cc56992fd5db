#pragma once
// Six square faces seen from the centre, for reflections. Faces are named by the world
// axis they face; within a face pixels follow the usual OpenGL cube-map layout.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace sp {

enum class CubemapFace { PositiveX = 0, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

class Cubemap : public Texture {
public:
    explicit Cubemap(int size = 16);

    int size() const { return width_; }
    Color GetPixel(CubemapFace face, int x, int y) const;
    void SetPixel(CubemapFace face, int x, int y, const Color& c);
    bool SetPixels(CubemapFace face, const std::vector<Color>& colors);
    const std::vector<Color32>& facePixels(CubemapFace face) const { return faces_[int(face)]; }
    void Apply() { touch(); }

    // World direction of the centre of texel (x, y) of a face.
    static Vector3 TexelDirection(CubemapFace face, int x, int y, int size);
    // A sky seen from everywhere: zenith colour above, horizon around, ground below.
    static std::shared_ptr<Cubemap> Gradient(const Color& zenith, const Color& horizon, const Color& ground,
                                             int size = 16);

private:
    std::vector<Color32> faces_[6];
};

}  // namespace sp
