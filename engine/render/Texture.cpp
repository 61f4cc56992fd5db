/*
 * Stamps textures with a fresh version whenever a sampling setting really changes.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/GlDevice.h"

namespace sp {

namespace {
uint64_t nextVersion() {
    static std::atomic<uint64_t> v{1};
    // One counter serves all textures, so no number is handed out twice; the first is 2.
    return ++v;
}
}  // namespace

Texture::Texture() : version_(nextVersion()) {}
Texture::~Texture() = default;
void Texture::touch() { version_ = nextVersion(); }

void Texture::SetFilterMode(FilterMode f) {
    if (f == filter_) return;
    filter_ = f;
    touch();
}

void Texture::SetWrapMode(TextureWrapMode w) {
    if (w == wrap_) return;
    wrap_ = w;
    touch();
}

}  // namespace sp
