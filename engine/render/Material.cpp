/*
 * Keeps a material's shader choice and its named values. The by-name setters and getters send
 * built-in names to the public fields and other names to one map per value type, so setting
 * "_Color" and assigning the field change the same value. The shader's name and index are changed
 * together in SetShader, which the constructor also uses.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/render/Cubemap.h"

namespace sp {

const std::vector<std::string>& Material::ShaderNames() {
    // The order matters: shaderIndex is a position in this list, and the fallback in SetShader
    // expects "lit" at 0.
    static const std::vector<std::string> names{"lit", "unlit", "transparent", "reflective"};
    return names;
}

bool Material::IsShader(const std::string& s) {
    auto& n = ShaderNames();
    return std::find(n.begin(), n.end(), s) != n.end();
}

Material::Material(const std::string& shaderName) : shader_("lit") { SetShader(shaderName); }

// False does not mean unchanged: a "reflective" material given an unknown name ends up as "lit".
bool Material::SetShader(const std::string& s) {
    auto& n = ShaderNames();
    auto it = std::find(n.begin(), n.end(), s);
    if (it != n.end()) {
        shader_ = s;
        shaderIndex_ = int(it - n.begin());
        return true;
    }
    Debug::LogWarning("Material: unknown shader '" + s + "', using 'lit'");
    shader_ = "lit";
    shaderIndex_ = 0;
    return false;
}

int Material::effectiveRenderQueue() const {
    // A queue set by hand beats the shader, so a "lit" material with 2500 counts as transparent.
    if (renderQueue >= 0) return renderQueue;
    return shader_ == "transparent" ? 3000 : 2000;
}

void Material::SetColor(const std::string& p, const Color& c) {
    if (p == "_Color") color = c;
    else if (p == "_EmissionColor") emissionColor = c;
    else colors_[p] = c;
}

Color Material::GetColor(const std::string& p) const {
    if (p == "_Color") return color;
    if (p == "_EmissionColor") return emissionColor;
    auto it = colors_.find(p);
    // A missing name reads as black, just like a stored black; HasProperty tells them apart.
    return it != colors_.end() ? it->second : Color::black();
}

void Material::SetFloat(const std::string& p, float v) {
    if (p == "_Reflectivity") reflectivity = v;
    else floats_[p] = v;
}

float Material::GetFloat(const std::string& p) const {
    if (p == "_Reflectivity") return reflectivity;
    auto it = floats_.find(p);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetTexture(const std::string& p, std::shared_ptr<Texture> t) {
    if (p == "_MainTex") {
        mainTexture = std::move(t);
    } else if (p == "_Cube") {
        // A texture that is not a cube map leaves null here, which also drops the previous cube
        // map. Passing null clears it without a warning.
        auto cube = std::dynamic_pointer_cast<Cubemap>(t);
        if (t && !cube) Debug::LogWarning("Material: '_Cube' wants a cube map");
        cubemap = cube;
    } else {
        textures_[p] = std::move(t);
    }
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
    if (p == "_MainTex") return mainTexture;
    if (p == "_Cube") return cubemap;
    auto it = textures_.find(p);
    return it != textures_.end() ? it->second : nullptr;
}

// Built-in names count even if never set, so "_Cube" is true while the cube map is null. Other
// names count once set, even to a null texture.
bool Material::HasProperty(const std::string& p) const {
    static const std::set<std::string> builtin{"_Color", "_EmissionColor", "_MainTex", "_Cube", "_Reflectivity"};
    return builtin.count(p) || colors_.count(p) || floats_.count(p) || textures_.count(p);
}

}  // namespace sp
