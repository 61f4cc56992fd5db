/*
 * Stamps each texture with a number from one atomic counter shared by the whole process, and takes
 * a fresh number whenever the filter or wrap mode really changes.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/GlDevice.h"

namespace sp {

namespace {
uint64_t nextTextureVersion() {
    static std::atomic<uint64_t> v{1};
    return ++v;
}
}  // namespace

Texture::Texture() : version_(nextTextureVersion()) {}
Texture::~Texture() = default;
void Texture::touch() { version_ = nextTextureVersion(); }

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
