#pragma once
// How a surface looks: one of the renderer's shaders, picked by name, and its values.
//   "lit"          sun + ambient + fog (the default)
//   "unlit"        flat colour/texture, fog only
//   "transparent"  lit, blended by alpha, drawn after opaque things, far to near
//   "reflective"   lit, mixed with a cube map by `reflectivity` (no cube map: the sky)
// Named values as the game writes them: "_Color", "_EmissionColor", "_MainTex", "_Cube",
// "_Reflectivity". Any other name is kept (and read back) but no shader uses it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace sp {

class Cubemap;

enum class BlendMode { Alpha, Additive };

class Material {
public:
    // An unknown shader name is logged and falls back to "lit".
    explicit Material(const std::string& shaderName = "lit");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const std::string& shader() const { return shader_; }
    // Position of the shader in ShaderNames().
    int shaderIndex() const { return shaderIndex_; }
    bool SetShader(const std::string& shaderName);
    static const std::vector<std::string>& ShaderNames();
    static bool IsShader(const std::string& shaderName);

    Color color = Color::white();
    Color emissionColor = Color::black();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    std::shared_ptr<Cubemap> cubemap;
    float reflectivity = 0.5f;
    BlendMode blend = BlendMode::Alpha;  // transparent shader only
    bool doubleSided = false;
    // Draw order group: < 2500 opaque, >= 2500 blended. -1: from the shader.
    int renderQueue = -1;
    int effectiveRenderQueue() const;
    bool isTransparent() const { return effectiveRenderQueue() >= 2500; }

    void SetColor(const std::string& prop, const Color& c);
    Color GetColor(const std::string& prop) const;
    void SetFloat(const std::string& prop, float v);
    float GetFloat(const std::string& prop) const;
    void SetTexture(const std::string& prop, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(const std::string& prop) const;
    bool HasProperty(const std::string& prop) const;

private:
    std::string shader_;
    int shaderIndex_ = 0;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace sp
