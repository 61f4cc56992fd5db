/*
 * Keeps six square faces of 8-bit colour in memory and can fill them with a vertical sky gradient.
 * Each face is a row-major array of width_ * width_ texels, indexed by the CubemapFace value.
 * Gradient links the two halves: TexelDirection turns each texel into a direction, whose height
 * picks the colour that SetPixel stores.
 */
#include "engine/render/Cubemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/GlDevice.h"

namespace sp {

// The size is clamped to 1..2048 and every texel starts opaque white.
Cubemap::Cubemap(int size) {
    width_ = height_ = std::clamp(size, 1, 2048);
    for (auto& f : faces_) f.assign(size_t(width_) * size_t(width_), Color32(255, 255, 255, 255));
}

// Reads outside the face return the nearest edge texel, whereas SetPixel drops such writes.
Color Cubemap::GetPixel(CubemapFace face, int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, width_ - 1);
    return faces_[int(face)][size_t(y) * size_t(width_) + size_t(x)];
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= width_) return;
    faces_[int(face)][size_t(y) * size_t(width_) + size_t(x)] = Color32(c);
}

// The length is checked before anything is written, so a failed call leaves the face unchanged.
bool Cubemap::SetPixels(CubemapFace face, const std::vector<Color>& colors) {
    auto& f = faces_[int(face)];
    if (colors.size() != f.size()) {
        Debug::LogError("Cubemap::SetPixels: wrong number of colours");
        return false;
    }
    for (size_t i = 0; i < f.size(); ++i) f[i] = Color32(colors[i]);
    return true;
}

// Samples texel centres, hence the half: at size 2, x = 0 and 1 give s = -0.5 and 0.5.
Vector3 Cubemap::TexelDirection(CubemapFace face, int x, int y, int size) {
    // OpenGL's cube-map table: sc, tc in [-1, 1] for the face's s and t axes.
    float s = (x + 0.5f) / float(size) * 2.0f - 1.0f;
    float t = (y + 0.5f) / float(size) * 2.0f - 1.0f;
    Vector3 d;
    switch (face) {
        case CubemapFace::PositiveX: d = {1, -t, -s}; break;
        case CubemapFace::NegativeX: d = {-1, -t, s}; break;
        case CubemapFace::PositiveY: d = {s, 1, t}; break;
        case CubemapFace::NegativeY: d = {s, -1, -t}; break;
        case CubemapFace::PositiveZ: d = {s, -t, 1}; break;
        case CubemapFace::NegativeZ: d = {-s, -t, -1}; break;
    }
    return d.normalized();
}

std::shared_ptr<Cubemap> Cubemap::Gradient(const Color& zenith, const Color& horizon, const Color& ground, int size) {
    auto c = std::make_shared<Cubemap>(size);
    c->name = "sky gradient";
    // Read back from the cubemap because the constructor may have clamped the requested size.
    int n = c->size();
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The sign of dy chooses the blend and keeps the base of pow non-negative.
                // Exponents below 1 move the colour away from the horizon quickly: dy = 0.25 is
                // already about 44% zenith.
                float dy = TexelDirection(CubemapFace(f), x, y, n).y;
                Color col = dy >= 0 ? Color::Lerp(horizon, zenith, std::pow(dy, 0.6f))
                                    : Color::Lerp(horizon, ground, std::pow(-dy, 0.4f));
                c->SetPixel(CubemapFace(f), x, y, col);
            }
    return c;
}

}  // namespace sp
