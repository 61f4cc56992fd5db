#pragma once
// What a control shows: a text, a picture, or both (picture left of the text).
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace sp {

struct GUIContent {
    std::string text;
    std::shared_ptr<Texture> image;
    std::string tooltip;

    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(std::string t, std::shared_ptr<Texture> img) : text(std::move(t)), image(std::move(img)) {}
    explicit GUIContent(std::shared_ptr<Texture> img) : image(std::move(img)) {}

    static const GUIContent& none() {
        static const GUIContent n;
        return n;
    }
};

}  // namespace sp
